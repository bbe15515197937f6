// Qualifies table names in the application's SQL with the attachment that
// holds them, so a name means this file's table (or its link) whatever else
// is attached to the workspace, and turns [path].Table into an attachment.
// Text in double quotes is a string, as the engine reads it, so it leaves here
// as an SQLite literal; names are quoted with [brackets].

#include "internal.h"

#include <cctype>
#include <set>

namespace dao::detail {

namespace {

enum class Tok { Space, Word, Quoted, DoubleQuoted, Bracketed, String, Number, Punct, Param };

struct Token {
    Tok kind;
    std::string text;   // as written
    std::string value;  // identifier without quotes
    std::size_t length = text.size();  // of the source text
};

std::vector<Token> tokenize(const std::string& s)
{
    std::vector<Token> out;
    std::size_t i = 0;
    const std::size_t n = s.size();
    auto push = [&](Tok k, std::size_t from, std::size_t to, std::string value = {}) {
        out.push_back(Token{k, s.substr(from, to - from), std::move(value)});
    };
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const std::size_t start = i;
        if (std::isspace(c)) {
            while (i < n && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
            push(Tok::Space, start, i);
        } else if (c == '-' && i + 1 < n && s[i + 1] == '-') {
            while (i < n && s[i] != '\n') ++i;
            push(Tok::Space, start, i);
        } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            auto e = s.find("*/", i + 2);
            i = e == std::string::npos ? n : e + 2;
            push(Tok::Space, start, i);
        } else if (c == '\'') {
            ++i;
            while (i < n) {
                if (s[i] == '\'') {
                    if (i + 1 < n && s[i + 1] == '\'') { i += 2; continue; }
                    ++i;
                    break;
                }
                ++i;
            }
            push(Tok::String, start, i);
        } else if (c == '"' || c == '`') {
            const char q = static_cast<char>(c);
            std::string v;
            ++i;
            while (i < n) {
                if (s[i] == q) {
                    if (i + 1 < n && s[i + 1] == q) { v += q; i += 2; continue; }
                    ++i;
                    break;
                }
                v += s[i++];
            }
            push(q == '"' ? Tok::DoubleQuoted : Tok::Quoted, start, i, v);
        } else if (c == '[') {
            auto e = s.find(']', i + 1);
            i = e == std::string::npos ? n : e + 1;
            push(Tok::Bracketed, start, i, s.substr(start + 1, (e == std::string::npos ? n : e) - start - 1));
        } else if (std::isalpha(c) || c == '_' || c >= 0x80) {
            while (i < n && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_' || s[i] == '$' ||
                             static_cast<unsigned char>(s[i]) >= 0x80))
                ++i;
            push(Tok::Word, start, i, s.substr(start, i - start));
        } else if (std::isdigit(c) || (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
            while (i < n && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '.')) ++i;
            push(Tok::Number, start, i);
        } else if (c == '?' || c == ':' || c == '@' || c == '$') {
            ++i;
            while (i < n && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_')) ++i;
            push(Tok::Param, start, i);
        } else {
            ++i;
            push(Tok::Punct, start, i);
        }
    }
    return out;
}

const std::set<std::string>& notAnAlias()
{
    static const std::set<std::string> k = {
        "WHERE", "ON", "USING", "JOIN", "INNER", "LEFT", "RIGHT", "FULL", "CROSS", "NATURAL", "OUTER",
        "GROUP", "ORDER", "LIMIT", "UNION", "EXCEPT", "INTERSECT", "SET", "VALUES", "SELECT", "HAVING",
        "WINDOW", "DEFAULT", "INDEXED", "NOT", "WHEN", "THEN", "END", "RETURNING", "DO", "AND", "OR",
        "AS", "FROM", "INTO", "WITH", "OFFSET", "RENAME", "ADD", "DROP", "IF"};
    return k;
}

// A double-quoted run still names a table in table position (the layer's own
// "name" quoting); anywhere else it is text.
bool isIdent(const Token& t)
{
    return t.kind == Tok::Word || t.kind == Tok::Quoted || t.kind == Tok::DoubleQuoted || t.kind == Tok::Bracketed;
}

std::string sqliteLiteral(const std::string& v) { return enclose(v, '\''); }

bool looksLikePath(const std::string& v)
{
    return v.find('/') != std::string::npos || v.find('\\') != std::string::npos || v.find('.') != std::string::npos;
}

}  // namespace

std::string rewriteSql(const std::string& sql, NameResolver& r)
{
    auto toks = tokenize(sql);
    std::vector<std::size_t> sig;
    for (std::size_t i = 0; i < toks.size(); ++i)
        if (toks[i].kind != Tok::Space) sig.push_back(i);
    auto kw = [&](std::size_t k) -> std::string {
        if (k >= sig.size()) return {};
        const Token& t = toks[sig[k]];
        return t.kind == Tok::Word ? upper(t.value) : std::string();
    };
    auto punct = [&](std::size_t k, char c) {
        return k < sig.size() && toks[sig[k]].kind == Tok::Punct && toks[sig[k]].text[0] == c;
    };

    // Parenthesis depths at which a FROM list is open; a comma there starts another table.
    std::vector<int> fromDepth;
    int depth = 0;
    std::vector<std::pair<int, bool>> subqueryAfterFrom;  // depth of "(" that followed FROM
    bool createIndex = false;

    // Handles a table name in table position at sig[k]; returns the next index.
    auto tableAt = [&](std::size_t k, bool allowAlias) -> std::size_t {
        if (k >= sig.size()) return k;
        Token& t = toks[sig[k]];
        if (punct(k, '(')) return k;  // subquery
        if (!isIdent(t)) return k + 1;
        if (t.kind == Tok::Word && notAnAlias().count(upper(t.value))) return k;
        if (punct(k + 1, '.')) {
            // schema.table: a bracketed path names another file.
            if (t.kind == Tok::Bracketed && looksLikePath(t.value)) {
                std::string alias = r.resolvePath(t.value);
                if (!alias.empty()) t.text = quoteIdent(alias);
            }
            k += 3;
        } else if (allowAlias && punct(k + 1, '(')) {
            return k + 1;  // table-valued function (after INTO it is a column list)
        } else {
            bool aliasNeeded = false;
            std::string q = r.resolve(t.value, aliasNeeded);
            ++k;
            if (!q.empty()) {
                bool hasAlias = false;
                if (k < sig.size()) {
                    std::string w = kw(k);
                    if (w == "AS") hasAlias = true;
                    else if (isIdent(toks[sig[k]]) && !(toks[sig[k]].kind == Tok::Word && notAnAlias().count(w)))
                        hasAlias = true;
                }
                if (aliasNeeded && allowAlias && !hasAlias) q += " AS " + quoteIdent(t.value);
                t.text = q;
            }
        }
        // Skip an alias.
        if (kw(k) == "AS") k += 2;
        else if (k < sig.size() && isIdent(toks[sig[k]]) &&
                 !(toks[sig[k]].kind == Tok::Word && notAnAlias().count(kw(k))))
            ++k;
        return k;
    };

    std::size_t k = 0;
    while (k < sig.size()) {
        const Token& t = toks[sig[k]];
        if (t.kind == Tok::Punct) {
            char c = t.text[0];
            if (c == '(') ++depth;
            else if (c == ')') {
                --depth;
                while (!fromDepth.empty() && fromDepth.back() > depth) fromDepth.pop_back();
                if (!subqueryAfterFrom.empty() && subqueryAfterFrom.back().first == depth + 1) {
                    subqueryAfterFrom.pop_back();
                    // After a derived table: its alias, then maybe more of the FROM list.
                    std::size_t j = k + 1;
                    if (kw(j) == "AS") j += 2;
                    else if (j < sig.size() && isIdent(toks[sig[j]]) &&
                             !(toks[sig[j]].kind == Tok::Word && notAnAlias().count(kw(j))))
                        ++j;
                    k = j;
                    continue;
                }
            } else if (c == ',' && !fromDepth.empty() && fromDepth.back() == depth) {
                if (punct(k + 1, '(')) {
                    subqueryAfterFrom.emplace_back(depth + 1, true);
                    ++k;
                    continue;
                }
                k = tableAt(k + 1, true);
                continue;
            }
            ++k;
            continue;
        }
        const std::string w = t.kind == Tok::Word ? upper(t.value) : std::string();
        if ((w == "LEFT" || w == "RIGHT" || w == "ISNULL") && punct(k + 1, '(')) {
            // Keywords to SQLite, functions to the application: call them by quoted name.
            toks[sig[k]].text = quoteIdent(t.value);
            ++k;
            continue;
        }
        if (w == "FROM" || w == "JOIN") {
            if (w == "FROM") {
                while (!fromDepth.empty() && fromDepth.back() >= depth) fromDepth.pop_back();
                fromDepth.push_back(depth);
            }
            if (punct(k + 1, '(')) {
                subqueryAfterFrom.emplace_back(depth + 1, true);
                ++k;
                continue;
            }
            k = tableAt(k + 1, true);
            continue;
        }
        if (w == "WHERE" || w == "GROUP" || w == "ORDER" || w == "HAVING" || w == "LIMIT" || w == "UNION" ||
            w == "EXCEPT" || w == "INTERSECT" || w == "SET" || w == "VALUES" || w == "ON" || w == "USING") {
            if (!fromDepth.empty() && fromDepth.back() == depth) fromDepth.pop_back();
            if (w == "ON" && createIndex) {
                createIndex = false;  // the indexed table stays unqualified
                k += 2;
                continue;
            }
            ++k;
            continue;
        }
        if (w == "INTO") {
            k = tableAt(k + 1, false);
            continue;
        }
        if (w == "UPDATE" && kw(k + 1) != "SET") {
            std::string prev = k > 0 ? kw(k - 1) : std::string();
            if (prev != "DO" && prev != "OF") {
                k = tableAt(k + 1, true);
                continue;
            }
        }
        if (w == "TABLE") {
            std::string prev = k > 0 ? kw(k - 1) : std::string();
            if (prev == "CREATE" || prev == "DROP" || prev == "ALTER") {
                std::size_t j = k + 1;
                if (kw(j) == "IF") j += (kw(j + 1) == "NOT") ? 3 : 2;
                if (j < sig.size() && isIdent(toks[sig[j]]) && !punct(j + 1, '.')) {
                    bool aliasNeeded = false;
                    Token& name = toks[sig[j]];
                    std::string q = r.resolve(name.value, aliasNeeded);
                    if (q.empty() || prev == "CREATE") q = qualified(r.ownAlias(), name.value);
                    name.text = q;
                    k = j + 1;
                    if (prev == "ALTER") {
                        // RENAME TO new: the new name is never qualified.
                        while (k < sig.size() && kw(k) != "TO") ++k;
                    }
                    continue;
                }
                k = j;
                continue;
            }
        }
        if (w == "INDEX") {
            std::string prev = k > 0 ? kw(k - 1) : std::string();
            if (prev == "CREATE" || prev == "UNIQUE") {
                createIndex = true;
                std::size_t j = k + 1;
                if (kw(j) == "IF") j += 3;
                if (j < sig.size() && isIdent(toks[sig[j]]) && !punct(j + 1, '.')) {
                    Token& name = toks[sig[j]];
                    name.text = qualified(r.ownAlias(), name.value);
                }
                k = j + 1;
                continue;
            }
        }
        ++k;
    }
    std::string out;
    out.reserve(sql.size() + 32);
    std::size_t at = 0;
    for (auto& t : toks) {
        // Left as written (not replaced by a table's qualified name): a string.
        // SQLite still takes 'x' as a name where only a name can stand.
        if (t.kind == Tok::DoubleQuoted && sql.compare(at, t.length, t.text) == 0) out += sqliteLiteral(t.value);
        else out += t.text;
        at += t.length;
    }
    return out;
}

std::string jetIdent(std::string_view name) { return enclose(name, '`'); }

}  // namespace dao::detail
