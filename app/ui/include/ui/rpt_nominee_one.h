#pragma once
// The nominee report of one account: its named nominees, one line each with
// the account, its holder and the period, and what Ok of its form starts
// (the account of the holder's grid, printed when one is picked).

#include <ui/rpt_nominee.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kd::ui {

// What one scheme's report has of its own; the accounts table, its id column
// and the report number are the scheme table's.
struct OneAccountNomineeDesc {
    std::uint8_t scheme = 0;
    std::string caption;
    std::vector<std::string> accountColumns;           // the account's own columns the layout reads
    std::vector<quillon::RptDescToken> accountTokens;  // their items, after the shared ones
    bool reportDate = false;                           // RPTDATE: the day it runs
};

// oneAccountNomineeRows of the scheme, RPTDATE where asked, the items of
// appendOneAccountNomineeTokens, then the scheme's own.
quillon::RptDescription oneAccountNomineeDescription(const OneAccountNomineeDesc& desc);

// The report's one condition: always the one account, whatever its number.
void oneAccountNomineeCondition(RptFilter& f, std::uint8_t scheme, std::int32_t account);

// Ok of the form: nothing without a ticked account in `grid`; else report
// class `R` with the holder of `holder` (its GetIndvCode) and the first
// ticked account (its `Account`). With `oneReport` the opening keeps one
// report for every run; else each run prints a new one.
template <class R, std::int32_t R::*Account>
RptStart oneAccountNomineeStart(std::string grid, std::string holder, bool oneReport = false)
{
    auto kept = std::make_shared<std::shared_ptr<R>>();
    return [kept, grid = std::move(grid), holder = std::move(holder), oneReport](RptRequest& request) {
        const auto& picked = request.values.ticked(grid);
        if (picked.empty()) return;
        if (!oneReport || !*kept) *kept = std::make_shared<R>();
        (*kept)->GetIndvCode = request.values.code(holder, -1);
        (**kept).*Account = static_cast<std::int32_t>(picked.front().toLong());
        request.print(*kept);
    };
}

}  // namespace kd::ui
