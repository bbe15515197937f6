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

// ---- the ledger print ----------------------------------------------------------

// One transaction of a ticked account as the ledger print lists it, with the
// account's ledger standing after it (rd/ledger.h): its balance and, beside
// it, the withdrawal still owed.
struct RDLedgerPrintRow {
    std::string groupKey;   // keeps a group's rows together
    std::string groupName;  // the group's heading
    std::int32_t rdId = 0;
    std::string indvName, indvNmPst, acntNo, cardNo;
    dao::Currency deno;
    dao::Date passDate;  // zero: none
    std::int32_t tranId = 0;
    dao::Date tranDate;
    dao::Currency tranAmt, irregular, penalty, rebate;
    std::uint8_t tranType = 0;  // RDTran
    std::uint8_t depoBy = 0;    // DepoMode
    std::string chkNo;
    dao::Date chkDate, dishonouredDate;  // zero: none
    bool dishonoured = false;
    dao::Currency balance;
    dao::Currency owed;
};

// Every transaction (of every type and date, dishonoured too) of the
// accounts `rdIds`, grouped as `g` asks (headings "<holder's name with
// post>", "<family's name with post>", "City : <city> Locality :
// <locality>", "<branch>"), then by account number and date. A holder
// without the family, city or locality grouped by stays, under a heading
// without it.
std::vector<RDLedgerPrintRow> RDLedgerPrintRows(const std::vector<std::int32_t>& rdIds, RDListGrouping g,
                                                dao::Database db = gdbPos);

}  // namespace kd::schemes::rd
