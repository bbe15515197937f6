// The TD withdrawal window driven headless: the running accounts listed,
// an account's details, the amounts offered for the closing date typed (at
// maturity, before it, on death), Ok posting the closing and closing the
// window, the refusal of nothing payable, a closed account shown as stored
// with Ok off and Delete asking before it reopens it, and the menu's way in.
#include "td_closure_ui_fixture.h"

#include <td/prematurity_form.h>

#include <widgets/inputboxes.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <string>
#include <vector>

namespace kd::schemes::td::testing {
namespace {

using masters::testing::child;
using masters::testing::choose;
using masters::testing::click;
using masters::testing::type;

enum PfColumn { kSr, kName, kStart, kDeno, kStatus, kDuration, kId, kAcNo };

// Anil (2), Zeba (3), Bela (4), Chetan (6); branch Mall Road, type Single.
//   id     holder  A/c No    passed      term  amount  status
//   1      Anil    TD-1      15/04/2010  3     10,000  running
//   2      Zeba    TD-2      15/04/2010  3     10,000  running
//   3      Bela    TD-3      15/04/2010  5     10,000  running
//   40000  Chetan  TD-40000  15/04/2012  3     25,000  matured 14/04/2015, paid 31,501.24
//   5      Bela    TD-5      15/04/2010  3     10,000  transferred
//   6      Anil    TD-6      15/04/2010  3     10,000  not passed
//   7      Zeba    TD-7      15/04/2010  3     10,000  expired 20/09/2011, paid 11,055.35
class TdClosureFormTest : public TdClosureUiTest {
protected:
    void SetUp() override
    {
        TdClosureUiTest::SetUp();
        if (HasFatalFailure()) return;
        addAccount({1, 2, "TD-1", "15/04/2010", 3, "10000"});
        addAccount({2, 3, "TD-2", "15/04/2010", 3, "10000"});
        addAccount({3, 4, "TD-3", "15/04/2010", 5, "10000"});
        addAccount({40000, 6, "TD-40000", "15/04/2012", 3, "25000", 3, "14/04/2015", "31501.24"});
        addAccount({5, 4, "TD-5", "15/04/2010", 3, "10000", 2});
        addAccount({6, 2, "TD-6", "15/04/2010", 3, "10000", 0});
        addAccount({7, 3, "TD-7", "15/04/2010", 3, "10000", 5, "20/09/2011", "11055.35"});
    }

    static frmFDPrematurity* open() { return openShown<frmFDPrematurity>(); }
    static void zoomInto(frmFDPrematurity* f, const std::string& acntNo) { zoomIntoRow(f, kAcNo, acntNo); }
    // Types the closing date and leaves the box.
    static void closeOn(QWidget* f, const char* date) { typeAndLeave(f, "mhdMatDate", date); }
    static std::string amount(QWidget* f, const char* name) { return moneyIn(f, name); }
    static std::string payable(QWidget* f) { return amount(f, "mhrMatAmt"); }
    static std::string interestBal(QWidget* f) { return amount(f, "MhrIntBal"); }
};

TEST_F(TdClosureFormTest, ListsTheRunningAccountsByHolder)
{
    frmFDPrematurity* f = open();
    EXPECT_EQ(f->windowTitle().toStdString(), "FD Withdrawal (Maturity)");
    EXPECT_EQ(listed(f, kSr), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(listed(f, kName), (std::vector<std::string>{"Anil Kapoor", "Bela Rao", "Zeba Khan"}));
    EXPECT_EQ(listed(f, kStart), (std::vector<std::string>{"15/04/2010", "15/04/2010", "15/04/2010"}));
    EXPECT_EQ(listed(f, kDeno), (std::vector<std::string>{"10,000.00", "10,000.00", "10,000.00"}));
    EXPECT_EQ(listed(f, kStatus), (std::vector<std::string>{"Normal", "Normal", "Normal"}));
    EXPECT_EQ(listed(f, kDuration), (std::vector<std::string>{"Three Year", "Five Year", "Three Year"}));
    EXPECT_EQ(listed(f, kId), (std::vector<std::string>{"1", "3", "2"}));
    for (int hidden : {kId, kAcNo}) EXPECT_TRUE(f->grid()->isColumnHidden(hidden)) << hidden;
    EXPECT_FALSE(child<QLineEdit>(f, "mhdMatDate")->isVisible()) << "the closing date belongs to the detail";
    EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled());

    choose(f, "qdbSubscriber", "Mrs Zeba Khan");
    QTest::keyClick(child<QLineEdit>(f, "qdbSubscriber"), Qt::Key_Tab);
    EXPECT_EQ(listed(f, kAcNo), (std::vector<std::string>{"TD-2"})) << "TD-7 is closed";
}

TEST_F(TdClosureFormTest, TheAccountNumberFilterAndGroupModeNarrowTheList)
{
    addAccount({8, 4, "TD-8", "15/04/2010", 3, "10000", 1, nullptr, "0", 2});  // the group's other agency
    frmFDPrematurity* f = open();
    EXPECT_EQ(listed(f, kAcNo), (std::vector<std::string>{"TD-1", "TD-3", "TD-8", "TD-2"})) << "outside a group";
    struct Case {
        const char* typed;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {"TD-2", {"TD-2"}},
        {"  TD-3 ", {"TD-3"}},  // the blanks round it go
        {"TD-7", {}},           // closed
        {"TD'1", {}},           // a quote is a value, never part of the query
    };
    for (const Case& c : cases) {
        type(f, "txtFilterAcntNo", c.typed);
        QTest::keyClick(child<QLineEdit>(f, "txtFilterAcntNo"), Qt::Key_Tab);
        EXPECT_EQ(listed(f, kAcNo), c.listed) << c.typed;
    }
    EXPECT_TRUE(takeMessages().empty());
    delete f;

    gbGroupMode = true;
    frmFDPrematurity* g = open();
    EXPECT_EQ(listed(g, kAcNo), (std::vector<std::string>{"TD-1", "TD-3", "TD-2"})) << "the open agency's alone";
    gnAgntSno = 2;
    delete g;
    frmFDPrematurity* h = open();
    EXPECT_EQ(listed(h, kAcNo), std::vector<std::string>{"TD-8"});
}

// A read that fails (FD_Tran gone: a locked or damaged file) is told in a
// critical box; nothing is written and the window stays.
TEST_F(TdClosureFormTest, ADatabaseErrorIsToldAndWritesNothing)
{
    frmFDPrematurity* f = open();
    zoomInto(f, "TD-1");
    frmFDPrematurity* closed = open();
    closed->Menu(7);
    ASSERT_TRUE(closed->inDetail());
    const std::vector<std::string> before = accountRows();
    gdbPos.execute("DROP TABLE FD_Tran");
    const auto toldOnce = [this](const char* what) {
        const std::vector<std::string> told = takeMessages();
        ASSERT_EQ(told.size(), 1u) << what;
        EXPECT_EQ(told[0].rfind("The account could not be read.", 0), 0u) << what << ": " << told[0];
    };

    type(f, "mhdMatDate", "14/04/2013");
    child<QPushButton>(f, "cmdOk")->click();
    toldOnce("Ok");
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->inDetail());

    click(closed, "cmdDelete");
    toldOnce("Delete, before its question");
    EXPECT_TRUE(closed->isVisible());

    frmFDPrematurity* g = open();
    g->grid()->setCurrentCell(0, 0);
    click(g, "cmdZoom");
    toldOnce("Zoom");
    EXPECT_FALSE(g->inDetail());
    EXPECT_EQ(accountRows(), before);
}

TEST_F(TdClosureFormTest, AtMaturityThePayoutHoldsTheSavingsInterestAndOkPostsMatured)
{
    frmFDPrematurity* f = open();
    QSignalSpy over(f, &TDAccountWindow::ProcessOver);
    zoomInto(f, "TD-1");
    EXPECT_EQ(child<widgets::RealBox>(f, "txtAmt")->currency(), tcRs("10000"));
    EXPECT_EQ(child<widgets::DateBox>(f, "txtAcStDate")->date(), tcDmy("15/04/2010"));
    EXPECT_EQ(child<widgets::DateBox>(f, "txtMatDate")->date(), tcDmy("14/04/2013"));
    EXPECT_EQ(child<QLineEdit>(f, "txtBranch")->text(), "Mall Road");
    EXPECT_EQ(child<QLineEdit>(f, "txtAccountType")->text(), "Single");
    EXPECT_EQ(child<QLineEdit>(f, "txtDuration")->text(), "Three Year");
    EXPECT_EQ(child<QLineEdit>(f, "txtFilterAcntNo")->text(), "TD-1");
    EXPECT_FALSE(child<QLineEdit>(f, "txtFilterAcntNo")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(f, "cmdOk")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled());
    EXPECT_EQ(child<QLineEdit>(f, "mhdMatDate")->text(), "");

    // 3 years at 7.25 % quarterly: 2,234.85; then 6 months at 4 % on 12,234.85: 245.
    closeOn(f, "14/04/2013");
    EXPECT_EQ(payable(f), "12234.85");
    EXPECT_EQ(interestBal(f), "2234.85");
    closeOn(f, "15/10/2013");
    EXPECT_EQ(payable(f), "12479.85");
    EXPECT_EQ(interestBal(f), "2479.85");
    closeOn(f, "14/04/2013");

    // Ok pressed by its key (no click: the focus stays in the date box) on a
    // date typed anew: the amounts follow the date first.
    type(f, "mhdMatDate", "15/10/2013");
    ASSERT_TRUE(child<QLineEdit>(f, "mhdMatDate")->hasFocus());
    child<QPushButton>(f, "cmdOk")->click();
    EXPECT_TRUE(answers.messages().empty());
    EXPECT_EQ(closing(1), "3 15/10/2013 12479.85");
    EXPECT_EQ(closing(2), "1 14/04/2013 0");
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(over.count(), 1);
}

TEST_F(TdClosureFormTest, BeforeMaturityNothingIsPayableUnderSixMonthsAndATypedAmountIsPosted)
{
    frmFDPrematurity* f = open();
    zoomInto(f, "TD-2");
    const std::vector<std::string> before = accountRows();

    closeOn(f, "10/10/2010");
    EXPECT_EQ(payable(f), "0");
    EXPECT_EQ(interestBal(f), "0");
    click(f, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Invalid Maturity Date"});
    EXPECT_EQ(accountRows(), before);
    EXPECT_TRUE(f->isVisible());

    closeOn(f, "15/10/2010");
    EXPECT_EQ(payable(f), "10000") << "6 whole months: the deposit alone";
    EXPECT_EQ(interestBal(f), "0");
    closeOn(f, "15/04/2011");
    EXPECT_EQ(payable(f), "10639.8") << "12 months: a year at the 1-year 6.25 %";
    EXPECT_EQ(interestBal(f), "639.8");

    type(f, "mhrMatAmt", "10600.50");
    click(f, "cmdOk");
    EXPECT_TRUE(answers.messages().empty());
    EXPECT_EQ(closing(2), "4 15/04/2011 10600.5");
    EXPECT_FALSE(f->isVisible());
}

// Today is 01/07/2016: a closing day not yet come is told as its box is
// left, offers nothing, and Ok refuses it again even with an amount typed.
TEST_F(TdClosureFormTest, AClosingDateAfterTodayIsToldOnLeavingAndRefusedAtOk)
{
    frmFDPrematurity* f = open();
    zoomInto(f, "TD-1");
    const std::vector<std::string> before = accountRows();
    for (const char* day : {"02/07/2016", "15/08/2099"}) {
        closeOn(f, day);
        EXPECT_EQ(takeMessages(), std::vector<std::string>{"Maturity Date can't be after today"}) << day;
        EXPECT_EQ(payable(f), "0") << day;
        EXPECT_EQ(interestBal(f), "0") << day;
        type(f, "mhrMatAmt", "12352.18");
        click(f, "cmdOk");
        EXPECT_EQ(takeMessages(), std::vector<std::string>{"Maturity Date can't be after today"}) << day;
        EXPECT_EQ(accountRows(), before) << day;
        EXPECT_TRUE(f->isVisible()) << day;
    }
    // Typed and not left, straight to Ok: told once, nothing written.
    type(f, "mhdMatDate", "05/07/2016");
    click(f, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Maturity Date can't be after today"});
    EXPECT_EQ(accountRows(), before);
    // Today itself is paid.
    closeOn(f, "01/07/2016");
    EXPECT_TRUE(takeMessages().empty());
    click(f, "cmdOk");
    EXPECT_TRUE(answers.messages().empty());
    EXPECT_EQ(closing(1).substr(0, 13), "3 01/07/2016 ");
}

TEST_F(TdClosureFormTest, DeathCaseTickedBeforeMaturityPostsExpired)
{
    frmFDPrematurity* f = open();
    zoomInto(f, "TD-3");
    // 17 months of a 5-year deposit: premature, a year at the 1-year 6.25 %
    // quarterly and 5 months at 6.25 %.
    closeOn(f, "20/09/2011");
    EXPECT_EQ(payable(f), "10900.22");
    // On death: a year and 5/12 of the 5-year 7.5 % quarterly (771.36 a year).
    QTest::keyClick(child<QCheckBox>(f, "chkDeath"), Qt::Key_Space);
    ASSERT_TRUE(child<QCheckBox>(f, "chkDeath")->isChecked());
    EXPECT_EQ(payable(f), "11092.76");
    EXPECT_EQ(interestBal(f), "1092.76");
    click(f, "cmdOk");
    EXPECT_TRUE(answers.messages().empty());
    EXPECT_EQ(closing(3), "5 20/09/2011 11092.76");
}

TEST_F(TdClosureFormTest, AClosedAccountShowsItsClosingAndDeleteAsksBeforeReopeningIt)
{
    frmFDPrematurity* f = open();
    QSignalSpy over(f, &TDAccountWindow::ProcessOver);
    f->Menu(7);
    ASSERT_TRUE(f->inDetail());
    EXPECT_FALSE(child<QLineEdit>(f, "qdbSubscriber")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(f, "txtFilterAcntNo")->isEnabled());
    EXPECT_EQ(child<widgets::DateBox>(f, "mhdMatDate")->date(), tcDmy("20/09/2011"));
    EXPECT_EQ(payable(f), "11055.35") << "as paid, not worked out again";
    EXPECT_TRUE(child<QCheckBox>(f, "chkDeath")->isChecked());
    // Closed once: Ok posts nothing again, the closing is taken back first.
    EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(f, "mhdMatDate")->isEnabled());
    ASSERT_TRUE(child<QPushButton>(f, "cmdDelete")->isEnabled());

    deleteAsksFirst(f, "Take back the closing of this account and reopen it?", accountRows, over);
    EXPECT_EQ(closing(7), "1 14/04/2013 0") << "running again, the maturity date back";
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(over.count(), 1);
}

TEST_F(TdClosureFormTest, AMaturedAccountReopenedCanBeClosedAgain)
{
    frmFDPrematurity* g = open();
    g->Menu(40000);
    EXPECT_EQ(payable(g), "31501.24");
    EXPECT_FALSE(child<QCheckBox>(g, "chkDeath")->isChecked());
    answers.yes();
    click(g, "cmdDelete");
    EXPECT_EQ(takeMessages().size(), 1U);
    EXPECT_EQ(closing(40000), "1 14/04/2015 0");

    frmFDPrematurity* f = open();
    zoomInto(f, "TD-40000");
    // 3 years at 8.4 % quarterly on 25,000: 2,167.08 a year.
    closeOn(f, "14/04/2015");
    EXPECT_EQ(payable(f), "31501.24");
    click(f, "cmdOk");
    EXPECT_EQ(closing(40000), "3 14/04/2015 31501.24");
}

TEST_F(TdClosureFormTest, ATransferredAccountIsShownWithNothingToDoAndANotPassedOneIsNotOpened)
{
    frmFDPrematurity* f = open();
    f->Menu(5);
    ASSERT_TRUE(f->inDetail());
    EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled());

    frmFDPrematurity* g = open();
    g->Menu(6);
    EXPECT_FALSE(g->inDetail());
    EXPECT_TRUE(answers.messages().empty());
}

TEST_F(TdClosureFormTest, CancelAsksQuitAndTheMenuOpensTheList)
{
    registerForms();
    ASSERT_TRUE(shell::openForm("frmFDPrematurity"));
    QPointer<frmFDPrematurity> f = shownWindow<frmFDPrematurity>();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->grid()->rowCount(), 3);
    cancelAsksQuit(f);
    EXPECT_FALSE(f && f->isVisible());

    // Menu on one account, as the view opens it.
    ASSERT_TRUE(shell::openForm("frmFDPrematurity", {"Menu", {dao::Variant(std::int32_t{7})}}));
    QPointer<frmFDPrematurity> g = shownWindow<frmFDPrematurity>([](frmFDPrematurity* p) { return p->inDetail(); });
    ASSERT_TRUE(g);
    EXPECT_EQ(g->account(), 7);
}

}  // namespace
}  // namespace kd::schemes::td::testing
