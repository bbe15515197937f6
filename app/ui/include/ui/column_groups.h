#pragma once
// Captions over runs of a table's columns, drawn as a line of their own just
// above the headings: a list's (BrowseDesc::columnGroups) or an entry grid's.

#include <QWidget>

#include <string>
#include <utility>
#include <vector>

class QTableView;

namespace kd::ui {

// A caption over a run of consecutive columns (by name, `first` to `last`
// in display order), drawn above their own headings.
struct BrowseColumnGroup {
    std::string caption;
    std::string first;
    std::string last;  // "" for `first` alone
};

// The line above the grid's headings: each group's caption across the
// columns it spans, as the grid shows them (widths, hidden ones, scrolling).
class BrowseGroupHeader : public QWidget {
    Q_OBJECT
public:
    // `columns` names the table's columns in order.
    BrowseGroupHeader(QTableView* grid, const std::vector<BrowseColumnGroup>& groups,
                      const std::vector<std::string>& columns, QWidget* parent = nullptr);
    int groupCount() const { return static_cast<int>(spans_.size()); }
    QString caption(int group) const;
    // The columns (first, last) group `group` spans; {-1, -1} when it names no column.
    std::pair<int, int> span(int group) const;
    // Where the caption is drawn: across its shown columns (scrolled or
    // not); empty when every one of them is hidden or out of range.
    QRect groupRect(int group) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Span {
        QString caption;
        int first = -1, last = -1;
    };
    QTableView* grid_;
    std::vector<Span> spans_;
};

}  // namespace kd::ui
