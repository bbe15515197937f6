#pragma once
// The engine's expression functions (IIf, Nz, Format, DateAdd, CInt, ...)
// registered as SQL functions of a connection, with the engine's semantics
// over the layer's storage: Booleans as -1/0, Currency as REAL, dates as ISO
// text "YYYY-MM-DD[ HH:MM:SS]" (a number is read as a serial), Null as NULL.
//
// Currency is the double nearest its four-decimal value. The SQL rewriter
// puts money through kd_cur (that value, halves to even), kd_sumcur and
// kd_avgcur (totals kept in ten-thousandths), kd_roundcur (Round on the exact
// value) and kd_formatcur (Format of the exact value).

#include <sqlite3.h>

#include <string>
#include <string_view>

namespace dao {

void registerEngineFunctions(sqlite3* db);

// An engine error raised inside one of these functions reaches SQLite as the
// message "[dao N] description". These give N (0 when the message is not one
// of ours) and the description.
int engineErrorNumber(const std::string& sqliteMessage);
std::string engineErrorDescription(const std::string& sqliteMessage);

// The text's characters with case folded away, every letter alike (what
// LIKE and the text helpers compare); in text.cpp.
std::u32string caseFolded(std::string_view s);

}  // namespace dao
