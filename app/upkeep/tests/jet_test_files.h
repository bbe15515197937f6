#pragma once
// The real Jet files of the tests' own data (data/jet), copied into a scratch
// folder before a test reads, converts or damages one. A missing file fails
// the test: the reader is never left untried.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace kd::jettest {

inline std::string jetDataDir() { return KD_JET_TEST_DIR; }

// Copies `file` of the data to `to`; false (with the failure stated) when it is missing.
inline bool copyJetFile(const std::string& file, const std::string& to)
{
    namespace fs = std::filesystem;
    const fs::path from = fs::path(jetDataDir()) / file;
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) {
        ADD_FAILURE() << "the Jet test file " << from.string() << " is missing";
        return false;
    }
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) ADD_FAILURE() << from.string() << " cannot be copied to " << to << ": " << ec.message();
    // A copy of a read-only original stays writable for the tests that damage it.
    fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    return !ec;
}

namespace detail {

inline std::string bytesOf(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeBytes(const std::string& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Jet 3 pages are 2 KB, later ones 4 KB (the version byte of the header).
inline std::size_t pageSize(const std::string& bytes) { return bytes.size() > 0x14 && bytes[0x14] == 0 ? 2048 : 4096; }

inline std::uint32_t le32(const std::string& b, std::size_t at)
{
    std::uint32_t v = 0;
    std::memcpy(&v, b.data() + at, sizeof v);
    return v;
}

// The data pages (type 1) of the table whose definition is on `tdefPage`.
inline std::vector<std::size_t> dataPagesOf(const std::string& bytes, std::uint32_t tdefPage)
{
    std::vector<std::size_t> pages;
    const std::size_t ps = pageSize(bytes);
    for (std::size_t p = 1; p < bytes.size() / ps; ++p)
        if (bytes[p * ps] == 1 && le32(bytes, p * ps + 4) == tdefPage) pages.push_back(p);
    return pages;
}

}  // namespace detail

// Overwrites `flips` bytes of the catalog's rows (the data pages of
// MSysObjects, whose definition is page 2) with bytes of a generator seeded
// with `seed`, as a bad sector or a cut copy leaves them. The page headers stay.
inline void scrambleCatalog(const std::string& file, unsigned seed, int flips)
{
    std::string b = detail::bytesOf(file);
    const std::size_t ps = detail::pageSize(b);
    const std::vector<std::size_t> pages = detail::dataPagesOf(b, 2);
    ASSERT_FALSE(pages.empty()) << file << " has no catalog pages";
    std::mt19937 rng(seed);
    for (int i = 0; i < flips; ++i) {
        const std::size_t page = pages[rng() % pages.size()];
        const std::size_t at = page * ps + 16 + rng() % (ps - 16);
        b[at] = static_cast<char>(rng() & 0xFF);
    }
    detail::writeBytes(file, b);
}

// Marks the first `rows` rows of the first data page of a Jet 3 table (its
// definition on `tdefPage`) deleted, as a damaged page loses them: the
// table's definition still counts them.
inline void loseRows(const std::string& file, std::uint32_t tdefPage, int rows)
{
    std::string b = detail::bytesOf(file);
    ASSERT_EQ(detail::pageSize(b), 2048u) << "a Jet 3 file";
    const std::vector<std::size_t> pages = detail::dataPagesOf(b, tdefPage);
    ASSERT_FALSE(pages.empty()) << "no data page of the table on page " << tdefPage;
    const std::size_t at = pages.front() * 2048;
    std::uint16_t onPage = 0;
    std::memcpy(&onPage, b.data() + at + 8, 2);
    ASSERT_GE(onPage, rows);
    for (int i = 0; i < rows; ++i) b[at + 10 + 2 * i + 1] |= 0x40;  // the row's offset, its deleted flag
    detail::writeBytes(file, b);
}

}  // namespace kd::jettest
