#pragma once
// What the schemes paying interest out (MIS, SCSS) share in the generator:
// their day-by-day history replayed in date order (an account is opened,
// the interest schedule run for the accounts due, an account extended or
// closed), each step with the program's clock at its date, a few hundred
// rows to a transaction; and the services their postings call on.

#include "gen_context.h"

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rules_post_interest.h>
#include <schemes/sis_postings.h>

#include <dao/clock.h>
#include <dao/format.h>
#include <dao/dao.h>

#include <QCoreApplication>

#include <algorithm>
#include <filesystem>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

namespace kd::gen {

// A drawing marks the standing instructions' dues and reads the published
// rates: a program has both once its modules are started and the agency is
// open.
class InterestPostingServices {
public:
    InterestPostingServices()
    {
        if (!data::rules::sisDueMarking()) schemes::sis::installSISDueMarking();
        OpenAgencyRates();
    }
};

// The post offices among the agency's branches (the generator's own and the
// file's post-office rows): MIS and SCSS are post-office accounts.
inline std::vector<std::int16_t> PostOfficeBranches()
{
    std::vector<std::int16_t> out;
    dao::Recordset rs = gdbCommon.openRecordset(
        "SELECT Brnc_Sno FROM BranchMaster WHERE Brnc_NameD IS NULL OR Brnc_NameD = '' OR Brnc_NameD = ? ORDER BY Brnc_Sno",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {std::string("Post Office")});
    for (; !rs.eof(); rs.moveNext()) out.push_back(static_cast<std::int16_t>(rs.field(0).value().toLong()));
    rs.close();
    if (out.empty()) throw std::runtime_error("the agency has no post-office branch");
    return out;
}

// One step of an account's history. Steps of a day go in kind order (an
// account is opened before the day's schedule, extended before it is paid,
// closed after it).
struct GenStep {
    enum Kind { Open = 0, Extend = 1, Schedule = 2, Close = 3 };
    dao::Date date;
    Kind kind = Open;
    std::size_t account = 0;           // Open, Extend, Close: the account's place in the plan
    std::vector<std::size_t> accounts;  // Schedule: the accounts it lists
};

// Runs the steps in date order, `run` called for each with the clock at its
// date; a commit every `batch` rows or so (a schedule counts its accounts).
inline void ReplaySteps(std::vector<GenStep>& steps, const std::function<void(const GenStep&)>& run,
                        std::size_t batch = 200)
{
    std::stable_sort(steps.begin(), steps.end(), [](const GenStep& a, const GenStep& b) {
        if (a.date != b.date) return a.date < b.date;
        return a.kind < b.kind;
    });
    dao::Workspace ws = gdbPos.workspace();
    std::size_t next = 0;
    while (next < steps.size())
        dao::inTransaction(ws, [&] {
            std::size_t weight = 0;
            while (next < steps.size() && weight < batch) {
                const GenStep& s = steps[next++];
                dao::ClockScope clock(s.date);
                run(s);
                weight += std::max<std::size_t>(1, s.accounts.size());
            }
        });
}

// The months from `from` (a month of day `day`, that day or the month's
// last) while before `before`.
inline std::vector<dao::Date> MonthlyDates(dao::Date from, int day, dao::Date before)
{
    std::vector<dao::Date> out;
    for (int k = 0;; ++k) {
        const int m0 = from.year() * 12 + (from.month() - 1) + k;
        const int y = m0 / 12, m = m0 % 12 + 1;
        const dao::Date first = dao::Date::fromYmd(y, m, 1);
        const int last = dao::dateAdd("d", -1, dao::dateAdd("m", 1, first)).day();
        const dao::Date d = dao::Date::fromYmd(y, m, std::min(day, last));
        if (!(d < before)) break;
        if (!(d < from)) out.push_back(d);
    }
    return out;
}

}  // namespace kd::gen
