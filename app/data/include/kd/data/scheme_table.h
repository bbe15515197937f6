#pragma once
// The one table of the schemes: per scheme code its short name and column
// prefix, its account and transaction tables and the columns of an account,
// its rate and commission tables with their columns, its report numbers and
// its certificate column in the agent details. Every list of schemes (names,
// codes, account numbers by id, an agency's deletion, the rate look-ups, the
// kit's scheme reports) reads it. A scheme's package provides the rules only it
// knows (the term of its deposits, how an account number is made).

#include <kd/data/rules_codes.h>

#include <dao/value.h>
#include <kit/services.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kd::data {

// The rules only a scheme's package knows, provided by that package; an
// empty slot: its package has not joined.
// The term in whole years of a deposit opened on `opening`.
struct SchemeTermRule {
    virtual ~SchemeTermRule() = default;
    virtual int termYears(dao::Date opening) = 0;
};
// The account number of account `id`, for a scheme whose accounts carry
// none of their own (no account-number column).
struct SchemeAccountNumbers {
    virtual ~SchemeAccountNumbers() = default;
    virtual std::string accountNumber(std::int32_t id) = 0;
};
kit::ServiceSlot<SchemeTermRule>& misTermRule();
kit::ServiceSlot<SchemeAccountNumbers>& dailyRDAccountNumbers();

// The columns of an account in a scheme's main table ("" where it has none).
struct SchemeAccountColumns {
    const char* subscriber = "";  // the holder's Indv_Sno
    const char* amount = "";      // the deposit
    const char* opening = "";
    const char* maturity = "";  // the maturity date as stored
    const char* maturityAmount = "";  // what the account pays at maturity, as stored
    const char* status = "";
    const char* branch = "";
    const char* passDate = "";      // the day the post office passed the account
    const char* closedOn = "";      // the day it was paid out (matured, prematured, closed)
    const char* closedAmount = "";  // what was paid out then
};

// The columns of a scheme's rate tables ("" where it has none).
struct SchemeRateColumns {
    const char* interestDate = "";  // date in force, interest table
    const char* interest = "";      // the interest rate
    const char* commDate = "";      // date in force, commission table
    const char* commission = "";
    const char* incentive = "";
    // The earliest commission row also covers deposits before it; otherwise
    // such a deposit earns nothing.
    bool commFromFirstRow = false;
};

// The entry dialogs of the scheme's rate lists, through which the rates are
// changed ("" none); the rights guard each by its name.
struct SchemeRateDialogs {
    const char* interest = "";
    const char* commission = "";  // commission and incentive
    const char* premature = "";   // the prematurity table
};

// A scheme's report numbers (0 where it has no such report).
struct SchemeReports {
    std::int16_t list = 0;  // the account (or purchase) list
    std::int16_t nominee = 0;
    std::int16_t ledger = 0;
    std::int16_t maturity = 0;    // matured and due maturity detail
    std::int16_t intimation = 0;  // maturity intimation letters
    std::int16_t interestDue = 0;
};

// The scheme's menus in the main window ("" none). Schemes that share a menu
// (NSC and KVP) name the same one.
struct SchemeMenus {
    const char* place = "";   // its place in the File, Views and Reports menus ("TD", "Daily", ...)
    int order = 0;            // where that place stands among the schemes' (0 none)
    const char* file = "";
    const char* view = "";
    const char* report = "";
    const char* firstItem = "";  // the File menu's first entry
};

struct SchemeInfo {
    Scheme code{};                // as Scheme, Account_Type and NK_Type store it
    const char* name = "";        // the short name ("SB", "Daily A/c", ...)
    const char* prefix = "";      // of the scheme's own tables and columns ("FD", "DlyRD", ...)
    const char* mainTable = "";   // the accounts ("" none: SELF accounts are clients)
    std::vector<const char*> tranTables;  // rows of an account, keyed by its id column
    const char* idColumn = "";    // the account's id in the main table
    const char* acntNoColumn = "";  // "" when accounts have no number of their own
    SchemeAccountColumns columns;
    const char* rateTable = "";     // interest rates ("" none)
    const char* commTable = "";     // commission and incentive rates ("" none)
    SchemeRateColumns rates;
    SchemeRateDialogs rateDialogs;
    SchemeReports reports;
    const char* certificateColumn = "";  // the agent's certificate in AgentMaster ("" none)
    const char* tranIdColumn = "";       // the account's id in its transaction tables
    // Status codes of an account paid out: matured, prematured, expired.
    std::vector<std::int16_t> closedStatuses;
    SchemeMenus menus;
    // Held with another scheme's certificate: its menus open and close with
    // that scheme's (0 none).
    Scheme heldWith{};
};

// Every scheme, by code.
const std::vector<SchemeInfo>& schemeTable();
// The scheme of `code` (as a file stores it); nullptr for an unknown code.
const SchemeInfo* findScheme(std::uint8_t code);
const SchemeInfo* findScheme(Scheme code);
// The scheme the program itself names, which is in the table.
const SchemeInfo& scheme(Scheme code);
// The scheme of a stored code that must be in the table; throws
// std::out_of_range otherwise.
const SchemeInfo& scheme(std::uint8_t code);
// "Status IN (3, 5, 4)": `column` holds one of the scheme's closed statuses.
std::string closedStatusTest(const SchemeInfo& s, const std::string& column);
// The schemes with a place in the File, Views and Reports menus, in menu order.
std::vector<const SchemeInfo*> schemeMenuPlaces();
// The report numbers of `code` (all 0 for an unknown code).
const SchemeReports& schemeReports(std::uint8_t code);

// The term rule of `code`'s deposits; nullptr when the scheme has none or
// its package has not joined.
SchemeTermRule* schemeTermRule(std::uint8_t code);
// How `code`'s account numbers are made; nullptr likewise.
SchemeAccountNumbers* schemeAccountNumbers(std::uint8_t code);

}  // namespace kd::data
