#pragma once

// The planned form of each kind of pattern section, shared by the files
// that plan and apply them: a report formats the same few patterns for
// every row, so each is read once.

#include <dao/format.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace dao::patterns {

struct Token {
    enum Type { Zero, Hash, Point, Comma, Percent, Exponent, Literal } type;
    std::string text;  // literal text; for Exponent "E+" / "E-" / "e+" / "e-"
};

// What a numeric section asks for, worked out once: a report formats the
// same few patterns for every row.
struct NumberPlan {
    std::vector<Token> tokens;
    std::size_t end = 0;    // end of the mantissa placeholders
    std::size_t point = 0;  // the decimal point's token, or `end`
    bool percent = false;
    std::vector<std::size_t> intSlots;
    std::vector<std::size_t> fracSlots;
    int scaleCommas = 0;
    bool grouping = false;
    bool indian = false;
    std::size_t minWhole = 0;
};

// The plans of a pattern's first three sections; the negative and zero
// sections only when the pattern gives them.
struct NumberPlans {
    NumberPlan positive;
    std::optional<NumberPlan> negative, zero;
};

NumberPlans planNumberSections(const std::vector<std::string>& parts);
std::string formatNumber(const Variant& v, const NumberPlans& plans);

struct FmtDateToken {
    std::string code;  // lower-case letters run, "" for literal
    std::string text;  // literal text
};

// A date section's tokens, read once.
struct DatePlan {
    std::vector<FmtDateToken> tokens;
    bool ampm12 = false;
};

DatePlan planDateSection(const std::string& section);
std::string formatDateSection(Date d, const DatePlan& plan);

// A text section's placeholders and case, read once.
struct TextPlan {
    bool lower = false, upper = false, leftToRight = false;
    std::vector<std::pair<char, std::string>> toks;  // '@', '&' or literal (0)
    std::size_t slots = 0;
};

TextPlan planTextSection(const std::string& section);
std::string formatText(const std::string& text, const TextPlan& plan);

}  // namespace dao::patterns
