// The money typing of expressions: operators, comparisons, calls and the
// columns they name.

#include "sqlmoney.h"

namespace dao::detail {

// Types expressions by precedence descent: a binary level reads its operands through the next
// tighter one and loops over its own operators, so chains group from the left. Types travel
// upwards in MoneyEx together with the token span, which wrap needs to put kd_cur( and ) around
// the right text. Sums, products, comparisons, branches and calls record their edits once their
// operands are typed, so inner edits come before outer ones. Logical and comparison results are
// Whole, and what cannot be typed is Unknown.
MoneyEx MoneyTyper::orExpr(std::size_t& p, const MoneyScope& sc)
{
    MoneyEx l = andExpr(p, sc);
    while (kw(p) == "OR") {
        ++p;
        MoneyEx r = andExpr(p, sc);
        l = span(l.first, r.last, MoneyTy::Whole);
    }
    return l;
}

MoneyEx MoneyTyper::andExpr(std::size_t& p, const MoneyScope& sc)
{
    MoneyEx l = notExpr(p, sc);
    // The AND of a BETWEEN does not get here, because compareStep takes it together with both
    // bounds.
    while (kw(p) == "AND") {
        ++p;
        MoneyEx r = notExpr(p, sc);
        l = span(l.first, r.last, MoneyTy::Whole);
    }
    return l;
}

MoneyEx MoneyTyper::notExpr(std::size_t& p, const MoneyScope& sc)
{
    // NOT binds looser than a comparison, so NOT a = b covers all of a = b. The infix form, as in
    // a NOT IN (1), follows an operand and is read by compareStep.
    if (kw(p) == "NOT") {
        const std::size_t f = p++;
        MoneyEx e = notExpr(p, sc);
        return span(f, e.last, MoneyTy::Whole);
    }
    return compare(p, sc);
}

std::size_t MoneyTyper::compareOp(std::size_t p) const
{
    // The length is in tokens: <= and <> are two, a lone < is one. A doubled < or > is a shift and
    // belongs to bitExpr, so it gives 0.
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

MoneyEx MoneyTyper::compare(std::size_t& p, const MoneyScope& sc)
{
    // Comparisons chain from the left: in a = b = c the first step leaves l as Whole, and c is
    // then compared with that result, not with b.
    MoneyEx l = bitExpr(p, sc);
    while (compareStep(p, sc, l)) {
    }
    return l;
}

bool MoneyTyper::compareStep(std::size_t& p, const MoneyScope& sc, MoneyEx& l)
{
    if (std::size_t len = compareOp(p)) {
        p += len;
        MoneyEx r = bitExpr(p, sc);
        // When one side is Currency, a fractional literal, a parameter or a Double on the other is
        // brought to four decimals: price = ? becomes price = kd_cur(?). This must come before l
        // is overwritten.
        compared(l, r);
        l = span(l.first, r.last, MoneyTy::Whole);
        return true;
    }
    std::string_view w = kw(p);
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
        return true;
    }
    if ((w == "ISNULL" || w == "NOTNULL") && !punct(p + 1, '(')) {
        l = span(l.first, p, MoneyTy::Whole);
        ++p;
        return true;
    }
    // q runs ahead so that p has not moved when NOT turns out to start no operator known here and
    // false is returned.
    std::size_t q = p;
    if (w == "NOT") {
        w = kw(p + 1);
        if (w == "NULL") {
            l = span(l.first, p + 1, MoneyTy::Whole);
            p += 2;
            return true;
        }
        if (w != "IN" && w != "LIKE" && w != "GLOB" && w != "BETWEEN" && w != "MATCH" && w != "REGEXP") return false;
        q = p + 1;
    }
    if (w == "IN") {
        p = q + 1;
        inList(p, sc, l);
        return true;
    }
    if (w == "LIKE" || w == "GLOB" || w == "MATCH" || w == "REGEXP") {
        p = q + 1;
        MoneyEx r = bitExpr(p, sc);
        if (kw(p) == "ESCAPE") {
            ++p;
            r = bitExpr(p, sc);
        }
        l = span(l.first, r.last, MoneyTy::Whole);
        return true;
    }
    if (w == "BETWEEN") {
        p = q + 1;
        // The bounds are read with bitExpr because expr would swallow the AND between them. Each
        // is then matched with l: price BETWEEN 1 AND 9.12345 leaves 1 alone and rounds the other.
        MoneyEx a = bitExpr(p, sc);
        if (kw(p) != "AND") throw MoneyGiveUp{};
        ++p;
        MoneyEx b = bitExpr(p, sc);
        compared(l, a);
        compared(l, b);
        l = span(l.first, b.last, MoneyTy::Whole);
        return true;
    }
    return false;
}

void MoneyTyper::inList(std::size_t& p, const MoneyScope& sc, MoneyEx& l)
{
    expect(p, '(');
    ++p;
    if (kw(p) == "SELECT") {
        // Passing sc as the outer scope lets the subquery name columns of the query around it.
        select(p, &sc, nullptr);
    } else if (!punct(p, ')')) {
        for (;;) {
            MoneyEx item = expr(p, sc);
            // l is still the left operand here; it becomes the whole IN test only after the last
            // item.
            compared(l, item);
            if (!punct(p, ',')) break;
            ++p;
        }
    }
    expect(p, ')');
    l = span(l.first, p, MoneyTy::Whole);
    ++p;
}

MoneyEx MoneyTyper::bitExpr(std::size_t& p, const MoneyScope& sc)
{
    MoneyEx l = addExpr(p, sc);
    for (;;) {
        std::size_t len = 0;
        // A single | is the bit operator, while || belongs to concatExpr. The result is Unknown,
        // so a Currency operand loses its typing here.
        if ((punct(p, '&')) || (punct(p, '|') && !punct(p + 1, '|'))) len = 1;
        else if ((punct(p, '<') && punct(p + 1, '<')) || (punct(p, '>') && punct(p + 1, '>'))) len = 2;
        if (!len) return l;
        p += len;
        MoneyEx r = addExpr(p, sc);
        l = span(l.first, r.last, MoneyTy::Unknown);
    }
}

MoneyEx MoneyTyper::addExpr(std::size_t& p, const MoneyScope& sc)
{
    MoneyEx l = mulExpr(p, sc);
    while (punct(p, '+') || punct(p, '-')) {
        ++p;
        MoneyEx r = mulExpr(p, sc);
        MoneyEx e = span(l.first, r.last, MoneyTy::Unknown);
        // A literal or parameter may join a Currency sum, but a Double column may not: price + 0.1
        // becomes kd_cur(price + 0.1), while price + rate, with rate a Double, stays as written
        // and types as Dbl.
        auto exact = [](const MoneyEx& x) {
            return x.ty == MoneyTy::Cur || x.ty == MoneyTy::Whole || x.numLit || x.param;
        };
        if ((l.ty == MoneyTy::Cur || r.ty == MoneyTy::Cur) && exact(l) && exact(r)) {
            // Each step of a chain is wrapped by itself, so a + b + c over Currency becomes
            // kd_cur(kd_cur(a + b) + c) and the drift of one step does not reach the next.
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

MoneyEx MoneyTyper::mulExpr(std::size_t& p, const MoneyScope& sc)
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
            // price * 3 becomes kd_cur(price * 3). price * 1.5 and price / 3 may need more than
            // four decimals, so they type as Dbl and are left unrounded until stored into or
            // compared with Currency.
            e.ty = MoneyTy::Cur;
        } else if (l.ty == MoneyTy::Null || r.ty == MoneyTy::Null) {
            e.ty = MoneyTy::Null;
        } else if (numeric(l) && numeric(r)) {
            const bool whole = l.ty == MoneyTy::Whole && r.ty == MoneyTy::Whole;
            // Whole / Whole stays Whole because SQLite divides integers to an integer: 7 / 2 is 3.
            e.ty = op == '%' || op == '\\' ? MoneyTy::Whole : whole ? MoneyTy::Whole : MoneyTy::Dbl;
        }
        l = e;
    }
}

MoneyEx MoneyTyper::concatExpr(std::size_t& p, const MoneyScope& sc)
{
    MoneyEx l = unary(p, sc);
    while (punct(p, '|') && punct(p + 1, '|')) {
        p += 2;
        MoneyEx r = unary(p, sc);
        l = span(l.first, r.last, MoneyTy::Unknown);
    }
    return l;
}

MoneyEx MoneyTyper::unary(std::size_t& p, const MoneyScope& sc)
{
    if (punct(p, '-') || punct(p, '+')) {
        const std::size_t f = p++;
        MoneyEx e = unary(p, sc);
        // The sign joins the span while type and numLit stay, so -1.5 is still a literal for
        // canonical. Clearing colName keeps -price from being reported as a column named price.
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
        // The collation name joins the span, so a bracket added by wrap lands after it.
        e.last = p + 1;
        p += 2;
    }
    return e;
}

MoneyEx MoneyTyper::primary(std::size_t& p, const MoneyScope& sc)
{
    if (p >= n()) throw MoneyGiveUp{};
    const SqlToken& t = tok(p);
    MoneyEx e = span(p, p, MoneyTy::Unknown);
    switch (t.kind) {
    case SqlTok::Number: {
        e.numLit = true;
        // Hex is tested apart because its digits may include E: 0x1E is whole, 1E3 is not.
        const bool whole = t.text.find_first_of(".eE") == std::string::npos ||
                           (t.text.size() > 1 && (t.text[1] == 'x' || t.text[1] == 'X'));
        e.ty = whole ? MoneyTy::Whole : MoneyTy::Dbl;
        ++p;
        return e;
    }
    case SqlTok::String:
    case SqlTok::DoubleQuoted: ++p; return e;  // text
    case SqlTok::Param: e.param = true; ++p; return e;
    case SqlTok::Punct: {
        if (t.text[0] != '(') throw MoneyGiveUp{};
        const std::size_t f = p++;
        if (kw(p) == "SELECT") {
            MoneySelect s = select(p, &sc, nullptr);
            expect(p, ')');
            MoneyEx r = span(f, p, MoneyTy::Unknown);
            // A scalar subquery takes the type of its first column, provided the list is complete
            // and that column is known.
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
        // Brackets keep the operand's type, numLit and param, and widen the span to take
        // themselves in. A row value such as (a, b) has no single type.
        MoneyEx r = row ? span(f, p, MoneyTy::Unknown) : in;
        r.first = f;
        r.last = p;
        r.colName.clear();
        ++p;
        return r;
    }
    default: break;
    }
    const std::string_view w = kw(p);
    // This comes before the keyword tests because a function may share its name with a keyword.
    // EXISTS (SELECT 1) also goes this way and gives up when its argument starts with SELECT.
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

MoneyTy MoneyTyper::column(const MoneyScope& sc, const std::vector<std::string>& parts)
{
    const std::string& name = parts.back();
    for (const MoneyScope* s = &sc; s; s = s->outer) {
        bool unknown = false;
        for (const MoneySrc& src : s->srcs) {
            // Only the table part is matched; a schema in front of it is not looked at.
            if (parts.size() > 1 && !iequals(src.name, parts[parts.size() - 2])) continue;
            if (!src.known) {
                // This source might own the name. A known source at the same level may still
                // supply it, but the outer scopes are not tried, as their column could be the
                // wrong one.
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

MoneyTy MoneyTyper::branches(const std::vector<MoneyEx>& xs)
{
    // With price and 0.98766 the result is Cur and the literal is rounded. With price and a Double
    // column it is Dbl, and with price and a parameter it is Unknown. Branches that are all Null
    // give Whole, since Null clears no flag.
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

MoneyEx MoneyTyper::caseExpr(std::size_t& p, const MoneyScope& sc)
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
        // A CASE without ELSE can yield NULL. The span is only a placeholder on END, as branches
        // makes no edit for a Null entry.
        results.push_back(span(p, p, MoneyTy::Null));
    }
    if (kw(p) != "END") throw MoneyGiveUp{};
    MoneyEx e = span(f, p, branches(results));
    ++p;
    return e;
}

MoneyEx MoneyTyper::call(std::size_t& p, const MoneyScope& sc)
{
    const std::size_t at = p;
    const std::string name = tok(p).kind == SqlTok::Word ? tok(p).up : upper(tok(p).value);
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
    // A window or filtered aggregate gives up the whole statement, not just this call.
    if (kw(p) == "FILTER" || kw(p) == "OVER") throw MoneyGiveUp{};
    const MoneyTy a0 = args.empty() ? MoneyTy::Unknown : args[0].ty;
    const bool cur0 = a0 == MoneyTy::Cur;
    if (name == "SUM" || name == "AVG") {
        if (cur0 && args.size() == 1) {
            // Only the name token changes, so SUM(DISTINCT price) becomes kd_sumcur(DISTINCT
            // price).
            rename(at, name == "AVG" ? "kd_avgcur" : "kd_sumcur");
            e.ty = MoneyTy::Cur;
        } else if (name == "SUM" && a0 == MoneyTy::Whole) {
            e.ty = MoneyTy::Whole;
        } else if (a0 == MoneyTy::Whole || a0 == MoneyTy::Dbl) {
            e.ty = MoneyTy::Dbl;
        }
    } else if (name == "MIN" || name == "MAX" || name == "ABS" || name == "INT" || name == "FIX") {
        // The arguments must share one type: MAX(price, 0) mixes Cur and Whole and stays Unknown.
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
        // The condition in args[0] is not a possible result, so it has no say in the type.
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
    // A function not named above stays Unknown: its value is left alone in a comparison but
    // wrapped in kd_cur when stored into a Currency column.
    return e;
}

}  // namespace dao::detail
