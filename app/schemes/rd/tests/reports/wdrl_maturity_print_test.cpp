// The withdrawal list, maturity details, maturity letters and advance-cheque
// register printed on their shipped layouts: cells per page against golden
// files, totals that count each account once, a letter per page, the empty
// run, and one PDF of each.

#include "reports/wdrl_maturity_fixture.h"
#include "rd_report_test_support.h"

#include <rd/rpt_adv_chq_register.h>
#include <rd/rpt_maturity.h>
#include <rd/rpt_withdrawal.h>

#include <reporttest/golden_pages.h>

#include <kd/data/rates_schema.h>
#include <widgets/messages.h>

#include <dao/clock.h>

#include <QtGlobal>

#include <algorithm>
#include <set>
#include <optional>

namespace kd::schemes::rd::testing {
namespace {

class WdrlMaturityPrintTest : public WdrlMaturityTest {
protected:
    std::optional<AgentHeading> heading_;
    void SetUp() override
    {
        WdrlMaturityTest::SetUp();
        if (HasFatalFailure()) return;
        dao::setClock(dao::Date::fromYmd(2025, 1, 15));
        // The header names this agency; put back what other tests of the binary print.
        heading_.emplace("Sita Savings Agency", "14 Station Road");
        createRatesTables();
        // 12% a year on a withdrawal.
        gdbRates.execute("INSERT INTO RDIntRates (Date_wef, RD_INTRATES, RD_AmountPayable, RD_WInterest) "
                         "VALUES (?, 7.2, 700, 12)",
                         dao::opt::None, {ymd(2020, 1, 1)});
        layouts = std::make_unique<reporttest::ReportLayouts>();
    }
    void TearDown() override
    {
        layouts.reset();
        dao::setClock(dao::Date());
        heading_.reset();
        WdrlMaturityTest::TearDown();
    }

    reporttest::PageLines pages(const quillon::RptIPrintPtr& report) { return reporttest::printPages(*layouts, report); }

    // Writes the report to PDF: a PDF of `expectedPages` pages.
    void expectPdf(const quillon::RptIPrintPtr& report, const std::string& name, int expectedPages)
    {
        const std::string pdf = reporttest::printToPdf(*layouts, report, layouts->folder() + "/pdf", name);
        ASSERT_FALSE(pdf.empty()) << name;
        EXPECT_EQ(reporttest::pdfPageCount(pdf), expectedPages) << name;
    }

    std::unique_ptr<reporttest::ReportLayouts> layouts;
};

const std::string kGolden = KD_RD_REPORT_GOLDEN_DIR;

TEST_F(WdrlMaturityPrintTest, WithdrawalListBySubscriberAndByLocality)
{
    addWithdrawals();
    WdrlListFilter f;
    f.allStatuses = true;
    auto bySubscriber = std::make_shared<clsPrRDWithdrawal>(f, ymd(2025, 1, 15));
    reporttest::expectGoldenPages(kGolden, "rd_withdrawals_subscriber", pages(bySubscriber));
    f.grouping = WdrlGrouping::Locality;
    f.byAccountNo = true;
    auto byLocality = std::make_shared<clsPrRDWithdrawal>(f, ymd(2025, 1, 15));
    reporttest::expectGoldenPages(kGolden, "rd_withdrawals_locality", pages(byLocality));
    expectPdf(byLocality, "rd_withdrawals", 1);
}

TEST_F(WdrlMaturityPrintTest, WithdrawalTotalsCountAnAccountOnceInEveryCopy)
{
    addWithdrawals();
    WdrlListFilter f;
    f.accounts = std::vector<std::int32_t>{10};
    auto report = std::make_shared<clsPrRDWithdrawal>(f, ymd(2025, 1, 15));
    report->oRptPrintParams()->iCopies = 2;
    const reporttest::PageLines p = pages(report);
    ASSERT_EQ(p.size(), 2u);
    for (const auto& page : p) {
        // 2000 + 1500 withdrawn; 3000 + 100 owed once, not twice
        auto has = [&](const std::string& cell) {
            return std::any_of(page.begin(), page.end(),
                               [&](const std::string& l) { return l.substr(l.find(' ') + 1) == cell; });
        };
        EXPECT_TRUE(has("3,500.00"));
        EXPECT_TRUE(has("3,100.00"));
        EXPECT_FALSE(has("6,200.00"));
    }
    EXPECT_EQ(p[0].size(), p[1].size());
}

TEST_F(WdrlMaturityPrintTest, NoWithdrawalsSaysNoEntryFound)
{
    addWithdrawals();
    WdrlListFilter f;
    f.accounts = std::vector<std::int32_t>{};
    EXPECT_TRUE(pages(std::make_shared<clsPrRDWithdrawal>(f, ymd(2025, 1, 15))).empty());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Entry Found");
    EXPECT_EQ(answers.last().title, "VELTRA");
}

TEST_F(WdrlMaturityPrintTest, MaturityDetailsDueByBranchAndMaturedBySubscriber)
{
    addMaturities();
    MatListFilter due;
    due.kind = MatListKind::Due;
    due.grouping = MatGrouping::Branch;
    auto dueReport = std::make_shared<clsPrRDMatDetail>(due);
    reporttest::expectGoldenPages(kGolden, "rd_maturity_due_branch", pages(dueReport));
    MatListFilter matured;
    matured.kind = MatListKind::Matured;
    auto maturedReport = std::make_shared<clsPrRDMatDetail>(matured);
    reporttest::expectGoldenPages(kGolden, "rd_maturity_matured_subscriber", pages(maturedReport));
    expectPdf(dueReport, "rd_maturity_details", 1);
}

// Printed with the real fonts, each column stands clear of the next, the
// widest figures too: the deposit right-aligned before the withdrawal date,
// the interest after the amount still owed, and their captions.
TEST_F(WdrlMaturityPrintTest, WithdrawalListColumnsStandClearOfEachOther)
{
    addWithdrawals();
    setAccount(14, "Deno_Amt = 10000");
    withdraw(14, 2401, ymd(2024, 6, 15), 150000);
    setWithdrawal(14, ymd(2024, 6, 15), 150000, 125000, 0);
    WdrlListFilter f;
    f.allStatuses = true;
    auto report = std::make_shared<clsPrRDWithdrawal>(f, ymd(2025, 1, 15));
    EXPECT_EQ(reporttest::printToPreview(*layouts, report).overlap, "");
    const std::string pdf = reporttest::printToPdf(*layouts, report, layouts->folder() + "/pdf", "rd_withdrawals_wide");
    ASSERT_FALSE(pdf.empty());
    const auto words = reporttest::pdfWords(pdf);
    const struct {
        const char *left, *right;
    } pairs[] = {
        {"Deno.", "Wdrl."},          {"Withdrawn", "Outstanding"}, {"Outstanding", "Interest"},
        {"200.00", "05/05/2024"},    {"10,000.00", "15/06/2024"},  {"1,50,000.00", "1,25,000.00"},
        {"1,25,000.00", ""},         {"3,100.00", "280.00"},       {":", "Subscriber"},
    };
    // a blank between words of 8 points is 2 points
    for (const auto& p : pairs) EXPECT_EQ(pdfColumnGap(words, 1, p.left, p.right, 3.0), "") << p.left;
    // The widest figures whole, each a word of its own.
    for (const char* figure : {"10,000.00", "1,50,000.00", "1,25,000.00", "1,55,900.00", "1,28,800.00"})
        EXPECT_NE(std::find_if(words.begin(), words.end(), [&](const auto& w) { return w.text == figure; }), words.end())
            << figure;
    expectWordsWithinTheRule(pdf);
}

// Every column of the details, captions, rows and totals, has its own room
// with a gap before the next, the longest status within the right-hand rule.
TEST_F(WdrlMaturityPrintTest, MaturityDetailsColumnsKeepApartAndWithinTheRule)
{
    addMaturities();
    for (const MatListKind kind : {MatListKind::Matured, MatListKind::Due}) {
        MatListFilter f;
        f.kind = kind;
        auto report = std::make_shared<clsPrRDMatDetail>(f);
        const reporttest::PageLines p = pages(report);
        ASSERT_FALSE(p.empty());
        EXPECT_EQ(reporttest::firstCrowding(p, 100, 11200), "");
        const auto preview = reporttest::printToPreview(*layouts, report);
        EXPECT_EQ(preview.pages, 1);
        EXPECT_EQ(preview.overlap, "");
        if (kind == MatListKind::Matured) {
            const std::string pdf = reporttest::printToPdf(*layouts, report, layouts->folder() + "/pdf", "");
            ASSERT_FALSE(pdf.empty());
            expectWordsWithinTheRule(pdf);
        }
    }
}

// The letter's body prints as two lines within its margins, the captions
// under the second.
TEST_F(WdrlMaturityPrintTest, MaturityLetterBodyWrapsWithinTheMargins)
{
    addMaturities();
    MatListFilter f;
    f.grouping = MatGrouping::Subscriber;
    auto report = std::make_shared<clsPrRDMatInti>(f);
    const reporttest::PageLines p = pages(report);
    ASSERT_EQ(p.size(), 2u);
    const auto texts = reporttest::pageTexts(p);
    EXPECT_EQ(std::count(texts.begin(), texts.end(),
                         "The following Recurring Deposit account(s) will mature as shown below. Kindly contact us "
                         "for the payment of the maturity value."),
              0);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Kindly contact us for the payment of the maturity value."), 2);
    EXPECT_EQ(reporttest::firstOverlap(p, 100, 200), "");
    EXPECT_EQ(reporttest::firstCrowding(p, 100, 11100), "");
    const auto preview = reporttest::printToPreview(*layouts, report);
    EXPECT_EQ(preview.pages, 2);
    EXPECT_EQ(preview.overlap, "");
    const std::string pdf = reporttest::printToPdf(*layouts, report, layouts->folder() + "/pdf", "");
    ASSERT_FALSE(pdf.empty());
    expectWordsWithinTheRule(pdf);
    const auto words = reporttest::pdfWords(pdf);
    EXPECT_NE(std::find_if(words.begin(), words.end(),
                           [](const reporttest::PdfWord& w) { return w.text == "value."; }),
              words.end());
}

TEST_F(WdrlMaturityPrintTest, MaturityLettersOnePagePerFamilyOrSubscriber)
{
    addMaturities();
    MatListFilter f;
    f.grouping = MatGrouping::Family;
    auto byFamily = std::make_shared<clsPrRDMatInti>(f);
    reporttest::expectGoldenPages(kGolden, "rd_maturity_letters_family", pages(byFamily));
    f.grouping = MatGrouping::Subscriber;
    auto bySubscriber = std::make_shared<clsPrRDMatInti>(f);
    const reporttest::PageLines p = pages(bySubscriber);
    EXPECT_EQ(p.size(), 2u);  // Anil, Chetan
    // Each letter numbers its page as its own: Chetan's reads Page 1, not 2.
    for (const auto& page : p) {
        const std::vector<std::string> texts = reporttest::pageTexts({page});
        EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string("Page 1")), 1);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string("Page 2")), 0);
    }
    expectPdf(bySubscriber, "rd_maturity_letters", 2);

    // A page range is printed as asked: no cap of the class's own cuts it.
    auto secondOnly = std::make_shared<clsPrRDMatInti>(f);
    secondOnly->oRptPrintParams()->iPageFrom = 2;
    secondOnly->oRptPrintParams()->iPageUpto = 2;
    const reporttest::PageLines second = pages(secondOnly);
    ASSERT_EQ(second.size(), 1u);
    auto cellIs = [&](const std::string& text) {
        return std::any_of(second[0].begin(), second[0].end(),
                           [&](const std::string& l) { return l.substr(l.find(' ') + 1) == text; });
    };
    EXPECT_TRUE(cellIs("6024"));
    EXPECT_FALSE(cellIs("6020"));
}

TEST_F(WdrlMaturityPrintTest, AdvanceChequeRegister)
{
    addAdvCheques();
    AdvChqRegisterFilter f;
    f.agent = 1;
    f.from = ymd(2025, 1, 1);
    f.upto = ymd(2025, 2, 28);
    auto report = std::make_shared<clsPrRDAdvChqRegister>(f, "Period: 01/01/2025 - 28/02/2025");
    reporttest::expectGoldenPages(kGolden, "rd_adv_cheque_register", pages(report));
    expectPdf(report, "rd_adv_cheque_register", 1);
}

// Printed with the real fonts, a long bank name stands clear of its cheque
// number and the amounts of the status; every cheque says where it stands:
// deposited, returned to the holder, or still held (pending).
TEST_F(WdrlMaturityPrintTest, AdvanceChequeRegisterColumnsStandApartAndEveryChequeHasAStatus)
{
    addAdvCheques();
    gdbPos.execute("UPDATE RDAdvChq SET Deposit = 1 WHERE Chq_No = 111");
    gdbPos.execute("UPDATE RDAdvChq SET Return = 1 WHERE Chq_No = 211");
    gdbPos.execute("INSERT INTO RDAdvChq (RD_IdNo, Brnc_Sno, Acnt_No, DateOfChqRec, Bank_name, NoOfChq, Amnt, Chq_No, "
                   "Due_Date, Cheque_Date, Deposit, NoOfMonths, Exhaust, Return, Chq_Idno) "
                   "VALUES (32, 1, '7032', ?, 'State Bank of India', 1, ?, 700201, ?, ?, 0, 1, 0, 0, 700201)",
                   dao::opt::None, {ymd(2025, 2, 10), rs(100000), ymd(2025, 5, 10), ymd(2025, 5, 10)});
    AdvChqRegisterFilter f;
    f.agent = 1;
    f.from = ymd(2025, 1, 1);
    f.upto = ymd(2025, 2, 28);
    auto report = std::make_shared<clsPrRDAdvChqRegister>(f, "Period: 01/01/2025 - 28/02/2025");
    const reporttest::PageLines p = pages(report);
    ASSERT_EQ(p.size(), 1u);
    // By receiving date: 111 deposited, 112 held, 211 returned, 311 and 700201 held.
    std::vector<std::string> statuses;
    for (const std::string& line : p[0])
        if (line.rfind("10500,", 0) == 0) statuses.push_back(line.substr(line.find(' ') + 1));
    EXPECT_EQ(statuses, (std::vector<std::string>{"Status", "Deposited", "Pending", "Returned", "Pending", "Pending"}));
    EXPECT_EQ(reporttest::printToPreview(*layouts, report).overlap, "");
    const std::string pdf = reporttest::printToPdf(*layouts, report, layouts->folder() + "/pdf", "rd_adv_cheque_wide");
    ASSERT_FALSE(pdf.empty());
    const auto words = reporttest::pdfWords(pdf);
    const struct {
        const char *left, *right;
    } pairs[] = {{"Amount", "Status"},        {"India", "700201"},      {"1,000.00", "Deposited"},
                 {"1,00,000.00", "Pending"}, {"500.00", "Returned"}, {"Bank", "Chq."}};
    for (const auto& c : pairs) EXPECT_EQ(pdfColumnGap(words, 1, c.left, c.right, 3.0), "") << c.left;
    expectWordsWithinTheRule(pdf);
}

// Each layout offers the designer exactly the tokens its class answers.
TEST_F(WdrlMaturityPrintTest, LayoutsListTheTokensTheirClassesAnswer)
{
    MatListFilter due;
    std::vector<std::shared_ptr<ui::clsSchemeRpt>> classes = {
        std::make_shared<clsPrRDWithdrawal>(WdrlListFilter{}, ymd(2025, 1, 15)),
        std::make_shared<clsPrRDMatDetail>(due),
        std::make_shared<clsPrRDMatInti>(due),
        std::make_shared<clsPrRDAdvChqRegister>(AdvChqRegisterFilter{}, ""),
    };
    for (const auto& c : classes) {
        const std::int16_t id = c->Description().reportId;
        std::set<std::string> answered{"RECNO", "RPTDATE"};  // the frame's row number and run date
        for (const quillon::RptDescToken& t : c->Description().tokens) answered.insert(t.token);
        std::set<std::string> listed;
        dao::Recordset r = layouts->main()->oReportDb().openRecordset(
            "SELECT Fld_Text FROM RptFieldList WHERE Rpt_ID = ?", dao::RecordsetType::Snapshot, dao::opt::None, {id});
        for (; !r.eof(); r.moveNext()) listed.insert(r.value("Fld_Text").toString());
        listed.insert("RECNO");
        listed.insert("RPTDATE");
        EXPECT_EQ(listed, answered) << id;
    }
}

}  // namespace
}  // namespace kd::schemes::rd::testing
