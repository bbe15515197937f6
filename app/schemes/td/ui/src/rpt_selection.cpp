#include <td/rpt_selection.h>

#include <td/rpt_holder_list.h>
#include <td/rpt_interest_withdrawals.h>

#include <shell/forms.h>
#include <ui/lookups.h>
#include <ui/rptselect.h>
#include <widgets/messages.h>

#include <dao/clock.h>

#include <memory>
#include <string>

namespace kd::schemes::td {

namespace {

constexpr const char* kSelFormName = "frmPrFDAcnt";
constexpr const char* kSelWise = "optWise";
constexpr const char* kSelFmlyWise = ui::kRptFamilyWise;
constexpr const char* kSelIndvWise = ui::kRptSubscriberWise;
constexpr const char* kSelFamily = "qdbFamily";
constexpr const char* kSelSubscriber = "qdbSubscriber";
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
    case FdRptCode::Matured: return {"Withdrawal / Matured A/c(s)", "Maturity Date Range"};
    case FdRptCode::IntWithdrawals: return {"Interest Withdrawals", "Transaction Date Range"};
    case FdRptCode::DueMaturity: return {"Due Maturity List", "Maturity Date Range"};
    case FdRptCode::MatIntimation: return {"Maturity Intimation", "Maturity Date Range"};
    case FdRptCode::IntDueList: return {"Interest Due List", "Interest Due Date"};
    default: return {"A/c Holder List", "Date Range"};
    }
}

// The maker of a code's report among the hooks; nullptr for the lists of this file.
const std::function<FDRptPtr()>* hookedReport(std::uint8_t code)
{
    FDListReportHooks& h = fdListReportHooks();
    switch (code) {
    case FdRptCode::Matured:
    case FdRptCode::DueMaturity: return &h.mat;
    case FdRptCode::MatIntimation: return &h.matIntimation;
    case FdRptCode::IntDueList: return &h.intDueList;
    default: return nullptr;
    }
}

bool reportAvailable(std::uint8_t code)
{
    const auto* hook = hookedReport(code);
    return !hook || static_cast<bool>(*hook);
}

}  // namespace

std::int16_t fdSelectionReportId(std::uint8_t code)
{
    switch (code) {
    case FdRptCode::Matured:
    case FdRptCode::DueMaturity: return kRptFDMat;
    case FdRptCode::IntWithdrawals: return kRptFDLedger;
    case FdRptCode::MatIntimation: return kRptFDMatInti;
    case FdRptCode::IntDueList: return kRptFDIntDueList;
    default: return kRptFDAcnt;
    }
}

FDRptPtr makeFdReport(std::uint8_t code)
{
    if (const auto* hook = hookedReport(code)) return *hook ? (*hook)() : nullptr;
    if (code == FdRptCode::IntWithdrawals) return std::make_shared<clsPrFDLedger>();
    return std::make_shared<clsPrFDAcnt>();
}

ui::RptFormDesc fdSelectionFormDesc(std::uint8_t code)
{
    const SelCode c = selCode(code);
    ui::RptFormDesc d = ui::selectionForm(kSelFormName, "FD Account Detail", fdSelectionReportId(code));
    ui::requireReport(d, c.report, [code] { return reportAvailable(code); });
    ui::selectionGrouping(d, kSelWise, {kSelFmlyWise, kSelIndvWise}, kSelFamily, kSelSubscriber);
    if (code == FdRptCode::IntDueList)
        ui::selectionDates(d, c.dateFrame, kSelFrom, kSelUpto, std::string("Interest On"), dao::Date::today());
    else
        ui::selectionDates(d, c.dateFrame, kSelFrom, kSelUpto);
    if (code == FdRptCode::HolderList) {
        d.check(kSelAddress, "Print Address", false);
        d.check(kSelContinued, "Continued A/c Only", true);
    }
    // Every opening starts as the form is drawn.
    for (ui::RptParam& p : d.params) p.remember = false;
    return d;
}

FDRptChoices fdSelectionChoices(const ui::RptParamValues& v, FdSelectionState& state)
{
    FDRptChoices c;
    c.code = state.code;
    c.bFmlyWise = v.text(kSelWise) == kSelFmlyWise;
    // The picker the selection hides is Null: no restriction.
    c.nFmly = v.code(kSelFamily, 0);
    c.nIndv = v.code(kSelSubscriber, 0);
    c.dDateFrom = v.date(kSelFrom);
    c.dDateUpto = v.date(kSelUpto);
    if (state.code == FdRptCode::HolderList) {
        c.bAddr = v.checked(kSelAddress);
        c.bContinued = v.checked(kSelContinued);
    }
    if (state.code == FdRptCode::Matured || state.code == FdRptCode::DueMaturity) {
        c.bDueList = state.code == FdRptCode::DueMaturity;
        if (!c.dDateFrom.isZero() && !c.dDateUpto.isZero()) state.dueMaturityDateWise = true;
        c.bDueMaturityDateWise = state.dueMaturityDateWise;
    }
    return c;
}

ui::RptStart fdSelectionStart(std::uint8_t code)
{
    auto state = std::make_shared<FdSelectionState>();
    state->code = code;
    return ui::keptReportStart<clsFDRpt>([code] { return makeFdReport(code); },
                                         [state](clsFDRpt& report, const ui::RptParamValues& v) {
                                             report.take(fdSelectionChoices(v, *state));
                                         });
}

void openFdSelectionForm(std::uint8_t code)
{
    ui::OpenRptParams(fdSelectionFormDesc(code), fdSelectionStart(code), shell::mainWindowWidget());
}

}  // namespace kd::schemes::td
