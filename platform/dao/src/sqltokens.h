// The tokens of the application's SQL, as the rewriting and the money typing read them.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace dao::detail {

enum class SqlTok { Space, Word, Quoted, DoubleQuoted, Bracketed, String, Number, Punct, Param };

struct SqlToken {
    SqlTok kind;
    std::string text;   // as written
    std::string value;  // identifier without quotes
    std::size_t length = text.size();  // of the source text
};

std::vector<SqlToken> tokenizeSql(const std::string& s);
// Words that end a table reference where an alias could stand.
const std::set<std::string>& notAnAlias();
// A double-quoted run still names a table in table position (the layer's own
// "name" quoting); anywhere else it is text.
bool isIdent(const SqlToken& t);
std::string sqliteLiteral(const std::string& v);
bool looksLikePath(const std::string& v);

}  // namespace dao::detail
