// Statements prepared once and run many times: each run sees only its own
// values, reads give the types a forward-only recordset gives, a write is
// checked as execute checks it, and a changed definition or a closed file
// is never met with the old preparation.

#include "dao_fixture.h"

#include <dao/rowmap.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace dao;
using daotest::addField;
using daotest::addIndex;

namespace {

std::int64_t kdStmtUnits(const char* text) { return Currency::parse(text)->units(); }

class PreparedStatementTest : public daotest::DaoTest {
protected:
    void SetUp() override
    {
        DaoTest::SetUp();
        db = ws.createDatabase(path("prepared.qdw"));
        TableDef td = db.createTableDef("Move");
        addField(td, "Id", DataType::Long);
        addField(td, "Acnt", DataType::Long);
        addField(td, "Day", DataType::Date);
        addField(td, "Amt", DataType::Currency);
        addField(td, "Kind", DataType::Byte);
        addField(td, "Note", DataType::Text, 10);
        addIndex(td, "O_ID", "Id", true, true);
        db.appendTableDef(td);
    }
    // Every row as "id:acnt:amount" ("-" for no amount), in id order, through a plain recordset.
    std::vector<std::string> rows()
    {
        std::vector<std::string> out;
        Recordset rs = db.openRecordset("SELECT Id, Acnt, Amt FROM Move ORDER BY Id", RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            out.push_back(rs.value("Id").toString() + ":" + rs.value("Acnt").toString() + ":" +
                          (rs.value("Amt").isNull() ? std::string("-") : rs.value("Amt").toCurrency().toString()));
        rs.close();
        return out;
    }

    Database db;
};

TEST_F(PreparedStatementTest, AWriteRunManyTimesTakesEachRunsValuesAndCountsItsRows)
{
    Statement ins = db.prepare("INSERT INTO Move (Id, Acnt, Day, Amt, Kind) VALUES (?, ?, ?, ?, ?)");
    ins.run({1, 10, Date::fromYmd(2026, 4, 1), Currency::fromUnits(kdStmtUnits("100.50")), 1});
    ins.run({2, 10, Date::fromYmd(2026, 5, 1), Currency::fromUnits(kdStmtUnits("20")), 2});
    ins.run({3, 11, Date::fromYmd(2026, 5, 2), Currency::fromUnits(kdStmtUnits("7.25")), 1});
    EXPECT_EQ(ins.recordsAffected(), 1);
    EXPECT_EQ(rows(), (std::vector<std::string>{"1:10:100.5", "2:10:20", "3:11:7.25"}));

    Statement raise = db.prepare("UPDATE Move SET Amt = Amt + ? WHERE Acnt = ?");
    const struct {
        long acnt;
        long changed;
    } cases[] = {{10, 2}, {11, 1}, {12, 0}};
    for (const auto& c : cases) {
        raise.run({Currency::fromUnits(kdStmtUnits("1")), c.acnt});
        EXPECT_EQ(raise.recordsAffected(), c.changed) << c.acnt;
        EXPECT_EQ(db.recordsAffected(), c.changed) << c.acnt;
    }
    EXPECT_EQ(rows(), (std::vector<std::string>{"1:10:101.5", "2:10:21", "3:11:8.25"}));
}

TEST_F(PreparedStatementTest, AReadRunAgainGivesOnlyTheNewValuesRowsTypedAsTheirFields)
{
    db.execute("INSERT INTO Move (Id, Acnt, Day, Amt, Kind, Note) VALUES (1, 10, '2026-04-01', 5, 1, 'a'),"
               " (2, 10, '2026-05-01', 6, 2, 'b'), (3, 11, '2026-06-01', 7, 1, NULL)");
    Statement q = db.prepare("SELECT Id, Day, Amt, Note, Kind * 2 AS Twice FROM Move WHERE Acnt = ? ORDER BY Id");
    q.run({10});
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.at(q.column("Id")).toLong(), 1);
    // A date field reads as a date and money as money, as a recordset reads them.
    EXPECT_TRUE(q.value("Day").isDate());
    EXPECT_EQ(q.value("Day").toDate(), Date::fromYmd(2026, 4, 1));
    EXPECT_EQ(q.value("amt").toCurrency(), Currency::fromWhole(5));
    EXPECT_EQ(q.value("Twice").toLong(), 2);
    // Left unread: the next run starts afresh.
    q.run({11});
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.value("Id").toLong(), 3);
    EXPECT_TRUE(q.value("Note").isNull());
    q.moveNext();
    EXPECT_TRUE(q.eof());
    expectError(err::NoCurrentRecord, [&] { (void)q.at(0); });
    expectError(err::NoCurrentRecord, [&] { q.moveNext(); });
    q.run({12});
    EXPECT_TRUE(q.eof());

    std::vector<long> ids;
    for (q.run({10}); !q.eof(); q.moveNext()) ids.push_back(q.value("Id").toLong());
    EXPECT_EQ(ids, (std::vector<long>{1, 2}));
    expectError(err::ItemNotFoundInCollection, [&] { (void)q.column("Missing"); });
    EXPECT_EQ(q.fieldCount(), 5);
    EXPECT_EQ(q.fieldName(4), "Twice");
}

TEST_F(PreparedStatementTest, RowAfterRowEachStoredFormReadsAsItsOwnRowAlone)
{
    // Each cell is read over the row before's: an odd stored form after a
    // plain one (and a plain one after it) must read as it would alone.
    db.execute("INSERT INTO Move (Id, Acnt, Day, Amt, Note, Kind) VALUES (1, 10, '2026-04-01', 5.25, 'first', 1),"
               " (2, 2.5, '2026-04-02 10:30:00', 'n/a', 'longer one', 2.75), (3, NULL, '2026-04-03', 6, '', NULL),"
               " (4, 11, '', NULL, NULL, 3), (5, 12, 'not a day', 7.5, 'x', 'abc'), (6, 13, '2026-02-30', 8, 'y', 4),"
               " (7, 14, '2026-04-07', 9, 'z', 5)");
    const auto kind = [](int k) { return Variant(static_cast<std::uint8_t>(k)); };
    const struct {
        Variant acnt, day, amt, note, kind;
    } expected[] = {
        {10, Date::fromYmd(2026, 4, 1), Currency::fromUnits(kdStmtUnits("5.25")), std::string("first"), kind(1)},
        {2, Date::fromYmdHms(2026, 4, 2, 10, 30, 0), std::string("n/a"), std::string("longer one"), kind(2)},
        {Variant(Null), Date::fromYmd(2026, 4, 3), Currency::fromWhole(6), std::string(), Variant(Null)},
        {11, std::string(), Variant(Null), Variant(Null), kind(3)},
        {12, std::string("not a day"), Currency::fromUnits(kdStmtUnits("7.5")), std::string("x"), kind(0)},
        {13, std::string("2026-02-30"), Currency::fromWhole(8), std::string("y"), kind(4)},
        {14, Date::fromYmd(2026, 4, 7), Currency::fromWhole(9), std::string("z"), kind(5)},
    };
    Statement q = db.prepare("SELECT Acnt, Day, Amt, Note, Kind FROM Move WHERE Id >= ? ORDER BY Id");
    // Twice: the second run reads over the last row of the first.
    for (int pass = 0; pass < 2; ++pass) {
        std::size_t i = 0;
        for (q.run({1}); !q.eof(); q.moveNext(), ++i) {
            ASSERT_LT(i, std::size(expected));
            EXPECT_EQ(q.at(0), expected[i].acnt) << "row " << i + 1;
            EXPECT_EQ(q.at(1), expected[i].day) << "row " << i + 1;
            EXPECT_EQ(q.at(2), expected[i].amt) << "row " << i + 1;
            EXPECT_EQ(q.at(3), expected[i].note) << "row " << i + 1;
            EXPECT_EQ(q.at(4), expected[i].kind) << "row " << i + 1;
        }
        EXPECT_EQ(i, std::size(expected));
    }
}

TEST_F(PreparedStatementTest, AReadsValuesStillHoldForItsLaterRowsWhenTheCallersAreGone)
{
    for (int id = 1; id <= 6; ++id)
        db.execute("INSERT INTO Move (Id, Acnt, Day, Note) VALUES (?, 10, ?, ?)", opt::FailOnError,
                   {id, Date::fromYmd(2026, 4, id), std::string(1, static_cast<char>('a' + id))});
    Statement q = db.prepare("SELECT Id FROM Move WHERE Day >= ? AND Day < ? AND Note < ? ORDER BY Id");
    // Given as temporaries, gone before the later rows are stepped to; the
    // text is long enough to live outside the string itself.
    q.run({Date::fromYmd(2026, 4, 2), Date::fromYmd(2026, 4, 6), std::string(40, 'z')});
    // Fresh values of the same sizes, where the freed ones were.
    std::vector<std::string> others(8, std::string(40, 'a'));
    const std::vector<Variant> days{Date::fromYmd(1999, 1, 1), Date::fromYmd(1999, 1, 2)};
    std::vector<long> ids;
    for (; !q.eof(); q.moveNext()) ids.push_back(q.at(0).toLong());
    EXPECT_EQ(ids, (std::vector<long>{2, 3, 4, 5}));
}

TEST_F(PreparedStatementTest, ARowMapReadsTheCurrentRow)
{
    struct M {
        long id = 0;
        Date day;
        Currency amt;
        std::string note;
    };
    const RowMap<M> map = RowMap<M>().add("Id", &M::id).add("Day", &M::day).add("Amt", &M::amt).add("Note", &M::note);
    db.execute("INSERT INTO Move (Id, Acnt, Day, Amt, Note) VALUES (4, 1, '2027-01-31', 12.5, 'x')");
    Statement q = db.prepare("SELECT Note, Amt, Day, Id FROM Move WHERE Id = ?");
    q.run({4});
    M m;
    map.read(q, m);
    EXPECT_EQ(m.id, 4);
    EXPECT_EQ(m.day, Date::fromYmd(2027, 1, 31));
    EXPECT_EQ(m.amt, Currency::fromUnits(kdStmtUnits("12.5")));
    EXPECT_EQ(m.note, "x");
}

TEST_F(PreparedStatementTest, AValueThatDoesNotFitOrAFailedRunWritesNothingAndTheNextRunWorks)
{
    Statement ins = db.prepare("INSERT INTO Move (Id, Acnt, Kind) VALUES (?, ?, ?)");
    ins.run({1, 10, 1});
    // Kind is a byte: 300 is refused before anything is written.
    expectError(err::Overflow, [&] { ins.run({2, 10, 300}); });
    expectError(err::DuplicateKey, [&] { ins.run({1, 11, 1}); });
    expectError(3061, [&] { ins.run({5, 10}); });
    ins.run({3, 12, 2});
    EXPECT_EQ(rows(), (std::vector<std::string>{"1:10:-", "3:12:-"}));
    expectError(3142, [&] { (void)db.prepare("DELETE FROM Move; DELETE FROM Move"); });
    expectError(err::SyntaxError, [&] { (void)db.prepare("SELEC Id FROM Move"); });
}

TEST_F(PreparedStatementTest, AWriteOpeningOnBlanksACommentOrSmallLettersStillHasItsValuesChecked)
{
    db.prepare("INSERT INTO Move (Id, Acnt, Kind) VALUES (?, ?, ?)").run({1, 10, 1});
    struct Case {
        const char* sql;
        std::vector<Variant> values;  // Kind 300 does not fit a byte
    };
    const Case cases[] = {
        {"  \n insert into Move (Id, Acnt, Kind) VALUES (?, ?, ?)", {2, 10, 300}},
        {"\tupdate Move SET Kind = ? WHERE Id = ?", {300, 1}},
        {"/* kind */ UPDATE Move SET Kind = ? WHERE Id = ?", {300, 1}},
        {"-- kind\nInsert INTO Move (Id, Acnt, Kind) VALUES (?, ?, ?)", {2, 10, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        Statement st = db.prepare(c.sql);
        expectError(err::Overflow, [&] { st.run(c.values); });
    }
    EXPECT_EQ(rows(), (std::vector<std::string>{"1:10:-"}));
    // A read opening on another word binds its marks as they come.
    Statement read = db.prepare("  select Id FROM Move WHERE Kind = ? AND Id IN (?, ?)");
    read.run({1, 1, 2});
    ASSERT_FALSE(read.eof());
    EXPECT_EQ(read.at(0).toLong(), 1);
}

TEST_F(PreparedStatementTest, ADefinitionChangedSinceIsPreparedAgainAndAClosedFileRefused)
{
    db.execute("INSERT INTO Move (Id, Acnt) VALUES (1, 10)");
    Statement q = db.prepare("SELECT * FROM Move WHERE Id = ?");
    q.run({1});
    EXPECT_EQ(q.fieldCount(), 6);
    q.reset();
    TableDef td = db.tableDef("Move");
    Field f = td.createField("Extra", DataType::Long);
    f.setDefaultValue(Variant(7));
    td.appendField(f);
    db.execute("UPDATE Move SET Extra = 7");
    q.run({1});
    EXPECT_EQ(q.fieldCount(), 7);
    EXPECT_EQ(q.value("Extra").toLong(), 7);

    Statement ins = db.prepare("INSERT INTO Move (Id, Acnt) VALUES (?, ?)");
    db.close();
    expectError(err::ObjectClosed, [&] { ins.run({2, 10}); });
    expectError(err::ObjectClosed, [&] { q.run({1}); });
}

TEST_F(PreparedStatementTest, WritesRolledBackWithTheTransactionAndAReadOnlyFileRefusesThem)
{
    Statement ins = db.prepare("INSERT INTO Move (Id, Acnt) VALUES (?, ?)");
    ws.beginTrans();
    ins.run({1, 10});
    ins.run({2, 10});
    ws.rollback();
    ins.run({3, 10});
    EXPECT_EQ(rows(), (std::vector<std::string>{"3:10:-"}));
    db.close();

    Database ro = ws.openDatabase(path("prepared.qdw"), {.readOnly = true});
    Statement roIns = ro.prepare("INSERT INTO Move (Id, Acnt) VALUES (?, ?)");
    expectError(err::DatabaseReadOnly, [&] { roIns.run({4, 10}); });
    Statement read = ro.prepare("SELECT Count(*) AS N FROM Move");
    read.run();
    EXPECT_EQ(read.value("N").toLong(), 1);
}

// Rows kept in a temporary table come back in the order the select read
// them, each column typed as the select typed it (a sum over money as
// money, a date field as a date, a worked-out value as stored); keeping them again under the name
// takes the new reading's rows alone, and a read-only file keeps rows too.
TEST_F(PreparedStatementTest, RowsKeptReadBackInTheSelectsOrderAndTypes)
{
    db.execute("INSERT INTO Move (Id, Acnt, Day, Amt, Kind, Note) VALUES (1, 10, '2026-04-01', 5.25, 1, 'a'),"
               " (2, 10, '2026-05-01', 6, 2, 'b'), (3, 11, '2026-06-01', 7, 1, NULL), (4, 12, '2026-03-01', 1, 3, 'd')");
    const std::string grouped = "SELECT Acnt, Min(Note) AS First, Sum(Amt) AS Total, Count(*) * 10 AS N FROM Move "
                                "WHERE Acnt >= ? GROUP BY Acnt ORDER BY Acnt DESC";
    EXPECT_EQ(db.keepRows("KdKept", grouped, {10}), 3);
    const auto kept = [&] {
        std::vector<std::string> out;
        Recordset rs = db.openRecordset("SELECT * FROM temp.KdKept ORDER BY rowid", RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            out.push_back(rs.value("Acnt").toString() + ":" + rs.value("Total").toCurrency().toString() + ":" +
                          rs.value("N").toString() + ":" + (rs.value("First").isDate() ? "date" : "text"));
        rs.close();
        return out;
    };
    EXPECT_EQ(kept(), (std::vector<std::string>{"12:1:10:text", "11:7:10:text", "10:11.25:20:text"}));
    {
        Recordset rs = db.openRecordset("SELECT Total, N FROM temp.KdKept", RecordsetType::Snapshot);
        EXPECT_EQ(rs.field("Total").type(), DataType::Currency);
        rs.close();
    }

    // Kept again: the new reading's rows, none of the first.
    EXPECT_EQ(db.keepRows("KdKept", grouped, {11}), 2);
    EXPECT_EQ(kept(), (std::vector<std::string>{"12:1:10:text", "11:7:10:text"}));
    // Other columns under the same name replace the table.
    EXPECT_EQ(db.keepRows("KdKept", "SELECT Id AS Acnt, Amt AS Total, Kind AS N, Day AS First FROM Move "
                                    "WHERE Id < 3 ORDER BY Id"),
              2);
    // A date field keeps its type: stored as text, it reads back as a date.
    EXPECT_EQ(kept(), (std::vector<std::string>{"1:5.25:1:date", "2:6:2:date"}));
    expectError(3065, [&] { db.keepRows("KdKept", "DELETE FROM Move"); });
    EXPECT_EQ(rows().size(), 4u);
    db.close();

    Database ro = ws.openDatabase(path("prepared.qdw"), {.readOnly = true});
    EXPECT_EQ(ro.keepRows("KdRead", "SELECT Id FROM Move WHERE Acnt = ? ORDER BY Id DESC", {10}), 2);
    Recordset rs = ro.openRecordset("SELECT Id FROM temp.KdRead ORDER BY rowid", RecordsetType::Snapshot);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value("Id").toLong(), 2);
    rs.close();
}

// Values read as stored, put in order by compareStored, come as SQLite's
// ORDER BY gives them: Null, numbers by value, text byte by byte (a day
// before the same day with a time, capitals first), then binary.
TEST_F(PreparedStatementTest, ValuesReadAsStoredCompareAsSQLiteOrdersThem)
{
    const std::vector<std::string> expected{"null", "-1",   "2.5",  "3",   "10",       "2026-03-05",
                                            "2026-03-05 00:00:00",   "9",   "B",        "a",
                                            "bytes 2", "bytes 1"};
    const auto shown = [](const Variant& v) {
        if (v.isNull()) return std::string("null");
        if (const auto* b = std::get_if<Bytes>(&v.storage())) return "bytes " + std::to_string(b->size());
        return v.isText() ? v.toString() : Variant(v.toDouble()).toString();
    };
    Statement st = db.prepare("SELECT +v FROM (SELECT NULL AS v UNION ALL SELECT 3 UNION ALL SELECT 'a' UNION ALL "
                              "SELECT x'01' UNION ALL SELECT '2026-03-05 00:00:00' UNION ALL SELECT 2.5 UNION ALL "
                              "SELECT '9' UNION ALL SELECT x'0001' UNION ALL SELECT -1 UNION ALL SELECT '10' "
                              "UNION ALL SELECT 'B' UNION ALL SELECT '2026-03-05') ORDER BY 1");
    st.run();
    std::vector<Variant> bySqlite;
    for (; !st.eof(); st.moveNext()) bySqlite.push_back(st.at(0));
    std::vector<std::string> got;
    for (const Variant& v : bySqlite) got.push_back(shown(v));
    ASSERT_EQ(got, expected);  // SQLite's own order, as the comparison must give it

    std::vector<Variant> sorted(bySqlite.rbegin(), bySqlite.rend());
    std::stable_sort(sorted.begin(), sorted.end(), [](const Variant& a, const Variant& b) { return compareStored(a, b) < 0; });
    got.clear();
    for (const Variant& v : sorted) got.push_back(shown(v));
    EXPECT_EQ(got, expected);
    // Equal values of other kinds: a whole number and a real of its value.
    EXPECT_EQ(compareStored(Variant(3), Variant(3.0)), 0);
    EXPECT_EQ(compareStored(Variant(dao::Null), Variant()), 0);
}

}  // namespace

namespace {

class RecordsetAtTest : public PreparedStatementTest {};

// at() reads the value as value() does, for every kind of recordset, from the
// edit buffer while an edit is open.
TEST_F(RecordsetAtTest, ReadsAsValueDoesForEveryKindAndTheEditBuffer)
{
    db.execute("INSERT INTO Move (Id, Acnt, Day, Amt, Note) VALUES (1, 10, '2026-04-01', 5.5, 'a')");
    const struct {
        const char* source;
        RecordsetType type;
    } kinds[] = {{"Move", RecordsetType::Table},
                 {"SELECT * FROM Move", RecordsetType::Dynaset},
                 {"SELECT * FROM Move", RecordsetType::Snapshot},
                 {"SELECT * FROM Move", RecordsetType::ForwardOnly}};
    for (const auto& k : kinds) {
        Recordset rs = db.openRecordset(k.source, k.type);
        ASSERT_FALSE(rs.eof()) << k.source;
        EXPECT_TRUE(rs.at("Day").isDate()) << static_cast<int>(k.type);
        EXPECT_EQ(rs.at("Day").toDate(), Date::fromYmd(2026, 4, 1)) << static_cast<int>(k.type);
        EXPECT_EQ(rs.at("Amt").toCurrency(), Currency::fromUnits(55000)) << static_cast<int>(k.type);
        EXPECT_EQ(rs.at("Note").toString(), "a") << static_cast<int>(k.type);
        EXPECT_EQ(rs.at("Acnt").toLong(), 10) << static_cast<int>(k.type);
        if (k.type == RecordsetType::Table || k.type == RecordsetType::Dynaset) {
            rs.edit();
            rs.setValue("Note", "b");
            EXPECT_EQ(rs.at("Note").toString(), "b") << static_cast<int>(k.type);
            rs.cancelUpdate();
            EXPECT_EQ(rs.at("Note").toString(), "a") << static_cast<int>(k.type);
        }
        rs.close();
    }
}

}  // namespace
