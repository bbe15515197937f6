/*
 * Checks the form of mail addresses typed into a box, without asking any server whether they
 * exist. splitMailAddresses cuts the box at its commas, and firstInvalidAddress then finds the
 * entry to complain about by putting each one through mailAddressIsValid.
 */
#include <letters/mail_address.h>

#include <cstring>

namespace kd::letters {

namespace {

bool maddrLocalChar(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    // strchr also finds the zero that ends the list, so a zero character has to be ruled out
    // first.
    return c != '\0' && std::strchr("!#$%&'*+-/=?^_`{|}~.", c) != nullptr;
}

bool maddrLabelOk(const std::string& label)
{
    // An empty label comes from two dots in a row, a dot at either end of the domain, or no domain
    // at all; this one test refuses them all.
    if (label.empty() || label.size() > 63) return false;
    if (label.front() == '-' || label.back() == '-') return false;
    for (char c : label)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-')) return false;
    return true;
}

std::string maddrTrim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

}  // namespace

bool mailAddressIsValid(const std::string& address)
{
    if (address.size() > 254) return false;
    const auto at = address.find('@');
    // Exactly one @ is allowed, so a quoted local part that contains another is refused too.
    if (at == std::string::npos || address.find('@', at + 1) != std::string::npos) return false;
    const std::string local = address.substr(0, at);
    const std::string domain = address.substr(at + 1);
    if (local.empty() || local.size() > 64) return false;
    if (local.front() == '.' || local.back() == '.' || local.find("..") != std::string::npos) return false;
    for (char c : local)
        if (!maddrLocalChar(c)) return false;
    int labels = 0;
    std::size_t start = 0;
    while (true) {
        const auto dot = domain.find('.', start);
        const std::string label = domain.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!maddrLabelOk(label)) return false;
        ++labels;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    // The domain needs at least one dot: "user@localhost" has a single label and fails.
    return labels >= 2;
}

std::vector<std::string> splitMailAddresses(const std::string& box)
{
    std::vector<std::string> out;
    // A blank box gives no entries, but an empty place between commas is kept: "a,,b" gives three,
    // and the empty one then fails the check instead of vanishing unnoticed.
    if (maddrTrim(box).empty()) return out;
    std::size_t start = 0;
    while (true) {
        const auto comma = box.find(',', start);
        out.push_back(maddrTrim(box.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

const std::string* firstInvalidAddress(const std::vector<std::string>& addresses)
{
    // The pointer leads into the caller's vector and holds only while that vector lives unchanged.
    for (const std::string& a : addresses)
        if (!mailAddressIsValid(a)) return &a;
    return nullptr;
}

}  // namespace kd::letters
