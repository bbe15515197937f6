/*
 * Carries a twip value through a text box without rounding it: take returns the stored number for
 * unedited text and converts edited text, giving no value when that fails.
 */
#include <designer/units.h>

#include <QLineEdit>


namespace kd::designer {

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
    // Only the text is remade; stored_ keeps its twips.
    shown_ = unitText(stored_, perUnit_, decimals_);
}

}  // namespace kd::designer
