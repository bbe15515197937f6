#pragma once
// What a deposit earns or pays back: TD interest (for a payout, the maturity
// value or a premature closure) and the premature payout of an NSC or KVP
// certificate. Each reads the rates database (gdbRates unless another is given) and writes nothing;
// a missing rate row gives 0, database errors reach the caller.
//
// Where the post office's published rules differ from the older working,
// the published rule holds for the dates it covers:
// - TD interest is compounded within the year by the row's mode but paid out
//   every year, so each year earns the same and nothing compounds across
//   years; it is earned only for the years completed, never the whole term
//   up front nor a part year.
// - A TD opened from 01/12/2011 and closed early earns nothing in its first
//   six months, the savings rate for 6 to 11 months, and from one year on the
//   rate of the term it completed less the row's reduction.

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>

namespace kd::data::rules {

// TD interest on `deposit` for an account opened on `opening` with a term of
// `term` years (1 to 5), from `from` (the zero date: the opening) to `to`,
// unrounded; the callers round. `premature` counts a closure on `to`.
// Not premature: the years completed by `to` (FDYearsCompleted), at most
// the term, less those completed by `from` (IntDate_Upto: what the drawings
// already took), each year's interest to the paisa.
double GetFDRate(dao::Date opening, std::uint8_t term, dao::Currency deposit, dao::Date to, dao::Date from,
                 bool premature, dao::Database& db = gdbRates);

// The years of a TD passed on `pass` completed by `to`: year k completes on
// the day before its k-th anniversary, the day the deposit of k years falls
// due (a 29 February pass has 28 February for its anniversary in a common
// year). 0 before the first.
int FDYearsCompleted(dao::Date pass, dao::Date to);

// Whether a TD opened on `opening` closes early under the published rules
// (opened from 01/12/2011): from six months it earns the savings rate.
// Earlier deposits repay the deposit alone before a year is held.
bool FDPrematureByPublishedRule(dao::Date opening);

// Completed years of a deposit opened on `opening` at `closing`: a year is
// complete on the day before its anniversary. -1 when `closing` is before the
// day before the opening.
int CompletedYears(dao::Date opening, dao::Date closing);

// The premature payout of a certificate of `amount` bought on `purchase` and
// encashed on `encashment`, by the band of the premature table in force on
// the purchase date; 0 when no band covers the months held. An NSC pays
// nothing before 12 whole months; a KVP counts at least one month. An NSC of
// `years` 10 (NK_Year) reads the ten-year table, any other the NSC table.
float GetNSCPrematValue(dao::Date encashment, dao::Date purchase, float amount, std::int16_t years = 0,
                        dao::Database& db = gdbRates);
float GetKVPPrematValue(dao::Date encashment, dao::Date purchase, float amount, dao::Database& db = gdbRates);

}  // namespace kd::data::rules
