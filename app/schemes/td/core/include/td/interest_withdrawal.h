#pragma once
// Interest drawn from a running TD account: the interest a drawing may take,
// why one is refused, and its posting and undo. The checks are the shared
// interest drawings' (kd/data/interest_withdrawal.h) on FD_Main and FD_Tran,
// the arithmetic and the rows written FDIntApply's and FDIntUndo's; a TD
// drawing falls within the term and after the latest one, and any drawing
// can be taken back.

#include <kd/data/databases.h>
#include <kd/data/interest_withdrawal.h>

#include <dao/dao.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kd::schemes::td {

using data::kBadIntWdrlAmount;
using data::kBadIntWdrlDate;
using data::kIntWdrlDateFixed;
using data::kIntWdrlGone;
using data::kIntWdrlNotLast;

// FD_Main as a drawing reads it (the maturity is Wdrl_Date while the account
// runs, the term FD_Code), and its drawings.
using FDInterestAccount = data::InterestAccount;
using FDInterestDrawing = data::InterestDrawing;
const data::InterestDrawingDesc& tdInterestDrawings();

std::optional<FDInterestAccount> findInterestAccount(dao::Database& db, std::int32_t fdId);
std::optional<FDInterestDrawing> findInterestDrawing(dao::Database& db, std::int32_t fdId, std::int32_t tranId);
// Whether the account has a drawing dated after `date`.
bool drawnAfter(dao::Database& db, std::int32_t fdId, dao::Date date);

using data::interestStatusRefusal;

// Int_Bal, `redrawn` and the interest earned from IntDate_Upto to `date`,
// to the paisa (the rates are gdbRates, as the posting's).
dao::Currency interestAvailable(const FDInterestAccount& a, dao::Date date, dao::Currency redrawn = {});

// A drawing as typed: new (tranId 0) or the stored drawing `tranId` changed.
struct IntWdrlEntry {
    std::int32_t fdId = 0;
    std::int32_t tranId = 0;
    std::optional<dao::Date> date;  // nullopt: no valid date typed
    dao::Currency amount;
};

// As data::interestWithdrawalRefusal: the day of the latest drawing or
// before it, and a day after the maturity date, are kBadIntWdrlDate.
std::string interestWithdrawalRefusal(dao::Database& db, const IntWdrlEntry& e);
bool drawsLessThanAvailable(dao::Database& db, const IntWdrlEntry& e);
std::int32_t postInterestWithdrawal(dao::Database& db, const IntWdrlEntry& e);

std::string interestUndoRefusal(dao::Database& db, std::int32_t fdId, std::int32_t tranId);
void undoInterestWithdrawal(dao::Database& db, std::int32_t fdId, std::int32_t tranId);

}  // namespace kd::schemes::td
