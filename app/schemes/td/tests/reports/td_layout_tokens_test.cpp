// Every shipped TD layout offers the designer what its class answers, and
// nothing the class would print blank.

#include "td_report_fixture.h"

#include <td/rpt_holder_list.h>
#include <td/rpt_interest_due.h>
#include <td/rpt_interest_withdrawals.h>
#include <td/rpt_maturity_detail.h>
#include <td/rpt_maturity_letter.h>
#include <td/rpt_nomination.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::td::testing {
namespace {

// Pairs each report class with its layout number and checks through the shared fixture that the
// layout's list of items and the class's answers agree in both directions.
class TdLayoutTokensTest : public TdReportTest {};

TEST_F(TdLayoutTokensTest, LayoutsListExactlyWhatTheirClassesAnswer)
{
    struct Case {
        std::shared_ptr<clsFDRpt> report;
        std::int16_t id;
    };
    // A layout is checked only if it has a row here, so a new report needs its own. The class
    // behind 1304 serves two lists but needs one row.
    const std::vector<Case> cases = {
        {std::make_shared<clsPrFDAcnt>(), 1301},
        {std::make_shared<clsPrFDNominee>(), 1302},
        {std::make_shared<clsPrFDLedger>(), 1303},
        {std::make_shared<clsPrFDMat>(), 1304},
        {std::make_shared<clsPrFDMatInti>(), 1308},
        {std::make_shared<clsPrFDIntDueList>(), 1309},
    };
    for (const Case& c : cases) expectLayoutListsWhatTheClassAnswers(*c.report, c.id);
}

}  // namespace
}  // namespace kd::schemes::td::testing
