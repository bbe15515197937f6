// The withdrawal against an RD account: what may be withdrawn on a day, its
// posting, correction and removal, and the window's refusals, each leaving
// the account equal to its transactions.
#include "rd_fixture.h"

#include "form_keys.h"

#include <rd/withdrawal_form.h>

#include <widgets/inputboxes.h>

#include <dao/clock.h>

#include <QApplication>
#include <QPointer>
#include <ui/browseview.h>
#include <QTest>

namespace kd::schemes::rd::testing {
namespace {

using masters::testing::child;
using masters::testing::click;
using masters::testing::type;

class WithdrawalTest : public RdTest {
protected:
    void SetUp() override
    {
        RdTest::SetUp();
        if (HasFatalFailure()) return;
        addClient(7, "Asha Rao");
        addClient(8, "Binod Das");
    }

    // A later deposit of whole instalments, the account moved on as the posting does.
    static void wdtDeposit(int rdId, int tranId, dao::Date day, std::int64_t amount, bool dishonoured = false)
    {
        gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, IrRegular_Amt, Tran_Type, Pnlt_Amt, "
                       "Rebate_Amt, Gap_Mnth, Depo_By, Form_Grp, IsDisHonoured) VALUES (?, ?, ?, ?, 0, 1, 0, 0, 0, 2, 0, ?)",
                       dao::opt::None, {rdId, tranId, day, rs(amount), dishonoured});
        if (dishonoured) return;
        const RDDerived d = DeriveRDAccount(gdbPos, rdId);
        gdbPos.execute("UPDATE RD_Main SET Regular_Bal = ?, Deno_Cnt = ?, FUP_Date = ?, Wdrl_Poss = Wdrl_Poss + ?, "
                       "DLT_Calc = ? WHERE RD_IdNo = ?",
                       dao::opt::None, {d.regularBal, d.denoCnt, d.fupDate, rs(amount), day, rdId});
    }
    // A repayment of the withdrawal, as the deposit posting writes it.
    static void wdtRepay(int rdId, int tranId, dao::Date day, std::int64_t amount, bool dishonoured = false)
    {
        gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, IrRegular_Amt, Tran_Type, Form_Grp, "
                       "IsDisHonoured) VALUES (?, ?, ?, ?, 0, 3, 0, ?)",
                       dao::opt::None, {rdId, tranId, day, rs(amount), dishonoured});
        if (dishonoured) return;
        gdbPos.execute("UPDATE RD_Main SET Wdrl_Bal = Wdrl_Bal - ?, Wdrl_Poss = Wdrl_Poss + ?, Lst_Inst = Lst_Inst + 1 "
                       "WHERE RD_IdNo = ?",
                       dao::opt::None, {static_cast<double>(amount), rs(amount), rdId});
    }

    struct WdtAccount {
        dao::Date wdrlDate;
        dao::Currency wdrlAmt, wdrlPoss;
        double wdrlBal;
        long rows2;
    };
    static WdtAccount wdtRead(int rdId)
    {
        dao::Recordset r = gdbPos.openRecordset("SELECT Wdrl_Date, Wdrl_Amt, Wdrl_Bal, Wdrl_Poss FROM RD_Main WHERE RD_IdNo = ?",
                                                dao::RecordsetType::Snapshot, dao::opt::None, {rdId});
        WdtAccount a{r.value("Wdrl_Date").isNull() ? dao::Date() : r.value("Wdrl_Date").toDate().dateOnly(),
                     r.value("Wdrl_Amt").toCurrency(), r.value("Wdrl_Poss").toCurrency(), r.value("Wdrl_Bal").toDouble(), 0};
        r.close();
        a.rows2 = count(gdbPos, "SELECT COUNT(*) FROM RD_Tran WHERE RD_Idno = ? AND Tran_Type = 2", {rdId});
        return a;
    }

    // Account 20: passed 31/01/2004, Rs 100 a month, 12 paid at opening, 12 more by 2005.
    static void wdtTwoYears()
    {
        addAccount(20, 7, 100, ymd(2004, 1, 31), 12, 500, ymd(2004, 1, 31), "A20");
        wdtDeposit(20, 501, ymd(2005, 1, 31), 1200);
        expectConsistent(20);
    }
};

TEST_F(WithdrawalTest, HalfTheBaseGoesToTheEvenRupee)
{
    struct Case { std::int64_t baseUnits, half; };
    for (const Case& c : {Case{10050000, 502}, Case{10150000, 508}, Case{10000000, 500}, Case{10070000, 504}, Case{0, 0}})
        EXPECT_EQ(RDHalfWithdrawal(dao::Currency::fromUnits(c.baseUnits)), rs(c.half)) << c.baseUnits;
}

TEST_F(WithdrawalTest, PossibleAmountByDay)
{
    wdtTwoYears();
    wdtDeposit(20, 502, ymd(2004, 3, 1), 5000, true);  // dishonoured: counts for nothing
    // A young account with deposits: account 21 has only 11 instalments before 2005.
    addAccount(21, 8, 100, ymd(2004, 1, 31), 11, 600, ymd(2004, 1, 31), "A21");
    struct Case { int rdId; dao::Date day; std::int64_t possible; };
    for (const Case& c : {
             Case{20, ymd(2005, 1, 1), 600},    // 12 calendar months from 31/01/2004
             Case{20, ymd(2004, 12, 1), 0},     // 11 months, deposits before it
             Case{20, ymd(2004, 1, 31), 0},     // a deposit on the day itself does not count
             Case{20, ymd(2005, 1, 31), 600},   // nor does the one of 31/01/2005
             Case{20, ymd(2005, 2, 1), 1200},   // both in
             Case{21, ymd(2005, 6, 1), 0},      // 11 instalments are too few
         }) {
        EXPECT_EQ(RDWithdrawalPossible(gdbPos, c.rdId, ymd(2004, 1, 31), 100, c.day), rs(c.possible))
            << c.rdId << " " << c.day.toDmy();
    }
    expectConsistent(20);
    expectConsistent(21);
}

TEST_F(WithdrawalTest, PostingCorrectingAndRemoving)
{
    wdtTwoYears();
    const dao::Currency before = wdtRead(20).wdrlPoss;
    ASSERT_EQ(before, rs(2400));
    PostRDWithdrawal(gdbPos, 20, ymd(2005, 3, 1), rs(1200));
    WdtAccount a = wdtRead(20);
    EXPECT_EQ(a.wdrlDate, ymd(2005, 3, 1));
    EXPECT_EQ(a.wdrlAmt, rs(1200));
    EXPECT_DOUBLE_EQ(a.wdrlBal, 1200.0);
    EXPECT_EQ(a.wdrlPoss, rs(1200));
    EXPECT_EQ(a.rows2, 1);
    expectConsistent(20);

    // The base on a later day has the withdrawal taken off.
    EXPECT_EQ(RDWithdrawalBase(gdbPos, 20, ymd(2005, 3, 2)), rs(1200));

    // Corrected to 1000 on another day: one row, 200 more possible than before.
    PostRDWithdrawal(gdbPos, 20, ymd(2005, 3, 5), rs(1000));
    a = wdtRead(20);
    EXPECT_EQ(a.wdrlDate, ymd(2005, 3, 5));
    EXPECT_EQ(a.wdrlPoss, rs(1400));
    EXPECT_DOUBLE_EQ(a.wdrlBal, 1000.0);
    EXPECT_EQ(a.rows2, 1);
    EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM RD_Tran WHERE RD_Idno = 20 AND Tran_Type = 2 AND Tran_Amt = ?", {rs(1000)}),
              1);
    expectConsistent(20);

    EXPECT_TRUE(RDWithdrawalRemovable(gdbPos, 20));
    RemoveRDWithdrawal(gdbPos, 20);
    a = wdtRead(20);
    EXPECT_TRUE(a.wdrlDate.isZero());
    EXPECT_EQ(a.wdrlAmt, rs(0));
    EXPECT_DOUBLE_EQ(a.wdrlBal, 0.0);
    EXPECT_EQ(a.wdrlPoss, before);
    EXPECT_EQ(a.rows2, 0);
    expectConsistent(20);
}

TEST_F(WithdrawalTest, CorrectingAPartlyRepaidWithdrawalKeepsWhatCameBack)
{
    wdtTwoYears();
    PostRDWithdrawal(gdbPos, 20, ymd(2005, 3, 1), rs(1200));
    wdtRepay(20, 700, ymd(2005, 4, 10), 300);
    ASSERT_DOUBLE_EQ(wdtRead(20).wdrlBal, 900.0);

    // Same amount again: the balance stays where the repayment left it.
    PostRDWithdrawal(gdbPos, 20, ymd(2005, 3, 1), rs(1200));
    EXPECT_DOUBLE_EQ(wdtRead(20).wdrlBal, 900.0);
    EXPECT_EQ(wdtRead(20).wdrlPoss, rs(1500));
    // Smaller: the repaid 300 stays off it.
    PostRDWithdrawal(gdbPos, 20, ymd(2005, 3, 1), rs(1000));
    EXPECT_DOUBLE_EQ(wdtRead(20).wdrlBal, 700.0);
    expectConsistent(20);

    // Below what was repaid, or with a repayment after it: refused / kept.
    EXPECT_EQ(RDWithdrawalRefusal(gdbPos, 20, ymd(2005, 3, 1), rs(200), rs(1200)), "Invalid Withdrawal Amount!");
    EXPECT_FALSE(RDWithdrawalRemovable(gdbPos, 20));
}

TEST_F(WithdrawalTest, ADishonouredRepaymentDoesNotKeepTheWithdrawal)
{
    wdtTwoYears();
    PostRDWithdrawal(gdbPos, 20, ymd(2005, 3, 1), rs(1000));
    wdtRepay(20, 700, ymd(2005, 4, 10), 300, true);
    EXPECT_TRUE(RDWithdrawalRemovable(gdbPos, 20));
    expectConsistent(20);
}

TEST_F(WithdrawalTest, DateAndAmountRefusals)
{
    wdtTwoYears();
    // Term 31/01/2004 to 30/01/2009; possible 1200.
    struct Case { dao::Date day; std::int64_t paise; const char* refusal; };
    for (const Case& c : {
             Case{ymd(2004, 1, 31), 1000, ""},
             Case{ymd(2009, 1, 30), 120000, ""},
             Case{ymd(2009, 1, 31), 1000, "Invalid Withdrawal Date!"},
             Case{ymd(2004, 1, 30), 1000, "Invalid Withdrawal Date!"},
             Case{dao::Date(), 1000, "Invalid Withdrawal Date!"},
             Case{ymd(2009, 1, 31), 0, "Invalid Withdrawal Date!"},  // the date first
             Case{ymd(2006, 1, 1), 120001, "Invalid Withdrawal Amount!"},
             Case{ymd(2006, 1, 1), 0, "Invalid Withdrawal Amount!"},
             Case{ymd(2006, 1, 1), -100, "Invalid Withdrawal Amount!"},
         }) {
        EXPECT_EQ(RDWithdrawalRefusal(gdbPos, 20, c.day, dao::Currency::fromUnits(c.paise * 100), rs(1200)), c.refusal)
            << c.day.toDmy() << " " << c.paise;
    }
}

class WithdrawalFormTest : public WithdrawalTest {
protected:
    void TearDown() override
    {
        deleteOpenForms<frmRDWithdrawl>();
        WithdrawalTest::TearDown();
    }
    static frmRDWithdrawl* wdtOpen()
    {
        auto* f = new frmRDWithdrawl;
        f->show();
        QApplication::setActiveWindow(f);
        return f;
    }
    static QStringList wdtListed(QWidget* f)
    {
        auto* grid = child<ui::BrowseGrid>(f, "SSDBGAcInfo");
        QStringList acnts;
        for (int r = 0; r < grid->rowCount(); ++r) acnts << grid->item(r, 1)->text();
        return acnts;
    }
    static void wdtEnter(QWidget* f, const QString& date, const QString& amount)
    {
        type(f, "mhdWDate", date);
        QTest::keyClick(child<QLineEdit>(f, "mhdWDate"), Qt::Key_Tab);
        type(f, "mhrWTaken", amount);
        QTest::keyClick(child<QLineEdit>(f, "mhrWTaken"), Qt::Key_Tab);
    }
};

TEST_F(WithdrawalFormTest, ListsEligibleAccountsAndPostsFromTheDetail)
{
    wdtTwoYears();
    addAccount(21, 8, 100, ymd(2004, 1, 31), 11, 600, ymd(2004, 1, 31), "A21");  // 11 instalments
    addAccount(22, 7, 100, ymd(2004, 1, 31), 12, 610, ymd(2004, 1, 31), "A22");
    addAccount(24, 8, 100, ymd(2004, 1, 31), 12, 630, ymd(2004, 1, 31), "A24");
    addAccount(23, 8, 100, ymd(2004, 1, 31), 12, 620, dao::Date(), "A23");  // not passed
    frmRDWithdrawl* f = wdtOpen();
    EXPECT_EQ(wdtListed(f), (QStringList{"A20", "A22", "A24"}));
    // Grouped as every amount the program shows, and as the detail shows it.
    EXPECT_EQ(child<ui::BrowseGrid>(f, "SSDBGAcInfo")->item(0, 6)->text(), "1,200.00");

    click(f, "cmdZoom");
    ASSERT_TRUE(f->inDetail());
    EXPECT_EQ(f->account(), 20);
    EXPECT_EQ(child<QLineEdit>(f, "txtAcntNo")->text(), "A20");

    // A day after maturity, then one paisa too much: refused, nothing written.
    wdtEnter(f, "31/01/2009", "100");
    click(f, "cmdOk");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Invalid Withdrawal Date!");
    wdtEnter(f, "01/03/2005", "1200.01");
    EXPECT_EQ(child<widgets::RealBox>(f, "mhrWdrlPoss")->currency(), rs(1200));
    click(f, "cmdOk");
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_EQ(answers.last().text, "Invalid Withdrawal Amount!");
    EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM RD_Tran WHERE Tran_Type = 2"), 0);
    EXPECT_TRUE(wdtRead(20).wdrlDate.isZero());

    // Exactly the possible amount is taken; the account leaves the list,
    // which comes back for its subscriber.
    wdtEnter(f, "01/03/2005", "1200");
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 2u);
    EXPECT_FALSE(f->inDetail());
    EXPECT_EQ(wdtRead(20).wdrlAmt, rs(1200));
    EXPECT_EQ(wdtRead(20).rows2, 1);
    EXPECT_EQ(wdtListed(f), (QStringList{"A22"}));
    expectConsistent(20);
}

// A day after today within the term is told as the box is left, the box
// keeping it; nothing is offered for it and Ok writes nothing.
TEST_F(WithdrawalFormTest, ADateAfterTodayIsToldOnLeavingAndOkWritesNothing)
{
    const dao::ClockScope clock(dao::Date::fromYmdHms(2027, 1, 3, 10, 0, 0));
    // Passed 22/06/2022, matures 21/06/2027, 55 instalments in.
    addAccount(25, 7, 100, ymd(2022, 6, 22), 55, 650, ymd(2022, 6, 22), "1010855");
    frmRDWithdrawl* f = wdtOpen();
    click(f, "cmdZoom");
    ASSERT_TRUE(f->inDetail());
    ASSERT_EQ(f->account(), 25);
    const std::vector<std::string> before = files();

    auto* date = child<widgets::DateBox>(f, "mhdWDate");
    type(f, "mhdWDate", "01/05/2027");
    QTest::keyClick(date, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Withdrawal Date can't be after today");
    EXPECT_EQ(date->text(), "01/05/2027");
    EXPECT_EQ(QApplication::focusWidget(), date);
    EXPECT_EQ(child<widgets::RealBox>(f, "mhrWdrlPoss")->currency(), rs(0));

    // Ok with the day still in the box: told again, and Ok does not act.
    click(f, "cmdOk");
    QApplication::processEvents();
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_EQ(answers.last().text, "Withdrawal Date can't be after today");
    EXPECT_TRUE(f->inDetail());
    EXPECT_EQ(files(), before);

    // Today is taken.
    wdtEnter(f, "03/01/2027", "1000");
    EXPECT_EQ(child<widgets::RealBox>(f, "mhrWdrlPoss")->currency(), rs(2750));
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 2u);
    EXPECT_EQ(wdtRead(25).wdrlDate, ymd(2027, 1, 3));
    EXPECT_EQ(wdtRead(25).rows2, 1);
    expectConsistent(25);
}

TEST_F(WithdrawalFormTest, OneAccountOpeningShowsTheWithdrawalAndRemovesIt)
{
    wdtTwoYears();
    PostRDWithdrawal(gdbPos, 20, ymd(2005, 3, 1), rs(800));
    auto* f = new frmRDWithdrawl;
    f->Menu(20);
    QApplication::setActiveWindow(f);
    EXPECT_EQ(child<widgets::DateBox>(f, "mhdWDate")->date(), ymd(2005, 3, 1));
    EXPECT_EQ(child<widgets::RealBox>(f, "mhrWTaken")->currency(), rs(800));
    EXPECT_EQ(child<widgets::RealBox>(f, "mhrWdrlPoss")->currency(), rs(1200));
    ASSERT_TRUE(child<QPushButton>(f, "cmdDelete")->isEnabled());
    click(f, "cmdDelete");
    EXPECT_TRUE(wdtRead(20).wdrlDate.isZero());
    EXPECT_EQ(wdtRead(20).rows2, 0);
    EXPECT_EQ(wdtRead(20).wdrlPoss, rs(2400));
    EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled());
    expectConsistent(20);
}

}  // namespace
}  // namespace kd::schemes::rd::testing
