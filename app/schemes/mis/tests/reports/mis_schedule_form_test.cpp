// The interest schedule window driven as the user drives it: accounts
// picked row by row, OK paying them once and printing what it paid, a
// second OK paying only what fell due since, and what it refuses (a date
// after today among it).

#include "mis_schedule_fixture.h"
#include "service_doubles.h"

#include <mis/rpt_interest_details.h>
#include <mis/services.h>

#include <shell/forms.h>
#include <ui/entrygrid.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <QPushButton>

#include <gtest/gtest.h>

namespace kd::schemes::mis::testing {
namespace {

// Runs the window's picking, figuring, posting and printing against the fixture's database, with
// the message answers and the print engine replaced by doubles. A test opens the window, fills
// rows through pick() and presses the buttons, then reads the outcome from three sides: the grid's
// cells, the drawings and standing of the accounts, and what the engine recorded. Reading messages
// through boxes() also empties them, so a later check sees only newer ones. Today is 15/06/2024
// unless a test moves the clock, which matters because the window refuses any date beyond it.
class MisScheduleFormTest : public MisScheduleTest {
protected:
    void TearDown() override
    {
        // The shell's list of forms is not part of the fixture object, so names registered by a
        // test are taken out here before the base cleanup.
        for (const std::string& n : misFormNames()) shell::unregisterForm(n);
        MisScheduleTest::TearDown();
    }
    void click(const char* button)
    {
        form_->findChild<QPushButton*>(button)->click();
        // Work the click has queued is run now, so that the checks after it see the finished
        // state.
        QApplication::processEvents();
    }
    void setDate(const QString& text) { kd::schemes::rd::testing::scheduleSetDate(form_, text); }
    // Three accounts picked: 101, then 9, then 7.
    void pickThree()
    {
        pick(0, "101");
        click("cmdAddRow");
        pick(1, "9");
        // F3 in the grid adds a row just as the Add button did for the second one; using both here
        // keeps both ways covered.
        QTest::keyClick(form_->grid(), Qt::Key_F3);
        pick(2, "7");
    }
    std::vector<std::string> offered() { return kd::schemes::rd::testing::scheduleOffered(form_); }
    std::vector<std::string> boxes()
    {
        std::vector<std::string> out;
        for (const auto& m : answers.messages()) out.push_back(m.text + " / " + m.title);
        // Emptied after reading, so two calls in a row tell apart the messages of two steps, and a
        // call with nothing new returns an empty list.
        answers.clear();
        return out;
    }
};

TEST_F(MisScheduleFormTest, OpensOnTodayWithOneNumberedRowAndTheNormalAccountsToPick)
{
    registerForms();
    ASSERT_TRUE(shell::openForm("frmPrMISDetail", {}));
    // Opening by name gives back only success or failure, so the window itself has to be looked up
    // among the application's top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmPrMISDetail*>(w)) form_ = f;
    ASSERT_TRUE(form_);
    EXPECT_EQ(form_->windowTitle().toStdString(), "MIS Interest Withdrawal Details");
    EXPECT_EQ(form_->dateBox()->text().toStdString(), "15/06/2024");
    EXPECT_EQ(rows(), (std::vector<std::string>{"1 |  |  |  |  | "}));
    const ui::EntryGridModel* m = form_->grid()->entryModel();
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString().toStdString(), "          Branch");
    EXPECT_EQ(m->headerData(5, Qt::Horizontal).toString().toStdString(), "Nth Withdrawal");

    // The passed Normal accounts (the list in the order of their text); closed,
    // transferred and unpassed ones are not offered.
    EXPECT_EQ(offered(), (std::vector<std::string>{"101", "201", "7", "9"}));
    // Picking fills the rest of the row from the account: holder, branch, the interest due today
    // and which withdrawal this would be.
    pick(0, "201");
    EXPECT_EQ(rows(), (std::vector<std::string>{"1 | Chetan Das | Mall Road | 201 | 4,440 | 2"}));
}

TEST_F(MisScheduleFormTest, InGroupModeOnlyTheAgencysOwnAccountsAreOffered)
{
    gbGroupMode = true;
    openForm();
    // Account 201, offered in the normal mode, is the one that drops out here.
    EXPECT_EQ(offered(), (std::vector<std::string>{"101", "7", "9"}));
}

TEST_F(MisScheduleFormTest, OkPaysTheListedAccountsOnceAndPrintsWhatItPaid)
{
    openForm();
    pickThree();
    EXPECT_EQ(rows(), (std::vector<std::string>{"1 | Anil Mehta | Mall Road | 101 | 14,850 | 3",
                                                "2 | Anil Mehta | Civil Lines | 9 | 27,750 | 3",
                                                "3 | Anil Mehta | Mall Road | 7 | 5,550 | 1"}));
    click("cmdOK");

    // A drawing reads as its own number, the account's internal number, the date and the amount.
    // The internal number is not the account number: 101 is 1, 9 is 3 and 7 is 70000. Drawings
    // follow the order of the rows.
    EXPECT_EQ(drawingsAfter(40001), (std::vector<std::string>{"40002 1 15/06/2024 14850", "40003 3 15/06/2024 27750",
                                                              "40004 70000 15/06/2024 5550"}));
    // Interest is covered up to the last payout day reached, not up to the day of the run: account
    // 101 falls due on the 12th, so a run on the 15th leaves it at 12/06/2024. Storing the 15th
    // instead would shift its later payouts.
    EXPECT_EQ(standing(1), "0 12/06/2024");
    EXPECT_EQ(standing(3), "0 02/06/2024");
    EXPECT_EQ(standing(70000), "0 15/06/2024");
    // The due marking gets the same covered-up-to dates as the accounts, by account number and in
    // row order.
    EXPECT_EQ(marked_, (std::vector<std::string>{"101 12/06/2024", "9 02/06/2024", "7 15/06/2024"}));
    // Printed once, to the preview, on the default layout of 1455.
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(engine->ids[0].nRptID, 1455);
    EXPECT_EQ(engine->ids[0].nRptUserId, 1);
    EXPECT_TRUE(engine->params[0].bPrintToScreen);
    auto report = std::dynamic_pointer_cast<clsMISInterestDetails>(engine->printed[0]);
    ASSERT_NE(report, nullptr);
    // The report is tied to the drawings this run wrote, by their numbers, and not to whatever
    // lies on the date.
    EXPECT_EQ(report->tranIds, (std::vector<std::int32_t>{40002, 40003, 40004}));
    EXPECT_EQ(report->dCurDate, misDmy("15/06/2024"));
    ASSERT_TRUE(form_->lastRun().has_value());
    // 14,850 + 27,750 + 5,550 = 48,150.
    EXPECT_EQ(form_->lastRun()->total(), *dao::Currency::parse("48150"));
    EXPECT_TRUE(form_->isVisible()) << "shown again after the print";
    // What is left on the day: nothing, and the next withdrawal of each.
    EXPECT_EQ(rows(), (std::vector<std::string>{"1 | Anil Mehta | Mall Road | 101 | 0 | 4",
                                                "2 | Anil Mehta | Civil Lines | 9 | 0 | 4",
                                                "3 | Anil Mehta | Mall Road | 7 | 0 | 2"}));

    // OK again on the same day pays nothing, says so and prints nothing.
    click("cmdOK");
    EXPECT_EQ(boxes(), (std::vector<std::string>{"No Entry Found / VELTRA"}));
    EXPECT_EQ(drawingsAfter(40004), (std::vector<std::string>{}));
    // The count is still one from the first OK, so the second OK did not reach the engine.
    EXPECT_EQ(engine->printed.size(), 1u);
}

TEST_F(MisScheduleFormTest, ALaterDatePaysOnlyTheMonthsThatFellDueSince)
{
    openForm();
    pickThree();
    click("cmdOK");
    // The clock has to move before the date is typed, because 15/07/2024 would be refused as a day
    // ahead while today is still in June.
    dao::ClockScope july(misDmy("15/07/2024"));
    setDate("15/07/2024");
    // One month is left for each account: 550, 2,775 and 5,550. Had the June run not been counted,
    // 101 would show 28 months, 15,400.
    EXPECT_EQ(cells(4), (std::vector<std::string>{"550", "2,775", "5,550"}));
    click("cmdOK");
    EXPECT_EQ(drawingsAfter(40004), (std::vector<std::string>{"40005 1 15/07/2024 550", "40006 3 15/07/2024 2775",
                                                              "40007 70000 15/07/2024 5550"}));
    ASSERT_EQ(engine->printed.size(), 2u);
    auto report = std::dynamic_pointer_cast<clsMISInterestDetails>(engine->printed[1]);
    EXPECT_EQ(report->tranIds, (std::vector<std::int32_t>{40005, 40006, 40007}));
}

TEST_F(MisScheduleFormTest, AnAccountListedTwiceIsRefusedOnItsSecondRow)
{
    openForm();
    pick(0, "9");
    click("cmdAddRow");
    pick(1, "9");
    // The refusal comes as the second row is picked, before OK, and names the row that already
    // holds the account.
    EXPECT_EQ(boxes(), (std::vector<std::string>{"This account is already in row 1. / KALVO DUNET"}));
    // Escape leaves the cell, Escape again puts the row back.
    QTest::keyClick(form_->grid()->openEditor(), Qt::Key_Escape);
    QTest::keyClick(form_->grid(), Qt::Key_Escape);
    QApplication::processEvents();
    // The first row keeps its account and the second is blank again, not removed.
    EXPECT_EQ(cells(3), (std::vector<std::string>{"9", ""}));
    // The blank second row is passed over, so account 9 is paid once.
    click("cmdOK");
    EXPECT_EQ(drawingsAfter(40001), (std::vector<std::string>{"40002 3 15/06/2024 27750"}));
}

TEST_F(MisScheduleFormTest, AnAccountNumberNotListedIsToldAndKeptToBeMended)
{
    openForm();
    ui::EntryGrid* g = form_->grid();
    kd::schemes::rd::testing::scheduleOpenCell(form_, 0);
    auto* c = qobject_cast<widgets::QDBCombo*>(g->openEditor());
    ASSERT_TRUE(c);
    // The editor's text is selected first so that typing replaces it instead of adding to it.
    c->selectAll();
    QTest::keyClicks(c, "9999999");
    QTest::keyClick(c, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(boxes(), (std::vector<std::string>{"A/c No. 9999999 is not in the list of accounts. / KALVO DUNET"}));
    // The editor is asked for again instead of reusing the earlier pointer, since the grid may
    // have closed and reopened it around the message.
    c = qobject_cast<widgets::QDBCombo*>(g->openEditor());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->text().toStdString(), "9999999");
    // Mended in place to a listed account, the row takes it.
    c->selectAll();
    QTest::keyClicks(c, "9");
    QTest::keyClick(c, Qt::Key_Return);
    // Return takes the entry and Tab then leaves the cell, so the row's own check runs as well.
    QTest::keyClick(c, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(boxes(), (std::vector<std::string>{}));
    EXPECT_EQ(cells(3), (std::vector<std::string>{"9"}));
    click("cmdOK");
    EXPECT_EQ(drawingsAfter(40001), (std::vector<std::string>{"40002 3 15/06/2024 27750"}));
}

TEST_F(MisScheduleFormTest, GivingUpTheLayoutChooserPaysNothing)
{
    // With no default layout and a chooser that gives none, the window has nothing to print on.
    engine->defaultUserId = 0;
    engine->chooserUserId = 0;
    openForm();
    pick(0, "101");
    click("cmdOK");
    // The layout is settled before anything is posted. Were the order turned round, giving up the
    // chooser would leave interest paid with no schedule printed.
    EXPECT_EQ(engine->chooserAsked, (std::vector<std::int16_t>{1455}));
    EXPECT_EQ(drawingsAfter(40001), (std::vector<std::string>{}));
    EXPECT_EQ(standing(1), "0 12/03/2022");
    EXPECT_TRUE(engine->printed.empty());
}

TEST_F(MisScheduleFormTest, ALayoutChosenWithDefineRptPrintsEveryLaterOk)
{
    engine->chooserUserId = 2;
    openForm();
    // The layout is chosen ahead of the run, and OK then uses it without asking the engine for a
    // default.
    click("cmdRptDef");
    pick(0, "101");
    click("cmdOK");
    ASSERT_EQ(engine->ids.size(), 1u);
    EXPECT_EQ(engine->ids[0].nRptUserId, 2);
    EXPECT_TRUE(engine->defaultsAsked.empty());
}

TEST_F(MisScheduleFormTest, AnAccountClosedSincePickingRefusesTheRunAndPaysNoOne)
{
    openForm();
    pickThree();
    // The status is changed behind the window's back, after the rows were figured. OK must
    // therefore check the accounts afresh and not trust what the grid shows.
    gdbPos.execute("UPDATE MIS_Main SET Status = 3 WHERE MIS_IdNo = 3");
    click("cmdOK");
    EXPECT_EQ(boxes(), (std::vector<std::string>{"A/c No. 9 : Status is :Matured / Kalvo Dunet"}));
    // Account 101 stands before 9 and is in order, yet it is not paid either: the run pays all the
    // listed accounts or none.
    EXPECT_EQ(drawingsAfter(40001), (std::vector<std::string>{}));
    EXPECT_TRUE(engine->printed.empty());
}

TEST_F(MisScheduleFormTest, AFailedPostingSaysSoPaysNoOneAndPrintsNothing)
{
    // The standing-instruction dues of the second account are locked elsewhere.
    kd::data::rules::sisDueMarking().provide(std::make_shared<kd::test::FakeDueMarking>([](std::uint8_t, const std::string& acntNo, dao::Date, dao::Date, bool, dao::Database&) {
        // Only account 9 fails. Since 101 comes before it in the list, the checks below also prove
        // that nothing done for 101 stays behind.
        if (acntNo == "9") throw dao::Error(3260, "SISTran", "Couldn't update; currently locked by another user");
    }));
    openForm();
    pickThree();
    click("cmdOK");
    EXPECT_EQ(boxes(), (std::vector<std::string>{
                           "The interest was not withdrawn.\nCouldn't update; currently locked by another user / "
                           "Kalvo Dunet"}));
    EXPECT_EQ(drawingsAfter(40001), (std::vector<std::string>{}));
    EXPECT_EQ(standing(1), "0 12/03/2022");
    EXPECT_TRUE(engine->printed.empty());
    // A transaction left open would hold back or swallow the next posting, so the failure has to
    // end it.
    EXPECT_FALSE(gdbPos.workspace().inTransaction());
    // The rows stay as they were, ready for another try.
    EXPECT_EQ(cells(4), (std::vector<std::string>{"14,850", "27,750", "5,550"}));
    // A failed run is not kept as the last run, so nothing can be printed from it afterwards.
    EXPECT_FALSE(form_->lastRun().has_value());
}

TEST_F(MisScheduleFormTest, ADateBeforeAnAccountsLastWithdrawalOrNoDateIsRefused)
{
    // 100 left over from the August drawing: there is something to pay before it.
    gdbPos.execute("UPDATE MIS_Main SET Int_Bal = 100 WHERE MIS_IdNo = 3");
    openForm();
    pick(0, "9");
    // Account 9 was last drawn up to 02/08/2023: ten payouts of 2,775 from there make the 27,750
    // due in June 2024. The date typed is one day earlier.
    setDate("01/08/2023");
    // No month has fallen due by then, so the figure is the leftover balance alone. Without it the
    // amount would be nil and the date rule might not be reached.
    EXPECT_EQ(cells(4), (std::vector<std::string>{"100"}));
    click("cmdOK");
    EXPECT_EQ(boxes(), (std::vector<std::string>{
                           "A/c No. 9 : Interest Withdrawal Date is before the Last Date of Interest Withdrawn / "
                           "Kalvo Dunet"}));
    setDate("31/02/2024");
    click("cmdOK");
    // Both leaving the box and OK may have spoken, so only the last message is compared. The list
    // is checked for being empty first, because back() on an empty vector is undefined.
    const std::vector<std::string> said = boxes();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), "Invalid Interest Withdrawal Date / Kalvo Dunet");
    EXPECT_EQ(drawingsAfter(40001), (std::vector<std::string>{}));
}

// Interest not yet earned is never paid out: a day after today (15/06/2024)
// is told as the box is left, shows no figures, and OK pays no one.
TEST_F(MisScheduleFormTest, ADateAfterTodayIsToldOnLeavingItAndAtOkAndPaysNoOne)
{
    const std::string told = "Interest Withdrawal Date can't be after today / Kalvo Dunet";
    openForm();
    pickThree();
    // The first date is the nearest one refused, a single day past today; the second is far off.
    for (const char* date : {"16/06/2024", "15/08/2099"}) {
        setDate(date);
        EXPECT_EQ(boxes(), std::vector<std::string>{told}) << date;
        // Holder, branch and account number stay, while the amount and the withdrawal number go
        // blank. A zero would wrongly read as nothing due.
        EXPECT_EQ(rows(), (std::vector<std::string>{"1 | Anil Mehta | Mall Road | 101 |  | ",
                                                    "2 | Anil Mehta | Civil Lines | 9 |  | ",
                                                    "3 | Anil Mehta | Mall Road | 7 |  | "}))
            << date;
        click("cmdOK");
        // The message on leaving the box was already taken by the earlier call, so this one is
        // OK's own refusal.
        EXPECT_EQ(boxes(), std::vector<std::string>{told}) << date;
        EXPECT_EQ(form_->dateBox()->text().toStdString(), date) << "kept to be put right";
    }
    EXPECT_EQ(drawingsAfter(40001), (std::vector<std::string>{}));
    EXPECT_EQ(standing(1), "0 12/03/2022");
    EXPECT_TRUE(marked_.empty());
    EXPECT_TRUE(engine->printed.empty());
    EXPECT_FALSE(form_->lastRun().has_value());

    // Today is no day ahead: the rows are figured again and paid.
    setDate("15/06/2024");
    EXPECT_EQ(boxes(), (std::vector<std::string>{}));
    // The limit includes today, and the same amounts come back without the accounts being picked
    // again.
    EXPECT_EQ(cells(4), (std::vector<std::string>{"14,850", "27,750", "5,550"}));
    click("cmdOK");
    EXPECT_EQ(boxes(), (std::vector<std::string>{}));
    EXPECT_EQ(drawingsAfter(40001), (std::vector<std::string>{"40002 1 15/06/2024 14850", "40003 3 15/06/2024 27750",
                                                              "40004 70000 15/06/2024 5550"}));
}

// Leaving a day ahead for Cancel, or closing the window, takes nothing from
// the box: the window goes at once, the date not told.
TEST_F(MisScheduleFormTest, CancelOrTheCloseBoxWithADayAheadTypedClosesAtOnce)
{
    // The two lambdas open this scheme's window and read its messages through this fixture, so the
    // shared steps need to know neither. The date is one day past the fixture's today.
    kd::schemes::rd::testing::scheduleLeavesAtOnceWithADayAheadTyped([this] { return openForm(); }, "16/06/2024",
                                                                     [this] { return boxes(); });
}

TEST_F(MisScheduleFormTest, ChangingTheDateFiguresTheRowsAgainAndKeepsThem)
{
    openForm();
    pick(0, "101");
    click("cmdAddRow");
    pick(1, "7");
    // One day before account 101's payout day, so June is not counted: 26 months of 550 make
    // 14,300. Account 7 falls due on the 15th and shows nothing yet.
    setDate("11/06/2024");
    EXPECT_EQ(rows(), (std::vector<std::string>{"1 | Anil Mehta | Mall Road | 101 | 14,300 | 3",
                                                "2 | Anil Mehta | Mall Road | 7 | 0 | 1"}));
}

// After Add, a click on the new row's A/c No. cell puts the account list
// over that cell, ready for typing; so does a click on a filled row's cell.
TEST_F(MisScheduleFormTest, AClickOnAnAccountCellOpensItsListOverTheCell)
{
    openForm();
    pick(0, "101");
    // A real mouse click is sent here, because calling click() on a button does not move the focus
    // as a user's press does.
    QTest::mouseClick(form_->findChild<QPushButton*>("cmdAddRow"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(kd::schemes::rd::testing::scheduleClickShowsList(form_, 1));
    auto* c = qobject_cast<widgets::QDBCombo*>(form_->grid()->openEditor());
    ASSERT_NE(c, nullptr);
    QTest::keyClicks(c, "9");
    EXPECT_TRUE(c->isListOpen());
    QTest::keyClick(c, Qt::Key_Return);
    QTest::keyClick(c, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(cells(3), (std::vector<std::string>{"101", "9"}));
    // Opening the list over a filled row is tried last, when another row has just been edited and
    // left.
    EXPECT_TRUE(kd::schemes::rd::testing::scheduleClickShowsList(form_, 0));
}

TEST_F(MisScheduleFormTest, AddNeedsAnAccountOnTheLastRowAndDeleteRenumbers)
{
    openForm();
    // Add is refused while the last row has no account, so pickThree() below still starts on row
    // 0.
    click("cmdAddRow");
    EXPECT_EQ(rows().size(), 1u) << "the only row has no account yet";
    pickThree();
    // Delete acts on the row of the current cell, so the first row is made current before the
    // click.
    form_->grid()->setCurrentIndex(form_->grid()->model()->index(0, 1));
    click("cmdDeleteRow");
    EXPECT_EQ(cells(0), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(cells(3), (std::vector<std::string>{"9", "7"}));
    // Two rows are left: the first click removes one and the second empties the other, because the
    // grid keeps at least one row to pick into.
    click("cmdDeleteRow");
    click("cmdDeleteRow");
    EXPECT_EQ(rows(), (std::vector<std::string>{"1 |  |  |  |  | "})) << "the last row is emptied, not removed";
    // Nothing chosen: OK does nothing, quietly.
    click("cmdOK");
    EXPECT_TRUE(engine->printed.empty());
    EXPECT_EQ(drawingsAfter(40001), (std::vector<std::string>{}));
}

}  // namespace
}  // namespace kd::schemes::mis::testing
