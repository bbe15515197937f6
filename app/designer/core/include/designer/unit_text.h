#pragma once
// Twips and the units the designer shows them in: inches (1440 twips),
// centimetres (567) or millimetres (56.7).

#include <QString>

#include <cstdint>
#include <optional>

namespace kd::designer {

inline constexpr double kTwipsPerInch = 1440.0;
inline constexpr double kTwipsPerCm = 567.0;
inline constexpr double kTwipsPerMm = static_cast<double>(567.0f / 10.0f);  // single precision, as held

// Twips rounded to the nearest whole twip, halves to the even twip.
std::int32_t roundTwips(double twips);
// `twips` in a unit, with `decimals` decimals ("0.0000" is 4).
QString unitText(double twips, double twipsPerUnit, int decimals);
// A typed number (blanks around it allowed); none for a text that is no number.
std::optional<double> unitNumber(const QString& text);
// The twips a typed value in a unit stands for, rounded as roundTwips.
std::optional<std::int32_t> unitTwips(const QString& text, double twipsPerUnit);

}  // namespace kd::designer
