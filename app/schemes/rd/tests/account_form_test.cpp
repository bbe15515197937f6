// The RD account form driven as a user drives it: typed and chosen values,
// the holder and nominee dialogs, OK and Delete; then the rows it wrote (or
// did not write) and the account against its transactions.
#include "date_ahead_cases.h"
#include "form_keys.h"
#include "rd_fixture.h"

#include <rd/account_form.h>

#include <kd/data/account_entry.h>
#include <kd/data/db_helpers.h>
#include <kd/data/lanctrl.h>
#include <kd/data/rates_schema.h>
#include <kd/data/scheme_agency.h>
#include <masters/holders.h>
#include <masters/individual_form.h>
#include <masters/nominee_form.h>
#include <masters/nominee_list.h>

#include <shell/forms.h>
#include <shell/sysadmn.h>
#include <ui/picklists.h>
#include <widgets/qdbcombo.h>

#include <kit/dialogs.h>

#include <dao/clock.h>

#include <QCheckBox>
#include <QLabel>
#include <QDialog>
#include <QPointer>
#include <QTest>

#include <functional>

namespace kd::schemes::rd::testing {
namespace {

using masters::testing::child;
using masters::testing::chooseAfresh;
using masters::testing::click;
using masters::testing::type;

// Today is 17/12/2026 on the program's clock: an account opened on
// 01/12/2026 is this month's, one opened 01/09/2026 is old, and a cheque of
// 15/01/2027 is post-dated.
class AccountFormTest : public RdTest {
protected:
    // As a member of the fixture, the clock is set before SetUp runs, so the forms and the rows
    // built there see the same day as the test body.
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2026, 12, 17, 10, 0, 0)};

    void SetUp() override
    {
        RdTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone. Without this check
        // the tables below would be created on a half-built fixture.
        if (HasFatalFailure()) return;
        gdbRates = ws().createDatabase(gsDataFolder + "/RATES.MDB");
        data::createDescribedTable(gdbRates, *data::rates::ratesTable("RDIntRates"));
        // Rs 10 a month grows to 725.05; 6 months ahead earn 1.00, each 12 ahead 4.00.
        gdbRates.execute("INSERT INTO RDIntRates (Date_wef, RD_INTRATES, RD_AmountPayable, RD_RebateInterest, "
                         "RD_RebateInterest1) VALUES (?, 6.7, 725.05, 1, 4)",
                         dao::opt::None, {ymd(2023, 10, 1)});
        addBranch(2, "Civil Lines");
        // Three clients for the age rules: 7 is an adult, 8 is eleven years old on 01/12/2026, and
        // 9 has no birth date, so no age can be worked out for him.
        addPerson(7, "Asha Rao", ymd(1980, 5, 6));
        addPerson(8, "Chintu Rao", ymd(2015, 6, 1));
        addPerson(9, "Dev Rao", dao::Date());
        // The agency's RD branch is global state that a new account takes as its default, here
        // branch 1. TearDown sets it back to 0, and the nominee list, which is also shared, is
        // reset on both sides of a test.
        schemeAgency(AgentScheme::RD).branch = 1;
        masters::ResetNomineeList();
    }
    void TearDown() override
    {
        masters::ResetNomineeList();
        schemeAgency(AgentScheme::RD).branch = 0;
        RdTest::TearDown();
    }

    // A zero birth date is stored as Null. The schedule number is built from the client's number,
    // so client 7 has S-7, which a saved account is later expected to carry.
    static void addPerson(int sno, const std::string& name, dao::Date dob)
    {
        gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst, Indv_Add1, Indv_Dob, Indv_ScheduleNo) "
                         "VALUES (?, ?, ?, '12 Mall Road', ?, ?)",
                         dao::opt::None,
                         {sno, name, name, dob.isZero() ? dao::Variant(dao::Null) : dao::Variant(dob),
                          "S-" + std::to_string(sno)});
    }

    // Dialogs opened by the form are handed to `drive` while they are up.
    void onDialogs(std::function<void(QDialog*)> drive)
    {
        // The dialog is shown without its own event loop: drive runs to its end, and the result it
        // left is returned. A drive that clicks nothing leaves the result at 0, which is
        // QDialog::Rejected. The runner stays in place until a test sets an empty one, so a drive
        // that captures locals has to be taken out before they go.
        masters::setModalRunner([drive](QDialog* d) {
            d->show();
            drive(d);
            const int r = d->result();
            d->hide();
            return r;
        });
    }

    // A form opened for a new account. The tests hold it in a QPointer, which turns null if the
    // form is destroyed, and they close or delete it themselves.
    static frmRDAccount* newForm()
    {
        auto* f = new frmRDAccount;
        f->Addn();
        return f;
    }
    // A form opened on one stored account; such a form is expected to end after a successful OK or
    // Delete.
    static frmRDAccount* formOn(int rdId)
    {
        auto* f = new frmRDAccount;
        f->Menu(rdId);
        return f;
    }

    // A complete single-holder account of 500 a month, 3 months paid on 01/12/2026.
    static void fillValid(frmRDAccount* f)
    {
        // The subscriber comes before the account type because choosing a client sets the type by
        // age; the other way round, the type chosen here could be replaced. The three months at
        // 500 make an opening deposit of 1500, and the account is left unpassed.
        chooseAfresh(f, "qdbSubscriber", "Asha Rao");
        chooseAfresh(f, "qdbAccountType", "Single Holder");
        type(f, "MhDAcStartDate", "01/12/2026");
        type(f, "mhrAmt", "500");
        type(f, "mhiNoOfMnth", "3");
        chooseAfresh(f, "qdbDeposit", "Cash");
    }

    static long accounts() { return count(gdbPos, "SELECT Count(*) FROM RD_Main"); }
    static long transactions() { return count(gdbPos, "SELECT Count(*) FROM RD_Tran"); }
    // The column name is joined into the SQL, so callers pass plain literals; the number is bound
    // as a parameter.
    static dao::Variant field(int rdId, const std::string& column)
    {
        return value(gdbPos, "SELECT " + column + " FROM RD_Main WHERE RD_IdNo = ?", {rdId});
    }
    // The same for one transaction row, looked up by its own number and not by the account's.
    static dao::Variant tranField(int tranId, const std::string& column)
    {
        return value(gdbPos, "SELECT " + column + " FROM RD_Tran WHERE Tran_Idno = ?", {tranId});
    }
    // Writes what the transactions say into the account (a test's own posting).
    static void settle(int rdId)
    {
        // Sets the four derived columns of the account from its rows. A test that inserts a
        // transaction directly calls this, or the account would disagree with its rows before the
        // form is even opened. Status and the withdrawal columns are not touched.
        const RDDerived d = DeriveRDAccount(gdbPos, rdId);
        gdbPos.execute("UPDATE RD_Main SET Regular_Bal = ?, IrRegular_Bal = ?, Deno_Cnt = ?, FUP_Date = ? WHERE RD_IdNo = ?",
                       dao::opt::None, {d.regularBal, d.irregularBal, d.denoCnt, d.fupDate, rdId});
    }
    // A cash instalment after the opening, posted and settled into the account.
    static void laterDeposit(int rdId, int tranId, int amount, const dao::Date& on, int gapMonths)
    {
        // The row is a type 1 deposit with no irregular part, not in a lot and not dishonoured. As
        // a second deposit it takes the account past its opening, which is what fixes its terms
        // and its branch on the form.
        gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, IrRegular_Amt, Tran_Type, "
                       "Gap_Mnth, Depo_By, Form_Grp, IsDisHonoured) VALUES (?, ?, ?, ?, 0, 1, ?, 2, 0, 0)",
                       dao::opt::None, {rdId, tranId, on, amount, gapMonths});
        settle(rdId);
    }
};

// Insert, or F2, on the subscriber: the client form serves one client while
// the account form waits disabled. Its end enables the account form again;
// a client saved there is read into the list and becomes the subscriber.
TEST_F(AccountFormTest, TheSubscribersClientFormServesOneClientAndHandsHimBack)
{
    // The clean-up sits in a destructor because a failed ASSERT returns from the test at once. It
    // puts back the edit right, takes out both openers and deletes forms left open, so the next
    // test starts without them.
    struct Restore {
        long rights = glEditRight;
        ~Restore()
        {
            kit::unregisterForm(ui::pickerform::Individual);
            kit::unregisterDialog(ui::pickerform::Individual);
            glEditRight = rights;
            deleteOpenForms<frmRDAccount, masters::frmIndividual>();
        }
    } restore;
    glEditRight = -1;
    masters::installIndividualOpeners();
    // New clients are numbered from 30.
    data::modDWLanCtrl::InitGroupLanRows(1, gdbCommon);
    // This number is what the later checks look for: the client saved through the form gets
    // Indv_Sno 30.
    gdbCommon.execute("UPDATE LAN_CTRL SET Next_ID = 30 WHERE Agnt_Agrp = 1 AND Tabl_Code = 6");
    gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst, Fmly_INum) VALUES (5, 'RAO', 'RAO', 1)");
    // Client 7 gets the family, sex and policy count that addPerson leaves out, before she is
    // opened and saved in the client form below.
    gdbAgent.execute("UPDATE INDIVIDUAL SET Fmly_Sno = 5, Indv_Sex = 'F', Indv_TPol = 0 WHERE Indv_Sno = 7");
    QPointer<frmRDAccount> f = newForm();
    auto* subscriber = child<widgets::QDBCombo>(f, "qdbSubscriber");
    // Finds the client form among the top-level windows and skips hidden ones, so a null result
    // means that none is showing, whether it was closed or not yet opened.
    auto clientForm = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<masters::frmIndividual*>(w); c && c->isVisible()) return c;
        return static_cast<masters::frmIndividual*>(nullptr);
    };
    // The key goes to the subscriber box, and pending events are then handled so that the client
    // form is up, or the account form is enabled again, before the test looks.
    auto press = [&](Qt::Key key) {
        subscriber->setFocus();
        QTest::keyClick(subscriber, key);
        QApplication::processEvents();
    };

    // Cancelled: the account form is usable again and nothing is chosen.
    press(Qt::Key_Insert);
    masters::frmIndividual* c = clientForm();
    ASSERT_NE(c, nullptr);
    // Mode 1 is a client being added, as both Insert and F2 on an empty box give; mode 2, further
    // down, is an existing client being changed.
    EXPECT_EQ(c->mode(), 1);
    EXPECT_TRUE(c->onceOnly());
    EXPECT_FALSE(f->isEnabled());
    click(c, "cmdCancel");
    QApplication::processEvents();
    EXPECT_TRUE(f->isEnabled());
    EXPECT_EQ(subscriber->text().toStdString(), "");

    // F2 on the empty box adds a client too; saved, he is the subscriber.
    press(Qt::Key_F2);
    c = clientForm();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->mode(), 1);
    EXPECT_FALSE(f->isEnabled());
    c->activateWindow();
    // The client form has to be the active window for focus to move between its boxes as it would
    // for a user.
    ASSERT_TRUE(QTest::qWaitForWindowActive(c));
    type(c, "txtIndvName", "Meena");
    masters::testing::choose(c, "txtFmlyName", "RAO");
    // Moving the focus on leaves the family box, so its choice is settled before OK is clicked.
    child<QWidget>(c, "txtIndvFNam")->setFocus();
    click(c, "cmdOk");
    QApplication::processEvents();
    EXPECT_EQ(clientForm(), nullptr);
    EXPECT_TRUE(f->isEnabled());
    EXPECT_EQ(value(gdbAgent, "SELECT Indv_Name FROM INDIVIDUAL WHERE Indv_Sno = 30").toString(), "Meena");
    // The box holds the new client's number as its value, not just his name as text. The expected
    // text ends in a space.
    EXPECT_EQ(subscriber->Value().toLong(), 30);
    EXPECT_EQ(subscriber->text().toStdString(), "Meena ");
    // Taking over the new client counts as a change to the account, though nothing was typed into
    // the account form itself.
    EXPECT_TRUE(f->changed());

    // F2 on a chosen client opens him; his new name shows once saved.
    chooseAfresh(f, "qdbSubscriber", "Asha Rao");
    press(Qt::Key_F2);
    c = clientForm();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->mode(), 2);
    // F2 has to open the client chosen in the box, number 7.
    EXPECT_EQ(c->currentCode(), 7);
    EXPECT_FALSE(f->isEnabled());
    c->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(c));
    type(c, "txtIndvName", "Asha Rani");
    child<QWidget>(c, "txtIndvFNam")->setFocus();
    click(c, "cmdOk");
    QApplication::processEvents();
    EXPECT_TRUE(f->isEnabled());
    // The number is the same as before, so the new text shows that the list entry itself was read
    // again after the save.
    EXPECT_EQ(subscriber->Value().toLong(), 7);
    EXPECT_EQ(subscriber->text().toStdString(), "Asha Rani ");

}

TEST_F(AccountFormTest, NewAccountTypedOnTheFormWritesTheAccountAndItsOpeningDeposit)
{
    // The checks before fillValid cover the blank form; without them a wrong default could be
    // hidden by the values typed over it.
    QPointer<frmRDAccount> f = newForm();
    // An empty account: the agency's RD branch, today, five years less a day, one month.
    EXPECT_EQ(child<QLineEdit>(f, "qdbSubscriber")->text().toStdString(), "");
    EXPECT_EQ(child<QLineEdit>(f, "qdbAccountType")->text().toStdString(), "");
    EXPECT_EQ(child<QLineEdit>(f, "QDBBranch")->text().toStdString(), "Mall Road");
    EXPECT_EQ(child<QLineEdit>(f, "MhDAcStartDate")->text().toStdString(), "17/12/2026");
    EXPECT_EQ(child<QLineEdit>(f, "mhiNoOfMnth")->text().toStdString(), "1");
    EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled());

    fillValid(f);
    type(f, "txtBSerialNo", "C-77");
    type(f, "txtRDNarration", "first account");
    click(f, "cmdOk");
    // The streamed text is evaluated only when the check fails, so last() is not called on an
    // empty record; a failure prints the message that came up.
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    ASSERT_EQ(accounts(), 1);
    EXPECT_EQ(field(1, "Indv_Sno").toLong(), 7);
    EXPECT_EQ(field(1, "Brnc_Sno").toLong(), 1);
    EXPECT_EQ(field(1, "Agnt_Sno").toLong(), 1);
    EXPECT_EQ(field(1, "Acnt_Type").toLong(), 2);
    // Status 0 is an account not yet passed; the tests that pass one expect 1.
    EXPECT_EQ(field(1, "Status").toLong(), 0);
    EXPECT_EQ(field(1, "Deno_Amt").toLong(), 500);
    EXPECT_EQ(field(1, "Deno_Cnt").toLong(), 3);
    EXPECT_EQ(field(1, "Regular_Bal").toCurrency(), rs(1500));
    // The withdrawal column takes the full 1500 deposited, not a half of it.
    EXPECT_EQ(field(1, "Wdrl_Poss").toCurrency(), rs(1500));
    EXPECT_EQ(field(1, "Open_Date").toDate().toDmy(), "01/12/2026");
    // Three months paid from 01/12/2026 make the next instalment due on 01/03/2027. Maturity is
    // five years from the start less one day, 30/11/2031.
    EXPECT_EQ(field(1, "FUP_Date").toDate().toDmy(), "01/03/2027");
    EXPECT_EQ(field(1, "Mat_Date").toDate().toDmy(), "30/11/2031");
    EXPECT_EQ(field(1, "DLT_Calc").toDate().toDmy(), "01/12/2026");
    // 500 / 10 x 725.05, whole rupees.
    EXPECT_EQ(field(1, "Mat_Amt").toCurrency(), rs(36252));
    EXPECT_EQ(field(1, "Card_No").toString(), "C-77");
    EXPECT_EQ(field(1, "RD_NARRATION").toString(), "first account");
    EXPECT_EQ(field(1, "RD_Indv_SchduleNo").toString(), "S-7");
    const int tran = field(1, "Tran_IdNo").toLong();
    // The three months are one transaction of 1500, not three of 500; the account points to it
    // through Tran_IdNo.
    EXPECT_EQ(transactions(), 1);
    EXPECT_EQ(tranField(tran, "RD_Idno").toLong(), 1);
    EXPECT_EQ(tranField(tran, "Tran_Type").toLong(), 1);
    EXPECT_EQ(tranField(tran, "Tran_Amt").toCurrency(), rs(1500));
    EXPECT_EQ(tranField(tran, "Tran_Date").toDate().toDmy(), "01/12/2026");
    EXPECT_EQ(tranField(tran, "Depo_By").toLong(), 2);
    // The months covered are written as first and last: December 2026 to February 2027.
    EXPECT_EQ(tranField(tran, "For_Mnth").toString(), "122026-022027");
    EXPECT_EQ(tranField(tran, "Form_Grp").toLong(), 0);
    expectConsistent(1);
    // The form's blank nominee entry is not filed; a single holder has no holder row.
    EXPECT_EQ(count(gdbPos, "SELECT Count(*) FROM Nominee"), 0);
    EXPECT_EQ(count(gdbPos, "SELECT Count(*) FROM BH_Holder"), 0);
    // The form is ready for the next account.
    ASSERT_TRUE(f);
    // A zero number means the form no longer stands on the account just saved, so another OK would
    // not write to that one.
    EXPECT_EQ(f->rdIdno(), 0);
    EXPECT_EQ(child<QLineEdit>(f, "qdbSubscriber")->text().toStdString(), "");
    f->close();
}

// A subscriber typed that is no client is told as its box is left, by Tab
// or by a click elsewhere: the name stays and the focus comes back, so no
// box comes up later over the other fields. Put right, nothing typed after
// it is lost and nothing more is said.
TEST_F(AccountFormTest, AnUnknownSubscriberIsToldAsItsBoxIsLeft)
{
    QPointer<frmRDAccount> f = newForm();
    f->show();
    // Leaving a box is a focus event, so the form is shown and made the active window before the
    // keys are sent.
    QApplication::setActiveWindow(f);
    auto* sub = child<widgets::QDBCombo>(f, "qdbSubscriber");
    sub->setFocus();
    QTest::keyClicks(sub, "Nobody Zzz");
    // Tab goes to whatever widget has the focus, as a real key press would, and not to a widget
    // picked by the test.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Invalid Subscriber");
    EXPECT_EQ(sub->text().toStdString(), "Nobody Zzz");
    EXPECT_TRUE(sub->hasFocus());

    QLineEdit* card = child<QLineEdit>(f, "txtBSerialNo");
    QTest::mouseClick(card, Qt::LeftButton);
    QApplication::processEvents();
    // Two messages in all means one for each time the box was left. A third would show that
    // bringing the focus back sets off the check again.
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_EQ(answers.last().text, "Invalid Subscriber");
    EXPECT_TRUE(sub->hasFocus());

    // Put right: the rest is typed and kept, and saved as typed.
    answers.clear();
    chooseAfresh(f, "qdbSubscriber", "Asha Rao");
    sub->setFocus();
    // The corrected name is left by Tab as well, so the same check runs once on a valid client and
    // has to stay silent.
    QTest::keyClick(sub, Qt::Key_Tab);
    QApplication::processEvents();
    chooseAfresh(f, "qdbAccountType", "Single Holder");
    type(f, "txtBSerialNo", "C-78");
    type(f, "MhDAcStartDate", "01/12/2026");
    type(f, "mhrAmt", "500");
    type(f, "mhiNoOfMnth", "3");
    chooseAfresh(f, "qdbDeposit", "Cash");
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    // The card number is compared before the save too, which shows that no late message or focus
    // change took the typed text away.
    EXPECT_EQ(card->text().toStdString(), "C-78");
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    ASSERT_EQ(accounts(), 1);
    EXPECT_EQ(field(1, "Indv_Sno").toLong(), 7);
    EXPECT_EQ(field(1, "Card_No").toString(), "C-78");
    EXPECT_EQ(field(1, "Deno_Amt").toLong(), 500);
    expectConsistent(1);

    // An empty name is not refused as it is left: OK asks for it.
    sub->setFocus();
    QTest::keyClick(sub, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    delete f.data();
}

// An account on file, passed and opened by cheque: each control shows its
// column, and a save that changes only the remark writes the rest back as it was.
TEST_F(AccountFormTest, AnAccountOnFileShowsItsColumnsAndSavesThemBackUnchanged)
{
    gdbCommon.execute("INSERT INTO Bank_Mast (Bank_Sno, Bank_Code, Bank_Name) VALUES (3, 'SBI', 'State Bank of India')");
    // Account 40 of client 7: 500 a month, opened on 02/11/2026 with 3 months paid by transaction
    // 400, passed on 05/11/2026 as A100.
    addAccount(40, 7, 500, ymd(2026, 11, 2), 3, 400, ymd(2026, 11, 5), "A100");
    gdbPos.execute("UPDATE RD_Main SET Brnc_Sno = 2, Card_No = 'C-9', RD_NARRATION = 'kept', DLT_ByUser = ?, "
                   "Mat_Amt = 36252 WHERE RD_IdNo = 40",
                   dao::opt::None, {ymd(2026, 12, 1)});
    // Turns the opening into a cheque dated 01/11/2026, before today, so it is not post-dated. The
    // collection due of 1000 differs from the deposit of 1500, which tells the two boxes apart.
    gdbPos.execute("UPDATE RD_Tran SET Depo_By = 3, Chk_No = '778899', Chk_Date = ?, Chk_Bank = 'State Bank of India', "
                   "Bank_Sno = 3, Due_Collection = 1000, IsPDC = 0 WHERE Tran_Idno = 400",
                   dao::opt::None, {ymd(2026, 11, 1)});
    QPointer<frmRDAccount> f = formOn(40);
    // Control names paired with the text expected in them. Maturity is five years less a day from
    // the pass date and not from the opening: 05/11/2026 gives 04/11/2031.
    const std::vector<std::pair<const char*, std::string>> shown{
        {"qdbSubscriber", "Asha Rao"},
        {"qdbAccountType", "Single Holder"},
        {"QDBBranch", "Civil Lines"},
        {"txtBSerialNo", "C-9"},
        {"MhDAcStartDate", "02/11/2026"},
        {"mhdAcMatDate", "04/11/2031"},
        {"mhrAmt", "500.00"},
        {"mhrMatAmt", "36,252.00"},
        {"mhiNoOfMnth", "3"},
        {"mhrNetDepo", "1,500.00"},
        {"mhrDueColl", "1,000.00"},
        {"qdbDeposit", "Cheque"},
        {"txtChequeNo", "778899"},
        {"txtChequeDate", "01/11/2026"},
        {"txtBankName", "State Bank of India"},
        {"qdbBankCode", "SBI"},
        {"mhdAcPassDate", "05/11/2026"},
        {"txtAcntNo", "A100"},
        {"mhdDLT", "01/12/2026"},
        {"txtRDNarration", "kept"},
    };
    for (const auto& [name, text] : shown) EXPECT_EQ(child<QLineEdit>(f, name)->text().toStdString(), text) << name;
    EXPECT_TRUE(child<QCheckBox>(f, "chkPass")->isChecked());
    EXPECT_EQ(child<QLabel>(f, "lblCheNo")->text().toStdString(), "Cheque NO.");
    // Filling the controls from the record must not count as a change by the user.
    EXPECT_FALSE(f->changed());

    type(f, "txtRDNarration", "kept too");
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    EXPECT_EQ(accounts(), 1);
    // A save of an account on file updates its opening deposit in place; a second row here would
    // double the balance.
    EXPECT_EQ(transactions(), 1);
    EXPECT_EQ(field(40, "Indv_Sno").toLong(), 7);
    EXPECT_EQ(field(40, "Brnc_Sno").toLong(), 2);
    EXPECT_EQ(field(40, "Acnt_Type").toLong(), 2);
    EXPECT_EQ(field(40, "Card_No").toString(), "C-9");
    EXPECT_EQ(field(40, "RD_NARRATION").toString(), "kept too");
    EXPECT_EQ(field(40, "DLT_ByUser").toDate().toDmy(), "01/12/2026");
    EXPECT_EQ(field(40, "Status").toLong(), 1);
    EXPECT_EQ(field(40, "Pass_Date").toDate().toDmy(), "05/11/2026");
    EXPECT_EQ(field(40, "Acnt_No").toString(), "A100");
    EXPECT_EQ(field(40, "Open_Date").toDate().toDmy(), "02/11/2026");
    EXPECT_EQ(field(40, "Mat_Date").toDate().toDmy(), "04/11/2031");
    EXPECT_EQ(field(40, "Mat_Amt").toCurrency(), rs(36252));
    EXPECT_EQ(field(40, "Deno_Amt").toLong(), 500);
    EXPECT_EQ(field(40, "Deno_Cnt").toLong(), 3);
    EXPECT_EQ(field(40, "Regular_Bal").toCurrency(), rs(1500));
    // Counted from the pass date: 05/11/2026 and three months paid give 05/02/2027. The opening
    // date of 02/11/2026 would give another day.
    EXPECT_EQ(field(40, "FUP_Date").toDate().toDmy(), "05/02/2027");
    EXPECT_EQ(field(40, "DLT_Calc").toDate().toDmy(), "05/11/2026");
    EXPECT_EQ(field(40, "Tran_IdNo").toLong(), 400);
    EXPECT_EQ(tranField(400, "RD_Idno").toLong(), 40);
    EXPECT_EQ(tranField(400, "Tran_Amt").toCurrency(), rs(1500));
    EXPECT_EQ(tranField(400, "Tran_Date").toDate().toDmy(), "05/11/2026");  // a passed account counts from its pass
    EXPECT_EQ(tranField(400, "Depo_By").toLong(), 3);
    EXPECT_EQ(tranField(400, "Chk_No").toString(), "778899");
    EXPECT_EQ(tranField(400, "Chk_Date").toDate().toDmy(), "01/11/2026");
    EXPECT_EQ(tranField(400, "Chk_Bank").toString(), "State Bank of India");
    EXPECT_EQ(tranField(400, "Bank_Sno").toLong(), 3);
    EXPECT_EQ(tranField(400, "Due_Collection").toCurrency(), rs(1000));
    EXPECT_FALSE(tranField(400, "IsPDC").toBool());
    expectConsistent(40);
}

// The account's and its deposit's numbers are drawn inside the save: a save
// that fails after drawing them leaves no row and no number used up, and the
// save needs the caller's transaction.
TEST_F(AccountFormTest, ASaveThatFailsTakesItsNumbersBack)
{
    // Account 40 and transaction 400 set the highest numbers in use, so the next ones to be given
    // are 41 and 401.
    addAccount(40, 9, 100, ymd(2026, 1, 5), 1, 400);
    QPointer<frmRDAccount> f = newForm();
    fillValid(f);
    child<QCheckBox>(f, "chkPass")->setChecked(true);
    type(f, "mhdAcPassDate", "30/11/2026");  // before its opening: the pass update refuses
    type(f, "txtAcntNo", "B7");
    answers.clear();
    click(f, "cmdOk");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "The account could not be saved; nothing was stored.\nPass Date is not valid");
    EXPECT_EQ(accounts(), 1);
    // The count is still that of account 40's own deposit, so the failed save left no transaction
    // behind.
    EXPECT_EQ(transactions(), 1);
    EXPECT_FALSE(dao::anyTransactionOpen());

    // The same form is used again with a date that is allowed, 10/12/2026, so this also shows that
    // the refused entry can be put right and saved.
    type(f, "mhdAcPassDate", "10/12/2026");
    answers.clear();
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    ASSERT_EQ(accounts(), 2);
    // Had the failed save used up its numbers, these would be 42 and 402.
    EXPECT_EQ(field(41, "Tran_IdNo").toLong(), 401);
    EXPECT_EQ(tranField(401, "RD_Idno").toLong(), 41);
    EXPECT_EQ(field(41, "Acnt_No").toString(), "B7");
    expectConsistent(41);
    f->close();

    // Without a transaction nothing is drawn or written.
    dao::RowValues row{{"Indv_Sno", 7}, {"Brnc_Sno", 1}, {"Acnt_Type", 2}, {"Depo_By", 2},
                       {"Open_Date", ymd(2026, 12, 1)}, {"Deno_Amt", rs(100)}, {"Months", 1}};
    const masters::AccountHolders none;
    // The row itself is complete, and the exception is a logic_error: calling outside a
    // transaction is treated as a mistake of the caller and not as a refusal shown to the user.
    EXPECT_THROW(StoreRDAccount(row, true, {0, true, 0, none}), std::logic_error);
    EXPECT_EQ(accounts(), 2);
    EXPECT_EQ(transactions(), 2);
}

TEST_F(AccountFormTest, AStartAfterTodayIsRefusedLeftAndAtOk)
{
    // The shared cases get a function that makes a fresh valid form, the date box, the box to move
    // to, the expected message and title, the clock's day and the dates to refuse. 18/12/2026 is
    // the first day that is too late, and 15/08/2099 lies far beyond.
    masters::testing::dateAheadRefused(answers, {[] {
                                                     frmRDAccount* f = newForm();
                                                     fillValid(f);
                                                     return f;
                                                 },
                                                 "MhDAcStartDate", "mhrAmt", "Start Date can't be after today",
                                                 "VELTRA", "17/12/2026", {"18/12/2026", "15/08/2099"}, &files});
    // Several dates are tried, but one account is all that is stored at the end.
    EXPECT_EQ(accounts(), 1);
}

// Whatever the form checked, the save refuses an opening dated after today,
// nothing written and no transaction left open; a start on file is not judged again.
TEST_F(AccountFormTest, TheSaveItselfRefusesAStartAfterToday)
{
    const masters::AccountHolders none;
    // Calls the save directly, past the form's own checks. The result is the refusal text, or
    // nullopt when the row was written. The flags tell the save whether the account is new and
    // whether its terms may still change.
    const auto saved = [&none](dao::Date start, bool add, std::int32_t id, bool termsEditable) {
        dao::RowValues row{{"Indv_Sno", 7}, {"Brnc_Sno", 1}, {"Acnt_Type", 2}, {"Depo_By", 2},
                           {"Open_Date", start},  {"Deno_Amt", rs(100)}, {"Months", 1}, {"Card_No", "C-2"}};
        return data::RefusedAccountWrite(gdbPos, [&] { StoreRDAccount(row, add, {id, termsEditable, 0, none}); });
    };
    // The files' contents are compared before and after, which would also show a change in a table
    // that the other checks do not count.
    const std::vector<std::string> before = files();
    for (const dao::Date ahead : {ymd(2026, 12, 18), ymd(2099, 8, 15)}) {
        SCOPED_TRACE(ahead.toDmy());
        EXPECT_EQ(saved(ahead, true, 0, true), "Start Date can't be after today");
        EXPECT_EQ(files(), before);
        EXPECT_FALSE(dao::anyTransactionOpen());
    }
    // Today itself is allowed; the limit lies between 17/12/2026 and 18/12/2026.
    EXPECT_EQ(saved(ymd(2026, 12, 17), true, 0, true), std::nullopt);
    EXPECT_EQ(accounts(), 1);

    // An account whose terms are fixed keeps its start whatever the row says.
    addAccount(40, 7, 100, ymd(2026, 1, 5), 2, 400);
    // The row carries a start in 2099, but with the terms fixed it is neither judged nor stored.
    // The card number from the same row is written, so the save did take place.
    EXPECT_EQ(saved(ymd(2099, 8, 15), false, 40, false), std::nullopt);
    EXPECT_EQ(accDate(40, "Open_Date"), "05/01/2026");
    EXPECT_EQ(field(40, "Card_No").toString(), "C-2");
}

TEST_F(AccountFormTest, OpeningMonthsAheadEarnRebateAndTheCollectionDueIsKept)
{
    QPointer<frmRDAccount> f = newForm();
    fillValid(f);
    // Twelve months at 500 make 6000 before the rebate.
    type(f, "mhiNoOfMnth", "12");
    // Twelve ahead: 500 / 10 x 4.00 = 200 off 6000.
    EXPECT_EQ(child<QLineEdit>(f, "mhrRebate")->text().toStdString(), "200.00");
    EXPECT_EQ(child<QLineEdit>(f, "mhrNetDepo")->text().toStdString(), "5,800.00");
    // The collection due equals the net deposit of 5,800, the highest figure accepted; one rupee
    // above the net is refused in the table of invalid inputs.
    type(f, "mhrDueColl", "5800");
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    const int tran = field(1, "Tran_IdNo").toLong();
    EXPECT_EQ(tranField(tran, "Rebate_Amt").toDouble(), 200.0);
    EXPECT_EQ(tranField(tran, "Due_Collection").toCurrency(), rs(5800));
    // Twelve months paid move the next due date a full year, from 01/12/2026 to 01/12/2027. The
    // rebate lowers the money taken and not the months credited.
    EXPECT_EQ(field(1, "FUP_Date").toDate().toDmy(), "01/12/2027");
    expectConsistent(1);
    f->close();
}

TEST_F(AccountFormTest, MonthsAboveSixtyAreCutToSixty)
{
    QPointer<frmRDAccount> f = newForm();
    fillValid(f);
    // One above the limit. The message comes as the number is entered, before OK.
    type(f, "mhiNoOfMnth", "61");
    ASSERT_GE(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Initial Deposit Months Can't be more than 60");
    EXPECT_EQ(child<QLineEdit>(f, "mhiNoOfMnth")->text().toStdString(), "60");
    // The message about the months is dropped here, so the zero count below speaks for the save
    // alone.
    answers.clear();
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    EXPECT_EQ(field(1, "Deno_Cnt").toLong(), 60);
    expectConsistent(1);
    f->close();
}

TEST_F(AccountFormTest, EachInvalidInputIsRefusedWithItsMessageAndNothingIsWritten)
{
    // A passed account numbered A100 in branch 1 for the duplicate number.
    addAccount(40, 9, 100, ymd(2026, 1, 5), 1, 400, ymd(2026, 1, 10), "A100");
    // One refusal: a label for the trace, the step that spoils a valid form, and the last message
    // expected. The step also gets the scripted answers, for the case where OK asks a question.
    struct Case {
        const char* what;
        std::function<void(frmRDAccount*, widgets::ScriptedAnswers&)> spoil;
        std::string message;
    };
    // Each case changes a form that would otherwise save, so the message can be put down to that
    // one change. The amounts lie close to their limits: 99.99 under 100, 9.99 under 10, and 1501
    // over a net deposit of 1500.
    const std::vector<Case> cases{
        {"no subscriber", [](frmRDAccount* f, auto&) { type(f, "qdbSubscriber", ""); }, "Please select the Name."},
        {"no start date", [](frmRDAccount* f, auto&) { type(f, "MhDAcStartDate", ""); }, "Invalid start Date"},
        {"no branch", [](frmRDAccount* f, auto&) { type(f, "QDBBranch", ""); }, "Please select the Branch Name."},
        {"no deposit mode", [](frmRDAccount* f, auto&) { type(f, "qdbDeposit", ""); }, "Please select the Deposited by."},
        {"below a hundred", [](frmRDAccount* f, auto&) { type(f, "mhrAmt", "99.99"); },
         "The amount should be greater than 100."},
        {"not a multiple of ten", [](frmRDAccount* f, auto&) { type(f, "mhrAmt", "105"); },
         "Please enter a valid Amount. The amount should be in multiples of Rs 10."},
        {"paise", [](frmRDAccount* f, auto&) { type(f, "mhrAmt", "110.5"); },
         "Please enter a valid Amount. The amount should be in multiples of Rs 10."},
        {"below ten, opened under the old rules",
         [](frmRDAccount* f, auto&) {
             // The start date is typed before the amount, and 11/12/2019 is the last day of the
             // old rule. The same 9.99 on the default date would be refused with the other
             // message.
             type(f, "MhDAcStartDate", "11/12/2019");
             type(f, "mhrAmt", "9.99");
         },
         "The amount should be greater than 10."},
        {"not a multiple of five, opened under the old rules",
         [](frmRDAccount* f, auto&) {
             type(f, "MhDAcStartDate", "11/12/2019");
             type(f, "mhrAmt", "12.5");
         },
         "Please enter a valid Amount. The amount should be in multiples of Rs 5."},
        {"no months", [](frmRDAccount* f, auto&) { type(f, "mhiNoOfMnth", "0"); }, "Invalid No of Initial Deposit Months"},
        {"pass without date",
         [](frmRDAccount* f, auto&) {
             child<QCheckBox>(f, "chkPass")->setChecked(true);
             type(f, "mhdAcPassDate", "");
         },
         "Invalid Pass Date"},
        {"pass without number, not confirmed",
         [](frmRDAccount* f, widgets::ScriptedAnswers& a) {
             child<QCheckBox>(f, "chkPass")->setChecked(true);
             a.no();
         },
         "Account No. is Empty!!Continue"},
        {"number taken in the branch",
         [](frmRDAccount* f, auto&) {
             child<QCheckBox>(f, "chkPass")->setChecked(true);
             type(f, "txtAcntNo", "A100");
         },
         "Invalid Account No!! Duplicate a/c no not allowed"},
        {"passed before its opening",
         [](frmRDAccount* f, auto&) {
             child<QCheckBox>(f, "chkPass")->setChecked(true);
             // This refusal comes from the save and not from the form's checks, which is why the
             // message begins with the general line about nothing being stored.
             type(f, "mhdAcPassDate", "30/11/2026");
             type(f, "txtAcntNo", "B7");
         },
         "The account could not be saved; nothing was stored.\nPass Date is not valid"},
        {"collection due above the deposit", [](frmRDAccount* f, auto&) { type(f, "mhrDueColl", "1501"); },
         "Collection Due can't be more than Net Deposit"},
        {"cheque without bank",
         [](frmRDAccount* f, auto&) {
             // The cheque number is given so that the missing bank is what remains to be refused.
             chooseAfresh(f, "qdbDeposit", "Cheque");
             type(f, "txtChequeNo", "123456");
         },
         "Bank Name can't be Empty"},
        {"no account type", [](frmRDAccount* f, auto&) { type(f, "qdbAccountType", ""); }, "Please select the Account Type"},
        {"joint without holder", [](frmRDAccount* f, auto&) { chooseAfresh(f, "qdbAccountType", "Joint A"); },
         "Joint a/c Must Have Joint Holder Information"},
        {"minor without guardian",
         [](frmRDAccount* f, auto&) {
             // The type is chosen as well, though this client's age would set it; what is missing
             // is the guardian.
             chooseAfresh(f, "qdbSubscriber", "Chintu Rao");
             chooseAfresh(f, "qdbAccountType", "Minor");
         },
         "Minor type Must Have Guardian Information"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QPointer<frmRDAccount> f = newForm();
        fillValid(f);
        answers.clear();
        c.spoil(f, answers);
        // Cleared a second time because typing a bad value may already bring up a message; what is
        // checked is what OK says.
        answers.clear();
        click(f, "cmdOk");
        ASSERT_GE(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, c.message);
        // The one account and the one transaction are those of account 40, stored before the loop.
        EXPECT_EQ(accounts(), 1);
        EXPECT_EQ(transactions(), 1);
        EXPECT_EQ(count(gdbPos, "SELECT Count(*) FROM BH_Holder"), 0);
        EXPECT_EQ(count(gdbPos, "SELECT Count(*) FROM Nominee"), 0);
        // The form keeps what was typed, still a new account.
        ASSERT_TRUE(f);
        EXPECT_EQ(f->rdIdno(), 0);
        // The form still holds unsaved entries, so it is deleted rather than closed. Account 40 is
        // checked after each case as well.
        delete f.data();
        expectConsistent(40);
    }
}

// The least instalment and its multiple are those of the start date: Rs 10
// in fives up to 11/12/2019, Rs 100 in tens from 12/12/2019.
TEST_F(AccountFormTest, TheDenominationIsTheRuleOfTheStartDate)
{
    const std::string least100 = "The amount should be greater than 100.";
    const std::string tens = "Please enter a valid Amount. The amount should be in multiples of Rs 10.";
    struct Case {
        const char* start;
        const char* amount;
        std::string refusal;  // empty: saved
    };
    // The same six amounts are tried on the last day of the old rule and the first day of the new
    // one. 15 and 95 pass the first and are too small for the second; 105 is large enough for both
    // but is not a multiple of ten.
    const std::vector<Case> cases{
        {"11/12/2019", "10", ""},       {"11/12/2019", "15", ""},     {"11/12/2019", "95", ""},
        {"11/12/2019", "100", ""},      {"11/12/2019", "105", ""},    {"11/12/2019", "110", ""},
        {"12/12/2019", "10", least100}, {"12/12/2019", "15", least100}, {"12/12/2019", "95", least100},
        {"12/12/2019", "100", ""},      {"12/12/2019", "105", tens},  {"12/12/2019", "110", ""},
    };
    // Counts the accounts stored so far, and also serves as the number of the latest one. That
    // works because numbering starts at 1 and a refused case uses up no number.
    long saved = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " Rs " + c.amount);
        QPointer<frmRDAccount> f = newForm();
        fillValid(f);
        // Typed over the valid form from fillValid, with the start first, because the amount is
        // judged by it.
        type(f, "MhDAcStartDate", c.start);
        type(f, "mhiNoOfMnth", "1");
        type(f, "mhrAmt", c.amount);
        answers.clear();
        // An old account's offer of its due dates is declined.
        click(f, "cmdOk");
        if (c.refusal.empty()) {
            ++saved;
            ASSERT_EQ(accounts(), saved);
            EXPECT_EQ(field(static_cast<int>(saved), "Deno_Amt").toLong(), std::stol(c.amount));
            EXPECT_EQ(field(static_cast<int>(saved), "Open_Date").toDate().toDmy(), c.start);
        } else {
            ASSERT_GE(answers.count(), 1u);
            EXPECT_EQ(answers.last().text, c.refusal);
            EXPECT_EQ(accounts(), saved);
        }
        delete f.data();
    }
}

// A denomination the account cannot keep as typed is refused at OK in the
// form's words, never stored as another: past its column's 32-bit whole
// rupees, or with paise the column would drop. Past what the amount box
// holds, the box refuses it. The typed entry stays and, put right, saves.
TEST_F(AccountFormTest, ADenominationTheAccountCannotKeepIsNeverStored)
{
    QPointer<frmRDAccount> f = newForm();
    fillValid(f);
    f->show();
    f->activateWindow();
    // The form is active so that leaving the amount box is a real focus change; one form serves
    // the whole table and the final save.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    // The highest 32-bit value is 2,147,483,647, so the highest multiple of ten that fits is
    // 2,147,483,640, written in the message with Indian digit grouping. 2147483650 is the next
    // multiple of ten and has to be refused. The entry with 50 paise fits the size but not whole
    // rupees, and the last one is too large for the box itself.
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {
        {"3000000000", "Denomination Can't be more than 2,14,74,83,640"},
        {"2147483650", "Denomination Can't be more than 2,14,74,83,640"},
        {"1,00,000.50", "Please enter a valid Amount. The amount should be in multiples of Rs 10."},
        {"999999999995", "Invalid Amount"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        type(f, "mhrAmt", c.typed);
        answers.clear();
        click(f, "cmdOk");
        ASSERT_GE(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, c.message);
        EXPECT_EQ(accounts(), 0);
        EXPECT_EQ(transactions(), 0);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->rdIdno(), 0);
        // The subscriber is still there, so the refusal did not clear the form.
        EXPECT_EQ(child<QLineEdit>(f, "qdbSubscriber")->text().toStdString(), "Asha Rao");
    }

    type(f, "mhrAmt", "1,00,000.00");
    answers.clear();
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    ASSERT_EQ(accounts(), 1);
    EXPECT_EQ(field(1, "Deno_Amt").toLong(), 100000);
    // Three months at 100000. The grouped text 1,00,000.00 is read as that number.
    EXPECT_EQ(tranField(field(1, "Tran_IdNo").toLong(), "Tran_Amt").toCurrency(), rs(300000));
    f->close();
}

TEST_F(AccountFormTest, JointAccountWithHolderAndNomineeChangedWithoutLosingThem)
{
    QPointer<frmRDAccount> f = newForm();
    fillValid(f);
    chooseAfresh(f, "qdbAccountType", "Joint A");
    // The button's caption follows the account type; it opens the same holder dialog that takes a
    // minor's guardian.
    EXPECT_EQ(child<QPushButton>(f, "CmdGuardian")->text().toStdString(), "     &Joint Holder");
    // One runner serves both dialogs and tells them apart by class. The nominee has to be added,
    // filled in and updated before OK, or the list would be left without the entry.
    onDialogs([](QDialog* d) {
        if (qobject_cast<masters::frmBH_Holder*>(d)) {
            type(d, "txtName_0", "Ravi Rao");
            click(d, "cmdOk");
        } else if (qobject_cast<masters::frmNominee*>(d)) {
            click(d, "cmdAdd");
            type(d, "txtNomi", "Kiran Rao");
            type(d, "txtShare", "100");
            click(d, "CmdUpdate");
            click(d, "cmdOk");
        }
    });
    click(f, "CmdGuardian");
    click(f, "cmdNominee");
    // The runner is taken out before OK, so a dialog opened by the save would not be filled in by
    // it.
    masters::setModalRunner({});
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    ASSERT_EQ(accounts(), 1);
    EXPECT_EQ(field(1, "Acnt_Type").toLong(), 3);
    // Holder and nominee rows are tied to the account by scheme 5 and the account's number
    // together.
    EXPECT_EQ(value(gdbPos, "SELECT BH_Name FROM BH_Holder WHERE Scheme = 5 AND Schm_Idno = 1").toString(), "Ravi Rao");
    EXPECT_EQ(count(gdbPos, "SELECT Count(*) FROM Nominee WHERE Scheme = 5 AND Schm_Idno = 1"), 1);
    EXPECT_EQ(value(gdbPos, "SELECT Nomi_Name FROM Nominee WHERE Schm_Idno = 1").toString(), "Kiran Rao");
    EXPECT_EQ(count(gdbPos, "SELECT Count(*) FROM Nominee WHERE Nomi_Name IS NULL OR Nomi_Name = ''"), 0);
    expectConsistent(1);
    f->close();

    // Changed later: the subscriber box left again keeps the joint account,
    // the denomination changes, the holder row and the nominee stay as stored.
    f = formOn(1);
    EXPECT_EQ(child<QLineEdit>(f, "qdbSubscriber")->text().toStdString(), "Asha Rao");
    EXPECT_EQ(child<QLineEdit>(f, "mhiNoOfMnth")->text().toStdString(), "3");
    // With just the opening deposit on file, the terms can still be changed and the account
    // deleted.
    EXPECT_TRUE(f->termsEditable());
    EXPECT_TRUE(child<QPushButton>(f, "cmdDelete")->isEnabled());
    // The same client is chosen again. For a new account the choice sets the type by age, which
    // would make this adult a single holder; a stored joint type has to survive it.
    chooseAfresh(f, "qdbSubscriber", "Asha Rao");
    EXPECT_EQ(child<QLineEdit>(f, "qdbAccountType")->text().toStdString(), "Joint A");
    type(f, "mhrAmt", "1000");
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    EXPECT_EQ(accounts(), 1);
    EXPECT_EQ(transactions(), 1);
    EXPECT_EQ(field(1, "Acnt_Type").toLong(), 3);
    EXPECT_EQ(field(1, "Deno_Amt").toLong(), 1000);
    // The opening deposit is worked out again as 3 x 1000 and written to the same row, so the
    // transaction count stays at one.
    EXPECT_EQ(field(1, "Regular_Bal").toCurrency(), rs(3000));
    EXPECT_EQ(tranField(field(1, "Tran_IdNo").toLong(), "Tran_Amt").toCurrency(), rs(3000));
    EXPECT_EQ(count(gdbPos, "SELECT Count(*) FROM BH_Holder WHERE Scheme = 5 AND Schm_Idno = 1"), 1);
    EXPECT_EQ(value(gdbPos, "SELECT BH_Name FROM BH_Holder WHERE Schm_Idno = 1").toString(), "Ravi Rao");
    EXPECT_EQ(count(gdbPos, "SELECT Count(*) FROM Nominee WHERE Schm_Idno = 1"), 1);
    expectConsistent(1);
    EXPECT_FALSE(f && f->isVisible());  // opened on one account: OK ends it

    // Made a single-holder account: its holder row goes, its nominee stays.
    f = formOn(1);
    chooseAfresh(f, "qdbAccountType", "Single Holder");
    // No holder dialog is opened here: the change of type alone takes the holder row away, while
    // the nominee is not tied to the type.
    click(f, "cmdOk");
    EXPECT_EQ(count(gdbPos, "SELECT Count(*) FROM BH_Holder"), 0);
    EXPECT_EQ(count(gdbPos, "SELECT Count(*) FROM Nominee WHERE Schm_Idno = 1"), 1);
    expectConsistent(1);
}

TEST_F(AccountFormTest, MinorAccountTakesTheMinorTypeFromTheSubscriberAndItsGuardian)
{
    QPointer<frmRDAccount> f = newForm();
    fillValid(f);
    chooseAfresh(f, "qdbSubscriber", "Chintu Rao");
    // The type changes from the Single Holder set by fillValid, because this client is eleven on
    // the start date.
    EXPECT_EQ(child<QLineEdit>(f, "qdbAccountType")->text().toStdString(), "Minor");
    // A minor's account takes no nominee.
    bool nomineeShown = false;
    onDialogs([&nomineeShown](QDialog* d) {
        if (qobject_cast<masters::frmNominee*>(d)) nomineeShown = true;
        if (qobject_cast<masters::frmBH_Holder*>(d)) {
            type(d, "txtName_0", "Sunil Rao");
            click(d, "cmdOk");
        }
    });
    // The nominee button is clicked first, with the runner in place, so a dialog that opened would
    // set the flag.
    click(f, "cmdNominee");
    EXPECT_FALSE(nomineeShown);
    click(f, "CmdGuardian");
    masters::setModalRunner({});
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    EXPECT_EQ(field(1, "Indv_Sno").toLong(), 8);
    // 5 is the stored code of the Minor type; a single holder is 2 and Joint A is 3.
    EXPECT_EQ(field(1, "Acnt_Type").toLong(), 5);
    EXPECT_EQ(value(gdbPos, "SELECT BH_Name FROM BH_Holder WHERE Scheme = 5 AND Schm_Idno = 1").toString(), "Sunil Rao");
    EXPECT_EQ(count(gdbPos, "SELECT Count(*) FROM Nominee"), 0);
    expectConsistent(1);
    f->close();

    // Reopened and saved without the dialog: the guardian stays.
    f = formOn(1);
    // A change elsewhere on the form, so the save has to keep a guardian it was not shown again.
    type(f, "txtRDNarration", "guardian kept");
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    EXPECT_EQ(field(1, "RD_NARRATION").toString(), "guardian kept");
    EXPECT_EQ(value(gdbPos, "SELECT BH_Name FROM BH_Holder WHERE Schm_Idno = 1").toString(), "Sunil Rao");
    expectConsistent(1);
}

TEST_F(AccountFormTest, PassAccountTickedOpensItPassedAndUntickingTakesItBack)
{
    QPointer<frmRDAccount> f = newForm();
    fillValid(f);
    QCheckBox* pass = child<QCheckBox>(f, "chkPass");
    // Pass date and number are closed until the box is ticked.
    EXPECT_FALSE(child<QLineEdit>(f, "mhdAcPassDate")->isEnabled());
    pass->setChecked(true);
    // Ticked on a new account: the pass date starts at the start date.
    EXPECT_EQ(child<QLineEdit>(f, "mhdAcPassDate")->text().toStdString(), "01/12/2026");
    EXPECT_TRUE(child<QLineEdit>(f, "txtAcntNo")->isEnabled());
    type(f, "mhdAcPassDate", "10/12/2026");
    type(f, "txtAcntNo", "200B");
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    EXPECT_EQ(field(1, "Status").toLong(), 1);
    EXPECT_EQ(field(1, "Pass_Date").toDate().toDmy(), "10/12/2026");
    EXPECT_EQ(field(1, "Acnt_No").toString(), "200B");
    // The number is also kept in numeric form, with the letter dropped: 200B gives 200.
    EXPECT_EQ(field(1, "iAcnt_No").toDouble(), 200.0);
    // Once passed, the account counts from 10/12/2026: it matures on 09/12/2031, the next
    // instalment is due on 10/03/2027, and the opening deposit is moved to the pass date. The
    // opening date of 01/12/2026 would give 30/11/2031 and 01/03/2027.
    EXPECT_EQ(field(1, "Mat_Date").toDate().toDmy(), "09/12/2031");
    EXPECT_EQ(field(1, "FUP_Date").toDate().toDmy(), "10/03/2027");
    EXPECT_EQ(tranField(field(1, "Tran_IdNo").toLong(), "Tran_Date").toDate().toDmy(), "10/12/2026");
    expectConsistent(1);
    f->close();

    // The number corrected: the pass stays.
    f = formOn(1);
    EXPECT_TRUE(child<QCheckBox>(f, "chkPass")->isChecked());
    EXPECT_EQ(child<QLineEdit>(f, "mhdAcPassDate")->text().toStdString(), "10/12/2026");
    EXPECT_EQ(child<QLineEdit>(f, "txtAcntNo")->text().toStdString(), "200B");
    type(f, "txtAcntNo", "201B");
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    // The account's own old number must not stand in the way of its new one, and the dates counted
    // from the pass stay as they were.
    EXPECT_EQ(field(1, "Acnt_No").toString(), "201B");
    EXPECT_EQ(field(1, "Status").toLong(), 1);
    EXPECT_EQ(field(1, "Pass_Date").toDate().toDmy(), "10/12/2026");
    EXPECT_EQ(field(1, "FUP_Date").toDate().toDmy(), "10/03/2027");
    expectConsistent(1);

    // Unticked: the account counts from its opening again.
    f = formOn(1);
    child<QCheckBox>(f, "chkPass")->setChecked(false);
    // Unticking empties the pass date at once, before the save.
    EXPECT_EQ(child<QLineEdit>(f, "mhdAcPassDate")->text().toStdString(), "");
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    EXPECT_EQ(field(1, "Status").toLong(), 0);
    // The dates below can return to 01/12/2026 because the opening date was kept apart from the
    // pass date. The deposit's own date moves back with them.
    EXPECT_TRUE(field(1, "Pass_Date").toDate().isZero());
    EXPECT_EQ(field(1, "FUP_Date").toDate().toDmy(), "01/03/2027");
    EXPECT_EQ(tranField(field(1, "Tran_IdNo").toLong(), "Tran_Date").toDate().toDmy(), "01/12/2026");
    expectConsistent(1);
}

TEST_F(AccountFormTest, TheSameNumberIsTakenInAnotherBranch)
{
    // Passed as A100 in branch 1. The new account goes to branch 2, so the duplicate check has to
    // look at number and branch together.
    addAccount(40, 9, 100, ymd(2026, 1, 5), 1, 400, ymd(2026, 1, 10), "A100");
    QPointer<frmRDAccount> f = newForm();
    fillValid(f);
    chooseAfresh(f, "QDBBranch", "Civil Lines");
    child<QCheckBox>(f, "chkPass")->setChecked(true);
    type(f, "txtAcntNo", "A100");
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    EXPECT_EQ(count(gdbPos, "SELECT Count(*) FROM RD_Main WHERE Acnt_No = 'A100'"), 2);
    // Both accounts now hold the same number, and each still has to agree with its own
    // transactions.
    EXPECT_EQ(field(41, "Brnc_Sno").toLong(), 2);
    expectConsistent(41);
    expectConsistent(40);
    f->close();
}

TEST_F(AccountFormTest, ChequeDepositKeepsItsInstrumentAndTheBankFollowsItsName)
{
    gdbCommon.execute("INSERT INTO Bank_Mast (Bank_Sno, Bank_Code, Bank_Name) VALUES (3, 'SBI', 'State Bank of India')");
    QPointer<frmRDAccount> f = newForm();
    fillValid(f);
    // A cash deposit has no instrument, so its boxes are closed.
    EXPECT_FALSE(child<QLineEdit>(f, "txtChequeNo")->isEnabled());
    chooseAfresh(f, "qdbDeposit", "Demand Draft");
    EXPECT_EQ(child<QLabel>(f, "lblCheNo")->text().toStdString(), "DD NO.");
    chooseAfresh(f, "qdbDeposit", "Cheque");
    EXPECT_EQ(child<QLabel>(f, "lblCheNo")->text().toStdString(), "Cheque NO.");
    EXPECT_TRUE(child<QLineEdit>(f, "txtChequeNo")->isEnabled());
    // The cheque is dated on the start date until changed.
    EXPECT_EQ(child<QLineEdit>(f, "txtChequeDate")->text().toStdString(), "01/12/2026");
    // Choosing the code fills in the bank's name. Further down, a different name typed by hand
    // clears the code, so the two do not disagree on a stored deposit.
    chooseAfresh(f, "qdbBankCode", "SBI");
    EXPECT_EQ(child<QLineEdit>(f, "txtBankName")->text().toStdString(), "State Bank of India");
    type(f, "txtChequeNo", "654321");
    // Later than the clock's 17/12/2026, which is what makes the cheque post-dated.
    type(f, "txtChequeDate", "15/01/2027");
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    int tran = field(1, "Tran_IdNo").toLong();
    EXPECT_EQ(tranField(tran, "Depo_By").toLong(), 3);
    EXPECT_EQ(tranField(tran, "Chk_No").toString(), "654321");
    EXPECT_EQ(tranField(tran, "Chk_Date").toDate().toDmy(), "15/01/2027");
    EXPECT_EQ(tranField(tran, "Chk_Bank").toString(), "State Bank of India");
    EXPECT_EQ(tranField(tran, "Bank_Sno").toLong(), 3);
    EXPECT_TRUE(tranField(tran, "IsPDC").toBool());  // dated after today
    expectConsistent(1);

    // A name typed by hand that is not the chosen bank's drops the bank code
    // when the box is left.
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    // The form is blank after the save, so a second deposit is entered on it from the start.
    chooseAfresh(f, "qdbDeposit", "Cheque");
    chooseAfresh(f, "qdbBankCode", "SBI");
    type(f, "txtBankName", "Gramin Bank");
    // Leaving the name box is what sets off the comparison with the chosen bank.
    child<QLineEdit>(f, "txtChequeNo")->setFocus();
    EXPECT_EQ(child<QLineEdit>(f, "qdbBankCode")->text().toStdString(), "");
    // Cash again empties the instrument.
    type(f, "txtChequeNo", "111");
    chooseAfresh(f, "qdbDeposit", "Cash");
    EXPECT_EQ(child<QLineEdit>(f, "txtChequeNo")->text().toStdString(), "");
    EXPECT_EQ(child<QLineEdit>(f, "txtBankName")->text().toStdString(), "");
    EXPECT_FALSE(child<QLineEdit>(f, "txtBankName")->isEnabled());
    chooseAfresh(f, "qdbDeposit", "Cheque");
    // The cheque's details are typed again, because switching to cash has emptied them. No code is
    // chosen this time, so the bank is known by its name alone.
    type(f, "txtChequeNo", "222");
    type(f, "txtBankName", "Gramin Bank");
    chooseAfresh(f, "qdbSubscriber", "Asha Rao");
    type(f, "mhrAmt", "100");
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    tran = field(2, "Tran_IdNo").toLong();
    EXPECT_EQ(tranField(tran, "Chk_Bank").toString(), "Gramin Bank");
    // No bank: stored as Null, as the deposit record writes "none".
    EXPECT_TRUE(tranField(tran, "Bank_Sno").isNull());
    // The cheque date was not typed here, and a cheque that is not dated after today is not
    // post-dated.
    EXPECT_FALSE(tranField(tran, "IsPDC").toBool());
    expectConsistent(2);
    f->close();
}

TEST_F(AccountFormTest, AnOldAccountIsOfferedItsDueDatesAfterTheSave)
{
    std::vector<dao::Variant> opened;
    bool inTransaction = false;
    shell::registerForm("frmRDEditDueDate", [&](const shell::FormCall& c) {
        EXPECT_EQ(c.method, "Menu");
        opened = c.args;
        inTransaction = dao::anyTransactionOpen();
    });
    QPointer<frmRDAccount> f = newForm();
    fillValid(f);
    // A start in September, an earlier month than the clock's December, is what brings up the
    // question.
    type(f, "MhDAcStartDate", "01/09/2026");
    answers.yes();
    click(f, "cmdOk");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Do You want to change Due Deposit Date??");
    EXPECT_EQ(answers.last().title, "Old Account???");
    // The one argument is the number of the account just saved.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toLong(), 1);
    // The due-date form is called after the save has ended, so it does not work inside the save's
    // transaction.
    EXPECT_FALSE(inTransaction);
    expectConsistent(1);

    // Opened this month: no offer.
    answers.clear();
    opened.clear();
    // The same form is filled again with a start of 01/12/2026. It saves a second account without
    // a question.
    fillValid(f);
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    EXPECT_TRUE(opened.empty());
    expectConsistent(2);
    f->close();
    shell::unregisterForm("frmRDEditDueDate");
}

TEST_F(AccountFormTest, TheHoldersAgeDecidesBetweenMinorAndTheOtherTypes)
{
    // Born one day apart: on 31/12/2018 Eshan has completed 18 years and Farah has completed 17.
    addPerson(10, "Eshan Rao", ymd(2000, 12, 31));
    addPerson(11, "Farah Rao", ymd(2001, 1, 1));
    struct Case {
        const char* client;
        const char* start;
        const char* chosen;
        std::string message;  // empty: none, and the holder dialog opens
        std::string typeAfter;
    };
    // Completed years on the start date: Eshan turns 18 on 31/12/2018 and is
    // a minor up to the day before.
    const std::vector<Case> cases{
        {"Eshan Rao", "01/01/2018", "Minor", "", "Minor"},
        {"Eshan Rao", "30/12/2018", "Joint A", "Only minor case is possible", "Minor"},
        {"Eshan Rao", "31/12/2018", "Minor", "Minor case is not possible", "Single Holder"},
        {"Farah Rao", "31/12/2018", "Joint A", "Only minor case is possible", "Minor"},
        {"Dev Rao", "01/12/2026", "Minor", "", "Minor"},
        {"Dev Rao", "01/12/2026", "Joint B", "", "Joint B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.client) + " " + c.chosen);
        bool dialogShown = false;
        // Notes whether the dialog was the holder's and cancels it, so no entry reaches the form.
        onDialogs([&dialogShown](QDialog* d) {
            dialogShown = qobject_cast<masters::frmBH_Holder*>(d) != nullptr;
            click(d, "cmdCancel");
        });
        QPointer<frmRDAccount> f = newForm();
        // The start date comes first, because the age is counted on it.
        type(f, "MhDAcStartDate", c.start);
        chooseAfresh(f, "qdbSubscriber", c.client);
        chooseAfresh(f, "qdbAccountType", c.chosen);
        // Choosing the client and type may have brought up messages already; from here the count
        // belongs to the holder button.
        answers.clear();
        click(f, "CmdGuardian");
        masters::setModalRunner({});
        if (c.message.empty()) {
            EXPECT_EQ(answers.count(), 0u) << answers.last().text;
            EXPECT_TRUE(dialogShown);
        } else {
            ASSERT_EQ(answers.count(), 1u);
            EXPECT_EQ(answers.last().text, c.message);
            EXPECT_FALSE(dialogShown);
        }
        EXPECT_EQ(child<QLineEdit>(f, "qdbAccountType")->text().toStdString(), c.typeAfter);
        delete f.data();
    }
    EXPECT_EQ(accounts(), 0);
}

// Choosing the holder sets the type by the same age: 18 only on the birthday.
TEST_F(AccountFormTest, ChoosingTheHolderSetsTheTypeByCompletedYears)
{
    // The two starts below are the day before his eighteenth birthday and the birthday itself.
    addPerson(10, "Eshan Rao", ymd(2000, 12, 31));
    for (const auto& [start, typeAfter] : std::vector<std::pair<const char*, const char*>>{
             {"30/12/2018", "Minor"}, {"31/12/2018", "Single Holder"}}) {
        SCOPED_TRACE(start);
        QPointer<frmRDAccount> f = newForm();
        type(f, "MhDAcStartDate", start);
        chooseAfresh(f, "qdbSubscriber", "Eshan Rao");
        EXPECT_EQ(child<QLineEdit>(f, "qdbAccountType")->text().toStdString(), typeAfter);
        delete f.data();
    }
    EXPECT_EQ(accounts(), 0);
}

TEST_F(AccountFormTest, AnAccountPastItsOpeningKeepsItsTerms)
{
    // Two months were paid from 05/01/2026, so the third instalment was due on 05/03/2026. The
    // deposit of 05/04/2026 comes one month late, which is the gap passed to laterDeposit.
    addAccount(50, 7, 200, ymd(2026, 1, 5), 2, 500);
    gdbPos.execute("UPDATE RD_Tran SET Depo_By = 2");  // paid in cash
    laterDeposit(50, 501, 200, ymd(2026, 4, 5), 1);
    expectConsistent(50);
    // Read before the form opens, so the check after the save compares with what was on file and
    // not with a date worked out here.
    const dao::Variant fup = field(50, "FUP_Date");
    QPointer<frmRDAccount> f = formOn(50);
    EXPECT_FALSE(f->termsEditable());
    // The terms are closed because a second deposit exists; passing the account is closed with
    // them.
    for (const char* name : {"mhiNoOfMnth", "mhrAmt", "MhDAcStartDate"})
        EXPECT_FALSE(child<QWidget>(f, name)->isEnabled()) << name;
    EXPECT_FALSE(child<QCheckBox>(f, "chkPass")->isEnabled());
    type(f, "txtBSerialNo", "NEW-1");
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    EXPECT_EQ(field(50, "Card_No").toString(), "NEW-1");
    // Two months at the opening and one later make 3 instalments and 600. The save must not count
    // again from the opening deposit alone.
    EXPECT_EQ(field(50, "Deno_Cnt").toLong(), 3);
    EXPECT_EQ(field(50, "FUP_Date").toDate().toDmy(), fup.toDate().toDmy());
    EXPECT_EQ(field(50, "Regular_Bal").toCurrency(), rs(600));
    expectConsistent(50);
}

TEST_F(AccountFormTest, TheBranchOfAnAccountThatHasMovedOnIsFixed)
{
    // A deposit after the opening was taken at branch 1.
    addAccount(50, 7, 200, ymd(2026, 1, 5), 2, 500);
    gdbPos.execute("UPDATE RD_Tran SET Depo_By = 2");  // paid in cash
    // Dated 05/03/2026, the day the third instalment falls due, so there is no gap. A later
    // deposit fixes the branch even when it is on time.
    laterDeposit(50, 501, 200, ymd(2026, 3, 5), 0);
    QPointer<frmRDAccount> f = formOn(50);
    EXPECT_FALSE(child<QWidget>(f, "QDBBranch")->isEnabled());
    // Its other fields still save, the branch as it was.
    type(f, "txtBSerialNo", "NEW-3");
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    EXPECT_EQ(field(50, "Card_No").toString(), "NEW-3");
    EXPECT_EQ(field(50, "Brnc_Sno").toLong(), 1);
    expectConsistent(50);
    f->close();

    // A new account chooses its branch.
    QPointer<frmRDAccount> n = newForm();
    // Shows that the box is closed because of the account's later deposit and not for the form as
    // a whole.
    EXPECT_TRUE(child<QWidget>(n, "QDBBranch")->isEnabled());
    n->close();
}

TEST_F(AccountFormTest, ABranchChangeIsSavedOnlyWhileTheAccountIsAtItsOpening)
{
    // Two accounts alike but for their numbers: 51 keeps its opening deposit alone, and 52 gets
    // another one while its form is open.
    addAccount(51, 7, 200, ymd(2026, 1, 5), 1, 510);
    addAccount(52, 7, 200, ymd(2026, 1, 5), 1, 520);
    gdbPos.execute("UPDATE RD_Tran SET Depo_By = 2");  // paid in cash

    // Still at its opening deposit: a branch put right is saved.
    QPointer<frmRDAccount> f = formOn(51);
    ASSERT_TRUE(child<QWidget>(f, "QDBBranch")->isEnabled());
    chooseAfresh(f, "QDBBranch", "Civil Lines");
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    // The branch is the one thing changed on the form, and it is stored as Civil Lines, branch 2.
    EXPECT_EQ(field(51, "Brnc_Sno").toLong(), 2);
    expectConsistent(51);
    f->close();

    // Another desk posts a deposit after the form was opened: the save refuses the branch.
    f = formOn(52);
    ASSERT_TRUE(child<QWidget>(f, "QDBBranch")->isEnabled());
    chooseAfresh(f, "QDBBranch", "Civil Lines");
    type(f, "txtBSerialNo", "NEW-4");
    // Posted behind the open form, whose branch box is still enabled, so the refusal has to come
    // from the save looking at the rows again.
    laterDeposit(52, 521, 200, ymd(2026, 2, 5), 0);
    // Counted after that deposit, so it is part of what has to remain.
    const long rows = transactions();
    click(f, "cmdOk");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "The account could not be saved; nothing was stored.\n"
                                   "This account has deposits after its opening: its branch is changed only by RD "
                                   "Branch Transfer.");
    EXPECT_EQ(field(52, "Brnc_Sno").toLong(), 1);
    // The card number was typed in the same save and is not stored either: the refusal takes back
    // the whole save.
    EXPECT_EQ(field(52, "Card_No").toString(), "");
    EXPECT_EQ(transactions(), rows);
    EXPECT_FALSE(gdbPos.workspace().inTransaction());
    ASSERT_TRUE(f);
    expectConsistent(52);
    f->close();
}

// Terms fixed by later deposits are not judged again: an account of Rs 15
// opened in 2026 (taken before the 2019 rules were checked) still saves a
// change of its other fields, its instalment as it was.
TEST_F(AccountFormTest, FixedTermsOffTodaysRulesStillSaveTheOtherFields)
{
    // 15 is below the present least of 100 and not a multiple of ten, so a new account with it
    // would be refused.
    addAccount(50, 7, 15, ymd(2026, 1, 5), 2, 500);
    gdbPos.execute("UPDATE RD_Tran SET Depo_By = 2");
    // A second deposit, which closes the terms; the ASSERT below makes sure the test really runs
    // on such an account.
    laterDeposit(50, 501, 15, ymd(2026, 4, 5), 1);
    QPointer<frmRDAccount> f = formOn(50);
    ASSERT_FALSE(f->termsEditable());
    type(f, "txtBSerialNo", "NEW-2");
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    EXPECT_EQ(field(50, "Card_No").toString(), "NEW-2");
    EXPECT_EQ(field(50, "Deno_Amt").toLong(), 15);
    expectConsistent(50);
}

TEST_F(AccountFormTest, DeleteRemovesAnAccountWithoutHistoryAndItsLinkedRows)
{
    addAccount(60, 7, 100, ymd(2026, 11, 2), 1, 600);
    // Made a joint account, so that the holder row saved next belongs to its type.
    gdbPos.execute("UPDATE RD_Main SET Acnt_Type = 3 WHERE RD_IdNo = 60");
    masters::HolderEntry holder;
    holder.name = "Ravi Rao";
    masters::AccountHolders h{holder, {}};
    // The holder row is written for scheme 5, account 60 and client 7. The nominee row below
    // carries the same keys, and the deletion has to find both.
    dao::inTransaction(ws(), [&] { h.save(gdbPos, 5, 60, 7); });
    gdbPos.execute("INSERT INTO Nominee (Schm_Idno, Scheme, Indv_Idno, Nomi_Sno, Nomi_Name) VALUES (60, 5, 7, 3, 'Kiran')");
    // A second account with its own deposit, to show that the deletion keeps to one account.
    addAccount(61, 7, 100, ymd(2026, 11, 2), 1, 601);

    // Not confirmed: nothing goes.
    QPointer<frmRDAccount> f = formOn(60);
    answers.no();
    click(f, "cmdDelete");
    EXPECT_EQ(answers.last().text, "Confirm About Delete?? Continue....");
    EXPECT_EQ(answers.last().title, "Are You Sure??");
    EXPECT_EQ(accounts(), 2);
    expectConsistent(60);
    answers.yes();
    click(f, "cmdDelete");
    // Once its account is gone the form ends; the pointer is tested first because the form may
    // already be destroyed.
    EXPECT_FALSE(f && f->isVisible());
    EXPECT_EQ(count(gdbPos, "SELECT Count(*) FROM RD_Main WHERE RD_IdNo = 60"), 0);
    EXPECT_EQ(count(gdbPos, "SELECT Count(*) FROM RD_Tran WHERE RD_Idno = 60"), 0);
    EXPECT_EQ(count(gdbPos, "SELECT Count(*) FROM BH_Holder"), 0);
    EXPECT_EQ(count(gdbPos, "SELECT Count(*) FROM Nominee"), 0);
    // The other account is untouched.
    EXPECT_EQ(accounts(), 1);
    expectConsistent(61);
}

TEST_F(AccountFormTest, DeleteIsRefusedOnceTheAccountHasMovedOn)
{
    // One kind of history: what to write, and the words that both RDAccountHistory and the message
    // use for it.
    struct Case {
        const char* what;
        std::function<void()> history;
        std::string reason;
    };
    // Each entry leaves its mark in a different place: a further row of type 1 or type 2, the
    // account's status, a branch transfer, a lot number on the opening deposit, or an advance
    // cheque.
    const std::vector<Case> cases{
        {"a later deposit",
         [] {
             gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, IrRegular_Amt, Tran_Type, "
                            "Gap_Mnth, Form_Grp, IsDisHonoured) VALUES (70, 701, ?, 100, 0, 1, 0, 0, 0)",
                            dao::opt::None, {ymd(2026, 12, 2)});
         },
         "deposits after its opening"},
        {"a withdrawal",
         [] {
             gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, IrRegular_Amt, Tran_Type, "
                            "Gap_Mnth, Form_Grp, IsDisHonoured) VALUES (70, 702, ?, 50, 0, 2, 0, 0, 0)",
                            dao::opt::None, {ymd(2026, 12, 2)});
             // The account's columns are set by hand to match the row of type 2, because settle
             // does not write them.
             gdbPos.execute("UPDATE RD_Main SET Wdrl_Date = ?, Wdrl_Amt = 50, Wdrl_Bal = 50 WHERE RD_IdNo = 70",
                            dao::opt::None, {ymd(2026, 12, 2)});
         },
         "a withdrawal"},
        {"a closure",
         [] {
             gdbPos.execute("UPDATE RD_Main SET Status = 4, AcMat_Date = ?, AcMat_Amt = 100 WHERE RD_IdNo = 70",
                            dao::opt::None, {ymd(2026, 12, 10)});
         },
         "been closed"},
        {"a transfer",
         [] {
             gdbPos.execute("INSERT INTO Branch_Tran (Schm_Idno, Scheme, Old_Brch, BrDt_From) VALUES (70, 5, 2, ?)",
                            dao::opt::None, {ymd(2026, 11, 2)});
         },
         "a branch transfer"},
        {"a lot", [] { gdbPos.execute("UPDATE RD_Tran SET Form_Grp = 4 WHERE Tran_Idno = 700"); }, "a deposit in a lot"},
        {"an advance cheque",
         [] { gdbPos.execute("INSERT INTO RDAdvChq (RD_IdNo, Chq_No, Tran_Idno, Chq_Idno) VALUES (70, 11, 0, 1)"); },
         "advance cheques"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The four tables are emptied so that account 70 can be added again and carries the
        // history of the present case alone.
        for (const char* t : {"RD_Main", "RD_Tran", "Branch_Tran", "RDAdvChq"}) gdbPos.execute(std::string("DELETE FROM ") + t);
        addAccount(70, 7, 100, ymd(2026, 11, 2), 1, 700);
        c.history();
        // The deposits written directly are brought into the account here; otherwise the
        // consistency check at the end would fail for a reason that has nothing to do with the
        // deletion.
        settle(70);
        // The reason is checked at its source first, so a wrong message below can be told from a
        // wrong reason.
        EXPECT_EQ(RDAccountHistory(gdbPos, 70), c.reason);
        const long rows = transactions();
        QPointer<frmRDAccount> f = formOn(70);
        answers.clear();
        click(f, "cmdDelete");
        // Refused before the question is asked.
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "This account has " + c.reason + ": it cannot be deleted.");
        ASSERT_TRUE(f);
        EXPECT_EQ(accounts(), 1);
        EXPECT_EQ(transactions(), rows);
        expectConsistent(70);
        f->close();
    }
}

}  // namespace
namespace {

// Tab walks the fields row by row, skipping those switched off: a cash
// deposit has no instrument and an account not passed no pass date or
// number. With a cheque the bank's code follows its name.
TEST_F(AccountFormTest, TabWalksTheFieldsRowByRow)
{
    // The set step brings the form into the state whose order is tested, after it is shown and
    // before the walk begins.
    struct Case {
        const char* what;
        std::function<void(frmRDAccount*)> set;
        std::vector<std::string> order;
    };
    const std::vector<Case> cases{
        {"new, cash", [](frmRDAccount*) {},
         {"qdbSubscriber", "qdbAccountType", "QDBBranch", "txtBSerialNo", "MhDAcStartDate", "mhdAcMatDate", "mhrAmt",
          "mhrMatAmt", "mhiNoOfMnth", "mhrRebate", "mhrNetDepo", "mhrDueColl", "qdbDeposit", "chkPass", "mhdDLT",
          "txtRDNarration", "CmdGuardian", "cmdNominee", "cmdOk", "cmdCancel"}},
        {"cheque, passed",
         [](frmRDAccount* f) {
             // Both switches add stops: the cheque brings its number, date, bank name and bank
             // code after the deposit mode, and the tick brings the pass date and account number
             // after itself.
             chooseAfresh(f, "qdbDeposit", "Cheque");
             child<QCheckBox>(f, "chkPass")->setChecked(true);
         },
         {"qdbSubscriber", "qdbAccountType", "QDBBranch", "txtBSerialNo", "MhDAcStartDate", "mhdAcMatDate", "mhrAmt",
          "mhrMatAmt", "mhiNoOfMnth", "mhrRebate", "mhrNetDepo", "mhrDueColl", "qdbDeposit", "txtChequeNo",
          "txtChequeDate", "txtBankName", "qdbBankCode", "chkPass", "mhdAcPassDate", "txtAcntNo", "mhdDLT",
          "txtRDNarration", "CmdGuardian", "cmdNominee", "cmdOk", "cmdCancel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QPointer<frmRDAccount> f = newForm();
        f->show();
        QApplication::setActiveWindow(f);
        c.set(f);
        child<QWidget>(f, "qdbSubscriber")->setFocus();
        QApplication::processEvents();
        // Starts with the box that has the focus, so the first name shows that the walk began at
        // the subscriber.
        std::vector<std::string> seen{QApplication::focusWidget()->objectName().toStdString()};
        // Takes as many steps as there are names expected, so a Tab that gets stuck or goes round
        // in a circle still ends, and shows as a difference in the list.
        while (seen.size() < c.order.size()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            seen.push_back(QApplication::focusWidget()->objectName().toStdString());
        }
        EXPECT_EQ(seen, c.order);
        delete f.data();
    }
}

}  // namespace
}  // namespace kd::schemes::rd::testing
