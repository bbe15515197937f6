/*
 * Compares, changes case and trims UTF-8 text. Plain ASCII is handled byte by byte; text with any
 * other byte goes through QString's Unicode case rules. Ordering compares upper-cased text, while
 * equality and prefix tests compare folded code points.
 */
#include <dao/text.h>

#include "functions.h"

#include <QString>
#include <QList>

namespace dao {

namespace {

bool ascii(std::string_view s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

// The Unicode path can change the length: "ß" becomes "SS".
std::string upper(std::string_view s)
{
    if (!ascii(s)) return qs(s).toUpper().toStdString();
    std::string r(s);
    for (char& c : r) c = upperChar(c);
    return r;
}

std::string lower(std::string_view s)
{
    if (!ascii(s)) return qs(s).toLower().toStdString();
    std::string r(s);
    for (char& c : r) c = lowerChar(c);
    return r;
}

// Yields code points rather than bytes, so both branches give results that can be compared with
// each other.
std::u32string caseFolded(std::string_view s)
{
    std::u32string r;
    if (ascii(s)) {
        r.reserve(s.size());
        for (char c : s) r.push_back(static_cast<unsigned char>(lowerChar(c)));
        return r;
    }
    const QList<uint> units = qs(s).toCaseFolded().toUcs4();
    r.assign(units.begin(), units.end());
    return r;
}

// Returns exactly -1, 0 or 1. "abc" against "ABD" passes two equal pairs, then C < D gives -1.
int compareNoCase(std::string_view a, std::string_view b)
{
    // One walk while both are plain ASCII: up to the first other byte both
    // fold the same, so a difference met before it is the answer.
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    std::size_t i = 0;
    for (; i < common; ++i) {
        const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if ((x | y) & 0x80) break;
        if (x == y) continue;
        const auto ux = static_cast<unsigned char>(upperChar(a[i])), uy = static_cast<unsigned char>(upperChar(b[i]));
        if (ux != uy) return ux < uy ? -1 : 1;
    }
    // Reached with i == common only if no high byte stopped the walk. The longer text's tail must
    // be ASCII too before length may decide; otherwise both are upper-cased whole.
    if (i == common && ascii(a.substr(i)) && ascii(b.substr(i)))
        return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    const std::string x = upper(a), y = upper(b);
    return x.compare(y) < 0 ? -1 : (x == y ? 0 : 1);
}

bool iequals(std::string_view a, std::string_view b)
{
    if (!ascii(a) || !ascii(b)) return caseFolded(a) == caseFolded(b);
    // Length may rule out equality only here, since Unicode folding can change it.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upperChar(a[i]) != upperChar(b[i])) return false;
    return true;
}

// An empty prefix matches everything.
bool startsWithNoCase(std::string_view s, std::string_view prefix)
{
    if (!ascii(s) || !ascii(prefix)) {
        const std::u32string x = caseFolded(s), p = caseFolded(prefix);
        return x.size() >= p.size() && x.compare(0, p.size(), p) == 0;
    }
    return s.size() >= prefix.size() && iequals(s.substr(0, prefix.size()), prefix);
}

std::string trimLeft(std::string_view s)
{
    const auto b = s.find_first_not_of(' ');
    return b == std::string_view::npos ? std::string() : std::string(s.substr(b));
}

std::string trimRight(std::string_view s)
{
    const auto e = s.find_last_not_of(' ');
    return e == std::string_view::npos ? std::string() : std::string(s.substr(0, e + 1));
}

std::string trim(std::string_view s)
{
    const auto b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    // b was found, so a last non-blank exists too: "  ab " has b = 2 and last = 3, which keeps 2
    // characters.
    return std::string(s.substr(b, s.find_last_not_of(' ') - b + 1));
}

// Unlike trim, which strips spaces alone, this takes tabs and line ends as well.
std::string trimWhite(std::string_view s)
{
    constexpr std::string_view ws = " \t\r\n";
    const auto b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    return std::string(s.substr(b, s.find_last_not_of(ws) - b + 1));
}

bool isBlank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace dao
