// The Daily RD dues posting and the ledger's opening balance: the rows a
// posting leaves, end dates, a second posting, a posting that fails half-way,
// and the opening line by where the forced opening date falls.

#include "schema_fixture.h"

#include <dailyrd/rules.h>
#include <kd/data/ledger_totals.h>
#include <kd/data/scheme_tables.h>

#include <dao/clock.h>

#include <dao/error.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace kd::schemes::dailyrd {
namespace {

dao::Date dmy(int d, int m, int y) { return dao::Date::fromYmd(y, m, d); }
dao::Currency rupees(std::int64_t r) { return dao::Currency::fromWhole(r); }

DlyRDSchedule dailyOf(std::int64_t instalment)
{
    DlyRDSchedule s;
    s.depoDur = DepoFreq::Daily;
    s.initAmt = rupees(instalment);
    return s;
}

class DailyRdDues : public data::testing::SchemaTest {
protected:
    void SetUp() override {
        SchemaTest::SetUp();
        ASSERT_TRUE(data::DBCreate::CreateTblDlyRD_Main(db));
        ASSERT_TRUE(data::DBCreate::CreateTblDlyRD_Tran(db));
    }

    void addAccount(int id, const DlyRDSchedule& s, dao::Date due, dao::Currency dueAmt, dao::Date end = {},
                    dao::Date start = {}, dao::Variant forcedDate = dao::Null, dao::Currency forcedAmt = {}) {
        dao::Recordset r = db.openRecordset("DlyRD_Main", dao::RecordsetType::Table);
        r.addNew();
        r.setValue("DlyRD_IdNo", id);
        DlyRDScheduleColumns().write(s, r);
        r.setValue("Due_Date", due);
        r.setValue("Due_Amt", dueAmt);
        r.setValue("End_Date", end);
        r.setValue("Start_Date", start);
        r.setValue("ForceOB_Date", forcedDate);
        r.setValue("ForceOB_Amt", forcedAmt);
        r.update();
        r.close();
    }
    void addTran(int id, int tranId, std::uint8_t type, dao::Date tranDate, dao::Currency amt) {
        db.execute("INSERT INTO DlyRD_Tran (DlyRD_IdNo, Tran_Idno, Tran_Type, Due_Date, Due_Amt, Tran_Date, Tran_Amt,"
                   " Remark) VALUES (?, ?, ?, ?, 0, ?, ?, '')",
                   dao::opt::None,
                   {dao::Variant(id), dao::Variant(tranId), dao::Variant(type), dao::Variant(dao::Date()),
                    dao::Variant(tranDate), dao::Variant(amt)});
    }
    // The account's rows as "id due-date amount", by transaction number.
    std::vector<std::string> dues(int id) {
        dao::Recordset r = db.openRecordset(
            "SELECT * FROM DlyRD_Tran WHERE DlyRD_IdNo = ? ORDER BY Tran_Idno", dao::RecordsetType::Snapshot,
            dao::opt::None, {dao::Variant(id)});
        std::vector<std::string> out;
        for (; !r.eof(); r.moveNext()) {
            out.push_back(r["Tran_Idno"].toString() + " " + r["Due_Date"].toDate().toDmy() + " " +
                          r["Due_Amt"].toCurrency().toString());
        }
        r.close();
        return out;
    }
    std::pair<dao::Date, dao::Currency> nextDue(int id) {
        dao::Recordset r = db.openRecordset("SELECT Due_Date, Due_Amt FROM DlyRD_Main WHERE DlyRD_IdNo = ?",
                                            dao::RecordsetType::Snapshot, dao::opt::None, {dao::Variant(id)});
        std::pair<dao::Date, dao::Currency> out{r["Due_Date"].toDate(), r["Due_Amt"].toCurrency()};
        r.close();
        return out;
    }
};

TEST_F(DailyRdDues, PostsEveryDueUpToTheDateAndMovesTheAccountOn)
{
    addTran(9, 41, DlyRDTranType::Deposit, dmy(1, 3, 2024), rupees(10));  // numbers go on from the largest
    addAccount(1, dailyOf(20), dmy(5, 3, 2024), rupees(20));
    const DlyRDPosting p = PostDlyRDDues(db, dmy(8, 3, 2024));
    EXPECT_EQ(p.accounts, 1);
    EXPECT_EQ(p.dues, 4);
    EXPECT_EQ(dues(1), (std::vector<std::string>{"42 05/03/2024 20", "43 06/03/2024 20", "44 07/03/2024 20",
                                                 "45 08/03/2024 20"}));
    EXPECT_EQ(nextDue(1).first, dmy(9, 3, 2024));
    EXPECT_EQ(nextDue(1).second, rupees(20));

    // Each row is an unpaid regular due.
    dao::Recordset r = db.openRecordset("SELECT * FROM DlyRD_Tran WHERE DlyRD_IdNo = 1", dao::RecordsetType::Snapshot);
    for (; !r.eof(); r.moveNext()) {
        EXPECT_EQ(r["Tran_Type"].toLong(), 1);
        EXPECT_TRUE(r["Tran_Date"].toDate().isZero());
        EXPECT_EQ(r["Tran_Amt"].toCurrency(), dao::Currency());
        EXPECT_EQ(r["Remark"].toString(), "Regular Deposit");
    }
    r.close();

    // A second posting to the same date adds nothing; a later one goes on.
    EXPECT_EQ(PostDlyRDDues(db, dmy(8, 3, 2024)).dues, 0);
    EXPECT_EQ(dues(1).size(), 4u);
    EXPECT_EQ(PostDlyRDDues(db, dmy(9, 3, 2024)).dues, 1);
    EXPECT_EQ(dues(1).back(), "46 09/03/2024 20");
}

// The ledger's kept totals get the year of the dues run's last due before
// any of its dues is paid: the year's totals are kept, and paying one moves them.
TEST_F(DailyRdDues, TheRunMakesTheLedgersKeptYearOfItsDues)
{
    const dao::ClockScope clock(dmy(15, 12, 2026));
    addAccount(1, dailyOf(10), dmy(31, 3, 2028), rupees(10), {}, dmy(1, 1, 2026));
    db.execute("UPDATE DlyRD_Main SET Agnt_Sno = 1, Indv_Sno = 11", dao::opt::FailOnError);
    data::AddDlyRDLedgerTotals(db);
    dao::Database agency = openNew("Agent.QDW");
    agency.execute("CREATE TABLE INDIVIDUAL (Indv_Sno INTEGER, Indv_NmPst TEXT)", dao::opt::FailOnError);
    agency.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_NmPst) VALUES (11, 'X')", dao::opt::FailOnError);
    const auto kept = [&] { return data::keptDlyRDLedgerTotals(db, agency.name(), std::nullopt, 2028); };
    ASSERT_EQ(kept(), std::nullopt);

    ASSERT_EQ(PostDlyRDDues(db, dmy(2, 4, 2028)).dues, 3);
    ASSERT_TRUE(kept());
    EXPECT_EQ(kept()->accounts, 1);
    EXPECT_EQ(kept()->deposits, rupees(0));
    db.execute("UPDATE DlyRD_Tran SET Tran_Date = Due_Date, Tran_Amt = 10 WHERE Due_Date >= ?", dao::opt::FailOnError,
               {dmy(1, 4, 2028)});
    ASSERT_TRUE(kept());
    EXPECT_EQ(kept()->opening, rupees(0));
    EXPECT_EQ(kept()->deposits, rupees(20));
    agency.close();
}

TEST_F(DailyRdDues, NoDueIsPostedPastTheEndDate)
{
    addAccount(1, dailyOf(20), dmy(5, 3, 2024), rupees(20), dmy(6, 3, 2024));
    PostDlyRDDues(db, dmy(8, 3, 2024));
    EXPECT_EQ(dues(1), (std::vector<std::string>{"1 05/03/2024 20", "2 06/03/2024 20"}));
    EXPECT_EQ(nextDue(1).first, dmy(7, 3, 2024));
    // Its next due lies after its end: later postings pass it by.
    EXPECT_EQ(PostDlyRDDues(db, dmy(31, 3, 2024)).dues, 0);
    EXPECT_EQ(dues(1).size(), 2u);
    EXPECT_EQ(nextDue(1).first, dmy(7, 3, 2024));
}

// Which accounts still run: no end date (never set or Null), or an end not
// before the next due. Only those are asked for dues, and posted.
TEST_F(DailyRdDues, OnlyRunningAccountsHaveDuesMade)
{
    struct Case {
        int id;
        dao::Variant end;
        std::size_t dues;  // made up to 08/03/2024 from 05/03/2024
    };
    const Case cases[] = {
        {1, dao::Variant(dao::Date()), 4},           // never set
        {2, dao::Variant(dao::Null), 4},             // Null
        {3, dao::Variant(dmy(6, 3, 2024)), 2},       // ends after two dues
        {4, dao::Variant(dmy(5, 3, 2024)), 1},       // ends on its due
        {5, dao::Variant(dmy(4, 3, 2024)), 0},       // ended before its due
    };
    for (const Case& c : cases) {
        addAccount(c.id, dailyOf(20), dmy(5, 3, 2024), rupees(20));
        db.execute("UPDATE DlyRD_Main SET End_Date = ? WHERE DlyRD_IdNo = ?", dao::opt::FailOnError,
                   {c.end, dao::Variant(c.id)});
    }
    EXPECT_EQ(PostDlyRDDues(db, dmy(8, 3, 2024)).accounts, 4);
    for (const Case& c : cases) EXPECT_EQ(dues(c.id).size(), c.dues) << "account " << c.id;

    // The ended account alone: nothing is asked of it.
    db.execute("DELETE FROM DlyRD_Main WHERE DlyRD_IdNo <> 5", dao::opt::FailOnError);
    EXPECT_EQ(PostDlyRDDues(db, dmy(31, 3, 2024)).accounts, 0);
    EXPECT_EQ(DlyRDDuesNotPosted(db, dmy(31, 3, 2024)).size(), 0u);
    // A Null end found alone is asked for, and posted.
    addAccount(6, dailyOf(20), dmy(30, 3, 2024), rupees(20));
    db.execute("UPDATE DlyRD_Main SET End_Date = NULL WHERE DlyRD_IdNo = 6", dao::opt::FailOnError);
    EXPECT_EQ(PostDlyRDDues(db, dmy(31, 3, 2024)).dues, 2);
}

TEST_F(DailyRdDues, NothingIsDueBeforeTheDate)
{
    EXPECT_EQ(PostDlyRDDues(db, dmy(8, 3, 2024)).dues, 0);  // no account at all
    addAccount(1, dailyOf(20), dmy(5, 3, 2024), rupees(20));
    // An ad-hoc account has no due date.
    db.execute("INSERT INTO DlyRD_Main (DlyRD_IdNo, Depo_Dur) VALUES (2, 6)");
    const DlyRDPosting p = PostDlyRDDues(db, dmy(4, 3, 2024));
    EXPECT_EQ(p.accounts, 0);
    EXPECT_EQ(p.dues, 0);
    EXPECT_EQ(nextDue(1).first, dmy(5, 3, 2024));
    EXPECT_EQ(PostDlyRDDues(db, dmy(8, 3, 2024)).accounts, 1);
}

// The periodic schedule across a leap February, its month-end due and the
// month after; with a second account numbered in the same sequence.
TEST_F(DailyRdDues, PeriodicMonthEndDuesPostAndMoveOn)
{
    DlyRDSchedule s;
    s.depoDur = DepoFreq::Periodic;
    s.periods[0] = {1, 2, rupees(50)};
    s.periods[1] = {30, 31, rupees(100)};
    addAccount(1, s, dmy(31, 1, 2024), rupees(100));
    DlyRDSchedule w;
    w.depoDur = DepoFreq::Weekly;
    w.initAmt = rupees(15);
    w.setWeekday(4, true);  // Wednesdays
    addAccount(2, w, dmy(7, 2, 2024), rupees(15));
    const DlyRDPosting p = PostDlyRDDues(db, dmy(1, 4, 2024));
    EXPECT_EQ(p.accounts, 2);
    EXPECT_EQ(dues(1), (std::vector<std::string>{"1 31/01/2024 100", "2 01/02/2024 50", "3 02/02/2024 50",
                                                 "4 29/02/2024 100", "5 01/03/2024 50", "6 02/03/2024 50",
                                                 "7 30/03/2024 100", "8 31/03/2024 100", "9 01/04/2024 50"}));
    EXPECT_EQ(nextDue(1).first, dmy(2, 4, 2024));
    EXPECT_EQ(nextDue(1).second, rupees(50));
    const std::vector<std::string> weekly = dues(2);
    ASSERT_EQ(weekly.size(), 8u);  // 7 February to 27 March
    EXPECT_EQ(weekly.front(), "10 07/02/2024 15");
    EXPECT_EQ(weekly.back(), "17 27/03/2024 15");
    EXPECT_EQ(nextDue(2).first, dmy(3, 4, 2024));
}

// A schedule that cannot move stops the posting with a reason the caller can
// show; what was posted for the accounts before it is undone.
TEST_F(DailyRdDues, AnAccountThatCannotMoveUndoesThePosting)
{
    addAccount(1, dailyOf(20), dmy(5, 3, 2024), rupees(20));
    DlyRDSchedule bad;
    bad.depoDur = DepoFreq::Periodic;
    bad.periods[0] = {10, 20, rupees(5)};
    bad.periods[1] = {15, 25, rupees(6)};  // overlaps period 1
    addAccount(2, bad, dmy(5, 3, 2024), rupees(5));
    try {
        PostDlyRDDues(db, dmy(8, 3, 2024));
        ADD_FAILURE() << "the posting went through";
    } catch (const DlyRDError& e) {
        EXPECT_EQ(e.idNo(), 2);
        EXPECT_EQ(e.step(), DlyRDStep::PeriodsOutOfOrder);
        EXPECT_NE(std::string(e.what()).find("not in order"), std::string::npos);
    }
    EXPECT_EQ(rowCount("DlyRD_Tran"), 0);
    EXPECT_EQ(nextDue(1).first, dmy(5, 3, 2024));
    EXPECT_EQ(nextDue(2).first, dmy(5, 3, 2024));
}

// A run of more dues than go in one statement: every one written, numbered
// on in account order, none twice.
TEST_F(DailyRdDues, ALongRunWritesEveryDueInOrder)
{
    addAccount(1, dailyOf(20), dmy(1, 1, 2024), rupees(20));
    addAccount(2, dailyOf(30), dmy(22, 8, 2024), rupees(30));
    const DlyRDPosting p = PostDlyRDDues(db, dmy(31, 8, 2024));
    EXPECT_EQ(p.accounts, 2);
    EXPECT_EQ(p.dues, 254);
    const std::vector<std::string> first = dues(1), second = dues(2);
    ASSERT_EQ(first.size(), 244u);
    EXPECT_EQ(first.front(), "1 01/01/2024 20");
    EXPECT_EQ(first[200], "201 19/07/2024 20");
    EXPECT_EQ(first.back(), "244 31/08/2024 20");
    EXPECT_EQ(second, (std::vector<std::string>{"245 22/08/2024 30", "246 23/08/2024 30", "247 24/08/2024 30",
                                                "248 25/08/2024 30", "249 26/08/2024 30", "250 27/08/2024 30",
                                                "251 28/08/2024 30", "252 29/08/2024 30", "253 30/08/2024 30",
                                                "254 31/08/2024 30"}));
    EXPECT_EQ(nextDue(1).first, dmy(1, 9, 2024));
    EXPECT_EQ(nextDue(2).first, dmy(1, 9, 2024));
}

// A run of more dues than two full statements hold: each statement's rows
// land whole, the first row of the next follows on, and every row is an
// unpaid regular due of its account's amount.
TEST_F(DailyRdDues, ARunOfManyStatementsWritesEveryDueOnce)
{
    const dao::ClockScope clock(dmy(31, 12, 2025));
    addAccount(1, dailyOf(20), dmy(1, 1, 2024), rupees(20));
    addAccount(2, dailyOf(30), dmy(1, 1, 2025), rupees(30));
    const DlyRDPosting p = PostDlyRDDues(db, dmy(31, 12, 2025));
    EXPECT_EQ(p.accounts, 2);
    EXPECT_EQ(p.dues, 1096);  // 366 + 365 days, and 365
    const std::vector<std::string> first = dues(1), second = dues(2);
    ASSERT_EQ(first.size(), 731u);
    ASSERT_EQ(second.size(), 365u);
    EXPECT_EQ(first.front(), "1 01/01/2024 20");
    EXPECT_EQ(first[499], "500 14/05/2025 20");
    EXPECT_EQ(first[500], "501 15/05/2025 20");
    EXPECT_EQ(first.back(), "731 31/12/2025 20");
    EXPECT_EQ(second.front(), "732 01/01/2025 30");
    EXPECT_EQ(second[268], "1000 26/09/2025 30");
    EXPECT_EQ(second[269], "1001 27/09/2025 30");
    EXPECT_EQ(second.back(), "1096 31/12/2025 30");
    dao::Recordset r = db.openRecordset(
        "SELECT Count(*) AS N, Count(DISTINCT Tran_Idno) AS Ids, Sum(Due_Amt) AS Due FROM DlyRD_Tran "
        "WHERE Tran_Type = 1 AND Tran_Amt = 0 AND Remark = 'Regular Deposit'",
        dao::RecordsetType::Snapshot);
    EXPECT_EQ(r["N"].toLong(), 1096);
    EXPECT_EQ(r["Ids"].toLong(), 1096);
    EXPECT_EQ(r["Due"].toCurrency(), rupees(25570));  // 731 x 20 + 365 x 30
    r.close();
    EXPECT_EQ(nextDue(1).first, dmy(1, 1, 2026));
    EXPECT_EQ(nextDue(2).first, dmy(1, 1, 2026));
}

// The transaction numbers run out after the first row: the error reaches
// the caller and the row already added goes with the rest.
TEST_F(DailyRdDues, AFailureHalfWayLeavesNothingWritten)
{
    addTran(9, 2147483646, DlyRDTranType::Deposit, dmy(1, 3, 2024), rupees(10));
    addAccount(1, dailyOf(20), dmy(5, 3, 2024), rupees(20));
    EXPECT_THROW(PostDlyRDDues(db, dmy(8, 3, 2024)), dao::Error);
    EXPECT_EQ(rowCount("DlyRD_Tran"), 1);
    EXPECT_EQ(nextDue(1).first, dmy(5, 3, 2024));
}

// The last number there is still serves.
TEST_F(DailyRdDues, TheLastTransactionNumberIsUsed)
{
    addTran(9, 2147483646, DlyRDTranType::Deposit, dmy(1, 3, 2024), rupees(10));
    addAccount(1, dailyOf(20), dmy(5, 3, 2024), rupees(20));
    EXPECT_EQ(PostDlyRDDues(db, dmy(5, 3, 2024)).dues, 1);
    EXPECT_EQ(dues(1), (std::vector<std::string>{"2147483647 05/03/2024 20"}));
    EXPECT_EQ(nextDue(1).first, dmy(6, 3, 2024));
}

TEST_F(DailyRdDues, PostsInsideTheCallersTransaction)
{
    addAccount(1, dailyOf(20), dmy(5, 3, 2024), rupees(20));
    dao::Workspace ws = db.workspace();
    ws.beginTrans();
    EXPECT_EQ(PostDlyRDDues(db, dmy(6, 3, 2024)).dues, 2);
    EXPECT_TRUE(ws.inTransaction());
    ws.rollback();
    EXPECT_EQ(rowCount("DlyRD_Tran"), 0);
    EXPECT_EQ(nextDue(1).first, dmy(5, 3, 2024));
}

struct OpeningCase {
    const char* name;
    dao::Variant forcedDate;
    dao::Date from, upto;
    dao::Date openingDate;
    dao::Currency balance;
};
void PrintTo(const OpeningCase& c, std::ostream* os) { *os << c.name; }

class DailyRdOpening : public DailyRdDues, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(DailyRdOpening, FromTheForcedBalanceAndTheRowsBeforeTheRange)
{
    const OpeningCase& c = GetParam();
    addAccount(1, dailyOf(20), dmy(2, 1, 2024), rupees(20), {}, dmy(1, 1, 2024), c.forcedDate, rupees(1000));
    addTran(1, 1, DlyRDTranType::Deposit, dmy(1, 1, 2024), rupees(20));     // on the start date
    addTran(1, 2, DlyRDTranType::Deposit, dmy(10, 1, 2024), rupees(200));
    addTran(1, 3, DlyRDTranType::Withdrawal, dmy(20, 1, 2024), rupees(50));
    addTran(1, 4, DlyRDTranType::Deposit, dmy(1, 2, 2024), rupees(300));    // a ledger from 1 February opens with it
    addTran(1, 5, DlyRDTranType::Deposit, dao::Date(), rupees(0));           // an unpaid due
    addTran(2, 6, DlyRDTranType::Deposit, dmy(5, 1, 2024), rupees(999));    // another account
    const DlyRDOpening o = GetDlyRDBalance(db, 1, c.from, c.upto);
    EXPECT_EQ(o.date.toDmy(), c.openingDate.toDmy());
    EXPECT_EQ(o.balance, c.balance);
}

INSTANTIATE_TEST_SUITE_P(
    Ledger, DailyRdOpening,
    ::testing::Values(
        // Forced date inside the range: the ledger starts there, whatever came before.
        OpeningCase{"ForcedInside", dao::Variant(dmy(15, 1, 2024)), dmy(1, 1, 2024), dmy(31, 1, 2024),
                    dmy(15, 1, 2024), rupees(1000)},
        OpeningCase{"ForcedOnFrom", dao::Variant(dmy(1, 2, 2024)), dmy(1, 2, 2024), dmy(29, 2, 2024),
                    dmy(1, 2, 2024), rupees(1000)},
        OpeningCase{"ForcedOnUpto", dao::Variant(dmy(29, 2, 2024)), dmy(1, 2, 2024), dmy(29, 2, 2024),
                    dmy(29, 2, 2024), rupees(1000)},
        // Forced date before: forced balance plus the rows from it to the day before.
        OpeningCase{"ForcedBefore", dao::Variant(dmy(10, 1, 2024)), dmy(1, 2, 2024), dmy(29, 2, 2024),
                    dmy(1, 2, 2024), rupees(1000 + 200 - 50)},
        OpeningCase{"ForcedBeforeNoRowsBetween", dao::Variant(dmy(21, 1, 2024)), dmy(1, 2, 2024),
                    dmy(29, 2, 2024), dmy(1, 2, 2024), rupees(1000)},
        // Forced date after: from 0 at the start date.
        OpeningCase{"ForcedAfter", dao::Variant(dmy(1, 6, 2024)), dmy(1, 2, 2024), dmy(29, 2, 2024),
                    dmy(1, 2, 2024), rupees(20 + 200 - 50)},
        OpeningCase{"ForcedAfterFromTheStart", dao::Variant(dmy(1, 6, 2024)), dmy(1, 1, 2024), dmy(29, 2, 2024),
                    dmy(1, 1, 2024), rupees(0)},
        OpeningCase{"NoForcedDate", dao::Variant(dao::Null), dmy(2, 2, 2024), dmy(29, 2, 2024), dmy(2, 2, 2024),
                    rupees(20 + 200 - 50 + 300)}),
    [](const ::testing::TestParamInfo<OpeningCase>& info) { return std::string(info.param.name); });

TEST_F(DailyRdDues, OpeningOfAMissingAccountIsAnError)
{
    addAccount(1, dailyOf(20), dmy(2, 1, 2024), rupees(20));
    EXPECT_THROW(GetDlyRDBalance(db, 7, dmy(1, 1, 2024), dmy(31, 1, 2024)), DlyRDError);
}

struct OwedCase {
    const char* what;
    DlyRDSchedule schedule;
    dao::Date start;
    dao::Date end;
    dao::Date upto;
    dao::Currency owed;
};

DlyRDSchedule owedWeekly()
{
    DlyRDSchedule s = dailyOf(50);
    s.depoDur = DepoFreq::Weekly;
    s.setWeekday(2, true);  // Monday
    s.setWeekday(5, true);  // Thursday
    return s;
}

DlyRDSchedule owedMonthly(std::uint8_t firstDay)
{
    DlyRDSchedule s = dailyOf(300);
    s.depoDur = DepoFreq::Monthly;
    s.monthDays = {firstDay, 20, 0, 0};
    return s;
}

TEST_F(DailyRdDues, OwedIsTheSumOfTheScheduledDuesAfterTheStartUpToTheDayOrTheEnd)
{
    const OwedCase cases[] = {
        {"daily: 2nd to 10th", dailyOf(100), dmy(1, 6, 2024), {}, dmy(10, 6, 2024), rupees(900)},
        {"daily, ended on the 5th", dailyOf(100), dmy(1, 6, 2024), dmy(5, 6, 2024), dmy(10, 6, 2024), rupees(400)},
        {"weekly Mon+Thu: 3, 6, 10, 13 June", owedWeekly(), dmy(1, 6, 2024), {}, dmy(15, 6, 2024), rupees(200)},
        {"monthly 5th and 20th over two months", owedMonthly(5), dmy(1, 6, 2024), {}, dmy(31, 7, 2024),
         rupees(1200)},
        {"nothing due yet on the start day", dailyOf(100), dmy(10, 6, 2024), {}, dmy(10, 6, 2024), rupees(0)},
        {"a monthly schedule without its day owes nothing", owedMonthly(0), dmy(1, 6, 2024), {}, dmy(31, 7, 2024),
         rupees(0)},
    };
    for (const OwedCase& c : cases) {
        SCOPED_TRACE(c.what);
        db.execute("DELETE FROM DlyRD_Main", dao::opt::FailOnError);
        // The stored next due plays no part: posted or not, a due is owed.
        addAccount(3, c.schedule, dmy(1, 1, 2030), rupees(1), c.end, c.start);
        EXPECT_EQ(DlyRDDuesOwed(db, 3, c.upto), c.owed);
    }
    EXPECT_EQ(DlyRDDuesOwed(db, 99, dmy(31, 7, 2024)), rupees(0));
}

}  // namespace
}  // namespace kd::schemes::dailyrd
