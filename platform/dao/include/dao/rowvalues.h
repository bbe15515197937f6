#pragma once
// The values of one row by column name, the way a form's binder and a record
// class's row mapping hand a row to each other. Column names compare without
// regard to case, as the engine's do.

#include <dao/value.h>

#include <cctype>
#include <map>
#include <string>

namespace dao {

struct ColumnNameLess {
    bool operator()(const std::string& a, const std::string& b) const
    {
        const std::size_t n = a.size() < b.size() ? a.size() : b.size();
        for (std::size_t i = 0; i < n; ++i) {
            const int x = std::toupper(static_cast<unsigned char>(a[i]));
            const int y = std::toupper(static_cast<unsigned char>(b[i]));
            if (x != y) return x < y;
        }
        return a.size() < b.size();
    }
};

using RowValues = std::map<std::string, Variant, ColumnNameLess>;

}  // namespace dao
