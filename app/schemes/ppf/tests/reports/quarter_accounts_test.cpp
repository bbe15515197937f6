// The PPF accounts passed in a calendar quarter on their shipped layout:
// the quarter's edges, the agency of a group, the serials and the total;
// and the parameter form's checks.

#include "ppf_report_fixture.h"
#include "rd_report_test_support.h"

#include <ppf/quarter_list.h>
#include <ppf/rpt_quarter_accounts.h>

#include <ui/rptparams.h>

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::ppf::testing {
namespace {

using kd::schemes::rd::testing::billsCellTexts;

// These tests print the quarter list for accounts placed on the edges of quarters and compare
// account numbers, heading and total as exact cell texts. The added accounts sit beside those of
// the base fixture, so a quarter's expected list mixes both: for April to June 2024 it is 1012
// from the base and 1021 from here.
class PPFQtrAcntReportTest : public PPFReportTest {
protected:
    void SetUp() override
    {
        PPFReportTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it is checked here
        // before rows are added to an agency that may not be there.
        if (HasFatalFailure()) return;
        // The edges of the second quarter of 2024 (opened in the quarter before).
        addAccount(20, 1, 4, "1020", "01/03/2024", "31/03/2024", 1, "2500.50", "F-20");
        // Opened in March and passed on the last day of June: it belongs to the second quarter by
        // its passing date, and a range that left out its last day would lose it.
        addAccount(21, 1, 2, "1021", "25/03/2024", "30/06/2024", 1, "12345", "F-21");
        // The reverse case, opened on the last day of June and passed a day later, so it falls in
        // the third quarter.
        addAccount(22, 1, 3, "1022", "30/06/2024", "01/07/2024", 1, "500");
    }
    std::shared_ptr<clsPrPPFQtrAcnt> report(std::uint8_t qtr, std::int16_t year)
    {
        auto r = std::make_shared<clsPrPPFQtrAcnt>();
        r->bytQtrNo = qtr;
        r->iYear = year;
        return r;
    }
};

TEST_F(PPFQtrAcntReportTest, SecondQuarterInOrderOfPassingWithItsTotal)
{
    gbGroupMode = true;
    auto r = report(2, 2024);
    // Two copies are asked for and give two pages, which lets the test see whether serials and
    // totals start afresh with the second copy.
    r->oRptPrintParams()->iCopies = 2;
    const auto pages = kd::reporttest::printPages(layouts_, r);
    kd::reporttest::expectGoldenPages(KD_PPF_REPORT_GOLDEN_DIR, "ppf_quarter_accounts", pages);
    ASSERT_EQ(pages.size(), 2u);
    // Each copy numbers from 1 and totals the same.
    for (const auto& page : pages) {
        // Each page is read on its own, so the counts below are per copy and not for the whole
        // print.
        const auto texts = billsCellTexts({page});
        // 1012 was passed on 01/06/2024 and 1021 on 30/06/2024, which gives this order.
        EXPECT_EQ(accountsPrinted(texts), (std::vector<std::string>{"1012", "1021"}));
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "Apr - Jun2024"), 1);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "12,345.00"), 1);
        // 1,000 of account 1012 plus 12,345 of account 1021.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "13,345.00"), 1);
        // The serial of the second account. Numbering that ran on over the copies would show 3 and
        // 4 on the second page.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "2"), 1);
    }
}

TEST_F(PPFQtrAcntReportTest, WhichAccountsPrint)
{
    struct Case {
        bool group;
        std::uint8_t qtr;
        std::int16_t year;
        std::vector<std::string> accounts;
        std::string total;
    };
    // The first two cases differ in group mode alone: account 1014, passed on 10/02/2024 by the
    // other agency, joins the list ahead of 1020 and lifts the total from 2,500.50 to 3,500.50.
    const std::vector<Case> cases = {
        {true, 1, 2024, {"1020"}, "2,500.50"},             // another agency's and an unpassed account stay out
        {false, 1, 2024, {"1014", "1020"}, "3,500.50"},    // outside a group every account
        {true, 3, 2024, {"1022"}, "500.00"},                // passed on the first day of the next quarter
        {true, 2, 2020, {"1010"}, "1,000.00"},
        {true, 2, 2023, {}, ""},                            // opened 2023 but passed in the third quarter
        {true, 4, 2024, {}, ""},
    };
    for (const Case& c : cases) {
        gbGroupMode = c.group;
        // No reply is queued here, since even a quarter without accounts is expected to raise no
        // message.
        answers.clear();
        const auto pages = kd::reporttest::printPages(layouts_, report(c.qtr, c.year));
        const auto texts = billsCellTexts(pages);
        EXPECT_EQ(accountsPrinted(texts), c.accounts) << int(c.qtr) << "/" << c.year << " group " << c.group;
        if (!c.total.empty()) {
            // With a single account its amount and the total are the same text, so two cells
            // match; with two accounts only the total does.
            EXPECT_EQ(std::count(texts.begin(), texts.end(), c.total), c.accounts.size() == 1 ? 2 : 1);
        }
        EXPECT_EQ(answers.count(), 0u) << "an empty quarter says nothing";
    }
}

TEST_F(PPFQtrAcntReportTest, PrintsToPdf)
{
    const std::string pdf =
        kd::reporttest::printToPdf(layouts_, report(2, 2024), layouts_.folder(), "ppf_quarter_accounts_1223");
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(kd::reporttest::pdfPageCount(pdf), 1);
}

// A plain TEST, because the days and the heading are worked out from the two arguments without an
// agency.
TEST(PPFQuarterListTest, DaysAndHeadings)
{
    struct Case {
        std::uint8_t qtr;
        int year;
        const char* first;
        const char* last;
        const char* heading;
    };
    // A quarter number outside 1 to 4, here 9, is treated as the fourth. The heading joins the
    // months and the year without a space.
    for (const Case& c : {Case{1, 2024, "01/01/2024", "31/03/2024", "Jan - Mar2024"},
                          Case{2, 2024, "01/04/2024", "30/06/2024", "Apr - Jun2024"},
                          Case{3, 1950, "01/07/1950", "30/09/1950", "Jul - Sep1950"},
                          Case{4, 2023, "01/10/2023", "31/12/2023", "Oct - Dec2023"},
                          Case{9, 2023, "01/10/2023", "31/12/2023", "Oct - Dec2023"}}) {
        const auto [first, last] = PPFQuarterDays(c.qtr, c.year);
        EXPECT_EQ(first.toDmy(), c.first) << int(c.qtr);
        EXPECT_EQ(last.toDmy(), c.last) << int(c.qtr);
        EXPECT_EQ(PPFQuarterHeading(c.qtr, c.year), c.heading);
    }
}

// The parameter form is driven through its controls, and the recording engine shows whether OK led
// to a print or to a message.
class PPFQtrAcntFormTest : public PPFReportTest {
protected:
    void TearDown() override
    {
        // The form is closed while the agency beneath it is still up.
        form.reset();
        PPFReportTest::TearDown();
    }
    std::shared_ptr<kd::schemes::rd::testing::RdFormEngine> engine =
        std::make_shared<kd::schemes::rd::testing::RdFormEngine>();
    std::unique_ptr<ui::frmRptParams> form;
};

TEST_F(PPFQtrAcntFormTest, ChecksTheQuarterAndTheYearBeforePrinting)
{
    form = kd::schemes::rd::testing::openShownRptForm(ppfQtrAcntFormDesc(), startPPFQtrAcnt, engine);
    auto* year = qobject_cast<QLineEdit*>(form->control("MhIntInputYear"));
    auto* quarter = qobject_cast<QComboBox*>(form->control("cmbQuarters"));
    // qobject_cast gives null for a control of another type, so both are asserted before they are
    // used.
    ASSERT_NE(year, nullptr);
    ASSERT_NE(quarter, nullptr);
    // The fixture pins the clock to 3 June 2024, so this does not depend on the day the test runs.
    EXPECT_EQ(year->text(), "2024");  // the clock's year
    EXPECT_EQ(quarter->currentText(), "");

    struct Case {
        const char* quarter;
        const char* year;
        const char* message;  // "": printed
        int qtrNo;
    };
    // 1949 and 1950 mark the lower edge of the accepted years, 9999 and 10000 the upper. Text that
    // is no number and a number too big for an int get the same message as a year out of range.
    for (const Case& c : {Case{"", "2024", "Please Select The Quarter.", 0},
                          Case{"July - Sept", "1949", "Please Select Valid Year.", 0},
                          Case{"July - Sept", "19x0", "Please Select Valid Year.", 0},
                          Case{"July - Sept", "1950", "", 3}, Case{"Oct - Dec", "2024", "", 4},
                          Case{"Oct - Dec", "9999", "", 4},
                          // Past the calendar's last year; 40000 would wrap in a 16-bit year.
                          Case{"April - June", "10000", "Please Select Valid Year.", 0},
                          Case{"April - June", "40000", "Please Select Valid Year.", 0},
                          Case{"April - June", "99999999999", "Please Select Valid Year.", 0},
                          Case{"Jan - March", "2031", "", 1}}) {
        answers.clear();
        answers.ok();
        // One form serves all the cases, so earlier prints are cleared; otherwise front() would be
        // the report of a previous round.
        engine->clearPrints();
        quarter->setCurrentText(c.quarter);
        year->setText(c.year);
        form->cmdOk->click();
        // An empty message marks a case that has to print.
        if (*c.message) {
            ASSERT_EQ(answers.count(), 1u) << c.quarter << " " << c.year;
            EXPECT_EQ(answers.last().text, c.message);
            EXPECT_EQ(answers.last().style, widgets::msgbox::OKOnly | widgets::msgbox::Information);
            EXPECT_TRUE(engine->printed.empty());
        } else {
            ASSERT_EQ(engine->printed.size(), 1u) << c.quarter << " " << c.year;
            auto r = std::dynamic_pointer_cast<clsPrPPFQtrAcnt>(engine->printed.front());
            EXPECT_EQ(r->bytQtrNo, c.qtrNo);
            // The year reaches the report as a 16-bit number, so it is compared with what was
            // typed.
            EXPECT_EQ(r->iYear, std::stoi(c.year));
            EXPECT_EQ(engine->ids.front().nRptID, 1223);
            // The quarter's days are worked out even for the last year there is.
            EXPECT_NO_THROW(kd::reporttest::printPages(layouts_, r)) << c.year;
        }
    }
}

}  // namespace
}  // namespace kd::schemes::ppf::testing
