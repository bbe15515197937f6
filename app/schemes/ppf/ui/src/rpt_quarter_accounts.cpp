/*
 * Lists the PPF accounts passed in one quarter of a year, with their opening amounts and a total.
 * The form checks the picked quarter and the typed year first; startPPFQtrAcnt then turns both
 * into the report's fields and prints it. addConditions derives the first and last day of the
 * quarter from those fields, so they must be set before the run.
 */
#include <ppf/rpt_quarter_accounts.h>

#include <ppf/quarter_list.h>

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rules_listcodes.h>
#include <ui/rptselect.h>
#include <shell/forms.h>
#include <ui/rpt_class_tokens.h>
#include <ui/rpttokens.h>
#include <widgets/messages.h>

#include <dao/format.h>

namespace kd::schemes::ppf {

namespace {

// The typed year; 0 when it is no number or past the calendar's last year
// (9999), which the quarter's dates and the report's 16-bit year cannot hold.
int ppfQtrYear(const ui::RptParamValues& v)
{
    const std::string t = v.text("MhIntInputYear");
    // Only digits and spaces pass, so "-5" and "19.5" both give 0.
    if (t.empty() || t.find_first_not_of(" 0123456789") != std::string::npos) return 0;
    // Held as a double until the limit is tested, since a long row of digits would not fit an int:
    // 12000 gives 0, 1995 gives 1995.
    const double year = dao::val(t);
    return year > 9999 ? 0 : static_cast<int>(year);
}

}  // namespace

clsPrPPFQtrAcnt::clsPrPPFQtrAcnt() : ui::clsSchemeRpt(describe(), gdbPos)
{
    // An empty quarter just prints nothing.
    setQuietWhenEmpty(true);
}

quillon::RptDescription clsPrPPFQtrAcnt::describe()
{
    using quillon::rptColumn;
    quillon::RptDescription d;
    d.reportId = kRptPPFQtrAcnt;
    d.captions = {"PPF New A/c List", "", ""};
    // The passing date decides the quarter, not the opening date.
    d.rows.sql =
        "SELECT PPF_Main.PPF_Idno, PPF_Main.Agnt_Sno, PPF_Main.Acnt_No, PPF_Main.Pass_Date, PPF_Main.Ldgr_FoNo, "
        "PPF_Main.Open_Amt, INDIVIDUAL.Indv_NmPst FROM PPF_Main LEFT JOIN INDIVIDUAL "
        "ON PPF_Main.Indv_Idno = INDIVIDUAL.Indv_Sno WHERE PPF_Main.Pass_Date IS NOT NULL";
    d.rows.defaultOrder = "Pass_Date, PPF_Idno";
    auto& t = d.tokens;
    using Self = clsPrPPFQtrAcnt;
    t.push_back(ui::rpttok::of<Self>("SNO", [](Self& s) { return s.recNo(); }));
    t.push_back(rptColumn("ACNTNO", "Acnt_No"));
    t.push_back(rptColumn("INDVNAME", "Indv_NmPst"));
    t.push_back(rptColumn("PASSDATE", "Pass_Date"));
    t.push_back(rptColumn("LDGNO", "Ldgr_FoNo"));
    t.push_back(ui::rpttok::amount("DENOAMT", "Open_Amt"));
    t.push_back(ui::rpttok::amountOf<Self>("TOTOPENAMT", &Self::totalOpen_));
    t.push_back(ui::rpttok::of<Self>("QUARTER", [](Self& s) { return PPFQuarterHeading(s.bytQtrNo, s.iYear); }));
    return d;
}

void clsPrPPFQtrAcnt::addConditions(ui::RptFilter& f)
{
    const auto [first, last] = PPFQuarterDays(bytQtrNo, iYear);
    f.dateFrom("Pass_Date", first).dateUpto("Pass_Date", last);
}

void clsPrPPFQtrAcnt::accumulateRow()
{
    totalOpen_ += data::curOf(Value("Open_Amt"));
}

ui::RptFormDesc ppfQtrAcntFormDesc()
{
    ui::RptFormDesc d = ui::selectionForm("frmPrPPFQtrAcnt", "PPF New A/c List", kRptPPFQtrAcnt);
    d.text("MhIntInputYear", "Year", std::to_string(dao::Date::today().year()));
    // Starts blank: a quarter must be picked.
    d.choice("cmbQuarters", "Quarter", {"", "Jan - March", "April - June", "July - Sept", "Oct - Dec"}, true);
    d.validateStyle = widgets::msgbox::OKOnly | widgets::msgbox::Information;
    // The quarter is checked before the year, and an empty text means the form may go on. A year
    // that ppfQtrYear turned into 0 fails the same test as 1949.
    d.validate = [](const ui::RptParamValues& v) -> std::string {
        if (v.text("cmbQuarters").empty()) return "Please Select The Quarter.";
        if (ppfQtrYear(v) < 1950) return "Please Select Valid Year.";
        return {};
    };
    return ui::forgetValues(d);
}

void startPPFQtrAcnt(ui::RptRequest& request)
{
    auto report = std::make_shared<clsPrPPFQtrAcnt>();
    // The quarter goes by its caption, so a changed caption in the form changes what GetQuarterNo
    // receives.
    report->bytQtrNo = data::rules::GetQuarterNo(request.values.text("cmbQuarters"));
    // The form's check has already held the year between 1950 and 9999, which fits the 16-bit
    // field.
    report->iYear = static_cast<std::int16_t>(ppfQtrYear(request.values));
    request.print(report);
}

void openPPFQtrAcntForm()
{
    ui::OpenRptParams(ppfQtrAcntFormDesc(), startPPFQtrAcnt, shell::mainWindowWidget());
}

}  // namespace kd::schemes::ppf
