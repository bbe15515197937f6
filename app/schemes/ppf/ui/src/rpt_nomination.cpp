#include <ppf/rpt_nomination.h>

#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <shell/forms.h>

#include <quillon/rpt_described.h>

namespace kd::schemes::ppf {

namespace {

constexpr const char* kPPFNomOne = "Individual Wise";

// Ended nominations, accounts of every status and an account whose holder's
// record is gone still print; the share as stored, dates as they are.
const ui::NomineeListDesc& ppfNomineeList()
{
    static const ui::NomineeListDesc list{
        .scheme = data::rules::SchemeCode::PPF,
        .formName = "frmPrPPFNomination",
        .caption = "PPF Nomination Detail",
        .accountColumns = {"Acnt_No", "Acnt_Status", "Open_Date", "Mat_Date"},
        .maturity = quillon::rptColumn("MAT_DATE", "Mat_Date"),
        .link = {.column = "Indv_Idno", .holder = ui::NomineeHolder::MayBeMissing},
        .statusColumn = "Acnt_Status",
        .sharePercent = false,
        // Its holder picker captioned so, and the form closing on OK.
        .form = {.holderCaption = "Individual Selection", .oneValue = kPPFNomOne, .keepOpen = false},
    };
    return list;
}

}  // namespace

clsPPFDescribedRpt::clsPPFDescribedRpt(quillon::RptDescription d) : ui::clsSchemeRpt(std::move(d), gdbPos) {}

clsPrPPFNomination::clsPrPPFNomination() : clsNomineeListRpt(ppfNomineeList()) {}

ui::RptFormDesc ppfNominationFormDesc() { return ui::nomineeFormDesc(ppfNomineeList()); }

void startPPFNomination(ui::RptRequest& request)
{
    auto report = std::make_shared<clsPrPPFNomination>();
    if (request.values.text("optNominee") == kPPFNomOne) report->GetIndvCode = request.values.code("qdbSubscriber", 0);
    request.print(report);
}

void openPPFNominationForm()
{
    ui::OpenRptParams(ppfNominationFormDesc(), startPPFNomination, shell::mainWindowWidget());
}

}  // namespace kd::schemes::ppf
