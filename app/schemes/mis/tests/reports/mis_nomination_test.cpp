// The nominees of MIS accounts (1352) on their shipped layout, and the form
// "frmPrMISNominee" behind it driven headless: which accounts and nominees
// print, how an account's heading and a nominee's line read, the numbering
// within an account in every copy, and what the form hands the report.

#include "mis_report_fixture.h"
#include "nominee_report_suite.h"

#include <mis/rpt_nomination.h>
#include <mis/services.h>

#include <shell/forms.h>
#include <ui/rptparams.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::mis::testing {
namespace {

using kd::schemes::rd::testing::NomineeReportFixture;
using kd::schemes::rd::testing::NomineeReportSuite;

// Where the layout prints a nominee's number, name (and first address line
// beneath), relation, end of nomination, whether in force, and the
// account's maturity date.
constexpr int kSnoX = 720, kNameX = 1180, kRelationX = 3880, kUptoX = 8580, kActiveX = 9930, kMaturityX = 9370;

struct MisNomineeScheme {
    using Fixture = MisReportTest;
    using Report = clsPrMISNominee;
    static ui::RptFormDesc formDesc() { return misNomineeFormDesc(); }
    static const std::vector<std::string>& formNames() { return misFormNames(); }
    static void registerForms() { mis::registerForms(); }
    static constexpr const char* formName = "frmPrMISNominee";
    static constexpr const char* caption = "MIS Nominee Detail";
    static constexpr const char* mainTable = "MIS_Main";
    static constexpr std::int16_t reportId = 1352;
    static constexpr int snoX = kSnoX;
};

using MisNominationTest = NomineeReportFixture<MisNomineeScheme>;

TEST_F(MisNominationTest, EveryAccountsNomineesUnderItsHeadingNumberedWithinTheAccount)
{
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, report(0));
    kd::reporttest::expectGoldenPages(KD_MIS_REPORT_GOLDEN_DIR, "mis_nomination_all", pages);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(kd::reporttest::firstCrowding(pages, 80, 11906 - 720), "");
    EXPECT_EQ(numbersAt(pages, kSnoX), (std::vector<std::string>{"1", "2", "3", "1", "1"}));
    // The nameless entry and the other scheme's nominee are no nominees of ours.
    EXPECT_EQ(column(pages, kNameX),
              (std::vector<std::string>{"Nominee", "Priya Mehta", "12 Park Street", "Ravi Mehta", "12 Park Street",
                                        "Kiran Mehta", "12 Park Street", "Asha Das", "12 Park Street", "Anil Mehta",
                                        "12 Park Street"}));
    // A relation not listed prints blank.
    EXPECT_EQ(column(pages, kRelationX), (std::vector<std::string>{"Relation", "Daughter", "Son", "Wife", "Wife", ""}));
    // An unset end (Null or the zero date) runs on.
    EXPECT_EQ(column(pages, kUptoX),
              (std::vector<std::string>{"Upto", "Till Date", "01/05/2023", "Till Date", "Till Date", "Till Date"}));
    EXPECT_EQ(column(pages, kActiveX), (std::vector<std::string>{"In Force", "Yes", "No", "Yes", "Yes", "Yes"}));
    // The running and the transferred accounts' maturity dates as stored; the
    // prematured account's closing day.
    EXPECT_EQ(column(pages, kMaturityX), (std::vector<std::string>{"11/01/2027", "10/06/2023", "04/03/2029"}));
    const auto t = texts(pages);
    for (const char* shown : {"MIS NOMINATION DETAILS", "15/06/2024", "12/01/2022  To  ", "50%", "100%", "Prematured",
                              "Transferred", "Normal", "1005", "120", "101"})
        EXPECT_GE(countOf(t, shown), 1) << shown;
    EXPECT_EQ(countOf(t, "Gopal Mehta"), 0);
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(MisNominationTest, WhichHoldersAccountsPrint)
{
    // Account 5 is the other agency's; account 8 closed on the holder's death.
    addNominee(5, 6, 1, "Mohan Das", 1, dao::Variant(dao::Null), misDmy("01/02/2023"), dao::Variant(dao::Null), 100);
    addNominee(8, 9, 1, "Uma Mehta", 4, dao::Variant(dao::Null), misDmy("01/04/2020"), misDmy("20/02/2024"), 100);
    struct Case {
        bool group;
        std::int32_t holder;
        std::vector<std::string> names;  // with each first address line; none: "No Entry Found"
        std::vector<std::string> maturity;
    };
    const std::vector<Case> cases = {
        {true, 6, {"Nominee", "Asha Das", "12 Park Street"}, {"10/06/2023"}},
        // Outside a group every agency's account prints, by account.
        {false, 6, {"Nominee", "Mohan Das", "12 Park Street", "Asha Das", "12 Park Street"}, {"31/01/2028", "10/06/2023"}},
        // The expired account's closing day, its nomination ended.
        {true, 9, {"Nominee", "Uma Mehta", "12 Park Street"}, {"20/02/2024"}},
        // The nameless entry of her matured account is no nominee.
        {true, 3, {"Nominee", "Anil Mehta", "12 Park Street"}, {"04/03/2029"}},
        // Accounts without nominees: said, and the run ends.
        {true, 4, {}, {}},
    };
    for (const Case& c : cases) {
        gbGroupMode = c.group;
        if (c.names.empty()) answers.ok();
        const auto pages = kd::reporttest::printPages(layouts_, report(c.holder));
        const std::string what = std::to_string(c.holder) + (c.group ? " in the group" : "");
        if (c.names.empty()) {
            expectNoEntryFound(pages, what);
            continue;
        }
        EXPECT_EQ(column(pages, kNameX), c.names) << what;
        EXPECT_EQ(column(pages, kMaturityX), c.maturity) << what;
        EXPECT_EQ(answers.count(), 0u) << what;
    }
}

}  // namespace
}  // namespace kd::schemes::mis::testing

namespace kd::schemes::rd::testing {
INSTANTIATE_TYPED_TEST_SUITE_P(Mis, NomineeReportSuite, kd::schemes::mis::testing::MisNomineeScheme);
}  // namespace kd::schemes::rd::testing
