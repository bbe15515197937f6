#include <scss/rpt_nomination.h>

#include <scss/rpt_frame.h>

#include <kd/data/databases.h>
#include <shell/forms.h>

namespace kd::schemes::scss {

clsPrSCSSNominee::clsPrSCSSNominee() : clsSchemeRpt(describe(), gdbPos) {}

quillon::RptDescription clsPrSCSSNominee::describe()
{
    quillon::RptDescription d;
    d.reportId = kRptSCSSNominee;
    d.captions = {"Senior Citizen Nominees", "", ""};
    d.rows = ui::nomineeRows("SCSS_MAIN", "SCSS_IdNo", kScssSchemeCode,
                             {"Acnt_No", "Status", "Open_Date", "Mat_Date", "AcMat_Date"});
    d.groups = {{.id = kScssNomineeAccountGroup, .column = "SCSS_IdNo"}};
    auto& t = d.tokens;
    // Each account's nominees numbered from 1 in every copy, whether or not
    // the layout prints the holder.
    ui::appendNomineeAccountTokens(t, kScssNomineeAccountGroup);
    t.push_back(ui::nomineeMaturityDate());
    ui::appendNomineeTokens(t);
    return d;
}

void clsPrSCSSNominee::addConditions(ui::RptFilter& f)
{
    f.serial("Indv_Sno", GetIndvCode);
}

ui::RptFormDesc scssNomineeFormDesc()
{
    return ui::nomineeFormDesc("frmPrSCSSNominee", "Senior Citizen Nominees", kRptSCSSNominee, "SCSS_MAIN");
}

void openScssNomineeForm()
{
    ui::OpenRptParams(scssNomineeFormDesc(), ui::nomineeStart<clsPrSCSSNominee>(), shell::mainWindowWidget());
}

}  // namespace kd::schemes::scss
