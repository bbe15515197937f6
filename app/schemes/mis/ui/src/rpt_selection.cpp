#include <mis/rpt_selection.h>

#include <mis/rpt_holder_list.h>
#include <mis/rpt_ledger.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <shell/forms.h>
#include <ui/lookups.h>
#include <ui/rptselect.h>

#include <dao/clock.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::mis {

namespace {

constexpr const char* kSelFormName = "frmPrMISAcnt";
constexpr const char* kSelWise = "optWise";
constexpr const char* kSelAcntWise = "Account Wise";
constexpr const char* kSelFmlyWise = ui::kRptFamilyWise;
constexpr const char* kSelIndvWise = ui::kRptSubscriberWise;
constexpr const char* kSelBrncWise = "Branch Wise";
constexpr const char* kSelFamily = "qdbFamily";
constexpr const char* kSelSubscriber = "qdbSubscriber";
constexpr const char* kSelAccount = "qdbAcno";
constexpr const char* kSelBranch = "QDBBranch";
constexpr const char* kSelFrom = "mhdDateFrom";
constexpr const char* kSelUpto = "mhdDateUpto";
constexpr const char* kSelAddress = "chkAdd";
constexpr const char* kSelContinued = "chkContinued";

struct SelCode {
    const char* report;     // the report's name, for "not available"
    const char* dateFrame;  // the caption of the date frame
};

SelCode selCode(std::uint8_t code)
{
    switch (code) {
    case MisRptCode::Matured: return {"Matured A/c Details", "Maturity Date Range"};
    case MisRptCode::IntWithdrawal: return {"Interest Withdrawal", "Transaction Date Range"};
    case MisRptCode::DueMaturity: return {"Due Maturity List", "Maturity Date Range"};
    case MisRptCode::MatIntimation: return {"Maturity Intimation", "Maturity Date Range"};
    case MisRptCode::IntDueList: return {"Interest Due List", "Interest Due Date"};
    default: return {"A/c Holder List", "Date Range"};
    }
}

// The codes whose lists are also grouped by branch.
bool hasBranchWise(std::uint8_t code) { return code == MisRptCode::HolderList || code == MisRptCode::IntDueList; }

// The maker of a code's report among the hooks; nullptr for the lists of this file.
const std::function<MISRptPtr()>* hookedReport(std::uint8_t code)
{
    MISListReportHooks& h = misListReportHooks();
    switch (code) {
    case MisRptCode::Matured:
    case MisRptCode::DueMaturity: return &h.mat;
    case MisRptCode::MatIntimation: return &h.matIntimation;
    case MisRptCode::IntDueList: return &h.intDueList;
    default: return nullptr;
    }
}

bool reportAvailable(std::uint8_t code)
{
    const auto* hook = hookedReport(code);
    return !hook || static_cast<bool>(*hook);
}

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
    case MisRptCode::IntWithdrawal: return kRptMISLedger;
    case MisRptCode::MatIntimation: return kRptMISMatInti;
    case MisRptCode::IntDueList: return kRptMISDueIntList;
    default: return kRptMISAcnt;
    }
}

MISRptPtr makeMisReport(std::uint8_t code)
{
    if (const auto* hook = hookedReport(code)) return *hook ? (*hook)() : nullptr;
    if (code == MisRptCode::IntWithdrawal) return std::make_shared<clsPrMISLedger>();
    return std::make_shared<clsPrMISAcnt>();
}

ui::RptFormDesc misSelectionFormDesc(std::uint8_t code)
{
    const SelCode c = selCode(code);
    ui::RptFormDesc d = ui::selectionForm(kSelFormName, "MIS Account Detail", misSelectionReportId(code));
    ui::requireReport(d, c.report, [code] { return reportAvailable(code); });
    std::vector<std::string> options = {kSelAcntWise, kSelFmlyWise, kSelIndvWise};
    if (hasBranchWise(code)) options.push_back(kSelBrncWise);
    ui::selectionGrouping(d, kSelWise, options, kSelFamily, kSelSubscriber);
    if (hasBranchWise(code)) {
        d.branch(kSelBranch, "Branch").when(kSelWise, kSelBrncWise);
        d.last().useBranchMaster = true;
    }
    d.account(kSelAccount, "Account No.", accountNumbers(), "Acnt_No", "Acnt_No").when(kSelWise, kSelAcntWise);
    if (hasBranchWise(code)) d.when(kSelWise, kSelBrncWise);
    d.last().database = &gdbPos;
    d.last().programValues = {
        {"kdMisGroupAgent", gbGroupMode ? dao::Variant(gnAgntSno) : dao::Variant(dao::Null)},
        {kSelBranch, dao::Variant(dao::Null)}};
    if (code == MisRptCode::IntDueList)
        ui::selectionDates(d, c.dateFrame, kSelFrom, kSelUpto, std::string("Interest On"), dao::Date::today());
    else
        ui::selectionDates(d, c.dateFrame, kSelFrom, kSelUpto);
    if (code == MisRptCode::HolderList) {
        d.check(kSelAddress, "Print Address", false);
        d.check(kSelContinued, "Continued A/c Only", true);
    }
    // Every opening starts as the form is drawn.
    for (ui::RptParam& p : d.params) p.remember = false;
    return d;
}

MISRptChoices misSelectionChoices(const ui::RptParamValues& v, std::uint8_t code)
{
    MISRptChoices c;
    c.code = code;
    c.wise = wiseOf(v.text(kSelWise));
    // The pickers the selection hides are Null: no restriction.
    c.nFmly = v.code(kSelFamily, 0);
    c.nIndv = v.code(kSelSubscriber, 0);
    c.nBranch = v.code(kSelBranch, 0);
    c.sAcnt = v.text(kSelAccount);
    c.dDateFrom = v.date(kSelFrom);
    c.dDateUpto = v.date(kSelUpto);
    if (code == MisRptCode::HolderList) {
        c.bAddr = v.checked(kSelAddress);
        c.bContinued = v.checked(kSelContinued);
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
