// Closing an RD account and taking the closing back: the closing date's
// checks, what is paid, the status by the dates, the refusals of the window,
// and one account's later life through the windows: withdrawal, extension,
// closing.
#include "rd_fixture.h"

#include <dao/clock.h>

#include "form_keys.h"

#include <rd/closure_form.h>
#include <rd/extension_form.h>
#include <rd/withdrawal_form.h>

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rates_source.h>
#include <rd/rules_rd.h>
#include <widgets/inputboxes.h>

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <ui/browseview.h>
#include <QTest>

namespace kd::schemes::rd::testing {
namespace {

// Savings interest as the test's function answers it.
class FakeSBInterest final : public SBInterest {
public:
    explicit FakeSBInterest(std::function<dao::Currency(dao::Date, dao::Date, dao::Currency)> fn) : fn_(std::move(fn)) {}
    dao::Currency forMonths(dao::Date from, dao::Date to, dao::Currency amount) override { return fn_(from, to, amount); }

private:
    std::function<dao::Currency(dao::Date, dao::Date, dao::Currency)> fn_;
};

using masters::testing::child;
using masters::testing::choose;
using masters::testing::click;
using masters::testing::type;

class ClosureTest : public RdTest {
protected:
    void SetUp() override
    {
        RdTest::SetUp();
        if (HasFatalFailure()) return;
        openEmptyRates();
        if (HasFatalFailure()) return;
        // 8 % a year; Rs 10 a month comes to Rs 735, so Rs 100 a month to 7350.
        gdbRates.execute("INSERT INTO RDIntRates (Date_wef, RD_INTRATES, RD_AmountPayable) VALUES (?, 8, 735)",
                         dao::opt::None, {ymd(2000, 1, 1)});
        gdbRates.execute("INSERT INTO RD_RetAmtDeath (Date_EFROM, Month, Amount_Payable) VALUES (?, 13, 135.5)",
                         dao::opt::None, {ymd(2000, 1, 1)});
        // The savings interest for the time after maturity: a flat Rs 25 here.
        kd::schemes::rd::sbIntForMonths().provide(
            std::make_shared<FakeSBInterest>([](dao::Date, dao::Date, dao::Currency) { return rs(25); }));
        addClient(7, "Asha Rao");
    }
    void TearDown() override
    {
        deleteOpenForms<frmRDPrematurity, frmRDWithdrawl, frmRDExtensionPeriod>();
        kd::schemes::rd::sbIntForMonths().clear();
        RdTest::TearDown();
    }

    // Passed 01/04/2010 (term to 31/03/2015), Rs 100 a month, `months` paid at opening.
    static void cltAccount(int rdId, int tranId, int months, std::int64_t matAmt)
    {
        addAccount(rdId, 7, 100, ymd(2010, 4, 1), months, tranId, ymd(2010, 4, 1), "C" + std::to_string(rdId));
        gdbPos.execute("UPDATE RD_Main SET Mat_Amt = ? WHERE RD_IdNo = ?", dao::opt::None, {rs(matAmt), rdId});
    }
    static void cltRow(int rdId, int tranId, dao::Date day, std::int64_t regular, std::int64_t irregular, bool dishonoured)
    {
        gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, IrRegular_Amt, Tran_Type, Gap_Mnth, "
                       "Form_Grp, IsDisHonoured) VALUES (?, ?, ?, ?, ?, 1, 0, 0, ?)",
                       dao::opt::None, {rdId, tranId, day, rs(regular), rs(irregular), dishonoured});
        if (dishonoured) return;
        const RDDerived d = DeriveRDAccount(gdbPos, rdId);
        gdbPos.execute("UPDATE RD_Main SET Regular_Bal = ?, IrRegular_Bal = ?, Deno_Cnt = ?, FUP_Date = ?, "
                       "Wdrl_Poss = Wdrl_Poss + ? WHERE RD_IdNo = ?",
                       dao::opt::None, {d.regularBal, d.irregularBal, d.denoCnt, d.fupDate, rs(regular + irregular), rdId});
    }

    struct CltState {
        long status;
        dao::Date closed;
        dao::Currency paid;
    };
    static CltState cltRead(int rdId)
    {
        dao::Recordset r = gdbPos.openRecordset("SELECT Status, AcMat_Date, AcMat_Amt FROM RD_Main WHERE RD_IdNo = ?",
                                                dao::RecordsetType::Snapshot, dao::opt::None, {rdId});
        CltState s{r.value("Status").toLong(),
                   r.value("AcMat_Date").isNull() ? dao::Date() : r.value("AcMat_Date").toDate().dateOnly(),
                   r.value("AcMat_Amt").isNull() ? dao::Currency() : r.value("AcMat_Amt").toCurrency()};
        r.close();
        return s;
    }
};

TEST_F(ClosureTest, ClosingDateChecks)
{
    // Opened and passed 31/01/2020, nothing after the opening deposit.
    addAccount(50, 7, 100, ymd(2020, 1, 31), 1, 500, ymd(2020, 1, 31), "C50");
    // A deposit of 15/06/2013 and a dishonoured one after it.
    cltAccount(51, 510, 12, 0);
    cltRow(51, 511, ymd(2013, 6, 15), 100, 0, false);
    cltRow(51, 512, ymd(2013, 7, 15), 100, 0, true);
    // Extended from 01/04/2015.
    cltAccount(52, 520, 60, 0);
    gdbPos.execute("UPDATE RD_Main SET Extn_Type = '1[01/04/2015]W1$', Extn_Yrs = 1, LstExtn_From = ?, Mat_Date = ? "
                   "WHERE RD_IdNo = 52",
                   dao::opt::None, {ymd(2015, 4, 1), ymd(2016, 3, 31)});
    const std::string later = "Invalid Date...Transactions available after date";
    struct Case { int rdId; dao::Date day; bool death; std::string refusal; };
    for (const Case& c : {
             Case{50, ymd(2021, 1, 1), true, ""},               // 12 month boundaries
             Case{50, ymd(2021, 1, 1), false, "Invalid Date"},  // 36 wanted
             Case{50, ymd(2020, 12, 31), true, "Invalid Date"},
             Case{50, ymd(2022, 12, 31), false, "Invalid Date"},
             Case{50, ymd(2023, 1, 1), false, ""},
             Case{50, dao::Date(), false, "Invalid Date"},
             Case{50, ymd(2020, 1, 31), true, later},           // the opening deposit is on that day
             Case{51, ymd(2013, 6, 15), false, later},
             Case{51, ymd(2013, 6, 16), false, ""},             // the dishonoured one after does not count
             Case{52, ymd(2015, 3, 31), false, "Invalid Date"},  // before the extension began
             Case{52, ymd(2015, 4, 1), false, ""},
         })
        EXPECT_EQ(RDClosingDateRefusal(gdbPos, c.rdId, c.day, c.death), c.refusal) << c.rdId << " " << c.day.toDmy();
    for (int id : {50, 51, 52}) expectConsistent(id);
}

TEST_F(ClosureTest, WhatIsPaid)
{
    cltAccount(53, 530, 60, 6969);
    cltRow(53, 531, ymd(2015, 3, 10), 0, 300, false);  // taken outside the deposit period
    PostRDWithdrawal(gdbPos, 53, ymd(2012, 6, 1), rs(1000));
    cltAccount(54, 540, 30, 6970);
    cltAccount(55, 550, 13, 0);
    struct Case { int rdId; dao::Date day; bool death; std::int64_t payable, irregular, due, final; };
    for (const Case& c : {
             // After maturity: the maturity value and the savings interest since.
             Case{53, ymd(2015, 4, 1), false, 6994, 300, 1000, 6294},
             // Half the instalments: half the maturity value.
             Case{54, ymd(2015, 4, 1), false, 3485 + 25, 0, 0, 3485 + 25},
             // A death after 13 instalments: the table's Rs 135.50 per Rs 10.
             Case{55, ymd(2011, 6, 1), true, 1355, 0, 0, 1355},
             // Too young: nothing at all.
             Case{55, ymd(2011, 6, 1), false, 0, 0, 0, 0},
         }) {
        const RDClosingValue v = RDClosingAmounts(gdbPos, c.rdId, c.day, c.death);
        EXPECT_EQ(v.payable, rs(c.payable)) << c.rdId;
        EXPECT_EQ(v.irregular, rs(c.irregular)) << c.rdId;
        EXPECT_EQ(v.withdrawalDue, rs(c.due)) << c.rdId;
        EXPECT_EQ(v.finalAmount(), rs(c.final)) << c.rdId;
    }
    for (int id : {53, 54, 55}) expectConsistent(id);
}

TEST_F(ClosureTest, StatusByTheDatesAndUndoByThePassDate)
{
    cltAccount(56, 560, 60, 6969);
    cltAccount(57, 570, 60, 6969);
    CloseRDAccount(gdbPos, 56, ymd(2015, 3, 31), rs(6969));  // the maturity day
    CloseRDAccount(gdbPos, 57, ymd(2015, 3, 30), rs(6000));  // a day before
    EXPECT_EQ(cltRead(56).status, 3);
    EXPECT_EQ(cltRead(57).status, 4);
    EXPECT_EQ(cltRead(56).closed, ymd(2015, 3, 31));
    EXPECT_EQ(cltRead(57).paid, rs(6000));
    // Closed once only.
    EXPECT_THROW(CloseRDAccount(gdbPos, 56, ymd(2015, 4, 1), rs(7000)), std::runtime_error);
    EXPECT_EQ(cltRead(56).paid, rs(6969));

    UndoRDClosure(gdbPos, 56);
    const CltState s = cltRead(56);
    EXPECT_EQ(s.status, 1);
    EXPECT_TRUE(s.closed.isZero());
    EXPECT_EQ(s.paid, rs(0));
    for (int id : {56, 57}) expectConsistent(id);

    // A closing that pays nothing is refused, not recorded.
    EXPECT_EQ(RDClosingRefusal(gdbPos, 56, ymd(2015, 4, 1), false, rs(0)), "Invalid Maturity Amount");
    EXPECT_EQ(RDClosingRefusal(gdbPos, 56, ymd(2015, 4, 1), false, rs(-5)), "Invalid Maturity Amount");
    EXPECT_EQ(RDClosingRefusal(gdbPos, 56, ymd(2015, 4, 1), false, rs(1)), "");
}

class ClosureFormTest : public ClosureTest {
protected:
    template <class F>
    static F* cltOpenOn(const QString& acntNo, const char* gridName)
    {
        auto* f = new F;
        f->show();
        QApplication::setActiveWindow(f);
        auto* grid = child<ui::BrowseGrid>(f, gridName);
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 1)->text() == acntNo) grid->setCurrentCell(r, 0);
        click(f, "cmdZoom");
        return f;
    }
    static void cltLeave(QWidget* f, const char* name, const QString& text)
    {
        type(f, name, text);
        QTest::keyClick(child<QLineEdit>(f, name), Qt::Key_Tab);
    }
};

// The list's dates read dd/mm/yyyy, as every window shows them.
TEST_F(ClosureFormTest, TheListShowsItsDatesWithTheWholeYear)
{
    cltAccount(61, 610, 60, 6969);
    auto* f = new frmRDPrematurity;
    f->show();
    auto* grid = child<ui::BrowseGrid>(f, "ssdbgAcInfo");
    int row = -1;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 1)->text() == "C61") row = r;
    ASSERT_GE(row, 0);
    EXPECT_EQ(grid->item(row, 2)->text().toStdString(), "01/04/2010");
    EXPECT_EQ(grid->item(row, 4)->text().toStdString(), "31/03/2015");
    expectConsistent(61);
}

TEST_F(ClosureFormTest, RefusalsWriteNothing)
{
    cltAccount(58, 580, 60, 0);  // no maturity value on record: a closing would pay nothing
    cltAccount(59, 590, 60, 6969);
    cltRow(59, 591, ymd(2015, 3, 20), 0, 200, false);

    frmRDPrematurity* f = cltOpenOn<frmRDPrematurity>("C58", "ssdbgAcInfo");
    ASSERT_TRUE(child<QPushButton>(f, "cmdOk")->isEnabled());
    cltLeave(f, "mhdPreMatDate", "01/04/2015");
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(child<widgets::RealBox>(f, "mhrPreMatAmt")->currency(), rs(25));
    type(f, "mhrPreMatAmt", "0");
    click(f, "cmdOk");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Invalid Maturity Amount");
    EXPECT_EQ(cltRead(58).status, 1);
    EXPECT_TRUE(cltRead(58).closed.isZero());

    frmRDPrematurity* g = cltOpenOn<frmRDPrematurity>("C59", "ssdbgAcInfo");
    cltLeave(g, "mhdPreMatDate", "20/03/2015");
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_EQ(answers.last().text, "Invalid Date...Transactions available after date");
    EXPECT_EQ(child<widgets::RealBox>(g, "mhrPreMatAmt")->currency(), rs(0));
    click(g, "cmdOk");
    ASSERT_EQ(answers.count(), 3u);
    EXPECT_EQ(answers.last().text, "Invalid Date...Transactions available after date");
    EXPECT_EQ(cltRead(59).status, 1);
    for (int id : {58, 59}) expectConsistent(id);
}

// A closing pays out: a day after today is told as the date is left, pays
// nothing and is refused at Ok; today closes the account before maturity.
TEST_F(ClosureFormTest, AClosingDateAfterTodayIsRefused)
{
    const dao::ClockScope clock(dao::Date::fromYmdHms(2015, 1, 10, 10, 0, 0));
    cltAccount(59, 590, 57, 6969);
    const std::vector<std::string> before = files();
    frmRDPrematurity* f = cltOpenOn<frmRDPrematurity>("C59", "ssdbgAcInfo");
    cltLeave(f, "mhdPreMatDate", "31/03/2015");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Maturity Date can't be after today");
    EXPECT_EQ(child<widgets::RealBox>(f, "mhrPreMatAmt")->currency(), rs(0));
    type(f, "mhrPreMatAmt", "6969");
    click(f, "cmdOk");
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_EQ(answers.last().text, "Maturity Date can't be after today");
    EXPECT_EQ(files(), before);

    cltLeave(f, "mhdPreMatDate", "10/01/2015");
    EXPECT_EQ(answers.count(), 2u);
    EXPECT_GT(child<widgets::RealBox>(f, "mhrPreMatAmt")->currency(), rs(0));
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 2u);
    EXPECT_EQ(cltRead(59).status, 4);
    EXPECT_EQ(cltRead(59).closed, ymd(2015, 1, 10));
    expectConsistent(59);
}

TEST_F(ClosureFormTest, WithdrawThenExtendThenClose)
{
    // 60 instalments by 01/04/2011.
    cltAccount(60, 600, 12, 7350);
    cltRow(60, 601, ymd(2011, 4, 1), 4800, 0, false);
    expectConsistent(60);

    // Withdraw 1000 of the 3000 possible.
    auto* w = cltOpenOn<frmRDWithdrawl>("C60", "SSDBGAcInfo");
    ASSERT_TRUE(w->inDetail());
    cltLeave(w, "mhdWDate", "01/06/2012");
    EXPECT_EQ(child<widgets::RealBox>(w, "mhrWdrlPoss")->currency(), rs(3000));
    cltLeave(w, "mhrWTaken", "1000");
    click(w, "cmdOk");
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(value(gdbPos, "SELECT Wdrl_Amt FROM RD_Main WHERE RD_IdNo = 60").toCurrency(), rs(1000));
    expectConsistent(60);

    // Extend a year with deposit.
    auto* e = cltOpenOn<frmRDExtensionPeriod>("C60", "ssdbgAcInfo");
    auto* slot = child<QCheckBox>(e, "chkExtn1");
    slot->setFocus();
    QTest::keyClick(slot, Qt::Key_Space);
    EXPECT_TRUE(child<QCheckBox>(e, "ChkExtOpt")->isChecked());
    click(e, "cmdOk");
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(value(gdbPos, "SELECT Extn_Type FROM RD_Main WHERE RD_IdNo = 60").toString(), "1[01/04/2015]D1$");
    EXPECT_EQ(value(gdbPos, "SELECT Mat_Date FROM RD_Main WHERE RD_IdNo = 60").toDate().dateOnly(), ymd(2016, 3, 31));
    expectConsistent(60);

    // Close: not before the extension began; then on 01/05/2015, the withdrawal taken off.
    auto* c = cltOpenOn<frmRDPrematurity>("C60", "ssdbgAcInfo");
    cltLeave(c, "mhdPreMatDate", "31/03/2015");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Invalid Date");
    cltLeave(c, "mhdPreMatDate", "01/05/2015");
    EXPECT_EQ(answers.count(), 1u);
    EXPECT_EQ(child<widgets::RealBox>(c, "MhRWdrlDud")->currency(), rs(1000));
    const dao::Currency paid = child<widgets::RealBox>(c, "mhrPreMatAmt")->currency();
    // No year of the extension complete: the five years' instalments at 8 %
    // compounded over the whole period (7386.19), the savings interest since
    // it began, the withdrawal taken off.
    EXPECT_EQ(paid, *dao::Currency::parse("7386.19") + rs(25) - rs(1000));
    click(c, "cmdOk");
    EXPECT_EQ(answers.count(), 1u);
    CltState s = cltRead(60);
    EXPECT_EQ(s.status, 4);  // before the extended maturity
    EXPECT_EQ(s.closed, ymd(2015, 5, 1));
    EXPECT_EQ(s.paid, paid);
    expectConsistent(60);

    // From the maturity view: the closing shown, Delete takes it back and closes the window.
    auto* d = new frmRDPrematurity;
    QPointer<QWidget> alive = d;
    d->Menu(60);
    EXPECT_EQ(child<widgets::DateBox>(d, "mhdPreMatDate")->date(), ymd(2015, 5, 1));
    EXPECT_FALSE(child<QPushButton>(d, "cmdOk")->isEnabled());
    ASSERT_TRUE(child<QPushButton>(d, "cmdDelete")->isEnabled());
    click(d, "cmdDelete");
    QApplication::processEvents();
    EXPECT_TRUE(!alive || !alive->isVisible());
    s = cltRead(60);
    EXPECT_EQ(s.status, 1);
    EXPECT_TRUE(s.closed.isZero());
    expectConsistent(60);
}

}  // namespace
}  // namespace kd::schemes::rd::testing
