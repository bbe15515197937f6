// The daily collection ledger's kept totals: every kind of write to the
// accounts and their rows moves them to what the ledger lists, from this
// program or another, and a file that lost a part is made whole again.

#include "schema_fixture.h"

#include <kd/data/holder_marks.h>
#include <kd/data/ledger_totals.h>
#include <kd/data/scheme_tables.h>

#include <testsupport/other_desk.h>
#include <testsupport/table_rows.h>

#include <dao/clock.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kd::data::testing {
namespace {

struct Figures {
    long accounts;
    const char *opening, *deposits, *withdrawals;
};

class LedgerTotalsTest : public SchemaTest {
protected:
    void SetUp() override {
        SchemaTest::SetUp();
        ASSERT_TRUE(DBCreate::CreateTblDlyRD_Main(db));
        ASSERT_TRUE(DBCreate::CreateTblDlyRD_Tran(db));
        // Two accounts of agent 1 (one with no forced day), one of agent 2.
        account(1, 1, 11, "2025-04-01", "1000");
        account(2, 1, 12, nullptr, nullptr);
        account(3, 2, 13, "2025-06-01", "250.5");
        row(1, 1, 1, "2025-03-31", "100");  // before the forced day
        row(2, 1, 1, "2025-04-01", "200");  // on it
        row(3, 1, 5, "2025-05-10", "50");
        row(4, 1, 1, nullptr, "0");  // a due not yet paid
        row(5, 2, 1, "2024-01-15", "300");
        row(6, 2, 1, "2025-02-01", "25.25");
        row(7, 3, 1, "2025-06-01", "400");
        row(8, 3, 5, "2025-05-31", "10");  // before the forced day
        agency = openNew("Agent.QDW");
        agency.execute("CREATE TABLE INDIVIDUAL (Indv_Sno INTEGER, Indv_NmPst TEXT)", dao::opt::FailOnError);
        for (int client : {11, 12, 13, 14})
            agency.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_NmPst) VALUES (?, 'X')", dao::opt::FailOnError,
                           {client});
        for (const HolderMarkedTable& t : schemeHolderMarkedTables()) AddHolderMark(db, t);
        AddDlyRDLedgerTotals(db);
    }
    void TearDown() override {
        if (agency && agency.isOpen()) agency.close();
        SchemaTest::TearDown();
    }

    void sql(const std::string& s) { db.execute(s, dao::opt::FailOnError); }
    static std::string text(const char* v) { return v ? "'" + std::string(v) + "'" : "NULL"; }
    void account(int id, int agent, int client, const char* forced, const char* amount) {
        sql("INSERT INTO DlyRD_Main (Agnt_Sno, DlyRD_IdNo, Indv_Sno, ForceOB_Date, ForceOB_Amt) VALUES (" +
            std::to_string(agent) + ", " + std::to_string(id) + ", " + std::to_string(client) + ", " + text(forced) +
            ", " + (amount ? amount : "NULL") + ")");
    }
    void row(int tran, int id, int type, const char* date, const char* amount) {
        sql("INSERT INTO DlyRD_Tran (DlyRD_IdNo, Tran_Idno, Tran_Type, Tran_Date, Tran_Amt) VALUES (" +
            std::to_string(id) + ", " + std::to_string(tran) + ", " + std::to_string(type) + ", " + text(date) + ", " +
            amount + ")");
    }

    std::optional<DlyRDLedgerTotals> kept(std::optional<std::int32_t> agent = std::nullopt) {
        return keptDlyRDLedgerTotals(db, agency.name(), agent);
    }
    // The financial year opening in April of `year`.
    std::optional<DlyRDLedgerTotals> keptYear(int year, std::optional<std::int32_t> agent = std::nullopt) {
        return keptDlyRDLedgerTotals(db, agency.name(), agent, year);
    }
    static void expect(const std::optional<DlyRDLedgerTotals>& got, const Figures& want) {
        ASSERT_TRUE(got);
        EXPECT_EQ(got->accounts, want.accounts);
        EXPECT_EQ(got->opening, *dao::Currency::parse(want.opening));
        EXPECT_EQ(got->deposits, *dao::Currency::parse(want.deposits));
        EXPECT_EQ(got->withdrawals, *dao::Currency::parse(want.withdrawals));
    }

    dao::Database agency;
    // Today in the year 2025 - 2026: the totals keep it and the next.
    const dao::ClockScope clock_{dao::Date::fromYmd(2025, 12, 15)};
};

TEST_F(LedgerTotalsTest, EveryWriteMovesTheTotalsToWhatTheLedgerLists) {
    expect(kept(), {3, "1250.50", "925.25", "50.00"});
    struct Step {
        const char* what;
        std::string sql;
        Figures after;
    };
    const Step steps[] = {
        {"an amount changed", "UPDATE DlyRD_Tran SET Tran_Amt = 150 WHERE Tran_Idno = 2", {3, "1250.50", "875.25", "50.00"}},
        {"a row moved onto the counted days", "UPDATE DlyRD_Tran SET Tran_Date = '2025-04-02' WHERE Tran_Idno = 1",
         {3, "1250.50", "975.25", "50.00"}},
        {"the forced day moved past a row",
         "UPDATE DlyRD_Main SET ForceOB_Date = '2025-04-02' WHERE DlyRD_IdNo = 1", {3, "1250.50", "825.25", "50.00"}},
        {"the forced balance changed", "UPDATE DlyRD_Main SET ForceOB_Amt = 900 WHERE DlyRD_IdNo = 1",
         {3, "1150.50", "825.25", "50.00"}},
        {"a due paid", "UPDATE DlyRD_Tran SET Tran_Date = '2025-06-05', Tran_Amt = 100 WHERE Tran_Idno = 4",
         {3, "1150.50", "925.25", "50.00"}},
        {"a deposit made a withdrawal", "UPDATE DlyRD_Tran SET Tran_Type = 5 WHERE Tran_Idno = 7",
         {3, "1150.50", "525.25", "450.00"}},
        {"an account moved to another agent", "UPDATE DlyRD_Main SET Agnt_Sno = 1 WHERE DlyRD_IdNo = 3",
         {3, "1150.50", "525.25", "450.00"}},
        {"a row deleted", "DELETE FROM DlyRD_Tran WHERE Tran_Idno = 5", {3, "1150.50", "225.25", "450.00"}},
        // Two accounts of one id each list the id's rows.
        {"a second account of the same id",
         "INSERT INTO DlyRD_Main (Agnt_Sno, DlyRD_IdNo, Indv_Sno) VALUES (1, 2, 12)", {4, "1150.50", "250.50", "450.00"}},
        {"a row of that id, counted on both",
         "INSERT INTO DlyRD_Tran (DlyRD_IdNo, Tran_Idno, Tran_Type, Tran_Date, Tran_Amt) VALUES (2, 9, 5, '2025-07-01', 5)",
         {4, "1150.50", "250.50", "460.00"}},
        {"the second account deleted",
         "DELETE FROM DlyRD_Main WHERE rowid = (SELECT max(rowid) FROM DlyRD_Main WHERE DlyRD_IdNo = 2)",
         {3, "1150.50", "225.25", "455.00"}},
        {"an account without an id",
         "INSERT INTO DlyRD_Main (Agnt_Sno, Indv_Sno, ForceOB_Date, ForceOB_Amt) VALUES (1, 14, '2025-01-01', 10)",
         {4, "1160.50", "225.25", "455.00"}},
        // Its rows stay in the file, listed by no account.
        {"an account deleted", "DELETE FROM DlyRD_Main WHERE DlyRD_IdNo = 1", {3, "260.50", "25.25", "405.00"}},
        {"an account made again over the rows left, with no forced day",
         "INSERT INTO DlyRD_Main (Agnt_Sno, DlyRD_IdNo, Indv_Sno) VALUES (2, 1, 11)", {4, "260.50", "375.25", "455.00"}},
        {"a row of a kind the ledger does not sum",
         "INSERT INTO DlyRD_Tran (DlyRD_IdNo, Tran_Idno, Tran_Type, Tran_Date, Tran_Amt) VALUES (1, 10, 3, '2025-07-01', 70)",
         {4, "260.50", "375.25", "455.00"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        sql(s.sql);
        expect(kept(), s.after);
    }
    expect(kept(1), {3, "260.50", "25.25", "405.00"});
    expect(kept(2), {1, "0.00", "350.00", "50.00"});
    expect(kept(7), {0, "0.00", "0.00", "0.00"});
}

TEST_F(LedgerTotalsTest, AccountsWhoseClientIsGoneAreLeftOut) {
    agency.execute("DELETE FROM INDIVIDUAL WHERE Indv_Sno = 13", dao::opt::FailOnError);
    expect(kept(), {2, "1000.00", "525.25", "50.00"});
    expect(kept(2), {0, "0.00", "0.00", "0.00"});
    sql("INSERT INTO DlyRD_Main (Agnt_Sno, Indv_Sno, ForceOB_Amt) VALUES (1, 14, 10)");
    expect(kept(), {3, "1010.00", "525.25", "50.00"});
    agency.execute("DELETE FROM INDIVIDUAL WHERE Indv_Sno = 14", dao::opt::FailOnError);
    expect(kept(), {2, "1000.00", "525.25", "50.00"});
    // A client back lists the account again.
    agency.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_NmPst) VALUES (13, 'X')", dao::opt::FailOnError);
    expect(kept(), {3, "1250.50", "925.25", "50.00"});
}

TEST_F(LedgerTotalsTest, AWriteRolledBackTakesItsMoveBack) {
    EXPECT_THROW(dao::inTransaction(db.workspace(),
                                    [&] {
                                        row(20, 2, 1, "2025-08-01", "999");
                                        sql("DELETE FROM DlyRD_Main WHERE DlyRD_IdNo = 3");
                                        throw std::runtime_error("the posting failed");
                                    }),
                 std::runtime_error);
    expect(kept(), {3, "1250.50", "925.25", "50.00"});
}

TEST_F(LedgerTotalsTest, AnotherProgramsWritesMoveThemToo) {
    const std::string file = db.name();
    db.close();
    ASSERT_EQ(kd::test::otherDeskWrites(
                  file, "INSERT INTO DlyRD_Tran (DlyRD_IdNo, Tran_Idno, Tran_Type, Tran_Date, Tran_Amt) "
                        "VALUES (3, 30, 5, '2025-09-01', 20.75)"),
              "");
    db = dao::Engine::instance().defaultWorkspace().openDatabase(file);
    expect(kept(), {3, "1250.50", "925.25", "70.75"});
}

// Another tool writing a row over one of its rowid puts that one out with
// no delete trigger fired (unless it asked for recursive triggers): the
// totals are then not read until opening makes them again, and a write they
// follow keeps them read. Either way what they come to is the rows' sum.
TEST_F(LedgerTotalsTest, ARowWrittenOverAnotherByAnotherToolIsNeverShownWrong) {
    const std::string file = db.name();
    const std::string into = "INSERT OR REPLACE INTO DlyRD_Tran (rowid, DlyRD_IdNo, Tran_Idno, Tran_Type, Tran_Date, Tran_Amt) ";
    struct Step {
        const char* what;
        std::string sql;
        bool doubted;
        Figures after;
    };
    const Step steps[] = {
        {"a deposit of 300 replaced by one of 200", into + "VALUES (5, 2, 5, 1, '2024-01-15', 200)", true,
         {3, "1250.50", "825.25", "50.00"}},
        {"the same with recursive triggers on",
         "PRAGMA recursive_triggers = ON; " + into + "VALUES (6, 2, 6, 1, '2025-02-01', 30.25)", true,
         {3, "1250.50", "830.25", "50.00"}},
        {"a withdrawal's rowid moved onto a deposit of 400",
         "UPDATE OR REPLACE DlyRD_Tran SET rowid = 7 WHERE rowid = 3", true, {3, "1250.50", "430.25", "50.00"}},
        {"an account replaced with another forced balance",
         "INSERT OR REPLACE INTO DlyRD_Main (rowid, Agnt_Sno, DlyRD_IdNo, Indv_Sno, ForceOB_Date, ForceOB_Amt) "
         "VALUES (3, 2, 3, 13, '2025-06-01', 100)",
         true, {3, "1100.00", "430.25", "50.00"}},
        // Nothing put out, yet no trigger can tell it from a replace.
        {"an insert over a row ignored",
         "INSERT OR IGNORE INTO DlyRD_Tran (rowid, DlyRD_IdNo, Tran_Type, Tran_Date, Tran_Amt) "
         "VALUES (2, 1, 1, '2025-04-01', 999)",
         true, {3, "1100.00", "430.25", "50.00"}},
        {"an amount changed", "UPDATE DlyRD_Tran SET Tran_Amt = 250 WHERE rowid = 2", false,
         {3, "1100.00", "480.25", "50.00"}},
        {"a row deleted", "DELETE FROM DlyRD_Tran WHERE rowid = 6", false, {3, "1100.00", "450.00", "50.00"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        db.close();
        ASSERT_EQ(kd::test::otherDeskWrites(file, s.sql), "");
        db = dao::Engine::instance().defaultWorkspace().openDatabase(file);
        if (s.doubted) {
            EXPECT_EQ(kept(), std::nullopt);
        }
        // Opening mends doubted ones and leaves followed ones as they are.
        AddDlyRDLedgerTotals(db);
        expect(kept(), s.after);
    }
    // A plain insert refused on the rowid takes its doubt back with it.
    db.close();
    EXPECT_NE(kd::test::otherDeskWrites(file, "INSERT INTO DlyRD_Tran (rowid, DlyRD_IdNo, Tran_Type, Tran_Date, "
                                              "Tran_Amt) VALUES (2, 1, 1, '2025-04-01', 5)"),
              "");
    db = dao::Engine::instance().defaultWorkspace().openDatabase(file);
    expect(kept(), {3, "1100.00", "450.00", "50.00"});
}

TEST_F(LedgerTotalsTest, AFileMissingAPartKeepsNoneUntilItIsMadeWholeAgain) {
    EXPECT_TRUE(hasDlyRDLedgerTotals(db));
    // A table rebuilt without its triggers: writes go by unseen.
    sql("DROP TRIGGER " + dao::bracketName(attachedNameOf(db)) + "._kd_ltm_tran_ins");
    row(40, 1, 1, "2025-10-01", "1");
    EXPECT_FALSE(hasDlyRDLedgerTotals(db));
    EXPECT_EQ(kept(), std::nullopt);
    AddDlyRDLedgerTotals(db);
    EXPECT_TRUE(hasDlyRDLedgerTotals(db));
    expect(kept(), {3, "1250.50", "926.25", "50.00"});
    // Whole: made again, nothing changes.
    const std::uint32_t cookie = schemaCookie(db.name());
    AddDlyRDLedgerTotals(db);
    EXPECT_EQ(schemaCookie(db.name()), cookie);
}

// An older release's triggers are taken out and the totals made again with
// this release's: the row triggers that fired on every due posted, the
// pair a row's update fired, and those that called round().
TEST_F(LedgerTotalsTest, AFileWithAnOlderReleasesTriggersGetsTheseInstead) {
    const std::string in = dao::bracketName(attachedNameOf(db)) + ".";
    struct Layout {
        const char* what;
        std::vector<std::string> lacked, had;
        const char* deposits;
    };
    const Layout layouts[] = {
        {"the row triggers", {"_kd_ltm_tran_ins", "_kd_ltm_tran_del", "_kd_ltm_row_upd"},
         {"_kd_lt_tran_ins", "_kd_lt_tran_del", "_kd_lt_tran_upd"}, "930.25"},
        {"an update's pair", {"_kd_ltm_row_upd"}, {"_kd_ltr_tran_upd_old", "_kd_ltr_tran_upd_new"}, "935.25"},
        {"the triggers that called round()", {"_kd_ltm_tran_ins", "_kd_ltm_main_ins"},
         {"_kd_ltr_tran_ins", "_kd_lt_main_ins"}, "940.25"},
    };
    int tran = 41;
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.what);
        for (const std::string& t : l.lacked) sql("DROP TRIGGER " + in + t);
        std::string names;
        for (const std::string& t : l.had) {
            sql("CREATE TRIGGER " + in + t + " AFTER INSERT ON DlyRD_Tran BEGIN SELECT 1; END");
            names += (names.empty() ? "'" : ", '") + t + "'";
        }
        EXPECT_FALSE(hasDlyRDLedgerTotals(db));
        AddDlyRDLedgerTotals(db);
        EXPECT_TRUE(hasDlyRDLedgerTotals(db));
        EXPECT_EQ(kd::test::scalarOf(db, "SELECT count(*) FROM " + in + "sqlite_master WHERE name IN (" + names + ")")
                      .toLong(),
                  0);
        row(tran++, 3, 1, "2025-07-01", "5");
        expect(kept(), {3, "1250.50", l.deposits, "50.00"});
    }
}

// A row trigger an earlier build made under the same name (moving the
// totals itself, blind to a writer's hold) is not taken for this one's.
TEST_F(LedgerTotalsTest, ARowTriggerOfAnEarlierBuildUnderTheSameNameIsMadeAgain) {
    const std::string in = dao::bracketName(attachedNameOf(db)) + ".";
    sql("DROP TRIGGER " + in + "_kd_ltm_tran_ins");
    sql("CREATE TRIGGER " + in + "_kd_ltm_tran_ins AFTER INSERT ON DlyRD_Tran BEGIN SELECT 1; END");
    EXPECT_FALSE(hasDlyRDLedgerTotals(db));
    EXPECT_EQ(kept(), std::nullopt);
    AddDlyRDLedgerTotals(db);
    EXPECT_TRUE(hasDlyRDLedgerTotals(db));
    row(50, 2, 1, "2025-07-01", "5");
    expect(kept(), {3, "1250.50", "930.25", "50.00"});
}

// An update moves the totals by the row as it is less the row as it was, in
// one statement, whichever of the two counts; one that names the rowid under
// any of its names is watched for a row written over, and no other is.
TEST_F(LedgerTotalsTest, AnUpdateMovesTheTotalsByWhatTheRowWasAndIs) {
    const std::string file = db.name();
    struct Step {
        const char* what;
        std::string sql;
        bool doubted;
        Figures after;
    };
    const Step steps[] = {
        {"a paid deposit made a due again", "UPDATE DlyRD_Tran SET Tran_Amt = 0 WHERE Tran_Idno = 2", false,
         {3, "1250.50", "725.25", "50.00"}},
        {"a withdrawal's date cleared", "UPDATE DlyRD_Tran SET Tran_Date = NULL WHERE Tran_Idno = 3", false,
         {3, "1250.50", "725.25", "0.00"}},
        {"a row moved to an account it falls before the forced day of",
         "UPDATE DlyRD_Tran SET DlyRD_IdNo = 3 WHERE Tran_Idno = 6", false, {3, "1250.50", "700.00", "0.00"}},
        {"a row's number changed", "UPDATE DlyRD_Tran SET Tran_Idno = 99 WHERE Tran_Idno = 7", false,
         {3, "1250.50", "700.00", "0.00"}},
        {"a rowid moved onto a free one", "UPDATE DlyRD_Tran SET _rowid_ = 100 WHERE Tran_Idno = 5", false,
         {3, "1250.50", "700.00", "0.00"}},
        // The deposit of 300 now at rowid 100 is put out unseen.
        {"a rowid moved onto a taken one", "UPDATE OR REPLACE DlyRD_Tran SET oid = 100 WHERE Tran_Idno = 99", true,
         {3, "1250.50", "400.00", "0.00"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        db.close();
        ASSERT_EQ(kd::test::otherDeskWrites(file, s.sql), "");
        db = dao::Engine::instance().defaultWorkspace().openDatabase(file);
        if (s.doubted) {
            EXPECT_EQ(kept(), std::nullopt);
        } else {
            expect(kept(), s.after);
        }
        AddDlyRDLedgerTotals(db);
        expect(kept(), s.after);
    }
}

// A row as a writer holds it in hand moves its kind's sum as the rows'
// reading counts it: from the forced day on, dated, of some amount.
TEST(LedgerRuleTest, ARowInHandMovesItsKindsSumAsTheRowsCountIt) {
    const auto day = [](const char* iso) { return *dao::Date::fromIso(iso); };
    struct Case {
        const char* what;
        std::int32_t kind;
        dao::Date date;
        bool undated;
        const char* amount;
        dao::Date forced;
        std::int64_t units;
    };
    const Case cases[] = {
        {"a deposit on the forced day", 1, day("2025-04-01"), false, "200", day("2025-04-01"), 2000000},
        {"a deposit the day before it", 1, day("2025-03-31"), false, "200", day("2025-04-01"), 0},
        {"later the same day", 1, day("2025-04-01 10:00:00"), false, "1.5", day("2025-04-01"), 15000},
        {"a withdrawal, no forced day", 5, day("2025-05-10"), false, "50", dao::Date(), 500000},
        {"on the zero date itself", 1, dao::Date(), false, "10", dao::Date(), 100000},
        {"no date at all", 1, dao::Date(), true, "10", dao::Date(), 0},
        {"nothing paid", 1, day("2025-05-10"), false, "0", dao::Date(), 0},
        {"a kind not summed", 3, day("2025-05-10"), false, "70", dao::Date(), 0},
        {"a negative amount", 5, day("2025-05-10"), false, "-12.3456", dao::Date(), -123456},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(dlyRDLedgerRule().rowMoves(c.kind, c.date, c.undated, *dao::Currency::parse(c.amount), c.forced),
                  c.units);
    }
}

// While a writer holds the totals its rows move nothing by trigger, they are
// never read meanwhile, and at release they move by what the writer added
// up; after it the triggers move them again.
TEST_F(LedgerTotalsTest, AHeldWriteMovesTheTotalsByWhatItsHolderAddsUp) {
    const auto day = [](const char* iso) { return *dao::Date::fromIso(iso); };
    dao::inTransaction(db.workspace(), [&] {
        DlyRDLedgerHold hold(db);
        ASSERT_TRUE(hold.held());
        // Account 1's due paid (agent 1, forced 01/04/2025), and a withdrawal
        // of account 3 (agent 2, forced 01/06/2025).
        sql("UPDATE DlyRD_Tran SET Tran_Date = '2025-06-05', Tran_Amt = 100 WHERE Tran_Idno = 4");
        hold.move(1, day("2025-04-01"), 1, dao::Date(), true, dao::Currency(), -1);
        hold.move(1, day("2025-04-01"), 1, day("2025-06-05"), false, *dao::Currency::parse("100"), 1);
        row(21, 3, 5, "2025-07-01", "20");
        hold.move(2, day("2025-06-01"), 5, day("2025-07-01"), false, *dao::Currency::parse("20"), 1);
        EXPECT_EQ(kept(), std::nullopt);
        hold.release();
    });
    expect(kept(), {3, "1250.50", "1025.25", "70.00"});
    expect(kept(2), {1, "250.50", "400.00", "20.00"});
    row(22, 2, 1, "2025-08-01", "5");
    expect(kept(), {3, "1250.50", "1030.25", "70.00"});
    RebuildDlyRDLedgerTotals(db);
    expect(kept(), {3, "1250.50", "1030.25", "70.00"});
}

// A held write moves each year's kept totals by the span its rows are dated
// in: one timed on a year's last day falls after that year, one past the
// years kept counts all time alone; they come to what the rows sum.
TEST_F(LedgerTotalsTest, AHeldWriteMovesEachYearByTheSpanOfItsRowsDate) {
    const auto day = [](const char* iso) { return *dao::Date::fromIso(iso); };
    const auto money = [](const char* v) { return *dao::Currency::parse(v); };
    dao::inTransaction(db.workspace(), [&] {
        DlyRDLedgerHold hold(db);
        ASSERT_TRUE(hold.held());
        sql("UPDATE DlyRD_Tran SET Tran_Date = '2025-06-05', Tran_Amt = 100 WHERE Tran_Idno = 4");
        hold.move(1, day("2025-04-01"), 1, dao::Date(), true, dao::Currency(), -1);
        hold.move(1, day("2025-04-01"), 1, day("2025-06-05"), false, money("100"), 1);
        row(21, 3, 5, "2025-07-01", "20");
        hold.move(2, day("2025-06-01"), 5, day("2025-07-01"), false, money("20"), 1);
        // Account 2 of agent 1 has no forced day.
        row(24, 2, 1, "2026-03-31 10:00:00", "5");
        hold.move(1, dao::Date(), 1, day("2026-03-31 10:00:00"), false, money("5"), 1);
        row(25, 2, 1, "2026-05-01", "9");
        hold.move(1, dao::Date(), 1, day("2026-05-01"), false, money("9"), 1);
        row(26, 2, 1, "2030-01-01", "3");
        hold.move(1, dao::Date(), 1, day("2030-01-01"), false, money("3"), 1);
        hold.release();
    });
    for (const bool remade : {false, true}) {
        SCOPED_TRACE(remade ? "made again from the rows" : "as the holder moved them");
        if (remade) RebuildDlyRDLedgerTotals(db);
        expect(keptYear(2025), {3, "1575.75", "700.00", "70.00"});
        expect(keptYear(2025, 2), {1, "250.50", "400.00", "20.00"});
        expect(keptYear(2026), {3, "2210.75", "9.00", "0.00"});
        expect(kept(), {3, "1250.50", "1042.25", "70.00"});
    }
}

// A hold the writer loses to a failure sets nothing aside for good: after
// the rollback the rows' triggers move the totals again. A trigger of
// another's on the rows keeps firing while a writer holds them.
TEST_F(LedgerTotalsTest, TheRowsTriggersRunAgainAfterAHoldAndAnotherTriggerRunsThroughIt) {
    struct Injected {};
    EXPECT_THROW(dao::inTransaction(db.workspace(), [&] {
                     DlyRDLedgerHold hold(db);
                     ASSERT_TRUE(hold.held());
                     row(21, 1, 1, "2025-09-01", "40");
                     throw Injected();
                 }),
                 Injected);
    row(23, 1, 1, "2025-09-01", "10");
    expect(kept(), {3, "1250.50", "935.25", "50.00"});

    const std::string in = dao::bracketName(attachedNameOf(db)) + ".";
    sql("CREATE TABLE " + in + "Seen (Tran_Idno INTEGER)");
    sql("CREATE TRIGGER " + in + "seen_paid AFTER UPDATE OF Tran_Amt ON DlyRD_Tran BEGIN INSERT INTO Seen (Tran_Idno) "
        "VALUES (NEW.Tran_Idno); END");
    dao::inTransaction(db.workspace(), [&] {
        DlyRDLedgerHold hold(db);
        ASSERT_TRUE(hold.held());
        sql("UPDATE DlyRD_Tran SET Tran_Date = '2025-06-05', Tran_Amt = 100 WHERE Tran_Idno = 4");
        hold.move(1, *dao::Date::fromIso("2025-04-01"), 1, dao::Date(), true, dao::Currency(), -1);
        hold.move(1, *dao::Date::fromIso("2025-04-01"), 1, *dao::Date::fromIso("2025-06-05"), false,
                  *dao::Currency::parse("100"), 1);
        hold.release();
    });
    dao::Recordset rs = db.openRecordset("SELECT count(*) AS N FROM " + in + "Seen WHERE Tran_Idno = 4",
                                         dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
    EXPECT_EQ(rs.value("N").toLong(), 1);
    rs.close();
    expect(kept(), {3, "1250.50", "1035.25", "50.00"});
}

// A hold committed without its moves written (a program's fault) is never
// shown as totals; opening makes them again from the rows.
TEST_F(LedgerTotalsTest, AHoldLeftInTheFileIsNeverShownAsTotals) {
    dao::inTransaction(db.workspace(), [&] {
        DlyRDLedgerHold hold(db);
        ASSERT_TRUE(hold.held());
        row(23, 1, 1, "2025-09-01", "10");
    });
    EXPECT_EQ(kept(), std::nullopt);
    AddDlyRDLedgerTotals(db);
    expect(kept(), {3, "1250.50", "935.25", "50.00"});
    // A file keeping no whole totals holds nothing: its triggers, if any, are not trusted.
    sql("DROP TRIGGER " + dao::bracketName(attachedNameOf(db)) + "._kd_ltm_tran_ins");
    dao::inTransaction(db.workspace(), [&] { EXPECT_FALSE(DlyRDLedgerHold(db).held()); });
    EXPECT_THROW(DlyRDLedgerHold{db}, std::logic_error);
}

// A year's totals are its lines': an account whose forced day falls in the
// year opens at its forced balance and counts from that day, one whose
// forced day is after it carries on from its start, one without carries
// every row before the year.
TEST_F(LedgerTotalsTest, AYearsTotalsAreTheLinesOfThatYear) {
    struct Year {
        int year;
        std::optional<std::int32_t> agent;
        Figures want;
    };
    const Year years[] = {
        {2023, std::nullopt, {3, "0.00", "300.00", "0.00"}},
        {2024, std::nullopt, {3, "300.00", "125.25", "0.00"}},
        {2025, std::nullopt, {3, "1575.75", "600.00", "50.00"}},
        {2026, std::nullopt, {3, "2125.75", "0.00", "0.00"}},
        {2024, 1, {2, "300.00", "125.25", "0.00"}},
        {2025, 2, {1, "250.50", "400.00", "0.00"}},
        {2025, 7, {0, "0.00", "0.00", "0.00"}},
    };
    for (const Year& y : years) {
        SCOPED_TRACE(y.year);
        expect(keptYear(y.year, y.agent), y.want);
    }
}

TEST_F(LedgerTotalsTest, EveryWriteMovesAYearsTotalsToItsLines) {
    struct Step {
        const char* what;
        std::string sql;
        Figures after;  // of the year 2025 - 2026
    };
    const Step steps[] = {
        {"a due paid", "UPDATE DlyRD_Tran SET Tran_Date = '2025-06-05', Tran_Amt = 100 WHERE Tran_Idno = 4",
         {3, "1575.75", "700.00", "50.00"}},
        {"a row moved into the year before, before its forced day",
         "UPDATE DlyRD_Tran SET Tran_Date = '2025-03-01' WHERE Tran_Idno = 7", {3, "1575.75", "300.00", "50.00"}},
        {"a forced day moved past the year", "UPDATE DlyRD_Main SET ForceOB_Date = '2026-05-01' WHERE DlyRD_IdNo = 1",
         {3, "675.75", "300.00", "50.00"}},
        {"a row deleted", "DELETE FROM DlyRD_Tran WHERE Tran_Idno = 3", {3, "675.75", "300.00", "0.00"}},
        {"an account deleted", "DELETE FROM DlyRD_Main WHERE DlyRD_IdNo = 2", {2, "350.50", "300.00", "0.00"}},
        {"a second account of an id, forced on the year's first day",
         "INSERT INTO DlyRD_Main (Agnt_Sno, DlyRD_IdNo, Indv_Sno, ForceOB_Date, ForceOB_Amt) "
         "VALUES (2, 3, 13, '2025-04-01', 10)",
         {3, "360.50", "300.00", "10.00"}},
        {"a row inserted on the year's last day",
         "INSERT INTO DlyRD_Tran (DlyRD_IdNo, Tran_Idno, Tran_Type, Tran_Date, Tran_Amt) VALUES (1, 11, 1, '2026-03-31', 7)",
         {3, "360.50", "307.00", "10.00"}},
        {"one on the next year's first day",
         "INSERT INTO DlyRD_Tran (DlyRD_IdNo, Tran_Idno, Tran_Type, Tran_Date, Tran_Amt) VALUES (1, 12, 1, '2026-04-01', 9)",
         {3, "360.50", "307.00", "10.00"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        sql(s.sql);
        expect(keptYear(2025), s.after);
    }
    // The next year holds the moved forced day: what is dated before it is not counted.
    expect(keptYear(2026), {3, "1250.50", "0.00", "0.00"});
}

TEST_F(LedgerTotalsTest, AYearsTotalsLeaveOutAccountsWhoseClientIsGoneAndUndoneWrites) {
    agency.execute("DELETE FROM INDIVIDUAL WHERE Indv_Sno = 13", dao::opt::FailOnError);
    expect(keptYear(2025), {2, "1325.25", "200.00", "50.00"});
    // One whose forced day is after the year, gone too.
    agency.execute("DELETE FROM INDIVIDUAL WHERE Indv_Sno = 11", dao::opt::FailOnError);
    expect(keptYear(2024), {1, "300.00", "25.25", "0.00"});
    agency.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_NmPst) VALUES (11, 'X'), (13, 'X')", dao::opt::FailOnError);
    EXPECT_THROW(dao::inTransaction(db.workspace(),
                                    [&] {
                                        row(20, 2, 1, "2025-08-01", "999");
                                        sql("UPDATE DlyRD_Tran SET Tran_Amt = 1 WHERE Tran_Idno = 2");
                                        sql("DELETE FROM DlyRD_Main WHERE DlyRD_IdNo = 3");
                                        throw std::runtime_error("the posting failed");
                                    }),
                 std::runtime_error);
    expect(keptYear(2025), {3, "1575.75", "600.00", "50.00"});
}

// A row another tool writes over another is doubted for the years as for
// all time, and opening makes them again from the rows.
TEST_F(LedgerTotalsTest, AYearsTotalsAfterARowWrittenOverAnotherAreNeverShownWrong) {
    const std::string file = db.name();
    db.close();
    ASSERT_EQ(kd::test::otherDeskWrites(file, "INSERT OR REPLACE INTO DlyRD_Tran (rowid, DlyRD_IdNo, Tran_Idno, "
                                              "Tran_Type, Tran_Date, Tran_Amt) VALUES (7, 3, 7, 1, '2025-06-01', 100)"),
              "");
    db = dao::Engine::instance().defaultWorkspace().openDatabase(file);
    EXPECT_EQ(keptYear(2025), std::nullopt);
    AddDlyRDLedgerTotals(db);
    expect(keptYear(2025), {3, "1575.75", "300.00", "50.00"});
    expect(keptYear(2026), {3, "1825.75", "0.00", "0.00"});
}

TEST_F(LedgerTotalsTest, MadeAgainAYearsTotalsAreTheRowsWhateverTheFileKept) {
    sql("UPDATE " + dao::bracketName(attachedNameOf(db)) + "._kd_dlyrd_moves SET Depo = Depo + 1000000");
    ASSERT_NE(keptYear(2025)->deposits, *dao::Currency::parse("600"));
    RebuildDlyRDLedgerTotals(db);
    expect(keptYear(2025), {3, "1575.75", "600.00", "50.00"});
    expect(keptYear(2024), {3, "300.00", "125.25", "0.00"});
}

// A year before the first one a row is dated in, or past the next, has no
// row of its own: it is read from the rows.
TEST_F(LedgerTotalsTest, AYearWithoutARowOfItsOwnIsNotKept) {
    EXPECT_EQ(keptYear(2022), std::nullopt);
    EXPECT_EQ(keptYear(2027), std::nullopt);
    expect(keptYear(2026), {3, "2125.75", "0.00", "0.00"});
}

// The dues run's year, or today's at a later opening, gets its row (and
// the next year's) before its first due is paid; rows already dated there
// are counted in it.
TEST_F(LedgerTotalsTest, AYearsRowIsMadeAheadOfItsFirstDuePaid) {
    struct Way {
        const char* what;
        bool datedAhead;  // a row of 01/05/2028 written first
        void (*keep)(dao::Database&);
    };
    const Way ways[] = {
        {"the dues run of June 2027", false,
         [](dao::Database& d) { KeepDlyRDLedgerYear(d, dao::Date::fromYmd(2027, 6, 1)); }},
        {"opening in May 2027", false,
         [](dao::Database& d) {
             const dao::ClockScope later(dao::Date::fromYmd(2027, 5, 10));
             AddDlyRDLedgerTotals(d);
         }},
        {"the dues run, after a row dated ahead", true,
         [](dao::Database& d) { KeepDlyRDLedgerYear(d, dao::Date::fromYmd(2027, 6, 1)); }},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.what);
        sql("DELETE FROM DlyRD_Tran WHERE Tran_Idno = 30");
        sql("UPDATE DlyRD_Tran SET Tran_Date = NULL, Tran_Amt = 0 WHERE Tran_Idno = 4");
        RebuildDlyRDLedgerTotals(db);
        if (w.datedAhead) row(30, 2, 1, "2028-05-01", "7");
        ASSERT_EQ(keptYear(2027), std::nullopt);
        w.keep(db);
        expect(keptYear(2027), {3, "2125.75", "0.00", "0.00"});
        expect(keptYear(2028), {3, "2125.75", w.datedAhead ? "7.00" : "0.00", "0.00"});
        EXPECT_EQ(keptYear(2029), std::nullopt);
        sql("UPDATE DlyRD_Tran SET Tran_Date = '2027-06-05', Tran_Amt = 100 WHERE Tran_Idno = 4");
        expect(keptYear(2027), {3, "2125.75", "100.00", "0.00"});
        expect(kept(), {3, "1250.50", w.datedAhead ? "1032.25" : "1025.25", "50.00"});
    }
}

// A row dated at a time of day on a year's last day falls after that day,
// as the ledger reads it: out of the year's deposits, into the next year's
// opening and all time; written after the totals or before they are made.
TEST_F(LedgerTotalsTest, ARowTimedOnAYearsLastDayCountsAfterIt) {
    for (const bool remade : {false, true}) {
        SCOPED_TRACE(remade ? "made again from the rows" : "written after");
        sql("DELETE FROM DlyRD_Tran WHERE Tran_Idno = 31");
        row(31, 2, 1, "2026-03-31 10:00:00", "5");
        if (remade) RebuildDlyRDLedgerTotals(db);
        expect(keptYear(2025), {3, "1575.75", "600.00", "50.00"});
        expect(keptYear(2026), {3, "2130.75", "0.00", "0.00"});
        expect(kept(), {3, "1250.50", "930.25", "50.00"});
    }
}

}  // namespace
}  // namespace kd::data::testing
