// The account window's list orders and column filters: the pop-ups, the
// heading click, Reset / Ascending / Descending, and the quit question.
#include <ui/accountwindow.h>

#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <QLineEdit>
#include <QPushButton>

#include <tuple>

namespace kd::ui {

namespace {

namespace ordermsg = widgets::msgbox;

GridColumnKind acwOrderKind(const AccountColumn& c)
{
    if (!c.filterCodes.empty()) return GridColumnKind::Code;
    switch (c.column.kind) {
    case dao::ColumnKind::Integer: return GridColumnKind::Integer;
    case dao::ColumnKind::Money: return GridColumnKind::Currency;
    case dao::ColumnKind::Date: return GridColumnKind::Date;
    case dao::ColumnKind::Real: return GridColumnKind::Number;
    default: return GridColumnKind::Text;
    }
}

QPushButton* acwOrderButton(const char* text, const char* name)
{
    auto* b = new QPushButton(QString::fromUtf8(text));
    b->setObjectName(QString::fromUtf8(name));
    return b;
}

}  // namespace

std::vector<GridPopupColumn> AccountWindow::popupColumns() const
{
    // A hidden column is never offered: its field is left empty.
    std::vector<GridPopupColumn> cols;
    for (const AccountColumn& c : desc_.columns)
        cols.push_back({QString::fromStdString(c.column.caption), c.hidden ? std::string() : c.column.name,
                        acwOrderKind(c), c.filterCodes});
    return cols;
}

void AccountWindow::makeListOrdering()
{
    if (!desc_.listTip.isEmpty()) grid_->setToolTip(desc_.listTip);
    if (desc_.listPopups == ListPopups::SortAndFilter) {
        popups_ = new GridPopups(grid_, popupColumns(), this);
        popups_->onSort = [this](int column, Qt::SortOrder order) { orderList(column, order); };
        popups_->onFilter = [this](const GridFilterChoice& c) { filterList(c); };
        popups_->onRemove = [this] { resetList(); };
        popups_->setDirectOrdering(desc_.headingClick == HeadingClick::SortsAscending);
    } else if (desc_.headingClick == HeadingClick::SortMenu) {
        makeSortMenu();
    }
    if (desc_.orderButtons == OrderButtons::None) return;
    QPushButton* reset = acwOrderButton("&Reset", "cmdRefresh");
    connect(reset, &QPushButton::clicked, this, [this] { resetList(); });
    orderButtons_.push_back(reset);
    for (const auto& [text, name, order] : {std::tuple{"&Ascending", "cmdAscen", Qt::AscendingOrder},
                                            std::tuple{"&Descending", "cmdDescen", Qt::DescendingOrder}}) {
        QPushButton* b = acwOrderButton(text, name);
        connect(b, &QPushButton::clicked, this, [this, order = order] {
            if (grid_->currentIndex().isValid()) orderList(grid_->currentIndex().column(), order);
        });
        orderButtons_.push_back(b);
    }
}

void AccountWindow::orderList(int column, Qt::SortOrder order)
{
    const std::vector<GridPopupColumn> cols = popupColumns();
    if (column < 0 || column >= static_cast<int>(cols.size()) || cols[static_cast<std::size_t>(column)].field.empty())
        return;
    const QString& caption = order == Qt::DescendingOrder ? desc_.descendingCaption : desc_.ascendingCaption;
    if (!caption.isEmpty()) setWindowTitle(caption + cols[static_cast<std::size_t>(column)].caption);
    if (desc_.chosenOrder == ChosenOrder::NextFillOnly) {
        nextOrderColumn_ = column;
        nextOrder_ = order;
    } else {
        model_->sort(column, order);
    }
    refill();
}

void AccountWindow::filterList(const GridFilterChoice& choice)
{
    const std::vector<GridPopupColumn> cols = popupColumns();
    if (choice.column < 0 || choice.column >= static_cast<int>(cols.size())) return;
    const GridPopupColumn& col = cols[static_cast<std::size_t>(choice.column)];
    GridCondition cond = GridFilterCondition(col, choice.op, choice.value);
    if (!cond.refusal.empty()) {
        widgets::MsgBox(cond.refusal);
        return;
    }
    if (!desc_.filteredCaption.isEmpty()) setWindowTitle(desc_.filteredCaption + col.caption);
    columnFilter_ = std::move(cond);
    refill();
}

void AccountWindow::resetList()
{
    qdbSubscriber_->clear();
    if (txtFilterAcntNo_) txtFilterAcntNo_->clear();
    subscriber_ = -1;
    filterAcntNo_.clear();
    columnFilter_.reset();
    nextOrderColumn_ = -1;
    if (desc_.chosenOrder == ChosenOrder::Kept && model_->sortColumn() >= 0) model_->sort(-1, Qt::AscendingOrder);
    refill();
}

BrowseCriteria AccountWindow::listCriteria() const
{
    const std::int32_t only = desc_.listWhileHeld == ListWhileHeld::ThatAccount ? id_ : 0;
    if (!columnFilter_) return accountListCriteria(desc_, subscriber_, filterAcntNo_, only);
    // The column filter stands alone; in group mode the agent's accounts alone still.
    BrowseCriteria c = accountListCriteria(desc_, -1, {}, only);
    GridNamedCondition(*columnFilter_, "acwFilter", c.where, c.params);
    return c;
}

bool AccountWindow::askQuit() const
{
    if (desc_.quitDefault == QuitDefault::No && desc_.quitQuestion == "Quit Y/N") return confirmQuit(desc_.quitTitle);
    const int buttons = ordermsg::YesNo | ordermsg::Question |
                        (desc_.quitDefault == QuitDefault::No ? ordermsg::DefaultButton2 : 0);
    return widgets::MsgBox(desc_.quitQuestion, buttons, desc_.quitTitle) == ordermsg::Yes;
}

}  // namespace kd::ui
