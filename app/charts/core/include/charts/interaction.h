#pragma once
// What the viewer shows and does while the user points at and moves chart
// elements: the status texts, the tooltip and the arrow-key steps. Element
// rectangles are in the chart's own coordinates: twips, Y up from the
// bottom edge.

#include <charts/chart_model.h>

#include <string>

namespace kd::charts {

// Shortest decimal text of the value as a single-precision number ("100",
// "4612.5", "0.1").
std::string singleText(double value);

// Status panel 1: "Selected Legend" ("Selected " for no element).
std::string selectedElementText(int element);
// Status panel 2 for the plot, title, footnote and legend:
// "(X1,Y1) , (X2,Y2) :  ( 100, 200 ) , ( 1100, 900 )".
std::string elementRectText(const RectTwips& rect);
// The tooltip over the chart at mouse position x, y (twips, Y down from the
// top edge) of a chart `height` high: "x, height - y".
std::string chartTooltipText(double x, double y, double height);

// Arrow keys and the modifiers that move (Ctrl) or resize (Shift) an element.
enum class ArrowKey { Left = 37, Up = 38, Right = 39, Down = 40 };
constexpr int kShiftFlag = 1;
constexpr int kCtrlFlag = 2;
constexpr double kNudgeStep = 25;

// One step of an element's rectangle within a chart of `size`: Ctrl moves the
// whole rectangle, Shift only its maximum corner. False, and nothing moved,
// when the step would leave the chart (or shrink the element below
// nothing); any other key or modifier moves nothing and answers false.
bool NudgeElmntRect(RectTwips& rect, int keyCode, int flags, SizeTwips size);

}  // namespace kd::charts
