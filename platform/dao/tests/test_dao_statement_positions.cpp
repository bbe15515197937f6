// A row map read through a prepared read's column positions, found once:
// each run and row reads the columns where they stand, in whatever order the
// statement selects them, and a column the result lacks is refused when the
// positions are found, not on some later row.

#include "dao_fixture.h"

#include <dao/rowmap_positions.h>

#include <string>
#include <vector>

using namespace dao;
using daotest::addField;
using daotest::addIndex;

namespace {

struct PosMove {
    long id = 0;
    Currency amt;
    std::string note;
    long kind = -1;
};

class StatementPositionsTest : public daotest::DaoTest {
protected:
    void SetUp() override
    {
        DaoTest::SetUp();
        db = ws.createDatabase(path("positions.qdw"));
        TableDef td = db.createTableDef("PMove");
        addField(td, "Id", DataType::Long);
        addField(td, "Acnt", DataType::Long);
        addField(td, "Amt", DataType::Currency);
        addField(td, "Note", DataType::Text, 10);
        addField(td, "Kind", DataType::Byte);
        addIndex(td, "P_ID", "Id", true, true);
        db.appendTableDef(td);
        db.execute("INSERT INTO PMove (Id, Acnt, Amt, Note, Kind) VALUES (1, 10, 5.25, 'a', 1),"
                   " (2, 10, 6, NULL, 2), (3, 11, 7.5, 'c', 3)");
    }
    Database db;
};

// Kind is written, never read: its position is -1 and the record keeps its own.
const RowMap<PosMove>& posMoveMap()
{
    static const RowMap<PosMove> map = RowMap<PosMove>()
                                           .add("Id", &PosMove::id)
                                           .add("Amt", &PosMove::amt)
                                           .add("Note", &PosMove::note, {.ifNull = "-"})
                                           .add("Kind", &PosMove::kind, {.flags = col::WriteOnly});
    return map;
}

TEST_F(StatementPositionsTest, PositionsFoundOnceReadEveryRunAndRowWhereTheColumnsStand)
{
    // Selected in another order than the map's, and with a column the map does not name.
    Statement q = db.prepare("SELECT Note, Acnt, Kind, Amt, Id FROM PMove WHERE Acnt = ? ORDER BY Id");
    const std::vector<int> at = positionsIn(posMoveMap(), q);
    EXPECT_EQ(at, (std::vector<int>{4, 3, 0, -1}));
    const struct {
        long acnt;
        std::vector<std::string> rows;
    } cases[] = {{10, {"1:5.25:a:-1", "2:6:-:-1"}}, {11, {"3:7.5:c:-1"}}, {12, {}}};
    for (const auto& c : cases) {
        std::vector<std::string> got;
        for (q.run({c.acnt}); !q.eof(); q.moveNext()) {
            PosMove m;
            readAt(posMoveMap(), q, at, m);
            got.push_back(std::to_string(m.id) + ":" + m.amt.toString() + ":" + m.note + ":" + std::to_string(m.kind));
        }
        EXPECT_EQ(got, c.rows) << c.acnt;
    }
}

TEST_F(StatementPositionsTest, AColumnTheResultLacksIsRefusedWhenThePositionsAreFound)
{
    Statement q = db.prepare("SELECT Id, Amt FROM PMove WHERE Id = ?");
    expectError(err::ItemNotFoundInCollection, [&] { (void)positionsIn(posMoveMap(), q); });
}

TEST_F(StatementPositionsTest, WithoutACurrentRowOrAtAPositionPastTheResultNothingIsRead)
{
    Statement q = db.prepare("SELECT Id, Amt, Note FROM PMove WHERE Acnt = ? ORDER BY Id");
    const std::vector<int> at = positionsIn(posMoveMap(), q);
    PosMove m;
    q.run({12});
    expectError(err::NoCurrentRecord, [&] { readAt(posMoveMap(), q, at, m); });
    q.run({10});
    // Positions found for a wider result.
    expectError(err::ItemNotFoundInCollection, [&] { readAt(posMoveMap(), q, {0, 1, 3, -1}, m); });
    PosMove good;
    readAt(posMoveMap(), q, at, good);
    EXPECT_EQ(std::to_string(good.id) + ":" + good.amt.toString() + ":" + good.note, "1:5.25:a");
}

}  // namespace
