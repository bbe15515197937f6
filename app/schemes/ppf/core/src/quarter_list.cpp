/*
 * Turns a quarter number and a year into the quarter's first and last day and its heading.
 */
#include <ppf/quarter_list.h>

#include <kd/data/rules_listcodes.h>

#include <array>

namespace kd::schemes::ppf {

namespace {

// Numbers 1 to 3 give 0 to 2; anything else, 0 included, counts as the last quarter.
int ppfQuarterIndex(std::uint8_t qtrNo) { return qtrNo >= 1 && qtrNo <= 3 ? qtrNo - 1 : 3; }

}  // namespace

std::pair<dao::Date, dao::Date> PPFQuarterDays(std::uint8_t qtrNo, int year)
{
    // Quarter 2 gives index 1 and month 4, so 1 April.
    const dao::Date inside = dao::Date::fromYmd(year, ppfQuarterIndex(qtrNo) * 3 + 1, 1);
    return {data::rules::QuarterStart(inside), data::rules::QuarterEnd(inside)};
}

std::string PPFQuarterHeading(std::uint8_t qtrNo, int year)
{
    static constexpr std::array<const char*, 4> kTexts{"Jan - Mar", "Apr - Jun", "Jul - Sep", "Oct - Dec"};
    return kTexts[static_cast<std::size_t>(ppfQuarterIndex(qtrNo))] + std::to_string(year);
}

}  // namespace kd::schemes::ppf
