/*
 * Serves several fixed deposit lists through one parameter form, told apart by a report code. The
 * code picks the report number, the date fields and the class to create; at the start of a report
 * the form's values become FDRptChoices and reach it through take().
 */
#include <td/rpt_selection.h>

#include <td/rpt_holder_list.h>
#include <td/rpt_interest_due.h>
#include <td/rpt_interest_withdrawals.h>
#include <td/rpt_maturity_detail.h>
#include <td/rpt_maturity_letter.h>

#include <shell/forms.h>
#include <ui/rptselect.h>

#include <dao/clock.h>

#include <memory>
#include <string>

namespace kd::schemes::td {

namespace {

constexpr const char* kSelFormName = "frmPrFDAcnt";
constexpr const char* kSelFmlyWise = ui::kRptFamilyWise;
constexpr const char* kSelIndvWise = ui::kRptSubscriberWise;

}  // namespace

std::int16_t fdSelectionReportId(std::uint8_t code)
{
    return ui::listReportId(data::rules::SchemeCode::FD, code);
}

// clsPrFDMat serves two codes, Matured and DueMaturity; bDueList, set in fdSelectionChoices(),
// tells it which list to print.
FDRptPtr makeFdReport(std::uint8_t code)
{
    return ui::makeListReport<FDRptPtr, clsPrFDAcnt, clsPrFDLedger, clsPrFDMat, clsPrFDMatInti,
                              clsPrFDIntDueList>(code);
}

ui::RptFormDesc fdSelectionFormDesc(std::uint8_t code)
{
    ui::RptFormDesc d = ui::selectionForm(kSelFormName, "FD Account Detail", fdSelectionReportId(code));
    ui::selectionGrouping(d, {kSelFmlyWise, kSelIndvWise});
    ui::listSelectionDates(d, code);
    ui::forgetValues(d);
    return d;
}

FDRptChoices fdSelectionChoices(const ui::RptParamValues& v, FdSelectionState& state)
{
    FDRptChoices c;
    c.code = state.code;
    c.bFmlyWise = v.text(ui::selctl::Wise) == kSelFmlyWise;
    // The picker the selection hides is Null: no restriction.
    c.nFmly = v.code(ui::selctl::Family, 0);
    c.nIndv = v.code(ui::selctl::Subscriber, 0);
    c.dDateFrom = v.date(ui::selctl::From);
    c.dDateUpto = v.date(ui::selctl::Upto);
    if (state.code == ui::ListRptCode::HolderList) {
        c.bAddr = v.checked(ui::selctl::Address);
        c.bContinued = v.checked(ui::selctl::Continued);
    }
    if (state.code == ui::ListRptCode::Matured || state.code == ui::ListRptCode::DueMaturity) {
        c.bDueList = state.code == ui::ListRptCode::DueMaturity;
        // Giving both dates switches to date order, and nothing here switches it back. After a run
        // from 1 to 30 April, a later run from the same start with empty dates is still sorted by
        // date.
        if (!c.dDateFrom.isZero() && !c.dDateUpto.isZero()) state.dueMaturityDateWise = true;
        c.bDueMaturityDateWise = state.dueMaturityDateWise;
    }
    return c;
}

ui::RptStart fdSelectionStart(std::uint8_t code, FDRptMaker make)
{
    // The state is shared by every copy of the returned start, which is how the date order
    // survives between runs. Each call here makes a new one, so two opened forms do not affect
    // each other.
    auto state = std::make_shared<FdSelectionState>();
    state->code = code;
    return ui::keptReportStart<clsFDRpt>([code, make] { return make(code); },
                                         [state](clsFDRpt& report, const ui::RptParamValues& v) {
                                             report.take(fdSelectionChoices(v, *state));
                                         });
}

void openFdSelectionForm(std::uint8_t code)
{
    ui::OpenRptParams(fdSelectionFormDesc(code), fdSelectionStart(code), shell::mainWindowWidget());
}

}  // namespace kd::schemes::td
