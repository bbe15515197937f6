#pragma once
// Paying a purchase out to its holder, at or after its due maturity date or
// before it, and taking that payment back. The payment is written by the
// certificate closure rules (one write transaction each): codes 3 paid out
// early, 6 matured, 0 running in NK_Prematurity, and the same in NK_Status.

#include <nsckvp/records.h>

#include <dao/dao.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kd::schemes::nsckvp {

namespace NkPrematurity {
constexpr std::int16_t Running = 0;
constexpr std::int16_t PreMatured = 3;
constexpr std::int16_t Matured = 6;
}  // namespace NkPrematurity

inline constexpr const char* kBadEncashDate = "Invalid Maturity Date";
inline constexpr const char* kNoEncashAmount = "InValid Maturity";

// "Pre-Mature", "Matured" or "Continue" for an NK_Prematurity code.
std::string nkMaturityStatusText(std::int16_t prematurity);
// Whether the purchase has been paid out (so its payment can be taken back).
bool isEncashed(const NkPurchase& p);

// Why `paid` (none: nothing typed) cannot be the payment date of `p`; "" when it can:
// none or before the issue (kBadEncashDate), after today (data::kMaturityDateAhead).
std::string encashDateRefusal(const NkPurchase& p, std::optional<dao::Date> paid);
// The amount payable on `paid`: the due maturity amount on or after the due
// date; before it the premature table's value for the months held (NSC:
// nothing below 12 whole months, a ten-year NSC by its own table; KVP and IVP
// by the KVP table), rounded to the paisa. 0 when no band covers the months.
dao::Currency proposedEncashment(const NkPurchase& p, dao::Date paid, dao::Database& rates);
// Why paying `amount` on `paid` is refused; "" when it is not.
std::string encashRefusal(const NkPurchase& p, std::optional<dao::Date> paid, dao::Currency amount);

enum class EncashOutcome { Done, PurchaseGone };

// Records the payment; the checks are made again inside (std::runtime_error
// for one that fails, rolled back). A purchase no longer stored writes nothing.
EncashOutcome encashPurchase(dao::Database& db, std::int32_t transSno, dao::Date paid, dao::Currency amount);
// Takes the payment back: the purchase runs again (transferred again when it
// was moved before being paid out).
EncashOutcome undoEncashment(dao::Database& db, std::int32_t transSno);

}  // namespace kd::schemes::nsckvp
