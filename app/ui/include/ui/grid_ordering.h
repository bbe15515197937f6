#pragma once
// A list's ordering as its window offers it: the grid's sort and filter
// pop-ups, the Ascending/Descending buttons and the caption a chosen order
// or filter gives the window. It only checks and hands on what the user
// chose; the host refills its list through its own query.

#include <ui/grid_popups.h>

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QPushButton;
class QTableView;
class QWidget;

namespace kd::ui {

// How a pop-up reads a value typed or picked in a column of this kind.
GridColumnKind gridColumnKind(dao::ColumnKind kind);

class GridOrdering : public QObject {
public:
    // `columns`: one a column of `grid`'s model; a column without a field is never ordered by.
    GridOrdering(QTableView* grid, std::vector<GridPopupColumn> columns, QObject* parent);

    // The host's refills: in this order, with this (checked) column condition, or as at first.
    std::function<void(int column, Qt::SortOrder order)> onOrder;
    std::function<void(int column, const GridCondition& condition)> onFilter;
    std::function<void()> onRemove;
    // Reads a filter choice in place of GridFilterCondition; nullopt: refused
    // and told by the host, the list stays.
    std::function<std::optional<GridCondition>(const GridFilterChoice& choice)> conditionFor;
    // Tells why a value does not fit its column (the list stays as it is).
    std::function<void(const std::string& refusal)> tellRefusal;

    // The pop-ups on the grid; `direct`: a heading click orders ascending at once.
    GridPopups* attachPopups(bool direct = false);
    GridPopups* popups() const { return popups_; }

    const std::vector<GridPopupColumn>& columns() const { return columns_; }
    // The column the list can be ordered or filtered by, or nullptr.
    const GridPopupColumn* offered(int column) const;
    // `prefix` and the column's caption; empty without a prefix or such a column.
    QString caption(const QString& prefix, int column) const;

    // Ascending ("cmdAscen") and Descending (`descendingName`) buttons under
    // `parent`, each handing its order to `by`.
    std::array<QPushButton*, 2> makeOrderButtons(QWidget* parent, const char* descendingName,
                                                 std::function<void(Qt::SortOrder)> by);

    // A filter choice read, checked and handed to onFilter; false when refused or off the columns.
    bool filter(const GridFilterChoice& choice);

private:
    QTableView* grid_;
    std::vector<GridPopupColumn> columns_;
    GridPopups* popups_ = nullptr;
};

}  // namespace kd::ui
