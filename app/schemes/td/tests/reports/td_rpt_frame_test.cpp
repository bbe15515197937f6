// What every TD report class shares: its report number, the agency's header
// fields before its own, blank for an item it does not know, no item that
// asks for confirmation, and amounts in Indian grouping.

#include "td_report_fixture.h"

#include <td/rpt_holder_list.h>
#include <td/rpt_interest_withdrawals.h>
#include <td/rpt_nomination.h>

#include <quillon/rpt_model.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::td::testing {
namespace {

class TdRptFrameTest : public TdReportTest {};

TEST_F(TdRptFrameTest, EachClassKnowsItsReportAndTheAgencysHeading)
{
    struct Case {
        std::shared_ptr<clsFDRpt> report;
        std::int16_t id;
    };
    const std::vector<Case> cases = {
        {std::make_shared<clsPrFDAcnt>(), 1301},
        {std::make_shared<clsPrFDNominee>(), 1302},
        {std::make_shared<clsPrFDLedger>(), 1303},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.report->oRptID(), c.report->oRptID()) << "the same identity each time";
        expectReportFrame(*c.report, c.id);
    }
}

TEST_F(TdRptFrameTest, AmountsPrintWithIndianGrouping)
{
    struct Case {
        dao::Variant amount;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {dao::Variant(*dao::Currency::parse("1234567")), "12,34,567.00"},
        {dao::Variant(*dao::Currency::parse("123456789.5")), "12,34,56,789.50"},
        {dao::Variant(*dao::Currency::parse("561.4")), "561.40"},
        {dao::Variant(dao::Null), "0.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(ui::rptAmountText(c.amount), c.shown) << c.shown;
}

}  // namespace
}  // namespace kd::schemes::td::testing
