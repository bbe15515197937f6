// The collection-due window: Select All received on Ok, a part received,
// Ok with nothing ticked, the cell rules, and a receipt refused after its rollback.
#include "form_keys.h"
#include "dishonour_fixture.h"

#include <rd/collection_due_form.h>
#include <rd/deposit.h>

#include <dao/clock.h>

#include <ui/entrygrid.h>
#include <ui/libmisc.h>
#include <widgets/inputboxes.h>

#include <testsupport/table_rows.h>

#include <QPointer>
#include <QTest>

namespace kd::schemes::rd::testing {
namespace {

using kd::test::scalarOf;
using kd::test::tableRows;
using masters::testing::click;

// Today is 17/12/2026: the window opens on December 2026.
class CdFormTest : public RdTwoHoldersTest {
protected:
    // As a member this clock is set before SetUp runs and outlives TearDown, so the window sees
    // the same day from its opening to its closing.
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2026, 12, 17, 10, 0, 0)};

    void SetUp() override
    {
        RdTwoHoldersTest::SetUp();
        // A fatal assertion in the base's SetUp ends only that function, so without this check the
        // rows below would go into a half-made fixture.
        if (HasFatalFailure()) return;
        // Opened 01/11/2026 with its first instalment: December's is due.
        addHolderAccounts(500, 1500, ymd(2026, 11, 1));
        // Deposits of this month (the window opens on it), dues still open.
        a = deposit(10, 500, 500);
        b = deposit(11, 1500, 1500);
        // Opened after both deposits are stored, so the list it starts with already holds them and
        // the tests need no refresh.
        form = new frmRDCollectionDue;
        form->show();
    }
    void TearDown() override
    {
        // The pointer turns null if the window has already been destroyed, so it is not deleted
        // twice. The window goes before the fixture beneath it is torn down.
        if (form) delete form.data();
        RdTest::TearDown();
    }
    static std::int32_t deposit(int rdId, std::int64_t amount, std::int64_t owed)
    {
        // The second of the two dates is the day of the transaction, the one the window's From and
        // Upto are compared with; the 1st of December is the first day inside them.
        return owingDeposit(rdId, ymd(2026, 12, 1), ymd(2026, 12, 1), amount, owed);
    }
    ui::EntryGridModel* model() const { return form->grid()->entryModel(); }
    // Rows are looked up by transaction number at each use, since Ok reads the list again and a
    // remembered row index could then point at another deposit or at none.
    int rowOf(std::int32_t tranId) const { return rowOfTran(model(), tranId); }
    QPointer<frmRDCollectionDue> form;
    std::int32_t a = 0, b = 0;
};

TEST_F(CdFormTest, SelectAllAndOkReceiveEveryDueAndEmptyTheList)
{
    // Both bounds follow from the fixed clock: 17/12/2026 gives the first and the last day of its
    // month.
    EXPECT_EQ(form->findChild<QLineEdit*>("mhdFrom")->text().toStdString(), "01/12/2026");
    EXPECT_EQ(form->findChild<QLineEdit*>("mhdUpto")->text().toStdString(), "31/12/2026");
    ASSERT_EQ(model()->rowCount(), 2);
    click(form, "cmdSeleAll");
    // Select All does more than tick: it fills the receive amount with the whole due, here 1500
    // for b.
    EXPECT_EQ(model()->value(rowOf(b), "RecvAmt").toCurrency(), rs(1500));
    click(form, "cmdOk");
    EXPECT_EQ(dueOf(a), dao::Currency());
    EXPECT_EQ(dueOf(b), dao::Currency());
    EXPECT_EQ(model()->rowCount(), 0);
    // A receipt that succeeds is silent; a message box here would mean that something was refused.
    EXPECT_EQ(answers.count(), 0u);
    expectConsistent(10);
    expectConsistent(11);
}

TEST_F(CdFormTest, APartReceivedLeavesTheRestListedAndUntickedRowsAreNotWritten)
{
    // Only the amount is set. The model's own rule ticks the row, and Ok goes by that tick.
    model()->setValue(rowOf(a), "RecvAmt", rs(200));
    EXPECT_TRUE(model()->value(rowOf(a), "Receive").toBool());
    click(form, "cmdOk");
    // 500 owed less 200 received leaves 300, while b was never ticked and keeps its 1500.
    EXPECT_EQ(dueOf(a), rs(300));
    EXPECT_EQ(dueOf(b), rs(1500));
    ASSERT_EQ(model()->rowCount(), 2);
    // The cell shows 300 only because the list was read again after the receipt; before Ok it held
    // 500.
    EXPECT_EQ(model()->value(rowOf(a), "Due_Collection").toCurrency(), rs(300));
}

TEST_F(CdFormTest, OkWithNothingTickedSaysSoAndWritesNothing)
{
    // Ticked and unticked again: nothing is chosen, whatever was typed before.
    model()->setValue(rowOf(a), "RecvAmt", rs(200));
    model()->setValue(rowOf(a), "Receive", false);
    // The whole table is compared rather than the two dues, so a change to any other column or row
    // would show as well.
    const auto before = tableRows(gdbPos, "RD_Tran", "Tran_Idno");
    // The reply is queued before the click, because the message is raised and answered while the
    // click is still being handled.
    answers.ok();
    click(form, "cmdOk");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No record Selected.");
    EXPECT_EQ(answers.last().style, widgets::msgbox::OKOnly | widgets::msgbox::Exclamation);
    EXPECT_EQ(tableRows(gdbPos, "RD_Tran", "Tran_Idno"), before);
    EXPECT_EQ(dueOf(a), rs(500));
    EXPECT_EQ(model()->rowCount(), 2);
}

TEST_F(CdFormTest, TheCellRulesKeepTheAmountWithinTheDueAndTheTickWithTheAmount)
{
    const int r = rowOf(a);
    answers.ok();
    // 600 is above the 500 due: the message comes first, then the cell is cut back to 500 and the
    // row stays ticked.
    model()->setValue(r, "RecvAmt", rs(600));
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Receive Amount Can't be more than collection due");
    EXPECT_EQ(model()->value(r, "RecvAmt").toCurrency(), rs(500));
    EXPECT_TRUE(model()->value(r, "Receive").toBool());
    // The tick follows the amount down as well: an amount of zero unticks the row.
    model()->setValue(r, "RecvAmt", dao::Currency());
    EXPECT_FALSE(model()->value(r, "Receive").toBool());
    // Ticking a row that has no amount offers the full due again, so 0 becomes 500.
    model()->setValue(r, "Receive", true);
    EXPECT_EQ(model()->value(r, "RecvAmt").toCurrency(), rs(500));
    click(form, "cmdDeSele");
    EXPECT_FALSE(model()->value(r, "Receive").toBool());
    EXPECT_EQ(model()->value(r, "RecvAmt").toCurrency(), dao::Currency());
}

TEST_F(CdFormTest, ADueLoweredElsewhereSinceTheListRefusesTheReceiptAndWritesNothing)
{
    // This puts 500 against a and 1500 against b in the grid, before the stored due changes
    // beneath it.
    click(form, "cmdSeleAll");
    // Written straight to the table, so the grid still believes 500 is due and its cell rule has
    // nothing to object to. Only the check made against the stored row while posting can find that
    // 500 is more than 100.
    gdbPos.execute("UPDATE RD_Tran SET Due_Collection = 100 WHERE Tran_Idno = ?", dao::opt::None, {a});
    const auto before = tableRows(gdbPos, "RD_Tran", "Tran_Idno");
    answers.ok();
    click(form, "cmdOk");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Receive Amount Can't be more than collection due");
    EXPECT_EQ(answers.last().style, widgets::msgbox::OKOnly);
    // b's 1500 was within its due, yet it is not stored either: one refused row refuses the
    // receipt as a whole.
    EXPECT_EQ(tableRows(gdbPos, "RD_Tran", "Tran_Idno"), before);
    EXPECT_TRUE(model()->value(rowOf(b), "Receive").toBool());  // the user's ticks stay
}

TEST_F(CdFormTest, AFileLockedAtAnotherDeskIsToldAndTheTicksStayWithNothingWritten)
{
    click(form, "cmdSeleAll");
    const auto before = tableRows(gdbPos, "RD_Tran", "Tran_Idno");
    {
        // The other desk holds the file only within this block; leaving it releases the file
        // before Ok is pressed again.
        OtherDesk other(gsDataFolder + "/POS01.QDW", OtherDesk::Reading);
        click(form, "cmdOk");
    }
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text,
              std::string("The collection due could not be received; nothing was stored.\n") + kLockedText);
    EXPECT_EQ(answers.last().style, widgets::msgbox::OKOnly | widgets::msgbox::Critical);
    EXPECT_EQ(tableRows(gdbPos, "RD_Tran", "Tran_Idno"), before);
    // The failed receipt must have ended its own transaction, or the next Ok would begin inside
    // the one left open.
    EXPECT_FALSE(gdbPos.workspace().inTransaction());
    // Fatal, since the lines below reach through the pointer: the window has to survive the error
    // for the ticks to be kept.
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(model()->value(rowOf(a), "Receive").toBool());
    EXPECT_TRUE(model()->value(rowOf(b), "Receive").toBool());
    // The desk gone, the same Ok receives both.
    click(form, "cmdOk");
    EXPECT_EQ(dueOf(a), dao::Currency());
    EXPECT_EQ(dueOf(b), dao::Currency());
    expectConsistent(10);
    expectConsistent(11);
}

TEST_F(CdFormTest, EnterMovesOnAndTheDateBoxWithTheFocusIsColoured)
{
    form->activateWindow();
    // A widget gets the keyboard focus only in an active window, so the focus checks cannot start
    // until the window system has activated this one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    auto* from = masters::testing::child<widgets::DateBox>(form, "mhdFrom");
    auto* upto = masters::testing::child<widgets::DateBox>(form, "mhdUpto");
    from->setFocus();
    // Lets pending focus events be handled before the colour they set is read.
    QApplication::processEvents();
    EXPECT_EQ(from->FillColor(), ui::modLibMisc::kFocusColour);
    QTest::keyClick(from, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), upto);
    EXPECT_NE(from->FillColor(), ui::modLibMisc::kFocusColour);
    EXPECT_EQ(upto->FillColor(), ui::modLibMisc::kFocusColour);
    EXPECT_EQ(model()->rowCount(), 2);  // moving on changed no filter
}

}  // namespace
}  // namespace kd::schemes::rd::testing
