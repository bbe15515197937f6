#pragma once
// The post office's published deposit limits by date: the multiple a deposit
// is made in, the least it may be and the most it, or one person, may hold. One dated row per change, per
// scheme; the schemes' checks read the row in force on the start date and
// keep no figures of their own.

#include <dao/value.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kd::data::rules {

struct DepositRule {
    std::uint8_t scheme = 0;   // SchemeCode
    dao::Date from;            // the first start date it applies to
    std::int64_t multiple = 0; // deposits in whole multiples of this (rupees)
    // MIS: the most one person may hold in all, a single account
    // counted whole and their share of each joint one. SCSS: the most one
    // account may take.
    std::int64_t personMax = 0;
    // The most one joint account may hold (0: the scheme has no joint limit).
    std::int64_t jointMax = 0;
    // The least deposit (rupees; 0: none besides the multiple). RD: the
    // monthly instalment.
    std::int64_t minimum = 0;
};

// The row of `scheme` in force for a deposit started on `start`; a start
// before the scheme's first row takes that row. nullptr for a scheme with no
// rows.
const DepositRule* DepositRuleOn(std::uint8_t scheme, dao::Date start);

// Why `amount` is more than a ceiling of whole lakhs allows: "Denomination
// Can't be more than 15,00,000 (Fifteen Lakh)"; none when it is not.
std::optional<std::string> DepositCeilingRefusal(std::int64_t ceiling, dao::Currency amount);

}  // namespace kd::data::rules
