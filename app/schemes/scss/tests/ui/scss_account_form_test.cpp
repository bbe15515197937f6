// The SCSS account form driven as a user drives it: pickers chosen, amounts
// and dates typed, OK, Delete, the pass box and the spouse and nominee
// dialogs; then the rows it wrote (or did not write).
#include "scss_account_fixture.h"

#include <scss/services.h>
#include <shell/forms.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace kd::schemes::scss::testing {
namespace {

// The fixture's clock stands at 15/06/2020, so the defaults checked here are fixed values and
// don't depend on the day the test runs.
TEST_F(ScssAccountFormTest, ANewEntryStartsTodayWithoutABranchAndTheSpouseButtonFollowsTheType)
{
    // The form is made without a parent, so the test has to delete it. QPointer turns null once
    // the widget is destroyed, by whichever side.
    QPointer<frmSCSSAccount> f = newForm();
    EXPECT_EQ(f->windowTitle().toStdString(), "Senior Citizen Saving Scheme Account (SCSS)");
    EXPECT_EQ(text(f, "QDBBranch"), "");
    EXPECT_EQ(text(f, "QDBAccountType"), "Individual Capacity");
    EXPECT_EQ(text(f, "QDBCitizenType"), "Retired");
    EXPECT_EQ(text(f, "qdbDeposit"), "Cash");
    EXPECT_EQ(text(f, "mhdAcStartDate"), "15/06/2020");
    EXPECT_EQ(text(f, "mhdRetireDate"), "15/06/2020");
    // Five years from the start less one day: 15/06/2020 gives 14/06/2025.
    EXPECT_EQ(text(f, "mhdAcMatDate"), "14/06/2025");
    EXPECT_TRUE(child<QLineEdit>(f, "mhrMlyInt")->isReadOnly());
    EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(f, "cmdOk")->isEnabled());
    // isHidden reads the button's own hidden flag. isVisible would also be false for a shown
    // button on a form that is not on screen.
    EXPECT_TRUE(child<QPushButton>(f, "cmdGaurdian")->isHidden());
    chooseAfresh(f, "QDBAccountType", "Jointly With Spouse");
    EXPECT_FALSE(child<QPushButton>(f, "cmdGaurdian")->isHidden());
    chooseAfresh(f, "QDBAccountType", "Individual Capacity");
    EXPECT_TRUE(child<QPushButton>(f, "cmdGaurdian")->isHidden());
    delete f.data();
}

// The same form is pressed twice: the refusal for the missing branch must leave what was typed in
// place, because only the branch is added before the second OK files the account.
TEST_F(ScssAccountFormTest, OkFilesTheAccountWithItsTypesAgeAndMaturityOnceABranchIsChosen)
{
    QPointer<frmSCSSAccount> f = newForm();
    chooseAfresh(f, "qdbSubscriber", "Asha Rao");
    type(f, "mhrAmt", "100000");
    // The interest and maturity amounts are read only after the focus has left the amount box, as
    // they follow from the finished entry.
    leaveFor(f, "qdbDeposit");
    // 7.4 % on 15/06/2020: a quarter of 1,00,000 is 1,850.
    EXPECT_EQ(text(f, "mhrMlyInt"), "1,850.00");
    EXPECT_EQ(text(f, "mhrMatAmt"), "1,00,000.00");
    // The blanks around the book number and after the narration are deliberate: the stored values
    // checked below are the trimmed "BK-1" and "first".
    type(f, "txtBookNo", " BK-1 ");
    type(f, "txtSCSSNarration", "first ");
    EXPECT_EQ(okSays(f), "Please select the Branch Name.");
    EXPECT_EQ(accountCount(), 0);
    chooseAfresh(f, "QDBBranch", "Mall Road");
    EXPECT_EQ(okSays(f), "");
    // An ASSERT, since the field checks that follow need row 1 to exist.
    ASSERT_EQ(accountCount(), 1);
    // Asha Rao is holder 7, born 06/05/1950 by the fixture, hence 70 on 15/06/2020. Type 2 is
    // Individual Capacity, retirement type 2 is Retired and deposit mode 2 is Cash, the defaults
    // of a new entry. Status 0 is Not Passed, as the pass box was left alone.
    const std::vector<std::pair<const char*, long>> numbers{
        {"Indv_Sno", 7},    {"Agnt_Sno", 1}, {"Brnc_Sno", 1}, {"Acnt_Type", 2}, {"Retire_Type", 2},
        {"Indv_Age", 70},   {"Status", 0},   {"Depo_By", 2}};
    for (const auto& [column, value] : numbers) EXPECT_EQ(field(1, column).toLong(), value) << column;
    EXPECT_EQ(field(1, "SCSS_Amt").toCurrency(), dao::Currency::fromWhole(100000));
    EXPECT_EQ(dmyOf(field(1, "Open_Date")), "15/06/2020");
    EXPECT_EQ(dmyOf(field(1, "Mat_Date")), "14/06/2025");
    EXPECT_EQ(field(1, "Book_No").toString(), "BK-1");
    EXPECT_EQ(field(1, "SCSS_NARRATION").toString(), "first");
    // No interest has been paid on a new account, so the date it is paid up to stays null and not
    // the start date.
    EXPECT_TRUE(field(1, "IntDate_Upto").isNull());
    // A new entry follows.
    ASSERT_TRUE(f);
    EXPECT_EQ(text(f, "qdbSubscriber"), "");
    delete f.data();
}

TEST_F(ScssAccountFormTest, AJointAccountKeepsItsSpouseAndItsTypesWhenShownAgain)
{
    // The dialog's answer has to be arranged before cmdGaurdian is clicked, or the click would
    // find no spouse to take.
    holderDialogGives("Lata Rao");
    QPointer<frmSCSSAccount> f = newForm();
    fillValid(f);
    chooseAfresh(f, "QDBAccountType", "Jointly With Spouse");
    chooseAfresh(f, "QDBCitizenType", "Voluntary Retired");
    // Choosing the joint type is not enough: OK refuses until the dialog has supplied a spouse,
    // then the same form saves.
    EXPECT_EQ(okSays(f), "Select Spouse Name..");
    click(f, "cmdGaurdian");
    EXPECT_EQ(okSays(f), "");
    delete f.data();
    // Code 3 in both columns: Jointly With Spouse for the account type and Voluntary Retired for
    // the retirement type.
    EXPECT_EQ(field(1, "Acnt_Type").toLong(), 3);
    EXPECT_EQ(field(1, "Retire_Type").toLong(), 3);
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM BH_Holder WHERE Scheme = 11 AND Schm_Idno = 1 AND BH_Name = 'Lata Rao'"),
              1);

    // Shown again, the combos hold the stored types; OK without the dialog keeps the spouse.
    masters::setModalRunner({});
    QPointer<frmSCSSAccount> g = formOn(1);
    EXPECT_EQ(text(g, "QDBAccountType"), "Jointly With Spouse");
    EXPECT_EQ(text(g, "QDBCitizenType"), "Voluntary Retired");
    EXPECT_FALSE(child<QPushButton>(g, "cmdGaurdian")->isHidden());
    // This form never opened the spouse dialog, so the name can only have come from the row stored
    // by the first save.
    EXPECT_EQ(g->holders().first.name, "Lata Rao");
    type(g, "txtSCSSNarration", "changed");
    EXPECT_EQ(okSays(g), "");
    EXPECT_EQ(field(1, "SCSS_NARRATION").toString(), "changed");
    EXPECT_EQ(field(1, "Retire_Type").toLong(), 3);
    // Still one row: saving an account again must not file its spouse a second time.
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM BH_Holder WHERE Scheme = 11 AND Schm_Idno = 1 AND BH_Name = 'Lata Rao'"),
              1);
    // The form may be gone after OK. The QPointer is then null, and the check keeps it from being
    // deleted twice.
    if (g) delete g.data();

    // Made an individual's account, the spouse row goes.
    QPointer<frmSCSSAccount> h = formOn(1);
    chooseAfresh(h, "QDBAccountType", "Individual Capacity");
    EXPECT_EQ(okSays(h), "");
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM BH_Holder"), 0);
    if (h) delete h.data();
}

// The nominees are picked while the account has no number yet, so they wait until OK and are then
// filed under scheme 11, account 1 and holder 7.
TEST_F(ScssAccountFormTest, NomineesHandedOverAreFiledWithTheSave)
{
    nomineeFormGives({nomineeEntry("Son", 50), nomineeEntry("Daughter", 50)});
    QPointer<frmSCSSAccount> f = newForm();
    fillValid(f);
    click(f, "cmdNominee");
    EXPECT_EQ(okSays(f), "");
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM Nominee WHERE Scheme = 11 AND Schm_Idno = 1 AND Indv_Idno = 7"), 2);
    delete f.data();
}

TEST_F(ScssAccountFormTest, EachInvalidEntryIsRefusedWithItsMessageAndNothingIsWritten)
{
    addAccount(40000, "01/06/2019", 1, "P-1");  // P-1 taken at Mall Road
    addAccount(40001, "02/06/2020");            // Asha Rao's account of this month
    // addAccount writes branch 1. Moved to branch 2, this account stands where the "second account
    // this month" case goes by choosing Civil Lines, while the other cases stay at Mall Road.
    gdbPos.execute("UPDATE SCSS_MAIN SET Brnc_Sno = 2 WHERE SCSS_IdNo = 40001");
    struct Case {
        const char* what;
        std::function<void(frmSCSSAccount*)> spoil;
        const char* refusal;
    };
    // Each case breaks one rule on an otherwise valid entry, so the message can be matched in
    // full. Ravi Menon, born 20/03/1963, is 57 on the clock's date, which rules out Retired.
    const std::vector<Case> cases{
        {"57 and retired", [](frmSCSSAccount* f) { chooseAfresh(f, "qdbSubscriber", "Ravi Menon"); },
         "Retired case is not possible for Age between 55 and 60 Years"},
        {"VRS four months before",
         [](frmSCSSAccount* f) {
             chooseAfresh(f, "qdbSubscriber", "Ravi Menon");
             chooseAfresh(f, "QDBCitizenType", "Voluntary Retired");
             // The start stays at 15/06/2020, so this retirement lies four months and a day before
             // it, past the three months allowed.
             type(f, "mhdRetireDate", "14/02/2020");
         },
         "You are not eligible to opening an Account under Senior Citizen Scheme\nBecause Account is open only with "
         "in the 3 month of the \nVoluntary Retirement or Special Voluntary Retirement"},
        {"past fifteen lakh",
         [](frmSCSSAccount* f) {
             // Paid by cheque, with bank and number filled in, because cash of this size would
             // break the one lakh cash limit as well.
             chooseAfresh(f, "qdbDeposit", "Cheque");
             type(f, "txtBankName", "SBI Mall Road");
             type(f, "txtChqNo", "11");
             // One step of 1,000 above 15,00,000, so the multiple of 1000 rule holds and only the
             // ceiling is broken. The cash case uses 1,01,000 in the same way.
             type(f, "mhrAmt", "1501000");
         },
         "Denomination Can't be more than 15,00,000 (Fifteen Lakh)"},
        {"cash past a lakh", [](frmSCSSAccount* f) { type(f, "mhrAmt", "101000"); }, kSCSSCashWithoutLimit},
        {"a second account this month",
         [](frmSCSSAccount* f) { chooseAfresh(f, "QDBBranch", "Civil Lines"); },
         "Account Holder Cannot open more than one A/c in the same calendar month."},
        {"a number taken at the branch",
         [](frmSCSSAccount* f) {
             child<QCheckBox>(f, "chkPass")->setChecked(true);
             // The blanks must not hide the duplicate: the number still has to match the "P-1" of
             // account 40000 at this branch.
             type(f, "txtAcntNo", " P-1 ");
         },
         "Invalid Account No!! Duplicate a/c no not allowed"},
        {"before the scheme", [](frmSCSSAccount* f) { type(f, "mhdAcStartDate", "01/08/2004"); },
         "Invalid Account Start Date\nSenior Citizen Saving Scheme is Effective from 02/08/2004"},
    };
    // Taken after the two accounts are set up, so an equal list later shows that a refused OK
    // neither added a row nor changed one.
    const std::vector<std::string> before = accountFiles();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QPointer<frmSCSSAccount> f = newForm();
        fillValid(f);
        // Spoiled after fillValid, which would otherwise overwrite the subscriber, branch or
        // amount the case sets.
        c.spoil(f);
        // okSays drops earlier messages before it clicks, so the text compared here was given at
        // OK and not while the fields were being filled.
        EXPECT_EQ(okSays(f), c.refusal);
        EXPECT_EQ(accountFiles(), before);
        if (f) delete f.data();
    }
}

TEST_F(ScssAccountFormTest, LeavingTheFieldsSaysWhatTheRulesRefuse)
{
    QPointer<frmSCSSAccount> f = newForm();
    chooseAfresh(f, "qdbSubscriber", "Ravi Menon");
    answers.clear();
    chooseAfresh(f, "QDBCitizenType", "Retired");
    leaveFor(f, "mhdRetireDate");
    // At least one, as both the choice and leaving the date box may speak. The ASSERT also keeps
    // last() from being read on an empty list.
    ASSERT_GE(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Retired case is not possible for Age between 55 and 60 Years");
    // The form does more than refuse: it changes the retirement type to the one open to a holder
    // of 57.
    EXPECT_EQ(text(f, "QDBCitizenType"), "Voluntary Retired");
    answers.clear();

    type(f, "mhrAmt", "1500");
    leaveFor(f, "qdbDeposit");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Denomination must be in multiple of 1000");
    EXPECT_EQ(answers.last().title, "VELTRA");
    // A refused amount earns nothing: the box shows zero, not the 27.75 that a quarter at 7.4 % on
    // 1,500 would give.
    EXPECT_EQ(text(f, "mhrMlyInt"), "0.00");
    answers.clear();

    chooseAfresh(f, "qdbSubscriber", "Dev Rao");  // no birth date
    ASSERT_GE(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Subscriber does not specify his Date of Birth");
    EXPECT_EQ(answers.last().title, "Kalvo Dunet");
    // The picker is emptied, so a holder whose age can't be worked out does not stay chosen.
    EXPECT_EQ(text(f, "qdbSubscriber"), "");
    answers.clear();
    delete f.data();
}

TEST_F(ScssAccountFormTest, AnAccountWithInterestOrATransferIsShownButNotSaved)
{
    // Three passed accounts: 40000 gets an interest payment, 40001 has the transferred status 2,
    // and 40002 has neither and shows that passing alone does not lock the form.
    addAccount(40000, "01/06/2019", 1, "P-1");
    addAccount(40001, "01/06/2019", 2, "P-2");
    addAccount(40002, "01/06/2019", 1, "P-3");
    gdbPos.execute("INSERT INTO SCSS_Tran (SCSS_Idno, Tran_Idno, Tran_Date, Tran_Amt) VALUES (40000, 1, ?, 3700)",
                   dao::opt::FailOnError, {dmy("30/09/2019")});
    for (int id : {40000, 40001}) {
        QPointer<frmSCSSAccount> f = formOn(id);
        EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled()) << id;
        EXPECT_FALSE(child<QLineEdit>(f, "mhrAmt")->isEnabled()) << id;
        EXPECT_TRUE(f->locked()) << id;
        if (f) delete f.data();
    }
    QPointer<frmSCSSAccount> open = formOn(40002);
    EXPECT_TRUE(child<QPushButton>(open, "cmdOk")->isEnabled());
    EXPECT_TRUE(child<QCheckBox>(open, "chkPass")->isChecked());
    EXPECT_EQ(text(open, "txtAcntNo"), "P-3");
    if (open) delete open.data();
}

TEST_F(ScssAccountFormTest, DeleteAsksFirstAndIsRefusedForPaymentsAndTransfers)
{
    // A joint account with a spouse row, so that the delete has a dependent row to remove along
    // with the account.
    addAccount(40000, "01/06/2019", 1, "P-1", 3);
    gdbPos.execute("INSERT INTO BH_Holder (BH_Srno, Schm_Idno, Scheme, BH_Name) VALUES (1, 40000, 11, 'Lata Rao')");
    addAccount(40001, "01/06/2019", 1, "P-2");
    gdbPos.execute("INSERT INTO SCSS_Tran (SCSS_Idno, Tran_Idno, Tran_Date, Tran_Amt) VALUES (40001, 1, ?, 3700)",
                   dao::opt::FailOnError, {dmy("30/09/2019")});
    addAccount(40002, "01/06/2019", 2, "P-3");

    QPointer<frmSCSSAccount> f = formOn(40000);
    answers.clear();
    // The reply is set before the click because the question is asked, and answered, inside it.
    answers.no();
    click(f, "cmdDelete");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().title, "Are You Sure??");
    EXPECT_EQ(answers.last().text, "Confirm About Delete?? Continue....");
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM SCSS_MAIN WHERE SCSS_IdNo = 40000"), 1);
    answers.clear();
    answers.yes();
    click(f, "cmdDelete");
    // Lets events posted by the delete run before the tables are read and the form pointer is
    // tested.
    QApplication::processEvents();
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM SCSS_MAIN WHERE SCSS_IdNo = 40000"), 0);
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM BH_Holder"), 0);
    answers.clear();
    if (f) delete f.data();

    const std::pair<int, const char*> refused[] = {
        {40001, "Interest has been paid on this a/c: it cannot be deleted."},
        {40002, "A/c is Transferred: it cannot be deleted."},
    };
    for (const auto& [id, why] : refused) {
        QPointer<frmSCSSAccount> g = formOn(id);
        answers.clear();
        click(g, "cmdDelete");
        ASSERT_EQ(answers.count(), 1u) << id;  // no question after the refusal
        EXPECT_EQ(answers.last().text, why);
        // The refusal must leave the row in place; a message alone would not prove that.
        EXPECT_EQ(countOf("SELECT COUNT(*) FROM SCSS_MAIN WHERE SCSS_IdNo = ?", {id}), 1);
        answers.clear();
        if (g) delete g.data();
    }
}

// The bodies of these four tests are inherited by the fixture, whose overrides supply the SCSS
// form, a valid entry and the table reads.
TEST_F(ScssAccountFormTest, AnInstrumentFollowsTheDepositMode) { instrumentFollowsTheDepositMode(1, "mhdAcStartDate"); }
TEST_F(ScssAccountFormTest, AnEmptyAccountNumberIsAskedAboutFirst) { emptyAccountNumberIsAskedAboutFirst(1); }
TEST_F(ScssAccountFormTest, CancelAsksToQuit) { cancelAsksToQuit(); }
TEST_F(ScssAccountFormTest, AStartAfterTodayIsRefusedLeftAndAtOk) { startDateAfterTodayRefused("mhdAcStartDate", "txtBookNo"); }

// The account is opened on the retirement's benefits: a retirement after
// today, or after the start, is refused as its box is left (the text kept,
// the focus back) and at OK, nothing written; one on the start day is filed.
TEST_F(ScssAccountFormTest, ARetirementAfterTodayOrTheStartIsRefusedLeftAndAtOk)
{
    struct Case {
        const char* start;
        const char* retired;
        const char* refusal;
    };
    // 16/06/2020 is the nearest date past today. 12/06/2020 is before today but after a start of
    // 10/06/2020, so only the start date rule can refuse it.
    const std::vector<Case> cases{
        {"15/06/2020", "01/01/2100", "Retired Date can't be after today"},
        {"15/06/2020", "16/06/2020", "Retired Date can't be after today"},
        {"10/06/2020", "12/06/2020", "Retired Date can't be after the Start Date"},
    };
    const std::vector<std::string> before = accountFiles();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.retired);
        QPointer<frmSCSSAccount> f = newForm();
        fillValid(f);
        // The start is typed first because the retirement is judged against it: 12/06/2020 would
        // pass with the default start of 15/06/2020.
        type(f, "mhdAcStartDate", c.start);
        type(f, "mhdRetireDate", c.retired);
        answers.clear();
        leaveFor(f, "txtBookNo");
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, c.refusal);
        EXPECT_EQ(answers.last().title, "VELTRA");
        EXPECT_EQ(text(f, "mhdRetireDate"), c.retired);
        EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(f, "mhdRetireDate"));
        EXPECT_EQ(okSays(f), c.refusal);
        EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(f, "mhdRetireDate"));
        EXPECT_EQ(accountFiles(), before);
        if (f) delete f.data();
    }
    // The accepted edge: a retirement on the start day itself. It is read back as account 1, since
    // the refused entries above wrote nothing.
    QPointer<frmSCSSAccount> f = newForm();
    fillValid(f);
    type(f, "mhdAcStartDate", "10/06/2020");
    type(f, "mhdRetireDate", "10/06/2020");
    answers.clear();
    leaveFor(f, "txtBookNo");
    EXPECT_EQ(okSays(f), "");
    EXPECT_EQ(dmyOf(field(1, "Retire_Date")), "10/06/2020");
    if (f) delete f.data();
}

TEST_F(ScssAccountFormTest, TheViewsCallOpensTheStoredAccount)
{
    addAccount(40000, "01/06/2019", 1, "P-1");
    // The form table has to be filled before a form can be opened by its name.
    registerForms();
    auto* f = openByName<frmSCSSAccount>("frmSCSSAccount", menuOn(40000));
    ASSERT_TRUE(f);
    // 40000 is above 32,767, so this also shows that the number is not cut to 16 bits on its way
    // through the call.
    EXPECT_EQ(f->scssIdNo(), 40000);
    EXPECT_EQ(text(f, "txtAcntNo"), "P-1");
    delete f;
}

}  // namespace
}  // namespace kd::schemes::scss::testing
