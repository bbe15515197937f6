/*
 * One description of the nominee list feeds both the report and its parameter form, so their
 * scheme, caption and columns agree.
 */
#include <scss/rpt_nomination.h>

#include <shell/forms.h>

namespace kd::schemes::scss {

namespace {

const ui::NomineeListDesc& nomineeList()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const ui::NomineeListDesc list{
        .scheme = data::rules::SchemeCode::SCSS,
        .formName = "frmPrSCSSNominee",
        .caption = "Senior Citizen Nominees",
        .accountColumns = {"Acnt_No", "Status", "Open_Date", "Mat_Date", "AcMat_Date"},
        .maturity = ui::nomineeMaturityDate(),
    };
    return list;
}

}  // namespace

clsPrSCSSNominee::clsPrSCSSNominee() : clsNomineeListRpt(nomineeList()) {}

ui::RptFormDesc scssNomineeFormDesc() { return ui::nomineeFormDesc(nomineeList()); }

void openScssNomineeForm()
{
    ui::OpenRptParams(scssNomineeFormDesc(), ui::nomineeStart<clsPrSCSSNominee>(), shell::mainWindowWidget());
}

}  // namespace kd::schemes::scss
