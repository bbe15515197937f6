#include <plans/pr_schm_feature_new.h>

#include <plans/schm_feature_work.h>

#include <kd/data/amount_words.h>
#include <kd/data/databases.h>

namespace kd::plans {

namespace {

// An amount column in Indian grouping; blank for a Null.
quillon::RptDescToken sfnMoney(const char* token, std::string column)
{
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

void clsPrSchmFeatureNew::startRun()
{
    table_ = runWorkTable(schmFeatureWorkTable());
    dao::Database db = Database();
    dao::inTransaction(db.workspace(), [&] { FillTempSchmFeature(db, table_, GetSuggestionNo); });
    SetRows({.sql = "SELECT *, rowid AS Seq FROM " + dao::bracketName(table_), .defaultOrder = "Seq"});
}

quillon::RptDescription clsPrSchmFeatureNew::describe()
{
    using namespace quillon;
    RptDescription d;
    d.captions = {"Scheme Features", "", ""};
    d.rows.sql = "SELECT 0 AS Seq WHERE 1 = 0";  // the run's work table replaces it
    d.rows.defaultOrder = "Seq";
    d.trimTokens = true;
    RptDescGroup whole;
    whole.id = 1;
    whole.key = [](clsRptDescribed&) -> dao::Variant { return std::string(); };
    whole.anyOther = true;
    d.groups = {whole};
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

}  // namespace kd::plans
