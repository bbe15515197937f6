// What a benchmark's side left in a file: the rows of each query as text, in
// the queries' order, so two sides' files compare row for row.
#pragma once

#include <sqlite3.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace kd::bench {

inline std::vector<std::string> rowsOf(const std::string& file, const std::vector<std::string>& queries)
{
    std::vector<std::string> rows;
    sqlite3* raw = nullptr;
    sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    for (const std::string& sql : queries) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(raw, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            rows.push_back("cannot read: " + sql);
            continue;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string r;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const unsigned char* t = sqlite3_column_text(st, i);
                r += (t ? reinterpret_cast<const char*>(t) : "NULL") + std::string("|");
            }
            rows.push_back(std::move(r));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(raw);
    return rows;
}

inline std::vector<std::string> rowsOf(const std::string& file, std::initializer_list<const char*> queries)
{
    return rowsOf(file, std::vector<std::string>(queries.begin(), queries.end()));
}

}  // namespace kd::bench
