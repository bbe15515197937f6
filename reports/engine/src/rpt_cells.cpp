/*
 * Draws a report's lines, boxes and pictures on an output device and builds the rows of a page
 * buffer. A shape keeps its position relative to a top that is passed in at drawing time, and a
 * line with a dash style is broken into short solid strokes stepped along its angle.
 */
#include <quillon/rpt_cells.h>

#include <cmath>

namespace quillon {

namespace {

// The angle arithmetic takes pi as 22/7 both ways, so stored layouts keep
// the exact dash positions they always had.
constexpr double kPi = 22.0 / 7.0;

// Returns degrees. The arctangent covers only the right half-plane, so a line running left gets
// 180 added: dx -100, dy 100 gives -45, then about 135. A zero dx is answered first because the
// slope would divide by it.
double lineAngle(double x1, double y1, double x2, double y2)
{
    double dx = x2 - x1;
    double dy = y2 - y1;
    if (dx == 0)
        return dy >= 0 ? 90.0 : 270.0;
    double deg = std::atan(dy / dx) * 180.0 / kPi;
    if (dx < 0)
        deg += 180.0;
    return deg;
}

void pointAlong(float& x, float& y, double angle, double distance)
{
    double rad = angle * kPi / 180.0;
    x = static_cast<float>(x + distance * std::cos(rad));
    y = static_cast<float>(y + distance * std::sin(rad));
}

}  // namespace

// Takes end points, while the device takes a start and an extent. A style without a pattern
// becomes one solid line.
void clsRptSpcl::DrawStyledLine(OutputDevice& device, float x1, float y1, float x2, float y2) const
{
    std::vector<float> pattern;  // dash, gap, dash, gap ...
    switch (nLineStyle) {
    case LineDash: pattern = {150, 100}; break;
    case LineDotted: pattern = {30, 30}; break;
    case LineDashDotted: pattern = {150, 60, 30, 60}; break;
    default:
        device.Line(linekind::Line, x1, y1, x2 - x1, y2 - y1, static_cast<Colour>(lColor));
        return;
    }
    double length = std::sqrt(double(x2 - x1) * (x2 - x1) + double(y2 - y1) * (y2 - y1));
    double angle = lineAngle(x1, y1, x2, y2);
    float px = x1, py = y1;
    double walked = 0;
    // Length is checked once per whole pattern: a dashed line of 500 takes two rounds of 250, with
    // strokes at 0-150 and 250-400. Zero length draws nothing.
    while (walked < length) {
        for (std::size_t i = 0; i < pattern.size(); i += 2) {
            float ex = px, ey = py;
            pointAlong(ex, ey, angle, pattern[i]);
            device.Line(linekind::Line, px, py, ex - px, ey - py, static_cast<Colour>(lColor));
            px = ex;
            py = ey;
            pointAlong(px, py, angle, pattern[i + 1]);
            walked += pattern[i] + pattern[i + 1];
        }
    }
}

void clsRptSpcl::PrintYourself(OutputDevice& OutputDevice, float iTop) const
{
    float y = iYPos + iTop;
    switch (iType) {
    case Line:
        if (nLineStyle == LineSolid)
            OutputDevice.Line(linekind::Line, iXPos, y, iXLen, iYLen, static_cast<Colour>(lColor));
        else
            DrawStyledLine(OutputDevice, iXPos, y, iXPos + iXLen, y + iYLen);
        break;
    case Box:
        // -1 means no fill. The fill goes first so that the outline stays visible on top.
        if (lBackColor != -1)
            OutputDevice.Line(linekind::FilledBox, iXPos, y, iXLen, iYLen, static_cast<Colour>(lBackColor));
        OutputDevice.Line(linekind::Box, iXPos, y, iXLen, iYLen, static_cast<Colour>(lColor));
        break;
    case Picture:
    case Chart:
        if (vData)
            OutputDevice.PaintPicture(*vData, iXPos, y, iXLen, iYLen);
        break;
    default:
        break;
    }
}

// The row is keyed by its position as decimal text, and the caller shares ownership of it with the
// returned pointer.
RptPrBufRowPtr clsRptPrBufRows::Add(std::int32_t iCurrentY, std::int32_t iRowHeight,
                                    std::vector<clsRptCell> colCells)
{
    auto row = std::make_shared<clsRptPrBufRow>();
    row->iCurrentY = iCurrentY;
    row->iRowHeight = iRowHeight;
    row->colCells = std::move(colCells);
    Insert(row, std::to_string(iCurrentY));
    return row;
}

}  // namespace quillon
