// The shipped layouts of the MIS maturity detail (1354), intimation letters
// (1358) and interest due list (1359): they offer the designer what their
// classes answer and nothing a class would print blank, and on paper no two
// cells of a printed line run into each other or past the A4 page, on every
// golden page and on a large agency's figures (long names, crores).

#include "mis_maturity_fixture.h"

#include <mis/rpt_interest_due.h>
#include <mis/rpt_maturity_detail.h>
#include <mis/rpt_maturity_letter.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::mis::testing {
namespace {

class MisMaturityLayoutsTest : public MisMaturityReportTest {};

TEST_F(MisMaturityLayoutsTest, LayoutsListExactlyWhatTheirClassesAnswer)
{
    const std::vector<std::pair<std::shared_ptr<clsMISRpt>, std::int16_t>> cases = {
        {std::make_shared<clsPrMISMat>(), 1354},
        {std::make_shared<clsPrMISMatInti>(), 1358},
        {std::make_shared<clsPrMISDueIntList>(), 1359},
    };
    for (const auto& [report, id] : cases) expectLayoutListsWhatTheClassAnswers(*report, id);
}

TEST_F(MisMaturityLayoutsTest, NoCellsOfAGoldenLineTouchOrRunOffThePage)
{
    expectGoldenPagesFit(KD_MIS_REPORT_GOLDEN_DIR,
                         {{"mis_due_maturity", 1354}, {"mis_matured", 1354},
                          {"mis_maturity_letter", 1358}, {"mis_interest_due", 1359}},
                         false);
}

TEST_F(MisMaturityLayoutsTest, ALargeAgencysFiguresFitThePage)
{
    addHolder(20, "Lakshminarayan Venkataraghavan", "Shri Lakshminarayan Venkataraghavan", 5,
              "Flat 1204, Tower B, Sunshine Heights", "01412223333", "01412224444", "9876543210");
    // id, agency, holder, branch, number, opened, passed, deposit, status, maturity, closed, paid out
    addAccount({30, 1, 20, 2, "9876543210", "02/01/2021", "02/01/2021", "9999000", 1, "01/01/2026"});
    addAccount({31, 1, 20, 1, "9876543211", "05/05/2019", "05/05/2019", "8888000", 4, "04/05/2024", "10/05/2024",
                "12345678.50"});
    gdbPos.execute("UPDATE MIS_Main SET Mat_Amt = 9999000 WHERE MIS_IdNo = 30", dao::opt::FailOnError);
    drawnUpto(30, "02/01/2022");
    addJointHolders(30, "Priyadarshini Venkat", 4, "Raghunath Venkat", 5);
    struct Case {
        const char* name;
        std::function<std::shared_ptr<clsMISRpt>()> make;
        std::vector<std::string> shown;  // cells the page must hold in full
    };
    const std::vector<Case> cases = {
        {"due maturity", [] {
             auto r = std::make_shared<clsPrMISMat>();
             r->bDueList = true;
             return r;
         }, {"Lakshminarayan Venkataraghavan", "9876543210", "99,99,000.00", "01412223333  01412224444"}},
        {"matured", [] { return std::make_shared<clsPrMISMat>(); }, {"1,23,45,678.50", "Prematured"}},
        {"letters", [] { return std::make_shared<clsPrMISMatInti>(); },
         {"Lakshminarayan Venkataraghavan", "Flat 1204, Tower B, Sunshine Heights"}},
        // 99,99,000 at 6.6 % pays 54,995 a month; 29 months drawn.
        {"interest due", [] { return std::make_shared<clsPrMISDueIntList>(); },
         {"(Priyadarshini Venkat,Raghunath Venkat)", "54,995.00", "15,94,855.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectPrintsInFull(c.make(), c.shown);
    }
    EXPECT_EQ(answers.count(), 0u);
}

}  // namespace
}  // namespace kd::schemes::mis::testing
