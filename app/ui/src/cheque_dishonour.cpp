#include <ui/cheque_dishonour.h>

#include <ui/entrygrid.h>
#include <ui/grid_popups.h>
#include <ui/libmisc.h>
#include <ui/lookups.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <kd/data/databases.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kd::ui {

namespace {

long cdLongOf(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? -1 : static_cast<long>(v.toLongLong()); }
bool cdBoolOf(const dao::Variant& v) { return !(v.isNull() || v.isEmpty()) && v.toBool(); }

// What each grid column sorts and filters by; the two hidden ones offer nothing.
std::vector<GridPopupColumn> cdPopupColumns(const ChequeDisHonourDesc& d)
{
    using K = GridColumnKind;
    const std::string& m = d.mainTable;
    const std::string& t = d.tranTable;
    return {{d.idCaption, "", K::Integer, {}},
            {"Tran_Idno", "", K::Integer, {}},
            {"Subscriber Name", "Indv_NmPst", K::Text, {}},
            {"A/c No", m + ".Acnt_No", K::Text, {}},
            {"Cheque No.", t + ".Chk_No", K::Text, {}},
            {"Chq. Amt.     ", t + ".Tran_Amt", K::Currency, {}},
            {"Depo. Date", t + ".Tran_Date", K::Date, {}},
            {"IsDisHonoured", t + ".IsDisHonoured", K::Flag, {}},
            {"DisHon. Date (dd/MM/yyyy)", t + ".DisHonouredDate", K::Date, {}}};
}
const int kCdName = 2;

// Each row's cells in the grid's columns' order (as the constructor sets them).
std::vector<std::vector<dao::Variant>> cdCells(std::vector<ChequeListRow> listed)
{
    std::vector<std::vector<dao::Variant>> rows;
    rows.reserve(listed.size());
    for (ChequeListRow& t : listed) {
        const bool dated = t.dishonoured && !t.dishonouredOn.isZero();
        std::vector<dao::Variant>& v = rows.emplace_back();
        v.reserve(9);
        v.emplace_back(t.accountId);
        v.emplace_back(t.tranId);
        v.emplace_back(std::move(t.name));
        v.emplace_back(std::move(t.acntNo));
        v.emplace_back(std::move(t.chequeNo));
        v.emplace_back(t.amount);
        v.emplace_back(t.tranDate);
        v.emplace_back(t.dishonoured);
        v.push_back(dated ? dao::Variant(t.dishonouredOn) : dao::Variant(dao::Null));
    }
    return rows;
}

}  // namespace

ChequeDisHonourWindow::ChequeDisHonourWindow(ChequeDisHonourDesc desc, QWidget* parent)
    : QWidget(parent), desc_(std::move(desc))
{
    setObjectName(desc_.formName);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(desc_.title);

    subscriber_ = new widgets::QDBCombo(this);
    subscriber_->setObjectName(desc_.subscriberName);
    fillCombo(subscriber_, everyRow(lookup(look::Clients)));
    acntNo_ = new QLineEdit(this);
    acntNo_->setObjectName("txtFilterAcntNo");

    grid_ = new EntryGrid(this);
    grid_->setObjectName(desc_.gridName);
    EntryColumn money = EntryColumn::shown("Tran_Amt", "Chq. Amt.     ", EntryKind::Money);
    money.format = "#########.00";
    grid_->setColumns({
        {desc_.idColumn, desc_.idCaption.toStdString(), EntryKind::Integer, 0, true},
        {"Tran_Idno", "Tran_Idno", EntryKind::Integer, 0, true},
        {"Indv_NmPst", "Subscriber Name", EntryKind::Text, 20, true},
        {"Acnt_No", "A/c No", EntryKind::Text, 12, true},
        {"Chk_No", "Cheque No.", EntryKind::Text, 10, true},
        money,
        EntryColumn::shown("Tran_Date", "Depo. Date", EntryKind::Date),
        {"IsDisHonoured", "IsDisHonoured", EntryKind::Tick},
        {"DisHonouredDate", "DisHon. Date (dd/MM/yyyy)", EntryKind::Date},
    });
    grid_->setStoreOnLeave(false);
    grid_->setHeadingActs(false);  // the heading pop-up orders through the query
    grid_->setColumnHidden(0, true);
    grid_->setColumnHidden(1, true);
    popups_ = new GridPopups(grid_, cdPopupColumns(desc_), this);
    popups_->setTitlePrefix(QString());  // the pop-up is titled by the column's caption alone
    popups_->onSort = [this](int col, Qt::SortOrder o) { sortBy(col, o); };
    popups_->onFilter = [this](const GridFilterChoice& c) { columnFilter(c); };
    popups_->onRemove = [this] {
        if (!grid_->commitRow()) return;
        condition_.clear();
        conditionParams_.clear();
        refill();
    };

    ok_ = new QPushButton("       &Ok", this);
    ok_->setObjectName("cmdOk");
    cancel_ = new QPushButton("       &Cancel", this);
    cancel_->setObjectName("cmdCancel");

    auto* filters = new QGridLayout;
    filters->addWidget(new QLabel("Subscriber :"), 0, 0);
    filters->addWidget(subscriber_, 0, 1);
    filters->addWidget(new QLabel("Account No. :"), 0, 2);
    filters->addWidget(acntNo_, 0, 3);
    filters->addWidget(new QLabel("Scheme :"), 0, 4);
    filters->addWidget(new QLabel(desc_.scheme), 0, 5);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    resize(820, 480);

    connect(subscriber_, &QLineEdit::editingFinished, this, &ChequeDisHonourWindow::filterLeft);
    connect(acntNo_, &QLineEdit::editingFinished, this, &ChequeDisHonourWindow::filterLeft);
    connect(ok_, &QPushButton::clicked, this, &ChequeDisHonourWindow::onOk);
    connect(cancel_, &QPushButton::clicked, this, &QWidget::close);
    installFormBehaviour(this);
    FillChequeGrid();
    // Wide enough to show every column, the tick and its date included.
    grid_->setMinimumWidth(grid_->horizontalHeader()->length() + grid_->verticalHeader()->sizeHint().width() +
                           2 * grid_->frameWidth() + 4);
}

bool ChequeDisHonourWindow::FillChequeGrid()
{
    if (!grid_->commitRow()) return false;
    refill();
    return true;
}

// Every change of the list first takes in the row being edited: refused,
// the user mends it on the list as it is, its order, filter and title kept.
void ChequeDisHonourWindow::refill()
{
    keepMarks();
    ChequeListQuery q;
    q.subscriber = static_cast<std::int32_t>(cdLongOf(subscriber_->Value()));
    q.acntNo = acntNo_->text().trimmed().toStdString();
    q.condition = condition_;
    q.conditionParams = conditionParams_;
    q.orderBy = orderBy_;
    q.descending = descending_;
    EntryGridModel* m = grid_->entryModel();
    if (desc_.page) {
        // Each page read on from the row before it where that one was read.
        places_.clear();
        q.listed = desc_.count(q);
        m->setPagedCells(q.listed, [this, q](int first, int n) {
            ChequeListQuery from = q;
            if (const auto before = places_.find(first); before != places_.end()) from.after = before->second;
            std::vector<ChequeListRow> rows = desc_.page(from, first, n);
            if (!rows.empty() && !rows.back().place.empty())
                places_[first + static_cast<int>(rows.size())] = rows.back().place;
            return cdCells(std::move(rows));
        });
    } else {
        m->setCells(cdCells(desc_.list(q)));
    }
    // The user's marks go back on as changes of the rows, as typed (a paged
    // list is read whole for them: marks are kept only across a sort or filter).
    if (!marks_.empty())
        for (int r = 0; r < m->rowCount(); ++r)
            if (const auto kept = marks_.find(static_cast<std::int32_t>(m->value(r, "Tran_Idno").toLongLong()));
                kept != marks_.end()) {
                m->setValue(r, "IsDisHonoured", kept->second.flag);
                m->setValue(r, "DisHonouredDate", kept->second.date);
            }
}

void ChequeDisHonourWindow::keepMarks()
{
    EntryGridModel* m = grid_->entryModel();
    // Only what the user changed: the rest is read again as it is stored now.
    // A paged row not read yet was not changed and holds no mark: it stays unread.
    for (int r = 0; r < m->rowCount(); ++r) {
        const bool changed = m->isRowChanged(r);
        if (!changed && !m->isRowRead(r)) continue;
        const auto tranId = static_cast<std::int32_t>(m->value(r, "Tran_Idno").toLongLong());
        if (changed)
            marks_[tranId] = Mark{m->value(r, "IsDisHonoured"), m->value(r, "DisHonouredDate")};
        else
            marks_.erase(tranId);
    }
}

void ChequeDisHonourWindow::sortBy(int column, Qt::SortOrder order)
{
    if (!grid_->commitRow()) return;
    const GridPopupColumn& col = popups_->columns()[static_cast<std::size_t>(column)];
    orderBy_ = column == kCdName ? std::string() : col.field;
    descending_ = order == Qt::DescendingOrder;
    setWindowTitle(desc_.titlePrefix + QString(descending_ ? "Descending" : "Ascending") + " Order By " + col.caption);
    refill();
}

void ChequeDisHonourWindow::columnFilter(const GridFilterChoice& choice)
{
    if (!grid_->commitRow()) return;
    const GridPopupColumn& col = popups_->columns()[static_cast<std::size_t>(choice.column)];
    // A typed value names the column in the caption, even when it is refused.
    if (choice.typed) setWindowTitle(desc_.titlePrefix + QString("Filter By ") + col.caption);
    GridCondition cond = GridFilterCondition(col, choice.op, choice.value);
    if (!cond.refusal.empty()) {
        // The list and its condition stay as they were.
        widgets::MsgBox(cond.refusal, widgets::msgbox::OKOnly);
        return;
    }
    // The names are in the agency file: the clients found there filter the accounts.
    if (choice.column == kCdName) cond = GridKeyCondition(desc_.subscriberField, gdbAgent, "INDIVIDUAL", "Indv_Sno", cond);
    condition_ = std::move(cond.sql);
    conditionParams_ = std::move(cond.params);
    refill();
}

void ChequeDisHonourWindow::filterLeft()
{
    const long sub = cdLongOf(subscriber_->Value());
    const QString acnt = acntNo_->text().trimmed();
    if (sub == lastSubscriber_ && acnt == lastAcnt_) return;
    if (!grid_->commitRow()) return;  // asked again when the filter is left next
    lastSubscriber_ = sub;
    lastAcnt_ = acnt;
    // Another client or account starts without a column condition; the order stays.
    condition_.clear();
    conditionParams_.clear();
    refill();
}

void ChequeDisHonourWindow::onOk()
{
    // A refused row is mended before anything is posted.
    if (!grid_->commitRow()) return;
    // The rows a filter hides keep the marks the user gave them.
    keepMarks();
    std::vector<ChequeMark> marks;
    for (const auto& [tranId, kept] : marks_) {
        ChequeMark mk;
        mk.tranId = tranId;
        mk.dishonoured = cdBoolOf(kept.flag);
        const dao::Variant& on = kept.date;
        if (!(on.isNull() || on.isEmpty()) && !on.isText() && on.isDate()) mk.date = on.toDate().dateOnly();
        marks.push_back(mk);
    }
    // Refused or failed, the window keeps the user's ticks.
    if (!desc_.post(marks)) return;
    if (desc_.closeAfterOk) {
        close();
        return;
    }
    // Posted: the list shows what is stored now.
    marks_.clear();
    grid_->entryModel()->setRows({});
    refill();
}

}  // namespace kd::ui
