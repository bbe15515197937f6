// The RD pay-in list: what it selects, its totals and groups on the shipped
// layout, and its PDF.

#include "rpt_fixture.h"

#include <rd/rpt_payin.h>

#include <reporttest/golden_pages.h>
#include <widgets/messages.h>

#include <gtest/gtest.h>

#include <cstdio>

namespace kd::schemes::rd::testing {
namespace {

// Seeds RD deposits on top of the base fixture, then runs clsPrRDDeposit over them and checks the
// rows it selects, its printed pages and the messages it raises. SetUp gives each test a ready
// report object, which the test adjusts through its public fields or replaces. Row tests go
// through listed(), which loads the report and reads its recordset; layout tests hand the report
// to printPages or printToPdf. A ScriptedAnswers has to be in place before the load or print whose
// messages are counted. The report is released before the base fixture is torn down.
class PayInTest : public RdReportTest {
protected:
    void SetUp() override
    {
        RdReportTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the inserts below would run on a fixture that never came up.
        if (HasFatalFailure()) return;
        addBranch(2, "Civil Lines");
        addClient(2, "Anil Kapoor");
        addClient(3, "Bela Rao");
        addClient(4, "Chetan Das");
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name) VALUES (5, 'Kapoor House')");
        addCode(11, 21, "Pune");
        addCode(12, 31, "Kothrud");
        // Clients 2 and 4 share family 5, but only client 2 has a city and a locality. The family
        // filter therefore finds accounts 10 and 12, the city filter account 10 alone.
        placeClient(2, 5, 21, 31);
        placeClient(4, 5, 0, 0);
        addPayInAccounts();
        addTran({.rdId = 10, .tranId = 1001, .date = ymd(2026, 2, 10), .amount = 500});
        // 1002 has a penalty only, 1101 a rebate only and 1201 both, so each combination of kind
        // flags selects a different set.
        addTran({.rdId = 10, .tranId = 1002, .date = ymd(2026, 3, 12), .amount = 1000, .penalty = 10, .depoBy = 3,
                 .chqNo = "123456", .bank = "State Bank"});
        // 1003 and 1004 are there to be left out: they appear in no expected list below.
        addTran({.rdId = 10, .tranId = 1003, .date = ymd(2026, 4, 10), .amount = 500, .dishonoured = true});
        addTran({.rdId = 10, .tranId = 1004, .date = ymd(2026, 4, 20), .amount = 700, .type = 2});
        addTran({.rdId = 11, .tranId = 1101, .date = ymd(2026, 3, 5), .amount = 3000, .rebate = 30});
        addTran({.rdId = 12, .tranId = 1201, .date = ymd(2026, 2, 12), .amount = 400, .penalty = 4, .rebate = 2,
                 .depoBy = 4, .chqNo = "777", .bank = "Canara"});
        report = std::make_shared<clsPrRDDeposit>();
        report->oRptID()->nRptID = kPayInReport;
        report->rdIds = {10, 11, 12, 13};
    }
    void TearDown() override
    {
        report.reset();
        RdReportTest::TearDown();
    }
    // The deposits the run lists, in print order.
    std::vector<std::int32_t> listed()
    {
        std::vector<std::int32_t> out;
        widgets::ScriptedAnswers answers;
        // A Load that returns false and one that finds no rows both come back as an empty list,
        // which is what the {} cases expect.
        if (!report->Load()) return out;
        // The recordset is read and closed between Load and Unload.
        dao::Recordset rows = report->OpenRows();
        for (; !rows.eof(); rows.moveNext()) out.push_back(rows.value("Tran_Idno").toLong());
        rows.close();
        report->Unload(false);
        return out;
    }
    std::shared_ptr<clsPrRDDeposit> report;
};

TEST_F(PayInTest, DepositKindsStatusAndFilters)
{
    struct Case {
        const char* name;
        std::function<void(clsPrRDDeposit&)> set;
        std::vector<std::int32_t> tranIds;
    };
    // Ticked kinds add up. 1201 has a penalty of 4 and a rebate of 2, so it shows under either
    // kind, yet once when both are ticked. Regular means neither amount is present: 1001 stays,
    // 1002 goes. The date case uses the exact dates of 1001 and 1101 as its bounds, so both ends
    // must count. Spaces around an account number are ignored, and a quote in it is matched as
    // plain text.
    const std::vector<Case> cases = {
        // Never a dishonoured deposit or a withdrawal; the closed account left out.
        {"all kinds", [](clsPrRDDeposit&) {}, {1000, 1001, 1002, 1200, 1201, 1100, 1101}},
        {"regular alone", [](clsPrRDDeposit& r) { r.bPenalty = r.bRebate = false; }, {1000, 1001, 1200, 1100}},
        {"penalty alone", [](clsPrRDDeposit& r) { r.bRegular = r.bRebate = false; }, {1002, 1201}},
        {"rebate alone", [](clsPrRDDeposit& r) { r.bRegular = r.bPenalty = false; }, {1201, 1101}},
        {"penalty or rebate", [](clsPrRDDeposit& r) { r.bRegular = false; }, {1002, 1201, 1101}},
        {"regular or penalty", [](clsPrRDDeposit& r) { r.bRebate = false; }, {1000, 1001, 1002, 1200, 1201, 1100}},
        {"no kind ticked", [](clsPrRDDeposit& r) { r.bRegular = r.bPenalty = r.bRebate = false; },
         {1000, 1001, 1002, 1200, 1201, 1100, 1101}},
        {"closed too", [](clsPrRDDeposit& r) { r.bContinue = true; },
         {1000, 1001, 1002, 1200, 1201, 1300, 1100, 1101}},
        {"one ticked account", [](clsPrRDDeposit& r) { r.rdIds = {11}; }, {1100, 1101}},
        {"dates inclusive", [](clsPrRDDeposit& r) { r.dDateFrom = ymd(2026, 2, 10); r.dDateUpto = ymd(2026, 3, 5); },
         {1001, 1201, 1101}},
        {"branch", [](clsPrRDDeposit& r) { r.nBranch = 2; }, {1100, 1101}},
        {"account number", [](clsPrRDDeposit& r) { r.sRdAcnt = " 103 "; }, {1200, 1201}},
        {"account number quoted", [](clsPrRDDeposit& r) { r.sRdAcnt = "103' OR '1'='1"; }, {}},
        {"family", [](clsPrRDDeposit& r) { r.nFmly = 5; }, {1000, 1001, 1002, 1200, 1201}},
        {"city and locality", [](clsPrRDDeposit& r) { r.nCity = 21; r.nLoclty = 31; }, {1000, 1001, 1002}},
        {"subscriber", [](clsPrRDDeposit& r) { r.nIndv = 3; }, {1100, 1101}},
        {"nothing ticked", [](clsPrRDDeposit& r) { r.rdIds.clear(); }, {}},
    };
    // Branch-wise: branch 1's accounts 101 and 103 (and the closed 104), then branch 2's 102.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new report per case keeps one case's filters out of the next.
        report = std::make_shared<clsPrRDDeposit>();
        report->rdIds = {10, 11, 12, 13};
        // Set before the case's own changes, because the expected lists depend on this order as
        // well as on the selection.
        report->iGrpOrder = 4;
        c.set(*report);
        EXPECT_EQ(listed(), c.tranIds);
    }
}

TEST_F(PayInTest, NothingTickedSaysNoEntryFound)
{
    // Must exist before printing, so that the message is caught and can be counted.
    widgets::ScriptedAnswers answers;
    report->rdIds.clear();
    reporttest::ReportLayouts layouts;
    EXPECT_TRUE(reporttest::printPages(layouts, report).empty());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Entry Found");
}

// Subscriber-wise with the deposit mark: accounts inside holders, totals of
// accounts, holders and the run, cash and cheques apart.
TEST_F(PayInTest, SubscriberWiseWithModes)
{
    report->iGrpOrder = 1;
    report->bDepostChk = true;
    reporttest::ReportLayouts layouts;
    reporttest::expectGoldenPages(KD_RD_REPORT_GOLDEN_DIR, "rd_payin_subscriber", reporttest::printPages(layouts, report));
}

// Family-wise: the holder without a family keeps a group of his own, under a blank family name.
TEST_F(PayInTest, FamilyWiseKeepsHoldersWithoutAFamily)
{
    report->iGrpOrder = 2;
    reporttest::ReportLayouts layouts;
    reporttest::expectGoldenPages(KD_RD_REPORT_GOLDEN_DIR, "rd_payin_family", reporttest::printPages(layouts, report));
}

TEST_F(PayInTest, LocalityWiseAndBranchWise)
{
    for (const int order : {3, 4}) {
        // This replaces the report from SetUp, so the report number and the accounts have to be
        // set again.
        report = std::make_shared<clsPrRDDeposit>();
        report->oRptID()->nRptID = kPayInReport;
        report->rdIds = {10, 11, 12};
        report->iGrpOrder = order;
        reporttest::ReportLayouts layouts;
        reporttest::expectGoldenPages(KD_RD_REPORT_GOLDEN_DIR, order == 3 ? "rd_payin_locality" : "rd_payin_branch",
                                      reporttest::printPages(layouts, report));
    }
}

TEST_F(PayInTest, ThePageCapLeavesAChosenRangeAlone)
{
    // The cap counts from the first page: 1 + 99 = 100 and 101 + 99 = 200. It applies only to
    // rptPAGE_TO_END; a last page given as a number stays, even rptMAX_PAGE_NO.
    struct Case {
        std::int32_t from, upto, expectUpto;
    } cases[] = {{1, quillon::rptPAGE_TO_END, 100},
                 {101, quillon::rptPAGE_TO_END, 200},
                 {3, 7, 7},
                 {1, quillon::rptMAX_PAGE_NO, quillon::rptMAX_PAGE_NO}};
    for (const Case& c : cases) {
        // Both ends are set for every case, since the run leaves its adjusted last page in these
        // same parameters.
        report->oRptPrintParams()->iPageFrom = static_cast<std::int16_t>(c.from);
        report->oRptPrintParams()->iPageUpto = c.upto;
        widgets::ScriptedAnswers answers;
        ASSERT_TRUE(report->Load());
        report->Unload(false);
        EXPECT_EQ(report->oRptPrintParams()->iPageUpto, c.expectUpto) << c.from << "-" << c.upto;
        EXPECT_EQ(answers.count(), 0u) << "seven rows ask nothing";
    }
}

// Above 3000 rows the user is told once to print by page range; 3000 ask nothing.
TEST_F(PayInTest, ManyRowsAreAnnouncedOnce)
{
    // 7 rows already; add deposits of account 12 up to 3000, then one more.
    dao::inTransaction(gdbPos.workspace(), [] {
        // 7 + 2993 = 3000 rows, the highest count that raises no message. The ids run from 5000 to
        // 7992, so 9000 is still free for the extra deposit.
        for (int i = 0; i < 2993; ++i)
            addTran({.rdId = 12, .tranId = 5000 + i, .date = ymd(2026, 5, 1), .amount = 200});
    });
    // The order matters: the extra deposit stays in the table, so the pass with exactly 3000 rows
    // has to come first.
    for (const int extra : {0, 1}) {
        if (extra) addTran({.rdId = 12, .tranId = 9000, .date = ymd(2026, 5, 2), .amount = 200});
        widgets::ScriptedAnswers answers;
        ASSERT_TRUE(report->Load());
        report->Unload(false);
        if (!extra) {
            EXPECT_EQ(answers.count(), 0u);
            continue;
        }
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text,
                  " Data Selected is 'Too Much' it may or may not be Printed within Limited Pages. \r\n"
                  " You are requested to Print the Report 'Page Range Wise'. Max 100 Pages can be Printed at a time\r\n"
                  " You can Select Range From 'Print Setup' on the Form during Selection of Data. \r\n\r\n"
                  "First   '100'  Pages are Printed Right Now.");
        EXPECT_EQ(answers.last().style, widgets::msgbox::Information | widgets::msgbox::OKOnly);
    }
}

// 2,400 opening deposits, each on an account of its own and grouped by subscriber,
// fill more than 100 pages, short of the row count that warns beforehand: the
// run cut at the cap says where; a last page the user chose is no news.
TEST_F(PayInTest, ARunCutAtTheCapSaysWhereItStopped)
{
    constexpr int kAccounts = 2400;
    dao::inTransaction(gdbPos.workspace(), [&] {
        // i % 3 spreads the accounts over clients 2, 3 and 4, 800 each. The account and
        // transaction ids start above those already seeded.
        for (int i = 0; i < kAccounts; ++i) {
            // Its opening deposit is its one row.
            addAccount(100 + i, 2 + i % 3, 200, ymd(2026, 1, 12), 1, 20000 + i, ymd(2026, 1, 12));
            numberAccount(100 + i, 1000 + i);
        }
    });
    report->iGrpOrder = 1;
    // Drops the seeded accounts, leaving exactly 2400 rows, so any message counted below comes
    // from the page cap and not from the row count.
    report->rdIds.clear();
    for (int i = 0; i < kAccounts; ++i) report->rdIds.push_back(100 + i);
    reporttest::ReportLayouts layouts;
    // The page named is the last one allowed: starting at 3, it is 3 + 99 = 102, while the PDF
    // still holds 100 pages. Pages 1 to 40 end where the user asked, so nothing is said.
    struct Case {
        const char* name;
        std::int32_t from, upto;
        int pages;
        const char* told;  // "" for no word
    } cases[] = {
        {"to the end, capped", 1, quillon::rptPAGE_TO_END, 100,
         " The Report stopped at Page 100 or more. Max 100 Pages can be Printed at a time\r\n"
         " You can Select Range From 'Print Setup' on the Form during Selection of Data. "},
        {"from page 3, capped", 3, quillon::rptPAGE_TO_END, 100,
         " The Report stopped at Page 102 or more. Max 100 Pages can be Printed at a time\r\n"
         " You can Select Range From 'Print Setup' on the Form during Selection of Data. "},
        {"the user's last page", 1, 40, 40, ""},
    };
    for (const Case& c : cases) {
        // The three cases share one report, so both page bounds are written afresh each time.
        report->oRptPrintParams()->iPageFrom = static_cast<std::int16_t>(c.from);
        report->oRptPrintParams()->iPageUpto = c.upto;
        widgets::ScriptedAnswers answers;
        const std::string pdf = reporttest::printToPdf(layouts, report, layouts.folder() + "/pdf");
        ASSERT_FALSE(pdf.empty()) << c.name;
        EXPECT_EQ(reporttest::pdfPageCount(pdf), c.pages) << c.name;
        if (!*c.told) {
            EXPECT_EQ(answers.count(), 0u) << c.name;
            continue;
        }
        ASSERT_EQ(answers.count(), 1u) << c.name;
        EXPECT_EQ(answers.last().text, c.told) << c.name;
        EXPECT_EQ(answers.last().style, widgets::msgbox::Information | widgets::msgbox::OKOnly) << c.name;
    }
}

TEST_F(PayInTest, APdfOfOnePage)
{
    report->iGrpOrder = 1;
    reporttest::ReportLayouts layouts;
    const std::string pdf = reporttest::printToPdf(layouts, report, layouts.folder() + "/pdf", "rd_payin_list");
    // An empty path means no PDF was made, so stop here before counting pages.
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(reporttest::pdfPageCount(pdf), 1);
}

}  // namespace
}  // namespace kd::schemes::rd::testing
