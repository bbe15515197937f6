// Every shipped TD layout offers the designer what its class answers, and
// nothing the class would print blank.

#include "td_report_fixture.h"

#include <td/rpt_holder_list.h>
#include <td/rpt_interest_due.h>
#include <td/rpt_interest_withdrawals.h>
#include <td/rpt_maturity_detail.h>
#include <td/rpt_maturity_letter.h>
#include <td/rpt_nomination.h>

#include <kd/data/rptfields.h>

#include <dao/text.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kd::schemes::td::testing {
namespace {

class TdLayoutTokensTest : public TdReportTest {};

TEST_F(TdLayoutTokensTest, LayoutsListExactlyWhatTheirClassesAnswer)
{
    struct Case {
        std::shared_ptr<clsFDRpt> report;
        std::int16_t id;
    };
    const std::vector<Case> cases = {
        {std::make_shared<clsPrFDAcnt>(), 1301},
        {std::make_shared<clsPrFDNominee>(), 1302},
        {std::make_shared<clsPrFDLedger>(), 1303},
        {std::make_shared<clsPrFDMat>(), 1304},
        {std::make_shared<clsPrFDMatInti>(), 1308},
        {std::make_shared<clsPrFDIntDueList>(), 1309},
    };
    for (const Case& c : cases) {
        std::set<std::string> answered;
        for (const quillon::RptDescToken& t : c.report->Description().tokens) answered.insert(dao::upper(t.token));
        std::set<std::string> listed, placed;
        for (const auto& [table, into] : {std::pair{"RptFieldList", &listed}, std::pair{"RptFields", &placed}}) {
            dao::Recordset r = layouts_.main()->oReportDb().openRecordset(
                std::string("SELECT Fld_Text FROM ") + table + " WHERE Rpt_ID = ? AND Fld_Type = 1003",
                dao::RecordsetType::Snapshot, dao::opt::None, {c.id});
            for (; !r.eof(); r.moveNext()) into->insert(dao::upper(r.value("Fld_Text").toString()));
        }
        ASSERT_FALSE(listed.empty()) << c.id << " has no layout";
        ASSERT_FALSE(placed.empty()) << c.id << " places no item";
        for (const std::string& t : answered) EXPECT_TRUE(listed.count(t)) << c.id << " does not list " << t;
        for (const std::set<std::string>* names : {&listed, &placed}) {
            for (const std::string& t : *names) {
                dao::Variant common;
                const bool frame = t == "RPTDATE" || t == "RECNO" || data::modComnNscL::GetCommonRptField(t, common);
                EXPECT_TRUE(frame || answered.count(t)) << c.id << " has " << t << " that nothing answers";
            }
        }
    }
}

}  // namespace
}  // namespace kd::schemes::td::testing
