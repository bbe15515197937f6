#pragma once

#include "internal.h"
#include "sqltokens.h"

#include <string>
#include <utility>
#include <vector>

namespace dao::detail {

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

MoneyTy moneyTyOf(DataType t);
SourceColumn moneyColumn(const std::string& name, MoneyTy t);

// Types one statement and records where Currency goes through the exact functions.
class MoneyTyper {
public:
    MoneyTyper(std::vector<SqlToken>& toks, const std::vector<std::size_t>& sig, NameResolver& r)
        : toks_(toks), sig_(sig), r_(r), pre_(toks.size()), post_(toks.size())
    {
    }

    // Types the statement; false when it was not understood (nothing to apply).
    bool run(std::vector<SourceColumn>* result);

    // Applies the edits to the tokens' text.
    void apply()
    {
        for (auto& [i, text] : renames_) toks_[i].text = text;
    }
    const std::string& pre(std::size_t i) const { return pre_[i]; }
    const std::string& post(std::size_t i) const { return post_[i]; }

private:
    std::vector<SqlToken>& toks_;
    const std::vector<std::size_t>& sig_;
    NameResolver& r_;
    std::vector<std::string> pre_, post_;
    std::vector<std::pair<std::size_t, std::string>> renames_;
    bool edited_ = false;

    std::size_t n() const { return sig_.size(); }
    const SqlToken& tok(std::size_t k) const { return toks_[sig_[k]]; }
    std::string_view kw(std::size_t k) const { return sqlWordAt(toks_, sig_, k); }
    bool punct(std::size_t k, char c) const { return k < n() && tok(k).kind == SqlTok::Punct && tok(k).text[0] == c; }
    bool ident(std::size_t k) const { return k < n() && isIdent(tok(k)); }
    bool aliasAt(std::size_t k) const
    {
        if (!ident(k)) return false;
        return tok(k).kind != SqlTok::Word || !notAnAlias().count(kw(k));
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
    void canonical(const MoneyEx& e);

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

    static MoneyEx span(std::size_t first, std::size_t last, MoneyTy t);

    MoneySelect select(std::size_t& p, const MoneyScope* outer, const std::vector<bool>* want);

    static bool endsSelectList(std::string_view w)
    {
        return w == "WHERE" || w == "GROUP" || w == "HAVING" || w == "ORDER" || w == "LIMIT" || w == "UNION" ||
               w == "EXCEPT" || w == "INTERSECT" || w == "WINDOW";
    }

    MoneySelect selectCore(std::size_t& p, const MoneyScope* outer, const std::vector<bool>* want);
    // Where the FROM of the select list starting at p stands, npos when it has none.
    std::size_t fromOfSelect(std::size_t p) const;
    // The result columns, each typed; a Currency column wanted stores as money.
    void selectList(std::size_t& q, const MoneyScope& scope, const std::vector<bool>* want, MoneySelect& res);
    // WHERE, GROUP BY, HAVING, ORDER BY and LIMIT after the FROM list.
    void selectClauses(std::size_t& q, const MoneyScope& scope);

    void star(const MoneyScope& scope, const std::string* of, MoneySelect& res);

    void fromList(std::size_t& p, MoneyScope& scope);

    void skipParens(std::size_t& p);

    void source(std::size_t& p, MoneyScope& scope);

    // [schema.]table in table position: its columns from the catalogue.
    void tableName(std::size_t& p, MoneySrc& s, bool columnList = false);

    void insert(std::size_t& p);

    void update(std::size_t& p);

    void del(std::size_t& p);

    // ---- expressions, by SQLite's precedence

    MoneyEx expr(std::size_t& p, const MoneyScope& sc) { return orExpr(p, sc); }

    MoneyEx orExpr(std::size_t& p, const MoneyScope& sc);

    MoneyEx andExpr(std::size_t& p, const MoneyScope& sc);

    MoneyEx notExpr(std::size_t& p, const MoneyScope& sc);

    // Length of a comparison operator at p, 0 when there is none.
    std::size_t compareOp(std::size_t p) const;

    void compared(const MoneyEx& a, const MoneyEx& b)
    {
        if (a.ty == MoneyTy::Cur) compareAsMoney(b);
        else if (b.ty == MoneyTy::Cur) compareAsMoney(a);
    }

    MoneyEx compare(std::size_t& p, const MoneyScope& sc);
    // One comparison, IS, IN, LIKE or BETWEEN after l; false when none follows.
    bool compareStep(std::size_t& p, const MoneyScope& sc, MoneyEx& l);
    // ( list ) or ( SELECT ... ) after IN: each item is compared with l.
    void inList(std::size_t& p, const MoneyScope& sc, MoneyEx& l);

    MoneyEx bitExpr(std::size_t& p, const MoneyScope& sc);

    static bool numeric(const MoneyEx& e)
    {
        return e.ty == MoneyTy::Whole || e.ty == MoneyTy::Dbl || e.ty == MoneyTy::Cur;
    }

    MoneyEx addExpr(std::size_t& p, const MoneyScope& sc);

    MoneyEx mulExpr(std::size_t& p, const MoneyScope& sc);

    MoneyEx concatExpr(std::size_t& p, const MoneyScope& sc);

    MoneyEx unary(std::size_t& p, const MoneyScope& sc);

    MoneyEx primary(std::size_t& p, const MoneyScope& sc);

    static MoneyTy column(const MoneyScope& sc, const std::vector<std::string>& parts);

    // Branches of IIf, Nz or CASE: money when every one is money, Null or an exact number.
    MoneyTy branches(const std::vector<MoneyEx>& xs);

    MoneyEx caseExpr(std::size_t& p, const MoneyScope& sc);

    MoneyEx call(std::size_t& p, const MoneyScope& sc);
};

}  // namespace dao::detail
