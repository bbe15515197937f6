#pragma once
// The one table from stored chart codes to Qt settings. Where Qt Charts has
// no counterpart the nearest drawing is chosen, and said here once:
// - 3-D chart and series types draw as their 2-D type;
// - step types draw as lines through the steps' corners;
// - combination types draw odd series as bars and even ones as lines;
// - XY charts take the columns in pairs (x, then y) as scatter lines;
// - patterns and hatches draw in the pattern colour over the fill colour
//   for the chart, title and footnote backdrops; the plot, legend and
//   series draw the pattern alone (Qt takes one brush there);
// - the double and thick frames draw one line of twice the width, and the
//   frame's space colour is not drawn;
// - corner locations of the legend take the nearer side;
// - divisions per label and per tick of the category axis are not drawn
//   (Qt labels every category), and neither are a series' guide lines.

#include <charts/chart_control.h>

#include <QBrush>
#include <QFont>
#include <QPen>

namespace kd::charts::qtmap {

enum class Kind { Bar, Line, Area, Step, Pie, XY, Combination };

inline Kind kindOfChartType(int code)
{
    switch (code) {
    case 2: case 3: return Kind::Line;
    case 4: case 5: return Kind::Area;
    case 6: case 7: return Kind::Step;
    case 8: case 9: return Kind::Combination;
    case 14: return Kind::Pie;
    case 16: return Kind::XY;
    default: return Kind::Bar;
    }
}

// Series type codes (ChrtSeries.Type) are the control's own, not the chart
// type codes: 0/1 bars, 5/6 lines, 7/8 areas, 9/10 steps, 11 XY, 24 pie.
inline Kind kindOfSeriesType(int code)
{
    switch (code) {
    case 5: case 6: return Kind::Line;
    case 7: case 8: return Kind::Area;
    case 9: case 10: return Kind::Step;
    case 11: return Kind::XY;
    case 24: return Kind::Pie;
    default: return Kind::Bar;
    }
}

inline Qt::PenStyle penStyle(int code)
{
    switch (code) {
    case 0: return Qt::NoPen;
    case 2: return Qt::DashLine;
    case 3: case 6: return Qt::DotLine;
    case 4: case 7: return Qt::DashDotLine;
    case 5: case 8: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

inline Qt::BrushStyle patternStyle(int code)
{
    static constexpr Qt::BrushStyle table[] = {
        Qt::Dense1Pattern, Qt::Dense2Pattern, Qt::Dense3Pattern, Qt::Dense4Pattern, Qt::Dense5Pattern,
        Qt::HorPattern,    Qt::VerPattern,    Qt::FDiagPattern,  Qt::BDiagPattern,  Qt::CrossPattern,
        Qt::DiagCrossPattern, Qt::HorPattern, Qt::VerPattern,    Qt::FDiagPattern,  Qt::BDiagPattern,
        Qt::CrossPattern,  Qt::DiagCrossPattern, Qt::Dense6Pattern};
    return code >= 0 && code < 18 ? table[code] : Qt::SolidPattern;
}

inline Qt::BrushStyle hatchStyle(int code)
{
    static constexpr Qt::BrushStyle table[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                               Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    return code >= 0 && code < 6 ? table[code] : Qt::SolidPattern;
}

inline QPen pen(const ChartPen& p, double twipsPerPixel)
{
    QPen q(p.color);
    q.setStyle(penStyle(p.style));
    q.setWidthF(std::max(1.0, p.width * 15.0 / twipsPerPixel / 2.0));
    return q;
}

// The fill brush; for patterns and hatches the pattern's strokes.
inline QBrush brush(const ChartBrush& b)
{
    switch (b.style) {
    case 0: return QBrush(Qt::NoBrush);
    case 2: return QBrush(b.patternColor, patternStyle(b.pattern));
    case 3: return QBrush(b.patternColor, hatchStyle(b.pattern));
    default: return QBrush(b.color);
    }
}

inline QPen framePen(const ChartFrame& f, double twipsPerPixel)
{
    if (f.style == 0) return QPen(Qt::NoPen);
    QPen q(f.color);
    const double w = std::max(1.0, f.width * 15.0 / twipsPerPixel / 2.0);
    q.setWidthF(f.style == 1 ? w : 2 * w);
    return q;
}

// Point sizes scale with the picture so a printed chart keeps its look.
inline QFont font(const ChartFont& f, double twipsPerPixel)
{
    QFont q(f.name);
    q.setPixelSize(std::max(1, static_cast<int>(f.size * 20.0 / twipsPerPixel + 0.5)));
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    q.setStrikeOut(f.strikeOut);
    return q;
}

// Location types 0..7 to a side of the chart: Qt::Alignment of the legend.
inline Qt::Alignment legendSide(int loc)
{
    switch (loc) {
    case 0: case 1: case 2: return Qt::AlignTop;
    case 3: return Qt::AlignLeft;
    case 5: case 6: case 7: return Qt::AlignBottom;
    default: return Qt::AlignRight;
    }
}

}  // namespace kd::charts::qtmap
