#include <ppf/rpt_nomination.h>

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>
#include <ui/rptselect.h>
#include <shell/forms.h>
#include <ui/rpt_nominee.h>
#include <ui/rpt_class_tokens.h>
#include <ui/rpttokens.h>
#include <widgets/messages.h>

namespace kd::schemes::ppf {

clsPrPPFNomination::clsPrPPFNomination() : ui::clsSchemeRpt(describe(), gdbPos) {}

quillon::RptDescription clsPrPPFNomination::describe()
{
    using quillon::rptColumn;
    quillon::RptDescription d;
    d.reportId = kRptPPFNomination;
    d.captions = {"PPF Nomination Detail", "", ""};
    // Ended nominations, accounts of every status and an account whose
    // holder's record is gone still print.
    d.rows = ui::nomineeRows("PPF_Main", "PPF_Idno", data::rules::SchemeCode::PPF,
                             {"Acnt_No", "Acnt_Status", "Open_Date", "Mat_Date"},
                             {.column = "Indv_Idno", .holder = ui::NomineeHolder::MayBeMissing});
    // One group per account: two accounts of one holder stay apart.
    d.groups = {{.id = 11, .column = "PPF_Idno"}};
    auto& t = d.tokens;
    t.push_back(rptColumn("NAME", "Nomi_Name"));
    using Self = clsPrPPFNomination;
    t.push_back(ui::rpttok::of<Self>("SNO", [](Self& s) { return static_cast<std::int32_t>(++s.nomineeSerial_); }));
    t.push_back(ui::rpttok::relation("RELATION", "Nomi_Relation"));
    t.push_back(rptColumn("DOB", "Nomi_Dob"));
    t.push_back(quillon::rptTextColumn("SHARE", "Nomi_Share"));
    for (int i = 1; i <= 4; ++i)
        t.push_back(quillon::rptTextColumn("ADD" + std::to_string(i), "Nomi_Add" + std::to_string(i)));
    t.push_back(ui::rpttok::of<Self>("SUBNAME", [](Self& s) {
        s.nomineeSerial_ = 0;
        return data::textOf(s.Value("Indv_Name"));
    }));
    t.push_back(rptColumn("ACNT_NO", "Acnt_No"));
    t.push_back(ui::rpttok::status("STATUS", "Acnt_Status"));
    t.push_back(rptColumn("STARTDATE", "Open_Date"));
    t.push_back(rptColumn("MAT_DATE", "Mat_Date"));
    ui::appendNominationPeriod(t);
    return d;
}

void clsPrPPFNomination::addConditions(ui::RptFilter& f)
{
    f.serial("Indv_Idno", GetIndvCode);
}

ui::RptFormDesc ppfNominationFormDesc()
{
    ui::RptFormDesc d = ui::selectionForm("frmPrPPFNomination", "PPF Nomination Detail", kRptPPFNomination, false);
    d.choice("optNominee", "", {"All", "Individual Wise"});
    d.last().start = std::string("All");
    ui::holderPicker(d, "qdbSubscriber", "Individual Selection", "PPF_Main", "Indv_Idno");
    d.when("optNominee", "Individual Wise");
    // Only the shown choice filters: the subscriber kept while "All" is chosen does not.
    d.validate = [](const ui::RptParamValues& v) -> std::string {
        if (v.text("optNominee") != "Individual Wise") return {};
        return v.code("qdbSubscriber") < 2 ? "Select Individual" : "";
    };
    d.validateStyle = widgets::msgbox::OKOnly;  // no icon
    return ui::forgetValues(d);
}

void startPPFNomination(ui::RptRequest& request)
{
    auto report = std::make_shared<clsPrPPFNomination>();
    if (request.values.text("optNominee") == "Individual Wise")
        report->GetIndvCode = request.values.code("qdbSubscriber", 0);
    request.print(report);
}

void openPPFNominationForm()
{
    ui::OpenRptParams(ppfNominationFormDesc(), startPPFNomination, shell::mainWindowWidget());
}

}  // namespace kd::schemes::ppf
