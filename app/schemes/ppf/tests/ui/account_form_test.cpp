// The PPF account form driven as a user drives it: typed and chosen values,
// OK, Delete and the pass box; then the rows it wrote (or did not write).
#include "agency_fixture.h"
#include "ppf_ui_fixture.h"
#include "date_ahead_cases.h"
#include "form_keys.h"

#include <ppf/account_form.h>
#include <ppf/account_rules.h>
#include <ppf/services.h>

#include <kd/data/account_entry.h>
#include <kd/data/agency_file.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/nominees.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rates_schema.h>
#include <kd/data/scheme_agency.h>
#include <masters/account_parts.h>
#include <masters/holders.h>
#include <masters/services.h>
#include <shell/forms.h>
#include <widgets/qdbcombo.h>

#include <testsupport/table_rows.h>

#include <dao/clock.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace kd::schemes::ppf::testing {
namespace {

using masters::testing::child;
using masters::testing::chooseAfresh;
using masters::testing::click;
using masters::testing::type;

dao::Date acfYmd(int y, int m, int d) { return dao::Date::fromYmd(y, m, d); }

// Reads the single value of a query as a number; nearly every check that rows were or were not
// written goes through it.
long acfCount(const std::string& sql, const std::vector<dao::Variant>& params = {})
{
    return kd::test::scalarOf(gdbPos, sql, params).toLong();
}

// Today is 17/12/2026 on the program's clock.
class PPFAccountFormTest : public masters::testing::AgencyTest {
protected:
    // As a member it is set before SetUp runs, so the forms take their default start date from it
    // and the tests do not depend on the real day.
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2026, 12, 17, 10, 0, 0)};

    void SetUp() override
    {
        AgencyTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone. Without this check
        // the inserts below would run on databases that may not be open.
        if (HasFatalFailure()) return;
        addBranch(1, "Mall Road");
        addBranch(2, "Civil Lines");
        gdbCommon.execute("INSERT INTO Bank_Mast (Bank_Sno, Bank_Code, Bank_Name) VALUES (3, 'SBI', 'State Bank of India')");
        // The four people cover the age rule: 7 is an adult, 8 a child, 9 has no birth date, and
        // 10 turns 18 on a day the tests can step across.
        addPerson(7, "Asha Rao", acfYmd(1980, 5, 6));
        addPerson(8, "Chintu Rao", acfYmd(2015, 6, 1));
        addPerson(9, "Dev Rao", dao::Date());
        // Born on the last day of 2000: 18 calendar years at a start in 2018.
        addPerson(10, "Esha Rao", acfYmd(2000, 12, 31));
        // The agency's branch is what a new form offers, here Mall Road. It is a process-wide
        // setting, so TearDown puts it back to 0.
        schemeAgency(AgentScheme::PPF).branch = 1;
        // The nominee list is global and would otherwise carry entries from one test into the next
        // save.
        data::ResetNomineeList();
    }
    // Puts back the global state the tests change: nominee list, default branch, group mode and
    // registered forms. A test that turns group mode on relies on this and does not reset it
    // itself.
    void TearDown() override
    {
        data::ResetNomineeList();
        schemeAgency(AgentScheme::PPF).branch = 0;
        gbGroupMode = false;
        for (const std::string& n : ppfFormNames()) shell::unregisterForm(n);
        AgencyTest::TearDown();
    }

    // A zero date is stored as Null, which is how person 9 comes to have no birth date.
    static void addPerson(int sno, const std::string& name, dao::Date dob)
    {
        gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst, Indv_Dob) VALUES (?, ?, ?, ?)",
                         dao::opt::None, {sno, name, name, dob.isZero() ? dao::Variant(dao::Null) : dao::Variant(dob)});
    }
    // An account row with its opening deposit (Tran_Idno = id * 10).
    static void addAccount(int id, int indv, int status, dao::Date open, int amount, dao::Date pass = {},
                           const std::string& acntNo = {}, int agency = 1)
    {
        // The branch is 1, the type 2 and the maturity 31/03/2042 whatever dates are passed in, so
        // tests needing other values update the row afterwards. The use count is 0 for an account
        // not passed and 1 for the others.
        gdbPos.execute("INSERT INTO PPF_Main (PPF_Idno, Agnt_Sno, Indv_Idno, Brnc_Sno, Acnt_Type, Srv_Type, Open_Date, "
                       "Mat_Date, Pass_Date, Open_Amt, Tot_Amt, Acnt_Status, Acnt_No, Ldgr_FoNo, NoOf_Use) "
                       "VALUES (?, ?, ?, 1, 2, 2, ?, ?, ?, ?, ?, ?, ?, '', ?)",
                       dao::opt::FailOnError,
                       {id, agency, indv, open, acfYmd(2042, 3, 31), pass.isZero() ? dao::Variant(dao::Null) : dao::Variant(pass),
                        amount, amount, status, acntNo, status == 0 ? 0 : 1});
        // The opening deposit carries the pass date once there is one, otherwise the start date.
        // Account 41 passed on 10/06/2024 gets deposit 410 of that day.
        addDeposit(id, id * 10, pass.isZero() ? open : pass, amount);
    }
    // Adds one deposit row in cash. The tests pick numbers such as 411 or 501 for later deposits,
    // so they do not collide with the opening one at id * 10.
    static void addDeposit(int id, int tranId, dao::Date date, int amount, bool dishonoured = false)
    {
        gdbPos.execute("INSERT INTO PPF_Tran (PPF_Idno, Tran_Idno, Tran_Date, Tran_Amt, Tran_Type, Depo_By, "
                       "IsDisHonoured) VALUES (?, ?, ?, ?, 1, 2, ?)",
                       dao::opt::FailOnError, {id, tranId, date, amount, dishonoured});
    }
    // Adds the ledger year from the given day to 31 March of the next calendar year: 01/04/2024
    // gives 31/03/2025. The opening balance is 0 and no deposit amount is set, so figures found
    // there later come from the save.
    static void addYear(int id, dao::Date begin)
    {
        gdbPos.execute("INSERT INTO PPF_FinYr (PPF_Idno, FinYearB, FinYearE, Open_Bal, Depo_Cnt) VALUES (?, ?, ?, 0, 1)",
                       dao::opt::FailOnError, {id, begin, acfYmd(begin.year() + 1, 3, 31)});
    }

    // The column name is joined into the SQL because a parameter can only stand for a value; the
    // id is bound.
    static dao::Variant mainField(int id, const std::string& column)
    {
        return kd::test::scalarOf(gdbPos, "SELECT " + column + " FROM PPF_Main WHERE PPF_Idno = ?", {id});
    }
    // Looks a deposit up by its own number alone, so deposit numbers must be unique across the
    // accounts of a test.
    static dao::Variant tranField(int tranId, const std::string& column)
    {
        return kd::test::scalarOf(gdbPos, "SELECT " + column + " FROM PPF_Tran WHERE Tran_Idno = ?", {tranId});
    }
    // Null becomes an empty string, so an unset date can be compared with "" just as an empty date
    // box is.
    static std::string dmyOf(const dao::Variant& v) { return v.isNull() ? std::string() : v.toDate().toDmy(); }
    // The focus moves on in the active form: the box left runs its rule.
    static void leaveFor(QWidget* f, const char* next)
    {
        // Focus changes reach the boxes only in the active window. Without activation the rule of
        // the box being left might not run and the test would check nothing.
        f->activateWindow();
        // A failure here returns from this helper only; the calling test is marked failed but goes
        // on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        child<QWidget>(f, next)->setFocus();
        // Lets events queued by the focus change be handled before the caller looks at the form.
        QApplication::processEvents();
    }
    // Combo boxes are read the same way as plain boxes, by their visible text.
    static std::string text(QWidget* f, const char* name) { return child<QLineEdit>(f, name)->text().toStdString(); }

    // Gives a form ready for a new account. The caller deletes it; the tests hold it in a
    // QPointer, which turns null if the form is destroyed earlier.
    static frmPPFNewAccount* newForm()
    {
        auto* f = new frmPPFNewAccount;
        f->Addn();
        return f;
    }
    // Opens the form on an existing account, as the menu call does. Unlike a new form it keeps its
    // holder locked.
    static frmPPFNewAccount* formOn(int id)
    {
        auto* f = new frmPPFNewAccount;
        f->Menu(id);
        return f;
    }
    // A single holder's account of 1000 in cash, started 01/12/2026.
    static void fillValid(frmPPFNewAccount* f)
    {
        // Choosing the subscriber also sets the account type from the age, so no type is picked
        // here. It works as a new entry only while she has no open account, since choosing her
        // would otherwise show that one.
        chooseAfresh(f, "qdbSubscriber", "Asha Rao");
        type(f, "MhDAcStartDate", "01/12/2026");
        type(f, "mhrAmt", "1000");
        chooseAfresh(f, "qdbDeposit", "Cash");
    }
};

TEST_F(PPFAccountFormTest, ANewAccountWritesTheAccountItsOpeningDepositAndNothingElse)
{
    QPointer<frmPPFNewAccount> f = newForm();
    EXPECT_EQ(f->windowTitle().toStdString(), "PPF New Account");
    EXPECT_EQ(text(f, "QDBBranch"), "Mall Road");
    EXPECT_EQ(text(f, "MhDAcStartDate"), "17/12/2026");
    // A start on 17/12/2026 lies in the financial year ending 31/03/2027; fifteen years after that
    // end is 31/03/2042.
    EXPECT_EQ(text(f, "mhdMatDate"), "31/03/2042");
    EXPECT_EQ(text(f, "qdbDeposit"), "Cash");
    EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(f, "txtChequeNo")->isEnabled());

    fillValid(f);
    // The subscriber's age makes it a single holder's account.
    EXPECT_EQ(text(f, "QDBAccountType"), "Single Holder");
    child<QCheckBox>(f, "chkSrvType")->setChecked(true);
    type(f, "txtPPFNarration", "  first  ");
    // Drops whatever was shown while filling in, so the count below covers the click on OK alone.
    answers.clear();
    click(f, "cmdOk");
    // The text after the check is evaluated only when the check fails, which means there is a
    // message, so reading the last one does not touch an empty list.
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    // The tables start empty, so the first account and its deposit both get number 1, which the
    // checks below rely on.
    ASSERT_EQ(acfCount("SELECT Count(*) FROM PPF_Main"), 1);
    EXPECT_EQ(mainField(1, "Indv_Idno").toLong(), 7);
    EXPECT_EQ(mainField(1, "Agnt_Sno").toLong(), 1);
    EXPECT_EQ(mainField(1, "Brnc_Sno").toLong(), 1);
    EXPECT_EQ(mainField(1, "Acnt_Type").toLong(), 2);
    EXPECT_EQ(mainField(1, "Srv_Type").toLong(), 1);
    // Status 0 is an account not yet passed. It goes together with the empty pass date here and
    // with the absence of a ledger year further down.
    EXPECT_EQ(mainField(1, "Acnt_Status").toLong(), 0);
    EXPECT_EQ(dmyOf(mainField(1, "Open_Date")), "01/12/2026");
    EXPECT_EQ(dmyOf(mainField(1, "Pass_Date")), "");
    EXPECT_EQ(mainField(1, "Open_Amt").toCurrency(), dao::Currency::fromWhole(1000));
    EXPECT_EQ(mainField(1, "Tot_Amt").toCurrency(), dao::Currency::fromWhole(1000));
    // The blanks typed around the narration are trimmed on saving.
    EXPECT_EQ(mainField(1, "PPF_Narration").toString(), "first");
    ASSERT_EQ(acfCount("SELECT Count(*) FROM PPF_Tran"), 1);
    EXPECT_EQ(tranField(1, "PPF_Idno").toLong(), 1);
    EXPECT_EQ(tranField(1, "Tran_Type").toLong(), 1);
    EXPECT_EQ(dmyOf(tranField(1, "Tran_Date")), "01/12/2026");
    EXPECT_EQ(tranField(1, "Tran_Amt").toCurrency(), dao::Currency::fromWhole(1000));
    EXPECT_EQ(tranField(1, "Depo_By").toLong(), 2);
    // Cash carries no instrument.
    EXPECT_TRUE(tranField(1, "Chk_No").isNull());
    EXPECT_TRUE(tranField(1, "Chk_Date").isNull());
    EXPECT_EQ(tranField(1, "Chk_Amt").toCurrency(), dao::Currency());
    EXPECT_EQ(tranField(1, "Bank_Sno").toLong(), 0);
    EXPECT_EQ(tranField(1, "Fin_Year").toString(), "2026");
    EXPECT_EQ(acfCount("SELECT Count(*) FROM PPF_FinYr"), 0);
    EXPECT_EQ(acfCount("SELECT Count(*) FROM Nominee"), 0);
    EXPECT_EQ(acfCount("SELECT Count(*) FROM BH_Holder"), 0);
    // Ready for the next account.
    ASSERT_TRUE(f);
    // Number 0 means the form stands on a new account; keeping 1 would make the next OK change the
    // account just saved.
    EXPECT_EQ(f->ppfIdno(), 0);
    EXPECT_EQ(text(f, "qdbSubscriber"), "");
    delete f.data();
}

// A new account offers the single holder's type before anyone is chosen,
// saves it as code 2, and offers it again for the next account.
TEST_F(PPFAccountFormTest, ANewAccountStartsAsASingleHoldersAndSavesCodeTwo)
{
    QPointer<frmPPFNewAccount> f = newForm();
    EXPECT_EQ(text(f, "QDBAccountType"), "Single Holder");
    // The code is checked as well as the text, because the code is what goes into Acnt_Type.
    EXPECT_EQ(masters::ComboCode(child<widgets::QDBCombo>(f, "QDBAccountType")), 2);

    fillValid(f);
    answers.clear();
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    ASSERT_EQ(acfCount("SELECT Count(*) FROM PPF_Main"), 1);
    EXPECT_EQ(mainField(1, "Acnt_Type").toLong(), 2);

    ASSERT_TRUE(f);
    // The save empties the subscriber but must offer the type again; a blank type would make the
    // next OK refuse the entry.
    EXPECT_EQ(text(f, "qdbSubscriber"), "");
    EXPECT_EQ(text(f, "QDBAccountType"), "Single Holder");
    // A child chosen next still makes it a minor's.
    chooseAfresh(f, "qdbSubscriber", "Chintu Rao");
    EXPECT_EQ(text(f, "QDBAccountType"), "Minor");
    delete f.data();
}

TEST_F(PPFAccountFormTest, AChequeDepositKeepsItsInstrumentAndTheCaptionsFollowTheMode)
{
    QPointer<frmPPFNewAccount> f = newForm();
    fillValid(f);
    // Cheque comes last on purpose of the steps that follow: the loop leaves the form in that
    // mode, and the rest of the test saves a cheque.
    const std::vector<std::pair<QString, std::pair<std::string, std::string>>> captions{
        {"Demand Draft", {"DD NO.", "DD Date"}},
        {"Pay Order", {"Pay Order NO.", "Pay Order Date"}},
        {"Cheque", {"Cheque NO.", "Cheque Date"}},
    };
    for (const auto& [mode, labels] : captions) {
        chooseAfresh(f, "qdbDeposit", mode);
        EXPECT_EQ(child<QLabel>(f, "lblCheNo")->text().toStdString(), labels.first) << mode.toStdString();
        EXPECT_EQ(child<QLabel>(f, "lblChequeDate")->text().toStdString(), labels.second) << mode.toStdString();
    }
    EXPECT_TRUE(child<QLineEdit>(f, "txtChequeNo")->isEnabled());
    // The cheque date starts as the start date.
    EXPECT_EQ(text(f, "mhdChequeDate"), "01/12/2026");
    // The number and bank are filled in after the mode is chosen, since in cash mode the
    // instrument boxes are locked.
    type(f, "txtChequeNo", "445566");
    chooseAfresh(f, "qdbBankCode", "SBI");
    EXPECT_EQ(text(f, "txtBankName"), "State Bank of India");
    // Clears the date the form had filled in, to show that the save does not put the start date
    // back.
    type(f, "mhdChequeDate", "");
    answers.clear();
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    // Cheque is stored as 3, where cash is 2 and a pay order 5.
    EXPECT_EQ(tranField(1, "Depo_By").toLong(), 3);
    EXPECT_EQ(tranField(1, "Chk_No").toString(), "445566");
    EXPECT_EQ(tranField(1, "Chk_Bank").toString(), "State Bank of India");
    // Both the bank's number and its name are stored, so a name typed by hand can be kept without
    // a link to a known bank.
    EXPECT_EQ(tranField(1, "Bank_Sno").toLong(), 3);
    // An empty cheque date stays empty; the cheque's amount is the deposit's.
    EXPECT_TRUE(tranField(1, "Chk_Date").isNull());
    EXPECT_EQ(tranField(1, "Chk_Amt").toCurrency(), dao::Currency::fromWhole(1000));
    delete f.data();
}

TEST_F(PPFAccountFormTest, TheBankFollowsItsNameAndCashDropsTheInstrumentsDateAndBank)
{
    QPointer<frmPPFNewAccount> f = newForm();
    fillValid(f);
    chooseAfresh(f, "qdbDeposit", "Cheque");
    type(f, "txtChequeNo", "445566");
    chooseAfresh(f, "qdbBankCode", "SBI");
    // A name typed over the bank's unlinks the bank and stays.
    type(f, "txtBankName", "Punjab Bank");
    // The link is dropped when the name box is left, not while typing, so the focus has to move
    // before the code box is checked.
    leaveFor(f, "txtChequeNo");
    EXPECT_EQ(text(f, "qdbBankCode"), "");
    EXPECT_EQ(text(f, "txtBankName"), "Punjab Bank");

    // Links the bank again, so that the change to cash has both a bank and a date to clear.
    chooseAfresh(f, "qdbBankCode", "SBI");
    chooseAfresh(f, "qdbDeposit", "Cash");
    EXPECT_EQ(text(f, "mhdChequeDate"), "");
    EXPECT_EQ(text(f, "qdbBankCode"), "");
    // The number stays visible in its locked box; the change to cash clears the date and the bank
    // code but not this.
    EXPECT_EQ(text(f, "txtChequeNo"), "445566");
    EXPECT_FALSE(child<QLineEdit>(f, "txtChequeNo")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(f, "txtBankName")->isEnabled());
    delete f.data();
}

// An account on file paid by pay order: each control shows its column; a
// cheque date that is none shows empty.
TEST_F(PPFAccountFormTest, AnAccountOnFileShowsItsColumns)
{
    addAccount(41, 7, 1, acfYmd(2024, 6, 1), 2000, acfYmd(2024, 6, 10), "N-2");
    // These values differ from the ones addAccount writes, so a control that showed a default
    // instead of its column would be found out.
    gdbPos.execute("UPDATE PPF_Main SET Brnc_Sno = 2, Ldgr_FoNo = 'F7', PPF_Narration = ' kept ', Srv_Type = 1 "
                   "WHERE PPF_Idno = 41");
    // A pay order has instrument details as a cheque does, and the missing date must show as an
    // empty box rather than some zero date.
    gdbPos.execute("UPDATE PPF_Tran SET Depo_By = 5, Chk_No = 'PO-9', Chk_Bank = 'State Bank of India', Bank_Sno = 3, "
                   "Chk_Date = NULL WHERE Tran_Idno = 410");
    QPointer<frmPPFNewAccount> f = formOn(41);
    // The expected texts are as displayed, not as stored: 2000 appears as 2,000.00 and the
    // narration ' kept ' without its blanks.
    const std::vector<std::pair<const char*, std::string>> shown{
        {"qdbSubscriber", "Asha Rao"},       {"QDBBranch", "Civil Lines"},   {"QDBAccountType", "Single Holder"},
        {"MhDAcStartDate", "01/06/2024"},    {"mhdMatDate", "31/03/2042"},   {"mhrAmt", "2,000.00"},
        {"qdbDeposit", "Pay Order"},         {"txtChequeNo", "PO-9"},        {"mhdChequeDate", ""},
        {"txtBankName", "State Bank of India"}, {"qdbBankCode", "SBI"},      {"mhdPassDate", "10/06/2024"},
        {"txtAcntNo", "N-2"},                {"txtLedgerNo", "F7"},          {"txtPPFNarration", "kept"},
    };
    for (const auto& [name, expected] : shown) EXPECT_EQ(text(f, name), expected) << name;
    EXPECT_TRUE(child<QCheckBox>(f, "chkSrvType")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(f, "chkPass")->isChecked());
    EXPECT_EQ(child<QLabel>(f, "lblCheNo")->text().toStdString(), "Pay Order NO.");
    EXPECT_TRUE(child<QLineEdit>(f, "txtChequeNo")->isEnabled());
    // Filling the controls from the rows must not count as a change by the user, or merely opening
    // an account would mark it as edited.
    EXPECT_FALSE(f->changed());
    delete f.data();
}

TEST_F(PPFAccountFormTest, EachInvalidEntryIsRefusedWithItsMessageAndNothingIsWritten)
{
    // Account number P-1 is taken in branch 1.
    addAccount(40, 9, 1, acfYmd(2026, 1, 5), 500, acfYmd(2026, 1, 10), "P-1");
    // Each case starts from a valid entry and spoils it in one respect, so the message can be put
    // down to that change.
    struct Case {
        const char* what;
        std::function<void(frmPPFNewAccount*, widgets::ScriptedAnswers&)> spoil;
        std::string message;
    };
    // The box is ticked first because ticking fills in the pass date from the start date; typing
    // afterwards replaces it.
    auto pass = [](frmPPFNewAccount* f, const QString& date, const QString& number) {
        child<QCheckBox>(f, "chkPass")->setChecked(true);
        type(f, "mhdPassDate", date);
        type(f, "txtAcntNo", number);
    };
    // The expected text is the last message shown at OK. The cases with a pass also show that its
    // date and number are checked on a new account, not just on one already filed.
    const std::vector<Case> cases{
        {"no subscriber", [](frmPPFNewAccount* f, auto&) { type(f, "qdbSubscriber", ""); },
         "Please select the Subscriber name"},
        {"no branch", [](frmPPFNewAccount* f, auto&) { type(f, "QDBBranch", ""); }, "Please select the Branch"},
        {"no account type", [](frmPPFNewAccount* f, auto&) { type(f, "QDBAccountType", ""); },
         "Please select the Account Type"},
        {"minor without guardian", [](frmPPFNewAccount* f, auto&) { chooseAfresh(f, "qdbSubscriber", "Chintu Rao"); },
         "Minor type Must Have Guardian Information"},
        {"no deposit mode", [](frmPPFNewAccount* f, auto&) { type(f, "qdbDeposit", ""); },
         "Please enter the mode of payment"},
        {"below five", [](frmPPFNewAccount* f, auto&) { type(f, "mhrAmt", "4.99"); }, "The amount should be greater than 5."},
        {"502.50 rounds to 502", [](frmPPFNewAccount* f, auto&) { type(f, "mhrAmt", "502.50"); },
         "Amount should be multiple of 5"},
        {"above the ceiling", [](frmPPFNewAccount* f, auto&) { type(f, "mhrAmt", "150005"); },
         "Amount can't be more than 1,50,000"},
        // The ceiling follows a valid pass date, also one before the start.
        {"above the ceiling of the pass date",
         [pass](frmPPFNewAccount* f, auto&) {
             // 100005 is below the 1,50,000 that holds for the start in 2026, so a refusal at
             // 1,00,000 proves that the limit was taken from the pass date in 2014. The ceiling
             // message is also the one shown last, although that date lies before the start.
             type(f, "mhrAmt", "100005");
             pass(f, "31/03/2014", "Q-1");
         },
         "Amount can't be more than 1,00,000"},
        {"pass without a date", [pass](frmPPFNewAccount* f, auto&) { pass(f, "", "Q-1"); }, "Invalid Pass Date"},
        {"pass without a number, not confirmed",
         [pass](frmPPFNewAccount* f, widgets::ScriptedAnswers& a) {
             pass(f, "05/12/2026", "");
             a.no();
         },
         "Account No. is Empty!!Continue"},
        {"number taken in the branch", [pass](frmPPFNewAccount* f, auto&) { pass(f, "05/12/2026", "P-1"); },
         "Invalid Account No!! Duplicate a/c no not allowed"},
        {"passed before its start", [pass](frmPPFNewAccount* f, auto&) { pass(f, "30/11/2026", "Q-1"); },
         "Invalid Pass Date"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QPointer<frmPPFNewAccount> f = newForm();
        fillValid(f);
        answers.clear();
        c.spoil(f, answers);
        // Spoiling may itself bring up warnings; these are dropped so that the last message is the
        // one from OK.
        answers.clear();
        click(f, "cmdOk");
        // Must be fatal, because the next check reads the last message and there has to be one.
        ASSERT_GE(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, c.message);
        // The single account and single deposit are those of account 40; anything more would have
        // come from the refused entry.
        EXPECT_EQ(acfCount("SELECT Count(*) FROM PPF_Main"), 1);
        EXPECT_EQ(acfCount("SELECT Count(*) FROM PPF_Tran"), 1);
        EXPECT_EQ(acfCount("SELECT Count(*) FROM PPF_FinYr"), 0);
        ASSERT_TRUE(f);
        // The form must still stand on a new account after the refusal, without a number handed
        // out for a row that does not exist.
        EXPECT_EQ(f->ppfIdno(), 0);
        delete f.data();
    }
}

TEST_F(PPFAccountFormTest, LeavingTheAmountWarnsAndSetsOk)
{
    // Holds the full list of messages expected when the box is left and whether OK may still be
    // clicked afterwards.
    struct Case {
        QString amount;
        std::vector<std::string> messages;
        bool okEnabled;
    };
    // The multiple-of-5 rule works on whole rupees: 5.40 counts as 5 and passes, while 502.50
    // counts as 502 and locks OK. Exceeding the ceiling brings a warning here but leaves OK
    // enabled; the refusal then comes at OK.
    const std::vector<Case> cases{
        {"502.50", {"Amount should be multiple of 5"}, false},
        {"5.40", {}, true},
        {"0", {}, true},
        {"150005", {"Amount can't be more than 1,50,000"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount.toStdString());
        QPointer<frmPPFNewAccount> f = newForm();
        fillValid(f);
        answers.clear();
        type(f, "mhrAmt", c.amount);
        // The rule runs when the amount box loses the focus, so typing alone would not bring up
        // the messages.
        leaveFor(f, "txtPPFNarration");
        // The whole list is compared, so a message too many fails the test as surely as a missing
        // one.
        std::vector<std::string> shown;
        for (const auto& m : answers.messages()) shown.push_back(m.text);
        EXPECT_EQ(shown, c.messages);
        EXPECT_EQ(child<QPushButton>(f, "cmdOk")->isEnabled(), c.okEnabled);
        delete f.data();
    }
}

TEST_F(PPFAccountFormTest, TheSubscribersAgeSetsTheTypeAndTheTypeRuleCorrectsIt)
{
    QPointer<frmPPFNewAccount> f = newForm();
    // Completed years: born 31/12/2000, still 17 on 30/12/2018 and 18 on her birthday.
    type(f, "MhDAcStartDate", "30/12/2018");
    chooseAfresh(f, "qdbSubscriber", "Esha Rao");
    EXPECT_EQ(text(f, "QDBAccountType"), "Minor");
    // The type is worked out when a subscriber is chosen, so after the new start date she is
    // chosen once more. One day later she has completed 18 years.
    type(f, "MhDAcStartDate", "31/12/2018");
    chooseAfresh(f, "qdbSubscriber", "Esha Rao");
    EXPECT_EQ(text(f, "QDBAccountType"), "Single Holder");
    type(f, "MhDAcStartDate", "01/01/2018");
    // Without a birth date the age cannot be worked out, and the form then takes the account for a
    // minor's.
    chooseAfresh(f, "qdbSubscriber", "Dev Rao");
    EXPECT_EQ(text(f, "QDBAccountType"), "Minor");
    // Born 01/06/2015, he has completed two years at this start.
    chooseAfresh(f, "qdbSubscriber", "Chintu Rao");
    EXPECT_EQ(text(f, "QDBAccountType"), "Minor");

    answers.clear();
    chooseAfresh(f, "QDBAccountType", "Single Holder");
    // The rule of the type box runs on leaving it: it shows the message and also sets the type
    // back to Minor, which both checks below confirm.
    leaveFor(f, "MhDAcStartDate");
    ASSERT_GE(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Subscriber Age is lesser then 18...Select 'Minor Type'");
    EXPECT_EQ(text(f, "QDBAccountType"), "Minor");

    // The joint types are not offered.
    auto* accountType = child<widgets::QDBCombo>(f, "QDBAccountType");
    type(f, "QDBAccountType", "Joint");
    // A text that matches no offered type leaves the combo without a value, which may show as Null
    // or as -1; either is accepted.
    EXPECT_TRUE(accountType->Value().isNull() || accountType->Value().toLong() == -1);

    answers.clear();
    // The type box does not hold a single holder's type at this point, so the nominee button must
    // answer with the message.
    click(f, "cmdNominee");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Only Single type account may have nominee");
    delete f.data();
}

// A client has one open account: choosing him shows it; a matured account
// leaves room for a new one.
TEST_F(PPFAccountFormTest, ChoosingASubscriberShowsHisOpenAccountOrPreparesANewOne)
{
    // Account 40 comes first by number and by date but is matured, so the form has to pass over it
    // and show 41. Person 9 has a matured account and nothing else.
    addAccount(40, 7, 3, acfYmd(2000, 4, 5), 500, acfYmd(2000, 4, 5), "M-1");
    addAccount(41, 7, 1, acfYmd(2020, 6, 1), 2000, acfYmd(2020, 6, 10), "N-2");
    addAccount(42, 9, 3, acfYmd(2001, 4, 5), 500, acfYmd(2001, 4, 5), "M-3");
    QPointer<frmPPFNewAccount> f = newForm();
    chooseAfresh(f, "qdbSubscriber", "Asha Rao");
    EXPECT_EQ(f->ppfIdno(), 41);
    EXPECT_EQ(text(f, "MhDAcStartDate"), "01/06/2020");
    EXPECT_EQ(text(f, "mhdPassDate"), "10/06/2020");
    EXPECT_EQ(text(f, "txtAcntNo"), "N-2");
    EXPECT_TRUE(child<QCheckBox>(f, "chkPass")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(f, "chkPass")->isEnabled());
    // The start of a passed account is locked; it opens again when the pass is taken back.
    EXPECT_FALSE(child<QLineEdit>(f, "MhDAcStartDate")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(f, "cmdDelete")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(f, "cmdOk")->isEnabled());

    // Dev's only account is matured: a new one for him, a minor's (no birth date).
    chooseAfresh(f, "qdbSubscriber", "Dev Rao");
    EXPECT_EQ(f->ppfIdno(), 0);
    EXPECT_EQ(text(f, "qdbSubscriber"), "Dev Rao");
    EXPECT_EQ(text(f, "QDBAccountType"), "Minor");
    // The start is today's again, so the dates of account 41 shown just before have not leaked
    // into the new entry.
    EXPECT_EQ(text(f, "MhDAcStartDate"), "17/12/2026");
    EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled());
    delete f.data();
}

TEST_F(PPFAccountFormTest, AnAccountPastItsOpeningLocksTheAmountAndThePass)
{
    // The status is the stored code; the two flags give the additional deposit and whether OK is
    // expected to be enabled on opening.
    struct Case {
        const char* what;
        int status;
        bool secondDeposit;
        bool okEnabled;
    };
    const std::vector<Case> cases{
        {"a second deposit", 1, true, true},
        {"transferred", 2, false, false},
        {"extended", 6, false, false},
        {"not passed", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every round reuses account 50 and deposit 500, so the rows of the round before have to
        // go first.
        gdbPos.execute("DELETE FROM PPF_Main");
        gdbPos.execute("DELETE FROM PPF_Tran");
        // An account of status 0 has no pass date, so its opening deposit is dated at the start.
        addAccount(50, 7, c.status, acfYmd(2020, 6, 1), 2000, c.status == 0 ? dao::Date() : acfYmd(2020, 6, 10), "N-2");
        if (c.secondDeposit) addDeposit(50, 501, acfYmd(2021, 5, 1), 3000);
        QPointer<frmPPFNewAccount> f = formOn(50);
        // An account not passed is still in its opening, so its amount and pass box stay open. The
        // other three are past it, each for its own reason.
        const bool locked = c.status != 0;
        EXPECT_EQ(child<QLineEdit>(f, "mhrAmt")->isEnabled(), !locked);
        EXPECT_EQ(child<QCheckBox>(f, "chkPass")->isEnabled(), !locked);
        // The pass date is closed in all four cases, whichever way the pass box is set.
        EXPECT_FALSE(child<QLineEdit>(f, "mhdPassDate")->isEnabled());
        // The reverse of the amount: a passed account may still have its number corrected, while
        // one not passed has none to enter yet.
        EXPECT_EQ(child<QLineEdit>(f, "txtAcntNo")->isEnabled(), locked);
        EXPECT_EQ(child<QPushButton>(f, "cmdOk")->isEnabled(), c.okEnabled);
        // Deleting stays possible even where OK is disabled, as for the transferred and the
        // extended account.
        EXPECT_TRUE(child<QPushButton>(f, "cmdDelete")->isEnabled());
        // The zoomed account keeps its holder.
        EXPECT_FALSE(child<QLineEdit>(f, "qdbSubscriber")->isEnabled());
        delete f.data();
    }
}

TEST_F(PPFAccountFormTest, PassingOnSaveWritesThePassAndTheFirstYear)
{
    QPointer<frmPPFNewAccount> f = newForm();
    fillValid(f);
    child<QCheckBox>(f, "chkPass")->setChecked(true);
    // The pass date starts as the start date.
    EXPECT_EQ(text(f, "mhdPassDate"), "01/12/2026");
    // 15/02/2027 is in the next calendar year but in the same financial year as the start, so the
    // year row must begin on 01/04/2026 and the maturity stays 31/03/2042.
    type(f, "mhdPassDate", "15/02/2027");
    // Typed in small letters to show that the account and ledger numbers are stored in capitals.
    type(f, "txtAcntNo", "ab/12");
    type(f, "txtLedgerNo", "f7");
    answers.clear();
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    EXPECT_EQ(mainField(1, "Acnt_Status").toLong(), 1);
    EXPECT_EQ(dmyOf(mainField(1, "Pass_Date")), "15/02/2027");
    EXPECT_EQ(dmyOf(mainField(1, "Mat_Date")), "31/03/2042");
    EXPECT_EQ(mainField(1, "Acnt_No").toString(), "AB/12");
    EXPECT_EQ(mainField(1, "Ldgr_FoNo").toString(), "F7");
    // Passing moves the opening deposit from the start date to the pass date; the ledger year
    // below counts it from there.
    EXPECT_EQ(dmyOf(tranField(1, "Tran_Date")), "15/02/2027");
    ASSERT_EQ(acfCount("SELECT Count(*) FROM PPF_FinYr WHERE PPF_Idno = 1"), 1);
    EXPECT_EQ(dmyOf(kd::test::scalarOf(gdbPos, "SELECT FinYearB FROM PPF_FinYr")), "01/04/2026");
    EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT Depo_Amt FROM PPF_FinYr").toCurrency(), dao::Currency::fromWhole(1000));
    delete f.data();
}

// The pass's year row cannot be written: the account and its deposit, written
// before it in the same save, are not kept either.
TEST_F(PPFAccountFormTest, ASaveFailingAtThePassLeavesNothingWritten)
{
    QPointer<frmPPFNewAccount> f = newForm();
    fillValid(f);
    child<QCheckBox>(f, "chkPass")->setChecked(true);
    type(f, "txtAcntNo", "Q-7");
    // The table goes only after the form is filled in, so the failure falls inside the save, at
    // the year row, when the account and the deposit have already been written.
    gdbPos.execute("DROP TABLE PPF_FinYr", dao::opt::FailOnError);
    answers.clear();
    click(f, "cmdOk");
    ASSERT_EQ(answers.count(), 1u);
    // Compares just the beginning of the message, since what follows depends on the database
    // error.
    EXPECT_EQ(answers.last().text.rfind("The account could not be saved; nothing was stored.", 0), 0u)
        << answers.last().text;
    // Both counts are 0 only if the save runs as one transaction; separate writes would leave an
    // account without its ledger year.
    EXPECT_EQ(acfCount("SELECT Count(*) FROM PPF_Main"), 0);
    EXPECT_EQ(acfCount("SELECT Count(*) FROM PPF_Tran"), 0);
    // What was typed stays on the form.
    ASSERT_TRUE(f);
    // The form must not keep the number of the account that was rolled back, or a second OK would
    // try to change a row that is not there.
    EXPECT_EQ(f->ppfIdno(), 0);
    EXPECT_EQ(text(f, "txtAcntNo"), "Q-7");
    delete f.data();
}

// Takes the rows of both tables in a fixed order. Comparing two such lists finds changed values as
// well as added or missing rows, which counts would not.
static std::vector<std::string> ppfAcfFiles()
{
    std::vector<std::string> all = kd::test::tableRows(gdbPos, "PPF_Main", "PPF_Idno");
    for (std::string& r : kd::test::tableRows(gdbPos, "PPF_Tran", "Tran_Idno")) all.push_back(r);
    return all;
}

TEST_F(PPFAccountFormTest, AStartAfterTodayIsRefusedLeftAndAtOk)
{
    // The helper is given a way to build a valid form and the box to spoil. 18/12/2026 is the
    // first day after the clock's today, so the limit is tried at its edge as well as far beyond
    // it.
    masters::testing::dateAheadRefused(answers, {[] {
                                                     frmPPFNewAccount* f = newForm();
                                                     fillValid(f);
                                                     return f;
                                                 },
                                                 "MhDAcStartDate", "mhrAmt", "Start Date can't be after today",
                                                 "VELTRA", "17/12/2026", {"18/12/2026", "15/08/2099"}, &ppfAcfFiles});
    // The one account is from today's date, which is accepted; the refused dates have added none.
    EXPECT_EQ(acfCount("SELECT Count(*) FROM PPF_Main"), 1);
}

// Whatever the form checked, the save refuses a new start after today,
// nothing written and no transaction left open; today's saves.
TEST_F(PPFAccountFormTest, TheSaveItselfRefusesAStartAfterToday)
{
    const data::AccountHolders none;
    // Calls the save without a form, so the checks of the form cannot be what refuses the date. It
    // returns the refusal's text, or nothing when the row was written.
    const auto saved = [&none](dao::Date start) {
        dao::RowValues row = NewPPFAccountForm(start, 7, 1).row;
        // The row of a new account has no deposit yet; the amount and the cash mode are added so
        // that the date is the one thing wrong with it.
        row["Open_Amt"] = dao::Currency::fromWhole(1000);
        row["Depo_By"] = 2;
        return data::RefusedAccountWrite(gdbPos, [&] { StorePPFAccount(gdbPos, row, true, {0, true, 0, {}, false, none}); });
    };
    const std::vector<std::string> before = ppfAcfFiles();
    for (const char* ahead : {"18/12/2026", "15/08/2099"}) {
        SCOPED_TRACE(ahead);
        EXPECT_EQ(saved(*dao::Date::fromDmy(ahead)), "Start Date can't be after today");
        EXPECT_EQ(ppfAcfFiles(), before);
        // A transaction left open by the refusal would take in later writes, which could then be
        // lost with it.
        EXPECT_FALSE(dao::anyTransactionOpen());
    }
    // The same row with today's date goes through, which shows that the date alone brought the
    // refusals.
    EXPECT_EQ(saved(*dao::Date::fromDmy("17/12/2026")), std::nullopt);
    EXPECT_EQ(acfCount("SELECT Count(*) FROM PPF_Main"), 1);
}

// A passed account with only its opening deposit, passed again on another
// date: its other years go only when the user agrees.
TEST_F(PPFAccountFormTest, PassingAgainAsksBeforeOtherYearsGo)
{
    addAccount(41, 7, 1, acfYmd(2024, 6, 1), 2000, acfYmd(2024, 6, 10), "N-2");
    addYear(41, acfYmd(2024, 4, 1));
    // The new pass date below still falls in the year from 01/04/2024, so this second year is the
    // one other year the question speaks of.
    addYear(41, acfYmd(2025, 4, 1));
    QPointer<frmPPFNewAccount> f = formOn(41);
    type(f, "mhdPassDate", "20/06/2024");
    // The amount is changed along with the date, to show that a No holds back the whole save and
    // not just the pass.
    type(f, "mhrAmt", "2500");
    answers.no();
    click(f, "cmdOk");
    ASSERT_GE(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Passing again removes 1 other financial year(s) of the ledger...Continue?");
    EXPECT_EQ(acfCount("SELECT Count(*) FROM PPF_FinYr WHERE PPF_Idno = 41"), 2);
    EXPECT_EQ(mainField(41, "Open_Amt").toCurrency(), dao::Currency::fromWhole(2000));
    EXPECT_EQ(dmyOf(mainField(41, "Pass_Date")), "10/06/2024");
    // The form must survive the No with its entries, because the same values are saved by the
    // second click.
    ASSERT_TRUE(f);

    answers.clear();
    // With a Yes the year of the pass is written anew and the other goes, so one row is left, now
    // with the new amount.
    answers.yes();
    click(f, "cmdOk");
    EXPECT_EQ(acfCount("SELECT Count(*) FROM PPF_FinYr WHERE PPF_Idno = 41"), 1);
    EXPECT_EQ(dmyOf(mainField(41, "Pass_Date")), "20/06/2024");
    EXPECT_EQ(mainField(41, "Open_Amt").toCurrency(), dao::Currency::fromWhole(2500));
    // The opening deposit has to follow in amount and date, since the ledger is worked out from
    // the deposits.
    EXPECT_EQ(tranField(410, "Tran_Amt").toCurrency(), dao::Currency::fromWhole(2500));
    EXPECT_EQ(dmyOf(tranField(410, "Tran_Date")), "20/06/2024");
    EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT Depo_Amt FROM PPF_FinYr WHERE PPF_Idno = 41").toCurrency(),
              dao::Currency::fromWhole(2500));
    // A form opened on an account may end itself after saving. The QPointer is then null, and the
    // check avoids deleting it twice.
    if (f) delete f.data();
}

// A corrected opening amount of a passed account keeps its years and works
// them out again: 2500 from 10/06/2024 at 7.1 per cent earns July to March,
// 2500 x 7.1% x 9 / 12 = 133.125, 133 in whole rupees.
TEST_F(PPFAccountFormTest, ACorrectedOpeningAmountIsRecalculatedKeepingTheYears)
{
    // Working out interest needs a rate, so this test sets up its own rates database with one rate
    // in force before the first deposit.
    gdbRates = ws().createDatabase(gsDataFolder + "/RATES.MDB");
    data::createDescribedTable(gdbRates, *data::rates::ratesTable("PPFIntCommRates"));
    addPPFRate(acfYmd(2024, 1, 1), 7.1);
    addAccount(41, 7, 1, acfYmd(2024, 6, 1), 2000, acfYmd(2024, 6, 10), "N-2");
    addYear(41, acfYmd(2024, 4, 1));
    addYear(41, acfYmd(2025, 4, 1));
    QPointer<frmPPFNewAccount> f = formOn(41);
    // The pass date is left alone, so this is a correction and not a new pass: no question is
    // expected and both years stay.
    type(f, "mhrAmt", "2500");
    answers.clear();
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    EXPECT_EQ(acfCount("SELECT Count(*) FROM PPF_FinYr WHERE PPF_Idno = 41"), 2);
    EXPECT_EQ(dmyOf(mainField(41, "Pass_Date")), "10/06/2024");
    EXPECT_EQ(dmyOf(tranField(410, "Tran_Date")), "10/06/2024");
    EXPECT_EQ(tranField(410, "Tran_Amt").toCurrency(), dao::Currency::fromWhole(2500));
    // Picks the year by its first day, 1 April of the given calendar year, and reads one amount
    // from it.
    auto year = [](const char* column, int y) {
        return kd::test::scalarOf(gdbPos, std::string("SELECT ") + column + " FROM PPF_FinYr WHERE PPF_Idno = 41 AND FinYearB = ?",
                                  {acfYmd(y, 4, 1)})
            .toCurrency();
    };
    EXPECT_EQ(year("Depo_Amt", 2024), dao::Currency::fromWhole(2500));
    // June earns nothing because interest counts the lowest balance from the 5th to the month's
    // end, and the deposit came on the 10th.
    EXPECT_EQ(year("Depo_Int", 2024), dao::Currency::fromWhole(133));
    // 2500 deposited and 133 interest make 2633.
    EXPECT_EQ(year("Close_Bal", 2024), dao::Currency::fromWhole(2633));
    // addYear stored 0 here, so finding 2633 shows that the closing balance was carried on into
    // the following year.
    EXPECT_EQ(year("Open_Bal", 2025), dao::Currency::fromWhole(2633));
    if (f) delete f.data();
}

TEST_F(PPFAccountFormTest, UntickingPassAccountTakesThePassBack)
{
    addAccount(41, 7, 1, acfYmd(2024, 6, 1), 2000, acfYmd(2024, 6, 10), "N-2");
    addYear(41, acfYmd(2024, 4, 1));
    QPointer<frmPPFNewAccount> f = formOn(41);
    // Unticking clears the number and opens the start date at once, before anything is saved; the
    // rows change with the OK below.
    child<QCheckBox>(f, "chkPass")->setChecked(false);
    EXPECT_EQ(text(f, "txtAcntNo"), "");
    EXPECT_TRUE(child<QLineEdit>(f, "MhDAcStartDate")->isEnabled());
    answers.clear();
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    // Taking the pass back undoes each thing it wrote: the status returns to 0, the date and
    // number are emptied, and the ledger year goes, here without a question.
    EXPECT_EQ(mainField(41, "Acnt_Status").toLong(), 0);
    EXPECT_EQ(dmyOf(mainField(41, "Pass_Date")), "");
    EXPECT_EQ(mainField(41, "Acnt_No").toString(), "");
    // The deposit goes back from the pass date 10/06/2024 to the start date 01/06/2024.
    EXPECT_EQ(dmyOf(tranField(410, "Tran_Date")), "01/06/2024");
    EXPECT_EQ(acfCount("SELECT Count(*) FROM PPF_FinYr WHERE PPF_Idno = 41"), 0);
    if (f) delete f.data();
}

// Only the account's first good deposit is its opening one: a later deposit
// is never re-dated by a change of the account.
TEST_F(PPFAccountFormTest, AChangeRewritesOnlyTheOpeningDeposit)
{
    addAccount(41, 7, 1, acfYmd(2024, 6, 1), 2000, acfYmd(2024, 6, 10), "N-2");
    // The second deposit locks the amount and the pass, so the test changes fields that remain
    // open, the narration and the ledger number.
    addDeposit(41, 411, acfYmd(2025, 5, 3), 3000);
    QPointer<frmPPFNewAccount> f = formOn(41);
    type(f, "txtPPFNarration", "changed");
    type(f, "txtLedgerNo", "L9");
    answers.clear();
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    EXPECT_EQ(mainField(41, "PPF_Narration").toString(), "changed");
    EXPECT_EQ(mainField(41, "Ldgr_FoNo").toString(), "L9");
    // The opening deposit keeps the pass date; a save that took the start date again would have
    // moved it to 01/06/2024.
    EXPECT_EQ(dmyOf(tranField(410, "Tran_Date")), "10/06/2024");
    EXPECT_EQ(dmyOf(tranField(411, "Tran_Date")), "03/05/2025");
    EXPECT_EQ(tranField(411, "Tran_Amt").toCurrency(), dao::Currency::fromWhole(3000));
    EXPECT_EQ(mainField(41, "Acnt_Status").toLong(), 1);
    if (f) delete f.data();
}

// A maturity typed over the one worked out is held to the opening: one
// before it, or none, is refused and the maturity box takes the focus back.
TEST_F(PPFAccountFormTest, AMaturityBeforeTheStartOrNoneIsRefusedAndNothingIsWritten)
{
    struct Case {
        QString matDate;
        std::string message;
    };
    // 31/05/2024 is the day before the start, the nearest date that must be refused. The start day
    // itself is accepted at the end of the test.
    const std::vector<Case> cases{
        {"01/01/2010", "Maturity Date cannot be before the A/c Start Date"},
        {"31/05/2024", "Maturity Date cannot be before the A/c Start Date"},
        {"", "Invalid Maturity Date"},
    };
    addAccount(41, 7, 1, acfYmd(2024, 6, 1), 2000, acfYmd(2024, 6, 10), "N-2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.matDate.toStdString());
        QPointer<frmPPFNewAccount> f = formOn(41);
        // The window has to be visible, because the check further down asks which widget has the
        // keyboard focus.
        f->show();
        // A harmless change made together with the bad date: if it reached the table, the refusal
        // would have come too late.
        type(f, "txtPPFNarration", "changed");
        type(f, "mhdMatDate", c.matDate);
        // Moves the focus away first, so that finding it in the maturity box later is the work of
        // the refusal.
        leaveFor(f, "txtPPFNarration");
        answers.clear();
        click(f, "cmdOk");
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, c.message);
        // Lets a queued focus change take effect before the focus is read.
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(f, "mhdMatDate"));
        EXPECT_EQ(dmyOf(mainField(41, "Mat_Date")), "31/03/2042");
        // The account was added without a narration, so both Null and an empty text mean that
        // nothing was written.
        EXPECT_TRUE(mainField(41, "PPF_Narration").isNull() || mainField(41, "PPF_Narration").toString().empty());
        ASSERT_TRUE(f);
        delete f.data();
    }
    // A maturity on the start day itself is taken.
    QPointer<frmPPFNewAccount> f = formOn(41);
    // The earliest maturity allowed, equal to the start; with the day before refused, this pins
    // down the comparison.
    type(f, "mhdMatDate", "01/06/2024");
    answers.clear();
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    EXPECT_EQ(dmyOf(mainField(41, "Mat_Date")), "01/06/2024");
    if (f) delete f.data();
}

TEST_F(PPFAccountFormTest, DeleteAsksFirstAndRemovesEveryRowOfTheAccount)
{
    // Both accounts have an opening deposit, so that deposit alone does not bring the stronger
    // question. Account 41 is passed and has a ledger year as well; 42 is not passed.
    addAccount(41, 7, 1, acfYmd(2024, 6, 1), 2000, acfYmd(2024, 6, 10), "N-2");
    addAccount(42, 9, 0, acfYmd(2026, 6, 1), 500);
    addYear(41, acfYmd(2024, 4, 1));
    // Nominees, holders and branch moves are shared between schemes and found by scheme and
    // number; 6 is the PPF's code.
    gdbPos.execute("INSERT INTO Nominee (Nomi_Sno, Scheme, Schm_Idno, Nomi_Name) VALUES (1, 6, 41, 'N')");
    gdbPos.execute("INSERT INTO BH_Holder (BH_Srno, Scheme, Schm_Idno, BH_Name) VALUES (1, 6, 41, 'G')");
    gdbPos.execute("INSERT INTO Branch_Tran (Scheme, Schm_Idno, Old_Brch) VALUES (6, 41, 2)");
    // A rewriting's backup of the account's rows.
    gdbPos.execute("CREATE TABLE PPF_TranBackUp (PPF_Idno LONG, Tran_Idno LONG)", dao::opt::FailOnError);
    gdbPos.execute("INSERT INTO PPF_TranBackUp (PPF_Idno, Tran_Idno) VALUES (41, 410)");

    QPointer<frmPPFNewAccount> f = formOn(41);
    answers.no();
    click(f, "cmdDelete");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().title, "Make sure");
    EXPECT_EQ(answers.last().text, "Related transactions exist...Continue delete?");
    // After a No the account must still be there and the form open, since the same form is used
    // for the second try.
    EXPECT_EQ(acfCount("SELECT Count(*) FROM PPF_Main WHERE PPF_Idno = 41"), 1);
    ASSERT_TRUE(f);

    answers.clear();
    answers.yes();
    click(f, "cmdDelete");
    // These tables know the account as PPF_Idno, the ones in the next loop as Schm_Idno, so the
    // check needs two loops.
    for (const char* table : {"PPF_Main", "PPF_Tran", "PPF_FinYr", "PPF_TranBackUp"})
        EXPECT_EQ(acfCount(std::string("SELECT Count(*) FROM ") + table + " WHERE PPF_Idno = 41"), 0) << table;
    for (const char* table : {"Nominee", "BH_Holder", "Branch_Tran"})
        EXPECT_EQ(acfCount(std::string("SELECT Count(*) FROM ") + table + " WHERE Schm_Idno = 41"), 0) << table;
    // The other account stays; the zoomed form has ended.
    EXPECT_EQ(acfCount("SELECT Count(*) FROM PPF_Main"), 1);
    // The form may be hidden or already destroyed; the QPointer test covers both.
    EXPECT_FALSE(f && f->isVisible());

    // An account without postings asks the milder question.
    QPointer<frmPPFNewAccount> g = formOn(42);
    answers.clear();
    answers.no();
    click(g, "cmdDelete");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().title, "Are You Sure??");
    EXPECT_EQ(answers.last().text, "Confirm About Delete?? Continue....");
    delete g.data();
}

TEST_F(PPFAccountFormTest, GroupModeNeverShowsAnotherAgencysAccount)
{
    gbGroupMode = true;
    // The last argument puts the account with agency 2, while the tests run as agency 1.
    addAccount(41, 7, 1, acfYmd(2024, 6, 1), 2000, acfYmd(2024, 6, 10), "N-2", 2);
    QPointer<frmPPFNewAccount> f = newForm();
    answers.clear();
    chooseAfresh(f, "qdbSubscriber", "Asha Rao");
    ASSERT_GE(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "This Individual's a/c is present in another Agency");
    // The refused choice leaves a new, empty entry: neither the other agency's account nor the
    // chosen name stays on the form.
    EXPECT_EQ(f->ppfIdno(), 0);
    EXPECT_EQ(text(f, "qdbSubscriber"), "");
    // On this agency's account the holder stays.
    addAccount(43, 10, 1, acfYmd(2024, 8, 1), 700, acfYmd(2024, 8, 10), "N-4");
    chooseAfresh(f, "qdbSubscriber", "Esha Rao");
    EXPECT_EQ(f->ppfIdno(), 43);
    answers.clear();
    // This time the form already shows an account, so the refused choice has to bring back its
    // holder instead of clearing the box.
    chooseAfresh(f, "qdbSubscriber", "Asha Rao");
    ASSERT_GE(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "This Individual's a/c is present in another Agency");
    EXPECT_EQ(f->ppfIdno(), 43);
    EXPECT_EQ(text(f, "qdbSubscriber"), "Esha Rao");
    delete f.data();

    answers.clear();
    // Opening by number is a second way to the same account, and it must be closed too: the
    // message appears and the form does not stay open.
    QPointer<frmPPFNewAccount> z = formOn(41);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "This Individual's a/c is present in another Agency");
    EXPECT_FALSE(z && z->isVisible());
    QApplication::processEvents();
    EXPECT_EQ(acfCount("SELECT Count(*) FROM PPF_Main WHERE PPF_Idno = 41"), 1);
}

// A minor's account keeps a guardian and no nominees; a single holder's the
// nominees handed over and no guardian.
TEST_F(PPFAccountFormTest, GuardianAndNomineesFollowTheAccountType)
{
    // Takes the runner away again when the test ends, however it ends; a later test would
    // otherwise have its dialogs answered by this one.
    struct ModalRunnerReset {
        ~ModalRunnerReset() { masters::setModalRunner({}); }
    } reset;
    // A real modal dialog would wait for a user and stop the test. This runner shows the dialog,
    // fills in and confirms the guardian's, and hands back its result.
    masters::setModalRunner([](QDialog* d) {
        d->show();
        if (qobject_cast<masters::frmBH_Holder*>(d)) {
            type(d, "txtName_0", "Sunil Rao");
            click(d, "cmdOk");
        }
        const int r = d->result();
        d->hide();
        return r;
    });
    addAccount(60, 7, 1, acfYmd(2024, 6, 1), 2000, acfYmd(2024, 6, 10), "N-6");
    gdbPos.execute("INSERT INTO Nominee (Nomi_Sno, Scheme, Schm_Idno, Nomi_Name) VALUES (1, 6, 60, 'Old One')");
    // A nominee of scheme 5 under the same number 60, which must outlast the change of the PPF
    // account.
    gdbPos.execute("INSERT INTO Nominee (Nomi_Sno, Scheme, Schm_Idno, Nomi_Name) VALUES (2, 5, 60, 'RD Nominee')");

    QPointer<frmPPFNewAccount> f = formOn(60);
    chooseAfresh(f, "QDBAccountType", "Minor");
    // Opens the guardian dialog, which the runner answers with Sunil Rao. A minor's account
    // without a guardian would be refused at OK.
    click(f, "cmdBeHolder");
    answers.clear();
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    // A minor's account is stored as type 5.
    EXPECT_EQ(mainField(60, "Acnt_Type").toLong(), 5);
    EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT BH_Name FROM BH_Holder WHERE Scheme = 6 AND Schm_Idno = 60").toString(),
              "Sunil Rao");
    // The PPF nominees go; another scheme's row of the same number stays.
    EXPECT_EQ(acfCount("SELECT Count(*) FROM Nominee WHERE Scheme = 6"), 0);
    EXPECT_EQ(acfCount("SELECT Count(*) FROM Nominee WHERE Scheme = 5"), 1);
    if (f) delete f.data();

    f = formOn(60);
    // The guardian is read back from the table when the account is opened again, not kept from the
    // form before.
    EXPECT_EQ(f->holders().first.name, "Sunil Rao");
    chooseAfresh(f, "QDBAccountType", "Single Holder");
    data::NomineeRec nominee;
    nominee.Nomi_Name = "Ravi Rao";
    nominee.Nomi_Share = 100;
    // Stands for what the nominee dialog hands over. The second, empty entry must be skipped, as
    // the count of one row at the end shows.
    data::gNomineeList = {nominee, data::NomineeRec{}};
    answers.clear();
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    EXPECT_EQ(mainField(60, "Acnt_Type").toLong(), 2);
    // With the type back to a single holder's the guardian's row goes, the counterpart of the
    // nominees going above.
    EXPECT_EQ(acfCount("SELECT Count(*) FROM BH_Holder WHERE Scheme = 6 AND Schm_Idno = 60"), 0);
    EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT Nomi_Name FROM Nominee WHERE Scheme = 6 AND Schm_Idno = 60").toString(),
              "Ravi Rao");
    EXPECT_EQ(acfCount("SELECT Count(*) FROM Nominee WHERE Scheme = 6"), 1);
    if (f) delete f.data();
}

TEST_F(PPFAccountFormTest, TheToolbarMovesOnlyOverThisAgencysAccountsInGroupMode)
{
    gbGroupMode = true;
    addAccount(41, 7, 1, acfYmd(2024, 6, 1), 2000, acfYmd(2024, 6, 10), "N-2");
    // The other agency's account has the number between the two others, so a move that ignored the
    // agency would stop at 42.
    addAccount(42, 9, 1, acfYmd(2024, 7, 1), 500, acfYmd(2024, 7, 10), "N-3", 2);
    addAccount(43, 10, 1, acfYmd(2024, 8, 1), 700, acfYmd(2024, 8, 10), "N-4");
    QPointer<frmPPFNewAccount> f = newForm();
    std::vector<int> visited;
    // The moves run first, next, previous, last. In between 41 and 43 there is nothing to stop at,
    // which gives 41, 43, 41, 43.
    f->ProcessEditMove("MoveFirst");
    visited.push_back(f->ppfIdno());
    f->ProcessEditMove("MoveNext");
    visited.push_back(f->ppfIdno());
    f->ProcessEditMove("MovePrev");
    visited.push_back(f->ppfIdno());
    f->ProcessEditMove("MoveLast");
    visited.push_back(f->ppfIdno());
    EXPECT_EQ(visited, (std::vector<int>{41, 43, 41, 43}));
    delete f.data();
}

TEST_F(PPFAccountFormTest, TheMenuOpensTheFormByName)
{
    // The registry is shared by the whole program; TearDown takes the PPF forms out of it again.
    registerForms();
    ASSERT_TRUE(shell::hasForm("frmPPFNewAccount"));
    addAccount(41, 7, 1, acfYmd(2024, 6, 1), 2000, acfYmd(2024, 6, 10), "N-2");
    // Names the method and its argument, so the registry makes the same call that formOn makes
    // directly.
    shell::openForm("frmPPFNewAccount", {"Menu", {dao::Variant(41)}, 0});
    frmPPFNewAccount* shownForm = nullptr;
    // The opener returns no form here, so it has to be looked for among the windows.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmPPFNewAccount*>(w); f && f->isVisible()) shownForm = f;
    // A form placed inside another window is not a top-level widget; the wider search then finds
    // it by the account it shows.
    if (!shownForm)
        for (QWidget* w : QApplication::allWidgets())
            if (auto* f = qobject_cast<frmPPFNewAccount*>(w); f && f->ppfIdno() == 41) shownForm = f;
    ASSERT_NE(shownForm, nullptr);
    EXPECT_EQ(shownForm->ppfIdno(), 41);
    delete shownForm;
}

}  // namespace
}  // namespace kd::schemes::ppf::testing
