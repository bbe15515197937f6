#include <mis/rpt_withdrawal_form.h>

#include <mis/interest_withdrawal.h>
#include <mis/mis_rules.h>
#include <mis/records.h>

#include <ui/accountwindow.h>
#include <ui/rpttokens.h>

#include <kd/data/amount_words.h>
#include <kd/data/databases.h>
#include <kd/data/genehelp.h>
#include <kd/data/getname.h>
#include <shell/forms.h>
#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <dao/text.h>

#include <memory>
#include <optional>

namespace kd::schemes::mis {

namespace {

clsPrMISIntWdrlForm& wfSelf(quillon::clsRptDescribed& r) { return static_cast<clsPrMISIntWdrlForm&>(r); }

// The account's details the window shows, by the names of their boxes.
constexpr const char* kWfShown[] = {"txtAmt",    "txtAccountType", "txtAcStDate",    "txtMatDate",
                                    "txtBranch", "txtMatAmt",      "mhdLstWdrlDate", "mhdMnthlyInt"};

std::string wfDate(dao::Date d) { return d.isZero() ? std::string() : d.toDmy(); }

// The withdrawal as typed: an unreadable amount is none.
data::InterestDrawingEntry wfEntry(const ui::RptParamValues& v)
{
    data::InterestDrawingEntry e;
    e.id = v.code("txtFilterAcntNo", 0);
    if (const dao::Date d = v.date("mhdTranDate"); !d.isZero()) e.date = d;
    e.amount = dao::Currency::parse(dao::trim(v.text("mhrTranAmt"))).value_or(dao::Currency());
    return e;
}

// The interest available for the date in the box (Int_Bal alone without one), in whole rupees.
dao::Currency wfAvailable(std::int32_t misId, dao::Date date)
{
    const std::optional<data::InterestAccount> a = findMISInterestAccount(gdbPos, misId);
    if (!a) return {};
    const dao::Currency available =
        date.isZero() ? a->intBal : data::interestAvailable(misInterestDrawings(), *a, date);
    return available.roundedBankers(0);
}

// The picked account's details in their boxes (blank when none), the date and amount emptied.
void wfShowAccount(ui::frmRptParams& f)
{
    const std::int32_t misId = f.values().code("txtFilterAcntNo", 0);
    MISAccount a;
    bool found = false;
    std::optional<dao::Date> last;
    dao::Currency monthly;
    ui::AccountWindow::readTold([&] {
        found = misId > 0 && MISAccount::find(gdbPos, misId, a);
        if (!found) return;
        last = data::latestDrawingDate(misInterestDrawings(), gdbPos, misId);
        monthly = MISMonthlyInterest(a.passDate, a.misAmt);
    });
    if (!found) {
        for (const char* box : kWfShown) f.setParamValue(box, std::string());
        f.setParamValue("MhrIntBal", std::string());
    } else {
        f.setParamValue("txtAmt", ui::rptAmountText(a.misAmt));
        f.setParamValue("txtAccountType", data::modComnNscL::GetHelpDesc(18, a.acntType, false));
        f.setParamValue("txtAcStDate", wfDate(a.passDate));
        f.setParamValue("txtMatDate", wfDate(a.matDate));
        f.setParamValue("txtBranch", data::GetName::GetBranchName(a.brncSno));
        f.setParamValue("txtMatAmt", a.matAmt.toString());
        f.setParamValue("mhdLstWdrlDate", last ? last->toDmy() : std::string());
        f.setParamValue("mhdMnthlyInt", monthly.toString());
    }
    f.setParamValue("mhdTranDate", dao::Variant(dao::Null));
    f.setParamValue("mhrTranAmt", std::string("0"));
}

void wfOfferInterest(ui::frmRptParams& f)
{
    const ui::RptParamValues v = f.values();
    const std::int32_t misId = v.code("txtFilterAcntNo", 0);
    if (misId <= 0) return;
    dao::Currency available;
    if (ui::AccountWindow::readTold([&] { available = wfAvailable(misId, v.date("mhdTranDate")); }))
        f.setParamValue("MhrIntBal", available.toString());
}

}  // namespace

clsPrMISIntWdrlForm::clsPrMISIntWdrlForm() : clsMISRpt(describe())
{
    setHolderFields(true);
}

void clsPrMISIntWdrlForm::addConditions(ui::RptFilter& f) { f.serial("MIS_IdNo", nMisIdNo); }

quillon::RptDescription clsPrMISIntWdrlForm::describe()
{
    using quillon::rptRunTime;
    quillon::RptDescription d;
    d.reportId = kRptMISWithdrawalForm;
    d.captions = {"MIS Interest Withdrawal Form", "", ""};
    d.rows = misAccountRows();
    d.tokens = {
        rptRunTime("NBRANCH", [](quillon::clsRptDescribed& r) { return dao::Variant(wfSelf(r).sBranch); }),
        rptRunTime("NACNT_NO", [](quillon::clsRptDescribed& r) { return dao::Variant(wfSelf(r).sAcntNo); }),
        rptRunTime("NDATE", [](quillon::clsRptDescribed& r) { return dao::Variant(wfDate(wfSelf(r).dWdrlDate)); }),
        rptRunTime("NAMNT",
                   [](quillon::clsRptDescribed& r) { return dao::Variant(ui::rptAmountText(wfSelf(r).cWdrlAmt)); }),
        rptRunTime("NBALANCE",
                   [](quillon::clsRptDescribed& r) { return dao::Variant(ui::rptAmountText(wfSelf(r).cBalance)); }),
        rptRunTime("NAMNTWORDS", [](quillon::clsRptDescribed& r) {
            return dao::Variant(data::modLibMisc::AmountInWords(wfSelf(r).cWdrlAmt));
        }),
        ui::rpttok::text("INDVNAME", "Indv_NmPst"),
        ui::rpttok::amount("MISAMT", "MIS_Amt"),
        ui::rpttok::date("STARTDATE", "Pass_Date"),
    };
    return d;
}

ui::RptFormDesc misWithdrawalFormDesc()
{
    ui::RptFormDesc d;
    d.formName = "frmPrMisIntTran";
    d.caption = "MIS Interest Withdrawal Form";
    d.reportId = kRptMISWithdrawalForm;
    // It stands in for the post office's own form: one layout, to the screen first.
    d.defineRpt = false;
    d.printSetup = false;
    d.forcePreview = true;
    d.keepOpen = true;
    d.subscriber("qdbSubscriber", "Subscriber");
    d.last().remember = false;
    // The running accounts, of the subscriber picked and (in a group) of this agency.
    dao::QueryDesc accounts;
    accounts.sql = "SELECT MIS_IdNo, Acnt_No FROM MIS_Main WHERE MIS_IdNo > 0 AND Status = 1 "
                   "AND (:qdbSubscriber IS NULL OR Indv_Sno = :qdbSubscriber) AND (:Agent IS NULL OR Agnt_Sno = :Agent) "
                   "ORDER BY Acnt_No, MIS_IdNo";
    d.account("txtFilterAcntNo", "A/c No.", accounts, "MIS_IdNo", "Acnt_No");
    d.last().database = &gdbPos;
    d.last().programValues = {{"Agent", gbGroupMode ? dao::Variant(static_cast<std::int32_t>(gnAgntSno))
                                                    : dao::Variant(dao::Null)}};
    d.last().remember = false;
    const std::pair<const char*, const char*> shown[] = {
        {"txtAmt", "Denomination"},    {"txtAccountType", "A/c Type"}, {"txtAcStDate", "Start Date"},
        {"txtMatDate", "Maturity Date"}, {"txtBranch", "Branch"},      {"txtMatAmt", "Maturity Amt"},
        {"MhrIntBal", "Interest Bal."}, {"mhdLstWdrlDate", "Last Date of Interest Withdrawn"},
        {"mhdMnthlyInt", "Interest Per Month"}};
    for (const auto& [name, caption] : shown) {
        d.text(name, caption);
        d.last().readOnly = true;
        d.last().remember = false;
    }
    d.date("mhdTranDate", "Interest Wdrl. Date");
    d.last().from = dao::Date();
    d.last().allowBlank = true;
    d.last().lenientDates = true;
    d.last().remember = false;
    d.text("mhrTranAmt", "Interest Wdrl. Amount", "0");
    d.last().remember = false;

    // The interest withdrawal window's own checks, in its order.
    d.validateStyle = widgets::msgbox::OKOnly;
    d.validate = [](const ui::RptParamValues& v) -> std::string {
        const data::InterestDrawingEntry e = wfEntry(v);
        if (e.id <= 0) return "Invalid A/c Selection";
        std::string why;
        if (!ui::AccountWindow::readTold(
                [&] { why = data::interestWithdrawalRefusal(misInterestDrawings(), gdbPos, e); }))
            return "The account could not be read.";
        return why;
    };
    d.changed = [](ui::frmRptParams& f, const std::string& name) {
        if (name.empty() || name == "txtFilterAcntNo") {
            wfShowAccount(f);
            wfOfferInterest(f);
        } else if (name == "mhdTranDate") {
            wfOfferInterest(f);
        }
    };
    return d;
}

ui::RptStart misWithdrawalFormStart()
{
    auto report = std::make_shared<std::shared_ptr<clsPrMISIntWdrlForm>>();
    return [report](ui::RptRequest& request) {
        const data::InterestDrawingEntry e = wfEntry(request.values);
        bool less = false;
        dao::Currency available;
        std::string branch, acntNo;
        if (!ui::AccountWindow::readTold([&] {
                less = data::drawsLessThanAvailable(misInterestDrawings(), gdbPos, e);
                available = wfAvailable(e.id, *e.date);
                MISAccount a;
                if (MISAccount::find(gdbPos, e.id, a)) {
                    branch = data::GetName::GetBranchName(a.brncSno);
                    acntNo = a.acntNo;
                }
            }))
            return;
        if (less &&
            !widgets::goUiHelper().YesNoBox("Are You Sure??",
                                            "Interest Withdrawal Amount is less than Interest Available!!!Continue... "))
            return;
        if (!*report) *report = std::make_shared<clsPrMISIntWdrlForm>();
        clsPrMISIntWdrlForm& r = **report;
        r.nMisIdNo = e.id;
        r.sBranch = branch;
        r.sAcntNo = acntNo;
        r.dWdrlDate = *e.date;
        r.cWdrlAmt = e.amount;
        r.cBalance = available - e.amount;
        request.print(*report);
    };
}

void openMisWithdrawalForm()
{
    ui::OpenRptParams(misWithdrawalFormDesc(), misWithdrawalFormStart(), shell::mainWindowWidget());
}

}  // namespace kd::schemes::mis
