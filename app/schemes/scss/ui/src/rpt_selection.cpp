/*
 * Serves the SCSS list reports through one parameter form, with the report code deciding the
 * report, its id, the grouping options and the date fields. The form is described first; once
 * started, the report is made and handed the values read back from the form. The same code must
 * reach each of these steps, since the form's layout and the reading of its values both depend on
 * it.
 */
#include <scss/rpt_selection.h>

#include <scss/rpt_holder_list.h>
#include <scss/rpt_interest_due.h>
#include <scss/rpt_ledger.h>
#include <scss/rpt_maturity_detail.h>
#include <scss/rpt_maturity_letter.h>

#include <shell/forms.h>
#include <ui/rptselect.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::scss {

namespace {

// The lists also grouped by branch.
bool scssHasBranchWise(std::uint8_t code)
{
    return code == ui::ListRptCode::HolderList || code == ui::ListRptCode::IntDueList;
}

}  // namespace

std::int16_t scssSelectionReportId(std::uint8_t code)
{
    return ui::listReportId(data::rules::SchemeCode::SCSS, code);
}

SCSSRptPtr makeScssReport(std::uint8_t code)
{
    return ui::makeListReport<SCSSRptPtr, clsPrSCSSAcnt, clsPrSCSSLedger, clsPrSCSSMat, clsPrSCSSMatInti,
                              clsPrSCSSDueIntList>(code);
}

ui::RptFormDesc scssSelectionFormDesc(std::uint8_t code)
{
    ui::RptFormDesc d =
        ui::selectionForm("frmPrSCSSAcnt", "Senior Citizen Account Holder List", scssSelectionReportId(code));
    std::vector<std::string> options = {ui::kRptSubscriberWise, ui::kRptFamilyWise};
    // Branch-wise goes in front: the holder list and the interest due list offer branch,
    // subscriber, family in that order, the other lists only the last two.
    if (scssHasBranchWise(code)) options.insert(options.begin(), ui::kRptBranchWise);
    ui::selectionGrouping(d, options);
    if (scssHasBranchWise(code)) {
        ui::selectionBranch(d, kScssSelBranch);
        ui::selectionAccount(d, kScssSelAccount, "SCSS_MAIN", kScssSelBranch, {ui::kRptBranchWise});
    }
    ui::listSelectionDates(d, code);
    ui::forgetValues(d);
    return d;
}

ui::ListRptChoices scssSelectionChoices(const ui::RptParamValues& v, std::uint8_t code)
{
    // Both keys are passed for every code, although only the branch-wise lists have these
    // controls. They must be the constants the form description used.
    return ui::listRptChoices(v, code, kScssSelBranch, kScssSelAccount);
}

ui::RptStart scssSelectionStart(std::uint8_t code, SCSSRptMaker make)
{
    // The lambdas hold code by value because they can run after this function has returned, when a
    // reference to its parameter would dangle.
    return ui::keptReportStart<clsSCSSRpt>([code, make] { return make(code); },
                                           [code](clsSCSSRpt& report, const ui::RptParamValues& v) {
                                               report.take(scssSelectionChoices(v, code));
                                           });
}

void openScssSelectionForm(std::uint8_t code)
{
    ui::OpenRptParams(scssSelectionFormDesc(code), scssSelectionStart(code), shell::mainWindowWidget());
}

}  // namespace kd::schemes::scss
