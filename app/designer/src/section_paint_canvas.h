#pragma once
// The painters' canvas view: the scene in twips shown one twip to a
// fifteenth of a pixel. The section painter's hands its pointer to the
// painters' gesture and reports it to the rulers; a report painter's band
// (no form) leaves the pointer to its window. The pieces any painter canvas
// needs (the event values, the pointer shapes, the marks drawn over the
// items) are here too.

#include <designer/painter_gesture.h>

#include <QGraphicsView>
#include <QObject>

class QGraphicsScene;

namespace kd::designer {

class frmRptSectionPaint;

// Qt's buttons and keys as the gesture counts them (1 left, 2 right, 4 middle; 1 Shift, 2 Ctrl, 4 Alt).
int painterButtons(Qt::MouseButtons buttons);
int painterShift(Qt::KeyboardModifiers modifiers);
Qt::CursorShape painterCursorShape(PainterCursor shape);

// Draws a gesture's handles, line ends, band and drag border over a scene,
// replacing those drawn before, and brings the label last pressed to the front.
void drawPainterMarks(QGraphicsScene& scene, const PainterGesture& gesture, const PainterModel& model);

class SectionPaintCanvas : public QGraphicsView {
public:
    SectionPaintCanvas(frmRptSectionPaint* form, QWidget* parent);
    explicit SectionPaintCanvas(QWidget* parent) : SectionPaintCanvas(nullptr, parent) {}

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    frmRptSectionPaint* form_;
};

// The section painter as the gesture's view, and the field list's mouse.
class SectionPaintMouse : public QObject, public PainterGestureView {
public:
    explicit SectionPaintMouse(frmRptSectionPaint& form);

    bool modifyOn() const override;
    std::optional<PainterKey> itemControlAt(const QPointF& at) const override;
    QRectF visibleArea() const override;
    void scrollStep(int across, int down) override;
    void showReadout(const QString& text) override;
    void selectFieldNode(int index, char letter) override;
    void popupMenu(PainterMenu menu, const PainterKey& key) override;
    void setSubReportEnabled(bool on) override;
    void setCursorShape(PainterCursor shape) override;
    void focusCanvas() override;
    void formatFromLabel(const PainterKey& key) override;
    void itemsChanged() override;
    void marksChanged() override;
    // A field node's text written from its item: a text's first 20 characters, else the field's name.
    void refreshNode(const QString& nodeKey, const PainterKey& item);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void redraw();

    frmRptSectionPaint& form_;
    bool inTree_ = false;
    bool redrawDue_ = false;
};

}  // namespace kd::designer
