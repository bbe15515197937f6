// Str and Val: numbers to text and back as the language writes them.

#include <dao/error.h>
#include <dao/format.h>
#include <dao/text.h>

#include "value_text.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace dao {

using namespace detail;

std::string str(const Variant& value)
{
    if (value.isNull()) return {};
    if (value.isText()) {
        // Str reads a numeric text as its number.
        auto n = parseNumber(std::get<std::string>(value.storage()));
        if (!n) raise(err::TypeMismatch, "Str");
        return str(Variant(*n));
    }
    if (value.isDate() || std::holds_alternative<bool>(value.storage())) return value.toString();
    std::string s = value.isEmpty() ? "0" : value.toString();
    // Str leaves out the zero before the point: " .5", "-.5".
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
    return s[0] == '-' ? s : " " + s;
}

double val(const std::string& text)
{
    // Val ignores blanks, tabs and line feeds anywhere and stops at the
    // first character that cannot continue a number.
    std::string s;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') s += c;

    if (s.size() >= 2 && s[0] == '&') {
        char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(s[1])));
        int base = kind == 'H' ? 16 : kind == 'O' ? 8 : 0;
        if (base == 0) return 0.0;
        std::size_t j = 2;
        unsigned long long v = 0;
        std::size_t digits = 0;
        while (j < s.size()) {
            int dv = std::isdigit(static_cast<unsigned char>(s[j])) ? s[j] - '0'
                     : base == 16 && std::isxdigit(static_cast<unsigned char>(s[j]))
                         ? std::toupper(static_cast<unsigned char>(s[j])) - 'A' + 10
                         : 99;
            if (dv >= base) break;
            v = v * static_cast<unsigned>(base) + static_cast<unsigned>(dv);
            ++digits;
            ++j;
        }
        // Short hex and octal literals are 16-bit, longer ones 32-bit, as in the language.
        if (v <= 0xFFFF) return static_cast<double>(static_cast<std::int16_t>(v));
        if (v <= 0xFFFFFFFFULL) return static_cast<double>(static_cast<std::int32_t>(v));
        return static_cast<double>(v);
    }

    std::size_t i = 0;
    std::string num;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) num += s[i++];
    bool digits = false;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) num += s[i++], digits = true;
    if (i < s.size() && s[i] == '.') {
        num += s[i++];
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) num += s[i++], digits = true;
    }
    if (!digits) return 0.0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::string e = "e";
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) e += s[j++];
        bool expDigits = false;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) e += s[j++], expDigits = true;
        if (expDigits) num += e;
    }
    double v = std::strtod(num.c_str(), nullptr);
    if (std::isinf(v)) raise(err::Overflow, "Val");
    return v == 0.0 ? 0.0 : v;
}

}  // namespace dao
