/*
 * Supplies values for printed forms: a minor test, a count of financial years, and text padded to
 * a width.
 */
#include <ppf/form_fields.h>

#include <ppf/ledger_rules.h>

#include <kd/data/rules_codes.h>
#include <kd/data/rules_lookups.h>

#include <cstdint>

namespace kd::schemes::ppf {

bool IsMinorOn(dao::Date birth, dao::Date on) { return data::rules::AgeOnDate(birth, on) < 18; }

int FormYearCount(dao::Date passDate, dao::Date on)
{
    // Dates in the same financial year give 0, and a date in the next gives 1.
    return FinYearEndYear(on) - FinYearEndYear(passDate);
}

std::string FormCentred(bool blank, const std::string& value, int width)
{
    auto w = static_cast<std::int16_t>(width);
    return data::modNSC_Get::AlignText(blank, value, w, false);
}

std::string FormLeft(bool blank, const std::string& value, int width)
{
    if (blank) return FormCentred(true, value, width);
    const auto size = static_cast<int>(value.size());
    // A value wider than the field is returned whole, not cut.
    return size >= width ? value : value + std::string(static_cast<std::size_t>(width - size), ' ');
}

}  // namespace kd::schemes::ppf
