// ASLAAS-6 groups: the cash-limit rule at, above and below the agency's
// limit; groups made, numbered, dated with the TDS rate in force, undone;
// the deposit list's filters; and groups made at once from two processes
// and a lot window never sharing a number.

#include "rd_fixture.h"
#include "../../../commission/tests/taxed_years.h"

#include <rd/aslaas_groups.h>
#include <rd/deposit.h>
#include <rd/lot_book.h>

#include <dao/clock.h>
#include <testsupport/table_rows.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <fstream>
#include <string>
#include <vector>

namespace kd::schemes::rd::testing {
namespace {

using kd::test::scalarOf;

// Deposit modes as RD_Tran stores them in Depo_By. The limit rule tells them apart: cheques alone
// are let through whatever their sum, while a draft beside a cheque is held to the limit as cash
// is.
constexpr int kCash = 2, kCheque = 3, kDraft = 4;

// Each test gets the databases of RdTest with a pinned clock, two TDS rates, clients 2 and 3 and a
// second branch. The helpers write accounts and deposits straight into the tables, so a test
// decides every date, mode and group number itself and the code under test meets only those rows.
class AslaasGroupsTest : public RdTest {
protected:
    // As a member this is constructed before SetUp runs, so the rows written there and in the test
    // body fall under the same fixed time, 17/12/2026 10:00, and not under the day the tests
    // happen to run.
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2026, 12, 17, 10, 0, 0)};

    void SetUp() override
    {
        // The base must come first, because everything below writes through databases it sets up.
        RdTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone. Without this check
        // the inserts below would go on against databases that may not be open.
        if (HasFatalFailure()) return;
        // Years over the threshold: the tax of each date is deducted.
        kd::commission::testing::receiveAboveThresholdEveryYear(gdbPos);
        // TDS_Rate has to exist before the two inserts that follow.
        createRatesTables();
        // The TDS rate on agents' commission went from 5% to 2% on 01/10/2024.
        gdbRates.execute("INSERT INTO TDS_Rate (Date_EFrom, Rate, ecRate) VALUES (?, 5, 0)", dao::opt::None,
                         {ymd(2021, 4, 1)});
        // The row applies from its own date on: a group dated 30/09/2024 is expected to carry 5
        // and one dated 01/10/2024 already 2.
        gdbRates.execute("INSERT INTO TDS_Rate (Date_EFrom, Rate, ecRate) VALUES (?, 2, 0)", dao::opt::None,
                         {ymd(2024, 10, 1)});
        addClient(2, "Anil Kapoor");
        addClient(3, "Bela Rao");
        addBranch(2, "Lakkar Bazar");
    }

    // An account without its opening deposit, so only the test's deposits are listed.
    static void account(int rdId, int client, std::int64_t deno, int branch = 1, int agent = 1)
    {
        // The account number is 5000 plus the id, so account 11 is listed as "5011". The 12 is the
        // number of instalments behind the balance the deposit list shows.
        addAccount(rdId, client, deno, ymd(2023, 1, 10), 12, rdId * 1000, ymd(2023, 1, 10),
                   std::to_string(5000 + rdId));
        // This removes whatever the account has in RD_Tran, so a test must call account() before
        // it adds that account's deposits.
        gdbPos.execute("DELETE FROM RD_Tran WHERE RD_Idno = ?", dao::opt::None, {rdId});
        // Branch, agent and card are set here because the addAccount call above does not pass
        // them. The card is "C" and the id, as in "C11".
        gdbPos.execute("UPDATE RD_Main SET Brnc_Sno = ?, Agnt_Sno = ?, Card_No = ? WHERE RD_IdNo = ?", dao::opt::None,
                       {branch, agent, "C" + std::to_string(rdId), rdId});
    }
    // In tranType 1 is an instalment, 2 a withdrawal and 3 a loan repayment. A formGrp of 0 means
    // the deposit is in no group; any other value writes the number without making a group row,
    // which lets a test set up a number whose group is gone.
    static void deposit(int tranId, int rdId, dao::Date day, dao::Currency amount, int mode = kCash, int type = 1,
                        int formGrp = 0)
    {
        gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, IrRegular_Amt, Tran_Type, "
                       "Pnlt_Amt, Rebate_Amt, Gap_Mnth, Depo_By, Form_Grp, IsDisHonoured) "
                       "VALUES (?, ?, ?, ?, 0, ?, 0, 0, 0, ?, ?, 0)",
                       dao::opt::None, {rdId, tranId, day, amount, type, mode, formGrp});
    }
    static std::int64_t formGrpOf(int tranId)
    {
        // Reads back the group number on the deposit itself, 0 once it is free. RD_Aslass_Grp is
        // not consulted, so tests check the two tables separately.
        return scalarOf(gdbPos, "SELECT Form_Grp FROM RD_Tran WHERE Tran_Idno = ?", {tranId}).toLong();
    }
    static std::string groupRow(std::int32_t formGrp)
    {
        // Gives the whole stored row as text, types included, so a change in any column fails the
        // comparison. A group that does not exist reads "<no row>".
        return storedRow(data::tables::RD_Aslass_Grp(), "Form_Grp", formGrp);
    }
    AslaasGroups groups() const { return AslaasGroups(agencyRules()); }
};

// The limit rule as a table: the examples at a limit of 10000, and the same
// figures worked again for the agency's own limits of 15000 and 20000, and
// for a limit that comes to 0. Every case the rule lets through is grouped.
TEST_F(AslaasGroupsTest, TheCashLimitIsTheAgencysOwnAtAboveAndBelowIt)
{
    using V = AslaasGroupCheck::Verdict;
    struct Dep {
        dao::Currency amount;
        int mode;
    };
    // The title and message are bare pointers, some of them into the strings built below, so those
    // strings must stay alive and unchanged while the cases run.
    struct Case {
        const char* name;
        dao::Currency limit;
        std::vector<Dep> deps;
        V verdict;
        const char* title;
        const char* message;
    };
    // The messages are compared character for character: the space before "!!", the line break and
    // the trailing space all count.
    const std::string change = " !!\r\n For Change Aslass Group Cash Limit Modify Agent Information -> RD Information ";
    const std::string above10 = "This Group Can't have Cash Deposit Sum More than 10000" + change;
    const std::string above15 = "This Group Can't have Cash Deposit Sum More than 15000" + change;
    const std::string above20 = "This Group Can't have Cash Deposit Sum More than 20000" + change;
    const std::string noLimit = "Aslass Group Cash Limit is 0" + change;
    const char* const ask = "                        Do you wish to continue?";
    const std::string ask15000 = std::string("This Group has Cash Deposit Sum equal to 15000!!\r\n") + ask;
    const std::string ask15500 = std::string("This Group has Cash Deposit Sum equal to 15500.5!!\r\n") + ask;
    const std::string ask22500 = std::string("This Group has Cash Deposit Sum equal to 22500!!\r\n") + ask;
    // The expected verdicts follow a ceiling: the largest deposit rounded up to a multiple of the
    // limit. At 10000, 6000 + 5000 has the ceiling 10000 and its 11000 is refused; 12000 + 3000
    // has the ceiling 20000, so 15000 is put to the user. When the largest is itself a multiple,
    // as in 10000 + 500, the ceiling is that amount and the refusal leaves out the advice on
    // changing the limit. A single deposit is not refused, and a sum under the limit asks first.
    const Case cases[] = {
        {"cash 6000 + 5000: the allowed sum is 10000", rs(10000), {{rs(6000), kCash}, {rs(5000), kCash}}, V::Refused,
         "", above10.c_str()},
        {"cash 12000 + 3000: up to 20000, asked", rs(10000), {{rs(12000), kCash}, {rs(3000), kCash}}, V::AskAbove,
         "RD Aslass-6", ask15000.c_str()},
        {"cash 10000 + 500: the largest is a multiple", rs(10000), {{rs(10000), kCash}, {rs(500), kCash}}, V::Refused,
         "", "This Group Can't have Cash Deposit Sum More than 10000 !!"},
        {"two cheques 8000 + 7000", rs(10000), {{rs(8000), kCheque}, {rs(7000), kCheque}}, V::Ready, "", ""},
        {"cheque and draft 8000 + 7000", rs(10000), {{rs(8000), kCheque}, {rs(7000), kDraft}}, V::Refused, "",
         above10.c_str()},
        {"draft first, then a cheque", rs(10000), {{rs(7000), kDraft}, {rs(8000), kCheque}}, V::Refused, "",
         above10.c_str()},
        {"one deposit of 25000", rs(10000), {{rs(25000), kCash}}, V::Ready, "", ""},
        {"one deposit of 4000", rs(10000), {{rs(4000), kCash}}, V::AskBelow, "Invalid Deposit Sum",
         "Deposit Sum is Less than 10000!!...Continue?"},
        {"exactly the limit", rs(10000), {{rs(6000), kCash}, {rs(3000), kCash}, {rs(1000), kCash}}, V::Ready, "", ""},
        // 12500.50 counts as 12500 (half to even): up to 20000.
        {"paise in the sum", rs(10000), {{dao::Currency::fromUnits(125005000), kCash}, {rs(3000), kCash}},
         V::AskAbove, "RD Aslass-6", ask15500.c_str()},
        {"limit 20000: cash 9000 + 8000 is below it", rs(20000), {{rs(9000), kCash}, {rs(8000), kCash}}, V::AskBelow,
         "Invalid Deposit Sum", "Deposit Sum is Less than 20000!!...Continue?"},
        {"limit 20000: cash 12000 + 9000", rs(20000), {{rs(12000), kCash}, {rs(9000), kCash}}, V::Refused, "",
         above20.c_str()},
        {"limit 15000: cash 9000 + 7000", rs(15000), {{rs(9000), kCash}, {rs(7000), kCash}}, V::Refused, "",
         above15.c_str()},
        {"limit 15000: cash 18000 + 4500, up to 30000", rs(15000), {{rs(18000), kCash}, {rs(4500), kCash}},
         V::AskAbove, "RD Aslass-6", ask22500.c_str()},
        {"limit 15000: cash 15000 + 500", rs(15000), {{rs(15000), kCash}, {rs(500), kCash}}, V::Refused, "",
         "This Group Can't have Cash Deposit Sum More than 15000 !!"},
        {"limit 15000: exactly it", rs(15000), {{rs(9000), kCash}, {rs(6000), kCash}}, V::Ready, "", ""},
        // No divisor: refused, naming the setting.
        {"limit 0: two cash deposits", rs(0), {{rs(6000), kCash}, {rs(5000), kCash}}, V::Refused, "",
         noLimit.c_str()},
        {"limit 0.40 counts as 0", dao::Currency::fromUnits(4000), {{rs(600), kCash}, {rs(500), kCash}}, V::Refused,
         "", noLimit.c_str()},
        {"limit 0: one deposit", rs(0), {{rs(4000), kCash}}, V::Ready, "", ""},
    };
    account(10, 2, 500);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both tables are emptied for each case so that transaction ids can restart at 100 and the
        // group made below gets number 1. The account itself stays.
        gdbPos.execute("DELETE FROM RD_Tran");
        gdbPos.execute("DELETE FROM RD_Aslass_Grp");
        // Two parallel lists describe the same deposits: the picks go to the limit rule, the ids
        // to the grouping.
        std::vector<AslaasPick> picks;
        std::vector<std::int32_t> ids;
        int tranId = 100;
        for (const Dep& d : c.deps) {
            deposit(tranId, 10, ymd(2026, 12, 10), d.amount, d.mode);
            picks.push_back({d.amount, d.mode});
            ids.push_back(tranId++);
        }
        // The rule works on amounts and modes alone; the rows just written matter only for the
        // grouping further down.
        const AslaasGroupCheck check = checkAslaasGroup(aslaasSelection(picks), c.limit);
        EXPECT_EQ(check.verdict, c.verdict);
        EXPECT_EQ(check.message, c.message);
        EXPECT_EQ(check.title, c.title);
        // The two asking verdicts go on to the grouping as if the user had answered yes. The
        // question is put before group() is called, which is not told the verdict.
        if (check.verdict == V::Refused) continue;
        AslaasGroups g = groups();
        ASSERT_EQ(g.group(ids, ymd(2026, 12, 17)), 1);
        for (std::int32_t id : ids) EXPECT_EQ(formGrpOf(id), 1);
        // An empty filter sets no dates and no mode, so an empty list shows that the case left no
        // deposit ungrouped.
        EXPECT_TRUE(g.deposits({}).empty());
    }
}

TEST_F(AslaasGroupsTest, NoSelectionAndMixedModesAboveTheLimitAreTold)
{
    // An empty selection gets a verdict of its own, so it is not taken for a sum of 0 that lies
    // below the limit.
    const AslaasGroupCheck none = checkAslaasGroup(aslaasSelection({}), rs(10000));
    EXPECT_EQ(none.verdict, AslaasGroupCheck::Verdict::NoSelection);
    EXPECT_EQ(none.message, "Select At Least One Deposit For Group");

    struct Case {
        std::vector<AslaasPick> picks;
        std::int64_t limit;
        const char* warning;
        bool allCheques;
    };
    // The warning needs both mixed modes and a sum above the limit. 8000 + 7000 in cash and cheque
    // is silent at a limit of 20000, while 12000 + 9000 comes to 21000 and warns. A cheque with a
    // draft does not count as all cheques.
    const Case cases[] = {
        {{{rs(8000), kCheque}, {rs(7000), kDraft}}, 10000, "Invalid Selection....Different Deposit methods selected together",
         false},
        {{{rs(8000), kCheque}, {rs(7000), kCheque}}, 10000, "", true},
        {{{rs(4000), kCash}, {rs(3000), kCheque}}, 10000, "", false},  // mixed, but below the limit
        {{{rs(8000), kCash}, {rs(7000), kCheque}}, 20000, "", false},
        {{{rs(12000), kCash}, {rs(9000), kCheque}}, 20000,
         "Invalid Selection....Different Deposit methods selected together", false},
    };
    for (const Case& c : cases) {
        const AslaasSelection s = aslaasSelection(c.picks);
        EXPECT_EQ(aslaasSelectionWarning(s, rs(c.limit)), c.warning);
        EXPECT_EQ(s.allCheques, c.allCheques);
    }
}

// A group takes the date it is made on, its serials among the agency's
// groups of that day and month, the agency and branch of its deposits, and
// the TDS rate in force on its date: either side of the change of 01/10/2024.
TEST_F(AslaasGroupsTest, GroupsAreNumberedAndTakeTheTdsRateOfTheirDate)
{
    account(10, 2, 500);
    // Account 11 is in branch 2 but under the same agency, which shows below whether the serials
    // run on across branches.
    account(11, 3, 1000, 2);
    deposit(101, 10, ymd(2024, 9, 30), rs(500));
    deposit(102, 11, ymd(2024, 9, 30), rs(1000));
    deposit(103, 10, ymd(2024, 10, 1), rs(500));
    deposit(104, 10, ymd(2024, 10, 1), rs(500));
    deposit(105, 11, ymd(2024, 10, 1), rs(1000));
    // A deposit still carrying number 6 of a group whose row is gone.
    deposit(106, 11, ymd(2024, 8, 1), rs(1000), kCash, 1, 6);
    AslaasGroups g = groups();
    // The next number is taken above the highest in use on deposits as well as on group rows. No
    // group row exists yet, but deposit 106 carries 6, so the first group is 7; reusing 6 would
    // pull that old deposit into the new group.
    EXPECT_EQ(g.group({101}, ymd(2024, 9, 30)), 7);
    EXPECT_EQ(g.group({102}, ymd(2024, 9, 30)), 8);
    EXPECT_EQ(g.group({103}, ymd(2024, 10, 1)), 9);
    EXPECT_EQ(g.group({104}, ymd(2024, 10, 1)), 10);
    EXPECT_EQ(g.group({105}, ymd(2024, 10, 1)), 11);
    // The TDS rate is stored with the group, so a later change in TDS_Rate does not alter what
    // this row says.
    EXPECT_EQ(groupRow(7), "Form_Grp=integer:7;Depo_Date=text:'2024-09-30';TDS_RATE=real:5.0;Agnt_Sno=integer:1;"
                           "Brnc_Sno=integer:1;Form_Grp_SrNo=integer:1;Form_Grp_Month_SrNo=integer:1;");
    // The group is in branch 2 and still gets serial 2 after group 7 of branch 1: group() counts
    // the agency's groups of the day and month together, whatever the branch.
    EXPECT_EQ(groupRow(8), "Form_Grp=integer:8;Depo_Date=text:'2024-09-30';TDS_RATE=real:5.0;Agnt_Sno=integer:1;"
                           "Brnc_Sno=integer:2;Form_Grp_SrNo=integer:2;Form_Grp_Month_SrNo=integer:2;");
    // The first group of a new day and a new month starts both serials again at 1, while the group
    // number runs on.
    EXPECT_EQ(groupRow(9), "Form_Grp=integer:9;Depo_Date=text:'2024-10-01';TDS_RATE=real:2.0;Agnt_Sno=integer:1;"
                           "Brnc_Sno=integer:1;Form_Grp_SrNo=integer:1;Form_Grp_Month_SrNo=integer:1;");
    EXPECT_EQ(groupRow(11), "Form_Grp=integer:11;Depo_Date=text:'2024-10-01';TDS_RATE=real:2.0;Agnt_Sno=integer:1;"
                            "Brnc_Sno=integer:2;Form_Grp_SrNo=integer:3;Form_Grp_Month_SrNo=integer:3;");
    // The flag picks the form of the label: false gives day and month, true the month alone, each
    // followed by the serial padded to three digits. Group 11 is third both on its day and in its
    // month, hence 003 twice.
    EXPECT_EQ(LotBook::lotLabel(11, ymd(2024, 10, 1), false), "Form-01/10-003");
    EXPECT_EQ(LotBook::lotLabel(11, ymd(2024, 10, 1), true), "Form-10-003");
    EXPECT_EQ(LotBook::lotLabel(8, ymd(2024, 9, 30), false), "Form-30/09-002");

    // A deposit already in a group is not taken into another.
    EXPECT_EQ(g.group({101}, ymd(2024, 10, 1)), 0);
    // The refusal to regroup is a return of 0, not an exception: the deposit keeps group 7 and the
    // table keeps its five rows.
    EXPECT_EQ(formGrpOf(101), 7);
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Count(*) FROM RD_Aslass_Grp").toLong(), 5);
}

TEST_F(AslaasGroupsTest, AGroupNeverMixesAgenciesOrBranches)
{
    account(10, 2, 500);
    account(11, 3, 500, 2);     // another branch
    account(12, 3, 500, 1, 4);  // another agency of the group
    deposit(101, 10, ymd(2026, 12, 10), rs(500));
    deposit(102, 11, ymd(2026, 12, 10), rs(500));
    deposit(103, 12, ymd(2026, 12, 10), rs(500));
    AslaasGroups g = groups();
    // Only the first list names its type; the loop deduces the element type from it and converts
    // the second pair. Deposits 101 and 102 differ in branch, 101 and 103 in agency, so each
    // reason is tested alone.
    for (const std::vector<std::int32_t>& ids : {std::vector<std::int32_t>{101, 102}, {101, 103}}) {
        // mixRefusal gives the reason as text without throwing, so a caller can tell the user
        // beforehand; group() checks the same rule again and throws.
        EXPECT_EQ(g.mixRefusal(ids), kAslaasMixedGroup);
        // Comparing the files before and after shows that the refusal wrote nothing at all, which
        // the row count alone would not.
        const auto before = files();
        EXPECT_THROW(g.group(ids, ymd(2026, 12, 17)), RDPostingRefused);
        EXPECT_EQ(files(), before);
        EXPECT_EQ(scalarOf(gdbPos, "SELECT Count(*) FROM RD_Aslass_Grp").toLong(), 0);
    }
    // A single deposit cannot mix anything, and an empty text means there is no objection.
    EXPECT_EQ(g.mixRefusal({101}), "");
}

// UnGroup frees every deposit of the group, a dishonoured one too; the
// other group and its deposits stay.
TEST_F(AslaasGroupsTest, UngroupClearsEveryDepositOfTheGroupDishonouredToo)
{
    account(10, 2, 500);
    account(11, 3, 1000);
    deposit(101, 10, ymd(2026, 12, 10), rs(500));
    deposit(102, 11, ymd(2026, 12, 10), rs(1000));
    deposit(103, 11, ymd(2026, 12, 11), rs(1000));
    AslaasGroups g = groups();
    const std::int32_t first = g.group({101, 102}, ymd(2026, 12, 17));
    const std::int32_t second = g.group({103}, ymd(2026, 12, 17));
    // The deposit is dishonoured after it was grouped, so the group holds a member that the lists
    // and totals pass over but that ungroup must still free.
    gdbPos.execute("UPDATE RD_Tran SET IsDisHonoured = 1 WHERE Tran_Idno = 102");
    // Its total and detail leave the dishonoured deposit out.
    const AslaasFilter december{.from = ymd(2026, 12, 1), .upto = ymd(2026, 12, 31)};
    const std::vector<LotEntry> listed = g.groups(december);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].formGrp, first);
    // The group holds 500 + 1000; with the dishonoured 1000 left out the total is 500.
    EXPECT_EQ(listed[0].total, rs(500));
    EXPECT_EQ(g.groupLines(first).size(), 1u);

    // Ungrouping both resets the deposits and removes the group row. Were the row removed alone,
    // the deposits would keep a dead number and stay out of the list of deposits to be grouped.
    g.ungroup(first);
    EXPECT_EQ(formGrpOf(101), 0);
    EXPECT_EQ(formGrpOf(102), 0);
    EXPECT_EQ(formGrpOf(103), second);
    EXPECT_EQ(groupRow(first), "<no row>");
    ASSERT_EQ(g.groups(december).size(), 1u);
    // The freed deposit not dishonoured is listed again.
    const std::vector<AslaasDeposit> back = g.deposits(december);
    // Deposit 102 is free too but dishonoured, and 103 is still in the second group, which leaves
    // 101.
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].tranId, 101);
}

TEST_F(AslaasGroupsTest, ADatesAndRatesCorrectionKeepsTheSerials)
{
    account(10, 2, 500);
    deposit(101, 10, ymd(2026, 12, 10), rs(500));
    AslaasGroups g = groups();
    const std::int32_t grp = g.group({101}, ymd(2026, 12, 17));
    // Currency counts 10000 units to one, so 75000 is a rate of 7.5.
    g.setGroup(grp, ymd(2026, 12, 18), dao::Currency::fromUnits(75000));
    // Date and rate change, but both serials stay as given, so the number part of a label already
    // handed out still holds.
    EXPECT_EQ(groupRow(grp), "Form_Grp=integer:1;Depo_Date=text:'2026-12-18';TDS_RATE=real:7.5;Agnt_Sno=integer:1;"
                             "Brnc_Sno=integer:1;Form_Grp_SrNo=integer:1;Form_Grp_Month_SrNo=integer:1;");
}

// Groups made at deposit time have no month serial; opening the window
// numbers them by agency, branch and month in date order, counting the
// numbered ones too.
TEST_F(AslaasGroupsTest, MissingMonthSerialsAreNumberedInDateOrder)
{
    // The serial is a Variant because a group without a month serial may hold either Null or 0;
    // both are to be numbered.
    struct Row {
        int grp, agent, branch;
        dao::Date day;
        dao::Variant serial;
        int expected;
    };
    // A new serial is the group's place in its month, not the highest serial plus one. For agency
    // 1, branch 1, August 2026 the date order is 1, 3, 2, 5: group 3 keeps its 9 yet fills the
    // second place, so group 2 gets 3 and group 5 gets 4. Groups 2 and 5 share a date and go by
    // group number.
    const Row rows[] = {
        {1, 1, 1, ymd(2026, 8, 3), 1, 1},
        {2, 1, 1, ymd(2026, 8, 7), dao::Null, 3},
        {5, 1, 1, ymd(2026, 8, 7), 0, 4},
        {3, 1, 1, ymd(2026, 8, 5), 9, 9},   // keeps its own, but counts
        {4, 1, 2, ymd(2026, 8, 7), dao::Null, 1},  // another branch
        {6, 1, 1, ymd(2026, 9, 1), dao::Null, 1},  // another month
        {7, 4, 1, ymd(2026, 8, 7), dao::Null, 1},  // another agency
        {8, 1, 1, ymd(2025, 8, 7), dao::Null, 1},  // another year
    };
    for (const Row& r : rows)
        gdbPos.execute("INSERT INTO RD_Aslass_Grp (Form_Grp, Depo_Date, TDS_Rate, Agnt_Sno, Brnc_Sno, Form_Grp_SrNo, "
                       "Form_Grp_Month_SrNo) VALUES (?, ?, 0, ?, ?, 1, ?)",
                       dao::opt::None, {r.grp, r.day, r.agent, r.branch, r.serial});
    // No deposits exist in this test, so the numbering has to work from the group rows alone.
    groups().numberMonthSerials();
    for (const Row& r : rows)
        EXPECT_EQ(scalarOf(gdbPos, "SELECT Form_Grp_Month_SrNo FROM RD_Aslass_Grp WHERE Form_Grp = ?", {r.grp}).toLong(),
                  r.expected)
            << "group " << r.grp;
}

// The deposits in no group: instalments and repayments not dishonoured, by
// mode, schedule number, dates and agency, in the chosen order.
TEST_F(AslaasGroupsTest, TheDepositListFollowsItsFilters)
{
    // The schedule number belongs to the client, not the account, so the filter on S7 finds both
    // accounts of client 3, including the one under another agency.
    gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_ScheduleNo = 'S7' WHERE Indv_Sno = 3");
    account(10, 2, 500);
    account(11, 3, 1000);
    account(12, 3, 700, 1, 4);  // another agency's
    deposit(101, 10, ymd(2026, 12, 12), rs(500));
    deposit(102, 11, ymd(2026, 12, 3), rs(2000), kCheque);
    deposit(103, 11, ymd(2026, 12, 5), rs(300), kCash, 3);  // a repayment
    deposit(104, 10, ymd(2026, 12, 6), rs(800), kCash, 2);  // a withdrawal: never listed
    deposit(105, 10, ymd(2026, 11, 30), rs(500));
    deposit(106, 12, ymd(2026, 12, 4), rs(700), kDraft);
    deposit(107, 10, ymd(2026, 12, 7), rs(500));
    gdbPos.execute("UPDATE RD_Tran SET IsDisHonoured = 1 WHERE Tran_Idno = 107");

    AslaasGroups alone = groups();
    RDAgencyRules inGroup = agencyRules();
    // With groupMode on, the list keeps to the agency's own deposits: the December list loses 106,
    // which belongs to agency 4. With it off, 106 is shown.
    inGroup.groupMode = true;
    AslaasGroups shared(inGroup);
    const auto ids = [](const std::vector<AslaasDeposit>& ds) {
        std::vector<std::int32_t> out;
        for (const AslaasDeposit& d : ds) out.push_back(d.tranId);
        return out;
    };
    const dao::Date dec1 = ymd(2026, 12, 1), dec31 = ymd(2026, 12, 31);
    struct Case {
        const char* name;
        AslaasFilter f;
        bool groupMode;
        std::vector<std::int32_t> want;
    };
    // In December 104 is a withdrawal, 105 is dated 30/11 and 107 is dishonoured, which leaves
    // 102, 106, 103 and 101 by date. Ticking both cash and cheque is the same as ticking neither,
    // so the draft 106 comes back. The blanks around " S7 " must not matter. By account, 102 and
    // 103 share number 5011 and stand in date order.
    const Case cases[] = {
        {"December, by date", {.from = dec1, .upto = dec31}, false, {102, 106, 103, 101}},
        {"no dates", {}, false, {105, 102, 106, 103, 101}},
        {"cash only", {.cashOnly = true, .from = dec1, .upto = dec31}, false, {103, 101}},
        {"cheques only", {.chequeOnly = true, .from = dec1, .upto = dec31}, false, {102}},
        {"both ticked", {.cashOnly = true, .chequeOnly = true, .from = dec1, .upto = dec31}, false,
         {102, 106, 103, 101}},
        {"schedule S7", {.scheduleNo = " S7 ", .from = dec1, .upto = dec31}, false, {102, 106, 103}},
        {"agency group", {.from = dec1, .upto = dec31}, true, {102, 103, 101}},
        {"amount descending", {.from = dec1, .upto = dec31, .order = AslaasOrder::Amount, .descending = true}, false,
         {102, 106, 101, 103}},
        {"account ascending", {.from = dec1, .upto = dec31, .order = AslaasOrder::AcntNo}, false, {101, 102, 103, 106}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ids((c.groupMode ? shared : alone).deposits(c.f)), c.want) << c.name;

    const std::vector<AslaasDeposit> all = alone.deposits({.from = dec1, .upto = dec31});
    // This must stop the test when the size is wrong, since the lines below index up to all[3].
    ASSERT_EQ(all.size(), 4u);
    const AslaasDeposit& repay = all[2];
    EXPECT_EQ(repay.name, "Bela Rao");
    EXPECT_EQ(repay.acntNo, "5011");
    EXPECT_EQ(repay.cardNo, "C11");
    EXPECT_EQ(repay.deno, rs(1000));
    EXPECT_EQ(repay.amount, rs(300));
    // For a repayment the whole amount also appears as loanRepay; for an instalment such as
    // all[3], deposit 101, that field is zero.
    EXPECT_EQ(repay.loanRepay, rs(300));
    EXPECT_EQ(repay.balance, rs(12000));  // 12 instalments of 1000
    EXPECT_EQ(repay.depoBy, kCash);
    EXPECT_EQ(all[3].loanRepay, dao::Currency());
}

// The period counts whole days: the first day from midnight, the last day to
// its end whatever the hour a deposit was taken; both lists alike.
TEST_F(AslaasGroupsTest, ThePeriodTakesItsFirstAndLastDaysWhole)
{
    // Each deposit is twice the one before, so a total shows exactly which deposits went into it.
    account(10, 2, 500);
    deposit(101, 10, dao::Date::fromYmdHms(2026, 11, 30, 23, 59, 0), rs(100));
    deposit(102, 10, ymd(2026, 12, 1), rs(200));
    deposit(103, 10, dao::Date::fromYmdHms(2026, 12, 31, 16, 30, 0), rs(400));
    deposit(104, 10, ymd(2027, 1, 1), rs(800));
    // One second before midnight is the hardest case for the end of the period; comparing with
    // 31/12 at 00:00 would drop both this deposit and 103.
    deposit(105, 10, dao::Date::fromYmdHms(2026, 12, 31, 23, 59, 59), rs(1600));
    deposit(106, 10, ymd(2027, 1, 1), rs(3200));
    AslaasGroups g = groups();
    const AslaasFilter december{.from = ymd(2026, 12, 1), .upto = ymd(2026, 12, 31)};
    std::vector<std::int32_t> listed;
    for (const AslaasDeposit& d : g.deposits(december)) listed.push_back(d.tranId);
    EXPECT_EQ(listed, (std::vector<std::int32_t>{102, 103, 105}));

    // Grouped, a group's total is of its deposits inside the period only.
    const std::int32_t late = g.group({105, 106}, ymd(2026, 12, 17));
    // The group holds 1600 of 31/12 and 3200 of 01/01, and December counts just the first.
    const std::vector<LotEntry> lots = g.groups(december);
    ASSERT_EQ(lots.size(), 1u);
    EXPECT_EQ(lots[0].formGrp, late);
    EXPECT_EQ(lots[0].total, rs(1600));
    // The same group, dated 17/12/2026, is found in January as well: the dates of its deposits
    // decide, not the date of the group.
    const std::vector<LotEntry> january = g.groups({.from = ymd(2027, 1, 1), .upto = ymd(2027, 1, 31)});
    ASSERT_EQ(january.size(), 1u);
    EXPECT_EQ(january[0].total, rs(3200));
}

// Two other desks grouping deposits one by one while this one's lot window
// makes its lots: every group has a number of its own and serials of its own.
TEST_F(AslaasGroupsTest, TwoProcessesAndALotWindowNeverShareAGroupNumber)
{
    // Each of the three desks makes this many groups, one deposit to a group, so 120 numbers are
    // contended for.
    constexpr int kEach = 40;
    account(10, 2, 100);
    account(11, 3, 100);
    for (int i = 0; i < kEach; ++i) {
        // The two ranges, 1000 to 1039 and 2000 to 2039, do not overlap: the workers compete for
        // group numbers and not for the same deposits.
        deposit(1000 + i, 10, ymd(2026, 12, 10), rs(100));
        deposit(2000 + i, 11, ymd(2026, 12, 10), rs(100));
    }
    // The lot window's accounts, due in December.
    for (int i = 0; i < kEach; ++i)
        addAccount(100 + i, 2, 100, ymd(2026, 1, 10), 11, 50000 + i, ymd(2026, 1, 10), "L" + std::to_string(i));
    LotBook lots(ymd(2026, 12, 17), 1, rs(10000), agencyRules());
    std::vector<std::int32_t> posted;
    for (int i = 0; i < kEach; ++i) {
        RDDepositArgs a;
        a.dueDate = ymd(2026, 12, 10);
        a.amount = rs(100);
        a.months = 1;
        a.defaultOption = 2;
        a.depoBy = kCash;
        // All lot deposits are posted before the workers start, so during the race this desk does
        // nothing but group. The returned ids are what lots.group() takes below.
        posted.push_back(lots.post(100 + i, 0, a));
    }

    const QString file = QString::fromStdString(gsDataFolder + "/POS01.QDW");
    const std::string gate = root + "/go";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Both workers are told the path of one gate file, which does not exist until this test writes
    // it.
    env.insert("KD_RD_WORKER_GATE", QString::fromStdString(gate));
    QProcess a, b;
    QStringList aArgs{file, QString::fromStdString(gsRatesFile), "2026-12-17"};
    QStringList bArgs = aArgs;
    for (int i = 0; i < kEach; ++i) {
        aArgs << QString::number(1000 + i);
        bArgs << QString::number(2000 + i);
    }
    // The environment is read when a process starts, so it has to be set before start().
    for (QProcess* p : {&a, &b}) p->setProcessEnvironment(env);
    a.start(KD_RD_GROUP_WORKER, aArgs);
    b.start(KD_RD_GROUP_WORKER, bArgs);
    for (QProcess* p : {&a, &b}) {
        ASSERT_TRUE(p->waitForStarted(30000));
        while (!p->canReadLine()) ASSERT_TRUE(p->waitForReadyRead(30000)) << p->readAllStandardError().toStdString();
        // Each worker reports "ready" once it is up. Waiting for both before opening the gate
        // keeps one from finishing its groups before the other has begun, which would leave
        // nothing to test.
        ASSERT_EQ(p->readLine().trimmed().toStdString(), "ready");
    }
    // This desk waits for the others' locks as long as they wait for its.
    const int keepTimeout = dao::Engine::instance().lockTimeout();
    dao::Engine::instance().setLockTimeout(60000);
    // The temporary stream closes at the end of this statement, so the file is complete before
    // this desk starts on its own groups.
    std::ofstream(gate) << "go";
    // EXPECT and not ASSERT, so that a failed group does not leave the test before the timeout is
    // restored.
    for (std::int32_t id : posted) EXPECT_GT(lots.group({id}), 0);
    dao::Engine::instance().setLockTimeout(keepTimeout);
    for (QProcess* p : {&a, &b}) {
        ASSERT_TRUE(p->waitForFinished(120000)) << "worker still running";
        // An exit code means something only after a normal exit, so a crash is checked for first.
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }

    constexpr int kGroups = 3 * kEach;
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Count(*) FROM RD_Aslass_Grp").toLong(), kGroups);
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Count(DISTINCT Form_Grp) FROM RD_Aslass_Grp").toLong(), kGroups);
    // One deposit a group, each group's own.
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Count(*) FROM RD_Tran WHERE Form_Grp > 0").toLong(), kGroups);
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Count(DISTINCT Form_Grp) FROM RD_Tran WHERE Form_Grp > 0").toLong(), kGroups);
    // No deposit may carry a number without a group row, which would show that the two writes had
    // come apart.
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Count(*) FROM RD_Tran AS t LEFT JOIN RD_Aslass_Grp AS g ON g.Form_Grp = t.Form_Grp "
                               "WHERE t.Form_Grp > 0 AND g.Form_Grp IS NULL").toLong(),
              0);
    // With 120 distinct numbers and a highest of 120, the numbers run without a gap from 1:
    // waiting for a lock used none up.
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Max(Form_Grp) FROM RD_Aslass_Grp").toLong(), kGroups);
    // Serials of one day and month, none given twice.
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Count(DISTINCT Form_Grp_SrNo) FROM RD_Aslass_Grp").toLong(), kGroups);
    // All groups are made for 17/12/2026 by one agency, so the month serial, like the day serial,
    // must take 120 different values even though three desks hand them out.
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Count(DISTINCT Form_Grp_Month_SrNo) FROM RD_Aslass_Grp").toLong(), kGroups);
}

}  // namespace
}  // namespace kd::schemes::rd::testing
