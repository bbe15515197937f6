/*
 * Supplies the fixed deposit captions and columns to the shared nominee list, and opens its
 * parameter form.
 */
#include <td/rpt_nomination.h>

#include <shell/forms.h>

namespace kd::schemes::td {

namespace {

const ui::NomineeListDesc& nomineeList()
{
    // Built at the first call and kept until the program ends, so the report and its form work
    // from the same description and references to it stay valid.
    static const ui::NomineeListDesc list{
        .scheme = data::rules::SchemeCode::FD,
        .formName = "frmPrFDNominee",
        .caption = "FD Nominee Detail",
        .accountColumns = {"Acnt_No", "Status", "Open_Date", "Wdrl_Date"},
        .maturity = ui::rpttok::date("MAT_DATE", "Wdrl_Date"),
        // The TD list closes the start with one blank after "To".
        .toText = "  To "};
    return list;
}

}  // namespace

clsPrFDNominee::clsPrFDNominee() : clsNomineeListRpt(nomineeList()) {}

ui::RptFormDesc fdNomineeFormDesc() { return ui::nomineeFormDesc(nomineeList()); }

ui::RptStart fdNomineeStart() { return ui::nomineeStart<clsPrFDNominee>(); }

void openFdNomineeForm()
{
    ui::OpenRptParams(fdNomineeFormDesc(), fdNomineeStart(), shell::mainWindowWidget());
}

}  // namespace kd::schemes::td
