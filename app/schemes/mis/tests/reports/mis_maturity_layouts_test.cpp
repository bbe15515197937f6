// The shipped layouts of the MIS maturity detail (1354), intimation letters
// (1358) and interest due list (1359) offer the designer what their classes
// answer, and nothing a class would print blank.

#include "mis_report_fixture.h"

#include <mis/rpt_interest_due.h>
#include <mis/rpt_maturity_detail.h>
#include <mis/rpt_maturity_letter.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kd::schemes::mis::testing {
namespace {

class MisMaturityLayoutsTest : public MisReportTest {};

TEST_F(MisMaturityLayoutsTest, LayoutsListExactlyWhatTheirClassesAnswer)
{
    const std::vector<std::pair<std::shared_ptr<clsMISRpt>, std::int16_t>> cases = {
        {std::make_shared<clsPrMISMat>(), kRptMISMat},
        {std::make_shared<clsPrMISMatInti>(), kRptMISMatInti},
        {std::make_shared<clsPrMISDueIntList>(), kRptMISDueIntList},
    };
    for (const auto& [report, id] : cases) expectLayoutListsWhatTheClassAnswers(*report, id);
}

}  // namespace
}  // namespace kd::schemes::mis::testing
