/*
 * Describes two parameter forms for month-based RD reports and turns the values chosen there into
 * filled report objects. A form's validate returns a message for the first wrong value and an
 * empty string when all is well; the matching print function reads the same values without
 * checking them again, then sets the report's fields, its number and starts the print. Both forms
 * read the year through one helper and share a form name, so the registration at the end picks
 * between them by the menu argument.
 */
#include <rd/rpt_monthwise_forms.h>
#include <ui/rptselect.h>

#include <kd/data/row_reads.h>
#include <kd/data/db_helpers.h>
#include <rd/month_periods.h>
#include <rd/report_queries.h>
#include <rd/rpt_monthwise.h>
#include <rd/rpt_rdcommcert.h>
#include <rd/monthwise_status_form.h>


#include <kd/data/databases.h>
#include <kd/data/periods.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_listcodes.h>
#include <widgets/messages.h>

#include <dao/format.h>

namespace kd::schemes::rd {

namespace {

constexpr const char* kMwMonthly = "Monthly";
constexpr const char* kMwQuarterly = "Quarterly";
constexpr const char* kMwFourMonth = "Four Month Period";

// A year as typed: a whole number, else 0.
int mwfYear(const ui::RptParamValues& v)
{
    // Letters, signs and decimal points all give 0, which the forms' lower limit of 1950 then
    // turns into their year message. So "2024" gives 2024, while "-2024" and "20a4" give 0.
    const std::string t = v.text("Year");
    if (t.empty() || t.find_first_not_of(" 0123456789") != std::string::npos) return 0;
    return static_cast<int>(dao::val(t));
}

}  // namespace

ui::RptFormDesc RDMonthWiseAcntForm()
{
    ui::RptFormDesc d = ui::selectionForm("frmPrRDMWAcnt", "RD New A/c Details", clsPrRDMWAcnt::kMonthlyId);
    const std::vector<std::string>& months = data::periodMonthNames();
    const dao::Date today = dao::Date::today();
    d.choice("Period", "Period", {kMwMonthly, kMwQuarterly, kMwFourMonth})
        .choice("AcType", "Account Type", {"Pass Account", "All Account"})
        .choice("Month", "Month", months, true)
        .when("Period", kMwMonthly);
    // The month and year start at today's every time.
    d.last().start = RDMonthName(today.month());
    // Applies to the choice added last, so it must stay directly after Month and before Quarter is
    // added.
    d.last().remember = false;
    // The period lists start blank (the first, empty item): one must be picked.
    d.choice("Quarter", "Quarter", {"", "Jan - March", "April - June", "July - Sept", "Oct - Dec"}, true)
        .when("Period", kMwQuarterly);
    d.last().remember = false;
    d.choice("FourMonth", "4-Month Period", {"", "Jan - April", "May - Aug", "Sept - Dec"}, true)
        .when("Period", kMwFourMonth);
    d.last().remember = false;
    d.text("Year", "Year", std::to_string(today.year()));
    d.last().remember = false;
    d.choice("OrderBy", "Order By", {"Date", "Name", "AcNo", "Card No"});
    // Checks the one list that belongs to the chosen period, so blanks in the other two don't
    // block the run. With Quarterly, a picked quarter and the year 1949, the quarter passes and
    // the year message comes back.
    d.validate = [](const ui::RptParamValues& v) -> std::string {
        const std::string period = v.text("Period");
        if (period == kMwQuarterly) {
            if (v.text("Quarter").empty()) return "Please Select The Quarter.";
        } else if (period == kMwFourMonth) {
            if (v.text("FourMonth").empty()) return "Please Select The 4-Month Period.";
        } else if (v.text("Month").empty()) {
            return "Please Select The Month.";
        }
        if (mwfYear(v) < 1950) return "Please Select Valid Year.";
        return {};
    };
    return d;
}

void RDMonthWiseAcntPrint(ui::RptRequest& request)
{
    const ui::RptParamValues& v = request.values;
    auto report = std::make_shared<clsPrRDMWAcnt>(gdbPos);
    const std::string period = v.text("Period");
    // Whatever is not exactly "All Account", an empty value included, lists pass accounts.
    report->bPassAccount = v.text("AcType") != "All Account";
    report->iYear = static_cast<std::int16_t>(mwfYear(v));
    const std::string order = v.text("OrderBy");
    // Date is 0 and also the fallback for an unknown text.
    report->nOrderBy = order == "Name" ? 1 : order == "AcNo" ? 2 : order == "Card No" ? 3 : 0;
    if (period == kMwQuarterly || period == kMwFourMonth) {
        // bFourMonth is the opposite of bQuarter here, so exactly one of the three period flags is
        // true.
        report->bMonth = false;
        report->bQuarter = period == kMwQuarterly;
        report->bFourMonth = !report->bQuarter;
        report->bytQtrNo = data::rules::GetQuarterNo(v.text("Quarter"));
        report->bytFourMonth = data::rules::GetFourMonthNo(v.text("FourMonth"));
    } else {
        // iYear must already be set at this point, because the prematured test below reads it
        // together with bytMonth.
        report->bMonth = true;
        report->bytMonth = data::rules::GetMonthNo(v.text("Month"));
        // A month in which no account was passed (any agency, either account
        // type) prints the month's prematured accounts instead.
        report->bPrematured = !RDAnyAccountPassedIn(gdbPos, report->iYear, report->bytMonth);
    }
    // Asked for after the fields are filled, and it replaces the kMonthlyId the form was opened
    // with.
    request.id.nRptID = report->reportNumber();
    request.print(report);
}

ui::RptFormDesc RDCommCertificateForm()
{
    // Kept open for the next month.
    ui::RptFormDesc d = ui::selectionForm("frmPrRDMWAcnt", "RD Commission Certificate", clsprRDCommCert::kReportId);
    const dao::Date today = dao::Date::today();
    d.choice("Month", "Month", data::periodMonthNames(), true);
    d.last().start = RDMonthName(today.month());
    d.text("Year", "Year", std::to_string(today.year()));
    d.validateStyle = widgets::msgbox::OKOnly | widgets::msgbox::Information;
    d.validate = [](const ui::RptParamValues& v) -> std::string {
        // Tests the month's number and not its text, so a text that GetMonthNo gives 0 for is
        // refused as well as a blank.
        if (data::rules::GetMonthNo(v.text("Month")) == 0) return "Please Select The Month.";
        if (mwfYear(v) < 1950) return "Please Select Valid Year.";
        return {};
    };
    // The month and year start at today's every time.
    return ui::forgetValues(d);
}

void RDCommCertificatePrint(ui::RptRequest& request)
{
    auto report = std::make_shared<clsprRDCommCert>(gdbPos);
    report->bytMonth = data::rules::GetMonthNo(request.values.text("Month"));
    // The same helper as in the form's validate, so the year printed is the year that was checked.
    report->iYear = static_cast<std::int16_t>(mwfYear(request.values));
    request.id.nRptID = clsprRDCommCert::kReportId;
    request.print(report);
}

void registerReportFormsMonthWise(const shell::FormRegistrar& reg)
{
    reg("frmPrRDMWAcnt", [](const shell::FormCall& c) {
        // Menu 2 is the commission certificate, Menu 1 the lists.
        if (c.method == "Menu" && !c.args.empty() && c.args[0].toLong() != 1) {
            ui::OpenRptParams(RDCommCertificateForm(), RDCommCertificatePrint, shell::mainWindowWidget());
            return;
        }
        ui::OpenRptParams(RDMonthWiseAcntForm(), RDMonthWiseAcntPrint, shell::mainWindowWidget());
    });
    // Ledger Print, and Ledger Card Print with the method "LedgerCard".
    reg("frmPrRDMWSts", openRDMonthWiseStatus);
}

}  // namespace kd::schemes::rd
