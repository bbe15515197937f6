// The RD period-wise status: each chosen account's transactions with the
// ledger's running balance (a dishonoured deposit shown with its cheque and
// moving nothing, a withdrawal owed kept off the balance), balances totalled
// per account, outer group and report, and the form's filters narrowing the rows.
#include "rpt_fixture.h"
#include "rd_report_test_support.h"

#include <rd/rpt_perwise_status.h>

#include <dao/clock.h>

#include <optional>

namespace kd::schemes::rd::testing {
namespace {

// Checks the report against a small ledger built in SetUp: three accounts of two subscribers in
// two branches, written straight into the databases so that each test starts from the same rows.
// Tests take a configured report from report(), adjust its public filter fields, then either print
// it and compare pages with stored ones, or walk its rows through rowIds() and compare transaction
// numbers. The expected balances, row lists and heading dates all derive from the SetUp data, so a
// changed amount or date there shifts results in several tests at once. Group mode is a global,
// which TearDown puts back to false.
class PerWiseStatusTest : public RdHeadedReportTest {
protected:
    void SetUp() override
    {
        RdHeadedReportTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the inserts below would still run on a fixture that failed to set up.
        if (HasFatalFailure()) return;
        addBranch(2, "Lower Bazaar");
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name) VALUES (5, 'Kapoor Family')");
        gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (11, 2, 'Shimla')");
        gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (12, 3, 'Sanjauli')");
        addClient(2, "Anil Kapoor");
        addClient(3, "Bela Rao");  // no family, city or locality
        gdbAgent.execute("UPDATE INDIVIDUAL SET Fmly_Sno = 5, Indv_City = 2, City_Locat = 3, Indv_Add1 = 'The Ridge' "
                         "WHERE Indv_Sno = 2");
        // Each call also creates the opening deposit, numbered 300, 310 and 320. Account 32 has
        // the highest id but the lowest account number, 6005, so an order by id can be told from
        // an order by number.
        account(30, 2, 500, ymd(2024, 1, 10), 300, "6030", 1);
        account(31, 3, 200, ymd(2024, 2, 5), 310, "6100", 2);
        account(32, 2, 100, ymd(2024, 3, 1), 320, "6005", 2);
        // Makes account 32 the one that the continued-only filter drops.
        gdbPos.execute("UPDATE RD_Main SET Status = 4 WHERE RD_IdNo = 32");
        // Later than any transaction here, so the heading's upto date must come from this field
        // whenever account 31 is chosen.
        gdbPos.execute("UPDATE RD_Main SET DLT_Calc = ? WHERE RD_IdNo = 31", dao::opt::None, {ymd(2024, 6, 30)});
        tran(30, 301, ymd(2024, 2, 10), 500, 1);
        // The only transaction with an irregular amount, hence the single row expected of the
        // irregular filter.
        gdbPos.execute("UPDATE RD_Tran SET IrRegular_Amt = 50, Pnlt_Amt = 5 WHERE Tran_Idno = 301");
        tran(30, 302, ymd(2024, 3, 10), 500, 1);
        // Counting this 500 would take the balance of 6030 to 1,500 instead of 1,000, so a wrongly
        // included dishonoured deposit shows in the totals.
        gdbPos.execute("UPDATE RD_Tran SET IsDisHonoured = 1, Chk_No = '123456', Chk_Date = ?, DisHonouredDate = ? "
                       "WHERE Tran_Idno = 302",
                       dao::opt::None, {ymd(2024, 3, 5), ymd(2024, 3, 12)});
        // The withdrawal is repaid in full a month later. A report ending between 20/03 and 20/04
        // still has 600 owed, one running past 20/04 has nothing owed.
        tran(30, 303, ymd(2024, 3, 20), 600, 2);
        tran(30, 304, ymd(2024, 4, 20), 600, 3);
        tran(30, 305, ymd(2024, 4, 20), 12, 4);
        tran(31, 311, ymd(2024, 3, 5), 200, 1);
    }
    void TearDown() override
    {
        gbGroupMode = false;
        RdHeadedReportTest::TearDown();
    }

    static void account(int rdId, int client, std::int64_t deno, dao::Date open, int tranId, const std::string& acntNo,
                        int branch)
    {
        addAccount(rdId, client, deno, open, 1, tranId, open, acntNo);
        // The number is stored as an integer too, so acntNo must start with digits: std::stoi
        // throws otherwise.
        gdbPos.execute("UPDATE RD_Main SET iAcnt_No = ?, Brnc_Sno = ?, Card_No = ? WHERE RD_IdNo = ?", dao::opt::None,
                       {std::stoi(acntNo), branch, "C" + acntNo, rdId});
    }
    static void tran(int rdId, int tranId, dao::Date date, std::int64_t amount, int type)
    {
        addRdTran({.rdId = rdId, .tranId = tranId, .date = date, .amount = amount, .type = type, .depoBy = 3});
    }
    std::shared_ptr<clsPrRDPerWiseSts> report(std::uint8_t grouping)
    {
        auto r = std::make_shared<clsPrRDPerWiseSts>(gdbPos);
        r->iGrpOrder = grouping;
        // All three accounts are chosen by default; tests wanting fewer replace the list.
        r->accounts = {30, 31, 32};
        return r;
    }
    // The transactions the rows hold, in order.
    static std::vector<int> rowIds(clsPrRDPerWiseSts& r)
    {
        // A failed Load gives an empty list, the same as no rows; callers tell why from the
        // recorded messages.
        if (!r.Load()) return {};
        std::string c1, c2, c3;
        r.InitPrint(c1, c2, c3);
        std::int32_t serial = 1;
        r.MoveFirst(serial);
        std::vector<int> out;
        while (!r.tblSource()->Eof()) {
            // Read before MoveNext, since the value belongs to the current row.
            out.push_back(static_cast<int>(r.Value("Tran_Idno").toLong()));
            r.OnDetail();
            r.MoveNext(serial);
        }
        return out;
    }
};

TEST_F(PerWiseStatusTest, SubscriberWiseLedgerWithGroupAndReportTotals)
{
    // Anil: account 6005 (100) then 6030 (500, 1000, dishonoured 1000, then
    // the withdrawal, its repayment and interest leave 1,000.00): 1,100.00;
    // Bela: 6100 (200, 400); the report 1,500.00.
    kd::reporttest::ReportLayouts layouts;
    auto r = report(1);
    kd::reporttest::expectGoldenPages(KD_RD_REPORT_GOLDEN_DIR, "rd_perwise_status_subscriber",
                                      kd::reporttest::printPages(layouts, r));
    const std::string pdf = kd::reporttest::printToPdf(layouts, r, layouts.folder(), "rd_perwise_status_subscriber");
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(kd::reporttest::pdfPageCount(pdf), 1) << pdf;
    EXPECT_TRUE(answers.messages().empty());
}

TEST_F(PerWiseStatusTest, AFromDateBringsTheBalanceForwardAndTheOwedWithdrawalShowsOnItsOwnLine)
{
    // 6030 from 15/03/2024: 500 + 500 paid before (the dishonoured 500 not),
    // so the withdrawal of 600 on 20/03 prints at 1,000.00 and stays owed.
    kd::reporttest::ReportLayouts layouts;
    auto r = report(1);
    r->accounts = {30};
    r->dFromDate = ymd(2024, 3, 15);
    // Ends before the repayment of 20/04, which is what leaves the 600 owed.
    r->dUptoDate = ymd(2024, 3, 31);
    const kd::reporttest::PageLines pages = kd::reporttest::printPages(layouts, r);
    ASSERT_EQ(pages.size(), 1u);
    // A page line is its position followed by its text, and the whole string must match, so moving
    // a field in the layout fails here as well as a wrong amount.
    for (const char* line : {"9100,2300 1,000.00", "2000,2780 Withdrawal still owed", "9300,2780 600.00"})
        EXPECT_NE(std::find(pages[0].begin(), pages[0].end(), line), pages[0].end()) << line;
    kd::reporttest::expectGoldenPages(KD_RD_REPORT_GOLDEN_DIR, "rd_perwise_status_from", pages);
}

TEST_F(PerWiseStatusTest, TwoCopiesPrintTheSameBalances)
{
    kd::reporttest::ReportLayouts layouts;
    auto r = report(1);
    r->oRptPrintParams()->iCopies = 2;
    const kd::reporttest::PageLines pages = kd::reporttest::printPages(layouts, r);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], pages[1]);
    // The second copy's report total is the first's, not twice it.
    EXPECT_NE(std::find(pages[1].begin(), pages[1].end(), "9100,6800 1,500.00"), pages[1].end());
}

TEST_F(PerWiseStatusTest, ALongLedgerRunsOnToTheNextPage)
{
    // Bela pays 200 a month for nine years: her balance runs on across pages.
    for (int k = 1; k <= 108; ++k)
        tran(31, 3100 + k, dao::Date::serial(2024, 3 + k, 5), 200, 1);
    kd::reporttest::ReportLayouts layouts;
    auto r = report(1);
    r->accounts = {31};
    const kd::reporttest::PageLines pages = kd::reporttest::printPages(layouts, r);
    EXPECT_GE(pages.size(), 2u);
    kd::reporttest::expectGoldenPages(KD_RD_REPORT_GOLDEN_DIR, "rd_perwise_status_pages", pages);
}

TEST_F(PerWiseStatusTest, LocalityAndBranchGroupsByTheirCodes)
{
    kd::reporttest::ReportLayouts layouts;
    // Bela has no city or locality: her group stays, with blank names.
    kd::reporttest::expectGoldenPages(KD_RD_REPORT_GOLDEN_DIR, "rd_perwise_status_locality",
                                      kd::reporttest::printPages(layouts, report(3)));
    // Branches split Anil's accounts: 6030 is alone in branch 1 (1,000), while 6005 and Bela's
    // 6100 share branch 2 (100 + 400 = 500).
    kd::reporttest::expectGoldenPages(KD_RD_REPORT_GOLDEN_DIR, "rd_perwise_status_branch",
                                      kd::reporttest::printPages(layouts, report(4)));
}

TEST_F(PerWiseStatusTest, FiltersNarrowTheRows)
{
    struct Case {
        const char* name;
        std::function<void(clsPrRDPerWiseSts&)> set;
        std::vector<int> rows;
    };
    const std::vector<Case> cases{
        {"every chosen account", [](clsPrRDPerWiseSts&) {}, {320, 300, 301, 302, 303, 304, 305, 310, 311}},
        {"one chosen account", [](clsPrRDPerWiseSts& r) { r.accounts = {31}; }, {310, 311}},
        {"subscriber", [](clsPrRDPerWiseSts& r) { r.nIndv = 3; }, {310, 311}},
        {"family", [](clsPrRDPerWiseSts& r) { r.nFmly = 5; }, {320, 300, 301, 302, 303, 304, 305}},
        {"city and locality", [](clsPrRDPerWiseSts& r) { r.nCity = 2; r.nLoclty = 3; },
         {320, 300, 301, 302, 303, 304, 305}},
        {"branch", [](clsPrRDPerWiseSts& r) { r.nBranch = 2; }, {320, 310, 311}},
        {"account number, blanks trimmed", [](clsPrRDPerWiseSts& r) { r.sRdAcnt = " 6100 "; }, {310, 311}},
        {"a quote in the account number is only text", [](clsPrRDPerWiseSts& r) { r.sRdAcnt = "6100' OR '1'='1"; },
         {}},
        {"dates, both inclusive",
         [](clsPrRDPerWiseSts& r) {
             // Transaction 311 falls on the first day and 303 on the last, so an exclusive bound
             // at either end would lose a row; 320, of 1 March, stays out.
             r.dFromDate = ymd(2024, 3, 5);
             r.dUptoDate = ymd(2024, 3, 20);
         },
         {302, 303, 311}},
        {"continued accounts only", [](clsPrRDPerWiseSts& r) { r.bContinued = true; },
         {300, 301, 302, 303, 304, 305, 310, 311}},
        {"irregular transactions only", [](clsPrRDPerWiseSts& r) { r.bIrReg = true; }, {301}},
        {"agency group: another agency's accounts are not ours",
         [](clsPrRDPerWiseSts&) {
             // Changes the database and the global mode for whatever follows, so this case has to
             // stay last in the table.
             gdbPos.execute("UPDATE RD_Main SET Agnt_Sno = 2 WHERE RD_IdNo = 30");
             gbGroupMode = true;
         },
         {320, 310, 311}},
    };
    for (const Case& c : cases) {
        // The cases share one fixture, so messages from the previous case must go before counting.
        answers.clear();
        auto r = report(9);
        c.set(*r);
        EXPECT_EQ(rowIds(*r), c.rows) << c.name;
        // An empty result must raise exactly one message, and a filled one none.
        EXPECT_EQ(answers.count(), c.rows.empty() ? 1u : 0u) << c.name;
    }
}

TEST_F(PerWiseStatusTest, NothingTickedSaysNoEntryFound)
{
    auto r = report(1);
    // An empty choice means no accounts, not all of them.
    r->accounts.clear();
    EXPECT_FALSE(r->Load());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Entry Found");
    EXPECT_EQ(answers.last().title, "VELTRA");
}

TEST_F(PerWiseStatusTest, HeadingDatesWhenTheFormGaveNone)
{
    struct Case {
        std::vector<std::int32_t> accounts;
        dao::Date from, upto;
        const char* dateFrom;
        const char* dateUpto;
    };
    const std::vector<Case> cases{
        // The first paid transaction; the later of the last one and DLT_Calc.
        {{30, 31}, {}, {}, "10/01/2024", "30/06/2024"},
        {{30}, {}, {}, "10/01/2024", "20/04/2024"},
        {{31}, ymd(2024, 2, 1), ymd(2024, 2, 28), "01/02/2024", "28/02/2024"},
    };
    for (const Case& c : cases) {
        // Load is not called: the heading dates must be available from the chosen accounts and the
        // form's dates alone.
        clsPrRDPerWiseSts r(gdbPos);
        r.accounts = c.accounts;
        r.dFromDate = c.from;
        r.dUptoDate = c.upto;
        EXPECT_EQ(r.dateFrom().toDate().toDmy(), c.dateFrom);
        EXPECT_EQ(r.dateUpto().toDate().toDmy(), c.dateUpto);
    }
}

}  // namespace
}  // namespace kd::schemes::rd::testing
