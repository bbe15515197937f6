#pragma once
// What the PPF ledger print lists for one subscriber: each of the holder's
// accounts on its own (its own years, window, opening and running balance,
// totals), its transactions in date order with what each does to the
// balance. Both ledger layouts print these figures, so they never disagree.

#include <ppf/records.h>

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::ppf {

// How a transaction type moves the ledger's balance. Loan interest paid
// (Other) is shown in a column of its own; maturity and interest
// withdrawals (51, 61) and unknown codes move nothing.
enum class PPFLedgerSide : std::uint8_t { None, Credit, Debit, Other };
PPFLedgerSide PPFLedgerSideOf(std::int32_t tranType);

struct PPFLedgerInput {
    std::int32_t indvSno = 0;
    dao::Date from, upto;        // zero: not given
    bool afterFrozen = false;    // only what follows the last forced closing balance
    std::int32_t agntSno = 0;    // above 0 (group mode): that agency's accounts only
    dao::Date agencyFinYearB;    // the agency's financial-year start
    dao::Date currentYearEnd;    // the agency's current year end, for the account's balance
};

struct PPFLedgerLine {
    PPFTransaction tran;
    PPFLedgerSide side = PPFLedgerSide::None;
    // A dishonoured row keeps credit and debit at 0 and never moves the balance.
    dao::Currency credit, debit, other;
    dao::Currency penalty;       // Pnlt_Amt
    dao::Currency irregular;     // NonIntBar_Amt
    // Amount, penalty and irregular part paid; a dishonoured cheque's own amount.
    dao::Currency total;
    dao::Currency balance;       // after this row
};

struct PPFLedgerAccount {
    PPFAccount account;
    dao::Date lastFinYrB, lastFinYrE;
    dao::Date lastFrozenB;       // zero: no forced year
    dao::Date frozenEnd;         // 31 March ending the forced year; zero when none
    // The window printed: the dates given, else the first and last rows that
    // count; zero when neither.
    dao::Date from, upto;
    dao::Currency opening, closing, totalCredit, totalDebit;
    dao::Currency balance;       // GetPPFBalance: the latest year as it stands
    std::vector<PPFLedgerLine> lines;
};

struct PPFLedgerSelection {
    bool hasAccount = false;                 // the subscriber has a PPF account here
    std::vector<PPFLedgerAccount> accounts;  // those with rows to list, by PPF_Idno
};

PPFLedgerSelection PPFLedgerSelect(const PPFLedgerInput& in, dao::Database& db = kd::gdbPos);

// "dd/mm/yyyy :: 1,23,456.00": the window's From and the opening balance.
std::string PPFLedgerBalanceText(dao::Date on, dao::Currency amount);

}  // namespace kd::schemes::ppf
