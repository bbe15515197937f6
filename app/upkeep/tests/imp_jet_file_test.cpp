// The Jet reader on real files: a Jet 3 and a Jet 4 file of the tests' own
// data, read from a copy; files that are not Jet, want a password or are
// damaged refused by name, a damaged one within seconds.

#include <jet/limited.h>
#include <jet/source.h>

#include "jet_test_files.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace kd::jet {
namespace {

namespace fs = std::filesystem;

class ImpJetFile : public ::testing::Test {
protected:
    // A copy of one of the tests' Jet files in a scratch folder.
    std::string copyOf(const std::string& file)
    {
        const std::string to = path(file);
        return jettest::copyJetFile(file, to) ? to : std::string();
    }
    std::string path(const std::string& name) const { return dir_.path().toStdString() + "/" + name; }

    QTemporaryDir dir_;
};

#define IMP_NEED(var, file)                                                                     \
    const std::string var = copyOf(file);                                                       \
    if (var.empty()) return
TEST_F(ImpJetFile, Jet3TablesTextAndCurrency)
{
    IMP_NEED(file, "nwind.mdb");
    const std::uintmax_t size = fs::file_size(file);
    const auto stamp = fs::last_write_time(file);
    std::unique_ptr<Source> src = openJetFile(file);
    EXPECT_TRUE(src->hasTable("Customers"));
    EXPECT_TRUE(src->hasTable("customers"));
    EXPECT_TRUE(src->hasTable("Ums\xC3\xA4tze"));  // its name as UTF-8
    EXPECT_FALSE(src->hasTable("MSysObjects"));     // the engine's own tables are not the file's

    const Table customers = src->readTable("Customers");
    ASSERT_EQ(customers.rows.size(), 91u);
    EXPECT_EQ(customers.column("CompanyName"), 1);
    EXPECT_EQ(customers.column("Fax"), 10);
    EXPECT_EQ(customers.rows[0][0], "ALFKI");
    EXPECT_EQ(customers.rows[0][4], "Obere Str. 57");
    EXPECT_EQ(customers.rows[0][6], std::nullopt);  // Region is Null
    EXPECT_EQ(customers.rows[1][4], "Avda. de la Constituci\xC3\xB3n 2222");

    const Table products = src->readTable("Products");
    ASSERT_EQ(products.rows.size(), 77u);
    const int price = products.column("UnitPrice");
    ASSERT_EQ(price, 5);
    EXPECT_EQ(products.rows[0][price], "18.0000");
    EXPECT_EQ(products.rows[76][1], "Original Frankfurter gr\xC3\xBCne So\xC3\x9F" "e");
    EXPECT_EQ(products.rows[76][price], "13.0000");
    EXPECT_EQ(products.rows[0][9], "0");  // a Boolean

    const Table sales = src->readTable("Ums\xC3\xA4tze");
    ASSERT_FALSE(sales.rows.empty());
    EXPECT_EQ(sales.rows[0][0], "10330");
    EXPECT_EQ(sales.rows[0][3], "1994-11-16 00:00:00");
    EXPECT_EQ(sales.rows[0][7], "12.7500");

    EXPECT_THROW(src->readTable("POSTOFFICE"), SourceError);
    src.reset();
    // Read only: not a byte of the file changed.
    EXPECT_EQ(fs::file_size(file), size);
    EXPECT_EQ(fs::last_write_time(file), stamp);
}

TEST_F(ImpJetFile, Jet4DatesAtTheEdges)
{
    IMP_NEED(file, "DateTestDatabase.mdb");
    std::unique_ptr<Source> src = openJetFile(file);
    const Table t = src->readTable("DateTest");
    ASSERT_EQ(t.columns.size(), 6u);
    ASSERT_EQ(t.rows.size(), 6u);
    EXPECT_EQ(t.columns[1], "DateTimeCol");
    struct Case {
        std::size_t row;
        const char* dateTime;
        const char* date;
        const char* time;
    };
    // The stored day counts (libmdb itself writes "1900-01-00" for all but the first).
    const Case cases[] = {
        {0, "2021-12-02 00:00:00", "2021-12-02 00:00:00", "2021-12-02 00:00:00"},
        {1, "9999-01-01 00:00:00", "9999-01-01 00:00:00", "9999-01-01 00:00:00"},
        {2, "1898-01-01 00:00:00", "1899-01-01 00:00:00", "1900-01-01 00:00:00"},
        {3, "632-01-01 00:00:00", "633-01-01 00:00:00", "634-01-01 00:00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(t.rows[c.row][1], c.dateTime) << c.row;
        EXPECT_EQ(t.rows[c.row][2], c.date) << c.row;
        EXPECT_EQ(t.rows[c.row][3], c.time) << c.row;
    }
    EXPECT_EQ(t.rows[1][4], "Year 9999");  // a Memo
    EXPECT_EQ(t.rows[1][5], "Year 1999");
    EXPECT_EQ(t.rows[5][4], "New line\r\nin field");
}

TEST_F(ImpJetFile, PasswordRefusedByName)
{
    IMP_NEED(jet3, "nwind.mdb");
    IMP_NEED(jet4, "DateTestDatabase.mdb");
    for (const std::string& file : {jet3, jet4}) {
        {
            // The password's first letter: the header's mask is a stream XOR, so the
            // stored byte flips as the plain one does.
            std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
            f.seekg(0x42);
            const char c = static_cast<char>(f.get());
            f.seekp(0x42);
            f.put(static_cast<char>(c ^ 'k'));
        }
        try {
            openJetFile(file);
            ADD_FAILURE() << file << " was read past its password";
        } catch (const SourceError& e) {
            EXPECT_EQ(std::string(e.what()), file + " is protected by a password");
        }
    }
}

TEST_F(ImpJetFile, RefusedByName)
{
    {
        std::ofstream(path("notes.mdb")) << std::string(4096, 'x');
    }
    try {
        openJetFile(path("notes.mdb"));
        ADD_FAILURE() << "a text file was read as Jet";
    } catch (const SourceError& e) {
        EXPECT_EQ(std::string(e.what()), path("notes.mdb") + " is not a Jet database");
    }
    try {
        openJetFile(path("absent.mdb"));
        ADD_FAILURE() << "a missing file was read";
    } catch (const SourceError& e) {
        EXPECT_EQ(std::string(e.what()), path("absent.mdb") + " cannot be read");
    }
}

// Limits set for one test, the program's own put back after it.
class LimitsFor {
public:
    explicit LimitsFor(const ReadLimits& limits) : saved_(readLimits()) { setReadLimits(limits); }
    ~LimitsFor() { setReadLimits(saved_); }
    LimitsFor(const LimitsFor&) = delete;
    LimitsFor& operator=(const LimitsFor&) = delete;

private:
    ReadLimits saved_;
};

// What opening `file` answers, and how long it took.
struct Refusal {
    std::string what;
    std::chrono::steady_clock::duration took{};
};

Refusal refusalOf(const std::string& file)
{
    const auto from = std::chrono::steady_clock::now();
    Refusal r;
    try {
        openJetFile(file);
        r.what = "(read)";
    } catch (const SourceError& e) {
        r.what = e.what();
    }
    r.took = std::chrono::steady_clock::now() - from;
    return r;
}

// Catalog pages damaged in ways libmdb meets badly, each seed found to do one
// of them: it loops, warning and taking memory without end; it crashes; or it
// reads part of the catalog without a word. Each file is refused by name
// within seconds under the program's own limits.
TEST_F(ImpJetFile, ADamagedCatalogIsRefusedByNameWithinSeconds)
{
    struct Case {
        const char* file;
        unsigned seed;
        const char* how;
    };
    const Case cases[] = {
        {"DateTestDatabase.mdb", 4, "loops"},
        {"DateTestDatabase.mdb", 18, "loops"},
        {"DateTestDatabase.mdb", 7, "crashes"},
        {"nwind.mdb", 1, "reads 104 of 106 objects"},
        {"DateTestDatabase.mdb", 1, "reads 18 of 25 objects"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " seed " + std::to_string(c.seed) + ", " + c.how);
        const std::string file = path(std::to_string(c.seed) + "-" + c.file);
        ASSERT_TRUE(jettest::copyJetFile(c.file, file));
        jettest::scrambleCatalog(file, c.seed, 40);
        const Refusal r = refusalOf(file);
        EXPECT_TRUE(r.what == file + " is damaged and cannot be read" ||
                    r.what == file + " is damaged: its catalog cannot be read whole")
            << r.what;
        EXPECT_LT(r.took, std::chrono::seconds(10));
    }
}

// A reading that runs on is stopped at whichever limit it meets first: its
// memory, its processor time, the clock, or its complaints. Each job here
// runs on for good; a job that ends gives back what it wrote.
TEST_F(ImpJetFile, AReadingThatRunsOnIsStoppedAtEachLimit)
{
    const std::string file = path("DATA.MDB");
    const std::size_t plenty = std::size_t{16} << 30;
    const std::string damaged = file + " is damaged and cannot be read";
    struct Case {
        const char* limit;
        ReadLimits limits;
        std::function<void(int)> job;
        std::string refusal;
    };
    const Case cases[] = {
        {"memory",
         {std::chrono::seconds(60), std::chrono::seconds(60), std::size_t{64} << 20, plenty},
         [](int) {
             std::vector<std::unique_ptr<char[]>> held;
             for (;;) {
                 held.emplace_back(new char[1 << 20]);
                 std::memset(held.back().get(), 1, 1 << 20);
             }
         },
         damaged},
        {"processor time",
         {std::chrono::seconds(60), std::chrono::seconds(1), plenty, plenty},
         [](int) {
             volatile unsigned long n = 0;
             for (;;) n = n + 1;
         },
         damaged},
        {"clock",
         {std::chrono::seconds(2), std::chrono::seconds(60), plenty, plenty},
         [](int) {
             for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
         },
         file + " cannot be read: its reading did not end within 2 seconds"},
        {"complaints",
         {std::chrono::seconds(60), std::chrono::seconds(60), plenty, std::size_t{64} << 10},
         [](int) {
             for (;;) std::fputs("warning: Invalid data location detected in mdb_crack_row.\n", stderr);
         },
         damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        LimitsFor limits(c.limits);
        const auto from = std::chrono::steady_clock::now();
        try {
            readLimited(file, c.job);
            ADD_FAILURE() << "the job was let run to its end";
        } catch (const SourceError& e) {
            EXPECT_EQ(std::string(e.what()), c.refusal);
        }
        EXPECT_LT(std::chrono::steady_clock::now() - from, std::chrono::seconds(10));
    }
    // Within the limits, what the child wrote comes back whole.
    const std::string said = readLimited(file, [](int out) {
        const std::string text(100000, 'k');
        for (std::size_t done = 0; done < text.size();) done += static_cast<std::size_t>(::write(out, text.data() + done, text.size() - done));
    });
    EXPECT_EQ(said, std::string(100000, 'k'));
}

// Two rows of Order Details lost from a damaged page: the file opens, the
// table is refused with the loss said, the others read whole.
TEST_F(ImpJetFile, ATableThatLostRowsIsRefusedByName)
{
    IMP_NEED(file, "nwind.mdb");
    jettest::loseRows(file, 415, 2);  // Order Details' definition is page 415
    std::unique_ptr<Source> src = openJetFile(file);
    EXPECT_TRUE(src->hasTable("Order Details"));
    try {
        src->readTable("Order Details");
        ADD_FAILURE() << "a table short of rows was read";
    } catch (const SourceError& e) {
        EXPECT_EQ(std::string(e.what()), "Table Order Details of " + file + " is damaged: 2153 of its 2155 rows can be read");
    }
    EXPECT_EQ(src->readTable("Products").rows.size(), 77u);
    EXPECT_EQ(src->readTable("Orders").rows.size(), 830u);
}

}  // namespace
}  // namespace kd::jet
