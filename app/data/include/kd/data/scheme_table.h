#pragma once
// The one table of the schemes: per scheme code its short name, its account
// and transaction tables, the id and account-number columns and its rate and
// commission tables. Every list of schemes (names, codes, account numbers by
// id, an agency's deletion) reads it. A scheme's package provides the rules
// only it knows (the term of its deposits, how an account number is made).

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

struct SchemeInfo {
    std::uint8_t code = 0;        // as Scheme, Account_Type and NK_Type store it
    const char* name = "";        // the short name ("SB", "Daily A/c", ...)
    const char* mainTable = "";   // the accounts ("" none: SELF accounts are clients)
    std::vector<const char*> tranTables;  // rows of an account, keyed by its id column
    const char* idColumn = "";    // the account's id in the main table
    const char* acntNoColumn = "";  // "" when accounts have no number of their own
    const char* rateTable = "";     // interest rates ("" none)
    const char* commTable = "";     // commission and incentive rates ("" none)
};

// Every scheme, by code.
const std::vector<SchemeInfo>& schemeTable();
// The scheme of `code`; nullptr for an unknown code.
const SchemeInfo* findScheme(std::uint8_t code);

// The term rule of `code`'s deposits; nullptr when the scheme has none or
// its package has not joined.
SchemeTermRule* schemeTermRule(std::uint8_t code);
// How `code`'s account numbers are made; nullptr likewise.
SchemeAccountNumbers* schemeAccountNumbers(std::uint8_t code);

}  // namespace kd::data
