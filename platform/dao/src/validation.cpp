/*
 * Turns a field's validation rule into an SQL condition on one column. vrLex cuts the rule into
 * tokens, then VrParser walks them by recursive descent and writes the SQL as it goes, with vrLike
 * translating Like patterns. A rule that cannot be read at any stage gives an empty optional,
 * never a partial condition.
 */
#include "dao/validation.h"

#include <cctype>
#include <cstdio>
#include <vector>

namespace dao {
namespace {

enum class VrTok { Word, Number, String, Date, Op, LParen, RParen, Comma, End };

struct VrToken {
    VrTok kind = VrTok::End;
    std::string text;  // Word upper-cased; String unquoted; Date as stored
};

// Doubles inner quotes so the text stays one SQL literal: O'Brien becomes 'O''Brien'.
std::string vrQuote(const std::string& s)
{
    std::string r = "'";
    for (char c : s) {
        if (c == '\'') r += '\'';
        r += c;
    }
    return r + "'";
}

// #dd/mm/yyyy# as the layer stores dates ("YYYY-MM-DD"); empty when no date.
std::string vrDate(const std::string& body)
{
    int d = 0, m = 0, y = 0;
    char extra = 0;
    // The trailing %c catches anything after the year: "1/2/2024x" converts four items, not three,
    // and is refused.
    if (std::sscanf(body.c_str(), "%d/%d/%d%c", &d, &m, &y, &extra) != 3) return {};
    // February is allowed 29 here; the leap test below then refuses 29/2/1900 but keeps 29/2/2000.
    static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1 || d > days[m - 1]) return {};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (m == 2 && d == 29 && !leap) return {};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
    return buf;
}

// On success the list ends with an End token, which the parser relies on to stop. On false, out
// may hold the tokens read so far and must not be used.
bool vrLex(const std::string& s, std::vector<VrToken>& out)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (std::isspace(c)) {
            ++i;
        } else if (std::isalpha(c)) {
            std::string w;
            while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i])))
                w += static_cast<char>(std::toupper(static_cast<unsigned char>(s[i++])));
            out.push_back({VrTok::Word, w});
        } else if (std::isdigit(c) || c == '.') {
            // Takes at most one point, and at least one digit with it. A letter straight after is
            // refused, so 1e5 is not a number here.
            std::string n;
            bool dot = false;
            while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.')) {
                if (s[i] == '.') {
                    if (dot) return false;
                    dot = true;
                }
                n += s[i++];
            }
            if (n == ".") return false;
            if (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i]))) return false;
            out.push_back({VrTok::Number, n});
        } else if (c == '"' || c == '\'') {
            // Either quote character may open a string, and only the same one closes it. Doubled
            // inside, it stands for itself: 'it''s' gives it's. Reaching the end of the rule
            // unclosed fails.
            const char q = s[i++];
            std::string t;
            for (;;) {
                if (i >= s.size()) return false;
                if (s[i] == q) {
                    if (i + 1 < s.size() && s[i + 1] == q) {
                        t += q;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                t += s[i++];
            }
            out.push_back({VrTok::String, t});
        } else if (c == '#') {
            auto e = s.find('#', i + 1);
            if (e == std::string::npos) return false;
            std::string d = vrDate(s.substr(i + 1, e - i - 1));
            if (d.empty()) return false;
            out.push_back({VrTok::Date, d});
            i = e + 1;
        } else if (c == '<' || c == '>' || c == '=') {
            // Joins only <>, <= and >=. Written as =>, the signs become two Op tokens, which the
            // parser refuses because a literal must follow the first.
            std::string op(1, s[i++]);
            if (i < s.size() && ((op == "<" && (s[i] == '>' || s[i] == '=')) || (op == ">" && s[i] == '=')))
                op += s[i++];
            out.push_back({VrTok::Op, op});
        } else if (c == '(') {
            out.push_back({VrTok::LParen, "("}), ++i;
        } else if (c == ')') {
            out.push_back({VrTok::RParen, ")"}), ++i;
        } else if (c == ',') {
            out.push_back({VrTok::Comma, ","}), ++i;
        } else if (c == '-' && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1]))) {
            // A negative literal: only ever a literal's sign, the rule has no arithmetic.
            std::size_t j = i + 1;
            std::string n = "-";
            while (j < s.size() && (std::isdigit(static_cast<unsigned char>(s[j])) || s[j] == '.')) n += s[j++];
            // The first and last point differ only when there are two or more.
            if (n.find('.') != n.rfind('.')) return false;
            out.push_back({VrTok::Number, n});
            i = j;
        } else {
            return false;
        }
    }
    out.push_back({VrTok::End, {}});
    return true;
}

// Jet's Like pattern as SQL: LIKE (case-blind, as Jet's) when it has only * and
// ?, else GLOB on both sides upper-cased so # and [..] keep their meaning.
std::optional<std::string> vrLike(const std::string& col, const std::string& pat)
{
    // LIKE has no wildcard for a digit or a character class, so one # or [ anywhere moves the
    // whole pattern to GLOB.
    bool glob = false;
    for (char c : pat)
        if (c == '#' || c == '[') glob = true;
    if (!glob) {
        // The characters special to LIKE are ordinary in the rule's pattern, so they are escaped:
        // 50%* becomes 50\%%, the last % being the wildcard.
        std::string p;
        for (char c : pat) {
            if (c == '*') p += '%';
            else if (c == '?') p += '_';
            else if (c == '%' || c == '_' || c == '\\') p += '\\', p += c;
            else p += c;
        }
        return col + " LIKE " + vrQuote(p) + " ESCAPE '\\'";
    }
    // GLOB shares * and ? with the rule's pattern, so those pass unchanged. A## becomes
    // A[0-9][0-9].
    std::string p;
    for (std::size_t i = 0; i < pat.size(); ++i) {
        const char c = pat[i];
        if (c == '#') {
            p += "[0-9]";
        } else if (c == '[') {
            auto e = pat.find(']', i + 1);
            // An unclosed [ or an empty [] makes the whole rule unreadable.
            if (e == std::string::npos || e == i + 1) return std::nullopt;
            std::string cls = pat.substr(i + 1, e - i - 1);
            // Negation is written ! in the rule and ^ in GLOB: [!a-c] becomes [^a-c].
            if (cls[0] == '!') cls[0] = '^';
            p += "[" + cls + "]";
            i = e;
        } else {
            p += c;
        }
    }
    // GLOB is case-sensitive, so both sides are upper-cased to make it case-blind.
    return "upper(" + col + ") GLOB upper(" + vrQuote(p) + ")";
}

// One method per precedence level: OR is loosest, then AND, NOT and the single tests. All share
// the cursor p_, and each returns finished SQL or nothing. With column "Qty", >0 And <10 gives
// (("Qty" > 0) AND ("Qty" < 10)).
class VrParser {
public:
    VrParser(std::vector<VrToken> t, std::string col) : t_(std::move(t)), col_(std::move(col)) {}

    std::optional<std::string> run()
    {
        auto e = orExpr();
        // Tokens left over after a complete expression, as in 1 2, make the rule unreadable.
        if (!e || peek().kind != VrTok::End) return std::nullopt;
        return e;
    }

private:
    // Stays in range because no method steps past the End token.
    const VrToken& peek() const { return t_[p_]; }
    // Consumes the word only on a match. The lexer upper-cased the text, so w must be given in
    // capitals.
    bool word(const char* w)
    {
        if (peek().kind == VrTok::Word && peek().text == w) {
            ++p_;
            return true;
        }
        return false;
    }
    std::optional<std::string> literal()
    {
        // The reference stays valid when p_ moves on, as the vector itself is not changed.
        const VrToken& t = peek();
        if (t.kind == VrTok::Number) return ++p_, t.text;
        // Dates become quoted YYYY-MM-DD text, whose text order is also date order.
        if (t.kind == VrTok::String || t.kind == VrTok::Date) return ++p_, vrQuote(t.text);
        // True is stored as -1, not 1.
        if (t.kind == VrTok::Word && (t.text == "TRUE" || t.text == "FALSE")) return ++p_, std::string(t.text == "TRUE" ? "-1" : "0");
        return std::nullopt;
    }
    std::optional<std::string> orExpr()
    {
        auto l = andExpr();
        while (l && word("OR")) {
            auto r = andExpr();
            if (!r) return std::nullopt;
            // Brackets around each step fix the grouping: a Or b Or c becomes ((a OR b) OR c).
            l = "(" + *l + " OR " + *r + ")";
        }
        return l;
    }
    std::optional<std::string> andExpr()
    {
        auto l = notExpr();
        // The And inside Between never reaches this loop; primary has already consumed it.
        while (l && word("AND")) {
            auto r = notExpr();
            if (!r) return std::nullopt;
            l = "(" + *l + " AND " + *r + ")";
        }
        return l;
    }
    std::optional<std::string> notExpr()
    {
        if (word("NOT")) {
            // Recursing into itself accepts repeated Not and binds it tighter than AND.
            auto e = notExpr();
            if (!e) return std::nullopt;
            return "(NOT " + *e + ")";
        }
        return primary();
    }
    // Reads one test. The rule never names its field, so each test puts col_ in front itself.
    std::optional<std::string> primary()
    {
        if (peek().kind == VrTok::LParen) {
            ++p_;
            auto e = orExpr();
            if (!e || peek().kind != VrTok::RParen) return std::nullopt;
            ++p_;
            return "(" + *e + ")";
        }
        if (peek().kind == VrTok::Op) {
            std::string op = t_[p_++].text;
            auto v = literal();
            if (!v) return std::nullopt;
            return "(" + col_ + " " + op + " " + *v + ")";
        }
        if (word("BETWEEN")) {
            auto a = literal();
            if (!a || !word("AND")) return std::nullopt;
            auto b = literal();
            if (!b) return std::nullopt;
            return "(" + col_ + " BETWEEN " + *a + " AND " + *b + ")";
        }
        if (word("IN")) {
            if (peek().kind != VrTok::LParen) return std::nullopt;
            ++p_;
            std::string list;
            for (;;) {
                // A literal is needed after ( and after each comma, so an empty list or a trailing
                // comma fails.
                auto v = literal();
                if (!v) return std::nullopt;
                list += (list.empty() ? "" : ", ") + *v;
                if (peek().kind == VrTok::Comma) {
                    ++p_;
                    continue;
                }
                if (peek().kind != VrTok::RParen) return std::nullopt;
                ++p_;
                break;
            }
            return "(" + col_ + " IN (" + list + "))";
        }
        if (word("LIKE")) {
            if (peek().kind != VrTok::String) return std::nullopt;
            auto l = vrLike(col_, t_[p_++].text);
            if (!l) return std::nullopt;
            return "(" + *l + ")";
        }
        if (word("IS")) {
            // Takes the Not of Is Not Null here, apart from the logical Not handled by notExpr.
            const bool neg = word("NOT");
            if (!word("NULL")) return std::nullopt;
            return "(" + col_ + (neg ? " IS NOT NULL)" : " IS NULL)");
        }
        // A bare literal means the field equals it.
        if (auto v = literal()) return "(" + col_ + " = " + *v + ")";
        return std::nullopt;
    }

    std::vector<VrToken> t_;
    // Pasted into the SQL as given, so the caller passes an already quoted name.
    std::string col_;
    std::size_t p_ = 0;
};

}  // namespace

// Gives nothing for an unreadable rule and also for a blank one, whose only token is End.
std::optional<std::string> validationRuleSql(const std::string& rule, const std::string& column)
{
    std::vector<VrToken> toks;
    if (!vrLex(rule, toks) || toks.size() == 1) return std::nullopt;
    return VrParser(std::move(toks), column).run();
}

}  // namespace dao
