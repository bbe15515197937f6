#include <mis/rpt_selection.h>

#include <mis/rpt_holder_list.h>
#include <mis/rpt_ledger.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <shell/forms.h>
#include <ui/rptselect.h>

#include <dao/clock.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::mis {

namespace {

constexpr const char* kSelFormName = "frmPrMISAcnt";
constexpr const char* kSelAcntWise = "Account Wise";
constexpr const char* kSelFmlyWise = ui::kRptFamilyWise;
constexpr const char* kSelIndvWise = ui::kRptSubscriberWise;
constexpr const char* kSelBrncWise = "Branch Wise";
constexpr const char* kSelAccount = "qdbAcno";
constexpr const char* kSelBranch = "QDBBranch";

// The report's name, for "not available".
const char* reportName(std::uint8_t code)
{
    switch (code) {
    case MisRptCode::Matured: return "Matured A/c Details";
    case MisRptCode::IntWithdrawals: return "Interest Withdrawal";
    case MisRptCode::DueMaturity: return "Due Maturity List";
    case MisRptCode::MatIntimation: return "Maturity Intimation";
    case MisRptCode::IntDueList: return "Interest Due List";
    default: return "A/c Holder List";
    }
}

// The codes whose lists are also grouped by branch.
bool hasBranchWise(std::uint8_t code) { return code == MisRptCode::HolderList || code == MisRptCode::IntDueList; }

MisRptWise wiseOf(const std::string& option)
{
    if (option == kSelAcntWise) return MisRptWise::Account;
    if (option == kSelFmlyWise) return MisRptWise::Family;
    if (option == kSelBrncWise) return MisRptWise::Branch;
    return MisRptWise::Subscriber;
}

// The account numbers offered: the agency's own in an agency group, those
// of the branch chosen when branch-wise.
dao::QueryDesc accountNumbers()
{
    dao::QueryDesc q;
    q.sql = std::string("SELECT DISTINCT Acnt_No FROM MIS_Main WHERE Nz(Acnt_No, '') <> '' "
                        "AND (:kdMisGroupAgent IS NULL OR Agnt_Sno = :kdMisGroupAgent) "
                        "AND (:") + kSelBranch + " IS NULL OR Brnc_Sno = :" + kSelBranch + ")";
    q.defaultOrder = "CAST(Acnt_No AS INTEGER), Acnt_No";
    return q;
}

}  // namespace

std::int16_t misSelectionReportId(std::uint8_t code)
{
    switch (code) {
    case MisRptCode::Matured:
    case MisRptCode::DueMaturity: return kRptMISMat;
    case MisRptCode::IntWithdrawals: return kRptMISLedger;
    case MisRptCode::MatIntimation: return kRptMISMatInti;
    case MisRptCode::IntDueList: return kRptMISDueIntList;
    default: return kRptMISAcnt;
    }
}

MISRptPtr makeMisReport(std::uint8_t code)
{
    if (const auto* hook = ui::hookedListReport(misListReportHooks(), code)) return *hook ? (*hook)() : nullptr;
    if (code == MisRptCode::IntWithdrawals) return std::make_shared<clsPrMISLedger>();
    return std::make_shared<clsPrMISAcnt>();
}

ui::RptFormDesc misSelectionFormDesc(std::uint8_t code)
{
    ui::RptFormDesc d = ui::selectionForm(kSelFormName, "MIS Account Detail", misSelectionReportId(code));
    ui::requireReport(d, reportName(code), [code] { return ui::listReportAvailable(misListReportHooks(), code); });
    std::vector<std::string> options = {kSelAcntWise, kSelFmlyWise, kSelIndvWise};
    if (hasBranchWise(code)) options.push_back(kSelBrncWise);
    ui::selectionGrouping(d, options);
    if (hasBranchWise(code)) {
        d.branch(kSelBranch, "Branch").when(ui::selctl::Wise, kSelBrncWise);
        d.last().useBranchMaster = true;
    }
    d.account(kSelAccount, "Account No.", accountNumbers(), "Acnt_No", "Acnt_No").when(ui::selctl::Wise, kSelAcntWise);
    if (hasBranchWise(code)) d.when(ui::selctl::Wise, kSelBrncWise);
    d.last().database = &gdbPos;
    d.last().programValues = {
        {"kdMisGroupAgent", gbGroupMode ? dao::Variant(gnAgntSno) : dao::Variant(dao::Null)},
        {kSelBranch, dao::Variant(dao::Null)}};
    if (code == MisRptCode::IntDueList)
        ui::selectionDates(d, ui::listDateFrame(code), std::string("Interest On"), dao::Date::today());
    else
        ui::selectionDates(d, ui::listDateFrame(code));
    if (code == MisRptCode::HolderList) ui::holderListChecks(d);
    ui::forgetValues(d);
    return d;
}

MISRptChoices misSelectionChoices(const ui::RptParamValues& v, std::uint8_t code)
{
    MISRptChoices c;
    c.code = code;
    c.wise = wiseOf(v.text(ui::selctl::Wise));
    // The pickers the selection hides are Null: no restriction.
    c.nFmly = v.code(ui::selctl::Family, 0);
    c.nIndv = v.code(ui::selctl::Subscriber, 0);
    c.nBranch = v.code(kSelBranch, 0);
    c.sAcnt = v.text(kSelAccount);
    c.dDateFrom = v.date(ui::selctl::From);
    c.dDateUpto = v.date(ui::selctl::Upto);
    if (code == MisRptCode::HolderList) {
        c.bAddr = v.checked(ui::selctl::Address);
        c.bContinued = v.checked(ui::selctl::Continued);
    }
    c.bDueList = code == MisRptCode::DueMaturity;
    return c;
}

ui::RptStart misSelectionStart(std::uint8_t code)
{
    return ui::keptReportStart<clsMISRpt>([code] { return makeMisReport(code); },
                                          [code](clsMISRpt& report, const ui::RptParamValues& v) {
                                              report.take(misSelectionChoices(v, code));
                                          });
}

void openMisSelectionForm(std::uint8_t code)
{
    ui::OpenRptParams(misSelectionFormDesc(code), misSelectionStart(code), shell::mainWindowWidget());
}

}  // namespace kd::schemes::mis
