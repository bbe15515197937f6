/*
 * Builds the parameter form for thanks letters and, on OK, hands the ticked accounts to the print
 * hook. The form's values become a ThanksAsk, which drives both the grid the user ticks and a
 * second reading when OK is pressed. That second reading fills a work table in gdbPos, and the
 * print request carries the table's name and the ids written. The table belongs to state shared
 * with the form's callback, so it outlasts the OK that made it.
 */
#include <crossscheme/thanks_letter_form.h>

#include <crossscheme/print_hooks.h>
#include <crossscheme/thanks_letter.h>

#include <kd/data/databases.h>
#include <kd/data/tabledesc.h>
#include <kd/data/work_tables.h>
#include <shell/agency_state.h>
#include <shell/forms.h>
#include <ui/lookups.h>
#include <ui/rpttokens.h>

#include <dao/clock.h>

#include <memory>
#include <set>
#include <string>

namespace kd::crossscheme {

namespace {

namespace tf = tlform;

// Matches the chosen text exactly against the scheme captions. The 0 for no match doubles as "none
// chosen" in the form's validate, so a listed scheme may not use 0 as its code.
std::uint8_t tlSchemeOf(const ui::RptParamValues& v)
{
    const std::string chosen = v.text(tf::Scheme);
    for (const ThanksScheme& s : thanksSchemes())
        if (chosen == s.caption) return s.code;
    return 0;
}

// The grid and tlStart both build their query here, so the same values ask for the same accounts.
// A picker left empty gives -1; the member of the mode not chosen keeps its ThanksAsk default.
ThanksAsk tlAsk(const ui::RptParamValues& v)
{
    ThanksAsk a;
    a.scheme = tlSchemeOf(v);
    a.from = v.date(tf::From);
    a.upto = v.date(tf::Upto);
    a.familyWise = v.text(tf::Wise) == tf::FmlyWise;
    // Only the picker of the mode chosen narrows the list.
    if (a.familyWise) a.fmlySno = v.code(tf::Family, -1);
    else a.indvSno = v.code(tf::Subscriber, -1);
    return a;
}

// The column names here must agree with the INSERT in tlStart, which names each one. The two dates
// have to accept Null, since a zero date is stored that way.
data::TableDesc tlTable()
{
    using dao::Fld;
    using T = dao::DataType;
    return {"",
            {Fld("Seq", T::Long), Fld("Scheme", T::Byte), Fld("Fmly_Wise", T::Boolean), Fld("Id", T::Long),
             dao::Text("AcntNo", 30), Fld("Indv_Sno", T::Long), Fld("Fmly_Sno", T::Long), dao::Text("Indv_Name", 100),
             Fld("Start_Date", T::Date), Fld("Deno", T::Currency), Fld("Mat_Date", T::Date)},
            {},
            ""};
}

// The letters' rows of the last OK: they stay while the form is open, for
// the letters to read.
struct TlState {
    std::unique_ptr<data::WorkTable> table;
};

}  // namespace

ui::RptFormDesc thanksLetterFormDesc()
{
    ui::RptFormDesc d;
    d.formName = tf::FormName;
    d.caption = "Thanks Letter";
    d.reportId = tf::ReportId;
    d.keepOpen = true;
    d.printParams.bPrintToScreen = true;
    std::vector<std::string> schemes;
    for (const ThanksScheme& s : thanksSchemes()) schemes.emplace_back(s.caption);
    d.choice(tf::Scheme, "Scheme", schemes);
    // last() is the parameter just added, so a setting must directly follow its parameter. The
    // start is a caption, not a code: text matching no caption would make tlSchemeOf return 0 and
    // validate refuse it.
    d.last().start = std::string("NSC");
    d.choice(tf::Wise, "Select..", {tf::IndvWise, tf::FmlyWise});
    d.last().start = std::string(tf::IndvWise);
    d.subscriber(tf::Subscriber, "Subscriber").when(tf::Wise, tf::IndvWise);
    d.family(tf::Family, "Family").when(tf::Wise, tf::FmlyWise);
    d.last().lookupName = ui::look::FamilyNames;
    // The financial year of today, not a year long gone.
    const auto [yearFrom, yearUpto] = thanksFinYear(dao::Date::today());
    d.dateRange(tf::From, tf::Upto, "Date From", "Date Upto");
    d.last().from = yearFrom;
    d.last().upto = yearUpto;
    // A reversed range lists nothing, and OK then says nothing is ticked.
    d.last().lenientDates = true;

    dao::QueryDesc grid;
    grid.columns = {{.name = "SrNo", .caption = "SrNo", .kind = dao::ColumnKind::Integer, .width = 4},
                    {.name = "AcntNo", .caption = "A/c No", .width = 12},
                    {.name = "Indv_Name", .caption = "Name", .width = 24},
                    {.name = "Start_Date", .caption = "Open Date", .kind = dao::ColumnKind::Date, .width = 10},
                    {.name = "Deno", .caption = "Denomination", .kind = dao::ColumnKind::Money,
                     .format = ui::kRptAmountPattern, .width = 14},
                    {.name = "Mat_Date", .caption = "Maturity Date", .kind = dao::ColumnKind::Date, .width = 10},
                    {.name = "IndvSno", .caption = "IndvSno", .kind = dao::ColumnKind::Integer, .width = 6}};
    // The account's id is each row's key, carried in the row, not shown.
    d.accounts(tf::Grid, grid, "Id");
    ui::RptParam& g = d.last();
    g.emptyMessage = "No Entry Found...";
    // These are the six parameters tlAsk reads; one added there belongs here too.
    g.rowsUse = {tf::Scheme, tf::Wise, tf::Subscriber, tf::Family, tf::From, tf::Upto};
    // SrNo numbers the whole listing from 1. The row keys must match the grid's column names,
    // except Id, which comes back through ticked() in tlStart.
    g.computedRows = [](const ui::RptParamValues& v) {
        std::vector<dao::RowValues> rows;
        std::int32_t n = 0;
        for (const ThanksRow& r : ThanksLetterRows(tlAsk(v), gdFinYearC))
            rows.push_back({{"SrNo", ++n},
                            {"AcntNo", r.acntNo},
                            {"Indv_Name", r.name},
                            {"Start_Date", r.startDate.isZero() ? dao::Variant(dao::Null) : dao::Variant(r.startDate)},
                            {"Deno", r.deno},
                            {"Mat_Date", r.matDate.isZero() ? dao::Variant(dao::Null) : dao::Variant(r.matDate)},
                            {"IndvSno", r.indvSno},
                            {"Id", r.id}});
        return rows;
    };
    // Runs after the last parameter is added, as one added below would be left out.
    for (ui::RptParam& p : d.params) p.remember = false;
    d.validate = [](const ui::RptParamValues& v) -> std::string {
        return tlSchemeOf(v) ? "" : "Choose a scheme.";
    };
    return d;
}

namespace {

void tlStart(const std::shared_ptr<TlState>& state, ui::RptRequest& request)
{
    const ui::RptParamValues& v = request.values;
    const ThanksAsk ask = tlAsk(v);
    std::set<std::int32_t> ticked;
    // The ticked rows go to the letters in a work table of this form's own.
    for (const dao::Variant& k : v.ticked(tf::Grid)) ticked.insert(static_cast<std::int32_t>(k.toLong()));
    // Returning before the table is replaced leaves the rows of an earlier OK in place.
    if (ticked.empty()) return;
    DocumentPrintRequest what;
    what.reportId = tf::ReportId;
    what.date = dao::Date::today();
    // The new table is built before the assignment releases the previous one, so both exist for a
    // moment. The INSERT therefore takes its name from name() rather than from the literal.
    state->table = std::make_unique<data::WorkTable>(gdbPos, "TempThanks", tlTable());
    const std::string into = "INSERT INTO " + dao::bracketName(state->table->name()) +
                             " (Seq, Scheme, Fmly_Wise, Id, AcntNo, Indv_Sno, Fmly_Sno, Indv_Name, Start_Date, Deno, "
                             "Mat_Date) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    // The accounts are read afresh, so a ticked id that is no longer listed gets no row.
    const std::vector<ThanksRow> rows = ThanksLetterRows(ask, gdFinYearC);
    dao::inTransaction(gdbPos.workspace(), [&] {
        std::int32_t seq = 0;
        for (const ThanksRow& r : rows) {
            // Rows follow the listing's order, not that of the ids, and Seq counts only the ticked
            // ones: with the second and fifth rows ticked, they get Seq 1 and 2.
            if (!ticked.count(r.id)) continue;
            what.ids.push_back(r.id);
            // The values are bound by position, so their order must stay that of the column list
            // in the INSERT.
            gdbPos.execute(into, dao::opt::FailOnError,
                           {++seq, static_cast<std::int32_t>(ask.scheme), ask.familyWise, r.id, r.acntNo, r.indvSno,
                            r.fmlySno, r.name,
                            r.startDate.isZero() ? dao::Variant(dao::Null) : dao::Variant(r.startDate), r.deno,
                            r.matDate.isZero() ? dao::Variant(dao::Null) : dao::Variant(r.matDate)});
        }
    });
    what.workTable = state->table->name();
    // A borrowed pointer: the request belongs to the caller and must not be used once that object
    // is gone.
    what.run = &request;
    printOrSayNotYet(printHooks().thanksLetter, what);
}

}  // namespace

ui::frmRptParams* openThanksLetterForm()
{
    // The callback captures this pointer by value, so the state and its work table live as long as
    // a copy of the callback does.
    auto state = std::make_shared<TlState>();
    return ui::OpenRptParams(thanksLetterFormDesc(), [state](ui::RptRequest& request) { tlStart(state, request); },
                             shell::mainWindowWidget());
}

}  // namespace kd::crossscheme
