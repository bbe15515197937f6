// The ASLAAS-6 schedule printed: lots with a cash deposit above the agency's
// limit, a cheque, a repayment and a TDS-bearing lot; balances and last
// deposit dates; the refusal of an unset limit; the per-run work table.

#include "rpt_fixture.h"

#include <rd/rpt_aslaas6.h>

#include <kd/data/scheme_agency.h>
#include <reporttest/golden_pages.h>
#include <shell/agency_state.h>
#include <widgets/messages.h>

#include <gtest/gtest.h>

#include <algorithm>


namespace kd::schemes::rd::testing {
namespace {

class AslaasTest : public RdReportTest {
protected:
    void SetUp() override
    {
        RdReportTest::SetUp();
        if (HasFatalFailure()) return;
        createRatesTables();
        gdbRates.execute("INSERT INTO RDCommIncRates (RD_DateWef, RD_CommRates, RD_IncenRates) VALUES (?, 4, 0)",
                         dao::opt::None, {ymd(2011, 12, 1)});
        gdbRates.execute("INSERT INTO TDS_Rate (Date_EFrom, Rate, ecRate) VALUES (?, 5, 0)", dao::opt::None,
                         {ymd(2021, 4, 1)});
        gdbRates.execute("INSERT INTO TDS_Rate (Date_EFrom, Rate, ecRate) VALUES (?, 2, 0)", dao::opt::None,
                         {ymd(2024, 10, 1)});
        schemeAgency(AgentScheme::RD).aslassLimit = rs(10000);
        gbTDSRound = false;
        gbAslassMonthWise = false;
        addClient(2, "Anil Kapoor");
        addClient(3, "Bela Rao");
        addClient(4, "Chetan Das");
        // Account 100: opened 10/01/2026 at 1000; deposits 10/02, withdrawal
        // 15/02, repayment 20/02; lot 7 takes its 10/03 deposit.
        addAccount(20, 2, 1000, ymd(2026, 1, 10), 1, 2000, ymd(2026, 1, 10));
        numberAccount(20, 100);
        addTran({.rdId = 20, .tranId = 2001, .date = ymd(2026, 2, 10), .amount = 1000, .lot = 6});
        addTran({.rdId = 20, .tranId = 2002, .date = ymd(2026, 2, 15), .amount = 500, .type = 2});
        addTran({.rdId = 20, .tranId = 2003, .date = ymd(2026, 2, 20), .amount = 200, .type = 3, .lot = 7});
        addTran({.rdId = 20, .tranId = 2004, .date = ymd(2026, 3, 10), .amount = 1000, .lot = 7,
                 .months = "032026"});
        // Account 200: 5000 a month, 40000 paid before; 25000 cash in lot 7.
        addAccount(21, 3, 5000, ymd(2025, 6, 1), 8, 2100, ymd(2025, 6, 1));
        numberAccount(21, 200);
        addTran({.rdId = 21, .tranId = 2101, .date = ymd(2026, 3, 10), .amount = 25000, .penalty = 50, .rebate = 20,
                 .lot = 7, .months = "022026-062026"});
        // Account 300 without a number yet: a cheque of 12000 in lot 7, and
        // a dishonoured deposit that never prints.
        addAccount(22, 4, 3000, ymd(2026, 3, 1), 1, 2200, dao::Date());
        gdbPos.execute("UPDATE RD_Main SET Card_No = 'C300' WHERE RD_IdNo = 22");
        addTran({.rdId = 22, .tranId = 2201, .date = ymd(2026, 3, 10), .amount = 12000, .depoBy = 3,
                 .chqNo = "445566", .bank = "Canara", .lot = 7});
        addTran({.rdId = 22, .tranId = 2202, .date = ymd(2026, 3, 10), .amount = 3000, .lot = 7, .dishonoured = true});
        addLot(6, ymd(2026, 2, 11), 0, 1);
        addLot(7, ymd(2026, 3, 11), 5, 7);
        // Lot 8 after the TDS change: 2%.
        addTran({.rdId = 20, .tranId = 2005, .date = ymd(2026, 4, 10), .amount = 1000, .lot = 8});
        addLot(8, ymd(2026, 4, 11), 2, 2);
        report = std::make_shared<clsPrRDAslass6>();
        report->oRptID()->nRptID = kAslaasReport;
    }
    void TearDown() override
    {
        report.reset();
        RdReportTest::TearDown();
    }
    std::shared_ptr<clsPrRDAslass6> report;
};

// Lot 7: the 25000 cash cut into 10000, 10000 and 5000, each earlier part on
// a page of its own; the last sub-schedule with the repayment, the cheque,
// the new account and the last part, one group; commission on deposits less
// the repayment; TDS at 2%, the rate in force on the lot's date (the lot row
// still says 5).
TEST_F(AslaasTest, SplitLotOnTheScheduleLayout)
{
    report->lots = {7};
    report->oRptID()->nRptUserId = 1;
    reporttest::ReportLayouts layouts;
    const reporttest::PageLines pages = reporttest::printPages(layouts, report);
    EXPECT_EQ(pages.size(), 3u);
    reporttest::expectGoldenPages(KD_RD_REPORT_GOLDEN_DIR, "rd_aslaas6_split", pages);
}

TEST_F(AslaasTest, ChequeLayoutAndTwoLots)
{
    report->lots = {6, 8};
    report->oRptID()->nRptUserId = 2;
    reporttest::ReportLayouts layouts;
    reporttest::expectGoldenPages(KD_RD_REPORT_GOLDEN_DIR, "rd_aslaas6_cheque", reporttest::printPages(layouts, report));
}

// The net amount in words says "Rupees" once, at the line's start, on the
// schedule and on the cheque layout alike: a caption of its own doubled it.
TEST_F(AslaasTest, TheNetAmountInWordsSaysRupeesOnce)
{
    struct Case {
        std::int32_t layout;
        std::vector<std::int32_t> lots;
        const char* words;
    };
    const Case cases[] = {{1, {7}, "Rupees Seventeen Thousand Five Hundred Twenty Four And Paise Forty Only"},
                          {2, {6}, "Rupees Nine Hundred Sixty Only"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        report->lots = c.lots;
        report->oRptID()->nRptUserId = c.layout;
        reporttest::ReportLayouts layouts;
        const reporttest::PageLines pages = reporttest::printPages(layouts, report);
        ASSERT_FALSE(pages.empty());
        const std::vector<std::string>& last = pages.back();
        const auto rupees = std::count_if(last.begin(), last.end(), [](const std::string& line) {
            return line.find("Rupees") != std::string::npos;
        });
        EXPECT_EQ(rupees, 1);
        const auto at = std::find_if(last.begin(), last.end(), [&](const std::string& line) {
            return line.size() > 4 && line.substr(line.find(' ') + 1) == c.words;
        });
        ASSERT_NE(at, last.end()) << reporttest::goldenText(pages);
        EXPECT_EQ(at->substr(0, at->find(',')), "720");
    }
}

TEST_F(AslaasTest, BalanceAndLastDepositOfEachRow)
{
    report->lots = {7};
    widgets::ScriptedAnswers answers;
    ASSERT_TRUE(report->Load());
    dao::Recordset rows = report->OpenRows();
    struct Row {
        std::int32_t tran;
        int sub;
        std::int64_t amount, balance;
        const char* lastDepo;
        const char* narr;
    };
    // 100: 1000 + 1000 before, less 500 drawn, then 200 repaid; its last
    // deposit (10/02) was lodged with lot 6 on 11/02. 200: eight months
    // before, the parts add up.
    const std::vector<Row> want = {
        {2101, 1, 10000, 50000, "01/06/2025", "1/3 Conti."},
        {2101, 2, 10000, 60000, "01/06/2025", "2/3 Conti."},
        {2003, 3, 200, 1700, "11/02/2026", ""},
        {2004, 3, 1000, 2700, "11/02/2026", ""},
        {2101, 3, 5000, 65000, "01/06/2025", "3/3"},
        {2201, 3, 12000, 15000, "01/03/2026", ""},
    };
    std::size_t i = 0;
    for (; !rows.eof(); rows.moveNext(), ++i) {
        ASSERT_LT(i, want.size());
        SCOPED_TRACE("row " + std::to_string(i + 1));
        EXPECT_EQ(rows.value("Tran_Idno").toLong(), want[i].tran);
        EXPECT_EQ(rows.value("CurrSub").toLong(), want[i].sub);
        EXPECT_EQ(rows.value("SubTranAmt").toCurrency(), rs(want[i].amount));
        EXPECT_EQ(rows.value("Bal_After").toCurrency(), rs(want[i].balance));
        EXPECT_EQ(rows.value("Last_Depo").toDate().toDmy(), want[i].lastDepo);
        EXPECT_EQ(rows.value("Narr").toString(), want[i].narr);
    }
    EXPECT_EQ(i, want.size());
    rows.close();
    report->Unload(false);
}

// A lot of 3,333 at 4% commission and 10% TDS: with TDS rounding the foot's
// net amounts are whole rupees, without it they stand to the paisa; the
// lot's heading keeps its paise either way.
TEST_F(AslaasTest, TheFootsNetAmountsFollowTDSRounding)
{
    gdbRates.execute("INSERT INTO TDS_Rate (Date_EFrom, Rate, ecRate) VALUES (?, 10, 0)", dao::opt::None,
                     {ymd(2015, 4, 1)});
    addAccount(23, 2, 3333, ymd(2015, 6, 1), 1, 2300, ymd(2015, 6, 1));
    numberAccount(23, 400);
    addTran({.rdId = 23, .tranId = 2301, .date = ymd(2015, 6, 10), .amount = 3333, .lot = 9});
    addLot(9, ymd(2015, 6, 11), 10, 1);
    struct Case {
        bool round;
        const char *netAmt, *netAmount1, *lotNet, *tds;
    };
    for (const Case& c : {Case{true, "3,213.00", "3,200.00", "3,212.68", "13.00"},
                          Case{false, "3,213.01", "3,199.68", "3,213.01", "13.33"}}) {
        SCOPED_TRACE(c.round ? "rounding on" : "rounding off");
        gbTDSRound = c.round;
        report->lots = {9};
        widgets::ScriptedAnswers answers;
        ASSERT_TRUE(report->Load());
        std::string c1, c2, c3;
        report->InitPrint(c1, c2, c3);
        ASSERT_TRUE(report->tblSource());
        std::int32_t serial = 1;
        report->MoveFirst(serial);
        report->BeforeGroup(11);
        int rows = 0;
        for (; !report->tblSource()->Eof(); ++rows) {
            report->OnDetail();
            report->MoveNext(serial);
        }
        EXPECT_EQ(rows, 1);
        EXPECT_EQ(report->Token("NETAMT").toString(), c.netAmt);
        EXPECT_EQ(report->Token("NETAMOUNT1").toString(), c.netAmount1);
        EXPECT_EQ(report->Token("GHNETPBLEAMT").toString(), c.lotNet);
        EXPECT_EQ(report->Token("TDSAMT").toString(), c.tds);
        EXPECT_EQ(report->Token("COMMISSION").toString(), "133.32");
        report->Unload(false);
    }
}

// The office heading every schedule is the agency's RD branch, read at each
// load: blank while none is chosen.
TEST_F(AslaasTest, TheAgencysRdBranchHeadsTheSchedule)
{
    report->lots = {6};
    widgets::ScriptedAnswers answers;
    for (const auto& [branch, heading] : {std::pair{dao::Variant(dao::Null), ""}, {dao::Variant(1), "Mall Road"}}) {
        gdbCommon.execute("UPDATE AgentMaster SET RD_Branch = ? WHERE Agnt_Sno = ?", dao::opt::FailOnError,
                          {branch, dao::Variant(static_cast<std::int32_t>(gnAgntSno))});
        gdbCommon.execute("UPDATE BranchMaster SET Brnc_Name = 'Mall Road' WHERE Brnc_Sno = 1");
        ASSERT_TRUE(report->Load());
        EXPECT_EQ(report->Token("ACCOUNTOFFICENAME").toString(), heading);
        report->Unload(false);
    }
}

TEST_F(AslaasTest, UnsetLimitIsRefusedAndNothingPrints)
{
    for (const std::int64_t limit : {0, -5}) {
        schemeAgency(AgentScheme::RD).aslassLimit = rs(limit);
        widgets::ScriptedAnswers answers;
        report->lots = {7};
        reporttest::ReportLayouts layouts;
        EXPECT_TRUE(reporttest::printPages(layouts, report).empty());
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "The ASLAAS cash limit of the agency is not set.\nEnter it in the agency's RD "
                                       "details before printing the schedule.");
    }
}

TEST_F(AslaasTest, EachRunHasItsOwnWorkTable)
{
    report->lots = {7};
    widgets::ScriptedAnswers answers;
    auto other = std::make_shared<clsPrRDAslass6>();
    other->lots = {8};
    ASSERT_TRUE(report->Load());
    ASSERT_TRUE(other->Load());
    const std::string mine = report->workTableName();
    ASSERT_FALSE(mine.empty());
    EXPECT_NE(mine, other->workTableName());
    EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT Count(*) FROM [" + mine + "]", {}).toLong(), 6);
    EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT Count(*) FROM [" + other->workTableName() + "]", {}).toLong(), 1);
    report->Unload(false);
    // The next run builds afresh: parts never pile up, the old table goes.
    ASSERT_TRUE(report->Load());
    EXPECT_NE(report->workTableName(), mine);
    EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT Count(*) FROM [" + report->workTableName() + "]", {}).toLong(), 6);
    EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT Count(*) FROM sqlite_master WHERE name = ?", {mine}).toLong(), 0);
    report->Unload(false);
    other->Unload(false);
}

TEST_F(AslaasTest, NoLotRowsSayNoEntryFound)
{
    widgets::ScriptedAnswers answers;
    report->lots = {99};
    reporttest::ReportLayouts layouts;
    EXPECT_TRUE(reporttest::printPages(layouts, report).empty());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Entry Found");
}

TEST_F(AslaasTest, APdfOfThreePages)
{
    report->lots = {7};
    report->oRptID()->nRptUserId = 1;
    reporttest::ReportLayouts layouts;
    const std::string pdf = reporttest::printToPdf(layouts, report, layouts.folder() + "/pdf", "rd_aslaas6_schedule");
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(reporttest::pdfPageCount(pdf), 3);
}

}  // namespace
}  // namespace kd::schemes::rd::testing
