#pragma once
// A list window with two states: a list, and the details of one of its rows
// (a second described list) in the list's place until Back. The details
// hide the list and its filter panel; Back reads the list again with the
// panel's values as they stand.

#include <ui/browseview.h>

#include <QSize>
#include <QWidget>

#include <functional>

class QPushButton;

namespace kd::ui {

class BrowseStates : public QWidget {
    Q_OBJECT
public:
    // The description of the details of the list row whose key is given.
    using DetailDesc = std::function<BrowseDesc(const dao::Variant& key)>;

    // The list's Zoom opens the details of its current row (its own zoom
    // and zoomForm are not used).
    BrowseStates(BrowseDesc list, DetailDesc detail, QWidget* parent = nullptr);

    BrowseWindow* list() const { return list_; }
    // The details on show; nullptr in the list state.
    BrowseWindow* detail() const { return detail_; }
    bool showingDetail() const { return detail_ != nullptr; }
    // The key the details were opened on (Null in the list state).
    const dao::Variant& detailKey() const { return detailKey_; }
    // Back: in the details' button row, enabled there only.
    QPushButton* cmdBack() const { return back_; }

    // The window's size in each state; an empty size leaves it as it is.
    void setStateSizes(QSize list, QSize detail);

    // Shows the details of `key`; false (nothing changes) for a Null key.
    bool ShowDetail(const dao::Variant& key);
    // Back to the list, read again; its grid takes the focus.
    void ShowList();

signals:
    // A new details window is on show (its grid and buttons can be named).
    void detailShown(kd::ui::BrowseWindow* detail);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void applySize(QSize size);

    DetailDesc detailDesc_;
    BrowseWindow* list_;
    BrowseWindow* detail_ = nullptr;
    dao::Variant detailKey_ = dao::Null;
    QPushButton* back_;
    QSize listSize_, detailSize_;
    bool fitted_ = false;
};

}  // namespace kd::ui
