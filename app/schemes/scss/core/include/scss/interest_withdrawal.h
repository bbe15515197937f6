#pragma once
// Interest paid out of a running SCSS account: the shared drawing checks
// (kd/data/interest_withdrawal.h) on SCSS_MAIN and SCSS_Tran, the quarters
// GetSCSSIntDue counts and SCSSIntApply / SCSSIntUndo's postings. The
// single-account window and the many-account schedule refuse and post
// through these same checks.
//
// SCSS rules beside the shared ones: a payment dated after maturity is
// taken, what it earns stopping at the maturity date; a payment may fall on
// the day of the latest one but never before it (the interest date would go
// back and the quarters between be paid again). Any payment can be taken
// back: an earlier one gives its amount back to Int_Bal, the latest the
// interest date and the dues it marked as well.

#include <kd/data/databases.h>
#include <kd/data/interest_withdrawal.h>

#include <dao/dao.h>

#include <cstdint>
#include <optional>

namespace kd::schemes::scss {

const data::InterestDrawingDesc& scssInterestDrawings();

// SCSS_MAIN as a payment reads it (the maturity is Mat_Date, moved on by an
// extension); nullopt when the account is not in the file.
std::optional<data::InterestAccount> findSCSSInterestAccount(dao::Database& db, std::int32_t scssId);

// The interest a payment on `date` may take from account `scssId`: Int_Bal
// and what the quarters since IntDate_Upto earned ("Interest Bal."); 0 for
// an account not in the file.
dao::Currency scssInterestAvailable(dao::Database& db, std::int32_t scssId, dao::Date date);

}  // namespace kd::schemes::scss
