#include <ppf/rpt_nomination.h>

#include <ppf/rpt_subscriber.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/datevalid.h>
#include <kd/data/db_helpers.h>
#include <kd/data/genehelp.h>
#include <kd/data/getname.h>
#include <kd/data/rules_codes.h>
#include <ui/rptselect.h>
#include <shell/forms.h>
#include <ui/rpt_nominee.h>
#include <ui/rpttokens.h>
#include <widgets/messages.h>

namespace kd::schemes::ppf {

clsPrPPFNomination::clsPrPPFNomination() : ui::clsSchemeRpt(describe(), gdbPos)
{
    setAgencyColumn("Agnt_Sno");
}

quillon::RptDescription clsPrPPFNomination::describe()
{
    using quillon::rptCallback;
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
    t.push_back(rptCallback("SNO", [](quillon::clsRptDescribed& r) -> dao::Variant {
        auto& self = static_cast<clsPrPPFNomination&>(r);
        return static_cast<std::int32_t>(++self.nomineeSerial_);
    }));
    t.push_back(ui::rpttok::relation("RELATION", "Nomi_Relation"));
    t.push_back(rptColumn("DOB", "Nomi_Dob"));
    t.push_back(quillon::rptTextColumn("SHARE", "Nomi_Share"));
    for (int i = 1; i <= 4; ++i)
        t.push_back(quillon::rptTextColumn("ADD" + std::to_string(i), "Nomi_Add" + std::to_string(i)));
    t.push_back(rptCallback("SUBNAME", [](quillon::clsRptDescribed& r) -> dao::Variant {
        static_cast<clsPrPPFNomination&>(r).nomineeSerial_ = 0;
        return data::textOf(r.Value("Indv_Name"));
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
    ui::RptFormDesc d;
    d.formName = "frmPrPPFNomination";
    d.caption = "PPF Nomination Detail";
    d.reportId = kRptPPFNomination;
    d.printSetup = false;
    d.forcePreview = true;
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
