/*
 * Does the painter's arithmetic on plain numbers: grid snapping, line length and distance, angles,
 * alignment codes and the coordinate readouts. It keeps no state and knows no items.
 */
#include <designer/painter_geometry.h>

#include <designer/unit_text.h>

#include <cmath>
#include <numbers>

namespace kd::designer {

std::int32_t snapToGrid(double twips)
{
    const std::int32_t v = roundTwips(twips);
    const std::int32_t r = v % kPainterGrid;  // keeps the sign of v
    // From half a step on the value goes up to the next grid line, below that down to the last
    // one. A negative remainder is always under half, so negative values move toward zero.
    return r < kPainterGrid / 2 ? v - r : v - (r - kPainterGrid);
}

float LineLength(float x1, float y1, float x2, float y2)
{
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

// Measures to the endless line through both points, not to the stretch between them. For
// (0,0)-(100,0) and the point (30,40), l is 50 and the sine 0.8, which gives 40.
float LineDistance(float x1, float y1, float x2, float y2, float px, float py)
{
    // A vertical line has no slope to divide by.
    if (x1 == x2) return std::fabs(px - x1);
    constexpr float right = std::numbers::pi_v<float> / 2;
    const float l = LineLength(x1, y1, px, py);
    const float a = px == x1 ? right : std::atan((py - y1) / (px - x1));
    const float b = std::atan((y2 - y1) / (x2 - x1));
    return std::fabs(l * std::sin(a - b));
}

namespace {

// The old code took pi as 22/7, which tilts the side test for steep lines.
double pgDirection(double dx, double dy)
{
    double a = 90;
    if (dx > 0)
        a = std::atan(std::fabs(dy / dx)) * 180 / std::numbers::pi;
    else if (dx < 0)
        a = 180 - std::atan(std::fabs(dy / dx)) * 180 / std::numbers::pi;
    return dy < 0 ? -a : a;
}

}  // namespace

double AngleBetween(double x1, double y1, double x2, double y2, double x, double y)
{
    double a = pgDirection(x2 - x1, y2 - y1) - pgDirection(x - x1, y - y1);
    // Brings the difference back into -180 to 180: 170 less -170 is 340, which becomes -20.
    if (a > 180) a -= 360;
    if (a < -180) a += 360;
    return a;
}

std::uint8_t AlignToVertAlign(int alignment)
{
    if (alignment >= 0 && alignment <= 2) return 1;
    if (alignment == 3) return 2;
    if (alignment == 4) return 3;
    return 0;
}

// Halves go to the even size, 10.5 to 10; the caller keeps the value within 16 bits.
std::int16_t painterFontSize(double size) { return static_cast<std::int16_t>(std::nearbyint(size)); }

namespace {

QString pgInch(double twips) { return unitText(twips, kTwipsPerInch, 4); }

}  // namespace

QString boxReadout(double left, double top, double width, double height)
{
    return "X1 = " + pgInch(left) + " :Y1 = " + pgInch(top) + ": X2 = " + pgInch(left + width) +
           " :Y2 = " + pgInch(top + height);
}

QString lineReadout(double x1, double y1, double x2, double y2, bool moving)
{
    return "X1 = " + pgInch(x1) + " :Y1 = " + pgInch(y1) + (moving ? ": X2 = " : " :X2 = ") + pgInch(x2) +
           " :Y2 = " + pgInch(y2);
}

}  // namespace kd::designer
