// The interest-accrued report (1285) on its shipped layout: a family of two
// holders, one holder, a family of one, nothing found; the totals by scheme
// and the tax sections; two copies alike.

#include "int_accrued_fixture.h"
#include "rd_report_test_support.h"

#include <crossscheme/pr_int_accrued.h>

#include <reporttest/golden_pages.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kd::crossscheme::testing {
namespace {

class IntAccruedReportTest : public IntAccruedTest {
protected:
    void SetUp() override
    {
        IntAccruedTest::SetUp();
        if (HasFatalFailure()) return;
        heading_.emplace("Sharma Savings Agency", "14 Station Road", "Jaipur");
        // Anil: an NSC of 15 March 2005 (n = 3), an RD of May 2003 and a PPF account.
        certificate(11, 2, 2, "N1", "1000", "15/03/2005", "15/03/2011");
        account("RD_Main", "RD_IdNo", "Deno_Amt", 31, 2, "R1", "1000", "10/05/2003", "10/05/2008");
        ppfAccount(21, 2, "P1", "100000", "15/06/2000", "01/04/2016");
        exec("INSERT INTO PPF_FinYr (PPF_Idno, FinYearB, FinYearE, Open_Bal) VALUES (21, ?, ?, ?)",
             {dmy("01/04/2007"), dmy("31/03/2008"), rs("100000")});
        // Kiran: a TD of 29 February 2008 (its year completes the next year) and an MIS.
        account("FD_Main", "FD_IdNo", "FD_Amt", 41, 3, "T1", "10000", "29/02/2008", "28/02/2009", 1, 1);
        account("MIS_Main", "MIS_IdNo", "MIS_Amt", 51, 3, "M1", "50000", "15/05/2006", "15/05/2012");
        // Bela, alone in her family: a KVP.
        certificate(13, 4, 3, "K1", "5000", "20/07/2003", "20/02/2012");
    }
    void TearDown() override
    {
        heading_.reset();
        for (const auto& m : answers.messages()) ADD_FAILURE() << "message not looked at: " << m.text;
        IntAccruedTest::TearDown();
    }

    static std::shared_ptr<clsPrIntAccrued> report(bool family, int indv, int fmly)
    {
        auto r = std::make_shared<clsPrIntAccrued>();
        r->bFmlyWise = family;
        r->nIndv = indv;
        r->nFmly = fmly;
        r->bNSC = r->bKVP = r->bPPF = r->bRD = r->bFD = r->bMIS = r->bSCSS = true;
        r->dFinYrB = dmy("01/04/2007");
        r->dFinYrE = dmy("31/03/2008");
        return r;
    }
    static std::vector<std::string> texts(const kd::reporttest::PageLines& pages)
    {
        return kd::schemes::rd::testing::billsCellTexts(pages);
    }
    static long countOf(const std::vector<std::string>& t, const std::string& text)
    {
        return std::count(t.begin(), t.end(), text);
    }
    // The texts following `label` on its line of totals: the taxable and tax-free columns.
    static std::string after(const std::vector<std::string>& t, const std::string& label, int skip = 0)
    {
        for (std::size_t i = 0; i + 2 < t.size(); ++i)
            if (t[i] == label && skip-- == 0) return t[i + 1] + " | " + t[i + 2];
        return "(none)";
    }

    std::optional<kd::schemes::rd::testing::AgentHeading> heading_;
    kd::reporttest::ReportLayouts layouts_;
};

TEST_F(IntAccruedReportTest, AFamilyOfTwoHoldersTotalsEachAndTheWholeAlikeInEveryCopy)
{
    auto r = report(true, -1, 5);
    r->oRptPrintParams()->iCopies = 2;
    const auto pages = kd::reporttest::printPages(layouts_, r);
    ASSERT_EQ(pages.size() % 2, 0u);
    const std::size_t half = pages.size() / 2;
    const kd::reporttest::PageLines first(pages.begin(), pages.begin() + half);
    const kd::reporttest::PageLines second(pages.begin() + half, pages.end());
    EXPECT_EQ(first, second) << "the second copy as the first";
    kd::reporttest::expectGoldenPages(KD_CROSSSCHEME_GOLDEN_DIR, "int_accrued_family", first);

    const auto t = texts(first);
    EXPECT_EQ(countOf(t, "Family: MEHTA"), 1);
    EXPECT_EQ(countOf(t, "Financial Year : 2007-2008"), 1);
    EXPECT_EQ(countOf(t, "Individual"), 1);
    // A holder's name on the first of the holder's rows alone.
    EXPECT_EQ(countOf(t, "Anil Mehta"), 1);
    EXPECT_EQ(countOf(t, "Kiran Mehta"), 1);
    EXPECT_EQ(countOf(t, "Bela Rao"), 0);
    // NSC 1000 x 103.25 / 1000; RD 4,820.91 on Rs 1000 a month in year 5; PPF 8 % on 1,00,000;
    // the TD's year completes in February 2009; MIS Rs 333 a month.
    for (const char* figure : {"103.25", "4,820.91", "8,000.00", "0.00", "3,996.00"})
        EXPECT_GE(countOf(t, figure), 1) << figure;
    // Anil's totals, Kiran's, then the report's (each scheme's first is its detail row).
    EXPECT_EQ(after(t, "NSC", 1), "103.25 | -  ");
    EXPECT_EQ(after(t, "PPF", 1), "-   | 8,000.00");
    EXPECT_EQ(after(t, "MIS", 0), "0.00 | -  ");  // Anil holds no MIS: before Kiran's row
    EXPECT_EQ(after(t, "NSC", 2), "0.00 | -  ");
    EXPECT_EQ(after(t, "MIS", 2), "3,996.00 | -  ");
    EXPECT_EQ(after(t, "PPF", 2), "-   | 0.00");
    EXPECT_EQ(after(t, "NSC", 3), "103.25 | -  ");
    EXPECT_EQ(after(t, "MIS", 3), "3,996.00 | -  ");
    EXPECT_EQ(after(t, "Total", 0), "4,924.16 | 8,000.00");
    EXPECT_EQ(after(t, "Total", 1), "3,996.00 | 0.00");
    EXPECT_EQ(after(t, "Total", 2), "8,920.16 | 8,000.00");
    EXPECT_EQ(countOf(t, "16,920.16"), 1) << "the report's interest in all";
}

TEST_F(IntAccruedReportTest, AHoldersReportIsOneGroupWithoutTheHolderColumn)
{
    auto r = report(false, 2, -1);
    r->bKVP = false;
    const auto pages = kd::reporttest::printPages(layouts_, r);
    kd::reporttest::expectGoldenPages(KD_CROSSSCHEME_GOLDEN_DIR, "int_accrued_holder", pages);
    const auto t = texts(pages);
    EXPECT_EQ(countOf(t, "Individual: Anil Mehta"), 1);
    EXPECT_EQ(countOf(t, "Individual"), 0);
    EXPECT_EQ(countOf(t, "Individual Total"), 0) << "field set 4 is off";
    EXPECT_EQ(countOf(t, "Anil Mehta"), 0);
    // A scheme not chosen prints nothing in its columns.
    EXPECT_EQ(countOf(t, "KVP"), 0);
    EXPECT_EQ(after(t, "Total", 0), "4,924.16 | 8,000.00");
    for (const char* tax : {"80L", "10"}) EXPECT_GE(countOf(t, tax), 1) << tax;
}

TEST_F(IntAccruedReportTest, AFamilyOfOneHolderReadsAsTheHoldersReport)
{
    const auto pages = kd::reporttest::printPages(layouts_, report(true, -1, 7));
    const auto t = texts(pages);
    EXPECT_EQ(countOf(t, "Individual: Bela Rao"), 1);
    EXPECT_EQ(countOf(t, "Individual Total"), 0);
    // KVP of 1.3.2003, year 5: 116.17 on 1000.
    EXPECT_EQ(after(t, "KVP", 1), "580.85 | -  ");
}

TEST_F(IntAccruedReportTest, NothingFoundSaysSoAndPrintsNothing)
{
    auto r = report(false, 2, -1);
    r->bNSC = r->bKVP = r->bPPF = r->bRD = r->bFD = r->bMIS = r->bSCSS = false;
    answers.ok();
    EXPECT_TRUE(kd::reporttest::printPages(layouts_, r).empty());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Entry Found");
    answers.clear();
    // Load itself is no success.
    answers.ok();
    EXPECT_FALSE(r->Load());
    answers.clear();
}

}  // namespace
}  // namespace kd::crossscheme::testing
