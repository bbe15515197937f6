// The shipped TD layouts on paper: no two cells of a printed line run into
// each other and none runs past the printable width of the A4 page, on every
// golden page and on a large agency's figures (long names, crores). Each
// report also goes through the PDF output, kept (KD_KEEP_PDF_DIR) for a look.

#include "td_maturity_fixture.h"

#include <td/rpt_holder_list.h>
#include <td/rpt_interest_due.h>
#include <td/rpt_interest_withdrawals.h>
#include <td/rpt_maturity_detail.h>
#include <td/rpt_maturity_letter.h>
#include <td/rpt_nomination.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::td::testing {
namespace {

using kd::schemes::rd::testing::kFitCharTwips;
using kd::schemes::rd::testing::kFitRightEdge;

class TdLayoutFitTest : public TdReportTest {};

TEST_F(TdLayoutFitTest, NoCellsOfAGoldenLineTouchOrRunOffThePage)
{
    // Each golden file by the report it holds.
    const std::vector<std::pair<std::string, std::int16_t>> reports = {
        {"td_holder_list", 1301},  {"td_nomination", 1302},      {"td_interest_withdrawals", 1303},
        {"td_due_maturity", 1304}, {"td_withdrawn", 1304},       {"td_maturity_letter", 1308},
        {"td_interest_due", 1309},
    };
    expectGoldenPagesFit(KD_TD_REPORT_GOLDEN_DIR, reports, true);
}

TEST(TdLayoutFitCheck, FindsCellsThatTouchOrRunOffThePage)
{
    struct Case {
        std::vector<std::string> page;
        std::string found;
    };
    const std::vector<Case> cases = {
        {{"720,0 1005", "1000,0 Chetan Das"}, "page 1 line 0: \"1005\" at 720 runs into \"Chetan Das\" at 1000"},
        {{"720,0 1005", "1100,0 Chetan Das"}, ""},
        {{"720,0 1005", "720,200 Chetan Das"}, ""},       // different lines
        {{"720,0 1005", "900,0 ", "1100,0 Chetan"}, ""},  // a blank cell takes no room
        {{"1100,0 Chetan", "720,0 1005 "}, ""},           // drawn out of order, trailing blank
        {{"1000,0 Chetan", "720,0 1005"}, "page 1 line 0: \"1005\" at 720 runs into \"Chetan\" at 1000"},
        {{"10220,0 12,34,567.00"}, ""},                   // twelve characters end at 11180
        {{"10240,0 12,34,567.00"}, "page 1 line 0: \"12,34,567.00\" at 10240 runs past 11186"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kd::reporttest::firstCrowding({c.page}, kFitCharTwips, kFitRightEdge), c.found) << c.page.front();
}

class TdLargeAgencyPagesTest : public TdMaturityReportTest {
protected:
    void SetUp() override
    {
        TdMaturityReportTest::SetUp();
        if (HasFatalFailure()) return;
        addHolder(20, "Lakshminarayan Venkataraghavan", "Shri Lakshminarayan Venkataraghavan", 5,
                  "Flat 1204, Tower B, Sunshine Heights", "01412223333", "01412224444", "9876543210");
        addAccount({30, 1, 20, 2, "9876543210", "02/01/2021", "02/01/2021", "9999999.99", 5, 1, "01/01/2026", "",
                    "02/01/2024"});
        addAccount({31, 1, 20, 1, "9876543211", "05/05/2019", "05/05/2019", "8888888", 5, 3, "05/05/2024",
                    "12345678.50"});
        addWithdrawal(30, 50, "02/01/2022", "705432.10");
        addWithdrawal(30, 51, "02/01/2023", "705432.10");
        gdbPos.execute("UPDATE FD_Main SET Mat_IntBal = 4321098.77 WHERE FD_IdNo = 30", dao::opt::FailOnError);
    }
};

TEST_F(TdLargeAgencyPagesTest, EveryReportFitsItsPageAndPrintsToPdf)
{
    struct Case {
        const char* name;
        std::function<std::shared_ptr<clsFDRpt>()> make;
        std::vector<std::string> shown;  // cells the page must hold in full
    };
    const std::vector<Case> cases = {
        {"td_holder_list", [] {
             auto r = std::make_shared<clsPrFDAcnt>();
             r->bAddr = true;
             return r;
         }, {"Lakshminarayan Venkataraghavan", "9876543210", "99,99,999.99", "1,88,88,887.99"}},
        {"td_holder_list_family", [] {
             auto r = std::make_shared<clsPrFDAcnt>();
             r->bAddr = true;
             r->bFmlyWise = true;
             return r;
         }, {"Family : MEHTA", "Lakshminarayan Venkataraghavan"}},
        {"td_nomination", [] { return std::make_shared<clsPrFDNominee>(); }, {"Kiran Mehta"}},
        {"td_interest_withdrawals", [] { return std::make_shared<clsPrFDLedger>(); },
         {"Lakshminarayan Venkataraghavan", "14,10,864.20"}},
        {"td_due_maturity", [] {
             auto r = std::make_shared<clsPrFDMat>();
             r->bDueList = true;
             return r;
         }, {"Subscriber : Lakshminarayan Venkataraghavan", "1,43,21,099.00"}},
        {"td_withdrawn", [] { return std::make_shared<clsPrFDMat>(); }, {"1,23,45,678.00"}},
        {"td_maturity_letter", [] { return std::make_shared<clsPrFDMatInti>(); },
         {"Lakshminarayan Venkataraghavan", "1,43,21,099.00"}},
        {"td_interest_due", [] {
             auto r = std::make_shared<clsPrFDIntDueList>();
             r->dDateUpto = tdDmy("05/04/2025");
             return r;
         }, {"Lakshminarayan Venkataraghavan"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectPrintsInFull(c.make(), c.shown);
        const std::string pdf = kd::reporttest::printToPdf(layouts_, c.make(), layouts_.folder() + "/pdf", c.name);
        ASSERT_FALSE(pdf.empty());
        // The page breaks differ: the printer measures the type itself.
        EXPECT_GE(kd::reporttest::pdfPageCount(pdf), 1);
    }
    answers.clear();
}

}  // namespace
}  // namespace kd::schemes::td::testing
