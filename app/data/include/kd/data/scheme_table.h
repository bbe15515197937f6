#pragma once
// The one table of the schemes: per scheme code its short name, its account
// and transaction tables, the id and account-number columns and its rate and
// commission tables. Every list of schemes (names, codes, account numbers by
// id, an agency's deletion) reads it. A scheme's package installs the rules
// only it knows (the term of its deposits, how an account number is made)
// with installSchemeRules.

#include <dao/value.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kd::data {

// What a scheme's package installs; an empty member: the scheme has no such
// rule, or its package has not joined.
struct SchemeRules {
    // The term in whole years of a deposit opened on `opening`.
    std::function<int(dao::Date opening)> termYears;
    // The account number of account `id`, for a scheme whose accounts carry
    // none of their own (no account-number column).
    std::function<std::string(std::int32_t id)> accountNumber;
};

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

void installSchemeRules(std::uint8_t code, SchemeRules rules);
// The rules installed for `code` (all empty when none).
const SchemeRules& schemeRules(std::uint8_t code);

}  // namespace kd::data
