#pragma once
// The commission report across schemes: the business the agency brought in
// over one month or a date range under up to seven schemes, each deposit with
// the commission on it at the rate in force on its own date, and the tax and
// cess the post office will deduct from that commission: those in force on
// its date, none in a year whose income, received and due, stays under the
// yearly threshold (TdsYears::owed). Nothing is stored: the rows are worked
// out for the run and printed from the run's work table.

#include <dao/dao.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kd::commission {

// The schemes in the order their rows are collected and printed.
enum class CommRptScheme : std::uint8_t { KVP, PPF, RD, SCSS, NSC, FD, MIS };
inline constexpr std::array<const char*, 7> kCommRptSchemeNames = {"KVP", "PPF", "RD", "SCSS", "NSC", "FD", "MIS"};
using CommRptSchemes = std::array<bool, 7>;  // ticked, by CommRptScheme

// One month (from its first day to its last) or a date range.
struct CommRptPeriod {
    bool month = true;
    dao::Date from, upto;
    // The calendar month of `anyDay`.
    static CommRptPeriod ofMonth(dao::Date anyDay);
    static CommRptPeriod ofRange(dao::Date from, dao::Date upto);
};

// 1 April of the financial year `today` lies in: January to March belong
// to the year that began the April before.
dao::Date CommRptFinYearStart(dao::Date today);
// The last day of the twelve months from `from` (1 April 2010 gives
// 31 March 2011; 15 July 2010 gives 14 July 2011).
dao::Date CommRptRangeUpto(dao::Date from);

// DepoDate as the report prints it: for a month the day "05-Apr-2010"; for a
// range the month's number from the range's first month, ") " and the month
// ("02) May-2010").
std::string CommRptDepoDateText(const CommRptPeriod& p, dao::Date day);
// "Report Of Month April-2010" or "Report From April-2010 To March-2011".
std::string CommRptReportOf(const CommRptPeriod& p);

// What the form's boxes hold when Ok is pressed.
struct CommRptChoice {
    CommRptSchemes schemes{};
    bool monthOrRangeChosen = true;
    std::uint8_t option = 0;  // 1 Detail Report, 2 Scheme Wise, 3 Summary, 0 none
    bool commission = false, tds = false, depo = false;
    // The period's dates as typed: nullopt when a box holds no valid date.
    std::optional<dao::Date> from, upto;
};
// Every reason the choice cannot run, in the order they are told; none: it
// runs (a first day after the last finds nothing, which the run tells).
std::vector<std::string> CommRptRefusals(const CommRptChoice& c);

// The validity of the agency's appointments for the ticked schemes (KVP,
// RD, PPF, NSC, FD, MIS; SCSS has none): " |KVP-Upto(dd/mm/yyyy)-Certificate(no)| "
// a scheme; empty without an AgentMaster row.
std::string CommRptValidity(dao::Database& common, std::int32_t agency, const CommRptSchemes& schemes);

// One row of the report, as its work table holds it.
struct CommRptRow {
    std::string depoDate;  // CommRptDepoDateText of `day`
    std::string bookNo, receiptNo;
    dao::Currency depoAmt;
    std::string scheme;
    dao::Currency commAmt, tdsAmt, ecAmt;
    std::string poName;  // "" for a branch BranchMaster does not know
    std::optional<dao::Date> dueDate;  // RD only
    dao::Date day;  // the deciding date
};

// The rows of the agency's business in the period under the ticked schemes,
// scheme after scheme, within a scheme by date. The deciding date of every
// scheme is the day the money came in: the deposit (RD deposits only, not
// dishonoured; every PPF deposit) or the opening of a TD, MIS or SCSS
// account, the purchase of a certificate. Branch names are read from
// `common`. Throws dao errors as they come.
std::vector<CommRptRow> CollectCommRptRows(dao::Database& pos, dao::Database& common, std::int32_t agency,
                                           const CommRptPeriod& period, const CommRptSchemes& schemes);

}  // namespace kd::commission
