// The account-holder list, the collection due detail and the lapsed
// accounts list and letter printed on their shipped layouts: the cells of
// every page against golden files (groups, totals, page breaks, letters),
// what the classes answer, the empty run, and each report as a PDF.
#include "holder_lists_fixture.h"
#include "rd_report_test_support.h"

#include <rd/rpt_holder_lists.h>

#include <reporttest/golden_pages.h>

#include <dao/clock.h>

#include <QFont>
#include <QRawFont>


#include <memory>
#include <string>
#include <optional>

namespace kd::schemes::rd::testing {
namespace {

// The derived fixtures call this SetUp first and add their own accounts and deposits after it, so
// the heading and the fixed clock are in place before any rows go in.
class HolderReportsTest : public HolderListsTest {
protected:
    // Held as an optional so that its lifetime can sit inside that of the base fixture: built
    // after the base SetUp, dropped before the base TearDown.
    std::optional<AgentHeading> heading_;
    // Holds the day at 20 May 2024 for the whole test, since printed dates are compared as text:
    // RPTDATE is expected to be 20/05/2024 whenever the tests run. As a member it is in force
    // before SetUp starts.
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2024, 5, 20, 10, 0, 0)};

    void SetUp() override
    {
        HolderListsTest::SetUp();
        heading_.emplace("Ramesh Sharma", "14 Station Road,", "Agra");
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the heading goes while what the base fixture set up still
        // stands.
        heading_.reset();
        HolderListsTest::TearDown();
    }

    // Made on first use and then shared by every print of the same test. Googletest builds a new
    // fixture object for each test, so nothing is carried from one test to the next, and a test
    // that brings its own layouts need not load these.
    reporttest::ReportLayouts& layouts()
    {
        if (!layouts_) layouts_ = std::make_unique<reporttest::ReportLayouts>();
        return *layouts_;
    }
    // The name picks the golden file, and several tests may share one: the account list's family
    // and branch pages are each compared by two tests, so a changed golden file affects both.
    void expectPages(const std::string& name, const quillon::RptIPrintPtr& report)
    {
        reporttest::expectGoldenPages(KD_RD_REPORT_GOLDEN_DIR, name, reporttest::printPages(layouts(), report));
    }
    // The pages of a PDF written for the report, -1 when none was written.
    int pdfPages(const quillon::RptIPrintPtr& report, const std::string& name)
    {
        return reporttest::pdfPageCount(
            reporttest::printToPdf(layouts(), report, layouts().folder() + "/pdf", name));
    }

    std::unique_ptr<reporttest::ReportLayouts> layouts_;
};

// ---- the account-holder list --------------------------------------------------

class AccountListReportTest : public HolderReportsTest {
protected:
    void SetUp() override
    {
        HolderReportsTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the statements below would run on a half-built fixture.
        if (HasFatalFailure()) return;
        accountListAccounts();
        // Gives every account a maturity amount that is easy to check, 300 becoming 21,000, and
        // clears the closing dates. It has to come before the next update, which would otherwise
        // lose its date again.
        gdbPos.execute("UPDATE RD_Main SET Mat_Amt = Deno_Amt * 70, Mat_Date = ?, AcMat_Date = NULL", dao::opt::None,
                       {ymd(2028, 1, 9)});
        // Account 32 becomes the one closed account, so the list has to show its closing day of 30
        // April 2024 in place of the 9 January 2028 the others carry.
        gdbPos.execute("UPDATE RD_Main SET AcMat_Date = ? WHERE RD_IdNo = 32", dao::opt::None, {ymd(2024, 4, 30)});
        // Account 30 gets a paid deposit, a dishonoured one and a withdrawal, so a balance that
        // merely added up the amounts would show here: these three rows would give 1,300.
        tran(3010, 30, ymd(2023, 2, 10), 500, 1, 5, 0, 0, false);
        tran(3011, 30, ymd(2023, 3, 10), 500, 1, 0, 0, 0, true);  // dishonoured
        tran(3012, 30, ymd(2023, 4, 1), 300, 2, 0, 0, 0, false);  // withdrawal
        tran(3015, 31, ymd(2023, 6, 10), 1000, 1, 0, 20, 0, false);
    }
};

TEST_F(AccountListReportTest, ByFamilyTheAddressPrintsOnceAndTheTotalsRunOn)
{
    auto report = std::make_shared<clsPrRDAccount>();
    // The address and penalty switches stay at their defaults here, so this golden file depends on
    // those defaults as well as on the grouping.
    report->iGrpOrder = 2;
    expectPages("rd_account_list_family", report);
}

TEST_F(AccountListReportTest, ByBranchWithoutRebatesTheBalanceIsThePaidDepositsAlone)
{
    auto report = std::make_shared<clsPrRDAccount>();
    report->iGrpOrder = 4;
    report->bPrintAdd = false;
    report->bPrintBalWithRebPen = false;
    expectPages("rd_account_list_branch", report);
}

// Past the first rows every balance comes from one reading of the listed
// accounts: the pages print the same whichever row that starts at.
TEST_F(AccountListReportTest, BalancesReadAllAtOnceOrOneByOnePrintTheSame)
{
    for (const bool withPenaltyRebate : {true, false})
        for (const int oneByOne : {0, 1, 2}) {
            // Six runs share two golden files; the trace names the run that failed, for example "2
            // without".
            SCOPED_TRACE(std::to_string(oneByOne) + (withPenaltyRebate ? " with penalties" : " without"));
            auto report = std::make_shared<clsPrRDAccount>();
            report->balancesOneByOne = oneByOne;
            if (withPenaltyRebate) {
                // The settings in both branches must stay the same as in the two tests above,
                // because the pages are held against the same golden files.
                report->iGrpOrder = 2;
                expectPages("rd_account_list_family", report);
            } else {
                report->iGrpOrder = 4;
                report->bPrintAdd = false;
                report->bPrintBalWithRebPen = false;
                expectPages("rd_account_list_branch", report);
            }
        }
}

TEST_F(AccountListReportTest, TheClassAnswersFromTheRowItStandsOn)
{
    auto report = std::make_shared<clsPrRDAccount>();
    report->iGrpOrder = 4;
    // The apostrophe is deliberate: the row is found only if the quote in the account number gets
    // through the filter intact.
    report->sRdAcnt = "O'3";
    ASSERT_TRUE(report->Load());
    std::string c1, c2, c3;
    report->InitPrint(c1, c2, c3);
    std::int32_t serial = 0;
    // Token answers for the current row, so the report has to be loaded, initialised and moved to
    // a row before the first question. The test makes these calls itself because it prints no
    // page.
    report->MoveFirst(serial);
    struct Case {
        const char* token;
        std::string value;
    };
    const Case cases[] = {
        {"RPTDATE", "Date : 20/05/2024"},
        {"RPTNAME", "RD Accounts List"},
        {"NAME", "Chetan O'Neil"},
        {"STATUS", "Matured"},
        {"MAT_DATE", "30/04/2024"},  // a closed account's closing day
        {"MATAMT", "21,000.00"},
        {"DENOAMT", "300.00"},
        {"GRPNAME", "Branch : Mall Road"},
        {"CURRBALN", "300.00"},
        {"ADD1", ""},  // Chetan has no address
        {"NOSUCH", ""},
    };
    // Dates are turned into day-first text before comparing, as the expected values are all
    // strings. EXPECT lets the remaining tokens be checked after a mismatch and still reaches
    // Unload. The unknown token NOSUCH must answer with empty text.
    for (const Case& c : cases) {
        const dao::Variant v = report->Token(c.token);
        const std::string text = v.isDate() ? v.toDate().toDmy() : v.toString();
        EXPECT_EQ(text, c.value) << c.token;
    }
    report->Unload(false);
}

TEST_F(AccountListReportTest, NoAccountSaysNoEntryFoundAndTheNextRunPrints)
{
    auto report = std::make_shared<clsPrRDAccount>();
    report->nBranch = 9;
    // The answer is queued before printing because the message box comes up during the print call.
    answers.ok();
    EXPECT_TRUE(reporttest::printPages(layouts(), report).empty());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Entry Found");
    EXPECT_EQ(answers.last().title, "VELTRA");

    // The same report object is used again on purpose: a run that found nothing must not keep the
    // next one from printing. The count staying at 1 shows that no second box appeared.
    report->nBranch = 2;
    EXPECT_FALSE(reporttest::printPages(layouts(), report).empty());
    EXPECT_EQ(answers.count(), 1u);
}

TEST_F(AccountListReportTest, PrintsToAPdf)
{
    auto report = std::make_shared<clsPrRDAccount>();
    // As pdfPages gives -1 when no file was written, a count of 1 also proves that there is a PDF.
    EXPECT_EQ(pdfPages(report, "rd_account_list"), 1);
}

// The PDF is titled with the report's name, and its fonts carry only the
// glyphs printed: the whole Liberation Serif holds over 100 KB of glyph
// outlines, the embedded programs a few KB each.
TEST_F(AccountListReportTest, APdfIsTitledWithTheReportsNameAndItsFontsAreSubsets)
{
    auto report = std::make_shared<clsPrRDAccount>();
    // No name is passed here, unlike in pdfPages. The title expected is "RD A/c Holder List",
    // which is not the heading RPTNAME prints, "RD Accounts List".
    const std::string pdf = reporttest::printToPdf(layouts(), report, layouts().folder() + "/pdf");
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(reporttest::pdfTitle(pdf), "RD A/c Holder List");
    const QByteArray glyphs = QRawFont::fromFont(QFont(QStringLiteral("Liberation Serif"))).fontTable("glyf");
    // Makes sure the comparison means something: a font without this table gives an empty array
    // and stops the test here.
    ASSERT_GT(glyphs.size(), 100000);
    const std::vector<long> fonts = reporttest::pdfEmbeddedFontSizes(pdf);
    // The count is asserted before the loop, since an empty list of fonts would pass the size
    // check without testing anything.
    ASSERT_EQ(fonts.size(), 2u);  // the regular and the bold
    for (long size : fonts) EXPECT_LT(size, 20000);
}

// Eighty accounts of the three holders: the list runs over three pages, a
// two-line row meeting each page's end.
class LongAccountListReportTest : public HolderReportsTest {
protected:
    void SetUp() override
    {
        HolderReportsTest::SetUp();
        if (HasFatalFailure()) return;
        // The remainders spread the accounts over holders 7 to 9, amounts 100 to 500 and all
        // twelve months, with days up to 28 so that every date exists. For i = 79 this gives
        // account 179 of holder 8, 500, 24 August 2023, number 4080.
        for (int i = 0; i < 80; ++i)
            account(100 + i, 7 + i % 3, 100 * (1 + i % 5), ymd(2023, 1 + i % 12, 1 + i % 28),
                    std::to_string(4001 + i));
        gdbPos.execute("UPDATE RD_Main SET Mat_Amt = Deno_Amt * 70, Mat_Date = ?, AcMat_Date = NULL", dao::opt::None,
                       {ymd(2028, 1, 9)});
    }
};

TEST_F(LongAccountListReportTest, EachPageEndsBeforeARowItCannotHoldAndNoTextsOverlap)
{
    auto report = std::make_shared<clsPrRDAccount>();
    report->iGrpOrder = 2;
    // Printed once, and the same pages serve the page count, the overlap check and the golden
    // comparison.
    const reporttest::PageLines pages = reporttest::printPages(layouts(), report);
    EXPECT_EQ(pages.size(), 3u);
    EXPECT_EQ(reporttest::firstOverlap(pages, 80, 200), "") << reporttest::goldenText(pages);
    reporttest::expectGoldenPages(KD_RD_REPORT_GOLDEN_DIR, "rd_account_list_pages", pages);
}

// ---- the collection due detail ------------------------------------------------

class CollectionDueReportTest : public HolderReportsTest {
protected:
    void SetUp() override
    {
        HolderReportsTest::SetUp();
        if (HasFatalFailure()) return;
        collectionDueDeposits();
    }
};

TEST_F(CollectionDueReportTest, ByFamilyEachAccountAndGroupIsTotalledAndTheReportOnce)
{
    auto report = std::make_shared<clsPrRDCollectionDue>();
    report->iGrpOrder = 2;
    report->bContinue = true;
    expectPages("rd_collection_due_family", report);
}

TEST_F(CollectionDueReportTest, TwoCopiesPrintTheSameTotals)
{
    auto report = std::make_shared<clsPrRDCollectionDue>();
    report->iGrpOrder = 1;
    report->oRptPrintParams()->iCopies = 2;
    const reporttest::PageLines pages = reporttest::printPages(layouts(), report);
    ASSERT_EQ(pages.size(), 2u);
    // Totals carried over from the first copy would make the second differ, showing 2,010.00 where
    // 1,005.00 belongs.
    EXPECT_EQ(pages[0], pages[1]);
    // Status 1 only: Asha's two deposits, net 505 and 500, due 200 and 500.
    const std::string last = pages[0].empty() ? "" : reporttest::goldenText({pages[0]});
    // The leading space makes the match start at the number's first digit: without it 11,005.00
    // would pass too. The same goes for 700.00, the sum of 200 and 500.
    EXPECT_NE(last.find(" 1,005.00"), std::string::npos) << last;
    EXPECT_NE(last.find(" 700.00"), std::string::npos) << last;
}

// A layout that asks the account's net twice and never asks the group's: the
// report's totals are still those of the rows walked.
const char* const kCdTwiceLayout = R"(
@identity Rpt_ID=1168 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = Collection due, nets asked twice
Rpt_Short = CDTWICE
Printer_Code = 1
PaperSize_Code = 9
Rpt_Details = 3
Rpt_Footer = 5
System_Created = True
RPT_LANGUAGE = ENGLISH

[RptGroups]
Grp_SrNo = 1
Grp_ID = 11
Grp_Name = Group

[RptGroups]
Grp_SrNo = 2
Grp_ID = 12
Grp_Name = Account
Grp_After = 9

@table RptSections
Sec_ID | Sec_Name       | Sec_Len | Sec_Spaces | Section_BackColor | Section_Squeese
3      | Details        | 300     | 0          | -1                | True
5      | Report footer  | 300     | 0          | -1                | True
9      | Account footer | 300     | 0          | -1                | True

@table RptFields
Sec_ID | Fld_Type | Fld_XPos | Fld_YPos | Fld_XLen | Fld_YLen | Fld_Text      | Fld_Printable | Fld_VertAlign | Fld_HorzAlign | Font_Name       | Font_Size | Back_Color
3      | rptUDF   | 720      | 0        | 2000     | 300      | NETDEPOSIT    | True          | 1             | 0             | Times New Roman | 10        | -1
9      | rptUDF   | 720      | 0        | 2000     | 300      | ACNTTOTNETAMT | True          | 1             | 0             | Times New Roman | 10        | -1
9      | rptUDF   | 3000     | 0        | 2000     | 300      | ACNTTOTNETAMT | True          | 1             | 0             | Times New Roman | 10        | -1
5      | rptUDF   | 720      | 0        | 2000     | 300      | RPTTOTDEPO    | True          | 1             | 0             | Times New Roman | 10        | -1
5      | rptUDF   | 3000     | 0        | 2000     | 300      | RPTCOLLDUE    | True          | 1             | 0             | Times New Roman | 10        | -1
)";

TEST_F(CollectionDueReportTest, TheReportTotalsDoNotDependOnHowOftenTheLayoutAsks)
{
    // Uses its own layouts built from the text above, not the shared shipped ones.
    reporttest::ReportLayouts twice({kCdTwiceLayout});
    auto report = std::make_shared<clsPrRDCollectionDue>();
    // With this set Bina's 990 is counted too, giving 1,995; the two-copies test leaves it alone
    // and totals 1,005.
    report->bContinue = true;
    const reporttest::PageLines pages = reporttest::printPages(twice, report);
    // The expected cells read as "x,y text". The account footer shows its net at 720 and again at
    // 3000, and a total gathered while answering would have counted both. Sections come 200 apart
    // although the layout gives them a length of 300.
    ASSERT_EQ(pages.size(), 1u);
    // 505 + 500 for Asha's account, 990 for Bina's; 1,000 due in all.
    EXPECT_EQ(pages[0], (std::vector<std::string>{"720,0 505.00", "720,200 500.00", "720,400 1,005.00",
                                                  "3000,400 1,005.00", "720,600 990.00", "720,800 990.00",
                                                  "3000,800 990.00", "720,1000 1,995.00", "3000,1000 1,000.00"}));
}

TEST_F(CollectionDueReportTest, PrintsToAPdf)
{
    auto report = std::make_shared<clsPrRDCollectionDue>();
    report->bContinue = true;
    EXPECT_EQ(pdfPages(report, "rd_collection_due"), 1);
}

// ---- the lapsed accounts list and letter --------------------------------------

class LapsedReportTest : public HolderReportsTest {
protected:
    void SetUp() override
    {
        HolderReportsTest::SetUp();
        if (HasFatalFailure()) return;
        lapsedAccounts();
        // Bina has two lapsed accounts: a letter lists both.
        lapsing(27, 8, "2008", ymd(2023, 1, 20), ymd(2030, 1, 1));
        // Runs after the extra account is added so that account 27 gets its amounts as well.
        gdbPos.execute("UPDATE RD_Main SET Mat_Amt = Deno_Amt * 70, Deno_Cnt = 12");
    }
    // The letter switch and the report number belong together: 1172 with the letter, 1171 with the
    // list. The report date of 31 August 2023 is set by hand because the fixed clock stands at May
    // 2024; 20 January to that date makes seven whole months.
    std::shared_ptr<clsPrRDLapsAcntList> lapsedReport(bool letter)
    {
        auto report = std::make_shared<clsPrRDLapsAcntList>();
        report->RptDate(dao::Variant(ymd(2023, 8, 31)));
        report->bLetterFormat = letter;
        report->oRptID()->nRptID = letter ? 1172 : 1171;
        return report;
    }
};

TEST_F(LapsedReportTest, TheListNumbersItsRowsThroughAndTotalsEachHolder)
{
    expectPages("rd_lapsed_list_subscriber", lapsedReport(false));
}

TEST_F(LapsedReportTest, TheLetterGivesEachHolderAPageNumberedFromOne)
{
    const auto report = lapsedReport(true);
    const reporttest::PageLines pages = reporttest::printPages(layouts(), report);
    // Four accounts but three pages, because Bina's two share a letter.
    EXPECT_EQ(pages.size(), 3u);  // Asha, Bina, Chetan
    reporttest::expectGoldenPages(KD_RD_REPORT_GOLDEN_DIR, "rd_lapsed_letter", pages);
}

TEST_F(LapsedReportTest, TheBoundOnMonthsAndTheFiltersNarrowTheReport)
{
    // The months value picks a step and is not itself a number of months. Step 1 leaves the two
    // accounts at 7 months, step 2 lets in the one at 9, and 0 sets no bound, so the one at 60
    // counts too. Branch 0 likewise means every branch, while branch 2 leaves 2007 alone.
    struct Case {
        std::int16_t months;
        std::int32_t branch;
        int rows;
    };
    // 2001 (7 months), 2003 (60), 2007 (9, branch 2), 2008 (7)
    const Case cases[] = {{0, 0, 4}, {2, 0, 3}, {0, 2, 1}, {1, 0, 2}};
    for (const Case& c : cases) {
        auto report = lapsedReport(false);
        report->iLapsedMonths = c.months;
        report->nBranch = c.branch;
        ASSERT_TRUE(report->Load());
        // Counts the rows the report would walk, without printing, so a wrong filter shows apart
        // from any layout matter. The rows are opened after Load and read before Unload.
        dao::Recordset rows = report->OpenRows();
        int n = 0;
        for (; !rows.eof(); rows.moveNext()) ++n;
        EXPECT_EQ(n, c.rows) << c.months << " " << c.branch;
        report->Unload(false);
    }
}

TEST_F(LapsedReportTest, ServesBothReportNumbers)
{
    clsPrRDLapsAcntList report;
    EXPECT_TRUE(report.IsCompatibleRptID(1171));
    EXPECT_TRUE(report.IsCompatibleRptID(1172));
    // A number belonging to neither the list nor the letter must be refused, or the first two
    // checks would pass for a class that accepts everything.
    EXPECT_FALSE(report.IsCompatibleRptID(1153));
}

TEST_F(LapsedReportTest, TheListAndTheLetterPrintToPdf)
{
    EXPECT_EQ(pdfPages(lapsedReport(false), "rd_lapsed_list"), 1);
    // Each call gets a freshly built report, so nothing set for the list reaches the letter. The
    // PDF must keep the letter's page for each holder.
    EXPECT_EQ(pdfPages(lapsedReport(true), "rd_lapsed_letter"), 3);
}

}  // namespace
}  // namespace kd::schemes::rd::testing
