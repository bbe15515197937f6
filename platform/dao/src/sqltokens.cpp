// Splits the application's SQL into tokens and finds the columns a write's
// parameters go to.

#include "internal.h"
#include "sqltokens.h"

#include <cctype>

namespace dao::detail {

// Cuts a statement into tokens that cover its source without gaps, and works out which column each
// bare ? of an UPDATE or INSERT is stored in. A token keeps its text, its unquoted value and its
// source length apart, so text can be replaced while the lengths still add up to the source. The
// column search runs on the positions of the significant tokens, first counting the parameters and
// then handing over to a reader for the kind of write. A statement shape a reader does not follow
// gives an empty result, which means nothing is known about its parameters.
std::vector<SqlToken> tokenizeSql(const std::string& s)
{
    std::vector<SqlToken> out;
    out.reserve(s.size() / 3 + 4);
    std::size_t i = 0;
    const std::size_t n = s.size();
    // Built in place: a long read has hundreds of tokens.
    auto push = [&](SqlTok k, std::size_t from, std::size_t to) -> SqlToken& {
        SqlToken& t = out.emplace_back();
        t.kind = k;
        t.text.assign(s, from, to - from);
        // The member's own default ran while text was still empty and gave 0, so the length is set
        // here.
        t.length = to - from;
        return t;
    };
    while (i < n) {
        // Unsigned, because the ctype functions take no negative values and bytes from 0x80 up are
        // compared below.
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const std::size_t start = i;
        if (std::isspace(c)) {
            while (i < n && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
            push(SqlTok::Space, start, i);
        } else if (c == '-' && i + 1 < n && s[i + 1] == '-') {
            while (i < n && s[i] != '\n') ++i;
            // A comment counts as space, so no later step sees its words. The newline is left for
            // the next token.
            push(SqlTok::Space, start, i);
        } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            auto e = s.find("*/", i + 2);
            // An unclosed comment runs to the end of the text.
            i = e == std::string::npos ? n : e + 2;
            push(SqlTok::Space, start, i);
        } else if (c == '\'') {
            ++i;
            while (i < n) {
                if (s[i] == '\'') {
                    // A doubled quote stays inside the string: 'it''s' is one token. An unclosed
                    // string takes the rest of the text.
                    if (i + 1 < n && s[i + 1] == '\'') { i += 2; continue; }
                    ++i;
                    break;
                }
                ++i;
            }
            push(SqlTok::String, start, i);
        } else if (c == '"' || c == '`') {
            const char q = static_cast<char>(c);
            std::string v;
            ++i;
            while (i < n) {
                if (s[i] == q) {
                    // The value gets one quote for two, so "a""b" has the value a"b, while text
                    // keeps both.
                    if (i + 1 < n && s[i + 1] == q) { v += q; i += 2; continue; }
                    ++i;
                    break;
                }
                v += s[i++];
            }
            push(q == '"' ? SqlTok::DoubleQuoted : SqlTok::Quoted, start, i).value = std::move(v);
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
            // For [a]]b] the value is a]b and the text becomes "a]b", but the length stays 6, the
            // characters it took in the source.
            SqlToken& t = push(SqlTok::Bracketed, start, i);
            // SQLite's brackets cannot hold ']': such a name leaves in double quotes.
            if (doubled) t.text = enclose(v, '"');
            t.value = std::move(v);
        } else if (std::isalpha(c) || c == '_' || c >= 0x80) {
            // A $ continues a word but cannot start one, as there it begins a parameter. Bytes
            // from 0x80 up count as letters, which keeps a UTF-8 name in one token.
            while (i < n && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_' || s[i] == '$' ||
                             static_cast<unsigned char>(s[i]) >= 0x80))
                ++i;
            SqlToken& t = push(SqlTok::Word, start, i);
            t.value = t.text;
            t.up = upper(t.text);
        } else if (std::isdigit(c) || (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
            while (i < n && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '.')) ++i;
            // Loose on purpose of nothing but extent: 1e5 and 0x1F are one token, 1e-5 is three,
            // and joined again they read the same.
            push(SqlTok::Number, start, i);
        } else if (c == '?' || c == ':' || c == '@' || c == '$') {
            ++i;
            while (i < n && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_')) ++i;
            // A bare ? is a token of one character; ?1 and :name carry their number or name in
            // text, which paramColumns tells apart.
            push(SqlTok::Param, start, i);
        } else {
            ++i;
            // One character at a time, so >= arrives as > and then =.
            push(SqlTok::Punct, start, i);
        }
    }
    return out;
}

const std::set<std::string, std::less<>>& notAnAlias()
{
    // Entries are upper case and compared exactly, so look up a token's up, not its value. The
    // transparent comparison takes a string_view without building a string.
    static const std::set<std::string, std::less<>> k = {
        "WHERE", "ON", "USING", "JOIN", "INNER", "LEFT", "RIGHT", "FULL", "CROSS", "NATURAL", "OUTER",
        "GROUP", "ORDER", "LIMIT", "UNION", "EXCEPT", "INTERSECT", "SET", "VALUES", "SELECT", "HAVING",
        "WINDOW", "DEFAULT", "INDEXED", "NOT", "WHEN", "THEN", "END", "RETURNING", "DO", "AND", "OR",
        "AS", "FROM", "INTO", "WITH", "OFFSET", "RENAME", "ADD", "DROP", "IF"};
    return k;
}

bool isIdent(const SqlToken& t)
{
    // Keywords are words too, so SET passes here; where that matters the caller tests the word
    // first.
    return t.kind == SqlTok::Word || t.kind == SqlTok::Quoted || t.kind == SqlTok::DoubleQuoted || t.kind == SqlTok::Bracketed;
}

std::string sqliteLiteral(const std::string& v) { return enclose(v, '\''); }

bool looksLikePath(const std::string& v)
{
    // A dot alone is enough: [data.db] counts as a path without any slash.
    return v.find('/') != std::string::npos || v.find('\\') != std::string::npos || v.find('.') != std::string::npos;
}

namespace {

// The statement's significant tokens, read by position.
struct SigTokens {
    const std::vector<SqlToken>& toks;
    const std::vector<std::size_t>& at;
    std::size_t size() const { return at.size(); }
    // No range check: k must be below size().
    const SqlToken& operator[](std::size_t k) const { return toks[at[k]]; }
};

// word, punct and lone accept a position past the end and answer empty or false, so looking ahead
// needs no test. name does need one.
struct ParamColSig {
    SigTokens sig;

    std::string_view word(std::size_t k) const { return sqlWordAt(sig.toks, sig.at, k); }
    bool punct(std::size_t k, char c) const { return k < sig.size() && sig[k].kind == SqlTok::Punct && sig[k].text[0] == c; }
    const std::string& name(std::size_t k) const { return sig[k].value; }
    // A parameter standing alone as a value: the token after it ends the value.
    template <typename Ends>
    bool lone(std::size_t k, Ends ends) const
    {
        return k < sig.size() && sig[k].kind == SqlTok::Param && ends(k + 1);
    }
};

// UPDATE t SET c = ?, ...: each lone parameter of the SET list takes its column.
ParamColumns paramColsOfUpdate(const ParamColSig& q, std::size_t params)
{
    const SigTokens& sig = q.sig;
    auto word = [&](std::size_t k) { return q.word(k); };
    auto punct = [&](std::size_t k, char c) { return q.punct(k, c); };
    auto name = [&](std::size_t k) { return q.name(k); };
    auto lone = [&](std::size_t k, auto ends) { return q.lone(k, ends); };
    ParamColumns out;
    // Slot i belongs to the parameter bound as i + 1; a slot left empty names no column.
    std::vector<std::string> cols(params);
    std::size_t seen = 0;  // parameters passed so far
    std::size_t k = 1;
    if (k >= sig.size() || !isIdent(sig[k]) || punct(k + 1, '.')) return {};
    out.table = name(k);
    ++k;
    if (word(k) == "AS") k += 2;
    else if (word(k) != "SET" && k < sig.size() && isIdent(sig[k])) ++k;
    // UPDATE OR IGNORE t ends here too: OR is read as the table and IGNORE as its alias, and t is
    // not SET.
    if (word(k) != "SET") return {};
    ++k;
    int depth = 0;
    bool inSet = true;
    // In c = ? + 1 the parameter is not what gets stored, so only a comma, a closing clause or the
    // end counts.
    auto endsValue = [&](std::size_t j) {
        if (j >= sig.size() || punct(j, ',')) return true;
        const std::string_view w = word(j);
        return w == "WHERE" || w == "FROM" || w == "RETURNING";
    };
    // UPDATE t SET a = ?, b = ? + 1, c = ? WHERE id = ? gives the columns a, empty, c, empty.
    while (k < sig.size()) {
        if (punct(k, '(')) ++depth;
        else if (punct(k, ')')) --depth;
        else if (depth == 0 && (word(k) == "WHERE" || word(k) == "FROM" || word(k) == "RETURNING")) inSet = false;
        // The token before the name must be SET or a comma: in a = b = ? the second = is a
        // comparison, and b stores nothing.
        if (inSet && depth == 0 && isIdent(sig[k]) && punct(k + 1, '=') &&
            (k == 0 || punct(k - 1, ',') || word(k - 1) == "SET") && lone(k + 2, endsValue)) {
            cols[seen++] = name(k);
            // Steps over the name, the = and the parameter, which would otherwise be counted a
            // second time below.
            k += 3;
            continue;
        }
        // A parameter without a column still uses up its slot, or the columns after it would
        // shift.
        if (sig[k].kind == SqlTok::Param) ++seen;
        ++k;
    }
    out.columns = std::move(cols);
    return out;
}

// INSERT INTO t (c, ...) VALUES (?, ...), ...: a lone value takes its row's column.
ParamColumns paramColsOfInsert(const ParamColSig& q, std::size_t params)
{
    const SigTokens& sig = q.sig;
    auto word = [&](std::size_t k) { return q.word(k); };
    auto punct = [&](std::size_t k, char c) { return q.punct(k, c); };
    auto name = [&](std::size_t k) { return q.name(k); };
    ParamColumns out;
    std::vector<std::string> cols(params);
    std::size_t seen = 0;  // parameters passed so far
    std::size_t k = 1;
    // Skips the conflict clause, as in INSERT OR REPLACE INTO.
    if (word(k) == "OR") k += 2;
    if (word(k) != "INTO") return {};
    ++k;
    if (k >= sig.size() || !isIdent(sig[k]) || punct(k + 1, '.')) return {};
    out.table = name(k);
    ++k;
    // Without a column list the values cannot be matched to names here.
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
    // With columns (a, b), the rows (?, 1), (abs(?), ?) give a, empty, b: the value position
    // restarts with each row, while seen runs on.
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
            else if (sig[k].kind == SqlTok::Param) {
                const bool whole = depth == 0 && (punct(k - 1, '(') || punct(k - 1, ',')) && endsValue(k + 1);
                // A row may hold more values than there are names; the extra ones get no column.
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

// The first word decides, so a write that begins with WITH gets an empty result.
ParamColumns paramColumns(const std::vector<SqlToken>& toks, const std::vector<std::size_t>& sig)
{
    const ParamColSig q{SigTokens{toks, sig}};
    // Only an UPDATE or an INSERT stores its parameters in columns.
    if (q.word(0) != "UPDATE" && q.word(0) != "INSERT") return {};
    // Numbered or named parameters are not followed.
    std::size_t params = 0;
    // The count sizes the readers' column lists, so their seen index stays in range.
    for (std::size_t k = 0; k < q.sig.size(); ++k) {
        const SqlToken& t = q.sig[k];
        if (t.kind != SqlTok::Param) continue;
        if (t.text != "?") return {};
        ++params;
    }
    if (params == 0) return {};
    if (q.word(0) == "UPDATE") return paramColsOfUpdate(q, params);
    return paramColsOfInsert(q, params);
}

}  // namespace dao::detail
