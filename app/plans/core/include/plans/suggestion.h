#pragma once
// A suggestion made to a prospective client: name, scheme, proposed date and
// amount under a suggestion number of the scheme file's Suggestive_Plan.
// The number series is one per file (every agency of a group shares it);
// rows are read, changed and deleted only within the agency that stored them.

#include <dao/dao.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kd::plans {

// One entry of the form's scheme box: its text, the scheme code stored and
// the sheet layout it prints with.
struct SuggestionScheme {
    const char* entry;
    std::uint8_t code;
    std::int32_t report;
};

// The seven entries, in the box's order.
const std::vector<SuggestionScheme>& suggestionSchemes();
// The entry whose text equals `text` trimmed of blanks (exact case); nullptr for none.
const SuggestionScheme* schemeOfEntry(const std::string& text);
const SuggestionScheme* schemeOfCode(std::int32_t code);

// Why an amount is refused for a scheme on a proposed date: the message and
// whether it is said as information rather than as an error.
struct AmountRefusal {
    std::string text;
    bool information = false;
};
std::optional<AmountRefusal> amountRefusal(std::uint8_t scheme, dao::Currency amount, dao::Date proposed);

struct Suggestion {
    std::int32_t number = 0;
    std::string name;  // trimmed
    std::uint8_t scheme = 0;
    dao::Date proposed;
    dao::Currency amount;
};

// The first refusal of a suggestion about to be stored (name, scheme, date,
// amount), with the message to say; nullopt when it may be stored. `number`
// is not looked at: numberRefusal reads the box's text.
std::optional<AmountRefusal> suggestionRefusal(const Suggestion& s);
// The number box's text: empty, not numeric, or not a whole number from 1
// to 2147483647 is refused. On success `number` holds the value.
std::optional<std::string> numberRefusal(const std::string& text, std::int32_t& number);

// The number a new suggestion would take now (largest of the file + 1, 1
// for an empty table), for showing; saveSuggestion draws it again.
std::int32_t nextSuggestionNo(dao::Database& pos);
// The agency's suggestion under `number`, nullopt when there is none.
std::optional<Suggestion> findSuggestion(dao::Database& pos, std::int16_t agency, std::int32_t number);
// The suggestion under `number` whichever agency stored it, as the view
// lists them all; nullopt when there is none.
std::optional<Suggestion> findListedSuggestion(dao::Database& pos, std::int32_t number);

// Stores `s` in one write transaction and answers the number it took.
// `loaded`: `s.number` is the agency's suggestion shown for a change, and its
// row is updated (added again under that number when it was deleted since).
// Otherwise a new row: under `s.number` while no row holds it, else under
// the next number drawn inside the transaction (another workstation took it).
std::int32_t saveSuggestion(dao::Database& pos, std::int16_t agency, const Suggestion& s, bool loaded,
                            dao::Date today);

// Deletions of the agency's own rows, each one transaction; they answer the
// number of rows deleted.
long deleteSuggestion(dao::Database& pos, std::int16_t agency, std::int32_t number);
long deleteSuggestionRange(dao::Database& pos, std::int16_t agency, std::int32_t from, std::int32_t upto);
long deleteAllSuggestions(dao::Database& pos, std::int16_t agency);
long deleteSuggestions(dao::Database& pos, std::int16_t agency, const std::vector<std::int32_t>& numbers);

}  // namespace kd::plans
