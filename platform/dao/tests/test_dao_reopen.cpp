// Closing a file and opening it again while a transaction is open: the
// handle closes at once, the file stays in the transaction until it ends,
// and a handle opened read-only never writes, whatever the workspace holds.

#include "dao_fixture.h"
#include "internal.h"

#include <functional>
#include <string>
#include <vector>

using namespace dao;
using daotest::addField;
using daotest::addIndex;

namespace {

// Each test starts with a new file holding an Item table and no open handle on it, so anything
// attached() reports later comes from the test itself.
class Reopen : public daotest::DaoTest {
protected:
    void SetUp() override
    {
        DaoTest::SetUp();
        Database d = ws.createDatabase(path("a.qdw"));
        daotest::makeItemTable(d, 20);
        d.close();
        // attached() looks the file up by this exact string. With another spelling of the path the
        // lookup could miss, and the checks that the file is gone would pass without proving
        // anything.
        file = detail::canonicalPath(path("a.qdw"));
    }
    // Transactions nest, and a test that stops early can leave several levels open, so this rolls
    // back until none remains before the base class cleans up.
    void TearDown() override
    {
        while (ws.inTransaction()) ws.rollback();
        DaoTest::TearDown();
    }

    Database open(bool readOnly)
    {
        OpenOptions o;
        o.readOnly = readOnly;
        return ws.openDatabase(file, o);
    }
    // Looks in the workspace's own map instead of opening the file, so asking does not change the
    // answer.
    bool attached() const { return ws.impl()->attached.count(file) > 0; }

    static void insert(Database& d, int id)
    {
        d.execute("INSERT INTO Item (Id, Name) VALUES (?, 'n')", opt::FailOnError, {Variant(id)});
    }
    // Reads through the handle it is given, so inside a transaction it also sees rows not yet
    // committed. The ORDER BY lets the result be compared with a plain list.
    static std::vector<int> ids(Database& d)
    {
        std::vector<int> out;
        Recordset rs = d.openRecordset("SELECT Id FROM Item ORDER BY Id", RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) out.push_back(rs["Id"].toInt());
        return out;
    }
    // Reads through a second workspace, which stands outside the transactions of ws and leaves its
    // attachments alone. What it returns is what was really committed.
    std::vector<int> idsOnDisk()
    {
        Workspace other = Engine::instance().createWorkspace();
        OpenOptions o;
        o.readOnly = true;
        Database d = other.openDatabase(file, o);
        auto out = ids(d);
        d.close();
        return out;
    }

    std::string file;
};

struct ReopenCase {
    const char* name;
    bool firstReadOnly;   // how the file is open when the transaction begins
    bool secondReadOnly;  // how it is opened again inside it
    bool commit;
};

// The first handle inserts 1 and the second inserts 2, each only if writable. After a commit the
// file holds {1, 2} for rw_then_rw, {1} for rw_then_ro, {2} for ro_then_rw and nothing for
// ro_then_ro; after a rollback it is empty.
const ReopenCase kReopenCases[] = {
    {"rw_then_rw_commit", false, false, true},
    {"rw_then_rw_rollback", false, false, false},
    {"rw_then_ro_commit", false, true, true},
    {"rw_then_ro_rollback", false, true, false},
    {"ro_then_rw_commit", true, false, true},
    {"ro_then_rw_rollback", true, false, false},
    {"ro_then_ro_commit", true, true, true},
};

TEST_F(Reopen, CloseAndOpenAgainInsideATransaction)
{
    for (const ReopenCase& c : kReopenCases) {
        SCOPED_TRACE(c.name);
        Database first = open(c.firstReadOnly);
        Recordset rs = first.openRecordset("Item", RecordsetType::Table);
        // Copied before the close, to show below that the second handle joins the same attachment
        // and does not make another.
        const std::string alias = first.impl()->alias;
        ws.beginTrans();
        std::vector<int> expected;
        if (!c.firstReadOnly) {
            insert(first, 1);
            expected.push_back(1);
        }
        first.close();
        EXPECT_FALSE(first.isOpen());
        EXPECT_FALSE(rs.isOpen());
        // Its part of the transaction is still there until the end.
        EXPECT_TRUE(attached());

        Database second = open(c.secondReadOnly);
        EXPECT_EQ(second.impl()->alias, alias);
        // Row 1 is uncommitted and its handle is closed, yet the new handle must see it, even a
        // read-only one.
        EXPECT_EQ(ids(second), expected);
        if (c.secondReadOnly) {
            expectError(err::DatabaseReadOnly, [&] { insert(second, 2); });
            // Opening the table is allowed on a read-only handle; the refusal comes at addNew.
            Recordset w = second.openRecordset("Item", RecordsetType::Table);
            expectError(err::DatabaseReadOnly, [&] { w.addNew(); });
        } else {
            insert(second, 2);
            expected.push_back(2);
        }
        EXPECT_EQ(ids(second), expected);
        // Closed before the transaction ends, so that no handle holds the file when attached() is
        // checked.
        second.close();

        if (c.commit) {
            ws.commitTrans();
        } else {
            ws.rollback();
            expected.clear();
        }
        EXPECT_FALSE(attached()) << "a file nobody holds leaves the workspace with the transaction";
        EXPECT_EQ(idsOnDisk(), expected);

        // Back to an empty table for the next case.
        Database clean = open(false);
        // Runs outside a transaction, so it takes effect at once. Rows left by a committed case
        // would otherwise turn up in the next one's lists.
        clean.execute("DELETE FROM Item", opt::FailOnError);
        clean.close();
        EXPECT_FALSE(attached());
    }
}

TEST_F(Reopen, AHandleStillOpenAtTheEndKeepsTheFileThenLetsItGo)
{
    Database first = open(false);
    ws.beginTrans();
    first.close();
    Database second = open(false);
    insert(second, 7);
    ws.commitTrans();
    // The end of the transaction drops only files without an open handle. This one goes at the
    // close below, which no longer has a transaction to wait for.
    EXPECT_TRUE(attached());
    EXPECT_EQ(ids(second), std::vector<int>{7});
    second.close();
    EXPECT_FALSE(attached());
}

TEST_F(Reopen, NestedLevelsKeepTheFileUntilTheOutermostEnds)
{
    Database first = open(true);
    ws.beginTrans();
    ws.beginTrans();
    first.close();
    Database second = open(false);
    insert(second, 3);
    second.close();
    ws.commitTrans();
    EXPECT_TRUE(attached()) << "an inner commit does not end the transaction";
    // One rollback is enough, since the inner level is already committed. It also undoes row 3,
    // which that inner commit had passed to the outer level.
    ws.rollback();
    EXPECT_FALSE(attached());
    EXPECT_TRUE(idsOnDisk().empty());
}

TEST_F(Reopen, ARollbackMakesAReopenedHandleReadItsDefinitionsAgain)
{
    Database first = open(true);
    ws.beginTrans();
    first.close();
    Database second = open(false);
    TableDef td = second.tableDef("Item");
    addField(td, "Extra", DataType::Long);
    insert(second, 4);
    // Shows the handle has seen the new field, so its absence after the rollback means the
    // definitions were read again.
    EXPECT_TRUE(second.tableDef("Item").hasField("Extra"));
    ws.rollback();
    EXPECT_FALSE(second.tableDef("Item").hasField("Extra"));
    EXPECT_TRUE(ids(second).empty());
    Recordset rs = second.openRecordset("Item", RecordsetType::Table);
    EXPECT_EQ(rs.fieldCount(), 2);
    second.close();
    EXPECT_FALSE(attached());
}

// A read-only handle refuses every kind of write even when another handle
// of the workspace has the same file open for writing.
TEST_F(Reopen, AReadOnlyHandleBesideAWritableOneWritesNothing)
{
    Database writer = open(false);
    Database reader = open(true);
    // Stops the test if the handles do not share an attachment, because the refusals would then
    // say nothing about a writable file.
    ASSERT_EQ(reader.impl()->alias, writer.impl()->alias);
    // The entries run in order on one table and rely on the earlier ones being refused: a
    // renameTable that went through would leave no Item for copyTable.
    const std::vector<std::pair<const char*, std::function<void()>>> writes = {
        {"execute", [&] { insert(reader, 9); }},
        {"addNew", [&] {
             Recordset rs = reader.openRecordset("Item", RecordsetType::Table);
             rs.addNew();
         }},
        {"appendField", [&] {
             TableDef td = reader.tableDef("Item");
             addField(td, "More", DataType::Long);
         }},
        {"appendIndex", [&] {
             TableDef td = reader.tableDef("Item");
             addIndex(td, "O_NAME", "Name", false, false);
         }},
        {"deleteIndex", [&] { reader.tableDef("Item").deleteIndex("O_ID"); }},
        {"renameField", [&] { reader.tableDef("Item").field("Name").setName("Called"); }},
        {"renameTable", [&] { reader.tableDef("Item").setName("Thing"); }},
        {"copyTable", [&] { reader.copyTable("Item", "Copy"); }},
        {"deleteTableDef", [&] { reader.deleteTableDef("Item"); }},
        {"setProperty", [&] { reader.setProperty("VersionNo", Variant(2)); }},
    };
    for (const auto& [what, write] : writes) {
        SCOPED_TRACE(what);
        expectError(err::DatabaseReadOnly, write);
    }
    // An error alone does not prove that nothing was written, so the writer checks that the table,
    // its fields, its index and the properties are as before.
    TableDef td = writer.tableDef("Item");
    EXPECT_EQ(td.fields().size(), 2u);
    EXPECT_EQ(td.indexes().size(), 1u);
    EXPECT_FALSE(writer.hasTable("Copy"));
    EXPECT_FALSE(writer.hasProperty("VersionNo"));
    EXPECT_TRUE(ids(writer).empty());
}

}  // namespace

namespace {

// Work waiting for no transaction runs once the last one of any workspace
// ends, in order; one that raises does not stop the others.
TEST_F(Reopen, WorkWaitingForNoTransactionRunsWhenTheLastEnds)
{
    Workspace other = Engine::instance().createWorkspace();
    std::vector<std::string> ran;
    EXPECT_FALSE(anyTransactionOpen());
    // No transaction is open yet, so this runs immediately and is already in the list when the
    // others are queued.
    afterTransactions([&] { ran.push_back("at once"); });
    ws.beginTrans();
    other.beginTrans();
    EXPECT_TRUE(anyTransactionOpen());
    afterTransactions([&] { ran.push_back("one"); });
    // Queued between the other two to show that "two" still runs after it. Nothing here catches
    // the error, so it must not escape from other.rollback() either.
    afterTransactions([] { throw Error(3219, "test", "raised"); });
    afterTransactions([&] { ran.push_back("two"); });
    ws.commitTrans();
    EXPECT_TRUE(anyTransactionOpen());
    EXPECT_EQ(ran, std::vector<std::string>{"at once"});
    // A rollback releases the waiting work just as a commit would; what counts is that no
    // workspace has a transaction left.
    other.rollback();
    EXPECT_FALSE(anyTransactionOpen());
    EXPECT_EQ(ran, (std::vector<std::string>{"at once", "one", "two"}));
}

}  // namespace
