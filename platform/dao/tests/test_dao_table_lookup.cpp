// What a table's recordsets keep from the table rather than work out at each
// open: its definition (checked once a transaction against the file), its
// field list and its lookup of fields by name. A definition changed inside
// the transaction, undone by a rollback or changed by another user between
// transactions must show at the next open; a recordset already open keeps
// the fields it opened with.

#include "dao_fixture.h"

#include <string>
#include <vector>

using namespace dao;
using daotest::addField;
using daotest::addIndex;

namespace {

class TableLookupTest : public daotest::DaoTest {
protected:
    void SetUp() override
    {
        DaoTest::SetUp();
        db = ws.createDatabase(path("lookup.qdw"));
        TableDef td = db.createTableDef("Acct");
        addField(td, "Id", DataType::Long);
        addField(td, "Name", DataType::Text, 20);
        addIndex(td, "O_ID", "Id", true, true);
        db.appendTableDef(td);
        db.execute("INSERT INTO Acct (Id, Name) VALUES (1, 'Asha')");
    }
    int tableFields()
    {
        Recordset rs = db.openRecordset("Acct", RecordsetType::Table);
        const int n = rs.fieldCount();
        rs.close();
        return n;
    }
    void addTown(Database& d)
    {
        TableDef td = d.tableDef("Acct");
        addField(td, "Town", DataType::Text, 20);
    }

    Database db;
};

TEST_F(TableLookupTest, AFieldAddedInsideATransactionShowsAtOnceAndGoesWithItsRollback)
{
    ws.beginTrans();
    EXPECT_EQ(tableFields(), 2);
    addTown(db);
    EXPECT_EQ(tableFields(), 3);

    // A nested level's addition goes with that level alone.
    ws.beginTrans();
    {
        TableDef td = db.tableDef("Acct");
        addField(td, "Zone", DataType::Long);
    }
    EXPECT_EQ(tableFields(), 4);
    ws.rollback();
    EXPECT_EQ(tableFields(), 3);
    {
        Recordset rs = db.openRecordset("Acct", RecordsetType::Table);
        rs.edit();
        rs.setValue("Town", std::string("Pune"));
        rs.update();
        EXPECT_EQ(rs.value("Town").toString(), "Pune");
        rs.close();
    }
    ws.rollback();
    EXPECT_EQ(tableFields(), 2);
    expectError(3265, [&] {
        Recordset rs = db.openRecordset("Acct", RecordsetType::Table);
        rs.value("Town");
    });
}

TEST_F(TableLookupTest, AnotherUsersChangeBetweenTransactionsShowsInTheNext)
{
    ws.beginTrans();
    EXPECT_EQ(tableFields(), 2);
    ws.commitTrans();

    Workspace other = Engine::instance().createWorkspace();
    {
        Database d2 = other.openDatabase(path("lookup.qdw"));
        addTown(d2);
        d2.execute("UPDATE Acct SET Town = 'Agra'");
        d2.close();
    }
    ws.beginTrans();
    {
        Recordset rs = db.openRecordset("Acct", RecordsetType::Table);
        ASSERT_EQ(rs.fieldCount(), 3);
        EXPECT_EQ(rs.value("Town").toString(), "Agra");
        rs.close();
    }
    ws.commitTrans();
}

TEST_F(TableLookupTest, AnOpenRecordsetKeepsItsFieldsWhileTheTableGainsOne)
{
    Recordset before = db.openRecordset("Acct", RecordsetType::Table);
    Recordset alongside = db.openRecordset("Acct", RecordsetType::Table);
    addTown(db);
    Recordset after = db.openRecordset("Acct", RecordsetType::Table);
    EXPECT_EQ(before.fieldCount(), 2);
    EXPECT_EQ(alongside.fieldCount(), 2);
    EXPECT_EQ(after.fieldCount(), 3);
    EXPECT_EQ(before.value("Name").toString(), "Asha");
    EXPECT_EQ(after.field(2).name(), "Town");
    expectError(3265, [&] { before.value("Town"); });
    before.close();
    alongside.close();
    after.close();
}

TEST_F(TableLookupTest, AWideTablesFieldsAreFoundInAnySpelling)
{
    // Wide enough for the table to keep a lookup rather than walk its fields.
    {
        TableDef td = db.tableDef("Acct");
        for (int i = 1; i <= 12; ++i) addField(td, "Col_" + std::to_string(i), DataType::Long);
    }
    db.execute("UPDATE Acct SET Col_1 = 10, Col_7 = 70, Col_12 = 120");
    Recordset rs = db.openRecordset("Acct", RecordsetType::Table);
    struct Case {
        const char* name;
        long value;
    };
    for (const Case& c : std::vector<Case>{{"Col_1", 10}, {"col_7", 70}, {"COL_12", 120}, {"Id", 1}, {"iD", 1}})
        EXPECT_EQ(rs.value(c.name).toLong(), c.value) << c.name;
    EXPECT_EQ(rs.value("NAME").toString(), "Asha");
    for (const char* missing : {"Col_13", "Col_", "", "Col_1 "})
        expectError(3265, [&] { rs.value(missing); });
    rs.close();
}

TEST_F(TableLookupTest, AWideQueryFindsTheFirstOfEqualNames)
{
    db.execute("INSERT INTO Acct (Id, Name) VALUES (2, 'Bela')");
    // Eighteen columns, "Id" and "Name" twice: the first of each is the one named.
    std::string cols = "a.Id, a.Name, b.Id, b.Name";
    for (int i = 1; i <= 14; ++i) cols += ", " + std::to_string(i * 10) + " AS C" + std::to_string(i);
    const std::string q = "SELECT " + cols + " FROM Acct AS a, Acct AS b WHERE a.Id = 1 AND b.Id = 2";
    for (RecordsetType type : {RecordsetType::Snapshot, RecordsetType::ForwardOnly}) {
        Recordset rs = db.openRecordset(q, type);
        ASSERT_EQ(rs.fieldCount(), 18) << static_cast<int>(type);
        EXPECT_EQ(rs.value("Id").toLong(), 1);
        EXPECT_EQ(rs.value("name").toString(), "Asha");
        EXPECT_EQ(rs.value("C14").toLong(), 140);
        EXPECT_EQ(rs.value("c7").toLong(), 70);
        expectError(3265, [&] { rs.value("C15"); });
        rs.close();
    }
}

}  // namespace

TEST_F(TableLookupTest, ATableNamedInAnySpellingIsTheOneTheFileHoldsNow)
{
    const std::vector<std::string> spellings = {"Acct", "ACCT", "acct"};
    for (const std::string& n : spellings) {
        Recordset rs = db.openRecordset(n, RecordsetType::Table);
        EXPECT_EQ(rs.name(), "Acct") << n;
        EXPECT_EQ(rs.value("Name").toString(), "Asha") << n;
        rs.close();
    }

    // Another user makes the table again with other fields.
    Workspace other = Engine::instance().createWorkspace();
    {
        Database d2 = other.openDatabase(path("lookup.qdw"));
        d2.deleteTableDef("Acct");
        TableDef td = d2.createTableDef("Acct");
        addField(td, "Code", DataType::Text, 4);
        addField(td, "Rate", DataType::Double);
        addField(td, "Opened", DataType::Date);
        d2.appendTableDef(td);
        d2.execute("INSERT INTO Acct (Code, Rate, Opened) VALUES ('K1', 7.5, '2026-04-01')");
        d2.close();
    }
    for (const std::string& n : spellings) {
        Recordset rs = db.openRecordset(n, RecordsetType::Table);
        ASSERT_EQ(rs.fieldCount(), 3) << n;
        EXPECT_EQ(rs.value("Code").toString(), "K1") << n;
        EXPECT_EQ(rs.value("Opened").toDate().toDmy(), "01/04/2026") << n;
        expectError(3265, [&] { rs.value("Name"); });
        rs.close();
    }

    // Gone: no spelling finds it, inside a transaction or out.
    db.deleteTableDef("Acct");
    expectError(3078, [&] { db.openRecordset("Acct", RecordsetType::Table); });
    ws.beginTrans();
    expectError(3078, [&] { db.openRecordset("acct", RecordsetType::Dynaset); });
    ws.rollback();
    expectError(3078, [&] { db.openRecordset("ACCT", RecordsetType::Table); });
}

// A walk reading the same field on every row is answered from the field
// found last; any other spelling, an edit in progress and a move that ends
// an edit must still give what a fresh lookup gives.
TEST_F(TableLookupTest, AFieldReadOnEveryRowOfAWalkFollowsTheRowAndTheEdit)
{
    db.execute("INSERT INTO Acct (Id, Name) VALUES (2, 'Bala'), (3, 'Chitra')");
    Recordset rs = db.openRecordset("Acct", RecordsetType::Table);
    rs.setIndex("O_ID");
    struct Read {
        const char* name;
        const char* expect;
    };
    const std::vector<std::vector<Read>> rows = {
        {{"Name", "Asha"}, {"Name", "Asha"}, {"NAME", "Asha"}, {"Id", "1"}},
        {{"Name", "Bala"}, {"name", "Bala"}, {"Name", "Bala"}, {"Name", "Bala"}},
        {{"Id", "3"}, {"Name", "Chitra"}, {"Name", "Chitra"}, {"iD", "3"}},
    };
    rs.moveFirst();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        ASSERT_FALSE(rs.eof()) << r;
        for (const Read& x : rows[r]) EXPECT_EQ(rs.value(x.name).toString(), x.expect) << r << " " << x.name;
        rs.moveNext();
    }
    EXPECT_TRUE(rs.eof());

    // An edit's value is the buffer's; a move within the rows read ends
    // the edit, unwritten.
    db.execute("INSERT INTO Acct (Id, Name) VALUES (4, 'Dev')");
    rs.moveFirst();
    rs.moveNext();
    EXPECT_EQ(rs.value("Name").toString(), "Bala");
    rs.edit();
    rs.setValue("Name", std::string("Binu"));
    EXPECT_EQ(rs.value("Name").toString(), "Binu");
    EXPECT_EQ(rs.value("Name").toString(), "Binu");
    rs.moveNext();
    EXPECT_EQ(rs.editMode(), EditMode::None);
    EXPECT_EQ(rs.value("Name").toString(), "Chitra");
    rs.addNew();
    EXPECT_TRUE(rs.value("Name").isNull());
    rs.moveNext();
    EXPECT_EQ(rs.editMode(), EditMode::None);
    EXPECT_EQ(rs.value("Name").toString(), "Dev");
    rs.moveFirst();
    rs.moveNext();
    EXPECT_EQ(rs.value("Name").toString(), "Bala");

    rs.close();
    expectError(3420, [&] { rs.value("Name"); });
    expectError(3420, [&] { rs.moveNext(); });
}
