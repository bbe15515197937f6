#pragma once
// Plane geometry of the painters, in canvas twips (y grows downwards): the
// 30-twip grid, line lengths and distances, sides of a line, the position
// readout and the label alignments.

#include <QString>

#include <cstdint>

namespace kd::designer {

inline constexpr std::int32_t kPainterGrid = 30;
// Positions and sizes are held in 16-bit twips; a label is never wider.
inline constexpr std::int32_t kPainterMaxWidth = 32000;
inline constexpr double kPainterHandleSize = 105;   // a selection handle's side
inline constexpr double kPainterLineEndSize = 120;  // a line's end marker
inline constexpr double kPainterLineReach = 25;     // a press this near picks a line

// A position on the grid: the whole twip nearest, then the nearest grid
// line, a remainder of half the grid going up (44 -> 30, 45 -> 60, -20 -> 0).
std::int32_t snapToGrid(double twips);

// Distance of two points, in single precision.
float LineLength(float x1, float y1, float x2, float y2);
// Distance of a point from the line through (x1, y1) and (x2, y2).
float LineDistance(float x1, float y1, float x2, float y2, float px, float py);
// Direction of end 2 less that of the point, seen from end 1, in degrees
// within -180..180: its sign tells the point's side of the line.
double AngleBetween(double x1, double y1, double x2, double y2, double x, double y);

// A label's alignment (0..4) as an item's vertical alignment.
std::uint8_t AlignToVertAlign(int alignment);
// A font size shown as a fraction, as an item keeps it (halves to even).
std::int16_t painterFontSize(double size);

// The position readout: the box form, and a line's at a press or a move.
QString boxReadout(double left, double top, double width, double height);
QString lineReadout(double x1, double y1, double x2, double y2, bool moving);

}  // namespace kd::designer
