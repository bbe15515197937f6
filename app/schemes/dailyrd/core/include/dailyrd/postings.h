#pragma once
// Deposit and withdrawal postings of the Daily RD entry forms: each form's OK
// and Delete share these.
//
// Every posting is one write transaction with all it writes, nested in the
// caller's when a form makes several calls for one OK, so a failure midway
// leaves nothing. New numbers are drawn inside it and handed back. A posting
// on an account that does not exist raises dao::Error.

#include <kd/data/databases.h>
#include <kd/data/ledger_totals.h>

#include <dao/dao.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kd::schemes::dailyrd {

// Acnt_Bal moves only by rows dated on or after the account's ForceOB_Date
// (the forced opening balance holds what came before that day), on apply and
// undo alike; the ledger's opening and the forced-balance save agree.

// Pays the row `tranId` names (a due row or an earlier extra deposit, re-posted
// with the new date and amount) or, when none has that number, adds an extra
// deposit. Returns the row's number. A deposit dated after the account's
// End_Date is refused: data::AccountWriteRefused with kDlyRDEndDateRefusal,
// nothing written.
// Either posting dated after today is refused ("Deposit Date can't be after
// today", "Withdrawal Date ..."), nothing written, unless the caller is a
// standing instruction, which executes on its Upto date, ahead or not.
enum class DrdDayAhead { Refused, Allowed };
std::int32_t DlyRDDepoApply(std::int32_t dlyRdId, std::int32_t tranId, dao::Date tranDate, dao::Currency tranAmt,
                            const std::string& remark, dao::Database& db = gdbPos,
                            DrdDayAhead ahead = DrdDayAhead::Refused);
// A withdrawal: re-posts the row or adds one of type 5. Returns its number.
std::int32_t DlyRDWdrlApply(std::int32_t dlyRdId, std::int32_t tranId, dao::Date tranDate, dao::Currency tranAmt,
                            const std::string& remark, dao::Database& db = gdbPos,
                            DrdDayAhead ahead = DrdDayAhead::Refused);
// A paid due row goes back to unpaid (kept); an extra deposit or a withdrawal
// is deleted. A missing row raises dao::Error.
void DlyRDDepoUndo(std::int32_t dlyRdId, std::int32_t tranId, dao::Database& db = gdbPos);
void DlyRDWdrlUndo(std::int32_t dlyRdId, std::int32_t tranId, dao::Database& db = gdbPos);

// The same deposit postings for a caller that makes many inside its own write
// transaction and undoes it whole when any one fails (the collection window's
// Save): none takes a savepoint of its own, and each account is read once,
// its balance kept as the batch writes it (nothing else writes the accounts
// or their rows while the batch lasts). Used outside a transaction it throws
// std::logic_error.
class DlyRDPostingBatch {
public:
    // When the balances are written: after each posting, or once an account
    // by finish() (the caller then reads them only after it; the dues paid
    // are then written many a statement too, the last of them by finish()).
    enum class Balances { EachPosting, AtFinish };

    explicit DlyRDPostingBatch(dao::Database& db, Balances balances = Balances::EachPosting) : db_(db)
    {
        state_.balancesAtFinish = balances == Balances::AtFinish;
    }

    // Reads ahead the accounts and the rows the postings to come name, many
    // a statement, so that a posting reads nothing of its own.
    void prefetch(const std::vector<std::int32_t>& dlyRdIds, const std::vector<std::int32_t>& tranIds);

    std::int32_t depoApply(std::int32_t dlyRdId, std::int32_t tranId, dao::Date tranDate, dao::Currency tranAmt,
                           const std::string& remark);
    void depoUndo(std::int32_t dlyRdId, std::int32_t tranId);

    // Writes what Balances::AtFinish kept back (before the caller commits).
    void finish();

    // What a posting reads of an account, by DlyRD_IdNo.
    struct Accounts {
        struct Row {
            dao::Date endDate, forceOB;
            dao::Currency bal;
            dao::Variant agent;
        };
        std::unordered_map<std::int32_t, Row> byId;
        // Ids whose writes the ledger's kept totals are left to the triggers
        // for: more than one account has them (the totals count a row once
        // for each), or they were not read ahead.
        std::unordered_set<std::int32_t> notFollowed;
    };
    // What a posting reads of a transaction row, by Tran_Idno (none: no row
    // has that number).
    struct Rows {
        struct Row {
            dao::Date tranDate;
            dao::Currency tranAmt, dueAmt;
            std::string remark;
            std::int32_t idNo = 0;
            std::uint8_t kind = 0;
            bool undated = false;
        };
        std::unordered_map<std::int32_t, std::optional<Row>> byId;
    };
    struct State {
        Accounts accounts;
        Rows rows;
        bool balancesAtFinish = false;
        std::vector<std::int32_t> unwritten;  // accounts whose balance finish() writes, in order
        std::unordered_set<std::int32_t> noted;
        // Dues paid and not written yet (number, date, amount a row), written
        // many a statement before anything else is read or written.
        std::vector<dao::Variant> paid;
        std::unordered_set<std::int32_t> paidRows;
        // A batch that read ahead moves the ledger's kept totals itself.
        std::unique_ptr<data::DlyRDLedgerHold> ledger;
    };

private:
    dao::Database& db_;
    State state_;
};

inline constexpr const char* kDlyRDEndDateRefusal =
    "Account Ending Date is less than Current Deposit Date...!!!..Plz enter correct date";

}  // namespace kd::schemes::dailyrd
