#pragma once
// Savings-bank interest: the account's quarter rows (SB_Quarter), its
// interest-credit transactions (SB_Tran type 11) and its balance
// (SB_Main.Acnt_Bal), rebuilt after any change to its transactions.
//
// The post office's rule: each calendar month earns simple interest on the
// lowest balance between the end of its 10th day and its last day, at the
// SB rate in force on that month's last day; the interest is credited once
// a year, on 31 March. So a deposit made after the 10th earns from the next
// month and a withdrawal on any day lowers its own month. The year's
// interest is worked once on all its months and rounded once to the nearest
// rupee (a half going up); under Re 1 nothing is credited. Rounding month by
// month or quarter by quarter would credit more or less than the rule.
//
// Quarter rows still carry the running account: Clos_Bal = Open_Bal +
// Depo_Amt - Wdrl_Amt + IntCr_Amt, where Wdrl_Amt holds the closing payment
// (type 51) too and IntCr_Amt is the year's credit on the January-March row
// (or on the closing's row) and 0 on the others.

#include <kd/data/databases.h>
#include <kd/data/scheme_files.h>

#include <dao/dao.h>

#include <cstdint>
#include <memory>

namespace kd::schemes::sb {

struct SBRowsAround;  // sb_ledger.h

namespace SBTranType {
constexpr std::uint8_t Deposit = 1;
constexpr std::uint8_t Withdrawal = 5;
constexpr std::uint8_t InterestCredit = 11;
constexpr std::uint8_t MaturityWithdrawal = 51;  // the closing payment
}  // namespace SBTranType

// True for the types that take money out of the account.
constexpr bool SBLowersBalance(std::uint8_t type)
{
    return type == SBTranType::Withdrawal || type == SBTranType::MaturityWithdrawal;
}

// The rate-change mark (SB_Main.Rebuild_From) is set by the rate table's
// saves in every agency's file (kd/data/scheme_files.h); a rebuild reads it.
using kd::data::kSBRebuildColumn;
using kd::data::MarkSBRateChange;

// Rebuilds every marked account of `db` from its mark, one write transaction.
void RebuildMarkedSBAccounts(dao::Database& db = kd::gdbPos, dao::Database& rates = kd::gdbRates);

// First day of the calendar quarter before / after the date's quarter.
dao::Date PrevQtrStart(dao::Date date);
dao::Date NextQtrStart(dao::Date date);

// Interest on `amount` for the whole months from `from` to `to` (exclusive:
// 1 January to 1 April is three months; a month counts only when `from`
// moved on by it does not pass `to`), at the SB rate in force on the day
// before `to`; whole rupees, halves to even. 0 with no rate in force.
dao::Currency GetSBIntForMonths(dao::Date from, dao::Date to, dao::Currency amount,
                                dao::Database& rates = kd::gdbRates);

// The interest earned in one period of the account: from `from` to `upto`
// (the last day of from's quarter), on `opening` and the account's deposits
// and withdrawals dated in the period. The month of `from` earns only when
// its 10th lies in the period (its minimum is then known). It is the
// period's part of the year's interest, to the ten-thousandth (halves to
// even), not rounded to the rupee: only the year's credit is.
dao::Currency GetSBQtrInt(std::int32_t sbId, dao::Date from, dao::Date upto, dao::Currency opening,
                          dao::Database& db = kd::gdbPos, dao::Database& rates = kd::gdbRates);

// Rebuilds the account's quarters from the quarter of `from` (or the last
// stored quarter, when earlier; back to the start of that financial year
// when a year's credit -- a 31 March come by today, or a closing -- falls
// in what is rebuilt, so that credit is whole; or the account's rate-change
// mark, when earlier still) up to the latest of from's quarter, the last stored one,
// the quarter of the latest transaction and the last quarter ended before
// today: interest is brought up to the last ended period.
//
// The ledger begins after the balance edit (SBLedgerStart): quarters before
// it are removed, and its first quarter opens on the edit's amount. The
// year's interest is credited on 31 March once that day has come. A closed
// account gets nothing past its closing: its quarters stop at the closing's
// quarter, its closing month earns nothing, and what its earlier months
// earned since the last credit is credited on the day it is paid out (a
// transferred account's year is credited where it went).
//
// Acnt_Bal is set to the ledger's balance, every credit written included;
// the rate-change mark is cleared. One write transaction (nested in the
// caller's when one is open); an unknown account raises dao::Error
// "Invalid Account" and writes nothing.
void CalcSBQtrInt(std::int32_t sbId, dao::Date from, dao::Database& db = kd::gdbPos,
                  dao::Database& rates = kd::gdbRates);

// Many accounts' rebuilds in a row (a year-end credit of every account, the
// accounts a rate change marked): the rate rows read once, as they stand
// when the run is made, and each account's rows read once. rebuild() is
// CalcSBQtrInt; inside the caller's transaction it adds none of its own (an
// error leaves the caller's to roll back), outside one it runs in its own.
class SbRunStatements;

class SBInterestRun {
public:
    explicit SBInterestRun(dao::Database& db = kd::gdbPos, dao::Database& rates = kd::gdbRates);
    ~SBInterestRun();
    SBInterestRun(const SBInterestRun&) = delete;
    SBInterestRun& operator=(const SBInterestRun&) = delete;

    void rebuild(std::int32_t sbId, dao::Date from);
    // rebuild(sbId, day) after a new deposit or withdrawal (`tranId`, already
    // written) dated `day`. When nothing of the account is dated after it and
    // its quarter is the last one stored (or the one after it), with no
    // credit, closing or rate change in the way, the quarter's row is moved
    // on by the amount: the same figures the rebuild would store.
    // `around`, counted for this account and day before the row was
    // written, is used instead of reading its rows again.
    void rebuildAfterNew(std::int32_t sbId, std::int32_t tranId, dao::Date day, std::uint8_t type,
                         dao::Currency amount, const SBRowsAround* around = nullptr);
    // The scheme file the run rebuilds accounts of.
    dao::Database& database() const { return db_; }
    // The statements it sends for every account, kept for the run.
    SbRunStatements& statements() const { return *sent_; }

private:
    friend void CalcSBQtrInt(std::int32_t, dao::Date, dao::Database&, dao::Database&);
    void rebuildInside(std::int32_t sbId, dao::Date from);
    bool movedOn(std::int32_t sbId, std::int32_t tranId, dao::Date day, std::uint8_t type, dao::Currency amount,
                 const SBRowsAround* around);
    struct Rates;
    dao::Database& db_;
    std::unique_ptr<Rates> rates_;
    std::unique_ptr<SbRunStatements> sent_;
    bool markable_ = false;
};

}  // namespace kd::schemes::sb
