#include "runstep.h"

#include <cctype>
#include <fstream>

namespace kd::backup::detail {

std::string leadingBytes(const std::filesystem::path& file, std::size_t n)
{
    std::ifstream in(file, std::ios::binary);
    std::string s(n, '\0');
    in.read(s.data(), static_cast<std::streamsize>(n));
    s.resize(static_cast<std::size_t>(in.gcount()));
    return s;
}

bool isDataFile(const std::filesystem::path& file)
{
    return leadingBytes(file, 16) == std::string("SQLite format 3\0", 16);
}

bool isJetFile(const std::filesystem::path& file)
{
    const std::string head = leadingBytes(file, 19);
    return head.size() == 19 && head[0] == '\0' &&
           (head.compare(4, 15, "Standard Jet DB") == 0 || head.compare(4, 15, "Standard ACE DB") == 0);
}

std::string upperText(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool wildcardMatch(const std::string& patternIn, const std::string& nameIn)
{
    // As the earlier platform did, "*.*" takes names without a dot too.
    const std::string p = patternIn == "*.*" ? std::string("*") : upperText(patternIn), n = upperText(nameIn);
    std::size_t pi = 0, ni = 0, star = std::string::npos, mark = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == '?' || p[pi] == n[ni])) {
            ++pi;
            ++ni;
        } else if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            mark = ni;
        } else if (star != std::string::npos) {
            pi = star + 1;
            ni = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    return pi == p.size();
}

}  // namespace kd::backup::detail
