/*
 * Builds the painters' field-list panel, keeps its size within limits and lets the user drag its
 * edges. PainterPanelEdges filters the panel's mouse events: a move with no button held picks the
 * zone and cursor, a left press records the starting point, and moves with the left button held go
 * to drag(). That writes straight into the window's own left, width and height and then runs the
 * callback, which has to lay the panel out before the next move is measured.
 */
#include "painter_panel.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QWidget>

#include <algorithm>

namespace kd::designer {

namespace {
// One twip above the 720 and 1500 tested below. drag() pins a width of 720 or less, so a panel
// resting at 721 can still be pulled wider.
constexpr double kPanelMinWidth = 721, kPanelMinHeight = 1501;
}  // namespace

PainterFieldPanel BuildPainterFieldPanel(QWidget* parent, QWidget* window)
{
    PainterFieldPanel p;
    // Qt parenting owns everything: the caption and tree belong to the frame, the frame to
    // `parent`. The returned struct only points at them, and no positions or sizes are set here.
    p.frame = new QFrame(parent);
    p.frame->setObjectName("picFieldList");
    p.frame->setFrameShape(QFrame::Box);
    p.frame->setAutoFillBackground(true);
    QPalette white = p.frame->palette();
    white.setColor(QPalette::Window, Qt::white);
    p.frame->setPalette(white);
    p.caption = new QLabel("Field List", p.frame);
    p.caption->setObjectName("lblFldCaption");
    p.caption->setAutoFillBackground(true);
    QPalette title = p.caption->palette();
    title.setColor(QPalette::Window, window->palette().color(QPalette::Highlight));
    title.setColor(QPalette::WindowText, window->palette().color(QPalette::HighlightedText));
    p.caption->setPalette(title);
    QFont bold = p.caption->font();
    bold.setBold(true);
    p.caption->setFont(bold);
    p.caption->installEventFilter(window);
    p.tree = new QTreeWidget(p.frame);
    p.tree->setObjectName("trvField");
    p.tree->setHeaderHidden(true);
    return p;
}

void PainterPanelLimits(double innerWidth, double innerHeight, double left, double top, double& width,
                        double& height)
{
    // With an inside width of 5000 and the panel at left 1000, a width of 6000 becomes 4000. An
    // inside size of 0 or less skips the cut but keeps the minimum.
    if (width <= 720)
        width = kPanelMinWidth;
    else if (innerWidth > 0 && width > innerWidth)
        width = std::max(kPanelMinWidth, innerWidth - left);
    if (height <= 1500)
        height = kPanelMinHeight;
    else if (innerHeight > 0 && height > innerHeight)
        height = std::max(kPanelMinHeight, innerHeight - top);
}

PainterPanelEdges::PainterPanelEdges(QWidget* panel, double twipsPerPixel, double& left, double& width,
                                     double& height, std::function<void()> resized)
    : QObject(panel), panel_(panel), twips_(twipsPerPixel), left_(left), width_(width), height_(height),
      resized_(std::move(resized))
{
    // Without tracking, Qt sends moves only while a button is down, and the cursor would not
    // change on hover.
    panel_->setMouseTracking(true);
    panel_->installEventFilter(this);
}

int PainterPanelEdges::ZoneAt(double x, double y, double width, double height)
{
    // The sides are tested first, so a corner counts as left or right rather than top or bottom.
    if (x >= 5 && x <= 50) return Left;
    if (x >= width - 125 && x <= width) return Right;
    if (y >= 0 && y <= 100) return Top;
    if (y >= height - 100 && y <= height) return Bottom;
    return None;
}

void PainterPanelEdges::drag(double x, double y)
{
    switch (zone_) {
    case Left:
        if (width_ <= 720) {
            width_ = 720;
        } else {
            // the right edge stays put: the left one stops at the smallest width
            const double dx = std::min(x - anchorX_, width_ - kPanelMinWidth);
            // Positions are relative to the panel, whose corner moves with this edge, so the
            // offset is taken from the press point and not from the last move. Width 1000 pulled
            // 400 to the right gives dx 279, leaving width 721.
            if (dx != 0) {
                left_ += dx;
                width_ -= dx;
            }
        }
        break;
    // The panel's corner stays still here, so each move adds just the step since the last one.
    case Right:
        if (width_ <= 720)
            width_ = 720;
        else
            width_ += x - lastX_;
        break;
    case Bottom: height_ += y - lastY_; break;
    default: break;  // the top edge shows the pointer but does not move
    }
    lastX_ = x;
    lastY_ = y;
    if (resized_) resized_();
}

bool PainterPanelEdges::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != panel_) return QObject::eventFilter(watched, e);
    auto* m = dynamic_cast<QMouseEvent*>(e);
    if (!m) return QObject::eventFilter(watched, e);
    const double x = m->position().x() * twips_, y = m->position().y() * twips_;
    switch (e->type()) {
    case QEvent::MouseMove:
        if (m->buttons() == Qt::NoButton) {
            zone_ = ZoneAt(x, y, width_, height_);
            if (zone_ == Left || zone_ == Right)
                panel_->setCursor(Qt::SizeHorCursor);
            else if (zone_ == Top || zone_ == Bottom)
                panel_->setCursor(Qt::SizeVerCursor);
            else
                panel_->unsetCursor();
        } else if (m->buttons() & Qt::LeftButton) {
            drag(x, y);
        }
        return true;
    case QEvent::MouseButtonPress:
        if (m->button() == Qt::LeftButton) {
            zone_ = ZoneAt(x, y, width_, height_);
            anchorX_ = lastX_ = x;
            anchorY_ = lastY_ = y;
        } else {
            anchorX_ = lastX_ = anchorY_ = lastY_ = 0;
        }
        return true;
    case QEvent::MouseButtonRelease:
        anchorX_ = lastX_ = anchorY_ = lastY_ = 0;
        return true;
    default: return QObject::eventFilter(watched, e);
    }
}

}  // namespace kd::designer
