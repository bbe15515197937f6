#pragma once
// The section painter's canvas view: the scene in twips shown one twip to a
// fifteenth of a pixel, its pointer reported to the rulers.

#include <QGraphicsView>

namespace kd::designer {

class frmRptSectionPaint;

class SectionPaintCanvas : public QGraphicsView {
public:
    SectionPaintCanvas(frmRptSectionPaint* form, QWidget* parent);

protected:
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    frmRptSectionPaint* form_;
};

}  // namespace kd::designer
