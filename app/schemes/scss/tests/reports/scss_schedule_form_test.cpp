// The SCSS interest schedule window driven as the user drives it: accounts
// picked row by row (one number at two branches each its own row), OK paying
// them once and printing what it did, a second OK paying nothing and
// printing noughts, accounts closed since picking left out and named, a
// date after today refused.

#include "interest_schedule_driver.h"
#include "service_doubles.h"
#include "scss_schedule_report_fixture.h"

#include <scss/schedule_form.h>
#include <scss/services.h>

#include <shell/forms.h>
#include <ui/entrygrid.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kd::schemes::scss::testing {
namespace {

// Drives the interest schedule window over the fixture's accounts and compares what the user sees
// with what the database, the due marking and the report engine were left with. A test opens the
// form, picks accounts into rows, presses OK and then reads the rows, the payments, each account's
// standing and the printed report. Those expectations lean on one another: a payment number in
// SCSS_Tran must turn up in the report's tranIds, and an account with nothing due in its
// unpaidIds. Messages pile up in the shared answers until boxes() empties them, so the order in
// which a test calls it matters.
class ScssScheduleFormTest : public ScssScheduleReportTest {
protected:
    // A QPointer turns null by itself if the window is destroyed on closing, so TearDown never
    // deletes it twice.
    QPointer<frmPrSCSSWithAslass> form_;

    // The window goes first, while the database and report services it works with still stand; the
    // base TearDown clears those. The form names are taken out after every test, as the registry
    // outlives the fixture.
    void TearDown() override
    {
        if (form_) delete form_.data();
        for (const std::string& n : scssFormNames()) shell::unregisterForm(n);
        ScssScheduleReportTest::TearDown();
    }
    // Events are pumped before returning, so showing and activation have been handled before a
    // test types or clicks.
    frmPrSCSSWithAslass* openForm()
    {
        form_ = new frmPrSCSSWithAslass;
        form_->show();
        form_->activateWindow();
        QApplication::processEvents();
        return form_;
    }
    // Finds the button by its object name. QPushButton::click() fires the button without any mouse
    // event; a test that depends on real mouse handling uses QTest::mouseClick instead.
    void click(const char* button)
    {
        form_->findChild<QPushButton*>(button)->click();
        QApplication::processEvents();
    }
    // nth counts from 0 among the offered accounts that share a number: "101" with 0 is account 1
    // at Mall Road, with 1 account 2 at Civil Lines.
    void pick(int row, const QString& acntNo, int nth = 0)
    {
        kd::schemes::rd::testing::schedulePick(form_, row, acntNo, nth);
    }
    // "101 at Mall Road", "101 at Civil Lines" and "9".
    void pickThree()
    {
        // The second row is added by the button and the third by F3, so both ways are exercised.
        // The rows end up holding accounts 1, 2 and 3 in that order.
        pick(0, "101");
        click("cmdAddRow");
        pick(1, "101", 1);
        QTest::keyClick(form_->grid(), Qt::Key_F3);
        pick(2, "9");
    }
    void setDate(const QString& text) { kd::schemes::rd::testing::scheduleSetDate(form_, text); }
    std::vector<std::string> offered() { return kd::schemes::rd::testing::scheduleOffered(form_, true); }
    std::vector<std::string> rows() const { return kd::schemes::rd::testing::scheduleRows(form_); }
    // Reading empties the list, so a second call returns only what was told since the first.
    std::vector<std::string> boxes()
    {
        std::vector<std::string> out;
        for (const auto& m : answers.messages()) out.push_back(m.text + " / " + m.title);
        answers.clear();
        return out;
    }
    // Null both when fewer reports were printed and when the one at i is of another class.
    std::shared_ptr<clsSCSSIntAslass> printed(std::size_t i) const
    {
        return i < engine->printed.size() ? std::dynamic_pointer_cast<clsSCSSIntAslass>(engine->printed[i]) : nullptr;
    }
};

TEST_F(ScssScheduleFormTest, TheMenuOpensItOnTodayWithOneRowAndTheOpenAccountsToPick)
{
    registerForms();
    ASSERT_TRUE(shell::openForm("frmPrSCSSWithAslass", {}));
    // The shell opened this window, not openForm(), so it has to be looked up for TearDown to
    // delete it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmPrSCSSWithAslass*>(w)) form_ = f;
    ASSERT_TRUE(form_);
    EXPECT_EQ(form_->windowTitle().toStdString(), "Senior Citizen Interest Withdrawal");
    EXPECT_EQ(form_->dateBox()->text().toStdString(), "15/07/2012");
    EXPECT_EQ(rows(), (std::vector<std::string>{"1 |  |  |  |  | "}));
    const ui::EntryGridModel* m = form_->grid()->entryModel();
    EXPECT_EQ(m->headerData(4, Qt::Horizontal).toString().toStdString(), "SCSS Interest");
    EXPECT_EQ(form_->findChild<QPushButton*>("cmdDeleteRow")->text().toStdString(), "&Delete Row");
    // The matured account is not offered; one number at two branches twice.
    EXPECT_EQ(offered(), (std::vector<std::string>{"101/1", "101/2", "201/5", "9/3"}));
    pick(0, "101", 1);
    EXPECT_EQ(rows(), (std::vector<std::string>{"1 | Sunita Mehta | Civil Lines | 101 | 4,272 | 1"}));
}

TEST_F(ScssScheduleFormTest, InGroupModeOnlyTheAgencysOwnAccountsAreOffered)
{
    gbGroupMode = true;
    openForm();
    EXPECT_EQ(offered(), (std::vector<std::string>{"101/1", "101/2", "9/3"}));
}

TEST_F(ScssScheduleFormTest, OkPaysOnceAndPrintsAndASecondOkPaysNothing)
{
    openForm();
    pickThree();
    // The last cell reads 1 beside an amount due and 2 beside nought.
    EXPECT_EQ(rows(), (std::vector<std::string>{"1 | Anil Mehta | Mall Road | 101 | 3,384 | 1",
                                                "2 | Sunita Mehta | Civil Lines | 101 | 4,272 | 1",
                                                "3 | Chetan Das | Mall Road | 9 | 0 | 2"}));
    click("cmdOK");

    // The fixture already holds payment 1, for account 3, so new payments number from 2. Account 3
    // has nothing due and gets no payment row at all.
    EXPECT_EQ(paymentsAfter(1), (std::vector<std::string>{"2 1 15/07/2012 3384", "3 2 15/07/2012 4272"}));
    // Interest is settled to the quarter's end, 30/06/2012, not to the day of payment, 15/07/2012.
    EXPECT_EQ(standing(1), "0 30/06/2012");
    EXPECT_EQ(standing(2), "0 30/06/2012");
    EXPECT_EQ(standing(3), "0 30/06/2012");
    // Marks carry the account number, not the id, so the two accounts numbered 101 read alike.
    // Account 3, unpaid, is not marked.
    EXPECT_EQ(marked_, (std::vector<std::string>{"101 30/06/2012", "101 30/06/2012"}));
    // Printed once, to the preview, on the default layout of 1458.
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(engine->ids[0].nRptID, 1458);
    EXPECT_EQ(engine->ids[0].nRptUserId, 1);
    EXPECT_TRUE(engine->params[0].bPrintToScreen);
    ASSERT_NE(printed(0), nullptr);
    // tranIds are payment numbers while unpaidIds are account ids: the 3 here is account 2's
    // payment, the 3 below is Chetan Das's account.
    EXPECT_EQ(printed(0)->tranIds, (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(printed(0)->unpaidIds, (std::vector<std::int32_t>{3}));
    EXPECT_EQ(printed(0)->dCurDate, scheduleDmy("15/07/2012"));
    EXPECT_TRUE(form_->isVisible()) << "shown again after the print";
    EXPECT_EQ(rows(), (std::vector<std::string>{"1 | Anil Mehta | Mall Road | 101 | 0 | 2",
                                                "2 | Sunita Mehta | Civil Lines | 101 | 0 | 2",
                                                "3 | Chetan Das | Mall Road | 9 | 0 | 2"}));

    // Again on the same day: the schedule prints again, nothing is paid.
    click("cmdOK");
    // Payments 2 and 3 came from the first OK, so anything above 3 would be a double payment.
    EXPECT_EQ(paymentsAfter(3), (std::vector<std::string>{}));
    ASSERT_EQ(engine->printed.size(), 2u);
    EXPECT_TRUE(printed(1)->tranIds.empty());
    EXPECT_EQ(printed(1)->unpaidIds, (std::vector<std::int32_t>{1, 2, 3}));
}

TEST_F(ScssScheduleFormTest, AnAccountClosedSincePickingIsLeftOutAndNamed)
{
    openForm();
    pickThree();
    // Changed behind the open window, whose row still shows 4,272 due: OK must read the status
    // afresh instead of relying on the row.
    gdbPos.execute("UPDATE SCSS_MAIN SET Status = 4 WHERE SCSS_IdNo = 2");
    click("cmdOK");
    EXPECT_EQ(boxes(), (std::vector<std::string>{"Not paid:\nA/c No. 101 : Status is :Prematured / Kalvo Dunet"}));
    EXPECT_EQ(paymentsAfter(1), (std::vector<std::string>{"2 1 15/07/2012 3384"}));
    EXPECT_EQ(standing(2), "0 none");
    ASSERT_EQ(engine->printed.size(), 1u);
    // Account 1 is still paid and printed; one closed account does not stop the others.
    EXPECT_EQ(printed(0)->tranIds, (std::vector<std::int32_t>{2}));
}

TEST_F(ScssScheduleFormTest, OnlyAccountsThatAreNoLongerOpenSayNoEntryFoundAndPayNothing)
{
    openForm();
    pick(0, "101");
    // With no open account left among the picks, the message is the plain "No Entry Found", not
    // the list of those left out.
    gdbPos.execute("UPDATE SCSS_MAIN SET Status = 2 WHERE SCSS_IdNo = 1");
    click("cmdOK");
    EXPECT_EQ(boxes(), (std::vector<std::string>{"No Entry Found / VELTRA"}));
    EXPECT_EQ(paymentsAfter(1), (std::vector<std::string>{}));
    EXPECT_TRUE(engine->printed.empty());
}

TEST_F(ScssScheduleFormTest, GivingUpTheLayoutChooserPaysNothing)
{
    // No default layout makes OK ask the chooser, and 0 from the chooser stands for giving up.
    engine->defaultUserId = 0;
    engine->chooserUserId = 0;
    openForm();
    pick(0, "101");
    click("cmdOK");
    EXPECT_EQ(engine->chooserAsked, (std::vector<std::int16_t>{1458}));
    EXPECT_EQ(paymentsAfter(1), (std::vector<std::string>{}));
    EXPECT_TRUE(engine->printed.empty());
}

TEST_F(ScssScheduleFormTest, AFailedPostingSaysSoAndPaysNoOne)
{
    // Replaces the fixture's recording double with one that fails in the middle of posting. Both
    // picked accounts are due to 30/06/2012, so the error is sure to strike.
    kd::data::rules::sisDueMarking().provide(std::make_shared<kd::test::FakeDueMarking>([](std::uint8_t, const std::string&, dao::Date, dao::Date upto, bool, dao::Database&) {
        if (upto == scheduleDmy("30/06/2012"))
            throw dao::Error(3260, "SISTran", "Couldn't update; currently locked by another user");
    }));
    openForm();
    pick(0, "101");
    click("cmdAddRow");
    pick(1, "101", 1);
    click("cmdOK");
    EXPECT_EQ(boxes(), (std::vector<std::string>{
                           "The interest was not withdrawn.\nCouldn't update; currently locked by another user / "
                           "Kalvo Dunet"}));
    EXPECT_EQ(paymentsAfter(1), (std::vector<std::string>{}));
    EXPECT_EQ(standing(1), "0 none");
    EXPECT_TRUE(engine->printed.empty());
    // A transaction left open would hold later writes in it, so the failure must end it as well as
    // undo the payments.
    EXPECT_FALSE(gdbPos.workspace().inTransaction());
}

TEST_F(ScssScheduleFormTest, ADateChangeFiguresTheRowsAgain)
{
    openForm();
    pick(0, "101");
    setDate("15/04/2012");
    // By 15/04/2012 only the quarter to 31/03/2012 has ended: 46 days from 15/02/2012 on 1,00,000
    // at 9 % make 1,134. The 2,250 of the next quarter is not yet due.
    EXPECT_EQ(rows(), (std::vector<std::string>{"1 | Anil Mehta | Mall Road | 101 | 1,134 | 1"}));
}

// Interest not yet earned is never paid out: a day after today (15/07/2012)
// is told as the box is left, shows no figures, and OK pays no one.
TEST_F(ScssScheduleFormTest, ADateAfterTodayIsToldOnLeavingItAndAtOkAndPaysNoOne)
{
    const std::vector<std::string> told{"Interest Withdrawal Date can't be after today / Kalvo Dunet"};
    openForm();
    pick(0, "101");
    click("cmdAddRow");
    pick(1, "101", 1);
    setDate("16/07/2012");
    // Emptying the messages here lets the check after OK prove that OK tells it again by itself.
    EXPECT_EQ(boxes(), told);
    // The figures are blank, not 0, which would read as nothing due.
    EXPECT_EQ(rows(), (std::vector<std::string>{"1 | Anil Mehta | Mall Road | 101 |  | ",
                                                "2 | Sunita Mehta | Civil Lines | 101 |  | "}));
    click("cmdOK");
    EXPECT_EQ(boxes(), told);
    EXPECT_EQ(paymentsAfter(1), (std::vector<std::string>{}));
    EXPECT_EQ(standing(1), "0 none");
    EXPECT_TRUE(marked_.empty());
    EXPECT_TRUE(engine->printed.empty());

    // Today is no day ahead: the rows are figured again and paid.
    setDate("15/07/2012");
    EXPECT_EQ(boxes(), (std::vector<std::string>{}));
    click("cmdOK");
    EXPECT_EQ(paymentsAfter(1), (std::vector<std::string>{"2 1 15/07/2012 3384", "3 2 15/07/2012 4272"}));
}

// Leaving a day ahead for Cancel, or closing the window, takes nothing from
// the box: the window goes at once, the date not told.
TEST_F(ScssScheduleFormTest, CancelOrTheCloseBoxWithADayAheadTypedClosesAtOnce)
{
    // The driver is handed the opener and the message reader, not a form already open.
    kd::schemes::rd::testing::scheduleLeavesAtOnceWithADayAheadTyped([this] { return openForm(); }, "16/07/2012",
                                                                     [this] { return boxes(); });
}

// After Add (the button or F3), a click on the new row's A/c No. cell
// puts the account list over that cell.
TEST_F(ScssScheduleFormTest, AClickOnTheNewRowsAccountCellOpensItsListOverTheCell)
{
    openForm();
    pick(0, "9");
    QTest::mouseClick(form_->findChild<QPushButton*>("cmdAddRow"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(kd::schemes::rd::testing::scheduleClickShowsList(form_, 1));
    pick(1, "101");
    QTest::keyClick(form_->grid(), Qt::Key_F3);
    QApplication::processEvents();
    EXPECT_TRUE(kd::schemes::rd::testing::scheduleClickShowsList(form_, 2));
}

TEST_F(ScssScheduleFormTest, AddNeedsAnAccountOnTheLastRowAndDeleteRowRenumbers)
{
    openForm();
    click("cmdAddRow");
    EXPECT_EQ(rows().size(), 1u) << "the only row has no account yet";
    pickThree();
    // Delete Row works on the current row, so the middle one, account 2, is made current first;
    // account 3 then moves up and is renumbered 2.
    form_->grid()->setCurrentIndex(form_->grid()->model()->index(1, 1));
    click("cmdDeleteRow");
    EXPECT_EQ(rows(), (std::vector<std::string>{"1 | Anil Mehta | Mall Road | 101 | 3,384 | 1",
                                                "2 | Chetan Das | Mall Road | 9 | 0 | 2"}));
    // Two rows remain: the first click removes one, the second finds only the last row and empties
    // it.
    click("cmdDeleteRow");
    click("cmdDeleteRow");
    EXPECT_EQ(rows(), (std::vector<std::string>{"1 |  |  |  |  | "})) << "the last row is emptied, not removed";
    click("cmdOK");
    EXPECT_TRUE(engine->printed.empty());
    EXPECT_EQ(paymentsAfter(1), (std::vector<std::string>{}));
}

}  // namespace
}  // namespace kd::schemes::scss::testing
