// The money typing of whole statements: what a SELECT gives, what an INSERT or
// UPDATE stores, and the tables they read.

#include "sqlmoney.h"

#include <dao/error.h>

namespace dao::detail {

// Walks one statement by recursive descent over its significant tokens, typing the expressions on
// the way and recording text edits where Currency has to go through the exact functions. The
// position p is passed by reference, and a parser leaves it on the first token it did not take.
// run picks the kind of statement, the statement parsers gather the sources into a MoneyScope, and
// expr types against that. Edits collect in pre_, post_ and renames_, so they are to be used only
// after run has returned true. A form the walk cannot follow throws MoneyGiveUp, caught in run.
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

// Whole becomes Long and Dbl becomes Double. Null and Unknown give a column with known false and
// type Text, so known has to be tested before the type is used.
SourceColumn moneyColumn(const std::string& name, MoneyTy t)
{
    SourceColumn c;
    c.name = name;
    c.known = t == MoneyTy::Cur || t == MoneyTy::Dbl || t == MoneyTy::Whole;
    c.type = t == MoneyTy::Cur ? DataType::Currency : t == MoneyTy::Dbl ? DataType::Double : DataType::Long;
    if (!c.known) c.type = DataType::Text;
    return c;
}

// False also covers a statement that was understood but needed no edit: SELECT price FROM t can
// fill result and still return false, since edited_ was not set.
bool MoneyTyper::run(std::vector<SourceColumn>* result)
{
    try {
        std::size_t p = 0;
        const std::string_view w = kw(p);
        if (w == "SELECT") {
            MoneySelect s = select(p, nullptr, nullptr);
            // s.known says that the column list is complete; a single column in it may still have
            // known false.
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
        // Edits recorded before the throw stay in the members, so the false answer is what keeps a
        // half-typed statement from being changed.
        if (result) result->clear();
        return false;
    }
    return edited_;
}

void MoneyTyper::canonical(const MoneyEx& e)
{
    if (e.numLit) {
        // For a plain or signed literal e.last is the number itself, so -1.23456 has its digits
        // rewritten and keeps its sign token. For (1.23456) the last token is the bracket, and the
        // literal is wrapped in kd_cur like any other expression.
        std::size_t k = e.last;
        if (tok(k).kind == SqlTok::Number) {
            try {
                if (auto c = Currency::parse(tok(k).text)) {
                    // Text already in Currency's own form causes no rename. A number that Currency
                    // does not parse falls through to the wrap.
                    if (c->toString() != tok(k).text) rename(k, c->toString());
                    return;
                }
            } catch (const Error&) {
            }
        }
    }
    wrap(e);
}

MoneyEx MoneyTyper::span(std::size_t first, std::size_t last, MoneyTy t)
{
    // Starting afresh drops numLit, param and colName of the operands, so a compound such as 1.5 +
    // 2 is not treated as a literal.
    MoneyEx e;
    e.first = first;
    e.last = last;
    e.ty = t;
    return e;
}

// ---- statements

MoneySelect MoneyTyper::select(std::size_t& p, const MoneyScope* outer, const std::vector<bool>* want)
{
    // The arms of a compound SELECT are merged by position. Names come from the first arm, and a
    // column stays known only while the later arms agree on its type: Currency over Long leaves it
    // unknown. want goes to each arm, because the rows of all of them may be stored.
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
        const std::string_view w = kw(p);
        if (w == "UNION" || w == "EXCEPT" || w == "INTERSECT") {
            ++p;
            if (kw(p) == "ALL") ++p;
            continue;
        }
        return res;
    }
}

MoneySelect MoneyTyper::selectCore(std::size_t& p, const MoneyScope* outer, const std::vector<bool>* want)
{
    ++p;
    while (kw(p) == "DISTINCT" || kw(p) == "ALL" || kw(p) == "DISTINCTROW") ++p;
    if (kw(p) == "TOP") throw MoneyGiveUp{};
    // The sources must be in scope before the list can be typed, though they stand after it. So
    // FROM is located and read first, and the walk then goes back to listStart.
    const std::size_t listStart = p;
    const std::size_t fromAt = fromOfSelect(p);
    MoneyScope scope;
    scope.outer = outer;
    std::size_t afterFrom = std::string::npos;
    if (fromAt != std::string::npos) {
        afterFrom = fromAt + 1;
        fromList(afterFrom, scope);
    }
    MoneySelect res;
    std::size_t q = listStart;
    selectList(q, scope, want, res);
    if (fromAt != std::string::npos) {
        // The list must end exactly on the FROM found earlier; otherwise the jump to afterFrom
        // would skip tokens nobody has typed.
        if (q != fromAt) throw MoneyGiveUp{};
        q = afterFrom;
    }
    selectClauses(q, scope);
    p = q;
    return res;
}

std::size_t MoneyTyper::fromOfSelect(std::size_t p) const
{
    // Only a FROM at depth 0 counts: in SELECT (SELECT a FROM t), b FROM u the first one stands at
    // depth 1 and is passed over.
    int depth = 0;
    for (std::size_t j = p; j < n(); ++j) {
        if (punct(j, '(')) ++depth;
        else if (punct(j, ')')) {
            if (depth-- == 0) break;
        } else if (depth == 0) {
            if (punct(j, ';')) break;
            const std::string_view w = kw(j);
            if (w == "FROM") return j;
            // Without this stop, SELECT 1 UNION SELECT a FROM t would give the second arm's FROM
            // to the first.
            if (endsSelectList(w)) break;
        }
    }
    return std::string::npos;
}

void MoneyTyper::selectList(std::size_t& q, const MoneyScope& scope, const std::vector<bool>* want, MoneySelect& res)
{
    for (std::size_t idx = 0;; ++idx) {
        // A star has to be caught before expr, since primary gives up on it.
        if (punct(q, '*')) {
            star(scope, nullptr, res);
            ++q;
        } else if (ident(q) && punct(q + 1, '.') && punct(q + 2, '*')) {
            star(scope, &tok(q).value, res);
            q += 3;
        } else {
            MoneyEx e = expr(q, scope);
            // want is set for INSERT ... SELECT, where a Double item bound for a Currency column
            // is rounded on its way in.
            if (want && idx < want->size() && (*want)[idx]) storeAsMoney(e);
            std::string name = e.colName;
            if (kw(q) == "AS") {
                ++q;
                if (!ident(q) && !(q < n() && tok(q).kind == SqlTok::String)) throw MoneyGiveUp{};
                name = tok(q).value;
                ++q;
            } else if (aliasAt(q)) {
                name = tok(q).value;
                ++q;
            }
            res.cols.push_back(moneyColumn(name, e.ty));
        }
        if (!punct(q, ',')) return;
        ++q;
    }
}

void MoneyTyper::selectClauses(std::size_t& q, const MoneyScope& scope)
{
    // The expressions are read for the edits they record, such as a rounded literal in WHERE price
    // = 1.23456; their types are dropped.
    for (;;) {
        const std::string_view w = kw(q);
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
            return;
        }
    }
}

void MoneyTyper::star(const MoneyScope& scope, const std::string* of, MoneySelect& res)
{
    // One source with unknown columns makes the width of the result unknown, even when the others
    // are known. So does a star that matches no source.
    bool found = false;
    for (const MoneySrc& s : scope.srcs) {
        if (of && !iequals(s.name, *of)) continue;
        found = true;
        if (!s.known) res.known = false;
        for (const SourceColumn& c : s.cols) res.cols.push_back(c);
    }
    if (!found) res.known = false;
}

void MoneyTyper::fromList(std::size_t& p, MoneyScope& scope)
{
    // A source enters the scope before its ON is read, so the condition sees it and those to its
    // left, as in a JOIN b ON a.x = b.y.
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
            const std::string_view w = kw(p);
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

void MoneyTyper::skipParens(std::size_t& p)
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

void MoneyTyper::source(std::size_t& p, MoneyScope& scope)
{
    MoneySrc s;
    if (punct(p, '(')) {
        if (kw(p + 1) != "SELECT") throw MoneyGiveUp{};
        ++p;
        // The subquery gets scope.outer and not scope: its names are not looked up among the other
        // sources of the same FROM.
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
        // The alias replaces the table's name for lookup: after FROM orders AS o, o.price finds
        // this source and orders.price does not.
        s.name = tok(p).value;
        ++p;
    } else if (aliasAt(p)) {
        s.name = tok(p).value;
        ++p;
    }
    scope.srcs.push_back(std::move(s));
}

void MoneyTyper::tableName(std::size_t& p, MoneySrc& s, bool columnList)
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

void MoneyTyper::insert(std::size_t& p)
{
    ++p;
    if (kw(p) == "OR") p += 2;
    if (kw(p) != "INTO") throw MoneyGiveUp{};
    ++p;
    MoneySrc target;
    tableName(p, target, true);
    if (kw(p) == "AS") p += 2;
    // One flag per stored position, true for Currency. With t(id Long, price Currency), the list
    // (price, id) gives {true, false}; without a list the table's order gives {false, true}.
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
                // With {true, false}, the row (1.23456, 7) has its first value rounded to four
                // decimals and 7 left alone. Each further row starts again at idx 0.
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

void MoneyTyper::update(std::size_t& p)
{
    ++p;
    if (kw(p) == "OR") p += 2;
    MoneyScope scope;
    MoneySrc target;
    tableName(p, target);
    // Assigned names are looked up in the target's columns alone, so a column of the same name in
    // a FROM source cannot decide whether a value is stored as money.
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
    // Counting brackets keeps the FROM of a subquery inside an assignment from being taken for the
    // statement's own.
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
        // price * 1.1 types as Dbl, so it is stored as kd_cur(price * 1.1). price + 1 was already
        // wrapped by addExpr and comes back as Cur, which needs nothing more.
        if (cur) storeAsMoney(e);
        if (!punct(p, ',')) break;
        ++p;
    }
    if (from != std::string::npos) {
        // The sources were read ahead of the assignments, so p may jump past them only if the
        // assignments end right at FROM.
        if (p != from) throw MoneyGiveUp{};
        p = afterFrom;
    }
    if (kw(p) == "WHERE") {
        ++p;
        expr(p, scope);
    }
}

void MoneyTyper::del(std::size_t& p)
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

}  // namespace dao::detail
