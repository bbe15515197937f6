// Statements read into records by their row map, and the one value of an
// aggregate, with the Null rules of the map applied.
#include "creation_fixture.h"

#include <kd/data/db_helpers.h>
#include <kd/data/row_reads.h>

#include <dao/tabledesc.h>

namespace kd::data::testing {
namespace {

// A small record and a table of three parcels carry the checks of the read helpers: whole rows,
// the first row, a single value and a single column. The record's map decides how columns become
// members, while the value and column helpers bypass it and hand back raw variants. The fixture
// creates and fills the table anew for each test, so the expected numbers can be worked out from
// the three inserts.
struct Parcel {
    std::int32_t no = 0;
    std::string to;
    dao::Currency fee;
    std::int16_t bag = -1;  // Null reads as -1

    static const dao::RowMap<Parcel>& rowMap()
    {
        // Built once, on the first call, and then shared, so the returned reference stays valid
        // for later reads. Trimming turns "  Pune " into "Pune", and a Null bag becomes -1.
        static const dao::RowMap<Parcel> map = dao::RowMap<Parcel>()
                                                   .add("Parcel_No", &Parcel::no)
                                                   .add("Parcel_To", &Parcel::to, {.flags = dao::col::TrimOnRead})
                                                   .add("Parcel_Fee", &Parcel::fee)
                                                   .add("Parcel_Bag", &Parcel::bag, {.ifNull = -1});
        return map;
    }
};

class RowReadsTest : public CreationTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first and its tear-down last, so the database opened here lives
        // wholly within the base fixture's span.
        CreationTest::SetUp();
        db = makeCommon();
        using dao::DataType;
        dao::createTable(db, {"Parcels",
                              {dao::Fld("Parcel_No", DataType::Long), dao::Text("Parcel_To", 20),
                               dao::Fld("Parcel_Fee", DataType::Currency), dao::Fld("Parcel_Bag", DataType::Integer)},
                              {dao::Idx("O_PARCEL", "+Parcel_No", true, true)}});
        // The parcels are stored as 3, 1, 2, so a result in number order must come from ORDER BY
        // and not from the order of insertion. Parcel 1 has no bag.
        add(3, "  Pune ", dao::Currency::fromUnits(125000), 2);
        add(1, "Agra", dao::Currency::fromUnits(72500), std::nullopt);
        add(2, "Goa", dao::Currency::fromUnits(300000), 1);
    }
    void TearDown() override
    {
        db.close();
        // Assigning an empty Database drops this fixture's handle before the base class tears
        // down.
        db = dao::Database();
        CreationTest::TearDown();
    }
    void add(int no, const char* to, dao::Currency fee, std::optional<int> bag)
    {
        // A missing bag is bound as a real Null, which the Null checks below depend on.
        db.execute("INSERT INTO Parcels (Parcel_No, Parcel_To, Parcel_Fee, Parcel_Bag) VALUES (?, ?, ?, ?)",
                   dao::opt::FailOnError,
                   {dao::Variant(no), dao::Variant(std::string(to)), dao::Variant(fee),
                    bag ? dao::Variant(*bag) : dao::Variant(dao::Null)});
    }
    dao::Database db;
};

TEST_F(RowReadsTest, RowsComeInTheStatementsOrderUnderTheMapsNullRules)
{
    const std::vector<Parcel> rows =
        readRows(db, "SELECT * FROM Parcels WHERE Parcel_Fee > ? ORDER BY Parcel_No", {dao::Variant(7)},
                 Parcel::rowMap());
    // This has to be an ASSERT, because the lines below index the vector and would run past its
    // end if rows were missing.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].no, 1);
    EXPECT_EQ(rows[0].bag, -1);
    EXPECT_EQ(rows[0].fee, dao::Currency::fromUnits(72500));
    EXPECT_EQ(rows[1].to, "Goa");
    EXPECT_EQ(rows[2].to, "Pune");
    EXPECT_EQ(rows[2].bag, 2);
    EXPECT_TRUE(readRows(db, "SELECT * FROM Parcels WHERE Parcel_No > 9", {}, Parcel::rowMap()).empty());
}

TEST_F(RowReadsTest, FirstRowIsNoneWhenTheStatementGivesNone)
{
    const std::optional<Parcel> top =
        readFirstRow(db, "SELECT * FROM Parcels ORDER BY Parcel_Fee DESC", {}, Parcel::rowMap());
    ASSERT_TRUE(top);
    // Parcel 2 has the highest fee, 300000 units, and so comes first in descending order.
    EXPECT_EQ(top->no, 2);
    EXPECT_FALSE(readFirstRow(db, "SELECT * FROM Parcels WHERE Parcel_No = ?", {dao::Variant(8)}, Parcel::rowMap()));
}

TEST_F(RowReadsTest, FirstValueOfAnAggregate)
{
    EXPECT_EQ(longOf(firstValue(db, "SELECT Count(*) FROM Parcels WHERE Parcel_Bag IS NOT NULL")), 2);
    // 125000 + 72500 + 300000 = 497500 units.
    EXPECT_EQ(curOf(firstValue(db, "SELECT Sum(Parcel_Fee) FROM Parcels")), dao::Currency::fromUnits(497500));
    // An aggregate over no rows and a statement with no row both read as Null.
    EXPECT_TRUE(firstValue(db, "SELECT Max(Parcel_No) FROM Parcels WHERE Parcel_No > 9").isNull());
    EXPECT_TRUE(firstValue(db, "SELECT Parcel_No FROM Parcels WHERE Parcel_No = ?", {dao::Variant(9)}).isNull());
}

TEST_F(RowReadsTest, FirstColumnOfEveryRowKeepsItsNulls)
{
    // The bag is selected first and the number only serves the sort. No row map takes part, so the
    // Null of parcel 1 stays Null instead of becoming -1.
    const std::vector<dao::Variant> bags = firstColumn(db, "SELECT Parcel_Bag, Parcel_No FROM Parcels ORDER BY Parcel_No");
    ASSERT_EQ(bags.size(), 3u);
    EXPECT_TRUE(bags[0].isNull());
    EXPECT_EQ(bags[1].toLong(), 1);
    EXPECT_EQ(bags[2].toLong(), 2);
    EXPECT_TRUE(firstColumn(db, "SELECT Parcel_No FROM Parcels WHERE Parcel_No < ?", {dao::Variant(0)}).empty());
}

}  // namespace
}  // namespace kd::data::testing
