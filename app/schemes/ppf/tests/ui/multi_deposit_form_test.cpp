// The PPF deposits-by-number window driven headless: the account found by
// the number left (another agency's in group mode is not), its figures, the
// panel emptied when nothing is found; deposits on time, late with fees,
// over the ceiling and back-dated, each leaving the ledger a recalculation
// makes of it and the same account shown again; each refusal shows its
// message, writes nothing and shows the account afresh.
#include "ppf_ui_fixture.h"
#include "ppf_ledger_figures.h"

#include <ppf/engine.h>
#include <ppf/multi_deposit_form.h>
#include <ppf/records.h>

#include <kd/data/rules_codes.h>
#include <shell/agency_state.h>
#include <shell/menus.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace kd::schemes::ppf::testing {
namespace {

dao::Currency mdRs(const std::string& text) { return *dao::Currency::parse(text); }

class MultiDepositTest : public PPFWindowTest {
protected:
    void SetUp() override
    {
        PPFWindowTest::SetUp();
        if (HasFatalFailure()) return;
        createRatesTables();
        gdbRates.execute("INSERT INTO PPFIntCommRates (Date_wef, PPF_IntRate, PPF_NoOfYear, PPF_LoanInterest) "
                         "VALUES (?, 8, 15, 1)",
                         dao::opt::FailOnError, {dmy("01/04/2000")});
        gdFinYearC = dmy("31/03/2025");
        addClient(7, "Asha Rao");
        addClient(8, "Vikram Sen");
    }

    // Passed on 01/04/2012 with 1000 (its first year from the engine),
    // maturing 31/03/2028 at Mall Road.
    static void passedWith1000(int id, const std::string& acntNo, int client = 7, int agent = 1)
    {
        addAccount(id, client, "01/04/2012", acntNo, "01/04/2012", "31/03/2028", agent);
        gdbPos.execute("DELETE FROM PPF_Tran WHERE PPF_Idno = ?", dao::opt::None, {id});
        gdbPos.execute("UPDATE PPF_Main SET NoOf_Use = 0, Tot_Amt = 0 WHERE PPF_Idno = ?", dao::opt::None, {id});
        post(id, "01/04/2012", "1000");
    }
    static void post(int id, const std::string& date, const std::string& amount)
    {
        PPFTranRecord r;
        r.type = data::rules::PPFTranType::Deposit;
        r.ppfId = id;
        r.date = dmy(date);
        r.amount = mdRs(amount);
        PostPPFTran(r);
    }
    frmPPFMultiDepo* open()
    {
        f = new frmPPFMultiDepo;
        f->show();
        QApplication::setActiveWindow(f);
        return f;
    }
    // Types the number and leaves the box as the user does.
    void number(const QString& acntNo)
    {
        type(f, "txtAcntNum", acntNo);
        QTest::keyClick(child<QLineEdit>(f, "txtAcntNum"), Qt::Key_Tab);
    }
    QString box(const char* name) const { return child<QLineEdit>(f, name)->text(); }
    dao::Currency money(const char* name) const { return child<widgets::RealBox>(f, name)->currency(); }
    std::optional<dao::Date> date(const char* name) const { return child<widgets::DateBox>(f, name)->date(); }
    static PPFTransaction lastDeposit(int id)
    {
        PPFTransaction last;
        for (const PPFTransaction& t : PPFTransaction::ofAccount(gdbPos, id))
            if (t.tranType == data::rules::PPFTranType::Deposit && t.tranId > last.tranId) last = t;
        return last;
    }
    // The ledger as posted equals the ledger recalculated from its first year.
    static void expectRecalculated(int id)
    {
        const std::vector<std::string> posted = ledgerFigures(id, gdbPos);
        ReCalcPPFAcnt(id, dmy("01/04/2012"), gdbPos, gdbRates);
        EXPECT_EQ(ledgerFigures(id, gdbPos), posted) << "recalculated";
    }

    frmPPFMultiDepo* f = nullptr;
};

TEST_F(MultiDepositTest, TheNumberLeftShowsItsAccountOrEmptiesThePanel)
{
    passedWith1000(30, "D30");
    post(30, "20/05/2012", "500");
    open();
    EXPECT_EQ(f->windowTitle(), "Deposits of PPF Accounts ");
    EXPECT_FALSE(child<QWidget>(f, "mhdDepDate")->isEnabled());
    EXPECT_FALSE(child<QWidget>(f, "mhrAmount")->isEnabled());

    number("D30");
    EXPECT_EQ(f->account(), 30);
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(box("txtBranch"), "Mall Road");
    EXPECT_EQ(box("qdbSubscriber"), "Asha Rao");
    EXPECT_EQ(date("mhdAcSDate"), dmy("01/04/2012"));
    EXPECT_EQ(date("mhdMatDate"), dmy("31/03/2028"));
    EXPECT_EQ(box("txtCFYear"), "2012 - 2013");
    EXPECT_EQ(child<widgets::IntBox>(f, "mhiNoofDeposit")->value(), 2);
    EXPECT_EQ(money("mhrCurrAmt"), mdRs("1500"));
    // 2012-2013 ended before the current year: 1000 from April and 500 from June at 8 per cent earn 113.
    EXPECT_EQ(money("mhrTotAmt"), mdRs("1613"));
    EXPECT_EQ(date("mhdDepDate"), dmy("20/05/2012")) << "the last deposit's date";
    EXPECT_TRUE(child<QWidget>(f, "mhrAmount")->isEnabled());

    // Left again unchanged: the date, the payment and the fees start afresh, the deposit typed stays.
    type(f, "mhdDepDate", "10/06/2014");
    type(f, "mhrAmount", "600");
    QTest::keyClick(child<QLineEdit>(f, "mhrAmount"), Qt::Key_Tab);
    ASSERT_EQ(money("mhrPaltAmt"), mdRs("50"));
    masters::testing::chooseAfresh(f, "qdbDeposit", "Demand Draft");
    type(f, "txtChequeNo", "DD-7");
    type(f, "txtChallanNo", "C-3");
    child<QLineEdit>(f, "txtAcntNum")->setFocus();
    QTest::keyClick(child<QLineEdit>(f, "txtAcntNum"), Qt::Key_Tab);
    EXPECT_EQ(date("mhdDepDate"), dmy("20/05/2012"));
    EXPECT_EQ(box("qdbDeposit"), "Cash");
    EXPECT_EQ(child<QLabel>(f, "lblCheNo")->text(), "Cheque NO.");
    for (const char* emptied : {"txtChequeNo", "txtChallanNo", "txtBankName"}) EXPECT_EQ(box(emptied), "") << emptied;
    EXPECT_FALSE(child<QWidget>(f, "txtChequeNo")->isEnabled());
    for (const char* zero : {"mhrPaltAmt", "mhrBackAmt", "MhrTotDepAmt"}) EXPECT_EQ(money(zero), dao::Currency()) << zero;
    EXPECT_EQ(money("mhrAmount"), mdRs("600"));
    EXPECT_EQ(answers.count(), 0u);

    // The number as typed: with a blank it is another number.
    number("D30 ");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Record Found...");
    EXPECT_EQ(answers.last().title, "Kalvo Dunet");
    EXPECT_EQ(f->account(), 0);
    for (const char* emptied : {"txtAcntNum", "txtBranch", "txtCFYear", "qdbSubscriber", "mhdAcSDate", "mhdMatDate", "mhdDepDate"})
        EXPECT_EQ(box(emptied), "") << emptied;
    EXPECT_EQ(money("mhrTotAmt"), dao::Currency());
    EXPECT_EQ(money("mhrCurrAmt"), dao::Currency());
    EXPECT_FALSE(child<QWidget>(f, "mhdDepDate")->isEnabled());
    EXPECT_TRUE(child<QLineEdit>(f, "txtAcntNum")->hasFocus());

    // Left empty: emptied without a word.
    number("");
    EXPECT_EQ(answers.count(), 1u);

    // OK with nothing found.
    click(f, "cmdOk");
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_EQ(answers.last().text, "Deposit amount can't be 0");
}

TEST_F(MultiDepositTest, AnotherAgencysAccountIsNotFoundInGroupMode)
{
    passedWith1000(30, "G30", 8, 2);
    for (const bool group : {false, true}) {
        gbGroupMode = group;
        answers.clear();
        delete f;
        open();
        number("G30");
        EXPECT_EQ(f->account(), group ? 0 : 30) << group;
        EXPECT_EQ(answers.count(), group ? 1u : 0u) << group;
    }
}

// 8 per cent throughout. Each deposit into its own account passed on
// 01/04/2012 with 1000, typed one after another in the same window.
TEST_F(MultiDepositTest, DepositsOnTimeLateAndOverTheCeilingAndTheAccountShownAgain)
{
    struct Case {
        const char* what;
        const char* date;
        const char* amount;
        const char* penalty;  // shown once the date is left
        const char* back;
        const char* total;
        const char* stored;     // Tran_Amt
        const char* over;       // NonIntBar_Amt
        const char* storedFee;  // Pnlt_Amt
        std::vector<std::string> closings;  // each year's Close_Bal
        const char* balance;    // shown again after the posting
        bool asksCeiling;
    };
    const std::vector<Case> cases{
        {"on time", "10/06/2012", "500", "0", "0", "500", "500", "0", "0", {"1610"}, "1610", false},
        // 2013-2014 missed: closed on the minimum it was paid back.
        {"late, 2013-2014 missed", "10/06/2014", "2000", "50", "500", "2550", "2500", "0", "50", {"1080", "1666", "3919"},
         "3919", false},
        // The ceiling of 2012-2013 is 1,00,000: 500 of it earns nothing.
        {"over the ceiling", "10/06/2012", "99500", "0", "0", "99500", "99000", "500", "0", {"106020"}, "106020", true},
    };
    open();
    int id = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string acntNo = "L" + std::to_string(++id);
        passedWith1000(id, acntNo);
        number(QString::fromStdString(acntNo));
        answers.clear();
        masters::testing::chooseAfresh(f, "qdbDeposit", "Cheque");
        type(f, "txtBankName", "Canara");
        type(f, "mhdDepDate", c.date);
        type(f, "mhrAmount", c.amount);
        if (c.asksCeiling) answers.yes().yes();  // on leaving the amount, and at OK
        QTest::keyClick(child<QLineEdit>(f, "mhrAmount"), Qt::Key_Tab);
        EXPECT_EQ(money("mhrPaltAmt"), mdRs(c.penalty));
        EXPECT_EQ(money("mhrBackAmt"), mdRs(c.back));
        EXPECT_EQ(money("MhrTotDepAmt"), mdRs(c.total));
        click(f, "cmdOk");
        EXPECT_EQ(answers.count(), c.asksCeiling ? 2u : 0u);

        const PPFTransaction t = lastDeposit(id);
        EXPECT_EQ(t.tranDate, dmy(c.date));
        EXPECT_EQ(t.tranAmt, mdRs(c.stored));
        EXPECT_EQ(t.nonIntBarAmt, mdRs(c.over));
        EXPECT_EQ(t.pnltAmt, mdRs(c.storedFee));
        EXPECT_EQ(t.chkBank, "Canara");
        EXPECT_EQ(t.depoBy, 3);
        std::vector<std::string> closings;
        for (const PPFYear& y : PPFYear::ofAccount(gdbPos, id)) closings.push_back(y.closeBal.toString());
        EXPECT_EQ(closings, c.closings);
        expectRecalculated(id);

        // The same account again, ready for the next number.
        EXPECT_EQ(f->account(), id);
        EXPECT_EQ(box("txtAcntNum").toStdString(), acntNo);
        EXPECT_TRUE(child<QLineEdit>(f, "txtAcntNum")->hasFocus());
        EXPECT_EQ(money("mhrTotAmt"), mdRs(c.balance));
        EXPECT_EQ(money("mhrAmount"), dao::Currency());
        EXPECT_EQ(money("MhrTotDepAmt"), dao::Currency());
        EXPECT_EQ(money("mhrPaltAmt"), dao::Currency());
        EXPECT_EQ(date("mhdDepDate"), dmy(c.date));
        EXPECT_EQ(box("qdbDeposit"), "Cash");
        EXPECT_EQ(box("txtBankName"), "");
    }
}

// Dated before the latest year: posted back-dated, the later years worked
// again, no fee.
TEST_F(MultiDepositTest, ADepositBeforeTheLatestYearIsPostedBackDated)
{
    passedWith1000(50, "B50");
    post(50, "10/06/2014", "2000");  // years up to 2014-2015
    open();
    number("B50");
    type(f, "mhdDepDate", "15/07/2012");
    type(f, "mhrAmount", "700");
    EXPECT_EQ(money("mhrPaltAmt"), dao::Currency());
    EXPECT_EQ(money("mhrBackAmt"), dao::Currency());
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u);
    const PPFTransaction t = lastDeposit(50);
    EXPECT_EQ(t.tranDate, dmy("15/07/2012"));
    EXPECT_EQ(t.tranAmt, mdRs("700"));
    EXPECT_EQ(t.pnltAmt, dao::Currency());
    std::vector<std::string> deposits;
    for (const PPFYear& y : PPFYear::ofAccount(gdbPos, 50)) deposits.push_back(y.depoAmt.toString());
    EXPECT_EQ(deposits.front(), "1700") << "2012-2013 holds it";
    expectRecalculated(50);
}

TEST_F(MultiDepositTest, EachRefusalShowsItsMessageWritesNothingAndShowsTheAccountAfresh)
{
    passedWith1000(30, "D30");
    passedWith1000(31, "M31");
    gdbPos.execute("UPDATE PPF_Main SET Acnt_Status = 3 WHERE PPF_Idno = 31");
    passedWith1000(34, "T34");  // twelve deposits already in 2012-2013
    gdbPos.execute("UPDATE PPF_FinYr SET Depo_Cnt = 12 WHERE PPF_Idno = 34");

    struct Case {
        const char* acntNo;
        const char* date;
        const char* amount;
        const char* message;
        bool question;  // answered No
    };
    const std::vector<Case> cases{
        // Found and shown like any other; only OK refuses it.
        {"M31", "10/06/2012", "500", "Can't Deposit, Status : Matured", false},
        {"D30", "10/06/2012", "0", "Deposit amount can't be 0", false},
        {"D30", "10/06/2012", "1002", "Amount should be multiple of 5", false},
        {"D30", "31/03/2012", "500", "The deposit date can't be before the pass date, 01/04/2012", false},
        {"D30", "10/06/2012", "100000", "Deposit Amount is exceeding 1,00,000...Still continue?", true},
        {"T34", "10/06/2012", "500", "Deposit count is exceeding 12...Still continue?", true},
        {"D30", "01/04/2028", "500", "Deposit after maturity date, Extension required", true},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const std::vector<std::string> before = files();
        number(c.acntNo);
        ASSERT_NE(f->account(), 0);
        masters::testing::chooseAfresh(f, "qdbDeposit", "Cheque");
        type(f, "txtChallanNo", "C-9");
        // Typed without leaving the boxes: OK alone checks.
        child<QPushButton>(f, "cmdOk")->setFocus();
        child<widgets::DateBox>(f, "mhdDepDate")->setDate(dmy(c.date));
        child<widgets::RealBox>(f, "mhrAmount")->setCurrency(mdRs(c.amount));
        answers.clear();
        if (c.question) answers.no();
        click(f, "cmdOk");
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, c.message);
        EXPECT_EQ(files(), before);
        // Read again: the last deposit's date, cash, the challan gone, the amount kept.
        EXPECT_EQ(date("mhdDepDate"), dmy("01/04/2012"));
        EXPECT_EQ(box("qdbDeposit"), "Cash");
        EXPECT_EQ(box("txtChallanNo"), "");
        EXPECT_EQ(money("mhrAmount"), mdRs(c.amount));
        EXPECT_EQ(box("txtAcntNum").toStdString(), c.acntNo);
    }
}

// Deposit By holding text that names no mode of the list is no mode: OK
// refuses it and writes nothing; the account is shown afresh, in cash.
TEST_F(MultiDepositTest, ADepositByThatIsNoListedModeIsRefused)
{
    passedWith1000(30, "D30");
    open();
    for (const QString& typed : {QString("500"), QString()}) {
        SCOPED_TRACE(typed.toStdString());
        const std::vector<std::string> before = files();
        number("D30");
        ASSERT_NE(f->account(), 0);
        type(f, "mhdDepDate", "10/06/2012");
        type(f, "mhrAmount", "100");
        type(f, "qdbDeposit", typed);
        answers.clear();
        click(f, "cmdOk");
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "Please enter the mode of payment");
        EXPECT_EQ(files(), before);
        EXPECT_EQ(box("qdbDeposit"), "Cash");
    }
}

TEST_F(MultiDepositTest, ZoomOpensThePassBookOnlyWithABalanceAndTheMenuOpensTheWindow)
{
    passedWith1000(30, "D30");
    addAccount(60, 8, "05/05/2024", "N60");  // nothing deposited: no balance yet
    gdbPos.execute("DELETE FROM PPF_Tran WHERE PPF_Idno = 60");
    registerForms();
    auto views = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmVPPFAccountStautus" && w->isVisible()) ++n;
        return n;
    };
    open();
    number("N60");
    ASSERT_EQ(f->account(), 60);
    click(f, "cmdZoom");
    EXPECT_EQ(views(), 0);
    number("D30");
    click(f, "cmdZoom");
    click(f, "cmdZoom");
    EXPECT_EQ(views(), 2) << "a further view at each press";
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmVPPFAccountStautus") delete w;

    const auto& table = shell::menuTable();
    const auto entry =
        std::find_if(table.begin(), table.end(), [](const shell::MenuEntry& e) { return e.target == "frmPPFMultiDepo"; });
    ASSERT_NE(entry, table.end());
    ASSERT_TRUE(shell::openForm(entry->target, entry->call));
    QApplication::processEvents();
    int shown = 0;
    for (QWidget* w : QApplication::allWidgets())
        if (qobject_cast<frmPPFMultiDepo*>(w)) ++shown;
    EXPECT_EQ(shown, 2) << "the menu's, beside the test's own";
}

// Tab (and Enter) from the number: the challan, the date, the deposit, the
// mode, OK, then the instrument's boxes while it is one.
TEST_F(MultiDepositTest, TabRunsFromTheNumberToOkThenTheInstrument)
{
    passedWith1000(30, "D30");
    open();
    number("D30");
    masters::testing::chooseAfresh(f, "qdbDeposit", "Cheque");
    child<QLineEdit>(f, "txtAcntNum")->setFocus();
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), i % 2 ? Qt::Key_Return : Qt::Key_Tab);
        seen.push_back(QApplication::focusWidget()->objectName().toStdString());
    }
    // Leaving the number looked the account up again: back to cash, the instrument greyed and passed over.
    EXPECT_EQ(seen, (std::vector<std::string>{"txtChallanNo", "mhdDepDate", "mhrAmount", "qdbDeposit", "cmdOk"}));
    masters::testing::chooseAfresh(f, "qdbDeposit", "Cheque");  // the cursor goes to the bank's name
    ASSERT_EQ(QApplication::focusWidget()->objectName(), "txtBankName");
    seen.clear();
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen.push_back(QApplication::focusWidget()->objectName().toStdString());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"qdbBankCode", "mhdChequeDate", "txtChequeNo"}));
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(MultiDepositTest, CancelAsksOnlyOnceSomethingWasTyped)
{
    passedWith1000(30, "D30");
    open();
    number("D30");
    click(f, "cmdCancel");
    EXPECT_FALSE(f->isVisible()) << "nothing typed: closed at once";
    EXPECT_EQ(answers.count(), 0u);
    delete f;
    open();
    number("D30");
    type(f, "mhrAmount", "500");
    answers.no();
    click(f, "cmdCancel");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Quit Y/N");
    EXPECT_TRUE(f->isVisible());
}

}  // namespace
}  // namespace kd::schemes::ppf::testing
