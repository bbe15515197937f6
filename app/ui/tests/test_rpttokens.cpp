// What the schemes' account lists print the same way (the accounts with
// their holders, families and branches, amounts, dates, statuses, the family
// heading), their row numbering, and the pieces of a selection form: one
// report per opening, the check for a report not there, the date frame.

#include "data_fixture.h"

#include <ui/rptclass.h>
#include <ui/rptlists.h>
#include <ui/rptselect.h>
#include <ui/rpttokens.h>

#include <widgets/messages.h>

#include <dao/clock.h>

#include <testsupport/dao_print.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::ui {
namespace {

// Loads `r` and stands on its first row, counting in `n` as the walk does.
void rptTokFirstRow(clsSchemeRpt& r, std::int32_t& n)
{
    // A fatal assertion leaves just this helper, not the test that called it, so the callers wrap
    // the call in ASSERT_NO_FATAL_FAILURE to stop there when the load fails.
    ASSERT_TRUE(r.Load());
    std::string c1, c2, c3;
    // The three strings are there because the call takes them; nothing here looks at what they
    // hold afterwards.
    r.InitPrint(c1, c2, c3);
    n = 0;
    r.MoveFirst(n);
}

// Two clients and two accounts that differ in each thing a list prints: account 1 has a holder
// with a family, a listed branch and a pass date, while account 2 has no family, branch 9 that
// BranchMaster lacks, and the zero date. The tests add the columns or rows they need on top of
// this.
class RptTokensTest : public kd::test::DataFixture {
protected:
    void SetUp() override
    {
        // An override replaces the base's SetUp, so it has to be called by hand, and before the
        // clients and tables are added.
        DataFixture::SetUp();
        // Family 5 is the one Anil Mehta is given on the next line; the 0 given to Chetan Das
        // stands for no family.
        addFamily(5, "MEHTA");
        addIndividual(2, "Anil Mehta", 5);
        addIndividual(6, "Chetan Das", 0);
        gdbAgent.execute("CREATE TABLE BranchMaster (Brnc_Sno INTEGER, Brnc_Name TEXT)");
        gdbAgent.execute("INSERT INTO BranchMaster VALUES (1, 'Mall Road')");
        // The holder sits under Holder and not under Indv_Sno, so a query that ignored the column
        // name it is given would fail here. Tests of code that reads Indv_Sno add that column
        // themselves.
        gdbAgent.execute("CREATE TABLE Acc_Main (Acc_Id INTEGER, Holder INTEGER, Brnc_Sno INTEGER, Acnt_No TEXT, "
                         "Amt CURRENCY, Pass_Date DATETIME, Status INTEGER)");
        struct Row {
            int id, holder, branch;
            const char* acntNo;
            const char* amount;
            bool passed;
            int status;
        } rows[] = {{1, 2, 1, "101", "1234567", true, 1}, {2, 6, 9, "102", "561.4", false, 0}};
        // An account not passed gets the zero date, not a Null, so the lists have to print a zero
        // date as blank.
        for (const Row& r : rows)
            gdbAgent.execute("INSERT INTO Acc_Main VALUES (?, ?, ?, ?, ?, ?, ?)", dao::opt::FailOnError,
                             {r.id, r.holder, r.branch, std::string(r.acntNo), *dao::Currency::parse(r.amount),
                              r.passed ? dao::Variant(dao::Date::fromYmd(2022, 1, 12)) : dao::Variant(dao::Date()),
                              r.status});
    }
};

// Answers yes for each row, so the family group and the family heading are both in force
// throughout the test that uses it.
bool byFamily(quillon::clsRptDescribed&) { return true; }

// Runs the same query with and without the accounts read first and expects one and the same list;
// the flag may change how the rows are fetched but not which rows come or in what order.
TEST_F(RptTokensTest, ReadingTheAccountsFirstListsTheSameRowsWithTheAccountsTheOuterLoop)
{
    // An account whose holder is gone stays out either way, as an inner join leaves it.
    gdbAgent.execute("INSERT INTO Acc_Main VALUES (3, 99, 1, '103', 10, NULL, 1)");
    // Account 4 has the same holder as account 1 and a branch that is not listed: it must stay in
    // the list with a blank branch name, which a plain inner join to the branches would not allow.
    gdbAgent.execute("INSERT INTO Acc_Main VALUES (4, 2, 0, '104', 20, NULL, 1)");
    for (const bool accountsFirst : {false, true}) {
        SCOPED_TRACE(accountsFirst ? "accounts first" : "as planned");
        const dao::QueryDesc q = holderAccountRows("Acc_Main", "Holder", true, accountsFirst);
        // Accounts 1 and 4 share a holder, so the default order alone does not settle which comes
        // first; Acc_Id as the last key makes the expected list certain.
        const std::string sql = "SELECT * FROM (" + q.sql + ") AS q ORDER BY " + q.defaultOrder + ", Acc_Id";
        dao::Recordset rs = gdbAgent.openRecordset(sql, dao::RecordsetType::ForwardOnly);
        std::vector<std::string> listed;
        // Each row becomes one text of id, name and branch. A missing branch leaves the joining
        // space behind, hence "4 Anil Mehta " with a space at its end.
        for (; !rs.eof(); rs.moveNext())
            listed.push_back(rs.value("Acc_Id").toString() + " " + rs.value("Indv_Name").toString() + " " +
                             rs.value("BrncName").toString());
        rs.close();
        EXPECT_EQ(listed, (std::vector<std::string>{"1 Anil Mehta Mall Road", "4 Anil Mehta ", "2 Chetan Das "}));
        // Without the flag the planner is free to pick the outer loop, so there is no plan to
        // check.
        if (!accountsFirst) continue;
        dao::Recordset plan = gdbAgent.openRecordset("EXPLAIN QUERY PLAN " + sql, dao::RecordsetType::Snapshot);
        ASSERT_FALSE(plan.eof());
        // SQLite's plan rows have four columns, the last being the readable detail, and the loops
        // of a join are listed from the outermost in. The first row therefore tells which table is
        // read first.
        const std::string first = plan.field(3).value().toString();
        plan.close();
        // Searching backwards from position 0 can match at the start alone, so this is a "begins
        // with" check; on failure the plan's line is shown.
        EXPECT_EQ(first.rfind("SCAN Acc_Main", 0), 0u) << first;
    }
}

TEST_F(RptTokensTest, TheAccountsWithTheirHoldersFamiliesAndBranchesPrintAsTheListsPrintThem)
{
    quillon::RptDescription d;
    d.rows = holderAccountRows("Acc_Main", "Holder", true);
    // Replaces the order that came with the rows, so that the expected rows below can be given by
    // account number.
    d.rows.defaultOrder = "Acc_Id";
    d.groups = {holderGroup(1, byFamily)};
    d.tokens = {rpttok::amount("AMT", "Amt"),          rpttok::date("PASSED", "Pass_Date"),
                rpttok::status("STATUS"),              rpttok::familyHeading("GRPNAME", byFamily),
                rpttok::text("NAME", "Indv_Name"),     rpttok::text("BRANCH", "BrncName"),
                rpttok::text("FAMILY", "Fmly_Sno")};
    clsSchemeRpt r(d, gdbAgent);
    r.setAgencyColumn("");
    struct Expected {
        // Amounts group the last three digits and then by twos, with two decimals: 1234567 prints
        // as 12,34,567.00 and 561.4 as 561.40.
        const char* amt;
        const char* passed;
        const char* status;
        const char* heading;
        const char* name;
        const char* branch;
        const char* family;
    };
    // The second: not passed (the zero date), no family, a branch not listed.
    const Expected rows[] = {{"12,34,567.00", "12/01/2022", "Normal", "Family : MEHTA", "Anil Mehta", "Mall Road", "5"},
                             {"561.40", "", "Not Passed", "Family : ", "Chetan Das", "", "0"}};
    // The one counter is handed to the first move and then to each MoveNext, so it goes with the
    // walk from start to end.
    std::int32_t n = 0;
    ASSERT_NO_FATAL_FAILURE(rptTokFirstRow(r, n));
    for (const Expected& e : rows) {
        ASSERT_FALSE(r.tblSource()->Eof());
        // The token may come back as a date or as text. A date is written out as day/month/year
        // before comparing, so the check does not hang on a Variant's own way of printing dates;
        // the account not passed must give an empty text.
        const dao::Variant passed = r.Token("PASSED");
        EXPECT_EQ(passed.isDate() ? passed.toDate().toDmy() : passed.toString(), e.passed) << e.name;
        EXPECT_EQ(r.Token("AMT").toString(), e.amt) << e.name;
        EXPECT_EQ(r.Token("STATUS").toString(), e.status) << e.name;
        EXPECT_EQ(r.Token("GRPNAME").toString(), e.heading) << e.name;
        EXPECT_EQ(r.Token("NAME").toString(), e.name);
        EXPECT_EQ(r.Token("BRANCH").toString(), e.branch) << e.name;
        EXPECT_EQ(r.Token("FAMILY").toString(), e.family) << e.name;
        r.MoveNext(n);
    }
    // Standing at the end after the two expected rows shows that the query brought no third one,
    // such as an account doubled by a join.
    EXPECT_TRUE(r.tblSource()->Eof());
    r.EndPrint(false);
    r.Unload(false);
    // A Null amount prints as a zero amount and not as a blank, unlike a zero date.
    EXPECT_EQ(rptAmountText(dao::Variant(dao::Null)), "0.00");
}

// Bina Rao is a client without an account, so her absence from the names shows that the picker
// goes by the accounts and not by the list of clients.
TEST_F(RptTokensTest, AHolderPickerOffersTheClientsHoldingAnAccountByTheTablesOwnHolderColumn)
{
    addIndividual(7, "Bina Rao", 0);  // holds no account
    RptFormDesc d;
    holderPicker(d, "qdbHolder", "Holder", "Acc_Main", "Holder");
    EXPECT_EQ(d.last().database, &gdbPos);
    std::vector<std::string> names;
    // The query is run on gdbAgent, where the fixture created Acc_Main, and with no parameters, so
    // it has to stand without a value from any other field of the form.
    dao::Recordset rs = dao::openQuery(gdbAgent, d.last().query, {});
    for (; !rs.eof(); rs.moveNext()) names.push_back(rs.value("Indv_NmPst").toString());
    rs.close();
    EXPECT_EQ(names, (std::vector<std::string>{"Anil Mehta", "Chetan Das"}));
}

// The grouping a test run asks for.
RptWise gTestWise = RptWise::Subscriber;
// The group and the heading take a function that is given just the report, so the grouping wanted
// reaches them through gTestWise, read anew at each call.
RptWise testWise(quillon::clsRptDescribed&) { return gTestWise; }

// Runs the same two accounts through four groupings and checks on each row the four things that
// have to agree: the order of the rows, the group's key, its heading and the row number.
TEST_F(RptTokensTest, EachGroupingOrdersKeysHeadsAndNumbersTheListsRows)
{
    // The branch case shows that the order does not follow the branch number: Chetan Das comes
    // first with key 9 before Anil Mehta with key 1, as his branch has no name. An empty family or
    // branch still prints the heading's label, with nothing after it.
    struct Case {
        RptWise wise;
        std::vector<std::string> names, keys, headings;
        // By family or branch the numbering starts again in each group, and as each group here has
        // one row both are numbered 1. By subscriber or account it runs on, giving 1 and 2.
        std::vector<int> numbers;
    };
    // Anil Mehta (family MEHTA, branch Mall Road) and Chetan Das (no family, a branch not listed).
    const Case cases[] = {
        {RptWise::Subscriber, {"Anil Mehta", "Chetan Das"}, {"2", "6"}, {"", ""}, {1, 2}},
        {RptWise::Family, {"Chetan Das", "Anil Mehta"}, {"0", "5"}, {"Family : ", "Family : MEHTA"}, {1, 1}},
        {RptWise::Branch, {"Chetan Das", "Anil Mehta"}, {"9", "1"}, {"Branch : ", "Branch : Mall Road"}, {1, 1}},
        {RptWise::Account, {"Anil Mehta", "Chetan Das"}, {"", ""}, {"", ""}, {1, 2}},
    };
    // The holder under the column the groupings read.
    gdbAgent.execute("ALTER TABLE Acc_Main ADD COLUMN Indv_Sno INTEGER");
    // A column just added holds Null in the rows already there, so the holders have to be copied
    // into it before a list can find them.
    gdbAgent.execute("UPDATE Acc_Main SET Indv_Sno = Holder");
    for (const Case& c : cases) {
        // Set before the report is built, since testWise answers with whatever stands here when
        // the group or the heading asks.
        gTestWise = c.wise;
        quillon::RptDescription d;
        d.rows = holderAccountRows("Acc_Main", "Indv_Sno", true);
        d.groups = {rptWiseGroup(4, testWise)};
        // A group by another number of the layout groups the same.
        EXPECT_TRUE(d.groups[0].anyOther);
        d.tokens = {rpttok::groupHeading("GRPNAME", testWise), rpttok::text("NAME", "Indv_Name")};
        clsSchemeRpt r(d, gdbAgent);
        r.setAgencyColumn("");
        // The order is given before rptTokFirstRow loads the rows, with Acc_Id to settle ties
        // within a group.
        r.SetOrderBy(rptWiseOrderBy(c.wise, "Acc_Id"));
        std::int32_t n = 0;
        ASSERT_NO_FATAL_FAILURE(rptTokFirstRow(r, n));
        RptGroupRows rows;
        rows.restart();
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            ASSERT_FALSE(r.tblSource()->Eof());
            // Told of each row once and in the order printed, before rowNo() is read, because a
            // row's number depends on whether its key differs from that of the row before.
            rows.row(r, c.wise);
            EXPECT_EQ(r.Token("NAME").toString(), c.names[i]) << int(c.wise);
            // The key is asked of the group itself while the report stands on the row, so it is
            // read from the current row's columns.
            EXPECT_EQ(d.groups[0].key(r).toString(), c.keys[i]) << int(c.wise);
            EXPECT_EQ(r.Token("GRPNAME").toString(), c.headings[i]) << int(c.wise);
            EXPECT_EQ(rows.rowNo(), c.numbers[i]) << int(c.wise);
            r.MoveNext(n);
        }
        r.Unload(false);
    }
}

// Walks one placed and one unplaced row for each grouping number, and also for two numbers that
// name no grouping, which give an empty key.
TEST_F(RptTokensTest, APlaceGroupingsKeyIsTheCodeOfItsPlaceAndZeroForNone)
{
    struct Case {
        int grouping;
        const char* placed;
        const char* unplaced;
    };
    // Grouping 3 joins two codes, city 11 and locality 7, into "11/7", and two Nulls into "0/0".
    // Grouping 1 is the holder, who is there on both rows, so its second key is 6 and not 0.
    const Case cases[] = {{1, "2", "6"}, {2, "5", "0"}, {3, "11/7", "0/0"}, {4, "1", "0"}, {0, "", ""}, {9, "", ""}};
    // The rows are literals, so the test needs no table. A UNION ALL takes its column names from
    // the first SELECT, which is why the second can list bare values, and Seq keeps the placed row
    // first.
    quillon::RptDescription d;
    d.rows.sql = "SELECT 1 AS Seq, 2 AS Indv_Sno, 5 AS Fmly_Sno, 11 AS Indv_City, 7 AS City_Locat, 1 AS Brnc_Sno "
                 "UNION ALL SELECT 2, 6, NULL, NULL, NULL, NULL";
    d.rows.defaultOrder = "Seq";
    for (const Case& c : cases) {
        clsSchemeRpt r(d, gdbAgent);
        r.setAgencyColumn("");
        std::int32_t n = 0;
        ASSERT_NO_FATAL_FAILURE(rptTokFirstRow(r, n));
        EXPECT_EQ(holderPlaceKey(r, c.grouping).toString(), c.placed) << c.grouping;
        r.MoveNext(n);
        EXPECT_EQ(holderPlaceKey(r, c.grouping).toString(), c.unplaced) << c.grouping;
        r.Unload(false);
    }
}

// Checks the withdrawal list from its rows to its tokens: how the amounts are rounded, the order
// within an account, and that the account's own figures go with each withdrawal.
TEST_F(RptTokensTest, EveryWithdrawalInWholeRupeesWithItsAccountAndHolder)
{
    gdbAgent.execute("CREATE TABLE Acc_Tran (Acc_Ref INTEGER, Tran_Idno INTEGER, Tran_Date DATETIME, Tran_Amt CURRENCY)");
    gdbAgent.execute("ALTER TABLE Acc_Main ADD COLUMN Agnt_Sno INTEGER");
    gdbAgent.execute("ALTER TABLE Acc_Main ADD COLUMN Indv_Sno INTEGER");
    // withdrawalRows is given no name for the holder's column, so the holder is put under Indv_Sno
    // as well.
    gdbAgent.execute("UPDATE Acc_Main SET Indv_Sno = Holder, Agnt_Sno = 1");
    struct Row {
        // Account 1's withdrawals go in as 3 and then 2 but must print as 2 and then 3, so the
        // order inserted is not enough. Withdrawal 1 has the earliest day yet prints last, as its
        // account comes after account 1.
        int account, tran;
        // The first two amounts end on exactly half a rupee and go to the even neighbour: 100.50
        // to 100 and 101.50 to 102. Rounding halves up would give 101 for the first. 99.49 is
        // below the half and goes down to 99.
        const char* amount;
    } rows[] = {{1, 3, "101.50"}, {1, 2, "100.50"}, {2, 1, "99.49"}};
    for (const Row& w : rows)
        gdbAgent.execute("INSERT INTO Acc_Tran VALUES (?, ?, ?, ?)", dao::opt::FailOnError,
                         {w.account, w.tran, dao::Date::fromYmd(2023, 4, w.tran), *dao::Currency::parse(w.amount)});
    quillon::RptDescription d;
    d.rows = withdrawalRows("Acc_Main", "Acc_Id", "Acc_Tran", "Acc_Ref", "Amt");
    d.groups = withdrawalGroups(11, 22, "Acc_Id", [](quillon::clsRptDescribed&) { return false; });
    // The account's group, under the holder's; any other group number is the account's too.
    ASSERT_EQ(d.groups.size(), 2u);
    // The holder's group comes first and the account's second, so the account is the inner group;
    // the two ids are those passed in above.
    EXPECT_EQ(d.groups[0].id, 11);
    EXPECT_EQ(d.groups[1].id, 22);
    EXPECT_EQ(d.groups[1].column, "Acc_Id");
    EXPECT_TRUE(d.groups[1].anyOther && !d.groups[0].anyOther);
    // Two tokens of the test's own go in first; the withdrawal tokens are then appended to the
    // same list, so both kinds can be read from one row.
    d.tokens = {rpttok::text("NO", "Acnt_No"), rpttok::text("NAME", "Indv_NmPst")};
    // The list's items and totals; AMOUNT the withdrawal.
    rpttok::appendWithdrawalTokens(d.tokens, "Amt", 11, 22);
    clsSchemeRpt r(d, gdbAgent);
    r.setAgencyColumn("");
    std::int32_t n = 0;
    ASSERT_NO_FATAL_FAILURE(rptTokFirstRow(r, n));
    // Each to the even rupee; an account's withdrawals as they were drawn.
    struct Expected {
        // The deposit and the withdrawal are two amounts on one row: Amt prints under DENOMINATION
        // and Tran_Amt under AMOUNT, so a mix-up of the two would show at once.
        const char *amount, *no, *account, *holder, *deposit, *passed;
    };
    for (const Expected& e : {Expected{"100.00", "101", "1", "Anil Mehta", "12,34,567.00", "12/01/2022"},
                              Expected{"102.00", "101", "1", "Anil Mehta", "12,34,567.00", "12/01/2022"},
                              Expected{"99.00", "102", "2", "Chetan Das", "561.40", ""}}) {
        ASSERT_FALSE(r.tblSource()->Eof());
        EXPECT_EQ(r.Token("AMOUNT").toString(), e.amount);
        EXPECT_EQ(r.Token("NO").toString(), e.no);
        // Reads the raw column that the account's group names, not a token, to show that the rows
        // do carry the column they are grouped by.
        EXPECT_EQ(r.Value(d.groups[1].column).toString(), e.account);
        EXPECT_EQ(r.Token("SUBSCRIBERNAME").toString(), e.holder);
        EXPECT_EQ(r.Token("ACCOUNTNO").toString(), e.no);
        EXPECT_EQ(r.Token("DENOMINATION").toString(), e.deposit);
        const dao::Variant passed = r.Token("ISSUEDATE");
        EXPECT_EQ(passed.isDate() ? passed.toDate().toDmy() : passed.toString(), e.passed);
        r.MoveNext(n);
    }
    EXPECT_TRUE(r.tblSource()->Eof());
    r.Unload(false);
}

TEST_F(RptTokensTest, TheRunsDateTheMaturityOrClosingDateTelephonesAndAddresses)
{
    // Holds the clock at a fixed day while it is in scope, so the run's date prints the same on
    // whatever day the test is run.
    const dao::ClockScope clock(dao::Date::fromYmd(2026, 12, 19));
    gdbAgent.execute("ALTER TABLE Acc_Main ADD COLUMN Mat_Date DATETIME");
    gdbAgent.execute("ALTER TABLE Acc_Main ADD COLUMN AcMat_Date DATETIME");
    gdbAgent.execute("UPDATE Acc_Main SET Mat_Date = ? WHERE Acc_Id = 1", dao::opt::FailOnError,
                     {dao::Date::fromYmd(2027, 1, 12)});
    // The second closed (Matured) before its maturity; a third closed with no closing date kept.
    gdbAgent.execute("UPDATE Acc_Main SET Status = 3, Mat_Date = ?, AcMat_Date = ? WHERE Acc_Id = 2",
                     dao::opt::FailOnError, {dao::Date::fromYmd(2026, 1, 1), dao::Date::fromYmd(2025, 3, 4)});
    // The columns are named because the table has gained some since the fixture made it; Pass_Date
    // is left Null. With a closed status and a zero closing date this account must print a blank,
    // and must not fall back on its maturity of 02/02/2026.
    gdbAgent.execute("INSERT INTO Acc_Main (Acc_Id, Holder, Brnc_Sno, Acnt_No, Amt, Status, Mat_Date, AcMat_Date) "
                     "VALUES (3, 6, 1, '103', 10, 4, ?, ?)",
                     dao::opt::FailOnError, {dao::Date::fromYmd(2026, 2, 2), dao::Date()});
    // Client 2 alone gets telephones and an address. The empty third line must stay in its place,
    // so that Shimla prints as the fourth line and does not move up.
    gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_Add1 = 'Flat 4', Indv_Add2 = 'Mall Road', Indv_Add3 = '', "
                     "Indv_Add4 = 'Shimla', Indv_PhnR = '2650', Indv_PhnO = '2811' WHERE Indv_Sno = 2");
    quillon::RptDescription d;
    d.rows = holderAccountRows("Acc_Main", "Holder");
    d.rows.defaultOrder = "Acc_Id";
    d.tokens = {rpttok::runDate("RUN"), rpttok::maturityOrClosed("MAT"), rpttok::phones("PHONE")};
    // The address only on the first account's row.
    rpttok::appendAddresses(d.tokens, [](quillon::clsRptDescribed& r) { return rptCode(r, "Acc_Id") == 1; });
    clsSchemeRpt r(d, gdbAgent);
    r.setAgencyColumn("");
    struct Expected {
        const char *mat, *phone, *add1, *add2, *add3, *add4;
    };
    // The first account is open and prints its maturity; the second is closed and prints
    // 04/03/2025, its closing date, and not its maturity of 01/01/2026. Two spaces stand between
    // the telephones even when both are blank.
    const Expected rows[] = {{"12/01/2027", "2650  2811", "Flat 4", "Mall Road", "", "Shimla"},
                             {"04/03/2025", "  ", "", "", "", ""},
                             {"", "  ", "", "", "", ""}};
    std::int32_t n = 0;
    ASSERT_NO_FATAL_FAILURE(rptTokFirstRow(r, n));
    // The second and third accounts share a holder without telephones or address, so their rows
    // differ in the date alone.
    for (const Expected& e : rows) {
        ASSERT_FALSE(r.tblSource()->Eof());
        EXPECT_EQ(r.Token("RUN").toString(), "Date : 19/12/2026");
        const dao::Variant mat = r.Token("MAT");
        EXPECT_EQ(mat.isDate() ? mat.toDate().toDmy() : mat.toString(), e.mat) << e.mat;
        EXPECT_EQ(r.Token("PHONE").toString(), e.phone) << e.mat;
        EXPECT_EQ(r.Token("ADD1").toString(), e.add1) << e.mat;
        EXPECT_EQ(r.Token("ADD2").toString(), e.add2) << e.mat;
        EXPECT_EQ(r.Token("ADD3").toString(), e.add3) << e.mat;
        EXPECT_EQ(r.Token("ADD4").toString(), e.add4) << e.mat;
        r.MoveNext(n);
    }
    EXPECT_TRUE(r.tblSource()->Eof());
    r.Unload(false);

}

// One add() raises two totals, the group's and the report's; restartGroup() clears the first and
// leaves the second, and restart() clears both.
TEST(RptSum, AddsUpEachGroupAndTheReportAndStartsAgainWhenTold)
{
    RptSum sum;
    sum.restart();
    sum.add(*dao::Currency::parse("100.25"));
    sum.add(*dao::Currency::parse("50.50"));
    EXPECT_EQ(sum.group(), *dao::Currency::parse("150.75"));
    // A new group starts from nothing; the report runs on.
    sum.restartGroup();
    // The report's total takes in both groups: 100.25 + 50.50 + 9.25 = 160.00, while the group
    // shows 9.25 alone.
    sum.add(*dao::Currency::parse("9.25"));
    EXPECT_EQ(sum.group(), *dao::Currency::parse("9.25"));
    EXPECT_EQ(sum.report(), *dao::Currency::parse("160.00"));
    // Another copy starts both again.
    sum.restart();
    EXPECT_EQ(sum.group(), dao::Currency());
    EXPECT_EQ(sum.report(), dao::Currency());
}

// Builds a form step by step and checks each field as it is added, then turns a set of values,
// filled in by hand under the form's field names, into the choices a list works with.
TEST(RptSelect, TheBranchAndAccountPickersAndTheChoicesOfAList)
{
    RptFormDesc d = selectionForm("frmPrXAcnt", "X Account Detail", 1460);
    selectionGrouping(d, {kRptBranchWise, kRptSubscriberWise, kRptFamilyWise});
    selectionBranch(d, "qdbBranch");
    // last() is the field added most recently, so the checks on the branch picker have to come
    // before the account picker is added.
    EXPECT_EQ(d.last().kind, RptParamKind::Branch);
    EXPECT_TRUE(d.last().useBranchMaster);
    EXPECT_EQ(d.last().whenOptions, (std::vector<std::string>{"Branch Wise"}));
    // The branch picker's name is passed on because the account query uses it as its parameter. It
    // has to be the name given to selectionBranch, or the branch picked would never reach the
    // query.
    selectionAccount(d, "qdbAcno", "X_Main", "qdbBranch", {kRptAccountWise, kRptBranchWise});
    EXPECT_EQ(d.last().whenOptions, (std::vector<std::string>{"Account Wise", "Branch Wise"}));
    EXPECT_NE(d.last().query.sql.find("FROM X_Main"), std::string::npos);
    // The branch picked narrows the account numbers; Null until one is.
    EXPECT_NE(d.last().query.sql.find(":qdbBranch IS NULL OR Brnc_Sno = :qdbBranch"), std::string::npos);
    EXPECT_TRUE(d.last().programValues.at("qdbBranch").isNull());
    EXPECT_EQ(d.last().database, &gdbPos);
    // For the holder list this adds its checks after the dates, which is why the last field is a
    // check and not a date.
    listSelectionDates(d, ListRptCode::HolderList);
    EXPECT_EQ(d.params.back().name, "chkContinued");

    // No value is set for mhdDateUpto, so the choices below must take a missing date as the zero
    // date.
    RptParamValues v;
    v.set("optWise", std::string("Branch Wise"));
    // 40002 is above 32767, so a branch number squeezed into 16 signed bits on its way to the
    // choices would come out changed.
    v.set("qdbBranch", dao::Variant(40002));
    v.set("qdbAcno", std::string("120"));
    v.set("qdbFamily", dao::Variant(dao::Null));
    v.set("mhdDateFrom", dao::Date::fromYmd(2024, 4, 1));
    v.set("chkAdd", true);
    v.set("chkContinued", false);
    // The names of the branch and account pickers are passed in, since listRptChoices can look for
    // their values only under the names the form gave them. The family's Null becomes 0.
    ListRptChoices c = listRptChoices(v, ListRptCode::HolderList, "qdbBranch", "qdbAcno");
    EXPECT_TRUE(c.brncWise());
    EXPECT_EQ(c.nBranch, 40002);
    EXPECT_EQ(c.sAcnt, "120");
    EXPECT_EQ(c.nFmly, 0);
    EXPECT_EQ(c.dDateFrom, dao::Date::fromYmd(2024, 4, 1));
    EXPECT_TRUE(c.dDateUpto.isZero());
    EXPECT_TRUE(c.bAddr);
    EXPECT_FALSE(c.bContinued);
    // The holder list's checks are the holder list's only; the due list is code 3's.
    c = listRptChoices(v, ListRptCode::DueMaturity);
    // chkAdd is still true in the same values, but the code asked for is not the holder list, so
    // it is not taken up.
    EXPECT_FALSE(c.bAddr);
    EXPECT_TRUE(c.bDueList);
    // This call names no branch or account picker, so both choices stay empty although the values
    // still hold 40002 and "120".
    EXPECT_EQ(c.nBranch, 0);
    EXPECT_EQ(c.sAcnt, "");
    // The option is matched by its stored text, spelt as here; the caption that is shown for it is
    // a separate text, checked with the form's grouping below.
    EXPECT_EQ(rptWiseOf("Subcriber Wise"), RptWise::Subscriber);
    EXPECT_EQ(rptWiseOf("Family Wise"), RptWise::Family);
    EXPECT_EQ(rptWiseOf("Account Wise"), RptWise::Account);
    EXPECT_EQ(listReportName(ListRptCode::IntDueList), std::string("Interest Due List"));
}

// Feeds the keys A A B B B C through both ways of numbering. The first row of a group is the same
// in both; just the numbers differ.
TEST(RptGroupRows, NumbersEachGroupFromOneOrRunsOnAndKnowsAGroupsFirstRow)
{
    struct Case {
        bool perGroup;
        std::vector<int> numbers;
    };
    const std::vector<std::string> keys = {"A", "A", "B", "B", "B", "C"};
    const std::vector<bool> firsts = {true, false, true, false, false, true};
    for (const Case& c : {Case{true, {1, 2, 1, 2, 3, 1}}, Case{false, {1, 2, 3, 4, 5, 6}}}) {
        RptGroupRows rows;
        // The same object serves both copies, so the second shows that restart() clears what the
        // first left: when the numbers run on, its first row must read 1 again and not 7.
        for (int copy = 0; copy < 2; ++copy) {
            // Every copy counts afresh.
            rows.restart();
            for (std::size_t i = 0; i < keys.size(); ++i) {
                rows.row(dao::Variant(keys[i]), c.perGroup);
                EXPECT_EQ(rows.rowNo(), c.numbers[i]) << i;
                EXPECT_EQ(rows.firstOfGroup(), firsts[i]) << i;
            }
        }
    }
}

// The engine behind a selection form's OK: it keeps what it was asked to print.
struct KeptEngine : RptEngine {
    // These three say yes without showing anything, so a start goes straight through to print()
    // with no dialog to answer.
    bool defaultDefinition(quillon::clsRptID&) override { return true; }
    bool chooseDefinition(quillon::clsRptID&, bool, QWidget*) override { return true; }
    bool pageControl(quillon::clsRptPrintParams&, QWidget*) override { return true; }
    void print(const quillon::RptIPrintPtr& report, const quillon::clsRptID&, const quillon::clsRptPrintParams&) override
    {
        // Keeping the shared pointer holds the report alive and lets the test ask whether two
        // prints were of the very same object.
        printed.push_back(report);
    }
    std::vector<quillon::RptIPrintPtr> printed;
};

// A report with an empty description: it is never loaded, it just gathers the values it is given,
// in order.
struct Given : clsSchemeRpt {
    Given() : clsSchemeRpt(quillon::RptDescription{}, gdbAgent) {}
    std::vector<std::string> values;
};

// keptReportStart takes a function that makes the report and one that gives it the form's values.
// The first is to run once for the opening, the second at each OK.
TEST_F(RptTokensTest, OneReportPerOpeningIsGivenTheValuesOfEveryOk)
{
    KeptEngine engine;
    int made = 0;
    RptStart start = keptReportStart<Given>(
        [&made] {
            ++made;
            return std::make_shared<Given>();
        },
        [](Given& r, const RptParamValues& v) { r.values.push_back(v.text("Name")); });
    // Each turn is a new request on the same start, as when OK is pressed twice on a form that
    // stays open.
    for (const char* name : {"first", "second"}) {
        RptRequest request;
        request.engine = &engine;
        request.values.set("Name", std::string(name));
        start(request);
    }
    ASSERT_EQ(engine.printed.size(), 2u);
    // Shared pointers compare by address, so this says that both prints had one report, not two
    // alike.
    EXPECT_EQ(engine.printed[0], engine.printed[1]);
    EXPECT_EQ(made, 1);
    // Both values in one object show that the second OK gave its own value to the report already
    // made.
    EXPECT_EQ(std::dynamic_pointer_cast<Given>(engine.printed[0])->values, (std::vector<std::string>{"first", "second"}));

    // A report that cannot be made prints nothing, and is asked for again.
    int asked = 0;
    // The second function must not be reached when there is no report, since it would be handed a
    // reference to nothing; if it runs, the test fails.
    RptStart none = keptReportStart<Given>(
        [&asked] {
            ++asked;
            return std::shared_ptr<Given>();
        },
        [](Given&, const RptParamValues&) { ADD_FAILURE() << "nothing to give"; });
    RptRequest request;
    request.engine = &engine;
    none(request);
    none(request);
    // An empty result is not kept as the opening's report: the second OK asks again, so a report
    // that could not be made the first time still gets its chance.
    EXPECT_EQ(asked, 2);
    // The engine is the one used above, so the count stays at the two earlier prints.
    EXPECT_EQ(engine.printed.size(), 2u);
}

TEST(RptSelect, TheFormItsGroupingDatesAndChecks)
{
    RptFormDesc d = selectionForm("frmPrXAcnt", "X Account Detail", 1351);
    EXPECT_EQ(d.formName, "frmPrXAcnt");
    EXPECT_EQ(d.caption, "X Account Detail");
    EXPECT_EQ(d.reportId, 1351);
    EXPECT_TRUE(d.keepOpen && d.forcePreview);
    EXPECT_FALSE(d.printSetup);

    // Caught by reference, so setting it to true later changes what the form's check answers
    // without the form being built again.
    bool there = false;
    requireReport(d, "Due Maturity List", [&there] { return there; });
    EXPECT_EQ(d.validate(RptParamValues{}), "The Due Maturity List report is not yet available.");
    EXPECT_EQ(d.validateStyle, widgets::msgbox::OKOnly | widgets::msgbox::Information);
    there = true;
    // An empty text from the check means there is nothing to object to.
    EXPECT_EQ(d.validate(RptParamValues{}), "");

    // Three groupings bring three fields, not four: the options themselves, a family picker and a
    // subscriber picker. Account Wise brings none, as its picker is added by selectionAccount.
    selectionGrouping(d, {"Account Wise", kRptFamilyWise, kRptSubscriberWise});
    ASSERT_EQ(d.params.size(), 3u);
    EXPECT_EQ(d.params[0].name, "optWise");
    // The start is the subscriber grouping although it was given last, so the order of the options
    // does not decide which is chosen at first.
    EXPECT_EQ(d.params[0].start.toString(), "Subcriber Wise");
    // The option's own text is what the values carry and whenOptions compares with; only the
    // caption differs, so changing the stored text would break those matches.
    EXPECT_EQ(d.params[0].optionCaptions.at("Subcriber Wise"), "Subscriber Wise");
    EXPECT_EQ(d.params[1].name, "qdbFamily");
    EXPECT_EQ(d.params[1].whenOptions, (std::vector<std::string>{"Family Wise"}));
    EXPECT_EQ(d.params[2].name, "qdbSubscriber");
    EXPECT_EQ(d.params[2].whenOptions, (std::vector<std::string>{"Subcriber Wise"}));

    selectionDates(d, "Maturity Date Range");
    // A reference into the form's own fields, read out in full before the next call adds another
    // field; the same goes for the single date below.
    const RptParam& range = d.last();
    EXPECT_EQ(range.kind, RptParamKind::DateRange);
    EXPECT_EQ(range.name, "mhdDateFrom");
    EXPECT_EQ(range.name2, "mhdDateUpto");
    EXPECT_EQ(range.frame, "Maturity Date Range");
    EXPECT_TRUE(range.allowBlank && range.lenientDates);
    EXPECT_TRUE(range.from->isZero() && range.upto->isZero());

    const dao::Date today = dao::Date::fromYmd(2024, 6, 15);
    // Given a caption and a day, the frame has one date instead of a range. It goes under
    // mhdDateUpto, the range's second name, so code that reads the end date finds it in either
    // form.
    selectionDates(d, "Interest Due Date", std::string("Interest On"), today);
    const RptParam& single = d.last();
    EXPECT_EQ(single.name, "mhdDateUpto");
    EXPECT_TRUE(single.name2.empty());
    EXPECT_EQ(single.caption, "Interest On");
    EXPECT_EQ(*single.from, today);

    holderListChecks(d);
    // Seven fields by now: the options, two pickers, the range, the single date and the two
    // checks, which puts the checks at 5 and 6. The address check starts off and the other starts
    // on.
    ASSERT_EQ(d.params.size(), 7u);
    EXPECT_EQ(d.params[5].caption, "Print Address");
    EXPECT_FALSE(d.params[5].start.toBool());
    EXPECT_EQ(d.params[6].caption, "Continued A/c Only");
    EXPECT_TRUE(d.params[6].start.toBool());

    // Called once the form has all its fields, since each of the seven is then checked.
    forgetValues(d);
    for (const RptParam& p : d.params) EXPECT_FALSE(p.remember) << p.name;
}

// A scheme's lists, told apart by the number each carries.
struct ListOf {
    explicit ListOf(int n) : made(n) {}
    virtual ~ListOf() = default;
    int made;
};
// makeListReport picks between classes, so the test needs five different ones. Each hands its
// number to the base, where it can be read back through a plain ListOf pointer.
template <int N>
struct ListNo : ListOf {
    ListNo() : ListOf(N) {}
};

// Codes 1 and 3 share a frame and a list, and the unknown code 9 falls back on what code 0 gives,
// so a list is made for each code here.
TEST(RptLists, EachCodeItsDateFrameAndTheClassOfItsList)
{
    struct Case {
        std::uint8_t code;
        const char* frame;
        int list;  // 0 holder list, 1 ledger, 2 maturity detail, 3 intimation letters, 4 interest due
    };
    const Case cases[] = {{0, "Date Range", 0},          {1, "Maturity Date Range", 2},
                          {2, "Transaction Date Range", 1}, {3, "Maturity Date Range", 2},
                          {4, "Maturity Date Range", 3}, {5, "Interest Due Date", 4},
                          {9, "Date Range", 0}};
    for (const Case& c : cases) {
        EXPECT_STREQ(listDateFrame(c.code), c.frame) << int(c.code);
        // The first argument is the pointer type to return; the five classes after it go by
        // position, in the order holder list, ledger, maturity detail, letters, interest due.
        // Swapping two would print the wrong list without an error from the compiler.
        const auto made =
            makeListReport<std::shared_ptr<ListOf>, ListNo<0>, ListNo<1>, ListNo<2>, ListNo<3>, ListNo<4>>(c.code);
        ASSERT_TRUE(made) << int(c.code);
        EXPECT_EQ(made->made, c.list) << int(c.code);
    }
}

// Codes 1 and 3 give the same report id in each scheme, in step with the one list they share
// above. An id of 0 says that the scheme has no such report, as for scheme 4 throughout.
TEST(RptLists, EachCodePrintsTheReportOfItsSchemesList)
{
    struct Case {
        std::uint8_t scheme;
        std::int16_t ids[6];  // codes 0 to 5
    };
    const Case cases[] = {{7, {1301, 1304, 1303, 1304, 1308, 1309}},
                          {8, {1351, 1354, 1353, 1354, 1358, 1359}},
                          {11, {1460, 1461, 1462, 1461, 1463, 1464}},
                          // a scheme without intimation letters or an interest due list
                          {1, {1401, 1404, 1403, 1404, 0, 0}},
                          {4, {0, 0, 0, 0, 0, 0}}};
    for (const Case& c : cases)
        for (std::uint8_t code = 0; code < 6; ++code)
            EXPECT_EQ(listReportId(c.scheme, code), c.ids[code]) << int(c.scheme) << " code " << int(code);
    EXPECT_EQ(listReportId(8, 9), 1351) << "an unknown code is the holder list";
}

}  // namespace
}  // namespace kd::ui

namespace kd::ui {
namespace {

// Four accounts, each there for one reason: 1 is the plain case, 2 is closed, 3 has a holder who
// is no client, and 4 moved under another scheme. The accounts and moves are in gdbAgent, the
// branch and type names in gdbCommon.
class RptTransferRowsTest : public kd::test::DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        addIndividual(2, "Anil Mehta", 0);
        gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_Add1 = '12 Park Street' WHERE Indv_Sno = 2");
        // Rows already under these numbers are cleared first, here and in GENE_HELP below, so that
        // each number has just the one name the test expects.
        gdbCommon.execute("DELETE FROM BranchMaster WHERE Brnc_Sno IN (3, 4)");
        gdbCommon.execute("INSERT INTO BranchMaster (Brnc_Sno, Brnc_Name) VALUES (3, 'Station Road'), (4, 'Fort')");
        gdbCommon.execute("DELETE FROM GENE_HELP WHERE Help_Type = 18");
        gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (18, 3, 'Joint A')");
        gdbAgent.execute("CREATE TABLE Mv_Main (Mv_Id INTEGER, Agnt_Sno INTEGER, Indv_Sno INTEGER, Brnc_Sno INTEGER, "
                         "Acnt_No TEXT, Acnt_Type INTEGER, Status INTEGER)");
        gdbAgent.execute("CREATE TABLE Branch_Tran (Schm_Idno INTEGER, Scheme INTEGER, Old_Brch INTEGER, "
                         "BrDt_From DATETIME, BrDT_Upto DATETIME)");
        // id, holder, branch, type, status; 77 is no client.
        struct Account {
            int id, holder, branch, type, status;
        } accounts[] = {{1, 2, 4, 3, 2}, {2, 2, 4, 3, 3}, {3, 77, 3, 3, 2}, {4, 2, 3, 3, 2}};
        // The account number is 100 plus the id, so account 3 is "103".
        for (const Account& a : accounts)
            gdbAgent.execute("INSERT INTO Mv_Main VALUES (?, 3, ?, ?, ?, ?, ?)", dao::opt::FailOnError,
                             {a.id, a.holder, a.branch, std::to_string(100 + a.id), a.type, a.status});
        // account, scheme, branch left, day: account 4 moved only under another scheme.
        struct Move {
            // The day is that of February 2024 on which the stay at the old branch ended; the
            // start is the same for each move, so it cannot decide the order.
            int account, scheme, from, day;
        } moves[] = {{1, 5, 3, 20}, {2, 5, 3, 10}, {3, 5, 0, 5}, {4, 8, 4, 1}};
        for (const Move& m : moves)
            gdbAgent.execute("INSERT INTO Branch_Tran VALUES (?, ?, ?, ?, ?)", dao::opt::FailOnError,
                             {m.account, m.scheme, m.from, dao::Date::fromYmd(2024, 1, 1),
                              dao::Date::fromYmd(2024, 2, m.day)});
    }
};

TEST_F(RptTransferRowsTest, TheTransferredAccountsOfASchemeWithTheirMovesBranchesTypesAndHolders)
{
    quillon::RptDescription d;
    // The 5 is the scheme whose moves are wanted, which leaves out account 4, moved under 8. The
    // names in braces are the account's own columns that the rows are to carry, for the tokens and
    // for Value() below.
    d.rows = transferredAccountRows("Mv_Main", "Mv_Id", 5, {"Mv_Id", "Indv_Sno", "Brnc_Sno", "Acnt_Type"});
    // Both names come from the same lookup on different columns: the old branch from the move, the
    // new one from the account as it stands. Account 1 left 3 for 4, so it prints Station Road and
    // then Fort.
    d.tokens = {rpttok::branchName("OLD", "Old_Brch"), rpttok::branchName("NEW", "Brnc_Sno"),
                rpttok::accountType("TYPE"), rpttok::text("NAME", "Indv_Name")};
    // The last argument takes the place of the usual ADD in the tokens' names, so the first
    // address line is INDVADDRESS1.
    rpttok::appendAddresses(d.tokens, rpttok::shownAlways, "INDVADDRESS");
    clsSchemeRpt r(d, gdbAgent);
    r.setAgencyColumn("");
    struct Expected {
        // Account 3 moved on day 5 and account 1 on day 20, so 3 is listed first although its id
        // is higher.
        int id;
        const char* oldBranch;
        const char* newBranch;
        const char* name;
        const char* add1;
    };
    // By the day of the move: the holder missing leaves his name blank, a
    // serial of 0 names no branch; the closed account 2 and account 4 moved
    // under another scheme are not there.
    const Expected rows[] = {{3, "", "Station Road", "", ""}, {1, "Station Road", "Fort", "Anil Mehta", "12 Park Street"}};
    std::int32_t n = 0;
    ASSERT_NO_FATAL_FAILURE(rptTokFirstRow(r, n));
    for (const Expected& e : rows) {
        ASSERT_FALSE(r.tblSource()->Eof());
        EXPECT_EQ(r.Value("Mv_Id").toLong(), e.id);
        EXPECT_EQ(r.Token("OLD").toString(), e.oldBranch) << e.id;
        EXPECT_EQ(r.Token("NEW").toString(), e.newBranch) << e.id;
        EXPECT_EQ(r.Token("TYPE").toString(), "Joint A") << e.id;
        EXPECT_EQ(r.Token("NAME").toString(), e.name) << e.id;
        EXPECT_EQ(r.Token("INDVADDRESS1").toString(), e.add1) << e.id;
        r.MoveNext(n);
    }
    // Being at the end after two rows is what shows that accounts 2 and 4 were left out.
    EXPECT_TRUE(r.tblSource()->Eof());
    r.EndPrint(false);
    r.Unload(false);
}

}  // namespace
}  // namespace kd::ui
