// Rows written with no recordset (Database::addRow, editRow) are stored as a
// table recordset's addNew / edit and update store them, and refused alike.

#include "dao_fixture.h"

#include <dao/error.h>

#include <string>
#include <utility>
#include <vector>

using namespace dao;
using daotest::addField;
using daotest::addIndex;

namespace {

using Values = std::vector<std::pair<std::string, Variant>>;

class DirectRows : public daotest::DaoTest {
protected:
    void SetUp() override
    {
        DaoTest::SetUp();
        db = ws.createDatabase(path("data.qdw"));
        TableDef td = db.createTableDef("Slip");
        addField(td, "Id", DataType::Long);
        addField(td, "Acct", DataType::Long);
        addField(td, "Name", DataType::Text, 5);
        addField(td, "Amt", DataType::Currency);
        addField(td, "Year", DataType::Integer);
        addField(td, "Rate", DataType::Single);
        addField(td, "Day", DataType::Date);
        addField(td, "Done", DataType::Boolean);
        Field note = td.createField("Note", DataType::Text, 10);
        note.setDefaultValue(Variant("none"));
        note.setAllowZeroLength(true);
        td.appendField(note);
        addIndex(td, "O_ID", "Id", true, true);
        addIndex(td, "O_ACCT", "Acct", false, false);
        db.appendTableDef(td);
    }

    // Every column of the row with `id` as the file holds it: storage class and value.
    std::string stored(int id)
    {
        Recordset rs = db.openRecordset(
            "SELECT typeof(Acct) || quote(Acct) || ' ' || typeof(Name) || quote(Name) || ' ' || typeof(Amt) ||"
            " quote(Amt) || ' ' || typeof(Year) || quote(Year) || ' ' || typeof(Rate) || quote(Rate) || ' ' ||"
            " typeof(Day) || quote(Day) || ' ' || typeof(Done) || quote(Done) || ' ' || typeof(Note) || quote(Note)"
            " AS V FROM Slip WHERE Id = ?",
            RecordsetType::Snapshot, opt::ReadOnly, {id});
        const std::string out = rs.eof() ? "(none)" : rs.value("V").toString();
        rs.close();
        return out;
    }

    void addByRecordset(const Values& values)
    {
        Recordset rs = db.openRecordset("Slip", RecordsetType::Table);
        rs.addNew();
        for (const auto& [name, v] : values) rs.setValue(name, v);
        rs.update();
        rs.close();
    }

    void editByRecordset(int id, const Values& values)
    {
        Recordset rs = db.openSought("Slip", "O_ID", SeekOp::Equal, {id});
        rs.edit();
        for (const auto& [name, v] : values) rs.setValue(name, v);
        rs.update();
        rs.close();
    }

    // The error number `f` raises; 0 when it raises none.
    template <class F>
    static int errorOf(F&& f)
    {
        try {
            f();
        } catch (const Error& e) {
            return e.number();
        }
        return 0;
    }

    Database db;
};

// Values of other types than their fields', as callers hand them.
const std::vector<Values>& mixedValues()
{
    static const std::vector<Values> cases = {
        {{"Acct", Variant(std::int16_t{7})}, {"Amt", Variant(12)}, {"Year", Variant(2024)}, {"Rate", Variant(7.1)},
         {"Day", Variant(Date::fromYmd(2026, 3, 31))}, {"Done", Variant(1)}},
        {{"Acct", Variant("42")}, {"Name", Variant("abc")}, {"Amt", Variant(Currency::fromUnits(123456))},
         {"Year", Variant(std::uint8_t{9})}, {"Rate", Variant(4.0f)}, {"Day", Variant("15/08/2025")},
         {"Done", Variant(false)}, {"Note", Variant("")}},
        {{"Acct", Variant(Null)}, {"Amt", Variant(0.1 + 0.2)}, {"Note", Variant(Null)}, {"Name", Variant("")}},
    };
    return cases;
}

TEST_F(DirectRows, AddRowStoresWhatARecordsetStores)
{
    ws.beginTrans();
    int id = 0;
    for (const Values& v : mixedValues()) {
        Values byRs = v, direct = v;
        byRs.emplace_back("Id", ++id);
        direct.emplace_back("Id", ++id);
        addByRecordset(byRs);
        db.addRow("Slip", direct);
        EXPECT_EQ(stored(id), stored(id - 1)) << "case " << id / 2;
    }
    ws.commitTrans();
    // A field not named takes its default, a field without one stays Null.
    EXPECT_EQ(stored(2), "integer7 nullNULL real12.0 integer2024 real7.09999990463256835937e+00 text'2026-03-31' "
                         "integer-1 text'none'");
}

TEST_F(DirectRows, AddRowOfAFieldNamedTwiceStoresTheLaterValue)
{
    ws.beginTrans();
    db.addRow("Slip", {{"Id", 1}, {"Note", "first"}, {"Acct", 3}, {"note", Null}, {"Name", "ab"}, {"NAME", "cd"}});
    ws.commitTrans();
    EXPECT_EQ(stored(1), "integer3 text'cd' nullNULL nullNULL nullNULL nullNULL nullNULL nullNULL");
}

TEST_F(DirectRows, EditRowStoresWhatAnEditStoresAndLeavesTheRest)
{
    ws.beginTrans();
    db.addRow("Slip", {{"Id", 1}, {"Acct", 5}, {"Name", "x"}, {"Amt", 3}});
    db.addRow("Slip", {{"Id", 2}, {"Acct", 5}, {"Name", "x"}, {"Amt", 3}});
    for (const Values& v : mixedValues()) {
        Values change;
        for (const auto& [name, value] : v)
            if (name != "Acct") change.emplace_back(name, value);
        editByRecordset(1, change);
        EXPECT_EQ(db.editRow("Slip", change, {{"Id", 2}}), 1);
        EXPECT_EQ(db.recordsAffected(), 1);
        EXPECT_EQ(stored(2), stored(1));
    }
    ws.commitTrans();
    EXPECT_EQ(stored(2), "integer5 text'' real0.3 integer9 real4.0 text'2025-08-15' integer0 nullNULL");
}

// Fields named in the table's order, backwards, and in other letter cases
// with one named twice each take their own value.
TEST_F(DirectRows, EditRowFindsFieldsNamedInAnyOrderAndCase)
{
    struct Case {
        Values values;
        const char* stored;
    };
    const Case cases[] = {
        {{{"Acct", 6}, {"Name", "a"}, {"Amt", 2}, {"Year", 2020}},
         "integer6 text'a' real2.0 integer2020 nullNULL nullNULL nullNULL text'none'"},
        {{{"Year", 2021}, {"Amt", 3}, {"Name", "b"}, {"Acct", 7}},
         "integer7 text'b' real3.0 integer2021 nullNULL nullNULL nullNULL text'none'"},
        {{{"ACCT", 8}, {"name", "c"}, {"Name", "d"}, {"amt", 4}, {"NOTE", "x"}},
         "integer8 text'd' real4.0 integer2021 nullNULL nullNULL nullNULL text'x'"},
    };
    ws.beginTrans();
    db.addRow("Slip", {{"Id", 1}, {"Acct", 5}});
    for (const Case& c : cases) {
        EXPECT_EQ(db.editRow("Slip", c.values, {{"Id", 1}}), 1);
        EXPECT_EQ(stored(1), c.stored);
    }
    ws.commitTrans();
}

TEST_F(DirectRows, EditRowChangesOnlyTheFirstOfEqualKeys)
{
    ws.beginTrans();
    for (int id : {3, 1, 2}) db.addRow("Slip", {{"Id", id}, {"Acct", 8}, {"Name", "old"}});
    // A seek on the key finds the first row written; the edit takes that one.
    Recordset sought = db.openSought("Slip", "O_ACCT", SeekOp::Equal, {8});
    EXPECT_EQ(sought.value("Id").toLong(), 3);
    sought.close();
    EXPECT_EQ(db.editRow("Slip", {{"Name", "new"}}, {{"Acct", Variant("8")}}), 1);
    EXPECT_EQ(db.editRow("Slip", {{"Name", "none"}}, {{"Acct", 9}}), 0);
    EXPECT_EQ(db.recordsAffected(), 0);
    ws.commitTrans();
    EXPECT_EQ(db.openRecordset("SELECT Name FROM Slip WHERE Id = 3", RecordsetType::Snapshot).value("Name").toString(),
              "new");
    for (int id : {1, 2})
        EXPECT_EQ(stored(id).substr(0, 27), "integer8 text'old' nullNULL") << id;
}

TEST_F(DirectRows, RefusesAsARecordsetRefuses)
{
    ws.beginTrans();
    db.addRow("Slip", {{"Id", 1}, {"Acct", 1}});
    struct Case {
        const char* what;
        Values added, edit;  // edit: the same fault in a change of row 1; none when it has no such
    };
    const std::vector<Case> cases = {
        {"text past its size", {{"Id", 2}, {"Name", "abcdef"}}, {{"Name", "abcdef"}}},
        {"a number too large", {{"Id", 3}, {"Year", 40000}}, {{"Year", 40000}}},
        {"no date", {{"Id", 4}, {"Day", "not a date"}}, {{"Day", "not a date"}}},
        {"a key Null", {{"Id", Variant(Null)}, {"Acct", 3}}, {{"Id", Variant(Null)}}},
        {"a key taken", {{"Id", 1}}, {}},
        {"no such field", {{"Id", 5}, {"Nmae", "x"}}, {{"Nmae", "x"}}},
    };
    for (const Case& c : cases) {
        const int byRs = errorOf([&] { addByRecordset(c.added); });
        EXPECT_NE(byRs, 0) << c.what;
        EXPECT_EQ(errorOf([&] { db.addRow("Slip", c.added); }), byRs) << c.what;
        if (c.edit.empty()) continue;
        const int editRs = errorOf([&] { editByRecordset(1, c.edit); });
        EXPECT_NE(editRs, 0) << c.what;
        EXPECT_EQ(errorOf([&] { db.editRow("Slip", c.edit, {{"Id", 1}}); }), editRs) << c.what;
    }
    ws.commitTrans();
    EXPECT_EQ(stored(1), "integer1 nullNULL nullNULL nullNULL nullNULL nullNULL nullNULL text'none'");
    EXPECT_EQ(stored(2), "(none)");
}

// The statements made once for rows written directly follow the table as it
// is now: its fields moved by another connection, a default changed, the file
// closed and opened again under another name on the connection.
TEST_F(DirectRows, KeptStatementsFollowTheTableAsItIsNow)
{
    ws.beginTrans();
    db.addRow("Slip", {{"Id", 1}, {"Acct", 4}});
    EXPECT_EQ(db.editRow("Slip", {{"Name", "a"}}, {{"Id", 1}}), 1);
    ws.commitTrans();

    // Another connection makes the table again, Name now the second field.
    {
        Workspace other = Engine::instance().createWorkspace();
        Database o = other.openDatabase(path("data.qdw"));
        o.deleteTableDef("Slip");
        TableDef td = o.createTableDef("Slip");
        addField(td, "Id", DataType::Long);
        addField(td, "Name", DataType::Text, 5);
        addField(td, "Acct", DataType::Long);
        Field note = td.createField("Note", DataType::Text, 10);
        note.setDefaultValue(Variant("moved"));
        td.appendField(note);
        addIndex(td, "O_ID", "Id", true, true);
        o.appendTableDef(td);
        o.execute("INSERT INTO Slip (Id, Name, Acct, Note) VALUES (1, 'b', 6, 'x')");
        o.close();
    }
    ws.beginTrans();
    EXPECT_EQ(db.editRow("Slip", {{"Name", "c"}}, {{"Id", 1}}), 1);
    db.addRow("Slip", {{"Id", 2}, {"Acct", 7}});
    ws.commitTrans();
    auto row = [&](int id) {
        Recordset rs = db.openRecordset("SELECT ifnull(Name, '') || '/' || Acct || '/' || Note AS V FROM Slip WHERE Id = ?",
                                        RecordsetType::Snapshot, opt::ReadOnly, {id});
        const std::string v = rs.eof() ? "(none)" : rs.value("V").toString();
        rs.close();
        return v;
    };
    EXPECT_EQ(row(1), "c/6/x");
    EXPECT_EQ(row(2), "/7/moved");

    // A default changed here is the next new row's.
    db.tableDef("Slip").field("Note").setDefaultValue(Variant("later"));
    ws.beginTrans();
    db.addRow("Slip", {{"Id", 3}, {"Acct", 8}});
    ws.commitTrans();
    EXPECT_EQ(row(3), "/8/later");

    // Closed and opened again: the file has another name on the connection.
    db.close();
    db = ws.openDatabase(path("data.qdw"));
    ws.beginTrans();
    EXPECT_EQ(db.editRow("Slip", {{"Name", "d"}}, {{"Id", 1}}), 1);
    db.addRow("Slip", {{"Id", 4}, {"Acct", 9}});
    ws.commitTrans();
    EXPECT_EQ(row(1), "d/6/x");
    EXPECT_EQ(row(4), "/9/later");
}

// The largest value of a field, as "SELECT Max(...)" reads it, by a
// statement kept for the table: Null on no values, the field's type, and the
// table as it is now when another connection has made it again.
TEST_F(DirectRows, LargestReadsTheFieldAsTheTableIsNow)
{
    EXPECT_TRUE(db.largest("Slip", "Id").isNull());
    ws.beginTrans();
    for (int id : {4, 11, 7}) db.addRow("Slip", {{"Id", id}, {"Year", 2000 + id}});
    db.addRow("Slip", {{"Id", 12}});
    ws.commitTrans();
    const Variant id = db.largest("Slip", "id");
    EXPECT_EQ(id.type(), VarType::Long);
    EXPECT_EQ(id.toLong(), 12);
    EXPECT_EQ(db.largest("slip", "Year").toLong(), 2011);  // a row without a value does not count
    EXPECT_TRUE(db.largest("Slip", "Rate").isNull());
    expectError(err::ItemNotFoundInCollection, [&] { db.largest("Slip", "Nmae"); });
    expectError(err::TableNotFound, [&] { db.largest("Slp", "Id"); });

    // Made again by another connection, Year now named Yr and Id holding less.
    {
        Workspace other = Engine::instance().createWorkspace();
        Database o = other.openDatabase(path("data.qdw"));
        o.deleteTableDef("Slip");
        TableDef td = o.createTableDef("Slip");
        addField(td, "Yr", DataType::Integer);
        addField(td, "Id", DataType::Long);
        o.appendTableDef(td);
        o.execute("INSERT INTO Slip (Yr, Id) VALUES (1990, 3)");
        o.close();
    }
    EXPECT_EQ(db.largest("Slip", "Id").toLong(), 3);
    expectError(err::ItemNotFoundInCollection, [&] { db.largest("Slip", "Year"); });
    EXPECT_EQ(db.largest("Slip", "Yr").toLong(), 1990);
}

// A seek's statement is kept for the table and index: it follows the index
// as another connection has made it again under the same name.
TEST_F(DirectRows, SeekFollowsAnIndexMadeAgain)
{
    ws.beginTrans();
    db.addRow("Slip", {{"Id", 1}, {"Acct", 20}});
    db.addRow("Slip", {{"Id", 2}, {"Acct", 10}});
    ws.commitTrans();
    auto idSought = [&](const char* index, int key) {
        Recordset rs = db.openSought("Slip", index, SeekOp::Equal, {key});
        const long id = rs.noMatch() ? 0 : rs.value("Id").toLong();
        rs.close();
        return id;
    };
    // Keys alike in shape on two indexes: each seeks on its own.
    EXPECT_EQ(idSought("O_ID", 1), 1);
    EXPECT_EQ(idSought("O_ACCT", 10), 2);
    EXPECT_EQ(idSought("O_ACCT", 1), 0);
    {
        Workspace other = Engine::instance().createWorkspace();
        Database o = other.openDatabase(path("data.qdw"));
        TableDef td = o.tableDef("Slip");
        td.deleteIndex("O_ACCT");
        addIndex(td, "O_ACCT", "Id", false, false);  // the name kept, now on Id
        o.close();
    }
    EXPECT_EQ(idSought("O_ACCT", 1), 1);
    EXPECT_EQ(idSought("O_ACCT", 10), 0);
}

// One table recordset adding row after row, its fields named in any order
// and letter case, one named twice, Null given over a default: each value
// lands in its own field, whatever the names asked on the rows before.
TEST_F(DirectRows, ARecordsetAddsRowsWithFieldsNamedInAnyOrder)
{
    struct Case {
        Values set;
        const char* stored;
    };
    const Case cases[] = {
        {{{"Id", 1}, {"Acct", 4}, {"Name", "ab"}, {"Amt", Currency::fromUnits(125000)}, {"Year", std::int16_t{2026}},
          {"Rate", 1.5f}, {"Day", Date::fromYmd(2026, 12, 17)}, {"Done", true}, {"Note", "n1"}},
         "integer4 text'ab' real12.5 integer2026 real1.5 text'2026-12-17' integer-1 text'n1'"},
        {{{"note", "n2"}, {"DONE", false}, {"day", Date::fromYmd(2025, 1, 2)}, {"rATE", 0.5f}, {"year", std::int16_t{7}},
          {"AMT", Currency::fromWhole(3)}, {"name", "cd"}, {"acct", 5}, {"ID", 2}},
         "integer5 text'cd' real3.0 integer7 real0.5 text'2025-01-02' integer0 text'n2'"},
        {{{"Id", 3}, {"Acct", 8}, {"Name", "x"}, {"Acct", 9}, {"Note", Null}, {"Name", Null}},
         "integer9 nullNULL nullNULL nullNULL nullNULL nullNULL nullNULL nullNULL"},
        {{{"Day", Date::fromYmd(2024, 2, 29)}, {"Id", 4}},
         "nullNULL nullNULL nullNULL nullNULL nullNULL text'2024-02-29' nullNULL text'none'"},
        {{{"Done", true}, {"Done", true}, {"Id", 5}, {"Id", 5}, {"Amt", Currency::fromUnits(1)}},
         "nullNULL nullNULL real0.0001 nullNULL nullNULL nullNULL integer-1 text'none'"},
    };
    ws.beginTrans();
    Recordset rs = db.openRecordset("Slip", RecordsetType::Table);
    for (const Case& c : cases) {
        rs.addNew();
        for (const auto& [name, v] : c.set) rs.setValue(name, v);
        rs.update();
    }
    rs.addNew();
    EXPECT_EQ(errorOf([&] { rs.setValue("Days", Date::fromYmd(2024, 1, 1)); }), err::ItemNotFoundInCollection);
    EXPECT_EQ(errorOf([&] { rs.setValue("Da", Date::fromYmd(2024, 1, 1)); }), err::ItemNotFoundInCollection);
    rs.cancelUpdate();
    rs.close();
    ws.commitTrans();
    int id = 0;
    for (const Case& c : cases) EXPECT_EQ(stored(++id), c.stored) << "row " << id;
    EXPECT_EQ(stored(6), "(none)");
}

// Each date of a row is bound as its own text: two dates and a stamp with
// its time, row after row, none taking another's text.
TEST_F(DirectRows, EachDateOfAnAddedRowKeepsItsOwnText)
{
    TableDef td = db.createTableDef("Term");
    addField(td, "Id", DataType::Long);
    addField(td, "Opened", DataType::Date);
    addField(td, "Closed", DataType::Date);
    addField(td, "Seen", DataType::Date);
    db.appendTableDef(td);
    struct Case {
        Date opened, closed;
        const char* stored;
    };
    const Case cases[] = {
        {Date::fromYmd(2026, 4, 1), Date::fromYmdHms(2027, 3, 31, 23, 59, 58),
         "text'2026-04-01' text'2027-03-31 23:59:58' text'2026-04-01'"},
        {Date::fromYmd(1999, 12, 31), Date::fromYmd(2000, 1, 1), "text'1999-12-31' text'2000-01-01' text'1999-12-31'"},
    };
    ws.beginTrans();
    Recordset rs = db.openRecordset("Term", RecordsetType::Table);
    int id = 0;
    for (const Case& c : cases) {
        rs.addNew();
        rs.setValue("Id", ++id);
        rs.setValue("Opened", c.opened);
        rs.setValue("Closed", c.closed);
        rs.setValue("Seen", c.opened);
        rs.update();
    }
    rs.close();
    ws.commitTrans();
    id = 0;
    for (const Case& c : cases) {
        Recordset got = db.openRecordset("SELECT typeof(Opened) || quote(Opened) || ' ' || typeof(Closed) || quote(Closed) "
                                         "|| ' ' || typeof(Seen) || quote(Seen) AS V FROM Term WHERE Id = ?",
                                         RecordsetType::Snapshot, opt::ReadOnly, {++id});
        ASSERT_FALSE(got.eof());
        EXPECT_EQ(got.value("V").toString(), c.stored);
        got.close();
    }
}

// A field added to the table while a recordset on it is open: the rows the
// recordset adds after it still fill the fields it named, and the new field
// takes its default.
TEST_F(DirectRows, ARecordsetOpenBeforeAFieldIsAddedStillFillsItsFields)
{
    Recordset rs = db.openRecordset("Slip", RecordsetType::Table);
    rs.addNew();
    rs.setValue("Id", 1);
    rs.setValue("Acct", 2);
    rs.setValue("Note", "a");
    rs.update();
    TableDef t = db.tableDef("Slip");
    Field extra = t.createField("Extra", DataType::Long);
    extra.setDefaultValue(Variant(7));
    t.appendField(extra);
    rs.addNew();
    rs.setValue("Note", "b");
    rs.setValue("acct", 3);
    rs.setValue("Id", 2);
    rs.update();
    rs.close();
    Recordset got = db.openRecordset("SELECT group_concat(Id || '/' || Acct || '/' || Note || '/' || ifnull(Extra, '-'), ' ') "
                                     "AS V FROM (SELECT * FROM Slip ORDER BY Id)",
                                     RecordsetType::Snapshot, opt::ReadOnly);
    EXPECT_EQ(got.value("V").toString(), "1/2/a/7 2/3/b/7");
    got.close();
}

// A value refused where it may not be set: a counter, a recordset with no
// row being added or edited, one closed under a field object; the row being
// added keeps what was set.
TEST_F(DirectRows, AValueIsRefusedWhereItMayNotBeSet)
{
    TableDef td = db.createTableDef("Tally");
    Field sno = td.createField("SNo", DataType::Long);
    sno.setAttributes(fattr::AutoIncrField);
    td.appendField(sno);
    addField(td, "Name", DataType::Text, 20);
    db.appendTableDef(td);
    ws.beginTrans();
    Recordset rs = db.openRecordset("Tally", RecordsetType::Table);
    rs.addNew();
    rs.setValue("Name", "kept");
    EXPECT_EQ(errorOf([&] { rs.setValue("SNo", 5); }), 3164);
    EXPECT_EQ(errorOf([&] { rs.setValue("sno", Null); }), 3164);
    rs.update();
    EXPECT_EQ(errorOf([&] { rs.setValue("Name", "x"); }), err::UpdateWithoutEdit);
    rs.addNew();
    Field name = rs.field("Name");
    rs.close();
    EXPECT_EQ(errorOf([&] { name.setValue(Variant("late")); }), err::ObjectClosed);
    ws.commitTrans();
    Recordset got = db.openRecordset("SELECT group_concat(SNo || '/' || Name, ' ') AS V FROM Tally",
                                     RecordsetType::Snapshot, opt::ReadOnly);
    EXPECT_EQ(got.value("V").toString(), "1/kept");
    got.close();
}

}  // namespace
