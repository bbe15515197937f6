/*
 * Decides whether one dotted version text is higher than another. Each text is split at its first
 * two points, each part is read as a number, and the parts are compared from left to right. Parts
 * compare by value, so "1.2.10" is higher than "1.2.9".
 */
#include <sorvik/versions.h>

#include <cctype>

namespace sorvik {

namespace {

// The leading number of a part: blanks skipped, one decimal point allowed,
// reading stops at anything else; none at all is 0.
double versionPartNumber(const std::string& part)
{
    std::string digits;
    bool point = false;
    for (char c : part) {
        if (c == ' ' || c == '\t') continue;
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits += c;
        } else if (c == '.' && !point) {
            point = true;
            digits += c;
        } else {
            break;
        }
    }
    // std::stod throws when it finds no digits, so these two cases are answered first.
    if (digits.empty() || digits == ".") return 0;
    return std::stod(digits);
}

bool splitVersionText(const std::string& v, double parts[3])
{
    const auto first = v.find('.');
    if (first == std::string::npos) return false;
    const auto second = v.find('.', first + 1);
    if (second == std::string::npos) return false;
    parts[0] = versionPartNumber(v.substr(0, first));
    parts[1] = versionPartNumber(v.substr(first + 1, second - first - 1));
    parts[2] = versionPartNumber(v.substr(second + 1));
    return true;
}

}  // namespace

bool IsVersionHigher(const std::string& first, const std::string& second)
{
    double a[3], b[3];
    // A text with fewer than two points cannot be compared, and the answer is then true, whichever
    // side it is on.
    if (!splitVersionText(first, a) || !splitVersionText(second, b)) return true;
    for (int i = 0; i < 2; ++i) {
        if (a[i] > b[i]) return true;
        if (a[i] < b[i]) return false;
    }
    // Strictly greater, so equal versions give false.
    return a[2] > b[2];
}

}  // namespace sorvik
