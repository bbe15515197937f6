/*
 * Runs the functions that registerEngineFunctions adds to SQLite by evaluating SQL on a real
 * connection. The fixture opens a new in-memory database for each test, so tables made in one test
 * do not reach another. An expression goes through value(), which has run() prepare and step it,
 * and comes back as its text, "NULL" or "ERR n". Engine errors travel inside SQLite's message
 * text, and engineErrorNumber recovers the number from there.
 */
#include "functions.h"

#include <dao/clock.h>
#include <dao/value.h>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <optional>
#include <string>

namespace {

// An in-memory connection with the engine functions, and a way to read one value.
class SqlFunctionsTest : public ::testing::Test {
protected:
    // The functions belong to one connection, so they are registered after opening and again for
    // each test. A failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
        dao::registerEngineFunctions(db_);
    }
    // sqlite3_close refuses to close while a prepared statement is open, so statements have to be
    // finalized before the test ends.
    void TearDown() override { sqlite3_close(db_); }

    // The defaults describe a statement that gave no row, so such a statement looks the same as
    // one that returned Null. A non-empty error marks failure.
    struct Result {
        int type = SQLITE_NULL;
        std::string text;
        double number = 0;
        std::string error;
    };

    // Steps once and reads the first column of the first row; further rows and columns are
    // ignored.
    Result run(const std::string& sql)
    {
        Result r;
        sqlite3_stmt* st = nullptr;
        // When preparing fails SQLite leaves the statement pointer null, so there is nothing to
        // finalize on this early return.
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            r.error = sqlite3_errmsg(db_);
            return r;
        }
        int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            // The type is read before the number and the text, because those calls may convert the
            // value in place and SQLite leaves the type undefined after a conversion.
            r.type = sqlite3_column_type(st, 0);
            r.number = sqlite3_column_double(st, 0);
            // The text belongs to the statement and disappears with sqlite3_finalize, so it is
            // copied now. The pointer is null for Null, which leaves the text empty.
            if (const unsigned char* t = sqlite3_column_text(st, 0)) r.text = reinterpret_cast<const char*>(t);
        } else if (rc != SQLITE_DONE) {
            // Copied before finalizing, because a later call on the connection can replace the
            // message.
            r.error = sqlite3_errmsg(db_);
        }
        sqlite3_finalize(st);
        return r;
    }

    // The value as text, "NULL" for Null, "ERR n" for an engine error.
    std::string value(const std::string& expr)
    {
        // The argument is simply appended to "select ", so callers can pass more than an
        // expression, such as "count(*) from t where ...".
        Result r = run("select " + expr);
        // Errors come first because the type stays at its Null default after a failure. An error
        // of SQLite's own, such as an unknown function, has no engine number and shows as "ERR 0".
        if (!r.error.empty()) return "ERR " + std::to_string(dao::engineErrorNumber(r.error));
        if (r.type == SQLITE_NULL) return "NULL";
        // SQLite writes a real with a decimal point, so the text also tells the storage type: Val
        // gives "12.0", a real, and CInt gives "2", an integer.
        return r.text;
    }

    // ASSERT returns from this helper alone; the calling test carries on after a failed statement.
    void exec(const std::string& sql) { ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_); }

    sqlite3* db_ = nullptr;
};

struct FunctionCase {
    const char* expr;
    const char* expected;
};

// True is -1, as in IsNull and IsNumeric. CInt, CCur and Round send ties to the even neighbour:
// CCur(0.00025) is 0.0002. InStr ignores case unless told otherwise, while Replace minds it until
// its last argument is 1. Replace with a start returns the text from there on: from position 3
// "abcabc" is "cabc", and without b it is "cac".
TEST_F(SqlFunctionsTest, TextAndNumberFunctions)
{
    // Left, Right and IsNull are keywords of SQLite: queries name them quoted.
    const FunctionCase cases[] = {
        {"Format(1234.5,'0.00')", "1234.50"},
        {"Format(1234567.891,'#,##,##0.00')", "12,34,567.89"},
        {"Format('2010-04-01','dd-mmm-yyyy')", "01-Apr-2010"},
        {"Format('2010-04-01')", "01/04/2010"},
        {"Format(NULL,'0.00')", "NULL"},
        {"IIf(1>0,'a','b')", "a"},
        {"IIf(NULL,'a','b')", "b"},
        {"Nz(NULL,5)", "5"},
        {"Nz(NULL)", ""},
        {"Nz('x',5)", "x"},
        {"\"IsNull\"(NULL)", "-1"},
        {"\"IsNull\"(0)", "0"},
        {"Val('  12abc')", "12.0"},
        {"Val('1,234')", "1.0"},
        {"Str(5)", " 5"},
        {"Str(-5)", "-5"},
        {"Str(NULL)", "NULL"},
        {"\"Left\"('abcdef',2)", "ab"},
        {"\"Left\"('ab',5)", "ab"},
        {"\"Left\"(NULL,2)", "NULL"},
        {"\"Right\"('abcdef',2)", "ef"},
        {"Mid('abcdef',2,3)", "bcd"},
        {"Mid('abcdef',4)", "def"},
        {"Mid('abc',10)", ""},
        {"\"Left\"('\xe0\xa4\x95\xe0\xa4\x96x',1)", "\xe0\xa4\x95"},  // counts characters, not bytes
        {"Len('\xe0\xa4\x95\xe0\xa4\x96x')", "3"},
        {"Len(12345)", "5"},
        {"Len(NULL)", "NULL"},
        {"InStr('abcabc','C')", "3"},
        {"InStr(4,'abcabc','c')", "6"},
        {"InStr(1,'abcabc','C',0)", "0"},
        {"InStr('abc','')", "1"},
        {"InStr('abc','z')", "0"},
        {"InStr(NULL,'z')", "NULL"},
        {"UCase('ab1c')", "AB1C"},
        {"LCase('AbC')", "abc"},
        {"Trim('  a b  ')", "a b"},
        {"CInt(2.5)", "2"},
        {"CInt(3.5)", "4"},
        {"CInt('2.5')", "2"},
        {"CLng(-2.5)", "-2"},
        {"CDbl('1,234.5')", "1234.5"},
        {"CCur(1.23456)", "1.2346"},
        {"CCur(0.00025)", "0.0002"},
        {"CStr(0.1)", "0.1"},
        {"CStr('2010-04-01')", "01/04/2010"},
        {"CDate('01/04/2010')", "2010-04-01"},
        {"CDate(40269.5)", "2010-04-01 12:00:00"},
        {"CDbl('2010-04-01')", "40269.0"},
        {"Int(-2.5)", "-3.0"},
        {"Fix(-2.5)", "-2.0"},
        {"Int(7)", "7"},
        {"Round(2.5)", "2.0"},
        {"Round(3.5)", "4.0"},
        {"Round(0.125,2)", "0.12"},
        {"Round(7)", "7"},
        {"Round(NULL)", "NULL"},
        {"Abs(-3)", "3"},
        {"Sgn(-0.5)", "-1"},
        {"Sgn(0)", "0"},
        {"Space(3)", "   "},
        {"String(3,'ab')", "aaa"},
        {"String(2,65)", "AA"},
        {"StrComp('abc','ABC')", "0"},
        {"StrComp('abc','ABC',0)", "1"},
        {"StrComp('a','b')", "-1"},
        {"IsNumeric('1,234')", "-1"},
        {"IsNumeric('12a')", "0"},
        {"IsNumeric(NULL)", "0"},
        {"IsDate('2010-04-01')", "-1"},
        {"IsDate('31/02/2010')", "0"},
        {"IsDate(40269)", "0"},
        {"Replace('aXbxc','x','-')", "aXb-c"},
        {"Replace('aXbxc','x','-',1,-1,1)", "a-b-c"},
        {"Replace('aXbxcx','x','-',1,1,1)", "a-bxcx"},
        {"Replace('abcabc','b','',3)", "cac"},
        {"Chr(65)", "A"},
        {"Asc('A')", "65"},
    };
    for (const auto& c : cases) EXPECT_EQ(value(c.expr), c.expected) << c.expr;
}

// upper, lower and LIKE fold every letter, not only ASCII ones.
TEST_F(SqlFunctionsTest, CaseIsFoldedForEveryLetter)
{
    // Case is folded but accents are kept, so "Jürgen" does not match "JURGEN". An underscore
    // stands for one character, not one byte, which is why a single "_" matches "é". After ESCAPE
    // '!' the sequence "!%" means a literal percent sign.
    const FunctionCase cases[] = {
        {"upper('josé pereira')", "JOSÉ PEREIRA"},
        {"lower('MÜLLER')", "müller"},
        {"upper('ωμέγα')", "ΩΜΈΓΑ"},
        {"lower('ИВАН')", "иван"},
        {"UCase('çé')", "ÇÉ"},
        {"LCase('ĞÜŞ')", "ğüş"},
        {"upper(NULL)", "NULL"},
        {"upper(12)", "12"},
        {"'JOSÉ PEREIRA' LIKE 'josé%'", "1"},
        {"'josé pereira' LIKE '%PEREIRA'", "1"},
        {"'Jürgen' LIKE 'JÜRGEN'", "1"},
        {"'Jürgen' LIKE 'JURGEN'", "0"},
        {"'ΑΛΦΑ' LIKE 'άλφα'", "0"},
        {"'ΆΛΦΑ' LIKE 'άλφα'", "1"},
        {"'Иван Петров' LIKE '%петр%'", "1"},
        {"'Иван' LIKE 'и_ан'", "1"},
        {"'Иван' LIKE 'и_н'", "0"},
        {"'é' LIKE '_'", "1"},
        {"'abc' LIKE 'a%c%'", "1"},
        {"'abc' LIKE '%b'", "0"},
        {"'a%c' LIKE 'A!%C' ESCAPE '!'", "1"},
        {"'abc' LIKE 'a!%c' ESCAPE '!'", "0"},
        {"NULL LIKE 'a'", "NULL"},
        {"'a' LIKE NULL", "NULL"},
    };
    for (const FunctionCase& c : cases) EXPECT_EQ(value(c.expr), c.expected) << c.expr;
    // SQLite's NOCASE folds ASCII letters alone, so the matches on accented and Cyrillic names
    // below have to come from the registered functions. "JOSE PERES" is there to prove that é is
    // not treated as e.
    exec("CREATE TABLE t (name TEXT COLLATE NOCASE)");
    exec("INSERT INTO t VALUES ('JOSÉ PEREIRA'), ('JOSE PERES'), ('ЁЛКИН'), ('Émile')");
    EXPECT_EQ(value("group_concat(name, '|') FROM (SELECT name FROM t WHERE name LIKE 'josé%' ORDER BY name)"),
              "JOSÉ PEREIRA");
    EXPECT_EQ(value("count(*) FROM t WHERE upper(name) = upper('ёлкин')"), "1");
    EXPECT_EQ(value("count(*) FROM t WHERE lower(name) LIKE 'é%'"), "1");
}

TEST_F(SqlFunctionsTest, DateFunctions)
{
    // Dates come back as ISO text, with the time left out at midnight. DateSerial carries values
    // out of range: month 13 of 2011 is January 2012 and day 0 of March is the last of February.
    // Year, Month and Day on text must reject impossible dates with error 13, while leap days,
    // leading spaces and dates before 1900 are accepted.
    const FunctionCase cases[] = {
        {"DateAdd('m',1,'2011-01-31')", "2011-02-28"},
        {"DateAdd('m',1,'2012-01-31')", "2012-02-29"},
        {"DateAdd('d',-1,'2011-03-01')", "2011-02-28"},
        {"DateAdd('yyyy',1,'2012-02-29 10:30:00')", "2013-02-28 10:30:00"},
        {"DateAdd('d',1,40269)", "2010-04-02"},
        {"DateAdd('d',1,NULL)", "NULL"},
        {"DateDiff('d','2010-12-31','2011-01-01')", "1"},
        {"DateDiff('m','2011-01-31','2011-02-01')", "1"},
        {"DateDiff('yyyy','2011-01-31','2009-02-01')", "-2"},
        {"DatePart('q','2010-04-01')", "2"},
        {"DatePart('w','2010-04-01',2)", "4"},
        {"DateSerial(2011,13,1)", "2012-01-01"},
        {"DateSerial(2011,3,0)", "2011-02-28"},
        {"DateValue('2010-04-01 13:45:00')", "2010-04-01"},
        {"DateValue('01/04/2010')", "2010-04-01"},
        {"Year('2010-04-01')", "2010"},
        {"Month('2010-04-01')", "4"},
        {"Day('2010-04-01 23:59:59')", "1"},
        {"Year(40269)", "2010"},
        {"Year(NULL)", "NULL"},
        {"Weekday('2010-04-01')", "5"},
        {"Weekday('2010-04-04')", "1"},
        {"Hour('2010-04-01 13:45:30')", "13"},
        {"Year('1899-12-30')", "1899"},
        {"Year('2024-02-29')", "2024"},
        {"Month('2024-02-29')", "2"},
        {"Day('2024-02-29')", "29"},
        {"Month('2023-12-31')", "12"},
        {"Day('0100-01-01')", "1"},
        {"Year('2023-02-29')", "ERR 13"},
        {"Month('2023-13-01')", "ERR 13"},
        {"Day(' 2023-01-05')", "5"},
        {"DateValue(' 12:00:00 AM ')", "1899-12-30"},  // the program's text for the zero date
        {"CDate('12:00:00 AM')", "1899-12-30"},
        {"CStr('1899-12-30')", "12:00:00 AM"},
    };
    for (const auto& c : cases) EXPECT_EQ(value(c.expr), c.expected) << c.expr;

    // Date() and Now() read the program's clock.
    const dao::ClockScope clock(dao::Date::fromYmdHms(2028, 2, 29, 16, 45, 0));
    EXPECT_EQ(value("Date()"), "2028-02-29");
    // Compared up to the minute, so the seconds of Now() play no part.
    EXPECT_EQ(value("Now()").substr(0, 16), "2028-02-29 16:45");
}

TEST_F(SqlFunctionsTest, EngineErrorsCarryTheirNumbers)
{
    // 13 is a type mismatch, 6 an overflow, 94 a Null where a value is needed and 5 a bad
    // argument. CInt has a 16-bit range, so 40000 overflows. Space and String refuse huge lengths
    // with 6.
    const FunctionCase cases[] = {
        {"CInt('abc')", "ERR 13"},
        {"CInt(40000)", "ERR 6"},
        {"CInt(NULL)", "ERR 94"},
        {"CStr(NULL)", "ERR 94"},
        {"Val(NULL)", "ERR 94"},
        {"CDate('next week')", "ERR 13"},
        {"\"Left\"('abc',-1)", "ERR 5"},
        {"Mid('abc',0)", "ERR 5"},
        {"DateAdd('x',1,'2010-01-01')", "ERR 5"},
        {"DateAdd('yyyy',1,'9999-06-01')", "ERR 6"},
        {"DateSerial(10000,1,1)", "ERR 6"},
        {"Space(2000000000)", "ERR 6"},
        {"String(2000000000,'x')", "ERR 6"},
    };
    for (const auto& c : cases) EXPECT_EQ(value(c.expr), c.expected) << c.expr;

    // run() is used here because value() keeps just the number, and the description has to be
    // taken from the raw message.
    Result r = run("select CInt('abc')");
    EXPECT_EQ(dao::engineErrorDescription(r.error), "Type mismatch");
    EXPECT_EQ(dao::engineErrorNumber("no such function: Foo"), 0);
}

TEST_F(SqlFunctionsTest, WorksOverStoredRowsAndIndexes)
{
    exec("create table Deposits(Id integer primary key, Opened text, Amount real, Active integer)");
    // Row 2 has no amount and row 3 no date, so the query below meets Null in both the money and
    // the date functions. One month after 31 March is clamped to 30 April.
    exec("insert into Deposits values (1,'2011-01-31',1234567.891,-1),(2,'2011-03-31',NULL,0),(3,NULL,2.5,-1)");
    // Deterministic functions may stand in an index expression.
    exec("create index DepositsMonth on Deposits(Month(Opened))");

    sqlite3_stmt* st = nullptr;
    // Prepared by hand because run() reads a single value and this check needs three rows of three
    // columns.
    ASSERT_EQ(sqlite3_prepare_v2(db_,
                                 "select Id, DateAdd('m',1,Opened), Format(Nz(Amount,0),'##,##,##0.00'), IIf(Active,'Y','N') "
                                 "from Deposits order by Id",
                                 -1, &st, nullptr),
              SQLITE_OK);
    // nullptr stands for an expected Null, which sqlite3_column_text reports as a null pointer.
    const char* expected[3][3] = {
        {"2011-02-28", "12,34,567.89", "Y"},
        {"2011-04-30", "0.00", "N"},
        {nullptr, "2.50", "Y"},
    };
    int row = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        // Keeps an unexpected fourth row from reading past the table; the count after the loop
        // catches too few rows.
        ASSERT_LT(row, 3);
        for (int col = 0; col < 3; ++col) {
            // Column 0 is the Id, so the expected columns start at 1.
            const unsigned char* t = sqlite3_column_text(st, col + 1);
            if (expected[row][col] == nullptr) EXPECT_EQ(t, nullptr);
            else EXPECT_STREQ(reinterpret_cast<const char*>(t), expected[row][col]) << row << "," << col;
        }
        ++row;
    }
    sqlite3_finalize(st);
    EXPECT_EQ(row, 3);
    // Month of a Null date is Null, which equals nothing, so row 3 is left out and just the 31
    // March row counts.
    EXPECT_EQ(value("count(*) from Deposits where Month(Opened) = 3"), "1");
}

}  // namespace
