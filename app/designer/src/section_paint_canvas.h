#pragma once
// The painters' canvas view: the scene in twips shown one twip to a
// fifteenth of a pixel; the section painter's reports its pointer to the
// rulers, a report painter's band leaves the pointer to its window.

#include <QGraphicsView>

namespace kd::designer {

class frmRptSectionPaint;

class SectionPaintCanvas : public QGraphicsView {
public:
    SectionPaintCanvas(frmRptSectionPaint* form, QWidget* parent);
    explicit SectionPaintCanvas(QWidget* parent) : SectionPaintCanvas(nullptr, parent) {}

protected:
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    frmRptSectionPaint* form_;
};

}  // namespace kd::designer
