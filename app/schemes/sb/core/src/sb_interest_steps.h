#pragma once
// Steps the interest rebuild and the new row's quick path share.
#include <dao/dao.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::sb {

// The date without its time; the zero date for Null.
dao::Date sbDateOrZero(const dao::Variant& v);
// The financial year's start of the quarter that starts on or before `day`.
dao::Date sbYearStartOf(dao::Date quarterStart);
// True when no 31 March from the quarter's financial year on has come by
// `today`: a rebuild from that quarter writes no year's credit.
bool sbCreditStillToCome(dao::Date quarterStart, dao::Date today);

// The statements a run sends for every account, each prepared on its first
// use and kept for the run's life: an account then only binds its values.
class SbRunStatements {
public:
    enum Slot {
        Facts,
        Moves,
        InsertCredit,
        DropCredits,
        UpdateQuarter,
        InsertQuarter,
        SetBalance,
        InsertTran,
        LedgerAround,
        LedgerAfterFind,
        AccountRow,
        NextTranId,
        MoveQuarter,
        AddQuarter,
        SetBalanceFromQuarter,
        SlotCount
    };
    explicit SbRunStatements(dao::Database& db) : db_(db) {}
    // The statement kept in `slot`, prepared from `sql` the first time.
    dao::Statement& operator()(Slot slot, const std::string& sql)
    {
        dao::Statement& s = kept_[slot];
        if (!s) s = db_.prepare(sql);
        return s;
    }
    bool prepared(Slot slot) const { return static_cast<bool>(kept_[slot]); }
    // Where the account's columns stand in the AccountRow reading, found when it is prepared.
    std::vector<int> accountAt;
    // Where its stored edit date, status and start stand in that reading.
    int editAt = -1, statusAt = -1, startAt = -1;
    // The account SBAccountFind read last, its columns as stored: the run's
    // balance check of that account takes them from here instead of reading
    // the row again. Forgotten when the run writes an account's row.
    struct FoundAccount {
        std::int32_t sbId = 0;  // 0: none kept
        dao::Variant editDate, status, marked;
        dao::Date start;
    };
    FoundAccount found;

private:
    dao::Database& db_;
    std::array<dao::Statement, SlotCount> kept_;
};

// The account's balance as its ledger ends; a marked rebuild is done with it.
void sbSetLedgerBalance(SbRunStatements& sent, bool markable, std::int32_t sbId, dao::Currency balance);
// A quarter's row: its figures changed (open, deposits, withdrawals, credit,
// closing, credit's number; then account and start), or added (account,
// start, open, deposits, withdrawals, credit, end, closing, credit's number).
inline constexpr const char* kSbUpdateQuarterSql =
    "UPDATE SB_Quarter SET Open_Bal = ?, Depo_Amt = ?, Wdrl_Amt = ?, IntCr_Amt = ?, Clos_Bal = ?,"
    " IntCr_TranId = ? WHERE SB_IdNo = ? AND Start_Date = ?";
inline constexpr const char* kSbInsertQuarterSql =
    "INSERT INTO SB_Quarter (SB_IdNo, Start_Date, Open_Bal, Depo_Amt, Wdrl_Amt, IntCr_Amt, End_Date,"
    " Clos_Bal, IntCr_TranId) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";

}  // namespace kd::schemes::sb
