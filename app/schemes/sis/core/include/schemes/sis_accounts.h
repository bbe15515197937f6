#pragma once
// What the relationship grid needs of the accounts: an individual's running
// accounts of one scheme, the key a grid row is held under, the amount the
// balancing SB or SELF row takes, and the effective period the rows give.

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kd::schemes::sis {

inline constexpr std::uint8_t kSisSB = 1;
inline constexpr std::uint8_t kSisRD = 5;
inline constexpr std::uint8_t kSisMIS = 8;
inline constexpr std::uint8_t kSisSELF = 10;

// Day `day` of the month, or its last day when the month is shorter.
dao::Date SISDayIn(int year, int month, int day);

// "MIS", "RD", "SB", "SELF" (any case) -> its code; 0 for anything else.
std::uint8_t SISTypeCode(const std::string& typeText);

// One running account an individual may bring into a relationship.
struct SISAccountChoice {
    std::uint8_t accountType = 0;  // the scheme it is of
    std::string accountNo;         // Acnt_No
    dao::Currency amount;          // MIS: a month's interest; RD: the instalment; SB: 0
    dao::Date openDate;            // Open_Date (SB: Start_Date)
    dao::Date maturity;            // Mat_Date (SB: none)
    std::int16_t brncSno = 0;
};

// The individual's accounts of status 1 (passed; an extended one too) in the
// table's own order. A SELF row looks at RD, then MIS, then SB accounts.
std::vector<SISAccountChoice> SISAccountsOf(std::uint8_t rowType, std::int32_t indvSno, dao::Database& db = kd::gdbPos);

// A grid row's key: its type and account, kept apart by a separator so that
// no two rows of different types or accounts can share one.
std::string SISRowKey(std::uint8_t accountType, const std::string& accountNo);

// What the balancing row receives and deposits so that the other rows'
// totals balance; never negative.
struct SISBalance {
    dao::Currency received;
    dao::Currency deposited;
};
SISBalance SISBalancingAmounts(dao::Currency othersReceived, dao::Currency othersDeposited);

// One filled row as the period is worked out from it.
struct SISPeriodRow {
    std::uint8_t accountType = 0;
    std::string openDate;  // "dd/mm"
    std::string maturity;  // "mm/yyyy"
};
// Effective from: the smallest opening day of the MIS rows in the month of
// the relationship date (none: the first row's opening in that year).
// Effective upto: the smallest opening day of all rows in the earliest
// maturity month. A day the month lacks becomes its last day. Nullopt parts
// when the rows do not give them.
struct SISPeriod {
    std::optional<dao::Date> from;
    std::optional<dao::Date> upto;
};
SISPeriod SISPeriodOf(const std::vector<SISPeriodRow>& rows, dao::Date relationshipDate);

}  // namespace kd::schemes::sis
