// The account window's list orders and column filters: the pop-ups, the
// heading click, Reset / Ascending / Descending, and the quit question.
#include <ui/accountwindow.h>
#include <ui/grid_ordering.h>

#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <QLineEdit>
#include <QPushButton>

namespace kd::ui {

namespace {

namespace ordermsg = widgets::msgbox;

GridColumnKind acwOrderKind(const AccountColumn& c)
{
    if (!c.filterCodes.empty()) return GridColumnKind::Code;
    // A flag column's value is filtered as the text it shows.
    if (c.column.kind == dao::ColumnKind::Flag) return GridColumnKind::Text;
    return gridColumnKind(c.column.kind);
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
    ordering_ = new GridOrdering(grid_, popupColumns(), this);
    ordering_->onOrder = [this](int column, Qt::SortOrder order) { orderList(column, order); };
    ordering_->onFilter = [this](int column, const GridCondition& cond) {
        if (const QString title = ordering_->caption(desc_.filteredCaption, column); !title.isEmpty())
            setWindowTitle(title);
        columnFilter_ = cond;
        refill();
    };
    ordering_->onRemove = [this] { resetList(); };
    ordering_->tellRefusal = [](const std::string& refusal) { widgets::MsgBox(refusal); };
    if (desc_.listPopups == ListPopups::SortAndFilter)
        popups_ = ordering_->attachPopups(desc_.headingClick == HeadingClick::SortsAscending);
    else if (desc_.headingClick == HeadingClick::SortMenu)
        makeSortMenu();
    if (desc_.orderButtons == OrderButtons::None) return;
    auto* reset = new QPushButton(QStringLiteral("&Reset"));
    reset->setObjectName(QStringLiteral("cmdRefresh"));
    connect(reset, &QPushButton::clicked, this, [this] { resetList(); });
    orderButtons_.push_back(reset);
    for (QPushButton* b : ordering_->makeOrderButtons(nullptr, "cmdDescen", [this](Qt::SortOrder order) {
             if (grid_->currentIndex().isValid()) orderList(grid_->currentIndex().column(), order);
         }))
        orderButtons_.push_back(b);
}

void AccountWindow::orderList(int column, Qt::SortOrder order)
{
    if (!ordering_->offered(column)) return;
    const QString& prefix = order == Qt::DescendingOrder ? desc_.descendingCaption : desc_.ascendingCaption;
    if (const QString title = ordering_->caption(prefix, column); !title.isEmpty()) setWindowTitle(title);
    if (desc_.chosenOrder == ChosenOrder::NextFillOnly) {
        nextOrderColumn_ = column;
        nextOrder_ = order;
    } else {
        model_->sort(column, order);
    }
    refill();
}

void AccountWindow::filterList(const GridFilterChoice& choice) { ordering_->filter(choice); }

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
