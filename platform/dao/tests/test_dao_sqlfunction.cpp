// A function of the program's registered on a database's connection: rows
// written by one statement take its results exactly, an error it raises
// fails the statement and writes nothing, and once its scope ends the name
// is gone.

#include "dao_fixture.h"

#include <dao/sqlfunction.h>

#include <optional>
#include <string>
#include <vector>

using namespace dao;
using daotest::addField;

namespace {

class SqlFunctionTest : public daotest::DaoTest {
protected:
    void SetUp() override
    {
        DaoTest::SetUp();
        db = ws.createDatabase(path("fn.qdw"));
        for (const char* name : {"Depo", "Work"}) {
            TableDef td = db.createTableDef(name);
            addField(td, "Id", DataType::Long);
            addField(td, "Day", DataType::Date);
            addField(td, "Amt", DataType::Currency);
            addField(td, "Due", DataType::Currency);
            db.appendTableDef(td);
        }
        db.execute("INSERT INTO Depo (Id, Day, Amt) VALUES (1, ?, 333.33), (2, ?, 500), (3, ?, 0.05)",
                   opt::FailOnError,
                   {Date::fromYmd(2020, 5, 31), Date::fromYmd(2020, 6, 1), Date::fromYmd(2020, 6, 2)});
    }
    // 2 % of the amount before June 2020, 4 % from then; no day is an error.
    static Variant due(std::span<const Variant> a)
    {
        if (a[0].isNull()) raise(err::InvalidUseOfNull, "due");
        const Currency amount = a[1].toCurrency();
        const std::int64_t pct = a[0].toDate() < Date::fromYmd(2020, 6, 1) ? 2 : 4;
        return Currency::fromUnits(amount.units() * pct / 100);
    }
    std::vector<std::string> dues()
    {
        std::vector<std::string> out;
        Recordset rs = db.openRecordset("SELECT Id, Due FROM Work ORDER BY Id", RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            out.push_back(std::to_string(rs.value("Id").toLong()) + ":" + rs.value("Due").toCurrency().toString());
        rs.close();
        return out;
    }
    Database db;
};

TEST_F(SqlFunctionTest, EachRowWrittenTakesTheFunctionsExactResult)
{
    const SqlFunctionScope fn(db, "test_due", 2, true, due);
    db.execute("INSERT INTO Work (Id, Day, Amt, Due) SELECT Id, Day, Amt, test_due(Day, Amt) FROM Depo",
               opt::FailOnError);
    // 333.33 at 2 % is 6.6666; 500 at 4 % 20; 0.05 at 4 % 0.002.
    EXPECT_EQ(dues(), (std::vector<std::string>{"1:6.6666", "2:20", "3:0.002"}));
}

TEST_F(SqlFunctionTest, AnErrorOfTheFunctionFailsTheStatementAndWritesNothing)
{
    const SqlFunctionScope fn(db, "test_due", 2, true, due);
    db.execute("UPDATE Depo SET Day = Null WHERE Id = 3", opt::FailOnError);
    expectError(err::InvalidUseOfNull, [&] {
        inTransaction(ws, [&] {
            db.execute("INSERT INTO Work (Id, Day, Amt, Due) SELECT Id, Day, Amt, test_due(Day, Amt) FROM Depo",
                       opt::FailOnError);
        });
    });
    EXPECT_TRUE(dues().empty());
}

TEST_F(SqlFunctionTest, TheNameIsGoneOnceItsScopeEnds)
{
    {
        const SqlFunctionScope fn(db, "test_due", 2, true, due);
        db.execute("INSERT INTO Work (Id, Due) SELECT Id, test_due(Day, Amt) FROM Depo WHERE Id = 2",
                   opt::FailOnError);
    }
    EXPECT_EQ(dues(), (std::vector<std::string>{"2:20"}));
    EXPECT_THROW(db.execute("INSERT INTO Work (Id, Due) SELECT Id, test_due(Day, Amt) FROM Depo", opt::FailOnError),
                 Error);
    EXPECT_EQ(dues(), (std::vector<std::string>{"2:20"}));
}

// A body reading its arguments where SQLite holds them gets each as it is
// stored: no text is taken for a number, nor other date text for a date.
TEST_F(SqlFunctionTest, ArgumentsReadInPlaceAreTakenAsStored)
{
    const SqlFunctionScope fn(db, "test_args", 1, true, SqlArgsBody([](const SqlArgs& a) {
        std::string out = a.isNull(0) ? "null" : "set";
        out += " whole=" + (a.whole(0) ? std::to_string(*a.whole(0)) : std::string("-"));
        out += " number=" + (a.number(0) ? std::to_string(*a.number(0)) : std::string("-"));
        out += " date=" + (a.isoDate(0) ? a.isoDate(0)->toDmy() + (a.isoDate(0)->hasTime() ? "+time" : "")
                                        : std::string("-"));
        out += " value=" + std::to_string(static_cast<int>(a.value(0).type()));
        return Variant(out);
    }));
    const struct {
        const char* arg;
        const char* read;
    } cases[] = {
        {"NULL", "null whole=- number=- date=- value=1"},
        {"7", "set whole=7 number=7.000000 date=- value=3"},
        {"-2.5", "set whole=- number=-2.500000 date=- value=5"},
        {"'12'", "set whole=- number=- date=- value=8"},
        {"'2020-06-01'", "set whole=- number=- date=01/06/2020 value=7"},
        {"'2020-06-01 10:30:00'", "set whole=- number=- date=01/06/2020+time value=7"},
        {"'2020-13-45'", "set whole=- number=- date=- value=8"},
        {"'01/06/2020'", "set whole=- number=- date=- value=8"},
    };
    for (const auto& c : cases) {
        Recordset rs = db.openRecordset(std::string("SELECT test_args(") + c.arg + ") AS R", RecordsetType::Snapshot);
        EXPECT_EQ(rs.value("R").toString(), c.read) << c.arg;
        rs.close();
    }
}

// A scope ending while a statement of the connection still runs: SQLite
// keeps the name, which then raises 3219 instead of calling what has gone,
// until the next scope of the name takes it over, the read still running.
TEST_F(SqlFunctionTest, AScopeEndingWhileAReadRunsLeavesTheNameRaisingTillTheNextScope)
{
    Recordset running = db.openRecordset("SELECT Id FROM Depo ORDER BY Id", RecordsetType::ForwardOnly);
    ASSERT_FALSE(running.eof());
    {
        // What the body touches goes with the scope.
        std::vector<int> calls;
        const SqlFunctionScope fn(db, "test_due", 2, true, [&calls](std::span<const Variant> a) {
            calls.push_back(1);
            return due(a);
        });
    }
    expectError(err::InvalidOperation, [&] {
        db.execute("INSERT INTO Work (Id, Due) SELECT Id, test_due(Day, Amt) FROM Depo", opt::FailOnError);
    });
    {
        const SqlFunctionScope again(db, "test_due", 2, true, due);
        db.execute("INSERT INTO Work (Id, Due) SELECT Id, test_due(Day, Amt) FROM Depo WHERE Id = 2",
                   opt::FailOnError);
    }
    EXPECT_EQ(dues(), (std::vector<std::string>{"2:20"}));
    running.moveNext();
    EXPECT_EQ(running.value("Id").toLong(), 2);
    running.close();
    {
        const SqlFunctionScope last(db, "test_due", 2, true, due);
        db.execute("INSERT INTO Work (Id, Due) SELECT Id, test_due(Day, Amt) FROM Depo WHERE Id = 1",
                   opt::FailOnError);
    }
    EXPECT_EQ(dues(), (std::vector<std::string>{"1:6.6666", "2:20"}));
    // Nothing runs now: the name went with the last scope.
    EXPECT_THROW(db.execute("INSERT INTO Work (Id, Due) SELECT Id, test_due(Day, Amt) FROM Depo", opt::FailOnError),
                 Error);
}

}  // namespace

// The engine's list of whole numbers: handed back in the order given, and
// none where a value among them is not held as a whole number.
TEST_F(SqlFunctionTest, AListOfWholeNumbersComesBackInTheOrderGivenOrNotAtAll)
{
    struct Case {
        const char* what;
        const char* values;  // the rows of a VALUES list
        std::optional<std::vector<std::int64_t>> list;
    };
    const Case cases[] = {
        {"in order", "(3), (1), (2)", std::vector<std::int64_t>{3, 1, 2}},
        {"past 32 bits and below zero", "(5000000000), (-7), (0)", std::vector<std::int64_t>{5000000000LL, -7, 0}},
        {"a NULL among them", "(1), (NULL), (2)", std::nullopt},
        {"a text number", "(1), ('2')", std::nullopt},
        {"a text holding a comma", "(1), ('2,3')", std::nullopt},
        {"a whole real", "(1), (2.0)", std::nullopt},
        {"a blob", "(1), (x'0102')", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recordset rs = db.openRecordset(std::string("SELECT kd_wholelist(column1) AS L FROM (VALUES ") + c.values + ")",
                                        RecordsetType::Snapshot, opt::ReadOnly);
        EXPECT_EQ(wholeListOf(rs.value("L")), c.list);
        rs.close();
    }
    // No rows: an empty list. A whole day's numbers, past the first buffer's room.
    Recordset none = db.openRecordset("SELECT kd_wholelist(Id) AS L FROM Depo WHERE Id > 99", RecordsetType::Snapshot);
    EXPECT_EQ(wholeListOf(none.value("L")), std::vector<std::int64_t>{});
    none.close();
    Statement st = db.prepare("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                              "SELECT kd_wholelist(i * 7) FROM n");
    st.run();
    const auto many = wholeListOf(st.at(0));
    ASSERT_TRUE(many.has_value());
    ASSERT_EQ(many->size(), 3000u);
    EXPECT_EQ(many->front(), 7);
    EXPECT_EQ((*many)[1499], 10500);
    EXPECT_EQ(many->back(), 21000);
    st.reset();
    // What it did not make is no list.
    EXPECT_EQ(wholeListOf(Variant(std::string("1,2,3"))), std::nullopt);
    EXPECT_EQ(wholeListOf(Variant(42)), std::nullopt);
    EXPECT_EQ(wholeListOf(Null), std::nullopt);
}
