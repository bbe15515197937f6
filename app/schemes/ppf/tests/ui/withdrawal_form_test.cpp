// The PPF withdrawal and maturity windows driven headless over ledgers the
// engine built: the limits shown when the date is left, the refusals with
// their messages and nothing written, the loan repaid with the withdrawal,
// closing and reopening; after each posting the years equal a
// recalculation from scratch.
#include "ppf_ui_fixture.h"
#include "service_doubles.h"

#include <ppf/engine.h>
#include <ppf/prematurity_form.h>
#include <ppf/records.h>
#include <ppf/withdrawal_form.h>

#include <kd/data/rules_codes.h>
#include <kd/data/rules_post_close.h>
#include <widgets/inputboxes.h>

#include <shell/mainwindow.h>

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <memory>

namespace kd::schemes::ppf::testing {
namespace {

namespace TT = data::rules::PPFTranType;

class PPFWithdrawalFormTest : public PPFWindowTest {
protected:
    void SetUp() override
    {
        PPFWindowTest::SetUp();
        if (HasFatalFailure()) return;
        createRatesTables();
        addPPFRate(dmy("01/03/2003"), 8);
        addClient(7, "Asha Rao");
    }

    // Passed 01/04/2005 (first maturity 31/03/2021, the fifteenth whole year
    // after 2005 - 2006), 10000 paid in each April up to `lastYear`: at 8 % a
    // year its years open 10800, 22464, 35061, 48666, 63359, 79228 ... and
    // 2019 - 2020 closes on 293242, 2020 - 2021 on 327501. `mat` is stored
    // as it stands.
    static void ledgerAccount(int id, const std::string& acntNo, int lastYear, const std::string& mat = "31/03/2020")
    {
        addAccount(id, 7, "01/04/2005", acntNo, "01/04/2005", mat);
        gdbPos.execute("INSERT INTO PPF_FinYr (PPF_Idno, FinYearB, FinYearE, Open_Bal, Depo_Amt, Depo_Cnt) "
                       "VALUES (?, ?, ?, 0, 1000, 1)",
                       dao::opt::FailOnError, {id, dmy("01/04/2005"), dmy("31/03/2006")});
        post(id, TT::Deposit, "02/04/2005", "9000");
        for (int y = 2006; y <= lastYear; ++y) post(id, TT::Deposit, "01/04/" + std::to_string(y), "10000");
    }
    static void post(int id, std::int16_t type, const std::string& date, const std::string& amount)
    {
        PPFTranRecord r;
        r.type = type;
        r.ppfId = id;
        r.date = dmy(date);
        r.amount = *dao::Currency::parse(amount);
        PostPPFTran(r);
    }
    // The account's years as stored, then as a recalculation from the first
    // year makes them.
    static void expectYearsRecalculate(int id)
    {
        const std::vector<std::string> stored = kd::test::tableRows(gdbPos, "PPF_FinYr", "PPF_Idno, FinYearB");
        const std::string tot = acc(id, "Tot_Amt").toString();
        ReCalcPPFAcnt(id, dmy("01/04/2005"));
        EXPECT_EQ(kd::test::tableRows(gdbPos, "PPF_FinYr", "PPF_Idno, FinYearB"), stored);
        EXPECT_EQ(acc(id, "Tot_Amt").toString(), tot);
    }
    static std::vector<std::string> typed(int id)
    {
        std::vector<std::string> rows;
        for (const PPFTransaction& t : PPFTransaction::ofAccount(gdbPos, id))
            if (!t.machGen && (t.tranType == TT::LoanRepay || t.tranType == TT::Withdrawal))
                rows.push_back(t.tranDate.toDmy() + " " + std::to_string(t.tranType) + " " + t.tranAmt.toString());
        return rows;
    }
    template <class F>
    F* open()
    {
        auto* f = new F;
        f->show();
        QApplication::setActiveWindow(f);
        return f;
    }
    static std::string money(QWidget* f, const char* name) { return child<widgets::RealBox>(f, name)->currency().toString(); }
    // Types the date and leaves the box for the amount.
    static void leaveDate(QWidget* f, const char* box, const char* next, const char* date)
    {
        type(f, box, date);
        child<QWidget>(f, next)->setFocus();
        QApplication::processEvents();
    }
};

// Opened by its menu in the tester's main window while a list is open, the
// window opens at the area's top left and stays inside the area as it
// grows into the account's page.
TEST_F(PPFWithdrawalFormTest, OpensAtTheTopLeftAndStaysInsideTheAreaWhenTheAccountOpens)
{
    ledgerAccount(40, "W40", 2010);
    registerForms();
    auto main = std::make_unique<frmAppMain>();
    main->resize(1280, 900);
    main->show();
    QApplication::processEvents();
    ASSERT_TRUE(shell::openForm("frmViewPPFAcnt", {"MenuFinYr", {}, 0}));
    ASSERT_TRUE(shell::openForm("frmPPFWithdrawal", {}));
    QApplication::processEvents();
    auto* f = main->findChild<frmPPFWithdrawal*>();
    ASSERT_TRUE(f);
    auto* frame = qobject_cast<QMdiSubWindow*>(f->parentWidget());
    ASSERT_TRUE(frame);
    const QRect area = main->mdiArea()->viewport()->rect();
    EXPECT_EQ(frame->pos(), QPoint(0, 0));
    EXPECT_TRUE(area.contains(frame->geometry()));
    const int listHeight = frame->height();
    zoomInto(f, "W40");
    QTest::qWait(20);
    ASSERT_TRUE(f->inDetail());
    EXPECT_GT(frame->height(), listHeight);
    EXPECT_EQ(frame->pos(), QPoint(0, 0));
    EXPECT_TRUE(area.contains(frame->geometry()));
    main->CloseAllForms();
    main->setQuitConfirmed(true);
    main->close();
}

// Within the term: P the opening balance of 2011 - 2012 after the loan of
// May 2010 (63359 + 10000 = 73359 in April, 70359 for eleven months:
// interest 5649, closing 76008), Q the 2008 opening 35061; half of Q is
// 17530.50, to the even rupee 17530; less the loan, 14530.
TEST_F(PPFWithdrawalFormTest, TermRuleLimitAndTheLoanRepaidWithIt)
{
    ledgerAccount(40, "W40", 2010);
    post(40, TT::LoanTaken, "10/05/2010", "3000");
    post(40, TT::Deposit, "01/04/2011", "10000");
    addAccount(44, 7, "01/04/2006", "Z44");
    auto* f = open<frmPPFWithdrawal>();
    zoomInto(f, "W40");
    EXPECT_EQ(child<QLineEdit>(f, "txtCFinYr")->text(), "2011 - 2012");
    EXPECT_EQ(money(f, "mhrLoanBal"), "3000");

    answers.clear();
    leaveDate(f, "mhdWdrlDate", "mhrWdrlTaken", "10/05/2011");
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(money(f, "MhRWdrlAllowed"), "17530");
    EXPECT_EQ(money(f, "MhRWdrlPoss"), "14530");

    const std::vector<std::string> before = files();
    for (const char* amount : {"14531", "0"}) {
        answers.clear();
        type(f, "mhrWdrlTaken", amount);
        click(f, "cmdOk");
        ASSERT_EQ(answers.count(), 1u) << amount;
        EXPECT_EQ(answers.last().text, "Invalid Withdrawal amount: it must be above 0 and at most the withdrawal possible, 14,530.00");
        EXPECT_EQ(files(), before) << amount;
        EXPECT_TRUE(f->inDetail());
    }
    type(f, "mhrWdrlTaken", "14530");
    answers.clear();
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_FALSE(f->inDetail()) << "back to the list";
    EXPECT_EQ(listed(f, 2), (std::vector<std::string>{"W40", "Z44"})) << "every account listed again";
    EXPECT_TRUE(child<QLineEdit>(f, "txtFilterAcNo")->text().isEmpty());
    EXPECT_EQ(typed(40), (std::vector<std::string>{"10/05/2011 3 3000", "10/05/2011 5 14530"}));
    EXPECT_EQ(acc(40, "Bal_Amt").toString(), "0");
    expectYearsRecalculate(40);

    // One withdrawal a year: nothing allowed, nothing said.
    zoomInto(f, "W40");
    answers.clear();
    leaveDate(f, "mhdWdrlDate", "mhrWdrlTaken", "01/03/2012");
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(money(f, "MhRWdrlAllowed"), "0");
    EXPECT_EQ(money(f, "MhRWdrlPoss"), "0");
}

// The account found by typing its number: after the posting the number
// typed is gone and every account is listed again.
TEST_F(PPFWithdrawalFormTest, AnAccountFoundByItsNumberIsForgottenAfterThePosting)
{
    ledgerAccount(41, "W41", 2011);
    addAccount(45, 7, "01/04/2006", "Z45");
    auto* f = open<frmPPFWithdrawal>();
    child<QWidget>(f, "txtFilterAcNo")->setFocus();
    type(f, "txtFilterAcNo", "W41");
    child<QWidget>(f, "cmdZoom")->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(listed(f, 2), std::vector<std::string>{"W41"});
    click(f, "cmdZoom");
    ASSERT_TRUE(f->inDetail());
    leaveDate(f, "mhdWdrlDate", "mhrWdrlTaken", "10/05/2011");
    // Q, the 2008 opening 35061, halves to 17530.
    ASSERT_EQ(money(f, "MhRWdrlPoss"), "17530");
    type(f, "mhrWdrlTaken", "10000");
    answers.clear();
    click(f, "cmdOk");
    QApplication::processEvents();
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_FALSE(f->inDetail());
    EXPECT_EQ(typed(41), std::vector<std::string>{"10/05/2011 5 10000"});
    EXPECT_TRUE(child<QLineEdit>(f, "txtFilterAcNo")->text().isEmpty());
    EXPECT_EQ(listed(f, 2), (std::vector<std::string>{"W41", "Z45"}));
}

// A date before the latest year goes through the back-dated posting: the
// years after it are carried forward again.
TEST_F(PPFWithdrawalFormTest, BackDatedWithdrawal)
{
    ledgerAccount(41, "W41", 2012);
    auto* f = open<frmPPFWithdrawal>();
    zoomInto(f, "W41");
    leaveDate(f, "mhdWdrlDate", "mhrWdrlTaken", "10/05/2011");
    // 2011 opens 79228, 2008 35061.
    EXPECT_EQ(money(f, "MhRWdrlAllowed"), "17530");
    type(f, "mhrWdrlTaken", "17530");
    click(f, "cmdOk");
    EXPECT_EQ(typed(41), (std::vector<std::string>{"10/05/2011 5 17530"}));
    // 2011: (89228 + 71698 x 11) x 8 / 1200 = 5852.71; 89228 + 5853 - 17530.
    EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT Open_Bal FROM PPF_FinYr WHERE PPF_Idno = 41 AND FinYearB = ?",
                                 {dmy("01/04/2012")}).toString(),
              "77551");
    expectYearsRecalculate(41);
}

// Today is 01/05/2011: a withdrawal dated 10/05/2011 is money not yet paid
// out: it is told as the date is left, refused at Ok, and nothing is written.
TEST_F(PPFWithdrawalFormTest, AWithdrawalDatedAfterTodayIsRefused)
{
    ledgerAccount(41, "W41", 2012);
    const dao::ClockScope at(dmy("01/05/2011"));
    auto* f = open<frmPPFWithdrawal>();
    zoomInto(f, "W41");
    const std::vector<std::string> before = files();
    answers.clear();
    leaveDate(f, "mhdWdrlDate", "mhrWdrlTaken", "10/05/2011");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Withdrawal Date can't be after today");
    type(f, "mhrWdrlTaken", "17530");
    answers.clear();
    click(f, "cmdOk");
    ASSERT_GE(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Withdrawal Date can't be after today");
    EXPECT_EQ(typed(41), (std::vector<std::string>{}));
    EXPECT_EQ(files(), before);
    EXPECT_TRUE(f->inDetail());
    delete f;
}

TEST_F(PPFWithdrawalFormTest, RefusedDatesWriteNothing)
{
    ledgerAccount(42, "W42", 2010);
    auto* f = open<frmPPFWithdrawal>();
    zoomInto(f, "W42");
    const std::vector<std::string> before = files();
    struct Case {
        const char* date;
        const char* message;
    };
    for (const Case& c : {Case{"31/03/2005", "Invalid Withdrawal Date"},
                          Case{"31/03/2011", "Withdrawal not allowed before 6th Financial Year.."},
                          Case{"01/04/2012", "Account discontinued...Need to revive"}}) {
        answers.clear();
        leaveDate(f, "mhdWdrlDate", "mhrWdrlTaken", c.date);
        ASSERT_EQ(answers.count(), 1u) << c.date;
        EXPECT_EQ(answers.last().text, c.message);
        EXPECT_EQ(money(f, "MhRWdrlAllowed"), "0") << c.date;
        EXPECT_EQ(files(), before) << c.date;
    }
    // OK tells both: the amount first, then the date.
    type(f, "mhrWdrlTaken", "100");
    answers.clear();
    click(f, "cmdOk");
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_EQ(answers.messages()[0].text, "Invalid Withdrawal amount: no withdrawal is possible on this date");
    EXPECT_EQ(answers.messages()[1].text, "Account discontinued...Need to revive");
    EXPECT_EQ(files(), before);
    EXPECT_TRUE(f->inDetail());

    // A closed account is refused by name.
    gdbPos.execute("UPDATE PPF_Main SET Acnt_Status = 4 WHERE PPF_Idno = 42");
    auto* g = open<frmPPFWithdrawal>();
    answers.clear();
    zoomInto(g, "W42");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Account status is Prematured");
    EXPECT_FALSE(child<widgets::DateBox>(g, "mhdWdrlDate")->isEnabled());
    click(g, "cmdOk");
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_EQ(answers.last().text, "Account status is Prematured");
}

// In the extension: 60 % of the 293242 that 2019 - 2020 closed on is
// 175945.20, 175945 for the whole block; a second withdrawal in it gets what
// the first left. Past the maturity the extension is asked for instead.
TEST_F(PPFWithdrawalFormTest, ExtensionBlockCap)
{
    // The day past the maturity has come.
    const dao::ClockScope at(dmy("01/04/2025"));
    ledgerAccount(43, "W43", 2020, "31/03/2025");
    gdbPos.execute("UPDATE PPF_Main SET Noof_Extn = 1, Ext_Type = '1D/' WHERE PPF_Idno = 43");
    auto* f = open<frmPPFWithdrawal>();
    zoomInto(f, "W43");
    const std::vector<std::string> before = files();
    leaveDate(f, "mhdWdrlDate", "mhrWdrlTaken", "10/06/2021");
    EXPECT_EQ(money(f, "MhRWdrlAllowed"), "175945");
    EXPECT_EQ(files(), before) << "the limit writes nothing";
    type(f, "mhrWdrlTaken", "50000");
    click(f, "cmdOk");
    EXPECT_EQ(typed(43), (std::vector<std::string>{"10/06/2021 5 50000"}));
    expectYearsRecalculate(43);

    zoomInto(f, "W43");
    leaveDate(f, "mhdWdrlDate", "mhrWdrlTaken", "10/06/2022");
    EXPECT_EQ(money(f, "MhRWdrlAllowed"), "125945");

    const std::vector<std::string> now = files();
    answers.clear();
    answers.no();
    leaveDate(f, "mhdWdrlDate", "mhrWdrlTaken", "01/04/2025");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().title, "Extension of a/c required");
    EXPECT_EQ(answers.last().text, "Withdrawal after maturity date, Extension required");
    EXPECT_EQ(money(f, "MhRWdrlAllowed"), "0");
    EXPECT_EQ(files(), now);

    // Yes opens the extension window on the account; once it is done the
    // account shows its new maturity, the date cleared.
    std::vector<std::string> calls;
    shell::registerForm("frmPPFExtn", [&calls](const shell::FormCall& c) {
        calls.push_back(c.method + " " + std::to_string(c.args.empty() ? 0 : c.args[0].toLong()));
        gdbPos.execute("UPDATE PPF_Main SET Mat_Date = ?, Noof_Extn = 2, Ext_Type = '1D/2D/' WHERE PPF_Idno = 43",
                       dao::opt::FailOnError, {dmy("31/03/2030")});
    });
    answers.clear();
    answers.yes();
    leaveDate(f, "mhdWdrlDate", "mhrWdrlTaken", "01/04/2025");
    shell::unregisterForm("frmPPFExtn");
    EXPECT_EQ(calls, std::vector<std::string>{"Menu 43"});
    EXPECT_TRUE(f->inDetail());
    EXPECT_EQ(child<widgets::DateBox>(f, "mhdMatDate")->date(), dmy("31/03/2030"));
    EXPECT_EQ(child<widgets::DateBox>(f, "mhdWdrlDate")->date(), std::nullopt);
    EXPECT_EQ(money(f, "MhRWdrlAllowed"), "0");
}

class PPFMaturityFormTest : public PPFWithdrawalFormTest {};

// Matured on the 1 April after the first maturity (31/03/2021), prematured
// on that last day and the day before, after the question; the amount posted
// is the ledger's, whatever the box shows; the closure deleted after its
// question.
TEST_F(PPFMaturityFormTest, CloseAndReopen)
{
    // The program's closure brings the ledger up to the day after the closing
    // day, then ends it at the closing date.
    struct ProgramCloseCredit {
        ProgramCloseCredit()
        {
            kd::data::rules::ppfClosureCredit().provide(std::make_shared<kd::test::FakeCloseCredit>(
                [](std::int32_t ppfId, dao::Date creditDate, dao::Database& db) {
                    PPFCloseCredit(ppfId, creditDate, db);
                },
                [](std::int32_t ppfId, dao::Date closing, dao::Database& db) {
                    PPFCloseEnd(ppfId, closing, db);
                }));
        }
        ~ProgramCloseCredit() { kd::data::rules::ppfClosureCredit().clear(); }
    } programCloseCredit;
    struct Case {
        int id;
        const char* acntNo;
        const char* date;
        bool asks;
        const char* label;
        int status;
        const char* lastCredit;  // the latest year-end credit left, as yyyy-mm-dd
        const char* paid;
    };
    // On 1 April the new year's first month counts: 327501 x 8 / 1200 = 2183.
    for (const Case& c : {Case{50, "M50", "01/04/2021", false, "( Matured )", 3, "2021-03-31", "329684"},
                          Case{53, "M53", "31/03/2021", true, "( Prematured )", 4, "2021-03-31", "327501"},
                          Case{52, "M52", "30/03/2021", true, "( Prematured )", 4, "2020-03-31", "327501"}}) {
        SCOPED_TRACE(c.date);
        ledgerAccount(c.id, c.acntNo, 2020, "31/03/2021");
        auto* f = open<frmPPFPrematurity>();
        zoomInto(f, c.acntNo);
        EXPECT_EQ(child<widgets::DateBox>(f, "mhdMatDate")->date(), dmy("31/03/2021"));
        answers.clear();
        if (c.asks) answers.yes().yes();
        leaveDate(f, "mhdMatOnDate", "cmdCancel", c.date);
        ASSERT_EQ(answers.count(), c.asks ? 1u : 0u);
        if (c.asks) { EXPECT_EQ(answers.last().text, "Maturity Before 15 years...Continue?"); }
        EXPECT_EQ(child<QLabel>(f, "lblMatStatus")->text(), c.label);
        // 2020 - 2021 opened 293242 and took 10000; its interest to the date
        // is 303242 x 8 / 100 = 24259.
        EXPECT_EQ(money(f, "MhRAcMatAmt"), c.paid);
        ASSERT_TRUE(child<QPushButton>(f, "cmdOk")->isEnabled());
        child<widgets::RealBox>(f, "MhRAcMatAmt")->setCurrency(*dao::Currency::parse("999999"));
        QPointer<QWidget> alive = f;
        click(f, "cmdOk");
        QApplication::processEvents();
        EXPECT_TRUE(!alive || !alive->isVisible());
        EXPECT_EQ(acc(c.id, "Acnt_Status").toLong(), c.status);
        EXPECT_EQ(accDate(c.id, "Mat_Date"), c.date);
        EXPECT_EQ(acc(c.id, "Mat_Amt").toString(), c.paid);
        // Closed on its year's last day the year keeps its credit; a day
        // before, the credit (already in the amount paid) goes.
        std::string lastCredit;
        for (const PPFTransaction& t : PPFTransaction::ofAccount(gdbPos, c.id))
            if (t.machGen && t.tranType == TT::IntCredit)
                lastCredit = std::max(lastCredit, t.tranDate.toIso());
        EXPECT_EQ(lastCredit, c.lastCredit);

        // Closed: OK refused by name until the closure is deleted; Delete asks first.
        auto* g = open<frmPPFPrematurity>();
        zoomInto(g, c.acntNo);
        EXPECT_EQ(child<widgets::DateBox>(g, "mhdMatOnDate")->date(), dmy(c.date));
        EXPECT_EQ(money(g, "MhRAcMatAmt"), c.paid);
        const std::vector<std::string> closed = files();
        // Its closing date left as shown, on the way to Delete, says nothing.
        answers.clear();
        child<QWidget>(g, "mhdMatOnDate")->setFocus();
        QApplication::processEvents();
        child<QWidget>(g, "cmdDelete")->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(answers.count(), 0u);
        EXPECT_EQ(money(g, "MhRAcMatAmt"), c.paid);
        answers.clear();
        leaveDate(g, "mhdMatOnDate", "cmdCancel", "31/03/2022");
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, std::string("Account status is ") + (c.status == 3 ? "Matured" : "Prematured") +
                                           ". Delete its closure first");
        EXPECT_FALSE(child<QPushButton>(g, "cmdOk")->isEnabled());
        answers.no();
        click(g, "cmdDelete");
        ASSERT_EQ(answers.count(), 2u);
        EXPECT_EQ(answers.last().text, "Confirm About Delete?? Continue....");
        EXPECT_EQ(files(), closed);
        answers.yes();
        click(g, "cmdDelete");
        EXPECT_EQ(acc(c.id, "Acnt_Status").toLong(), 1);
        EXPECT_EQ(accDate(c.id, "Mat_Date"), "31/03/2021");
        EXPECT_EQ(acc(c.id, "Mat_Amt").toString(), "0");
        expectYearsRecalculate(c.id);
        delete g;
    }
}

TEST_F(PPFMaturityFormTest, RefusedClosingDatesWriteNothing)
{
    ledgerAccount(51, "M51", 2012);
    post(51, TT::Deposit, "01/04/2013", "10000");
    auto* f = open<frmPPFPrematurity>();
    zoomInto(f, "M51");
    const std::vector<std::string> before = files();
    struct Case {
        const char* date;
        const char* message;
        int answered;  // questions answered No first
    };
    for (const Case& c : {Case{"31/03/2005", "Invalid maturity date", 0}, Case{"31/03/2011", "Invalid maturity date", 0},
                          Case{"31/03/2013", "Transaction available after maturity date", 0},
                          Case{"10/05/2013", "Maturity Before 15 years...Continue?", 1}}) {
        answers.clear();
        if (c.answered) answers.no();
        leaveDate(f, "mhdMatOnDate", "cmdCancel", c.date);
        ASSERT_EQ(answers.count(), 1u) << c.date;
        EXPECT_EQ(answers.last().text, c.message);
        EXPECT_EQ(money(f, "MhRAcMatAmt"), "0") << c.date;
        EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled()) << c.date;
        EXPECT_EQ(files(), before) << c.date;
    }
    // Yes on leaving, No at OK: nothing posted and the window stays.
    answers.clear();
    answers.yes();
    leaveDate(f, "mhdMatOnDate", "cmdCancel", "10/05/2013");
    ASSERT_TRUE(child<QPushButton>(f, "cmdOk")->isEnabled());
    answers.no();
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 2u);
    EXPECT_EQ(files(), before);
    EXPECT_TRUE(f->isVisible());
}

}  // namespace
}  // namespace kd::schemes::ppf::testing

namespace kd::schemes::ppf::testing {
namespace {

// An account not yet passed is named and not closed.
TEST_F(PPFMaturityFormTest, AnUnpassedAccountIsRefusedByItsStatus)
{
    addAccount(53, 7, "05/05/2013", "U53");
    auto* f = open<frmPPFPrematurity>();
    const std::vector<std::string> before = files();
    answers.clear();
    zoomInto(f, "U53");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Account status is Not Passed");
    leaveDate(f, "mhdMatOnDate", "cmdCancel", "31/03/2030");
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_EQ(answers.last().text, "Account status is Not Passed");
    EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled());
    EXPECT_EQ(files(), before);
}

}  // namespace
}  // namespace kd::schemes::ppf::testing
