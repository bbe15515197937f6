#pragma once
// An interest schedule run (MIS, SCSS): one payment date and a list of
// accounts, the interest each has available on the date, and what one run
// paid. A scheme's schedule posts the whole run in one write transaction and
// hands back this record; its printed schedule shows the run as recorded,
// so printing it again pays nothing more.

#include <dao/value.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::data {

// One account as the schedule shows it for a date.
struct ScheduleLine {
    std::int32_t id = 0;  // the account (MIS_IdNo, SCSS_IdNo)
    std::string acntNo;
    std::int32_t indvSno = 0;
    std::int16_t brncSno = 0;
    // The interest available on the date in whole rupees: what a run pays.
    // 0 or below pays nothing.
    dao::Currency amount;
    // The account's withdrawal this would be: its payments so far and one.
    std::int32_t withdrawalNo = 0;
};

// One payment a run posted.
struct SchedulePosting {
    std::int32_t id = 0;
    std::int32_t tranId = 0;  // the payment row written
    std::string acntNo;
    dao::Currency amount;
    std::int32_t withdrawalNo = 0;
};

// An account listed that the run left alone, and why.
struct ScheduleSkip {
    std::int32_t id = 0;
    std::string acntNo;
    std::string reason;
};

struct ScheduleRun {
    dao::Date date;
    // In the order the accounts were listed; an account listed twice once.
    std::vector<SchedulePosting> postings;
    // Accounts the run could pay that had nothing due (listed order).
    std::vector<std::int32_t> nothingDue;
    std::vector<ScheduleSkip> skipped;

    std::vector<std::int32_t> tranIds() const;
    dao::Currency total() const;
    // "A/c No. 12 : reason" of each account left alone, one a line.
    std::string skippedText() const;
};

// The accounts in the order listed, each once (ids of 0 or below left out).
std::vector<std::int32_t> scheduleAccountsOnce(const std::vector<std::int32_t>& ids);

}  // namespace kd::data
