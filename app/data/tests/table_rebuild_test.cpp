// Rebuilding a table to its description: rows kept through a type change,
// renamed and filled columns, and a work copy an older program left behind.

#include "schema_fixture.h"

#include <kd/data/table_rebuild.h>

namespace kd::data::testing {
namespace {

using dao::DataType;

// The layout an upgrade brings: Amt was Text, Bank_No was Bnk_No, Flag is new.
dao::TableDesc trNewLayout()
{
    // makeOld builds its table without O_ACC_ID, so finding that index after a rebuild shows that
    // the indexes of the description were made as well.
    return {"Acc",
            {dao::Fld("Id", DataType::Long), dao::Fld("Amt", DataType::Currency), dao::Fld("Bank_No", DataType::Long),
             dao::Fld("Flag", DataType::Integer)},
            {dao::Idx("O_ACC_ID", "Id", true, true)}};
}

// Common ground of the rebuild tests. makeOld takes the table's name, so the same old shape can
// stand for the table itself or for a leftover work copy named Acc_OLD.
class TableRebuild : public SchemaTest {
protected:
    // The old layout, with rows.
    void makeOld(const std::string& name, int rows)
    {
        db.execute("CREATE TABLE " + name + " (Id INTEGER, Amt TEXT, Bnk_No INTEGER)");
        // Row i holds Id i, the text of i followed by 0.50, and i + 100. For i = 2 that is 2,
        // "20.50" and 102. With rows at 0 the loop does not run and the table stays empty.
        for (int i = 1; i <= rows; ++i)
            db.execute("INSERT INTO " + name + " VALUES (?, ?, ?)", dao::opt::None,
                       {dao::Variant(i), dao::Variant(std::to_string(i) + "0.50"), dao::Variant(i + 100)});
    }
    long flagSum()
    {
        // Sum skips nulls, so a row left without its fill lowers the total instead of failing the
        // read.
        dao::Recordset rs = db.openRecordset("SELECT Sum(Flag) AS S FROM Acc", dao::RecordsetType::Snapshot);
        return rs["S"].toLong();
    }
};

TEST_F(TableRebuild, MovesRowsByNameWithRenamedAndFilledColumnsAndIndexes)
{
    makeOld("Acc", 3);
    RebuildOptions o;
    // The new name stands first, the old column it takes its values from second.
    o.renamed = {{"Bank_No", "Bnk_No"}};
    // Flag has no counterpart in the old table, so its value for the moved rows comes from here.
    o.fills = {{"Flag", dao::Variant(2)}};
    rebuildToDescription(db, trNewLayout(), o);

    EXPECT_EQ(rowCount("Acc"), 3);
    EXPECT_FALSE(db.hasTable("Acc_OLD"));
    EXPECT_EQ(db.tableDef("Acc").field("Amt").type(), DataType::Currency);
    EXPECT_EQ(indexNames("Acc"), std::vector<std::string>{"O_ACC_ID"});
    // Three rows filled with 2 make 6.
    EXPECT_EQ(flagSum(), 6);
    dao::Recordset rs = db.openRecordset("SELECT Amt, Bank_No FROM Acc WHERE Id = 2", dao::RecordsetType::Snapshot);
    // Row 2 held the text 20.50. A Currency counts ten-thousandths, so 20.50 is 205000 units.
    EXPECT_EQ(rs["Amt"].toCurrency(), dao::Currency::fromUnits(205000));
    EXPECT_EQ(rs["Bank_No"].toLong(), 102);
}

// (table rows, leftover rows) -> rows after, leftover kept aside
struct TrLeftoverCase {
    int tableRows;  // -1: the table is missing
    int leftoverRows;
    long rowsAfter;
    bool leftoverKept;
};

class TableRebuildLeftover : public TableRebuild, public ::testing::WithParamInterface<TrLeftoverCase> {};

TEST_P(TableRebuildLeftover, RestoresAWorkCopyIntoAMissingOrEmptyTableAndNeverDropsOneBesideRows)
{
    const TrLeftoverCase c = GetParam();
    // Zero makes the table but leaves it empty, and -1 makes none, so a missing table and an empty
    // one are separate cases.
    if (c.tableRows >= 0) makeOld("Acc", c.tableRows);
    makeOld("Acc_OLD", c.leftoverRows);
    // No options this time: Bank_No has no source named and Flag no fill, so the checks below look
    // at row counts and tables and not at values.
    rebuildToDescription(db, trNewLayout());

    EXPECT_EQ(rowCount("Acc"), c.rowsAfter);
    EXPECT_EQ(db.hasTable("Acc_OLD"), c.leftoverKept);
    // A leftover beside a filled table may hold rows found nowhere else, so it has to keep its
    // full count, 4 in the last case.
    if (c.leftoverKept) { EXPECT_EQ(rowCount("Acc_OLD"), c.leftoverRows); }
    // No second work copy may stay behind under this name, not even when Acc_OLD is already taken.
    EXPECT_FALSE(db.hasTable("Acc_OLD2"));
}

// The missing and the empty table both take over the four leftover rows and use the copy up. The
// table with two rows keeps its two, and the copy stays beside it.
INSTANTIATE_TEST_SUITE_P(Cases, TableRebuildLeftover,
                         ::testing::Values(TrLeftoverCase{-1, 4, 4, false}, TrLeftoverCase{0, 4, 4, false},
                                           TrLeftoverCase{2, 4, 2, true}));

TEST_F(TableRebuild, ARowTheNewLayoutRefusesLeavesTheTableAsItWas)
{
    makeOld("Acc", 2);
    // The old table accepts a null Id. The new layout requires one, so this third row is what
    // stops the rebuild after the first two would have passed.
    db.execute("INSERT INTO Acc VALUES (NULL, '5', 9)");
    // Read beforehand, so the later check compares with what the engine reports for the old column
    // instead of assuming a type.
    const DataType before = db.tableDef("Acc").field("Amt").type();
    dao::TableDesc keyed = trNewLayout();
    keyed.fields[0] = dao::Req(keyed.fields[0]);
    EXPECT_THROW(rebuildToDescription(db, keyed), dao::Error);
    EXPECT_EQ(rowCount("Acc"), 3);
    EXPECT_FALSE(db.hasTable("Acc_OLD"));
    EXPECT_EQ(db.tableDef("Acc").field("Amt").type(), before);
    // Without this the check above would also hold if the old column had read as Currency from the
    // start.
    EXPECT_NE(before, DataType::Currency);
}

// (old value, new layout's field) -> refused: a value cut short on its way
// would be a changed row, not a moved one.
struct TrFitCase {
    const char* what;
    dao::Variant value;
    dao::FieldDesc field;
};

class TableRebuildFit : public TableRebuild, public ::testing::WithParamInterface<TrFitCase> {};

TEST_P(TableRebuildFit, AValueTheNewFieldCannotHoldFailsTheRebuildAndLeavesTheTableAsItWas)
{
    const TrFitCase c = GetParam();
    makeOld("Acc", 2);
    db.execute("INSERT INTO Acc VALUES (?, '5', 9)", dao::opt::None, {c.value});
    dao::TableDesc narrow = trNewLayout();
    // Only Id is swapped for the narrower field, so the refusal can be laid to that field.
    narrow.fields[0] = c.field;
    EXPECT_THROW(rebuildToDescription(db, narrow), dao::Error) << c.what;
    EXPECT_EQ(rowCount("Acc"), 3);
    EXPECT_FALSE(db.hasTable("Acc_OLD"));
    // Looks the row up by its original value. Had the text been cut to ABC, ABCDEFG would match
    // nothing and the count would be 0.
    dao::Recordset rs = db.openRecordset("SELECT Count(*) AS n FROM Acc WHERE Id = ?", dao::RecordsetType::Snapshot,
                                         dao::opt::None, {c.value});
    EXPECT_EQ(rs["n"].toLong(), 1) << c.what;
}

// 70000 is beyond the 32767 of an Integer, 256 is one past the 255 of a Byte, and seven letters
// exceed a Text of 3.
INSTANTIATE_TEST_SUITE_P(Cases, TableRebuildFit,
                         ::testing::Values(TrFitCase{"beyond an Integer", dao::Variant(70000),
                                                     dao::Fld("Id", DataType::Integer)},
                                           TrFitCase{"beyond a Byte", dao::Variant(256), dao::Fld("Id", DataType::Byte)},
                                           TrFitCase{"longer than the Text", dao::Variant("ABCDEFG"),
                                                     dao::Text("Id", 3)}));
TEST_F(TableRebuild, AColumnOfAnotherTypeHoldsItsValuesConvertedAsTheNewTypeHoldsThem)
{
    dao::createTable(db, dao::TableDesc{"Acc",
                                        {dao::Fld("Id", DataType::Long), dao::Fld("Pnlt", DataType::Single),
                                         dao::Text("Due", 20), dao::Fld("Bank", DataType::Long)},
                                        {}});
    db.addRow("Acc", {{"Id", 1}, {"Pnlt", dao::Variant(50.5f)}, {"Due", "01/02/2003"}, {"Bank", 7}});
    // 51.5 lies midway between 51 and 52 and goes to the even 52. In the dates that remain, 15 and
    // 31 can be nothing but days, so the text has to be read day first.
    db.addRow("Acc", {{"Id", 2}, {"Pnlt", dao::Variant(51.5f)}, {"Due", "15/03/2004"}, {"Bank", 8}});
    db.execute("DELETE FROM Acc WHERE Id = 1");  // rows numbered with a gap
    db.addRow("Acc", {{"Id", 3}, {"Pnlt", dao::Variant(12.0f)}, {"Due", "31/12/2005"}, {"Bank", 9}});
    rebuildToDescription(db, {"Acc",
                              {dao::Fld("Id", DataType::Long), dao::Fld("Pnlt", DataType::Integer),
                               dao::Fld("Due", DataType::Date), dao::Text("Bank", 10)},
                              {}});

    dao::Recordset rs = db.openRecordset("SELECT * FROM Acc ORDER BY Id", dao::RecordsetType::Snapshot);
    std::vector<std::string> got;
    for (; !rs.eof(); rs.moveNext()) {
        // Checks the values that come back, as a column could be declared with its new type while
        // its rows still held the old kind of value.
        EXPECT_EQ(rs["Pnlt"].type(), dao::VarType::Integer);
        EXPECT_EQ(rs["Due"].type(), dao::VarType::Date);
        EXPECT_EQ(rs["Bank"].type(), dao::VarType::String);
        got.push_back(rs["Id"].toString() + " " + rs["Pnlt"].toString() + " " + rs["Due"].toString() + " " +
                      rs["Bank"].toString());
    }
    // Halves to the even whole number, as the engine's conversion does.
    EXPECT_EQ(got, (std::vector<std::string>{"2 52 15/03/2004 8", "3 12 31/12/2005 9"}));
}

TEST_F(TableRebuild, AValueTheNewTypeOrSizeCannotHoldFailsTheRebuild)
{
    // The value is joined into the SQL as text, hence the quotes inside the second one. 300 is
    // beyond a Byte, and twenty characters are beyond a Text of 10.
    for (const auto& [column, value] : {std::pair{"Bnk_No", "300"}, std::pair{"Amt", "'12345678901234567890'"}}) {
        SCOPED_TRACE(column);
        makeOld("Acc", 2);
        db.execute(std::string("UPDATE Acc SET ") + column + " = " + value + " WHERE Id = 2");
        // One layout serves both cases, because the column not under test fits: Amt holds 10.50
        // and 20.50, five characters each, and Bnk_No holds 101 and 102.
        dao::TableDesc narrow{"Acc",
                              {dao::Fld("Id", DataType::Long), dao::Text("Amt", 10), dao::Fld("Bnk_No", DataType::Byte)},
                              {}};
        // Caught by hand because the error number matters here, not just the error's type.
        try {
            rebuildToDescription(db, narrow);
            ADD_FAILURE() << "rebuilt";
        } catch (const dao::Error& e) {
            EXPECT_EQ(e.number(), dao::err::FieldTooSmall);
        }
        EXPECT_EQ(rowCount("Acc"), 2);
        EXPECT_FALSE(db.hasTable("Acc_OLD"));
        EXPECT_EQ(db.tableDef("Acc").fields().size(), 3u);
        EXPECT_NE(db.tableDef("Acc").field("Bnk_No").type(), DataType::Byte);
        // Both cases run in one database, so the table has to go before makeOld creates it again.
        db.deleteTableDef("Acc");
    }
}

TEST_F(TableRebuild, TheStoredLayoutReadsBackAsTheDescriptionItWasMadeFrom)
{
    // Brings together details a read-back could lose: a counter, a required text that refuses zero
    // length, a default, a descending key part and an index that ignores nulls.
    const dao::TableDesc made{"Acc",
                              {dao::Counter("Id"), dao::Req(dao::Text("Name", 30, false)),
                               dao::Dflt(dao::Fld("Amt", DataType::Currency), dao::Variant(dao::Currency{})),
                               dao::Fld("Pnlt", DataType::Single), dao::Memo("Remark")},
                              {dao::Idx("O_ACC_ID", "Id", true, true), dao::Idx("O_ACC_NAME", "Name;-Amt", false, false, true)}};
    dao::createTable(db, made);
    db.execute("INSERT INTO Acc (Name, Amt, Pnlt) VALUES ('a', 5, 12.0)");

    dao::TableDesc stored = storedLayout(db, "Acc");
    EXPECT_TRUE(dao::checkTable(db, stored).matches());
    ASSERT_EQ(stored.fields.size(), 5u);
    EXPECT_EQ(stored.fields[1].size, 30);
    EXPECT_FALSE(stored.fields[1].allowZeroLength);
    // Name was given without a sign and comes back with the plus of ascending order written out.
    EXPECT_EQ(stored.indexes[1].key, "+Name;-Amt");
    EXPECT_TRUE(stored.indexes[1].ignoreNulls);

    // One field's type changed, the rest as stored.
    stored.fields[3].type = DataType::Integer;
    // The layout just read serves as the description, so whatever storedLayout had dropped would
    // be lost from the table here.
    rebuildToDescription(db, stored);
    EXPECT_TRUE(dao::checkTable(db, stored).matches());
    EXPECT_EQ(db.tableDef("Acc").field("Pnlt").type(), DataType::Integer);
    dao::Recordset rs = db.openRecordset("SELECT Name, Pnlt FROM Acc", dao::RecordsetType::Snapshot);
    EXPECT_EQ(rs["Name"].toString(), "a");
    EXPECT_EQ(rs["Pnlt"].toLong(), 12);
}

}  // namespace
}  // namespace kd::data::testing
