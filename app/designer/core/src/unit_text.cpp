/*
 * Converts between twips and text in a chosen unit; input that is not a finite number or does not
 * fit gives an empty optional.
 */
#include <designer/unit_text.h>

#include <cmath>

namespace kd::designer {

// In the default rounding mode halves go to the even number: 2.5 gives 2, 3.5 gives 4.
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
    // Tested before the cast, which is undefined for a double outside the 32-bit range.
    if (std::fabs(t) > 2147483647.0) return std::nullopt;
    return roundTwips(t);
}

}  // namespace kd::designer
