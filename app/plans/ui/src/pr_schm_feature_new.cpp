/*
 * Prints the scheme-feature sheet of one suggestion. printSchmFeatureNew settles the engine and
 * the report definition, gives the sheet its suggestion number and hands it to the engine.
 * startRun fills a work table for that number and makes it the source of the rows, whose columns
 * the tokens from describe put on the page.
 */
#include <plans/pr_schm_feature_new.h>

#include <plans/schm_feature_work.h>

#include <kd/data/amount_words.h>
#include <kd/data/databases.h>
#include <ui/rptparams.h>
#include <widgets/messages.h>

#include <exception>
#include <memory>

namespace kd::plans {

namespace {

// An amount column in Indian grouping; blank for a Null.
quillon::RptDescToken sfnMoney(const char* token, std::string column)
{
    // The column name is captured by value because the callback runs long after this function has
    // returned. A zero is not blank: only Null and empty values are, while 1234567.5 becomes
    // 12,34,567.50.
    return quillon::rptCallback(token, [column](quillon::clsRptDescribed& r) -> dao::Variant {
        const dao::Variant v = r.Value(column);
        if (v.isNull() || v.isEmpty()) return std::string();
        return data::modLibMisc::FormatIndian(v, "##,##,##,##0.00");
    });
}

}  // namespace

clsPrSchmFeatureNew::clsPrSchmFeatureNew() : clsSchemeRpt(describe(), kd::gdbPos)
{
    // The rows are this print's own work table, already of one suggestion.
    setAgencyColumn("");
    setFailureText("The scheme-feature sheet could not be made.");
}

// GetSuggestionNo must be set before this runs. The rows are switched to the work table last, so
// if filling throws, the empty query from describe stays in place.
void clsPrSchmFeatureNew::startRun()
{
    table_ = runWorkTable(schmFeatureWorkTable());
    dao::Database db = Database();
    dao::inTransaction(db.workspace(), [&] { FillTempSchmFeature(db, table_, GetSuggestionNo); });
    // In a freshly filled table rowid grows with each insert, so ordering by Seq keeps the rows in
    // the order they were written.
    SetRows({.sql = "SELECT *, rowid AS Seq FROM " + dao::bracketName(table_), .defaultOrder = "Seq"});
}

quillon::RptDescription clsPrSchmFeatureNew::describe()
{
    using namespace quillon;
    RptDescription d;
    d.captions = {"Scheme Features", "", ""};
    // It yields no rows but does have a Seq column, so the default order is valid from the start.
    d.rows.sql = "SELECT 0 AS Seq WHERE 1 = 0";  // the run's work table replaces it
    d.rows.defaultOrder = "Seq";
    d.trimTokens = true;
    RptDescGroup whole;
    whole.id = 1;
    // A constant key puts all rows into one group, which spans the whole sheet.
    whole.key = [](clsRptDescribed&) -> dao::Variant { return std::string(); };
    whole.anyOther = true;
    d.groups = {whole};
    // Each entry pairs a token with a work table column, so renaming a column there means changing
    // it here too, odd spellings included.
    d.tokens = {
        rptTextColumn("SCHEM", "Schem"),
        rptTextColumn("AGNTNAME", "AgntName"),
        rptTextColumn("AGNTADD1", "AgntAdd1"),
        rptTextColumn("AGNTADD2", "AgntAdd2"),
        rptTextColumn("AGNTADD3", "AgntAdd3"),
        rptTextColumn("AGNTADD4", "AgntAdd4"),
        rptTextColumn("CLIENTNAME", "ClientName"),
        rptColumn("SUGGNUM", "SuggNum"),
        rptColumn("SUGGDATE", "SuggDate"),
        rptColumn("ONDATE", "OnDate"),
        sfnMoney("SUGGAMT", "SuggAmt"),
        rptColumn("MATDATE", "MatDate"),
        sfnMoney("MATAMT", "MatAmt"),
        rptTextColumn("INTRATE", "IntRate"),
        rptColumn("STARTMONTH", "StartMonth"),
        rptColumn("ENDMONTH", "EndMonth"),
        sfnMoney("AMOUNTPAYBLE", "AmountPayble"),
    };
    return d;
}

// The messages say that the suggestion is stored, so call this only after saving it. The result is
// true only when the engine printed without throwing.
bool printSchmFeatureNew(std::int32_t suggestionNo, QWidget* parent)
{
    const auto say = [](const std::string& text, int icon) {
        widgets::MsgBox(text, widgets::msgbox::OKOnly | icon, "VELTRA");
    };
    const std::shared_ptr<ui::RptEngine> engine = ui::providedRptEngine();
    if (!engine) {
        say("The suggestion is stored, but no report engine is there to print its sheet.",
            widgets::msgbox::Exclamation);
        return false;
    }
    quillon::clsRptID id;
    id.nRptID = clsPrSchmFeatureNew::kReportNo;
    id.nRptSubID = 0;
    id.bDraftType = false;
    // The user is asked to choose only when there is no default definition.
    if (!engine->defaultDefinition(id) && !engine->chooseDefinition(id, true, parent)) {
        say("The suggestion is stored; no report definition was chosen, so its sheet is not printed.",
            widgets::msgbox::Information);
        return false;
    }
    auto sheet = std::make_shared<clsPrSchmFeatureNew>();
    sheet->GetSuggestionNo = suggestionNo;
    quillon::clsRptPrintParams params;
    params.bPrintToScreen = true;
    try {
        engine->print(sheet, id, params);
    } catch (const std::exception& ex) {
        say(std::string("The suggestion is stored, but its sheet could not be printed: ") + ex.what(),
            widgets::msgbox::Critical);
        return false;
    }
    return true;
}

}  // namespace kd::plans
