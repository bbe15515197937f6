// The Daily RD ad-hoc deposit and withdrawal windows driven headless: a
// subscriber's accounts listed, a new deposit or withdrawal posted from the
// list, the refusals (nothing written, the input kept), the question before
// a withdrawal above the balance, a stored row changed or taken back when
// opened on it, and the end-date refusal rolled back.
#include "dlyrd_view_fixture.h"

#include <dailyrd/postings.h>
#include <dailyrd/transaction_forms.h>
#include <dailyrd/views.h>

#include <widgets/inputboxes.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <string>
#include <vector>

namespace kd::schemes::dailyrd::testing {
namespace {

using masters::testing::choose;

// Column positions in the account list of both windows. The enum is unscoped so that its values
// pass as plain int to listed() and zoomInto(). The last one, kDtId, is a hidden column holding
// the full account id, which the tests use to find a row because the shown code keeps six digits.
enum DtColumn { kDtSr, kDtCode, kDtUserDef, kDtStart, kDtBal, kDtId };

// Starts each test from the same three transactions on account 7, numbered 2 to 4, so the next one
// posted gets number 5. A test drives a window through its boxes and buttons, then checks three
// things apart: the messages shown, the rows and balance read back from the database, and what the
// window still displays.
class DlyRDTranFormTest : public DlyRDViewTest {
protected:
    void SetUp() override
    {
        DlyRDViewTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the inserts below would run on a database that was not set up.
        if (HasFatalFailure()) return;
        registerForms();
        // Chetan (6): account 7, forced 100 on 01/02/2011, balance 160 after a
        // deposit of 100 (tran 3) and a withdrawal of 40 (tran 4); an early
        // deposit (tran 2, before the forced day) does not count.
        // Bela (4): account 1234567 ending 31/03/2011, balance 0.
        addDlyRDViewAccount({7, 6, "DC-7", "01/01/2011", "01/02/2011", "100", "160"});
        addDlyRDViewAccount({1234567, 4, "", "01/03/2011", "01/03/2011", "0", "0"});
        // The insert helper has no End_Date among its columns, so the end date is set in a second
        // step.
        gdbPos.execute("UPDATE DlyRD_Main SET End_Date = ? WHERE DlyRD_IdNo = 1234567", dao::opt::FailOnError,
                       {dmy("31/03/2011")});
        // These rows go straight into the table and leave Acnt_Bal alone. The 160 stored above has
        // to be kept in step by hand: 100 + 100 - 40 = 160, with the early 30 left out.
        addDlyRDViewTran(7, 2, 1, "20/01/2011", "30", "0", "early");
        addDlyRDViewTran(7, 3, 1, "05/02/2011", "100", "0", "cash");
        addDlyRDViewTran(7, 4, 5, "07/02/2011", "40", "0", "drawn");
    }

    // Opens the window with no row given, so it starts on an empty list and a subscriber has to be
    // chosen first.
    template <class W>
    W* fromMenu(const char* name)
    {
        return openByName<W>(name);
    }
    // Opens the window directly on one transaction: the account id comes first, then the
    // transaction id, both passed to "Menu". The window then starts in detail instead of on the
    // list.
    template <class W>
    W* onRow(const char* name, std::int32_t account, std::int32_t tran)
    {
        shell::FormCall c;
        c.method = "Menu";
        c.args = {dao::Variant(account), dao::Variant(tran)};
        return openByName<W>(name, c);
    }
    // Picking the name is not enough: Tab leaves the box, and the list, or the offer of a new
    // account, is expected right after that. Any answer to a question must therefore be set before
    // this call.
    static void subscriber(QWidget* f, const char* name)
    {
        choose(f, "qdbSubscriber", name);
        QTest::keyClick(child<QLineEdit>(f, "qdbSubscriber"), Qt::Key_Tab);
    }
    // Another subscriber, whoever the box showed.
    static void anew(QWidget* f, const char* name)
    {
        masters::testing::chooseAfresh(f, "qdbSubscriber", name);
        QTest::keyClick(child<QLineEdit>(f, "qdbSubscriber"), Qt::Key_Tab);
    }
    // Gives the displayed text of one column from top to bottom, so amounts come with their
    // formatting, such as "210.00".
    static std::vector<std::string> listed(ui::AccountWindow* w, int column)
    {
        std::vector<std::string> out;
        for (int r = 0; r < w->grid()->rowCount(); ++r) out.push_back(w->grid()->item(r, column)->text().toStdString());
        return out;
    }
    // Reads the stored balance from the database rather than from the window, so a stale or merely
    // displayed figure can't satisfy a test.
    static dao::Currency balance(std::int32_t id)
    {
        return kd::test::scalarOf(gdbPos, "SELECT Acnt_Bal FROM DlyRD_Main WHERE DlyRD_IdNo = ?", {id}).toCurrency();
    }
    // Each row of the account: "id type dd/mm/yyyy amount [remark]".
    static std::vector<std::string> rows(std::int32_t id)
    {
        std::vector<std::string> out;
        // Ordered by transaction number so that back() is the latest posting. A null remark and an
        // empty one both come out as "[]", so these lines can't tell the two apart.
        dao::Recordset rs = gdbPos.openRecordset(
            "SELECT Tran_Idno, Tran_Type, Tran_Date, Tran_Amt, Remark FROM DlyRD_Tran WHERE DlyRD_IdNo = ? "
            "ORDER BY Tran_Idno",
            dao::RecordsetType::Snapshot, dao::opt::None, {id});
        for (; !rs.eof(); rs.moveNext())
            out.push_back(std::to_string(rs.field(0).value().toLong()) + " " +
                          std::to_string(rs.field(1).value().toLong()) + " " + dmyOf(rs.field(2).value()) + " " +
                          rs.field(3).value().toCurrency().toString() + " [" +
                          (rs.field(4).value().isNull() ? std::string() : rs.field(4).value().toString()) + "]");
        return out;
    }
    // A withdrawal from account 7 on 10/03/2011 typed, not yet posted.
    frmDlyRDWdrl* withdrawalTyped(const char* amount, const char* remark)
    {
        // The steps depend on each other: the subscriber fills the list, the zoom needs the
        // account listed, and the entry boxes belong to the detail it opens. Null comes back if
        // the window did not open, so callers assert on the result before using it.
        auto* f = fromMenu<frmDlyRDWdrl>(kDlyRDWdrlForm);
        if (!f) return nullptr;
        subscriber(f, "Shri Chetan Das");
        zoomInto(f, 7, kDtId);
        type(f, "mhdWdrlDate", "10/03/2011");
        type(f, "mhrWdrlAmt", amount);
        type(f, "txtRemark", remark);
        return f;
    }
    // The parse result is dereferenced unchecked, so the text must be a valid amount such as
    // "160.01" or "-5".
    static dao::Currency money(const char* text) { return *dao::Currency::parse(text); }
};

// Follows one deposit from the empty list to the refreshed one. The fixture's clock stands at
// 15/03/2011, so the 10/03/2011 typed here is a past day and raises no refusal.
TEST_F(DlyRDTranFormTest, ADepositFromTheListIsPostedWithItsNarrationAsTyped)
{
    auto* f = fromMenu<frmDlyRDExtraDepo>(kDlyRDExtraDepoForm);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle().toStdString(), "Extra Daily Collection");
    EXPECT_EQ(f->grid()->rowCount(), 0);
    EXPECT_FALSE(child<QPushButton>(f, "cmdZoom")->isEnabled());

    subscriber(f, "Shri Chetan Das");
    EXPECT_EQ(listed(f, kDtCode), std::vector<std::string>{"000007"});
    EXPECT_EQ(listed(f, kDtUserDef), std::vector<std::string>{"DC-7"});
    EXPECT_EQ(listed(f, kDtStart), std::vector<std::string>{"01/01/2011"});
    // Hidden from the user but still filled: the zoom on the next line looks for account 7 in this
    // column.
    EXPECT_TRUE(f->grid()->isColumnHidden(kDtId));
    zoomInto(f, 7, kDtId);
    ASSERT_TRUE(f->inDetail());
    EXPECT_EQ(text(f, "txtAcntCode"), "000007");
    EXPECT_EQ(text(f, "txtID"), "DC-7");
    EXPECT_EQ(moneyIn(f, "mhrAcntBal"), "160");
    EXPECT_TRUE(child<QPushButton>(f, "cmdDelete")->isVisible());
    EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled()) << "nothing stored to take back";

    type(f, "mhdDepoDate", "10/03/2011");
    type(f, "mhrDepoAmt", "50");
    type(f, "txtRemark", "  by hand ");
    click(f, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{});
    // Number 5 follows the stored 4, and type 1 is a deposit. The blanks around the remark are
    // kept, unlike in a withdrawal, where they are trimmed.
    EXPECT_EQ(rows(7).back(), "5 1 10/03/2011 50 [  by hand ]");
    EXPECT_EQ(balance(7), money("210"));
    EXPECT_FALSE(f->inDetail()) << "back to the subscriber's list";
    // The list has been read again after the posting: 160 + 50 = 210, shown here with two decimals
    // where the amount box gave plain digits.
    EXPECT_EQ(listed(f, kDtBal), std::vector<std::string>{"210.00"});
}

// Cancel on the list a posting went back to still asks "Quit Y/N": No
// keeps the window for the next entry, Yes closes it.
TEST_F(DlyRDTranFormTest, CancelAfterAPostingAsksQuitYN)
{
    struct Case {
        const char* form;
        const char* date;
        const char* amount;
    };
    // Both windows run against the same account in turn: the deposit of 10 takes the balance from
    // 160 to 170, and the withdrawal takes it back to 160. The withdrawal stays below the balance,
    // so no question about it gets mixed up with the one on quitting.
    for (const Case& c : {Case{kDlyRDExtraDepoForm, "mhdDepoDate", "mhrDepoAmt"},
                          Case{kDlyRDWdrlForm, "mhdWdrlDate", "mhrWdrlAmt"}}) {
        SCOPED_TRACE(c.form);
        // Closing may delete the window, and a QPointer then turns null instead of dangling. That
        // is why the checks below read "f && f->isVisible()".
        QPointer<DlyRDTranWindow> f = fromMenu<DlyRDTranWindow>(c.form);
        ASSERT_TRUE(f);
        subscriber(f, "Shri Chetan Das");
        zoomInto(f, 7, kDtId);
        type(f, c.date, "10/03/2011");
        type(f, c.amount, "10");
        type(f, "txtRemark", "counter");
        click(f, "cmdOk");
        ASSERT_EQ(takeMessages(), std::vector<std::string>{});
        ASSERT_FALSE(f->inDetail());
        // The answer has to be in place before the click, because the question is put and answered
        // while the click is being handled.
        answers.no();
        click(f, "cmdCancel");
        EXPECT_EQ(takeMessages(), std::vector<std::string>{"Quit Y/N"});
        // Lets a close or delete that was merely queued take effect first; otherwise the window
        // could look kept when it was about to go.
        QApplication::processEvents();
        ASSERT_TRUE(f && f->isVisible()) << "No keeps it";
        answers.yes();
        click(f, "cmdCancel");
        EXPECT_EQ(takeMessages(), std::vector<std::string>{"Quit Y/N"});
        QApplication::processEvents();
        EXPECT_FALSE(f && f->isVisible());
    }
}

TEST_F(DlyRDTranFormTest, RefusedEntriesWriteNothingAndKeepTheInput)
{
    struct Case {
        bool deposit;
        const char* date;
        const char* amount;
        const char* remark;
        const char* message;
    };
    // Each case spoils a single field and leaves the others valid, so the one message expected can
    // come from that field alone. A remark of blanks counts as no narration.
    const Case cases[] = {
        {true, "", "50", "cash", "Invalid Deposit Date"},
        {true, "10/03/2011", "0", "cash", "Invalid Deposit Amount"},
        {true, "10/03/2011", "-5", "cash", "Invalid Deposit Amount"},
        {true, "10/03/2011", "50", "   ", "Invalid Narration"},
        {false, "", "50", "cash", "Invalid Withdrawal Date"},
        {false, "10/03/2011", "0", "cash", "Invalid Withdrawal Amount"},
        {false, "10/03/2011", "-5", "cash", "Invalid Withdrawal Amount"},
        {false, "10/03/2011", "50", "   ", "Invalid Narration"},
    };
    const std::vector<std::string> before = rows(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message + std::string(c.deposit ? " deposit " : " withdrawal ") + c.amount);
        // The two branches give pointers to different classes, which the conditional operator
        // can't combine; casting one to the shared base gives the expression a type.
        ui::AccountWindow* f = c.deposit ? static_cast<ui::AccountWindow*>(fromMenu<frmDlyRDExtraDepo>(kDlyRDExtraDepoForm))
                                         : fromMenu<frmDlyRDWdrl>(kDlyRDWdrlForm);
        ASSERT_TRUE(f);
        subscriber(f, "Shri Chetan Das");
        zoomInto(f, 7, kDtId);
        const char* date = c.deposit ? "mhdDepoDate" : "mhdWdrlDate";
        const char* amount = c.deposit ? "mhrDepoAmt" : "mhrWdrlAmt";
        type(f, date, c.date);
        type(f, amount, c.amount);
        type(f, "txtRemark", c.remark);
        click(f, "cmdOk");
        EXPECT_EQ(takeMessages(), std::vector<std::string>{c.message});
        EXPECT_EQ(rows(7), before);
        EXPECT_EQ(balance(7), money("160"));
        EXPECT_TRUE(f->inDetail());
        EXPECT_EQ(text(f, date), c.date);
        // The amount is compared as a value, so the box is free to format it, while the date and
        // remark must match the typed text exactly, blanks included.
        EXPECT_EQ(child<widgets::RealBox>(f, amount)->currency(), money(c.amount));
        EXPECT_EQ(text(f, "txtRemark"), c.remark);
        f->close();
    }
}

// A day ahead of today is told as the date is left and refused again at OK:
// neither an extra deposit nor a withdrawal is written for it.
TEST_F(DlyRDTranFormTest, ADayAfterTodayIsToldAndRefusedAndWritesNothing)
{
    // Replaces the fixture's 15/03/2011 for the length of this test. With today at 10/03/2011 the
    // 11/03/2011 typed below is one day ahead; under the fixture's clock it would be a past day.
    const dao::ClockScope today(dao::Date::fromYmdHms(2011, 3, 10, 10, 0, 0));
    const std::vector<std::string> before = rows(7);
    for (const bool deposit : {true, false}) {
        const std::string told = deposit ? "Deposit Date can't be after today" : "Withdrawal Date can't be after today";
        SCOPED_TRACE(told);
        ui::AccountWindow* f = deposit ? static_cast<ui::AccountWindow*>(fromMenu<frmDlyRDExtraDepo>(kDlyRDExtraDepoForm))
                                       : fromMenu<frmDlyRDWdrl>(kDlyRDWdrlForm);
        ASSERT_TRUE(f);
        subscriber(f, "Shri Chetan Das");
        zoomInto(f, 7, kDtId);
        const char* date = deposit ? "mhdDepoDate" : "mhdWdrlDate";
        type(f, date, "11/03/2011");
        // Moving on to the amount is what leaves the date box and brings up the first message.
        // Taking the messages right after it empties the record, so the one at OK is counted on
        // its own.
        type(f, deposit ? "mhrDepoAmt" : "mhrWdrlAmt", "50");
        EXPECT_EQ(takeMessages(), std::vector<std::string>{told}) << "on leaving the date";
        type(f, "txtRemark", "cash");
        click(f, "cmdOk");
        EXPECT_EQ(takeMessages(), std::vector<std::string>{told}) << "at OK";
        EXPECT_EQ(rows(7), before);
        EXPECT_EQ(balance(7), money("160"));
        EXPECT_TRUE(f->inDetail());
        f->close();
    }
}

// An extra deposit past what the amount box holds, or no amount at all, is
// refused on OK and never written; the text stays for mending.
TEST_F(DlyRDTranFormTest, AnExtraDepositThatIsNoAmountIsNeverWritten)
{
    auto* f = fromMenu<frmDlyRDExtraDepo>(kDlyRDExtraDepoForm);
    ASSERT_TRUE(f);
    // Qt delivers keyboard focus changes properly only within an active window, so this test waits
    // for activation before it types and leaves boxes.
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    subscriber(f, "Shri Chetan Das");
    zoomInto(f, 7, kDtId);
    const std::vector<std::string> before = rows(7);
    type(f, "mhdDepoDate", "10/03/2011");
    type(f, "txtRemark", "cash");
    // The first text is well grouped but too large for the box; the second is exponent notation,
    // which must not be taken as 1000.
    for (const char* typed : {"99,99,99,99,99,999", "1e3"}) {
        SCOPED_TRACE(typed);
        type(f, "mhrDepoAmt", typed);
        // Throws away whatever was said while typing, so that the comparison below covers OK
        // alone.
        takeMessages();
        click(f, "cmdOk");
        EXPECT_EQ(takeMessages(), std::vector<std::string>{"Invalid Amount"});
        EXPECT_EQ(rows(7), before);
        EXPECT_EQ(balance(7), money("160"));
        EXPECT_TRUE(f->inDetail());
        // Compared as text, not as a value as in the other refusals, because what was typed does
        // not give an amount.
        EXPECT_EQ(text(f, "mhrDepoAmt"), typed);
    }
    f->close();
}

// One hundredth above the balance of 160 is enough to raise the question. No leaves three rows and
// the typed amount; Yes posts the same entry without any retyping and lets the balance go below
// zero.
TEST_F(DlyRDTranFormTest, AWithdrawalAboveTheBalanceAsksFirst)
{
    frmDlyRDWdrl* f = withdrawalTyped("160.01", " drawn ");
    ASSERT_TRUE(f);
    answers.no();
    click(f, "cmdOk");
    ASSERT_EQ(answers.count(), 1U);
    EXPECT_EQ(answers.last().title, "Negative A/c Balance");
    EXPECT_EQ(answers.last().text, "Wdrl. Amt is more than A/c Balance!!Continue:");
    // Drops the first question from the record, so the takeMessages() after Yes finds just the
    // second.
    answers.clear();
    EXPECT_EQ(rows(7).size(), 3U);
    EXPECT_TRUE(f->inDetail());
    EXPECT_EQ(moneyIn(f, "mhrWdrlAmt"), "160.01");

    answers.yes();
    click(f, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Wdrl. Amt is more than A/c Balance!!Continue:"});
    EXPECT_EQ(rows(7).back(), "5 5 10/03/2011 160.01 [drawn]") << "the narration trimmed";
    // 160 - 160.01 = -0.01: the overdraft is stored as a negative balance, not cut off at zero.
    EXPECT_EQ(balance(7), money("-0.01"));
}

// The limit itself: 160 against a balance of 160 is not "more than" it, so the posting goes
// through unasked and leaves zero.
TEST_F(DlyRDTranFormTest, AWithdrawalOfTheWholeBalanceAsksNothing)
{
    frmDlyRDWdrl* f = withdrawalTyped("160", "all");
    ASSERT_TRUE(f);
    click(f, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{});
    EXPECT_EQ(balance(7), money("0"));
}

// Changing a row must first give back its old amount: 160 + 40 = 200 is what can be drawn.
// Comparing with the stored 160 would wrongly question the 200 typed in the second half; 200.01 is
// the first amount that asks.
TEST_F(DlyRDTranFormTest, AChangedWithdrawalIsComparedWithTheBalanceBeforeIt)
{
    // Stored 160 with the old 40 already off: up to 200 asks nothing.
    QPointer<frmDlyRDWdrl> f = onRow<frmDlyRDWdrl>(kDlyRDWdrlForm, 7, 4);
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->inDetail());
    // The row already belongs to an account, so the subscriber can't be switched while it is being
    // changed.
    EXPECT_FALSE(child<QLineEdit>(f, "qdbSubscriber")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(f, "cmdDelete")->isEnabled());
    EXPECT_EQ(text(f, "mhdWdrlDate"), "07/02/2011");
    EXPECT_EQ(moneyIn(f, "mhrWdrlAmt"), "40");
    EXPECT_EQ(text(f, "txtRemark"), "drawn");

    type(f, "mhrWdrlAmt", "200.01");
    answers.no();
    click(f, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Wdrl. Amt is more than A/c Balance!!Continue:"});
    EXPECT_EQ(balance(7), money("160"));

    // Attached before the posting because the window closes itself afterwards; the spy outlives it
    // and still holds the count.
    QSignalSpy over(f.data(), &DlyRDTranWindow::ProcessOver);
    type(f, "mhrWdrlAmt", "200");
    click(f, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{});
    // Still number 4 with its own date and remark: the stored row is changed in place and no
    // second one is added. The balance becomes 160 + 40 - 200 = 0.
    EXPECT_EQ(rows(7).back(), "4 5 07/02/2011 200 [drawn]");
    EXPECT_EQ(balance(7), money("0"));
    QApplication::processEvents();
    EXPECT_FALSE(f && f->isVisible()) << "opened on one row, it closes once posted";
    EXPECT_EQ(over.count(), 1);
}

// Taking back transaction 3 removes its row and its effect on the balance together: 160 - 100 =
// 60. The neighbouring rows 2 and 4 keep their numbers.
TEST_F(DlyRDTranFormTest, DeleteAsksThenTakesTheDepositBack)
{
    QPointer<frmDlyRDExtraDepo> f = onRow<frmDlyRDExtraDepo>(kDlyRDExtraDepoForm, 7, 3);
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->inDetail());
    EXPECT_EQ(moneyIn(f, "mhrDepoAmt"), "100");
    QSignalSpy over(f.data(), &DlyRDTranWindow::ProcessOver);
    // The rows are passed as a function, not as a value, so that they can be read afresh at
    // whatever moment the helper needs them.
    deleteAsksFirst(f, "Delete this deposit?", [] { return rows(7); }, over);
    EXPECT_EQ(rows(7), (std::vector<std::string>{"2 1 20/01/2011 30 [early]", "4 5 07/02/2011 40 [drawn]"}));
    EXPECT_EQ(balance(7), money("60"));
    QApplication::processEvents();
    EXPECT_FALSE(f && f->isVisible());
    EXPECT_EQ(over.count(), 1);
}

// The transaction number alone does not decide what is opened; its type must suit the window. A
// mismatch leaves a blank entry on account 7, with an empty date and nothing to delete.
TEST_F(DlyRDTranFormTest, AWithdrawalIsNotOpenedAsADeposit)
{
    // Row 4 is a withdrawal: the deposit window shows no stored row to take back.
    auto* f = onRow<frmDlyRDExtraDepo>(kDlyRDExtraDepoForm, 7, 4);
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->inDetail());
    EXPECT_EQ(text(f, "mhdDepoDate"), "");
    EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled());
}

TEST_F(DlyRDTranFormTest, ADepositAfterTheEndDateIsRefusedAndKeepsTheInput)
{
    // A day that has come, so the end date alone refuses it.
    const dao::ClockScope later(dao::Date::fromYmdHms(2011, 4, 30, 10, 0, 0));
    auto* f = fromMenu<frmDlyRDExtraDepo>(kDlyRDExtraDepoForm);
    ASSERT_TRUE(f);
    subscriber(f, "Kum Bela Rao");
    EXPECT_EQ(listed(f, kDtCode), std::vector<std::string>{"234567"}) << "the six rightmost digits";
    zoomInto(f, 1234567, kDtId);
    type(f, "mhdDepoDate", "01/04/2011");
    type(f, "mhrDepoAmt", "25");
    type(f, "txtRemark", "late");
    click(f, "cmdOk");
    const std::vector<std::string> said = takeMessages();
    // Stops the test here if nothing was said, since said[0] on an empty vector would be
    // undefined.
    ASSERT_EQ(said.size(), 1U);
    EXPECT_EQ(said[0], kDlyRDEndDateRefusal) << "the posting's own words alone";
    EXPECT_EQ(rows(1234567), std::vector<std::string>{});
    EXPECT_EQ(balance(1234567), money("0"));
    EXPECT_TRUE(f->inDetail());
    EXPECT_EQ(text(f, "mhdDepoDate"), "01/04/2011");
    EXPECT_EQ(text(f, "txtRemark"), "late");

    // Only the date is typed again; the 25 and "late" come from the refused entry. The end date
    // itself is still accepted, so the limit is inclusive.
    type(f, "mhdDepoDate", "31/03/2011");
    click(f, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{});
    // The account had no transactions, yet its first gets number 5: numbering runs on across
    // accounts, after account 7's number 4.
    EXPECT_EQ(rows(1234567), std::vector<std::string>{"5 1 31/03/2011 25 [late]"});
    EXPECT_EQ(balance(1234567), money("25"));
}

// A subscriber without an account is offered one; No leaves the empty
// list, Yes asks its start, user number and opening balance and lists it.
TEST_F(DlyRDTranFormTest, ASubscriberWithoutAnAccountIsOfferedOneWithoutASchedule)
{
    auto* f = fromMenu<frmDlyRDExtraDepo>(kDlyRDExtraDepoForm);
    ASSERT_TRUE(f);
    // Set before the subscriber is chosen, since the offer comes up as soon as the box is left.
    answers.no();
    subscriber(f, "Shri Anil Kapoor");
    ASSERT_EQ(answers.count(), 1U);
    EXPECT_EQ(answers.last().text,
              " The Daily Account of this User Does Not Exist.\n Do you want to Create a Daily Collection Account ?");
    EXPECT_EQ(f->newAccountWindow(), nullptr);
    EXPECT_EQ(f->grid()->rowCount(), 0);
    answers.clear();

    answers.yes();
    // Going through Chetan makes the next choice of Anil a real change of subscriber, so the offer
    // is made a second time.
    anew(f, "Shri Chetan Das");  // has an account: nothing asked
    EXPECT_EQ(answers.count(), 0U);
    anew(f, "Shri Anil Kapoor");
    ASSERT_EQ(answers.count(), 1U);
    QDialog* d = f->newAccountWindow();
    ASSERT_NE(d, nullptr);
    // Today (the clock's 15/03/2011), the day before, and no balance.
    EXPECT_EQ(text(d, "MhDateInputNewAccount"), "15/03/2011");
    EXPECT_EQ(text(d, "mhdForcedOBDate"), "14/03/2011");
    type(d, "mhdForcedOBDate", "");
    type(d, "txtNewAccountUserId", "AK-1");
    type(d, "txtAcntOB", "-25.50");
    click(d, "cmdOk");
    // The offer is still in the record because nothing has taken the messages since it was
    // answered, so it comes before the refusal of the emptied date.
    EXPECT_EQ(takeMessages(), (std::vector<std::string>{" The Daily Account of this User Does Not Exist.\n"
                                                         " Do you want to Create a Daily Collection Account ?",
                                                         "Invalid Forced OB Date"}));
    // The refusal comes before anything is written: holder 2 still has no account, and the dialog
    // stays open for the date to be mended.
    EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT Count(*) FROM DlyRD_Main WHERE Indv_Sno = 2").toLong(), 0);

    type(d, "mhdForcedOBDate", "01/03/2011");
    click(d, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{});
    // The next id after 1234567, with no schedule, no end and no dues.
    EXPECT_EQ(kd::test::scalarOf(gdbPos,
                                 "SELECT DlyRD_IdNo || ' ' || Depo_Dur || ' ' || UserDef_AccNo || ' ' || Init_Amt || ' ' "
                                 "|| Acnt_Bal || ' ' || ForceOB_Amt || ' ' || IFNULL(End_Date, '-') || ' ' || "
                                 "IFNULL(Mnth_Day1, '-') FROM DlyRD_Main WHERE Indv_Sno = 2")
                  .toString(),
              "1234568 6 AK-1 0.0 -25.5 -25.5 - -");
    // The opening balance of -25.50 lives in the account row alone; no transaction is written for
    // it.
    EXPECT_EQ(rows(1234568), std::vector<std::string>{});
    EXPECT_EQ(listed(f, kDtCode), std::vector<std::string>{"234568"});
    // Lets the dialog's closing finish before the window is asked for it. The pointer d must not
    // be used from here on.
    QApplication::processEvents();
    EXPECT_EQ(f->newAccountWindow(), nullptr);
}

}  // namespace
}  // namespace kd::schemes::dailyrd::testing
