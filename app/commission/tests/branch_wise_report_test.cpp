// The branch-wise commission bill (1284) on its shipped layout: headings by
// the ticked schemes, a line per period, "NIL" where a line has nothing, a
// page and totals per branch (per year, yearly), every copy alike.
#include "branch_wise_files.h"

#include <commission/rpt_branch_wise.h>

#include <kd/data/current_agency.h>

#include <dao/clock.h>
#include <quillon/rpt_ids.h>
#include <reporttest/golden_pages.h>
#include <testsupport/qtapp.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kd::commission {
namespace {

using Lines = std::vector<std::string>;

// Prints from hand-made lines, not from deposits in the database, so each test states exactly what
// the bill receives. The files of the base fixture supply the branch names.
class BranchWiseBill : public testing::BranchWiseFiles {
protected:
    void SetUp() override
    {
        BranchWiseFiles::SetUp();
        if (HasFatalFailure()) return;
        // Fixes the program's date, which the bill prints as its own, so that pages do not change
        // from day to day.
        clock_.emplace(dmy("05/05/2005"));
        gsAgntName = "Verma Savings Agency";
        kd::test::ensureApp();
    }
    void TearDown() override
    {
        // The agency name is a global, so the saved value is put back for the tests that follow.
        gsAgntName = savedName_;
        BranchWiseFiles::TearDown();
    }
    // Initialised when the fixture is constructed, before SetUp replaces the global.
    std::string savedName_ = gsAgntName;

    // The meaning of period follows the type of bill: a month number when monthly (3 is March), a
    // quarter when quarterly (3 is July to September), and 0 when yearly.
    static BranchCommLine line(int scheme, int branch, int period, int year, const char* amount, const char* comm,
                               const char* incv = "0")
    {
        BranchCommLine l;
        l.scheme = scheme;
        l.brncSno = branch;
        l.period = period;
        l.year = year;
        l.depoAmt = rs(amount);
        l.commission = rs(comm);
        l.incentive = rs(incv);
        return l;
    }
    // The dates only appear in the heading; lines given for 2004 are printed all the same. No
    // scheme is ticked here, so each test sets the flags for the columns it wants.
    static std::shared_ptr<clsPrBrncWiseComm> bill(std::uint8_t type, bool incentive, std::vector<BranchCommLine> lines)
    {
        auto r = std::make_shared<clsPrBrncWiseComm>();
        r->bRptType = type;
        r->bIsIncv = incentive;
        r->dFrom = dmy("01/03/2005");
        r->dUpto = dmy("30/09/2005");
        r->mtblSource = std::move(lines);
        return r;
    }
    // Each page's texts, positions dropped.
    static std::vector<Lines> texts(const kd::reporttest::PageLines& pages)
    {
        std::vector<Lines> out;
        for (const auto& page : pages) {
            Lines t;
            for (const std::string& cell : page) {
                // A cell is its position, one space and then the text. Cutting at the first space
                // keeps any further ones, which is why some expected texts begin with a blank.
                const auto space = cell.find(' ');
                t.push_back(space == std::string::npos ? std::string() : cell.substr(space + 1));
            }
            out.push_back(std::move(t));
        }
        return out;
    }
    static bool has(const Lines& page, const std::string& text)
    {
        return std::find(page.begin(), page.end(), text) != page.end();
    }
    // The texts after `first` on its page, `n` of them.
    static Lines after(const Lines& page, const std::string& first, std::size_t n)
    {
        auto it = std::find(page.begin(), page.end(), first);
        // The missing text is returned in place of the cells, so the failed comparison names what
        // was not on the page.
        if (it == page.end()) return {"(no " + first + ")"};
        Lines out;
        // Stops at the end of the page, so fewer than n texts come back when the page is shorter.
        for (++it; it != page.end() && out.size() < n; ++it) out.push_back(*it);
        return out;
    }
};

TEST_F(BranchWiseBill, MonthlyCommissionOfTwoSchemesAPageAndTotalsPerBranch)
{
    // Schemes 2 and 5 are NSC and RD. March at Mall Road collects 1,000 + 1,250 = 2,250 with
    // commission 10 + 50 = 60.
    auto r = bill(1, false,
                  {line(2, 41, 3, 2005, "1000", "10"), line(5, 41, 3, 2005, "1250", "50"), line(5, 41, 4, 2005, "500", "20"),
                   line(5, 42, 3, 2005, "300", "12.50")});
    r->bchkNSC = r->bchkRD = true;
    kd::reporttest::ReportLayouts layouts;
    const auto pages = kd::reporttest::printPages(layouts, r);
    // The golden pages hold the whole layout; the checks below spell out the figures so that a
    // mistake in them can be read from the failure.
    kd::reporttest::expectGoldenPages(KD_COMMISSION_GOLDEN_DIR, "branch_wise_monthly", pages);
    const auto t = texts(pages);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_TRUE(has(t[0], " Commission Bill"));
    EXPECT_TRUE(has(t[0], " Bill For Claiming Commission Under Mall Road For Collection 01/03/2005 To 30/09/2005"));
    EXPECT_TRUE(has(t[0], "Date : 05/05/2005"));
    EXPECT_EQ(after(t[0], "Month", 4), (Lines{"NSC  ", "RD  ", "Total Coll  ", "Commission"}));
    EXPECT_EQ(after(t[0], "Mar-2005", 4), (Lines{"1,000.00", "1,250.00", "2,250.00", "60.00"}));
    // No NSC in April.
    EXPECT_EQ(after(t[0], "Apr-2005", 4), (Lines{"NIL", "500.00", "500.00", "20.00"}));
    // April adds 500 and 20, giving RD 1,750, collection 2,750 and commission 80. Lines show paise
    // while totals are in whole rupees.
    EXPECT_EQ(after(t[0], "Total", 4), (Lines{"1,000", "1,750", "2,750", "80"}));
    // The second branch on its own page with its own totals; 12.50 to the rupee is 12.
    EXPECT_TRUE(has(t[1], " Bill For Claiming Commission Under Camp For Collection 01/03/2005 To 30/09/2005"));
    EXPECT_EQ(after(t[1], "Mar-2005", 4), (Lines{"NIL", "300.00", "300.00", "12.50"}));
    // A scheme without collection reads NIL on a line but is blank in the totals.
    EXPECT_EQ(after(t[1], "Total", 4), (Lines{" ", "300", "300", "12"}));
}

TEST_F(BranchWiseBill, EveryCopyCountsItsOwnTotals)
{
    auto r = bill(1, false, {line(5, 41, 3, 2005, "1250", "50"), line(5, 42, 3, 2005, "300", "12")});
    r->bchkRD = true;
    // Two copies of two branches make four pages, each copy running through both branches before
    // the next begins.
    r->oRptPrintParams()->iCopies = 2;
    kd::reporttest::ReportLayouts layouts;
    const auto t = texts(kd::reporttest::printPages(layouts, r));
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[2], t[0]);
    EXPECT_EQ(t[3], t[1]);
    // Totals carried over from the first copy would show 2,500 and 100 here.
    EXPECT_EQ(after(t[2], "Total", 2), (Lines{"1,250", "50"}));
}

TEST_F(BranchWiseBill, QuarterlyIncentiveOfOneScheme)
{
    // The commission of 50 and 120 is given so that the test can tell it from the incentive, the
    // only one of the two that may be printed.
    auto r = bill(2, true, {line(5, 41, 1, 2005, "1250", "50", "0"), line(5, 41, 3, 2005, "3000", "120", "20")});
    r->bchkRD = true;
    kd::reporttest::ReportLayouts layouts;
    const auto t = texts(kd::reporttest::printPages(layouts, r));
    ASSERT_EQ(t.size(), 1u);
    EXPECT_TRUE(has(t[0], " Incentive Bill"));
    EXPECT_TRUE(
        has(t[0], " Bill For Claiming Extra Commission As IncentiveUnder Mall Road For Collection 01/03/2005 To 30/09/2005"));
    // No total collection with one scheme; the columns after the incentive are blank.
    EXPECT_EQ(after(t[0], "Quarter", 3), (Lines{"RD  ", "Incentive", " "}));
    // With one scheme there is no total collection, so the amount claimed moves up to the second
    // column, right after RD.
    EXPECT_EQ(r->commissionColumn(), 2);
    // An incentive of zero prints as NIL, just as an empty scheme does.
    EXPECT_EQ(after(t[0], "2005 - Jan-Mar", 3), (Lines{"1,250.00", "NIL", ""}));
    EXPECT_EQ(after(t[0], "2005 - July-Sep", 2), (Lines{"3,000.00", "20.00"}));
    // 1,250 + 3,000 = 4,250, and the NIL quarter adds nothing to the incentive of 20.
    EXPECT_EQ(after(t[0], "Total", 3), (Lines{"4,250", "20", " "}));
}

TEST_F(BranchWiseBill, YearlyLinesAreBranchesAndEachYearAPage)
{
    // Period is 0 because a yearly line stands for a whole year, and the lines come sorted by year
    // so that each year's branches fall together on one page.
    auto r = bill(3, false,
                  {line(5, 41, 0, 2004, "500", "20"), line(5, 41, 0, 2005, "4250", "170"), line(5, 42, 0, 2005, "300", "12")});
    r->bchkRD = true;
    kd::reporttest::ReportLayouts layouts;
    const auto pages = kd::reporttest::printPages(layouts, r);
    kd::reporttest::expectGoldenPages(KD_COMMISSION_GOLDEN_DIR, "branch_wise_yearly", pages);
    const auto t = texts(pages);
    ASSERT_EQ(t.size(), 2u);
    // Two blanks stand together where the other bills name the branch, since a yearly page covers
    // several.
    EXPECT_TRUE(has(t[0], " Bill For Claiming Commission  For Collection 01/03/2005 To 30/09/2005"));
    EXPECT_EQ(after(t[0], "Branch", 2), (Lines{"RD  ", "Commission"}));
    EXPECT_EQ(after(t[0], "Mall Road", 2), (Lines{"500.00", "20.00"}));
    EXPECT_EQ(after(t[1], "Mall Road", 2), (Lines{"4,250.00", "170.00"}));
    EXPECT_EQ(after(t[1], "Camp", 2), (Lines{"300.00", "12.00"}));
    // Only 2005 is counted: 4,250 + 300 = 4,550 and 170 + 12 = 182. The 500 of 2004 stays on the
    // first page.
    EXPECT_EQ(after(t[1], "Total", 2), (Lines{"4,550", "182"}));
}

TEST_F(BranchWiseBill, TotalsAreGroupedTheIndianWayAsTheLinesAbove)
{
    // RD alone over two months, past a lakh and past a crore: whole rupees, grouped.
    struct Case {
        // Amounts are text so that paise stay exact. In the second case 493,800 + 27.12 =
        // 493,827.12 prints as 4,93,827, and in the third 39.96 + 0.04 makes exactly 40.
        const char* first, *firstComm, *second, *secondComm;
        Lines total;
    } cases[] = {
        {"500000", "20000", "381000", "15240", {"8,81,000", "35,240"}},
        {"12345000", "493800", "678", "27.12", {"1,23,45,678", "4,93,827"}},
        {"999", "39.96", "1", "0.04", {"1,000", "40"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        // November and December of one year at one branch share a page, so the single total covers
        // both lines.
        auto r = bill(1, false, {line(5, 41, 11, 2004, c.first, c.firstComm), line(5, 41, 12, 2004, c.second, c.secondComm)});
        r->bchkRD = true;
        kd::reporttest::ReportLayouts layouts;
        const auto t = texts(kd::reporttest::printPages(layouts, r));
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(after(t[0], "Total", 2), c.total);
    }
}

TEST_F(BranchWiseBill, AllSevenSchemesInTheirOrder)
{
    // Scheme 11 is SCSS, the last column, so its amount lands in the right place only if the six
    // before it are all printed.
    auto r = bill(1, false, {line(11, 41, 3, 2005, "1000", "5")});
    r->bchkKVP = r->bchkNSC = r->bchkRD = r->bchkMIS = r->bchkFD = r->bchkPPF = r->bchkSCSS = true;
    kd::reporttest::ReportLayouts layouts;
    const auto t = texts(kd::reporttest::printPages(layouts, r));
    ASSERT_EQ(t.size(), 1u);
    // Nine headings: the seven schemes, the total collection that comes with more than one scheme,
    // and the commission.
    EXPECT_EQ(after(t[0], "Month", 9),
              (Lines{"KVP  ", "NSC  ", "RD  ", "MIS  ", "FD  ", "PPF  ", "SCSS  ", "Total Coll  ", "Commission"}));
    // Ticked schemes without a line still hold their columns with NIL, and the collection equals
    // the one amount there is.
    EXPECT_EQ(after(t[0], "Mar-2005", 9),
              (Lines{"NIL", "NIL", "NIL", "NIL", "NIL", "NIL", "1,000.00", "1,000.00", "5.00"}));
}

}  // namespace
}  // namespace kd::commission
