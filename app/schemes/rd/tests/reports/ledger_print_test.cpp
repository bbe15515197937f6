// The RD ledger print (1180): the ticked accounts' transactions in the run's
// work table with the agency's heading and the ledger's standing after each
// row, grouped as the window's option asks, and its shipped layout's pages.
#include "rpt_fixture.h"
#include "rd_report_test_support.h"

#include <rd/monthwise_status.h>
#include <rd/rpt_ledger.h>

#include <kd/data/db_helpers.h>

#include <reporttest/golden_pages.h>

namespace kd::schemes::rd::testing {
namespace {

class LedgerPrintTest : public RdHeadedReportTest {
protected:
    void SetUp() override
    {
        RdHeadedReportTest::SetUp();
        if (HasFatalFailure()) return;
        addBranch(2, "Lower Bazaar");
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst) VALUES (5, 'Kapoor', 'Kapoor Family')");
        gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (11, 2, 'Shimla')");
        gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (12, 3, 'Sanjauli')");
        addClient(2, "Anil Kapoor");
        addClient(3, "Bela Rao");  // no family, city or locality
        gdbAgent.execute("UPDATE INDIVIDUAL SET Fmly_Sno = 5, Indv_City = 2, City_Locat = 3 WHERE Indv_Sno = 2");
        account(30, 2, 500, ymd(2024, 1, 10), 300, "6030", 1);
        account(31, 3, 200, ymd(2024, 2, 5), 310, "6100", 2);
        account(32, 2, 100, ymd(2024, 3, 1), 320, "6005", 2);
        tran(30, 301, ymd(2024, 2, 10), 500, 1);
        gdbPos.execute("UPDATE RD_Tran SET IrRegular_Amt = 50, Pnlt_Amt = 5 WHERE Tran_Idno = 301");
        tran(30, 302, ymd(2024, 3, 10), 500, 1);
        gdbPos.execute("UPDATE RD_Tran SET IsDisHonoured = 1, Chk_No = '123456', Chk_Date = ?, DisHonouredDate = ? "
                       "WHERE Tran_Idno = 302",
                       dao::opt::None, {ymd(2024, 3, 5), ymd(2024, 3, 12)});
        tran(30, 303, ymd(2024, 3, 20), 600, 2);
        tran(30, 304, ymd(2024, 4, 20), 400, 3);
        tran(30, 305, ymd(2024, 4, 20), 12, 4);
        tran(31, 311, ymd(2024, 3, 5), 200, 1);
    }

    static void account(int rdId, int client, std::int64_t deno, dao::Date open, int tranId, const std::string& acntNo,
                        int branch)
    {
        addAccount(rdId, client, deno, open, 1, tranId, open, acntNo);
        gdbPos.execute("UPDATE RD_Main SET iAcnt_No = ?, Brnc_Sno = ?, Card_No = ? WHERE RD_IdNo = ?", dao::opt::None,
                       {std::stoi(acntNo), branch, "C" + acntNo, rdId});
    }
    static void tran(int rdId, int tranId, dao::Date date, std::int64_t amount, int type)
    {
        addRdTran({.rdId = rdId, .tranId = tranId, .date = date, .amount = amount, .type = type, .depoBy = 3});
    }
    static std::shared_ptr<clsPrRDLedger> report(std::uint8_t grouping, std::vector<std::int32_t> ids = {30, 31, 32})
    {
        auto r = std::make_shared<clsPrRDLedger>();
        r->iGrpOrder = grouping;
        r->rdIds = std::move(ids);
        r->oRptID()->nRptID = clsPrRDLedger::kReportId;
        return r;
    }
    // The run's rows as its pages read them, a row a line: the fields a
    // test looks at, with the ledger's standing after the row.
    static std::vector<std::string> runRows(clsPrRDLedger& r)
    {
        std::vector<std::string> out;
        std::int32_t serial = 0;
        const auto text = [](const dao::Variant& v) { return v.isNull() ? std::string("-") : dao::format(v, ""); };
        for (r.MoveFirst(serial); !r.tblSource()->Eof(); r.MoveNext(serial)) {
            std::string line;
            for (const char* f : {"Group_Name", "Agnt_Name", "Acnt_No", "Tran_Amt", "Tran_Type", "IsDisHonoured"})
                line += text(r.Value(f)) + "|";
            line += text(r.rowState().balance) + "|" + text(r.rowState().owed);
            out.push_back(line);
        }
        return out;
    }
    static bool loads(clsPrRDLedger& r)
    {
        if (!r.Load()) return false;
        std::string c1, c2, c3;
        r.InitPrint(c1, c2, c3);
        return true;
    }
};

// The one ledger rule: only paid deposits move the balance (the dishonoured
// one counts nowhere), the withdrawal is owed beside it until repaid, the
// interest moves neither; every account starts afresh.
TEST_F(LedgerPrintTest, TheRunsTableHoldsEachRowWithTheLedgersStanding)
{
    auto r = report(1);
    ASSERT_TRUE(loads(*r));
    ASSERT_FALSE(r->workTableName().empty());
    const std::vector<std::string> expected{
        "Anil Kapoor|Ramesh Sharma|6005|100|1|False|100|0",
        "Anil Kapoor|Ramesh Sharma|6030|500|1|False|500|0",
        "Anil Kapoor|Ramesh Sharma|6030|500|1|False|1000|0",
        "Anil Kapoor|Ramesh Sharma|6030|500|1|True|1000|0",
        "Anil Kapoor|Ramesh Sharma|6030|600|2|False|1000|600",
        "Anil Kapoor|Ramesh Sharma|6030|400|3|False|1000|200",
        "Anil Kapoor|Ramesh Sharma|6030|12|4|False|1000|200",
        "Bela Rao|Ramesh Sharma|6100|200|1|False|200|0",
        "Bela Rao|Ramesh Sharma|6100|200|1|False|400|0",
    };
    EXPECT_EQ(runRows(*r), expected);
}

// A deposit entered late for an earlier month comes in its date's place,
// the balance running in that order; a second copy starts every ledger again.
TEST_F(LedgerPrintTest, RowsRunInDateOrderAndEachCopyStartsAfresh)
{
    tran(31, 312, ymd(2024, 2, 20), 200, 1);
    auto r = report(1, {31});
    ASSERT_TRUE(loads(*r));
    const std::vector<std::string> expected{
        "Bela Rao|Ramesh Sharma|6100|200|1|False|200|0",
        "Bela Rao|Ramesh Sharma|6100|200|1|False|400|0",
        "Bela Rao|Ramesh Sharma|6100|200|1|False|600|0",
    };
    EXPECT_EQ(runRows(*r), expected);
    std::vector<std::int64_t> ids;
    std::int32_t serial = 0;
    for (r->MoveFirst(serial); !r->tblSource()->Eof(); r->MoveNext(serial))
        ids.push_back(r->Value("Tran_Idno").toLong());
    EXPECT_EQ(ids, (std::vector<std::int64_t>{310, 312, 311}));
    EXPECT_EQ(runRows(*r), expected);
}

TEST_F(LedgerPrintTest, HeadingsOfEachGroupingAndTheHolderWithoutOneStays)
{
    struct Case {
        std::uint8_t grouping;
        const char* option;
        std::vector<std::string> headings;  // each group's, in order
    };
    const std::vector<Case> cases{
        {2, "Family", {"", "Kapoor Family"}},
        {3, "Locality", {"City :  Locality : ", "City : Shimla Locality : Sanjauli"}},
        {4, "Branch", {"Mall Road", "Lower Bazaar"}},
    };
    for (const Case& c : cases) {
        auto r = report(c.grouping);
        EXPECT_EQ(r->option(), c.option);
        ASSERT_TRUE(loads(*r)) << c.option;
        std::vector<std::string> headings;
        for (const std::string& row : runRows(*r)) {
            const std::string h = row.substr(0, row.find('|'));
            if (headings.empty() || headings.back() != h) headings.push_back(h);
        }
        EXPECT_EQ(headings, c.headings) << c.option;
    }
}

TEST_F(LedgerPrintTest, EachRunHasATableOfItsOwnThatGoesWithIt)
{
    auto r = report(1, {31});
    ASSERT_TRUE(loads(*r));
    const std::string first = r->workTableName();
    EXPECT_EQ(runRows(*r).size(), 2u);
    r->rdIds = {32};
    ASSERT_TRUE(loads(*r));
    const std::string second = r->workTableName();
    EXPECT_NE(second, first);
    EXPECT_FALSE(data::ComnConvZenw::TableExists(gdbPos, first));
    EXPECT_EQ(runRows(*r), std::vector<std::string>{"Anil Kapoor|Ramesh Sharma|6005|100|1|False|100|0"});
    r.reset();
    EXPECT_FALSE(data::ComnConvZenw::TableExists(gdbPos, second));
}

TEST_F(LedgerPrintTest, NothingTickedSaysNoEntryFound)
{
    auto r = report(1, {});
    EXPECT_FALSE(r->Load());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Entry Found");
}

TEST_F(LedgerPrintTest, PagesOfEachGrouping)
{
    reporttest::ReportLayouts layouts;
    const std::pair<std::uint8_t, const char*> cases[] = {
        {1, "rd_ledger_subscriber"}, {2, "rd_ledger_family"}, {3, "rd_ledger_locality"}, {4, "rd_ledger_branch"}};
    for (const auto& [grouping, golden] : cases)
        reporttest::expectGoldenPages(KD_RD_REPORT_GOLDEN_DIR, golden, reporttest::printPages(layouts, report(grouping)));
    const std::string pdf = reporttest::printToPdf(layouts, report(1), layouts.folder(), "rd_ledger_subscriber");
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(reporttest::pdfPageCount(pdf), 1);
    EXPECT_TRUE(answers.messages().empty());
}

// Five years of monthly deposits on Bela's account and a year on Anil's:
// the ledger runs over pages, an account's heading and its rows meeting the
// pages' ends.
TEST_F(LedgerPrintTest, ALongLedgerBreaksBetweenRowsAndNoTextsOverlap)
{
    for (int m = 0; m < 60; ++m)
        tran(31, 400 + m, ymd(2024 + (m + 3) / 12, 1 + (m + 3) % 12, 5), 200, 1);
    for (int m = 0; m < 12; ++m)
        tran(32, 500 + m, ymd(2024 + (m + 3) / 12, 1 + (m + 3) % 12, 1), 100, 1);
    reporttest::ReportLayouts layouts;
    const reporttest::PageLines pages = reporttest::printPages(layouts, report(2));
    EXPECT_EQ(pages.size(), 2u);
    EXPECT_EQ(reporttest::firstOverlap(pages, 80, 200), "") << reporttest::goldenText(pages);
    reporttest::expectGoldenPages(KD_RD_REPORT_GOLDEN_DIR, "rd_ledger_pages", pages);
}

// An account of one deposit, then accounts of ten: the first page ends
// just after an account's last row, with no room for its balance. The
// balance never begins a page alone (the row before it goes over with it,
// where the layout kept before this did not), and no page ends with an
// account's heading without a row under it.
TEST_F(LedgerPrintTest, AnAccountsBalanceNeverBeginsAPageAlone)
{
    std::vector<std::int32_t> ids;
    int tranId = 1000;
    for (int a = 0; a < 30; ++a) {
        const int rdId = 100 + a;
        account(rdId, 3, 100, ymd(2024, 1, 1), tranId++, std::to_string(7000 + a), 2);
        for (int m = 0; m < (a == 0 ? 0 : 9); ++m)
            tran(rdId, tranId++, ymd(2024, 2 + m, 1), 100, 1);
        ids.push_back(rdId);
    }
    reporttest::ReportLayouts layouts;
    const reporttest::PageLines pages = reporttest::printPages(layouts, report(1, ids));
    ASSERT_GE(pages.size(), 5u);
    // Each page's lines under the captions (their last is "Balance").
    const auto body = [](const std::vector<std::string>& page) {
        std::vector<std::string> out;
        bool in = false;
        for (const std::string& l : page) {
            const std::string text = l.substr(l.find(' ') + 1);
            if (in && text.rfind("Page ", 0) != 0) out.push_back(text);
            if (l.rfind("9000,", 0) == 0 && text == "Balance") in = true;
        }
        return out;
    };
    std::vector<std::string> alone, left;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::vector<std::string> lines = body(pages[p]);
        ASSERT_FALSE(lines.empty()) << p + 1;
        if (p > 0 && lines.front() == "Balance of the account") alone.push_back(std::to_string(p + 1));
        // The heading's last cell is the denomination, under "Opened :".
        const std::size_t opened = std::find(lines.rbegin(), lines.rend(), "Opened :") - lines.rbegin();
        if (opened < 3) left.push_back(std::to_string(p + 1));
    }
    EXPECT_TRUE(alone.empty()) << "pages beginning with a balance: " << ::testing::PrintToString(alone);
    EXPECT_TRUE(left.empty()) << "pages ending on a heading: " << ::testing::PrintToString(left);
    // Every account's balance is printed, once.
    std::size_t balances = 0;
    for (const auto& page : pages)
        for (const std::string& text : body(page)) balances += text == "Balance of the account";
    EXPECT_EQ(balances, ids.size());
}

}  // namespace
}  // namespace kd::schemes::rd::testing
