// A snapshot of a file other users keep open and write, and the exclusive
// hold a restore takes on a file it replaces.

#include "dao_fixture.h"

#include <filesystem>

namespace {

class DaoSnapshot : public daotest::DaoTest {
protected:
    long counterIn(const std::string& file)
    {
        dao::Workspace other = dao::Engine::instance().createWorkspace();
        dao::Database d = other.openDatabase(path(file));
        dao::Recordset rs = d.openRecordset("SELECT N FROM Counter WHERE Id = 1", dao::RecordsetType::Snapshot);
        const long n = rs.field(0).value().toLong();
        rs.close();
        d.close();
        return n;
    }
};

TEST_F(DaoSnapshot, TakesWhatIsCommittedWhileAnotherConnectionWrites)
{
    dao::Database a = makeCounterFile("a.qdw");
    a.execute("UPDATE Counter SET N = 7");
    // A second user of the file, half-way through a write.
    ws.beginTrans();
    a.execute("UPDATE Counter SET N = 99");
    dao::Engine::instance().snapshotDatabase(path("a.qdw"), path("snap.qdw"));
    ws.commitTrans();  // the writer was not held up for good
    EXPECT_FALSE(std::filesystem::exists(path("snap.qdw.partial")));
    EXPECT_EQ(counterIn("snap.qdw"), 7);
    EXPECT_EQ(counterIn("a.qdw"), 99);
}

TEST_F(DaoSnapshot, RefusesAnExistingTargetAMissingSourceAndAnExclusiveHolder)
{
    dao::Database a = makeCounterFile("a.qdw");
    a.close();
    dao::Engine::instance().snapshotDatabase(path("a.qdw"), path("snap.qdw"));
    expectError(3204, [&] { dao::Engine::instance().snapshotDatabase(path("a.qdw"), path("snap.qdw")); });
    expectError(3024, [&] { dao::Engine::instance().snapshotDatabase(path("none.qdw"), path("s2.qdw")); });
    dao::Database held = ws.openDatabase(path("a.qdw"), {.exclusive = true});
    expectError(dao::err::FileAlreadyExclusive,
                [&] { dao::Engine::instance().snapshotDatabase(path("a.qdw"), path("s3.qdw")); });
    EXPECT_FALSE(std::filesystem::exists(path("s3.qdw")));
    held.close();
}

TEST_F(DaoSnapshot, ExclusiveLockIsRefusedWhileOpenAndKeepsOthersOut)
{
    dao::Database a = makeCounterFile("a.qdw");
    expectError(dao::err::FileInUse, [&] { dao::ExclusiveFileLock lock(path("a.qdw")); });
    a.close();
    {
        dao::ExclusiveFileLock lock(path("a.qdw"));
        dao::Workspace other = dao::Engine::instance().createWorkspace();
        expectError(dao::err::FileAlreadyExclusive, [&] { other.openDatabase(path("a.qdw")); });
    }
    // Let go: the file opens again and no side file is left behind.
    EXPECT_FALSE(std::filesystem::exists(path("a.qdw.lck")));
    EXPECT_EQ(counterIn("a.qdw"), 0);
}

}  // namespace
