#include <rd/rpt_monthwise_forms.h>

#include <rd/month_periods.h>
#include <rd/rpt_monthwise.h>
#include <rd/rpt_perwise_status.h>

#include "rpt_holder_common.h"

#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_listcodes.h>
#include <widgets/messages.h>

#include <dao/format.h>

namespace kd::rd {

namespace {

constexpr const char* kMwMonthly = "Monthly";
constexpr const char* kMwQuarterly = "Quarterly";
constexpr const char* kMwFourMonth = "Four Month Period";

// A year as typed: a whole number, else 0.
int mwfYear(const ui::RptParamValues& v)
{
    const std::string t = v.text("Year");
    if (t.empty() || t.find_first_not_of(" 0123456789") != std::string::npos) return 0;
    return static_cast<int>(dao::val(t));
}

void mwfNotYet(const std::string& what)
{
    widgets::MsgBox(what + " is not yet available.", widgets::msgbox::OKOnly | widgets::msgbox::Information,
                    "VELTRA");
}

}  // namespace

ui::RptFormDesc RDMonthWiseAcntForm()
{
    ui::RptFormDesc d;
    d.formName = "frmPrRDMWAcnt";
    d.caption = "RD New A/c Details";
    d.reportId = clsPrRDMWAcnt::kMonthlyId;
    std::vector<std::string> months;
    for (int m = 1; m <= 12; ++m) months.push_back(RDMonthName(m));
    const dao::Date today = dao::Date::today();
    d.choice("Period", "Period", {kMwMonthly, kMwQuarterly, kMwFourMonth})
        .choice("AcType", "Account Type", {"Pass Account", "All Account"})
        .choice("Month", "Month", months, true)
        .when("Period", kMwMonthly);
    // The month and year start at today's every time.
    d.last().start = RDMonthName(today.month());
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
    d.printSetup = false;
    d.forcePreview = true;
    d.keepOpen = true;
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
    report->bPassAccount = v.text("AcType") != "All Account";
    report->iYear = static_cast<std::int16_t>(mwfYear(v));
    const std::string order = v.text("OrderBy");
    report->nOrderBy = order == "Name" ? 1 : order == "AcNo" ? 2 : order == "Card No" ? 3 : 0;
    if (period == kMwQuarterly || period == kMwFourMonth) {
        report->bMonth = false;
        report->bQuarter = period == kMwQuarterly;
        report->bFourMonth = !report->bQuarter;
        report->bytQtrNo = data::rules::GetQuarterNo(v.text("Quarter"));
        report->bytFourMonth = data::rules::GetFourMonthNo(v.text("FourMonth"));
    } else {
        report->bMonth = true;
        report->bytMonth = data::rules::GetMonthNo(v.text("Month"));
        // A month in which no account was passed (any agency, either account
        // type) prints the month's prematured accounts instead.
        dao::Recordset passed = gdbPos.openRecordset(
            "SELECT Count(*) AS N FROM RD_Main WHERE Pass_Date >= ? AND Pass_Date < ?", dao::RecordsetType::Snapshot,
            dao::opt::ReadOnly,
            {dao::Date::serial(report->iYear, report->bytMonth, 1),
             dao::Date::serial(report->iYear, report->bytMonth + 1, 1)});
        report->bPrematured = passed.value("N").toLong() == 0;
        passed.close();
    }
    request.id.nRptID = report->reportNumber();
    request.print(report);
}

ui::RptFormDesc RDPerWiseStsForm()
{
    static constexpr const char* sel = "Selection";
    ui::RptFormDesc d;
    d.formName = "frmPrRDMWSts";
    d.caption = "RD MonthWise Status";
    d.reportId = clsPrRDPerWiseSts::kReportId;
    using namespace rptlists;
    d.choice(sel, "Selection Criteria", {kModeSubscriber, kModeFamily, kModeLocality, kModeBranch})
        .showOption(kModeSubscriber, "Subscriber Wise")  // the misspelt name stays the kept value
        .subscriber("Subscriber", "&Subscriber")
        .when(sel, kModeSubscriber)
        .family("Family", "&Family")
        .when(sel, kModeFamily)
        .city("City", "City")
        .when(sel, kModeLocality)
        .locality("Locality", "Locality")
        .when(sel, kModeLocality)
        .branch("Branch", "Branch Name")
        .when(sel, kModeBranch);
    d.last().useBranchMaster = true;
    dao::QueryDesc acnos;
    acnos.sql = "SELECT RD_IdNo, Acnt_No FROM RD_Main WHERE CAST(Acnt_No AS INTEGER) > 0 "
                "AND (:Branch IS NULL OR Brnc_Sno = :Branch)";
    acnos.defaultOrder = "Acnt_No";
    d.account("AcNo", "A/c No.", acnos, "RD_IdNo", "Acnt_No").when(sel, kModeBranch);
    d.last().database = &gdbPos;
    d.dateRange("From", "Upto", "From", "Upto");
    // Blank at opening: no bound unless the user gives one.
    d.last().allowBlank = true;
    d.last().remember = false;
    d.last().from = dao::Date();
    d.last().upto = dao::Date();
    // The accounts the selection finds; the dates and the irregular tick
    // narrow them to accounts with such transactions.
    dao::QueryDesc list;
    list.sql =
        "SELECT RD_Main.RD_IdNo AS RD_IdNo, INDIVIDUAL.Indv_Name AS Indv_Name, RD_Main.Card_No AS Card_No, "
        "RD_Main.Acnt_No AS Acnt_No, RD_Main.iAcnt_No AS iAcnt_No, RD_Main.Deno_Amt AS Deno_Amt, "
        "RD_Main.Pass_Date AS Pass_Date "
        "FROM RD_Main INNER JOIN INDIVIDUAL ON INDIVIDUAL.Indv_Sno = RD_Main.Indv_Sno "
        "WHERE (:Subscriber IS NULL OR RD_Main.Indv_Sno = :Subscriber) "
        "AND (:Family IS NULL OR INDIVIDUAL.Fmly_Sno = :Family) "
        "AND (:City IS NULL OR INDIVIDUAL.Indv_City = :City) "
        "AND (:Locality IS NULL OR INDIVIDUAL.City_Locat = :Locality) "
        "AND (:Branch IS NULL OR RD_Main.Brnc_Sno = :Branch) "
        "AND (:AcNo IS NULL OR RD_Main.RD_IdNo = :AcNo) "
        "AND EXISTS (SELECT 1 FROM RD_Tran WHERE RD_Tran.RD_Idno = RD_Main.RD_IdNo "
        "AND (:From IS NULL OR DateValue(RD_Tran.Tran_Date) >= :From) "
        "AND (:Upto IS NULL OR DateValue(RD_Tran.Tran_Date) <= :Upto) "
        "AND (:IrRegular = 0 OR RD_Tran.IrRegular_Amt > 0))";
    list.columns = {{.name = "Indv_Name", .caption = "Subscriber Name"},
                    {.name = "Card_No", .caption = "Card No."},
                    {.name = "Acnt_No", .caption = "Account No."},
                    {.name = "Deno_Amt", .caption = "Denomination", .kind = dao::ColumnKind::Money},
                    {.name = "Pass_Date", .caption = "A/c Start Date", .kind = dao::ColumnKind::Date}};
    list.defaultOrder = "iAcnt_No, RD_IdNo";
    d.accounts("Accounts", list, "RD_IdNo");
    d.last().database = &gdbPos;
    d.last().tickAllAtStart = false;
    d.last().emptyDoesNothing = true;
    d.last().allCaption = "Select &All";
    d.last().noneCaption = "&DeSelect All";
    d.check("Continued", "Continued A/C Only").check("IrRegular", "Ir-Regular Transaction A/C Only");
    d.forcePreview = true;
    d.keepOpen = true;
    return d;
}

void RDPerWiseStsPrint(ui::RptRequest& request)
{
    const ui::RptParamValues& v = request.values;
    auto report = std::make_shared<clsPrRDPerWiseSts>(gdbPos);
    report->iGrpOrder = rptlists::modeGrouping(v, "Selection");
    rptlists::takeHolderCodes(v, rptlists::kPlainPickers, *report);
    const std::int32_t acno = v.code("AcNo");
    if (acno > 0) report->accounts = {acno};
    else
        for (const dao::Variant& k : v.ticked("Accounts")) report->accounts.push_back(static_cast<std::int32_t>(k.toLong()));
    const dao::Variant from = v.value("From"), upto = v.value("Upto");
    if (!from.isNull() && !from.isEmpty()) report->dFromDate = from.toDate();
    if (!upto.isNull() && !upto.isEmpty()) report->dUptoDate = upto.toDate();
    report->bContinued = v.value("Continued").toBool();
    report->bIrReg = v.value("IrRegular").toBool();
    request.print(report);
}

void RDCommissionCertificateNotYet() { mwfNotYet("The RD commission certificate"); }
void RDLedgerCardNotYet() { mwfNotYet("The RD ledger card"); }

void registerReportFormsMonthWise(const shell::FormRegistrar& reg)
{
    reg("frmPrRDMWAcnt", [](const shell::FormCall& c) {
        // Menu 2 is the commission certificate, Menu 1 the lists.
        if (c.method == "Menu" && !c.args.empty() && c.args[0].toLong() != 1) {
            RDCommissionCertificateNotYet();
            return;
        }
        ui::OpenRptParams(RDMonthWiseAcntForm(), RDMonthWiseAcntPrint, shell::mainWindowWidget());
    });
    reg("frmPrRDMWSts", [](const shell::FormCall& c) {
        if (c.method == "LedgerCard") {
            RDLedgerCardNotYet();
            return;
        }
        ui::OpenRptParams(RDPerWiseStsForm(), RDPerWiseStsPrint, shell::mainWindowWidget());
    });
}

}  // namespace kd::rd
