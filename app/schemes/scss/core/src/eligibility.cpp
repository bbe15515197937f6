/*
 * Decides who may open an SCSS account and for how much. The age rule works on the dates it is
 * given, while the multiple and the ceiling come from the deposit rule in force on the start date,
 * so an older account is judged by the rule of its time. Amount refusals are texts, nullopt
 * meaning accepted.
 */
#include <scss/eligibility.h>

#include <kd/data/amount_words.h>
#include <kd/data/deposit_rules.h>
#include <kd/data/rules_codes.h>

namespace kd::schemes::scss {

dao::Date SCSSFirstStart() { return dao::Date::fromYmd(2004, 8, 2); }

int SCSSAge(dao::Date birth, dao::Date on) { return data::rules::AgeOnDate(birth, on); }

SCSSAgeRuling SCSSAgeRule(dao::Date birth, dao::Date start, std::int16_t citizenType, dao::Date retired)
{
    SCSSAgeRuling r;
    r.age = SCSSAge(birth, start);
    r.citizenType = citizenType;
    // From 60 on, neither the citizen type nor the retirement date matters.
    if (r.age >= 60) return r;
    if (r.age < 55) {
        r.verdict = SCSSAgeVerdict::UnderAge;
        // The ruling also carries a citizen type that fits the age, which may differ from the one
        // passed in.
        r.citizenType = SCSSCitizenType::Retired;
        r.message = "Age less than 55 years are not eligible for Senior Citizen Scheme.";
        return r;
    }
    if (citizenType != SCSSCitizenType::Voluntary && citizenType != SCSSCitizenType::SpecialVoluntary) {
        r.verdict = SCSSAgeVerdict::RetiredUnder60;
        r.citizenType = SCSSCitizenType::Voluntary;
        r.message = "Retired case is not possible for Age between 55 and 60 Years";
        return r;
    }
    // Retired on 10 January, the account may start up to and including 10 April; 11 April is too
    // late.
    if (start.dateOnly() > data::rules::AddMonths(retired.dateOnly(), 3)) {
        r.verdict = SCSSAgeVerdict::LateAfterRetiring;
        r.message =
            "You are not eligible to opening an Account under Senior Citizen Scheme\n"
            "Because Account is open only with in the 3 month of the \n"
            "Voluntary Retirement or Special Voluntary Retirement";
    }
    return r;
}

std::int64_t SCSSDepositCeiling(dao::Date start)
{
    return data::rules::DepositRuleOn(data::rules::SchemeCode::SCSS, start)->personMax;
}

std::optional<std::string> SCSSMultipleRefusal(dao::Date start, dao::Currency amount)
{
    const std::int64_t multiple = data::rules::DepositRuleOn(data::rules::SchemeCode::SCSS, start)->multiple;
    const std::int64_t rupees = amount.roundedBankers(0).units() / dao::Currency::Scale;
    // With a multiple of 1,000, an amount of 15,500 leaves 500 and is refused; zero or less is
    // refused too, although zero leaves no remainder.
    if (amount > dao::Currency() && rupees % multiple == 0) return std::nullopt;
    return "Denomination must be in multiple of " + std::to_string(multiple);
}

std::optional<std::string> SCSSCeilingRefusal(dao::Date start, dao::Currency amount)
{
    return data::rules::DepositCeilingRefusal(SCSSDepositCeiling(start), amount);
}

}  // namespace kd::schemes::scss
