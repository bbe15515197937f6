// The pending instructions report (1456) on its shipped layout: the open
// dues of one kind in the range, summed per account and due amount.

#include "sis_pending_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::sis::testing {
namespace {

// Prints the pending instructions report from the dues seeded by SisPendingTest and checks which
// are listed, how they are summed and in what order. Each test builds its report with
// sisPendReport, prints it through layouts_ and reads back the body, heading or total lines. A due
// is listed when it is of the asked kind, inside the range and neither deposited nor forced;
// branch and group mode narrow this further. sisPendStored is taken before and after a print to
// show that the tables stay as they were.
class SisPendingReportTest : public SisPendingTest {
protected:
    // Every stored due and the PPF ledger's rows, to show a print wrote nothing.
    static std::vector<std::string> sisPendStored()
    {
        std::vector<std::string> out;
        dao::Recordset rs = gdbPos.openRecordset(
            "SELECT SNo, SISNo, Account_IdNo, DueDate, IsDeposited, IsForced, Amount, Confirmation FROM SISTran "
            "ORDER BY SNo",
            dao::RecordsetType::Snapshot);
        // Each due becomes one line of text in SNo order, so two calls can be compared as plain
        // lists and a difference names the row.
        for (; !rs.eof(); rs.moveNext()) {
            std::string line;
            for (const char* c : {"SNo", "SISNo", "Account_IdNo", "DueDate", "IsDeposited", "IsForced", "Amount",
                                  "Confirmation"})
                line += rs.value(c).toString() + "|";
            out.push_back(line);
        }
        // For the ledger tables only the number of rows is kept, so this notices rows added or
        // removed, not a changed value.
        for (const char* table : {"PPF_FinYr", "PPF_Tran"}) {
            dao::Recordset n = gdbPos.openRecordset(std::string("SELECT Count(*) AS N FROM ") + table,
                                                    dao::RecordsetType::Snapshot);
            out.push_back(std::string(table) + " " + n.value("N").toString());
        }
        return out;
    }
};

TEST_F(SisPendingReportTest, OpenRDDuesOfTheRangeSummedPerAccountAndAmount)
{
    // Taken before the first print, since the comparison at the end means nothing if the report
    // has already run.
    const std::vector<std::string> before = sisPendStored();
    // RD-12 has open dues of 500 in June and July, which makes one line with 500.00 as the due
    // amount and 1,000.00 as the sum. The total is 250.50 + 1,000 + 500 + 600 + 70 = 2,420.50.
    const auto pages = kd::reporttest::printPages(layouts_, sisPendReport(5, "01/05/2024", "31/07/2024"));
    kd::reporttest::expectGoldenPages(KD_SIS_REPORT_GOLDEN_DIR, "sis_pending_rd", pages);
    // Relationship 3 first; within 7 account RD-12 before RD-14, whose two
    // amounts (due on the range's first and last day) stay apart. The met
    // May due of RD-12, the forced July due of RD-5, the dues outside the
    // range and the MIS and SB dues are left out; the holder and branch no
    // longer on file print blank.
    EXPECT_EQ(sisPendBody(pages), (SisPendLines{"3 | RD-5 | Bela Rao | Mall Road | 250.50 | 250.50",
                                                "7 | RD-12 | Sunita Mehta | Civil Lines | 500.00 | 1,000.00",
                                                "7 | RD-14 | Anil Mehta | Civil Lines | 500.00 | 500.00",
                                                "7 | RD-14 | Anil Mehta | Civil Lines | 600.00 | 600.00",
                                                "40009 | RD-9 | 70.00 | 70.00", "Total | 2,420.50"}));
    // May to July crosses two month boundaries, so the heading says 2, although the range covers
    // three calendar months.
    EXPECT_EQ(sisPendLinesFrom(pages, "Due from"),
              (SisPendLines{"Due from | 01/05/2024 | to | 31/07/2024 | Months : | 2"}));
    // The date in the heading is the fixture's fixed clock, 20/08/2024, and not the end of the
    // range.
    EXPECT_EQ(sisPendLinesFrom(pages, "PENDING"), (SisPendLines{"PENDING RD INSTRUCTIONS | Date : | 20/08/2024"}));
    expectPagesFit(pages, kRptSISPending);
    // Listing writes nothing: no due marked, no ledger touched.
    EXPECT_EQ(sisPendStored(), before);
}

// One choice of kind, branch and order with the body it must give. Branch 0 means every branch.
struct SisPendCase {
    const char* what;
    int type;
    std::int32_t branch;
    bool byIndividual;
    SisPendLines body;
};

TEST_F(SisPendingReportTest, KindBranchAndOrderChooseTheLines)
{
    // The MIS case sums two dues of 12,34,567.25 to 24,69,134.50. In the last case the order goes
    // by holder number, so RD-14 of holder 2 comes before RD-12 of holder 3, the reverse of the
    // account order; the total is 500 + 600 + 1,000 = 2,100.00.
    const SisPendCase cases[] = {
        {"MIS dues: the two months of one account",
         8,
         0,
         false,
         {"7 | MIS-77 | Anil Mehta | Civil Lines | 12,34,567.25 | 24,69,134.50", "Total | 24,69,134.50"}},
        {"one branch", 5, 1, false, {"3 | RD-5 | Bela Rao | Mall Road | 250.50 | 250.50", "Total | 250.50"}},
        {"by holder: Anil (2) before Sunita (3) within relationship 7",
         5,
         2,
         true,
         {"7 | RD-14 | Anil Mehta | Civil Lines | 500.00 | 500.00",
          "7 | RD-14 | Anil Mehta | Civil Lines | 600.00 | 600.00",
          "7 | RD-12 | Sunita Mehta | Civil Lines | 500.00 | 1,000.00", "Total | 2,100.00"}},
    };
    for (const SisPendCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto pages = kd::reporttest::printPages(
            layouts_, sisPendReport(c.type, "01/05/2024", "31/07/2024", c.branch, c.byIndividual));
        EXPECT_EQ(sisPendBody(pages), c.body);
    }
    const auto mis = kd::reporttest::printPages(layouts_, sisPendReport(8, "01/05/2024", "31/07/2024"));
    EXPECT_EQ(sisPendLinesFrom(mis, "PENDING"), (SisPendLines{"PENDING MIS INSTRUCTIONS | Date : | 20/08/2024"}));
    expectPagesFit(mis, kRptSISPending);
}

TEST_F(SisPendingReportTest, InAGroupOnlyTheCurrentAgencysDuesAreListed)
{
    // A due of agency 2 in branch 1, next to Bela's June due of agency 1. With branch 1 asked for,
    // these two are all that June holds: 250.50 + 80 = 330.50.
    sisPendDue(40009, 5, "RD-99", "15/06/2024", "80", 1, 6, 2);
    const auto all = kd::reporttest::printPages(layouts_, sisPendReport(5, "01/06/2024", "30/06/2024", 1));
    EXPECT_EQ(sisPendBody(all), (SisPendLines{"3 | RD-5 | Bela Rao | Mall Road | 250.50 | 250.50",
                                              "40009 | RD-99 | Chetan Das | Mall Road | 80.00 | 80.00",
                                              "Total | 330.50"}));
    // The same print again with only this flag changed, so the lost line and the lower total can
    // come from nothing else.
    gbGroupMode = true;
    const auto ours = kd::reporttest::printPages(layouts_, sisPendReport(5, "01/06/2024", "30/06/2024", 1));
    EXPECT_EQ(sisPendBody(ours),
              (SisPendLines{"3 | RD-5 | Bela Rao | Mall Road | 250.50 | 250.50", "Total | 250.50"}));
}

TEST_F(SisPendingReportTest, EachCopyTotalsItsOwnLines)
{
    // In June, branch 2 has one open RD due, the 500 of RD-12. If the running total were carried
    // into the second copy, that copy would end in 1,000.00.
    auto r = sisPendReport(5, "01/06/2024", "30/06/2024", 2);
    auto params = std::make_shared<quillon::clsRptPrintParams>();
    params->iCopies = 2;
    r->oRptPrintParams(params);
    const auto pages = kd::reporttest::printPages(layouts_, r);
    EXPECT_EQ(sisPendLinesFrom(pages, "Total"), (SisPendLines{"Total | 500.00", "Total | 500.00"}));
}

TEST_F(SisPendingReportTest, NothingOpenInTheRangeSaysNoEntryFound)
{
    // Only the met May due of RD-12 and nothing else of relationship 7's RD rows.
    expectNoEntryFound(kd::reporttest::printPages(layouts_, sisPendReport(5, "02/05/2024", "31/05/2024", 2)),
                       "met due only");
    // With the dates the wrong way round no due can lie in the range; the report neither swaps
    // them nor fails.
    expectNoEntryFound(kd::reporttest::printPages(layouts_, sisPendReport(5, "31/07/2024", "01/05/2024")),
                       "from after upto");
    // SB-3 has an open due on 10/06, well inside this range, so it is the kind alone that leaves
    // it out.
    expectNoEntryFound(kd::reporttest::printPages(layouts_, sisPendReport(1, "01/05/2024", "31/07/2024")),
                       "SB dues are never listed");
}

TEST_F(SisPendingReportTest, MonthsCountTheMonthBoundariesOfTheRange)
{
    // The count is the difference between calendar months and ignores the days: 31/05 to 01/06 is
    // one day apart but counts 1, while all of May counts 0. April 2010 to March 2011 gives 11,
    // not 12.
    const struct {
        const char* from;
        const char* upto;
        long months;
    } cases[] = {{"01/05/2011", "31/05/2011", 0}, {"31/05/2011", "01/06/2011", 1}, {"01/04/2010", "31/03/2011", 11}};
    for (const auto& c : cases) {
        auto r = sisPendReport(5, c.from, c.upto);
        // The token is asked of the report directly, without printing, so the count depends on the
        // two dates and not on stored dues.
        EXPECT_EQ(r->Token("NOOFMONTHS").toLong(), c.months) << c.from << " - " << c.upto;
    }
}

TEST_F(SisPendingReportTest, TheLayoutOffersWhatTheClassAnswers)
{
    // A report with nothing set is enough, because the comparison is between the names in the
    // layout and those the class answers.
    clsPendingSISInstruction r;
    expectReportFrame(r, kRptSISPending);
    expectLayoutListsWhatTheClassAnswers(r, kRptSISPending);
}

}  // namespace
}  // namespace kd::schemes::sis::testing
