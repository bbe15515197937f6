/*
 * Runs one parameter form for several MIS list reports, told apart by a code. The code decides the
 * report id, the grouping options, the dates and the report class. When the form starts a report,
 * its values are read into choices and passed to that report's take(). The form and its start must
 * therefore be given the same code, as openMisSelectionForm() does.
 */
#include <mis/rpt_selection.h>

#include <mis/rpt_holder_list.h>
#include <mis/rpt_interest_due.h>
#include <mis/rpt_ledger.h>
#include <mis/rpt_maturity_detail.h>
#include <mis/rpt_maturity_letter.h>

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
// The form description and the reading of its values both use this name and the next, so the two
// sides must keep to the same constants.
constexpr const char* kSelAccount = "qdbAcno";
constexpr const char* kSelBranch = "QDBBranch";

// The codes whose lists are also grouped by branch.
bool hasBranchWise(std::uint8_t code)
{
    return code == ui::ListRptCode::HolderList || code == ui::ListRptCode::IntDueList;
}

}  // namespace

std::int16_t misSelectionReportId(std::uint8_t code)
{
    return ui::listReportId(data::rules::SchemeCode::MIS, code);
}

MISRptPtr makeMisReport(std::uint8_t code)
{
    return ui::makeListReport<MISRptPtr, clsPrMISAcnt, clsPrMISLedger, clsPrMISMat, clsPrMISMatInti,
                              clsPrMISDueIntList>(code);
}

ui::RptFormDesc misSelectionFormDesc(std::uint8_t code)
{
    ui::RptFormDesc d = ui::selectionForm(kSelFormName, "MIS Account Detail", misSelectionReportId(code));
    std::vector<std::string> options = {ui::kRptAccountWise, ui::kRptFamilyWise, ui::kRptSubscriberWise};
    // Offered only where the list can group by branch; the branch box below follows the same test,
    // so the option and its box come together.
    if (hasBranchWise(code)) options.push_back(ui::kRptBranchWise);
    ui::selectionGrouping(d, options);
    if (hasBranchWise(code)) ui::selectionBranch(d, kSelBranch);
    // The groupings the account box belongs to: account-wise in every list, and branch-wise as
    // well where that is offered.
    std::vector<std::string> accountUnder = {ui::kRptAccountWise};
    if (hasBranchWise(code)) accountUnder.push_back(ui::kRptBranchWise);
    ui::selectionAccount(d, kSelAccount, "MIS_Main", kSelBranch, accountUnder);
    ui::listSelectionDates(d, code);
    ui::forgetValues(d);
    return d;
}

ui::ListRptChoices misSelectionChoices(const ui::RptParamValues& v, std::uint8_t code)
{
    return ui::listRptChoices(v, code, kSelBranch, kSelAccount);
}

ui::RptStart misSelectionStart(std::uint8_t code, MISRptMaker make)
{
    // Both lambdas capture by value because they run after this function has returned.
    return ui::keptReportStart<clsMISRpt>([code, make] { return make(code); },
                                          [code](clsMISRpt& report, const ui::RptParamValues& v) {
                                              report.take(misSelectionChoices(v, code));
                                          });
}

void openMisSelectionForm(std::uint8_t code)
{
    ui::OpenRptParams(misSelectionFormDesc(code), misSelectionStart(code), shell::mainWindowWidget());
}

}  // namespace kd::schemes::mis
