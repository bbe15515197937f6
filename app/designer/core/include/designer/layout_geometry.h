#pragma once
// What the layout drawings and the painters share without a window: a drawn
// item, its font in twips, the row of "X" a field is shown as, and the ruler
// ticks. Everything is in twips.

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QRectF>
#include <QString>

#include <vector>

namespace kd::designer {

// One drawn item: a line or a label.
struct LayoutItem {
    enum class Kind { Line, Label };
    Kind kind = Kind::Label;
    QLineF line;   // Line
    QRectF rect;   // Label: the item's place (the text starts at its top left corner)
    QString text;  // Label: the item's text, or its row of "X"
    QString toolTip;
    QString fontName;
    double fontPoints = 10;
    bool bold = false, italic = false, underline = false, strikeOut = false;
    QColor colour = Qt::black;
    double lineWidth = 1;  // Line: twips-independent pen width in pixels
};

// The font of a label at its size in twips (a point is 20 twips), for a
// painter that draws in twips.
QFont layoutFont(const LayoutItem& item);
// The width of "X" in that font, in twips.
double layoutXWidth(const QFont& font);

// The row of "X" that stands for a field `width` twips wide, one "X" being
// `xWidth` twips: as many as fit, rounded to the nearest (halves to even).
QString layoutXCaption(double width, double xWidth);

// One tick of a ruler: at `at` twips along it, from `from` of the depth
// (0.75 or 0.5) to the edge; `inch` is the number printed beside it (0: none).
struct LayoutRulerTick {
    double at = 0;
    double from = 0;
    QColor colour;
    int inch = 0;
};
// Ticks every twentieth of an inch up to `length` twips; a foreground tick
// (invalid colour) for the odd ones, blue for the tenths, red for the inches.
std::vector<LayoutRulerTick> layoutRulerTicks(double length);

}  // namespace kd::designer
