#pragma once
// Rates by effective date: the row of a rate table in force on a date, and
// the look-ups built on it that forms, views and report classes call
// (commission and incentive amounts, NSC/KVP maturity dates and values, the
// RD maturity value, the MIS interest due, the TDS rate).
//
// Every look-up orders the rows by their effective date, never by the order
// they happen to be stored in; among rows of one date the one stored last
// wins. Dates compare by calendar day. Nothing is cached: each call reads
// the rates database (gdbRates unless another is given). Database errors
// (a missing table or field, a closed file) reach the caller.

#include <kd/data/databases.h>

#include <dao/dao.h>
#include <dao/rowvalues.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kd::data::rules {

// ---- the row in force -------------------------------------------------------

// The row of `table` in force on `date`: the latest `dateField` on or before
// it. `where` may narrow the rows further ("Month = ?"), its '?' marks taking
// `params`. nullopt when no row is dated on or before `date`.
std::optional<dao::RowValues> RateRowInForce(const std::string& table, const std::string& dateField, dao::Date date,
                                             const std::string& where = {},
                                             const std::vector<dao::Variant>& params = {},
                                             dao::Database& db = gdbRates);

// While one lives (on this thread), RateRowInForce answers a look-up made
// before in its lifetime from the row it read then. For the length of one
// posting's transaction: that holds the rates file's read lock, so no other
// writer can change a rate in between, and a posting writes no rates itself.
class RateRowsHeld {
public:
    RateRowsHeld();
    ~RateRowsHeld();
    RateRowsHeld(const RateRowsHeld&) = delete;
    RateRowsHeld& operator=(const RateRowsHeld&) = delete;

private:
    friend std::optional<dao::RowValues> RateRowInForce(const std::string&, const std::string&, dao::Date,
                                                        const std::string&, const std::vector<dao::Variant>&,
                                                        dao::Database&);
    std::map<std::string, std::optional<dao::RowValues>> rows_;
    RateRowsHeld* outer_;
};

// The same, except that a date before every row gets the earliest row (the
// commission tables' rule: the first rate known applies to earlier
// deposits). nullopt only for an empty table.
std::optional<dao::RowValues> RateRowInForceOrFirst(const std::string& table, const std::string& dateField,
                                                    dao::Date date, dao::Database& db = gdbRates);

// `ratePercent` % of `amount`, exact to the ten-thousandth (halves to even).
// The rate is taken to four decimals, as the rate forms enter it, so a rate
// kept in single precision (8.7 read back as 8.6999998) counts as written.
dao::Currency PercentOf(dao::Currency amount, double ratePercent);

// A rate kept in single or double precision, to the ten-thousandth it was
// entered with.
std::int64_t rateUnits(double ratePercent);

// num / den rounded half up (a negative half goes up too); den > 0.
std::int64_t divideHalfUp(__int128 num, __int128 den);

// num / den rounded half to even; den > 0.
std::int64_t divideHalfEven(__int128 num, __int128 den);

// ---- commission and incentive amounts --------------------------------------
// Each gives the commission or incentive on `amount` at the rate in force on
// `date`; 0 for an empty table.

enum class CommRate { Commission, Incentive };

// The one look-up behind the named ones below: the scheme's commission table
// and columns as its description names them, a date before every row taking
// the earliest row where the description says so. 0 for an unknown scheme
// or one without such a table or column.
dao::Currency SchemeCommAmount(std::uint8_t scheme, CommRate rate, dao::Date date, dao::Currency amount);

// One scheme's commission or incentive rates read once, for a caller that
// asks about many days: amountOn gives what SchemeCommAmount gives for the
// same day and amount, without a look-up a day.
class SchemeCommRates {
public:
    SchemeCommRates(std::uint8_t scheme, CommRate rate, dao::Database& db = gdbRates);
    dao::Currency amountOn(dao::Date date, dao::Currency amount) const;
    // The rate (percent) amountOn takes for that day; 0 when none is in force.
    double rateOn(dao::Date date) const;

private:
    std::vector<std::pair<dao::Date, double>> rows_;  // by date, then as stored
    bool firstForEarlier_ = false;
};
//
// NSC/KVP, RD and PPF: a date before every row takes the earliest row's rate.
// scheme 2 or less reads the NSC table, anything else the KVP table.
dao::Currency GetNKICommRate(dao::Date date, std::int16_t scheme, dao::Currency amount);
dao::Currency GetRDCommRate(dao::Date date, dao::Currency amount);
dao::Currency GetRDIncvRate(dao::Date date, dao::Currency amount);
dao::Currency GetNSCIncvRate(dao::Date date, dao::Currency amount);
// Rounded to whole rupees, halves to the even rupee (12.50 gives 12).
dao::Currency GetPPFCommRate(dao::Date date, dao::Currency amount);
// A scheme's commission as its named look-up above gives it, from the amount
// at its rate (PPF's rounded to the rupee, the others' as they are).
dao::Currency CommissionRounded(std::uint8_t scheme, dao::Currency atRate);
dao::Currency GetPPFIncvRate(dao::Date date, dao::Currency amount);
// TD, MIS and SCSS: a date before every row gives 0.
dao::Currency GetFDCommRate(dao::Date date, dao::Currency amount);
dao::Currency GetFDIncvRate(dao::Date date, dao::Currency amount);
dao::Currency GetMISCommRate(dao::Date date, dao::Currency amount);
dao::Currency GetMISIncvRate(dao::Date date, dao::Currency amount);
dao::Currency GetSCSSCommRate(dao::Date date, dao::Currency amount);
dao::Currency GetSCSSIncvRate(dao::Date date, dao::Currency amount);

// The day whose incentive rate a year's business earns in the views that
// state a financial year's incentive: its last day (31 March), so a year
// earns at one rate even when the rate changed during it. Maintenance and
// the challans price a quarter at its own last day instead.
dao::Date IncentiveRateDay(dao::Date day);
// The same for the financial year ending in `endYear`.
dao::Date IncentiveRateDayOfYear(int endYear);

// The RD commission rate (percent) in force on `date`; a date before every
// row takes the earliest row's rate; 0 for an empty table.
float GetRDCommRate2(dao::Date date);
// The TDS rate (percent) in force on `date`; 0 when none is.
dao::Currency GetTDSRate(dao::Date date);

// The tax deducted at source from an agent's commission, as the TDS_Rate row
// in force on a day states it. Every window that works out TDS takes the rate,
// the cess and the threshold from here and keeps only its own rounding.
struct TdsTerms {
    dao::Date from;           // the row's first day; zero when no row is in force
    dao::Currency rate;       // percent of the commission
    dao::Currency cessRate;   // education cess, percent of the tax
    dao::Currency threshold;  // the financial year's income up to which nothing is deducted

    bool inForce() const { return !from.isZero(); }
    // The tax and its cess as one rate: 10 % with 3 % cess deducts 10.30 %.
    dao::Currency rateWithCess() const;
    // rate % of `amount`, to the ten-thousandth (halves to even).
    dao::Currency taxOn(dao::Currency amount) const;
    // The cess on a tax, to the ten-thousandth.
    dao::Currency cessOn(dao::Currency tax) const;
    // The tax with its cess: what is deducted from `amount`.
    dao::Currency deductedOn(dao::Currency amount) const;
    // A financial year bears tax only when its income is above the threshold.
    bool taxesYearOf(dao::Currency yearIncome) const { return yearIncome > threshold; }
};
// The terms in force on `date`; all zero (not inForce) before the first row.
TdsTerms TdsTermsOn(dao::Date date, dao::Database& db = gdbRates);

// ---- NSC and KVP certificates ----------------------------------------------
// scheme 2 is NSC (a term of 10 on entry reads the 10-year NSC table),
// anything else KVP (the term passed in does not matter).

// The maturity date of a certificate bought on `purchase`; `term` comes back
// as the table's years rounded to whole years (halves to even). No row in
// force (or a KVP row of 0 years) tells the user "Invalid purchase Date" and
// gives the zero date; the term is then left alone (0 for that KVP row).
dao::Date GetNKIIntRate(dao::Date purchase, std::int16_t scheme, std::int16_t& term);
// The maturity value of a certificate of `denomination`, rounded to a whole
// number (halves to even). No row in force tells the user "Invalid Purchase
// date" and gives 0.
float GetNKIMatValue(dao::Date purchase, float denomination, std::int16_t scheme, std::int16_t term);

// ---- RD and MIS --------------------------------------------------------------

// The maturity value of an RD account of `instalment` a month, by the
// RDIntRates row in force on `date` (its value of Rs 10 a month scaled);
// 0 when no row is in force or `maturity` lies more than 5 calendar years
// (by year number) after `date`. Callers cut it to whole rupees.
dao::Currency GetRDRate(dao::Date date, dao::Currency instalment, dao::Date maturity);

// The MIS interest due on `deposit` for the monthly payouts after `from` up
// to `to` (a zero `from` means the opening date), never past maturity, at the
// rate in force on the opening date. A payout that falls on a holiday is made
// on the working day before it, so it counts when that day is on or before
// `to`. Each month's interest is rounded to the nearest rupee (a half going
// up) as the post office pays it; 0 when no payout is due or no rate is in
// force. The payouts are MISPayoutsCovered's less those due on or before
// `from`, so a drawing pays exactly the months MISIntUptoDate moves over.
dao::Currency GetMISRate(dao::Date opening, dao::Currency deposit, dao::Date to, dao::Date from);
// The same at `rate` (percent a year), the rate in force on the opening
// date: for a run that holds the rates (held_rates.h).
dao::Currency MISInterestAtRate(double rate, dao::Date opening, dao::Currency deposit, dao::Date to, dao::Date from);

// How many monthly payouts of an account opened on `opening` a drawing on
// `day` covers: payout k falls due k calendar months after the opening (a
// day the month lacks falls on its last day); those due on or before `day`,
// and the next one too when it falls on a holiday and is paid on or before
// `day`; never more than the term's. The last falls due the day after the
// maturity date, but the maturity date itself has served the term and covers
// it (TermServed). 0 before the first.
int MISPayoutsCovered(dao::Date opening, dao::Date day);
// The payouts after `from` (zero: the opening) up to `to`, plus the next one
// when it falls on a holiday and is paid on or before `to`: the months
// GetMISRate pays for, and none past maturity.
int MISMonthsDue(dao::Date opening, dao::Date to, dao::Date from);
// The first payout after `from` (zero: the opening); the zero date once the
// term has none left.
dao::Date MISNextPayout(dao::Date opening, dao::Date from);

// Moves a due date back over post-office holidays by the holiday calendar
// (holiday_calendar.h) and tells whether `tranDate` is on or after the moved
// date; without a calendar no day is a holiday and the answer is whether
// `tranDate` is on or after `dueDate`.
bool StepBackHoliday(dao::Date& dueDate, dao::Date tranDate);

// The MIS term in whole years of an account opened on `opening`: 6 for
// deposits before 01/12/2011, 5 from then on; the rule the MIS package
// installs in the scheme table (scheme_table.h) in its place.
int MISTermYears(dao::Date opening);

}  // namespace kd::data::rules
