// Nested transactions: inner levels commit into the enclosing one, an inner
// rollback undoes only its own work, and only the outermost commit reaches
// the files.

#include "dao_fixture.h"

#include <dao/stored_triggers.h>

#include <functional>
#include <set>
#include <vector>

using namespace dao;
using daotest::addField;
using daotest::addIndex;

namespace {

class NestedTrans : public daotest::DaoTest {
protected:
    void SetUp() override
    {
        DaoTest::SetUp();
        Engine::instance().setLockTimeout(200);
        db = makeFile("a.qdw");
    }
    void TearDown() override
    {
        while (ws.inTransaction()) ws.rollback();
        DaoTest::TearDown();
    }

    // A file with table Item (Id key, Name).
    Database makeFile(const std::string& file)
    {
        Database d = ws.createDatabase(path(file));
        TableDef td = d.createTableDef("Item");
        addField(td, "Id", DataType::Long);
        addField(td, "Name", DataType::Text, 20);
        addIndex(td, "O_ID", "Id", true, true);
        d.appendTableDef(td);
        return d;
    }

    static void insert(Database& d, int id, const std::string& name = "n")
    {
        d.execute("INSERT INTO Item (Id, Name) VALUES (?, ?)", opt::FailOnError, {Variant(id), Variant(name)});
    }

    static std::vector<int> ids(Database& d)
    {
        std::vector<int> out;
        Recordset rs = d.openRecordset("SELECT Id FROM Item ORDER BY Id", RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) out.push_back(rs["Id"].toInt());
        return out;
    }

    // The ids a table recordset walks to from where it stands.
    static std::vector<int> walkOn(Recordset& rs)
    {
        std::vector<int> out;
        for (; !rs.eof(); rs.moveNext()) out.push_back(rs["Id"].toInt());
        return out;
    }

    Database db;
};

// A step of a scripted run: 'B'egin, 'C'ommit, 'R'ollback, 'I'nsert id.
struct Step {
    char op;
    int id = 0;
};

struct ScriptCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<int> stored;  // ids in the file afterwards
};

TEST_F(NestedTrans, LevelsCommitIntoTheirParentAndRollBackOnlyTheirOwnWork)
{
    const std::vector<ScriptCase> cases = {
        {"inner commit, outer rollback leaves nothing",
         {{'B'}, {'I', 1}, {'B'}, {'I', 2}, {'C'}, {'R'}},
         {}},
        {"inner rollback keeps the outer work",
         {{'B'}, {'I', 1}, {'B'}, {'I', 2}, {'R'}, {'I', 3}, {'C'}},
         {1, 3}},
        {"inner and outer commit keep both",
         {{'B'}, {'I', 1}, {'B'}, {'I', 2}, {'C'}, {'C'}},
         {1, 2}},
        {"a committed third level goes with the second's rollback",
         {{'B'}, {'I', 1}, {'B'}, {'I', 2}, {'B'}, {'I', 3}, {'C'}, {'R'}, {'C'}},
         {1}},
        {"a rolled-back third level leaves the second's work",
         {{'B'}, {'I', 1}, {'B'}, {'I', 2}, {'B'}, {'I', 3}, {'R'}, {'C'}, {'C'}},
         {1, 2}},
        {"a level begun again after an inner rollback",
         {{'B'}, {'B'}, {'I', 1}, {'R'}, {'B'}, {'I', 1}, {'C'}, {'C'}},
         {1}},
        // The same id again proves the rolled-back row is really gone.
        {"an id of undone work can be used again",
         {{'B'}, {'B'}, {'I', 7}, {'R'}, {'I', 7}, {'C'}},
         {7}},
    };
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.name);
        db.execute("DELETE FROM Item");
        for (const Step& s : c.steps) {
            switch (s.op) {
            case 'B': ws.beginTrans(); break;
            case 'C': ws.commitTrans(); break;
            case 'R': ws.rollback(); break;
            case 'I': insert(db, s.id); break;
            }
        }
        EXPECT_FALSE(ws.inTransaction());
        EXPECT_EQ(ids(db), c.stored);
    }
}

TEST_F(NestedTrans, NothingReachesTheFileBeforeTheOutermostCommit)
{
    Workspace other = Engine::instance().createWorkspace();
    Database seen = other.openDatabase(path("a.qdw"));
    ws.beginTrans();
    insert(db, 1);
    ws.beginTrans();
    insert(db, 2);
    ws.commitTrans();
    EXPECT_TRUE(ws.inTransaction());
    EXPECT_EQ(ids(db), (std::vector<int>{1, 2}));  // this workspace sees its own work
    EXPECT_EQ(ids(seen), std::vector<int>{});       // another user does not yet
    ws.commitTrans();
    EXPECT_EQ(ids(seen), (std::vector<int>{1, 2}));
    seen.close();
}

TEST_F(NestedTrans, FiveLevelsNestAndASixthIsRefused)
{
    for (int level = 1; level <= 5; ++level) {
        ws.beginTrans();
        insert(db, level);
    }
    expectError(err::TransactionsNested, [&] { ws.beginTrans(); });
    // The refusal leaves five levels open: five commits end them, a sixth has none.
    for (int level = 5; level >= 1; --level) {
        EXPECT_TRUE(ws.inTransaction()) << level;
        ws.commitTrans();
    }
    EXPECT_FALSE(ws.inTransaction());
    expectError(err::CommitWithoutBegin, [&] { ws.commitTrans(); });
    expectError(err::CommitWithoutBegin, [&] { ws.rollback(); });
    EXPECT_EQ(ids(db), (std::vector<int>{1, 2, 3, 4, 5}));
}

// A file not yet open cannot join at any level; one that is may be closed
// (its handle goes at once, the file stays in the transaction).
TEST_F(NestedTrans, FilesCannotOpenAtAnyLevelButMayClose)
{
    Database b = makeFile("b.qdw");
    b.close();
    ws.beginTrans();
    ws.beginTrans();
    expectError(err::InvalidOperation, [&] { ws.openDatabase(path("b.qdw")); });
    insert(db, 1);
    db.close();
    EXPECT_FALSE(db.isOpen());
    ws.commitTrans();
    expectError(err::InvalidOperation, [&] { ws.openDatabase(path("b.qdw")); });
    ws.commitTrans();
    Database again = ws.openDatabase(path("a.qdw"));
    EXPECT_EQ(ids(again), std::vector<int>{1});
    again.close();
}

TEST_F(NestedTrans, InnerRollbackAcrossTwoFiles)
{
    Database b = makeFile("b.qdw");
    ws.beginTrans();
    insert(db, 1);
    insert(b, 10);
    ws.beginTrans();
    insert(db, 2);
    insert(b, 20);
    b.execute("UPDATE Item SET Name = 'changed' WHERE Id = 10");
    ws.rollback();
    insert(b, 30);
    ws.commitTrans();
    EXPECT_EQ(ids(db), std::vector<int>{1});
    EXPECT_EQ(ids(b), (std::vector<int>{10, 30}));
    Recordset rs = b.openRecordset("SELECT Name FROM Item WHERE Id = 10", RecordsetType::Snapshot);
    EXPECT_EQ(rs["Name"].toString(), "n");

    // And the outer rollback still reaches both files after an inner commit.
    ws.beginTrans();
    insert(db, 3);
    ws.beginTrans();
    insert(b, 40);
    ws.commitTrans();
    ws.rollback();
    EXPECT_EQ(ids(db), std::vector<int>{1});
    EXPECT_EQ(ids(b), (std::vector<int>{10, 30}));
}

TEST_F(NestedTrans, TableRecordsetShowsTheRightRowsAfterAnInnerRollback)
{
    // Even ids, enough for the recordset to read them in several windows.
    std::vector<int> even;
    inTransaction(ws, [&] {
        for (int id = 2; id <= 200; id += 2) {
            insert(db, id);
            even.push_back(id);
        }
    });
    Recordset rs = db.openRecordset("Item", RecordsetType::Table);
    rs.setIndex("O_ID");
    ws.beginTrans();
    rs.moveFirst();
    rs.moveNext();  // on 4, its window read before the inner level
    ws.beginTrans();
    for (int id = 1; id <= 201; id += 2) insert(db, id);
    rs.seek("=", {Variant(100)});
    ASSERT_FALSE(rs.noMatch());
    rs.deleteRecord();
    EXPECT_EQ(rs.recordCount(), 200);
    ws.rollback();

    // From where it stood the walk meets none of the undone rows and the
    // deleted one again.
    rs.moveFirst();
    rs.moveNext();
    ASSERT_EQ(rs["Id"].toInt(), 4);
    std::vector<int> onward(even.begin() + 1, even.end());
    EXPECT_EQ(walkOn(rs), onward);
    EXPECT_EQ(rs.recordCount(), 100);
    rs.seek("=", {Variant(100)});
    EXPECT_FALSE(rs.noMatch());
    rs.seek("=", {Variant(101)});
    EXPECT_TRUE(rs.noMatch());
    rs.moveLast();
    EXPECT_EQ(rs["Id"].toInt(), 200);
    rs.movePrevious();
    EXPECT_EQ(rs["Id"].toInt(), 198);
    ws.commitTrans();
    rs.close();
    EXPECT_EQ(ids(db), even);
}

TEST_F(NestedTrans, WindowReadInsideTheUndoneLevelIsNotReused)
{
    inTransaction(ws, [&] {
        for (int id = 2; id <= 20; id += 2) insert(db, id);
    });
    Recordset rs = db.openRecordset("Item", RecordsetType::Table);
    rs.setIndex("O_ID");
    ws.beginTrans();
    ws.beginTrans();
    for (int id = 1; id <= 19; id += 2) insert(db, id);
    rs.moveFirst();  // reads a window holding the inner rows
    ASSERT_EQ(rs["Id"].toInt(), 1);
    rs.moveNext();
    ASSERT_EQ(rs["Id"].toInt(), 2);
    ws.rollback();
    // Moving on from 2 goes to 4, not to the undone 3 of the window.
    std::vector<int> after;
    rs.moveNext();
    after = walkOn(rs);
    EXPECT_EQ(after, (std::vector<int>{4, 6, 8, 10, 12, 14, 16, 18, 20}));
    ws.commitTrans();
}

TEST_F(NestedTrans, CurrentRowOfATableRecordsetIsAsTheRollbackLeftIt)
{
    inTransaction(ws, [&] {
        for (int id = 2; id <= 10; id += 2) insert(db, id, "was" + std::to_string(id));
    });
    Recordset rs = db.openRecordset("Item", RecordsetType::Table);
    rs.setIndex("O_ID");
    ws.beginTrans();
    rs.seek("=", {Variant(4)});
    ws.beginTrans();
    rs.edit();
    rs.setValue("Name", "changed");
    rs.update();
    ASSERT_EQ(rs["Name"].toString(), "changed");
    ws.rollback();
    EXPECT_EQ(rs["Id"].toInt(), 4);
    EXPECT_EQ(rs["Name"].toString(), "was4");

    // Standing on a row the rollback takes away: it is gone, as if deleted,
    // and the walk goes on after it.
    ws.beginTrans();
    insert(db, 5);
    rs.seek("=", {Variant(5)});
    ASSERT_FALSE(rs.noMatch());
    ws.rollback();
    expectError(err::RecordDeleted, [&] { (void)rs["Name"]; });
    rs.moveNext();
    EXPECT_EQ(rs["Id"].toInt(), 6);
    ws.commitTrans();
}

TEST_F(NestedTrans, DefinitionsMadeInAnInnerLevelGoWithItsRollback)
{
    ws.beginTrans();
    ws.beginTrans();
    TableDef td = db.createTableDef("Extra");
    addField(td, "Id", DataType::Long);
    db.appendTableDef(td);
    TableDef item = db.tableDef("Item");
    addField(item, "Note", DataType::Text, 10);
    ASSERT_TRUE(db.hasTable("Extra"));
    ASSERT_TRUE(db.tableDef("Item").hasField("Note"));
    ws.rollback();
    EXPECT_FALSE(db.hasTable("Extra"));
    EXPECT_FALSE(db.tableDef("Item").hasField("Note"));
    expectError(err::TableNotFound, [&] { db.openRecordset("Extra", RecordsetType::Table); });
    // The table is made again in the outer level and kept by its commit.
    TableDef again = db.createTableDef("Extra");
    addField(again, "Id", DataType::Long);
    db.appendTableDef(again);
    ws.commitTrans();
    EXPECT_TRUE(db.hasTable("Extra"));
    EXPECT_EQ(db.tableDef("Extra").fields().size(), 1u);
}

TEST_F(NestedTrans, FailureInsideANestedInTransactionUndoesOnlyItsPart)
{
    struct Injected {};
    inTransaction(ws, [&] {
        insert(db, 1);
        try {
            inTransaction(ws, [&] {
                insert(db, 2);
                throw Injected();
            });
            ADD_FAILURE() << "the failure did not come through";
        } catch (const Injected&) {
        }
        EXPECT_TRUE(ws.inTransaction());
        // An engine error inside a nested one, caught, likewise.
        try {
            inTransaction(ws, [&] {
                insert(db, 3);
                insert(db, 1);  // duplicate key
            });
            ADD_FAILURE() << "the duplicate was stored";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), err::DuplicateKey);
        }
        insert(db, 4);
    });
    EXPECT_FALSE(ws.inTransaction());
    EXPECT_EQ(ids(db), (std::vector<int>{1, 4}));
}

// Inside a whole transaction nested ones join it: a failure of one undoes
// everything since the scope's level began, however the error is handled.
TEST_F(NestedTrans, WholeTransactionScopeJoinsNestedOnesAndAFailureTakesTheWholeLevel)
{
    struct Injected {};
    ws.beginTrans();
    insert(db, 1);  // the run's own work before the instruction
    ws.beginTrans();
    {
        WholeTransactionScope whole(ws);
        insert(db, 2);
        // Joined, a nested one is no level: five of them go past the limit of five.
        std::function<void(int)> deeper = [&](int n) {
            if (n == 0) return;
            inTransaction(ws, {db}, [&] { deeper(n - 1); });
        };
        deeper(6);
        inTransaction(ws, [&] { insert(db, 3); });
        try {
            inTransaction(ws, [&] {
                insert(db, 4);
                throw Injected();
            });
            ADD_FAILURE() << "the failure did not come through";
        } catch (const Injected&) {
        }
    }
    // Its rows 2, 3 and the half-done 4 cannot be kept...
    expectError(err::CommitWithoutBegin, [&] { ws.commitTrans(); });
    EXPECT_TRUE(ws.inTransaction());
    // ...and its rollback takes them all, the run's row staying.
    ws.rollback();
    insert(db, 5);
    // After the scope nested ones are levels of their own again.
    try {
        inTransaction(ws, [&] {
            insert(db, 6);
            throw Injected();
        });
    } catch (const Injected&) {
    }
    ws.commitTrans();
    EXPECT_FALSE(ws.inTransaction());
    EXPECT_EQ(ids(db), (std::vector<int>{1, 5}));
}

TEST_F(NestedTrans, WholeTransactionScopeKeepsTheNamedFilesAndNeedsATransaction)
{
    expectError(err::CommitWithoutBegin, [&] { WholeTransactionScope whole(ws); });
    Database b = makeFile("b.qdw");
    inTransaction(ws, {db}, [&] {
        WholeTransactionScope whole(ws);
        insert(db, 1);
        // A joined one may still name only files the transaction writes.
        expectError(err::InvalidOperation, [&] { inTransaction(ws, {b}, [&] { insert(b, 1); }); });
        inTransaction(ws, {db}, [&] { insert(db, 2); });
    });
    EXPECT_EQ(ids(db), (std::vector<int>{1, 2}));
    EXPECT_TRUE(ids(b).empty());
}

// A writer that does its triggers' work sets the file's triggers aside in
// its transaction: a statement kept prepared from before fires none while
// the scope lives, an inner scope's end leaves the outer one's in force, and
// after the outer one they fire again, in the same transaction and after it.
TEST_F(NestedTrans, StoredTriggersOffSetsTheFilesTriggersAsideWhileItLives)
{
    expectError(err::CommitWithoutBegin, [&] { StoredTriggersOff off(ws); });
    std::string alias;
    {
        Recordset rs = db.openRecordset("SELECT name FROM pragma_database_list WHERE file = ?", RecordsetType::Snapshot,
                                        opt::ReadOnly, {Variant(db.name())});
        ASSERT_FALSE(rs.eof());
        alias = rs["name"].toString();
        rs.close();
    }
    db.execute("CREATE TABLE Seen (Id LONG)", opt::FailOnError);
    db.execute("CREATE TRIGGER \"" + alias + "\".item_seen AFTER INSERT ON Item BEGIN INSERT INTO Seen (Id) VALUES (NEW.Id); END",
               opt::FailOnError);
    const auto seen = [&] {
        std::vector<int> out;
        Recordset rs = db.openRecordset("SELECT Id FROM Seen ORDER BY Id", RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) out.push_back(rs["Id"].toInt());
        return out;
    };
    insert(db, 1);
    inTransaction(ws, [&] {
        {
            StoredTriggersOff off(ws);
            insert(db, 2);
            {
                StoredTriggersOff inner(ws);
                insert(db, 3);
            }
            insert(db, 4);
        }
        insert(db, 5);
    });
    insert(db, 6);
    EXPECT_EQ(ids(db), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(seen(), (std::vector<int>{1, 5, 6}));
}

}  // namespace
