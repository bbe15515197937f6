#pragma once
// What both painters draw of a painter model on a scene in twips: the
// canvas, the grid, the printable width's marker and every shown item (the
// gesture's marks go over them: drawPainterMarks). Each item's
// graphics item carries its serial number (data 0) and its kind (data 1:
// "Line", "Box", "Picture", "Chart", "Text", "SubReport", "Field").

#include <designer/painter_format.h>
#include <designer/painter_model.h>

#include <QRectF>

#include <vector>

class QGraphicsScene;

namespace kd::designer {

struct PainterSceneStyle {
    PainterMeasure measure;
    bool grid = false;
    double printableWidth = 0;  // the marker's place; none at 0
    // A sub-report label reads "Sub-Report", one line high (the report
    // painter), rather than a row of "X".
    bool subReportCaption = false;
};

// Clears the scene and draws the canvas and its items.
void drawPainterItems(QGraphicsScene& scene, const PainterModel& model, const PainterSceneStyle& style);

// A text's size in an item's font, in twips: the larger of the screen's
// and the print run's, so a label never shows less than the page will need.
double painterTextWidth(const QString& text, const quillon::clsRptField& item);
double painterTextHeight(const QString& text, const quillon::clsRptField& item);

// A label's caption as the painters show it.
QString painterCaption(const quillon::clsRptField& f, const PainterSceneStyle& style);

}  // namespace kd::designer
