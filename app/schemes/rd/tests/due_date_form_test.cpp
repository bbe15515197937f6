// The due-date editor driven as a user does: a later due date posts the
// instalments between month by month, an earlier one removes the deposits
// from that month on and leaves a withdrawal and its repayments alone, and
// each refusal shows its message, writes nothing and keeps what was typed.
#include "form_keys.h"
#include "rd_fixture.h"

#include <rd/due_date_form.h>

#include <testsupport/table_rows.h>
#include <ui/entrygrid.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <QApplication>

namespace kd::schemes::rd::testing {
namespace {

using masters::testing::child;
using masters::testing::click;
using masters::testing::type;
using kd::test::scalarOf;
using kd::test::tableRows;

// Each test gets account 10 with one opening deposit, row 100, and drives the real dialog against
// the database. The helpers split into those that act on the form (open, newDueDate, chooseMode,
// typeCell), those that read it (column, modesOffered), and those that read or seed RD_Main and
// RD_Tran directly. Messages are counted through answers, and ended records that the form emitted
// ProcessOver.
class DueDateFormTest : public RdTest {
protected:
    void SetUp() override
    {
        // A fatal failure in the base set-up only returns from that function, so it is checked
        // here before any row is written.
        RdTest::SetUp();
        if (HasFatalFailure()) return;
        addClient(2, "Anil Kumar");
        // Passed on 15/06/2011 with June paid: next due 15/07/2011.
        addAccount(10, 2, 100, ymd(2011, 6, 15), 1, 100, ymd(2011, 6, 15), "4501");
        // For_Mnth is stored as MMYYYY, so June 2011 is 062011.
        gdbPos.execute("UPDATE RD_Tran SET For_Mnth = '062011' WHERE Tran_Idno = 100");
    }
    void TearDown() override
    {
        // The form goes before the base tears down what it works on. A test that never opened it
        // leaves a null pointer, which delete accepts.
        delete form;
        RdTest::TearDown();
    }

    // Opens the dialog on an account and waits until it has the keyboard. An account the form
    // refuses leaves it hidden, and the helper then returns early so the test can look at the
    // message.
    void open(int rdId = 10)
    {
        form = new frmRDEditDueDate;
        // Connected before Menu, because a refused account ends the process inside that call and
        // the signal would otherwise be missed.
        QObject::connect(form, &frmRDEditDueDate::ProcessOver, [this] { ended = true; });
        form->Menu(rdId);
        if (!form->isVisible()) return;
        form->activateWindow();
        QApplication::setActiveWindow(form);
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
    }
    // Typing alone is not enough: the Tab takes the focus out of the field, and the tests expect
    // the lists or the refusal straight afterwards. It can be called repeatedly on one form to
    // change the date again.
    void newDueDate(const QString& text)
    {
        type(form, "mhdNewDueDate", text);
        QTest::keyClick(child<QLineEdit>(form, "mhdNewDueDate"), Qt::Key_Tab);
    }
    ui::EntryGrid* addGrid() { return child<ui::EntryGrid>(form, "GrdAddTran"); }
    ui::EntryGrid* delGrid() { return child<ui::EntryGrid>(form, "grdDelTran"); }
    // The shown text of one column, top to bottom. Every row must have an item in that column,
    // since the pointer is used unchecked.
    static std::vector<std::string> column(ui::EntryGrid* g, int c)
    {
        std::vector<std::string> out;
        for (int r = 0; r < g->rowCount(); ++r) out.push_back(g->item(r, c)->text().toStdString());
        return out;
    }
    // The names the added rows' mode cell offers, as its combo lists them.
    std::vector<QString> modesOffered()
    {
        widgets::QDBCombo list;
        addGrid()->entryModel()->column(2).codeList(&list);
        std::vector<QString> names;
        for (const widgets::QDBCombo::Row& r : list.rows()) names.push_back(r.name);
        return names;
    }
    // Picks the mode named `name` in the row's mode cell, as its combo does.
    void chooseMode(int row, const QString& name)
    {
        // The cell stores the mode's code and not its name, so the name is looked up in the same
        // list the cell offers and the code is set under UserRole.
        widgets::QDBCombo list;
        addGrid()->entryModel()->column(2).codeList(&list);
        for (const widgets::QDBCombo::Row& r : list.rows())
            if (r.name == name) {
                // ASSERT and FAIL leave only this helper, not the calling test, which is also why
                // it has to return void.
                ASSERT_TRUE(addGrid()->entryModel()->setData(addGrid()->entryModel()->index(row, 2),
                                                             QVariant::fromValue(r.code.toLong()), Qt::UserRole));
                return;
            }
        FAIL() << "no mode " << name.toStdString();
    }
    // Types into an instrument cell, as its editor does.
    void typeCell(int row, int column, const QString& text)
    {
        // Writing to the model directly does not go through the view, which is what normally
        // refuses a cell that is not editable, so the flag is checked first.
        ASSERT_TRUE(addGrid()->model()->flags(addGrid()->model()->index(row, column)) & Qt::ItemIsEditable);
        addGrid()->model()->setData(addGrid()->model()->index(row, column), text, Qt::EditRole);
    }
    static std::string accDate(int rdId, const std::string& field)
    {
        // The column name is joined into the SQL because a parameter can only stand for a value;
        // the account number is bound.
        const dao::Variant v = scalarOf(gdbPos, "SELECT " + field + " FROM RD_Main WHERE RD_IdNo = ?", {rdId});
        return v.isNull() ? "<null>" : v.toDate().dateOnly().toDmy();
    }
    // Every row of both tables, accounts first, in key order. Taking it before and after an action
    // and comparing the two shows whether anything in either table was written.
    static std::vector<std::string> files()
    {
        std::vector<std::string> all = tableRows(gdbPos, "RD_Main", "RD_IdNo");
        for (std::string& r : tableRows(gdbPos, "RD_Tran", "Tran_Idno")) all.push_back(r);
        return all;
    }
    // Null and empty text look the same here, so a row without For_Mnth or Chk_No leaves a gap in
    // laterRows: a withdrawal reads "2 01/08/2011  2 ", with two spaces in the middle and one at
    // the end.
    static std::string text(const dao::Variant& v) { return v.isNull() ? std::string() : v.toString(); }
    // "type date for_mnth depo_by chk_no" of the account's rows after the opening one.
    static std::vector<std::string> laterRows(int rdId)
    {
        // Row 100 is the opening deposit the fixture adds. Ordering by date and then number keeps
        // rows of the same day in a fixed order.
        std::vector<std::string> out;
        dao::Recordset r = gdbPos.openRecordset(
            "SELECT * FROM RD_Tran WHERE RD_Idno = ? AND Tran_Idno <> 100 ORDER BY Tran_Date, Tran_Idno",
            dao::RecordsetType::Snapshot, dao::opt::None, {rdId});
        for (; !r.eof(); r.moveNext())
            out.push_back(std::to_string(r.value("Tran_Type").toLong()) + " " +
                          r.value("Tran_Date").toDate().dateOnly().toDmy() + " " + text(r.value("For_Mnth")) + " " +
                          std::to_string(r.value("Depo_By").toLong()) + " " + text(r.value("Chk_No")));
        return out;
    }
    // A one-month deposit, as the deposit posting leaves it.
    static void deposit(int tranId, dao::Date on, const std::string& forMnth, std::int64_t amount = 100)
    {
        // The row goes in first and the account's balance, count and next due date are then
        // derived from the rows, so RD_Main agrees with RD_Tran. Account 10 is fixed. A group
        // deposit is made by passing a range such as 072011-092011 with the total amount.
        gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, IrRegular_Amt, Tran_Type, Pnlt_Amt, "
                       "Rebate_Amt, Gap_Mnth, Depo_By, Form_Grp, IsDisHonoured, For_Mnth) "
                       "VALUES (10, ?, ?, ?, 0, 1, 0, 0, 0, 2, 0, 0, ?)",
                       dao::opt::None, {tranId, on, rs(amount), forMnth});
        const RDDerived d = DeriveRDAccount(gdbPos, 10);
        gdbPos.execute("UPDATE RD_Main SET Regular_Bal = ?, Deno_Cnt = ?, FUP_Date = ?, Wdrl_Poss = Wdrl_Poss + ? "
                       "WHERE RD_IdNo = 10",
                       dao::opt::None, {d.regularBal, d.denoCnt, d.fupDate, rs(amount)});
    }
    static void otherRow(int tranId, int tranType, dao::Date on, std::int64_t amount)
    {
        // Adds a row of another type, 2 for a withdrawal and 3 for a repayment, without For_Mnth.
        // RD_Main is left alone, so the caller has to set the withdrawal columns itself.
        gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, IrRegular_Amt, Tran_Type, Pnlt_Amt, "
                       "Rebate_Amt, Gap_Mnth, Depo_By, Form_Grp, IsDisHonoured) VALUES (10, ?, ?, ?, 0, ?, 0, 0, 0, 2, 0, 0)",
                       dao::opt::None, {tranId, on, rs(amount), tranType});
    }

    // Owned by the fixture and deleted in TearDown. A test that deletes it earlier must set it
    // back to null.
    frmRDEditDueDate* form = nullptr;
    bool ended = false;
};

// From a due date of 15/07/2011 to a new one in October, the months July, August and September are
// owed, one row each, and the next due date becomes 15/10/2011.
TEST_F(DueDateFormTest, ALaterDueDatePostsTheMonthsBetweenOneByOne)
{
    open();
    EXPECT_EQ(child<QLineEdit>(form, "txtIndv")->text(), "Anil Kumar");
    EXPECT_EQ(child<widgets::DateBox>(form, "MhDDueDate")->text(), "15/07/2011");
    newDueDate("03/10/2011");
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_TRUE(addGrid()->isVisible());
    EXPECT_FALSE(delGrid()->isVisible());
    EXPECT_EQ(column(addGrid(), 0), (std::vector<std::string>{"15/07/2011", "15/08/2011", "15/09/2011"}));
    EXPECT_EQ(column(addGrid(), 1), (std::vector<std::string>{"100.00", "100.00", "100.00"}));
    // The August instalment came by cheque.
    EXPECT_EQ(addGrid()->item(1, 2)->text(), "Cash");
    const std::vector<QString> modes = modesOffered();
    // The stored modes are offered, but not the combo's entry for adding a new one.
    EXPECT_NE(std::find(modes.begin(), modes.end(), "Cheque"), modes.end());
    EXPECT_EQ(std::find(modes.begin(), modes.end(), "* New *"), modes.end());
    chooseMode(1, "Cheque");
    typeCell(1, 3, "445566");
    typeCell(1, 4, "SBI Mall Road");
    click(form, "cmdOk");

    EXPECT_EQ(answers.count(), 0u);
    EXPECT_TRUE(ended);
    EXPECT_EQ(laterRows(10), (std::vector<std::string>{"1 15/07/2011 072011 2 ", "1 15/08/2011 082011 3 445566",
                                                       "1 15/09/2011 092011 2 "}));
    // The day of the due date stays that of the old one.
    EXPECT_EQ(accDate(10, "FUP_Date"), "15/10/2011");
    // The opening deposit and the three posted ones make four.
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Deno_Cnt FROM RD_Main WHERE RD_IdNo = 10").toLong(), 4);
    // Months posted this way carry neither penalty nor rebate.
    EXPECT_EQ(scalarOf(gdbPos, "SELECT SUM(Pnlt_Amt) + SUM(Rebate_Amt) FROM RD_Tran WHERE RD_Idno = 10").toDouble(), 0.0);
    expectConsistent(10);
}

// The list that comes up under the new due date opens tall enough to show
// its months, not one row at a time behind a scroll bar.
TEST_F(DueDateFormTest, TheListOfMonthsOpensTallEnoughToShowThem)
{
    open();
    newDueDate("03/10/2011");
    ui::EntryGrid* g = addGrid();
    ASSERT_EQ(g->rowCount(), 3);
    // Lets pending layout and resize events run before the rows are measured.
    QApplication::processEvents();
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_TRUE(g->viewport()->rect().contains(g->visualRect(g->model()->index(r, 0))));
    }
}

TEST_F(DueDateFormTest, AFileLockedAtAnotherDeskIsToldAndTheDialogStaysWithNothingPosted)
{
    open();
    newDueDate("03/10/2011");
    ASSERT_EQ(column(addGrid(), 0), (std::vector<std::string>{"15/07/2011", "15/08/2011", "15/09/2011"}));
    const std::vector<std::string> before = files();
    {
        // The lock lasts as long as this object, so the inner block limits it to the one click and
        // the second Ok finds the file free.
        OtherDesk other(gsDataFolder + "/POS01.QDW", OtherDesk::Reading);
        click(form, "cmdOk");
    }
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, std::string("The due date could not be changed; nothing was stored.\n") + kLockedText);
    EXPECT_EQ(files(), before);
    // The failed posting must not leave its transaction open, or the retry below would start
    // inside it.
    EXPECT_FALSE(gdbPos.workspace().inTransaction());
    EXPECT_FALSE(ended);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(column(addGrid(), 0), (std::vector<std::string>{"15/07/2011", "15/08/2011", "15/09/2011"}));
    // The desk gone, the same Ok posts the three months.
    click(form, "cmdOk");
    // Still the one message from the locked attempt: the retry adds none.
    EXPECT_EQ(answers.count(), 1u);
    EXPECT_TRUE(ended);
    EXPECT_EQ(accDate(10, "FUP_Date"), "15/10/2011");
    expectConsistent(10);
}

TEST_F(DueDateFormTest, TheClippedDayOfAShortMonthCarriesOn)
{
    // The fixture's account is removed so that account 10 can be added again with other terms.
    gdbPos.execute("DELETE FROM RD_Main");
    gdbPos.execute("DELETE FROM RD_Tran");
    addAccount(10, 2, 100, ymd(2011, 12, 31), 1, 100, ymd(2011, 12, 31), "4501");
    open();
    EXPECT_EQ(child<widgets::DateBox>(form, "MhDDueDate")->text(), "31/01/2012");
    newDueDate("05/04/2012");
    // Each date is one month after the one before it, not after the first. 31/01 is cut to 29/02
    // in the leap year 2012, and March then stays on 29 instead of going back to 31.
    EXPECT_EQ(column(addGrid(), 0), (std::vector<std::string>{"31/01/2012", "29/02/2012", "29/03/2012"}));
}

// The lists only show amounts: grouped as the amount boxes show them.
TEST_F(DueDateFormTest, AmountsInBothListsAreGrouped)
{
    gdbPos.execute("DELETE FROM RD_Main");
    gdbPos.execute("DELETE FROM RD_Tran");
    addAccount(10, 2, 2500, ymd(2011, 6, 15), 1, 100, ymd(2011, 6, 15), "4501");
    gdbPos.execute("UPDATE RD_Tran SET For_Mnth = '062011' WHERE Tran_Idno = 100");
    deposit(101, ymd(2011, 7, 14), "072011", 2500);
    gdbPos.execute("UPDATE RD_Tran SET Pnlt_Amt = 1250.5 WHERE Tran_Idno = 101");
    open();
    newDueDate("03/10/2011");
    // July is already paid, so only August and September are listed. The earlier date below
    // switches the same form to the other list.
    EXPECT_EQ(column(addGrid(), 1), (std::vector<std::string>{"2,500.00", "2,500.00"}));
    newDueDate("20/07/2011");
    EXPECT_EQ(column(delGrid(), 1), (std::vector<std::string>{"2,500.00"}));
    EXPECT_EQ(column(delGrid(), 3), (std::vector<std::string>{"1,250.50"}));
    EXPECT_EQ(column(delGrid(), 4), (std::vector<std::string>{"0.00"}));
}

TEST_F(DueDateFormTest, AnEarlierDueDateRemovesDepositsOnlyNewestFirst)
{
    deposit(101, ymd(2011, 7, 14), "072011");
    otherRow(102, 2, ymd(2011, 8, 1), 50);  // a withdrawal...
    // Wdrl_Bal is set to its final value at once: 50 withdrawn less the 30 repaid by row 104,
    // which is added further down. The account is therefore checked only after all the rows are
    // in.
    gdbPos.execute("UPDATE RD_Main SET Wdrl_Date = ?, Wdrl_Amt = 50, Wdrl_Bal = 20, Lst_Inst = 1 WHERE RD_IdNo = 10",
                   dao::opt::None, {ymd(2011, 8, 1)});
    deposit(103, ymd(2011, 8, 15), "082011");
    otherRow(104, 3, ymd(2011, 8, 15), 30);  // ...and its repayment
    deposit(105, ymd(2011, 9, 15), "092011");
    deposit(106, ymd(2011, 10, 15), "102011");
    expectConsistent(10);
    // Five months are paid, June to October, counted from 15/06/2011.
    ASSERT_EQ(accDate(10, "FUP_Date"), "15/11/2011");

    open();
    newDueDate("20/09/2011");
    EXPECT_TRUE(delGrid()->isVisible());
    EXPECT_FALSE(addGrid()->isVisible());
    EXPECT_EQ(column(delGrid(), 6), (std::vector<std::string>{"105", "106"}));
    // Changing its mind: from August on, the withdrawal and repayment rows
    // between the deposits are not listed.
    newDueDate("20/08/2011");
    EXPECT_EQ(column(delGrid(), 6), (std::vector<std::string>{"103", "105", "106"}));
    EXPECT_EQ(column(delGrid(), 5), (std::vector<std::string>{"082011", "092011", "102011"}));
    EXPECT_EQ(column(delGrid(), 2), (std::vector<std::string>{"1", "1", "1"}));
    click(form, "cmdOk");

    EXPECT_EQ(answers.count(), 0u);
    EXPECT_TRUE(ended);
    EXPECT_EQ(laterRows(10), (std::vector<std::string>{"1 14/07/2011 072011 2 ", "2 01/08/2011  2 ",
                                                       "3 15/08/2011  2 "}));
    // The typed date was 20/08/2011; only its month counts, and the day stays 15.
    EXPECT_EQ(accDate(10, "FUP_Date"), "15/08/2011");
    // June and July remain. The withdrawal balance below is unchanged because neither row behind
    // it was removed.
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Deno_Cnt FROM RD_Main WHERE RD_IdNo = 10").toLong(), 2);
    EXPECT_DOUBLE_EQ(scalarOf(gdbPos, "SELECT Wdrl_Bal FROM RD_Main WHERE RD_IdNo = 10").toDouble(), 20.0);
    expectConsistent(10);
}

TEST_F(DueDateFormTest, ARefusedDueDateSaysWhyListsNothingAndWritesNothing)
{
    // One deposit of 300 pays three months of 100, so the next due date jumps from July to October
    // and no date inside the group can be chosen.
    deposit(101, ymd(2011, 7, 14), "072011-092011", 300);
    ASSERT_EQ(accDate(10, "FUP_Date"), "15/10/2011");
    struct Case {
        const char* date;
        std::string message;
    };
    // The maturity date is 14/06/2016, so the first case is one day late. 01/06/2011 also lies in
    // the month of passing but gets the message for dates up to the pass date, while 30/06/2011,
    // after it, gets the one for the month.
    const Case cases[] = {
        {"15/06/2016", "Due Date can't be later than due Maturity Date"},
        {"15/06/2011", "Due Date can't be before or on Pass Date"},
        {"01/06/2011", "Due Date can't be before or on Pass Date"},
        {"30/06/2011", "Due Date can't be in the month of Pass Date"},
        {"15/08/2011", "The given Due Date can't come between group deposit (Deposit for more than one month) for "
                       "072011-092011"},
        {"15/09/2011", "The given Due Date can't come between group deposit (Deposit for more than one month) for "
                       "072011-092011"},
    };
    const std::vector<std::string> before = files();
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        // Cleared for every case so that the count of one belongs to this date alone.
        answers.clear();
        newDueDate(c.date);
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, c.message);
        EXPECT_EQ(addGrid()->rowCount() + delGrid()->rowCount(), 0);
        EXPECT_EQ(child<widgets::DateBox>(form, "mhdNewDueDate")->text(), c.date);
        // Ok checks the date again: the dialog stays and nothing is posted.
        answers.clear();
        click(form, "cmdOk");
        EXPECT_EQ(answers.count(), 1u);
        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(ended);
        EXPECT_EQ(files(), before);
        expectConsistent(10);
    }
    // The equal maturity date is accepted; a new due date in the month of the
    // current one lists nothing and changes nothing.
    answers.clear();
    newDueDate(QString::fromStdString(accDate(10, "Mat_Date")));
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_GT(addGrid()->rowCount(), 0);
    // The due date is 15/10/2011, so 02/10/2011 is earlier but in the same month. The rows listed
    // for the maturity date must be gone again, or Ok would post them.
    newDueDate("02/10/2011");
    EXPECT_EQ(addGrid()->rowCount(), 0);
    click(form, "cmdOk");
    EXPECT_TRUE(ended);
    EXPECT_EQ(files(), before);
}

TEST_F(DueDateFormTest, ARefusedInstrumentRowKeepsTheInputAndTheDialog)
{
    open();
    newDueDate("20/09/2011");
    // The 15/09 instalment falls before the typed 20/09 but is not listed: months are compared,
    // not days, and September becomes the new due month.
    ASSERT_EQ(addGrid()->rowCount(), 2);
    // In cash the instrument is not typed.
    EXPECT_FALSE(addGrid()->model()->flags(addGrid()->model()->index(0, 3)) & Qt::ItemIsEditable);
    chooseMode(0, "Demand Draft");
    EXPECT_TRUE(addGrid()->model()->flags(addGrid()->model()->index(0, 3)) & Qt::ItemIsEditable);
    addGrid()->setFocus();
    addGrid()->setCurrentCell(0, 3);
    // Leaving the row without an instrument number.
    QTest::keyClick(addGrid(), Qt::Key_Down);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Invalid Instrument No");
    EXPECT_EQ(answers.last().style, widgets::msgbox::OKOnly);
    // The refused row stays current, so the cursor did not move down.
    EXPECT_EQ(addGrid()->currentRow(), 0);

    const std::vector<std::string> before = files();
    // With the number filled in, the check goes on to the bank, which is still empty.
    typeCell(0, 3, "99");
    answers.clear();
    click(form, "cmdOk");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Invalid Instrument Bank");
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(ended);
    // The second row is in cash and complete, yet it is not posted either: one refused row holds
    // back the whole list.
    EXPECT_EQ(files(), before);
    EXPECT_EQ(addGrid()->item(0, 2)->text(), "Demand Draft");
    EXPECT_EQ(addGrid()->item(0, 3)->text(), "99");

    // Back to cash: the instrument is dropped and the row goes through.
    chooseMode(0, "Cash");
    EXPECT_EQ(addGrid()->item(0, 3)->text(), "");
    answers.clear();
    click(form, "cmdOk");
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_TRUE(ended);
    EXPECT_EQ(accDate(10, "FUP_Date"), "15/09/2011");
    expectConsistent(10);
}

// The account's columns shown as stored; the new due date starts at the due one.
TEST_F(DueDateFormTest, TheAccountsTermsAreShownAsStored)
{
    gdbPos.execute("UPDATE RD_Main SET Card_No = 'C-77', Deno_Amt = 2500 WHERE RD_IdNo = 10");
    open();
    ASSERT_TRUE(form->isVisible());
    const std::vector<std::pair<const char*, QString>> shown{
        {"txtAcntNo", "4501"},         {"txtCardNo", "C-77"},          {"MhRAmt", "2,500.00"},
        {"MhDAcSDate", "15/06/2011"},  {"MhDMatDate", "14/06/2016"},   {"MhDDueDate", "15/07/2011"},
        {"mhdNewDueDate", "15/07/2011"}};
    // The date boxes are looked up as line edits too, so what is compared is the text on screen,
    // with grouped amounts and dates as day, month and year.
    for (const auto& [name, text] : shown) EXPECT_EQ(child<QLineEdit>(form, name)->text(), text) << name;
}

TEST_F(DueDateFormTest, AnAccountNotRunningIsNamedAndTheDialogCloses)
{
    // Status 3 is the one the message names as Matured.
    gdbPos.execute("UPDATE RD_Main SET Status = 3 WHERE RD_IdNo = 10");
    open();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "A/c is Matured...Not allowed to edit Due Date");
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(ended);
    answers.clear();
    // The second half needs a new form. The pointer is cleared and ended reset, so that the signal
    // of the first form cannot pass for that of the second.
    delete form;
    form = nullptr;
    ended = false;
    // No account 99 exists, which gives a different message from an account that is found but not
    // running.
    open(99);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Invalid RD Account Information");
    EXPECT_TRUE(ended);
}

}  // namespace
namespace {

// Tab walks the account's fields row by row, the shown ones too, to the
// new due date and on to the buttons.
TEST_F(DueDateFormTest, TabWalksTheAccountsFieldsRowByRow)
{
    open();
    ASSERT_TRUE(form->isVisible());
    // The walk starts from a known field. It relies on open having waited for the window to be
    // active, since focusWidget is null without a focused window and is used unchecked here.
    child<QWidget>(form, "txtIndv")->setFocus();
    QApplication::processEvents();
    std::vector<std::string> seen{QApplication::focusWidget()->objectName().toStdString()};
    // Nine presses after the starting field give the ten names expected below. The new due date is
    // left as it was, so no list comes up between it and the buttons.
    for (int i = 0; i < 9; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen.push_back(QApplication::focusWidget()->objectName().toStdString());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"txtIndv", "txtAcntNo", "txtCardNo", "MhRAmt", "MhDAcSDate",
                                              "MhDMatDate", "MhDDueDate", "mhdNewDueDate", "cmdOk", "cmdCancel"}));
}

}  // namespace
}  // namespace kd::schemes::rd::testing
