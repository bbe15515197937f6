// The SCSS report selection form, "frmPrSCSSAcnt", driven as the user
// drives it under each report code: what it offers and what Ok hands the
// report of the code.

#include "scss_report_fixture.h"
#include "selection_form_suite.h"

#include <scss/rpt_holder_list.h>
#include <scss/rpt_ledger.h>
#include <scss/rpt_selection.h>
#include <scss/services.h>

#include <shell/forms.h>
#include <ui/rptparams.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::scss::testing {
namespace {

// A report standing in for a class of codes 1, 3, 4 and 5.
using ScssStandIn = kd::schemes::rd::testing::ChoicesStandIn<clsSCSSRpt, ui::ListRptChoices>;

struct ScssSelectionScheme {
    using Fixture = ScssReportTest;
    using StandIn = ScssStandIn;
    using RptPtr = SCSSRptPtr;
    static ui::RptFormDesc formDesc(std::uint8_t code) { return scssSelectionFormDesc(code); }
    static ui::RptStart start(std::uint8_t code, std::function<RptPtr(std::uint8_t)> make)
    {
        return scssSelectionStart(code, std::move(make));
    }
    static RptPtr makeReport(std::uint8_t code) { return makeScssReport(code); }
    static const std::vector<std::string>& formNames() { return scssFormNames(); }
    static void registerForms() { scss::registerForms(); }
    static std::int16_t reportIdOf(std::uint8_t code) { return scssSelectionReportId(code); }
    static constexpr const char* formName = "frmPrSCSSAcnt";
    static constexpr const char* caption = "Senior Citizen Account Holder List";
    static constexpr std::int16_t holderListReportId = 1460;
    static constexpr const char* accountOption = "Branch Wise";
    static constexpr const char* branchPicker = "qdbBranch";
    static inline const std::vector<std::string> allAccounts = {"9", "10", "120", "301", "302", "401", "1005"};
    static inline const std::vector<std::string> branch2Accounts = {"9", "120", "1005"};
    static inline const std::vector<std::string> agencyAccounts = {"9", "10", "120", "301", "302", "1005"};
};

using ScssSelectionFormTest = kd::schemes::rd::testing::SelectionFormFixture<ScssSelectionScheme>;

const std::vector<std::string> kScssTwoOptions = {"Subscriber Wise", "Family Wise"};
const std::vector<std::string> kScssThreeOptions = {"Branch Wise", "Subscriber Wise", "Family Wise"};

TEST_F(ScssSelectionFormTest, EachCodeItsDateFrameReportNumberOptionsAndControls)
{
    installStandIns();
    // The account number picker goes with the branch's.
    expectEachCodeForm<ScssStandIn>([this](std::uint8_t code) { open(code); }, "Senior Citizen Account Holder List",
                                    {
                                        {0, "Date Range", 1460, true, true, kScssThreeOptions, true},
                                        {1, "Maturity Date Range", 1461, true, false, kScssTwoOptions, false},
                                        {2, "Transaction Date Range", 1462, true, false, kScssTwoOptions, false},
                                        {3, "Maturity Date Range", 1461, true, false, kScssTwoOptions, false},
                                        {4, "Maturity Date Range", 1463, true, false, kScssTwoOptions, false},
                                        {5, "Interest Due Date", 1464, false, false, kScssThreeOptions, true},
                                    },
                                    "qdbBranch");
    open(0);
    EXPECT_NE(form->control("qdbAcno"), nullptr);
    form.reset();
    open(2);
    EXPECT_EQ(form->control("qdbAcno"), nullptr);
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(ScssSelectionFormTest, EachOptionOffersItsPickersAndOnlyTheyRestrict)
{
    struct Case {
        const char* option;
        ui::RptWise wise;
        bool family, subscriber, branch;
    };
    const Case cases[] = {
        {"Family Wise", ui::RptWise::Family, true, false, false},
        {"Subcriber Wise", ui::RptWise::Subscriber, false, true, false},
        {"Branch Wise", ui::RptWise::Branch, false, false, true},
    };
    installStandIns();
    open(5);
    for (const Case& c : cases) {
        choose(c.option);
        EXPECT_EQ(offers("qdbFamily"), c.family) << c.option;
        EXPECT_EQ(offers("qdbSubscriber"), c.subscriber) << c.option;
        EXPECT_EQ(offers("qdbBranch"), c.branch) << c.option;
        // The account number goes with the branch.
        EXPECT_EQ(offers("qdbAcno"), c.branch) << c.option;
        // Every picker is given a choice, the hidden ones through the form.
        form->setParamValue("qdbSubscriber", dao::Variant(3));
        form->setParamValue("qdbFamily", dao::Variant(5));
        form->setParamValue("qdbBranch", dao::Variant(2));
        form->setParamValue("qdbAcno", dao::Variant(std::string("120")));
        ok();
        const ui::ListRptChoices h = handed();
        EXPECT_EQ(h.wise, c.wise) << c.option;
        EXPECT_EQ(h.nFmly, c.family ? 5 : 0) << c.option;
        EXPECT_EQ(h.nIndv, c.subscriber ? 3 : 0) << c.option;
        EXPECT_EQ(h.nBranch, c.branch ? 2 : 0) << c.option;
        EXPECT_EQ(h.sAcnt, c.branch ? "120" : "") << c.option;
    }
    // A subscriber chosen and then left for the branch's option no longer narrows the report.
    choose("Subcriber Wise");
    form->setParamValue("qdbSubscriber", dao::Variant(3));
    choose("Branch Wise");
    ok();
    EXPECT_EQ(handed().nIndv, 0);
    EXPECT_EQ(handed().nBranch, 0);
    EXPECT_EQ(engine->printed.size(), 4u);
}

TEST_F(ScssSelectionFormTest, TheHolderListIsGivenItsChoices)
{
    std::shared_ptr<clsPrSCSSAcnt> list;
    ASSERT_NO_FATAL_FAILURE(expectHolderListPicks(
        [this](std::uint8_t code) { open(code); }, &clsPrSCSSAcnt::sSCSSAcnt, ui::RptWise::Subscriber, ui::RptWise::Branch,
        {"qdbBranch", 2, "9", scssDmy("01/04/2022"), scssDmy("31/03/2024")}, list));
    choose("Family Wise");
    form->setParamValue("qdbFamily", dao::Variant(8));
    ok();
    EXPECT_EQ(list->wise, ui::RptWise::Family);
    EXPECT_EQ(list->nFmly, 8);
    EXPECT_EQ(list->nBranch, 0);
    EXPECT_EQ(list->sSCSSAcnt, "");
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(ScssSelectionFormTest, TheLedgerIsGivenItsChoices)
{
    // A subscriber numbered above 32,767 is handed on whole.
    addHolder(40001, "Ravi Kumar", "Shri Ravi Kumar", 0, "1 Mall Road", "", "", "");
    open(2);
    EXPECT_EQ(form->control("chkAdd"), nullptr);
    form->setParamValue("qdbSubscriber", dao::Variant(40001));
    form->setParamValue("mhdDateFrom", scssDmy("01/01/2024"));
    ok();
    ASSERT_EQ(engine->printed.size(), 1u);
    auto ledger = std::dynamic_pointer_cast<clsPrSCSSLedger>(engine->printed[0]);
    ASSERT_TRUE(ledger);
    EXPECT_EQ(ledger->nIndv, 40001);
    EXPECT_EQ(ledger->nFmly, 0);
    EXPECT_FALSE(ledger->bFmlyWise);
    EXPECT_EQ(ledger->dFromDate, scssDmy("01/01/2024"));
    EXPECT_TRUE(ledger->dUptoDate.isZero());
    choose("Family Wise");
    form->setParamValue("qdbFamily", dao::Variant(5));
    form->setParamValue("mhdDateFrom", dao::Variant(dao::Null));
    form->setParamValue("mhdDateUpto", scssDmy("31/03/2024"));
    ok();
    EXPECT_TRUE(ledger->bFmlyWise);
    EXPECT_EQ(ledger->nFmly, 5);
    EXPECT_EQ(ledger->nIndv, 0);
    EXPECT_TRUE(ledger->dFromDate.isZero());
    EXPECT_EQ(ledger->dUptoDate, scssDmy("31/03/2024"));
}

}  // namespace
}  // namespace kd::schemes::scss::testing

namespace kd::schemes::rd::testing {
INSTANTIATE_TYPED_TEST_SUITE_P(Scss, SelectionFormSuite, kd::schemes::scss::testing::ScssSelectionScheme);
}  // namespace kd::schemes::rd::testing
