#pragma once
// The chart model drawn with Qt Charts: the printed picture and the scene a
// viewer shows. The model's sizes are twips; a picture is drawn at
// kTwipsPerPixel, so its pixels keep the model's height/width. Element
// rectangles count X from the left edge and Y upwards from the bottom edge.

#include <charts/chart_model.h>

#include <quillon/rpt_model.h>

#include <QImage>
#include <QSize>
#include <QSizeF>

class QGraphicsScene;

namespace kd::charts {

// Pictures are drawn at this many twips a pixel (192 dots an inch).
inline constexpr double kTwipsPerPixel = 7.5;

// The pixels a picture of `size` twips has.
QSize picturePixels(SizeTwips size);

// The model drawn off screen at model.size (never through the clipboard).
// A missing chart draws an empty frame naming its key.
QImage drawChartPicture(const ChartModel& model);
// The same as the report engine takes it (ChartPrintEngine's painter).
quillon::RptPicture paintChartPicture(const ChartModel& model);

// Fills `scene` with the model at `pixels`: the chart item, and the title,
// footnote and a placed legend as items of their own. Every item that
// stands for an element carries its element id as data(0), so a viewer
// takes picks and moves from the scene's items.
void populateChartScene(const ChartModel& model, QGraphicsScene& scene, QSizeF pixels);

}  // namespace kd::charts
