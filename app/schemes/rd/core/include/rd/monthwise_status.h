#pragma once
// The accounts the RD month-wise status window lists for its ledger prints:
// the agency's RD accounts narrowed by holder, family, city and locality or
// branch and account, and optionally to accounts with transactions in a date
// range or with an irregular amount. Every value is bound.

#include <rd/agency_rules.h>
#include <rd/holder_lists.h>

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::rd {

struct RDMonthWiseFilter {
    // -1 (or 0): not chosen.
    std::int32_t family = -1;
    std::int32_t subscriber = -1;
    std::int32_t city = -1;
    std::int32_t locality = -1;
    std::int32_t branch = -1;
    std::int32_t account = -1;  // RD_IdNo; narrows only together with a branch
    dao::Date from, upto;       // transaction dates, inclusive; zero: open
    bool irregular = false;     // accounts with a transaction with an irregular amount
    RDAgencyRules agency;       // group mode: the agency's accounts only
};

struct RDMonthWiseAccount {
    std::int32_t rdId = 0;
    std::string name;  // Indv_Name
    std::string cardNo;
    std::string acntNo;
    dao::Currency deno;
    dao::Date passDate;  // zero: none
};

// Every status; ordered by the holder's Indv_NmPst (then the account).
std::vector<RDMonthWiseAccount> RDMonthWiseAccounts(const RDMonthWiseFilter& filter, dao::Database db = gdbPos);
// `count` of them from the `first` (from 0) on, in that order: a page of a long list.
std::vector<RDMonthWiseAccount> RDMonthWiseAccounts(const RDMonthWiseFilter& filter, int first, int count,
                                                    dao::Database db = gdbPos);
// How many RDMonthWiseAccounts gives.
int RDMonthWiseAccountCount(const RDMonthWiseFilter& filter, dao::Database db = gdbPos);

// ---- the ledger print ----------------------------------------------------------

// One ticked account as the ledger print heads it; its transactions follow
// it, read in date order, with the ledger's standing (rd/ledger.h) worked
// out as they are read.
struct RDLedgerPrintAccount {
    std::string groupKey;   // keeps a group's accounts together
    std::string groupName;  // the group's heading
    std::int32_t rdId = 0;
    std::string indvName, indvNmPst, acntNo, cardNo;
    dao::Currency deno;
    dao::Date passDate;  // zero: none
};

// The accounts `rdIds` that have a transaction (of any type or date,
// dishonoured too), grouped as `g` asks (headings "<holder's name with
// post>", "<family's name with post>", "City : <city> Locality :
// <locality>", "<branch>"), then by account number. A holder without the
// family, city or locality grouped by stays, under a heading without it.
// Only the accounts are sorted, never their transactions.
std::vector<RDLedgerPrintAccount> RDLedgerPrintAccounts(const std::vector<std::int32_t>& rdIds, RDListGrouping g,
                                                        dao::Database db = gdbPos);

}  // namespace kd::schemes::rd
