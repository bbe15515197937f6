/*
 * Fills and empties the accounts summary by status group and words its printout. For a group,
 * asmSources gives one select per source, and addAcntSmryGroup runs them as insert-selects into
 * the caller's table. The Status value each select writes is what removeAcntSmryGroup later
 * searches for, so the literals in asmSources and the conditions in asmStatuses must change
 * together. The remaining functions count the listed rows and build the title, period and filter
 * texts.
 */
#include <crossscheme/acnt_smry.h>

#include <kd/data/db_helpers.h>
#include <kd/data/row_reads.h>
#include <kd/data/rules_codes.h>
#include <kd/data/scheme_table.h>
#include <kd/data/tables.h>

#include <dao/text.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace kd::crossscheme {

namespace {

// One insert-select: the eleven source expressions of a scheme, in the
// table's order, and the group's condition.
struct AsmSource {
    std::string table;
    std::string select;
    // Kept without outer parentheses although it may hold several ORs; addAcntSmryGroup puts them
    // round it.
    std::string condition;
};

// The selects are matched to these columns by position alone, so a new column has to be placed at
// the same point here and in each source's select.
const char* const kAsmFields =
    " (Scheme, Schm_Idno, Indv_Sno, Acnt_No, Pass_Date, Deno_Amt, Status, Mat_Date, Mat_Amt, Acnt_Bal, Loan_Bal) ";

// "Status = 3 OR Status = 4"
std::string asmAnyOf(const char* column, std::initializer_list<int> statuses)
{
    // The list must not be empty: with no status the text stays blank and the WHERE clause built
    // from it would be invalid.
    std::string out;
    for (int st : statuses) out += (out.empty() ? "" : " OR ") + std::string(column) + " = " + std::to_string(st);
    return out;
}

// An account of scheme `c` in one of `statuses`: the table's own columns up
// to its status, then what the summary shows of its end and its balances.
AsmSource asmAccount(std::uint8_t c, const char* ends, std::initializer_list<int> statuses)
{
    const data::SchemeInfo& s = data::scheme(c);
    // Seven expressions come from the scheme's own description, and `ends` must supply exactly the
    // last four: Mat_Date, Mat_Amt, Acnt_Bal and Loan_Bal.
    return {s.mainTable,
            std::to_string(s.code) + ", " + s.idColumn + ", " + s.columns.subscriber + ", " + s.acntNoColumn + ", " +
                s.columns.passDate + ", " + s.columns.amount + ", " + s.columns.status + ", " + ends,
            asmAnyOf(s.columns.status, statuses)};
}

// NSC/KVP: a certificate's number only while it runs; the encashment's day and
// amount once it was paid before its maturity.
std::vector<AsmSource> asmSources(AcntSmryGroup group)
{
    namespace code = data::rules::SchemeCode;
    // After the status: Mat_Date, Mat_Amt, Acnt_Bal, Loan_Bal.
    const char* ppf = "Mat_Date, Mat_Amt, Tot_Amt, Nz(Bal_Amt, 0) + Nz(Int_Bal, 0)";
    const char* rd = "Mat_Date, Mat_Amt, Regular_Bal, Nz(Wdrl_Bal, 0) + Nz(WdInt_Bal, 0)";
    // Nz keeps one Null part from making the whole sum Null: an FD_Amt of 10000 with a Null
    // Int_Bal still gives a balance of 10000. A running deposit's maturity amount is worked out
    // from its parts, while tdClosed takes the recorded Wdrl_Amt.
    const char* tdRunning = "Wdrl_Date, Nz(FD_Amt, 0) + Nz(Mat_IntBal, 0), Nz(FD_Amt, 0) + Nz(Int_Bal, 0), 0";
    const char* tdClosed = "Wdrl_Date, Wdrl_Amt, Nz(FD_Amt, 0) + Nz(Int_Bal, 0), 0";
    const char* mis = "Mat_Date, Mat_Amt, Nz(MIS_Amt, 0) + Nz(Int_Bal, 0), 0";
    const char* scss = "Mat_Date, Mat_Amt, Nz(SCSS_Amt, 0) + Nz(Int_Bal, 0), 0";
    switch (group) {
    case AcntSmryGroup::Continuing:
        return {{"NSCKVPTransaction",
                 "NK_Type, Trans_Sno, Indv_Sno, NK_RegNo, NK_Date, NK_Amount, 1, NK_MaturityDate, "
                 "NK_MaturityAmount, NK_Amount, 0",
                 "NK_Status = 1"},
                asmAccount(code::PPF, ppf, {1}),
                asmAccount(code::RD, rd, {1}),
                asmAccount(code::FD, tdRunning, {1}),
                asmAccount(code::MIS, mis, {1}),
                asmAccount(code::SCSS, scss, {1})};
    // Certificates are renumbered on the way in: NK_Status 3 is stored as 4 and NK_Status 6 as 3.
    // Both fall within the 3, 4 and 5 that asmStatuses removes for this group; a 6 copied
    // unchanged would stay in the table when the group is taken out.
    case AcntSmryGroup::Matured:
        // Encashed before maturity or on and after it: the day paid and the amount paid either way.
        return {{"NSCKVPTransaction",
                 "NK_Type, Trans_Sno, Indv_Sno, '0', NK_Date, NK_Amount, 4, NK_PrematDate, NK_PrematAmt, "
                 "NK_Amount, 0",
                 "NK_Status = 3"},
                {"NSCKVPTransaction",
                 "NK_Type, Trans_Sno, Indv_Sno, '0', NK_Date, NK_Amount, 3, NK_PrematDate, NK_PrematAmt, "
                 "NK_Amount, 0",
                 "NK_Status = 6"},
                asmAccount(code::PPF, ppf, {3, 4}),
                asmAccount(code::RD, rd, {3, 4}),
                asmAccount(code::FD, tdClosed, {3, 4, 5}),
                asmAccount(code::MIS, mis, {3, 4, 5}),
                asmAccount(code::SCSS, scss, {3, 4, 5})};
    case AcntSmryGroup::Transferred:
        return {{"NSCKVPTransaction",
                 "NK_Type, Trans_Sno, Indv_Sno, '0', NK_Date, NK_Amount, 2, NK_MaturityDate, "
                 "NK_MaturityAmount, NK_Amount, 0",
                 "NK_Status = 2"},
                asmAccount(code::PPF, ppf, {2}),
                asmAccount(code::RD, rd, {2}),
                asmAccount(code::FD, tdClosed, {2}),
                asmAccount(code::MIS, mis, {2}),
                asmAccount(code::SCSS, scss, {2})};
    }
    // Reached only by a value outside the enum; with no sources, nothing is inserted.
    return {};
}

const char* asmStatuses(AcntSmryGroup group)
{
    // These test the summary's own Status column, after the renumbering in asmSources, and not the
    // status columns of the scheme tables.
    switch (group) {
    case AcntSmryGroup::Continuing: return "Status = 1";
    case AcntSmryGroup::Matured: return "Status = 3 OR Status = 4 OR Status = 5";
    case AcntSmryGroup::Transferred: return "Status = 2";
    }
    // Matches no row, so an unknown group deletes nothing instead of everything.
    return "0 = 1";
}

}  // namespace

data::TableDesc acntSmryDesc()
{
    data::TableDesc d = data::tables::Acnt_Smry();
    // Only the shape is taken from Acnt_Smry, not its name; the functions below are told which
    // table to work on.
    d.name.clear();
    // The window's first page walks the clients in name order and reads
    // each one's accounts by this index, instead of sorting every row.
    d.indexes.push_back(data::Idx("O_ASM_INDV_SNO", "Indv_Sno", false, false));
    return d;
}

void addAcntSmryGroup(dao::Database& db, const std::string& table, AcntSmryGroup group,
                      std::optional<std::int16_t> agency)
{
    // One transaction spans all the schemes, so an error in a later one does not leave the group
    // half added. Rows of the group already in the table are not looked for; removeAcntSmryGroup
    // is what clears them.
    dao::inTransaction(db.workspace(), [&] {
        for (const AsmSource& s : asmSources(group)) {
            // The parentheses matter once the agency is added: AND binds tighter than OR, so
            // without them "Status = 3 OR Status = 4 AND Agnt_Sno = ?" would let in every agency's
            // accounts of status 3.
            std::string sql = "INSERT INTO " + dao::bracketName(table) + kAsmFields + "SELECT " + s.select +
                              " FROM " + s.table + " WHERE (" + s.condition + ")";
            std::vector<dao::Variant> args;
            if (agency) {
                sql += " AND Agnt_Sno = ?";
                args.emplace_back(*agency);
            }
            db.execute(sql, dao::opt::FailOnError, args);
        }
    });
}

void removeAcntSmryGroup(dao::Database& db, const std::string& table, AcntSmryGroup group)
{
    dao::inTransaction(db.workspace(), [&] {
        // The agency plays no part here: the group's rows go whichever agency they were added for.
        db.execute("DELETE FROM " + dao::bracketName(table) + " WHERE " + asmStatuses(group), dao::opt::FailOnError);
    });
}

long acntSmryListedCount(dao::Database& db, const std::string& table, const std::string& clients)
{
    // `clients` is placed in the statement as given, so it must already be valid after INNER JOIN
    // and have an Indv_Sno column. It should hold each client once, since a client present twice
    // would have each account counted twice.
    return data::longOf(data::firstValue(db, "SELECT Count(*) FROM " + dao::bracketName(table) + " AS a INNER JOIN " +
                                                 clients + " AS c ON c.Indv_Sno = a.Indv_Sno"));
}

std::string acntSmryRptName(bool c, bool m, bool t)
{
    // The fuller combinations are tested first; with c and m both ticked, an earlier test of c
    // alone would give the single-group title.
    if (c && m && t) return "All Account Summary";
    if (c && m) return "Matured & Continue A/c Summary";
    if (c && t) return "Continue & Transferred A/c Summary";
    if (m && t) return "Matured & Transferred A/c Summary";
    if (c) return "Continue A/c Summary";
    if (t) return "Transferred A/c Summary";
    if (m) return "Matured A/c Summary";
    return {};
}

std::string acntSmryDateRange(dao::Date from, dao::Date upto)
{
    // A zero date stands for a bound that was not given.
    if (!from.isZero() && !upto.isZero()) return "From : " + from.toDmy() + "   To : " + upto.toDmy();
    if (!from.isZero()) return "From Date : " + from.toDmy();
    if (!upto.isZero()) return "Upto Date : " + upto.toDmy();
    return {};
}

AcntSmryFilterLines acntSmryFilterLines(std::string text)
{
    AcntSmryFilterLines out;
    // The search starts again from the front after each removal, so a match formed by joining the
    // two sides is removed too.
    for (std::size_t at; (at = text.find(" d ")) != std::string::npos;) text.erase(at, 3);
    if (dao::trim(text).empty()) return out;
    constexpr std::size_t kWidth = 120;
    int line = 0;
    out.line[0] = "Filtered For : ";
    while (!dao::trim(text).empty()) {
        // A rest without ";" is one piece.
        const std::size_t semi = text.find(';');
        // The length includes the ";" so that the mark stays with its piece.
        const std::size_t p = semi == std::string::npos ? text.size() : semi + 1;
        while (out.line[line].size() + p > kWidth && !out.line[line].empty() && line < 5) ++line;
        // Past six lines the rest is left out: nothing splits a piece.
        if (out.line[line].size() + p > kWidth && !out.line[line].empty()) break;
        out.line[line] += text.substr(0, p) + " ";
        // At least one character goes in each round, which is what ends the loop.
        text.erase(0, p);
    }
    return out;
}

}  // namespace kd::crossscheme
