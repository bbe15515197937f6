// The TD report selection form, "frmPrFDAcnt", driven as the user drives it
// under each report code: what it offers and what Ok hands the report of the
// code.

#include "td_report_fixture.h"
#include "selection_form_driver.h"

#include <td/rpt_holder_list.h>
#include <td/rpt_interest_withdrawals.h>
#include <td/rpt_selection.h>
#include <td/services.h>

#include <shell/forms.h>
#include <ui/rptparams.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::td::testing {
namespace {

using kd::schemes::rd::testing::formCombo;

// A report standing in for a class of codes 1, 3, 4 and 5.
using TdStandIn = kd::schemes::rd::testing::ChoicesStandIn<clsFDRpt, FDRptChoices>;

class TdSelectionFormTest : public TdReportTest, protected kd::schemes::rd::testing::SelectionFormDriver {
protected:
    // The form goes first, while the fixture it was opened on still stands, then the registered
    // names, and the base fixture last. The names are taken out after each test, also after one
    // that never registered them, so that no registration reaches the next test.
    void TearDown() override
    {
        form.reset();
        for (const std::string& n : tdFormNames()) shell::unregisterForm(n);
        TdReportTest::TearDown();
    }
    // The description and the starting state are both built from the same code, so a test cannot
    // pair the boxes of one report with the report of another.
    void open(std::uint8_t code)
    {
        openForm(fdSelectionFormDesc(code), fdSelectionStart(code, listMaker<TdStandIn, FDRptPtr>(makeFdReport)));
    }
    FDRptChoices handed() const { return SelectionFormDriver::handed<TdStandIn>(); }
};

// Two codes may share a report number: 1 and 3 both print as 1304. Code 5 is the only one without
// a From box, and the two check boxes belong to code 0 alone.
TEST_F(TdSelectionFormTest, EachCodeItsDateFrameReportNumberAndControls)
{
    struct Case {
        std::uint8_t code;
        std::string frame;
        std::int16_t reportId;
        bool fromBox, holderListBoxes;
    };
    const std::vector<Case> cases = {
        {0, "Date Range", 1301, true, true},
        {1, "Maturity Date Range", 1304, true, false},
        {2, "Transaction Date Range", 1303, true, false},
        {3, "Maturity Date Range", 1304, true, false},
        {4, "Maturity Date Range", 1308, true, false},
        {5, "Interest Due Date", 1309, false, false},
    };
    installStandIns();
    for (const Case& c : cases) {
        open(c.code);
        EXPECT_EQ(form->windowTitle().toStdString(), "FD Account Detail");
        // The frame is found from the Upto box because that is the one date box present under all
        // six codes; code 5 has no From box to start from.
        EXPECT_EQ(frameOf("mhdDateUpto"), c.frame) << int(c.code);
        EXPECT_EQ(form->control("mhdDateFrom") != nullptr, c.fromBox) << int(c.code);
        EXPECT_EQ(form->control("chkAdd") != nullptr, c.holderListBoxes) << int(c.code);
        EXPECT_EQ(form->control("chkContinued") != nullptr, c.holderListBoxes) << int(c.code);
        // The option keeps its name; the screen shows it spelt right.
        EXPECT_EQ(optionTexts(), (std::vector<std::string>{"Family Wise", "Subscriber Wise"}));
        EXPECT_TRUE(form->option("optWise", "Subcriber Wise")->isChecked());
        EXPECT_TRUE(offers("qdbSubscriber"));
        EXPECT_FALSE(offers("qdbFamily"));
        ok();
        // An ASSERT, since back() on an empty list in the next lines would be undefined.
        ASSERT_FALSE(engine->printed.empty()) << int(c.code);
        EXPECT_EQ(engine->ids.back().nRptID, c.reportId) << int(c.code);
        EXPECT_TRUE(engine->params.back().bPrintToScreen) << int(c.code);
        if (c.code != 0 && c.code != 2) { EXPECT_EQ(handed().code, c.code); }
        EXPECT_TRUE(form->isVisible()) << "stays open for the next run";
        form.reset();
    }
    EXPECT_EQ(answers.count(), 0u);
}

// Covers the real holder list twice on one form: first with the boxes untouched, then with each of
// them changed, so a choice that is not passed on shows up in one of the two runs.
TEST_F(TdSelectionFormTest, TheHolderListIsGivenItsChoices)
{
    open(0);
    EXPECT_FALSE(form->values().checked("chkAdd"));
    EXPECT_TRUE(form->values().checked("chkContinued"));
    ok();
    ASSERT_EQ(engine->printed.size(), 1u);
    auto list = std::dynamic_pointer_cast<clsPrFDAcnt>(engine->printed[0]);
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->bAddr);
    EXPECT_TRUE(list->bContinued);
    EXPECT_FALSE(list->bFmlyWise);
    EXPECT_EQ(list->nIndv, 0);
    // Blank date boxes reach the report as zero dates, not as some default range.
    EXPECT_TRUE(list->dDateFrom.isZero() && list->dDateUpto.isZero());
    choose("Family Wise");
    form->setParamValue("qdbFamily", dao::Variant(5));
    form->setParamValue("chkAdd", true);
    form->setParamValue("chkContinued", false);
    form->setParamValue("mhdDateFrom", tdDmy("01/04/2022"));
    form->setParamValue("mhdDateUpto", tdDmy("31/03/2024"));
    ok();
    ASSERT_EQ(engine->printed.size(), 2u);
    // The second Ok fills the same object again. That is why list, cast after the first run, shows
    // the new choices below without another cast.
    EXPECT_EQ(engine->printed[1], engine->printed[0]);
    EXPECT_TRUE(list->bAddr);
    EXPECT_FALSE(list->bContinued);
    EXPECT_TRUE(list->bFmlyWise);
    EXPECT_EQ(list->nFmly, 5);
    EXPECT_EQ(list->dDateFrom, tdDmy("01/04/2022"));
    EXPECT_EQ(list->dDateUpto, tdDmy("31/03/2024"));
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(TdSelectionFormTest, TheInterestWithdrawalsAreGivenTheirChoices)
{
    // A holder numbered above 32,767 is handed on whole.
    addHolder(40001, "Ravi Kumar", "Shri Ravi Kumar", 0, "1 Mall Road", "", "", "");
    open(2);
    form->setParamValue("qdbSubscriber", dao::Variant(40001));
    form->setParamValue("mhdDateFrom", tdDmy("01/01/2024"));
    // Only From is filled in, so the ledger gets 01/01/2024 as its lower bound and a zero date
    // above, a range open at the top.
    ok();
    ASSERT_EQ(engine->printed.size(), 1u);
    auto ledger = std::dynamic_pointer_cast<clsPrFDLedger>(engine->printed[0]);
    ASSERT_TRUE(ledger);
    EXPECT_EQ(ledger->iIndv, 40001);
    EXPECT_EQ(ledger->iFmly, 0);
    EXPECT_FALSE(ledger->bFmlyWise);
    EXPECT_EQ(ledger->dFromDate, tdDmy("01/01/2024"));
    EXPECT_TRUE(ledger->dUptoDate.isZero());
}

// A blank box is Null in the form's values and turns into a zero date only in the choices handed
// over; both sides are checked.
TEST_F(TdSelectionFormTest, TheDatesStartBlankAndABlankBoxIsAnOpenBound)
{
    installStandIns();
    open(4);
    EXPECT_TRUE(form->values().value("mhdDateFrom").isNull());
    EXPECT_TRUE(form->values().value("mhdDateUpto").isNull());
    ok();
    FDRptChoices c = handed();
    EXPECT_TRUE(c.dDateFrom.isZero());
    EXPECT_TRUE(c.dDateUpto.isZero());
    form->setParamValue("mhdDateFrom", tdDmy("01/04/2024"));
    form->setParamValue("mhdDateUpto", tdDmy("31/03/2025"));
    ok();
    c = handed();
    EXPECT_EQ(c.dDateFrom, tdDmy("01/04/2024"));
    EXPECT_EQ(c.dDateUpto, tdDmy("31/03/2025"));
    // The form leaves the range to the report: From after Upto runs as it is.
    form->setParamValue("mhdDateFrom", tdDmy("01/05/2025"));
    ok();
    c = handed();
    EXPECT_EQ(c.dDateFrom, tdDmy("01/05/2025"));
    // Three presses of Ok, three printed runs: the reversed range of 01/05/2025 to 31/03/2025 was
    // not held back.
    EXPECT_EQ(engine->printed.size(), 3u);
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(TdSelectionFormTest, TheInterestDueListHasOneDateInterestOnStartingToday)
{
    installStandIns();
    // The expected date is written out, so this holds only while the form takes 20/11/2024 as
    // today.
    expectInterestDueDateStartsAt<TdStandIn>([this](std::uint8_t code) { open(code); }, tdDmy("20/11/2024"));
    EXPECT_NE(dynamic_cast<widgets::DateBox*>(form->control("mhdDateUpto")), nullptr);
}

// Both pickers can hold a value, but only the one of the chosen option may reach the report; the
// other must arrive as 0. Here family 5 is picked first and comes through as nFmly 5, then as 0
// once holder 3 is chosen.
TEST_F(TdSelectionFormTest, OnlyThePickerOfTheChosenSelectionRestricts)
{
    installStandIns();
    open(1);
    choose("Family Wise");
    EXPECT_TRUE(offers("qdbFamily"));
    EXPECT_FALSE(offers("qdbSubscriber"));
    form->setParamValue("qdbFamily", dao::Variant(5));
    ok();
    FDRptChoices c = handed();
    EXPECT_TRUE(c.bFmlyWise);
    EXPECT_EQ(c.nFmly, 5);
    EXPECT_EQ(c.nIndv, 0);
    // Back to holders: the family picked before no longer narrows the report.
    choose("Subcriber Wise");
    form->setParamValue("qdbSubscriber", dao::Variant(3));
    ok();
    c = handed();
    EXPECT_FALSE(c.bFmlyWise);
    EXPECT_EQ(c.nFmly, 0);
    EXPECT_EQ(c.nIndv, 3);
    // Back to families: the holder is forgotten the same way.
    choose("Family Wise");
    ok();
    c = handed();
    // Holder 3 was picked in the run before, so a 0 here shows that the change of option dropped
    // it.
    EXPECT_EQ(c.nIndv, 0);
}

TEST_F(TdSelectionFormTest, TheFamilyPickerListsFamiliesByTheirNamesAndTheHolderPickerTheHolders)
{
    open(1);
    choose("Family Wise");
    std::vector<std::string> families;
    for (const auto& r : formCombo(*form, "qdbFamily")->rows())
        families.push_back(r.code.toString() + " " + r.name.toStdString());
    // Compared as a list, so the order of the families counts as well as their codes and names.
    EXPECT_EQ(families, (std::vector<std::string>{"5 MEHTA", "8 RAO"}));
    choose("Subcriber Wise");
    std::vector<std::string> holders;
    for (const auto& r : formCombo(*form, "qdbSubscriber")->rows()) holders.push_back(r.code.toString());
    // The order of the holders is left open. Four rows in all and four different numbers found
    // among them mean exactly these holders and no others.
    EXPECT_EQ(holders.size(), 4u);
    for (const char* sno : {"2", "3", "4", "6"})
        EXPECT_NE(std::find(holders.begin(), holders.end(), sno), holders.end()) << sno;
}

// The report is made once per opening and kept for each later Ok. The engine's list holds shared
// pointers, so an earlier report stays alive and a new one cannot turn up at the same address.
TEST_F(TdSelectionFormTest, OneReportPerOpeningRunAgainWithEachOk)
{
    installStandIns();
    open(4);
    ok();
    choose("Family Wise");
    ok();
    ASSERT_EQ(engine->printed.size(), 2u);
    EXPECT_EQ(engine->printed[0], engine->printed[1]);
    EXPECT_EQ(made, 1);
    auto s = std::dynamic_pointer_cast<TdStandIn>(engine->printed[1]);
    ASSERT_EQ(s->runs.size(), 2u);
    EXPECT_FALSE(s->runs[0].bFmlyWise);
    EXPECT_TRUE(s->runs[1].bFmlyWise);
    // Another opening makes its own.
    open(4);
    ok();
    EXPECT_NE(engine->printed[2], engine->printed[0]);
    EXPECT_EQ(made, 2);
}

// The date order is switched on by the first Ok with both dates filled in and then stays on. The
// steps run through no date, From alone, both, and From cleared again; only a new opening switches
// it off.
TEST_F(TdSelectionFormTest, MaturedAndDueListsShareTheReportAndKeepTheDateOrderOnceBothDatesWereGiven)
{
    installStandIns();
    for (const std::uint8_t code : {std::uint8_t{1}, std::uint8_t{3}}) {
        // Code 3 is the due list and code 1 the matured one. They print under the same number, so
        // this flag is what tells the report which list to give.
        const bool due = code == 3;
        open(code);
        ok();
        EXPECT_EQ(handed().bDueList, due);
        EXPECT_FALSE(handed().bDueMaturityDateWise) << "no dates yet";
        form->setParamValue("mhdDateFrom", tdDmy("01/01/2025"));
        ok();
        EXPECT_FALSE(handed().bDueMaturityDateWise) << "one date only";
        form->setParamValue("mhdDateUpto", tdDmy("31/12/2025"));
        ok();
        EXPECT_TRUE(handed().bDueMaturityDateWise);
        // Null empties the box again, which leaves Upto alone: one date, as in the second step,
        // but now after both had been given.
        form->setParamValue("mhdDateFrom", dao::Variant(dao::Null));
        ok();
        EXPECT_TRUE(handed().bDueMaturityDateWise) << "stays for this opening";
        EXPECT_EQ(handed().bDueList, due);
        // A new opening starts without it.
        open(code);
        ok();
        EXPECT_FALSE(handed().bDueMaturityDateWise);
        EXPECT_EQ(engine->ids.back().nRptID, 1304);
    }
}

TEST_F(TdSelectionFormTest, NoLayoutChosenPrintsNothingAndTheNextOkAsksAgain)
{
    installStandIns();
    expectNoLayoutChosenAsksAgain([this](std::uint8_t code) { open(code); }, 5, 1309);
    // An Ok that ends without a layout does not even make the report.
    EXPECT_EQ(made, 0);
}

// Goes through the shell as the menu does, with the code as the form's argument, instead of
// through open.
TEST_F(TdSelectionFormTest, TheReportsMenuOpensTheFormOfEachCode)
{
    registerForms();
    ASSERT_TRUE(shell::hasForm("frmPrFDAcnt"));
    for (const auto& [code, frame] : std::vector<std::pair<int, std::string>>{
             {0, "Date Range"}, {1, "Maturity Date Range"}, {2, "Transaction Date Range"},
             {3, "Maturity Date Range"}, {4, "Maturity Date Range"}, {5, "Interest Due Date"}}) {
        ASSERT_TRUE(shell::openForm("frmPrFDAcnt", {"Menu", {dao::Variant(code)}}));
        const auto shown = kd::schemes::rd::testing::shownRptForms();
        ASSERT_EQ(shown.size(), 1u) << code;
        EXPECT_EQ(shown[0]->windowTitle().toStdString(), "FD Account Detail");
        // Taken from fdSelectionReportId, so the form's description and that function have to
        // agree; the numbers themselves are written out in the first test.
        EXPECT_EQ(shown[0]->desc().reportId, fdSelectionReportId(static_cast<std::uint8_t>(code)));
        EXPECT_EQ(shown[0]->control("mhdDateFrom") != nullptr, code != 5) << code;
        EXPECT_EQ(shown[0]->control("chkContinued") != nullptr, code == 0) << code;
        EXPECT_EQ(kd::schemes::rd::testing::frameAround(*shown[0], shown[0]->control("mhdDateUpto")), frame)
            << code;
        // This form was opened by the shell and is not the fixture's own, so the loop deletes it.
        // Left open, it would make two shown forms in the next round, where exactly one is
        // expected.
        delete shown[0];
    }
}

}  // namespace
}  // namespace kd::schemes::td::testing
