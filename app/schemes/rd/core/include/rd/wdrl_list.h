#pragma once
// The RD withdrawal list: the withdrawals (transaction type 2) of chosen
// accounts, account by account inside an outer grouping, and the accounts
// that have a withdrawal at all (the list the user ticks from). Both are
// described queries with every value bound.

#include <rd/agency_rules.h>
#include <rd/holder_lists.h>

#include <dao/querydesc.h>
#include <dao/value.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kd::schemes::rd {

// What account `alias` still owes on its withdrawal: the amount outstanding
// plus its interest, 0 for none (either may be Null).
std::string RDWdrlOutstandingSql(const std::string& alias);

// Outer grouping, the lists' own; its key is always an id (subscriber,
// family, city and locality codes, branch), never a name.
using WdrlGrouping = RDListGrouping;

struct WdrlListFilter {
    WdrlGrouping grouping = WdrlGrouping::Subscriber;
    bool byAccountNo = false;  // inside a group: by account number, else by name
    // 0 or less: no filter.
    std::int32_t indv = 0, fmly = 0, city = 0, locality = 0, branch = 0;
    std::string acntNo;        // trimmed; blank: no filter
    dao::Date from, upto;      // withdrawal dates, both included; zero: open
    bool allStatuses = false;  // false: normal accounts (status 1) only
    bool outstandingOnly = false;
    // The ticked accounts; unset: every account the filters let through.
    std::optional<std::vector<std::int32_t>> accounts;
    RDAgencyRules agency;      // group mode: the current agency's accounts only
};

struct RptRows {
    dao::QueryDesc rows;
    dao::QueryParams params;
};

// One row per withdrawal, ordered by the group key (behind the group's name),
// then account and date. Columns besides the tables' own:
//   Grp_Key   the outer group's id as text ("" for holders without one)
//   Grp_Name  its heading ("Family : ..", "City : .. Locality : ..")
//   Acnt_Outstanding  Wdrl_Bal + WdInt_Bal on an account's first row, 0 on
//             the others, so a sum over rows counts each account once.
RptRows wdrlListRows(const WdrlListFilter& f);

// Accounts with a withdrawal (Wdrl_Amt above 0), one row each, as the
// withdrawal form's grid lists them: bound by the form's values Subscriber,
// Family, City, Locality, Branch, AcntNo (Null: any; the account number
// counts only with a branch), OutStanding and Continue (Null: not ticked).
// In group mode only the agency's accounts.
dao::QueryDesc wdrlCandidateQuery(const RDAgencyRules& agency);
// Those values for the filter (its withdrawal dates and ticks aside).
dao::QueryParams wdrlCandidateParams(const WdrlListFilter& f);
inline RptRows wdrlCandidateRows(const WdrlListFilter& f)
{
    return {wdrlCandidateQuery(f.agency), wdrlCandidateParams(f)};
}

// The heading of a grouping's outer group as "Option" names it.
const char* wdrlGroupingName(WdrlGrouping g);

}  // namespace kd::schemes::rd
