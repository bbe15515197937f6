#pragma once
// Helpers shared by the library's sources; not part of its interface.

#include <dao/error.h>
#include <dao/value.h>

#include <optional>
#include <string>

namespace sorvik::detail {

// Comparison of two values with the callers' language rules (binary text
// compare, a number below a text, Empty as 0 or ""): <0, 0, >0, or nullopt
// when a Null leaves it unknown.
std::optional<int> vbCompare(const dao::Variant& a, const dao::Variant& b);

// Text as characters: the callers count positions in characters, not bytes.
std::u32string toChars(const std::string& utf8);
std::string fromChars(const std::u32string& chars);

// The language's standard run-time errors.
[[noreturn]] inline void fail(int number, const char* source) { dao::raise(number, source); }

}  // namespace sorvik::detail
