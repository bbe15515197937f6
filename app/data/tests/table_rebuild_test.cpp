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
    return {"Acc",
            {dao::Fld("Id", DataType::Long), dao::Fld("Amt", DataType::Currency), dao::Fld("Bank_No", DataType::Long),
             dao::Fld("Flag", DataType::Integer)},
            {dao::Idx("O_ACC_ID", "Id", true, true)}};
}

class TableRebuild : public SchemaTest {
protected:
    // The old layout, with rows.
    void makeOld(const std::string& name, int rows)
    {
        db.execute("CREATE TABLE " + name + " (Id INTEGER, Amt TEXT, Bnk_No INTEGER)");
        for (int i = 1; i <= rows; ++i)
            db.execute("INSERT INTO " + name + " VALUES (?, ?, ?)", dao::opt::None,
                       {dao::Variant(i), dao::Variant(std::to_string(i) + "0.50"), dao::Variant(i + 100)});
    }
    long flagSum()
    {
        dao::Recordset rs = db.openRecordset("SELECT Sum(Flag) AS S FROM Acc", dao::RecordsetType::Snapshot);
        return rs["S"].toLong();
    }
};

TEST_F(TableRebuild, MovesRowsByNameWithRenamedAndFilledColumnsAndIndexes)
{
    makeOld("Acc", 3);
    RebuildOptions o;
    o.renamed = {{"Bank_No", "Bnk_No"}};
    o.fills = {{"Flag", dao::Variant(2)}};
    rebuildToDescription(db, trNewLayout(), o);

    EXPECT_EQ(rowCount("Acc"), 3);
    EXPECT_FALSE(db.hasTable("Acc_OLD"));
    EXPECT_EQ(db.tableDef("Acc").field("Amt").type(), DataType::Currency);
    EXPECT_EQ(indexNames("Acc"), std::vector<std::string>{"O_ACC_ID"});
    EXPECT_EQ(flagSum(), 6);
    dao::Recordset rs = db.openRecordset("SELECT Amt, Bank_No FROM Acc WHERE Id = 2", dao::RecordsetType::Snapshot);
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
    if (c.tableRows >= 0) makeOld("Acc", c.tableRows);
    makeOld("Acc_OLD", c.leftoverRows);
    rebuildToDescription(db, trNewLayout());

    EXPECT_EQ(rowCount("Acc"), c.rowsAfter);
    EXPECT_EQ(db.hasTable("Acc_OLD"), c.leftoverKept);
    if (c.leftoverKept) EXPECT_EQ(rowCount("Acc_OLD"), c.leftoverRows);
    EXPECT_FALSE(db.hasTable("Acc_OLD2"));
}

INSTANTIATE_TEST_SUITE_P(Cases, TableRebuildLeftover,
                         ::testing::Values(TrLeftoverCase{-1, 4, 4, false}, TrLeftoverCase{0, 4, 4, false},
                                           TrLeftoverCase{2, 4, 2, true}));

TEST_F(TableRebuild, ARowTheNewLayoutRefusesLeavesTheTableAsItWas)
{
    makeOld("Acc", 2);
    db.execute("INSERT INTO Acc VALUES (NULL, '5', 9)");
    const DataType before = db.tableDef("Acc").field("Amt").type();
    dao::TableDesc keyed = trNewLayout();
    keyed.fields[0] = dao::Req(keyed.fields[0]);
    EXPECT_THROW(rebuildToDescription(db, keyed), dao::Error);
    EXPECT_EQ(rowCount("Acc"), 3);
    EXPECT_FALSE(db.hasTable("Acc_OLD"));
    EXPECT_EQ(db.tableDef("Acc").field("Amt").type(), before);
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
    narrow.fields[0] = c.field;
    EXPECT_THROW(rebuildToDescription(db, narrow), dao::Error) << c.what;
    EXPECT_EQ(rowCount("Acc"), 3);
    EXPECT_FALSE(db.hasTable("Acc_OLD"));
    dao::Recordset rs = db.openRecordset("SELECT Count(*) AS n FROM Acc WHERE Id = ?", dao::RecordsetType::Snapshot,
                                         dao::opt::None, {c.value});
    EXPECT_EQ(rs["n"].toLong(), 1) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, TableRebuildFit,
                         ::testing::Values(TrFitCase{"beyond an Integer", dao::Variant(70000),
                                                     dao::Fld("Id", DataType::Integer)},
                                           TrFitCase{"beyond a Byte", dao::Variant(256), dao::Fld("Id", DataType::Byte)},
                                           TrFitCase{"longer than the Text", dao::Variant("ABCDEFG"),
                                                     dao::Text("Id", 3)}));

}  // namespace
}  // namespace kd::data::testing
