#include <td/rpt_nomination.h>

#include <shell/forms.h>

namespace kd::schemes::td {

clsPrFDNominee::clsPrFDNominee() : clsFDRpt(describe()) {}

quillon::RptDescription clsPrFDNominee::describe()
{
    quillon::RptDescription d;
    d.reportId = kRptFDNominee;
    d.captions = {"FD Nominee Detail", "", ""};
    d.rows = ui::nomineeRows("FD_Main", "FD_IdNo", kFdSchemeCode, {"Acnt_No", "Status", "Open_Date", "Wdrl_Date"});
    d.groups = {{.id = kFdNomineeAccountGroup, .column = "FD_IdNo"}};
    auto& t = d.tokens;
    ui::appendNomineeAccountTokens(t, kFdNomineeAccountGroup);
    t.push_back(fdtok::date("MAT_DATE", "Wdrl_Date"));
    // The TD list closes the start with one blank after "To".
    ui::appendNomineeTokens(t, "  To ");
    return d;
}

void clsPrFDNominee::addConditions(ui::RptFilter& f)
{
    f.serial("Indv_Sno", GetIndvCode);
}

ui::RptFormDesc fdNomineeFormDesc()
{
    return ui::nomineeFormDesc("frmPrFDNominee", "FD Nominee Detail", kRptFDNominee, "FD_Main");
}

ui::RptStart fdNomineeStart() { return ui::nomineeStart<clsPrFDNominee>(); }

void openFdNomineeForm()
{
    ui::OpenRptParams(fdNomineeFormDesc(), fdNomineeStart(), shell::mainWindowWidget());
}

}  // namespace kd::schemes::td
