/*
 * Breaks a text at its blanks into at most three lines; the cut at 58 counts from the start of the
 * whole text, so it covers the first two lines together.
 */
#include <ppf/challan_words.h>

#include <algorithm>

namespace kd::schemes::ppf {

namespace {

std::string challanLtrim(const std::string& s)
{
    const std::size_t p = s.find_first_not_of(' ');
    return p == std::string::npos ? std::string() : s.substr(p);
}

}  // namespace

std::string ChallanWordsCut(const std::string& text, std::size_t limit)
{
    // Blank positions count from 1.
    const std::size_t last = text.rfind(' ');
    // A text whose last blank lies within the limit comes back whole, even if its last word runs
    // past it.
    if (last == std::string::npos || last + 1 <= limit) return text;
    std::string t = text;
    for (;;) {
        const std::size_t blank = t.rfind(' ');
        if (blank == std::string::npos) break;
        t.erase(blank);
        // The blank goes too: one at position 20 leaves 19 characters, and the rest of the text
        // starts with that blank.
        if (blank + 1 <= limit) return t;
    }
    // Only blanks past the limit: cut within the first word.
    return text.substr(0, limit);
}

std::array<std::string, 3> ChallanWordsLines(const std::string& words)
{
    std::array<std::string, 3> lines;
    if (words.size() <= 25) {
        lines[0] = words;
        return lines;
    }
    lines[0] = ChallanWordsCut(words, 20);
    if (words.size() <= 57) {
        lines[1] = words.substr(lines[0].size());
        return lines;
    }
    const std::string upto58 = ChallanWordsCut(words, 58);
    lines[1] = challanLtrim(upto58.substr(std::min(lines[0].size(), upto58.size())));
    lines[2] = challanLtrim(words.substr(upto58.size()));
    return lines;
}

}  // namespace kd::schemes::ppf
