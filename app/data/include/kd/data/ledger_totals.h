#pragma once
// The daily collection ledger's all-time totals, kept in the scheme file.
//
// The ledger view's totals line sums, over every account, its forced
// opening balance and what was deposited and withdrawn from its forced day
// on: at a large agency every row of DlyRD_Tran. The file keeps those sums
// per agent in a table of its own, moved by triggers stored in the file on
// every write of DlyRD_Main or DlyRD_Tran (by any program or workstation),
// inside the writing transaction, so they roll back with it. A reading then
// needs only the kept row and the few accounts whose client is gone.

#include <dao/dao.h>
#include <dao/value.h>

#include <cstdint>
#include <optional>
#include <string>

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
};
const DlyRDLedgerRule& dlyRDLedgerRule();

// Gives `db` (a scheme file) its kept ledger totals when the table or any
// trigger is missing, or a write they could not follow was seen, worked out afresh from the rows; writes nothing when
// they are whole or the file has no daily collection tables. A file another
// user is writing raises the engine's error, nothing changed.
void AddDlyRDLedgerTotals(dao::Database& db);

// Makes them again from the rows whatever the file kept (the repair of
// totals another program's writes moved wrongly); nothing on a file without
// the daily collection tables.
void RebuildDlyRDLedgerTotals(dao::Database& db);

// Whether `db` keeps them whole (the table and every trigger).
bool hasDlyRDLedgerTotals(dao::Database& db);

struct DlyRDLedgerTotals {
    long accounts = 0;
    dao::Currency opening, deposits, withdrawals;
};

// The ledger's all-time totals over the accounts the view lists (those
// whose client is in the agency file at `agencyPath`), of `agent` alone
// when given; none when the file does not keep them whole or a write went
// by that they could not follow (the rows are to be read instead).
std::optional<DlyRDLedgerTotals> keptDlyRDLedgerTotals(dao::Database& schemeDb, const std::string& agencyPath,
                                                       std::optional<std::int32_t> agent);

}  // namespace kd::data
