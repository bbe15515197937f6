// The SB account list (1401) on its shipped layout, and its form
// "frmPrSBAccount" driven headless: which accounts each choice lists and
// in what order, the title and date line of each, joint holders and
// addresses, nothing to print said, and the form's checks and what its Ok
// hands the report.

#include "sb_list_report_fixture.h"

#include <sb/rpt_account_list.h>
#include <sb/services.h>

#include <shell/forms.h>
#include <testsupport/typing.h>
#include <ui/rptparams.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <QTableWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::sb::testing {
namespace {

using Cells = std::vector<std::string>;

// Where the layout prints the row number, the holder, the account number, the opening day and the status.
constexpr int kSbAcSrX = 720, kSbAcNameX = 1220, kSbAcNoX = 4820, kSbAcOpenedX = 6320, kSbAcStatusX = 7620;

// Tests print in one of two ways: report() builds the report object directly for printPages, while
// open() shows the parameter form, whose Ok leaves the report in engine->printed. Form tests set
// the controls, click Ok, then read the engine and the message boxes recorded in answers.
class SbAccountListTest : public SbListReportTest {
protected:
    void TearDown() override
    {
        // The form is destroyed before its names are unregistered and before the base fixture is
        // torn down, so no open form outlives what it was opened on.
        form.reset();
        // The registry is reached through free functions and does not end with the fixture; a name
        // left in it would still be there for the next test.
        for (const std::string& n : sbFormNames()) shell::unregisterForm(n);
        SbListReportTest::TearDown();
    }
    // An empty from or upto leaves the report's own starting value alone instead of assigning a
    // blank day. The holder is assigned in every case, 0 standing for none chosen.
    static std::shared_ptr<clsPrSBAcnt> report(SBAcntOption option, const std::string& from = {},
                                               const std::string& upto = {}, std::int32_t holder = 0)
    {
        auto r = std::make_shared<clsPrSBAcnt>();
        r->GetRptOption = option;
        if (!from.empty()) r->GetDateFrom = sbDay(from);
        if (!upto.empty()) r->GetDateUpto = sbDay(upto);
        r->GetIndvSno = holder;
        return r;
    }
    // The account numbers listed (the column's caption left out).
    static Cells numbers(const kd::reporttest::PageLines& pages) { return cells(pages, kSbAcNoX, "A/c No."); }
    // May be called again within a test: the new form is shown first, then the assignment destroys
    // the one held before. The engine stays the same, so prints made through an earlier form are
    // still in it.
    void open() {
        SBReportOpening o = sbReportOpening(SBRpt::Account);
        form = kd::schemes::rd::testing::openShownRptForm(std::move(o.desc), std::move(o.start), engine);
    }

    // Declared ahead of form and so destroyed after it. Its printed, ids and params are read by
    // the same index, 0 being the first print.
    std::shared_ptr<kd::schemes::rd::testing::RdFormEngine> engine =
        std::make_shared<kd::schemes::rd::testing::RdFormEngine>();
    std::unique_ptr<ui::frmRptParams> form;
};

// The order is by value, not by text: 9 comes before 10 and 120, which as text would come first.
// The columns checked below follow the same row order, so the fifth entry of each belongs to
// account 120: Sunita Mehta, Transferred, opened 05/03/2024.
TEST_F(SbAccountListTest, AllAccountsOfTheAgencyByTheValueOfTheirNumbersWithHoldersAndJointHolders)
{
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, report(SBAcntOption::All));
    kd::reporttest::expectGoldenPages(KD_SB_REPORT_GOLDEN_DIR, "sb_account_list_all", pages);
    ASSERT_EQ(pages.size(), 1u);
    expectPagesFit(pages, 1401);
    // A1 counts 0; the two "9" in the order of their ids; the other agency's 402 left out.
    EXPECT_EQ(numbers(pages), (Cells{"A1", "9", "9", "10", "120", "501", "700"}));
    const auto all = lines(pages);
    EXPECT_EQ(linesFrom(all, "SB Accounts List"), (Cells{"SB Accounts List | Report Date : 15/06/2024"}));
    // Taken by the row number, this gives one name per account; the joint holder and address lines
    // add nothing to it.
    EXPECT_EQ(numberedCells(pages, kSbAcSrX, kSbAcNameX),
              (Cells{"Anil Mehta", "Sunita Mehta", "Bela Rao", "Anil Mehta", "Sunita Mehta", "Chetan Das",
                     "** * New Individual * **"}));
    EXPECT_EQ(numberedCells(pages, kSbAcSrX, kSbAcStatusX),
              (Cells{"Normal", "Normal", "Matured", "Normal", "Transferred", "Prematured", "Normal"}));
    EXPECT_EQ(numberedCells(pages, kSbAcSrX, kSbAcOpenedX),
              (Cells{"02/06/2023", "16/03/2021", "01/04/2020", "12/01/2022", "05/03/2024", "05/04/2019",
                     "12/01/2022"}));
    // Only account 9 of Sunita Mehta has joint holders, each with the relation.
    const auto t = texts(pages);
    EXPECT_EQ(countOf(t, "Joint Hldr :Son : Ravi Sharma"), 1);
    EXPECT_EQ(countOf(t, "Joint Hldr :Daughter : Kiran Mehta"), 1);
    EXPECT_EQ(countOf(t, "12 Park Street"), 4);
    EXPECT_EQ(countOf(t, "9 Hill Road"), 1);
    // A list that finds accounts brings up no message box.
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(SbAccountListTest, EachChoiceListsItsAccountsUnderItsTitle)
{
    struct Case {
        const char* what;
        SBAcntOption option;
        std::string from, upto;
        std::int32_t holder;
        bool group;
        Cells numbers;  // none: "No Entry Found"
        std::string heading;
    };
    using O = SBAcntOption;
    // Both ends of a range count: the second 9, opened on 01/04/2020, is in the range starting
    // that day, and 12/01/2022 to 12/01/2022 still finds 10 and 700.
    const std::vector<Case> cases = {
        {"one day", O::DateWise, "12/01/2022", "12/01/2022", 0, true, {"10", "700"},
         "SB Accounts List | From : 12/01/2022  To : 12/01/2022"},
        {"a range", O::DateWise, "01/04/2020", "31/12/2021", 0, true, {"9", "9"},
         "SB Accounts List | From : 01/04/2020  To : 31/12/2021"},
        {"no account opened", O::DateWise, "01/01/2010", "31/12/2010", 0, true, {}, ""},
        {"one holder", O::SubscriberWise, "", "", 2, true, {"A1", "10"},
         "SB Account Detail | Report Date : 15/06/2024"},
        // A premature closing is no maturity.
        {"matured", O::MaturedOnly, "", "", 0, true, {"9"}, "SB Matured Accounts List | Report Date : 15/06/2024"},
        {"transferred", O::TransferOutOnly, "", "", 0, true, {"120"},
         "SB Transferred Accounts List | Report Date : 15/06/2024"},
        // Outside a group every agency's account is listed; in one, never another's.
        {"every agency", O::All, "", "", 0, false, {"A1", "9", "9", "10", "120", "402", "501", "700"},
         "SB Accounts List | Report Date : 15/06/2024"},
        {"another agency's holder", O::SubscriberWise, "", "", 12, true, {}, ""},
    };
    for (const Case& c : cases) {
        // Set for each case, so that none depends on the mode the case before it used.
        gbGroupMode = c.group;
        const auto pages = kd::reporttest::printPages(layouts_, report(c.option, c.from, c.upto, c.holder));
        // A case without accounts ends here, so its heading is never compared and stays "" in the
        // table.
        if (c.numbers.empty()) {
            expectNoEntryFound(pages, c.what);
            continue;
        }
        EXPECT_EQ(numbers(pages), c.numbers) << c.what;
        // Compared as a list of one, so a second title line in the pages would fail as well.
        EXPECT_EQ(linesFrom(lines(pages), "SB "), (Cells{c.heading})) << c.what;
    }
}

TEST_F(SbAccountListTest, TheClassAnswersWhatItsLayoutPlaces)
{
    // Used as constructed, with no option, day or holder set.
    clsPrSBAcnt r;
    expectReportFrame(r, 1401);
    expectLayoutListsWhatTheClassAnswers(r, 1401);
}

TEST_F(SbAccountListTest, OkUntouchedPrintsEveryAccountToThePreviewAndClosesTheForm)
{
    open();
    EXPECT_EQ(form->windowTitle().toStdString(), "SB A/c Details");
    // The untouched form stands on All, which asks for neither a starting day nor a subscriber.
    EXPECT_FALSE(form->offered(sbacctl::From));
    EXPECT_FALSE(form->offered(sbacctl::Subscriber));
    form->cmdOk->click();
    ASSERT_EQ(engine->printed.size(), 1u);
    // The engine keeps reports by a base pointer; the cast proves the class and gives access to
    // its options.
    auto printed = std::dynamic_pointer_cast<clsPrSBAcnt>(engine->printed[0]);
    ASSERT_TRUE(printed);
    EXPECT_EQ(printed->GetRptOption, SBAcntOption::All);
    EXPECT_EQ(engine->ids[0].nRptID, 1401);
    EXPECT_EQ(engine->ids[0].nRptUserId, 1);
    EXPECT_TRUE(engine->params[0].bPrintToScreen);
    // The fixture still owns the closed form, so its visibility can be asked after Ok.
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(SbAccountListTest, TheFormRefusesABadRangeOrNoSubscriberAndHandsWhatItChecked)
{
    struct Case {
        // The option is found by its caption, so these strings must match the form's letter for
        // letter.
        const char* option;
        std::string from, upto;
        std::int32_t holder;
        std::string refusal;  // "": printed
        std::string typed = {};  // into the subscriber's box
    };
    // A range needs both days and may not run backwards: 13/01/2022 to 12/01/2022 is refused,
    // while the single day 12/01/2022 to 12/01/2022 prints.
    const std::vector<Case> cases = {
        {"Date Wise", "", "", 0, "Invalid Date Range"},
        {"Date Wise", "10/01/2022", "", 0, "Invalid Date Range"},
        {"Date Wise", "13/01/2022", "12/01/2022", 0, "Invalid Date Range"},
        {"Date Wise", "12/01/2022", "12/01/2022", 0, ""},
        {"Subcriber Wise", "", "", 0, "Select Subscriber"},
        // A name not on the list is no subscriber either (never "or leave it blank").
        {"Subcriber Wise", "", "", 0, "Select Subscriber", "Nobody"},
        {"Subcriber Wise", "", "", 3, ""},
    };
    for (const Case& c : cases) {
        // A new form for each case, so no choice, day or subscriber carries over from the last.
        open();
        // The option is chosen first, since the days and the subscriber belong to their own
        // options and are not offered under All.
        form->option(sbacctl::Option, c.option)->click();
        if (!c.from.empty()) form->setParamValue(sbacctl::From, sbDay(c.from));
        if (!c.upto.empty()) form->setParamValue(sbacctl::Upto, sbDay(c.upto));
        if (c.holder) form->setParamValue(sbacctl::Subscriber, dao::Variant(c.holder));
        if (!c.typed.empty())
            kd::test::typeInto(kd::schemes::rd::testing::formCombo(*form, sbacctl::Subscriber),
                               QString::fromStdString(c.typed));
        // Drops the prints of earlier cases, so the checks below count this click alone.
        engine->clearPrints();
        // The answer has to be ready before the click, because a refusal box opens while click()
        // is still running.
        answers.ok();
        form->cmdOk->click();
        const std::string what = std::string(c.option) + " " + c.from + "-" + c.upto + " " + c.typed;
        if (!c.refusal.empty()) {
            ASSERT_EQ(answers.count(), 1u) << what;
            EXPECT_EQ(answers.last().text, c.refusal) << what;
            // A plain box with the OK button alone.
            EXPECT_EQ(answers.last().style, widgets::msgbox::OKOnly) << what;
            answers.clear();
            EXPECT_TRUE(engine->printed.empty()) << what;
            // A refusal keeps the form open, so the entry can be corrected and Ok pressed again.
            EXPECT_TRUE(form->isVisible()) << what;
            continue;
        }
        // A case that prints leaves the OK prepared above unused; it is cleared here so it cannot
        // reach the next case.
        answers.clear();
        ASSERT_EQ(engine->printed.size(), 1u) << what;
        auto printed = std::dynamic_pointer_cast<clsPrSBAcnt>(engine->printed[0]);
        ASSERT_TRUE(printed) << what;
        // Two cases get this far, told apart by the holder: 3 must arrive as a subscriber's list,
        // 0 as the one-day range.
        if (c.holder) {
            EXPECT_EQ(printed->GetRptOption, SBAcntOption::SubscriberWise);
            EXPECT_EQ(printed->GetIndvSno, c.holder);
        } else {
            EXPECT_EQ(printed->GetRptOption, SBAcntOption::DateWise);
            EXPECT_EQ(printed->GetDateFrom, sbDay(c.from));
            EXPECT_EQ(printed->GetDateUpto, sbDay(c.upto));
        }
    }
}

TEST_F(SbAccountListTest, AFreshFormOpensOnAllWhateverTheLastOneChose)
{
    open();
    form->option(sbacctl::Option, "Date Wise")->click();
    form->setParamValue(sbacctl::From, sbDay("01/01/2022"));
    form->setParamValue(sbacctl::Upto, sbDay("12/01/2022"));
    // The first form is taken through to a print, so its choice and days have really been used
    // before the second one opens.
    form->cmdOk->click();
    ASSERT_EQ(engine->printed.size(), 1u);
    answers.clear();
    open();
    // The second form must not remember Date Wise, nor offer the starting day that goes with it.
    EXPECT_TRUE(form->option(sbacctl::Option, "All")->isChecked());
    EXPECT_FALSE(form->option(sbacctl::Option, "Date Wise")->isChecked());
    EXPECT_FALSE(form->offered(sbacctl::From));
    // The days under Date Wise start blank too.
    form->option(sbacctl::Option, "Date Wise")->click();
    // The first form held 01/01/2022 and 12/01/2022 in these boxes; neither may show up here.
    for (const char* box : {sbacctl::From, sbacctl::Upto}) {
        auto* b = qobject_cast<widgets::DateBox*>(form->control(box));
        // The cast gives null for a control of another class, so this has to stop the test before
        // isBlank() is called.
        ASSERT_NE(b, nullptr) << box;
        EXPECT_TRUE(b->isBlank()) << box;
    }
}

TEST_F(SbAccountListTest, TheSubscriberPickerOffersTheAgencysSBHoldersAboveOne)
{
    // Set before open(), so the mode is already in force when the form fills its picker.
    gbGroupMode = true;
    open();
    std::vector<std::string> offered;
    for (const auto& r : kd::schemes::rd::testing::formCombo(*form, sbacctl::Subscriber)->rows())
        offered.push_back(r.name.toStdString());
    // Not client 1, Dev Joshi (no account) nor Hari Lal (the other agency's account alone).
    EXPECT_EQ(offered, (std::vector<std::string>{"Kum Bela Rao", "Shri Anil Mehta", "Shri Chetan Das",
                                                 "Smt Sunita Mehta"}));
}

}  // namespace
}  // namespace kd::schemes::sb::testing
