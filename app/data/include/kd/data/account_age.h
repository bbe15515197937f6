#pragma once
// Every scheme's rule tying an account's holding type to its subscriber's
// age: under 18 on the start date the account is a minor's, from 18 it may
// not be. The age is the years completed (a birthday completes a year).

#include <dao/value.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kd::data {

// The subscriber's date of birth from the agency file (gdbAgent): the zero date
// when none is given; none when the subscriber is not on file.
std::optional<dao::Date> SubscriberBirth(std::int32_t indvSno);

struct AgeRuling {
    enum class Verdict {
        UnknownSubscriber,  // "Invalid Subscriber"
        Met,
        MinorOnly,          // under 18 on a type other than the minor's
        MinorNotPossible,   // 18 or over on the minor's type
    };
    Verdict verdict = Verdict::Met;
    std::int16_t type = 0;  // the type the account must take
    std::string message;    // "" when met
};
// The age rule for `type` on an account of `indvSno` started on `start`. A
// subscriber without a birth date meets it whatever the type.
AgeRuling AccountAgeRule(std::int32_t indvSno, dao::Date start, std::int16_t type);
// The type a subscriber just chosen takes, without a message: the minor's
// below 18, a single holder's from 18; none when not on file or undated.
std::optional<std::int16_t> AccountTypeForSubscriber(std::int32_t indvSno, dao::Date start);

}  // namespace kd::data
