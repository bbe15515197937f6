// The section painter's mouse: the gesture's view over this window, the
// field list's release and double-click, and the one-shot handle redraw.
#include "painter_window_parts.h"
#include "section_paint_canvas.h"

#include <designer/section_paint.h>

#include <quillon/rpt_enums.h>
#include <quillon/rpt_model.h>

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>

namespace kd::designer {

namespace {

constexpr int spmKeyRole = Qt::UserRole;  // the field list's node keys
constexpr double spmTwips = 15;           // twips to a pixel on the canvas

QString spmNodeText(const quillon::clsRptField& f)
{
    if (f.iFldType != quillon::rptTEXT) return QString::fromStdString(f.sFldName);
    if (f.sFldText.isNull() || f.sFldText.isEmpty()) return {};
    return QString::fromStdString(f.sFldText.toString()).left(20);
}

// A node's item: the number its key starts with, counted within its group's kind.
struct SpmNode {
    QString key, group;
    int kind = 0;
    std::optional<PainterKey> item;
};

SpmNode spmNodeOf(const QTreeWidgetItem* node, const PainterModel& model)
{
    SpmNode out;
    if (!node || !node->parent()) return out;
    out.key = node->data(0, spmKeyRole).toString();
    out.group = node->parent()->data(0, spmKeyRole).toString();
    int digits = 0;
    while (digits < out.key.size() && out.key.at(digits).isDigit()) ++digits;
    const int n = out.key.left(digits).toInt();
    if (out.group == "ndLines") out.kind = quillon::rptLINE;
    if (out.group == "ndShapes") out.kind = quillon::rptBOX;
    if (out.group == "ndImages") out.kind = quillon::rptPICTURE;
    if (out.group == "ndCharts") out.kind = quillon::rptCHART;
    if (out.group == "ndFields") out.kind = quillon::rptTEXT;  // every item counts for a label
    if (out.kind != 0) out.item = model.FindItemField(n, out.kind);
    return out;
}

}  // namespace

// ---- the window's side

void frmRptSectionPaint::startMouse()
{
    if (!mouse_) {
        mouse_ = std::make_unique<SectionPaintMouse>(*this);
        trvField->viewport()->installEventFilter(mouse_.get());
        trvField->viewport()->setMouseTracking(true);
        tmrBoundry = new QTimer(this);
        tmrBoundry->setObjectName("tmrBoundry");
        tmrBoundry->setInterval(100);
        tmrBoundry->setSingleShot(true);
        connect(tmrBoundry, &QTimer::timeout, this, [this] { ShowSelection(); });
        // a band drawn past an edge scrolls by ten pixels a step
        hsbPainter->setSingleStep(150);
        vsbPainter->setSingleStep(150);
    }
    gesture_ = std::make_unique<PainterGesture>(*model_, *mouse_);
}

void frmRptSectionPaint::drawMarks()
{
    if (gesture_ && model_) drawPainterMarks(*scene_, *gesture_, *model_);
}

void frmRptSectionPaint::ShowSelection()
{
    if (gesture_) gesture_->ShowSelection();
}

void frmRptSectionPaint::trvField_MouseUp(int button)
{
    // a release while the double-click's dialog is open belongs to it
    if (bInDblClick_ || !gesture_) return;
    const SpmNode node = spmNodeOf(trvField->currentItem(), *model_);
    if (!node.item || node.kind == quillon::rptCHART) return;
    gesture_->pickFromList(*node.item, button);
    if (node.group == "ndFields") mouse_->refreshNode(node.key, *node.item);
}

void frmRptSectionPaint::trvField_DblClick()
{
    if (!modifyOn() || !gesture_) return;
    bInDblClick_ = true;
    const SpmNode node = spmNodeOf(trvField->currentItem(), *model_);
    const char* menu = nullptr;
    if (node.item) {
        switch (node.kind) {
        case quillon::rptLINE:
            gesture_->setCurrentLine(node.item);
            menu = "MenuLineInsert";
            break;
        case quillon::rptBOX:
            gesture_->setCurrent(node.item);
            menu = "MnuShapeInsert";
            break;
        case quillon::rptPICTURE:
            gesture_->setCurrent(node.item);
            menu = "mnuPictureInsert";
            break;
        case quillon::rptTEXT:
            gesture_->setPickedLabel(node.item);
            gesture_->setCurrent(node.item);
            // a sub-report that names its report opens it by its button instead
            if (!gesture_->CheckSubReport(*node.item)) menu = "MenuInsert";
            break;
        default: break;
        }
    }
    // the first entry of the item's menu is its property dialog
    if (menu)
        if (QMenu* m = ItemMenu(PainterKey{model_->sectionId(), static_cast<std::int16_t>(node.item->nFldSrNo)});
            m && !m->actions().isEmpty() && m->actions().first()->isEnabled())
            m->actions().first()->trigger();
    if (node.item && node.group == "ndFields") mouse_->refreshNode(node.key, *node.item);
    bInDblClick_ = false;
}

// ---- the gesture's view

SectionPaintMouse::SectionPaintMouse(frmRptSectionPaint& form) : form_(form) {}

bool SectionPaintMouse::modifyOn() const { return form_.modifyOn(); }

std::optional<PainterKey> SectionPaintMouse::itemControlAt(const QPointF& at) const
{
    if (!form_.model_) return std::nullopt;
    for (QGraphicsItem* top : form_.scene_->items(at)) {
        // a label's caption may run past its box: only the box takes the press
        if (top->parentItem()) continue;
        const QString tag = top->data(1).toString();
        if (tag == "Text" || tag == "Field" || tag == "SubReport" || tag == "Picture" || tag == "Chart")
            return PainterKey{form_.model_->sectionId(), static_cast<std::int16_t>(top->data(0).toInt())};
    }
    return std::nullopt;
}

QRectF SectionPaintMouse::visibleArea() const
{
    const QWidget* vp = form_.fraRegion->viewport();
    return {static_cast<double>(form_.hsbPainter->value()), static_cast<double>(form_.vsbPainter->value()),
            vp->width() * spmTwips, vp->height() * spmTwips};
}

void SectionPaintMouse::scrollStep(int across, int down)
{
    auto step = [](QScrollBar* bar, int dir) {
        if (dir == 0) return;
        const int v = bar->value() + dir * bar->singleStep();
        bar->setValue(std::clamp(v, bar->minimum(), bar->maximum()));
    };
    step(form_.hsbPainter, across);
    step(form_.vsbPainter, down);
}

void SectionPaintMouse::showReadout(const QString& text) { form_.lblPosition->setText(text); }

void SectionPaintMouse::selectFieldNode(int index, char letter)
{
    if (QTreeWidgetItem* n = form_.Node(QString::number(index) + QChar::fromLatin1(letter)))
        form_.trvField->setCurrentItem(n);
}

void SectionPaintMouse::popupMenu(PainterMenu /*menu*/, const PainterKey& key)
{
    // the window's item menus know each kind's entries
    form_.ShowItemMenu(key, QCursor::pos());
}

void SectionPaintMouse::setSubReportEnabled(bool on) { form_.cmdSubReport->setEnabled(on); }

void SectionPaintMouse::setCursorShape(PainterCursor shape)
{
    form_.fraRegion->viewport()->setCursor(painterCursorShape(shape));
}

void SectionPaintMouse::focusCanvas() { form_.fraRegion->setFocus(Qt::MouseFocusReason); }

void SectionPaintMouse::formatFromLabel(const PainterKey& key)
{
    const quillon::RptFieldPtr f = form_.model_ ? form_.model_->item(key) : nullptr;
    if (!f) return;
    ShowLabelFormat(FormatToolbarOf(form_), *f);
}

void SectionPaintMouse::itemsChanged()
{
    if (!inTree_) {
        redraw();
        return;
    }
    // the tree is rebuilt with the canvas: not under the tree's own event
    if (redrawDue_) return;
    redrawDue_ = true;
    QTimer::singleShot(0, this, [this] {
        redrawDue_ = false;
        redraw();
    });
}

void SectionPaintMouse::redraw()
{
    const QTreeWidgetItem* current = form_.trvField->currentItem();
    const QString key = current ? current->data(0, spmKeyRole).toString() : QString();
    form_.DrawSection();
    if (!key.isEmpty())
        if (QTreeWidgetItem* n = form_.Node(key)) form_.trvField->setCurrentItem(n);
}

void SectionPaintMouse::marksChanged() { form_.drawMarks(); }

void SectionPaintMouse::refreshNode(const QString& nodeKey, const PainterKey& item)
{
    auto write = [this, nodeKey, item] {
        const quillon::RptFieldPtr f = form_.model_ ? form_.model_->item(item) : nullptr;
        if (QTreeWidgetItem* n = form_.Node(nodeKey); n && f) n->setText(0, spmNodeText(*f));
    };
    // after the redraw the tree's event has put off, which builds the nodes anew
    if (redrawDue_)
        QTimer::singleShot(0, this, write);
    else
        write();
}

bool SectionPaintMouse::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != form_.trvField->viewport()) return QObject::eventFilter(watched, e);
    switch (e->type()) {
    case QEvent::MouseMove:
        // the panel's edges show a sizing pointer; the tree takes it off
        form_.picFieldList->unsetCursor();
        break;
    case QEvent::MouseButtonRelease:
        inTree_ = true;
        form_.trvField_MouseUp(painterButtons(static_cast<QMouseEvent*>(e)->button()));
        inTree_ = false;
        break;
    case QEvent::MouseButtonDblClick:
        inTree_ = true;
        form_.trvField_DblClick();
        inTree_ = false;
        break;
    default: break;
    }
    return false;
}

}  // namespace kd::designer
