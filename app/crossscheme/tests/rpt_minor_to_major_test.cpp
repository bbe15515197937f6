// The minor-to-major list on its shipped layout (1290): the holder's name and
// birth date with the present age on the holder's first line only, two
// holders of one name apart, every print reading its own rows.

#include "minor_fixture.h"

#include <crossscheme/rpt_minor_to_major.h>

#include <reporttest/golden_pages.h>

#include <dao/text.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <memory>
#include <string>
#include <vector>

namespace kd::crossscheme::testing {
namespace {

class RptMinorToMajorTest : public MinorFiles {
protected:
    kd::reporttest::ReportLayouts layouts_;

    // The age limits keep the class's defaults; a test that needs others sets them on the returned
    // report before printing.
    static std::shared_ptr<clsPrMinorToMajor> report(std::uint8_t scheme, const char* onDate)
    {
        auto r = std::make_shared<clsPrMinorToMajor>();
        r->oRptID()->nRptID = kRptMinorToMajor;
        r->bytSchmNo = scheme;
        r->dOnDate = mtmDmy(onDate);
        r->dYearEnd = gdFinYearC;
        return r;
    }
    // The texts printed, cell by cell, without their positions.
    static std::vector<std::string> texts(const kd::reporttest::PageLines& pages)
    {
        std::vector<std::string> out;
        for (const auto& page : pages)
            for (const std::string& line : page) {
                // Only the first blank separates the position from the text, so blanks inside and
                // at the end of the text survive: that is why "NSC - MINORS " is looked for with
                // its trailing blank. A line without a blank is left out.
                const auto blank = line.find(' ');
                if (blank != std::string::npos) out.push_back(line.substr(blank + 1));
            }
        return out;
    }
    static long countOf(const std::vector<std::string>& t, const std::string& text)
    {
        return std::count(t.begin(), t.end(), text);
    }
};

TEST_F(RptMinorToMajorTest, TwoCopiesAlikeOnTheShippedLayout)
{
    auto r = report(2, "31/12/2025");
    r->oRptPrintParams()->iCopies = 2;
    const auto pages = kd::reporttest::printPages(layouts_, r);
    ASSERT_EQ(pages.size(), 2u);
    // Compares the raw lines, so positions must agree as well as texts.
    EXPECT_EQ(pages[0], pages[1]);
    kd::reporttest::expectGoldenPages(KD_CROSSSCHEME_GOLDEN_DIR, "minor_to_major_nsc", pages);
}

TEST_F(RptMinorToMajorTest, NameAndBirthOnTheHoldersFirstLineOnly)
{
    const auto t = texts(kd::reporttest::printPages(layouts_, report(2, "10/06/2011")));
    EXPECT_EQ(countOf(t, "Kum Asha Verma"), 1);
    // The age is counted at dOnDate: born on 05/06/1990, the holder turned 21 five days before
    // 10/06/2011. Counted at the 31/12/2025 printed as the date, it would be 35.
    EXPECT_EQ(countOf(t, "05/06/1990(21)"), 1);
    for (const char* no : {"N-21", "N-22", "N-99", "N-23"}) EXPECT_EQ(countOf(t, no), 1) << no;
    EXPECT_EQ(countOf(t, "NSC - MINORS "), 1);
    EXPECT_EQ(countOf(t, "Denomination(Rs.)"), 1);
    EXPECT_EQ(countOf(t, "10/06/2011"), 1);
    EXPECT_EQ(countOf(t, "Date : 31/12/2025"), 1);
}

TEST_F(RptMinorToMajorTest, TwoHoldersOfOneNameEachGetTheirName)
{
    auto r = report(2, "31/12/2025");
    // Both limits are inclusive, and the two births are the extremes of age 18 on 31/12/2025: one
    // born 31/12/2007 turns 18 that very day, one born 01/01/2007 turns 19 the day after.
    r->nAgeFrom = r->nAgeUpto = 18;
    const auto t = texts(kd::reporttest::printPages(layouts_, r));
    // Blanking the repeated name must go by holder, not by comparing names, or the second Ravi
    // Kumar would lose his and the count would be 1.
    EXPECT_EQ(countOf(t, "Shri Ravi Kumar"), 2);
    EXPECT_EQ(countOf(t, "31/12/2007(18)"), 1);
    EXPECT_EQ(countOf(t, "01/01/2007(18)"), 1);
}

TEST_F(RptMinorToMajorTest, PrintingAgainReadsTheRowsAgain)
{
    auto r = report(2, "31/12/2025");
    r->nAgeFrom = r->nAgeUpto = 18;
    const auto first = texts(kd::reporttest::printPages(layouts_, r));
    EXPECT_EQ(countOf(first, "N-11"), 1);
    // Kept from the first print to compare below: printing the same report object again must
    // gather into a work table of another name, which is how the newly added N-13 gets in.
    const std::string table = r->workTable();
    // A certificate bought since is on the second print.
    certificate(111, 1, 12, 2, 5, "N-13", "01/07/2024", "250");
    const auto second = texts(kd::reporttest::printPages(layouts_, r));
    EXPECT_EQ(countOf(second, "N-11"), 1);
    EXPECT_EQ(countOf(second, "N-13"), 1);
    EXPECT_EQ(countOf(second, "250.00"), 1);
    EXPECT_NE(r->workTable(), table);
}

TEST_F(RptMinorToMajorTest, AmountCaptionFollowsTheScheme)
{
    // Scheme 1 captions the column "Amount(Rs.)", where scheme 2 in the test above has
    // "Denomination(Rs.)".
    account("SB_Main", "SB_IdNo", "Indv_Sno", "Start_Date", "Acnt_Bal", 1, 12, 5, "S-1", "01/06/2020", "1234.50");
    const auto t = texts(kd::reporttest::printPages(layouts_, report(1, "31/12/2025")));
    EXPECT_EQ(countOf(t, "SB - MINORS "), 1);
    EXPECT_EQ(countOf(t, "Amount(Rs.)"), 1);
    EXPECT_EQ(countOf(t, "1,234.50"), 1);
}

// The shipped layout offers the designer exactly what the class answers.
TEST_F(RptMinorToMajorTest, LayoutListsExactlyWhatTheClassAnswers)
{
    const clsPrMinorToMajor report;
    std::set<std::string> answered;
    // Both sides are put in upper case, so a difference in case alone is no mismatch, and the sets
    // drop duplicates.
    for (const quillon::RptDescToken& t : report.Description().tokens) answered.insert(dao::upper(t.token));
    std::set<std::string> listed;
    dao::Recordset r = layouts_.main()->oReportDb().openRecordset(
        "SELECT Fld_Text FROM RptFieldList WHERE Rpt_ID = ?", dao::RecordsetType::Snapshot, dao::opt::None,
        {kRptMinorToMajor});
    for (; !r.eof(); r.moveNext()) listed.insert(dao::upper(r.value("Fld_Text").toString()));
    r.close();
    // The layout may list these two although the class does not answer them; the allowance works
    // in that direction only.
    const std::set<std::string> agency{"AGENTNAME", "AGENTADD"};
    for (const std::string& t : answered) EXPECT_TRUE(listed.count(t)) << "1290 does not list " << t;
    for (const std::string& t : listed) EXPECT_TRUE(answered.count(t) || agency.count(t)) << "1290 lists " << t;
    // Counts distinct names. Without it, two empty sets would pass both loops above.
    EXPECT_EQ(listed.size(), 13u);
}

}  // namespace
}  // namespace kd::crossscheme::testing
