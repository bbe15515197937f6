// The tokens of the application's SQL, as the rewriting and the money typing read them.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace dao::detail {

struct ParamColumns;

enum class SqlTok { Space, Word, Quoted, DoubleQuoted, Bracketed, String, Number, Punct, Param };

struct SqlToken {
    SqlTok kind;
    std::string text;   // as written
    std::string value;  // identifier without quotes
    std::size_t length = text.size();  // of the source text
    std::string up;     // a word's value upper-cased once: keywords are compared many times over
};

std::vector<SqlToken> tokenizeSql(const std::string& s);
// The upper-cased word at a significant position, "" for anything else.
inline std::string_view sqlWordAt(const std::vector<SqlToken>& toks, const std::vector<std::size_t>& sig, std::size_t k)
{
    if (k >= sig.size()) return {};
    const SqlToken& t = toks[sig[k]];
    return t.kind == SqlTok::Word ? std::string_view(t.up) : std::string_view();
}
// Words that end a table reference where an alias could stand.
const std::set<std::string, std::less<>>& notAnAlias();
// A double-quoted run still names a table in table position (the layer's own
// "name" quoting); anywhere else it is text.
bool isIdent(const SqlToken& t);
std::string sqliteLiteral(const std::string& v);
// Where a write's parameters go, read off the statement's tokens as written
// (`sig`: the positions of the significant ones).
ParamColumns paramColumns(const std::vector<SqlToken>& toks, const std::vector<std::size_t>& sig);
bool looksLikePath(const std::string& v);

}  // namespace dao::detail
