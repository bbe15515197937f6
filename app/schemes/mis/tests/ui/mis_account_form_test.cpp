// The MIS account form driven as a user drives it: pickers chosen, amounts
// and dates typed, OK, Delete, the pass box and the holder and nominee
// dialogs; then the rows it wrote (or did not write).
#include "mis_account_fixture.h"

#include <masters/holders.h>
#include <shell/forms.h>
#include <shell/menus.h>
#include <widgets/qdbcombo.h>

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include <algorithm>
#include <functional>
#include <vector>

namespace kd::schemes::mis::testing {
namespace {

// Reads the widgets straight after Add(), before anything is typed, so every value checked is one
// the form sets itself. The dates hold only because the fixture's clock stands at 15/06/2020.
TEST_F(MisAccountFormTest, ANewEntryStartsTodayAsASingleHoldersCashDeposit)
{
    // newForm() gives the form no parent, so the test deletes it. QPointer turns null by itself if
    // the form is destroyed earlier, which makes a later delete harmless.
    QPointer<frmMISAccount> f = newForm();
    EXPECT_EQ(f->windowTitle().toStdString(), "MIS Account");
    EXPECT_EQ(text(f, "QDBBranch"), "Mall Road");
    EXPECT_EQ(text(f, "QDBAccountType"), "Single Holder");
    EXPECT_EQ(text(f, "qdbDeposit"), "Cash");
    EXPECT_EQ(text(f, "mhdAcStartdate"), "15/06/2020");
    // Five years from 15/06/2020 is 15/06/2025, and the term ends the day before.
    EXPECT_EQ(text(f, "mhdAcMatDate"), "14/06/2025");
    EXPECT_EQ(text(f, "qdbSubscriber"), "");
    EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(f, "chkPass")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(f, "chkPass")->isEnabled());
    EXPECT_FALSE(child<QGroupBox>(f, "fraPassDtl")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(f, "txtChqNo")->isEnabled());
    EXPECT_TRUE(child<QLineEdit>(f, "mhdAcMatDate")->isReadOnly());
    EXPECT_TRUE(child<QLineEdit>(f, "mhrMlyInt")->isReadOnly());
    EXPECT_EQ(child<QLineEdit>(f, "txtBookNo")->toolTip().toStdString(), "Insert Multiple Value separate by Comma");

    // The maturity follows the start date: a 29 February start falls due on 27/02/2017.
    type(f, "mhdAcStartdate", "29/02/2012");
    leaveFor(f, "mhrAmt");
    // 2017 has no 29 February, so five years on is taken as 28/02/2017, and a day less gives the
    // 27th. Rolling over to 1 March would give the 28th instead.
    EXPECT_EQ(text(f, "mhdAcMatDate"), "27/02/2017");
    delete f.data();
}

TEST_F(MisAccountFormTest, OkFilesTheAccountWithItsMaturityAndStartsANewEntry)
{
    // 6.6 % on 15/06/2020: a month of 9,000 is 49.50, paid as 50.
    QPointer<frmMISAccount> f = newForm();
    fillValid(f);
    // The monthly interest and maturity amount are read once the amount has been left, not while
    // it is being typed.
    leaveFor(f, "qdbDeposit");
    EXPECT_EQ(text(f, "mhrMlyInt"), "50.00");
    EXPECT_EQ(text(f, "mhrMatAmt"), "9,000.00");
    // This form goes without OK being clicked, so its figures leave no row behind before the
    // shared case below, whose checks read account 1.
    delete f.data();

    okFilesTheEntryAndStartsANewOne(1, "txtMISNarration", "MIS_NARRATION", [this] {
        EXPECT_EQ(field(1, "MIS_Amt").toCurrency(), dao::Currency::fromWhole(9000));
        EXPECT_EQ(dmyOf(field(1, "Mat_Date")), "14/06/2025");
        EXPECT_EQ(field(1, "Mat_Amt").toCurrency(), dao::Currency::fromWhole(9000));
        // Neither date exists yet on a new account, and both must be stored as null. A filled
        // IntDate_Upto is what the later tests use to mark an account as drawn on.
        EXPECT_TRUE(field(1, "AcMat_Date").isNull());
        EXPECT_TRUE(field(1, "IntDate_Upto").isNull());
    });
}

// Start and pass dates are placed on either side of 01/12/2011, so the maturity shows which of the
// two set the term: five years less a day from 05/12/2011 is 04/12/2016, while six years from the
// start would end on 14/11/2017.
TEST_F(MisAccountFormTest, PassingOnEntryCountsTheTermFromThePassDate)
{
    QPointer<frmMISAccount> f = newForm();
    fillValid(f);
    type(f, "mhdAcStartdate", "15/11/2011");
    child<QCheckBox>(f, "chkPass")->setChecked(true);
    EXPECT_TRUE(child<QGroupBox>(f, "fraPassDtl")->isEnabled());
    // Ticking the box copies the start date into the pass date, so the later pass date has to be
    // typed after the tick.
    EXPECT_EQ(text(f, "mhdAcPassDate"), "15/11/2011");
    type(f, "mhdAcPassDate", "05/12/2011");
    leaveFor(f, "txtAcntNo");
    // Five years from a pass from 01/12/2011 on, not six from the start.
    EXPECT_EQ(text(f, "mhdAcMatDate"), "04/12/2016");
    // The blanks around the number are deliberate: the stored Acnt_No is expected without them.
    type(f, "txtAcntNo", "  M-77 ");
    answers.clear();
    click(f, "cmdOk");
    // The streamed text is evaluated only when the expectation fails, so last() is not called
    // while there are no answers.
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    // MIS_Main was empty before this save, so the new account has id 1.
    EXPECT_EQ(field(1, "Status").toLong(), 1);
    EXPECT_EQ(dmyOf(field(1, "Pass_Date")), "05/12/2011");
    EXPECT_EQ(dmyOf(field(1, "Mat_Date")), "04/12/2016");
    EXPECT_EQ(field(1, "Mat_Amt").toCurrency(), dao::Currency::fromWhole(9000));
    EXPECT_EQ(field(1, "Acnt_No").toString(), "M-77");
    delete f.data();
}

TEST_F(MisAccountFormTest, AnEmptyAccountNumberIsAskedAboutFirst) { emptyAccountNumberIsAskedAboutFirst(1); }

TEST_F(MisAccountFormTest, EachInvalidEntryIsRefusedWithItsMessageAndNothingIsWritten)
{
    // Inserted directly, so the form's checks do not apply: 1500 would be refused on entry for a
    // 2020 start, as a case below shows.
    addAccount(40000, 9, "01/06/2020", "1500", "02/06/2020", "P-1");  // P-1 taken at branch 1
    gdbPos.execute("INSERT INTO CASH_LIMIT (Schm_Idno, Ac_Type, Cash_Limit) VALUES (8, 2, 50000)");
    // Each case gives a name, the change that spoils the entry, the message and its title. 51000
    // is a multiple of 1000, so only the 50000 cash limit stands against it. The last two cases
    // mirror each other: 1500 is wrong in 2020 and 1000 is wrong on 11/12/2019, which shows that
    // the multiple follows the start date.
    eachInvalidEntryRefused(
        "mhdAcStartdate", "Invalid Pass Date", "MIS_Main",
        {{"cash past the limit", [](ui::EntryForm* f) { type(f, "mhrAmt", "51000"); },
          "Amount Greater than Cash Limit Cannot be Deposited as Cash.\n"
          "Enter the Amount within Cash Limit or Change the limit through File->Cash Limit.",
          "VELTRA"},
         {"a cheque without its bank", [](ui::EntryForm* f) { chooseAfresh(f, "qdbDeposit", "Cheque"); },
          "Enter valid Bank name", "VELTRA"},
         {"1500 in 2020", [](ui::EntryForm* f) { type(f, "mhrAmt", "1500"); }, "Denomination must be in multiple of 1000",
          "VELTRA"},
         {"1000 in 2019", [](ui::EntryForm* f) { type(f, "mhdAcStartdate", "11/12/2019"); type(f, "mhrAmt", "1000"); },
          "Denomination must be in multiple of 1500", "VELTRA"}});
}

// A wrong multiple is reported on leaving the field, yet the interest and maturity amount are
// still worked out from it and the focus goes back to the amount.
TEST_F(MisAccountFormTest, LeavingAWrongDenominationSaysSoAndStillShowsWhatItGives)
{
    QPointer<frmMISAccount> f = newForm();
    chooseAfresh(f, "qdbSubscriber", "Asha Rao");
    answers.clear();
    type(f, "mhrAmt", "2500");
    leaveFor(f, "qdbDeposit");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Denomination must be in multiple of 1000");
    EXPECT_EQ(answers.last().title, "VELTRA");
    // 6.6 % of 2,500 for a month: 13.75, paid as 14.
    EXPECT_EQ(text(f, "mhrMlyInt"), "14.00");
    EXPECT_EQ(text(f, "mhrMatAmt"), "2,500.00");
    // Pending events run first, so that a focus change queued while the field was being left has
    // taken effect before it is checked.
    QApplication::processEvents();
    EXPECT_TRUE(child<QLineEdit>(f, "mhrAmt")->hasFocus());
    answers.clear();
    delete f.data();
}

// The age is the years completed, not the years' difference.
TEST_F(MisAccountFormTest, TheSubscribersCompletedYearsSetTheType) { subscribersAgeSetsTheType("mhdAcStartdate"); }

TEST_F(MisAccountFormTest, AStartAfterTodayIsRefusedLeftAndAtOk) { startDateAfterTodayRefused("mhdAcStartdate", "txtBookNo"); }

// The limit implied here is 450000 for a single holder: 300000 is held and 150000 remains.
// Counting the stored account against itself would make 600000 and refuse a mere change of
// narration.
TEST_F(MisAccountFormTest, TheHoldingLimitLeavesTheAccountBeingModifiedOut)
{
    addAccount(40001, 7, "01/06/2020", "300000", "05/06/2020", "N-1");
    // Modified, its own 300000 is not counted against it.
    QPointer<frmMISAccount> f = formOn(40001);
    type(f, "txtMISNarration", "changed");
    answers.clear();
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    EXPECT_EQ(field(40001, "MIS_NARRATION").toString(), "changed");
    // Saving a modified account closes its form, which may already have destroyed it; the QPointer
    // is then null.
    if (f) delete f.data();

    // A second account of hers at the branch has 150000 left.
    QPointer<frmMISAccount> g = newForm();
    chooseAfresh(g, "qdbSubscriber", "Asha Rao");
    // 151000 is the first multiple of 1000 above the 150000 left, so the denomination is right and
    // only the holding limit is broken.
    type(g, "mhrAmt", "151000");
    // A cheque with its bank and number filled in keeps the cash limit and the missing bank from
    // being the reason for the refusal.
    chooseAfresh(g, "qdbDeposit", "Cheque");
    type(g, "txtBankName", "State Bank of India");
    type(g, "txtChqNo", "CH-1");
    answers.clear();
    click(g, "cmdOk");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "A/c limit remaining for this person for Single Holder type A/c is Rs: 150000");
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM MIS_Main"), 1);
    answers.clear();
    delete g.data();
}

TEST_F(MisAccountFormTest, AnInstrumentFollowsTheDepositMode) { instrumentFollowsTheDepositMode(1, "mhdAcStartdate"); }

TEST_F(MisAccountFormTest, AStoredAccountShowsItsColumnsAndAnEditIsSavedAndClosed)
{
    // The maturity shown, 04/06/2025, runs from the pass on 05/06/2020, not from the start. The
    // closing check expects Mat_Amt to be 6000 after the edit, so the maturity amount must be
    // stored afresh with the new deposit.
    addAccount(40041, 7, "01/06/2020", "4500", "05/06/2020", "N-41");
    // 6.6 % of 4,500 for a month: 24.75, paid as 25.
    storedAccountShownAndAnEditSavedAndClosed(
        40041, "N-41", "mhdAcStartdate",
        {{"mhrAmt", "4,500.00"}, {"mhdAcMatDate", "04/06/2025"}, {"mhrMatAmt", "4,500.00"}, {"mhrMlyInt", "25.00"}},
        "MIS_Amt", "txtMISNarration", "MIS_NARRATION",
        [this] { EXPECT_EQ(field(40041, "Mat_Amt").toCurrency(), dao::Currency::fromWhole(6000)); });
}

TEST_F(MisAccountFormTest, UntickingThePassOfAnEditedAccountTakesItBack)
{
    addAccount(40042, 7, "01/06/2020", "4000", "05/06/2020", "N-42");
    // With the pass gone the term counts from the start again: 01/06/2020 gives 31/05/2025, where
    // the passed account had 04/06/2025.
    untickingThePassTakesItBack(40042, "N-42", "31/05/2025", "Mat_Date", "0", true);
}

// Once interest is drawn, the amount, pass tick, pass date and account number are disabled, while
// the holder and OK stay usable. A save must then leave the stored maturity, pass and withdrawals
// alone.
TEST_F(MisAccountFormTest, InterestDrawnFixesTheDenominationAndPassButNotTheRest)
{
    addAccount(40044, 7, "01/06/2019", "9000", "05/06/2019", "N-44");
    // Stored by an older save a day short: it stays as it is.
    gdbPos.execute("UPDATE MIS_Main SET IntDate_Upto = ?, Mat_Date = ? WHERE MIS_IdNo = 40044", dao::opt::FailOnError,
                   {dmy("05/05/2020"), dmy("03/06/2024")});
    gdbPos.execute("INSERT INTO MIS_Tran (MIS_Idno, Tran_Idno, Tran_Date, Tran_Amt) VALUES (40044, 40000, ?, 570)",
                   dao::opt::FailOnError, {dmy("05/05/2020")});
    QPointer<frmMISAccount> f = formOn(40044);
    EXPECT_TRUE(f->locked());
    EXPECT_TRUE(child<QCheckBox>(f, "chkPass")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(f, "chkPass")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(f, "mhdAcPassDate")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(f, "txtAcntNo")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(f, "mhrAmt")->isEnabled());
    EXPECT_TRUE(child<QLineEdit>(f, "qdbSubscriber")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(f, "cmdOk")->isEnabled());

    type(f, "txtMISNarration", "remark only");
    answers.clear();
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    EXPECT_EQ(field(40044, "MIS_NARRATION").toString(), "remark only");
    // Working the maturity out again from the pass on 05/06/2019 would give 04/06/2024, so the
    // stored 03/06/2024 proves that the save did not touch it.
    EXPECT_EQ(dmyOf(field(40044, "Mat_Date")), "03/06/2024");
    EXPECT_EQ(dmyOf(field(40044, "Pass_Date")), "05/06/2019");
    EXPECT_EQ(field(40044, "Status").toLong(), 1);
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM MIS_Tran WHERE MIS_Idno = 40044"), 1);
    if (f) delete f.data();
}

TEST_F(MisAccountFormTest, TheStoredHolderIsKeptWithoutTheDialogAndMadeThroughIt)
{
    // The empty pass and number are spelled out only to reach the last argument, the account type
    // 3; the account is stored as Not Passed.
    addAccount(40046, 7, "01/06/2020", "4000", "", "", 3);
    holderKeptWithoutTheDialogAndMadeThroughIt(data::rules::SchemeCode::MIS, 40046, 40047, "txtMISNarration");
}

// A nomination dated before the start runs from the start.
TEST_F(MisAccountFormTest, NomineesHandedOverAreFiledWithTheSaveAndAMinorsAccountHasNone)
{
    // The date expected is the fixture clock's day, which a new entry takes as its start.
    nomineesFiledWithTheSaveAndNoneForAMinor(data::rules::SchemeCode::MIS, 1, "MIS_Main", "MIS_IdNo", "15/06/2020");
}

TEST_F(MisAccountFormTest, DeleteAsksFirstAndTakesEveryRowOfTheAccount)
{
    // Neither passed nor drawn on, since those two states have questions of their own, covered by
    // the next test.
    addAccount(40050, 7, "01/06/2020", "4500", "", "", 3);
    deleteAsksFirstAndTakesEveryRow(data::rules::SchemeCode::MIS, 40050);
}

// The first account is only passed and the delete is declined; the second is both passed and drawn
// on and the delete is confirmed. The second question speaks of the withdrawals, so drawn interest
// takes precedence over the pass.
TEST_F(MisAccountFormTest, DeletingAPassedOrDrawnFromAccountNamesItsStateAndTakesItsDrawings)
{
    addAccount(40051, 7, "01/06/2019", "4500", "05/06/2019", "N-51");
    addAccount(40052, 7, "01/06/2019", "4500", "05/06/2019", "N-52");
    gdbPos.execute("UPDATE MIS_Main SET IntDate_Upto = ? WHERE MIS_IdNo = 40052", dao::opt::FailOnError,
                   {dmy("05/05/2020")});
    gdbPos.execute("INSERT INTO MIS_Tran (MIS_Idno, Tran_Idno, Tran_Date, Tran_Amt) VALUES (40052, 40000, ?, 280)",
                   dao::opt::FailOnError, {dmy("05/05/2020")});
    QPointer<frmMISAccount> f = formOn(40051);
    answers.clear();
    // The reply is set before the click because the question is asked while the click is being
    // handled.
    answers.no();
    click(f, "cmdDelete");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "A/c is passed by the post office. Confirm About Delete?? Continue....");
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM MIS_Main WHERE MIS_IdNo = 40051"), 1);
    answers.clear();
    if (f) delete f.data();

    QPointer<frmMISAccount> g = formOn(40052);
    answers.clear();
    answers.yes();
    click(g, "cmdDelete");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text,
              "Interest has been withdrawn on this a/c: the withdrawals go with it. Confirm About Delete?? Continue....");
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM MIS_Main WHERE MIS_IdNo = 40052"), 0);
    // The whole table is counted: its one row belonged to 40052 and must go with the account.
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM MIS_Tran"), 0);
    answers.clear();
    if (g) delete g.data();
}

TEST_F(MisAccountFormTest, CancelAsksToQuit) { cancelAsksToQuit(); }

TEST_F(MisAccountFormTest, TheViewsCallOpensTheAccountAndOneGoneMeanwhileIsSaid)
{
    // openForm finds a form by its name, so the names have to be registered first.
    registerForms();
    ASSERT_TRUE(shell::hasForm("frmMISAccount"));
    addAccount(40041, 7, "01/06/2020", "4500");
    shell::openForm("frmMISAccount", {"Menu", {dao::Variant(40041)}, 0});
    // The test gets no pointer from openForm and looks for the form among the application's
    // widgets instead.
    std::vector<frmMISAccount*> shown = openForms();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->misIdNo(), 40041);
    EXPECT_EQ(text(shown[0], "qdbSubscriber"), "Asha Rao");
    delete shown[0];

    answers.clear();
    shell::openForm("frmMISAccount", {"Menu", {dao::Variant(40999)}, 0});
    // Events are run before looking, so that anything the form queued on not finding the account
    // is finished; no form may remain open.
    QApplication::processEvents();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Invalid Account");
    EXPECT_TRUE(openForms().empty());
    answers.clear();
}

// File > MIS > New Account: the menu's own entry opens a new entry, which is saved.
TEST_F(MisAccountFormTest, TheMenusNewAccountOpensANewEntryThatIsSaved)
{
    registerForms();
    const auto& table = shell::menuTable();
    // The entry is looked up by its target and opened with its own stored call, so a wrong call in
    // the menu table would fail here too.
    const auto entry =
        std::find_if(table.begin(), table.end(), [](const shell::MenuEntry& e) { return e.target == "frmMISAccount"; });
    // Stops the test if there is no such entry, as the lines below dereference the iterator.
    ASSERT_NE(entry, table.end());
    EXPECT_EQ(entry->caption, "New &Account");
    ASSERT_TRUE(shell::openForm(entry->target, entry->call));
    QApplication::processEvents();
    const std::vector<frmMISAccount*> shown = openForms();
    ASSERT_EQ(shown.size(), 1u);
    QPointer<frmMISAccount> f = shown[0];
    EXPECT_TRUE(f->isVisible());
    // Id 0 marks an entry not yet saved; the row itself is later found under id 1.
    EXPECT_EQ(f->misIdNo(), 0);
    fillValid(f);
    answers.clear();
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    ASSERT_EQ(countOf("SELECT COUNT(*) FROM MIS_Main"), 1);
    EXPECT_EQ(field(1, "MIS_Amt").toCurrency(), dao::Currency::fromWhole(9000));
    delete f.data();
}

}  // namespace
}  // namespace kd::schemes::mis::testing
