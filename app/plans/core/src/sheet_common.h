#pragma once
// What the sheet builders share: the rate rows and band sets in force, and
// the texts and figures as the sheets print them.

#include <plans/sheet_figures.h>

#include <dao/dao.h>
#include <dao/rowvalues.h>

#include <optional>
#include <string>
#include <vector>

namespace kd::plans::sheet {

inline constexpr const char* kIndianAmount = "##,##,##,##0.00";

// The row of `table` in force on `date` (latest `dateField` on or before it).
std::optional<dao::RowValues> rowInForce(const std::string& table, const std::string& dateField, dao::Date date);
// The band set in force: the rows of the latest `dateField` on or before
// `date`, by `orderField`; empty when no set is dated so early.
std::vector<dao::RowValues> bandsInForce(const std::string& table, const std::string& dateField,
                                         const std::string& orderField, dao::Date date);

double number(const dao::RowValues& row, const char* field);
dao::Currency money(const dao::RowValues& row, const char* field);
// A rate as it was entered (8.7, not 8.6999998), without trailing zeros.
std::string rateText(double rate);
std::string indian(dao::Currency amount, const char* pattern = kIndianAmount);
// Two decimals, no grouping (14490.00).
std::string plain2(dao::Currency amount);
// amount x num / den, to the ten-thousandth (halves to even).
dao::Currency scaled(dao::Currency amount, dao::Currency num, dao::Currency den);
// amount x rate / (100 x parts), to the ten-thousandth (halves to even).
dao::Currency percentPart(dao::Currency amount, double rate, int parts = 1);
dao::Date nextYear(dao::Date d);
dao::Date dmy(int day, int month, int year);
// A refused sheet: no rate in force on the date.
SheetFigures noRate(const std::string& scheme, dao::Date date);

}  // namespace kd::plans::sheet
