// The nominees of SCSS accounts (1459) on their shipped layout, and the form
// "frmPrSCSSNominee" behind it driven headless: which accounts and nominees
// print, how an account's heading and a nominee's line read, the numbering
// within an account in every copy, nothing to print said and not printed,
// and what the form hands the report.

#include "scss_report_fixture.h"
#include "nominee_report_suite.h"

#include <scss/rpt_nomination.h>
#include <scss/services.h>

#include <shell/forms.h>
#include <ui/rptparams.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::scss::testing {
namespace {

using Cells = std::vector<std::string>;

// Where the layout prints a nominee's number, name (and first address line
// beneath), relation, end of nomination, whether active, and the account's
// maturity date.
constexpr int kNomSnoX = 720, kNomNameX = 1220, kNomRelationX = 3820, kNomUptoX = 8580, kNomActiveX = 9930,
              kNomMaturityX = 9370;

struct ScssNomineeScheme {
    using Fixture = ScssReportTest;
    using Report = clsPrSCSSNominee;
    static ui::RptFormDesc formDesc() { return scssNomineeFormDesc(); }
    static const std::vector<std::string>& formNames() { return scssFormNames(); }
    static void registerForms() { scss::registerForms(); }
    static constexpr const char* formName = "frmPrSCSSNominee";
    static constexpr const char* caption = "Senior Citizen Nominees";
    static constexpr const char* mainTable = "SCSS_MAIN";
    static constexpr std::int16_t reportId = 1459;
    static constexpr int snoX = kNomSnoX;
};

using ScssNominationTest = kd::schemes::rd::testing::NomineeReportFixture<ScssNomineeScheme>;

TEST_F(ScssNominationTest, EveryAccountsNomineesUnderItsHeadingNumberedWithinTheAccount)
{
    addNominee(40000, 3, 1, "Anil Mehta", 1, dao::Variant(dao::Null), scssDmy("05/03/2024"), dao::Variant(dao::Null),
               100);
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, report(0));
    kd::reporttest::expectGoldenPages(KD_SCSS_REPORT_GOLDEN_DIR, "scss_nomination_all", pages);
    ASSERT_EQ(pages.size(), 1u);
    expectPagesFit(pages, 1459);
    EXPECT_EQ(numbersAt(pages, kNomSnoX), (Cells{"1", "2", "3", "1", "1", "1"}));
    // The other scheme's nominee is no nominee of ours.
    EXPECT_EQ(cells(pages, kNomNameX, "Nominee's Name"),
              (Cells{"Priya Mehta", "12 Park Street", "Ravi Mehta", "12 Park Street", "Kiran Mehta", "12 Park Street",
                     "Anil Mehta", "12 Park Street", "Asha Das", "12 Park Street", "Anil Mehta", "12 Park Street"}));
    // A relation not listed prints blank.
    EXPECT_EQ(cells(pages, kNomRelationX, "Relation"), (Cells{"Daughter", "Son", "Son", "", "Wife", "Father"}));
    // An unset end (Null or the zero date) runs on.
    EXPECT_EQ(cells(pages, kNomUptoX, "Till"),
              (Cells{"Till Date", "01/05/2023", "Till Date", "Till Date", "Till Date", "Till Date"}));
    EXPECT_EQ(cells(pages, kNomActiveX, "Active"), (Cells{"Yes", "No", "Yes", "Yes", "Yes", "Yes"}));
    // The running, extended and transferred accounts' maturity dates as
    // stored (the day before the anniversary); the prematured account's
    // closing day, not its maturity 04/04/2024.
    EXPECT_EQ(column(pages, kNomMaturityX), (Cells{"11/01/2027", "15/03/2025", "10/06/2023", "04/03/2029"}));
    const auto t = texts(pages);
    for (const char* shown : {"15/06/2024", "12/01/2022  To  ", "50%", "100%", "Prematured", "Transferred", "Normal",
                              "1005", "120", "301", "302", "Anil Mehta", "Chetan Das", "Sunita Mehta"})
        EXPECT_GE(countOf(t, shown), 1) << shown;
    EXPECT_EQ(countOf(t, "Gopal Mehta"), 0);
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(ScssNominationTest, WhichHoldersAccountsPrint)
{
    // Account 5 is the other agency's; account 7 matured.
    addNominee(5, 6, 1, "Mohan Das", 5, dao::Variant(dao::Null), scssDmy("01/02/2023"), dao::Variant(dao::Null), 100);
    addNominee(7, 9, 1, "Uma Mehta", 4, dao::Variant(dao::Null), scssDmy("01/04/2018"), scssDmy("31/03/2023"), 100);
    // A second account of Anil Mehta (2) with three nominees of its own.
    for (int n = 1; n <= 3; ++n)
        addNominee(3, 2, n, "Nominee " + std::to_string(n), 5, dao::Variant(dao::Null), scssDmy("02/06/2021"),
                   dao::Variant(dao::Null), n == 1 ? 34 : 33);
    struct Case {
        bool group;
        std::int32_t holder;
        Cells names;  // with each first address line; none: "No Entry Found"
        Cells maturity;
        Cells numbers;
    };
    const std::vector<Case> cases = {
        {true, 6, {"Asha Das", "12 Park Street"}, {"10/06/2023"}, {"1"}},
        // Outside a group every agency's account prints, by account.
        {false, 6, {"Mohan Das", "12 Park Street", "Asha Das", "12 Park Street"}, {"31/01/2028", "10/06/2023"},
         {"1", "1"}},
        // The matured account's closing day, its nomination ended.
        {true, 9, {"Uma Mehta", "12 Park Street"}, {"31/03/2023"}, {"1"}},
        // Two accounts of three nominees each, each numbered from 1.
        {true, 2,
         {"Priya Mehta", "12 Park Street", "Ravi Mehta", "12 Park Street", "Kiran Mehta", "12 Park Street", "Nominee 1",
          "12 Park Street", "Nominee 2", "12 Park Street", "Nominee 3", "12 Park Street"},
         {"11/01/2027", "01/06/2028"},
         {"1", "2", "3", "1", "2", "3"}},
        // Accounts without nominees: said, and nothing prints.
        {true, 4, {}, {}, {}},
    };
    for (const Case& c : cases) {
        gbGroupMode = c.group;
        const auto pages = kd::reporttest::printPages(layouts_, report(c.holder));
        const std::string what = std::to_string(c.holder) + (c.group ? " in the group" : "");
        if (c.names.empty()) {
            expectNoEntryFound(pages, what);
            continue;
        }
        EXPECT_EQ(cells(pages, kNomNameX, "Nominee's Name"), c.names) << what;
        EXPECT_EQ(column(pages, kNomMaturityX), c.maturity) << what;
        EXPECT_EQ(numbersAt(pages, kNomSnoX), c.numbers) << what;
        EXPECT_EQ(answers.count(), 0u) << what;
    }
}

TEST_F(ScssNominationTest, TheLayoutListsWhatTheClassAnswers)
{
    clsPrSCSSNominee r;
    expectReportFrame(r, 1459);
    expectLayoutListsWhatTheClassAnswers(r, 1459);
}

}  // namespace
}  // namespace kd::schemes::scss::testing

namespace kd::schemes::rd::testing {
INSTANTIATE_TYPED_TEST_SUITE_P(Scss, NomineeReportSuite, kd::schemes::scss::testing::ScssNomineeScheme);
}  // namespace kd::schemes::rd::testing
