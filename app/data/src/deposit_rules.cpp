#include <kd/data/deposit_rules.h>

#include <kd/data/amount_words.h>
#include <kd/data/rules_codes.h>

#include <vector>

namespace kd::data::rules {

namespace {

dao::Date on(int day, int month, int year) { return dao::Date::fromYmd(year, month, day); }

// By scheme, oldest first.
const std::vector<DepositRule>& depositRules()
{
    static const std::vector<DepositRule> rows{
        // MIS: multiples of 6000 at first, 1000 from 18.7.2000, 1500 from
        // 1.9.2007; from the 2019 scheme (12.12.2019) 1000 again. The ceilings
        // of 4.5 lakh single and 9 lakh joint rose to 9 and 15 lakh on 1.4.2023.
        {SchemeCode::MIS, on(15, 8, 1987), 6000, 450000, 900000},
        {SchemeCode::MIS, on(18, 7, 2000), 1000, 450000, 900000},
        {SchemeCode::MIS, on(1, 9, 2007), 1500, 450000, 900000},
        {SchemeCode::MIS, on(12, 12, 2019), 1000, 450000, 900000},
        {SchemeCode::MIS, on(1, 4, 2023), 1000, 900000, 1500000},
        // RD instalments: at least 10 in fives, from the 2019 scheme
        // (12.12.2019) at least 100 in tens. An account keeps the rule of
        // its opening day.
        {SchemeCode::RD, on(1, 4, 1992), 5, 0, 0, 10},
        {SchemeCode::RD, on(12, 12, 2019), 10, 0, 0, 100},
        // SCSS: 15 lakh from the launch, 30 lakh from 1.4.2023.
        {SchemeCode::SCSS, on(2, 8, 2004), 1000, 1500000, 0},
        {SchemeCode::SCSS, on(1, 4, 2023), 1000, 3000000, 0},
    };
    return rows;
}

}  // namespace

const DepositRule* DepositRuleOn(std::uint8_t scheme, dao::Date start)
{
    const dao::Date day = start.dateOnly();
    const DepositRule* found = nullptr;
    for (const DepositRule& r : depositRules()) {
        if (r.scheme != scheme) continue;
        if (!found || r.from <= day) found = &r;
    }
    return found;
}

std::optional<std::string> DepositCeilingRefusal(std::int64_t ceiling, dao::Currency amount)
{
    if (amount <= dao::Currency::fromWhole(ceiling)) return std::nullopt;
    // The ceilings are whole lakhs below a hundred.
    return "Denomination Can't be more than " +
           modLibMisc::FormatIndian(dao::Variant(static_cast<long long>(ceiling)), "##,##,##0") + " (" +
           NumberWordsBelow100(static_cast<int>(ceiling / 100000)) + " Lakh)";
}

}  // namespace kd::data::rules
