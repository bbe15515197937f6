#pragma once
// The daily collection ledger's totals, all time and by financial year, kept in the scheme file.
//
// The ledger view's totals line sums, over every account, its forced
// opening balance and what was deposited and withdrawn from its forced day
// on: at a large agency every row of DlyRD_Tran. The file keeps those sums
// per agent, what was moved per agent and financial year (each year's row
// made before its first row is paid), in tables of its own, moved by
// triggers stored in the file on every write of DlyRD_Main or DlyRD_Tran (by
// any program or workstation), inside the writing transaction, so they roll
// back with it. A reading then needs only the kept rows and the few
// accounts whose client is gone, or whose forced day comes after the year.

#include <dao/dao.h>
#include <dao/stored_triggers.h>
#include <dao/value.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kd::data {

// The ledger's rule, stated once for the kept totals and the view's lines:
// an account's all-time line opens at its forced balance and moves by the
// deposits and withdrawals of its id dated from its forced day on (from the
// zero date when it has none). The names are the table descriptions' own.
struct DlyRDLedgerRule {
    std::string accounts, rows;                         // the two tables
    std::string agent, id, start, forcedDate, forcedAmt;  // of an account
    std::string rowId, kind, date, amount;              // of a row
    std::int32_t deposit = 0, withdrawal = 0;

    // `alias`.`field`
    static std::string of(const std::string& alias, const std::string& field) { return alias + "." + field; }
    // What account `a` was forced to open at (0 when nothing was).
    std::string forcedBalance(const std::string& a) const;
    // The day account `a`'s all-time ledger opens: its forced day, else `zero`.
    std::string allTimeFrom(const std::string& a, const std::string& zero) const;
    // The sum of account `a`'s rows of `kindValue` dated from `from` on and
    // `upto` (a comparison, "<= x"); as whole ten-thousandths when `units`.
    std::string moved(const std::string& a, const std::string& kindValue, const std::string& from,
                      const std::string& upto, bool units = false) const;
    // The same rule for a row a writer holds in hand: what a row of `kindValue`
    // dated `date` (none when `undated`) of `amount` moves its kind's sum of
    // an account forced on `forcedDate` (the zero date when none) by, in
    // whole ten-thousandths, over all time.
    std::int64_t rowMoves(std::int32_t kindValue, dao::Date date, bool undated, dao::Currency amount,
                          dao::Date forcedDate) const;

    // Account `a`'s line of the ledger, all time or the financial year, as
    // SQL of the named parameters lineParams gives under the prefix `p`.
    // All time opens at the forced balance; a year where the account's
    // ledger opens in it: at a forced day inside it, else on its first day
    // with the forced balance before it (or nothing, from the account's
    // start, when the forced day comes after it) carried on by what is dated
    // in between. The deposits and withdrawals are those dated from the
    // opening day to the period's last, both included.
    struct Line {
        std::string openDate, open, deposits, withdrawals;
    };
    Line line(const std::string& a, const std::string& p) const;
    // The values of line's parameters: all time, or the year from `from` to `upto`.
    std::map<std::string, dao::Variant> lineParams(const std::string& p, std::optional<dao::Date> from,
                                                   std::optional<dao::Date> upto) const;
};
const DlyRDLedgerRule& dlyRDLedgerRule();

// Gives `db` (a scheme file) its kept ledger totals when a table or any
// trigger is missing, or a write they could not follow was seen, worked
// out afresh from the rows; when they are whole, only today's financial
// year and the next are made if missing (see KeepDlyRDLedgerYear). Nothing
// on a file without the daily collection tables. A file another user is
// writing raises the engine's error, nothing changed.
void AddDlyRDLedgerTotals(dao::Database& db);

// Makes sure a file keeping them keeps the financial year `day` falls in
// and the next with rows of their own (opening makes today's), so the
// year's first due paid moves a row already there; a few rows written, the
// rows read only when some were dated past the years kept.
void KeepDlyRDLedgerYear(dao::Database& db, dao::Date day);

// Makes them again from the rows whatever the file kept (the repair of
// totals another program's writes moved wrongly); nothing on a file without
// the daily collection tables.
void RebuildDlyRDLedgerTotals(dao::Database& db);

// Whether `db` keeps them whole (the table and every trigger).
bool hasDlyRDLedgerTotals(dao::Database& db);

// A writer of many rows in one write transaction (the collection window's
// posting) moves the totals itself: while it holds them, the row triggers
// move nothing, and it adds up what each row it writes moved, by the rule's
// own per-row form, and writes that once. The hold is a row of the file's,
// inside the writer's transaction, so it goes with it however that ends; a
// hold seen from outside it (a program that committed one) makes the totals
// doubted until they are made again. While it holds them, the holder writes
// only rows of DlyRD_Tran: when the file has no trigger on that table but the
// totals' own, no trigger fires on the connection until the hold goes.
class DlyRDLedgerHold {
public:
    // Takes the hold when `db` keeps the totals whole, inside its write
    // transaction; otherwise holds nothing and the triggers move them.
    explicit DlyRDLedgerHold(dao::Database& db);
    ~DlyRDLedgerHold();
    DlyRDLedgerHold(const DlyRDLedgerHold&) = delete;
    DlyRDLedgerHold& operator=(const DlyRDLedgerHold&) = delete;
    bool held() const { return held_; }
    // The row of `kindValue`, `date` (none: `undated`) and `amount` of an
    // account of `agent` (Null: none) forced on `forcedDate`, as it stood
    // (`sign` -1) or as it now stands (+1).
    void move(const dao::Variant& agent, dao::Date forcedDate, std::int32_t kindValue, dao::Date date, bool undated,
              dao::Currency amount, int sign);
    // Writes what the rows moved and lets the triggers move the totals again:
    // before the transaction commits, or a write the holder cannot follow.
    void release();

private:
    // A span of days as the file keeps it (see keptDlyRDLedgerTotals): a
    // row moves the one of its agent whose span holds its date.
    struct Span {
        std::optional<dao::Date> lo, hi, last;
    };
    struct Moved {
        dao::Variant agent;
        std::size_t span = 0;
        std::int64_t deposits = 0, withdrawals = 0, tailDeposits = 0, tailWithdrawals = 0;
    };
    dao::Database& db_;
    std::string schema_;
    bool held_ = false;
    std::vector<Span> spans_;  // sorted, covering all time; few
    std::vector<Moved> moved_;  // by agent and span; few
    std::optional<dao::StoredTriggersOff> quiet_;
};

struct DlyRDLedgerTotals {
    long accounts = 0;
    dao::Currency opening, deposits, withdrawals;
};

// The ledger's totals over the accounts the view lists (those whose client
// is in the agency file at `agencyPath`), of `agent` alone when given, all
// time or of the financial year opening in April of `finYear`; none when
// the file does not keep them whole, keeps no row of that year, or a write
// went by that they could not follow (the rows are to be read instead).
std::optional<DlyRDLedgerTotals> keptDlyRDLedgerTotals(dao::Database& schemeDb, const std::string& agencyPath,
                                                       std::optional<std::int32_t> agent,
                                                       std::optional<int> finYear = std::nullopt);

}  // namespace kd::data
