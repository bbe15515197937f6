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

namespace {

// Walks the significant tokens once and qualifies each table name in table
// position; a FROM list is followed through commas and derived tables.
class TableQualifier {
public:
    TableQualifier(std::vector<SqlToken>& toks, const std::vector<std::size_t>& sig, NameResolver& r)
        : toks_(toks), sig_(sig), r_(r)
    {
    }

    void run()
    {
        std::size_t k = 0;
        while (k < sig_.size()) {
            const SqlToken& t = toks_[sig_[k]];
            if (t.kind == SqlTok::Punct) k = atPunct(k);
            // Only a word starts what is rewritten: marks, numbers and names pass as they are.
            else if (t.kind != SqlTok::Word) ++k;
            else k = atWord(k);
        }
    }

private:
    std::vector<SqlToken>& toks_;
    const std::vector<std::size_t>& sig_;
    NameResolver& r_;
    // Parenthesis depths at which a FROM list is open; a comma there starts another table.
    std::vector<int> fromDepth_;
    int depth_ = 0;
    std::vector<std::pair<int, bool>> subqueryAfterFrom_;  // depth of "(" that followed FROM
    bool createIndex_ = false;

    std::string_view kw(std::size_t k) const { return sqlWordAt(toks_, sig_, k); }
    bool punct(std::size_t k, char c) const
    {
        return k < sig_.size() && toks_[sig_[k]].kind == SqlTok::Punct && toks_[sig_[k]].text[0] == c;
    }
    bool aliasWordAt(std::size_t k) const
    {
        return k < sig_.size() && isIdent(toks_[sig_[k]]) &&
               !(toks_[sig_[k]].kind == SqlTok::Word && notAnAlias().count(kw(k)));
    }
    std::size_t skipAlias(std::size_t k) const
    {
        if (kw(k) == "AS") return k + 2;
        return aliasWordAt(k) ? k + 1 : k;
    }

    // A table name in table position at sig[k]; returns the next index.
    std::size_t tableAt(std::size_t k, bool allowAlias)
    {
        if (k >= sig_.size()) return k;
        SqlToken& t = toks_[sig_[k]];
        if (punct(k, '(')) return k;  // subquery
        if (!isIdent(t)) return k + 1;
        if (t.kind == SqlTok::Word && notAnAlias().count(t.up)) return k;
        if (punct(k + 1, '.')) {
            // schema.table: a bracketed path names another file.
            std::string alias = t.value;
            if (t.kind == SqlTok::Bracketed && looksLikePath(t.value)) {
                alias = r_.resolvePath(t.value);
                if (!alias.empty()) t.text = quoteIdent(alias);
            }
            if (!alias.empty() && k + 2 < sig_.size() && isIdent(toks_[sig_[k + 2]]))
                r_.qualifiedTable(alias, toks_[sig_[k + 2]].value);
            k += 3;
        } else if (allowAlias && punct(k + 1, '(')) {
            return k + 1;  // table-valued function (after INTO it is a column list)
        } else {
            bool aliasNeeded = false;
            std::string q = r_.resolve(t.value, aliasNeeded);
            ++k;
            if (!q.empty()) {
                bool hasAlias = false;
                if (k < sig_.size()) hasAlias = kw(k) == "AS" || aliasWordAt(k);
                if (aliasNeeded && allowAlias && !hasAlias) q += " AS " + quoteIdent(t.value);
                t.text = q;
            }
        }
        return skipAlias(k);
    }

    // After FROM, JOIN or a comma of a FROM list: a derived table or a table name.
    std::size_t sourceAt(std::size_t k)
    {
        if (punct(k + 1, '(')) {
            subqueryAfterFrom_.emplace_back(depth_ + 1, true);
            return k + 1;
        }
        return tableAt(k + 1, true);
    }

    std::size_t atPunct(std::size_t k)
    {
        const char c = toks_[sig_[k]].text[0];
        if (c == '(') {
            ++depth_;
        } else if (c == ')') {
            --depth_;
            while (!fromDepth_.empty() && fromDepth_.back() > depth_) fromDepth_.pop_back();
            if (!subqueryAfterFrom_.empty() && subqueryAfterFrom_.back().first == depth_ + 1) {
                subqueryAfterFrom_.pop_back();
                // After a derived table: its alias, then maybe more of the FROM list.
                return skipAlias(k + 1);
            }
        } else if (c == ',' && !fromDepth_.empty() && fromDepth_.back() == depth_) {
            return sourceAt(k);
        }
        return k + 1;
    }

    std::size_t atWord(std::size_t k)
    {
        const SqlToken& t = toks_[sig_[k]];
        const std::string_view w = t.up;
        if ((w == "LEFT" || w == "RIGHT" || w == "ISNULL") && punct(k + 1, '(')) {
            // Keywords to SQLite, functions to the application: call them by quoted name.
            toks_[sig_[k]].text = quoteIdent(t.value);
            return k + 1;
        }
        if (w == "FROM" || w == "JOIN") {
            if (w == "FROM") {
                while (!fromDepth_.empty() && fromDepth_.back() >= depth_) fromDepth_.pop_back();
                fromDepth_.push_back(depth_);
            }
            return sourceAt(k);
        }
        if (w == "WHERE" || w == "GROUP" || w == "ORDER" || w == "HAVING" || w == "LIMIT" || w == "UNION" ||
            w == "EXCEPT" || w == "INTERSECT" || w == "SET" || w == "VALUES" || w == "ON" || w == "USING") {
            if (!fromDepth_.empty() && fromDepth_.back() == depth_) fromDepth_.pop_back();
            if (w == "ON" && createIndex_) {
                createIndex_ = false;  // the indexed table stays unqualified
                return k + 2;
            }
            return k + 1;
        }
        if (w == "INTO") return tableAt(k + 1, false);
        const std::string_view prev = k > 0 ? kw(k - 1) : kw(sig_.size());
        if (w == "UPDATE" && kw(k + 1) != "SET" && prev != "DO" && prev != "OF") return tableAt(k + 1, true);
        if (w == "TABLE" && (prev == "CREATE" || prev == "DROP" || prev == "ALTER")) return tableDdl(k, prev);
        if (w == "INDEX" && (prev == "CREATE" || prev == "UNIQUE")) return indexDdl(k);
        return k + 1;
    }

    // CREATE, DROP or ALTER TABLE name: a new table is this file's own.
    std::size_t tableDdl(std::size_t k, std::string_view prev)
    {
        std::size_t j = k + 1;
        if (kw(j) == "IF") j += (kw(j + 1) == "NOT") ? 3 : 2;
        if (!(j < sig_.size() && isIdent(toks_[sig_[j]]) && !punct(j + 1, '.'))) return j;
        bool aliasNeeded = false;
        SqlToken& name = toks_[sig_[j]];
        std::string q = r_.resolve(name.value, aliasNeeded);
        if (q.empty() || prev == "CREATE") q = qualified(r_.ownAlias(), name.value);
        name.text = q;
        k = j + 1;
        if (prev == "ALTER") {
            // RENAME TO new: the new name is never qualified.
            while (k < sig_.size() && kw(k) != "TO") ++k;
        }
        return k;
    }

    // CREATE [UNIQUE] INDEX name: the index is this file's own.
    std::size_t indexDdl(std::size_t k)
    {
        createIndex_ = true;
        std::size_t j = k + 1;
        if (kw(j) == "IF") j += 3;
        if (j < sig_.size() && isIdent(toks_[sig_[j]]) && !punct(j + 1, '.')) {
            SqlToken& name = toks_[sig_[j]];
            name.text = qualified(r_.ownAlias(), name.value);
        }
        return j + 1;
    }
};

// The statement's text again, with the money typing's wrappers around its tokens.
std::string joinedSql(const std::string& sql, const std::vector<SqlToken>& toks, const MoneyTyper* money)
{
    std::string out;
    out.reserve(sql.size() + 32);
    std::size_t at = 0;
    for (std::size_t i = 0; i < toks.size(); ++i) {
        const SqlToken& t = toks[i];
        if (money) out += money->pre(i);
        // Left as written (not replaced by a table's qualified name): a string.
        // SQLite still takes 'x' as a name where only a name can stand.
        if (t.kind == SqlTok::DoubleQuoted && sql.compare(at, t.length, t.text) == 0) out += sqliteLiteral(t.value);
        else out += t.text;
        if (money) out += money->post(i);
        at += t.length;
    }
    return out;
}

}  // namespace

std::string rewriteSql(const std::string& sql, NameResolver& r, std::vector<SourceColumn>* resultColumns,
                       ParamColumns* params)
{
    auto toks = tokenizeSql(sql);
    std::vector<std::size_t> sig;
    sig.reserve(toks.size());
    for (std::size_t i = 0; i < toks.size(); ++i)
        if (toks[i].kind != SqlTok::Space) sig.push_back(i);
    // Read before the names are qualified.
    if (params) *params = paramColumns(toks, sig);
    // A trigger's body names the tables of its own file, unqualified (SQLite
    // refuses a name of another), and runs without the layer: as written.
    const auto word = [&](std::size_t k) -> std::string_view { return sqlWordAt(toks, sig, k); };
    if (word(0) == "CREATE" &&
        (word(1) == "TRIGGER" || ((word(1) == "TEMP" || word(1) == "TEMPORARY") && word(2) == "TRIGGER"))) {
        if (resultColumns) resultColumns->clear();
        return sql;
    }
    TableQualifier(toks, sig, r).run();
    if (resultColumns) resultColumns->clear();
    MoneyTyper money(toks, sig, r);
    const bool typed = money.run(resultColumns);
    if (typed) money.apply();
    return joinedSql(sql, toks, typed ? &money : nullptr);
}

std::string jetIdent(std::string_view name) { return enclose(name, '`'); }

}  // namespace dao::detail
