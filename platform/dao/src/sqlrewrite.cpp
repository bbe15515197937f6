// Qualifies table names in the application's SQL with the attachment that
// holds them, so a name means this file's table (or its link) whatever else
// is attached to the workspace, and turns [path].Table into an attachment.
// Text in double quotes is a string, as the engine reads it, so it leaves here
// as an SQLite literal; names are quoted with [brackets]. Arithmetic, totals,
// rounding, comparisons and stores of Currency go through the exact money
// functions (functions.cpp), so SQL on money gives what the engine gave.

#include "internal.h"

#include <dao/error.h>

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
            // "]]" inside the brackets is a ']' of the name (bracketName).
            std::string v;
            ++i;
            bool doubled = false;
            while (i < n) {
                if (s[i] == ']') {
                    if (i + 1 < n && s[i + 1] == ']') { v += ']'; i += 2; doubled = true; continue; }
                    ++i;
                    break;
                }
                v += s[i++];
            }
            push(Tok::Bracketed, start, i, v);
            // SQLite's brackets cannot hold ']': such a name leaves in double quotes.
            if (doubled) out.back().text = enclose(v, '"');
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

// ---------------------------------------------------------------- money typing
// Currency travels through SQL as the double nearest its four-decimal value.
// SQLite's own arithmetic on those doubles drifts (ten 0.10 do not make 1),
// so the statement is typed far enough to see where Currency meets Currency,
// a whole number or a literal, and those places go through the exact
// functions. What the typing cannot follow is left as written.

enum class MoneyTy { Unknown, Null, Whole, Dbl, Cur };

struct MoneyEx {
    MoneyTy ty = MoneyTy::Unknown;
    std::size_t first = 0, last = 0;  // positions among the significant tokens
    bool numLit = false;              // a number written in the statement
    bool param = false;
    std::string colName;              // set for a plain column reference
};

struct MoneyGiveUp {};

struct MoneySrc {
    std::string name;  // alias, else the table's name
    std::vector<SourceColumn> cols;
    bool known = false;
};

struct MoneyScope {
    std::vector<MoneySrc> srcs;
    const MoneyScope* outer = nullptr;
};

struct MoneySelect {
    std::vector<SourceColumn> cols;
    bool known = true;
};

MoneyTy moneyTyOf(DataType t)
{
    switch (t) {
    case DataType::Currency: return MoneyTy::Cur;
    case DataType::Single:
    case DataType::Double: return MoneyTy::Dbl;
    case DataType::Boolean:
    case DataType::Byte:
    case DataType::Integer:
    case DataType::Long: return MoneyTy::Whole;
    default: return MoneyTy::Unknown;
    }
}

SourceColumn moneyColumn(const std::string& name, MoneyTy t)
{
    SourceColumn c;
    c.name = name;
    c.known = t == MoneyTy::Cur || t == MoneyTy::Dbl || t == MoneyTy::Whole;
    c.type = t == MoneyTy::Cur ? DataType::Currency : t == MoneyTy::Dbl ? DataType::Double : DataType::Long;
    if (!c.known) c.type = DataType::Text;
    return c;
}

class MoneyTyper {
public:
    MoneyTyper(std::vector<Token>& toks, const std::vector<std::size_t>& sig, NameResolver& r)
        : toks_(toks), sig_(sig), r_(r), pre_(toks.size()), post_(toks.size())
    {
    }

    // Types the statement; false when it was not understood (nothing to apply).
    bool run(std::vector<SourceColumn>* result)
    {
        try {
            std::size_t p = 0;
            const std::string w = kw(p);
            if (w == "SELECT") {
                MoneySelect s = select(p, nullptr, nullptr);
                if (result && s.known) *result = s.cols;
            } else if (w == "INSERT" || w == "REPLACE") {
                insert(p);
            } else if (w == "UPDATE") {
                update(p);
            } else if (w == "DELETE") {
                del(p);
            } else {
                return false;
            }
        } catch (const MoneyGiveUp&) {
            if (result) result->clear();
            return false;
        }
        return edited_;
    }

    // Applies the edits to the tokens' text.
    void apply()
    {
        for (auto& [i, text] : renames_) toks_[i].text = text;
    }
    const std::string& pre(std::size_t i) const { return pre_[i]; }
    const std::string& post(std::size_t i) const { return post_[i]; }

private:
    std::vector<Token>& toks_;
    const std::vector<std::size_t>& sig_;
    NameResolver& r_;
    std::vector<std::string> pre_, post_;
    std::vector<std::pair<std::size_t, std::string>> renames_;
    bool edited_ = false;

    std::size_t n() const { return sig_.size(); }
    const Token& tok(std::size_t k) const { return toks_[sig_[k]]; }
    std::string kw(std::size_t k) const
    {
        if (k >= n() || tok(k).kind != Tok::Word) return {};
        return upper(tok(k).value);
    }
    bool punct(std::size_t k, char c) const { return k < n() && tok(k).kind == Tok::Punct && tok(k).text[0] == c; }
    bool ident(std::size_t k) const { return k < n() && isIdent(tok(k)); }
    bool aliasAt(std::size_t k) const
    {
        if (!ident(k)) return false;
        return tok(k).kind != Tok::Word || !notAnAlias().count(kw(k));
    }
    void expect(std::size_t k, char c) const
    {
        if (!punct(k, c)) throw MoneyGiveUp{};
    }
    void rename(std::size_t k, const std::string& text)
    {
        renames_.emplace_back(sig_[k], text);
        edited_ = true;
    }

    void wrap(const MoneyEx& e)
    {
        pre_[sig_[e.first]] = "kd_cur(" + pre_[sig_[e.first]];
        post_[sig_[e.last]] += ")";
        edited_ = true;
    }

    // A number written in the statement, rounded here; anything else through kd_cur.
    void canonical(const MoneyEx& e)
    {
        if (e.numLit) {
            std::size_t k = e.last;
            if (tok(k).kind == Tok::Number) {
                try {
                    if (auto c = Currency::parse(tok(k).text)) {
                        if (c->toString() != tok(k).text) rename(k, c->toString());
                        return;
                    }
                } catch (const Error&) {
                }
            }
        }
        wrap(e);
    }

    // The other side of a comparison with a Currency value.
    void compareAsMoney(const MoneyEx& e)
    {
        if (e.ty == MoneyTy::Cur) return;
        if (e.numLit && e.ty == MoneyTy::Whole) return;
        if (e.numLit || e.param || e.ty == MoneyTy::Dbl) canonical(e);
    }

    // A value stored into a Currency column.
    void storeAsMoney(const MoneyEx& e)
    {
        if (e.ty == MoneyTy::Cur || e.ty == MoneyTy::Null || e.ty == MoneyTy::Whole) return;
        canonical(e);
    }

    static MoneyEx span(std::size_t first, std::size_t last, MoneyTy t)
    {
        MoneyEx e;
        e.first = first;
        e.last = last;
        e.ty = t;
        return e;
    }

    // ---- statements

    MoneySelect select(std::size_t& p, const MoneyScope* outer, const std::vector<bool>* want)
    {
        MoneySelect res;
        bool first = true;
        for (;;) {
            if (kw(p) != "SELECT") throw MoneyGiveUp{};
            MoneySelect core = selectCore(p, outer, want);
            if (first) {
                res = core;
            } else {
                res.known = res.known && core.known && core.cols.size() == res.cols.size();
                for (std::size_t i = 0; res.known && i < res.cols.size(); ++i)
                    if (!core.cols[i].known || core.cols[i].type != res.cols[i].type) res.cols[i].known = false;
            }
            first = false;
            const std::string w = kw(p);
            if (w == "UNION" || w == "EXCEPT" || w == "INTERSECT") {
                ++p;
                if (kw(p) == "ALL") ++p;
                continue;
            }
            return res;
        }
    }

    static bool endsSelectList(const std::string& w)
    {
        return w == "WHERE" || w == "GROUP" || w == "HAVING" || w == "ORDER" || w == "LIMIT" || w == "UNION" ||
               w == "EXCEPT" || w == "INTERSECT" || w == "WINDOW";
    }

    MoneySelect selectCore(std::size_t& p, const MoneyScope* outer, const std::vector<bool>* want)
    {
        ++p;
        while (kw(p) == "DISTINCT" || kw(p) == "ALL" || kw(p) == "DISTINCTROW") ++p;
        if (kw(p) == "TOP") throw MoneyGiveUp{};
        const std::size_t listStart = p;
        std::size_t fromAt = std::string::npos;
        int depth = 0;
        for (std::size_t j = p; j < n(); ++j) {
            if (punct(j, '(')) ++depth;
            else if (punct(j, ')')) {
                if (depth-- == 0) break;
            } else if (depth == 0) {
                if (punct(j, ';')) break;
                const std::string w = kw(j);
                if (w == "FROM") {
                    fromAt = j;
                    break;
                }
                if (endsSelectList(w)) break;
            }
        }
        MoneyScope scope;
        scope.outer = outer;
        std::size_t afterFrom = std::string::npos;
        if (fromAt != std::string::npos) {
            afterFrom = fromAt + 1;
            fromList(afterFrom, scope);
        }
        MoneySelect res;
        std::size_t q = listStart;
        for (std::size_t idx = 0;; ++idx) {
            if (punct(q, '*')) {
                star(scope, nullptr, res);
                ++q;
            } else if (ident(q) && punct(q + 1, '.') && punct(q + 2, '*')) {
                star(scope, &tok(q).value, res);
                q += 3;
            } else {
                MoneyEx e = expr(q, scope);
                if (want && idx < want->size() && (*want)[idx]) storeAsMoney(e);
                std::string name = e.colName;
                if (kw(q) == "AS") {
                    ++q;
                    if (!ident(q) && !(q < n() && tok(q).kind == Tok::String)) throw MoneyGiveUp{};
                    name = tok(q).value;
                    ++q;
                } else if (aliasAt(q)) {
                    name = tok(q).value;
                    ++q;
                }
                res.cols.push_back(moneyColumn(name, e.ty));
            }
            if (punct(q, ',')) {
                ++q;
                continue;
            }
            break;
        }
        if (fromAt != std::string::npos) {
            if (q != fromAt) throw MoneyGiveUp{};
            q = afterFrom;
        }
        for (;;) {
            const std::string w = kw(q);
            if (w == "WHERE" || w == "HAVING") {
                ++q;
                expr(q, scope);
            } else if (w == "GROUP" || w == "ORDER") {
                if (kw(q + 1) != "BY") throw MoneyGiveUp{};
                q += 2;
                for (;;) {
                    expr(q, scope);
                    if (kw(q) == "ASC" || kw(q) == "DESC") ++q;
                    if (kw(q) == "NULLS") q += 2;
                    if (!punct(q, ',')) break;
                    ++q;
                }
            } else if (w == "LIMIT") {
                ++q;
                expr(q, scope);
                if (kw(q) == "OFFSET" || punct(q, ',')) {
                    ++q;
                    expr(q, scope);
                }
            } else {
                break;
            }
        }
        p = q;
        return res;
    }

    void star(const MoneyScope& scope, const std::string* of, MoneySelect& res)
    {
        bool found = false;
        for (const MoneySrc& s : scope.srcs) {
            if (of && !iequals(s.name, *of)) continue;
            found = true;
            if (!s.known) res.known = false;
            for (const SourceColumn& c : s.cols) res.cols.push_back(c);
        }
        if (!found) res.known = false;
    }

    void fromList(std::size_t& p, MoneyScope& scope)
    {
        for (;;) {
            source(p, scope);
            if (kw(p) == "ON") {
                ++p;
                expr(p, scope);
            } else if (kw(p) == "USING") {
                ++p;
                skipParens(p);
            }
            if (punct(p, ',')) {
                ++p;
                continue;
            }
            bool join = false;
            for (;;) {
                const std::string w = kw(p);
                if (w == "JOIN") {
                    join = true;
                    ++p;
                    break;
                }
                if (w == "NATURAL" || w == "LEFT" || w == "RIGHT" || w == "FULL" || w == "INNER" || w == "OUTER" ||
                    w == "CROSS") {
                    ++p;
                    continue;
                }
                break;
            }
            if (!join) return;
        }
    }

    void skipParens(std::size_t& p)
    {
        expect(p, '(');
        int depth = 0;
        for (; p < n(); ++p) {
            if (punct(p, '(')) ++depth;
            else if (punct(p, ')') && --depth == 0) {
                ++p;
                return;
            }
        }
        throw MoneyGiveUp{};
    }

    void source(std::size_t& p, MoneyScope& scope)
    {
        MoneySrc s;
        if (punct(p, '(')) {
            if (kw(p + 1) != "SELECT") throw MoneyGiveUp{};
            ++p;
            MoneySelect sub = select(p, scope.outer, nullptr);
            expect(p, ')');
            ++p;
            s.cols = sub.cols;
            s.known = sub.known;
        } else {
            tableName(p, s);
        }
        if (kw(p) == "AS") {
            ++p;
            if (!ident(p)) throw MoneyGiveUp{};
            s.name = tok(p).value;
            ++p;
        } else if (aliasAt(p)) {
            s.name = tok(p).value;
            ++p;
        }
        scope.srcs.push_back(std::move(s));
    }

    // [schema.]table in table position: its columns from the catalogue.
    void tableName(std::size_t& p, MoneySrc& s, bool columnList = false)
    {
        if (!ident(p)) throw MoneyGiveUp{};
        std::string schema, name = tok(p).value;
        ++p;
        if (punct(p, '.')) {
            if (!ident(p + 1)) throw MoneyGiveUp{};
            schema = name;
            name = tok(p + 1).value;
            p += 2;
        }
        if (punct(p, '(') && !columnList) throw MoneyGiveUp{};  // a table-valued function
        s.name = name;
        s.known = r_.sourceColumns(schema, name, s.cols);
    }

    void insert(std::size_t& p)
    {
        ++p;
        if (kw(p) == "OR") p += 2;
        if (kw(p) != "INTO") throw MoneyGiveUp{};
        ++p;
        MoneySrc target;
        tableName(p, target, true);
        if (kw(p) == "AS") p += 2;
        std::vector<bool> want;
        if (punct(p, '(') && kw(p + 1) != "SELECT") {
            ++p;
            for (;;) {
                if (!ident(p)) throw MoneyGiveUp{};
                bool cur = false;
                for (const SourceColumn& c : target.cols)
                    if (iequals(c.name, tok(p).value)) cur = c.known && c.type == DataType::Currency;
                want.push_back(cur);
                ++p;
                if (punct(p, ',')) {
                    ++p;
                    continue;
                }
                expect(p, ')');
                ++p;
                break;
            }
        } else {
            for (const SourceColumn& c : target.cols) want.push_back(c.known && c.type == DataType::Currency);
        }
        if (kw(p) == "VALUES") {
            ++p;
            MoneyScope none;
            for (;;) {
                expect(p, '(');
                ++p;
                for (std::size_t idx = 0;; ++idx) {
                    MoneyEx e = expr(p, none);
                    if (idx < want.size() && want[idx]) storeAsMoney(e);
                    if (!punct(p, ',')) break;
                    ++p;
                }
                expect(p, ')');
                ++p;
                if (!punct(p, ',')) break;
                ++p;
            }
        } else if (kw(p) == "SELECT") {
            select(p, nullptr, &want);
        }
    }

    void update(std::size_t& p)
    {
        ++p;
        if (kw(p) == "OR") p += 2;
        MoneyScope scope;
        MoneySrc target;
        tableName(p, target);
        const std::vector<SourceColumn> cols = target.cols;
        if (kw(p) == "AS") {
            target.name = tok(p + 1).value;
            p += 2;
        } else if (aliasAt(p)) {
            target.name = tok(p).value;
            ++p;
        }
        scope.srcs.push_back(target);
        if (kw(p) != "SET") throw MoneyGiveUp{};
        ++p;
        // FROM after SET names more sources the assignments may use.
        std::size_t from = std::string::npos;
        int depth = 0;
        for (std::size_t j = p; j < n(); ++j) {
            if (punct(j, '(')) ++depth;
            else if (punct(j, ')')) --depth;
            else if (depth == 0 && (kw(j) == "FROM" || kw(j) == "WHERE")) {
                if (kw(j) == "FROM") from = j;
                break;
            }
        }
        std::size_t afterFrom = std::string::npos;
        if (from != std::string::npos) {
            afterFrom = from + 1;
            fromList(afterFrom, scope);
        }
        for (;;) {
            if (!ident(p)) throw MoneyGiveUp{};
            bool cur = false;
            for (const SourceColumn& c : cols)
                if (iequals(c.name, tok(p).value)) cur = c.known && c.type == DataType::Currency;
            ++p;
            expect(p, '=');
            ++p;
            MoneyEx e = expr(p, scope);
            if (cur) storeAsMoney(e);
            if (!punct(p, ',')) break;
            ++p;
        }
        if (from != std::string::npos) {
            if (p != from) throw MoneyGiveUp{};
            p = afterFrom;
        }
        if (kw(p) == "WHERE") {
            ++p;
            expr(p, scope);
        }
    }

    void del(std::size_t& p)
    {
        ++p;
        if (kw(p) != "FROM") throw MoneyGiveUp{};
        ++p;
        MoneyScope scope;
        source(p, scope);
        if (kw(p) == "WHERE") {
            ++p;
            expr(p, scope);
        }
    }

    // ---- expressions, by SQLite's precedence

    MoneyEx expr(std::size_t& p, const MoneyScope& sc) { return orExpr(p, sc); }

    MoneyEx orExpr(std::size_t& p, const MoneyScope& sc)
    {
        MoneyEx l = andExpr(p, sc);
        while (kw(p) == "OR") {
            ++p;
            MoneyEx r = andExpr(p, sc);
            l = span(l.first, r.last, MoneyTy::Whole);
        }
        return l;
    }

    MoneyEx andExpr(std::size_t& p, const MoneyScope& sc)
    {
        MoneyEx l = notExpr(p, sc);
        while (kw(p) == "AND") {
            ++p;
            MoneyEx r = notExpr(p, sc);
            l = span(l.first, r.last, MoneyTy::Whole);
        }
        return l;
    }

    MoneyEx notExpr(std::size_t& p, const MoneyScope& sc)
    {
        if (kw(p) == "NOT") {
            const std::size_t f = p++;
            MoneyEx e = notExpr(p, sc);
            return span(f, e.last, MoneyTy::Whole);
        }
        return compare(p, sc);
    }

    // Length of a comparison operator at p, 0 when there is none.
    std::size_t compareOp(std::size_t p) const
    {
        if (punct(p, '=')) return punct(p + 1, '=') ? 2 : 1;
        if (punct(p, '!')) return punct(p + 1, '=') ? 2 : 0;
        if (punct(p, '<')) {
            if (punct(p + 1, '<')) return 0;
            return punct(p + 1, '>') || punct(p + 1, '=') ? 2 : 1;
        }
        if (punct(p, '>')) {
            if (punct(p + 1, '>')) return 0;
            return punct(p + 1, '=') ? 2 : 1;
        }
        return 0;
    }

    void compared(const MoneyEx& a, const MoneyEx& b)
    {
        if (a.ty == MoneyTy::Cur) compareAsMoney(b);
        else if (b.ty == MoneyTy::Cur) compareAsMoney(a);
    }

    MoneyEx compare(std::size_t& p, const MoneyScope& sc)
    {
        MoneyEx l = bitExpr(p, sc);
        for (;;) {
            if (std::size_t len = compareOp(p)) {
                p += len;
                MoneyEx r = bitExpr(p, sc);
                compared(l, r);
                l = span(l.first, r.last, MoneyTy::Whole);
                continue;
            }
            std::string w = kw(p);
            if (w == "IS") {
                ++p;
                if (kw(p) == "NOT") ++p;
                if (kw(p) == "DISTINCT") {
                    if (kw(p + 1) != "FROM") throw MoneyGiveUp{};
                    p += 2;
                }
                MoneyEx r = bitExpr(p, sc);
                compared(l, r);
                l = span(l.first, r.last, MoneyTy::Whole);
                continue;
            }
            if ((w == "ISNULL" || w == "NOTNULL") && !punct(p + 1, '(')) {
                l = span(l.first, p, MoneyTy::Whole);
                ++p;
                continue;
            }
            std::size_t q = p;
            if (w == "NOT") {
                w = kw(p + 1);
                if (w == "NULL") {
                    l = span(l.first, p + 1, MoneyTy::Whole);
                    p += 2;
                    continue;
                }
                if (w != "IN" && w != "LIKE" && w != "GLOB" && w != "BETWEEN" && w != "MATCH" && w != "REGEXP") break;
                q = p + 1;
            }
            if (w == "IN") {
                p = q + 1;
                expect(p, '(');
                ++p;
                if (kw(p) == "SELECT") {
                    select(p, &sc, nullptr);
                } else if (!punct(p, ')')) {
                    for (;;) {
                        MoneyEx item = expr(p, sc);
                        compared(l, item);
                        if (!punct(p, ',')) break;
                        ++p;
                    }
                }
                expect(p, ')');
                l = span(l.first, p, MoneyTy::Whole);
                ++p;
                continue;
            }
            if (w == "LIKE" || w == "GLOB" || w == "MATCH" || w == "REGEXP") {
                p = q + 1;
                MoneyEx r = bitExpr(p, sc);
                if (kw(p) == "ESCAPE") {
                    ++p;
                    r = bitExpr(p, sc);
                }
                l = span(l.first, r.last, MoneyTy::Whole);
                continue;
            }
            if (w == "BETWEEN") {
                p = q + 1;
                MoneyEx a = bitExpr(p, sc);
                if (kw(p) != "AND") throw MoneyGiveUp{};
                ++p;
                MoneyEx b = bitExpr(p, sc);
                compared(l, a);
                compared(l, b);
                l = span(l.first, b.last, MoneyTy::Whole);
                continue;
            }
            break;
        }
        return l;
    }

    MoneyEx bitExpr(std::size_t& p, const MoneyScope& sc)
    {
        MoneyEx l = addExpr(p, sc);
        for (;;) {
            std::size_t len = 0;
            if ((punct(p, '&')) || (punct(p, '|') && !punct(p + 1, '|'))) len = 1;
            else if ((punct(p, '<') && punct(p + 1, '<')) || (punct(p, '>') && punct(p + 1, '>'))) len = 2;
            if (!len) return l;
            p += len;
            MoneyEx r = addExpr(p, sc);
            l = span(l.first, r.last, MoneyTy::Unknown);
        }
    }

    static bool numeric(const MoneyEx& e)
    {
        return e.ty == MoneyTy::Whole || e.ty == MoneyTy::Dbl || e.ty == MoneyTy::Cur;
    }

    MoneyEx addExpr(std::size_t& p, const MoneyScope& sc)
    {
        MoneyEx l = mulExpr(p, sc);
        while (punct(p, '+') || punct(p, '-')) {
            ++p;
            MoneyEx r = mulExpr(p, sc);
            MoneyEx e = span(l.first, r.last, MoneyTy::Unknown);
            auto exact = [](const MoneyEx& x) {
                return x.ty == MoneyTy::Cur || x.ty == MoneyTy::Whole || x.numLit || x.param;
            };
            if ((l.ty == MoneyTy::Cur || r.ty == MoneyTy::Cur) && exact(l) && exact(r)) {
                wrap(e);
                e.ty = MoneyTy::Cur;
            } else if (l.ty == MoneyTy::Null || r.ty == MoneyTy::Null) {
                e.ty = MoneyTy::Null;
            } else if (numeric(l) && numeric(r)) {
                e.ty = l.ty == MoneyTy::Whole && r.ty == MoneyTy::Whole ? MoneyTy::Whole : MoneyTy::Dbl;
            }
            l = e;
        }
        return l;
    }

    MoneyEx mulExpr(std::size_t& p, const MoneyScope& sc)
    {
        MoneyEx l = concatExpr(p, sc);
        for (;;) {
            char op = 0;
            if (punct(p, '*') || punct(p, '/') || punct(p, '%') || punct(p, '\\')) op = tok(p).text[0];
            else if (kw(p) == "MOD") op = '%';
            if (!op) return l;
            ++p;
            MoneyEx r = concatExpr(p, sc);
            MoneyEx e = span(l.first, r.last, MoneyTy::Unknown);
            if (op == '*' && ((l.ty == MoneyTy::Cur && r.ty == MoneyTy::Whole) ||
                              (l.ty == MoneyTy::Whole && r.ty == MoneyTy::Cur))) {
                // Money times a whole number is still money.
                wrap(e);
                e.ty = MoneyTy::Cur;
            } else if (l.ty == MoneyTy::Null || r.ty == MoneyTy::Null) {
                e.ty = MoneyTy::Null;
            } else if (numeric(l) && numeric(r)) {
                const bool whole = l.ty == MoneyTy::Whole && r.ty == MoneyTy::Whole;
                e.ty = op == '%' || op == '\\' ? MoneyTy::Whole : whole ? MoneyTy::Whole : MoneyTy::Dbl;
            }
            l = e;
        }
    }

    MoneyEx concatExpr(std::size_t& p, const MoneyScope& sc)
    {
        MoneyEx l = unary(p, sc);
        while (punct(p, '|') && punct(p + 1, '|')) {
            p += 2;
            MoneyEx r = unary(p, sc);
            l = span(l.first, r.last, MoneyTy::Unknown);
        }
        return l;
    }

    MoneyEx unary(std::size_t& p, const MoneyScope& sc)
    {
        if (punct(p, '-') || punct(p, '+')) {
            const std::size_t f = p++;
            MoneyEx e = unary(p, sc);
            e.first = f;
            e.colName.clear();
            return e;
        }
        if (punct(p, '~')) {
            const std::size_t f = p++;
            MoneyEx e = unary(p, sc);
            return span(f, e.last, MoneyTy::Unknown);
        }
        MoneyEx e = primary(p, sc);
        while (kw(p) == "COLLATE") {
            if (p + 1 >= n()) throw MoneyGiveUp{};
            e.last = p + 1;
            p += 2;
        }
        return e;
    }

    MoneyEx primary(std::size_t& p, const MoneyScope& sc)
    {
        if (p >= n()) throw MoneyGiveUp{};
        const Token& t = tok(p);
        MoneyEx e = span(p, p, MoneyTy::Unknown);
        switch (t.kind) {
        case Tok::Number: {
            e.numLit = true;
            const bool whole = t.text.find_first_of(".eE") == std::string::npos ||
                               (t.text.size() > 1 && (t.text[1] == 'x' || t.text[1] == 'X'));
            e.ty = whole ? MoneyTy::Whole : MoneyTy::Dbl;
            ++p;
            return e;
        }
        case Tok::String:
        case Tok::DoubleQuoted: ++p; return e;  // text
        case Tok::Param: e.param = true; ++p; return e;
        case Tok::Punct: {
            if (t.text[0] != '(') throw MoneyGiveUp{};
            const std::size_t f = p++;
            if (kw(p) == "SELECT") {
                MoneySelect s = select(p, &sc, nullptr);
                expect(p, ')');
                MoneyEx r = span(f, p, MoneyTy::Unknown);
                if (s.known && !s.cols.empty() && s.cols[0].known) r.ty = moneyTyOf(s.cols[0].type);
                ++p;
                return r;
            }
            MoneyEx in = expr(p, sc);
            bool row = false;
            while (punct(p, ',')) {
                row = true;
                ++p;
                expr(p, sc);
            }
            expect(p, ')');
            MoneyEx r = row ? span(f, p, MoneyTy::Unknown) : in;
            r.first = f;
            r.last = p;
            r.colName.clear();
            ++p;
            return r;
        }
        default: break;
        }
        const std::string w = kw(p);
        if (punct(p + 1, '(')) return call(p, sc);
        if (!w.empty()) {
            if (w == "NULL") {
                ++p;
                e.ty = MoneyTy::Null;
                return e;
            }
            if (w == "TRUE" || w == "FALSE") {
                ++p;
                e.ty = MoneyTy::Whole;
                return e;
            }
            if (w == "CASE") return caseExpr(p, sc);
            if (w == "CURRENT_DATE" || w == "CURRENT_TIME" || w == "CURRENT_TIMESTAMP") {
                ++p;
                return e;
            }
            if (notAnAlias().count(w) || w == "CAST" || w == "EXISTS" || w == "SELECT") throw MoneyGiveUp{};
        }
        // A column: [[schema.]table.]column
        std::vector<std::string> parts{t.value};
        ++p;
        while (punct(p, '.') && ident(p + 1)) {
            parts.push_back(tok(p + 1).value);
            p += 2;
        }
        e.last = p - 1;
        e.ty = column(sc, parts);
        e.colName = parts.back();
        return e;
    }

    static MoneyTy column(const MoneyScope& sc, const std::vector<std::string>& parts)
    {
        const std::string& name = parts.back();
        for (const MoneyScope* s = &sc; s; s = s->outer) {
            bool unknown = false;
            for (const MoneySrc& src : s->srcs) {
                if (parts.size() > 1 && !iequals(src.name, parts[parts.size() - 2])) continue;
                if (!src.known) {
                    unknown = true;
                    continue;
                }
                for (const SourceColumn& c : src.cols)
                    if (iequals(c.name, name)) return c.known ? moneyTyOf(c.type) : MoneyTy::Unknown;
                if (parts.size() > 1) return MoneyTy::Unknown;
            }
            if (unknown) return MoneyTy::Unknown;
        }
        return MoneyTy::Unknown;
    }

    // Branches of IIf, Nz or CASE: money when every one is money, Null or an exact number.
    MoneyTy branches(const std::vector<MoneyEx>& xs)
    {
        bool cur = false, exact = true, allNumeric = true, allWhole = true;
        for (const MoneyEx& x : xs) {
            if (x.ty == MoneyTy::Cur) cur = true;
            else if (!(x.ty == MoneyTy::Null || x.ty == MoneyTy::Whole || x.numLit)) exact = false;
            if (x.ty != MoneyTy::Null && !numeric(x)) allNumeric = false;
            if (x.ty != MoneyTy::Null && x.ty != MoneyTy::Whole) allWhole = false;
        }
        if (cur && exact) {
            for (const MoneyEx& x : xs)
                if (x.numLit && x.ty == MoneyTy::Dbl) canonical(x);
            return MoneyTy::Cur;
        }
        if (allWhole) return MoneyTy::Whole;
        return allNumeric ? MoneyTy::Dbl : MoneyTy::Unknown;
    }

    MoneyEx caseExpr(std::size_t& p, const MoneyScope& sc)
    {
        const std::size_t f = p++;
        if (kw(p) != "WHEN") expr(p, sc);
        std::vector<MoneyEx> results;
        while (kw(p) == "WHEN") {
            ++p;
            expr(p, sc);
            if (kw(p) != "THEN") throw MoneyGiveUp{};
            ++p;
            results.push_back(expr(p, sc));
        }
        if (kw(p) == "ELSE") {
            ++p;
            results.push_back(expr(p, sc));
        } else {
            results.push_back(span(p, p, MoneyTy::Null));
        }
        if (kw(p) != "END") throw MoneyGiveUp{};
        MoneyEx e = span(f, p, branches(results));
        ++p;
        return e;
    }

    MoneyEx call(std::size_t& p, const MoneyScope& sc)
    {
        const std::size_t at = p;
        const std::string name = upper(tok(p).value);
        p += 2;
        std::vector<MoneyEx> args;
        if (punct(p, '*')) {
            ++p;
        } else if (!punct(p, ')')) {
            if (kw(p) == "DISTINCT") ++p;
            for (;;) {
                args.push_back(expr(p, sc));
                if (!punct(p, ',')) break;
                ++p;
            }
        }
        expect(p, ')');
        MoneyEx e = span(at, p, MoneyTy::Unknown);
        ++p;
        if (kw(p) == "FILTER" || kw(p) == "OVER") throw MoneyGiveUp{};
        const MoneyTy a0 = args.empty() ? MoneyTy::Unknown : args[0].ty;
        const bool cur0 = a0 == MoneyTy::Cur;
        if (name == "SUM" || name == "AVG") {
            if (cur0 && args.size() == 1) {
                rename(at, name == "AVG" ? "kd_avgcur" : "kd_sumcur");
                e.ty = MoneyTy::Cur;
            } else if (name == "SUM" && a0 == MoneyTy::Whole) {
                e.ty = MoneyTy::Whole;
            } else if (a0 == MoneyTy::Whole || a0 == MoneyTy::Dbl) {
                e.ty = MoneyTy::Dbl;
            }
        } else if (name == "MIN" || name == "MAX" || name == "ABS" || name == "INT" || name == "FIX") {
            bool same = !args.empty();
            for (const MoneyEx& x : args) same = same && x.ty == a0;
            if (same) e.ty = (name == "INT" || name == "FIX") && a0 == MoneyTy::Dbl ? MoneyTy::Dbl : a0;
        } else if (name == "ROUND") {
            if (cur0) {
                rename(at, "kd_roundcur");
                e.ty = MoneyTy::Cur;
            } else if (a0 == MoneyTy::Whole || a0 == MoneyTy::Dbl) {
                e.ty = a0;
            }
        } else if (name == "FORMAT") {
            if (cur0) rename(at, "kd_formatcur");
        } else if (name == "IIF") {
            if (args.size() == 3) e.ty = branches({args[1], args[2]});
        } else if (name == "NZ" || name == "COALESCE" || name == "IFNULL") {
            if (args.size() >= 2) e.ty = branches(args);
        } else if (name == "CCUR" || name == "KD_CUR" || name == "KD_SUMCUR" || name == "KD_AVGCUR" ||
                   name == "KD_ROUNDCUR") {
            e.ty = MoneyTy::Cur;
        } else if (name == "CDBL" || name == "VAL") {
            e.ty = MoneyTy::Dbl;
        } else if (name == "CLNG" || name == "CINT" || name == "COUNT" || name == "LEN" || name == "SGN") {
            e.ty = MoneyTy::Whole;
        }
        return e;
    }
};

}  // namespace

std::string rewriteSql(const std::string& sql, NameResolver& r, std::vector<SourceColumn>* resultColumns)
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
        // Only a word starts what is rewritten below: marks, numbers and
        // names pass as they are.
        if (t.kind != Tok::Word) {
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
    if (resultColumns) resultColumns->clear();
    MoneyTyper money(toks, sig, r);
    const bool typed = money.run(resultColumns);
    if (typed) money.apply();
    std::string out;
    out.reserve(sql.size() + 32);
    std::size_t at = 0;
    for (std::size_t i = 0; i < toks.size(); ++i) {
        const Token& t = toks[i];
        if (typed) out += money.pre(i);
        // Left as written (not replaced by a table's qualified name): a string.
        // SQLite still takes 'x' as a name where only a name can stand.
        if (t.kind == Tok::DoubleQuoted && sql.compare(at, t.length, t.text) == 0) out += sqliteLiteral(t.value);
        else out += t.text;
        if (typed) out += money.post(i);
        at += t.length;
    }
    return out;
}

namespace {

// The statement's significant tokens, read by position.
struct ParamColSig {
    std::vector<Token> sig;

    std::string word(std::size_t k) const
    {
        return k < sig.size() && sig[k].kind == Tok::Word ? upper(sig[k].value) : std::string();
    }
    bool punct(std::size_t k, char c) const { return k < sig.size() && sig[k].kind == Tok::Punct && sig[k].text[0] == c; }
    const std::string& name(std::size_t k) const { return sig[k].value; }
    // A parameter standing alone as a value: the token after it ends the value.
    template <typename Ends>
    bool lone(std::size_t k, Ends ends) const
    {
        return k < sig.size() && sig[k].kind == Tok::Param && ends(k + 1);
    }
};

// UPDATE t SET c = ?, ...: each lone parameter of the SET list takes its column.
ParamColumns paramColsOfUpdate(const ParamColSig& q, std::size_t params)
{
    const std::vector<Token>& sig = q.sig;
    auto word = [&](std::size_t k) { return q.word(k); };
    auto punct = [&](std::size_t k, char c) { return q.punct(k, c); };
    auto name = [&](std::size_t k) { return q.name(k); };
    auto lone = [&](std::size_t k, auto ends) { return q.lone(k, ends); };
    ParamColumns out;
    std::vector<std::string> cols(params);
    std::size_t seen = 0;  // parameters passed so far
    std::size_t k = 1;
    if (k >= sig.size() || !isIdent(sig[k]) || punct(k + 1, '.')) return {};
    out.table = name(k);
    ++k;
    if (word(k) == "AS") k += 2;
    else if (word(k) != "SET" && k < sig.size() && isIdent(sig[k])) ++k;
    if (word(k) != "SET") return {};
    ++k;
    int depth = 0;
    bool inSet = true;
    auto endsValue = [&](std::size_t j) {
        if (j >= sig.size() || punct(j, ',')) return true;
        const std::string w = word(j);
        return w == "WHERE" || w == "FROM" || w == "RETURNING";
    };
    while (k < sig.size()) {
        if (punct(k, '(')) ++depth;
        else if (punct(k, ')')) --depth;
        else if (depth == 0 && (word(k) == "WHERE" || word(k) == "FROM" || word(k) == "RETURNING")) inSet = false;
        if (inSet && depth == 0 && isIdent(sig[k]) && punct(k + 1, '=') &&
            (k == 0 || punct(k - 1, ',') || word(k - 1) == "SET") && lone(k + 2, endsValue)) {
            cols[seen++] = name(k);
            k += 3;
            continue;
        }
        if (sig[k].kind == Tok::Param) ++seen;
        ++k;
    }
    out.columns = std::move(cols);
    return out;
}

// INSERT INTO t (c, ...) VALUES (?, ...), ...: a lone value takes its row's column.
ParamColumns paramColsOfInsert(const ParamColSig& q, std::size_t params)
{
    const std::vector<Token>& sig = q.sig;
    auto word = [&](std::size_t k) { return q.word(k); };
    auto punct = [&](std::size_t k, char c) { return q.punct(k, c); };
    auto name = [&](std::size_t k) { return q.name(k); };
    ParamColumns out;
    std::vector<std::string> cols(params);
    std::size_t seen = 0;  // parameters passed so far
    std::size_t k = 1;
    if (word(k) == "OR") k += 2;
    if (word(k) != "INTO") return {};
    ++k;
    if (k >= sig.size() || !isIdent(sig[k]) || punct(k + 1, '.')) return {};
    out.table = name(k);
    ++k;
    if (!punct(k, '(')) return {};
    std::vector<std::string> names;
    for (++k; k < sig.size() && !punct(k, ')'); ++k) {
        if (punct(k, ',')) continue;
        if (!isIdent(sig[k])) return {};
        names.push_back(name(k));
    }
    ++k;
    if (word(k) != "VALUES") return {};
    ++k;
    while (punct(k, '(')) {
        std::size_t at = 0;  // value position within the row
        int depth = 0;
        auto endsValue = [&](std::size_t j) { return punct(j, ',') || punct(j, ')'); };
        for (++k; k < sig.size(); ++k) {
            if (depth == 0 && punct(k, ')')) break;
            if (depth == 0 && punct(k, ',')) {
                ++at;
                continue;
            }
            if (punct(k, '(')) ++depth;
            else if (punct(k, ')')) --depth;
            else if (sig[k].kind == Tok::Param) {
                const bool whole = depth == 0 && (punct(k - 1, '(') || punct(k - 1, ',')) && endsValue(k + 1);
                if (whole && at < names.size()) cols[seen] = names[at];
                ++seen;
            }
        }
        ++k;
        if (!punct(k, ',')) break;
        ++k;
    }
    // Parameters after the values (an upsert's) are left unchecked.
    out.columns = std::move(cols);
    return out;
}

}  // namespace

ParamColumns paramColumns(const std::string& sql)
{
    ParamColSig q;
    for (Token& t : tokenize(sql))
        if (t.kind != Tok::Space) q.sig.push_back(std::move(t));
    // Numbered or named parameters are not followed.
    std::size_t params = 0;
    for (const Token& t : q.sig) {
        if (t.kind != Tok::Param) continue;
        if (t.text != "?") return {};
        ++params;
    }
    if (params == 0) return {};
    if (q.word(0) == "UPDATE") return paramColsOfUpdate(q, params);
    if (q.word(0) != "INSERT") return {};
    return paramColsOfInsert(q, params);
}

std::string jetIdent(std::string_view name) { return enclose(name, '`'); }

}  // namespace dao::detail
