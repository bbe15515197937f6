#include <rd/deposit_view.h>
#include <rd/rd_posting_util.h>

#include <rd/account_list_window.h>
#include <rd/deposit_form.h>

#include <kd/data/databases.h>
#include <kd/data/rules_lookups.h>
#include <masters/services.h>
#include <shell/forms.h>
#include <ui/accountwindow.h>
#include <ui/lookups.h>

#include <dao/format.h>

#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kd::schemes::rd {

namespace {

using posting::curOf;
using posting::longOf;

constexpr const char* kVdMoney = "##,##,##,##0.00";

// The ASLAAS form a deposit went on: "Form-dd/mm" of its lot and its number there.
std::string vdScheduleLabel(long formGrp)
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

RDTransaction vdDeposit(dao::Recordset& rs)
{
    RDTransaction t;
    RDTransaction::rowMap().read(rs, t);
    return t;
}

// An account's regular deposits not dishonoured, in the order taken, each
// with the balance after it, its ASLAAS form and what it came to with rebate
// and penalty; a month's opening only that month's, its balance from the
// month's first. The running balance needs the deposits of the account
// alone, in their order, before any narrowing: a query of this window's own.
ui::BrowseDesc vdDepositsDesc(bool monthOnly)
{
    using K = dao::ColumnKind;
    ui::BrowseDesc d;
    d.caption = "RD Deposit View";
    d.database = &gdbPos;
    d.query.sql = "SELECT *, SUM(Tran_Amt) OVER (ORDER BY Tran_Date, Tran_Idno) AS Balance, '' AS Lot, 0 AS Total "
                  "FROM RD_Tran WHERE RD_Idno = :RdVwAccount AND Tran_Type = 1 "
                  "AND (IsDisHonoured IS NULL OR IsDisHonoured = 0)" +
                  std::string(monthOnly ? " AND Tran_Date >= :RdVwFrom AND Tran_Date < :RdVwUpto" : "");
    d.query.columns = {{"Tran_Date", "Date", K::Date, "", 11},
                       {"Tran_Amt", "Amount", K::Money, "", 12},
                       {"Rebate_Amt", "Rebate", K::Money, "", 10},
                       {"Pnlt_Amt", "Penalty", K::Money, "", 10},
                       {"IrRegular_Amt", "Ir-Regular", K::Money, "", 10},
                       {"Tran_Idno", "Tran_IdNo", K::Integer},
                       {"Balance", "Balance After Deposit", K::Money},
                       {"Lot", "Aslass No", K::Text, "", 14},
                       {"Total", "Total", K::Money, "", 12},
                       {"Due_Collection", "Collection Due", K::Text}};
    d.query.defaultOrder = "Tran_Date, Tran_Idno";
    d.keyColumn = "Tran_Idno";
    d.totalsLine = false;
    d.computed["Balance"] = [](dao::Recordset& rs) { return dao::Variant(curOf(rs.value("Balance"))); };
    d.computed["Lot"] = [](dao::Recordset& rs) { return dao::Variant(vdScheduleLabel(vdDeposit(rs).formGrp)); };
    d.computed["Total"] = [](dao::Recordset& rs) {
        const RDTransaction t = vdDeposit(rs);
        return dao::Variant(t.tranAmt + t.irregularAmt - t.rebateAmt + t.pnltAmt);
    };
    return d;
}

// The panel over the accounts, two filters a row: the account number and
// schedule whole, the holder's family, the holder, the branch, and the
// holder's city and locality. The branch, city and locality count as read with code 0,
// so their first leave reads the list again even with none chosen.
std::vector<ui::BrowseFilter> vdFilters()
{
    using F = ui::BrowseFilter;
    std::vector<F> f = {F::text("Account No", "AcNo", "RdVwAcNo", F::Match::Equal),
                        F::combo("Family", ui::lookup(ui::look::FamilyNames), "Fmly", "RdVwFmly"),
                        F::combo("Subscriber", ui::lookup(ui::look::Clients), "Holder", "RdVwHolder"),
                        F::combo("Branch ", ui::everyRow(ui::lookup(ui::look::BranchMaster)), "Brnc", "RdVwBrnc"),
                        F::combo("City", ui::codeList(11, true), "City", "RdVwCity"),
                        F::combo("Locality", ui::codeList(12), "Locality", "RdVwLocality"),
                        F::text("Schedule No", "Schedule", "RdVwSchedule", F::Match::Equal)};
    const char* names[] = {"txtAcntNo", "qdbFamily", "qdbSubscriber", "qdbBrnch", "qdbCity", "qdbLocality", "txtScheduleNo"};
    for (std::size_t i = 0; i < f.size(); ++i) {
        f[i].name = names[i];
        f[i].panelRow = static_cast<int>(i / 2);
        f[i].panelColumn = static_cast<int>(i % 2);
    }
    for (std::size_t i : {3, 4, 5}) f[i].remembered = dao::Variant(0);
    // A name typed that is on no list narrows nothing.
    for (std::size_t i = 1; i <= 5; ++i) f[i].unmatchedIsNone = true;
    return f;
}

// The running accounts whose holder is on file, by the holder's full name;
// opening one lists its deposits.
ui::BrowseDesc vdAccountsDesc()
{
    using K = dao::ColumnKind;
    ui::AccountWindowDesc list = rdAccountWindow({});
    list.condition = "a.Status = 1";
    list.columns = {{"c.Indv_NmPst", {"Name", "A/c Holder", K::Text, "", 28, "SortName"}},
                    {"a.Acnt_No", {"AcNo", "A/c No", K::Text, "", 12}},
                    {"a.Card_No", {"CardNo", "Card No"}},
                    {"a.Pass_Date", {"Start", "Start Date", K::Date, "", 11}},
                    {"a.Deno_Amt", {"Deno", "Denomination", K::Money, kVdMoney, 14}},
                    {"a.Deno_Cnt", {"Cnt", "Depo. Count", K::Integer}},
                    {"a.Regular_Bal", {"Total", "Total Depo.", K::Money, kVdMoney, 14}},
                    {"a.FUP_Date", {"Due", "Due Date", K::Date, "", 11}},
                    {"a.Mat_Date", {"Mat", "Mat. Date", K::Date, "", 11}},
                    {"a.RD_IdNo", {"Id", "ID", K::Integer}, true}};
    list.filterColumns = {{"SortName", "c.Indv_Name"}, {"Holder", "a.Indv_Sno"},         {"Brnc", "a.Brnc_Sno"},
                          {"Fmly", "c.Fmly_Sno"},      {"City", "c.Indv_City"},          {"Locality", "c.City_Locat"},
                          {"Schedule", "c.Indv_ScheduleNo"}};
    list.order = "SortName, AcNo, CardNo";
    ui::BrowseDesc d;
    d.caption = "RD Deposit View";
    d.database = list.schemeFile;
    d.query = ui::accountListQuery(list);
    d.query.defaultOrder = list.order;
    d.keyColumn = "Id";
    ui::agentAccountsOnly(d, list);
    d.totalsLine = false;
    d.hiddenColumns = [](const std::vector<ui::BrowseFilterValue>&) { return std::set<std::string>{"Id"}; };
    d.filters = vdFilters();
    d.refillOnLeave = true;
    // A heading marks its column; the first marked gives the order, the
    // maturity date none.
    d.sortButtons = ui::BrowseDesc::SortButtons::FirstMarked;
    d.unsortable = {"Mat", "Id"};
    d.backPlace = ui::BrowseDesc::BackPlace::AfterZoom;
    d.detailKeyParam = "RdVwAccount";
    return d;
}

// Nothing in the view is counted or added up.
ui::BrowseDesc vdWindowDesc(bool monthMode, const std::shared_ptr<frmViewRDDeposit::Month>& month,
                            std::function<bool(std::int32_t, ui::BrowseZoomOver)> zoom)
{
    if (monthMode) {
        ui::BrowseDesc d = vdDepositsDesc(true);
        d.countShown = false;
        d.moreCriteria = [month](ui::BrowseCriteria& c) {
            for (auto& [name, value] : dao::QueryParams{{"RdVwAccount", month->rdId},
                                                        {"RdVwFrom", month->start},
                                                        {"RdVwUpto", dao::dateAdd("m", 1, month->start)}})
                c.params[name] = value;
        };
        return d;
    }
    ui::BrowseDesc deposits = vdDepositsDesc(false);
    // Once the deposit window is over, the accounts again.
    deposits.zoomOverShowsList = true;
    deposits.zoomForm = [zoom](const dao::Variant& key, ui::BrowseZoomOver over) {
        return zoom(static_cast<std::int32_t>(longOf(key)), std::move(over));
    };
    ui::BrowseDesc d = vdAccountsDesc();
    d.countShown = false;
    d.detail = std::make_shared<const ui::BrowseDesc>(std::move(deposits));
    return d;
}

}  // namespace

frmViewRDDeposit::frmViewRDDeposit(QWidget* parent, bool monthMode)
    : frmViewRDDeposit(parent, monthMode, std::make_shared<Month>())
{
}

frmViewRDDeposit::frmViewRDDeposit(QWidget* parent, bool monthMode, std::shared_ptr<Month> month)
    : BrowseWindow(vdWindowDesc(monthMode, month,
                                [this](std::int32_t tranId, ui::BrowseZoomOver over) {
                                    return openDeposit(tranId, std::move(over));
                                }),
                   parent),
      bMonthMode_(monthMode),
      month_(std::move(month))
{
    setObjectName("frmViewRDDeposit");
    (bMonthMode_ ? grid() : detailGrid())->setObjectName("ssdbgDeposit");
    // Its own ids stay out of view.
    (bMonthMode_ ? grid() : detailGrid())->setColumnHidden(5, true);
    // The view reads itself.
    cmdRefresh()->hide();
    cmdClose()->setText(tr("C&lose"));
    if (bMonthMode_) {
        // A month's deposits are only looked at.
        cmdZoom()->hide();
        return;
    }
    grid()->setObjectName("SSDBGAcInfo");
    panel()->setObjectName("fraSpecify");
    cmdBack()->setText(tr("Back"));
    qobject_cast<QLineEdit*>(filterControl(0))->setMaxLength(12);
    qobject_cast<QLineEdit*>(filterControl(6))->setMaxLength(11);
    // The order buttons are the accounts' own.
    connect(this, &BrowseWindow::stateChanged, this, [this](bool deposits) {
        cmdAscending()->setVisible(!deposits);
        cmdDescending()->setVisible(!deposits);
    });
}

frmViewRDDeposit* frmViewRDDeposit::accountsView(QWidget* parent) { return new frmViewRDDeposit(parent, false); }

int frmViewRDDeposit::accountRows() const { return bMonthMode_ ? 0 : model()->rowCount(); }

int frmViewRDDeposit::depositRows() const { return (bMonthMode_ ? model() : detailModel())->rowCount(); }

void frmViewRDDeposit::MenuMonthDepo(std::int32_t rdId, dao::Date monthDate)
{
    month_->rdId = rdId;
    month_->start = dao::Date::fromYmd(monthDate.year(), monthDate.month(), 1);
    Refresh();
}

void frmViewRDDeposit::zoomRow(int row)
{
    ui::BrowseGrid* g = inDetail() ? detailGrid() : grid();
    if (row < 0 || row >= g->rowCount()) return;
    g->setCurrentCell(row, 0);
    Zoom();
}

bool frmViewRDDeposit::openDeposit(std::int32_t tranId, ui::BrowseZoomOver over)
{
    if (tranId <= 0) return false;
    auto* form = new frmRDMlyDeposit;
    oFrmRDDeposit_ = form;
    connect(form, &frmRDMlyDeposit::ProcessOver, this, [over] { over(); });
    masters::showForm(form);
    form->Menu(tranId, static_cast<std::int32_t>(longOf(detailKey())));
    return true;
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
