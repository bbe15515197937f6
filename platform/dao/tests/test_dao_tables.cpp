// Table definitions, the catalogue and the storage rules of each type.

#include "dao_fixture.h"

#include <sqlite3.h>

using namespace dao;
using daotest::addField;
using daotest::addIndex;

namespace {

// Drives the data layer over a real file in the test's directory and compares three views of it:
// the definitions the layer reports, the values its recordsets read back, and what SQLite itself
// holds. Every test starts from an empty Receipt table whose eleven fields each have a different
// type, under a two-field primary key. Tests about what the file keeps close the database and
// assign a newly opened one to db, so that nothing is answered from objects built earlier.
// Refusals are checked twice, by the error number and then by what the table holds afterwards.
class Tables : public daotest::DaoTest {
protected:
    // The order of the addField calls is part of what is tested, since it fixes each field's
    // ordinal position. The table exists only once appendTableDef has run, so the fields and the
    // index are put into the definition first.
    void SetUp() override
    {
        DaoTest::SetUp();
        db = ws.createDatabase(path("data.qdw"));
        TableDef td = db.createTableDef("Receipt");
        // The last argument refuses zero-length text. Scheme is the only field set up this way,
        // which lets Note serve as the opposite case.
        addField(td, "Scheme", DataType::Text, 5, false);
        addField(td, "Amount", DataType::Currency);
        addField(td, "Flag", DataType::Boolean);
        addField(td, "Small", DataType::Integer);
        addField(td, "Tiny", DataType::Byte);
        addField(td, "Num", DataType::Long);
        addField(td, "Ratio", DataType::Single);
        addField(td, "Big", DataType::Double);
        addField(td, "Dt", DataType::Date);
        addField(td, "Note", DataType::Memo);
        addField(td, "Raw", DataType::LongBinary);
        // The signs give each column's direction, here Scheme ascending and Num descending. The
        // two flags are primary, then unique.
        addIndex(td, "O_SCHEME", "+Scheme;-Num", true, true);
        db.appendTableDef(td);
    }
    // The value as SQLite stores it in the file.
    std::string stored(const std::string& column)
    {
        // A second, read-only connection sees only what has been committed, so call this with no
        // transaction open on db. The column name is pasted into the SQL as it stands, and with no
        // ORDER BY the answer is meant for a table of one row.
        sqlite3* raw = nullptr;
        sqlite3_open_v2(path("data.qdw").c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
        // quote() makes the storage class visible: text comes back in quotes, a number bare, and a
        // null as the word NULL. An outcome of "?" therefore means that no row was read, not that
        // the value was null.
        std::string sql = "SELECT quote(" + column + ") FROM Receipt";
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw, sql.c_str(), -1, &st, nullptr);
        // The text belongs to the statement and dies with it, so it is copied into a string before
        // the finalize.
        std::string out = sqlite3_step(st) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "?";
        sqlite3_finalize(st);
        sqlite3_close(raw);
        return out;
    }
    Database db;
};

TEST_F(Tables, DefinitionRoundTripsThroughTheCatalogue)
{
    // Closing and opening again makes the definition come from the file instead of from the
    // objects SetUp filled.
    db.close();
    db = ws.openDatabase(path("data.qdw"));
    TableDef td = db.tableDef("RECEIPT");  // names match without regard to case
    EXPECT_EQ(td.name(), "Receipt");
    ASSERT_EQ(td.fields().size(), 11u);
    EXPECT_EQ(td.field("scheme").type(), DataType::Text);
    EXPECT_EQ(td.field("Scheme").size(), 5);
    EXPECT_FALSE(td.field("Scheme").allowZeroLength());
    EXPECT_EQ(td.field("Amount").type(), DataType::Currency);
    EXPECT_EQ(td.field("Small").type(), DataType::Integer);
    // Positions count from zero: Dt is the ninth field added, so its position is 8.
    EXPECT_EQ(td.field("Dt").ordinalPosition(), 8);
    ASSERT_TRUE(td.hasIndex("o_scheme"));
    Index ix = td.index("O_SCHEME");
    EXPECT_EQ(ix.fields(), "+Scheme;-Num");
    EXPECT_TRUE(ix.primary());
    EXPECT_TRUE(ix.unique());
    // The catalogue tables are never listed.
    auto defs = db.tableDefs();
    ASSERT_EQ(defs.size(), 1u);
    EXPECT_EQ(defs[0].name(), "Receipt");
    // Hiding has to hold for a direct question by name too, not only for the list.
    EXPECT_FALSE(db.hasTable("_kd_fields"));
}

// Tables and indexes another tool made with plain SQL are read from SQLite's
// own description, beside what the catalogue keeps; a file with no catalogue
// at all is read the same way.
TEST_F(Tables, DefinitionsMadeOutsideTheLayerAreReadFromSQLite)
{
    // The layer lets go of the file before plain SQL changes it, and the later open then reads the
    // changed schema from the start.
    db.close();
    // ASSERT_EQ returns from the function it stands in, so this lambda must return void, and a
    // failed open leaves the lambda but not the test. The create flag is what lets the same helper
    // make bare.db, which does not exist yet.
    const auto rawExec = [](const std::string& file, const char* sql) {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
        char* msg = nullptr;
        EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, &msg), SQLITE_OK) << (msg ? msg : "");
        sqlite3_free(msg);
        sqlite3_close(raw);
    };
    // Two of the indexes name their table in another spelling ("plain", "RECEIPT"). They must
    // still be listed under Plain and Receipt.
    rawExec(path("data.qdw"), "CREATE TABLE Plain (Id INTEGER, Name TEXT(20), Amt REAL);"
                              "CREATE INDEX ix_plain_name ON Plain (Name DESC, Id);"
                              "CREATE UNIQUE INDEX ux_plain_id ON plain (Id) WHERE Id > 0;"
                              "CREATE INDEX ix_receipt_dt ON RECEIPT (Dt);");
    rawExec(path("bare.db"), "CREATE TABLE Bare (Code TEXT, N INTEGER); CREATE INDEX ix_bare ON Bare (N);");

    db = ws.openDatabase(path("data.qdw"));
    TableDef plain = db.tableDef("PLAIN");
    EXPECT_EQ(plain.name(), "Plain");
    ASSERT_EQ(plain.fields().size(), 3u);
    // With no catalogue entry the type comes from the declaration: INTEGER is read as Long, TEXT
    // with a length as Text, and REAL as Double.
    EXPECT_EQ(plain.field("Id").type(), DataType::Long);
    EXPECT_EQ(plain.field("name").type(), DataType::Text);
    EXPECT_EQ(plain.field("Amt").type(), DataType::Double);
    ASSERT_EQ(plain.indexes().size(), 2u);
    ASSERT_TRUE(plain.hasIndex("IX_PLAIN_NAME"));
    // A column with no stated direction is reported as ascending, so "Name DESC, Id" becomes
    // "-Name;+Id".
    EXPECT_EQ(plain.index("ix_plain_name").fields(), "-Name;+Id");
    EXPECT_FALSE(plain.index("ix_plain_name").unique());
    EXPECT_EQ(plain.index("ux_plain_id").fields(), "+Id");
    EXPECT_TRUE(plain.index("ux_plain_id").unique());
    // The condition is given back without the word WHERE.
    EXPECT_EQ(plain.index("ux_plain_id").where(), "Id > 0");
    // The catalogue's index first, then the one made by plain SQL; none of another table's.
    TableDef receipt = db.tableDef("Receipt");
    ASSERT_EQ(receipt.indexes().size(), 2u);
    EXPECT_EQ(receipt.indexes()[0].name(), "O_SCHEME");
    EXPECT_EQ(receipt.indexes()[0].fields(), "+Scheme;-Num");
    EXPECT_EQ(receipt.indexes()[1].name(), "ix_receipt_dt");
    EXPECT_EQ(receipt.indexes()[1].fields(), "+Dt");
    EXPECT_EQ(receipt.field("Amount").type(), DataType::Currency) << "the catalogue's type, not the declaration's";
    EXPECT_FALSE(db.hasTable("NoSuchTable"));

    Database bare = ws.openDatabase(path("bare.db"));
    TableDef b = bare.tableDef("bare");
    EXPECT_EQ(b.name(), "Bare");
    ASSERT_EQ(b.fields().size(), 2u);
    EXPECT_EQ(b.field("Code").type(), DataType::Memo) << "a plain TEXT is a memo";
    ASSERT_EQ(b.indexes().size(), 1u);
    EXPECT_EQ(b.indexes()[0].fields(), "+N");
    bare.close();
}

TEST_F(Tables, ValuesAreStoredByTheFileRules)
{
    Recordset rs = db.openRecordset("Receipt", RecordsetType::Table);
    rs.addNew();
    rs.setValue("Scheme", "ab");
    rs.setValue("Amount", Currency::fromUnits(1234567));  // 123.4567
    rs.setValue("Flag", true);
    rs.setValue("Dt", Date::fromYmd(2024, 3, 31));
    rs.setValue("Num", 7);
    rs.update();
    // The update has committed by now, so the other connection sees the row. True is held as -1,
    // an amount as its decimal value and not as its count of units, a date as ISO text, and a
    // field never set as NULL.
    EXPECT_EQ(stored("Flag"), "-1");
    EXPECT_EQ(stored("Amount"), "123.4567");
    EXPECT_EQ(stored("Dt"), "'2024-03-31'");
    EXPECT_EQ(stored("Small"), "NULL");

    // Reading back starts from an explicit move, so the values come from the stored row and not
    // from the one just being added.
    rs.moveFirst();
    EXPECT_EQ(rs["Flag"], Variant(true));
    EXPECT_EQ(rs["Amount"], Variant(Currency::fromUnits(1234567)));
    EXPECT_EQ(rs["Dt"], Variant(Date::fromYmd(2024, 3, 31)));
    EXPECT_EQ(rs["Num"].type(), VarType::Long);
    EXPECT_TRUE(rs["Small"].isNull());

    // The zero date is a date, not Null.
    rs.edit();
    rs.setValue("Dt", Date());
    rs.update();
    // A default-built Date is written as its full day, so any step that took zero for "empty"
    // would show up here as NULL.
    EXPECT_EQ(stored("Dt"), "'1899-12-30'");
    rs.moveFirst();
    EXPECT_EQ(rs["Dt"], Variant(Date()));
}

// One value that must not be stored in Receipt, with the error number its update has to raise.
struct Refusal {
    const char* field;
    Variant value;
    int error;
};

TEST_F(Tables, ValuesThatDoNotFitAreRefusedAndNothingIsWritten)
{
    const Refusal cases[] = {
        {"Scheme", Variant("abcdef"), err::FieldTooSmall},         // longer than 5
        {"Scheme", Variant(""), err::ZeroLengthNotAllowed},        // zero length not allowed
        {"Scheme", Variant(Null), 3058},                           // primary key field
        {"Tiny", Variant(256), err::Overflow},
        {"Tiny", Variant(-1), err::Overflow},
        {"Small", Variant(40000), err::Overflow},
        {"Num", Variant("abc"), err::TypeMismatch},
    };
    Recordset rs = db.openRecordset("Receipt", RecordsetType::Table);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        rs.addNew();
        // Scheme gets a good value first, so that the case's own value is the one at fault; the
        // Scheme cases then overwrite it. The Tiny and Small cases leave Num, the other key field,
        // unset and still expect Overflow, so the value's own error has to win over any complaint
        // about the key.
        rs.setValue("Scheme", "ok");
        rs.setValue(c.field, c.value);
        // Only update is wrapped: setValue has to accept the bad value without an error, and the
        // refusal comes when the row is written.
        expectError(c.error, [&] { rs.update(); });
        // The refused row is still pending, and dropping it lets the next case begin with a new
        // one.
        rs.cancelUpdate();
        EXPECT_EQ(rs.recordCount(), 0);
    }
    // Limits themselves fit.
    rs.addNew();
    rs.setValue("Scheme", "abcde");
    rs.setValue("Num", 1);
    rs.setValue("Tiny", 255);
    rs.setValue("Small", -32768);
    rs.update();
    EXPECT_EQ(rs.recordCount(), 1);
}

// Each numeric type's edge values: the last one that fits is stored, the
// first one past it is refused, naming the field, and nothing is written,
// whether the row goes through a recordset or through a plain SQL write.
TEST_F(Tables, NumbersPastTheirFieldsRangeAreRefusedBeforeAnyWrite)
{
    // One value at or past the end of a field's range. Currency counts ten-thousandths in 64 bits,
    // and 9223372036854775807 / 10000 is 922337203685477.5807, so 922337203685477 fits and
    // 922337203685478 does not. Num is tried with integer, real and currency values, because the
    // limit must not depend on the type the value arrives in. The Ratio case, 1e39, lies past a
    // Single's largest value of about 3.4e38.
    struct Edge {
        const char* field;
        Variant value;
        bool fits;
    } cases[] = {
        {"Num", Variant(2147483647LL), true},
        {"Num", Variant(2147483648LL), false},
        {"Num", Variant(-2147483648LL), true},
        {"Num", Variant(-2147483649LL), false},
        {"Num", Variant(999999999995.0), false},
        {"Num", Variant(Currency::fromWhole(999999999995)), false},
        {"Small", Variant(32767), true},
        {"Small", Variant(32768), false},
        {"Small", Variant(-32769), false},
        {"Tiny", Variant(255), true},
        {"Tiny", Variant(256), false},
        {"Tiny", Variant(-1), false},
        {"Amount", Variant(Currency::fromWhole(922337203685477)), true},
        {"Amount", Variant(-922337203685477.0), true},
        {"Amount", Variant(1e15), false},
        {"Amount", Variant(-1e15), false},
        {"Amount", Variant(922337203685478LL), false},
        {"Ratio", Variant(1e39), false},
    };
    // A table of its own: no key asks for a value the case does not give.
    TableDef td = db.createTableDef("Edge");
    addField(td, "Scheme", DataType::Text, 5);
    addField(td, "Amount", DataType::Currency);
    addField(td, "Small", DataType::Integer);
    addField(td, "Tiny", DataType::Byte);
    addField(td, "Num", DataType::Long);
    addField(td, "Ratio", DataType::Single);
    db.appendTableDef(td);
    int n = 0;
    for (const Edge& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value.toString());
        // Keys run from k1 to k18, inside Scheme's five characters. The three roads of a case
        // share one key, which works because the table is emptied before each road.
        const std::string key = "k" + std::to_string(++n);
        // Road 0 adds a row through the recordset, road 1 inserts by SQL, and road 2 updates a row
        // that is already there.
        for (int road = 0; road < 3; ++road) {
            SCOPED_TRACE(road == 0 ? "recordset" : road == 1 ? "insert" : "update");
            db.execute("DELETE FROM Edge");
            // The row to update starts with the tested field null, so a refused update can be told
            // from one that got through.
            if (road == 2) db.execute("INSERT INTO Edge (Scheme) VALUES (?)", 0, {Variant(key)});
            Recordset rs = db.openRecordset("Edge", RecordsetType::Table);
            // The same write serves both outcomes; the captures are by reference, so it uses the
            // current case, road and recordset.
            auto write = [&] {
                if (road == 0) {
                    rs.addNew();
                    rs.setValue("Scheme", key);
                    rs.setValue(c.field, c.value);
                    rs.update();
                } else if (road == 1) {
                    db.execute(std::string("INSERT INTO Edge (Scheme, ") + c.field + ") VALUES (?, ?)", 0,
                               {Variant(key), c.value});
                } else {
                    db.execute(std::string("UPDATE Edge SET ") + c.field + " = ? WHERE Scheme = ?", 0,
                               {c.value, Variant(key)});
                }
            };
            if (c.fits) {
                write();
                Recordset back = db.openRecordset(std::string("SELECT ") + c.field + " FROM Edge",
                                                  RecordsetType::Snapshot);
                ASSERT_FALSE(back.eof());
                // Only the presence of a value is checked here, not which value it is.
                EXPECT_FALSE(back.value(c.field).isNull());
                continue;
            }
            // Written out by hand because the description is checked as well as the number.
            try {
                write();
                ADD_FAILURE() << "stored";
            } catch (const Error& e) {
                EXPECT_EQ(e.number(), err::Overflow);
                // The space after the name makes the match end there, so a longer field name that
                // begins the same way would not pass.
                EXPECT_NE(e.description().find(std::string("field ") + c.field + " "), std::string::npos)
                    << e.description();
            }
            // Only the recordset road leaves a row pending; the SQL roads never touched rs.
            if (road == 0) rs.cancelUpdate();
            Recordset left = db.openRecordset(std::string("SELECT Count(*) FROM Edge WHERE ") + c.field +
                                                  " IS NOT NULL",
                                              RecordsetType::Snapshot);
            // Zero covers both shapes of refusal: after roads 0 and 1 there is no row, and after
            // road 2 the row is there with its field still null.
            EXPECT_EQ(left.field(0).value().toLong(), 0);
        }
    }
    // A value worked out in the statement is not the parameter itself: it is
    // left to the statement.
    db.execute("DELETE FROM Edge");
    // Bound directly to Num, 2147483648 would be refused as in the cases above. Here the statement
    // takes 1 away first, and the result, 2147483647, is the largest Long.
    db.execute("INSERT INTO Edge (Scheme, Num) VALUES (?, ? - 1)", 0, {Variant("x"), Variant(2147483648LL)});
    Recordset back = db.openRecordset("SELECT Num FROM Edge", RecordsetType::Snapshot);
    EXPECT_EQ(back.value("Num").toLong(), 2147483647);
}

TEST_F(Tables, SqlWritesMeetTheFieldLimitsToo)
{
    // These calls pass 0 as their options, without opt::FailOnError, and the refusal must still be
    // thrown.
    expectError(err::ZeroLengthNotAllowed, [&] {
        db.execute("INSERT INTO Receipt (Scheme, Num) VALUES (?, ?)", 0, {Variant(""), Variant(1)});
    });
    expectError(err::FieldTooSmall, [&] {
        db.execute("INSERT INTO Receipt (Scheme, Num) VALUES (?, ?)", 0, {Variant("abcdef"), Variant(1)});
    });
    // Five characters fill Scheme exactly, and Note takes the zero-length text that Scheme
    // refuses, so the rule is applied field by field.
    db.execute("INSERT INTO Receipt (Scheme, Num, Note) VALUES (?, ?, ?)", 0, {Variant("abcde"), Variant(1), Variant("")});
    // The text is worked out inside the statement, "abcde" plus one letter making six, so there is
    // no parameter to measure and the limit has to hold for the result.
    expectError(err::FieldTooSmall, [&] { db.execute("UPDATE Receipt SET Scheme = Scheme || 'x'"); });
    EXPECT_EQ(db.tableDef("Receipt").recordCount(), 1);
}

TEST_F(Tables, DuplicateKeyAndRequiredFieldAreRefused)
{
    TableDef td = db.tableDef("Receipt");
    Field f = td.createField("Must", DataType::Long);
    // Set before appendField, so the field is required from the moment it joins the table.
    f.setRequired(true);
    td.appendField(f);
    Recordset rs = db.openRecordset("Receipt", RecordsetType::Table);
    rs.addNew();
    rs.setValue("Scheme", "A");
    rs.setValue("Num", 1);
    expectError(err::FieldCannotBeNull, [&] { rs.update(); });
    // The refused row keeps its values, so supplying the missing one and calling update again is
    // enough; a second addNew is not needed.
    rs.setValue("Must", 5);
    rs.update();
    rs.addNew();
    rs.setValue("Scheme", "a");  // unique without regard to case
    rs.setValue("Num", 1);
    // Must is filled this time, which leaves the repeated key as the only reason to refuse.
    rs.setValue("Must", 5);
    expectError(err::DuplicateKey, [&] { rs.update(); });
    rs.cancelUpdate();
    EXPECT_EQ(rs.recordCount(), 1);
}

// Names are looked up without regard to case, and a field added to the table
// is written and read by recordsets opened after it, whatever was opened before.
TEST_F(Tables, FieldAddedLaterIsWrittenByNewRecordsetsInAnySpelling)
{
    Recordset rs = db.openRecordset("Receipt", RecordsetType::Table);
    rs.addNew();
    rs.setValue("SCHEME", "RD");
    rs.setValue("num", 7);
    rs.setValue("aMoUnT", Currency::fromWhole(500));
    rs.update();
    rs.moveFirst();
    rs.edit();
    rs.setValue("note", "first");
    rs.update();
    EXPECT_EQ(rs.value("NOTE"), Variant("first"));
    expectError(err::ItemNotFoundInCollection, [&] { (void)rs.value("Extra"); });
    rs.close();

    TableDef td = db.tableDef("Receipt");
    // The first letter is outside ASCII, and SQLite's built-in case folding covers ASCII letters
    // only. Finding this field as "übertrag" and "ÜBERTRAG" below therefore needs wider folding in
    // the layer.
    addField(td, "Übertrag", DataType::Long);
    Recordset after = db.openRecordset("Receipt", RecordsetType::Table);
    after.addNew();
    after.setValue("scheme", "MIS");
    after.setValue("NUM", 8);
    after.setValue("übertrag", 42);
    after.update();
    after.moveLast();
    // Stops the test if the move landed on the other row, which the edit below would otherwise
    // change.
    ASSERT_EQ(after.value("Scheme"), Variant("MIS"));
    after.edit();
    after.setValue("ÜBERTRAG", 43);
    after.setValue("amount", Currency::fromWhole(125));
    after.update();
    after.close();

    // The SQL spells Übertrag exactly as it was created, because SQLite matches column names by
    // folding ASCII letters alone.
    Recordset all = db.openRecordset("SELECT Scheme, Num, Amount, Note, Übertrag FROM Receipt ORDER BY Num",
                                     RecordsetType::Snapshot);
    ASSERT_FALSE(all.eof());
    EXPECT_EQ(all["Scheme"], Variant("RD"));
    EXPECT_EQ(all["Amount"].toCurrency(), Currency::fromWhole(500));
    EXPECT_EQ(all["Note"], Variant("first"));
    // This row was written before the field existed, and the field has no default.
    EXPECT_TRUE(all["Übertrag"].isNull());
    all.moveNext();
    ASSERT_FALSE(all.eof());
    EXPECT_EQ(all["Scheme"], Variant("MIS"));
    EXPECT_EQ(all["Num"].toLong(), 8);
    EXPECT_EQ(all["Amount"].toCurrency(), Currency::fromWhole(125));
    EXPECT_EQ(all["Übertrag"].toLong(), 43);
}

// A recordset left open while its table gains a field keeps adding rows with
// the fields it was opened with (the new one takes its default), before and
// after a new recordset adds rows with every field; a refused row is kept
// for the retry.
TEST_F(Tables, RecordsetKeptOpenWhileItsTableGainsAFieldStillAddsRows)
{
    Recordset old = db.openRecordset("Receipt", RecordsetType::Table);
    old.addNew();
    old.setValue("Scheme", "RD");
    old.setValue("Num", 1);
    old.update();

    TableDef td = db.tableDef("Receipt");
    Field later = td.createField("Later", DataType::Long);
    // Rows added through old never name this field, so 9 is what they must end up with.
    later.setDefaultValue(Variant(9));
    td.appendField(later);

    old.moveFirst();
    old.edit();
    // An edit through the older recordset must work too. It turns Num from 1 into 2, which the
    // last query of the test looks for.
    old.setValue("Num", 2);
    old.update();
    old.addNew();
    old.setValue("Scheme", "MIS");
    old.setValue("Num", 3);
    old.update();

    Recordset now = db.openRecordset("Receipt", RecordsetType::Table);
    now.addNew();
    now.setValue("Scheme", "TD");
    now.setValue("Num", 4);
    now.setValue("Later", 5.5);  // converted to the field's type, rounded half to even
    now.update();
    now.addNew();
    now.setValue("Scheme", "toolong");
    now.setValue("Num", 5);
    // Seven characters are too many for Scheme. The pending row keeps Num, so only Scheme is
    // corrected before the retry.
    expectError(err::FieldTooSmall, [&] { now.update(); });
    now.setValue("Scheme", "PPF");
    now.update();

    old.addNew();
    old.setValue("Scheme", "SB");
    old.setValue("Num", 6);
    old.update();

    struct Expected {
        const char* scheme;
        int num;
        int later;
    };
    // MIS and SB come from old and PPF from now with Later left unset, so these three show the
    // default 9. TD was given 5.5 and shows 6. The RD row has Num 2 and falls outside the query.
    const Expected rows[] = {{"MIS", 3, 9}, {"TD", 4, 6}, {"PPF", 5, 9}, {"SB", 6, 9}};
    // typeof shows the class actually stored, so a 6 kept as a real number would be caught.
    Recordset all = db.openRecordset("SELECT Scheme, Num, Later, typeof(Later) AS Kind FROM Receipt WHERE Num > 2 ORDER BY Num",
                                     RecordsetType::Snapshot);
    for (const Expected& e : rows) {
        SCOPED_TRACE(e.scheme);
        ASSERT_FALSE(all.eof());
        EXPECT_EQ(all["Scheme"], Variant(e.scheme));
        EXPECT_EQ(all["Num"].toLong(), e.num);
        EXPECT_EQ(all["Later"], Variant(e.later));
        EXPECT_EQ(all["Kind"], Variant("integer"));
        all.moveNext();
    }
    EXPECT_TRUE(all.eof());
    Recordset first = db.openRecordset("SELECT Scheme FROM Receipt WHERE Num = 2", RecordsetType::Snapshot);
    ASSERT_FALSE(first.eof());
    EXPECT_EQ(first["Scheme"], Variant("RD"));
}

TEST_F(Tables, DefaultValuesFillNewRowsAlsoFromSql)
{
    TableDef td = db.createTableDef("Setting");
    addField(td, "Key", DataType::Text, 10);
    Field v = td.createField("Val", DataType::Integer);
    v.setDefaultValue(Variant(5));
    td.appendField(v);
    Field t = td.createField("Label", DataType::Text, 10);
    t.setDefaultValue(Variant("none"));
    td.appendField(t);
    db.appendTableDef(td);
    EXPECT_EQ(db.tableDef("Setting").field("Val").defaultValue().toLong(), 5);
    Recordset rs = db.openRecordset("Setting", RecordsetType::Table);
    rs.addNew();
    // The default is already in the new row before update, not only in the stored one.
    EXPECT_EQ(rs["Val"].toLong(), 5);
    rs.setValue("Key", "a");
    rs.update();
    // Neither Val nor Label is named, so their defaults have to be supplied without a recordset's
    // help.
    db.execute("INSERT INTO Setting (Key) VALUES (?)", 0, {Variant("b")});
    Recordset all = db.openRecordset("SELECT Val, Label FROM Setting ORDER BY Key", RecordsetType::Snapshot);
    for (; !all.eof(); all.moveNext()) {
        EXPECT_EQ(all["Val"], Variant(static_cast<std::int16_t>(5)));
        EXPECT_EQ(all["Label"], Variant("none"));
    }
}

TEST_F(Tables, CounterFieldThatIsNotTheKeyNumbersRows)
{
    TableDef td = db.createTableDef("SISTran");
    Field sno = td.createField("SNo", DataType::Long);
    // SQLite numbers rows by itself only through an integer primary key. The key here is Name, so
    // the numbering has to come some other way.
    sno.setAttributes(fattr::AutoIncrField);
    td.appendField(sno);
    addField(td, "Name", DataType::Text, 20);
    addIndex(td, "O_NAME", "Name", true, true);
    db.appendTableDef(td);
    Recordset rs = db.openRecordset("SISTran", RecordsetType::Table);
    for (const char* n : {"x", "y", "z"}) {
        rs.addNew();
        rs.setValue("Name", n);
        rs.update();
    }
    rs.setIndex("O_NAME");
    // The seek searches the index chosen just before it and ignores case, so "Z" finds "z". That
    // was the third row added, and its SNo is 3 although no code here set it.
    rs.seek("=", {Variant("Z")});
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(rs["SNo"].toLong(), 3);
    EXPECT_EQ(db.tableDef("SISTran").field("SNo").attributes() & fattr::AutoIncrField, fattr::AutoIncrField);
}

TEST_F(Tables, SameIndexNameOnSeveralTablesAndDropAllReAdd)
{
    TableDef t2 = db.createTableDef("Other");
    addField(t2, "Scheme", DataType::Text, 5);
    addField(t2, "Num", DataType::Long);
    // SQLite wants index names to be unique across the whole database, while here a name belongs
    // to its table, so the layer has to keep the two apart.
    addIndex(t2, "O_SCHEME", "Scheme", true, true);
    db.appendTableDef(t2);
    EXPECT_TRUE(db.tableDef("Other").hasIndex("O_SCHEME"));
    EXPECT_TRUE(db.tableDef("Receipt").hasIndex("O_SCHEME"));

    // Drop every index and build them again, as the re-index commands do.
    TableDef td = db.tableDef("Receipt");
    auto n = td.indexes().size();
    // The list shrinks with each deletion, so the count is taken beforehand and the first entry is
    // removed each time. Stepping through by i would pass over entries and run off the end.
    for (std::size_t i = 0; i < n; ++i) td.deleteIndex(td.indexes()[0].name());
    EXPECT_TRUE(db.tableDef("Receipt").indexes().empty());
    addIndex(td, "O_SCHEME", "+Scheme;-Num", true, true);
    addIndex(td, "O_NUM", "Num", false, false);
    auto again = db.tableDef("Receipt").indexes();
    ASSERT_EQ(again.size(), 2u);
    // The name differs from O_NUM only in case, which still counts as the same index.
    expectError(err::IndexExists, [&] { addIndex(td, "o_num", "Num", false, false); });
}

TEST_F(Tables, UniqueIndexOnExistingDuplicatesIsRefused)
{
    db.execute("INSERT INTO Receipt (Scheme, Num) VALUES (?, ?)", opt::FailOnError, {Variant("A"), Variant(1)});
    // The two rows differ in Scheme, so the primary key accepts them, but they share Num 1, and
    // that is what the new index must trip over.
    db.execute("INSERT INTO Receipt (Scheme, Num) VALUES (?, ?)", opt::FailOnError, {Variant("B"), Variant(1)});
    TableDef td = db.tableDef("Receipt");
    expectError(err::DuplicateKey, [&] { addIndex(td, "O_NUMU", "Num", false, true); });
    // The failed build must leave no trace in a definition fetched afresh.
    EXPECT_FALSE(db.tableDef("Receipt").hasIndex("O_NUMU"));
}

TEST_F(Tables, AddFieldKeepsRowsAndRenameAndCopyKeepTypes)
{
    db.execute("INSERT INTO Receipt (Scheme, Amount) VALUES (?, ?)", 0, {Variant("A"), Variant(Currency::fromWhole(5))});
    TableDef td = db.tableDef("Receipt");
    addField(td, "Extra", DataType::Date);
    EXPECT_EQ(db.tableDef("Receipt").field("Extra").type(), DataType::Date);
    EXPECT_EQ(td.recordCount(), 1);

    db.copyTable("Receipt", "Receipt2");
    TableDef copy = db.tableDef("Receipt2");
    EXPECT_EQ(copy.field("Amount").type(), DataType::Currency);
    EXPECT_EQ(copy.field("Scheme").size(), 5);
    EXPECT_EQ(copy.recordCount(), 1);
    // A copy takes over the fields with their types and sizes and the rows, but no indexes.
    EXPECT_TRUE(copy.indexes().empty());

    copy.setName("Renamed");
    EXPECT_FALSE(db.hasTable("Receipt2"));
    Recordset rs = db.openRecordset("SELECT Amount FROM Renamed", RecordsetType::Snapshot);
    // The amount still reads as Currency through a query on the new name, so the field types have
    // to follow the rename.
    EXPECT_EQ(rs["Amount"], Variant(Currency::fromWhole(5)));
    // The target differs from Renamed only in case and is refused as already there.
    expectError(err::TableExists, [&] { db.copyTable("Receipt", "renamed"); });
}

TEST_F(Tables, PropertiesAndMissingObjects)
{
    EXPECT_FALSE(db.hasProperty("VersionNo"));
    db.setProperty("VersionNo", Variant(12));
    db.setProperty("Label", Variant("x"));
    // Reopening shows that the properties were kept in the file; they are then found in another
    // spelling.
    db.close();
    db = ws.openDatabase(path("data.qdw"));
    EXPECT_EQ(db.property("versionno"), Variant(12));
    EXPECT_EQ(db.property("Label"), Variant("x"));
    expectError(3270, [&] { db.property("Nope"); });
    expectError(err::ItemNotFoundInCollection, [&] { db.tableDef("Nope"); });
    // The whole sequence is wrapped, so the test does not fix which of its steps reports the clash
    // with Receipt.
    expectError(err::TableExists, [&] {
        TableDef td = db.createTableDef("receipt");
        addField(td, "X", DataType::Long);
        db.appendTableDef(td);
    });
    // Opening must not create a missing file, and creating, on the next line, must not replace one
    // that exists.
    expectError(err::FileNotFound, [&] { ws.openDatabase(path("missing.qdw")); });
    expectError(3204, [&] { ws.createDatabase(path("data.qdw")); });
}

}  // namespace
