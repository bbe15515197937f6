/*
 * Works out one scheme's feature sheet and prints it as a described report. Load resets figures_,
 * picks the layout number and lets the scheme's builder fill figures_, then hands over to the base
 * class. startRun puts only row numbers into a work table, and the token callbacks use those
 * numbers to find the texts in figures_. So figures_ must be filled before startRun and stay
 * unchanged while tokens are read.
 */
#include <plans/pr_schm_features.h>

#include <kd/data/amount_words.h>
#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <kd/data/tabledesc.h>
#include <shell/agency_state.h>
#include <widgets/messages.h>

#include <cctype>
#include <exception>
#include <utility>

namespace kd::plans {

namespace {

// The cast is unchecked: tokens that use it must be evaluated on a clsPrSchmFeatures report.
const clsPrSchmFeatures& sfOf(quillon::clsRptDescribed& r) { return static_cast<const clsPrSchmFeatures&>(r); }

data::TableDesc sfRowsTable()
{
    data::TableDesc t;
    t.name = "TempSchmSheet";
    t.fields = {data::Fld("Seq", dao::DataType::Long)};
    return t;
}

// A sheet field: the current row's value first (a band's), then the page's;
// blank when the sheet has none.
quillon::RptDescToken sfFigure(const std::string& token)
{
    // The token is captured by value because the callback runs after this function's parameter is
    // gone.
    return quillon::rptCallback(token, [token](quillon::clsRptDescribed& r) -> dao::Variant {
        const SheetFigures& f = sfOf(r).figures();
        const dao::Variant seq = r.Value("Seq");
        if (!seq.isNull() && !seq.isEmpty()) {
            // Seq counts from 1 and the vector from 0, so Seq 3 reads rows[2]. Seq 0 gives -1,
            // fails the range test and falls back to the page's value.
            const std::int32_t at = seq.toLong() - 1;
            if (at >= 0 && at < static_cast<std::int32_t>(f.rows.size())) {
                const auto it = f.rows[static_cast<std::size_t>(at)].find(token);
                if (it != f.rows[static_cast<std::size_t>(at)].end()) return it->second;
            }
        }
        const auto it = f.page.find(token);
        return it != f.page.end() ? it->second : dao::Variant(std::string());
    });
}

quillon::RptDescToken sfAmount(const char* token)
{
    return quillon::rptCallback(token, [](quillon::clsRptDescribed& r) -> dao::Variant {
        return data::modLibMisc::FormatIndian(dao::Variant(sfOf(r).GetAmount), "##,##,##,##0.00");
    });
}

// A zero date becomes an empty string, so an unset date prints blank.
dao::Variant sfDate(dao::Date d) { return d.isZero() ? dao::Variant(std::string()) : dao::Variant(d); }

}  // namespace

clsPrSchmFeatures::clsPrSchmFeatures() : clsSchemeRpt(describe(), kd::gdbPos)
{
    // The sheet's rows are its own work table, not an agency's.
    setAgencyColumn("");
}

// 0 means the scheme has no layout here; Load then leaves the report number as it was.
std::int16_t clsPrSchmFeatures::reportOf(std::uint8_t scheme)
{
    switch (scheme) {
    case data::rules::SchemeCode::NSC: return 1267;
    case data::rules::SchemeCode::KVP: return 1268;
    case data::rules::SchemeCode::PPF: return 1269;
    case data::rules::SchemeCode::FD: return 1270;
    case data::rules::SchemeCode::MIS: return 1271;
    case data::rules::SchemeCode::RD: return 1272;
    case data::rules::SchemeCode::SCSS: return 1465;
    default: return 0;
    }
}

void clsPrSchmFeatures::startRun()
{
    CloseRows();
    table_ = runWorkTable(sfRowsTable());
    dao::Database db = Database();
    // One transaction holds all the inserts, so an error midway leaves no partial set of rows.
    dao::inTransaction(db.workspace(), [&] {
        dao::Recordset out = db.openRecordset(table_, dao::RecordsetType::Table, dao::opt::FailOnError);
        // A sheet that is not printable gets an empty table, even if its builder left rows behind.
        const std::int32_t rows = figures_.printable ? static_cast<std::int32_t>(figures_.rows.size()) : 0;
        for (std::int32_t seq = 1; seq <= rows; ++seq) {
            out.addNew();
            out.setValue("Seq", seq);
            out.update();
        }
        out.close();
    });
    SetRows({.sql = "SELECT * FROM " + dao::bracketName(table_), .defaultOrder = "Seq"});
}

bool clsPrSchmFeatures::Load()
{
    // Every sheet from scratch: nothing of the one before survives.
    figures_ = SheetFigures();
    // The scheme's own layout, whatever the form left in the identity.
    if (const std::int16_t rpt = reportOf(GetSchm)) oRptID()->nRptID = rpt;
    try {
        // With no builder for the scheme, figures_ keeps its defaults and goes through the same
        // refusal test below.
        if (const SheetBuilder build = sheetBuilderFor(GetSchm)) {
            SheetInputs in;
            in.scheme = GetSchm;
            in.date = GetDate.dateOnly();
            in.amount = GetAmount;
            in.duration = GetDuration;
            in.noOfYear = GetNoOfYear;
            in.roundPenalty = kd::gbPnltyRound;
            figures_ = build(in);
        }
        // Both conditions count: an unprintable sheet without a refusal text still goes on to the
        // base load.
        if (!figures_.printable && !figures_.refusal.empty()) {
            widgets::MsgBox(figures_.refusal, widgets::msgbox::OKOnly | widgets::msgbox::Critical, "VELTRA");
            return false;
        }
        // Called inside the try, so an exception from the base load also ends in the message and
        // false.
        return clsSchemeRpt::Load();
    } catch (const std::exception& e) {
        figures_ = SheetFigures();
        widgets::MsgBox(std::string("The scheme-feature sheet could not be made.\n") + e.what(),
                        widgets::msgbox::OKOnly | widgets::msgbox::Critical, "VELTRA");
        return false;
    }
}

quillon::RptDescription clsPrSchmFeatures::describe()
{
    using namespace quillon;
    RptDescription d;
    d.captions = {"Scheme features", "", ""};
    d.rows.sql = "SELECT 0 AS Seq WHERE 1 = 0";  // the run's work table replaces it
    d.rows.defaultOrder = "Seq";
    d.trimTokens = true;
    RptDescGroup whole;
    whole.id = 1;
    // The constant key puts every row in one group.
    whole.key = [](clsRptDescribed&) -> dao::Variant { return std::string(); };
    whole.anyOther = true;
    d.groups = {whole};
    d.tokens = {
        sfAmount("DENOAMT"),
        sfAmount("DENOAMT1"),
        sfAmount("DENOAMT2"),
        sfAmount("DENOAMT3"),
        rptCallback("ONDATE", [](clsRptDescribed& r) -> dao::Variant { return sfDate(sfOf(r).GetDate.dateOnly()); }),
        rptCallback("CUSTOMERNAME",
                    [](clsRptDescribed& r) -> dao::Variant {
                        std::string s = sfOf(r).GetCustomerName;
                        // toupper is undefined for negative values, hence the cast to unsigned
                        // char. Only the local copy of the name changes.
                        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                        return s;
                    }),
        rptCallback("SUGGESTIONNO", [](clsRptDescribed& r) -> dao::Variant { return sfOf(r).GetSuggestionNo; }),
        rptCallback("SUGGESTIONDATE",
                    [](clsRptDescribed& r) -> dao::Variant { return sfDate(sfOf(r).GetSuggestionDate.dateOnly()); }),
    };
    // Only names listed by sheetTokens() get a lookup, so a builder's figure under another name is
    // not reached by these tokens.
    for (const std::string& token : sheetTokens()) d.tokens.push_back(sfFigure(token));
    return d;
}

}  // namespace kd::plans
