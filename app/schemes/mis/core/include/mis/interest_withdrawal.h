#pragma once
// Interest drawn from a running MIS account: the shared drawing checks
// (kd/data/interest_withdrawal.h) on MIS_Main and MIS_Tran, the payouts the
// interest due counts (GetMISRate) and MISIntApply / MISIntUndo's postings.
//
// MIS rules beside the shared ones: a drawing dated after maturity is taken,
// what it earns stopping at the maturity payout; a drawing may fall on the
// day of the latest one but never before it (the interest date would go back
// and the months between be paid again). Any drawing can be taken back: an
// earlier one gives its amount back to Int_Bal, the latest the interest
// date it moved as well.

#include <kd/data/databases.h>
#include <kd/data/interest_withdrawal.h>

#include <dao/dao.h>

#include <cstdint>
#include <optional>

namespace kd::schemes::mis {

using data::kIntWdrlBeforeLast;

const data::InterestDrawingDesc& misInterestDrawings();

// MIS_Main as a drawing reads it (the maturity is Mat_Date); nullopt when the account is not in the file.
std::optional<data::InterestAccount> findMISInterestAccount(dao::Database& db, std::int32_t misId);

}  // namespace kd::schemes::mis
