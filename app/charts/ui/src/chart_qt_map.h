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

#include <charts/chart_model.h>
#include <charts/vocabulary.h>

#include <QBrush>
#include <QFont>
#include <QPen>

#include <algorithm>
#include <optional>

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

// The series type a series without a row of its own is drawn as: its
// chart's type, a combination's odd series as bars and even ones as lines.
inline int defaultSeriesType(int chartType, int number)
{
    switch (chartType) {
    case Bar3d: return 0;
    case Line3d: return 5;
    case Line2d: return 6;
    case Area3d: return 7;
    case Area2d: return 8;
    case Step3d: return 9;
    case Step2d: return 10;
    case Combination3d: return number % 2 ? 0 : 5;
    case Combination2d: return number % 2 ? 1 : 6;
    case Pie2d: return 24;
    case XY2d: return 11;
    default: return 1;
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

inline QColor colour(std::optional<Colour> c, QColor fallback)
{
    if (!c) return fallback;
    return QColor(GetRed(*c), GetGreen(*c), GetBlue(*c));
}

// Widths are stored in points; a picture at tpp twips a pixel.
inline double penPixels(double width, double tpp) { return std::max(1.0, width * 20.0 / tpp / 2.0); }

inline QPen pen(const PenLook& p, double tpp, QColor fallback = Qt::black)
{
    QPen q(colour(p.colour, fallback));
    q.setStyle(penStyle(p.style));
    q.setWidthF(penPixels(p.width, tpp));
    return q;
}

// The fill brush; for patterns and hatches the pattern's strokes.
inline QBrush brush(const FillLook& b, QColor fallback = Qt::white)
{
    switch (b.style) {
    case FillNull: return QBrush(Qt::NoBrush);
    case FillPattern: return QBrush(colour(b.patternColour, Qt::black), patternStyle(b.pattern));
    case FillHatched: return QBrush(colour(b.patternColour, Qt::black), hatchStyle(b.pattern));
    default: return QBrush(colour(b.colour, fallback));
    }
}

inline bool isPatterned(const FillLook& b) { return b.style == FillPattern || b.style == FillHatched; }

inline QPen framePen(const std::optional<FrameLook>& f, double tpp)
{
    if (!f || f->style == BorderNull) return QPen(Qt::NoPen);
    QPen q(colour(f->colour, Qt::black));
    const double w = penPixels(f->width.value_or(1), tpp);
    q.setWidthF(f->style == BorderSingle ? w : 2 * w);
    return q;
}

// The font of an element without a font row: the title larger and bold.
inline constexpr const char* kDefaultFontName = "Arial";
inline double defaultFontPoints(int element) { return element == ElTitle ? 14 : 10; }
inline bool defaultFontBold(int element) { return element == ElTitle; }

// Point sizes scale with the picture, so a printed chart keeps its look.
inline QFont font(const std::optional<FontLook>& f, double tpp, double defaultPoints = 10, bool defaultBold = false)
{
    const bool set = f.has_value();
    QFont q(set && !f->name.empty() ? QString::fromStdString(f->name) : QString::fromLatin1(kDefaultFontName));
    const double points = set && f->size > 0 ? f->size : defaultPoints;
    q.setPixelSize(std::max(1, static_cast<int>(points * 20.0 / tpp + 0.5)));
    q.setBold(set ? f->bold : defaultBold);
    q.setItalic(set && f->italic);
    q.setUnderline(set && f->underline);
    q.setStrikeOut(set && f->strikeout);
    return q;
}

inline QColor fontColour(const std::optional<FontLook>& f) { return f ? colour(f->colour, Qt::black) : QColor(Qt::black); }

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
