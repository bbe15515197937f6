// What every MIS report class shares: its report number, the agency's
// header fields before its own, items found whatever their case, blank for
// an item it does not know, no item that asks for confirmation; and the
// joint holders' names of an account.

#include "mis_report_fixture.h"

#include <mis/rpt_holder_list.h>
#include <mis/rpt_interest_due.h>
#include <mis/rpt_ledger.h>
#include <mis/rpt_maturity_detail.h>
#include <mis/rpt_maturity_letter.h>

#include <quillon/rpt_model.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::mis::testing {
namespace {

class MisRptFrameTest : public MisReportTest {};

TEST_F(MisRptFrameTest, EachClassKnowsItsReportAndTheAgencysHeading)
{
    struct Case {
        std::shared_ptr<clsMISRpt> report;
        std::int16_t id;
        const char* item;  // one of its own, in mixed case
        const char* shown;
    };
    const std::vector<Case> cases = {
        {std::make_shared<clsPrMISAcnt>(), 1351, "RptName", "MIS Account Detail"},
        {std::make_shared<clsPrMISLedger>(), 1353, " rptDate ", "15/06/2024"},
        {std::make_shared<clsPrMISMat>(), 1354, "RptName", " Maturity List "},
        {std::make_shared<clsPrMISMatInti>(), 1358, "(AgentName)", "(Authorized Signature)"},
        {std::make_shared<clsPrMISDueIntList>(), 1359, "rptdate", "15/06/2024"},
    };
    for (const Case& c : cases) {
        expectReportFrame(*c.report, c.id);
        const dao::Variant own = c.report->Token(c.item);
        EXPECT_EQ(own.isDate() ? own.toDate().toDmy() : own.toString(), c.shown) << c.id;
    }
}

TEST_F(MisRptFrameTest, TheJointHoldersNamesOfAnAccount)
{
    struct Case {
        std::int32_t account;
        dao::Variant first, second;
        const char* names;
    };
    const dao::Variant none{dao::Null};
    const std::vector<Case> cases = {
        {101, none, std::string("Kiran Mehta"), "Kiran Mehta"},
        {102, std::string("Bela Rao"), none, "Bela Rao"},
        {103, std::string(" Priya Mehta "), std::string(" Ravi Mehta "), "Priya Mehta,Ravi Mehta"},
        {104, std::string(""), std::string("Ravi Mehta"), "Ravi Mehta"},
        // A second name of blanks adds no lone comma.
        {105, std::string("Asha"), std::string("   "), "Asha"},
        {106, std::string("Asha"), std::string(""), "Asha"},
    };
    for (const Case& c : cases) addJointHolders(c.account, c.first, 0, c.second, 0);
    for (const Case& c : cases) EXPECT_EQ(misJointNames(c.account), c.names) << c.account;
    // None for the account, or only another scheme's under its number.
    SchemeReportTest::addJointHolders(7, 107, std::string("Gopal Mehta"), 5, none, 0);
    EXPECT_EQ(misJointNames(107), "");
    EXPECT_EQ(misJointNames(108), "");
    // A run reads them all at once: the same names, none of another scheme.
    const auto all = misAllJointNames();
    for (const Case& c : cases) {
        const auto it = all.find(c.account);
        ASSERT_NE(it, all.end()) << c.account;
        EXPECT_EQ(it->second, c.names) << c.account;
    }
    EXPECT_FALSE(all.contains(107));
    EXPECT_FALSE(all.contains(108));
}

}  // namespace
}  // namespace kd::schemes::mis::testing
