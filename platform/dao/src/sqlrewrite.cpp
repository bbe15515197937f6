// Qualifies table names in the application's SQL with the attachment that
// holds them, so a name means this file's table (or its link) whatever else
// is attached to the workspace, and turns [path].Table into an attachment.
// Text in double quotes is a string, as the engine reads it, so it leaves here
// as an SQLite literal; names are quoted with [brackets]. Arithmetic, totals,
// rounding, comparisons and stores of Currency go through the exact money
// functions (functions.cpp), so SQL on money gives what the engine gave.

#include "internal.h"
#include "sqlmoney.h"
#include "sqltokens.h"

namespace dao::detail {

std::string rewriteSql(const std::string& sql, NameResolver& r, std::vector<SourceColumn>* resultColumns)
{
    auto toks = tokenizeSql(sql);
    std::vector<std::size_t> sig;
    for (std::size_t i = 0; i < toks.size(); ++i)
        if (toks[i].kind != SqlTok::Space) sig.push_back(i);
    auto kw = [&](std::size_t k) -> std::string {
        if (k >= sig.size()) return {};
        const SqlToken& t = toks[sig[k]];
        return t.kind == SqlTok::Word ? upper(t.value) : std::string();
    };
    auto punct = [&](std::size_t k, char c) {
        return k < sig.size() && toks[sig[k]].kind == SqlTok::Punct && toks[sig[k]].text[0] == c;
    };

    // Parenthesis depths at which a FROM list is open; a comma there starts another table.
    std::vector<int> fromDepth;
    int depth = 0;
    std::vector<std::pair<int, bool>> subqueryAfterFrom;  // depth of "(" that followed FROM
    bool createIndex = false;

    // Handles a table name in table position at sig[k]; returns the next index.
    auto tableAt = [&](std::size_t k, bool allowAlias) -> std::size_t {
        if (k >= sig.size()) return k;
        SqlToken& t = toks[sig[k]];
        if (punct(k, '(')) return k;  // subquery
        if (!isIdent(t)) return k + 1;
        if (t.kind == SqlTok::Word && notAnAlias().count(upper(t.value))) return k;
        if (punct(k + 1, '.')) {
            // schema.table: a bracketed path names another file.
            if (t.kind == SqlTok::Bracketed && looksLikePath(t.value)) {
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
                    else if (isIdent(toks[sig[k]]) && !(toks[sig[k]].kind == SqlTok::Word && notAnAlias().count(w)))
                        hasAlias = true;
                }
                if (aliasNeeded && allowAlias && !hasAlias) q += " AS " + quoteIdent(t.value);
                t.text = q;
            }
        }
        // Skip an alias.
        if (kw(k) == "AS") k += 2;
        else if (k < sig.size() && isIdent(toks[sig[k]]) &&
                 !(toks[sig[k]].kind == SqlTok::Word && notAnAlias().count(kw(k))))
            ++k;
        return k;
    };

    std::size_t k = 0;
    while (k < sig.size()) {
        const SqlToken& t = toks[sig[k]];
        if (t.kind == SqlTok::Punct) {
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
                             !(toks[sig[j]].kind == SqlTok::Word && notAnAlias().count(kw(j))))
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
        // Only a word starts what is rewritten below: marks, numbers and
        // names pass as they are.
        if (t.kind != SqlTok::Word) {
            ++k;
            continue;
        }
        const std::string w = upper(t.value);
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
                    SqlToken& name = toks[sig[j]];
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
                    SqlToken& name = toks[sig[j]];
                    name.text = qualified(r.ownAlias(), name.value);
                }
                k = j + 1;
                continue;
            }
        }
        ++k;
    }
    if (resultColumns) resultColumns->clear();
    MoneyTyper money(toks, sig, r);
    const bool typed = money.run(resultColumns);
    if (typed) money.apply();
    std::string out;
    out.reserve(sql.size() + 32);
    std::size_t at = 0;
    for (std::size_t i = 0; i < toks.size(); ++i) {
        const SqlToken& t = toks[i];
        if (typed) out += money.pre(i);
        // Left as written (not replaced by a table's qualified name): a string.
        // SQLite still takes 'x' as a name where only a name can stand.
        if (t.kind == SqlTok::DoubleQuoted && sql.compare(at, t.length, t.text) == 0) out += sqliteLiteral(t.value);
        else out += t.text;
        if (typed) out += money.post(i);
        at += t.length;
    }
    return out;
}

std::string jetIdent(std::string_view name) { return enclose(name, '`'); }

}  // namespace dao::detail
