#pragma once
// The months of the RD month-wise lists: a calendar quarter or a four-month
// period of a year, and the texts their printouts head columns with.

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::rd {

enum class RDPeriodKind : std::uint8_t { Quarter, FourMonth };

// The month numbers (1-12) of quarter 1-4 or four-month period 1-3; a number
// out of range takes the last period, as the period pickers read an unknown
// text.
std::vector<int> RDPeriodMonths(RDPeriodKind kind, int number);

// "Quarter : Jan - Mar" ... "Four Month Period : Sept - Dec".
std::string RDPeriodLabel(RDPeriodKind kind, int number);

// "January" ... "December"; "" out of range.
std::string RDMonthName(int month);

// "March 2024": the month list's heading.
std::string RDMonthYearText(int month, int year);

// "Mar'24": a month column's heading.
std::string RDMonthColumnText(int month, int year);

}  // namespace kd::schemes::rd
