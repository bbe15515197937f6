#pragma once
// The periods the agent's business is reckoned by: a calendar month, a
// calendar quarter, a financial year (1 April to 31 March), their names as
// the lists offer them, and the SQL that narrows a date column to one of
// them or sums an amount over the four quarters of a year.

#include <dao/dao.h>
#include <dao/querydesc.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kd::data {

// Both days count.
struct Period {
    dao::Date first, last;
};

// "January" ... "December" and "April-June" ... "January-March", as listed.
const std::vector<std::string>& periodMonthNames();
const std::vector<std::string>& periodQuarterNames();
// "January" ... "December" and "Jan" ... "Dec" of month 1 to 12; "" for another number.
std::string fullMonthName(int month);
std::string shortMonthName(int month);

// The whole month (1 to 12) of `year`; nullopt for another month number.
std::optional<Period> monthPeriod(int month, int year);
// Quarter 1 "April-June" ... 4 "January-March", all within the calendar
// year `year`; nullopt for another number.
std::optional<Period> quarterPeriod(int quarter, int year);
// "2010 - 2011": 1 April 2010 to 31 March 2011.
std::string finYearLabel(dao::Date date);
// The year a label starts in; nullopt for a text not of the listed form
// (four digits, " - ", the next year).
std::optional<int> finYearOfLabel(const std::string& label);
std::optional<Period> finYearPeriod(int firstYear);
// The financial years from the one holding `earliest` to the one holding
// `latest`, ascending.
std::vector<std::string> finYearLabels(dao::Date earliest, dao::Date latest);

// The earliest and latest value of the date column `First`/`Last` that
// `spanSql` ("SELECT Min(..) AS First, Max(..) AS Last FROM ..") yields;
// nullopt when it finds no row.
std::optional<Period> dateSpan(dao::Database& db, const std::string& spanSql, const dao::QueryParams& params = {});

// Narrows rows to `column` within `period` (both days whole, whatever time a
// date carries) and, when given, to `agentColumn` = `agent`; with no period,
// to nothing. Parameters are named after `prefix`.
void addPeriodCondition(std::string& where, dao::QueryParams& params, const std::string& column,
                        const std::optional<Period>& period, const std::string& agentColumn = {},
                        std::optional<std::int32_t> agent = std::nullopt, const std::string& prefix = "Prd");

// The four quarters of a financial year as rows QNo (1 to 4), Quarter
// (" April - June", " July - Sept", " Oct -  Dec", " Jan - March"), QFrom and
// Deposit: the sum of `amount` over the rows of `table` (alias t) whose
// `dateColumn` lies in the quarter and that meet `condition` ("" for all),
// of one agent's alone when addYearQuarterParams names one.
std::string yearQuartersSql(const std::string& table, const std::string& dateColumn, const std::string& amount,
                            const std::string& agentColumn, const std::string& condition = {});
// The parameters of that query for the year starting in `firstYear` (none:
// four empty quarters) and the agent (none: every agent's rows).
void addYearQuarterParams(dao::QueryParams& params, std::optional<int> firstYear, std::optional<std::int32_t> agent);

// What a period's rows earn, each at the rate in force on its own date.
struct PeriodCommission {
    long rows = 0;
    dao::Currency amount;      // deposited
    dao::Currency commission;  // rounded to whole rupees, a half to the even rupee
};
// Walks the rows of `rowsSql` narrowed by `where` (over its column names),
// adding up `amountColumn` and what `rateOf` gives for each row's
// `dateColumn` and amount; only the total is rounded here.
PeriodCommission commissionOfRows(dao::Database& db, const std::string& rowsSql, const std::string& dateColumn,
                                  const std::string& amountColumn, const std::string& where,
                                  const dao::QueryParams& params,
                                  const std::function<dao::Currency(dao::Date, dao::Currency)>& rateOf);

}  // namespace kd::data
