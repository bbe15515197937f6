#pragma once
// The total of a Form B challan in words, cut into the three lines the
// printed form has room for: up to 25 characters stay on the first line;
// longer texts break at a blank by character 20, then by character 58.

#include <array>
#include <string>

namespace kd::schemes::ppf {

// `text` shortened, at its blanks from the end, until it ends before a blank
// standing at `limit` (1-based) or earlier; the whole text when its last blank
// stands there already (or it has none). When every blank stands past
// `limit`, the text is cut hard at `limit`, so nothing spills past the line.
std::string ChallanWordsCut(const std::string& text, std::size_t limit);

// Lines 1 to 3 of the words. From 26 to 57 characters the second line is the
// rest as it is (its leading blank kept, as the form's spacing expects); from
// 58 on the second and third lines lose their leading blanks.
std::array<std::string, 3> ChallanWordsLines(const std::string& words);

}  // namespace kd::schemes::ppf
