/*
 * Turns quarter, four-month period and month numbers into month lists and English labels. A period
 * number out of range falls back to the last period, while a month out of range loses its name.
 */
#include <rd/month_periods.h>

#include <array>

namespace kd::schemes::rd {
namespace {

constexpr std::array<const char*, 12> kRdMonthNames{"January", "February", "March",     "April",   "May",      "June",
                                                   "July",    "August",   "September", "October", "November", "December"};

int rdPeriodNumber(RDPeriodKind kind, int number)
{
    // Quarter 0 or 5 becomes 4, and four-month period 4 becomes 3, so the label arrays below are
    // not read past their end.
    const int last = kind == RDPeriodKind::Quarter ? 4 : 3;
    return number >= 1 && number <= last ? number : last;
}

}  // namespace

std::vector<int> RDPeriodMonths(RDPeriodKind kind, int number)
{
    const int size = kind == RDPeriodKind::Quarter ? 3 : 4;
    // Four-month period 2 starts at (2 - 1) * 4 + 1 = 5 and so runs from May to August.
    const int first = (rdPeriodNumber(kind, number) - 1) * size + 1;
    std::vector<int> months;
    for (int m = first; m < first + size; ++m) months.push_back(m);
    return months;
}

std::string RDPeriodLabel(RDPeriodKind kind, int number)
{
    static constexpr std::array<const char*, 4> quarters{"Jan - Mar", "Apr - Jun", "Jul - Sep", "Oct - Dec"};
    static constexpr std::array<const char*, 3> fourMonths{"Jan - April", "May - Aug", "Sept - Dec"};
    const int n = rdPeriodNumber(kind, number);
    return kind == RDPeriodKind::Quarter ? std::string("Quarter : ") + quarters[n - 1]
                                         : std::string("Four Month Period : ") + fourMonths[n - 1];
}

std::string RDMonthName(int month) { return month >= 1 && month <= 12 ? kRdMonthNames[month - 1] : ""; }

std::string RDMonthYearText(int month, int year)
{
    if (month < 1 || month > 12) return std::to_string(year);
    return std::string(kRdMonthNames[month - 1]) + " " + std::to_string(year);
}

std::string RDMonthColumnText(int month, int year)
{
    if (month < 1 || month > 12) return {};
    // The second remainder keeps a negative year within 0 to 99. January 2005 gives 5 and reads
    // "Jan'05".
    const int yy = ((year % 100) + 100) % 100;
    return std::string(kRdMonthNames[month - 1]).substr(0, 3) + "'" + (yy < 10 ? "0" : "") + std::to_string(yy);
}

}  // namespace kd::schemes::rd
