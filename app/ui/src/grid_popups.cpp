#include <ui/grid_popups.h>
#include <ui/libmisc.h>

#include <widgets/inputboxes.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTableView>
#include <QWidgetAction>

#include <cmath>
#include <cstdint>
#include <limits>

namespace kd::ui {

namespace {

const char* const kGridDateRefusal = "Enter the Date In dd/MM/yyyy Format";

std::optional<double> gridNumberOf(const QString& text)
{
    const std::optional<QString> plain = widgets::ungroupedAmount(text);
    if (!plain) return std::nullopt;
    const QString& t = *plain;
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}

// A number the column's kind can hold, as its parameter; false (and the refusal) when not.
bool gridNumberParam(const GridPopupColumn& column, const QString& v, GridCondition& c)
{
    const std::optional<double> d = gridNumberOf(v);
    if (!d) {
        c.refusal = "Enter a number for " + column.caption.trimmed().toStdString();
        return false;
    }
    const std::string caption = column.caption.trimmed().toStdString();
    if (column.kind == GridColumnKind::Currency) {
        // Read exactly where it can be; a number such as 1e3 through its double.
        std::optional<dao::Currency> amount;
        try {
            amount = dao::Currency::parse(widgets::ungroupedAmount(v)->toStdString());
            if (!amount) amount = dao::Currency::fromDouble(*d);
        } catch (const dao::Error&) {
            c.refusal = "Out of range: enter an amount from -922,337,203,685,477.5808 to 922,337,203,685,477.5807 for " +
                        caption;
            return false;
        }
        c.params.emplace_back(*amount);
    } else if (column.kind == GridColumnKind::Integer) {
        const double whole = std::round(*d);
        if (!(whole >= std::numeric_limits<std::int32_t>::min() && whole <= std::numeric_limits<std::int32_t>::max())) {
            c.refusal = "Out of range: enter a whole number from -2,147,483,648 to 2,147,483,647 for " + caption;
            return false;
        }
        c.params.emplace_back(static_cast<std::int32_t>(whole));
    } else {
        c.params.emplace_back(*d);
    }
    return true;
}

}  // namespace

GridCondition GridFilterCondition(const GridPopupColumn& column, GridFilterOp op, const QString& value)
{
    GridCondition c;
    const std::string& f = column.field;
    const QString v = value.trimmed();
    const bool eq = op == GridFilterOp::Equal;
    if (f.empty()) {
        c.refusal = "This column cannot be filtered";
        return c;
    }
    // A date is asked for; only excluding an empty cell keeps the rows with one.
    if (v.isEmpty() && eq && column.kind == GridColumnKind::Date) {
        c.refusal = kGridDateRefusal;
        return c;
    }
    // An empty value stands for a field with nothing in it.
    if (v.isEmpty() && column.kind != GridColumnKind::Flag) {
        c.sql = eq ? "(" + f + " IS NULL" + (column.kind == GridColumnKind::Text ? " OR Trim(" + f + ") = ''" : "") + ")"
                   : "(" + f + " IS NOT NULL" + (column.kind == GridColumnKind::Text ? " AND Trim(" + f + ") <> ''" : "") + ")";
        return c;
    }
    const std::string cmp = eq ? " = ?" : " <> ?";
    switch (column.kind) {
    case GridColumnKind::Text:
        c.params.emplace_back(v.toStdString());
        break;
    case GridColumnKind::Date: {
        const std::optional<dao::Date> d = dao::Date::fromDmy(v.toStdString());
        if (!d) {
            c.refusal = kGridDateRefusal;
            return c;
        }
        // Stored dates may carry a time; the day is what is compared.
        c.sql = eq ? "(" + f + " >= ? AND " + f + " < ?)" : "(" + f + " IS NULL OR " + f + " < ? OR " + f + " >= ?)";
        c.params = {*d, d->addDays(1)};
        return c;
    }
    case GridColumnKind::Integer:
    case GridColumnKind::Number:
    case GridColumnKind::Currency:
        if (!gridNumberParam(column, v, c)) return c;
        break;
    case GridColumnKind::Flag: {
        const QString l = v.toLower();
        const bool on = l == "true" || l == "yes" || l == "1" || l == "-1";
        c.sql = on == eq ? "(" + f + " <> 0)" : "(" + f + " IS NULL OR " + f + " = 0)";
        return c;
    }
    case GridColumnKind::Code: {
        for (const auto& [name, code] : column.codes)
            if (name.compare(v, Qt::CaseInsensitive) == 0) {
                c.params.emplace_back(code);
                c.sql = "(" + f + cmp + ")";
                return c;
            }
        std::string names;
        for (const auto& [name, code] : column.codes) names += (names.empty() ? "" : "/") + name.toStdString();
        c.refusal = "Enter The values " + names;
        return c;
    }
    }
    c.sql = eq ? "(" + f + cmp + ")" : "(" + f + " IS NULL OR " + f + cmp + ")";
    return c;
}

GridCondition GridKeyCondition(const std::string& keyField, const std::vector<dao::Variant>& keys)
{
    GridCondition c;
    if (keys.empty()) {
        c.sql = "(1 = 0)";
        return c;
    }
    c.sql = "(" + keyField + " IN (?";
    for (std::size_t i = 1; i < keys.size(); ++i) c.sql += ", ?";
    c.sql += "))";
    c.params = keys;
    return c;
}

GridCondition GridKeyCondition(const std::string& keyField, dao::Database& other, const std::string& table,
                               const std::string& keyColumn, const GridCondition& onOther)
{
    std::vector<dao::Variant> keys;
    dao::Recordset r = other.openRecordset("SELECT " + keyColumn + " FROM " + table + " WHERE " + onOther.sql,
                                           dao::RecordsetType::Snapshot, dao::opt::ReadOnly, onOther.params);
    for (; !r.eof(); r.moveNext()) keys.emplace_back(r.value(keyColumn));
    r.close();
    return GridKeyCondition(keyField, keys);
}

namespace {

// The items of the cell pop-up, made before any of them is wired.
struct GridRightMenuItems {
    QMenu* menu = nullptr;
    QAction* title = nullptr;
    QAction* asc = nullptr;
    QAction* desc = nullptr;
    QAction* bySel = nullptr;
    QAction* exSel = nullptr;
    QWidgetAction* forAction = nullptr;
    QLabel* forLabel = nullptr;
    QLineEdit* input = nullptr;
    QAction* remove = nullptr;
};

QAction* gridNamedAction(QMenu* menu, const QString& caption, const char* name)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    return a;
}

// The "Filter For:" row: a label and a box the user types the value into.
void gridAddFilterForRow(GridRightMenuItems& items)
{
    auto* forBox = new QWidget(items.menu);
    auto* forLay = new QHBoxLayout(forBox);
    forLay->setContentsMargins(6, 2, 6, 2);
    items.forLabel = new QLabel(GridPopups::tr("Filter For:"), forBox);
    items.forLabel->setObjectName("lblFilterFor");
    items.input = new QLineEdit(forBox);
    items.input->setObjectName("TextInput");
    forLay->addWidget(items.forLabel);
    forLay->addWidget(items.input);
    items.forAction = new QWidgetAction(items.menu);
    items.forAction->setDefaultWidget(forBox);
    items.menu->addAction(items.forAction);
}

GridRightMenuItems gridMakeRightMenu(QTableView* view)
{
    GridRightMenuItems items;
    items.menu = new QMenu(view);
    items.menu->setObjectName("gridRightClick");
    items.title = items.menu->addAction(QString());
    items.title->setEnabled(false);
    items.menu->addSeparator();
    items.asc = gridNamedAction(items.menu, GridPopups::tr("Sort Ascending"), "lblAscen");
    items.desc = gridNamedAction(items.menu, GridPopups::tr("Sort Descending"), "lblDescen");
    items.bySel = gridNamedAction(items.menu, GridPopups::tr("Filter By Selection"), "lblFiltBySel");
    items.exSel = gridNamedAction(items.menu, GridPopups::tr("Filter Excluding Selection"), "lblFiltExcSel");
    gridAddFilterForRow(items);
    items.remove = gridNamedAction(items.menu, GridPopups::tr("Remove Filter/Sort"), "lblRemFilter");
    return items;
}

}  // namespace

GridPopups::GridPopups(QTableView* view, std::vector<GridPopupColumn> columns, QObject* parent)
    : QObject(parent ? parent : view), view_(view), columns_(std::move(columns))
{
    const GridRightMenuItems items = gridMakeRightMenu(view);
    rightMenu_ = items.menu;
    titleAction_ = items.title;
    forLabel_ = items.forLabel;
    input_ = items.input;
    forBox_ = items.forAction->defaultWidget();
    // The menu marks its own items under the pointer; the typed-value row is
    // a widget, so it is marked here, label and box together.
    modLibMisc::UnhighlightLabel(forLabel_);
    modLibMisc::UnhighlightLabel(input_);
    for (QWidget* w : {forBox_, static_cast<QWidget*>(forLabel_), static_cast<QWidget*>(input_)})
        w->installEventFilter(this);
    connect(rightMenu_, &QMenu::hovered, this, [this, forAction = items.forAction](QAction* a) {
        if (a == forAction) return;
        modLibMisc::UnhighlightLabel(forLabel_);
        modLibMisc::UnhighlightLabel(input_);
    });

    connect(titleAction_, &QAction::triggered, this, [this] { sortChosen(Qt::AscendingOrder, rightMenu_); });
    connect(items.asc, &QAction::triggered, this, [this] { sortChosen(Qt::AscendingOrder, rightMenu_); });
    connect(items.desc, &QAction::triggered, this, [this] { sortChosen(Qt::DescendingOrder, rightMenu_); });
    connect(items.bySel, &QAction::triggered, this, [this] { filterChosen(GridFilterOp::Equal, currentCellText()); });
    connect(items.exSel, &QAction::triggered, this,
            [this] { filterChosen(GridFilterOp::NotEqual, currentCellText()); });
    connect(items.remove, &QAction::triggered, this, [this] {
        rightMenu_->hide();
        if (onRemove) onRemove();
    });

    headMenu_ = new QMenu(view);
    headMenu_->setObjectName("gridHeadClick");
    QAction* hAsc = gridNamedAction(headMenu_, tr("Ascending"), "lblAscending");
    QAction* hDesc = gridNamedAction(headMenu_, tr("Descending"), "lblDescending");
    connect(hAsc, &QAction::triggered, this, [this] { sortChosen(Qt::AscendingOrder, headMenu_); });
    connect(hDesc, &QAction::triggered, this, [this] { sortChosen(Qt::DescendingOrder, headMenu_); });

    view->viewport()->installEventFilter(this);
    view->setContextMenuPolicy(Qt::PreventContextMenu);
    view->horizontalHeader()->setSectionsClickable(true);
    connect(view->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (!view_) return;
        if (direct_) {
            rightMenu_->hide();
            if (!offered(section)) return;
            column_ = section;
            if (onSort) onSort(section, Qt::AscendingOrder);
            return;
        }
        QHeaderView* h = view_->horizontalHeader();
        // Centred under the heading, just below it.
        const QPoint at(h->sectionViewportPosition(section) + h->sectionSize(section) / 2 -
                            headMenu_->sizeHint().width() / 2,
                        h->height());
        openHeadClick(section, h->mapToGlobal(at));
    });
}

GridPopups::~GridPopups() = default;

void GridPopups::setDirectOrdering(bool on)
{
    direct_ = on;
    titleAction_->setEnabled(on);
}

bool GridPopups::offered(int column) const
{
    if (!view_ || column < 0 || column >= static_cast<int>(columns_.size())) return false;
    if (view_->isColumnHidden(column)) return false;
    return !columns_[static_cast<std::size_t>(column)].field.empty();
}

bool GridPopups::openRightClick(int column, const QPoint& globalPos)
{
    headMenu_->hide();
    if (!offered(column)) {
        rightMenu_->hide();
        return false;
    }
    column_ = column;
    titleAction_->setText(titlePrefix_ + columns_[static_cast<std::size_t>(column)].caption);
    input_->clear();
    // Enter in the typed value filters: taken before the host form's
    // Enter-as-Tab, whose filter may have come onto the box after this one.
    input_->installEventFilter(this);
    // QMenu keeps itself inside the screen: near the right or lower edge it
    // opens to the left of or above the pointer.
    rightMenu_->popup(globalPos);
    input_->setFocus();
    return true;
}

bool GridPopups::openHeadClick(int column, const QPoint& globalPos)
{
    rightMenu_->hide();
    if (!offered(column)) return false;
    column_ = column;
    headMenu_->popup(globalPos);
    return true;
}

bool GridPopups::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter && (watched == forBox_ || watched == forLabel_ || watched == input_)) {
        modLibMisc::HighlightLabel(forLabel_);
        modLibMisc::HighlightLabel(input_);
    }
    if (watched == input_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            filterTyped();
            return true;
        }
    }
    if (view_ && watched == view_->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::RightButton) {
            const QModelIndex at = view_->indexAt(me->position().toPoint());
            if (at.isValid()) view_->setCurrentIndex(at);
            const int col = at.isValid() ? at.column() : view_->currentIndex().column();
            openRightClick(col, me->globalPosition().toPoint());
            return true;
        }
        rightMenu_->hide();
        headMenu_->hide();
    }
    return QObject::eventFilter(watched, event);
}

QString GridPopups::currentCellText() const
{
    if (!view_ || !view_->model()) return {};
    const QModelIndex cur = view_->currentIndex();
    if (!cur.isValid()) return {};
    const QModelIndex at = view_->model()->index(cur.row(), column_);
    // A tick cell shows no text: its state is the value.
    const QVariant check = at.data(Qt::CheckStateRole);
    if (check.isValid()) return check.toInt() == Qt::Checked ? QStringLiteral("True") : QStringLiteral("False");
    return at.data(Qt::DisplayRole).toString();
}

void GridPopups::sortChosen(Qt::SortOrder order, QMenu* menu)
{
    menu->hide();
    if (column_ < 0 || !offered(column_)) return;
    if (onSort) onSort(column_, order);
}

void GridPopups::filterChosen(GridFilterOp op, const QString& value, bool typed)
{
    rightMenu_->hide();
    input_->clear();
    if (column_ < 0) return;
    if (onFilter) onFilter(GridFilterChoice{column_, op, value, typed});
}

void GridPopups::filterTyped()
{
    const QString typed = input_->text();
    if (typed.trimmed().isEmpty()) return;
    filterChosen(GridFilterOp::Equal, typed, true);
}

void GridNamedCondition(const GridCondition& c, const std::string& prefix, std::string& where, dao::QueryParams& params)
{
    if (c.sql.empty()) return;
    std::string sql;
    std::size_t n = 0;
    bool quoted = false;
    for (const char ch : c.sql) {
        if (ch == '\'') quoted = !quoted;
        if (ch != '?' || quoted || n >= c.params.size()) {
            sql += ch;
            continue;
        }
        const std::string name = prefix + std::to_string(++n);
        sql += ":" + name;
        params[name] = c.params[n - 1];
    }
    where += (where.empty() ? "(" : " AND (") + sql + ")";
}

}  // namespace kd::ui
