// Record count, table and index tests, and the opening of the rates database.

#include "creation_fixture.h"
#include "service_doubles.h"

#include <kd/data/db_helpers.h>
#include <kd/data/schema.h>

#include <fstream>

namespace kd::data::testing {
namespace {

using T = dao::DataType;

// Checks the small database helpers on a scratch file whose AGENT table holds the numbers 1 to 3.
// A fake message service collects the title of every message shown, so a test can tell an error
// reported to the user from one passed over silently. The base fixture supplies the folders and
// path globals, so its set-up runs first and its tear-down last.
class DbHelpersTest : public CreationTest {
protected:
    void SetUp() override {
        CreationTest::SetUp();
        db = ws().createDatabase(root + "/data/h.QDW");
        appendTable(db, TableDesc{"AGENT", {Fld("Agnt_Sno", T::Integer)}, {}, {}});
        for (int i = 1; i <= 3; ++i)
            db.execute("INSERT INTO AGENT (Agnt_Sno) VALUES (?)", dao::opt::None, {i});
        kd::data::userMessages().provide(std::make_shared<kd::test::FakeMessages>([this](const std::string& title, const std::string&) { messages.push_back(title); }));
    }
    void TearDown() override {
        // The fake holds a pointer to this fixture, so it is withdrawn before the fixture goes
        // away.
        kd::data::userMessages().clear();
        if (db.isOpen()) db.close();
        CreationTest::TearDown();
    }
    dao::Database db;
    std::vector<std::string> messages;
};

TEST(ColumnValues, NullAndEmptyReadAsNothingAndADayLosesItsTime)
{
    EXPECT_EQ(curOf(dao::Variant(dao::Null)), dao::Currency());
    EXPECT_EQ(curOf(dao::Variant()), dao::Currency());
    EXPECT_EQ(curOf(dao::Variant(*dao::Currency::parse("1250.75"))), *dao::Currency::parse("1250.75"));
    EXPECT_TRUE(dateOf(dao::Variant(dao::Null)).isZero());
    EXPECT_TRUE(dateOf(dao::Variant()).isZero());
    // The time of 10:30 is dropped, leaving a value equal to the bare day.
    EXPECT_EQ(dateOf(dao::Variant(dao::Date::fromYmdHms(2024, 6, 3, 10, 30, 0))), dao::Date::fromYmd(2024, 6, 3));
    EXPECT_EQ(longOf(dao::Variant(dao::Null)), 0);
    // Close to the 32-bit limit of 2147483647, so any narrower conversion on the way would show.
    EXPECT_EQ(longOf(dao::Variant(std::int32_t{2000000001})), 2000000001);
    EXPECT_EQ(textOf(dao::Variant(dao::Null)), "");
    EXPECT_EQ(textOf(dao::Variant(std::string("Civil Lines"))), "Civil Lines");
}

TEST_F(DbHelpersTest, RecordCountEndsOnTheLastRecord) {
    dao::Recordset rs = db.openRecordset("SELECT Agnt_Sno FROM AGENT ORDER BY Agnt_Sno");
    EXPECT_EQ(ComnConvZenw::RecordCount(rs), 3);
    // Counting moves the recordset to its last record and leaves it there; callers that need their
    // old position must restore it themselves.
    EXPECT_EQ(rs["Agnt_Sno"].toLong(), 3);
    rs.movePrevious();
    EXPECT_EQ(rs["Agnt_Sno"].toLong(), 2);
    // Positioned after the last record: stepped back, then counted.
    rs.moveLast();
    rs.moveNext();
    ASSERT_TRUE(rs.eof());
    EXPECT_EQ(ComnConvZenw::RecordCount(rs), 3);
    EXPECT_EQ(rs["Agnt_Sno"].toLong(), 3);
    rs.close();

    dao::Recordset none = db.openRecordset("SELECT * FROM AGENT WHERE Agnt_Sno > 9");
    // An empty recordset has no record to move to, yet it counts as zero without a message.
    EXPECT_EQ(ComnConvZenw::RecordCount(none), 0);
    EXPECT_TRUE(none.bof() && none.eof());
    none.close();
    EXPECT_TRUE(messages.empty());
}

TEST_F(DbHelpersTest, RecordCountOnAForwardOnlyRecordsetShowsTheErrorAndCountsZero) {
    dao::Recordset rs = db.openRecordset("SELECT Agnt_Sno FROM AGENT", dao::RecordsetType::ForwardOnly);
    // A forward-only recordset cannot be moved about as counting requires. The helper catches the
    // error, shows it and returns 0, so a zero alone does not prove that the recordset is empty.
    EXPECT_EQ(ComnConvZenw::RecordCount(rs), 0);
    EXPECT_EQ(messages, std::vector<std::string>{"KALVO DUNET"});
    rs.close();
}

TEST_F(DbHelpersTest, TableAndIndexTests) {
    EXPECT_TRUE(ComnConvZenw::TableExists(db, "agent"));
    // One letter longer than the real name, so a match on the beginning would be caught.
    EXPECT_FALSE(ComnConvZenw::TableExists(db, "AGENTS"));
    db.execute("CREATE TABLE Made_By_Sql (X INTEGER)");
    EXPECT_TRUE(ComnConvZenw::TableExists(db, "MADE_BY_SQL"));
    dao::Database other = ws().createDatabase(root + "/data/l.QDW");
    // A linked table has only its definition in this file, with the rows in the other database,
    // and must still count as existing.
    other.appendTableDef(other.createTableDef("Linked", 0, "AGENT", ";DATABASE=" + db.name()));
    EXPECT_TRUE(ComnConvZenw::TableExists(other, "LINKED"));
    other.close();

    dao::TableDef def = db.tableDef("AGENT");
    EXPECT_FALSE(ComnConvZenw::IndexExists(def, "O_AGNT_SNO"));
    appendIndexes(def, {Idx("O_AGNT_SNO", "Agnt_Sno", false, false)});
    EXPECT_TRUE(ComnConvZenw::IndexExists(def, "o_agnt_sno"));
}

TEST_F(DbHelpersTest, RatesDatabaseOpensWhenPresentAndStaysUnsetOtherwise) {
    // The fixture sets the path of the rates file but creates no file, so this is the missing-file
    // case.
    ComnConvZenw::OpenRatesDatabase();
    EXPECT_FALSE(gdbRates);

    dao::Database rates = ws().createDatabase(gsRatesFile);
    rates.close();
    // Leaves the file read-only; opening it has to give the owner write permission back, which is
    // checked below.
    std::filesystem::permissions(gsRatesFile, std::filesystem::perms::owner_read);
    ComnConvZenw::OpenRatesDatabase();
    ASSERT_TRUE(gdbRates);
    EXPECT_TRUE(gdbRates.isOpen());
    EXPECT_NE(std::filesystem::status(gsRatesFile).permissions() & std::filesystem::perms::owner_write,
              std::filesystem::perms::none);
    gdbRates.close();
    // Resets the global, so that the last check sees the result of the next call and not the
    // earlier handle.
    gdbRates = dao::Database();

    // Not a database at all: silent, unset.
    std::ofstream(gsRatesFile, std::ios::binary | std::ios::trunc) << "not a database";
    ComnConvZenw::OpenRatesDatabase();
    EXPECT_FALSE(gdbRates && gdbRates.isOpen());
    EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace kd::data::testing
