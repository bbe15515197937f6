// The Jet reader on real files: a Jet 3 and a Jet 4 file of the shared test
// data, read from a copy; files that are not Jet or want a password refused by name.

#include <jet/source.h>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace kd::jet {
namespace {

namespace fs = std::filesystem;

class ImpJetFile : public ::testing::Test {
protected:
    // A copy of a shared Jet file in a scratch folder; skips when the folder is absent.
    // The folder may be given in KD_JET_TEST_DIR (a worktree lies elsewhere).
    static std::string jetDir()
    {
        const char* env = std::getenv("KD_JET_TEST_DIR");
        return env && *env ? env : KD_JET_TEST_DIR;
    }
    std::string copyOf(const std::string& file)
    {
        const fs::path from = fs::path(jetDir()) / file;
        if (!fs::exists(from)) return {};
        const fs::path to = fs::path(dir_.path().toStdString()) / file;
        fs::copy_file(from, to, fs::copy_options::overwrite_existing);
        return to.string();
    }
    std::string path(const std::string& name) const { return dir_.path().toStdString() + "/" + name; }

    QTemporaryDir dir_;
};

#define IMP_NEED(var, file)                                                                     \
    const std::string var = copyOf(file);                                                       \
    if (var.empty()) GTEST_SKIP() << "no shared Jet test files at " << jetDir() << " (" file ")"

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

}  // namespace
}  // namespace kd::jet
