// The SCSS maturity window driven headless: the agency's accounts listed
// with their status, the amounts shown for the closing date and the death
// tick, the refusals of a closing day, Ok posting the amount worked out at
// Ok and closing the window, an extended account matured on its extended
// date, a closed account shown as stored with Ok off and Delete asking
// before it reopens it, and the ways in by name.
#include "scss_closure_fixture.h"

#include <scss/closure_form.h>

#include <shell/forms.h>
#include <widgets/inputboxes.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <string>
#include <vector>

namespace kd::schemes::scss::testing {
namespace {

using masters::testing::choose;

enum ScColumn { kScSr, kScName, kScStart, kScDeno, kScStatus, kScAcNo, kScId };

// Anil (2), Zeba (3) of KAPOOR; Bela (4), Chetan (6) of none; all at Mall Road.
//   id     holder  A/c No    passed      deposit   status
//   1      Anil    SC-1      10/05/2010  1,00,000  running (matures 09/05/2015), 500 unpaid, paid to 31/03/2011
//   2      Zeba    SC-2      01/04/2012  2,00,000  running, extended to 31/03/2020, 1,234 unpaid, paid to it
//   40000  Chetan  SC-40000  15/05/2012  1,00,000  matured 14/05/2017, paid 1,37,000
//   5      Bela    SC-5      10/05/2010  1,00,000  transferred
//   6      Anil    SC-6      -           1,00,000  not passed
//   7      Zeba    SC-7      10/05/2010  1,00,000  expired 20/09/2013, paid 12,345.67
class ScssClosureFormTest : public ScssClosureUiTest {
protected:
    void SetUp() override
    {
        ScssClosureUiTest::SetUp();
        if (HasFatalFailure()) return;
        addAccount({1, 2, "SC-1", "10/05/2010", "09/05/2015", "100000", 1, nullptr, "0", 30011, "500", "31/03/2011"});
        addAccount({2, 3, "SC-2", "01/04/2012", "31/03/2017", "200000", 1, nullptr, "0", 30011, "1234", "31/03/2020"});
        extend(2, "31/03/2017", "31/03/2020");
        addAccount({40000, 6, "SC-40000", "15/05/2012", "14/05/2017", "100000", 3, "14/05/2017", "137000"});
        addAccount({5, 4, "SC-5", "10/05/2010", "09/05/2015", "100000", 2});
        addAccount({6, 2, "SC-6", nullptr, nullptr, "100000", 0});
        addAccount({7, 3, "SC-7", "10/05/2010", "09/05/2015", "100000", 5, "20/09/2013", "12345.67"});
    }

    static frmSCSSMaturity* open() { return openShown<frmSCSSMaturity>(); }
    static void zoomInto(frmSCSSMaturity* f, const std::string& acntNo) { zoomIntoRow(f, kScAcNo, acntNo); }
    // Types the closing date and leaves the box.
    static void closeOn(QWidget* f, const char* date) { typeAndLeave(f, "mhdMatDate", date); }
    // "Maturity Amt. / Interest Bal. / Bonus" on show.
    static std::string shownAmounts(QWidget* f)
    {
        return moneyIn(f, "mhrMatAmt") + " / " + moneyIn(f, "MhrIntBal") + " / " + moneyIn(f, "mhrBonus");
    }
    static void tickDeath(QWidget* f) { QTest::keyClick(child<QCheckBox>(f, "chkDeath"), Qt::Key_Space); }
};

TEST_F(ScssClosureFormTest, ListsEveryAccountByHolderWithItsStatus)
{
    frmSCSSMaturity* f = open();
    EXPECT_EQ(f->windowTitle().toStdString(), "Senior Citizen Maturity");
    EXPECT_EQ(listed(f, kScAcNo), (std::vector<std::string>{"SC-1", "SC-6", "SC-5", "SC-40000", "SC-2", "SC-7"}));
    EXPECT_EQ(listed(f, kScSr), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(listed(f, kScStart),
              (std::vector<std::string>{"10/05/2010", "", "10/05/2010", "15/05/2012", "01/04/2012", "10/05/2010"}));
    EXPECT_EQ(listed(f, kScDeno), (std::vector<std::string>{"1,00,000.00", "1,00,000.00", "1,00,000.00",
                                                          "1,00,000.00", "2,00,000.00", "1,00,000.00"}));
    EXPECT_EQ(listed(f, kScStatus),
              (std::vector<std::string>{"Normal", "Not Passed", "Transferred", "Matured", "Normal", "Expired"}));
    EXPECT_EQ(listed(f, kScId), (std::vector<std::string>{"1", "6", "5", "40000", "2", "7"}));
    for (int hidden : {kScId, kScAcNo}) EXPECT_TRUE(f->grid()->isColumnHidden(hidden)) << hidden;
    EXPECT_FALSE(child<QLineEdit>(f, "mhdMatDate")->isVisible()) << "the closing date belongs to the account";
    EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled());

    choose(f, "qdbSubscriber", "Mrs Zeba Khan");
    QTest::keyClick(child<QLineEdit>(f, "qdbSubscriber"), Qt::Key_Tab);
    EXPECT_EQ(listed(f, kScAcNo), (std::vector<std::string>{"SC-2", "SC-7"}));
    delete f;

    frmSCSSMaturity* g = open();
    typeAndLeave(g, "txtFilterAcntNo", " SC-40000 ");
    EXPECT_EQ(listed(g, kScAcNo), std::vector<std::string>{"SC-40000"});
    for (const char* typed : {"SC'1", "NONE"}) {  // a quote is a value, never part of the query
        typeAndLeave(g, "txtFilterAcntNo", typed);
        EXPECT_EQ(listed(g, kScAcNo), std::vector<std::string>{}) << typed;
    }
    EXPECT_FALSE(child<QPushButton>(g, "cmdZoom")->isEnabled()) << "an empty list";
    EXPECT_TRUE(takeMessages().empty());
}

// 1,00,000 at 9 % from 10/05/2010: 2,250 a quarter.
TEST_F(ScssClosureFormTest, TheAmountsFollowTheDateAndTheDeathTick)
{
    frmSCSSMaturity* f = open();
    zoomInto(f, "SC-1");
    EXPECT_EQ(child<widgets::RealBox>(f, "mhrDenomination")->currency(), scRs("100000"));
    EXPECT_EQ(child<widgets::DateBox>(f, "txtAcStDate")->date(), dmy("10/05/2010"));
    EXPECT_EQ(child<widgets::DateBox>(f, "txtMatDate")->date(), dmy("09/05/2015"));
    EXPECT_EQ(child<QLineEdit>(f, "txtBranch")->text(), "Mall Road");
    EXPECT_EQ(child<QLineEdit>(f, "txtFilterAcntNo")->text(), "SC-1");
    EXPECT_TRUE(child<QPushButton>(f, "cmdOk")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled());
    EXPECT_TRUE(child<QLineEdit>(f, "mhrMatAmt")->isReadOnly()) << "the amount paid is the rules'";
    EXPECT_EQ(shownAmounts(f), "0 / 500 / 0");

    // Twelve calendar months but not a whole year: refused, the amounts stay.
    closeOn(f, "08/05/2011");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Transaction Not Allowed before One year"});
    EXPECT_EQ(shownAmounts(f), "0 / 500 / 0");
    tickDeath(f);  // a death closure in the first year pays the whole deposit
    EXPECT_EQ(shownAmounts(f), "100500 / 500 / 0");
    EXPECT_TRUE(takeMessages().empty());

    closeOn(f, "30/06/2013");  // three whole years: 1 % would be off, but not on death
    EXPECT_EQ(shownAmounts(f), "120750 / 20750 / 0");
    tickDeath(f);
    EXPECT_EQ(shownAmounts(f), "119750 / 20750 / 0");
    closeOn(f, "09/05/2011");  // a whole year: 1.5 % off
    EXPECT_EQ(shownAmounts(f), "99000 / 500 / 0");
    closeOn(f, "10/06/2015");  // after maturity: nothing past the term
    EXPECT_EQ(shownAmounts(f), "137462 / 37462 / 0");
    EXPECT_TRUE(takeMessages().empty());
}

TEST_F(ScssClosureFormTest, OkPostsTheAmountWorkedOutAtOkAndClosesTheWindow)
{
    frmSCSSMaturity* f = open();
    QSignalSpy over(f, &SCSSAccountWindow::ProcessOver);
    zoomInto(f, "SC-1");
    closeOn(f, "09/05/2015");
    EXPECT_EQ(shownAmounts(f), "137462 / 37462 / 0");
    const std::vector<std::string> before = accountRows();

    // A payment posted at another desk on the closing day refuses it at Ok.
    addPayment(1, 41000, "09/05/2015", "2250");
    click(f, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Invalid transaction date"});
    gdbPos.execute("DELETE FROM SCSS_Tran");
    EXPECT_EQ(accountRows(), before);

    // Interest credited meanwhile (the quarter to 30/06/2011, 500 more
    // unpaid): Ok pays the row as it stands, not the figure on show.
    gdbPos.execute("UPDATE SCSS_MAIN SET Int_Bal = 3250, IntDate_Upto = ? WHERE SCSS_IdNo = 1", dao::opt::FailOnError,
                   {dmy("30/06/2011")});
    click(f, "cmdOk");
    EXPECT_TRUE(takeMessages().empty());
    EXPECT_EQ(scssClosingFields(1), "3 09/05/2015 137962") << "closed on its maturity date: Matured";
    EXPECT_EQ(scssClosingFields(2), "1 - 0");
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(over.count(), 1);
}

TEST_F(ScssClosureFormTest, ADateTypedAnewIsTheOnePostedAndABlankOneIsRefused)
{
    frmSCSSMaturity* f = open();
    zoomInto(f, "SC-1");
    click(f, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Invalid Maturity Date"});
    closeOn(f, "08/05/2011");
    takeMessages();
    click(f, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Transaction Not Allowed before One year"});
    EXPECT_EQ(scssClosingFields(1), "1 - 0");
    EXPECT_TRUE(f->isVisible());

    closeOn(f, "09/05/2015");
    type(f, "mhdMatDate", "08/05/2015");  // the focus still in the box
    ASSERT_TRUE(child<QLineEdit>(f, "mhdMatDate")->hasFocus());
    child<QPushButton>(f, "cmdOk")->click();
    EXPECT_TRUE(takeMessages().empty());
    EXPECT_EQ(scssClosingFields(1), "4 08/05/2015 135500") << "the day before maturity: Prematured, 1 % off";
}

TEST_F(ScssClosureFormTest, AnExtendedAccountMaturesOnItsExtendedDate)
{
    frmSCSSMaturity* f = open();
    f->Menu(2);
    ASSERT_TRUE(f->inDetail());
    EXPECT_EQ(child<widgets::DateBox>(f, "txtMatDate")->date(), dmy("31/03/2020"));
    EXPECT_TRUE(child<QPushButton>(f, "cmdOk")->isEnabled()) << "extended, still running";
    closeOn(f, "31/03/2020");
    EXPECT_EQ(shownAmounts(f), "201234 / 1234 / 0");
    click(f, "cmdOk");
    EXPECT_TRUE(takeMessages().empty());
    EXPECT_EQ(scssClosingFields(2), "3 31/03/2020 201234");
}

TEST_F(ScssClosureFormTest, AClosedAccountShowsItsClosingAsStoredAndDeleteAsksBeforeReopeningIt)
{
    frmSCSSMaturity* m = open();
    m->Menu(40000);
    EXPECT_EQ(child<widgets::DateBox>(m, "mhdMatDate")->date(), dmy("14/05/2017"));
    EXPECT_EQ(moneyIn(m, "mhrMatAmt"), "137000");
    EXPECT_FALSE(child<QCheckBox>(m, "chkDeath")->isChecked());
    EXPECT_FALSE(child<QPushButton>(m, "cmdOk")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(m, "cmdDelete")->isEnabled());

    frmSCSSMaturity* f = open();
    QSignalSpy over(f, &SCSSAccountWindow::ProcessOver);
    f->Menu(7);
    ASSERT_TRUE(f->inDetail());
    EXPECT_FALSE(child<QLineEdit>(f, "qdbSubscriber")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(f, "txtFilterAcntNo")->isEnabled());
    EXPECT_EQ(child<widgets::DateBox>(f, "mhdMatDate")->date(), dmy("20/09/2013"));
    EXPECT_TRUE(child<QCheckBox>(f, "chkDeath")->isChecked());
    EXPECT_EQ(moneyIn(f, "mhrMatAmt"), "12345.67") << "as paid, not worked out again";
    EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled()) << "closed once: never posted twice";
    EXPECT_FALSE(child<QLineEdit>(f, "mhdMatDate")->isEnabled());
    ASSERT_TRUE(child<QPushButton>(f, "cmdDelete")->isEnabled());

    deleteAsksFirst(f, "Take back the closing of this account and reopen it?", accountRows, over);
    EXPECT_EQ(scssClosingFields(7), "1 - 0") << "running again";
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(over.count(), 1);
}

TEST_F(ScssClosureFormTest, ATransferredAccountHasOkOffANotPassedOneIsNotOpenedAndAGoneOneIsTold)
{
    frmSCSSMaturity* f = open();
    f->Menu(5);
    ASSERT_TRUE(f->inDetail());
    EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(f, "mhdMatDate")->isEnabled());

    frmSCSSMaturity* g = open();
    g->grid()->setCurrentCell(1, 0);  // SC-6, not passed
    click(g, "cmdZoom");
    EXPECT_FALSE(g->inDetail());
    EXPECT_TRUE(takeMessages().empty());

    gdbPos.execute("DELETE FROM SCSS_MAIN WHERE SCSS_IdNo = 1");  // at another desk
    g->grid()->setCurrentCell(0, 0);
    click(g, "cmdZoom");
    EXPECT_FALSE(g->inDetail());
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Invalid Account"});
}

TEST_F(ScssClosureFormTest, CancelAsksQuitAndTheFormOpensByItsName)
{
    registerForms();
    ASSERT_TRUE(shell::openForm("frmSCSSMaturity"));
    QPointer<frmSCSSMaturity> f = shownWindow<frmSCSSMaturity>();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->grid()->rowCount(), 6);
    EXPECT_FALSE(f->inDetail());
    cancelAsksQuit(f);
    EXPECT_FALSE(f && f->isVisible());

    // Menu on one account, as the matured view opens it; past 32,767.
    ASSERT_TRUE(shell::openForm("frmSCSSMaturity", menuOn(40000)));
    QPointer<frmSCSSMaturity> g = shownWindow<frmSCSSMaturity>([](frmSCSSMaturity* p) { return p->inDetail(); });
    ASSERT_TRUE(g);
    EXPECT_EQ(g->account(), 40000);
    EXPECT_FALSE(child<QLineEdit>(g, "qdbSubscriber")->isEnabled());
}

}  // namespace
}  // namespace kd::schemes::scss::testing
