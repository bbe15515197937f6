// The TD account form driven as a user drives it: pickers chosen, amounts and
// dates typed, OK, Delete, the pass box and the holder and nominee dialogs;
// then the rows it wrote (or did not write).
#include "td_account_fixture.h"

#include <masters/holders.h>
#include <widgets/qdbcombo.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include <shell/menus.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace kd::schemes::td::testing {
namespace {

// The maturity box is worked out by the form from the start date and the term. The test walks it
// through a default entry, a longer term and a leap-day start, and checks which boxes a fresh
// entry leaves shut.
TEST_F(TdAccountFormTest, ANewEntryStartsTodayForOneYearAndFollowsTheTerm)
{
    QPointer<frmFDAccount> f = newForm();
    EXPECT_EQ(f->windowTitle().toStdString(), "Fixed Deposit Account");
    EXPECT_EQ(text(f, "QDBBranch"), "Mall Road");
    EXPECT_EQ(text(f, "QDBAccountType"), "Single Holder");
    EXPECT_EQ(text(f, "qdbDeposit"), "Cash");
    EXPECT_EQ(text(f, "QDBNoOfYears"), "One Year");
    EXPECT_EQ(text(f, "MhDAcStartDate"), "15/06/2020");
    // The maturity is the day before the term's anniversary: 15/06/2020 plus one year is
    // 15/06/2021, less a day 14/06/2021.
    EXPECT_EQ(text(f, "mhdAcMatDate"), "14/06/2021");
    EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(f, "cmdOk")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(f, "chkPass")->isChecked());
    EXPECT_FALSE(child<QGroupBox>(f, "fraPassDtl")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(f, "txtChqNo")->isEnabled());

    // The focus is moved on after the choice, before the date is read, so that whatever the form
    // does on leaving the term box has run. Five years from 15/06/2020, less a day, is 14/06/2025.
    chooseAfresh(f, "QDBNoOfYears", "Five Year");
    leaveFor(f, "mhdAcMatDate");
    EXPECT_EQ(text(f, "mhdAcMatDate"), "14/06/2025");
    // 2017 has no 29 February, so the anniversary falls back to 28/02/2017 and the day before it
    // is 27/02/2017. Stepping to 1 March instead would give 28/02/2017.
    type(f, "MhDAcStartDate", "29/02/2016");
    chooseAfresh(f, "QDBNoOfYears", "One Year");
    leaveFor(f, "mhrAmt");
    EXPECT_EQ(text(f, "mhdAcMatDate"), "27/02/2017");

    // "Four Year" is not offered.
    auto* term = child<widgets::QDBCombo>(f, "QDBNoOfYears");
    // The combo accepts the typed text but finds no row for it, so the check is on IsMatched and
    // not on the text shown.
    type(f, "QDBNoOfYears", "Four Year");
    EXPECT_FALSE(term->IsMatched());
    delete f.data();
}

TEST_F(TdAccountFormTest, OkFilesTheAccountAndStartsANewEntry)
{
    // The shared helper does the entry and the save; the lambda adds the columns peculiar to TD.
    // Account 1 is the number an empty FD_Main gives, the largest on file plus one.
    okFilesTheEntryAndStartsANewOne(1, "txtFDNarration", "FD_NARRATION", [this] {
        EXPECT_EQ(field(1, "FD_Code").toLong(), 5);
        // Wdrl_Date holds the expected maturity while the account runs. This entry has no pass
        // date, so it counts from the start: 15/06/2020 plus five years, less a day.
        EXPECT_EQ(dmyOf(field(1, "Wdrl_Date")), "14/06/2025");
        EXPECT_EQ(field(1, "FD_Amt").toCurrency(), dao::Currency::fromWhole(10000));
        // 6.7 % on 15/06/2020, compounded quarterly and paid yearly: 687.02 a year for five years.
        EXPECT_EQ(field(1, "Mat_IntBal").toCurrency(), *dao::Currency::parse("3435.10"));
    });
}

// Ticking the pass box copies the start date into the pass date, which can then be changed. From
// there on the maturity follows the pass date and no longer the start date.
TEST_F(TdAccountFormTest, PassingOnEntryTakesTheStartDateAndTheNumber)
{
    QPointer<frmFDAccount> f = newForm();
    fillValid(f);
    // The start date is typed before the tick because the tick takes the pass date from it; the
    // other way round the box would have been filled from the earlier start.
    type(f, "MhDAcStartDate", "10/06/2020");
    child<QCheckBox>(f, "chkPass")->setChecked(true);
    EXPECT_TRUE(child<QGroupBox>(f, "fraPassDtl")->isEnabled());
    EXPECT_EQ(text(f, "mhdAcPassDate"), "10/06/2020");
    // A pass date two days after the start tells the two apart: five years from 12/06/2020 end on
    // 11/06/2025, while the start date would give 09/06/2025.
    type(f, "mhdAcPassDate", "12/06/2020");
    leaveFor(f, "txtAcntNo");
    EXPECT_EQ(text(f, "mhdAcMatDate"), "11/06/2025");
    // The blanks around the number are typed on purpose: the stored Acnt_No must come out as
    // "TD-77" without them.
    type(f, "txtAcntNo", "  TD-77 ");
    answers.clear();
    click(f, "cmdOk");
    // No message box may have come up; if one did, its text is printed with the failure.
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    EXPECT_EQ(field(1, "Status").toLong(), 1);
    EXPECT_EQ(dmyOf(field(1, "Pass_Date")), "12/06/2020");
    EXPECT_EQ(dmyOf(field(1, "Wdrl_Date")), "11/06/2025");
    EXPECT_EQ(field(1, "Acnt_No").toString(), "TD-77");
    delete f.data();
}

TEST_F(TdAccountFormTest, AnEmptyAccountNumberIsAskedAboutFirst) { emptyAccountNumberIsAskedAboutFirst(1); }

TEST_F(TdAccountFormTest, EachInvalidEntryIsRefusedWithItsMessageAndNothingIsWritten)
{
    addAccount(40, 9, "01/06/2020", 1, "500", "02/06/2020", "P-1");  // P-1 taken at branch 1
    // Each case gives a label, a change that spoils one field of the entry, and the message
    // expected for it. The three listed here are the ones TD adds: a blank term and two amounts
    // refused for their denomination.
    eachInvalidEntryRefused(
        "MhDAcStartDate", "Invalid Pass Date", "FD_Main",
        {{"no term", [](ui::EntryForm* f) { type(f, "QDBNoOfYears", ""); }, "Please select the NoOfYears", "VELTRA"},
         {"125", [](ui::EntryForm* f) { type(f, "mhrAmt", "125"); }, "Invalid Denomination", "VELTRA"},
         {"49.40", [](ui::EntryForm* f) { type(f, "mhrAmt", "49.40"); }, "Invalid Denomination", "VELTRA"}});
}

// A minus the box does not take is no amount: "-500" is refused with the
// text kept, on Tab and on OK, never filed as 500; "10,000/-" is 10,000.
TEST_F(TdAccountFormTest, ANegativeAmountIsRefusedNotFiledWithoutItsSign)
{
    QPointer<frmFDAccount> f = newForm();
    fillValid(f);
    // The rows are taken before anything is typed, so that the comparison after OK shows a write
    // to any table that files() covers.
    const std::vector<std::string> before = files();
    f->activateWindow();
    // Key events move the focus reliably only in an active window; without this wait the Tab might
    // not make the amount box lose the focus and its check would not run.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    type(f, "mhrAmt", "-500");
    answers.clear();
    QTest::keyClick(child<QLineEdit>(f, "mhrAmt"), Qt::Key_Tab);
    QApplication::processEvents();  // the focus comes back to the box
    EXPECT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Invalid Amount");
    EXPECT_EQ(text(f, "mhrAmt"), "-500");
    // The Tab's message is cleared first, so the count of one below belongs to OK alone.
    answers.clear();
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Invalid Amount");
    EXPECT_EQ(files(), before);
    EXPECT_EQ(text(f, "mhrAmt"), "-500");

    type(f, "mhrAmt", "10,000/-");
    answers.clear();
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    EXPECT_EQ(field(1, "FD_Amt").toCurrency(), dao::Currency::fromWhole(10000));
    delete f.data();
}

TEST_F(TdAccountFormTest, TheSubscribersAgeSetsTheTypeAndLeavingTheTypeEnforcesIt)
{
    subscribersAgeSetsTheType("MhDAcStartDate");
}

TEST_F(TdAccountFormTest, AStartAfterTodayIsRefusedLeftAndAtOk) { startDateAfterTodayRefused("MhDAcStartDate", "txtBookNo"); }

TEST_F(TdAccountFormTest, PassingThroughTheSubscriberKeepsAJointType)
{
    // The last argument, 3, is the account type, shown as "Joint A". The second holder's row is
    // added by hand, under scheme 7 and the same account number.
    addAccount(48, 7, "01/06/2020", 1, "5000", "", "", 3);
    gdbPos.execute("INSERT INTO BH_Holder (BH_Srno, Schm_Idno, Scheme, BH_Name) VALUES (1, 48, 7, 'Kiran Rao')");
    QPointer<frmFDAccount> f = formOn(48);
    EXPECT_EQ(text(f, "QDBAccountType"), "Joint A");
    // The subscriber box is entered and left without a new choice. Merely passing through must not
    // work the type out again, or the joint account would turn into a single one.
    child<QWidget>(f, "qdbSubscriber")->setFocus();
    leaveFor(f, "MhDAcStartDate");
    EXPECT_EQ(text(f, "QDBAccountType"), "Joint A");
    // Another adult chosen keeps it joint; a minor makes it a minor's; an adult after him a single holder's.
    chooseAfresh(f, "qdbSubscriber", "Mohan Lal");
    EXPECT_EQ(text(f, "QDBAccountType"), "Joint A");
    chooseAfresh(f, "qdbSubscriber", "Esha Rao");
    EXPECT_EQ(text(f, "QDBAccountType"), "Minor");
    // The type is worked out from the one it replaces: with "Minor" now standing there, the
    // earlier "Joint A" is not brought back.
    chooseAfresh(f, "qdbSubscriber", "Asha Rao");
    EXPECT_EQ(text(f, "QDBAccountType"), "Single Holder");
    delete f.data();
}

TEST_F(TdAccountFormTest, AnInstrumentFollowsTheDepositMode) { instrumentFollowsTheDepositMode(1, "MhDAcStartDate"); }

TEST_F(TdAccountFormTest, AStoredAccountShowsItsColumnsAndAnEditIsSavedAndClosed)
{
    // Start and pass differ by four days, so the maturity shows which one counts: three years from
    // 05/06/2020 end on 04/06/2023, from 01/06/2020 they would end on 31/05/2023.
    addAccount(41, 7, "01/06/2020", 3, "5000", "05/06/2020", "N-41");
    storedAccountShownAndAnEditSavedAndClosed(
        41, "N-41", "MhDAcStartDate",
        {{"mhrAmt", "5,000.00"}, {"QDBNoOfYears", "Three Year"}, {"mhdAcMatDate", "04/06/2023"}}, "FD_Amt",
        "txtFDNarration", "FD_NARRATION", [] {});
}

TEST_F(TdAccountFormTest, UntickingThePassOfAnEditedAccountTakesItBack)
{
    addAccount(42, 7, "01/06/2020", 1, "5000", "05/06/2020", "N-42");
    // With the pass taken back the maturity counts from the opening again: 01/06/2020 plus a year,
    // less a day, is 31/05/2021, where the passed account had 04/06/2021.
    untickingThePassTakesItBack(42, "N-42", "31/05/2021", "Wdrl_Date", "", true);
}

// Until it is passed, a stored account can still be saved and its pass ticked, but the amount box
// stays shut.
TEST_F(TdAccountFormTest, ANotPassedAccountKeepsItsAmount)
{
    addAccount(43, 7, "01/06/2020", 1, "5000");
    QPointer<frmFDAccount> f = formOn(43);
    EXPECT_FALSE(child<QCheckBox>(f, "chkPass")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(f, "chkPass")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(f, "mhrAmt")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(f, "cmdOk")->isEnabled());
    delete f.data();
}

TEST_F(TdAccountFormTest, ALockedAccountTakesOnlyItsNominees)
{
    addAccount(44, 7, "01/06/2019", 5, "10000", "05/06/2019", "N-44");
    gdbPos.execute("UPDATE FD_Main SET IntDate_Upto = ?, Int_Bal = 120 WHERE FD_IdNo = 44", dao::opt::FailOnError,
                   {dmy("04/06/2020")});
    gdbPos.execute("INSERT INTO FD_Tran (FD_Idno, Tran_Idno, Tran_Date, Tran_Amt) VALUES (44, 1, ?, 800)",
                   dao::opt::FailOnError, {dmy("05/06/2020")});
    // Taken after the interest columns and the drawing are in place, so that these count as the
    // state the save must leave alone.
    const std::vector<std::string> before = files();

    QPointer<frmFDAccount> f = formOn(44);
    EXPECT_TRUE(f->locked());
    EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled());
    EXPECT_TRUE(child<QCheckBox>(f, "chkPass")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(f, "chkPass")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(f, "mhdAcPassDate")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(f, "mhrAmt")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(f, "qdbSubscriber")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(f, "cmdDelete")->isEnabled());

    // The nominee form hands a nominee over: OK files it and nothing else.
    nomineeFormGives({nomineeEntry("Late Nominee", 100)});
    // Taking over a nominee is what opens OK again on a locked account; it was disabled when the
    // form came up.
    click(f, "cmdNominee");
    EXPECT_TRUE(child<QPushButton>(f, "cmdOk")->isEnabled());
    answers.clear();
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM Nominee WHERE Scheme = 7 AND Schm_Idno = 44 AND Nomi_Name = 'Late Nominee'"),
              1);
    std::vector<std::string> after = files();
    // The new nominee is the one permitted difference. The Nominee rows are dropped from the later
    // list, which then matches the earlier one because account 44 had no nominee to begin with.
    std::erase_if(after, [](const std::string& r) { return r.rfind("Nominee: ", 0) == 0; });
    EXPECT_EQ(after, before);
    // The form may have closed itself after the save; the QPointer is then null and there is
    // nothing left to delete.
    if (f) delete f.data();
}

TEST_F(TdAccountFormTest, MovingFromALockedAccountToANewEntryOpensThePassAgain)
{
    addAccount(45, 7, "01/06/2019", 5, "10000", "05/06/2019", "N-45");
    // Here the status alone locks the account, with no interest drawn.
    gdbPos.execute("UPDATE FD_Main SET Status = 3 WHERE FD_IdNo = 45");
    QPointer<frmFDAccount> f = newForm();
    f->ProcessEditMove("MoveFirst");
    ASSERT_EQ(f->fdIdNo(), 45);
    EXPECT_TRUE(f->locked());
    EXPECT_FALSE(child<QCheckBox>(f, "chkPass")->isEnabled());
    // The same form object goes from a locked account to a blank entry, so the lock must be lifted
    // from the controls and not just from the account number.
    f->ProcessEditMove("AddNew");
    EXPECT_EQ(f->fdIdNo(), 0);
    EXPECT_TRUE(child<QCheckBox>(f, "chkPass")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(f, "cmdOk")->isEnabled());
    child<QCheckBox>(f, "chkPass")->setChecked(true);
    EXPECT_TRUE(child<QLineEdit>(f, "mhdAcPassDate")->isEnabled());
    EXPECT_TRUE(child<QLineEdit>(f, "mhrAmt")->isEnabled());
    delete f.data();
}

TEST_F(TdAccountFormTest, TheStoredHolderIsKeptWithoutTheDialogAndMadeThroughIt)
{
    addAccount(46, 7, "01/06/2020", 1, "5000", "", "", 3);
    holderKeptWithoutTheDialogAndMadeThroughIt(data::rules::SchemeCode::FD, 46, 47, "txtFDNarration");
}

TEST_F(TdAccountFormTest, NomineesHandedOverAreFiledWithTheSaveAndAMinorsAccountHasNone)
{
    nomineesFiledWithTheSaveAndNoneForAMinor(data::rules::SchemeCode::FD, 1, "FD_Main", "FD_IdNo", "01/01/2020");
}

TEST_F(TdAccountFormTest, DeleteAsksFirstAndTakesEveryRowOfTheAccount)
{
    addAccount(50, 7, "01/06/2020", 1, "5000", "05/06/2020", "N-50", 3);
    deleteAsksFirstAndTakesEveryRow(data::rules::SchemeCode::FD, 50);
}

// Reached through the toolbar from the menu's new entry, a deleted account
// ends the form too; it does not move on to the next account.
TEST_F(TdAccountFormTest, ADeleteFromTheMenusRoadClosesTheForm)
{
    addAccount(50, 7, "01/06/2020", 1, "5000", "05/06/2020", "N-50");
    // The second account gives the form somewhere to move to after the delete; with one account on
    // file, closing and moving on could not be told apart.
    addAccount(51, 7, "01/06/2020", 1, "6000", "05/06/2020", "N-51");
    QPointer<frmFDAccount> f = newForm();
    f->ProcessEditMove("MoveFirst");
    ASSERT_EQ(f->fdIdNo(), 50);
    answers.clear();
    // The answer is set before the click because the question comes up while the click is still
    // being handled.
    answers.yes();
    click(f, "cmdDelete");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Confirm About Delete?? Continue....");
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM FD_Main WHERE FD_IdNo = 50"), 0);
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM FD_Main WHERE FD_IdNo = 51"), 1);
    QApplication::processEvents();
    // Both outcomes count as closed: the form already destroyed, which makes the QPointer null, or
    // still there but hidden.
    EXPECT_FALSE(f && f->isVisible());
    if (f) delete f.data();
}

TEST_F(TdAccountFormTest, DeletingAClosedAccountNamesItsStatus)
{
    addAccount(51, 7, "01/06/2015", 1, "5000", "05/06/2015", "N-51");
    // Status 3 makes the question name the account as matured and say what goes with it; a running
    // account gets the short question. Answering no must leave the row on file.
    gdbPos.execute("UPDATE FD_Main SET Status = 3, Wdrl_Amt = 5400 WHERE FD_IdNo = 51");
    QPointer<frmFDAccount> f = formOn(51);
    answers.clear();
    answers.no();
    click(f, "cmdDelete");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text,
              "A/c is Matured: its closing or transfer and every interest withdrawal go with it. Confirm About Delete?? "
              "Continue....");
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM FD_Main"), 1);
    if (f) delete f.data();
}

TEST_F(TdAccountFormTest, CancelAsksToQuit) { cancelAsksToQuit(); }

TEST_F(TdAccountFormTest, TheMenuOpensTheFormByName)
{
    registerForms();
    ASSERT_TRUE(shell::hasForm("frmFDAccount"));
    addAccount(41, 7, "01/06/2020", 1, "5000");
    // The call carries the account number as its argument, and that makes the form open on account
    // 41 instead of on a new entry.
    shell::openForm("frmFDAccount", {"Menu", {dao::Variant(41)}, 0});
    frmFDAccount* shownForm = nullptr;
    // The form is looked up among all the application's widgets by its account number, so that
    // another account form still alive is not taken for it.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* f = qobject_cast<frmFDAccount*>(w); f && f->fdIdNo() == 41) shownForm = f;
    ASSERT_NE(shownForm, nullptr);
    EXPECT_EQ(text(shownForm, "qdbSubscriber"), "Asha Rao");
    delete shownForm;
}

static std::vector<frmFDAccount*> openAccountForms()
{
    // Hidden forms are listed too, so an empty result means that no account form exists, not
    // merely that none is visible.
    std::vector<frmFDAccount*> out;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* f = qobject_cast<frmFDAccount*>(w)) out.push_back(f);
    return out;
}

// The account view's Zoom on an account deleted meanwhile: told, and no form left behind.
TEST_F(TdAccountFormTest, TheViewsCallOnAnAccountNoLongerOnFileSaysInvalidAccount)
{
    registerForms();
    answers.clear();
    // No account 99 is ever added, which stands for one deleted between the view's listing and the
    // Zoom.
    shell::openForm("frmFDAccount", {"Menu", {dao::Variant(99)}, 0});
    QApplication::processEvents();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Invalid Account");
    EXPECT_TRUE(openAccountForms().empty());
}

// File > FD (TD) > Account: the menu's own entry opens a new entry, which is saved.
TEST_F(TdAccountFormTest, TheMenusAccountEntryOpensANewEntryThatIsSaved)
{
    registerForms();
    const auto& table = shell::menuTable();
    const auto entry =
        std::find_if(table.begin(), table.end(), [](const shell::MenuEntry& e) { return e.target == "frmFDAccount"; });
    // Stops the test before the entry is read, as the end iterator must not be dereferenced.
    ASSERT_NE(entry, table.end());
    EXPECT_EQ(entry->caption, "&Account");
    EXPECT_EQ(entry->call.method, "") << "no method: a new entry";
    // Forms already open are noted first, so that the one the menu creates can be told from them
    // by its pointer.
    const std::vector<frmFDAccount*> before = openAccountForms();
    ASSERT_TRUE(shell::openForm(entry->target, entry->call));
    QApplication::processEvents();
    std::vector<frmFDAccount*> shown;
    for (frmFDAccount* g : openAccountForms())
        if (std::find(before.begin(), before.end(), g) == before.end()) shown.push_back(g);
    ASSERT_EQ(shown.size(), 1u);
    QPointer<frmFDAccount> f = shown[0];
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->fdIdNo(), 0);
    EXPECT_EQ(text(f, "MhDAcStartDate"), "15/06/2020");
    fillValid(f);
    answers.clear();
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    // Asserted before the columns are read, since the checks below need account 1 to be on file.
    ASSERT_EQ(countOf("SELECT COUNT(*) FROM FD_Main"), 1);
    EXPECT_EQ(field(1, "Indv_Sno").toLong(), 7);
    EXPECT_EQ(field(1, "FD_Code").toLong(), 5);
    EXPECT_EQ(field(1, "FD_Amt").toCurrency(), dao::Currency::fromWhole(10000));
    EXPECT_EQ(dmyOf(field(1, "Wdrl_Date")), "14/06/2025");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->fdIdNo(), 0) << "a new entry follows";
    delete f.data();
}

}  // namespace
}  // namespace kd::schemes::td::testing
