// The error log line, the field and table tests, the index removal and the
// row copy used by the rebuilding upgrade steps.

#include "schema_fixture.h"

#include <dao/clock.h>

#include <QRegularExpression>

#include <filesystem>

namespace kd::data::testing {
namespace {

// Runs the helpers of the upgrade steps against a real data file: the log writer and its message,
// the field and table lookups, the index removal and the row copy. A test starts from the base
// fixture's empty Test.QDW and fresh folder, builds what it needs with buildTable, calls one
// helper and then reads the file or the log back. Since both are new per test, log lines are
// counted from zero and names such as Src and Dst can be used again.
class SchemaHelpersTest : public SchemaTest {};

TEST_F(SchemaHelpersTest, LogLinesAreQuotedWithDateAndTimeInCallingOrder) {
    // The clock is pinned before the first write so that the stamp is known. The 29th of February
    // also settles the order of day and month, as 29 can't be a month.
    const dao::ClockScope clock(dao::Date::fromYmdHms(2028, 2, 29, 15, 4, 5));
    EXPECT_TRUE(logLines().empty());
    EXPECT_TRUE(modLic_Conv::WriteErrLog("3010 : Table 'X' already exists. : Receipt"));
    EXPECT_TRUE(modLic_Conv::WriteErrLog("second"));
    const auto lines = logLines();
    ASSERT_EQ(lines.size(), 2u);
    // The \r is part of the pattern because logLines reads in binary and getline takes off only
    // the \n, so a line ended by CR LF keeps its CR.
    const QRegularExpression form(R"re(^"(.*), Date:(\d\d/\d\d/\d{4}),(\d\d:\d\d:\d\d)"\r$)re");
    auto m1 = form.match(QString::fromStdString(lines[0]));
    ASSERT_TRUE(m1.hasMatch()) << lines[0];
    EXPECT_EQ(m1.captured(1).toStdString(), "3010 : Table 'X' already exists. : Receipt");
    EXPECT_EQ(m1.captured(2).toStdString(), "29/02/2028");
    EXPECT_TRUE(m1.captured(3).startsWith("15:04:")) << m1.captured(3).toStdString();  // a 24-hour time
    auto m2 = form.match(QString::fromStdString(lines[1]));
    ASSERT_TRUE(m2.hasMatch()) << lines[1];
    EXPECT_EQ(m2.captured(1).toStdString(), "second");
}

TEST_F(SchemaHelpersTest, ReadOnlyLogStillTakesTheLine) {
    ASSERT_TRUE(modLic_Conv::WriteErrLog("first"));
    namespace fs = std::filesystem;
    // Only the write bits go, so logLines can still read the file. Two lines afterwards mean the
    // second was added to the first and did not replace it.
    fs::permissions(errLogPath(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_TRUE(modLic_Conv::WriteErrLog("after"));
    EXPECT_EQ(logLines().size(), 2u);
}

TEST_F(SchemaHelpersTest, LogMessageIsNumberDescriptionAndLabel) {
    bool raised = false;
    try {
        dao::raise(dao::err::TableExists, "test", "Receipt");
    } catch (const dao::Error& e) {
        raised = true;
        EXPECT_EQ(errLogMessage(e, " : Receipt"), "3010 : " + e.description() + " : Receipt");
    }
    // The comparison sits in the catch block, so without this flag a raise that returned normally
    // would pass.
    EXPECT_TRUE(raised);
}

TEST_F(SchemaHelpersTest, FieldExistsIgnoresCaseOnly) {
    ASSERT_TRUE(
        buildTable(db, TableDesc{"T", {Text("Order_Code", 5), Fld("N", dao::DataType::Long)}, {}, " : T"}));
    const dao::TableDef td = db.tableDef("T");
    // The last two are near misses: a trailing blank is not trimmed, and the beginning of a name
    // is not enough.
    const std::pair<const char*, bool> cases[] = {{"Order_Code", true},
                                                  {"ORDER_CODE", true},
                                                  {"order_code", true},
                                                  {"Order_Code ", false},
                                                  {"Order", false}};
    for (const auto& [name, found] : cases) EXPECT_EQ(modLic_Conv::FieldExists(td, name), found) << name;
    // This definition is created but not appended and has no fields; the lookup has to answer
    // false, not raise.
    dao::TableDef empty = db.createTableDef("Empty");
    EXPECT_FALSE(modLic_Conv::FieldExists(empty, "Order_Code"));
}

TEST_F(SchemaHelpersTest, DropAllIndexesLeavesNone) {
    // Three indexes catch a removal that walks by rising position: deleting number 0 moves O_B
    // into its place, the next step deletes O_AB at number 1, and O_B stays behind.
    ASSERT_TRUE(buildTable(db, TableDesc{"Three",
                                         {Fld("A", dao::DataType::Long), Fld("B", dao::DataType::Long)},
                                         {Idx("O_A", "A", true, true), Idx("O_B", "B", false, false),
                                          Idx("O_AB", "A;-B", false, false)},
                                         " : Three"}));
    ASSERT_TRUE(buildTable(db, TableDesc{"None", {Fld("A", dao::DataType::Long)}, {}, " : None"}));
    // The row shows that the table itself is left alone while its indexes go.
    db.execute("INSERT INTO Three (A, B) VALUES (1, 2)");
    dao::TableDef three = db.tableDef("Three");
    ComnConvZenw::DropAllIndexes(three);
    EXPECT_TRUE(db.tableDef("Three").indexes().empty());
    EXPECT_EQ(rowCount("Three"), 1);
    dao::TableDef none = db.tableDef("None");
    EXPECT_NO_THROW(ComnConvZenw::DropAllIndexes(none));
}

TEST_F(SchemaHelpersTest, TableExistsOpensTheTable) {
    ASSERT_TRUE(buildTable(db, TableDesc{"RD_Main", {Fld("A", dao::DataType::Long)}, {}, ""}));
    EXPECT_TRUE(DBCreate::TableExists(db, "RD_Main"));
    EXPECT_TRUE(DBCreate::TableExists(db, "rd_main"));
    EXPECT_FALSE(DBCreate::TableExists(db, "RD_Tran"));
    // An empty name and a database that was never opened are answered with false too, not with an
    // error.
    EXPECT_FALSE(DBCreate::TableExists(db, ""));
    dao::Database none;
    EXPECT_FALSE(DBCreate::TableExists(none, "RD_Main"));
}

TEST_F(SchemaHelpersTest, CopyTableRowsMatchesFieldsByName) {
    ASSERT_TRUE(buildTable(
        db, TableDesc{"Src",
                      {Fld("Id", dao::DataType::Long), Text("Name", 20), Fld("Gone", dao::DataType::Long)},
                      {},
                      ""}));
    // Dst has other capitals, another order, no Gone and an added Extra. A copy by position would
    // put the Id into NAME.
    ASSERT_TRUE(buildTable(db, TableDesc{"Dst",
                                         {Text("NAME", 20), Fld("Id", dao::DataType::Long),
                                          Fld("Extra", dao::DataType::Currency)},
                                         {},
                                         ""}));
    for (int i = 1; i <= 100; ++i) {
        std::string name = "n";
        name += std::to_string(i);
        db.execute("INSERT INTO Src (Id, Name, Gone) VALUES (?, ?, ?)", dao::opt::None, {i, name, i * 2});
    }
    // Starting at -1 tells a callback that was never called from one called with 0.
    long shownMax = -1, lastValue = -1;
    bool hidden = false;
    DBCreate::CopyProgress progress{[&](long m) { shownMax = m; }, [&](long v) { lastValue = v; },
                                    [&] { hidden = true; }};

    EXPECT_EQ(DBCreate::CopyTableRows(db, "Dst", "Src", progress), 100);
    // The maximum is the source's row count plus 10, here 100 + 10, while the last value reported
    // is the 100 rows themselves.
    EXPECT_EQ(shownMax, 110);
    EXPECT_EQ(lastValue, 100);
    EXPECT_TRUE(hidden);
    EXPECT_EQ(rowCount("Dst"), 100);
    // Row 42 ties the name to its own Id, and Extra stays Null because the source has nothing for
    // it.
    dao::Recordset rs = db.openRecordset("SELECT * FROM Dst WHERE Id = 42", dao::RecordsetType::Snapshot);
    EXPECT_EQ(rs["NAME"].toString(), "n42");
    EXPECT_TRUE(rs["Extra"].isNull());
    rs.close();
}

TEST_F(SchemaHelpersTest, CopyTableRowsSkipsWhatTheTargetRefuses) {
    ASSERT_TRUE(buildTable(
        db, TableDesc{"Src",
                      {Fld("Id", dao::DataType::Long), Text("Name", 20), Fld("Qty", dao::DataType::Long)},
                      {},
                      ""}));
    TableDesc dst{"Dst",
                  {Fld("Id", dao::DataType::Long), Text("Name", 3), Fld("Qty", dao::DataType::Integer)},
                  {Idx("O_ID", "Id", true, true)},
                  ""};
    // The default marks a quantity that was left out. 70000 is above Integer's 32767, so row 3
    // must end with -1, not with the 4464 that cutting it to 16 bits would give.
    dst.fields[2].defaultValue = dao::Variant(std::int16_t{-1});
    ASSERT_TRUE(buildTable(db, dst));
    const char* rows[] = {
        "1, 'abc', 10",      // copied as it is
        "1, 'dup', 11",      // the key refuses the whole row
        "2, 'toolong', 12",  // the name does not fit: the row without it
        "3, 'xyz', 70000",   // the quantity overflows Integer: the row with its default
        "4, NULL, 13",
    };
    for (const char* r : rows) db.execute(std::string("INSERT INTO Src (Id, Name, Qty) VALUES (") + r + ")");
    long shownMax = -1;
    // The other two callbacks are empty, and the copy has to run without them.
    DBCreate::CopyProgress progress{[&](long m) { shownMax = m; }, {}, {}};
    // The result counts the source rows gone through, not those stored: the refused duplicate is
    // among the 5, though Dst ends with 4.
    EXPECT_EQ(DBCreate::CopyTableRows(db, "Dst", "Src", progress), 5);
    EXPECT_EQ(shownMax, 15);
    dao::Recordset rs =
        db.openRecordset("SELECT Id, Name, Qty FROM Dst ORDER BY Id", dao::RecordsetType::Snapshot);
    std::vector<std::string> copied;
    for (; !rs.eof(); rs.moveNext()) {
        copied.push_back(std::to_string(rs["Id"].toLong()) + ":" +
                         (rs["Name"].isNull() ? "<null>" : rs["Name"].toString()) + ":" +
                         std::to_string(rs["Qty"].toLong()));
    }
    rs.close();
    EXPECT_EQ(copied, (std::vector<std::string>{"1:abc:10", "2:<null>:12", "3:xyz:-1", "4:<null>:13"}));

    // An empty source adds nothing; the bar is shown with 10 and hidden.
    db.execute("DELETE FROM Src");
    long emptyMax = -1;
    bool hidden = false;
    DBCreate::CopyProgress p2{[&](long m) { emptyMax = m; }, {}, [&] { hidden = true; }};
    EXPECT_EQ(DBCreate::CopyTableRows(db, "Dst", "Src", p2), 0);
    EXPECT_EQ(emptyMax, 10);
    EXPECT_TRUE(hidden);
    // The copy adds to the target without emptying it, so the rows of the first run are still
    // there.
    EXPECT_EQ(rowCount("Dst"), 4);
}

}  // namespace
}  // namespace kd::data::testing
