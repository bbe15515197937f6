#pragma once
// Text helpers every part of the program shares: case-insensitive compare,
// upper and lower case, and trimming of blanks. Case is folded for every
// letter (é, ü, Greek, Cyrillic ...), whatever the process locale, and
// agrees with the engine's upper, lower and LIKE; upperChar and lowerChar
// alone fold ASCII letters only. Trimming removes spaces only (not tabs or
// line ends), as the engine's Trim does.

#include <string>
#include <string_view>

namespace dao {

constexpr char upperChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char lowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string upper(std::string_view s);
std::string lower(std::string_view s);

// <0, 0 or >0 as a is before, equal to or after b when case is ignored.
int compareNoCase(std::string_view a, std::string_view b);
bool iequals(std::string_view a, std::string_view b);
bool startsWithNoCase(std::string_view s, std::string_view prefix);

std::string trim(std::string_view s);
std::string trimLeft(std::string_view s);
std::string trimRight(std::string_view s);
// Also drops tabs and line ends (lines of settings and definition files).
std::string trimWhite(std::string_view s);
// True when s holds nothing but spaces (or nothing at all).
bool isBlank(std::string_view s);

// Orders names without regard to case (map keys of field and table names).
struct NoCaseLess {
    bool operator()(std::string_view a, std::string_view b) const { return compareNoCase(a, b) < 0; }
};

}  // namespace dao
