#include <rd/deposit_view.h>
#include <rd/rd_posting_util.h>

#include <rd/account_list_window.h>
#include <rd/deposit_form.h>
#include <rd/form_parts.h>

#include <kd/data/databases.h>
#include <kd/data/rules_lookups.h>
#include <masters/services.h>
#include <shell/agency_state.h>
#include <shell/forms.h>
#include <ui/binder.h>
#include <ui/entrygrid.h>
#include <ui/form_wiring.h>
#include <ui/libmisc.h>
#include <ui/list_cell_shown.h>
#include <widgets/qdbcombo.h>

#include <dao/format.h>
#include <dao/query_where.h>

#include <QItemSelectionModel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

namespace kd::schemes::rd {

namespace {

enum ViewAcntCol { vName, vAcnt, vCard, vStart, vDeno, vCount, vTotal, vDue, vMat, vId };

using posting::longOf;
using posting::textOf;
QString viewDateText(const dao::Variant& v)
{
    return v.isNull() || v.isEmpty() ? QString() : QString::fromStdString(v.toDate().dateOnly().toDmy());
}

// An account's regular deposits, each with the balance after it, its
// ASLAAS form and what it came to with rebate and penalty.
std::vector<ui::EntryColumn> viewDepositColumns()
{
    using K = ui::EntryKind;
    using C = ui::EntryColumn;
    return {C::shown("Tran_Date", "Date", K::Date, 10),
            C::shown("Tran_Amt", "Amount", K::Money, 12),
            C::shown("Rebate_Amt", "Rebate", K::Money, 10),
            C::shown("Pnlt_Amt", "Penalty", K::Money, 10),
            C::shown("IrRegular_Amt", "Ir-Regular", K::Money, 10),
            C::shown("Tran_Idno", "Tran_IdNo", K::Integer),
            C::shown("Balance", "Balance After Deposit", K::Money),
            C::shown("Lot", "Aslass No", K::Text, 14),
            C::shown("Total", "Total", K::Money, 12),
            C::shown("Due_Collection", "Collection Due", K::Text)};
}

// The filters (every branch, the cities' whole list) over the lists, the buttons under them.
ui::FormDesc depositViewDesc()
{
    return ui::FormDesc()
        .section({}, 2, ui::SectionDesc::Shape::Box, "fraSpecify")
        .field("", "Account No", "txtAcntNo")
        .size(12)
        .combo("", "Family", "qdbFamily", ui::lookup(ui::look::FamilyNames))
        .combo("", "Subscriber", "qdbSubscriber", ui::lookup(ui::look::Clients))
        .combo("", "Branch ", "qdbBrnch", ui::everyRow(ui::lookup(ui::look::BranchMaster)))
        .codeList("", "City", "qdbCity", 11, true)
        .codeList("", "Locality", "qdbLocality", 12)
        .field("", "Schedule No", "txtScheduleNo")
        .size(11)
        .holder("fraLists")
        .grid("ssdbgDeposit", viewDepositColumns())
        .hideColumns({"Tran_Idno"})
        .bar()
        .button("cmdAscen", "&Ascending")
        .button("cmdDesc", "&Descending")
        .button("cmdZoom", "&Zoom")
        .button("cmdBack", "Back")
        .button("cmdClose", "C&lose");
}

constexpr const char* kViewMoney = "##,##,##,##0.00";

// The running accounts whose holder is on file, by the holder's full name;
// the holder's own filters are conditions on the client.
ui::AccountWindowDesc viewListDesc()
{
    using K = dao::ColumnKind;
    ui::AccountWindowDesc d = rdAccountWindow({});
    d.condition = "a.Status = 1";
    d.columns = {{"c.Indv_NmPst", {"Name", "A/c Holder", K::Text, "", 0, "SortName"}},
                 {"a.Acnt_No", {"AcNo", "A/c No"}},
                 {"a.Card_No", {"CardNo", "Card No"}},
                 {"a.Pass_Date", {"Start", "Start Date", K::Date}, false, viewDateText},
                 {"a.Deno_Amt", {"Deno", "Denomination", K::Money}, false, ui::cellshown::indianMoney(kViewMoney)},
                 {"a.Deno_Cnt", {"Cnt", "Depo. Count", K::Integer}, false, ui::cellshown::wholeNumber()},
                 {"a.Regular_Bal", {"Total", "Total Depo.", K::Money}, false, ui::cellshown::indianMoney(kViewMoney)},
                 {"a.FUP_Date", {"Due", "Due Date", K::Date}, false, viewDateText},
                 {"a.Mat_Date", {"Mat", "Mat. Date", K::Date}, false, viewDateText},
                 {"a.RD_IdNo", {"Id", "ID", K::Integer}, true}};
    d.filterColumns = {{"SortName", "c.Indv_Name"},      {"Brnc", "a.Brnc_Sno"},    {"Fmly", "c.Fmly_Sno"},
                       {"City", "c.Indv_City"},          {"Locality", "c.City_Locat"}, {"Schedule", "c.Indv_ScheduleNo"}};
    d.order = "SortName, AcNo, CardNo";
    return d;
}

// The ASLAAS form a deposit went on: "Form-dd/mm" of its lot and its number there.
std::string viewScheduleLabel(long formGrp)
{
    std::string label = "-";
    if (formGrp != 0) {
        label.clear();
        if (RDLot lot; RDLot::find(kd::gdbPos, static_cast<std::int32_t>(formGrp), lot) && !lot.depoDate.isZero())
            label = "Form-" + dao::format(dao::Variant(lot.depoDate), "dd") + "/" +
                    dao::format(dao::Variant(lot.depoDate), "mm");
    }
    const int srNo = formGrp == 0 ? 0 : data::modNSC_Get::GetAslassGrpSrNo(static_cast<std::int32_t>(formGrp));
    return label + "-" + dao::format(dao::Variant(srNo), "000");
}

}  // namespace

frmViewRDDeposit::frmViewRDDeposit(QWidget* parent, bool monthMode) : QWidget(parent), bMonthMode_(monthMode)
{
    setObjectName("frmViewRDDeposit");
    setWindowTitle("RD Deposit View");
    buildUi();
    ui::installFormBehaviour(this);
    if (!bMonthMode_) {
        filters_.bindOwn(*new ui::Binder(this));  // the combos read their look-ups
        loadAccounts();
    }
}

frmViewRDDeposit* frmViewRDDeposit::accountsView(QWidget* parent) { return new frmViewRDDeposit(parent, false); }

void frmViewRDDeposit::buildUi()
{
    filters_.build(this, depositViewDesc());
    fraSpecify_ = filters_.box("fraSpecify");
    txtAcntNo_ = filters_.get<QLineEdit>("txtAcntNo");
    txtScheduleNo_ = filters_.get<QLineEdit>("txtScheduleNo");
    qdbFamily_ = filters_.get<widgets::QDBCombo>("qdbFamily");
    qdbSubscriber_ = filters_.get<widgets::QDBCombo>("qdbSubscriber");
    qdbBrnch_ = filters_.get<widgets::QDBCombo>("qdbBrnch");
    qdbCity_ = filters_.get<widgets::QDBCombo>("qdbCity");
    qdbLocality_ = filters_.get<widgets::QDBCombo>("qdbLocality");
    cmdAscen_ = filters_.get<QPushButton>("cmdAscen");
    cmdDesc_ = filters_.get<QPushButton>("cmdDesc");
    cmdZoom_ = filters_.get<QPushButton>("cmdZoom");
    cmdBack_ = filters_.get<QPushButton>("cmdBack");

    QWidget* lists = filters_.holder("fraLists");
    accounts_ = ui::makeAccountListModel(viewListDesc(), this);
    SSDBGAcInfo_ = new ui::BrowseGrid(lists);
    SSDBGAcInfo_->setObjectName("SSDBGAcInfo");
    SSDBGAcInfo_->setModel(accounts_);
    SSDBGAcInfo_->setColumnHidden(vId, true);
    // A column is picked (its heading clicked) to sort by it.
    SSDBGAcInfo_->setSelectionBehavior(QAbstractItemView::SelectItems);
    SSDBGAcInfo_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ssdbgDeposit_ = filters_.grid("ssdbgDeposit");
    ssdbgDeposit_->setSelectionBehavior(QAbstractItemView::SelectRows);
    ssdbgDeposit_->setSelectionMode(QAbstractItemView::SingleSelection);
    ssdbgDeposit_->setHeadingActs(false);  // the deposits stay in the order taken
    // The accounts and the deposits take turns in the one place.
    lists->layout()->addWidget(SSDBGAcInfo_);
    lists->layout()->addWidget(ssdbgDeposit_);
    // The lists take the room the filters leave, the buttons stay at the foot.
    rdListsTakeRoom(this, {lists});
    ssdbgDeposit_->hide();
    cmdBack_->setEnabled(false);

    connect(cmdAscen_, &QPushButton::clicked, this, [this] { sortBy(false); });
    connect(cmdDesc_, &QPushButton::clicked, this, [this] { sortBy(true); });
    connect(cmdZoom_, &QPushButton::clicked, this, [this] { zoom(); });
    connect(cmdBack_, &QPushButton::clicked, this, [this] {
        loadAccounts();
        SSDBGAcInfo_->setFocus();
    });
    connect(filters_.get<QPushButton>("cmdClose"), &QPushButton::clicked, this, [this] { close(); });
    connect(SSDBGAcInfo_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { zoomRow(i.row()); });
    connect(ssdbgDeposit_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { zoomRow(i.row()); });
    // What the list took at first: nothing typed, no family or subscriber,
    // and code 0 for the branch, city and locality, so the first leave of
    // one of those fills the list again even with none chosen.
    for (widgets::QDBCombo* c : {qdbBrnch_, qdbCity_, qdbLocality_}) left_.take(c, "0");
    left_.onChangedLeave(this, {txtAcntNo_, txtScheduleNo_, qdbFamily_, qdbSubscriber_, qdbBrnch_, qdbCity_, qdbLocality_},
                         [this](QWidget*) {
                             if (!bMonthMode_ && !cmdBack_->isEnabled()) loadAccounts();
                         });
}

int frmViewRDDeposit::accountRows() const { return accounts_->rowCount(); }
int frmViewRDDeposit::depositRows() const { return ssdbgDeposit_->rowCount(); }

// The accounts with their filters and order buttons, or one account's
// deposits, in the one place.
void frmViewRDDeposit::showAccountList(bool accounts)
{
    ssdbgDeposit_->setVisible(!accounts);
    for (QWidget* w : std::initializer_list<QWidget*>{SSDBGAcInfo_, fraSpecify_, cmdAscen_, cmdDesc_})
        w->setVisible(accounts);
}

void frmViewRDDeposit::loadAccounts()
{
    cmdBack_->setEnabled(false);
    showAccountList(true);

    ui::BrowseCriteria c = ui::accountListCriteria(viewListDesc(), qdbSubscriber_->LongValue(),
                                                  txtAcntNo_->text().trimmed().toStdString());
    for (const auto& [column, combo] : {std::pair{"Brnc", qdbBrnch_}, {"Fmly", qdbFamily_}, {"City", qdbCity_},
                                        {"Locality", qdbLocality_}})
        if (const std::int32_t code = combo->LongValue(); code != -1)
            dao::andWhere(c.where, c.params, std::string(column) + " = :" + column, code);
    if (const std::string schedule = txtScheduleNo_->text().trimmed().toStdString(); !schedule.empty())
        dao::andWhere(c.where, c.params, "Schedule = :Schedule", schedule);
    accounts_->setCriteria(std::move(c));
    if (accounts_->rowCount() > 0) SSDBGAcInfo_->setCurrentCell(0, vName);
    cmdZoom_->setEnabled(accounts_->rowCount() > 0);
}

void frmViewRDDeposit::sortBy(bool descending)
{
    // The first of the sortable columns the user selected gives the order;
    // none selected: the default order.
    int column = -1;
    QItemSelectionModel* sel = SSDBGAcInfo_->selectionModel();
    for (int c = vName; c <= vDue && column < 0; ++c)
        if (sel->isColumnSelected(c, QModelIndex())) column = c;
    accounts_->sort(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    loadAccounts();
}

void frmViewRDDeposit::MenuMonthDepo(std::int32_t rdId, dao::Date monthDate)
{
    lRDIdNo_ = rdId;
    dMonthDate_ = monthDate;
    bMonthMode_ = true;
    loadDeposits();
}

void frmViewRDDeposit::loadDeposits()
{
    if (bMonthMode_) {
        cmdBack_->hide();
        cmdZoom_->hide();
    } else {
        cmdBack_->setEnabled(true);
    }
    showAccountList(false);

    // The collection due is read as stored, beside the deposit record: one
    // never set shows blank, as it always has, where the record reads it as 0.
    std::string sql = "SELECT * FROM RD_Tran WHERE RD_Idno = ? AND Tran_Type = 1"
                      " AND (IsDisHonoured IS NULL OR IsDisHonoured = 0)";
    std::vector<dao::Variant> params{lRDIdNo_};
    if (bMonthMode_) {
        const dao::Date start = dao::Date::fromYmd(dMonthDate_.year(), dMonthDate_.month(), 1);
        dao::andBound(sql, params, "Tran_Date >= ? AND Tran_Date < ?", {start, dao::dateAdd("m", 1, start)});
    }
    sql += " ORDER BY Tran_Date, Tran_Idno";
    dao::Recordset rs = kd::gdbPos.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None, params);
    dao::Currency balance;
    RDTransaction t;
    std::vector<dao::RowValues> rows;
    for (; !rs.eof(); rs.moveNext()) {
        RDTransaction::rowMap().read(rs, t);
        balance += t.tranAmt;
        dao::RowValues row = RDTransaction::rowMap().toValues(t);
        if (t.tranDate.isZero()) row["Tran_Date"] = dao::Null;
        row["Balance"] = balance;
        row["Lot"] = viewScheduleLabel(t.formGrp);
        row["Total"] = t.tranAmt + t.irregularAmt - t.rebateAmt + t.pnltAmt;
        row["Due_Collection"] = textOf(rs.value("Due_Collection"));
        rows.push_back(std::move(row));
    }
    rs.close();
    ssdbgDeposit_->entryModel()->setRows(std::move(rows));
    if (ssdbgDeposit_->rowCount() > 0) ssdbgDeposit_->setCurrentCell(0, 0);
    cmdZoom_->setEnabled(ssdbgDeposit_->rowCount() > 0);
    ssdbgDeposit_->setFocus();
}

void frmViewRDDeposit::zoom()
{
    if (cmdBack_->isEnabled())
        zoomRow(ssdbgDeposit_->currentRow());
    else
        zoomRow(SSDBGAcInfo_->currentRow());
}

void frmViewRDDeposit::zoomRow(int row)
{
    if (bMonthMode_) return;
    if (!cmdBack_->isEnabled()) {
        if (row < 0 || row >= accounts_->rowCount()) return;
        const auto id = static_cast<std::int32_t>(longOf(accounts_->key(row)));
        if (id <= 0) return;
        lRDIdNo_ = id;
        loadDeposits();
        return;
    }
    if (row < 0 || row >= ssdbgDeposit_->rowCount()) return;
    const std::int32_t tranId = longOf(ssdbgDeposit_->entryModel()->value(row, "Tran_Idno"));
    if (tranId <= 0) return;
    auto* form = new frmRDMlyDeposit;
    oFrmRDDeposit_ = form;
    connect(form, &frmRDMlyDeposit::ProcessOver, this, [this] {
        setEnabled(true);
        loadAccounts();
        SSDBGAcInfo_->setFocus();
    });
    setEnabled(false);
    masters::showForm(form);
    form->Menu(tranId, lRDIdNo_);
}

void openRDDepositView(const shell::FormCall& call)
{
    if (call.method == "MenuMonthDepo" && call.args.size() >= 2) {
        auto* view = new frmViewRDDeposit;
        view->MenuMonthDepo(static_cast<std::int32_t>(call.args[0].toLong()), call.args[1].toDate());
        masters::showForm(view);
        return;
    }
    masters::showForm(frmViewRDDeposit::accountsView());
}

}  // namespace kd::schemes::rd
