// The pending list's report classes printed on their shipped layouts: the
// list and letters of the report engine (1153, 1169) and of the form's new
// reports (1178, 1179), compared cell by cell with their golden pages.

#include "pending_fixture.h"
#include "rd_report_test_support.h"

#include <rd/rpt_pending.h>

#include <reporttest/golden_pages.h>
#include <widgets/messages.h>


#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace kd::schemes::rd::testing {
namespace {

// Prints the pending list and letter through both report classes and compares the recorded pages
// as text, one "x,y text" line to a cell. The two builders give a report its accounts, date and
// report number; a test then hands it to the print helpers together with the fixture's layouts.
// Two tests set a second layout store back to an earlier release, check that it prints the old
// way, bring it forward and expect the pages of the shipped layouts. Others cover copies, an empty
// result, the title's centring and the PDF page counts.
class PendingReport : public PendingTest {
protected:
    // Held in an optional so that the heading is made after the base fixture's SetUp has run, and
    // not when the test object is constructed.
    std::optional<AgentHeading> heading_;
    void SetUp() override
    {
        PendingTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the heading and the cheques would be put on a half-made fixture.
        if (HasFatalFailure()) return;
        heading_.emplace("Ramesh Sharma", "1 Fort Road", "Camp", "Pune", "411001");
        addPendingCheques();
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the heading ends while what the base fixture set
        // up is still there.
        heading_.reset();
        PendingTest::TearDown();
    }

    // Builds a report of the older class. The ids can be replaced before printing, as several
    // tests do, because rdIds is a plain member of the returned object.
    std::shared_ptr<clsPrRDPending> pending(std::uint8_t grouping, bool letter)
    {
        auto r = std::make_shared<clsPrRDPending>(agencyRules());
        r->iGrpOrder = grouping;
        r->bLetterFormat = letter;
        // Accounts 20 and 21 have the same holder and 23 and 27 one holder apiece, so these four
        // ids make three groups by holder. The letter page counts below rest on that.
        r->rdIds = {20, 21, 23, 27};
        r->RptDate(dao::Variant(ymd(2026, 12, 31)));
        // The report number has to go with bLetterFormat: the statements that alter RptFields
        // further down find the list's items under 1153 and the letter's under 1169.
        r->oRptID()->nRptID = letter ? 1169 : 1153;
        return r;
    }
    // The newer class's counterpart of pending(), with the same accounts and date, so that the two
    // can be tested side by side. The date goes into dDateUpto here, where the older class takes a
    // Variant through RptDate().
    std::shared_ptr<clsPrRDPendingNew> pendingNew(std::uint8_t grouping, bool letter, bool nameWise, bool family2)
    {
        auto r = std::make_shared<clsPrRDPendingNew>(agencyRules());
        r->iGrpOrder = grouping;
        r->bLetterFormat = letter;
        r->bNameWise = nameWise;
        r->bFamilySecond = family2;
        r->rdIds = {20, 21, 23, 27};
        r->dDateUpto = ymd(2026, 12, 31);
        r->oRptID()->nRptID = letter ? 1179 : 1178;
        return r;
    }

    // A fixture member, and GoogleTest makes a new fixture for each test, so a test gets its own
    // store. The two earlier-release tests leave this one as shipped and use it as their
    // yardstick.
    reporttest::ReportLayouts layouts;
};

// Each grouping's headings, group totals and report totals; holders
// without a family, city or locality keep their rows under a blank heading.
TEST_F(PendingReport, ListByEachGroupingWithGroupAndReportTotals)
{
    // The codes run from 1 to 4 and then jump to 9 for the ungrouped list. A code paired with the
    // wrong golden name would compare against another grouping's pages.
    const std::pair<std::uint8_t, const char*> cases[] = {{1, "rd_pending_list_holder"},
                                                          {2, "rd_pending_list_family"},
                                                          {3, "rd_pending_list_locality"},
                                                          {4, "rd_pending_list_branch"},
                                                          {9, "rd_pending_list_ungrouped"}};
    for (const auto& [grouping, golden] : cases)
        reporttest::expectGoldenPages(KD_RD_REPORT_GOLDEN_DIR, golden, reporttest::printPages(layouts, pending(grouping, false)));
}

TEST_F(PendingReport, LetterPerHolderOnItsOwnPageNumberedAfresh)
{
    const reporttest::PageLines pages = reporttest::printPages(layouts, pending(1, true));
    // Fatal, so a wrong number of letters is reported by itself and not as a long difference
    // against the golden pages.
    ASSERT_EQ(pages.size(), 3u) << "one letter for each of the three holders";
    reporttest::expectGoldenPages(KD_RD_REPORT_GOLDEN_DIR, "rd_pending_letter_holder", pages);
}

TEST_F(PendingReport, SecondCopyPrintsTheSameNumbersAndTotals)
{
    auto report = pending(2, true);
    const reporttest::PageLines one = reporttest::printPages(layouts, report);
    // The same report object is printed again, so a serial number or total carried over from the
    // first run would show up as a difference as well as one carried from copy to copy.
    report->oRptPrintParams()->iCopies = 2;
    const reporttest::PageLines two = reporttest::printPages(layouts, report);
    // Must be fatal, as the loop reads up to two[2 * one.size() - 1]. Copies come out whole, one
    // after the other: with n pages, page i of the second copy is at n + i.
    ASSERT_EQ(two.size(), 2 * one.size());
    for (std::size_t i = 0; i < one.size(); ++i) {
        EXPECT_EQ(two[i], one[i]) << "first copy, page " << i + 1;
        EXPECT_EQ(two[one.size() + i], one[i]) << "second copy, page " << i + 1;
    }
}

TEST_F(PendingReport, NoAccountFoundSaysSoAndPrintsNothing)
{
    // Declared before printing so that the message raised during the print is caught here and can
    // be read afterwards.
    widgets::ScriptedAnswers answers;
    auto report = pending(1, false);
    report->rdIds = {999};
    EXPECT_TRUE(reporttest::printPages(layouts, report).empty());
    // Guards messages()[0] below, and also catches the message being shown twice.
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.messages()[0].text, "No Entry Found");
    EXPECT_EQ(answers.messages()[0].title, "VELTRA");
}

// A lakh deposited, the widest figure the Deposited columns are given room
// for, prints clear of the Due From date, on the old list and letter and on
// the new list, with every caption clear of its neighbour; the old list's
// title sits over the middle of the page (720 to 11200 twips).
TEST_F(PendingReport, LakhSizedDepositAndCaptionsPrintClearOfEachOther)
{
    pdAccount(29, 3, 5000, ymd(2026, 9, 10), "6029");
    // Twenty instalments of 5,000 make 1,00,000, so the count and the balance tell the same story.
    // The older class prints the count in brackets after the amount, the new list the amount
    // alone.
    gdbPos.execute("UPDATE RD_Main SET Deno_Cnt = 20, Regular_Bal = 100000 WHERE RD_IdNo = 29");
    struct Case {
        const char* what;
        std::shared_ptr<quillon::clsRptIPrint> report;
        const char* deposited;
    };
    // The leading space and the closing newline tie the search to a whole cell: " 1,00,000.00\n"
    // would match neither 11,00,000.00 nor an amount followed by "(20)".
    const Case cases[] = {{"old list", pending(1, false), " 1,00,000.00(20)\n"},
                          {"old letter", pending(1, true), " 1,00,000.00(20)\n"},
                          {"new list", pendingNew(1, false, true, false), " 1,00,000.00\n"}};
    for (const Case& c : cases) {
        // The case holds the reports by their common base, while rdIds is set through the concrete
        // class, hence the casts. Account 29 carries the lakh and 21 gives it an ordinary
        // neighbour.
        if (auto* old = dynamic_cast<clsPrRDPending*>(c.report.get())) old->rdIds = {29, 21};
        if (auto* fresh = dynamic_cast<clsPrRDPendingNew*>(c.report.get())) fresh->rdIds = {29, 21};
        const reporttest::PageLines pages = reporttest::printPages(layouts, c.report);
        ASSERT_FALSE(pages.empty()) << c.what;
        const std::string text = reporttest::goldenText(pages);
        EXPECT_NE(text.find(c.deposited), std::string::npos) << c.what << "\n" << text;
        // An empty string means that no two cells crowd each other. The recorded cells and the
        // preview are checked separately, since text can fit by the recorder's widths and still
        // collide in the preview's fonts.
        EXPECT_EQ(reporttest::firstCrowding(pages, 80), "") << c.what << "\n" << text;
        EXPECT_EQ(reporttest::printToPreview(layouts, c.report).overlap, "") << c.what;
    }
    const reporttest::PageLines pages = reporttest::printPages(layouts, cases[0].report);
    const std::string title = "RD PENDING LIST AS ON 31/12/2026";
    // Matches by the end of the line because the cell's position comes before the text. The size
    // test comes first so that the subtraction cannot wrap below zero on a short line.
    const auto at = std::find_if(pages[0].begin(), pages[0].end(), [&](const std::string& line) {
        return line.size() > title.size() && line.compare(line.size() - title.size(), title.size(), title) == 0;
    });
    ASSERT_NE(at, pages[0].end()) << reporttest::goldenText(pages);
    // std::stoi stops at the comma and so reads x alone. The title has 32 characters of 100 twips,
    // half of which is 1600; 4360 + 1600 = 5960, the middle of 720 and 11200.
    EXPECT_EQ(std::stoi(*at) + 100 * static_cast<int>(title.size()) / 2, 5960) << *at;
}

// An agency's file from before the columns were moved (3.0.126) printed a
// lakh deposited into the Due From date, and the list's title as a caption
// with the date after it. The next release's opening brings the shipped
// layout: the list and the letter print as a fresh file does, clear.
TEST_F(PendingReport, AnAgencysEarlierLayoutTakesTheColumnsThatStandClear)
{
    pdAccount(29, 3, 5000, ymd(2026, 9, 10), "6029");
    gdbPos.execute("UPDATE RD_Main SET Deno_Cnt = 20 WHERE RD_IdNo = 29");
    // A second store, apart from the fixture's, so that the set-back layout and the shipped one
    // can be printed in the same test.
    reporttest::ReportLayouts agency;
    reporttest::holdEarlierRelease(agency, "3.0.126", [](dao::Database& db) {
        db.execute("UPDATE RptFields SET Flag = 0 WHERE Rpt_ID IN (1153, 1169)", dao::opt::FailOnError);
        db.execute("UPDATE RptFields SET Fld_XPos = 8040, Fld_XLen = 1600, Fld_Format = 'dd/mm/yyyy', "
                   "Fld_HorzAlign = 0 WHERE Rpt_ID = 1153 AND Sec_ID = 1 AND Fld_Text = 'RPTDATE'",
                   dao::opt::FailOnError);
        db.execute("UPDATE RptFields SET Fld_XLen = 7200 WHERE Rpt_ID = 1153 AND Sec_ID = 1 AND "
                   "Fld_Text = 'RD PENDING LIST AS ON'",
                   dao::opt::FailOnError);
        std::vector<reporttest::EarlierItemPlace> places;
        // The captions are in section 2 of the list but section 6 of the letter; the data row is
        // section 3 in both. Caption and data must move together or the columns would not line up.
        for (const auto& [rpt, captions] : {std::pair{1153, 2}, std::pair{1169, 6}})
            for (const auto& [sec, name, deno, deposited, dueFrom] :
                 {std::tuple{captions, "Name", "Deno.", "Deposited", "Due From"},
                  std::tuple{3, "NAME", "DENO", "DEPOAMT", "FUP"}}) {
                places.push_back({rpt, sec, name, 2220, 2500});
                places.push_back({rpt, sec, deno, 4720, 1300});
                // The collision comes from here: Deposited starts at 6020 and is 1400 wide, so it
                // ends at 7420, 100 twips past the start of Due From at 7320.
                places.push_back({rpt, sec, deposited, 6020, 1400});
                places.push_back({rpt, sec, dueFrom, 7320, 800});
            }
        reporttest::placeItemsAsEarlier(db, places);
    });
    const auto report = [&](bool letter) {
        auto r = pending(1, letter);
        r->rdIds = {29, 21};
        return r;
    };
    const auto print = [&](reporttest::ReportLayouts& on, bool letter) { return reporttest::printPages(on, report(letter)); };
    // with the real fonts
    for (const bool letter : {false, true})
        EXPECT_NE(reporttest::printToPreview(agency, report(letter)).overlap, "") << letter << ": the earlier layout collides";
    const std::string earlierTitle = reporttest::goldenText(print(agency, false));
    // Shows that the layout really was set back. Without this and the overlap check above, the
    // comparisons after bringForward() could pass on a layout that had never been old.
    EXPECT_NE(earlierTitle.find(",600 RD PENDING LIST AS ON\n"), std::string::npos) << earlierTitle;

    // The shipped store comes first and the agency's second; it is the agency's that is changed.
    // ran and ok are checked apart, because a conversion that never started would otherwise go
    // unnoticed.
    const quillon::RptConversionResult r = reporttest::bringForward(layouts, agency);
    ASSERT_TRUE(r.ran);
    ASSERT_TRUE(r.ok) << r.failure;
    for (const bool letter : {false, true}) {
        const reporttest::PageLines pages = print(agency, letter);
        EXPECT_EQ(reporttest::firstCrowding(pages, 80), "") << letter << "\n" << reporttest::goldenText(pages);
        EXPECT_EQ(reporttest::printToPreview(agency, report(letter)).overlap, "") << letter;
        EXPECT_EQ(reporttest::goldenText(pages), reporttest::goldenText(print(layouts, letter))) << letter;
    }
    const std::string text = reporttest::goldenText(print(agency, false));
    // The x of 4360 is the centred position, and the date is now part of the same cell. The next
    // check is needed as well, since the old caption could still be printed beside the new title.
    EXPECT_NE(text.find("4360,600 RD PENDING LIST AS ON 31/12/2026\n"), std::string::npos) << text;
    EXPECT_EQ(text.find(" RD PENDING LIST AS ON\n"), std::string::npos) << "the withdrawn caption is gone";
}

// An agency's file from before the new list owed anything (3.0.127) had no
// months due, penalty or net payable, and its title in four pieces; the next
// release's opening adds the columns and their totals and makes the title
// one, as a fresh file prints it.
TEST_F(PendingReport, AnAgencysEarlierNewListTakesTheOwedColumnsAndTheOneTitle)
{
    reporttest::ReportLayouts agency;
    reporttest::holdEarlierRelease(agency, "3.0.127", [](dao::Database& db) {
        db.execute("UPDATE RptFields SET Flag = 0 WHERE Rpt_ID = 1178", dao::opt::FailOnError);
        // Removes the captions, the row figures and the group and report totals together, so that
        // bringing the layout forward has to add every one of them again.
        db.execute("DELETE FROM RptFields WHERE Rpt_ID = 1178 AND Fld_Text IN ('RPTTITLE', 'Due', 'Penalty', "
                   "'Net Payable', 'Mnth.', 'MNTH', 'PENALTY', 'PAYABLE', 'RPTTOTPNLY', 'RPTTOTPABLE', "
                   "'GRPTOTPNLY', 'GRPTOTPABLE')",
                   dao::opt::FailOnError);
        reporttest::placeItemsAsEarlier(db, {{1178, 2, "Deno.", 6120, 1000},
                                             {1178, 2, "Deposited", 7520, 1500},
                                             {1178, 2, "Due From", 9220, 1100},
                                             {1178, 3, "DENOAMT", 6120, 1000},
                                             {1178, 3, "REGULARBAL", 7520, 1500},
                                             {1178, 3, "FUPDATE", 9220, 1100}});
    });
    const auto print = [&](reporttest::ReportLayouts& on) {
        // Grouping 4 with family headings prints group totals, so the totals added to the layout
        // are part of the final comparison too.
        return reporttest::goldenText(reporttest::printPages(on, pendingNew(4, false, false, true)));
    };
    const std::string earlier = print(agency);
    EXPECT_EQ(earlier.find("Net Payable"), std::string::npos) << earlier;
    EXPECT_NE(earlier.find(" AS ON\n"), std::string::npos) << "the title's pieces\n" << earlier;

    const quillon::RptConversionResult r = reporttest::bringForward(layouts, agency);
    ASSERT_TRUE(r.ran);
    ASSERT_TRUE(r.ok) << r.failure;
    const std::string text = print(agency);
    EXPECT_NE(text.find(",600 RD PENDING LIST (BRANCH WISE) AS ON 31/12/2026\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" Net Payable\n"), std::string::npos) << text;
    EXPECT_EQ(text.find(" AS ON\n"), std::string::npos) << text;
    // The searches above name what changed; this one catches anything else, such as a column left
    // at its earlier place.
    EXPECT_EQ(text, print(layouts));
}

// The new list's title reads whole, centred: the selection it lists by and the date.
TEST_F(PendingReport, NewListTitleNamesTheSelectionAndTheDate)
{
    const std::pair<std::uint8_t, std::string> cases[] = {
        {1, "RD PENDING LIST (SUBSCRIBER WISE) AS ON 31/12/2026"},
        {2, "RD PENDING LIST (FAMILY WISE) AS ON 31/12/2026"},
        {3, "RD PENDING LIST (LOCALITY WISE) AS ON 31/12/2026"},
        {4, "RD PENDING LIST (BRANCH WISE) AS ON 31/12/2026"},
        {9, "RD PENDING LIST AS ON 31/12/2026"},
    };
    for (const auto& [grouping, title] : cases) {
        const reporttest::PageLines pages = reporttest::printPages(layouts, pendingNew(grouping, false, true, false));
        ASSERT_FALSE(pages.empty()) << title;
        std::vector<std::string> onTitleLine;
        // Collects whatever stands at y 600 on the first page. Comparing with a one-element list
        // proves the position and also that the title is a single cell.
        for (const std::string& line : pages[0])
            if (line.find(",600 ") != std::string::npos) onTitleLine.push_back(line);
        // Worked for the subscriber title: 50 characters of 100 twips, half is 2500, so x is 5960
        // - 2500 = 3460. The ungrouped title has 32 characters and starts at 4360.
        const int x = 5960 - 100 * static_cast<int>(title.size()) / 2;
        EXPECT_EQ(onTitleLine, std::vector<std::string>{std::to_string(x) + ",600 " + title});
    }
}

TEST_F(PendingReport, NewListByBranchWithFamilyHeadingsInAccountOrder)
{
    const reporttest::PageLines pages = reporttest::printPages(layouts, pendingNew(4, false, false, true));
    reporttest::expectGoldenPages(KD_RD_REPORT_GOLDEN_DIR, "rd_pending_new_list_branch", pages);
    // A large agency's list runs past 9,999 accounts: five characters of the
    // recording device stay clear of the account number (10000 read "100001002346").
    ASSERT_FALSE(pages.empty());
    const int sr = reporttest::cellX(pages[0], "Sr.");
    // A negative position for a caption that was not found would make the difference below larger
    // and let it pass.
    ASSERT_GE(sr, 0);
    EXPECT_GT(reporttest::cellX(pages[0], "Account No.") - sr, 500);
}

TEST_F(PendingReport, NewLetterPerFamilyAddressedToTheFamily)
{
    reporttest::expectGoldenPages(KD_RD_REPORT_GOLDEN_DIR, "rd_pending_new_letter_family",
                                  reporttest::printPages(layouts, pendingNew(2, true, true, false)));
}

TEST_F(PendingReport, PrintsToPdf)
{
    struct Case {
        const char* what;
        quillon::RptIPrintPtr report;
        int pages;
    };
    // The lists fit on one page, and the letters take one page for each of the three holders.
    const Case cases[] = {{"list", pending(1, false), 1},
                          {"letter", pending(1, true), 3},
                          {"new list", pendingNew(1, false, true, false), 1},
                          {"new letter", pendingNew(1, true, true, false), 3}};
    for (const Case& c : cases) {
        std::string keepAs = std::string("rd_pending_") + c.what;
        // Spaces become underscores, so "new list" is kept as rd_pending_new_list.
        std::replace(keepAs.begin(), keepAs.end(), ' ', '_');
        const std::string path = reporttest::printToPdf(layouts, c.report, layouts.folder(), keepAs);
        ASSERT_FALSE(path.empty()) << c.what;
        EXPECT_EQ(reporttest::pdfPageCount(path), c.pages) << c.what;
    }
}

}  // namespace
}  // namespace kd::schemes::rd::testing
