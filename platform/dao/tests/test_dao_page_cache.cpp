// A file's pages stay in memory between readings: a list read again reads
// nothing from the disk, yet a row another user writes is seen at once.

#include "dao_fixture.h"

#include <fstream>
#include <string>

using namespace dao;

namespace {

// Bytes this process has read through read() and pread() so far.
long long bytesRead()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return -1;
}

class PageCacheTest : public daotest::DaoTest {
protected:
    // About 9 MB of rows: far more than SQLite's own cache of 2 MB a file.
    static constexpr int kRows = 40000;

    void SetUp() override
    {
        DaoTest::SetUp();
        Database made = ws.createDatabase(path("big.qdw"));
        daotest::makeItemTable(made, 220);
        ws.beginTrans();
        Statement ins = made.prepare("INSERT INTO Item (Id, Name) VALUES (?, ?)");
        for (int i = 1; i <= kRows; ++i) ins.run({i, std::string(200, static_cast<char>('a' + i % 26))});
        ws.commitTrans();
        made.close();
    }

    static long long letters(Database& d)
    {
        Recordset rs = d.openRecordset("SELECT Sum(Length(Name)) AS N FROM Item", RecordsetType::Snapshot, opt::ReadOnly);
        const long long n = rs.value("N").toDouble();
        rs.close();
        return n;
    }
};

TEST_F(PageCacheTest, AFileReadAgainComesFromMemoryAndAnotherUsersWriteIsSeen)
{
    ASSERT_GE(bytesRead(), 0) << "no /proc/self/io";
    Database db = ws.openDatabase(path("big.qdw"));
    EXPECT_EQ(letters(db), 200LL * kRows);

    const long long before = bytesRead();
    EXPECT_EQ(letters(db), 200LL * kRows);
    // The first reading read the whole table (some 9 MB); the second only
    // SQLite's check that nobody changed the file.
    EXPECT_LT(bytesRead() - before, 256 * 1024);

    // Another workstation shortens one name: the next reading sees it.
    Workspace other = Engine::instance().createWorkspace();
    Database theirs = other.openDatabase(path("big.qdw"));
    theirs.execute("UPDATE Item SET Name = 'x' WHERE Id = 7", opt::FailOnError);
    theirs.close();
    EXPECT_EQ(letters(db), 200LL * kRows - 199);
}

}  // namespace
