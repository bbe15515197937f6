// The shared wiring of a list's orders and column filters.
#include <ui/grid_ordering.h>

#include <QPushButton>
#include <QTableView>

namespace kd::ui {

GridColumnKind gridColumnKind(dao::ColumnKind kind)
{
    switch (kind) {
    case dao::ColumnKind::Integer: return GridColumnKind::Integer;
    case dao::ColumnKind::Money: return GridColumnKind::Currency;
    case dao::ColumnKind::Real: return GridColumnKind::Number;
    case dao::ColumnKind::Date: return GridColumnKind::Date;
    case dao::ColumnKind::Flag: return GridColumnKind::Flag;
    case dao::ColumnKind::Text: break;
    }
    return GridColumnKind::Text;
}

GridOrdering::GridOrdering(QTableView* grid, std::vector<GridPopupColumn> columns, QObject* parent)
    : QObject(parent), grid_(grid), columns_(std::move(columns))
{
}

GridPopups* GridOrdering::attachPopups(bool direct)
{
    if (popups_) return popups_;
    popups_ = new GridPopups(grid_, columns_, this);
    popups_->onSort = [this](int column, Qt::SortOrder order) {
        if (onOrder) onOrder(column, order);
    };
    popups_->onFilter = [this](const GridFilterChoice& choice) { filter(choice); };
    popups_->onRemove = [this] {
        if (onRemove) onRemove();
    };
    popups_->setDirectOrdering(direct);
    return popups_;
}

const GridPopupColumn* GridOrdering::offered(int column) const
{
    if (column < 0 || column >= static_cast<int>(columns_.size())) return nullptr;
    const GridPopupColumn& c = columns_[static_cast<std::size_t>(column)];
    return c.field.empty() ? nullptr : &c;
}

QString GridOrdering::caption(const QString& prefix, int column) const
{
    const GridPopupColumn* c = offered(column);
    return prefix.isEmpty() || !c ? QString() : prefix + c->caption;
}

std::array<QPushButton*, 2> GridOrdering::makeOrderButtons(QWidget* parent, const char* descendingName,
                                                           std::function<void(Qt::SortOrder)> by)
{
    auto* ascending = new QPushButton(QObject::tr("&Ascending"), parent);
    ascending->setObjectName(QStringLiteral("cmdAscen"));
    auto* descending = new QPushButton(QObject::tr("&Descending"), parent);
    descending->setObjectName(QString::fromUtf8(descendingName));
    QObject::connect(ascending, &QPushButton::clicked, this, [by] { by(Qt::AscendingOrder); });
    QObject::connect(descending, &QPushButton::clicked, this, [by] { by(Qt::DescendingOrder); });
    return {ascending, descending};
}

bool GridOrdering::filter(const GridFilterChoice& choice)
{
    if (choice.column < 0 || choice.column >= static_cast<int>(columns_.size())) return false;
    GridCondition c;
    if (conditionFor) {
        std::optional<GridCondition> own = conditionFor(choice);
        if (!own) return false;
        c = std::move(*own);
    } else {
        c = GridFilterCondition(columns_[static_cast<std::size_t>(choice.column)], choice.op, choice.value);
    }
    if (!c.refusal.empty()) {
        if (tellRefusal) tellRefusal(c.refusal);
        return false;
    }
    if (onFilter) onFilter(choice.column, c);
    return true;
}

}  // namespace kd::ui
