// The MIS report selection form, "frmPrMISAcnt", driven as the user drives
// it under each report code: what it offers and what Ok hands the report of
// the code.

#include "mis_report_fixture.h"
#include "selection_form_suite.h"

#include <mis/rpt_holder_list.h>
#include <mis/rpt_ledger.h>
#include <mis/rpt_selection.h>
#include <mis/services.h>

#include <shell/forms.h>
#include <ui/rptparams.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::mis::testing {
namespace {


// A report standing in for a class of codes 1, 3, 4 and 5.
using MisStandIn = kd::schemes::rd::testing::ChoicesStandIn<clsMISRpt, ui::ListRptChoices>;

struct MisSelectionScheme {
    using Fixture = MisReportTest;
    using StandIn = MisStandIn;
    using RptPtr = MISRptPtr;
    static ui::RptFormDesc formDesc(std::uint8_t code) { return misSelectionFormDesc(code); }
    static ui::RptStart start(std::uint8_t code, MISRptMaker make) { return misSelectionStart(code, std::move(make)); }
    static RptPtr makeReport(std::uint8_t code) { return makeMisReport(code); }
    static const std::vector<std::string>& formNames() { return misFormNames(); }
    // The namespace has to be written out: a plain registerForms() would find this very member and
    // call itself without end.
    static void registerForms() { mis::registerForms(); }
    static std::int16_t reportIdOf(std::uint8_t code) { return misSelectionReportId(code); }
    static constexpr const char* formName = "frmPrMISAcnt";
    static constexpr const char* caption = "MIS Account Detail";
    // The same number that the table of codes below expects for code 0.
    static constexpr std::int16_t holderListReportId = 1351;
    static constexpr const char* accountOption = "Account Wise";
    static constexpr const char* branchPicker = "QDBBranch";
    // The lists are in number order, 9 before 10 before 101, and not in the order of their text.
    static inline const std::vector<std::string> allAccounts = {"9", "10", "101", "102", "120", "201", "1005"};
    static inline const std::vector<std::string> branch2Accounts = {"9", "120", "1005"};
    // All of the accounts but 201.
    static inline const std::vector<std::string> agencyAccounts = {"9", "10", "101", "102", "120", "1005"};
};

using MisSelectionFormTest = kd::schemes::rd::testing::SelectionFormFixture<MisSelectionScheme>;

const std::vector<std::string> kThreeOptions = {"Account Wise", "Family Wise", "Subscriber Wise"};
// Branch Wise is offered only under codes 0 and 5, the same two whose last flag is set in the
// table below.
const std::vector<std::string> kFourOptions = {"Account Wise", "Family Wise", "Subscriber Wise", "Branch Wise"};

TEST_F(MisSelectionFormTest, EachCodeItsDateFrameReportNumberOptionsAndControls)
{
    installStandIns();
    // A row of the table gives the code, the title of the date frame, the report number, flags for
    // controls and the options in their order. Codes 1 and 3 share both title and report number,
    // so only the code tells them apart.
    expectEachCodeForm<MisStandIn>([this](std::uint8_t code) { open(code); }, "MIS Account Detail",
                                   {
                                       {0, "Date Range", 1351, true, true, kFourOptions, true},
                                       {1, "Maturity Date Range", 1354, true, false, kThreeOptions, false},
                                       {2, "Transaction Date Range", 1353, true, false, kThreeOptions, false},
                                       {3, "Maturity Date Range", 1354, true, false, kThreeOptions, false},
                                       {4, "Maturity Date Range", 1358, true, false, kThreeOptions, false},
                                       {5, "Interest Due Date", 1359, false, false, kFourOptions, true},
                                   },
                                   "QDBBranch");
    // Opening the form under any of the codes must not raise a message.
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(MisSelectionFormTest, EachOptionOffersItsPickersAndOnlyTheyRestrict)
{
    // One option with the grouping it hands on and the pickers it shows. Branch Wise shows two,
    // since an account can be picked within the branch.
    struct Case {
        const char* option;
        ui::RptWise wise;
        bool family, subscriber, account, branch;
    };
    const Case cases[] = {
        {"Account Wise", ui::RptWise::Account, false, false, true, false},
        {"Family Wise", ui::RptWise::Family, true, false, false, false},
        {"Subcriber Wise", ui::RptWise::Subscriber, false, true, false, false},
        {"Branch Wise", ui::RptWise::Branch, false, false, true, true},
    };
    installStandIns();
    // Code 5 has all four options, so one opening of the form serves the whole table.
    open(5);
    for (const Case& c : cases) {
        choose(c.option);
        EXPECT_EQ(offers("qdbFamily"), c.family) << c.option;
        EXPECT_EQ(offers("qdbSubscriber"), c.subscriber) << c.option;
        EXPECT_EQ(offers("qdbAcno"), c.account) << c.option;
        EXPECT_EQ(offers("QDBBranch"), c.branch) << c.option;
        // Every picker is given a choice, the hidden ones through the form.
        form->setParamValue("qdbSubscriber", dao::Variant(3));
        form->setParamValue("qdbFamily", dao::Variant(5));
        form->setParamValue("QDBBranch", dao::Variant(2));
        form->setParamValue("qdbAcno", dao::Variant(std::string("120")));
        ok();
        const ui::ListRptChoices h = handed();
        EXPECT_EQ(h.wise, c.wise) << c.option;
        // What the option does not offer goes out as zero or empty text. Under Family Wise this
        // gives family 5, subscriber 0, branch 0 and no account.
        EXPECT_EQ(h.nFmly, c.family ? 5 : 0) << c.option;
        EXPECT_EQ(h.nIndv, c.subscriber ? 3 : 0) << c.option;
        EXPECT_EQ(h.nBranch, c.branch ? 2 : 0) << c.option;
        EXPECT_EQ(h.sAcnt, c.account ? "120" : "") << c.option;
    }
    // A subscriber chosen and then left for the account's option no longer narrows the report.
    choose("Subcriber Wise");
    form->setParamValue("qdbSubscriber", dao::Variant(3));
    // Changing the option drops what was picked before it, so subscriber 3 must not go along with
    // a report by account.
    choose("Account Wise");
    ok();
    EXPECT_EQ(handed().nIndv, 0);
    // Account 120 was last set under Branch Wise; the changes of option since then have emptied
    // that picker too.
    EXPECT_EQ(handed().sAcnt, "");
    // Four from the table and one from the last Ok.
    EXPECT_EQ(engine->printed.size(), 5u);
}

TEST_F(MisSelectionFormTest, TheHolderListIsGivenItsChoices)
{
    std::shared_ptr<clsPrMISAcnt> list;
    // The report's account field is passed as a member pointer, so the shared check can read it
    // whatever its name. The wrapper is needed because a fatal failure inside the helper would end
    // only the helper, and this test would go on.
    ASSERT_NO_FATAL_FAILURE(expectHolderListPicks(
        [this](std::uint8_t code) { open(code); }, &clsPrMISAcnt::sMISAcnt, ui::RptWise::Subscriber, ui::RptWise::Branch,
        {"QDBBranch", 2, "9", misDmy("01/04/2022"), misDmy("31/03/2024")}, list));
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(MisSelectionFormTest, TheLedgerIsGivenItsChoices)
{
    // A subscriber numbered above 32,767 is handed on whole.
    addHolder(40001, "Ravi Kumar", "Shri Ravi Kumar", 0, "1 Mall Road", "", "", "");
    open(2);
    // No option is chosen first: the form opens under code 2 by subscriber. Squeezed into a signed
    // 16-bit number, 40001 would typically turn into -25535.
    form->setParamValue("qdbSubscriber", dao::Variant(40001));
    form->setParamValue("mhdDateFrom", misDmy("01/01/2024"));
    ok();
    ASSERT_EQ(engine->printed.size(), 1u);
    auto ledger = std::dynamic_pointer_cast<clsPrMISLedger>(engine->printed[0]);
    ASSERT_TRUE(ledger);
    EXPECT_EQ(ledger->nIndv, 40001);
    EXPECT_EQ(ledger->nFmly, 0);
    EXPECT_FALSE(ledger->bFmlyWise);
    EXPECT_FALSE(ledger->bAcntWise);
    EXPECT_EQ(ledger->dFromDate, misDmy("01/01/2024"));
    // The upper date was left blank and arrives as a zero date, which means no upper bound.
    EXPECT_TRUE(ledger->dUptoDate.isZero());
    // Account-wise the account picked narrows the ledger.
    choose("Account Wise");
    form->setParamValue("qdbAcno", dao::Variant(std::string("101")));
    // A null empties the date box again, so the bound of the first print does not carry over.
    form->setParamValue("mhdDateFrom", dao::Variant(dao::Null));
    ok();
    // The pointer from the first print is read again because the form fills the same report object
    // at each Ok. Fields the new option does not use therefore have to be reset, or the old
    // subscriber would still narrow the ledger.
    EXPECT_TRUE(ledger->bAcntWise);
    EXPECT_EQ(ledger->nIndv, 0);
    EXPECT_EQ(ledger->sAcnt, "101");
    choose("Family Wise");
    form->setParamValue("qdbFamily", dao::Variant(5));
    ok();
    EXPECT_TRUE(ledger->bFmlyWise);
    // The two flags exclude each other, and both are off for a ledger by subscriber.
    EXPECT_FALSE(ledger->bAcntWise);
    EXPECT_EQ(ledger->nFmly, 5);
    EXPECT_EQ(ledger->sAcnt, "");
}

TEST_F(MisSelectionFormTest, TheDatesStartBlankAndABlankBoxIsAnOpenBound)
{
    installStandIns();
    open(4);
    // Blank boxes give null values in the form; only when handed to the report do they become zero
    // dates.
    EXPECT_TRUE(form->values().value("mhdDateFrom").isNull());
    EXPECT_TRUE(form->values().value("mhdDateUpto").isNull());
    ok();
    ui::ListRptChoices c = handed();
    EXPECT_TRUE(c.dDateFrom.isZero());
    EXPECT_TRUE(c.dDateUpto.isZero());
    form->setParamValue("mhdDateFrom", misDmy("01/04/2024"));
    form->setParamValue("mhdDateUpto", misDmy("31/03/2025"));
    ok();
    c = handed();
    EXPECT_EQ(c.dDateFrom, misDmy("01/04/2024"));
    EXPECT_EQ(c.dDateUpto, misDmy("31/03/2025"));
    form->setParamValue("mhdDateFrom", dao::Variant(dao::Null));
    ok();
    c = handed();
    EXPECT_TRUE(c.dDateFrom.isZero());
    // Emptying one box leaves the other bound as it was: the range is now open below and still
    // ends on 31/03/2025.
    EXPECT_EQ(c.dDateUpto, misDmy("31/03/2025"));
    EXPECT_EQ(engine->printed.size(), 3u);
    EXPECT_EQ(answers.count(), 0u);
}

// Text in a date box that is no date is refused, not taken as an open bound.
TEST_F(MisSelectionFormTest, ADateBoxHoldingNoDateIsRefusedAndNothingPrints)
{
    // Two days that their months do not have, one in each box, and a date typed only in part.
    const struct {
        std::uint8_t code;
        const char* box;
        const char* text;
    } cases[] = {{2, "mhdDateFrom", "31/02/2026"}, {2, "mhdDateUpto", "31/04/2026"}, {4, "mhdDateFrom", "12/0"}};
    installStandIns();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.text);
        // Messages and prints pile up over the cases, so both are emptied before each one to keep
        // its counts its own.
        answers.clear();
        engine->printed.clear();
        open(c.code);
        // The text is put straight into the box, because setParamValue() is given date values here
        // and could not carry such text.
        static_cast<widgets::DateBox*>(form->control(c.box))->setText(c.text);
        ok();
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "Enter a valid date (dd/mm/yyyy).");
        EXPECT_TRUE(engine->printed.empty());
        // The cursor is back in the box at fault, so the user can correct it at once.
        EXPECT_EQ(QApplication::focusWidget(), form->control(c.box));
    }
    answers.clear();
}

}  // namespace
}  // namespace kd::schemes::mis::testing

namespace kd::schemes::rd::testing {
// Runs the shared suite's tests on this scheme, under the prefix Mis. It stands in the suite's own
// namespace because the macro looks there for names made when the suite was defined.
INSTANTIATE_TYPED_TEST_SUITE_P(Mis, SelectionFormSuite, kd::schemes::mis::testing::MisSelectionScheme);
}  // namespace kd::schemes::rd::testing
