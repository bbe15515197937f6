/*
 * Helpers that recognise files by their first bytes, copy a file with each failure reported, and
 * match names against patterns. The format tests both go through leadingBytes, so a file that
 * cannot be read is simply neither kind. Copies write through mediumWrite, which uses the function
 * kept in mediumWriter when one is set and the system's write otherwise.
 */
#include "runstep.h"

#include <cctype>
#include <cerrno>
#include <fstream>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace kd::backup::detail {

std::string leadingBytes(const std::filesystem::path& file, std::size_t n)
{
    std::ifstream in(file, std::ios::binary);
    std::string s(n, '\0');
    in.read(s.data(), static_cast<std::streamsize>(n));
    // A file shorter than n gives just the bytes it has, and one that did not open gives none.
    s.resize(static_cast<std::size_t>(in.gcount()));
    return s;
}

bool isDataFile(const std::filesystem::path& file)
{
    // The length is given because the signature ends in a zero byte, which a plain literal would
    // drop.
    return leadingBytes(file, 16) == std::string("SQLite format 3\0", 16);
}

bool isJetFile(const std::filesystem::path& file)
{
    const std::string head = leadingBytes(file, 19);
    return head.size() == 19 && head[0] == '\0' &&
           (head.compare(4, 15, "Standard Jet DB") == 0 || head.compare(4, 15, "Standard ACE DB") == 0);
}

namespace {
MediumWrite& mediumWriter()
{
    static MediumWrite w;
    return w;
}
}  // namespace

MediumWrite setMediumWrite(MediumWrite write)
{
    MediumWrite old = std::move(mediumWriter());
    mediumWriter() = std::move(write);
    return old;
}

long mediumWrite(int fd, const void* data, std::size_t size)
{
    if (mediumWriter()) return mediumWriter()(fd, data, size);
    return static_cast<long>(::write(fd, data, size));
}

void copyFileChecked(const std::filesystem::path& from, const std::filesystem::path& to)
{
    auto failed = [](const char* what, const std::filesystem::path& p, int err) {
        return std::filesystem::filesystem_error(what, p, std::error_code(err, std::generic_category()));
    };
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) throw failed("open", from, errno);
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (out < 0) {
        // Saved first, as close may overwrite errno.
        const int err = errno;
        ::close(in);
        throw failed("open", to, err);
    }
    std::vector<char> buf(kPiece);
    int err = 0;
    const char* what = "write";
    for (;;) {
        const ssize_t n = ::read(in, buf.data(), buf.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            what = "read";
            break;
        }
        if (n == 0) break;
        // A write may take less than it was given: with 100 bytes read and 60 written, the next
        // call gets the remaining 40.
        for (ssize_t done = 0; done < n;) {
            const long w = mediumWrite(out, buf.data() + done, static_cast<std::size_t>(n - done));
            if (w < 0) {
                if (errno == EINTR) continue;
                err = errno;
                break;
            }
            done += w;
        }
        // The break above leaves only the inner loop.
        if (err) break;
    }
    ::close(in);
    // Some write errors show up only at close; an earlier error keeps precedence.
    if (::close(out) != 0 && !err) err = errno;
    if (err) throw failed(what, what[0] == 'r' ? from : to, err);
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
            // Remembers the star and where its match began, so a later mismatch can let it take
            // one more character. "*ab" against "aab" fails at the second a, restarts behind the
            // star from there, and matches.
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
