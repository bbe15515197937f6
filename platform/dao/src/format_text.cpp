// Text sections: @ and & placeholders, < > case and ! for left to right.

#include <dao/format.h>
#include <dao/text.h>

#include "format_parts.h"

#include <vector>

namespace dao {

namespace patterns {

// Reads the section in one pass. A quote only toggles literal mode and is not kept itself. Outside
// quotes a backslash makes the next character literal, while a backslash in last place has nothing
// to escape and becomes a literal. So >@@-& gives upper, the tokens @, @, literal -, &, and three
// slots.
TextPlan planTextSection(const std::string& section)
{
    TextPlan plan;
    bool quoted = false;
    for (std::size_t i = 0; i < section.size(); ++i) {
        char c = section[i];
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && c == '\\' && i + 1 < section.size()) {
            plan.toks.push_back({0, std::string(1, section[++i])});
        } else if (!quoted && (c == '@' || c == '&')) {
            plan.toks.push_back({c, {}});
        } else if (!quoted && c == '<') {
            plan.lower = true;
        } else if (!quoted && c == '>') {
            plan.upper = true;
        } else if (!quoted && c == '!') {
            plan.leftToRight = true;
        } else {
            plan.toks.push_back({0, std::string(1, c)});
        }
    }
    // The count must equal the number of non-literal tokens, because formatText sizes its fill
    // list by it and steps through that list once per placeholder.
    for (const auto& t : plan.toks) plan.slots += t.first != 0;
    return plan;
}

std::string formatText(const std::string& text, const TextPlan& plan)
{
    // Upper case wins when a section asks for both.
    std::string s = plan.upper ? dao::upper(text) : plan.lower ? dao::lower(text) : text;
    const std::size_t slots = plan.slots;
    if (slots == 0) return s;

    // Characters fill the placeholders from the right unless "!" is given;
    // what does not fit goes to the first (or last) placeholder.
    std::vector<std::string> fill(slots);
    // "abcde" in @@@ gives the last slot "e", the middle one "d" and the first "abc".
    if (!plan.leftToRight) {
        std::size_t pos = s.size();
        for (std::size_t k = slots; k-- > 0;) {
            if (k == 0) fill[k] = s.substr(0, pos);
            else if (pos > 0) fill[k] = s.substr(--pos, 1);
        }
    } else {
        // With ! the same text gives "a", "b" and "cde".
        std::size_t pos = 0;
        for (std::size_t k = 0; k < slots; ++k) {
            if (k + 1 == slots) fill[k] = pos < s.size() ? s.substr(pos) : "";
            else if (pos < s.size()) fill[k] = s.substr(pos++, 1);
        }
    }
    std::string out;
    std::size_t k = 0;
    for (const auto& t : plan.toks) {
        if (t.first == 0) {
            out += t.second;
            continue;
        }
        std::string f = fill[k++];
        // An unfilled @ holds its column with a space and an unfilled & leaves nothing: "ab" is "
        // ab" in @@@ but "ab" in &&&.
        out += f.empty() && t.first == '@' ? " " : f;
    }
    return out;
}

}  // namespace patterns
}  // namespace dao
