#pragma once
// Sort and filter pop-ups for any grid (QTableView and its kin): a right
// button press on a cell opens the column's sort and filter commands, a click
// on a heading opens Ascending/Descending. The pop-ups only say what the user
// chose; the host refills its list through its own query, and
// GridFilterCondition turns the choice into a bound SQL condition, so the
// typed value never becomes part of a statement's text.

#ifndef Q_MOC_RUN
#include <dao/dao.h>
#include <dao/querydesc.h>
#endif

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QAbstractItemView;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QTableView;

namespace kd::ui {

// What a column holds decides how a typed or selected value is read.
enum class GridColumnKind { Text, Integer, Currency, Date, Flag, Number, Code };

struct GridPopupColumn {
    QString caption;
    std::string field;  // the expression the host's query sorts and filters by; empty: not sortable
    GridColumnKind kind = GridColumnKind::Text;
    // For Code columns: the shown names and their stored codes.
    std::vector<std::pair<QString, std::int32_t>> codes;
};

enum class GridFilterOp { Equal, NotEqual };

struct GridFilterChoice {
    int column = -1;
    GridFilterOp op = GridFilterOp::Equal;
    QString value;  // as shown or typed
    bool typed = false;  // from "Filter For:", not the current cell
};

// A bound condition: `sql` with one `?` per parameter, or a refusal message.
struct GridCondition {
    std::string sql;
    std::vector<dao::Variant> params;
    std::string refusal;  // not empty: the value does not fit the column; nothing to apply
};

// The condition for a filter choice on `column`. Dates are read dd/mm/yyyy,
// amounts and numbers as numbers, codes by name (without regard to case);
// an empty value matches an empty or missing field.
GridCondition GridFilterCondition(const GridPopupColumn& column, GridFilterOp op, const QString& value);

// A condition that keeps the rows whose `keyField` is one of `keys`, for a
// column held in another data file (the client's name): the host matches the
// column's condition there and filters its own rows by the keys found.
GridCondition GridKeyCondition(const std::string& keyField, const std::vector<dao::Variant>& keys);
// The same in one step: `onOther` (a condition on `table` of `other`) picks
// that table's `keyColumn` values, and the rows whose `keyField` holds one of
// them are kept.
GridCondition GridKeyCondition(const std::string& keyField, dao::Database& other, const std::string& table,
                               const std::string& keyColumn, const GridCondition& onOther);

// Adds `c` to a condition of named parameters (a paged list's criteria):
// its values become :<prefix>1, :<prefix>2 ...
void GridNamedCondition(const GridCondition& c, const std::string& prefix, std::string& where, dao::QueryParams& params);

class GridPopups : public QObject {
    Q_OBJECT
public:
    // Attaches to `view`, whose columns are described by `columns` (one per
    // model column; a column without a field is never offered).
    GridPopups(QTableView* view, std::vector<GridPopupColumn> columns, QObject* parent = nullptr);
    ~GridPopups() override;

    // What the user chose; the host refills its list.
    std::function<void(int column, Qt::SortOrder order)> onSort;
    std::function<void(const GridFilterChoice& choice)> onFilter;
    std::function<void()> onRemove;

    const std::vector<GridPopupColumn>& columns() const { return columns_; }

    // The account-list manner: a heading click orders by its column
    // ascending at once, and the pop-up's title item (the column's name)
    // orders ascending too. Off (the default): the heading opens
    // Ascending/Descending and the title only names the column.
    void setDirectOrdering(bool on);
    // What the pop-up's title puts before the column's caption ("Filter By-").
    void setTitlePrefix(const QString& prefix) { titlePrefix_ = prefix; }

    // The two pop-ups (object names "gridRightClick" and "gridHeadClick"), so
    // that a host or a test can reach their items.
    QMenu* rightClickMenu() const { return rightMenu_; }
    QMenu* headClickMenu() const { return headMenu_; }
    QLineEdit* filterInput() const { return input_; }
    QLabel* filterLabel() const { return forLabel_; }

    // Opens the column pop-up for `column` at `globalPos`; false (and nothing
    // shown) when the column cannot be sorted or filtered.
    bool openRightClick(int column, const QPoint& globalPos);
    bool openHeadClick(int column, const QPoint& globalPos);
    int chosenColumn() const { return column_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool offered(int column) const;
    QString currentCellText() const;
    void sortChosen(Qt::SortOrder order, QMenu* menu);
    void filterChosen(GridFilterOp op, const QString& value, bool typed = false);
    void filterTyped();

    QPointer<QTableView> view_;
    std::vector<GridPopupColumn> columns_;
    QMenu* rightMenu_ = nullptr;
    QMenu* headMenu_ = nullptr;
    QAction* titleAction_ = nullptr;
    QLineEdit* input_ = nullptr;
    QLabel* forLabel_ = nullptr;
    QWidget* forBox_ = nullptr;
    int column_ = -1;
    bool direct_ = false;
    QString titlePrefix_ = QStringLiteral("Filter By-");
};

}  // namespace kd::ui
