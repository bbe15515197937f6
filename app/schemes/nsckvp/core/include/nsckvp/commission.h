#pragma once
// What the agent earns on NSC/KVP purchases: the periods the commission and
// incentive views offer (a calendar month, a calendar quarter, a financial
// year), the purchases of a period, their commission at the rates in force
// on each purchase date, and a year's incentive.

#include <dao/dao.h>
#include <dao/querydesc.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kd::schemes::nsckvp {

// Both days count.
struct NkPeriod {
    dao::Date first, last;
};

// "January" ... "December" and "April-June" ... "January-March", as listed.
const std::vector<std::string>& nkMonthNames();
const std::vector<std::string>& nkQuarterNames();

// The whole month (1 to 12) of `year`; nullopt for another month number.
std::optional<NkPeriod> monthPeriod(int month, int year);
// Quarter 1 "April-June" ... 4 "January-March", all within the calendar
// year `year`; nullopt for another number.
std::optional<NkPeriod> quarterPeriod(int quarter, int year);
// "2010 - 2011": 1 April 2010 to 31 March 2011.
std::string finYearLabel(dao::Date date);
// The year a label starts in; nullopt for a text not of the listed form
// (four digits, " - ", the next year).
std::optional<int> finYearOfLabel(const std::string& label);
std::optional<NkPeriod> finYearPeriod(int firstYear);
// The financial years from the one holding `earliest` to the one holding
// `latest`, ascending.
std::vector<std::string> finYearLabels(dao::Date earliest, dao::Date latest);

// The earliest and latest purchase dates of every agency in the file; nullopt without purchases.
std::optional<NkPeriod> purchaseSpan(dao::Database& db);

// The purchases with their holders, for the commission view. Its rows carry
// Trans_Sno, Indv_NmPst, NK_Type, NK_RegNo, Brnc_Sno, NK_Date, NK_Amount and
// Agnt_Sno; a purchase whose holder is not on file is not among them.
std::string periodPurchasesSql();
// Narrows those rows (by their names above) to `period`, and to `agency` when
// given; with no period, to nothing.
void addPeriodCondition(std::string& where, dao::QueryParams& params, const std::optional<NkPeriod>& period,
                        std::optional<std::int32_t> agency);

struct NkCommission {
    long purchases = 0;
    dao::Currency amount;      // the amounts deposited
    dao::Currency commission;  // rounded to whole rupees, a half to the even rupee
};
// Walks the period's purchases: each earns the commission in force on its own date.
NkCommission commissionOf(dao::Database& db, const std::string& where, const dao::QueryParams& params);

// The quarters of a financial year, each with the sum of its purchases
// (of `agency` alone when given), as four rows QNo, Quarter, QFrom, Deposit.
std::string yearQuartersSql();
void addYearQuarterParams(dao::QueryParams& params, std::optional<int> firstYear, std::optional<std::int32_t> agency);

inline constexpr std::int64_t kNkIncentiveThreshold = 100000;
// The incentive a year's total earns: nothing below 1,00,000; else at the NSC
// incentive rate in force on 31 March of the year's end, rounded to whole
// rupees (a half to the even rupee).
dao::Currency yearIncentive(dao::Currency total, int endYear);

}  // namespace kd::schemes::nsckvp
