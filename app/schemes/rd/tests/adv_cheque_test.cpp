// The advance-cheque window: a run of cheques registered for an account, the
// register's refusals, a cheque that paid a deposit kept from change and
// delete, the account list's order and column filter (an agency group keeps
// to the agency), and the deposit window taking a registered cheque.
#include "rd_deposit_fixture.h"

#include <rd/adv_cheque_form.h>
#include <shell/sysadmn.h>

#include <masters/bank_cash.h>

#include <ui/browseview.h>
#include <ui/entrygrid.h>
#include <ui/libmisc.h>
#include <widgets/qdbcombo.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>

namespace kd::schemes::rd::testing {
namespace {

// Adds the register window to the deposit fixture, whose own form, open and pick one test uses as
// well. The helpers act on the window in adv, so openAdv comes first in each test that uses them.
class AdvChqFormTest : public RdDepositTest {
protected:
    void TearDown() override
    {
        // The QPointer turns null when a test has already deleted the window, so it is not deleted
        // twice. The window goes before the base class takes down the rest.
        if (adv) delete adv.data();
        RdDepositTest::TearDown();
    }
    // Replaces any register window still open, so calling it again gives one that has read the
    // list and the group flag afresh. Tests that change the database or the flag from outside rely
    // on this.
    frmRdAdvChq* openAdv()
    {
        if (adv) delete adv.data();
        adv = new frmRdAdvChq;
        adv->show();
        QApplication::setActiveWindow(adv);
        return adv;
    }
    // Looked up by name at each call, so it follows adv when openAdv puts a new window there. A
    // grid pointer kept by a test would dangle after that.
    ui::BrowseGrid* list() const { return child<ui::BrowseGrid>(adv, "ssdbgAcInfo"); }
    ui::EntryGrid* cheques() const { return child<ui::EntryGrid>(adv, "SSDBGAdvChq"); }
    // Account numbers in the order listed, so one comparison checks the filter and the sort
    // together.
    std::vector<std::string> listedAccounts() const
    {
        std::vector<std::string> out;
        for (int r = 0; r < list()->rowCount(); ++r)
            out.push_back(list()->item(r, frmRdAdvChq::cAcnt)->text().toStdString());
        return out;
    }
    // Opens the cheque panel of the listed account `acntNo`.
    void zoom(const QString& acntNo)
    {
        // Goes by the number shown and not by a row index, so a test does not depend on the list's
        // order. The fatal checks below leave this helper alone; the calling test goes on.
        for (int r = 0; r < list()->rowCount(); ++r)
            if (list()->item(r, frmRdAdvChq::cAcnt)->text() == acntNo) {
                list()->setCurrentCell(r, frmRdAdvChq::cAcnt);
                click(adv, "cmdZoom");
                ASSERT_TRUE(adv->chequePanelShown());
                return;
            }
        FAIL() << "account " << acntNo.toStdString() << " not listed";
    }
    // The entry of a run as the user makes it: Add (when offered), bank,
    // count, amount item (months per cheque), first number, Update.
    void enterRun(const QString& bank, int count, int monthsPerCheque, int firstNo, dao::Date periodFrom = dao::Date())
    {
        // On an account with no cheques the window is already in add mode and the button is
        // disabled. After a save it must be pressed, since Update stores nothing until then.
        if (child<QPushButton>(adv, "CmdAddNew")->isEnabled()) click(adv, "CmdAddNew");
        auto* bankBox = child<widgets::QDBCombo>(adv, "QDBBank");
        bankBox->setFocus();
        // Clearing first removes the bank of the run before. With an empty bank nothing is typed,
        // which is how the refusal test leaves the name out.
        bankBox->clear();
        if (!bank.isEmpty()) QTest::keyClicks(bankBox, bank);
        type(adv, "MhiNoOfChq", QString::number(count));
        // Leaving the count box makes the window check the number, so this comes before the amount
        // is chosen.
        QTest::keyClick(child<QWidget>(adv, "MhiNoOfChq"), Qt::Key_Tab);
        auto* amount = child<QComboBox>(adv, "CmbAmntOfChq");
        amount->setFocus();
        // Each Down moves one item on, and each item stands for one more month: two presses on a
        // 500 account give 1000. With zero presses no amount is chosen.
        for (int i = 0; i < monthsPerCheque; ++i) QTest::keyClick(amount, Qt::Key_Down);
        type(adv, "MhiChqNoFrom", QString::number(firstNo));
        // A zero date leaves the period start as the window offers it, the account's due date or
        // what followed from the last run.
        if (!periodFrom.isZero()) {
            type(adv, "mhdPerFromDate", dmyText(periodFrom));
            QTest::keyClick(child<QWidget>(adv, "mhdPerFromDate"), Qt::Key_Tab);
        }
        click(adv, "CmdUpdate");
    }
    // The condition is put into the SQL as it stands; the default "1 = 1" counts the cheques of
    // all accounts.
    static long chequeCount(const std::string& where = "1 = 1")
    {
        return value(gdbPos, "SELECT Count(*) FROM RDAdvChq WHERE " + where).toLong();
    }
    // Returns every message in the order shown, so a test can check that a question came before
    // its refusal and that nothing else was said.
    static std::vector<std::string> texts(const widgets::ScriptedAnswers& a)
    {
        std::vector<std::string> out;
        for (const auto& m : a.messages()) out.push_back(m.text);
        return out;
    }
    // The account due on the 15th: opened 15/03/2010, one instalment paid.
    void addDueOn15th(int rdId, const std::string& acntNo, int client = 2)
    {
        // With one instalment paid from 15/03/2010, the next is due on 15/04/2010, the date the
        // expected periods in the tests start from.
        addRunning(rdId, client, 500, ymd(2010, 3, 15), 1, rdId * 10, ymd(2010, 3, 15), acntNo);
    }

    // A QPointer and not a plain pointer because some tests delete the window themselves midway,
    // and openAdv and TearDown must notice.
    QPointer<frmRdAdvChq> adv;
};

TEST_F(AdvChqFormTest, ARunOfChequesIsSavedWithPeriodsDueDatesAndTheExhaustMark)
{
    addDueOn15th(1, "RD100");
    openAdv();
    zoom("RD100");
    EXPECT_EQ(adv->entryMode(), 1) << "no cheques yet: add";
    EXPECT_FALSE(child<QPushButton>(adv, "CmdAddNew")->isEnabled());
    // The term from 15/03/2010 to 14/03/2015 is 60 instalments. One is paid, which leaves 59.
    EXPECT_EQ(adv->allowedCheques(), 59);
    EXPECT_EQ(child<widgets::DateBox>(adv, "mhdPerFromDate")->date(), ymd(2010, 4, 15));

    // Three cheques of two instalments each from the due date.
    enterRun("Canara Bank", 3, 2, 100);
    EXPECT_EQ(answers.count(), 0u) << ::testing::PrintToString(texts(answers));
    ASSERT_EQ(chequeCount("RD_IdNo = 1"), 3);
    // Ordered by cheque number so that the rows can be walked in step with the want table.
    dao::Recordset r = gdbPos.openRecordset("SELECT * FROM RDAdvChq ORDER BY Chq_No", dao::RecordsetType::Snapshot);
    struct Want {
        std::int32_t no;
        dao::Date from, to, due, chequeDate;
        bool exhaust;
    };
    // Each period starts where the one before ended and runs two months less a day: 15/04 to
    // 14/06, then 15/06 to 14/08. The due date and the cheque date are the first day of the
    // period, and the last cheque alone has the Exhaust mark.
    const Want want[] = {
        {100, ymd(2010, 4, 15), ymd(2010, 6, 14), ymd(2010, 4, 15), ymd(2010, 4, 15), false},
        {101, ymd(2010, 6, 15), ymd(2010, 8, 14), ymd(2010, 6, 15), ymd(2010, 6, 15), false},
        {102, ymd(2010, 8, 15), ymd(2010, 10, 14), ymd(2010, 8, 15), ymd(2010, 8, 15), true},
    };
    std::set<long> ids;
    for (const Want& w : want) {
        SCOPED_TRACE(w.no);
        ASSERT_FALSE(r.eof());
        EXPECT_EQ(r.value("Chq_No").toLong(), w.no);
        EXPECT_EQ(r.value("Periodfrom").toDate().dateOnly(), w.from);
        EXPECT_EQ(r.value("PeriodTo").toDate().dateOnly(), w.to);
        EXPECT_EQ(r.value("Due_Date").toDate().dateOnly(), w.due);
        EXPECT_EQ(r.value("Cheque_Date").toDate().dateOnly(), w.chequeDate);
        EXPECT_EQ(r.value("Exhaust").toBool(), w.exhaust);
        EXPECT_EQ(r.value("NoOfMonths").toLong(), 2);
        EXPECT_EQ(r.value("NoOfChq").toLong(), 3);
        EXPECT_EQ(r.value("Bank_name").toString(), "Canara Bank");
        EXPECT_EQ(r.value("Acnt_No").toString(), "RD100");
        // Two instalments less the rebate of two months ahead (none below six).
        EXPECT_EQ(r.value("Amnt").toCurrency(), rs(1000));
        EXPECT_FALSE(r.value("Deposit").toBool());
        EXPECT_FALSE(r.value("Return").toBool());
        // Gathered in a set so that a repeated id would show as a missing member in the comparison
        // after the loop.
        ids.insert(r.value("Chq_Idno").toLong());
        r.moveNext();
    }
    r.close();
    EXPECT_EQ(ids, (std::set<long>{1, 2, 3}));
    EXPECT_EQ(cheques()->rowCount(), 3);
    // The allowance falls by the number of cheques and not by the instalments they cover: 59 - 3 =
    // 56, though the three cheques pay for six months.
    EXPECT_EQ(adv->allowedCheques(), 56);
    EXPECT_EQ(adv->entryMode(), 0) << "after a save, Update saves nothing until Add or a pick";

    // A second run moves the Exhaust mark to its own last cheque.
    enterRun("Canara Bank", 1, 1, 200, ymd(2010, 10, 15));
    EXPECT_EQ(answers.count(), 0u) << ::testing::PrintToString(texts(answers));
    // One mark for the whole account: cheque 102 must lose it when 200 takes it, or two cheques
    // would claim to be the last.
    EXPECT_EQ(chequeCount("Exhaust <> 0"), 1);
    EXPECT_EQ(value(gdbPos, "SELECT Chq_No FROM RDAdvChq WHERE Exhaust <> 0").toLong(), 200);
    EXPECT_EQ(value(gdbPos, "SELECT Due_Date FROM RDAdvChq WHERE Chq_No = 200").toDate().dateOnly(), ymd(2010, 10, 15));
    expectConsistent(1);
}

TEST_F(AdvChqFormTest, EachRefusalOfTheRegisterSaysWhyAndWritesNothing)
{
    addDueOn15th(1, "RD100");
    openAdv();
    zoom("RD100");
    // Each case spoils one entry and leaves the others good, so the message can come from that
    // entry alone.
    struct Case {
        const char* bank;
        int count, months, first;
        const char* message;
    };
    const Case cases[] = {
        {"", 2, 1, 100, "Enter Name Of The Bank"},
        {"Canara Bank", 0, 1, 100, "Enter No. Of Cheques"},
        {"Canara Bank", 2, 0, 100, "Enter Amount Of Cheque"},
        {"Canara Bank", 2, 1, 0, "Enter The Cheque Number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Cleared each turn, so the single message counted below belongs to this case.
        answers.clear();
        enterRun(c.bank, c.count, c.months, c.first);
        ASSERT_EQ(answers.count(), 1u) << ::testing::PrintToString(texts(answers));
        EXPECT_EQ(answers.last().text, c.message);
        EXPECT_EQ(chequeCount(), 0);
    }

    // More cheques than instalments left: put back to what is allowed.
    answers.clear();
    // The count is refused on leaving the box, without Update being pressed. The box is then set
    // to the allowed 59, not emptied.
    type(adv, "MhiNoOfChq", "60");
    QTest::keyClick(child<QWidget>(adv, "MhiNoOfChq"), Qt::Key_Tab);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No. of Cheques Cannot be more than 59");
    EXPECT_EQ(child<widgets::IntBox>(adv, "MhiNoOfChq")->value(), 59);
    EXPECT_EQ(chequeCount(), 0);
    expectConsistent(1);
}

TEST_F(AdvChqFormTest, AnAccountNoLongerRunningIsRefusedAtItsChoiceNamingItsStatus)
{
    struct Case {
        int status;
        std::string message;
    };
    const Case cases[] = {
        {2, "Account is closed (Status : Transferred) : Advance cheque entry is not possible."},
        {3, "Account is closed (Status : Matured) : Advance cheque entry is not possible."},
        {4, "Account is closed (Status : Prematured) : Advance cheque entry is not possible."},
        {5, "Account is closed (Status : Expired) : Advance cheque entry is not possible."},
    };
    addDueOn15th(1, "RD100");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // The status is changed in the table and the window then opened anew, so the list is read
        // with the new status in place.
        gdbPos.execute("UPDATE RD_Main SET Status = ? WHERE RD_IdNo = 1", dao::opt::None, {c.status});
        openAdv();
        answers.clear();
        // A closed account still stands in the list; it is turned away when it is opened and not
        // hidden beforehand.
        ASSERT_EQ(listedAccounts(), (std::vector<std::string>{"RD100"}));
        list()->setCurrentCell(0, frmRdAdvChq::cAcnt);
        // The zoom helper is not used here because it asserts that the cheque panel opens, which
        // is what must not happen.
        click(adv, "cmdZoom");
        ASSERT_EQ(answers.count(), 1u) << ::testing::PrintToString(texts(answers));
        EXPECT_EQ(answers.last().text, c.message);
        EXPECT_FALSE(adv->chequePanelShown());
        EXPECT_TRUE(list()->isVisible());
    }
    EXPECT_EQ(chequeCount(), 0);
}

TEST_F(AdvChqFormTest, AnAccountClosedAtAnotherDeskAfterItsChoiceSavesNoCheques)
{
    addDueOn15th(1, "RD100");
    openAdv();
    zoom("RD100");
    // Written behind the window's back, after the panel was opened on a running account. The save
    // has to read the status again from the database and not trust what it held at the choice.
    gdbPos.execute("UPDATE RD_Main SET Status = 3, AcMat_Date = ? WHERE RD_IdNo = 1", dao::opt::None,
                   {ymd(2015, 3, 14)});
    enterRun("Canara Bank", 3, 1, 100);
    ASSERT_EQ(answers.count(), 1u) << ::testing::PrintToString(texts(answers));
    // The reason follows on a second line of the same message, and its wording is the one given
    // when a closed account is chosen from the list.
    EXPECT_EQ(answers.last().text, "The cheques could not be saved; nothing was stored.\n"
                                   "Account is closed (Status : Matured) : Advance cheque entry is not possible.");
    EXPECT_EQ(chequeCount(), 0);
    // The failed save must have ended its transaction, or later writes on this connection would
    // fall inside it.
    EXPECT_FALSE(gdbPos.workspace().inTransaction());
}

TEST_F(AdvChqFormTest, ANumberAlreadyGivenAtTheBankOrADueDateAlreadyPaidIsLeftOutTheRestKeepsItsPlace)
{
    addDueOn15th(1, "RD100");
    addDueOn15th(2, "RD200", 3);
    openAdv();
    zoom("RD200");
    enterRun("Canara Bank", 1, 1, 101);  // another client's cheque 101 at Canara Bank
    ASSERT_EQ(chequeCount(), 1);
    click(adv, "cmdBack");
    zoom("RD100");
    enterRun("Canara Bank", 1, 1, 500, ymd(2010, 6, 15));  // June already paid by cheque 500
    // Cheque 500 is in place with its due date of 15/06/2010, the date the third cheque of the
    // next run will meet.
    ASSERT_EQ(chequeCount("RD_IdNo = 1"), 1);

    answers.clear();
    enterRun("Canara Bank", 3, 1, 100, ymd(2010, 4, 15));
    // The run is 100 due 15/04, 101 due 15/05 and 102 due 15/06. The second meets a number already
    // used at Canara Bank and the third a due date already covered. The first message names RD100,
    // the account being entered, although 101 is registered for RD200.
    EXPECT_EQ(texts(answers), (std::vector<std::string>{"Cheque No. 101 of Canara Bank for A/c No.RD100 already Exists",
                                                        " Cheque For Due Date 15/06/2010 Already Exists "}));
    // Only cheque 100 of the run was saved: 101 is Canara's elsewhere and
    // the third cheque's June is paid. The run's last cheque was not saved,
    // so no cheque of the account is its Exhaust one.
    EXPECT_EQ(chequeCount("RD_IdNo = 1"), 2);
    EXPECT_EQ(value(gdbPos, "SELECT Due_Date FROM RDAdvChq WHERE RD_IdNo = 1 AND Chq_No = 100").toDate().dateOnly(),
              ymd(2010, 4, 15));
    // Cheque 500 was the last of its own one-cheque run, so it too must have lost its mark
    // although the new run put none in its place.
    EXPECT_EQ(chequeCount("RD_IdNo = 1 AND Exhaust <> 0"), 0);

    // The same number at another bank is a different cheque.
    answers.clear();
    // The due date 15/05/2010 is free because Canara's 101 was left out above. A number is thus
    // compared together with its bank, not by itself.
    enterRun("State Bank", 1, 1, 101, ymd(2010, 5, 15));
    EXPECT_EQ(answers.count(), 0u) << ::testing::PrintToString(texts(answers));
    EXPECT_EQ(chequeCount("RD_IdNo = 1 AND Chq_No = 101 AND Bank_name = 'State Bank'"), 1);
    expectConsistent(1);
    expectConsistent(2);
}

TEST_F(AdvChqFormTest, TheDepositWindowTakesARegisteredChequeWhichThenCannotBeChangedOrDeleted)
{
    // Due on the 1st of this month.
    addRunning(1, 2, 500, monthFromNow(-1, 1), 1, 10, monthFromNow(-1, 1), "RD100");
    openAdv();
    zoom("RD100");
    // Cheque 700 falls due on the 1st of this month and 701 a month later, so the deposit window
    // should offer 700 first.
    enterRun("Canara Bank", 2, 1, 700);
    ASSERT_EQ(chequeCount("RD_IdNo = 1"), 2);
    // The register is closed before the deposit window is used; deleting through data() leaves adv
    // null, so openAdv later makes a fresh one.
    delete adv.data();

    // The deposit window offers the cheque for the account's due date.
    open();
    pick("RD100");
    // isVisibleTo asks whether the label would show when the form does, so the answer does not
    // depend on the form itself being on the screen.
    EXPECT_TRUE(child<QLabel>(form, "lblDepAdvChq")->isVisibleTo(form));
    EXPECT_EQ(text("txtChequeNo").toStdString(), "700");
    EXPECT_EQ(text("txtBankName").toStdString(), "Canara Bank");
    type(form, "MhDDepDate", dmyText(monthFromNow(0, 1)));
    QTest::keyClick(child<QWidget>(form, "MhDDepDate"), Qt::Key_Tab);
    answers.clear();
    click(form, "cmdPostDeposit");
    EXPECT_EQ(answers.count(), 0u) << messageTexts(answers);
    // The newest transaction of the account is the deposit just posted. Its id is the link checked
    // on the cheque's row.
    const long tranId = value(gdbPos, "SELECT Max(Tran_Idno) FROM RD_Tran WHERE RD_Idno = 1").toLong();
    EXPECT_EQ(value(gdbPos, "SELECT Chk_No FROM RD_Tran WHERE Tran_Idno = ?", {tranId}).toString(), "700");
    // The cheque and the transaction must point at each other: the transaction has the number 700,
    // and the cheque has the deposit mark and the transaction's id. Cheque 701 stays unmarked.
    EXPECT_TRUE(value(gdbPos, "SELECT Deposit FROM RDAdvChq WHERE Chq_No = 700").toBool());
    EXPECT_EQ(value(gdbPos, "SELECT Tran_Idno FROM RDAdvChq WHERE Chq_No = 700").toLong(), tranId);
    EXPECT_FALSE(value(gdbPos, "SELECT Deposit FROM RDAdvChq WHERE Chq_No = 701").toBool());
    expectConsistent(1);
    delete form.data();

    // Back in the register the used cheque shows as deposited.
    openAdv();
    zoom("RD100");
    auto* grid = cheques();
    ASSERT_EQ(grid->rowCount(), 2);
    // Making a row current loads its cheque into the entry boxes, and both the change and the
    // delete act on that cheque.
    grid->setCurrentCell(0, 1);
    EXPECT_EQ(child<QLineEdit>(adv, "MhiChqNoFrom")->text().toStdString(), "700");
    EXPECT_TRUE(child<QCheckBox>(adv, "chkDeposit")->isChecked());

    // Its change is refused after the question; nothing is written.
    answers.clear();
    answers.yes();
    child<widgets::QDBCombo>(adv, "QDBBank")->setText("Other Bank");
    click(adv, "CmdUpdate");
    // The refusal comes after the user has said yes, so both messages are expected in this order.
    EXPECT_EQ(texts(answers), (std::vector<std::string>{"Are You Sure You Want To Update?", "You Can't Update Deposit Cheque"}));
    EXPECT_EQ(value(gdbPos, "SELECT Bank_name FROM RDAdvChq WHERE Chq_No = 700").toString(), "Canara Bank");

    // Its delete, alone or with the unused one after it, is refused whole.
    for (int n : {1, 2}) {
        SCOPED_TRACE(n);
        grid->setCurrentCell(0, 1);
        // The count says how many cheques go, starting from the chosen row: 1 means 700 alone, 2
        // means 700 and 701.
        type(adv, "MhiNoOfChq", QString::number(n));
        answers.clear();
        answers.yes();
        QTest::keyClick(grid, Qt::Key_Delete);
        EXPECT_EQ(texts(answers),
                  (std::vector<std::string>{"Are You Sure You Want To delete " + std::to_string(n) + " Cheques?",
                                            "Cheque No. 700 has paid a deposit and can't be deleted"}));
        // For n = 2 the unused 701 must stay as well: one used cheque in the range stops the whole
        // delete, not just its own row.
        EXPECT_EQ(chequeCount("RD_IdNo = 1"), 2);
    }

    // The unused one goes.
    grid->setCurrentCell(1, 1);
    // The count box last held 2, yet the question below speaks of 1 cheque: from the last row
    // there is a single cheque to delete.
    answers.clear();
    answers.yes();
    click(adv, "CmdDel");
    EXPECT_EQ(texts(answers), (std::vector<std::string>{"Are You Sure You Want To delete 1 Cheques?"}));
    EXPECT_EQ(chequeCount("RD_IdNo = 1"), 1);
    EXPECT_EQ(chequeCount("Chq_No = 700"), 1);
    EXPECT_EQ(grid->rowCount(), 1);
    expectConsistent(1);
}

TEST_F(AdvChqFormTest, TheListSortsAndFiltersByAColumnAndAnAgencyGroupKeepsToTheAgency)
{
    // RD100 and RD300 belong to client 2, RD200 and RD400 to client 3, and the instalments are all
    // different. Holder order, number order and instalment order therefore give different lists
    // and cannot be mistaken for one another.
    addRunning(1, 2, 500, ymd(2010, 3, 15), 1, 10, ymd(2010, 3, 15), "RD100");
    addRunning(2, 3, 200, ymd(2010, 3, 15), 1, 20, ymd(2010, 3, 15), "RD200");
    addRunning(3, 2, 300, ymd(2010, 3, 15), 1, 30, dao::Date(), "RD300");  // not passed: status 0
    addRunning(4, 3, 400, ymd(2010, 3, 15), 1, 40, ymd(2010, 3, 15), "RD400");
    gdbPos.execute("UPDATE RD_Main SET Agnt_Sno = 2 WHERE RD_IdNo = 4");  // another agency of the group
    openAdv();
    // Outside a group every account is listed, by holder then number.
    EXPECT_EQ(listedAccounts(), (std::vector<std::string>{"RD100", "RD300", "RD200", "RD400"}));

    // Set before openAdv, since the open window has already read its list without the agency
    // condition. From here on RD400 must stay out whatever sort or filter is used.
    gbGroupMode = true;
    openAdv();
    EXPECT_EQ(listedAccounts(), (std::vector<std::string>{"RD100", "RD300", "RD200"}));

    // Descending by the instalment, through the column's pop-up.
    ui::GridPopups* pop = adv->accountPopups();
    // A right press on a cell opens the pop-up for that column, and the cell's value is what the
    // selection filters use. The row therefore matters for those two items and not for the sorts.
    auto press = [&](int row, int col) {
        const QRect cell = list()->visualRect(list()->model()->index(row, col));
        QTest::mousePress(list()->viewport(), Qt::RightButton, {}, cell.center());
        ASSERT_TRUE(pop->rightClickMenu()->isVisible());
    };
    auto menuItem = [&](const char* name) {
        for (QAction* a : pop->rightClickMenu()->actions())
            if (a->objectName() == name) return a;
        // A lambda that returns a value cannot use a fatal assertion, so a missing item is thrown;
        // gtest reports it as a failure with the item's name.
        throw std::runtime_error(name);
    };
    press(0, frmRdAdvChq::cDeno);
    menuItem("lblDescen")->trigger();
    // By instalment the accounts are 500, 300 and 200. Holder order would give the same list, so
    // the title and the ascending sort below are what prove that the sort took place.
    EXPECT_EQ(listedAccounts(), (std::vector<std::string>{"RD100", "RD300", "RD200"}));
    EXPECT_EQ(adv->windowTitle().toStdString(), "RD Advance Cheques View List-Descending Order By Deno.");
    press(0, frmRdAdvChq::cDeno);
    menuItem("lblAscen")->trigger();
    EXPECT_EQ(listedAccounts(), (std::vector<std::string>{"RD200", "RD300", "RD100"}));

    // A column filter typed on the status: the other agency's Normal account
    // stays out.
    press(0, frmRdAdvChq::cStatus);
    // Typed in lower case on purpose: the status name must match whatever the case.
    QTest::keyClicks(pop->filterInput(), "normal");
    QTest::keyClick(pop->filterInput(), Qt::Key_Return);
    // RD300 is not passed and drops out. RD100 comes before RD200 again although its instalment is
    // larger, so the filter has also ended the ascending sort.
    EXPECT_EQ(listedAccounts(), (std::vector<std::string>{"RD100", "RD200"}));
    EXPECT_EQ(adv->windowTitle().toStdString(), "RD Advance Cheques List-Filter By-Status");

    // By selection on a holder's name, then excluding it: a new filter
    // replaces the old one.
    press(0, frmRdAdvChq::cName);  // Anil Kapoor
    menuItem("lblFiltBySel")->trigger();
    // RD300 is back although it is not Normal, which shows that the status filter is gone and not
    // combined with the name.
    EXPECT_EQ(listedAccounts(), (std::vector<std::string>{"RD100", "RD300"}));
    press(0, frmRdAdvChq::cName);
    menuItem("lblFiltExcSel")->trigger();
    // Excluding the holder must still keep to the agency: RD400 has the same holder as RD200 and
    // does not appear.
    EXPECT_EQ(listedAccounts(), (std::vector<std::string>{"RD200"}));

    // A value that does not fit is refused and the list stays.
    answers.clear();
    press(0, frmRdAdvChq::cFup);
    // The text has the right form but names no real day, so a check of the pattern alone would let
    // it through.
    QTest::keyClicks(pop->filterInput(), "31/02/2010");
    QTest::keyClick(pop->filterInput(), Qt::Key_Return);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Enter the Date In dd/MM/yyyy Format");
    press(0, frmRdAdvChq::cStatus);
    QTest::keyClicks(pop->filterInput(), "Closed");
    QTest::keyClick(pop->filterInput(), Qt::Key_Return);
    EXPECT_EQ(answers.last().text,
              "Enter The values Not Passed/Normal/Transferred/Matured/Prematured/Expired/Extended");
    // Both refused values leave the last good filter, the excluded holder, in force.
    EXPECT_EQ(listedAccounts(), (std::vector<std::string>{"RD200"}));

    // Remove Filter/Sort lists the agency's accounts again.
    press(0, frmRdAdvChq::cName);
    menuItem("lblRemFilter")->trigger();
    // Removing the filter lifts what the user chose and not the agency condition, so RD400 is
    // still missing.
    EXPECT_EQ(listedAccounts(), (std::vector<std::string>{"RD100", "RD300", "RD200"}));
    gbGroupMode = false;
}

// The lists only show amounts: grouped as the amount boxes show them. A
// cheque picked from the list puts its plain amount back in the amount box.
TEST_F(AdvChqFormTest, ListedAmountsAreGroupedAndAPickedChequeGivesItsPlainAmount)
{
    // An instalment above a thousand is needed for the grouping comma to show at all.
    addRunning(1, 2, 1500, ymd(2010, 3, 15), 1, 10, ymd(2010, 3, 15), "RD100");
    openAdv();
    ASSERT_EQ(list()->rowCount(), 1);
    EXPECT_EQ(list()->item(0, frmRdAdvChq::cDeno)->text().toStdString(), "1,500.00");
    zoom("RD100");
    // Two months of 1,500 make one cheque of 3,000, the amount checked in both forms below.
    enterRun("Canara Bank", 1, 2, 400);
    ASSERT_EQ(chequeCount("RD_IdNo = 1"), 1);
    auto* grid = cheques();
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 4)->text().toStdString(), "3,000.00");
    // Item views take mouse events on their viewport, so the click goes there and not to the grid.
    // A real click is used because the only row may already be current, and then setting the
    // current cell would change nothing.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
    // The amount must lose its comma on the way back from the grid, so that the box holds a plain
    // number.
    EXPECT_EQ(child<QComboBox>(adv, "CmbAmntOfChq")->currentText().toStdString(), "3000.00");
}

TEST_F(AdvChqFormTest, AChangedChequeIsReturnedOnlyWhenTheUserSaysYesAndKeepsItsPlaceInTheRun)
{
    addDueOn15th(1, "RD100");
    openAdv();
    zoom("RD100");
    // Gives 300 due 15/04/2010 and 301 due 15/05/2010. The last of the run is the one changed,
    // since it holds the Exhaust mark that a change must not lose.
    enterRun("Canara Bank", 2, 1, 300);
    ASSERT_EQ(chequeCount("RD_IdNo = 1"), 2);
    auto* grid = cheques();
    // A click on the row already current (the last) loads it again.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 1)).center());
    ASSERT_EQ(child<QLineEdit>(adv, "MhiChqNoFrom")->text().toStdString(), "301");
    // Mode 2 is the change of a picked cheque, beside 1 for adding and 0 for nothing to save.
    EXPECT_EQ(adv->entryMode(), 2);
    auto* returned = child<QCheckBox>(adv, "chkReturn");
    ASSERT_TRUE(returned->isEnabled());
    // Aimed five pixels from the left edge, at the tick box itself, because a click on the empty
    // part of a wide check box does not toggle it.
    QTest::mouseClick(returned, Qt::LeftButton, {}, QPoint(5, returned->height() / 2));
    ASSERT_TRUE(returned->isChecked());
    // The date can be entered once the box is ticked, so the tick has to come before the date is
    // typed.
    ASSERT_TRUE(child<QWidget>(adv, "MhdReturnDate")->isEnabled());
    type(adv, "MhdReturnDate", "20/04/2010");

    // No comes first and Yes second over the same entries, which are not typed again. A refusal
    // must therefore leave the table unchanged and the entries standing.
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        answers.clear();
        answers.answer(yes ? widgets::msgbox::Yes : widgets::msgbox::No);
        click(adv, "CmdUpdate");
        EXPECT_EQ(texts(answers), (std::vector<std::string>{"Are You Sure You Want To Update?"}));
        EXPECT_EQ(value(gdbPos, "SELECT [Return] FROM RDAdvChq WHERE Chq_No = 301").toBool(), yes);
    }
    EXPECT_EQ(value(gdbPos, "SELECT Return_Date FROM RDAdvChq WHERE Chq_No = 301").toDate().dateOnly(),
              ymd(2010, 4, 20));
    // What ties the cheque to its run and its month stays.
    EXPECT_EQ(value(gdbPos, "SELECT Due_Date FROM RDAdvChq WHERE Chq_No = 301").toDate().dateOnly(), ymd(2010, 5, 15));
    // The run's place is kept by the stored row, not by what the boxes hold: 301 is still the last
    // cheque of a run of two, and its neighbour 300 is not marked returned.
    EXPECT_TRUE(value(gdbPos, "SELECT Exhaust FROM RDAdvChq WHERE Chq_No = 301").toBool());
    EXPECT_EQ(value(gdbPos, "SELECT NoOfChq FROM RDAdvChq WHERE Chq_No = 301").toLong(), 2);
    EXPECT_FALSE(value(gdbPos, "SELECT [Return] FROM RDAdvChq WHERE Chq_No = 300").toBool());
    EXPECT_EQ(adv->entryMode(), 0);
    // The grid shows it returned.
    EXPECT_EQ(grid->item(1, 11)->checkState(), Qt::Checked);
    expectConsistent(1);
}

TEST_F(AdvChqFormTest, EnterMovesOnFromTheBoxesAndOnTheListStillOpensTheCheques)
{
    addDueOn15th(1, "RD100");
    openAdv();
    // Focus is given out just inside an active window, so the checks of focus and colour below
    // would mean nothing before this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(adv));
    auto* acnt = child<QLineEdit>(adv, "TxtAccNo");
    acnt->setFocus();
    QApplication::processEvents();
    // The box with the focus has its own background, and it must lose it again once Enter has
    // moved the focus on.
    EXPECT_EQ(acnt->palette().color(QPalette::Base), ui::modLibMisc::kFocusColour);
    QTest::keyClick(acnt, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), acnt);
    EXPECT_NE(acnt->palette().color(QPalette::Base), ui::modLibMisc::kFocusColour);

    list()->setFocus();
    list()->setCurrentCell(0, frmRdAdvChq::cAcnt);
    // The list is the exception to Enter moving on: here the key has to open the chosen account,
    // as Zoom does.
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_TRUE(adv->chequePanelShown());
}

// Each listed account as the list shows it; an account whose holder is no
// longer on file is listed too, with no name, ahead of the named ones.
TEST_F(AdvChqFormTest, TheListShowsEachAccountsColumnsAndKeepsAnAccountWhoseHolderIsGone)
{
    addRunning(1, 2, 1500, ymd(2010, 3, 15), 1, 10, ymd(2010, 3, 15), "RD100");
    addRunning(2, 77, 200, ymd(2011, 6, 1), 1, 20, dao::Date(), "RD050");  // client 77 is not on file
    // The extension and branch get values of their own, 2 and 4, so that a column filled from the
    // wrong field has a better chance of showing in the full-row comparison.
    gdbPos.execute("UPDATE RD_Main SET Extn_Yrs = 2, Brnc_Sno = 4 WHERE RD_IdNo = 1");
    openAdv();
    // Two rows prove that the account without a client is kept; a query that required a matching
    // client would return one.
    ASSERT_EQ(list()->rowCount(), 2);
    std::vector<std::string> heads;
    for (int c = 0; c < frmRdAdvChq::cAcCols; ++c)
        heads.push_back(list()->model()->headerData(c, Qt::Horizontal).toString().toStdString());
    EXPECT_EQ(heads, (std::vector<std::string>{"Subscriber Name", "Indv_Sno", "Account No.", "Start Date", "Deno.",
                                               "Mat Date", "Extn. Yrs.", "Due Date", "Status", "Deno. Count", "ID",
                                               "Brnc_Sno"}));
    auto row = [&](int r) {
        std::vector<std::string> out;
        for (int c = 0; c < frmRdAdvChq::cAcCols; ++c) out.push_back(list()->item(r, c)->text().toStdString());
        return out;
    };
    // The missing name sorts ahead of "Anil Kapoor", so RD050 comes first although its id is the
    // higher.
    const std::vector<std::string> gone = row(0);
    EXPECT_EQ(gone[frmRdAdvChq::cName], "");
    EXPECT_EQ(gone[frmRdAdvChq::cAcnt], "RD050");
    EXPECT_EQ(gone[frmRdAdvChq::cStatus], "Not Passed");
    // The maturity date is the 60-month term less a day, 15/03/2010 to 14/03/2015. The two
    // extension years stand in their own column and are not added to it.
    EXPECT_EQ(row(1), (std::vector<std::string>{"Anil Kapoor", "2", "RD100", "15/03/2010", "1,500.00", "14/03/2015",
                                                "2", "15/04/2010", "Normal", "1", "1", "4"}));
}

TEST_F(AdvChqFormTest, AHeadingClickOrdersAscendingAtOnceAndSoDoesThePopupsTitle)
{
    addRunning(1, 2, 500, ymd(2010, 3, 15), 1, 10, ymd(2010, 3, 15), "RD100");
    addRunning(2, 3, 200, ymd(2010, 3, 15), 1, 20, ymd(2010, 3, 15), "RD200");
    addRunning(3, 2, 300, ymd(2010, 3, 15), 1, 30, ymd(2010, 3, 15), "RD300");
    openAdv();
    QHeaderView* head = list()->horizontalHeader();
    // The click goes to the header's viewport, five pixels inside the left edge of the section and
    // half way down, clear of the middle of a neighbouring column.
    QTest::mouseClick(head->viewport(), Qt::LeftButton, {},
                      QPoint(head->sectionViewportPosition(frmRdAdvChq::cDeno) + 5, head->height() / 2));
    // The heading must sort straight away, without putting up a menu first.
    EXPECT_FALSE(adv->accountPopups()->headClickMenu()->isVisible());
    EXPECT_EQ(listedAccounts(), (std::vector<std::string>{"RD200", "RD300", "RD100"}));
    EXPECT_EQ(adv->windowTitle().toStdString(), "RD Advance Cheques View List-Ascending Order By Deno.");

    // The pop-up's first item, the column's name, orders by it ascending.
    QMenu* menu = adv->accountPopups()->rightClickMenu();
    const QRect cell = list()->visualRect(list()->model()->index(0, frmRdAdvChq::cAcnt));
    QTest::mousePress(list()->viewport(), Qt::RightButton, {}, cell.center());
    ASSERT_TRUE(menu->isVisible());
    // The first item reads like a filter heading, yet it is enabled and triggering it sorts by the
    // column. It is taken by position here because its place at the top is part of what is
    // checked.
    QAction* title = menu->actions().first();
    EXPECT_EQ(title->text().toStdString(), "Filter By-Account No.");
    ASSERT_TRUE(title->isEnabled());
    title->trigger();
    EXPECT_FALSE(menu->isVisible());
    // The order by number differs from the instalment order left by the heading click, so the new
    // sort is seen to replace the old one.
    EXPECT_EQ(listedAccounts(), (std::vector<std::string>{"RD100", "RD200", "RD300"}));
    EXPECT_EQ(adv->windowTitle().toStdString(), "RD Advance Cheques View List-Ascending Order By Account No.");
}

TEST_F(AdvChqFormTest, InsertAndF2OnTheBankAskTheBankMasterAndTheBankItReportsIsChosen)
{
    // the user holds the masters' right, which the bank master asks
    struct MastersRight {
        // Keeps the right held before the test, and the destructor puts it back even when an
        // ASSERT leaves the test early.
        long before = kd::glEditRight;
        MastersRight() { kd::glEditRight = 1; }
        ~MastersRight() { kd::glEditRight = before; }
    } mastersRight;
    addDueOn15th(1, "RD100");
    gdbCommon.execute("INSERT INTO Bank_Mast (Bank_Sno, Bank_Code, Bank_Name) VALUES (5, 'CNB', 'Canara Bank')");
    openAdv();
    zoom("RD100");
    auto* bank = child<widgets::QDBCombo>(adv, "QDBBank");
    bank->setFocus();
    // Finds a bank master that is showing among the application's top-level windows, or gives
    // null. The window is reached this way because the register opens it itself and the test holds
    // no pointer to it.
    auto bankMaster = [] {
        masters::frmBankMaster* found = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<masters::frmBankMaster*>(w); m && !m->isHidden()) found = m;
        return found;
    };
    // F2 with no bank chosen has nothing to change.
    QTest::keyClick(bank, Qt::Key_F2);
    EXPECT_EQ(bankMaster(), nullptr);

    QTest::keyClick(bank, Qt::Key_Insert);
    masters::frmBankMaster* master = bankMaster();
    ASSERT_NE(master, nullptr);
    // Zero stands for no existing bank, so Insert starts a new entry and does not open one on
    // file.
    EXPECT_EQ(master->currentBank(), 0) << "a new bank is asked for";
    // The master saved a bank and reports it.
    gdbCommon.execute("INSERT INTO Bank_Mast (Bank_Sno, Bank_Code, Bank_Name) VALUES (6, 'PNB', 'Punjab Bank')");
    // The bank was put in the table after the register had opened, and the signal brings its
    // number alone. The name shown next must therefore have been read from the table after the
    // signal.
    emit master->ProcessOver(6);
    EXPECT_EQ(bank->text().toStdString(), "Punjab Bank");
    EXPECT_EQ(bank->Value().toLong(), 6);
    // Removed so that the next search cannot find this window in place of the one F2 opens.
    delete master;

    QTest::keyClick(bank, Qt::Key_F2);
    master = bankMaster();
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->currentBank(), 6) << "the bank shown is the one to change";
    delete master;
}

}  // namespace
}  // namespace kd::schemes::rd::testing
