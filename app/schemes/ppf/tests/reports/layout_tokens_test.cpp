// Every shipped PPF layout offers the designer what its class answers, and
// nothing the class would print blank.

#include "ppf_report_fixture.h"

#include <ppf/rpt_challan.h>
#include <ppf/rpt_daily_statement.h>
#include <ppf/rpt_default.h>
#include <ppf/rpt_finyear.h>
#include <ppf/rpt_forms.h>
#include <ppf/rpt_holder_list.h>
#include <ppf/rpt_ledger.h>
#include <ppf/rpt_loan_maturity.h>
#include <ppf/rpt_nomination.h>
#include <ppf/rpt_quarter_accounts.h>

#include <ui/rptfields.h>

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kd::schemes::ppf::testing {
namespace {

// The string is taken by value, so the caller's token stays as it was and the changed copy is
// returned. The cast to unsigned char is needed because std::toupper is undefined for negative
// values, which a plain char can hold.
std::string layoutTokUpper(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

class PPFLayoutTokensTest : public PPFReportTest {};

TEST_F(PPFLayoutTokensTest, LayoutsListExactlyWhatTheirClassesAnswer)
{
    struct Case {
        std::shared_ptr<ui::clsSchemeRpt> report;
        // Report numbers whose field lists are pooled for the class. Two or more numbers are
        // judged together: a token of clsPrPPFDefault passes when either 1211 or 1212 lists it.
        std::vector<std::int16_t> ids;
        std::set<std::string> ownLookup;  // names the class's own GetFldValue answers before its tokens
    };
    const std::vector<Case> cases = {
        {std::make_shared<clsPrPPFNomination>(), {1201}},
        {std::make_shared<clsPrPPFAccount>(), {1202}},
        {std::make_shared<clsPrPPFFnYrDtl>(), {1203}},
        {std::make_shared<clsPrPPFLoan>(), {1204}},
        {std::make_shared<clsPrPPFMatDetail>(), {1205}},
        {std::make_shared<clsPrPPFLedger>(), {1206}},
        {std::make_shared<clsPrPPFChalan>(), {1210}, {"AGENTNAME1", "AGENTNAME2", "AGNTCODE", "AGNTCODE1", "AGNTCODE2"}},
        {std::make_shared<clsPrPPFDefault>(), {1211, 1212}},
        {std::make_shared<clsPrPPFIntCalDtl>(), {1214}},
        {std::make_shared<clsPrPPFMatInti>(), {1215}},
        {std::make_shared<clsPrPPFForms>(), {1216, 1217, 1218, 1219, 1220, 1221}},
        {std::make_shared<clsPrPPFDailyStmt>(), {1222}},
        {std::make_shared<clsPrPPFQtrAcnt>(), {1223}},
    };
    for (const Case& c : cases) {
        std::set<std::string> answered;
        // Both sides go through layoutTokUpper, so a token written in another case in the layout
        // still matches the one the class declares. The sets also fold repeated tokens into one.
        for (const quillon::RptDescToken& t : c.report->Description().tokens) answered.insert(layoutTokUpper(t.token));
        std::set<std::string> listed;
        for (std::int16_t id : c.ids) {
            dao::Recordset r = layouts_.main()->oReportDb().openRecordset(
                "SELECT Fld_Text FROM RptFieldList WHERE Rpt_ID = ?", dao::RecordsetType::Snapshot, dao::opt::None,
                {id});
            for (; !r.eof(); r.moveNext()) listed.insert(layoutTokUpper(r.value("Fld_Text").toString()));
        }
        for (const std::string& t : answered) EXPECT_TRUE(listed.count(t)) << c.ids.front() << " does not list " << t;
        // The reverse check: a listed name must be answered by the report frame (RPTDATE, RECNO or
        // the common lookup), by the class's tokens or by its own lookup. AGNTCODE in report 1210,
        // for example, may pass through ownLookup alone. The value put into common is not looked
        // at, since what counts is whether the name is known.
        for (const std::string& t : listed) {
            dao::Variant common;
            const bool frame = t == "RPTDATE" || t == "RECNO" || ui::modComnNscL::GetCommonRptField(t, common);
            EXPECT_TRUE(frame || answered.count(t) || c.ownLookup.count(t)) << c.ids.front() << " lists " << t << " that nothing answers";
        }
    }
}

}  // namespace
}  // namespace kd::schemes::ppf::testing
