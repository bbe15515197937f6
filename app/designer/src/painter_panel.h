#pragma once
// The painters' floating field-list panel: its smallest size and the sizing
// of it by its left, right and bottom edges. Both painters keep the panel's
// place and size in twips; this sizes it and asks the window to lay it out.

#include <QObject>

#include <functional>

class QFrame;
class QLabel;
class QTreeWidget;
class QWidget;

namespace kd::designer {

// Width at least 721, height at least 1501 twips; a panel wider or higher
// than the window's inside is cut to what lies right of or below its corner.
void PainterPanelLimits(double innerWidth, double innerHeight, double left, double top, double& width,
                        double& height);

// The panel's frame, its caption bar (in the window's highlight colours,
// its events to `window` for dragging) and its field tree.
struct PainterFieldPanel {
    QFrame* frame = nullptr;
    QLabel* caption = nullptr;
    QTreeWidget* tree = nullptr;
};
PainterFieldPanel BuildPainterFieldPanel(QWidget* parent, QWidget* window);

class PainterPanelEdges : public QObject {
public:
    // 0 none, 1 left edge, 2 right edge, 3 top edge, 4 bottom edge
    enum Zone { None = 0, Left = 1, Right = 2, Top = 3, Bottom = 4 };

    // `left`, `width` and `height` are the window's own, in twips; `resized`
    // applies the limits and lays the panel out again.
    PainterPanelEdges(QWidget* panel, double twipsPerPixel, double& left, double& width, double& height,
                      std::function<void()> resized);

    int zone() const { return zone_; }
    // The edge a point of the panel (twips, the panel's own corner) is on.
    static int ZoneAt(double x, double y, double width, double height);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void drag(double x, double y);

    QWidget* panel_;
    double twips_;
    double& left_;
    double& width_;
    double& height_;
    std::function<void()> resized_;
    int zone_ = None;
    double anchorX_ = 0, anchorY_ = 0, lastX_ = 0, lastY_ = 0;
};

}  // namespace kd::designer
