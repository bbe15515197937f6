// One read transaction over many small reads: while the scope lives the
// file's read lock is held (another workstation's commit waits), and
// whatever cannot run inside it (a transaction, a file opened) ends it first
// rather than failing or being swallowed by it.

#include "dao_fixture.h"

#include <dao/read_scope.h>

using namespace dao;

namespace {

class ReadScopeTest : public daotest::DaoTest {
protected:
    void SetUp() override
    {
        DaoTest::SetUp();
        Engine::instance().setLockTimeout(150);
        x = makeCounterFile("x.qdw");
        other = Engine::instance().createWorkspace();
        elsewhere = other.openDatabase(path("x.qdw"));
    }
    void TearDown() override
    {
        while (other.inTransaction()) other.rollback();
        for (auto& d : other.databases()) d.close();
        other = Workspace();
        DaoTest::TearDown();
    }
    static int rsCounterOf(Database& d)
    {
        Recordset rs = d.openRecordset("SELECT N FROM Counter WHERE Id = 1", RecordsetType::Snapshot);
        return rs["N"].toInt();
    }
    // Whether another workspace could write the file and commit just now.
    bool otherCanWrite(int n)
    {
        try {
            other.beginTrans();
            elsewhere.execute("UPDATE Counter SET N = ? WHERE Id = 1", opt::FailOnError, {Variant(n)});
            other.commitTrans();
            return true;
        } catch (const Error&) {
            while (other.inTransaction()) other.rollback();
            return false;
        }
    }
    Database x;
    Workspace other;
    Database elsewhere;
};

TEST_F(ReadScopeTest, WhileItLivesTheReadLockIsHeldSoNoOtherCommitComesBetweenItsReads)
{
    {
        ReadScope scope(x);
        EXPECT_EQ(rsCounterOf(x), 0);
        EXPECT_TRUE(scope.holding());
        EXPECT_FALSE(otherCanWrite(5));
        EXPECT_EQ(rsCounterOf(x), 0);
        // A scope inside it adds nothing, and its end does not end the outer one.
        { ReadScope inner(x); EXPECT_FALSE(inner.holding()); }
        EXPECT_TRUE(scope.holding());
        EXPECT_FALSE(otherCanWrite(5));
    }
    EXPECT_TRUE(otherCanWrite(7));
    EXPECT_EQ(rsCounterOf(x), 7);
    EXPECT_FALSE(ws.inTransaction());
}

TEST_F(ReadScopeTest, ATransactionBegunInsideEndsTheReadAndCommitsItsOwnWorkAlone)
{
    ReadScope scope(x);
    EXPECT_EQ(rsCounterOf(x), 0);
    ws.beginTrans();
    EXPECT_FALSE(scope.holding());
    x.execute("UPDATE Counter SET N = 3 WHERE Id = 1", opt::FailOnError);
    ws.commitTrans();
    // On file, seen by another workspace, while the scope still lives; and
    // its locks are gone with the read.
    EXPECT_EQ(rsCounterOf(elsewhere), 3);
    EXPECT_TRUE(otherCanWrite(4));
    EXPECT_EQ(rsCounterOf(x), 4);
}

TEST_F(ReadScopeTest, InsideATransactionItLeavesTheTransactionAlone)
{
    ws.beginTrans();
    x.execute("UPDATE Counter SET N = 9 WHERE Id = 1", opt::FailOnError);
    {
        ReadScope scope(x);
        EXPECT_FALSE(scope.holding());
        EXPECT_EQ(rsCounterOf(x), 9);
    }
    ASSERT_TRUE(ws.inTransaction());
    ws.rollback();
    EXPECT_EQ(rsCounterOf(x), 0);
}

TEST_F(ReadScopeTest, AFileOpenedOrClosedInsideEndsTheReadAndWorks)
{
    ReadScope scope(x);
    EXPECT_EQ(rsCounterOf(x), 0);
    Database y = makeCounterFile("y.qdw");
    EXPECT_FALSE(scope.holding());
    y.execute("UPDATE Counter SET N = 2 WHERE Id = 1", opt::FailOnError);
    y.close();
    Database again = ws.openDatabase(path("y.qdw"));
    EXPECT_EQ(rsCounterOf(again), 2);
    EXPECT_TRUE(otherCanWrite(1));
}

TEST_F(ReadScopeTest, AClosedDatabaseGivesAScopeThatHoldsNothing)
{
    ReadScope none{Database()};
    EXPECT_FALSE(none.holding());
    EXPECT_TRUE(otherCanWrite(6));
}

}  // namespace
