// The SCSS matured accounts and due maturity list (1461) and the maturity
// intimation letters (1463) on their shipped layouts: which accounts each
// takes (extended ones at their extended maturity), the groups in the order
// of their key with their totals, the first quarter's interest from the pass
// date, maturity amounts in whole rupees on the letters, and nothing to
// print said and not printed.

#include "scss_maturity_fixture.h"

#include <scss/rpt_maturity_detail.h>
#include <scss/rpt_interest_due.h>
#include <scss/services.h>
#include <scss/rpt_maturity_letter.h>
#include <scss/rpt_selection.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::scss::testing {
namespace {

using Lines = std::vector<std::string>;
using Letters = std::vector<Lines>;

// The helpers build a report with its choices set. The tests print it on the fixture's layouts and
// compare the cells read back from the pages. A report is held by shared pointer, so a test can
// print the same object twice.
class ScssMaturityListsTest : public ScssMaturityReportTest {
protected:
    // The list kind is set before the caller's own choices, so a setter may still change it. An
    // empty setter is skipped, which leaves every other choice as the report made it.
    static std::shared_ptr<clsPrSCSSMat> list(bool due, const std::function<void(clsPrSCSSMat&)>& set = {})
    {
        return madeReport<clsPrSCSSMat>([&](clsPrSCSSMat& r) {
            r.bDueList = due;
            if (set) set(r);
        });
    }
    static std::shared_ptr<clsPrSCSSMatInti> letter(const std::function<void(clsPrSCSSMatInti&)>& set = {})
    {
        return madeReport<clsPrSCSSMatInti>(set);
    }
    // The account number (second cell) of each letter's lines.
    static Letters letterAccounts(const kd::reporttest::PageLines& pages)
    {
        // One inner list for each letter, in the order the letters print, so a comparison checks
        // both which accounts share a letter and their order within it.
        Letters out;
        for (const Lines& l : letters(pages)) {
            Lines numbers;
            for (const std::string& line : l) {
                const auto bar = line.find(" | ");
                // The number lies between the first and second separators, each three characters
                // long. In "1 | 30 | 31/01/2023" the first is at 1 and the second at 6, so two
                // characters are taken from position 4, giving "30". Each line must therefore
                // begin with its serial number and hold a second cell.
                numbers.push_back(line.substr(bar + 3, line.find(" | ", bar + 3) - bar - 3));
            }
            out.push_back(numbers);
        }
        return out;
    }
};

// Account 302 shows the extended maturity: passed on 16/03/2017, its first five years end on
// 15/03/2022, but it is listed at 15/03/2025, three years later. An account with no first
// quarter's interest has one cell fewer in its line, as an empty cell leaves no gap. Serial
// numbers run on from one subscriber to the next, 1 to 6.
TEST_F(ScssMaturityListsTest, TheDueMaturityListBySubscriber)
{
    // A global that the reports read, so it must be set before printing. When true, the other
    // agency's account 401 stays out of the lists and letters.
    gbGroupMode = true;
    // The pass day itself counts in the first quarter's interest: 02/06/2023 to 30/06/2023 is 29
    // days, and 15,00,000 at 8.2 % for 29 of 365 days is 9,772.60, printed as 9,773.00. Account
    // 30, passed on 31/01/2023, is two months from its quarter's end and shows none.
    const auto pages = kd::reporttest::printPages(layouts_, list(true));
    kd::reporttest::expectGoldenPages(KD_SCSS_REPORT_GOLDEN_DIR, "scss_due_maturity_subscriber", pages);
    expectPagesFit(pages, 1461);
    // By name, the two Anil Mehtas apart, by maturity within each; the
    // extended account at its extended maturity. The first quarter's
    // interest from the pass date where that quarter ends within a month:
    // 9 (29 days at 8.2 %: 9,772.60) and 302 (16 days at 8.5 %: 3,726.03).
    EXPECT_EQ(serialLines(pages),
              (Lines{"1 | Anil Mehta | 301 | Mall Road | 12/01/2022 | 11/01/2027 | 5,00,000.00 | Normal | 5,00,000.00 | "
                     "2223333  2224444",
                     "2 | Anil Mehta | 9 | Civil Lines | 02/06/2023 | 01/06/2028 | 15,00,000.00 | 9,773.00 | Normal | "
                     "15,00,000.50 | 2223333  2224444",
                     "3 | Anil Mehta | 12 | Civil Lines | 10/07/2019 | 09/07/2024 | 60,000.00 | Normal | 60,001.50",
                     "4 | Bela Rao | 30 | Mall Road | 31/01/2023 | 30/01/2028 | 10,000.00 | Normal | 10,000.00",
                     "5 | Chetan Das | 40 | Mall Road | 15/05/2019 | 14/05/2024 | 60,000.00 | Normal | 60,000.00",
                     "6 | Sunita Mehta | 302 | Mall Road | 16/03/2017 | 15/03/2025 | 10,00,000.00 | 3,726.00 | Normal | "
                     "10,00,000.00 | 2223333"}));
    const Lines all = lines(pages);
    EXPECT_EQ(linesFrom(all, "Senior Citizen Due Maturity List"), (Lines{"Senior Citizen Due Maturity List"}));
    // One total for each subscriber, deposits first and then maturity amounts. The first adds
    // accounts 301 and 9: 5,00,000 and 15,00,000.50 make 20,00,000.50, so this list keeps the half
    // rupee that the letters round away.
    EXPECT_EQ(linesFrom(all, "Total :"),
              (Lines{"Total : | 20,00,000.00 | 20,00,000.50", "Total : | 60,000.00 | 60,001.50",
                     "Total : | 10,000.00 | 10,000.00", "Total : | 60,000.00 | 60,000.00",
                     "Total : | 10,00,000.00 | 10,00,000.00"}));
    // The half rupees of accounts 9 and 12 meet here: 20,00,000.50 and 60,001.50 with 10,000,
    // 60,000 and 10,00,000 come to 31,30,002.00.
    EXPECT_EQ(linesFrom(all, "Grand Total :"), (Lines{"Grand Total : | 31,30,000.00 | 31,30,002.00"}));
}

TEST_F(ScssMaturityListsTest, TheMaturedListByFamilyUnderTheClosingDate)
{
    const auto pages = kd::reporttest::printPages(
        layouts_, list(false, [](clsPrSCSSMat& r) { r.bFmlyWise = true; }));
    kd::reporttest::expectGoldenPages(KD_SCSS_REPORT_GOLDEN_DIR, "scss_matured_family", pages);
    expectPagesFit(pages, 1461);
    // The closing day and the amount paid; each family numbered from 1.
    EXPECT_EQ(serialLines(pages),
              (Lines{"1 | Anil Mehta | 10 | Mall Road | 01/04/2018 | 31/03/2023 | 60,000.00 | Matured | 60,000.00",
                     "2 | Chetan Das | 1005 | Civil Lines | 05/04/2019 | 10/06/2023 | 3,00,000.00 | Prematured | "
                     "2,97,000.00"}));
    // The second figure adds what was paid out, 60,000 and 2,97,000, so the account closed early
    // counts with less than its deposit of 3,00,000.
    EXPECT_EQ(linesFrom(lines(pages), "Grand Total :"), (Lines{"Grand Total : | 3,60,000.00 | 3,57,000.00"}));
}

TEST_F(ScssMaturityListsTest, TheDaysAndChoicesDecideTheAccounts)
{
    struct Case {
        const char* what;
        bool due;
        std::function<void(clsPrSCSSMat&)> set;
        std::vector<std::string> accounts;  // none: "No Entry Found"
    };
    // An empty string gives a default date, which leaves that end of the range open. The returned
    // setter keeps the pointers and not the text, so the arguments must outlive it, as string
    // literals do.
    auto range = [](const char* from, const char* upto) {
        return [=](clsPrSCSSMat& r) {
            r.dStartDate = *from ? scssDmy(from) : dao::Date();
            r.dEndDate = *upto ? scssDmy(upto) : dao::Date();
        };
    };
    // Accounts come in subscriber order, not by day: 12 (Anil Mehta, 09/07/2024) stands before 40
    // (Chetan Das, 14/05/2024). For closed accounts the range is held against the closing day, so
    // a start of 01/04/2023 leaves out the account closed on 31/03/2023 by one day.
    const std::vector<Case> cases = {
        {"maturing in 2024", true, range("01/01/2024", "31/12/2024"), {"12", "40"}},
        {"only an upto day", true, range("", "31/03/2025"), {"12", "40", "302"}},
        // Closed on 10/06/2023, though it was to mature on 04/04/2024.
        {"closed in 2023", false, range("01/04/2023", "31/12/2023"), {"1005"}},
        {"closed in 2024", false, range("01/01/2024", "31/12/2024"), {}},
        {"one family", true, [](clsPrSCSSMat& r) { r.nFmly = 8; }, {"30"}},
        {"one subscriber", true, [](clsPrSCSSMat& r) { r.nIndv = 3; }, {"302"}},
    };
    gbGroupMode = true;
    for (const Case& c : cases) {
        const auto pages = kd::reporttest::printPages(layouts_, list(c.due, c.set));
        // An empty expectation means the message must appear. Every other case must print its
        // accounts and leave the answer count at zero.
        if (c.accounts.empty()) {
            expectNoEntryFound(pages, c.what);
            continue;
        }
        // 720 is where the layout prints the serial number and 3720 the account number; both must
        // follow the layout if its columns move.
        EXPECT_EQ(numberedCells(pages, 720, 3720), c.accounts) << c.what;
        EXPECT_EQ(answers.count(), 0u) << c.what;
    }
}

TEST_F(ScssMaturityListsTest, ALetterAPageForEachSubscriberInOrderOfMaturity)
{
    gbGroupMode = true;
    // Kept in a variable so the same object can be printed a second time below, which fails if
    // rows or totals are carried over from the first run.
    auto r = letter();
    const auto pages = kd::reporttest::printPages(layouts_, r);
    kd::reporttest::expectGoldenPages(KD_SCSS_REPORT_GOLDEN_DIR, "scss_maturity_letter_subscriber", pages);
    expectPagesFit(pages, 1463);
    // By name with post, the two Anil Mehtas a letter each; 15,00,000.50
    // prints as 15,00,000 and 60,001.50 as 60,002.
    EXPECT_EQ(letters(pages),
              (Letters{{"1 | 30 | 31/01/2023 | 30/01/2028 | 10,000.00 | 10,000.00"},
                       {"1 | 301 | 12/01/2022 | 11/01/2027 | 5,00,000.00 | 5,00,000.00",
                        "2 | 9 | 02/06/2023 | 01/06/2028 | 15,00,000.00 | 15,00,000.00"},
                       {"1 | 12 | 10/07/2019 | 09/07/2024 | 60,000.00 | 60,002.00"},
                       {"1 | 40 | 15/05/2019 | 14/05/2024 | 60,000.00 | 60,000.00"},
                       {"1 | 302 | 16/03/2017 | 15/03/2025 | 10,00,000.00 | 10,00,000.00"}}));
    EXPECT_EQ(addressees(pages),
              (Lines{"Bela Rao | 3 Lake View | Jaipur", "Anil Mehta | 12 Park Street | Jaipur",
                     "Anil Mehta | 77 Ring Road | Jaipur", "Chetan Das | 9 Hill Road | Jaipur",
                     "Sunita Mehta | 12 Park Street | Jaipur"}));
    // Index 1 is Anil Mehta's letter for accounts 301 and 9, as Bela Rao's comes first. A half
    // goes to the even rupee, so 20,00,000.50 prints as 20,00,000.00.
    EXPECT_EQ(linesFrom(lines(pages), "Total :")[1], "Total : | 20,00,000.00 | 20,00,000.00");
    EXPECT_EQ(countOf(texts(pages), "(Verma Savings Agency)"), 5);
    // Printed again, the same letters.
    EXPECT_EQ(letters(kd::reporttest::printPages(layouts_, r)), letters(pages));
}

TEST_F(ScssMaturityListsTest, FamilyLettersAndTheDaysChosen)
{
    gbGroupMode = true;
    // Accounts 40 and 12 get a letter each, while 302, 301 and 9 share the MEHTA family's. That
    // makes it the third letter, index 2 in the checks below.
    const auto family = kd::reporttest::printPages(layouts_, letter([](clsPrSCSSMatInti& r) { r.bFmlyWise = true; }));
    kd::reporttest::expectGoldenPages(KD_SCSS_REPORT_GOLDEN_DIR, "scss_maturity_letter_family", family);
    // A family's letter names the member of each account, by maturity.
    EXPECT_EQ(letterAccounts(family), (Letters{{"40"}, {"12"}, {"302", "301", "9"}, {"30"}}));
    EXPECT_EQ(letters(family)[2][0], "1 | 302 | 16/03/2017 | 15/03/2025 | 10,00,000.00 | 10,00,000.00 | (Sunita Mehta)");
    // The fixture stores the second address line with a space on either side; it is expected here
    // without them.
    EXPECT_EQ(addressees(family)[2], "MEHTA | Mehta Bhawan | Park Street");

    auto range = [](const char* from, const char* upto) {
        return [=](clsPrSCSSMatInti& r) {
            r.dStartDate = *from ? scssDmy(from) : dao::Date();
            r.dEndDate = *upto ? scssDmy(upto) : dao::Date();
        };
    };
    // Account 40 matures on 14/05/2024, before the range, and 301 in 2027, after it.
    EXPECT_EQ(letterAccounts(kd::reporttest::printPages(layouts_, letter(range("01/07/2024", "31/03/2025")))),
              (Letters{{"12"}, {"302"}}));
    // With no end day, 30 (30/01/2028) and 9 (01/06/2028) remain. Account 301 matures in 2027, so
    // Anil Mehta's letter now holds one account.
    EXPECT_EQ(letterAccounts(kd::reporttest::printPages(layouts_, letter(range("01/01/2028", "")))),
              (Letters{{"30"}, {"9"}}));
    expectNoEntryFound(kd::reporttest::printPages(layouts_, letter(range("01/01/2030", "31/12/2030"))), "2030");
    // Outside the group the other agency's account too, signed "(Authorized Signature)".
    gbGroupMode = false;
    // Both of the subscriber's accounts share one letter, hence a single signature line.
    const auto chetan = kd::reporttest::printPages(layouts_, letter([](clsPrSCSSMatInti& r) { r.nIndv = 6; }));
    EXPECT_EQ(letterAccounts(chetan), (Letters{{"40", "401"}}));
    EXPECT_EQ(countOf(texts(chetan), "(Authorized Signature)"), 1);
}

TEST_F(ScssMaturityListsTest, TheLayoutsListWhatTheClassesAnswer)
{
    clsPrSCSSMat mat;
    expectReportFrame(mat, 1461);
    expectLayoutListsWhatTheClassAnswers(mat, 1461);
    // This local hides the letters() helper for the rest of the test.
    clsPrSCSSMatInti letters;
    expectReportFrame(letters, 1463);
    expectLayoutListsWhatTheClassAnswers(letters, 1463);
}

}  // namespace
}  // namespace kd::schemes::scss::testing

namespace kd::schemes::scss::testing {
namespace {

// The selection form's codes 1, 3, 4 and 5 make these reports and hand them its choices.
TEST_F(ScssMaturityListsTest, TheSelectionFormsCodesMakeTheseReports)
{
    registerForms();
    // One set of choices serves all the reports, and the checks after each take() cover the ones
    // that report uses.
    ui::ListRptChoices c;
    c.wise = ui::RptWise::Family;
    c.nFmly = 5;
    c.nIndv = 3;
    c.nBranch = 2;
    c.sAcnt = "302";
    c.dDateFrom = scssDmy("01/01/2024");
    c.dDateUpto = scssDmy("31/12/2024");

    for (const std::uint8_t code : {ui::ListRptCode::Matured, ui::ListRptCode::DueMaturity}) {
        // The flag is set to agree with the code on each pass, since the same choices are handed
        // over twice.
        c.bDueList = code == ui::ListRptCode::DueMaturity;
        auto mat = std::dynamic_pointer_cast<clsPrSCSSMat>(makeScssReport(code));
        // The cast gives null when the code makes another class, and the test stops before using
        // it. The code is a std::uint8_t, which would print as a character without the int.
        ASSERT_TRUE(mat) << int(code);
        mat->take(c);
        EXPECT_EQ(mat->bDueList, code == ui::ListRptCode::DueMaturity);
        EXPECT_TRUE(mat->bFmlyWise);
        EXPECT_EQ(mat->nFmly, 5);
        EXPECT_EQ(mat->nIndv, 3);
        EXPECT_EQ(mat->dStartDate, scssDmy("01/01/2024"));
        EXPECT_EQ(mat->dEndDate, scssDmy("31/12/2024"));
    }
    auto letters = std::dynamic_pointer_cast<clsPrSCSSMatInti>(makeScssReport(ui::ListRptCode::MatIntimation));
    ASSERT_TRUE(letters);
    letters->take(c);
    EXPECT_TRUE(letters->bFmlyWise);
    EXPECT_EQ(letters->dEndDate, scssDmy("31/12/2024"));
    auto due = std::dynamic_pointer_cast<clsPrSCSSDueIntList>(makeScssReport(ui::ListRptCode::IntDueList));
    ASSERT_TRUE(due);
    c.dDateFrom = dao::Date();
    // The due list counts to a single day, taken from the upto choice.
    due->take(c);
    EXPECT_EQ(due->wise, ui::RptWise::Family);
    EXPECT_EQ(due->nBranch, 2);
    EXPECT_EQ(due->sSCSSAcnt, "302");
    EXPECT_EQ(due->interestOn(), scssDmy("31/12/2024"));
    // An emptied "Interest On" box counts to today.
    c.dDateUpto = dao::Date();
    // The same report takes the choices again, so the earlier 31/12/2024 must give way to today,
    // 15/06/2024 in these tests.
    due->take(c);
    EXPECT_EQ(due->interestOn(), scssDmy("15/06/2024"));
}

}  // namespace
}  // namespace kd::schemes::scss::testing
