// The SELF transaction window driven headless: the subscriber's SELF
// relationships, the amount shared over the open dues, the checks before
// OK, and the rows OK and Delete leave in SELFTRAN, SISTRAN_CHILD and SISTran.

#include "self_entry_fixture.h"

#include <sis/relation_dues_grid.h>

#include <ui/entrygrid.h>
#include <ui/fitform.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <string>
#include <vector>

namespace kd::schemes::sis::testing {
namespace {

// Anil (2): relationship 70001 (SELF account S-1, defined 01/01/2021, the
// client pays in) with dues 400 on 05/02, 05/03, 05/04 and 05/07 (after the
// clock's day); relationship 70002 (S-2, a payment to him) with one due.
// Bela (4): relationship 3 with none.
constexpr const char* kSelfNoDue = "Check either Installment is paid or Interest is not Withdrawal from MIS";

// Seeds three relationships and five dues for each test, then offers helpers that bring the form
// to a known state. takeMessages empties the list of messages as it returns them, so each step has
// to collect what it caused or the next exact comparison would see leftovers. Dates are
// day/month/year throughout, so 05/02/2021 is 5 February.
class SelfEntryForm : public SelfEntryTest {
protected:
    void SetUp() override
    {
        SelfEntryTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the inserts below would still run on a half-prepared database.
        if (HasFatalFailure()) return;
        registerForms();
        addSelfEntryRelation(70001, 2, 2, "S-1", "01/01/2021", "DEPOSIT");
        addSelfEntryRelation(70002, 1, 2, "S-2", "01/03/2021", "WITHDRAWAL");
        addSelfEntryRelation(3, 1, 4, "S-3", "01/03/2021", "DEPOSIT");
        // The form lists dues up to the transaction date, and 05/07 lies past the clock's 15/06,
        // so it stays out of every list the tests expect.
        for (const char* d : {"05/02/2021", "05/03/2021", "05/04/2021", "05/07/2021"})
            addSelfEntryDue(70001, 2, "S-1", d, "400");
        // This falls on the same day as a due of 70001. The mark lists therefore show 05/03/2021
        // twice, first for 70001 and then for 70002.
        addSelfEntryDue(70002, 1, "S-2", "05/03/2021", "250");
    }
    // Anil's transaction 8 of 1,200.00 on 06/04/2021, the newest, paying his first three dues.
    static void addStoredTransaction()
    {
        addSelfTran(8, 2, 70001, "1200", "06/04/2021");
        // Three allocations of 400 add up to the 1,200 of the transaction, so the stored rows
        // agree with each other.
        for (const char* due : {"05/02/2021", "05/03/2021", "05/04/2021"})
            addSelfAllocation({8, 70001, 2, 10, 2, "DEPOSIT", "400", "06/04/2021", due});
        // The bound is exclusive and takes 05/02, 05/03 and 05/04 but not 05/07. The filter on
        // SISNo leaves the 05/03 due of 70002 unmarked.
        gdbPos.execute("UPDATE SISTran SET IsDeposited = -1 WHERE SISNo = 70001 AND DueDate < ?",
                       dao::opt::FailOnError, {selfDay("01/05/2021")});
        // addSelfTran does not fill these two columns. There is no WHERE, so every SELFTRAN row
        // changes; call this helper while transaction 8 is the sole row.
        gdbPos.execute("UPDATE SELFTRAN SET Tran_Type = 1, Depo_By = 2", dao::opt::FailOnError);
    }
    // The due's row number is carried, not shown; every shown column shows
    // its heading and cells whole, with no sideways bar.
    static void expectDuesWhole(frmSELFAcntEntry* f)
    {
        // Lets pending layout and resize events finish, since column widths and the scroll bar
        // range are read straight after.
        QApplication::processEvents();
        ui::EntryGrid* g = f->dues()->grid();
        // With no rows the cell loop below would check nothing and still pass.
        ASSERT_GT(g->entryModel()->rowCount(), 0);
        EXPECT_TRUE(g->isColumnHidden(g->entryModel()->columnOf("SISIdNo")));
        EXPECT_FALSE(g->horizontalScrollBar()->isVisible());
        // A bar can be hidden while the columns still overflow; a maximum of 0 shows that there is
        // nothing to scroll to.
        EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0);
        int shown = 0;
        for (int c = 0; c < g->entryModel()->columnCount(); ++c) {
            if (g->isColumnHidden(c)) continue;
            ++shown;
            EXPECT_GE(g->columnWidth(c), ui::headingWidth(g->horizontalHeader(), c)) << c;
            for (int r = 0; r < g->entryModel()->rowCount(); ++r)
                EXPECT_GE(g->columnWidth(c), ui::cellTextWidth(g, g->model()->index(r, c).data().toString()))
                    << r << "," << c;
        }
        // The loop skips hidden columns, so one hidden by mistake would go unnoticed without this
        // count.
        EXPECT_EQ(shown, 6);
    }
    // Entry mode on Anil's first relationship, the date moved to 10/04/2021.
    frmSELFAcntEntry* onFirstRelationship()
    {
        // Callers must check for null themselves: the ASSERT macros return without a value and
        // cannot be used in a function that returns a pointer.
        frmSELFAcntEntry* f = openSelfEntry();
        if (!f) return nullptr;
        child<widgets::QDBCombo>(f, "qdbSubscriber")->setValue(dao::Variant(2));
        QApplication::processEvents();
        // The argument is a position in the list, not a relationship number. The events processed
        // above let the list narrow to Anil's rows first, where position 0 is 70001.
        f->ChooseRelationship(0);
        // The date starts at the relationship's own, before any due.
        EXPECT_EQ(child<widgets::DateBox>(f, "mhdTranDate")->date(), selfDay("01/01/2021"));
        // On 01/01 no due has been reached, the first being 05/02, so choosing the relationship
        // raises this message. Collecting it here lets tests start with an empty list.
        EXPECT_EQ(takeMessages(), std::vector<std::string>{kSelfNoDue});
        // 10/04 lies between the dues of 05/04 and 05/07, so three dues of 400 are listed, 1,200
        // in all.
        typeAndLeave(f, "mhdTranDate", "10/04/2021");
        return f;
    }
};

// The count follows the subscriber box: 3 with nobody chosen, 2 for Anil and 0 for client 3, who
// has no relationship here.
TEST_F(SelfEntryForm, ListsTheSubscribersSelfRelationships)
{
    frmSELFAcntEntry* f = openSelfEntry();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle().toStdString(), "SELF Transaction");
    // None chosen: every SELF relationship.
    EXPECT_EQ(child<QLabel>(f, "lblTotRelations")->text().toStdString(), "3 Relationships");
    child<widgets::QDBCombo>(f, "qdbSubscriber")->setValue(dao::Variant(2));
    QApplication::processEvents();
    EXPECT_EQ(child<QLabel>(f, "lblTotRelations")->text().toStdString(), "2 Relationships");
    auto* list = child<ui::EntryGrid>(f, "SSDBRelatedRelnship");
    ASSERT_EQ(list->entryModel()->rowCount(), 2);
    EXPECT_EQ(list->entryModel()->rowValues(0).at("Relation No").toLong(), 70001);
    EXPECT_EQ(list->entryModel()->rowValues(1).at("Relation No").toLong(), 70002);
    EXPECT_TRUE(child<QPushButton>(f, "cmdZoom")->isEnabled());
    // isVisibleTo asks whether the button would show if its window did, so the result is about the
    // button's own state. It stays hidden while no relationship has been chosen.
    EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isVisibleTo(f));

    // A subscriber without one: nothing to choose.
    child<widgets::QDBCombo>(f, "qdbSubscriber")->setValue(dao::Variant(3));
    QApplication::processEvents();
    EXPECT_EQ(child<QLabel>(f, "lblTotRelations")->text().toStdString(), "0 Relationships");
    EXPECT_FALSE(child<QPushButton>(f, "cmdZoom")->isEnabled());
}

TEST_F(SelfEntryForm, ChoosingOneListsItsOpenDuesAndSharesTheAmount)
{
    frmSELFAcntEntry* f = onFirstRelationship();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(child<QRadioButton>(f, "optDepo")->isChecked());
    // Dues after the transaction's date wait.
    EXPECT_EQ(selfEntryGrid(f), (std::vector<std::string>{"05/02/2021 400 0 400 0", "05/03/2021 400 0 400 0",
                                                          "05/04/2021 400 0 400 0"}));
    // The oldest due is filled first: 1,000 gives 400 and 400, and the remaining 200 goes to
    // 05/04. Nothing is left over, so the box checked below shows 0.
    typeAndLeave(f, "mhrTranAmt", "1000");
    EXPECT_EQ(selfEntryGrid(f), (std::vector<std::string>{"05/02/2021 400 0 400 400", "05/03/2021 400 0 400 400",
                                                          "05/04/2021 400 0 400 200"}));
    EXPECT_EQ(moneyIn(f, "MhRSBTranAmt"), "0");
    // An earlier date lists fewer dues and shares again.
    typeAndLeave(f, "mhdTranDate", "10/02/2021");
    EXPECT_EQ(selfEntryGrid(f), (std::vector<std::string>{"05/02/2021 400 0 400 400"}));
    // One due is listed up to 10/02 and takes 400, leaving 600 of the 1,000 unshared.
    EXPECT_EQ(moneyIn(f, "MhRSBTranAmt"), "600");
}

TEST_F(SelfEntryForm, TheDuesShowWholeWithoutTheirRowNumberInBothModes)
{
    frmSELFAcntEntry* f = onFirstRelationship();
    ASSERT_NE(f, nullptr);
    typeAndLeave(f, "mhrTranAmt", "1000");
    expectDuesWhole(f);
    // Closing an entry form asks first. The question has to be collected here, or it would show up
    // in the exact comparison made for the stored transaction.
    f->close();
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Quit Y/N"});

    addStoredTransaction();
    // Opens the form by name and calls its Menu with the relationship number and the transaction
    // number, which loads a stored transaction instead of starting a new one.
    frmSELFAcntEntry* stored = openByName<frmSELFAcntEntry>("frmSELFAcntEntry", {"Menu", {70001, 8}});
    ASSERT_NE(stored, nullptr);
    // Its dues are all paid by itself.
    EXPECT_EQ(takeMessages(), std::vector<std::string>{kSelfNoDue});
    // The third value is 0 although the dues are marked paid: the transaction's own allocations
    // appear as its share in the last value, not as payments made by others.
    EXPECT_EQ(selfEntryGrid(stored), (std::vector<std::string>{"05/02/2021 400 0 400 400", "05/03/2021 400 0 400 400",
                                                               "05/04/2021 400 0 400 400"}));
    expectDuesWhole(stored);
}

TEST_F(SelfEntryForm, TheAmountShowsGroupedAndTheEntryStartsAtTheDate)
{
    frmSELFAcntEntry* f = onFirstRelationship();
    ASSERT_NE(f, nullptr);
    typeAndLeave(f, "mhrTranAmt", "1000");
    EXPECT_EQ(child<QLineEdit>(f, "mhrTranAmt")->text().toStdString(), "1,000.00");

    f->close();
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Quit Y/N"});

    // The view hands a new window a stored transaction while its subscriber
    // box holds the focus: the amount is put in grouped, not for editing.
    addStoredTransaction();
    frmSELFAcntEntry* stored = openSelfEntry();
    ASSERT_NE(stored, nullptr);
    // The window must be active and the box focused before Menu is called, otherwise the test
    // would not reach the case of loading while another box holds the focus.
    stored->activateWindow();
    child<QWidget>(stored, "qdbSubscriber")->setFocus();
    QApplication::processEvents();
    stored->Menu(70001, 8);
    QApplication::processEvents();
    EXPECT_EQ(takeMessages(), std::vector<std::string>{kSelfNoDue});
    EXPECT_EQ(child<QLineEdit>(stored, "mhrTranAmt")->text().toStdString(), "1,200.00");
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(stored, "mhdTranDate"));
}

TEST_F(SelfEntryForm, OkWritesTheTransactionItsAllocationsAndMarksInOneGo)
{
    // The window may be destroyed once OK closes it. QPointer turns null in that case, so the
    // check after the click accepts either a deleted or a hidden form.
    QPointer<frmSELFAcntEntry> f = onFirstRelationship();
    ASSERT_NE(f, nullptr);
    typeAndLeave(f, "mhrTranAmt", "1000");
    click(f, "cmdOk");
    QApplication::processEvents();
    EXPECT_TRUE(takeMessages().empty());
    EXPECT_TRUE(f.isNull() || !f->isVisible());
    // The line begins with transaction number, client, relationship, Tran_Type, amount, date and
    // Depo_By. The brackets hold the cheque number and bank name, both empty here.
    EXPECT_EQ(selfEntryTrans(), (std::vector<std::string>{"1 2 70001 1 1000 10/04/2021 2 [] [] 0"}));
    // The prefix is transaction and client. The shares 400, 400 and 200 add up to the 1,000 stored
    // in the transaction row.
    EXPECT_EQ(selfEntryAllocations(),
              (std::vector<std::string>{"1:2 DEPOSIT 05/02/2021=400 on 10/04/2021",
                                        "1:2 DEPOSIT 05/03/2021=400 on 10/04/2021",
                                        "1:2 DEPOSIT 05/04/2021=200 on 10/04/2021"}));
    // A due is marked only when it is covered in full. The 05/04 due got 200 of 400 and stays
    // unmarked, which keeps it open for a later transaction.
    EXPECT_EQ(selfEntryMarks(), (std::vector<std::string>{"05/02/2021=yes", "05/03/2021=yes", "05/03/2021=no",
                                                          "05/04/2021=no", "05/07/2021=no"}));

    // The next transaction sees what is left of the part-paid due.
    frmSELFAcntEntry* next = onFirstRelationship();
    ASSERT_NE(next, nullptr);
    // Of the 400 due, 200 was paid by the saved transaction and 200 is open. The two dues paid in
    // full are no longer listed.
    EXPECT_EQ(selfEntryGrid(next), (std::vector<std::string>{"05/04/2021 400 200 200 0"}));
}

TEST_F(SelfEntryForm, APaymentByChequeStoresItsInstrumentAndWithdrawalShares)
{
    frmSELFAcntEntry* f = openSelfEntry();
    ASSERT_NE(f, nullptr);
    child<widgets::QDBCombo>(f, "qdbSubscriber")->setValue(dao::Variant(2));
    QApplication::processEvents();
    // Position 1 is relationship 70002. It starts on 01/03 while its due falls on 05/03, hence the
    // message below.
    f->ChooseRelationship(1);
    // Its date is before its only due.
    EXPECT_EQ(takeMessages(), std::vector<std::string>{kSelfNoDue});
    EXPECT_TRUE(child<QRadioButton>(f, "optWdrl")->isChecked());
    typeAndLeave(f, "mhdTranDate", "10/03/2021");
    typeAndLeave(f, "mhrTranAmt", "250");
    leaveFor(f, "qdbDeposit");
    child<widgets::QDBCombo>(f, "qdbDeposit")->setValue(dao::Variant(3));
    // The cheque boxes are checked after the focus has left qdbDeposit, when its new value has
    // taken effect.
    leaveFor(f, "mhrTranAmt");
    ASSERT_TRUE(child<QLineEdit>(f, "txtChqNo")->isEnabled());
    // The spaces around both texts test trimming, and the leading zeros test that the number is
    // kept as text: [004512] is stored.
    type(f, "txtChqNo", " 004512 ");
    type(f, "txtBankName", "Canara Bank, Fort ");
    click(f, "cmdOk");
    QApplication::processEvents();
    EXPECT_TRUE(takeMessages().empty());
    // The name typed is no bank on file: none is stored.
    EXPECT_EQ(selfEntryTrans(),
              (std::vector<std::string>{"1 2 70002 5 250 10/03/2021 3 [004512] [Canara Bank, Fort] -1"}));
    EXPECT_EQ(selfEntryAllocations(),
              (std::vector<std::string>{"1:2 WITHDRAWAL 05/03/2021=250 on 10/03/2021"}));
    // The second 05/03 entry belongs to 70002 and is the one that turns to yes. Anil's other
    // relationship has a due on the same day and must stay unmarked.
    EXPECT_EQ(selfEntryMarks(), (std::vector<std::string>{"05/02/2021=no", "05/03/2021=no", "05/03/2021=yes",
                                                          "05/04/2021=no", "05/07/2021=no"}));
}

TEST_F(SelfEntryForm, RefusedEntriesSayWhyAndWriteNothing)
{
    frmSELFAcntEntry* f = onFirstRelationship();
    ASSERT_NE(f, nullptr);
    // Whole rows of the three tables are compared before and after, so a changed value is caught
    // as well as an added or removed row.
    const auto before = rowsOfTables({{"SISTran", "SNo"}, {"SISTRAN_CHILD", "Tran_IdNo"}, {"SELFTRAN", "Tran_IdNo"}});
    struct Case {
        const char* date;
        const char* amount;
        const char* said;
    };
    // 1200.01 is one hundredth above the 3 x 400 that is open, and 31/12/2020 is the day before
    // the relationship begins. The cases run in order on the same form, each replacing the date
    // and amount of the one before.
    const Case cases[] = {
        {"10/04/2021", "1200.01", "Amount Should not be greater than the Max Reqd. amount in the Grid"},
        {"10/04/2021", "0", "Invalid Amount"},
        {"31/12/2020", "100", "Invalid Transaction Date"},
    };
    for (const Case& c : cases) {
        typeAndLeave(f, "mhdTranDate", c.date);
        // Leaving the date box already reports that nothing is due. That message is collected here
        // so that the comparison after OK sees OK's message alone.
        if (std::string(c.date) == "31/12/2020") {
            EXPECT_EQ(takeMessages().size(), 1u) << "no dues up to then";
        }
        typeAndLeave(f, "mhrTranAmt", c.amount);
        click(f, "cmdOk");
        EXPECT_EQ(takeMessages(), std::vector<std::string>{c.said}) << c.amount;
        EXPECT_TRUE(f->isVisible());
        // The refused amount stays in the box for the user to correct.
        EXPECT_EQ(child<widgets::RealBox>(f, "mhrTranAmt")->currency(), *dao::Currency::parse(c.amount));
    }
    EXPECT_EQ(rowsOfTables({{"SISTran", "SNo"}, {"SISTRAN_CHILD", "Tran_IdNo"}, {"SELFTRAN", "Tran_IdNo"}}), before);
}

TEST_F(SelfEntryForm, ADateAfterTodayIsRefusedOnLeavingAndAtOkAndWritesNothing)
{
    frmSELFAcntEntry* f = onFirstRelationship();
    ASSERT_NE(f, nullptr);
    typeAndLeave(f, "mhrTranAmt", "1000");
    const auto before = rowsOfTables({{"SISTran", "SNo"}, {"SISTRAN_CHILD", "Tran_IdNo"}, {"SELFTRAN", "Tran_IdNo"}});
    const std::vector<std::string> listed{"05/02/2021 400 0 400 400", "05/03/2021 400 0 400 400",
                                          "05/04/2021 400 0 400 200"};

    // The clock's day is 15/06/2021: the next one is refused, the due of 05/07 not listed.
    typeAndLeave(f, "mhdTranDate", "06/07/2021");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Tran. Date can't be after today"});
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(f, "mhdTranDate"));
    // The refused 06/07 is later than the 05/07 due, so listing again for that date would add a
    // fourth line. The unchanged list shows that the refused date was not applied.
    EXPECT_EQ(selfEntryGrid(f), listed);
    // Ok straight from the box: said once.
    click(f, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Tran. Date can't be after today"});
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(rowsOfTables({{"SISTran", "SNo"}, {"SISTRAN_CHILD", "Tran_IdNo"}, {"SELFTRAN", "Tran_IdNo"}}), before);

    // Today itself is taken.
    typeAndLeave(f, "mhdTranDate", "15/06/2021");
    EXPECT_TRUE(takeMessages().empty());
    EXPECT_EQ(selfEntryGrid(f), listed);
    click(f, "cmdOk");
    QApplication::processEvents();
    EXPECT_TRUE(takeMessages().empty());
    EXPECT_EQ(selfEntryTrans(), (std::vector<std::string>{"1 2 70001 1 1000 15/06/2021 2 [] [] 0"}));
}

TEST_F(SelfEntryForm, AStoredTransactionIsDeletedOnlyWhenNewestAndAfterTheQuestion)
{
    addSelfTran(7, 2, 70001, "400", "06/02/2021");
    addSelfTran(8, 2, 70001, "600", "06/03/2021");
    addSelfAllocation({7, 70001, 2, 10, 2, "DEPOSIT", "400", "06/02/2021", "05/02/2021"});
    addSelfAllocation({8, 70001, 2, 10, 2, "DEPOSIT", "400", "06/03/2021", "05/03/2021"});
    addSelfAllocation({8, 70001, 2, 10, 2, "DEPOSIT", "200", "06/03/2021", "05/04/2021"});
    // This filters on the scheme, not on the relationship, so the 05/03 due of 70002 is marked
    // too. The last check needs that mark to prove that Delete leaves other relationships alone.
    gdbPos.execute("UPDATE SISTran SET IsDeposited = -1 WHERE Account_Type = 10 AND DueDate < ?",
                   dao::opt::FailOnError, {selfDay("01/04/2021")});

    // An older one is looked at only.
    QPointer<frmSELFAcntEntry> old = openByName<frmSELFAcntEntry>("frmSELFAcntEntry", {"Menu", {70001, 7}});
    ASSERT_NE(old, nullptr);
    // Messages raised on opening are dropped unchecked, so that later comparisons start from an
    // empty list.
    takeMessages();
    EXPECT_FALSE(child<QPushButton>(old, "cmdOk")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(old, "cmdDelete")->isEnabled());
    EXPECT_EQ(selfEntryGrid(old).front(), "05/02/2021 400 0 400 400");
    old->close();

    QPointer<frmSELFAcntEntry> f = openByName<frmSELFAcntEntry>("frmSELFAcntEntry", {"Menu", {70001, 8}});
    ASSERT_NE(f, nullptr);
    takeMessages();
    EXPECT_EQ(moneyIn(f, "mhrTranAmt"), "600");
    // The 05/02 due was paid by transaction 7 and is not listed here. The 600 of transaction 8
    // shows as 400 and 200.
    EXPECT_EQ(selfEntryGrid(f), (std::vector<std::string>{"05/03/2021 400 0 400 400", "05/04/2021 400 0 400 200"}));
    ASSERT_TRUE(child<QPushButton>(f, "cmdDelete")->isEnabled());
    const auto before = rowsOfTables({{"SISTran", "SNo"}, {"SISTRAN_CHILD", "Tran_IdNo"}, {"SELFTRAN", "Tran_IdNo"}});
    // The reply must be set before the click, because the question is asked and answered while the
    // click is being handled.
    answers.no();
    click(f, "cmdDelete");
    // The relationship's later dues are all paid or not yet due.
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Delete this SELF transaction?"});
    EXPECT_EQ(rowsOfTables({{"SISTran", "SNo"}, {"SISTRAN_CHILD", "Tran_IdNo"}, {"SELFTRAN", "Tran_IdNo"}}), before);

    answers.yes();
    click(f, "cmdDelete");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Delete this SELF transaction?"});
    QApplication::processEvents();
    EXPECT_TRUE(f.isNull() || !f->isVisible());
    EXPECT_EQ(selfEntryTrans().size(), 1u);
    // The allocations of transaction 8 go with it, while that of transaction 7 stays. In the marks
    // below, 05/03 of 70001 is open again and 05/02 remains paid.
    EXPECT_EQ(selfEntryAllocations(), (std::vector<std::string>{"7:2 DEPOSIT 05/02/2021=400 on 06/02/2021"}));
    // The other relationship's due keeps its mark.
    EXPECT_EQ(selfEntryMarks(), (std::vector<std::string>{"05/02/2021=yes", "05/03/2021=no", "05/03/2021=yes",
                                                          "05/04/2021=no", "05/07/2021=no"}));
}

TEST_F(SelfEntryForm, ResavingTheNewestReplacesItsAllocationsAndComingBackKeepsEdits)
{
    addSelfTran(8, 2, 70001, "800", "06/03/2021");
    addSelfAllocation({8, 70001, 2, 10, 2, "DEPOSIT", "400", "06/03/2021", "05/02/2021"});
    addSelfAllocation({8, 70001, 2, 10, 2, "DEPOSIT", "400", "06/03/2021", "05/03/2021"});
    gdbPos.execute("UPDATE SISTran SET IsDeposited = -1 WHERE Account_Type = 10 AND SISNo = 70001 AND DueDate < ?",
                   dao::opt::FailOnError, {selfDay("01/04/2021")});
    gdbPos.execute("UPDATE SELFTRAN SET Tran_Type = 1, Depo_By = 2 WHERE Tran_IdNo = 8", dao::opt::FailOnError);

    QPointer<frmSELFAcntEntry> f = openByName<frmSELFAcntEntry>("frmSELFAcntEntry", {"Menu", {70001, 8}});
    ASSERT_NE(f, nullptr);
    takeMessages();
    // Reducing 800 to 500 shares 400 and 100, so the 05/03 due is no longer covered in full.
    typeAndLeave(f, "mhrTranAmt", "500");
    // Another window takes the focus and gives it back: the edit stays.
    QEvent activate(QEvent::WindowActivate);
    // sendEvent handles the event before it returns, so the checks below already see its effect.
    // Reloading the stored transaction here would bring back 800.
    QApplication::sendEvent(f, &activate);
    EXPECT_EQ(moneyIn(f, "mhrTranAmt"), "500");
    EXPECT_EQ(selfEntryGrid(f), (std::vector<std::string>{"05/02/2021 400 0 400 400", "05/03/2021 400 0 400 100"}));
    click(f, "cmdOk");
    QApplication::processEvents();
    EXPECT_TRUE(takeMessages().empty());
    // The transaction keeps its number 8 and its date; saving again replaces the row instead of
    // adding a second one.
    EXPECT_EQ(selfEntryTrans(), (std::vector<std::string>{"8 2 70001 1 500 06/03/2021 2 [] [] 0"}));
    EXPECT_EQ(selfEntryAllocations(), (std::vector<std::string>{"8:2 DEPOSIT 05/02/2021=400 on 06/03/2021",
                                                                "8:2 DEPOSIT 05/03/2021=100 on 06/03/2021"}));
    // 05/03 loses its mark because 100 of 400 is paid now. Saving must therefore clear marks as
    // well as set them.
    EXPECT_EQ(selfEntryMarks(), (std::vector<std::string>{"05/02/2021=yes", "05/03/2021=no", "05/03/2021=no",
                                                          "05/04/2021=no", "05/07/2021=no"}));
}

}  // namespace
}  // namespace kd::schemes::sis::testing
