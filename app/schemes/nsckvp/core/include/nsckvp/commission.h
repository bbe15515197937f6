#pragma once
// What the agent earns on NSC/KVP purchases: the purchases of a period
// (kd/data/periods.h), their commission at the rates in force on each
// purchase date, and a year's incentive.

#include <kd/data/periods.h>

#include <dao/dao.h>
#include <dao/querydesc.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kd::schemes::nsckvp {

// The earliest and latest purchase dates of every agency in the file; nullopt without purchases.
std::optional<data::Period> purchaseSpan(dao::Database& db);

// The purchases with their holders, for the commission view. Its rows carry
// Trans_Sno, Indv_NmPst, NK_Type, NK_RegNo, Brnc_Sno, NK_Date, NK_Amount and
// Agnt_Sno; a purchase whose holder is not on file is not among them.
std::string periodPurchasesSql();

struct NkCommission {
    long purchases = 0;
    dao::Currency amount;      // the amounts deposited
    dao::Currency commission;  // rounded to whole rupees, a half to the even rupee
};
// Walks the period's purchases (those rows narrowed by `where`): each earns
// the commission in force on its own date.
NkCommission commissionOf(dao::Database& db, const std::string& where, const dao::QueryParams& params);

// The quarters of a financial year, each with the sum of its purchases, as
// four rows QNo, Quarter, QFrom, Deposit (data::yearQuartersSql).
std::string yearQuartersSql();

inline constexpr std::int64_t kNkIncentiveThreshold = 100000;
// The incentive a year's total earns: nothing below 1,00,000; else at the NSC
// incentive rate in force on 31 March of the year's end, rounded to whole
// rupees (a half to the even rupee).
dao::Currency yearIncentive(dao::Currency total, int endYear);

}  // namespace kd::schemes::nsckvp
