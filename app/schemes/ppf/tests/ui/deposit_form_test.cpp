// The PPF deposit window driven headless: deposits on time, late with the
// default fees and back payment, over the yearly ceiling, back-dated by the
// date in the box at OK; after each the ledger is what a recalculation makes
// of it, and each refusal shows its message and writes nothing.
#include "ppf_ui_fixture.h"
#include "ppf_ledger_figures.h"

#include <ppf/deposit_form.h>
#include <ppf/engine.h>
#include <ppf/records.h>

#include <kd/data/rules_codes.h>
#include <shell/agency_state.h>
#include <shell/menus.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace kd::schemes::ppf::testing {
namespace {

// Seeds accounts through the posting engine, drives the deposit window over them box by box, and
// compares what it shows, asks and stores. A typed box keeps the focus, so its check runs when the
// next box or button takes over; tests that want OK alone to check focus the button first and set
// the values directly. Answers to questions must be queued before the step that asks, and message
// counts run from the last answers.clear(). Postings are read back from the database, and several
// are compared with a full recalculation. Amounts are written as text that must parse, since the
// result is dereferenced unchecked.
dao::Currency depoRs(const std::string& text) { return *dao::Currency::parse(text); }

// Gives each test one client, a flat 8 per cent and helpers to seed, open and read back. Accounts
// made by passedWith1000 share pass date, first deposit and maturity, so the worked figures in the
// tests start from the same 1000.
class DepositFormTest : public PPFWindowTest {
protected:
    void SetUp() override
    {
        PPFWindowTest::SetUp();
        if (HasFatalFailure()) return;
        createRatesTables();
        addPPFRate(dmy("01/04/2000"), 8);
        // The current financial year, given by its last day. Years before 2024 - 2025 count as
        // ended, which is why their interest enters the total shown for an account.
        gdFinYearC = dmy("31/03/2025");
        addClient(7, "Asha Rao");
    }

    // Passed on 01/04/2012 with 1000 (its first year from the engine),
    // maturing 31/03/2028 at Mall Road.
    static void passedWith1000(int id, const std::string& acntNo)
    {
        addAccount(id, 7, "01/04/2012", acntNo, "01/04/2012", "31/03/2028");
        gdbPos.execute("DELETE FROM PPF_Tran WHERE PPF_Idno = ?", dao::opt::None, {id});
        // The use count and total are zeroed along with the transactions, so the engine's posting
        // of the 1000 builds them from nothing and the window's figures can be worked out by hand.
        gdbPos.execute("UPDATE PPF_Main SET NoOf_Use = 0, Tot_Amt = 0 WHERE PPF_Idno = ?", dao::opt::None, {id});
        post(id, "01/04/2012", "1000");
    }
    // Goes straight to the engine, past the window's questions and fee defaults: the penalty and
    // back payment are whatever the caller gives, nothing unless stated.
    static std::int32_t post(int id, const std::string& date, const std::string& amount,
                             const std::string& penalty = "0", const std::string& back = "0")
    {
        PPFTranRecord r;
        r.type = data::rules::PPFTranType::Deposit;
        r.ppfId = id;
        r.date = dmy(date);
        r.amount = depoRs(amount);
        r.penalty = depoRs(penalty);
        r.backPay = depoRs(back);
        return PostPPFTran(r);
    }
    // The window belongs to the caller. It is made the active one because focus changes, on which
    // the box checks depend, need an active window.
    frmPPFAccount* open()
    {
        auto* f = new frmPPFAccount;
        f->show();
        QApplication::setActiveWindow(f);
        return f;
    }
    static QString box(QWidget* f, const char* name) { return child<QLineEdit>(f, name)->text(); }
    // Compares the amount held by the box rather than its text, so grouping and decimals do not
    // matter.
    static dao::Currency money(QWidget* f, const char* name) { return child<widgets::RealBox>(f, name)->currency(); }
    static PPFTransaction lastDeposit(int id)
    {
        PPFTransaction last;
        // Picks the highest id, not the latest date, so a back-dated deposit is found as the one
        // just posted. With no deposit at all a default record comes back.
        for (const PPFTransaction& t : PPFTransaction::ofAccount(gdbPos, id))
            if (t.tranType == data::rules::PPFTranType::Deposit && t.tranId > last.tranId) last = t;
        return last;
    }
    // The ledger as posted equals the ledger recalculated from its first year.
    static void expectRecalculated(int id)
    {
        const std::vector<std::string> posted = ledgerFigures(id, gdbPos);
        // Starts from the fixed date on which passedWith1000 passes its accounts, so it suits
        // those accounts only. The ledger is rewritten on the way, so the posted figures are read
        // first.
        ReCalcPPFAcnt(id, dmy("01/04/2012"), gdbPos, gdbRates);
        EXPECT_EQ(ledgerFigures(id, gdbPos), posted) << "recalculated";
    }
};

TEST_F(DepositFormTest, ChoosingAnAccountShowsItsFiguresAndTheLastDepositsDate)
{
    passedWith1000(30, "D30");
    post(30, "20/05/2012", "500");
    frmPPFAccount* f = open();
    EXPECT_EQ(f->windowTitle(), "PPF Deposit");
    EXPECT_TRUE(f->grid()->isColumnHidden(0));
    // OK stays disabled until an account has been chosen from the list.
    EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled());
    zoomInto(f, "D30");
    EXPECT_EQ(box(f, "txtAcntNo"), "D30");
    EXPECT_EQ(box(f, "txtBranch"), "Mall Road");
    EXPECT_EQ(child<widgets::DateBox>(f, "mhdAcSDate")->date(), dmy("01/04/2012"));
    EXPECT_EQ(child<widgets::DateBox>(f, "mhdMatDate")->date(), dmy("31/03/2028"));
    EXPECT_EQ(box(f, "txtCFYear"), "2012 - 2013");
    EXPECT_EQ(child<widgets::IntBox>(f, "mhiNoofDeposit")->value(), 2);
    // The two deposits without interest. The total after it adds 1000 at 8 per cent for the year,
    // 80, and 500 for the ten months from June, 33.33: together 113 in whole rupees.
    EXPECT_EQ(money(f, "mhrCurrAmt"), depoRs("1500"));
    // 2012-2013 ended before the current year: 1000 from April and 500 from
    // June at 8 per cent earn 113.
    EXPECT_EQ(money(f, "mhrTotAmt"), depoRs("1613"));
    // The date box starts from the last deposit's date, not from today, and the mode from 2, which
    // is Cash; in cash the cheque number is closed.
    EXPECT_EQ(child<widgets::DateBox>(f, "mhdDepDate")->date(), dmy("20/05/2012"));
    EXPECT_EQ(child<widgets::QDBCombo>(f, "qdbDeposit")->Value().toLong(), 2);
    EXPECT_FALSE(child<QLineEdit>(f, "txtChequeNo")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(f, "cmdOk")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(f, "cmdBack")->isEnabled());
    EXPECT_EQ(box(f, "txtAcntNum"), "D30");
    EXPECT_FALSE(child<QLineEdit>(f, "txtAcntNum")->isEnabled());
    EXPECT_EQ(box(f, "qdbSubscriber"), "Asha Rao");
    EXPECT_FALSE(child<QLineEdit>(f, "qdbSubscriber")->isEnabled());

    masters::testing::chooseAfresh(f, "qdbDeposit", "Demand Draft");
    EXPECT_EQ(child<QLabel>(f, "lblCheNo")->text(), "DD NO.");
    EXPECT_EQ(child<QLabel>(f, "lblChequeDate")->text(), "DD Date");
    EXPECT_EQ(child<widgets::DateBox>(f, "mhdChequeDate")->date(), dmy("20/05/2012")) << "the deposit date";

    // Back returns to the list and undoes what choosing the account did: the account's boxes empty
    // and the subscriber can be chosen again.
    click(f, "cmdBack");
    EXPECT_FALSE(f->inDetail());
    EXPECT_EQ(listed(f, 2), std::vector<std::string>{"D30"});
    EXPECT_FALSE(child<QPushButton>(f, "cmdBack")->isEnabled());
    EXPECT_EQ(box(f, "txtAcntNo"), "");
    EXPECT_EQ(box(f, "txtAcntNum"), "");
    EXPECT_TRUE(child<QLineEdit>(f, "qdbSubscriber")->isEnabled());
}

TEST_F(DepositFormTest, AfterOkAnotherSubscriberShowsHisFirstAccountAtOnce)
{
    addClient(8, "Bela Das");
    passedWith1000(30, "D30");
    addAccount(50, 8, "01/04/2013", "B50", "01/04/2013", "31/03/2029");
    frmPPFAccount* f = open();
    zoomInto(f, "D30");
    // With the focus on OK beforehand, setting the boxes runs no leaving checks, so the click has
    // to take both values as they stand.
    child<QPushButton>(f, "cmdOk")->setFocus();
    child<widgets::RealBox>(f, "mhrAmount")->setCurrency(depoRs("500"));
    child<widgets::DateBox>(f, "mhdDepDate")->setDate(dmy("10/06/2012"));
    click(f, "cmdOk");
    ASSERT_EQ(lastDeposit(30).tranAmt, depoRs("500"));
    // The search boxes are cleared for the next choice while the figures below still belong to
    // D30.
    EXPECT_EQ(box(f, "txtAcntNo"), "");
    EXPECT_EQ(box(f, "txtAcntNum"), "");
    EXPECT_EQ(money(f, "mhrCurrAmt"), depoRs("1500")) << "the account shown afresh";
    ASSERT_TRUE(child<QLineEdit>(f, "qdbSubscriber")->isEnabled());
    masters::testing::chooseAfresh(f, "qdbSubscriber", "Bela Das");
    // Leaving the subscriber box is enough to open his first account; no row of the list is
    // chosen.
    QTest::keyClick(child<QLineEdit>(f, "qdbSubscriber"), Qt::Key_Tab);
    EXPECT_TRUE(f->inDetail());
    EXPECT_EQ(f->account(), 50);
    EXPECT_EQ(box(f, "txtAcntNo"), "B50");
}

// 8 per cent throughout. Each deposit into its own account passed on
// 01/04/2012 with 1000.
TEST_F(DepositFormTest, DepositsOnTimeLateAndOverTheCeiling)
{
    struct Case {
        const char* what;
        const char* date;
        const char* amount;
        const char* penalty;  // shown once the date is left
        const char* back;
        const char* total;
        const char* yearText;
        const char* stored;     // Tran_Amt
        const char* over;       // NonIntBar_Amt
        const char* storedFee;  // Pnlt_Amt
        std::vector<std::string> closings;  // each year's Close_Bal
        bool asksCeiling;
    };
    // On time, 1000 earns 80 and 500 from July earns 30: 1610. Late, 2013-2014 closes at 1080 +
    // 86.40 + 500 = 1666 and the next year at 1666 + 2000 + 133.28 + 120 = 3919. Over the ceiling,
    // 1000 + 99500 passes 1,00,000 by 500, so 99000 is stored and closes at 1000 + 99000 + 80 +
    // 5940 = 106020, the 500 kept apart.
    const std::vector<Case> cases{
        {"on time", "10/06/2012", "500", "0", "0", "500", "2012 - 2013", "500", "0", "0", {"1610"}, false},
        // 2013-2014 missed: closed on the minimum it was paid back.
        {"late, 2013-2014 missed", "10/06/2014", "2000", "50", "500", "2550", "2014 - 2015", "2500", "0", "50",
         {"1080", "1666", "3919"}, false},
        // The ceiling of 2012-2013 is 1,00,000: 500 of it earns nothing.
        {"over the ceiling", "10/06/2012", "99500", "0", "0", "99500", "2012 - 2013", "99000", "500", "0",
         {"106020"}, true},
    };
    int id = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has an account of its own, so no deposit of an earlier case enters its
        // closings or its ceiling.
        const std::string acntNo = "L" + std::to_string(++id);
        passedWith1000(id, acntNo);
        frmPPFAccount* f = open();
        zoomInto(f, acntNo);
        answers.clear();
        // The date goes first: moving on to the amount leaves the date box, and that fills the
        // year, the fee and the back payment read below.
        type(f, "mhdDepDate", c.date);
        type(f, "mhrAmount", c.amount);
        EXPECT_EQ(box(f, "txtCFYear"), c.yearText);
        EXPECT_EQ(money(f, "mhrPaltAmt"), depoRs(c.penalty));
        EXPECT_EQ(money(f, "mhrBackAmt"), depoRs(c.back));
        // Queued in time although the amount is already typed: its box is left only when the click
        // moves the focus.
        if (c.asksCeiling) answers.yes().yes();  // on leaving the amount, and at OK
        click(f, "cmdOk");
        EXPECT_EQ(money(f, "MhrTotDepAmt"), dao::Currency()) << "reset for the next deposit";
        if (c.asksCeiling) {
            ASSERT_EQ(answers.count(), 2u);
            EXPECT_EQ(answers.last().text, "Deposit Amount is exceeding 1,00,000...Still continue?");
            EXPECT_EQ(answers.last().title, "Deposit Amount in Current Financial Year");
        } else {
            EXPECT_EQ(answers.count(), 0u);
        }

        const PPFTransaction t = lastDeposit(id);
        EXPECT_EQ(t.tranDate, dmy(c.date));
        // The stored amount includes the back payment but not the fee: 2000 + 500 = 2500 for the
        // late case, with 50 held separately.
        EXPECT_EQ(t.tranAmt, depoRs(c.stored));
        EXPECT_EQ(t.nonIntBarAmt, depoRs(c.over));
        EXPECT_EQ(t.pnltAmt, depoRs(c.storedFee));
        std::vector<std::string> closings;
        for (const PPFYear& y : PPFYear::ofAccount(gdbPos, id)) closings.push_back(y.closeBal.toString());
        EXPECT_EQ(closings, c.closings);
        expectRecalculated(id);

        // Still on the account, showing what the deposit made of it.
        EXPECT_TRUE(f->inDetail());
        EXPECT_EQ(money(f, "mhrAmount"), dao::Currency());
        // The date stays at that of the deposit just posted, while the amount is emptied.
        EXPECT_EQ(child<widgets::DateBox>(f, "mhdDepDate")->date(), dmy(c.date));
        EXPECT_EQ(box(f, "txtCFYear"), c.yearText);
        delete f;
    }
}

TEST_F(DepositFormTest, TheTotalIsTheDepositWithItsFeesAndBackPayment)
{
    passedWith1000(30, "D30");
    frmPPFAccount* f = open();
    zoomInto(f, "D30");
    type(f, "mhdDepDate", "10/06/2015");  // 2013-2014 and 2014-2015 missed
    type(f, "mhrAmount", "1500");
    type(f, "txtChallanNo", " C-77 ");
    // The count and amount follow the year of the typed date, 2015 - 2016, which has no deposit
    // yet, not the year of the last one.
    EXPECT_EQ(child<widgets::IntBox>(f, "mhiNoofDeposit")->value(), 0);
    EXPECT_EQ(money(f, "mhrCurrAmt"), dao::Currency());
    // Each missed year costs a fee of 50 and a back payment of 500, so two years give 100 and
    // 1000, and the total is 1500 + 100 + 1000 = 2600.
    EXPECT_EQ(money(f, "mhrPaltAmt"), depoRs("100"));
    EXPECT_EQ(money(f, "mhrBackAmt"), depoRs("1000"));
    EXPECT_EQ(money(f, "MhrTotDepAmt"), depoRs("2600"));
    click(f, "cmdOk");
    const PPFTransaction t = lastDeposit(30);
    EXPECT_EQ(t.tranAmt, depoRs("2500"));
    EXPECT_EQ(t.pnltAmt, depoRs("100"));
    // The spaces typed around the challan number are trimmed before it is stored.
    EXPECT_EQ(t.chlnNo, "C-77");
    std::vector<int> fees;
    for (const PPFYear& y : PPFYear::ofAccount(gdbPos, 30)) fees.push_back(y.pnltAmt);
    // The fee is recorded against the missed years, 50 each, and not against 2015 - 2016 in which
    // it was paid.
    EXPECT_EQ(fees, (std::vector<int>{0, 50, 50, 0}));
    expectRecalculated(30);
}

TEST_F(DepositFormTest, TheDateInTheBoxAtOkDecidesABackDatedPosting)
{
    passedWith1000(30, "D30");
    // Leaves three years on the ledger, 2012 - 2013 to 2014 - 2015, with the missed middle one
    // already paid for.
    post(30, "10/06/2014", "2000", "50", "500");
    frmPPFAccount* f = open();
    zoomInto(f, "D30");
    type(f, "mhdDepDate", "10/06/2015");
    type(f, "mhrAmount", "300");
    EXPECT_EQ(money(f, "mhrPaltAmt"), dao::Currency()) << "2014-2015 had its minimum";
    // The date changed without leaving the box: OK takes it as it stands.
    child<QPushButton>(f, "cmdOk")->setFocus();
    // 05/05/2013 falls in a year already on the ledger. Had OK posted under the date typed
    // earlier, 10/06/2015, a fourth year would have appeared.
    child<widgets::DateBox>(f, "mhdDepDate")->setDate(dmy("05/05/2013"));
    answers.clear();
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u);
    const PPFTransaction t = lastDeposit(30);
    EXPECT_EQ(t.tranDate, dmy("05/05/2013"));
    EXPECT_EQ(t.tranAmt, depoRs("300"));
    EXPECT_EQ(t.pnltAmt, dao::Currency()) << "no fees back-dated";
    EXPECT_EQ(PPFYear::ofAccount(gdbPos, 30).size(), 3u) << "no year added";
    expectRecalculated(30);
}

TEST_F(DepositFormTest, EachRefusalShowsItsMessageAndWritesNothing)
{
    passedWith1000(30, "D30");
    passedWith1000(31, "M31");
    // The status is changed in the table after the deposit is posted, so M31 and N32 have ordinary
    // ledgers and differ from D30 in the status alone.
    gdbPos.execute("UPDATE PPF_Main SET Acnt_Status = 3 WHERE PPF_Idno = 31");
    passedWith1000(32, "N32");
    gdbPos.execute("UPDATE PPF_Main SET Acnt_Status = 0 WHERE PPF_Idno = 32");
    passedWith1000(33, "W33");  // extended once without deposits: first maturity 31/03/2028
    gdbPos.execute("UPDATE PPF_Main SET Mat_Date = ?, Noof_Extn = 1, Ext_Type = '1W/' WHERE PPF_Idno = 33",
                   dao::opt::None, {dmy("31/03/2033")});
    passedWith1000(34, "T34");  // twelve deposits already in 2012-2013
    // Only the counter is raised. The window judges by it, so twelve real deposits are not needed.
    gdbPos.execute("UPDATE PPF_FinYr SET Depo_Cnt = 12 WHERE PPF_Idno = 34");

    struct Case {
        const char* acntNo;
        const char* date;
        const char* amount;
        const char* message;
        const char* title;  // "" : the program's
        bool question;      // answered No
    };
    // Several cases sit right at a limit: 31/03/2012 is the day before the pass date and
    // 01/04/2028 the day after maturity. 100000 on top of the first 1000 makes 101000, above the
    // ceiling. For W33, 10/06/2029 lies before the extended maturity but after the first one, so
    // the extension is what refuses it.
    const std::vector<Case> cases{
        {"M31", "10/06/2012", "500", "Can't Deposit, Status : Matured", "", false},
        {"N32", "10/06/2012", "500", "Can't Deposit, Status : Not Passed", "", false},
        {"D30", "10/06/2012", "0", "Deposit amount can't be 0", "", false},
        {"D30", "10/06/2012", "1002", "Amount should be multiple of 5", "VELTRA", false},
        {"D30", "31/03/2012", "500", "The deposit date can't be before the pass date, 01/04/2012", "", false},
        {"D30", "", "500", "Please enter Valid Date", "", false},
        {"D30", "10/06/2012", "100000", "Deposit Amount is exceeding 1,00,000...Still continue?",
         "Deposit Amount in Current Financial Year", true},
        {"T34", "10/06/2012", "500", "Deposit count is exceeding 12...Still continue?",
         "Deposit Count in Current Financial Year", true},
        {"D30", "01/04/2028", "500", "Deposit after maturity date, Extension required", "Extension of a/c required", true},
        {"W33", "10/06/2029", "500", "The account is extended without deposits...Deposit not allowed", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const std::vector<std::string> before = files();
        frmPPFAccount* f = open();
        zoomInto(f, c.acntNo);
        // Typed without leaving the boxes: OK alone checks.
        child<QPushButton>(f, "cmdOk")->setFocus();
        // An empty date in the table becomes a box without a date, not a date that fails to parse.
        child<widgets::DateBox>(f, "mhdDepDate")->setDate(*c.date ? std::optional(dmy(c.date)) : std::nullopt);
        child<widgets::RealBox>(f, "mhrAmount")->setCurrency(depoRs(c.amount));
        answers.clear();
        // Only the questions need an answer; No must then have the same effect as a plain refusal.
        if (c.question) answers.no();
        click(f, "cmdOk");
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, c.message);
        if (*c.title) { EXPECT_EQ(answers.last().title, c.title); }
        // Compared after the click, against a snapshot made before the window opened.
        EXPECT_EQ(files(), before);
        EXPECT_TRUE(f->inDetail()) << "the window stays on the account";
        delete f;
    }

    // Yes to the twelfth deposit's question posts the thirteenth.
    frmPPFAccount* f = open();
    // The refused cases left T34 at twelve, so the same account serves here.
    zoomInto(f, "T34");
    type(f, "mhdDepDate", "10/06/2012");
    answers.clear();
    answers.yes().yes();  // leaving the date, and at OK
    type(f, "mhrAmount", "500");
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 2u);
    EXPECT_EQ(lastDeposit(34).tranDate, dmy("10/06/2012"));
    // The count shown is the stored 12 plus this deposit, not the number of transactions, of which
    // the account has two.
    EXPECT_EQ(child<widgets::IntBox>(f, "mhiNoofDeposit")->value(), 13);
}

// 77 is refused on leaving the amount: the focus comes back to it with the
// text selected, so what is typed next mends the amount and never lands in
// Deposit By.
TEST_F(DepositFormTest, ARefusedAmountKeepsTheFocusForWhatIsTypedNext)
{
    passedWith1000(30, "D30");
    frmPPFAccount* f = open();
    zoomInto(f, "D30");
    type(f, "mhdDepDate", "10/06/2012");
    type(f, "mhrAmount", "77");
    answers.clear();
    child<QWidget>(f, "qdbDeposit")->setFocus();
    // Lets pending events run before the focus is read, so the window has had its chance to bring
    // it back.
    QApplication::processEvents();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Amount should be multiple of 5");
    ASSERT_EQ(QApplication::focusWidget(), child<QWidget>(f, "mhrAmount"));
    // Typed to whichever widget holds the focus. 500 rather than 77500 shows that the refused text
    // was selected and so replaced.
    QTest::keyClicks(QApplication::focusWidget(), "500");
    EXPECT_EQ(money(f, "mhrAmount"), depoRs("500"));
    // Had the focus stayed in Deposit By, the digits would have ended up there.
    EXPECT_EQ(box(f, "qdbDeposit"), "Cash");
    // A good amount lets the focus go on.
    answers.clear();
    child<QWidget>(f, "qdbDeposit")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(f, "qdbDeposit"));
    click(f, "cmdOk");
    EXPECT_EQ(lastDeposit(30).tranAmt, depoRs("500"));
    EXPECT_EQ(lastDeposit(30).depoBy, 2);
    delete f;
}

// Deposit By holding text that names no mode of the list (or nothing) is
// no mode: OK refuses it, writes nothing and sends the focus back to it.
TEST_F(DepositFormTest, ADepositByThatIsNoListedModeIsRefused)
{
    passedWith1000(30, "D30");
    // A number, the beginning of a listed mode and an empty box. "Cas" shows that a partial match
    // is not completed to Cash.
    for (const QString& typed : {QString("500"), QString("Cas"), QString()}) {
        SCOPED_TRACE(typed.toStdString());
        const std::vector<std::string> before = files();
        frmPPFAccount* f = open();
        zoomInto(f, "D30");
        type(f, "mhdDepDate", "10/06/2012");
        type(f, "mhrAmount", "100");
        type(f, "qdbDeposit", typed);
        // Messages from typing are dropped, so the one counted below comes from OK.
        answers.clear();
        click(f, "cmdOk");
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "Please enter the mode of payment");
        EXPECT_EQ(answers.last().title, "VELTRA");
        EXPECT_EQ(files(), before);
        EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(f, "qdbDeposit"));
        delete f;
    }
    // A mode of the list posts.
    frmPPFAccount* f = open();
    zoomInto(f, "D30");
    type(f, "mhdDepDate", "10/06/2012");
    type(f, "mhrAmount", "100");
    // The counterpart of the refusals: the full name typed by hand, not picked from the list, is
    // accepted and stored as mode 2.
    type(f, "qdbDeposit", "Cash");
    answers.clear();
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    EXPECT_EQ(lastDeposit(30).tranAmt, depoRs("100"));
    EXPECT_EQ(lastDeposit(30).depoBy, 2);
    delete f;
}

// Today is 15/06/2024. A deposit dated after it asks before anything is
// posted: No keeps the window on the account with nothing written, Yes
// posts it; today itself posts unasked.
TEST_F(DepositFormTest, ADepositDatedAfterTodayAsksFirst)
{
    struct Case {
        const char* date;
        bool asks;
        int answer;  // to the question
        bool posted;
    };
    // 16/06/2024 is the first date that asks and 15/06/2024 the last that does not. All four lie
    // before the account's maturity in 2028, so no extension question mixes in.
    const std::vector<Case> cases{
        {"03/07/2024", true, widgets::msgbox::No, false},  // 18 days ahead
        {"16/06/2024", true, widgets::msgbox::Yes, true},
        {"15/06/2024", false, 0, true},
        {"14/06/2024", false, 0, true},
    };
    int id = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        const std::string acntNo = "F" + std::to_string(++id);
        passedWith1000(id, acntNo);
        // The seeded deposit's id. Comparing ids afterwards tells a new posting from the old one
        // without relying on dates or amounts.
        const std::int32_t before = lastDeposit(id).tranId;
        frmPPFAccount* f = open();
        zoomInto(f, acntNo);
        child<QPushButton>(f, "cmdOk")->setFocus();
        child<widgets::DateBox>(f, "mhdDepDate")->setDate(dmy(c.date));
        child<widgets::RealBox>(f, "mhrAmount")->setCurrency(depoRs("500"));
        answers.clear();
        // An answer is queued only where a question is due; the count below then shows that the
        // other cases asked nothing.
        if (c.asks) answers.answer(c.answer);
        click(f, "cmdOk");
        if (c.asks) {
            ASSERT_EQ(answers.count(), 1u);
            EXPECT_EQ(answers.last().text, "The date " + std::string(c.date) +
                                               " is after today, 15/06/2024. Post it all the same?");
        } else {
            EXPECT_EQ(answers.count(), 0u);
        }
        const PPFTransaction last = lastDeposit(id);
        if (c.posted) {
            EXPECT_NE(last.tranId, before);
            EXPECT_EQ(last.tranDate, dmy(c.date));
        } else {
            EXPECT_EQ(last.tranId, before);
            EXPECT_TRUE(f->inDetail()) << "the window stays on the account";
        }
        delete f;
    }
}

TEST_F(DepositFormTest, TheInstrumentIsPostedWithTheDepositAndCashDropsIt)
{
    // The bank must be on file for its code to be chosen and to bring its name and number into the
    // deposit.
    gdbCommon.execute("INSERT INTO BANK_MAST (Bank_Sno, Bank_Code, Bank_Name) VALUES (5, 'SBI', 'State Bank')");
    passedWith1000(30, "D30");
    frmPPFAccount* f = open();
    zoomInto(f, "D30");
    type(f, "mhdDepDate", "10/06/2012");
    type(f, "mhrAmount", "500");
    masters::testing::chooseAfresh(f, "qdbDeposit", "Cheque");
    // The instrument's date is proposed from the deposit date and is stored below without being
    // typed.
    EXPECT_EQ(child<widgets::DateBox>(f, "mhdChequeDate")->date(), dmy("10/06/2012")) << "the deposit date";
    type(f, "txtChequeNo", "445566");
    masters::testing::chooseAfresh(f, "qdbBankCode", "SBI");
    EXPECT_EQ(box(f, "txtBankName"), "State Bank");
    type(f, "txtChallanNo", "");
    click(f, "cmdOk");
    PPFTransaction t = lastDeposit(30);
    EXPECT_EQ(t.depoBy, 3);
    // value_or gives a missing value a text of its own, so a null cannot pass for an empty string.
    EXPECT_EQ(t.chkNo.value_or("<null>"), "445566");
    EXPECT_EQ(t.chkBank.value_or("<null>"), "State Bank");
    EXPECT_EQ(t.bankSno, 5);
    EXPECT_EQ(t.chkDate, dmy("10/06/2012"));
    EXPECT_EQ(t.chkAmt, depoRs("500"));
    // The next deposit starts in cash again, the instrument's boxes empty.
    EXPECT_EQ(child<widgets::QDBCombo>(f, "qdbDeposit")->Value().toLong(), 2);
    EXPECT_EQ(box(f, "txtChequeNo"), "");
    EXPECT_FALSE(child<QLineEdit>(f, "txtBankName")->isEnabled());

    // Typed, then cash chosen: nothing of the instrument is posted.
    type(f, "mhdDepDate", "20/06/2012");
    type(f, "mhrAmount", "700");
    masters::testing::chooseAfresh(f, "qdbDeposit", "Demand Draft");
    // The bank name is typed by hand this time, without a code, so there is something to lose when
    // the mode goes back to Cash.
    type(f, "txtBankName", "Canara");
    masters::testing::chooseAfresh(f, "qdbDeposit", "Cash");
    click(f, "cmdOk");
    t = lastDeposit(30);
    EXPECT_EQ(t.tranAmt, depoRs("700"));
    EXPECT_EQ(t.depoBy, 2);
    // Zero and null rather than leftovers, either from the draft just typed or from the cheque
    // posted before it.
    EXPECT_EQ(t.bankSno, 0);
    EXPECT_FALSE(t.chkBank.has_value());
    EXPECT_EQ(t.chkAmt, dao::Currency());
}

TEST_F(DepositFormTest, YesAfterMaturityOpensTheExtensionOnTheAccount)
{
    passedWith1000(30, "D30");
    std::vector<std::string> opened;
    // Stands in for the extension form and notes each call as its method and first argument, so
    // that "Menu 30" proves the account's id was handed over.
    shell::registerForm("frmPPFExtn", [&opened](const shell::FormCall& c) {
        opened.push_back(c.method + " " + (c.args.empty() ? std::string() : std::to_string(c.args[0].toLong())));
    });
    frmPPFAccount* f = open();
    zoomInto(f, "D30");
    const std::vector<std::string> before = files();
    answers.clear();
    // Queued before the date is typed, because moving on to the amount leaves the date box and
    // brings the question without OK.
    answers.yes();
    type(f, "mhdDepDate", "01/04/2028");
    type(f, "mhrAmount", "500");
    // Comes before the assertions: a fatal one would leave the test with the handler still
    // registered, holding a reference to the local vector.
    shell::unregisterForm("frmPPFExtn");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Deposit after maturity date, Extension required");
    EXPECT_EQ(opened, std::vector<std::string>{"Menu 30"});
    EXPECT_EQ(files(), before);
}

TEST_F(DepositFormTest, CancelAsksOnlyOnceSomethingWasTyped)
{
    passedWith1000(30, "D30");
    // Cancelling may delete the window, and a QPointer turns null when that happens; a window gone
    // and a window merely hidden both count as closed.
    QPointer<frmPPFAccount> f = open();
    answers.clear();
    click(f, "cmdCancel");
    QApplication::processEvents();
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_TRUE(f.isNull() || !f->isVisible());

    QPointer<frmPPFAccount> g = open();
    zoomInto(g, "D30");
    type(g, "mhrAmount", "500");
    answers.clear();
    // No must keep the window and what was typed; Yes to the same question then closes it.
    answers.no();
    click(g, "cmdCancel");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Quit Y/N");
    EXPECT_TRUE(g->isVisible());
    answers.yes();
    click(g, "cmdCancel");
    QApplication::processEvents();
    EXPECT_TRUE(g.isNull() || !g->isVisible());

    // A deposit posted leaves a fresh entry: nothing to lose, nothing asked,
    // until something is typed into it again.
    QPointer<frmPPFAccount> h = open();
    zoomInto(h, "D30");
    type(h, "mhdDepDate", "10/06/2012");
    type(h, "mhrAmount", "500");
    answers.clear();
    click(h, "cmdOk");
    ASSERT_EQ(answers.count(), 0u);
    EXPECT_EQ(lastDeposit(30).tranAmt, depoRs("500"));
    // Typing into the emptied amount makes the entry worth asking about again, though the last
    // deposit is already stored.
    type(h, "mhrAmount", "100");
    answers.no();
    click(h, "cmdCancel");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Quit Y/N");
    EXPECT_TRUE(h->isVisible());
    // The date box still holds 10/06/2012, so the amount alone is enough for a second deposit. The
    // count remains at the one question asked by Cancel.
    click(h, "cmdOk");
    ASSERT_EQ(answers.count(), 1u) << "the 100 posted unasked";
    EXPECT_EQ(lastDeposit(30).tranAmt, depoRs("100"));
    answers.clear();
    click(h, "cmdCancel");
    QApplication::processEvents();
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_TRUE(h.isNull() || !h->isVisible());
}

TEST_F(DepositFormTest, TheMenusEntryOpensTheDepositWindow)
{
    passedWith1000(30, "D30");
    registerForms();
    const auto& table = shell::menuTable();
    // Looks the entry up by its target and opens it with the entry's own call, so the menu table
    // and the form's registration are tested together.
    const auto entry =
        std::find_if(table.begin(), table.end(), [](const shell::MenuEntry& e) { return e.target == "frmPPFAccount"; });
    ASSERT_NE(entry, table.end());
    ASSERT_TRUE(shell::openForm(entry->target, entry->call));
    QApplication::processEvents();
    frmPPFAccount* shown = nullptr;
    // openForm is tested only for success here, so the window is found among the application's
    // widgets by its type.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* d = qobject_cast<frmPPFAccount*>(w)) shown = d;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(listed(shown, 2), std::vector<std::string>{"D30"});
}

}  // namespace
}  // namespace kd::schemes::ppf::testing
