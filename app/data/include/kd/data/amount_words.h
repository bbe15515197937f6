#pragma once
// Amounts in words and the Indian digit grouping that cheques, receipts and
// reports print.

#include <dao/value.h>

#include <cstdint>
#include <string>

namespace kd::data {

// Currency defaults used when a caller passes no words. The agency form sets
// them when it loads; until then they hold India's values.
extern std::int16_t gnCurrencyDecimals;     // 2
extern std::string gsCurrencyWord;          // "Rupees"
extern std::string gsCurrencyFractionWord;  // "Paise"

// Words for 0..99: "" for 0, "Twenty One", "Ninety"...
std::string NumberWordsBelow100(int n);

namespace modLibMisc {

// "Rupees One Lac Twenty Five Thousand And Paise Fifty Only": one space
// before the closing word ("Only" unless the caller gives its own). The three
// texts are in/out: the routine writes back the values it used (defaults
// filled in, emptied when ShowWords is false or there is no fraction, the
// suffix with its one leading space, so a second call ends alike). A fraction that rounds to a whole unit
// (0.995 and up with two decimals) is carried into the whole part. Amounts
// below 0 or of a hundred Arab and more have no words: the result is "".
std::string AmountInWords(dao::Currency Amount, bool ShowWords, std::string& MainWord,
                          std::string& FractionWord, std::string& Suffix);
// Convenience: the defaults, words shown.
std::string AmountInWords(dao::Currency Amount);

// Formats Value with Pattern (dao::format), then regroups the integer part
// the Indian way: 12,34,567.00. A negative number whose text starts "-," gets
// " -" instead, so the width is kept.
std::string FormatIndian(const dao::Variant& Value, const std::string& Pattern);

}  // namespace modLibMisc

// An amount as every window shows one: two decimals, grouped the Indian way
// (12,34,567.00), nothing around it.
std::string IndianAmount(dao::Currency c);

}  // namespace kd::data
