#include <kd/data/interest_schedule.h>

#include <unordered_set>

namespace kd::data {

std::vector<std::int32_t> ScheduleRun::tranIds() const
{
    std::vector<std::int32_t> out;
    for (const SchedulePosting& p : postings) out.push_back(p.tranId);
    return out;
}

dao::Currency ScheduleRun::total() const
{
    dao::Currency sum;
    for (const SchedulePosting& p : postings) sum += p.amount;
    return sum;
}

std::string ScheduleRun::skippedText() const
{
    std::string out;
    for (const ScheduleSkip& s : skipped)
        out += (out.empty() ? "" : "\n") + (s.acntNo.empty() ? s.reason : "A/c No. " + s.acntNo + " : " + s.reason);
    return out;
}

std::vector<std::int32_t> scheduleAccountsOnce(const std::vector<std::int32_t>& ids)
{
    // The first of each, in the order listed.
    std::vector<std::int32_t> out;
    out.reserve(ids.size());
    std::unordered_set<std::int32_t> kept;
    kept.reserve(ids.size());
    for (std::int32_t id : ids)
        if (id > 0 && kept.insert(id).second) out.push_back(id);
    return out;
}

}  // namespace kd::data
