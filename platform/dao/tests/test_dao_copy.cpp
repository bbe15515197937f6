// A copy of an open file: what is committed, whole, under the name given.

#include "dao_fixture.h"

#include <filesystem>

namespace {

class DaoCopy : public daotest::DaoTest {};

// Relies on the row Id 1 that makeCounterFile inserts; there is no check for an empty result.
long copyN(dao::Database& d)
{
    dao::Recordset rs = d.openRecordset("SELECT N FROM Counter WHERE Id = 1", dao::RecordsetType::Snapshot);
    const long n = rs.field(0).value().toLong();
    rs.close();
    return n;
}

TEST_F(DaoCopy, CommittedRowsWhileTheFileStaysOpen)
{
    dao::Database a = makeCounterFile("a.qdw");
    dao::Database b = makeCounterFile("b.qdw");
    // The two files share a workspace and get different values, so a copy taken from the wrong one
    // would show.
    a.execute("UPDATE Counter SET N = 7");
    b.execute("UPDATE Counter SET N = 9");
    a.copyTo(path("a-copy.qdw"));
    b.copyTo(path("b-copy.qdw"));
    // Written after the copy: the copy must still read 7, not 8.
    a.execute("UPDATE Counter SET N = 8");  // still open and writable
    EXPECT_FALSE(std::filesystem::exists(path("a-copy.qdw.partial")));

    dao::Workspace other = dao::Engine::instance().createWorkspace();
    dao::Database ca = other.openDatabase(path("a-copy.qdw"));
    dao::Database cb = other.openDatabase(path("b-copy.qdw"));
    EXPECT_EQ(copyN(ca), 7);
    EXPECT_EQ(copyN(cb), 9);
    ca.close();
    cb.close();
}

TEST_F(DaoCopy, RefusedInsideATransactionAndOverAFile)
{
    dao::Database a = makeCounterFile("a.qdw");
    a.copyTo(path("a-copy.qdw"));
    // The first copy made the target, so the same call now has to fail with 3204.
    try {
        a.copyTo(path("a-copy.qdw"));
        ADD_FAILURE() << "an existing file was overwritten";
    } catch (const dao::Error& e) {
        EXPECT_EQ(e.number(), 3204);
    }
    ws.beginTrans();
    a.execute("UPDATE Counter SET N = 5");
    // The update is still uncommitted here. Any engine error passes, as the number is not checked.
    EXPECT_THROW(a.copyTo(path("a-copy2.qdw")), dao::Error);
    ws.rollback();
    // A refused copy must not leave a file under the target name.
    EXPECT_FALSE(std::filesystem::exists(path("a-copy2.qdw")));
}

}  // namespace
