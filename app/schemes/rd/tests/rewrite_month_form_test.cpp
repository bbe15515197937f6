// The rewriting dialog: the offered deposit ticked, Ok keeping exactly one,
// its refusals keeping the dialog open, the lock of an inconsistent month
// and the question of the close box.
#include "rd_deposit_fixture.h"

#include <rd/deposit.h>
#include <rd/rewrite_month_form.h>

#include <ui/entrygrid.h>
#include <ui/libmisc.h>

#include <testsupport/table_rows.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <cstdio>

namespace kd::schemes::rd::testing {
namespace {

using kd::test::scalarOf;
using kd::test::tableRows;

// Plays a user in the rewriting dialog over an account whose January 2024 was posted twice. SetUp
// writes the two deposits through post, and open shows the dialog through a modal runner that
// calls the test's own steps while it is up. Replies to message boxes are scripted in answers
// before the dialog opens; afterwards the messages told and the rows left in gdbPos are compared.
// The month grid lists the deposits in posting order, so row 0 is first and row 1 is second.
class RwFormTest : public RdDepositTest {
protected:
    void SetUp() override
    {
        RdDepositTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it is asked for
        // here before the account is written.
        if (HasFatalFailure()) return;
        addAccount(10, 2, 100, ymd(2023, 12, 10), 1, 100, ymd(2023, 12, 10), "555");
        first = post(ymd(2024, 1, 10), ymd(2024, 1, 8));
        second = post(ymd(2024, 1, 10), ymd(2024, 1, 9));  // the month posted twice
    }
    // A one-month deposit for the month of `due`, posted against the
    // account's due date (the posting takes only the month due now) and
    // marked for `due`'s month, as two workstations could once leave it.
    static std::int32_t post(dao::Date due, dao::Date on)
    {
        clsRDDeposit d;
        d.init(10, 0);
        RDDepositArgs a;
        // Read afresh for each posting: the first one moves the due date on, so the second has to
        // be posted against the new date to be taken.
        a.dueDate = d.account("FUP_Date").toDate().dateOnly();
        a.depoDate = on;
        a.amount = rs(100);
        d.RDDeposit(a);
        char month[8];
        // January 2024 gives 012024, six digits and the closing zero within the eight chars. Both
        // postings of SetUp end up marked so, whichever month they were posted against.
        std::snprintf(month, sizeof month, "%02d%04d", due.month(), due.year());
        gdbPos.execute("UPDATE RD_Tran SET For_Mnth = ? WHERE Tran_Idno = ?", dao::opt::None,
                       {std::string(month), d.tranId()});
        return d.tranId();
    }
    // Opens the dialog on January 2024; `act` plays the user while it is up.
    int open(const std::function<void(frmRDRewriting*)>& act)
    {
        // Neither Accepted nor Rejected, so -1 coming back means that Menu never ran the dialog.
        int result = -1;
        masters::setModalRunner([&](QDialog* d) {
            d->show();
            act(static_cast<frmRDRewriting*>(d));
            // An ASSERT inside act returns from the lambda alone, which can leave the dialog up as
            // well. reject() closes it without the question that the close box asks.
            if (d->isVisible()) d->reject();  // the test leaves it
            result = d->result();
            return result;
        });
        frmRDRewriting dialog;
        dialog.Menu(10, 1, 2024);
        return result;
    }
    std::int32_t first = 0, second = 0;
};

TEST_F(RwFormTest, TheOfferedDepositIsTickedAndOkKeepsTheOneTheUserChose)
{
    open([&](frmRDRewriting* d) {
        ui::EntryGridModel* m = d->monthGrid()->entryModel();
        ASSERT_EQ(m->rowCount(), 2);
        // The full list has the opening deposit, transaction 100, beside the two of January: 1 + 2
        // = 3.
        EXPECT_EQ(d->allGrid()->entryModel()->rowCount(), 3);
        EXPECT_TRUE(m->value(0, "Retain").toBool());
        EXPECT_FALSE(m->value(1, "Retain").toBool());
        EXPECT_FALSE(m->column(0).readOnly);  // a consistent month lets the user choose
        EXPECT_TRUE(d->findChild<QLabel*>("lblRectifyCaption")->text().startsWith("Found Confusing deposits in Jan-2024"));
        // The offered tick has to be taken off by hand; ticking row 1 alone would leave two
        // ticked, which Ok refuses.
        m->setValue(0, "Retain", false);
        m->setValue(1, "Retain", true);
        click(d, "cmdOk");
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_TRUE(scalarOf(gdbPos, "SELECT Tran_Idno FROM RD_Tran WHERE Tran_Idno = ?", {first}).isNull());
    EXPECT_FALSE(scalarOf(gdbPos, "SELECT Tran_Idno FROM RD_Tran WHERE Tran_Idno = ?", {second}).isNull());
    expectConsistent(10);
}

TEST_F(RwFormTest, OkWithNoneOrBothTickedIsRefusedAndTheDialogStays)
{
    const auto before = tableRows(gdbPos, "RD_Tran", "Tran_Idno");
    // One reply for each refusal expected. Cancel asks nothing, so the count stays at two after
    // the dialog is gone.
    answers.ok().ok();
    open([&](frmRDRewriting* d) {
        ui::EntryGridModel* m = d->monthGrid()->entryModel();
        m->setValue(0, "Retain", false);
        click(d, "cmdOk");
        EXPECT_TRUE(d->isVisible());
        m->setValue(0, "Retain", true);
        m->setValue(1, "Retain", true);
        click(d, "cmdOk");
        EXPECT_TRUE(d->isVisible());
        click(d, "cmdCancel");  // decide later
        EXPECT_FALSE(d->isVisible());
    });
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_EQ(answers.messages()[0].text, "At Least Retain one Deposit ... ");
    EXPECT_EQ(answers.messages()[1].text, "Retain one Deposit Only ... ");
    EXPECT_EQ(answers.messages()[1].style, widgets::msgbox::OKOnly);
    EXPECT_EQ(tableRows(gdbPos, "RD_Tran", "Tran_Idno"), before);
}

TEST_F(RwFormTest, AFileLockedAtAnotherDeskIsToldAndTheDialogStaysWithNothingChanged)
{
    const std::vector<std::string> before = files();
    answers.ok();
    open([&](frmRDRewriting* d) {
        ui::EntryGridModel* m = d->monthGrid()->entryModel();
        m->setValue(0, "Retain", false);
        m->setValue(1, "Retain", true);
        {
            // Held in a block of its own so that it spans the click on Ok and nothing after it.
            OtherDesk other(gsDataFolder + "/POS01.QDW", OtherDesk::Reading);
            click(d, "cmdOk");
        }
        EXPECT_TRUE(d->isVisible());
        // The user's choice outlives the failure, so Ok can be pressed again without ticking anew.
        EXPECT_TRUE(m->value(1, "Retain").toBool());
        EXPECT_EQ(files(), before);
        EXPECT_FALSE(gdbPos.workspace().inTransaction());
    });
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, std::string("The month could not be rewritten; nothing was changed.\n") + kLockedText);
    EXPECT_EQ(answers.last().style, widgets::msgbox::OKOnly | widgets::msgbox::Critical);
    EXPECT_EQ(files(), before);
}

TEST_F(RwFormTest, AnInconsistentMonthLocksTheChoiceOnTheConsistentDeposit)
{
    // The deposit is for one month of Rs 100, so 150 does not fit its For_Mnth and the row gets
    // status 3. That leaves second as the consistent one to offer.
    gdbPos.execute("UPDATE RD_Tran SET Tran_Amt = 150 WHERE Tran_Idno = ?", dao::opt::None, {first});
    open([&](frmRDRewriting* d) {
        ui::EntryGridModel* m = d->monthGrid()->entryModel();
        EXPECT_TRUE(m->column(0).readOnly);
        EXPECT_FALSE(m->value(0, "Retain").toBool());
        EXPECT_TRUE(m->value(1, "Retain").toBool());
        EXPECT_EQ(m->value(0, "Status").toLong(), 3);
        // Nothing is ticked by hand here: the offered tick alone is enough for Ok.
        click(d, "cmdOk");
    });
    EXPECT_TRUE(scalarOf(gdbPos, "SELECT Tran_Idno FROM RD_Tran WHERE Tran_Idno = ?", {first}).isNull());
    expectConsistent(10);
}

TEST_F(RwFormTest, TheCloseBoxAsksAndNoKeepsTheDialog)
{
    const auto before = tableRows(gdbPos, "RD_Tran", "Tran_Idno");
    // Taken in order: the first close() meets No and is called off, the second meets Yes and goes
    // through.
    answers.no().yes();
    open([&](frmRDRewriting* d) {
        d->close();
        EXPECT_TRUE(d->isVisible());
        d->close();
        EXPECT_FALSE(d->isVisible());
    });
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_EQ(answers.last().title, "Are You Sure???");
    EXPECT_EQ(answers.last().text, "Decide Later....");
    EXPECT_EQ(tableRows(gdbPos, "RD_Tran", "Tran_Idno"), before);
}

TEST_F(RwFormTest, EnterMovesOnFromBoxToBoxInsteadOfPressingOk)
{
    open([&](frmRDRewriting* d) {
        d->activateWindow();
        // Focus and key presses reach a box only in the active window, so the steps below would
        // mean nothing without this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        auto* name = d->findChild<QLineEdit*>("txtIndvName");
        name->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(name->palette().color(QPalette::Base), ui::modLibMisc::kFocusColour);
        // QDialog presses its default button on Enter unless the key is handled before it gets
        // there.
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_TRUE(d->isVisible()) << "Enter pressed the dialog's default button";
        EXPECT_EQ(QApplication::focusWidget(), d->findChild<QLineEdit*>("txtAcntNo"));
        EXPECT_NE(name->palette().color(QPalette::Base), ui::modLibMisc::kFocusColour);
    });
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_FALSE(scalarOf(gdbPos, "SELECT Tran_Idno FROM RD_Tran WHERE Tran_Idno = ?", {first}).isNull());
    // Had Ok been pressed, the tick offered on first would have taken this one out.
    EXPECT_FALSE(scalarOf(gdbPos, "SELECT Tran_Idno FROM RD_Tran WHERE Tran_Idno = ?", {second}).isNull());
}

}  // namespace
}  // namespace kd::schemes::rd::testing
