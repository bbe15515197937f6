/*
 * Shows a list and, in its place, the details of one row picked from it, inside a single widget.
 * Zooming in the list leads to ShowDetail, which builds a new details window for the key; Back
 * leads to ShowList, which discards it and reads the list again. The one Back button moves between
 * the widget and the current details, and each state can have its own window size.
 */
#include <ui/browse_states.h>

#include <ui/fitform.h>

#include <QMdiSubWindow>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace kd::ui {

BrowseStates::BrowseStates(BrowseDesc list, DetailDesc detail, QWidget* parent)
    : QWidget(parent), detailDesc_(std::move(detail))
{
    setWindowTitle(QString::fromStdString(list.caption));
    // BrowseWindow::Zoom prefers zoomForm over zoom, so a form left set here would keep ShowDetail
    // from being called.
    list.zoomForm = nullptr;
    list.zoom = [this](const dao::Variant& key) { ShowDetail(key); };
    list_ = new BrowseWindow(std::move(list), this);

    back_ = new QPushButton(tr("&Back"), this);
    back_->setObjectName("cmdBack");
    back_->setAutoDefault(false);
    back_->setEnabled(false);
    back_->hide();
    connect(back_, &QPushButton::clicked, this, [this] { ShowList(); });

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(list_);
    setFocusProxy(list_->grid());
    resize(list_->size());
}

void BrowseStates::setStateSizes(QSize list, QSize detail)
{
    listSize_ = list;
    detailSize_ = detail;
    applySize(showingDetail() ? detailSize_ : listSize_);
}

// Keeps the frame's border: a 420x330 frame around a 400x300 widget becomes 520x430 for a size of
// 500x400. An empty size, with either side zero or negative, leaves the window as it is.
void BrowseStates::applySize(QSize size)
{
    if (size.isEmpty()) return;
    // In the main window the frame is what the user sees resized.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->resize(frame->size() - this->size() + size);
    else
        resize(size);
}

bool BrowseStates::ShowDetail(const dao::Variant& key)
{
    if (key.isNull() || key.isEmpty()) return false;
    auto* next = new BrowseWindow(detailDesc_(key), this);
    // Back sits before the details' Close; taken back from the old details first.
    back_->setParent(this);
    next->addButton(back_);
    back_->setEnabled(true);
    back_->show();
    if (detail_) {
        detail_->hide();
        detail_->deleteLater();
    }
    detail_ = next;
    detailKey_ = key;
    layout()->addWidget(detail_);
    list_->hide();
    detail_->show();
    setFocusProxy(detail_->grid());
    applySize(detailSize_);
    detail_->grid()->setFocus();
    emit detailShown(detail_);
    return true;
}

void BrowseStates::ShowList()
{
    if (detail_) {
        // Back may be the sender: it outlives the details it sat in.
        back_->setParent(this);
        back_->hide();
        back_->setEnabled(false);
        detail_->hide();
        detail_->deleteLater();
        detail_ = nullptr;
    }
    detailKey_ = dao::Null;
    list_->show();
    setFocusProxy(list_->grid());
    applySize(listSize_);
    // Rereading puts the user back on the row they zoomed from, found by its key if it moved.
    list_->Refresh();
    list_->grid()->setFocus();
}

void BrowseStates::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (fitted_ || event->spontaneous()) return;
    fitted_ = true;
    FitFormAtLoad(this);
    // Comes after the general fitting so that a size set for the state wins.
    applySize(showingDetail() ? detailSize_ : listSize_);
}

}  // namespace kd::ui
