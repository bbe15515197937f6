// The SB account ledger (1403) on its shipped layout: the balance edit and
// the rows after it, in the order made, credits and debits in their columns
// with their totals added from the rows walked; the date bounds, the days
// printed for a bound left open; and nothing to print.

#include "sb_report_fixture.h"

#include <sb/rpt_ledger.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::sb::testing {
namespace {

using SbLgLines = std::vector<std::string>;

class SbLedgerReportTest : public SbReportTest {
protected:
    // The Get... calls are setters despite their names. An empty text becomes a zero date, which
    // leaves that bound open; account 0 means none chosen.
    static std::shared_ptr<clsPrSBLedg> report(std::int32_t account, const std::string& from = "",
                                               const std::string& upto = "")
    {
        auto r = std::make_shared<clsPrSBLedg>();
        r->GetIdno(account);
        r->GetStartDate(from.empty() ? dao::Date() : sbDay(from));
        r->GetEndDate(upto.empty() ? dao::Date() : sbDay(upto));
        return r;
    }
    // The line after "Period :" and the totals line.
    static std::string periodOf(const SbLgLines& all) { return sbLgLineFrom(all, "Period :"); }
    // Relies on no earlier line containing "Total", since the first match wins.
    static std::string totalsOf(const SbLgLines& all) { return sbLgLineFrom(all, "Total"); }
    // Returns the first line that contains the text, cut to begin there, or an empty string if
    // there is none. The cut is needed because the balance edit and the period share one line:
    // asking for "Period :" drops the edit before it.
    static std::string sbLgLineFrom(const SbLgLines& all, const std::string& first)
    {
        for (const std::string& l : all) {
            const auto at = l.find(first);
            if (at != std::string::npos) return l.substr(at);
        }
        return {};
    }
};

TEST_F(SbLedgerReportTest, TheRowsAfterTheBalanceEditInTheOrderMadeWithTheirTotals)
{
    gbGroupMode = true;
    // The report is kept in a variable because its dates are read again after printing.
    auto r = report(1);
    const auto pages = kd::reporttest::printPages(layouts_, r);
    kd::reporttest::expectGoldenPages(KD_SB_REPORT_GOLDEN_DIR, "sb_ledger_account", pages);
    ASSERT_EQ(pages.size(), 1u);
    // The deposit of 01/02/2022 lies before the edit of 31/03/2023: not in the
    // ledger. Two rows of one day in the order made; a row of another type in
    // neither column.
    EXPECT_EQ(sbRptRows(pages), (SbLgLines{"1 | 15/04/2023 | Deposit | 1,000.00 | -",
                                             "2 | 10/05/2023 | Withdrawal | - | 2,000.00",
                                             "3 | 10/05/2023 | Withdrawal | - | 100.00",
                                             "4 | 05/06/2023 | Deposit | 500.50 | -",
                                             "5 | 31/03/2024 | Int. Credit | 12.25 | -",
                                             "6 | 05/04/2024 | Loan Repay | - | -",
                                             "7 | 20/05/2024 | Withdrawal | - | 300.00"}));
    const SbLgLines all = lines(pages);
    // Credits are 1,000.00 + 500.50 + 12.25 = 1,512.75 and debits 2,000.00 + 100.00 + 300.00 =
    // 2,400.00. The Loan Repay row is numbered but adds to neither sum.
    EXPECT_EQ(totalsOf(all), "Total | 1,512.75 | 2,400.00");
    // Both bounds open: the ledger's first and last rows.
    EXPECT_EQ(periodOf(all), "Period : | 15/04/2023 | to | 20/05/2024");
    // The report was given zero dates, so these values were filled in by the run; read before
    // printing, they would still be zero.
    EXPECT_EQ(r->startDate(), sbDay("15/04/2023"));
    EXPECT_EQ(r->endDate(), sbDay("20/05/2024"));
    const SbLgLines t = texts(pages);
    EXPECT_EQ(after(t, "Name :"), (SbLgLines{"Anil Mehta"}));
    EXPECT_EQ(after(t, "A/c No. :"), (SbLgLines{"1001"}));
    EXPECT_EQ(after(t, "Opened on :"), (SbLgLines{"10/01/2022"}));
    EXPECT_EQ(after(t, "A/c Type :"), (SbLgLines{"Single Holder"}));
    EXPECT_EQ(after(t, "Post Office :"), (SbLgLines{"Mall Road"}));
    // Agrees with the rows: 5,000.00 from the edit + 1,512.75 - 2,400.00 = 4,112.75.
    EXPECT_EQ(after(t, "Balance :"), (SbLgLines{"4,112.75"}));
    EXPECT_EQ(sbLgLineFrom(all, "Balance Edit :"), "Balance Edit : | 31/03/2023 | 5,000.00 | Period : | 15/04/2023 | "
                                                   "to | 20/05/2024");
    EXPECT_EQ(countOf(t, "12 Park Street"), 1);
    EXPECT_EQ(countOf(t, "SB ACCOUNT LEDGER"), 1);
    expectPagesFit(pages, 1403);
}

// A bound that was given is printed as given, even where no row has that day, while an open one
// takes the day of the first or last row. The rows of 10/05/2023 appear both when that day is the
// end and when it is the start, so both bounds are inclusive. From 01/06/2023 on, for instance,
// the credits are 500.50 + 12.25 = 512.75.
TEST_F(SbLedgerReportTest, EachBoundKeepsItsRowsAndAnOpenBoundPrintsTheLedgersEnd)
{
    struct Case {
        const char* from;
        const char* upto;
        SbLgLines days;
        std::string period;
        std::string totals;
    };
    const std::vector<Case> cases = {
        {"01/06/2023", "", {"05/06/2023", "31/03/2024", "05/04/2024", "20/05/2024"},
         "Period : | 01/06/2023 | to | 20/05/2024", "Total | 512.75 | 300.00"},
        {"", "10/05/2023", {"15/04/2023", "10/05/2023", "10/05/2023"},
         "Period : | 15/04/2023 | to | 10/05/2023", "Total | 1,000.00 | 2,100.00"},
        {"10/05/2023", "31/03/2024", {"10/05/2023", "10/05/2023", "05/06/2023", "31/03/2024"},
         "Period : | 10/05/2023 | to | 31/03/2024", "Total | 512.75 | 2,100.00"},
        // A start before the balance edit still leaves out the rows before it.
        {"01/01/2022", "30/04/2023", {"15/04/2023"}, "Period : | 01/01/2022 | to | 30/04/2023",
         "Total | 1,000.00 | 0.00"},
    };
    for (const Case& c : cases) {
        const auto pages = kd::reporttest::printPages(layouts_, report(1, c.from, c.upto));
        EXPECT_EQ(numberedCells(pages, 720, 1320), c.days) << c.from << "-" << c.upto;
        const SbLgLines all = lines(pages);
        EXPECT_EQ(periodOf(all), c.period) << c.from << "-" << c.upto;
        EXPECT_EQ(totalsOf(all), c.totals) << c.from << "-" << c.upto;
    }
}

// Account 2 was closed by a Maturity Wdrl row, a type other than the plain withdrawal, which still
// has to land in the debit column for the two totals to match.
TEST_F(SbLedgerReportTest, TheClosingWithdrawalIsADebitAndTheOpeningEditPrintsNothing)
{
    const auto pages = kd::reporttest::printPages(layouts_, report(2));
    kd::reporttest::expectGoldenPages(KD_SB_REPORT_GOLDEN_DIR, "sb_ledger_closed", pages);
    EXPECT_EQ(sbRptRows(pages), (SbLgLines{"1 | 01/07/2023 | Deposit | 2,000.00 | -",
                                             "2 | 01/09/2023 | Maturity Wdrl | - | 2,000.00"}));
    const SbLgLines all = lines(pages);
    EXPECT_EQ(totalsOf(all), "Total | 2,000.00 | 2,000.00");
    // The edit of 0 a new account starts with, on the day before its first quarter.
    EXPECT_EQ(sbLgLineFrom(all, "Balance Edit :"), "Balance Edit : | Period : | 01/07/2023 | to | 01/09/2023");
}

TEST_F(SbLedgerReportTest, AnEditOfNothingMadeByHandIsShownAndItsEarlierRowsLeftOut)
{
    // The amount is 0 as in an untouched account, but the date is a later one. So the zero alone
    // must not hide the edit.
    gdbPos.execute("UPDATE SB_Main SET BalEdit_Date = ?, BalEdit_Amt = 0 WHERE SB_IdNo = 1", dao::opt::FailOnError,
                   {sbDay("31/03/2024")});
    const auto pages = kd::reporttest::printPages(layouts_, report(1));
    // The interest row of 31/03/2024 is on the day of the edit itself and is left out: the ledger
    // starts strictly after that day.
    EXPECT_EQ(numberedCells(pages, 720, 1320), (SbLgLines{"05/04/2024", "20/05/2024"}));
    const SbLgLines all = lines(pages);
    EXPECT_EQ(sbLgLineFrom(all, "Balance Edit :"),
              "Balance Edit : | 31/03/2024 | 0.00 | Period : | 05/04/2024 | to | 20/05/2024");
    EXPECT_EQ(totalsOf(all), "Total | 0.00 | 300.00");
}

// Totals and row numbers are gathered while the rows are walked, and each copy walks them again.
// Carried over, the second copy would end at 3,025.50 and 4,800.00 and number its rows from 8.
TEST_F(SbLedgerReportTest, EachCopyTotalsAndNumbersAfresh)
{
    auto r = report(1);
    r->oRptPrintParams()->iCopies = 2;
    const auto pages = kd::reporttest::printPages(layouts_, r);
    ASSERT_EQ(pages.size(), 2u);
    // Each copy fits on one page, so a page index is also a copy index.
    for (std::size_t copy = 0; copy < 2; ++copy) {
        EXPECT_EQ(totalsOf(lines({pages[copy]})), "Total | 1,512.75 | 2,400.00") << copy;
        EXPECT_EQ(numbersAt({pages[copy]}, 720), (SbLgLines{"1", "2", "3", "4", "5", "6", "7"})) << copy;
    }
}

TEST_F(SbLedgerReportTest, NothingToPrintSaysNoEntryFound)
{
    // The other agency's account, with a row of its own.
    sbRptTran(11, 7, 1, "01/06/2024", "500");
    struct Case {
        const char* what;
        std::int32_t account;
        const char* from;
        const char* upto;
        bool group;
    };
    // The third case ends on the day of the edit, so the deposit of 01/02/2022 is within the bound
    // and is still left out. A start after the end gives no message of its own, just an empty
    // result.
    const std::vector<Case> cases = {
        {"no rows in the range", 1, "01/06/2024", "", false},
        {"start after end", 1, "01/06/2023", "01/05/2023", false},
        {"only rows before the edit", 1, "", "31/03/2023", false},
        {"an account without rows", 4, "", "", false},
        {"no account chosen", 0, "", "", false},
        {"another agency of the group", 7, "", "", true},
    };
    for (const Case& c : cases) {
        // Set for each case, because the last one turns group mode on and the check after the loop
        // needs it off.
        gbGroupMode = c.group;
        const auto pages = kd::reporttest::printPages(layouts_, report(c.account, c.from, c.upto));
        expectNoEntryFound(pages, c.what);
    }
    // Out of group mode the other agency's account prints.
    gbGroupMode = false;
    // Shows that account 7 does have a row, so its empty result above came from group mode and not
    // from missing data.
    EXPECT_EQ(numberedCells(kd::reporttest::printPages(layouts_, report(7)), 720, 1320), (SbLgLines{"01/06/2024"}));
}

TEST_F(SbLedgerReportTest, TheLayoutOffersWhatTheClassAnswers)
{
    clsPrSBLedg r;
    expectReportFrame(r, 1403);
    expectLayoutListsWhatTheClassAnswers(r, 1403);
}

}  // namespace
}  // namespace kd::schemes::sb::testing
