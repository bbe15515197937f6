#pragma once
// Who may open an SCSS account and with how much: the depositor's age in
// completed years, the retirement cases between 55 and 60, the first day of
// the scheme and the deposit's multiple and ceiling by the start date. The
// account form's field rules and its checks both ask these, so the age is
// counted one way everywhere.

#include <dao/value.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kd::schemes::scss {

// GENE_HELP type 47, the SCSS account types.
namespace SCSSAcntType {
constexpr std::int16_t Individual = 2;
constexpr std::int16_t WithSpouse = 3;
}  // namespace SCSSAcntType

// GENE_HELP type 46, the depositor's citizen type (Retire_Type).
namespace SCSSCitizenType {
constexpr std::int16_t Retired = 2;
constexpr std::int16_t Voluntary = 3;         // VRS
constexpr std::int16_t SpecialVoluntary = 4;  // SVRS
}  // namespace SCSSCitizenType

inline constexpr std::int16_t kSCSSCodeList_AcntType = 47;
inline constexpr std::int16_t kSCSSCodeList_CitizenType = 46;

// The first start date the scheme takes.
dao::Date SCSSFirstStart();

// The depositor's age on `on`: the years completed since `birth` (a birthday
// completes a year).
int SCSSAge(dao::Date birth, dao::Date on);

enum class SCSSAgeVerdict {
    Met,
    UnderAge,          // under 55: no account
    RetiredUnder60,    // 55 to 59 as plain "Retired": take the voluntary type
    LateAfterRetiring, // 55 to 59 on VRS/SVRS, started past the window after retiring
};
struct SCSSAgeRuling {
    SCSSAgeVerdict verdict = SCSSAgeVerdict::Met;
    int age = 0;
    std::int16_t citizenType = 0;  // the type the account must take (the one given when met)
    std::string message;           // "" when met
};
// The age rule of an account of `citizenType` whose depositor was born on
// `birth`, started on `start`, retired on `retired`: 60 and over open
// whatever the type; 55 to 59 only as voluntary (or special voluntary)
// retirees and within three months of retiring; under 55 never.
SCSSAgeRuling SCSSAgeRule(dao::Date birth, dao::Date start, std::int16_t citizenType, dao::Date retired);

// The deposit's multiple, and the most one account may take on `start`, as
// the dated deposit rules give them (rules::DepositRuleOn); a zero start
// takes the first rule.
std::int64_t SCSSDepositCeiling(dao::Date start);
// Why `amount` cannot be deposited on `start`; none when it can.
std::optional<std::string> SCSSMultipleRefusal(dao::Date start, dao::Currency amount);
std::optional<std::string> SCSSCeilingRefusal(dao::Date start, dao::Currency amount);

}  // namespace kd::schemes::scss
