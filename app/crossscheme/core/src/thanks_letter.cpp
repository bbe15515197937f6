/*
 * Collects the accounts of one scheme that began within a span of dates and have status 1, as rows
 * for thanks letters. tlSource picks the table and columns for the scheme, and ThanksLetterRows
 * builds a single SELECT from them, adding holder, family and agency conditions as they apply.
 * Each condition adds its text and its argument together, which keeps the question marks and
 * values in step. thanksFinYear stands apart and gives the April to March year that holds a date.
 */
#include <crossscheme/thanks_letter.h>

#include <ppf/engine.h>

#include <kd/data/current_agency.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>
#include <kd/data/scheme_table.h>

#include <dao/text.h>

namespace kd::crossscheme {

namespace {

namespace tlsc = data::rules::SchemeCode;

// Holds borrowed pointers to the scheme table's own strings and owns no text.
struct TlSource {
    const char* table;
    const char* acntNo;
    const char* holder;
    const char* dated;
    const char* deno;  // "" : PPF's balance
    const char* matDate;
    const char* id;
    const char* status;
};

// The listed codes share the one mapping below the switch; another code, such as SB, gives nullopt
// and so an empty list.
std::optional<TlSource> tlSource(std::uint8_t code)
{
    switch (code) {
    case tlsc::NSC:
    case tlsc::KVP:
    case tlsc::RD:
    case tlsc::PPF:
    case tlsc::FD:
    case tlsc::MIS: break;
    default: return std::nullopt;
    }
    const data::SchemeInfo& s = data::scheme(code);
    const data::SchemeAccountColumns& c = s.columns;
    // A PPF account's deposit is its balance; a TD's maturity is the day it
    // may be withdrawn, which its withdrawal date holds while it is open.
    return TlSource{s.mainTable,
                    s.acntNoColumn,
                    c.subscriber,
                    c.passDate,
                    code == tlsc::PPF ? "" : c.amount,
                    *c.maturity ? c.maturity : c.closedOn,
                    s.idColumn,
                    c.status};
}

}  // namespace

const std::vector<ThanksScheme>& thanksSchemes()
{
    static const std::vector<ThanksScheme> schemes = {{"NSC", tlsc::NSC}, {"KVP", tlsc::KVP}, {"RD", tlsc::RD},
                                                      {"PPF", tlsc::PPF}, {"FD", tlsc::FD},   {"MIS", tlsc::MIS}};
    return schemes;
}

// For 15/02/2020 the month is not past March, so first is 2019 and the year runs 01/04/2019 to
// 31/03/2020. 01/04/2020 already starts the next one.
std::pair<dao::Date, dao::Date> thanksFinYear(dao::Date d)
{
    const int first = d.month() > 3 ? d.year() : d.year() - 1;
    return {dao::Date::fromYmd(first, 4, 1), dao::Date::fromYmd(first + 1, 3, 31)};
}

std::vector<ThanksRow> ThanksLetterRows(const ThanksAsk& ask, dao::Date yearEnd, dao::Database& db)
{
    std::vector<ThanksRow> out;
    const auto src = tlSource(ask.scheme);
    // A from date later than the upto date is not refused here; the two date conditions then match
    // nothing.
    if (!src || ask.from.isZero() || ask.upto.isZero() || !db || !db.isOpen()) return out;
    const bool ppf = *src->deno == '\0';
    const std::string s = "s.";
    std::string sql = "SELECT s." + std::string(src->id) + " AS Id, s." + src->acntNo + " AS AcntNo, i.Indv_Sno, " +
                      "i.Fmly_Sno, i.Indv_Name, s." + src->dated + " AS Start_Date, " +
                      (ppf ? std::string("0") : s + src->deno) + " AS Deno, s." + src->matDate +
                      " AS Mat_Date FROM " + src->table + " AS s INNER JOIN INDIVIDUAL AS i ON i.Indv_Sno = s." +
                      src->holder + " WHERE DateValue(s." + src->dated + ") >= ? AND DateValue(s." + src->dated +
                      ") <= ? AND s." + src->status + " = 1";
    // The time of day is dropped from both bounds, as DateValue drops it from the column, so
    // accounts dated on the first or last day count in full.
    std::vector<dao::Variant> args{dao::Variant(ask.from.dateOnly()), dao::Variant(ask.upto.dateOnly())};
    if (ask.scheme == tlsc::NSC || ask.scheme == tlsc::KVP) {
        sql += " AND s.NK_Type = ?";
        args.emplace_back(static_cast<std::int32_t>(ask.scheme));
    }
    // A negative serial means no restriction, while 0 is looked up like another serial.
    if (ask.indvSno >= 0) {
        sql += " AND s." + std::string(src->holder) + " = ?";
        args.emplace_back(ask.indvSno);
    }
    // The family is a column of INDIVIDUAL, hence the alias i and not s.
    if (ask.fmlySno >= 0) {
        sql += " AND i.Fmly_Sno = ?";
        args.emplace_back(ask.fmlySno);
    }
    // An agency group shares one scheme file: its other agencies' accounts are not ours.
    if (gbGroupMode) {
        sql += " AND s.Agnt_Sno = ?";
        args.emplace_back(static_cast<std::int32_t>(gnAgntSno));
    }
    // Both texts end in "s." because the next line continues with the date column. The id comes
    // last and settles the order of accounts with the same date.
    sql += ask.familyWise ? " ORDER BY i.Fmly_Sno, i.Indv_Sno, s." : " ORDER BY i.Indv_Sno, s.";
    sql += std::string(src->dated) + ", s." + src->id;
    dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None, args);
    for (; !rs.eof(); rs.moveNext()) {
        ThanksRow r;
        r.id = data::longOf(rs.value("Id"));
        r.acntNo = dao::trim(data::textOf(rs.value("AcntNo")));
        r.name = dao::trim(data::textOf(rs.value("Indv_Name")));
        r.startDate = data::dateOf(rs.value("Start_Date"));
        // r.id must already be filled, since the PPF balance is looked up by it.
        r.deno = ppf ? schemes::ppf::GetPPFBalance(r.id, yearEnd, db) : data::curOf(rs.value("Deno"));
        r.matDate = data::dateOf(rs.value("Mat_Date"));
        r.indvSno = data::longOf(rs.value("Indv_Sno"));
        r.fmlySno = data::longOf(rs.value("Fmly_Sno"));
        out.push_back(std::move(r));
    }
    rs.close();
    return out;
}

}  // namespace kd::crossscheme
