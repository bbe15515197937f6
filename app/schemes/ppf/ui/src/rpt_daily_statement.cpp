/*
 * Prints the commission and TDS on one day's PPF postings, and runs the form that previews them in
 * a grid. The form's date and mode go through startPPFDailyStmt() into the report, whose
 * startRun() reads the day's rates, computes the lines and stores them in a work table; the tokens
 * then read that table and the running totals. Grid and report call the same line builder with the
 * same agency rule and share the columns of dailyColumns(), so preview and print agree.
 */
#include <ppf/rpt_daily_statement.h>

#include <kd/data/db_helpers.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/genehelp.h>
#include <kd/data/rules_codes.h>
#include <ui/rptselect.h>
#include <shell/agency_state.h>
#include <ui/rpt_class_tokens.h>
#include <ui/rpttokens.h>
#include <shell/forms.h>
#include <widgets/messages.h>

#include <memory>
#include <optional>

namespace kd::schemes::ppf {

namespace {

// The chosen text itself goes to PPFDailyModeOf() by way of dailyModeOf(), so a change of wording
// here has to suit that function too.
constexpr const char* kDailyCash = "0- Cash";
constexpr const char* kDailyCheque = "1- Cheque/Demand Draft";
// The run's work table of the statement's lines; the form's grid shows the same columns.
ui::RptWorkColumns<PPFDailyLine> dailyColumns()
{
    using dao::Fld;
    using dao::Text;
    using T = dao::DataType;
    using L = PPFDailyLine;
    // Ties each work table column to the line field that fills it; Seq is named without one. The
    // tokens, accumulateRow() and the form's grid look these columns up by name, so renaming
    // Comm_Amt, for example, means changing all of them.
    return ui::RptWorkColumns<L>()
        .add(Fld("Seq", T::Long))
        .add(Fld("Sr_No", T::Long), &L::serial)
        .add(Fld("Agnt_Sno", T::Long), &L::agntSno)
        .add(Fld("Brnc_Sno", T::Long), &L::brncSno)
        .add(Text("Brnc_Name", 45), &L::brncName)
        .add(Text("Brnc_NameD", 45), &L::brncNameD)
        .add(Fld("Indv_Sno", T::Long), &L::indvSno)
        .add(Text("Indv_Name", 30), &L::indvName)
        .add(Text("Indv_NmPst", 36), &L::indvNmPst)
        .add(Fld("PPF_Idno", T::Long), &L::ppfId)
        .add(Text("Acnt_No", 12), &L::acntNo)
        .add(Fld("Tran_Date", T::Date), &L::tranDate)
        .add(Fld("Tran_Amt", T::Currency), &L::amount)
        .add(Fld("Tran_Idno", T::Long), &L::tranId)
        .add(Fld("Tran_Type", T::Long), &L::tranType)
        .add(Fld("Depo_By", T::Long), &L::depoBy)
        .add(Fld("Comm_Amt", T::Currency), &L::commission)
        .add(Fld("TDS_Amt", T::Currency), &L::tds)
        .add(Fld("Net_Amt", T::Currency), &L::net);
}

std::string dailyModeText(PPFDailyMode m)
{
    switch (m) {
        case PPFDailyMode::Cash:
            return "Cash";
        case PPFDailyMode::ChequeOrDraft:
            return "Cheque / Demand Draft / Pay Order";
        // Any value other than the two above, and so also a run without a chosen mode, is headed
        // as all modes.
        default:
            return "All Modes";
    }
}

// Takes a pointer to the total's field and not its value, so the token shows what accumulateRow()
// has summed by the time it is printed.
quillon::RptDescToken dailyTotal(std::string token, dao::Currency clsPrPPFDailyStmt::*total)
{
    return ui::rpttok::of<clsPrPPFDailyStmt>(std::move(token), [total](auto& s) { return ui::rptAmountText(s.*total); });
}

// The form's date and mode as the lines take them.
dao::Date dailyDateOf(const ui::RptParamValues& v)
{
    return v.date("mhdDate");
}
PPFDailyMode dailyModeOf(const ui::RptParamValues& v)
{
    return PPFDailyModeOf(v.text("cmbDepoBy"));
}
std::int32_t dailyAgency()
{
    // Used for both the grid and the report. Outside group mode the agency passed on is 0,
    // whatever gnAgntSno holds.
    return gbGroupMode ? gnAgntSno : 0;
}

// "Amount of Commission @ 1 %" and "TDS @ 5 %", as the grid heads its columns.
std::string PPFDailyCommCaption(const PPFDailyRates& r)
{
    return "Amount of Commission @ " + r.commission.toString() + " %";
}

std::string PPFDailyTDSCaption(const PPFDailyRates& r)
{
    return "TDS @ " + r.tds.toString() + " %";
}

}  // namespace

clsPrPPFDailyStmt::clsPrPPFDailyStmt() : ui::clsSchemeRpt(describe(), gdbPos)
{
    // The lines keep to the open agency themselves; the work table is this run's alone.
    setAgencyColumn("");
}

quillon::RptDescription clsPrPPFDailyStmt::describe()
{
    using quillon::rptCallback;
    using quillon::rptColumn;
    using Self = clsPrPPFDailyStmt;
    quillon::RptDescription d;
    d.reportId = kRptPPFDailyStmt;
    d.captions = {"PPF Daily Statement", "", ""};
    // The rows are those startRun() writes to the run's work table, in the order of their serial
    // number.
    d.rows = ui::workTableRows("", "Sr_No", "PPF_Tran");
    auto& t = d.tokens;
    // The agency's code: the header fields leave it to each scheme.
    t.push_back(rptCallback("AGNTCODE", [](quillon::clsRptDescribed&) -> dao::Variant { return gsAgntCode; }));
    // These callbacks read the report's fields when the token is printed, so the date and mode set
    // after construction are the ones shown.
    t.push_back(ui::rpttok::of<Self>("STMTDATE", [](Self& s) { return s.dDate.toDmy(); }));
    t.push_back(ui::rpttok::of<Self>("DEPOMODE", [](Self& s) { return dailyModeText(s.mode); }));
    // Worded apart from the grid's heading: a rate of 1 gives "Commission @ 1 %" here and "Amount
    // of Commission @ 1 %" there. The TDS text is the same in both.
    t.push_back(ui::rpttok::of<Self>("COMMRATE", [](Self& s) {
        return "Commission @ " + s.rates().commission.toString() + " %";
    }));
    t.push_back(ui::rpttok::of<Self>("TDSRATE", [](Self& s) { return PPFDailyTDSCaption(s.rates()); }));
    t.push_back(ui::rpttok::of<Self>("SNO", [](Self& s) { return s.recNo(); }));
    t.push_back(rptColumn("ACNTNO", "Acnt_No"));
    t.push_back(rptColumn("INDVNAME", "Indv_Name"));
    t.push_back(rptColumn("BRNCNAME", "Brnc_Name"));
    // Only deposits earn commission: the other lines say what they are.
    t.push_back(rptCallback("PARTICULARS", [](quillon::clsRptDescribed& r) -> dao::Variant {
        const dao::Variant type = r.Value("Tran_Type");
        const dao::Variant name =
            type.isNull() ? dao::Variant() : data::rules::GetPPFTranTypeName(static_cast<std::int16_t>(type.toLong()));
        // A missing type and a type without a name both print as empty text.
        return name.isEmpty() ? dao::Variant(std::string()) : name;
    }));
    t.push_back(rptCallback("MODE", [](quillon::clsRptDescribed& r) -> dao::Variant {
        const dao::Variant by = r.Value("Depo_By");
        // Code 1 is the code list's placeholder: no mode was given.
        if (by.isNull() || by.toLong() <= 1) return std::string();
        // Reached by codes from 2 up: a Depo_By of 3 asks the code list for entry 3, while Null, 0
        // and 1 have already returned empty text.
        return data::modComnNscL::GetHelpDesc(19, static_cast<std::int16_t>(by.toLong()), false);
    }));
    t.push_back(ui::rpttok::amount("AMOUNT", "Tran_Amt"));
    t.push_back(ui::rpttok::amount("COMMAMT", "Comm_Amt"));
    t.push_back(ui::rpttok::amount("TDSAMT", "TDS_Amt"));
    t.push_back(ui::rpttok::amount("NETAMT", "Net_Amt"));
    // The four totals cover the rows accumulated so far, so they are the day's full sums once the
    // last row has been counted.
    t.push_back(dailyTotal("TOTAMOUNT", &clsPrPPFDailyStmt::totalAmount));
    t.push_back(dailyTotal("TOTCOMM", &clsPrPPFDailyStmt::totalCommission));
    t.push_back(dailyTotal("TOTTDS", &clsPrPPFDailyStmt::totalTDS));
    t.push_back(dailyTotal("TOTNET", &clsPrPPFDailyStmt::totalNet));
    return d;
}

bool clsPrPPFDailyStmt::Load()
{
    // Checked before the base class loads anything, because the lines can't be worked out without
    // rates. The user is told why, and false ends the print.
    if (!PPFDailyRatesReadable()) {
        widgets::MsgBox(kPPFDailyNoRatesText, widgets::msgbox::Critical | widgets::msgbox::OKOnly, "VELTRA");
        return false;
    }
    return ui::clsSchemeRpt::Load();
}

void clsPrPPFDailyStmt::startRun()
{
    // The rates are read once and must come before the lines: the builder gets this same set, so
    // all lines of a run are computed from one reading.
    rates_ = PPFDailyRatesOn(dDate);
    const std::vector<PPFDailyLine> lines = PPFDailyStatementLines(Database(), dDate, mode, dailyAgency(), rates_);
    // Made also for a day without lines: the run's table always goes with the run.
    workTable_ = fillRunTable(dailyColumns(), lines);
}

void clsPrPPFDailyStmt::startCopy()
{
    // Every copy adds up the rows again. Without this reset a day of 300 would show 600 at the
    // foot of the second copy.
    totalAmount = totalCommission = totalTDS = totalNet = dao::Currency();
}

void clsPrPPFDailyStmt::accumulateRow()
{
    // Adds the current row to the sums: rows of 1000 and 500 leave totalAmount at 1500. The
    // amounts come from the work table, so the totals match the printed lines.
    totalAmount += data::curOf(Value("Tran_Amt"));
    totalCommission += data::curOf(Value("Comm_Amt"));
    totalTDS += data::curOf(Value("TDS_Amt"));
    totalNet += data::curOf(Value("Net_Amt"));
}

ui::RptFormDesc ppfDailyStmtFormDesc()
{
    ui::RptFormDesc d = ui::selectionForm("frmPrPPFDailyStMent", "PPF Daily Statement", kRptPPFDailyStmt);
    d.defineRpt = false;
    d.date("mhdDate", "Date:");
    d.last().from = dao::Date::today();
    d.choice("cmbDepoBy", "Mode Of Payment :", {kDailyCash, kDailyCheque}, true);
    // Must be the same text as one of the choices above, which is why the constant is used in both
    // places.
    d.last().start = std::string(kDailyCash);
    // A typed "0" picks cash and any other character the cheque line.
    d.last().typedOption = [](char typed) { return typed == '0' ? 0 : 1; };

    // The names must be those of dailyColumns(), since computedRows hands over its rows under
    // them. The captions of Comm_Amt and TDS_Amt are stand-bys that captionsOf replaces with ones
    // carrying the rate.
    dao::QueryDesc grid;
    const char* money = "#########0.00";
    // The commission heading carries its rate: room for "Amount of Commission @ 0.5 %".
    grid.columns = {
        {.name = "Sr_No", .caption = "Sr.", .kind = dao::ColumnKind::Integer, .width = 4},
        {.name = "Acnt_No", .caption = "Account No.", .width = 11},
        {.name = "Indv_Name", .caption = "Name", .width = 20},
        {.name = "Tran_Amt", .caption = "Amount", .kind = dao::ColumnKind::Money, .format = money, .width = 11},
        {.name = "Comm_Amt", .caption = "Commission", .kind = dao::ColumnKind::Money, .format = money, .width = 27},
        {.name = "TDS_Amt", .caption = "TDS", .kind = dao::ColumnKind::Money, .format = money, .width = 12},
        {.name = "Net_Amt", .caption = "Net Amount", .kind = dao::ColumnKind::Money, .format = money, .width = 11},
        {.name = "Brnc_Name", .caption = "Branch", .width = 16}};
    // Tran_Idno is the key of the rows. It isn't among the shown columns, but dailyColumns()
    // supplies it with every row.
    d.accounts("ssdbgAcInfo", grid, "Tran_Idno");
    ui::RptParam& g = d.last();
    // Names the inputs that computedRows reads; an input it comes to use later belongs in this
    // list as well.
    g.rowsUse = {"mhdDate", "cmbDepoBy"};
    // The day's rates, read once for its lines and the captions over them
    // (the grid asks its captions right after its rows).
    struct DayRates {
        dao::Date day;
        PPFDailyRates rates;
    };
    // Both lambdas below outlive this function and need the same rates, so they share ownership of
    // the holder. It stays empty until rows have been read.
    auto read = std::make_shared<std::optional<DayRates>>();
    g.computedRows = [read](const ui::RptParamValues& v) {
        std::vector<dao::RowValues> rows;
        const dao::Date day = dailyDateOf(v);
        // Emptied first, so that an early return below can't leave the rates of an earlier date
        // for captionsOf to find.
        read->reset();
        // Without a date the grid is simply empty: this comes before the rates check, so no
        // message appears.
        if (day.isZero()) return rows;
        if (!PPFDailyRatesReadable()) {
            widgets::MsgBox(kPPFDailyNoRatesText, widgets::msgbox::Critical | widgets::msgbox::OKOnly, "VELTRA");
            return rows;
        }
        *read = DayRates{day, PPFDailyRatesOn(day)};
        // The grid takes the columns it shows of the work table's.
        const ui::RptWorkColumns<PPFDailyLine> columns = dailyColumns();
        // Takes the rates just stored, so the amounts in the grid and the percentages in its
        // headings come from one reading.
        for (const PPFDailyLine& l :
             PPFDailyStatementLines(gdbPos, day, dailyModeOf(v), dailyAgency(), (*read)->rates))
            rows.push_back(columns.values(l));
        return rows;
    };
    // The captions follow the date; OK prints only a day with lines.
    g.captionsOf = [read](const ui::RptParamValues& v) {
        const dao::Date day = dailyDateOf(v);
        PPFDailyRates rates;
        // The stored rates serve only for their own day: rows read for the 5th don't lend their
        // rates to a heading for the 6th, which reads its own. With no date or unreadable rates
        // the default-constructed ones are shown, without a second message.
        if (*read && (*read)->day == day)
            rates = (*read)->rates;
        else if (!day.isZero() && PPFDailyRatesReadable())
            rates = PPFDailyRatesOn(day);
        return std::map<std::string, std::string>{{"Comm_Amt", PPFDailyCommCaption(rates)},
                                                  {"TDS_Amt", PPFDailyTDSCaption(rates)}};
    };
    g.okNeedsRows = true;
    g.currentRowOnly = true;
    g.atLeastOne = false;
    g.emptyDoesNothing = true;
    return ui::forgetValues(d);
}

void startPPFDailyStmt(ui::RptRequest& request)
{
    // Date and mode must be set before print(), since startRun() builds the lines from them. The
    // report is handed over as a shared pointer and can outlive this function.
    auto report = std::make_shared<clsPrPPFDailyStmt>();
    report->dDate = dailyDateOf(request.values);
    report->mode = dailyModeOf(request.values);
    request.print(report);
}

void openPPFDailyStmtForm()
{
    // The description is built anew at each opening, so the date box starts on the day the form is
    // opened.
    ui::OpenRptParams(ppfDailyStmtFormDesc(), startPPFDailyStmt, shell::mainWindowWidget());
}

}  // namespace kd::schemes::ppf
