#include <rd/deposit.h>
#include <rd/services.h>
#include <rd/dishonour.h>
#include <rd/dishonour_form.h>

#include <rd/rd_posting_util.h>

#include "posting_outcome.h"

#include <kd/data/databases.h>

#include <ui/entrygrid.h>
#include <ui/grid_popups.h>
#include <ui/libmisc.h>
#include <ui/lookups.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kd::rd {

namespace {

using ui::EntryColumn;
using ui::EntryKind;

long dfLongOf(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? -1 : static_cast<long>(v.toLongLong()); }

const char* const kDfTitle = "Entry of RD DisHonoured Cheques-";

// What each grid column sorts and filters by; the two hidden ones offer nothing.
std::vector<ui::GridPopupColumn> dfPopupColumns()
{
    using K = ui::GridColumnKind;
    return {{"RD_IdNo", "", K::Integer, {}},
            {"Tran_Idno", "", K::Integer, {}},
            {"Subscriber Name", "Indv_NmPst", K::Text, {}},
            {"A/c No", "RD_Main.Acnt_No", K::Text, {}},
            {"Cheque No.", "RD_Tran.Chk_No", K::Text, {}},
            {"Chq. Amt.     ", "RD_Tran.Tran_Amt", K::Currency, {}},
            {"Depo. Date", "RD_Tran.Tran_Date", K::Date, {}},
            {"IsDisHonoured", "RD_Tran.IsDisHonoured", K::Flag, {}},
            {"DisHon. Date (dd/MM/yyyy)", "RD_Tran.DisHonouredDate", K::Date, {}}};
}
const int kDfName = 2;

}  // namespace

frmRDChequeDisHonour::frmRDChequeDisHonour(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmRDChequeDisHonour");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Entry of RD DisHonoured Cheques-Ascending Order By Subscriber Name");

    subscriber_ = new widgets::QDBCombo(this);
    subscriber_->setObjectName("QDBSubscriber");
    ui::fillCombo(subscriber_, ui::everyRow(ui::lookup(ui::look::Clients)));
    acntNo_ = new QLineEdit(this);
    acntNo_->setObjectName("txtFilterAcntNo");

    grid_ = new ui::EntryGrid(this);
    grid_->setObjectName("SSDBGAcInfo");
    EntryColumn money = EntryColumn::shown("Tran_Amt", "Chq. Amt.     ", EntryKind::Money);
    money.format = "#########.00";
    grid_->setColumns({
        {"RD_Idno", "RD_IdNo", EntryKind::Integer, 0, true},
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
    popups_ = new ui::GridPopups(grid_, dfPopupColumns(), this);
    popups_->setTitlePrefix(QString());  // the pop-up is titled by the column's caption alone
    popups_->onSort = [this](int col, Qt::SortOrder o) { sortBy(col, o); };
    popups_->onFilter = [this](const ui::GridFilterChoice& c) { columnFilter(c); };
    popups_->onRemove = [this] {
        condition_.clear();
        conditionParams_.clear();
        FillChequeGrid();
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
    filters->addWidget(new QLabel("RD"), 0, 5);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    resize(820, 480);

    connect(subscriber_, &QLineEdit::editingFinished, this, &frmRDChequeDisHonour::filterLeft);
    connect(acntNo_, &QLineEdit::editingFinished, this, &frmRDChequeDisHonour::filterLeft);
    connect(ok_, &QPushButton::clicked, this, &frmRDChequeDisHonour::onOk);
    connect(cancel_, &QPushButton::clicked, this, &QWidget::close);
    ui::installFormBehaviour(this);
    FillChequeGrid();
    // Wide enough to show every column, the tick and its date included.
    grid_->setMinimumWidth(grid_->horizontalHeader()->length() + grid_->verticalHeader()->sizeHint().width() +
                           2 * grid_->frameWidth() + 4);
}

void frmRDChequeDisHonour::FillChequeGrid()
{
    keepMarks();
    RDChequeFilter f;
    f.agency = currentRDAgencyRules();
    f.subscriber = static_cast<std::int32_t>(dfLongOf(subscriber_->Value()));
    f.acntNo = acntNo_->text().trimmed().toStdString();
    f.condition = condition_;
    f.conditionParams = conditionParams_;
    f.orderBy = orderBy_;
    f.descending = descending_;
    std::vector<dao::RowValues> rows;
    for (const RDChequeTran& t : RDChequeTrans(f)) {
        const bool dated = t.dishonoured && !t.dishonouredOn.isZero();
        dao::RowValues v{{"RD_Idno", t.rdId},
                         {"Tran_Idno", t.tranId},
                         {"Indv_NmPst", t.name},
                         {"Acnt_No", t.acntNo},
                         {"Chk_No", t.chequeNo},
                         {"Tran_Amt", t.amount},
                         {"Tran_Date", t.tranDate},
                         {"IsDisHonoured", t.dishonoured},
                         {"DisHonouredDate", dated ? dao::Variant(t.dishonouredOn) : dao::Variant(dao::Null)}};
        rows.push_back(std::move(v));
    }
    ui::EntryGridModel* m = grid_->entryModel();
    m->setRows(std::move(rows));
    // The user's marks go back on as changes of the rows, as typed.
    for (int r = 0; r < m->rowCount(); ++r)
        if (const auto kept = marks_.find(static_cast<std::int32_t>(m->value(r, "Tran_Idno").toLongLong()));
            kept != marks_.end()) {
            m->setValue(r, "IsDisHonoured", kept->second.flag);
            m->setValue(r, "DisHonouredDate", kept->second.date);
        }
}

void frmRDChequeDisHonour::keepMarks()
{
    grid_->commitRow();
    ui::EntryGridModel* m = grid_->entryModel();
    // Only what the user changed: the rest is read again as it is stored now.
    for (int r = 0; r < m->rowCount(); ++r) {
        const auto tranId = static_cast<std::int32_t>(m->value(r, "Tran_Idno").toLongLong());
        if (m->isRowChanged(r))
            marks_[tranId] = Mark{m->value(r, "IsDisHonoured"), m->value(r, "DisHonouredDate")};
        else
            marks_.erase(tranId);
    }
}

void frmRDChequeDisHonour::sortBy(int column, Qt::SortOrder order)
{
    const ui::GridPopupColumn& col = popups_->columns()[static_cast<std::size_t>(column)];
    orderBy_ = column == kDfName ? std::string() : col.field;
    descending_ = order == Qt::DescendingOrder;
    setWindowTitle(kDfTitle + QString(descending_ ? "Descending" : "Ascending") + " Order By " + col.caption);
    FillChequeGrid();
}

void frmRDChequeDisHonour::columnFilter(const ui::GridFilterChoice& choice)
{
    const ui::GridPopupColumn& col = popups_->columns()[static_cast<std::size_t>(choice.column)];
    // A typed value names the column in the caption, even when it is refused.
    if (choice.typed) setWindowTitle(kDfTitle + QString("Filter By ") + col.caption);
    ui::GridCondition cond = ui::GridFilterCondition(col, choice.op, choice.value);
    if (!cond.refusal.empty()) {
        // The list and its condition stay as they were.
        widgets::MsgBox(cond.refusal, widgets::msgbox::OKOnly);
        return;
    }
    // The names are in the agency file: the clients found there filter the accounts.
    if (choice.column == kDfName) cond = ui::GridKeyCondition("RD_Main.Indv_Sno", gdbAgent, "INDIVIDUAL", "Indv_Sno", cond);
    condition_ = std::move(cond.sql);
    conditionParams_ = std::move(cond.params);
    FillChequeGrid();
}

void frmRDChequeDisHonour::filterLeft()
{
    const long sub = dfLongOf(subscriber_->Value());
    const QString acnt = acntNo_->text().trimmed();
    if (sub == lastSubscriber_ && acnt == lastAcnt_) return;
    lastSubscriber_ = sub;
    lastAcnt_ = acnt;
    // Another client or account starts without a column condition; the order stays.
    condition_.clear();
    conditionParams_.clear();
    FillChequeGrid();
}

void frmRDChequeDisHonour::onOk()
{
    // The rows a filter hides keep the marks the user gave them.
    keepMarks();
    std::vector<RDDisHonourMark> marks;
    for (const auto& [tranId, kept] : marks_) {
        RDDisHonourMark mk;
        mk.tranId = tranId;
        mk.dishonoured = posting::boolOf(kept.flag);
        const dao::Variant& on = kept.date;
        if (!(on.isNull() || on.isEmpty()) && !on.isText() && on.isDate()) mk.date = on.toDate().dateOnly();
        marks.push_back(mk);
    }
    // Refused or failed, the window keeps the user's ticks.
    if (!postAndTell([&] { RDPostDisHonour(marks); }, "The dishonoured cheques could not be saved; nothing was stored.",
                     widgets::msgbox::OKOnly | widgets::msgbox::Exclamation))
        return;
    close();
}

}  // namespace kd::rd
