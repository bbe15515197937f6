#include <designer/units.h>

#include <QLineEdit>

#include <cmath>

namespace kd::designer {

std::int32_t roundTwips(double twips) { return static_cast<std::int32_t>(std::nearbyint(twips)); }

QString unitText(double twips, double twipsPerUnit, int decimals)
{
    return QString::number(twips / twipsPerUnit, 'f', decimals);
}

std::optional<double> unitNumber(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<std::int32_t> unitTwips(const QString& text, double twipsPerUnit)
{
    const std::optional<double> v = unitNumber(text);
    if (!v) return std::nullopt;
    const double t = *v * twipsPerUnit;
    if (std::fabs(t) > 2147483647.0) return std::nullopt;
    return roundTwips(t);
}

TwipValue::TwipValue(double storedTwips, double twipsPerUnit, int decimals)
    : stored_(storedTwips), perUnit_(twipsPerUnit), decimals_(decimals), shown_(unitText(storedTwips, twipsPerUnit, decimals))
{
}

void TwipValue::show(QLineEdit* box) const
{
    if (box) box->setText(shown_);
}

std::optional<double> TwipValue::take(const QString& now) const
{
    if (!edited(now)) return stored_;
    const std::optional<std::int32_t> t = unitTwips(now, perUnit_);
    if (!t) return std::nullopt;
    return static_cast<double>(*t);
}

void TwipValue::setUnit(double twipsPerUnit, int decimals)
{
    perUnit_ = twipsPerUnit;
    decimals_ = decimals;
    shown_ = unitText(stored_, perUnit_, decimals_);
}

}  // namespace kd::designer
