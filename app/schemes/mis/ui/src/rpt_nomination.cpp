#include <mis/rpt_nomination.h>

#include <shell/forms.h>

namespace kd::schemes::mis {

clsPrMISNominee::clsPrMISNominee() : clsMISRpt(describe()) {}

quillon::RptDescription clsPrMISNominee::describe()
{
    quillon::RptDescription d;
    d.reportId = kRptMISNominee;
    d.captions = {"MIS Nominee Detail", "", ""};
    d.rows = ui::nomineeRows("MIS_Main", "MIS_IdNo", kMisSchemeCode,
                             {"Acnt_No", "Status", "Open_Date", "Mat_Date", "AcMat_Date"});
    d.groups = {{.id = kMisNomineeAccountGroup, .column = "MIS_IdNo"}};
    auto& t = d.tokens;
    // The nominees of each account numbered from 1 in every copy, whether or
    // not the layout prints the holder.
    ui::appendNomineeAccountTokens(t, kMisNomineeAccountGroup);
    t.push_back(ui::nomineeMaturityDate());
    ui::appendNomineeTokens(t);
    return d;
}

void clsPrMISNominee::addConditions(ui::RptFilter& f)
{
    f.serial("Indv_Sno", GetIndvCode);
}

ui::RptFormDesc misNomineeFormDesc()
{
    return ui::nomineeFormDesc("frmPrMISNominee", "MIS Nominee Detail", kRptMISNominee, "MIS_Main");
}

void openMisNomineeForm()
{
    ui::OpenRptParams(misNomineeFormDesc(), ui::nomineeStart<clsPrMISNominee>(), shell::mainWindowWidget());
}

}  // namespace kd::schemes::mis
