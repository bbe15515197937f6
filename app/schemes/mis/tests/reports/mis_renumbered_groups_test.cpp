// The matured and due maturity lists, the intimation letters and the
// interest due list on a layout whose group was given another number (as an
// agency's own layouts may be): the same groups, numbering, totals and
// letters as on the shipped one.

#include "mis_maturity_fixture.h"

#include <mis/rpt_interest_due.h>
#include <mis/rpt_maturity_detail.h>
#include <mis/rpt_maturity_letter.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::mis::testing {
namespace {

using Lines = std::vector<std::string>;

// Each test copies one shipped layout, changes its group number, prints a report on that copy
// alone and compares headings, serials and totals with fixed figures. A class that looked for its
// group by the number 1 would lose its breaks here. Group mode is on throughout, which keeps the
// other agency's accounts out of the lists.
class MisRenumberedGroupsTest : public MisMaturityReportTest {
protected:
    void SetUp() override
    {
        MisMaturityReportTest::SetUp();
        gbGroupMode = true;
    }
    // The shipped layout of `file` with its group numbered 57.
    static std::unique_ptr<kd::reporttest::ReportLayouts> renumbered(const std::string& file)
    {
        // The newline ending the search text keeps the match to the whole number, so a line such
        // as "Grp_ID = 12" stays as it is.
        return std::make_unique<kd::reporttest::ReportLayouts>(
            std::vector<std::string>{layoutCopy(file, "Grp_ID = 1\n", "Grp_ID = 57\n")});
    }
};

TEST_F(MisRenumberedGroupsTest, TheMaturedListStillNumbersAndTotalsEachFamily)
{
    auto copy = renumbered("1354_mis_maturity_detail.qdef");
    auto r = madeReport<clsPrMISMat>([](clsPrMISMat& m) { m.wise = ui::RptWise::Family; });
    const auto pages = kd::reporttest::printPages(*copy, r);
    const Lines all = lines(pages);
    EXPECT_EQ(linesFrom(all, "Family :"), (Lines{"Family :", "Family : MEHTA"}));
    // Serials restart with each family: two accounts of no family, then the one of MEHTA.
    EXPECT_EQ(numbersAt(pages, 720), (Lines{"1", "2", "1"}));
    // The first total is accounts 6 and 8: 9,00,000 + 60,000 deposited, 8,91,000 + 60,000 paid
    // out.
    EXPECT_EQ(linesFrom(all, "Total : "), (Lines{"Total : | 9,60,000.00 | 9,51,000.00", "Total : | 10,000.00 | 10,500.00"}));
    EXPECT_EQ(linesFrom(all, "Grand Total : "), Lines{"Grand Total : | 9,70,000.00 | 9,61,500.00"});
}

TEST_F(MisRenumberedGroupsTest, TheInterestDueListStillTotalsEachBranch)
{
    auto copy = renumbered("1359_mis_interest_due.qdef");
    auto r = madeReport<clsPrMISDueIntList>([](clsPrMISDueIntList& d) {
        d.dDateUpto = misDmy("15/06/2024");
        d.wise = ui::RptWise::Branch;
    });
    const Lines all = lines(kd::reporttest::printPages(*copy, r));
    EXPECT_EQ(linesFrom(all, "Branch :"), (Lines{"Branch : Civil Lines", "Branch : Mall Road"}));
    EXPECT_EQ(linesFrom(all, "Total : "), (Lines{"Total : | 3,140.00 | 28,481.00", "Total : | 609.00 | 1,159.00"}));
    // The branch totals add up to it: 3,140 + 609 = 3,749 and 28,481 + 1,159 = 29,640.
    EXPECT_EQ(linesFrom(all, "Grand Total : "), Lines{"Grand Total : | 3,749.00 | 29,640.00"});
}

TEST_F(MisRenumberedGroupsTest, TheLettersStillGoOnePerSubscriberEachOnItsPage)
{
    auto copy = renumbered("1358_mis_maturity_letter.qdef");
    const auto pages = kd::reporttest::printPages(*copy, madeReport<clsPrMISMatInti>());
    // The same constant is expected of the shipped layout, so both must give identical letters.
    EXPECT_EQ(letters(pages), kMisSubscriberLetters);
    // One total per letter; the last adds 1,234 and 1,236 to 2,470.
    EXPECT_EQ(linesFrom(lines(pages), "Total :"),
              (Lines{"Total : | 10,000.00 | 10,000.00", "Total : | 5,50,000.00 | 5,50,000.00",
                     "Total : | 60,000.00 | 60,000.00", "Total : | 60,000.00 | 60,000.00",
                     "Total : | 2,000.00 | 2,470.00"}));
}

}  // namespace
}  // namespace kd::schemes::mis::testing
