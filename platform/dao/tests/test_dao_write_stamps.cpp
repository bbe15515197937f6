// Write stamps: a recordset's stamp moves when the program writes a table it
// reads, and only then (or on a rollback), whichever way the write is made.

#include "dao_fixture.h"

#include <functional>

using namespace dao;
using daotest::addField;
using daotest::addIndex;

namespace {

// Gives each test a new database with three tables of one shape. In the first test City is read by
// both recordsets, Branch only by the join and Other by neither, so a stamp that moves too often
// shows up as well as one that stays put.
class WriteStamps : public daotest::DaoTest {
protected:
    void SetUp() override
    {
        DaoTest::SetUp();
        db = ws.createDatabase(path("data.qdw"));
        for (const char* name : {"City", "Branch", "Other"}) {
            TableDef td = db.createTableDef(name);
            addField(td, "Code", DataType::Long);
            addField(td, "Name", DataType::Text, 30);
            addIndex(td, "O_CODE", "Code", true, true);
            db.appendTableDef(td);
            // The table must be appended before it can take a row. The shared Code 1 gives the
            // joins a match, and the row gives later edits something to work on.
            db.execute(std::string("INSERT INTO ") + name + " (Code, Name) VALUES (1, 'first')");
        }
    }

    Database db;
};

// The cases run in order on the same data, and some lean on earlier ones: the row with Code 3 is
// added and later deleted, and Branch must still have a row for the edit before the last case
// empties it.
TEST_F(WriteStamps, MovesOnlyWhenATableReadIsWritten)
{
    Recordset table = db.openRecordset("City", RecordsetType::Table);
    Recordset joined = db.openRecordset("SELECT c.Name, b.Name FROM City AS c, Branch AS b WHERE c.Code = b.Code",
                                        RecordsetType::Snapshot);
    // The two flags say whether the stamp of the City recordset and that of the join should move.
    // An update that matches no row writes nothing, so both stay still.
    const struct {
        const char* what;
        std::function<void()> write;
        bool tableMoves, joinedMoves;
    } cases[] = {
        {"insert into City by SQL", [&] { db.execute("INSERT INTO City (Code, Name) VALUES (2, 'Kanpur')"); }, true,
         true},
        {"insert into Branch by SQL", [&] { db.execute("INSERT INTO Branch (Code, Name) VALUES (2, 'Civil Lines')"); },
         false, true},
        {"update of Other", [&] { db.execute("UPDATE Other SET Name = 'x'"); }, false, false},
        {"add through a recordset",
         [&] {
             Recordset rs = db.openRecordset("City", RecordsetType::Dynaset);
             rs.addNew();
             rs.setValue("Code", 3);
             rs.setValue("Name", "Agra");
             rs.update();
         },
         true, true},
        {"edit through a table recordset",
         [&] {
             Recordset rs = db.openRecordset("Branch", RecordsetType::Table);
             // Nothing is moved to first: edit works on the row the recordset stands on when
             // opened.
             rs.edit();
             rs.setValue("Name", "Main");
             rs.update();
         },
         false, true},
        {"delete through a recordset",
         [&] {
             // Finds the row that the earlier case added. Without it there would be no current
             // record to delete.
             Recordset rs = db.openRecordset("SELECT * FROM City WHERE Code = 3", RecordsetType::Dynaset);
             rs.deleteRecord();
         },
         true, true},
        {"an update that matches no row", [&] { db.execute("UPDATE City SET Name = 'y' WHERE Code = 99"); }, false,
         false},
        {"a committed transaction on Other",
         [&] {
             inTransaction(ws, [&] { db.execute("INSERT INTO Other (Code, Name) VALUES (5, 'z')"); });
         },
         false, false},
        {"a rolled-back transaction",
         [&] {
             ws.beginTrans();
             db.execute("INSERT INTO Other (Code, Name) VALUES (6, 'z')");
             // Only Other was written, yet both stamps must move: a rollback counts as a change
             // for recordsets that never read the table concerned.
             ws.rollback();
         },
         true, true},
        // Emptied at one go: SQLite tells no row of it.
        {"every row of Branch deleted", [&] { db.execute("DELETE FROM Branch"); }, true, true},
    };
    for (const auto& c : cases) {
        // The stamps are taken afresh for each case, so a move made by one case is not counted in
        // the next. They are compared only for being different, so nothing here depends on how far
        // or which way a stamp moves. In the last case the City stamp is expected to move as well,
        // although only Branch was emptied.
        const std::uint64_t t0 = table.writeStamp(), j0 = joined.writeStamp();
        c.write();
        EXPECT_EQ(table.writeStamp() != t0, c.tableMoves) << c.what;
        EXPECT_EQ(joined.writeStamp() != j0, c.joinedMoves) << c.what;
    }
    // Reading moves nothing.
    const std::uint64_t t0 = table.writeStamp();
    Recordset reader = db.openRecordset("SELECT * FROM City", RecordsetType::Snapshot);
    // Going to the last row makes the recordsets walk their rows, so the check covers reading and
    // not just opening.
    reader.moveLast();
    table.moveLast();
    EXPECT_EQ(table.writeStamp(), t0);
}

// The same file written through another workspace, and a table read through
// a link to another file, written in that file.
TEST_F(WriteStamps, WritesThroughAnotherWorkspaceAndLinksCount)
{
    Database common = ws.createDatabase(path("common.qdw"));
    TableDef td = common.createTableDef("Bank");
    addField(td, "Code", DataType::Long);
    addField(td, "Name", DataType::Text, 30);
    common.appendTableDef(td);
    // The link in db has the same name as the table it points to in common.qdw. It holds no rows
    // itself.
    TableDef link = db.createTableDef("Bank", 0, "Bank", ";DATABASE=" + path("common.qdw"));
    db.appendTableDef(link);

    // Bank is still empty when this is opened. The stamp must follow the table that is read, even
    // with no rows to show.
    Recordset viaLink = db.openRecordset("SELECT Code, Name FROM Bank", RecordsetType::Snapshot);
    Recordset cities = db.openRecordset("City", RecordsetType::Table);
    std::uint64_t linked0 = viaLink.writeStamp(), cities0 = cities.writeStamp();
    // The write goes straight to the other file and not through the link.
    common.execute("INSERT INTO Bank (Code, Name) VALUES (1, 'State Bank')");
    EXPECT_NE(viaLink.writeStamp(), linked0);
    EXPECT_EQ(cities.writeStamp(), cities0);

    // A second workspace opens the same file, so the write below does not pass through db at all.
    Workspace other = Engine::instance().createWorkspace();
    Database again = other.openDatabase(path("data.qdw"));
    // The linked stamp has moved since it was first taken and must be read again. cities0 still
    // holds, as the check above found it unchanged.
    linked0 = viaLink.writeStamp();
    again.execute("INSERT INTO City (Code, Name) VALUES (7, 'Lucknow')");
    EXPECT_NE(cities.writeStamp(), cities0);
    EXPECT_EQ(viaLink.writeStamp(), linked0);
    again.close();
}

}  // namespace

TEST_F(WriteStamps, TablesOfOneNameInTwoFilesWrittenInTurnMoveOnlyTheirOwn)
{
    Database second = ws.createDatabase(path("second.qdw"));
    {
        // This City shares only its name with the one in db. A stamp kept by table name alone
        // would move for both.
        TableDef td = second.createTableDef("City");
        addField(td, "Code", DataType::Long);
        second.appendTableDef(td);
    }
    Recordset here = db.openRecordset("City", RecordsetType::Table);
    Recordset there = second.openRecordset("City", RecordsetType::Table);
    Recordset branch = db.openRecordset("Branch", RecordsetType::Table);
    // Rows to each in turn, as a posting writes its tables, many times over.
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        // All three are read before the write, so each pass is judged on its own.
        const auto h = here.writeStamp(), t = there.writeStamp(), b = branch.writeStamp();
        if (i % 3 == 0) {
            second.execute("INSERT INTO City (Code) VALUES (" + std::to_string(i) + ")");
            EXPECT_EQ(here.writeStamp(), h);
            EXPECT_NE(there.writeStamp(), t);
        } else if (i % 3 == 1) {
            // Adding 100 keeps clear of the Code 1 that SetUp inserted: i = 1 writes 101.
            db.execute("INSERT INTO City (Code, Name) VALUES (" + std::to_string(i + 100) + ", 'x')");
            EXPECT_NE(here.writeStamp(), h);
            EXPECT_EQ(there.writeStamp(), t);
        } else {
            // The text differs on each pass, b2 and then b5, and the update hits the row that
            // SetUp put in Branch.
            db.execute("UPDATE Branch SET Name = 'b" + std::to_string(i) + "'");
            EXPECT_EQ(here.writeStamp(), h);
            EXPECT_EQ(there.writeStamp(), t);
            EXPECT_NE(branch.writeStamp(), b);
        }
    }
    here.close();
    there.close();
    branch.close();
    second.close();
}

// A table named through its file ([path].Table, as a list joins the clients'
// file) counts as read: a write to it moves the stamp of the rows read.
TEST_F(WriteStamps, ATableNamedThroughItsFileIsRead)
{
    Database clients = ws.createDatabase(path("clients.qdw"));
    TableDef td = clients.createTableDef("Client");
    addField(td, "Code", DataType::Long);
    clients.appendTableDef(td);
    clients.execute("INSERT INTO Client (Code) VALUES (1)");
    // The query runs on db, which has no Client table, so the rows of k can come only from the
    // other file.
    Recordset joined = db.openRecordset("SELECT c.Name FROM City AS c INNER JOIN " + bracketName(path("clients.qdw")) +
                                            ".Client AS k ON k.Code = c.Code",
                                        RecordsetType::Snapshot);
    // Code 1 is in both tables, so the join must give a row. If it gave none, the stamp checks
    // would prove little, so the test stops here.
    ASSERT_FALSE(joined.eof());
    const std::uint64_t before = joined.writeStamp();
    // No City has Code 2, so the result of the join stays the same. The stamp must move all the
    // same, because it tells of writes to the tables read and not of changes in the rows returned.
    clients.execute("INSERT INTO Client (Code) VALUES (2)");
    EXPECT_NE(joined.writeStamp(), before);
    const std::uint64_t after = joined.writeStamp();
    db.execute("UPDATE Other SET Name = 'x'");
    EXPECT_EQ(joined.writeStamp(), after) << "a table not read";
    joined.close();
    clients.close();
}
