// A row map written through statements kept for a run: the insert writes
// every mapped column and refuses a row that leaves one without a value; the
// update writes only the chosen columns the record changed, so the others
// keep what the file holds, a Null included.

#include "dao_fixture.h"

#include <dao/rowmap_writes.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace dao;
using daotest::addField;

namespace {

struct PWrMove {
    long id = 0;
    Currency amt;
    std::string note;
    long kind = 0;
};

// Kind -1 is "no value": the column is left as it is.
const RowMap<PWrMove>& pwrMap()
{
    static const RowMap<PWrMove> map = RowMap<PWrMove>()
                                           .add("Id", &PWrMove::id)
                                           .add("Amt", &PWrMove::amt)
                                           .add("Note", &PWrMove::note)
                                           .add("Kind", &PWrMove::kind, {.ifNull = -1, .whenNull = NullWrite::Keep});
    return map;
}

class RowMapWritesTest : public daotest::DaoTest {
protected:
    void SetUp() override
    {
        DaoTest::SetUp();
        db = ws.createDatabase(path("writes.qdw"));
        TableDef td = db.createTableDef("PWr");
        addField(td, "Id", DataType::Long);
        addField(td, "Amt", DataType::Currency);
        addField(td, "Note", DataType::Text, 10);
        addField(td, "Kind", DataType::Byte);
        db.appendTableDef(td);
        db.execute("INSERT INTO PWr (Id, Amt, Note, Kind) VALUES (1, 5.25, NULL, 2), (2, 6, 'b', 3)");
    }
    std::vector<std::string> rows()
    {
        std::vector<std::string> out;
        // Money as SQLite shows a stored real: 6.0.
        Recordset r = db.openRecordset("SELECT Id || ':' || Amt || ':' || IfNull(Note, 'NULL') || ':' || "
                                       "IfNull(Kind, 'NULL') AS L FROM PWr ORDER BY Id, rowid",
                                       RecordsetType::Snapshot, opt::ReadOnly);
        for (; !r.eof(); r.moveNext()) out.push_back(r.field(0).value().toString());
        return out;
    }
    Database db;
};

TEST_F(RowMapWritesTest, AKeptInsertWritesEveryColumnAndRefusesARowWithoutOne)
{
    KeptInsert<PWrMove> add(db, "PWr", pwrMap());
    add.run({3, Currency::fromDouble(7.5), "c", 1});
    add.run({4, Currency(), "", 0});
    EXPECT_THROW(add.run({5, Currency::fromDouble(1), "e", -1}), std::logic_error);
    EXPECT_EQ(rows(), (std::vector<std::string>{"1:5.25:NULL:2", "2:6.0:b:3", "3:7.5:c:1", "4:0.0::0"}));
}

TEST_F(RowMapWritesTest, AKeptUpdateWritesOnlyTheChosenColumnsTheRecordChanged)
{
    KeptUpdate<PWrMove> post(db, "PWr", pwrMap(), {"Amt", "Note", "Kind"}, "Id = ?");
    const PWrMove was{1, Currency::fromDouble(5.25), "", 2};
    PWrMove moved = was;
    moved.amt = Currency::fromDouble(9);
    // Amt changed: Note keeps its Null though the record reads it as "".
    EXPECT_EQ(post.run(moved, was, {1}), std::optional<long>(1));
    EXPECT_EQ(post.run(was, was, {1}), std::nullopt);
    PWrMove kept = was;
    kept.kind = -1;
    kept.note = "x";
    EXPECT_EQ(post.run(kept, was, {2}), std::optional<long>(1));
    EXPECT_EQ(post.run(moved, was, {99}), std::optional<long>(0));
    EXPECT_EQ(rows(), (std::vector<std::string>{"1:9.0:NULL:2", "2:6.0:x:3"}));
    EXPECT_THROW(KeptUpdate<PWrMove>(db, "PWr", pwrMap(), {"Amt", "Nope"}, "Id = ?"), std::logic_error);
}

}  // namespace
