/*
 * Lists accounts opened while the holder was under 18 whose holder has since come of age, one
 * scheme at a time. minorAskProblem judges the request, and MinorToMajorRows returns no rows for
 * one it objects to, so a caller that wants the reason must ask for it separately. mtmSource turns
 * the scheme code into table and column names, from which one SELECT is assembled. Ages are then
 * worked out row by row here, not in the SQL. The globals gbGroupMode and gnAgntSno narrow the
 * list at the time of the call.
 */
#include <crossscheme/minor_to_major.h>

#include <ppf/engine.h>

#include <kd/data/current_agency.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>
#include <kd/data/scheme_table.h>

#include <dao/text.h>

namespace kd::crossscheme {

namespace {

namespace mtmsc = data::rules::SchemeCode;

// One scheme's table and columns as the list reads them: the scheme
// description's, with the holding type and the amount this list shows.
struct MtmSource {
    std::string table, holder, openDate, id, acntNo;
    std::string amount;  // "" : PPF, whose balance is worked out
    std::string type;
    std::string agency;
};

// A code outside minorSchemes gives nullopt even where the scheme table knows it.
std::optional<MtmSource> mtmSource(std::uint8_t code)
{
    const data::SchemeInfo* info = minorSchemeOf(code) ? data::findScheme(code) : nullptr;
    if (!info) return std::nullopt;
    // The values go in by position, so their order must follow the members of MtmSource.
    MtmSource m{info->mainTable, info->columns.subscriber, info->columns.opening, info->idColumn,
                info->acntNoColumn, info->columns.amount, "Acnt_Type", "Agnt_Sno"};
    if (code == mtmsc::NSC || code == mtmsc::KVP) m.type = "NK_AccountType";
    // The savings account's balance stands for its amount.
    if (code == mtmsc::SB) m.amount = "Acnt_Bal";
    // The emptied name is what MinorToMajorRows later takes as the sign to work out a balance.
    if (code == mtmsc::PPF) m.amount.clear();
    return m;
}

}  // namespace

const std::vector<MinorScheme>& minorSchemes()
{
    static const std::vector<MinorScheme> schemes = {{"NSC", mtmsc::NSC}, {"KVP", mtmsc::KVP}, {"FD", mtmsc::FD},
                                                     {"RD", mtmsc::RD},   {"PPF", mtmsc::PPF}, {"MIS", mtmsc::MIS},
                                                     {"SB", mtmsc::SB}};
    return schemes;
}

std::optional<MinorScheme> minorSchemeOf(std::uint8_t code)
{
    for (const MinorScheme& s : minorSchemes())
        if (s.code == code) return s;
    return std::nullopt;
}

std::string minorAmountCaption(std::uint8_t code)
{
    return code == mtmsc::SB || code == mtmsc::PPF || code == mtmsc::MIS ? "Amount" : "Denomination";
}

// The first failing test decides the text, and an empty string means the request can be run. Ages
// 30 to 25 pass both floors and stop at the range test.
std::string minorAskProblem(const MinorListAsk& ask)
{
    if (!minorSchemeOf(ask.scheme)) return "Choose a scheme.";
    if (ask.onDate.isZero()) return "Enter the date on which the ages are counted.";
    if (ask.ageFrom < 18) return "Minimum age must be more than 18Yrs.";
    if (ask.ageUpto < 18) return "Maximum age must be more than 18Yrs.";
    if (ask.ageFrom > ask.ageUpto) return "Invalid Age Range.";
    return "";
}

std::vector<MinorRow> MinorToMajorRows(const MinorListAsk& ask, dao::Date yearEnd, dao::Database& db)
{
    std::vector<MinorRow> out;
    const auto src = mtmSource(ask.scheme);
    if (!src || !minorAskProblem(ask).empty() || !db || !db.isOpen()) return out;
    const bool ppf = src->amount.empty();
    const std::string s = "s.";
    // Names from the scheme table are joined into the text while values are bound. PPF selects a
    // literal 0 so that the Amount column exists for it too.
    std::string sql = "SELECT i.Indv_Sno AS Holder, i.Indv_NmPst, i.Indv_Dob, s." + src->openDate +
                      " AS OpenDate, " + (ppf ? std::string("0") : s + src->amount) + " AS Amount, s." + src->id +
                      " AS Id, s." + src->acntNo + " AS AcntNo FROM " + src->table +
                      " AS s INNER JOIN INDIVIDUAL AS i ON i.Indv_Sno = s." + src->holder + " WHERE s." + src->type +
                      " = ?";
    // The arguments must be added in the order of their question marks: holding type, NK_Type,
    // agency.
    std::vector<dao::Variant> args{dao::Variant(static_cast<std::int32_t>(data::rules::AcntType::Minor))};
    if (ask.scheme == mtmsc::NSC || ask.scheme == mtmsc::KVP) {
        sql += " AND s.NK_Type = ?";
        args.emplace_back(static_cast<std::int32_t>(ask.scheme));
    }
    // An agency group shares one scheme file: its other agencies' accounts are not ours.
    if (gbGroupMode) {
        sql += " AND s." + src->agency + " = ?";
        args.emplace_back(static_cast<std::int32_t>(gnAgntSno));
    }
    // Name, then serial, keeps one holder's accounts together, which firstOfHolder below depends
    // on.
    sql += " ORDER BY i.Indv_NmPst, i.Indv_Sno, s." + src->openDate + ", s." + src->acntNo;
    dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None, args);
    std::int32_t lastHolder = -1;
    for (; !rs.eof(); rs.moveNext()) {
        MinorRow r;
        r.dob = data::dateOf(rs.value("Indv_Dob"));
        r.openDate = data::dateOf(rs.value("OpenDate"));
        // Without both dates no age can be told.
        if (r.dob.isZero() || r.openDate.isZero()) continue;
        r.ageNow = data::rules::AgeOnDate(r.dob, ask.onDate);
        r.ageOnAcnt = data::rules::AgeOnDate(r.dob, r.openDate);
        // With a range of 18 to 25, an age of 9 at opening and 19 now is kept; 18 at opening or 26
        // now is dropped.
        if (r.ageOnAcnt >= 18 || r.ageNow < 18 || r.ageNow < ask.ageFrom || r.ageNow > ask.ageUpto) continue;
        r.indvSno = data::longOf(rs.value("Holder"));
        r.name = dao::trim(data::textOf(rs.value("Indv_NmPst")));
        r.acntNo = dao::trim(data::textOf(rs.value("AcntNo")));
        // The balance is worked out after the age test, so dropped accounts cost no calculation.
        r.amount = ppf ? schemes::ppf::GetPPFBalance(data::longOf(rs.value("Id")), yearEnd, db) : data::curOf(rs.value("Amount"));
        // Two holders of one name stay two.
        r.firstOfHolder = r.indvSno != lastHolder;
        // Set for kept rows alone, so a holder whose first account was skipped still gets the mark
        // on the next one.
        lastHolder = r.indvSno;
        out.push_back(std::move(r));
    }
    rs.close();
    return out;
}

}  // namespace kd::crossscheme
