/*
 * Feeds the nominee report and its parameter form from one description, nomineeList(), so that
 * both work with the same scheme, caption and account columns.
 */
#include <mis/rpt_nomination.h>

#include <shell/forms.h>

namespace kd::schemes::mis {

namespace {

const ui::NomineeListDesc& nomineeList()
{
    // Built at the first call and kept, so the reference returned stays valid for later callers.
    static const ui::NomineeListDesc list{
        .scheme = data::rules::SchemeCode::MIS,
        .formName = "frmPrMISNominee",
        .caption = "MIS Nominee Detail",
        .accountColumns = {"Acnt_No", "Status", "Open_Date", "Mat_Date", "AcMat_Date"},
        .maturity = ui::nomineeMaturityDate(),
    };
    return list;
}

}  // namespace

clsPrMISNominee::clsPrMISNominee() : clsNomineeListRpt(nomineeList()) {}

ui::RptFormDesc misNomineeFormDesc() { return ui::nomineeFormDesc(nomineeList()); }

void openMisNomineeForm()
{
    ui::OpenRptParams(misNomineeFormDesc(), ui::nomineeStart<clsPrMISNominee>(), shell::mainWindowWidget());
}

}  // namespace kd::schemes::mis
