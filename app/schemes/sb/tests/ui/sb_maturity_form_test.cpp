// The SB maturity withdrawal window driven headless: the accounts listed
// with their ledger balance, the balance offered for the closing day, the
// refusals, Ok closing the account and the window, a closed account shown
// greyed with Delete asking before it reopens it, and the ways in by name.
#include "../sb_closure_rows.h"
#include "sb_ui_base.h"

#include <sb/maturity_form.h>

#include <dao/clock.h>
#include <widgets/inputboxes.h>

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

#include <string>
#include <vector>

namespace kd::schemes::sb::testing {
namespace {

enum SbMatColumn { kSmSr, kSmName, kSmAcNo, kSmStart, kSmBalance, kSmStatus, kSmId };

class SBMaturityForm : public SbUiTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2020, 6, 15, 10, 0, 0)};

    void SetUp() override
    {
        if (!setUpSBAgency()) return;
        addBranch(30011, "Mall Road");
        registerForms();
        kd::schemes::testing::sbClosureAccounts();
        // 40102's closing row found where the account says.
        gdbPos.execute("UPDATE SB_Main SET End_TranId = 30 WHERE SB_IdNo = 40102", dao::opt::FailOnError);
    }
    bool closesWindow(const QString& name) const override { return name.startsWith("frmSB"); }

    static frmSBMatWdrl* openFromMenu() { return openByName<frmSBMatWdrl>("frmSBMatWdrl"); }
};

TEST_F(SBMaturityForm, ListsTheAccountsWithTheirLedgerBalance)
{
    frmSBMatWdrl* f = openFromMenu();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle().toStdString(), "SB Maturity Withdrawal");
    EXPECT_EQ(listed(f, kSmName), (std::vector<std::string>{"Anil Kapoor", "Bela Rao", "Chetan Das", "Zeba Khan"}));
    EXPECT_EQ(listed(f, kSmSr), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(listed(f, kSmAcNo), (std::vector<std::string>{"SB100", "SB102", "SB103", "SB101"}));
    EXPECT_EQ(listed(f, kSmStart), (std::vector<std::string>(4, "01/04/2019")));
    // As the rows stand (the views bring no interest up); 40103 from its stated 800.00.
    EXPECT_EQ(listed(f, kSmBalance), (std::vector<std::string>{"1,200.00", "0.00", "1,000.00", "700.00"}));
    EXPECT_EQ(listed(f, kSmStatus), (std::vector<std::string>{"Normal", "Matured", "Normal", "Transferred"}));
    EXPECT_EQ(listed(f, kSmId), (std::vector<std::string>{"40100", "40102", "40103", "40101"}));
    EXPECT_TRUE(f->grid()->isColumnHidden(kSmId));
    EXPECT_FALSE(child<QLineEdit>(f, "mhdMatDate")->isVisible());
}

TEST_F(SBMaturityForm, ClosesTheAccountPayingTheBalanceOfTheDay)
{
    frmSBMatWdrl* f = openFromMenu();
    ASSERT_NE(f, nullptr);
    QSignalSpy over(f, &frmSBMatWdrl::ProcessOver);
    zoomIntoRow(f, kSmAcNo, "SB100");
    EXPECT_EQ(text(f, "txtAcntNo"), "SB100");
    EXPECT_EQ(text(f, "txtBranch"), "Mall Road");
    EXPECT_EQ(text(f, "txtAcStDate"), "01/04/2019");
    EXPECT_EQ(text(f, "txtAmt"), "1,200.00");
    // Before a day is typed, today's whole balance: the interest the closing
    // credits is in it, so Ok on the amount offered leaves nothing behind.
    EXPECT_EQ(moneyIn(f, "mhrMatAmt"), "1256");
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SB_Quarter"), 0) << "offering writes nothing";
    EXPECT_TRUE(child<QPushButton>(f, "cmdOk")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled());

    // The day's balance: the year's interest of 48.00 comes in by 31/03/2020,
    // April and May's 8.00 on the closing day.
    typeAndLeave(f, "mhdMatDate", "15/06/2020");
    EXPECT_EQ(moneyIn(f, "mhrMatAmt"), "1256");
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SB_Quarter"), 0) << "offering writes nothing";
    QPointer<frmSBMatWdrl> alive(f);
    click(f, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{});
    EXPECT_EQ(over.count(), 1);
    EXPECT_TRUE(!alive || !alive->isVisible());
    EXPECT_EQ(field(40100, "Status").toLong(), 3);
    const long closingRow = field(40100, "End_TranId").toLong();
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SB_Tran WHERE Tran_IdNo = ? AND SB_IdNo = 40100 AND Tran_Type = 51 "
                      "AND Tran_Amt = 1256",
                      {static_cast<std::int32_t>(closingRow)}),
              1);
    // Closed, the account holds nothing.
    EXPECT_EQ(field(40100, "Acnt_Bal").toCurrency(), dao::Currency());
}

TEST_F(SBMaturityForm, RefusesEachBadClosingAndWritesNothing)
{
    frmSBMatWdrl* f = openFromMenu();
    ASSERT_NE(f, nullptr);
    zoomIntoRow(f, kSmAcNo, "SB100");
    okRefusesEach(f,
                  {
                      {{{"mhdMatDate", ""}}, "Invalid Maturity Date"},
                      {{{"mhdMatDate", "31/03/2019"}, {"mhrMatAmt", "100"}}, "Invalid Maturity Date"},
                      {{{"mhdMatDate", "15/06/2020"}, {"mhrMatAmt", "0"}}, "Invalid Maturity Amount"},
                      {{{"mhdMatDate", "15/06/2020"}, {"mhrMatAmt", "1256.01"}},
                       "The maturity amount is more than the balance of 1,256.00 on 15/06/2020."},
                      // The ledger's 1,200.00 without the interest would leave 56.00 on a closed account.
                      {{{"mhdMatDate", "15/06/2020"}, {"mhrMatAmt", "1200"}},
                       "The maturity amount is less than the balance of 1,256.00 on 15/06/2020: the whole balance is "
                       "paid out on closing."},
                  },
                  sbLedgerRows);
}

// Today is 15/06/2020: a closing day not yet come is told as the box is
// left, with no balance worked out for it, and Ok refuses it again.
TEST_F(SBMaturityForm, AClosingDateAfterTodayIsToldOnLeavingAndRefusedAtOk)
{
    frmSBMatWdrl* f = openFromMenu();
    ASSERT_NE(f, nullptr);
    zoomIntoRow(f, kSmAcNo, "SB100");
    const std::vector<std::string> before = sbLedgerRows();
    typeAndLeave(f, "mhdMatDate", "16/06/2020");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Maturity Date can't be after today"});
    type(f, "mhrMatAmt", "1256");
    click(f, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Maturity Date can't be after today"});
    EXPECT_EQ(sbLedgerRows(), before);
    EXPECT_TRUE(f->inDetail());
}

TEST_F(SBMaturityForm, ATransferredAccountOpensWithNothingToDo)
{
    frmSBMatWdrl* f = openFromMenu();
    ASSERT_NE(f, nullptr);
    zoomIntoRow(f, kSmAcNo, "SB101");
    EXPECT_EQ(text(f, "txtAmt"), "700.00");
    EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(f, "mhdMatDate")->isEnabled());
}

TEST_F(SBMaturityForm, AClosedAccountShowsItsClosingAndDeleteAsksBeforeReopening)
{
    frmSBMatWdrl* f = openByName<frmSBMatWdrl>("frmSBMatWdrl", menuOn(40102));
    ASSERT_NE(f, nullptr);
    QSignalSpy over(f, &frmSBMatWdrl::ProcessOver);
    ASSERT_TRUE(f->inDetail());
    EXPECT_EQ(text(f, "txtAcntNo"), "SB102");
    EXPECT_EQ(text(f, "mhdMatDate"), "10/01/2020");
    EXPECT_EQ(moneyIn(f, "mhrMatAmt"), "500");
    EXPECT_FALSE(child<QLineEdit>(f, "mhdMatDate")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(f, "cmdDelete")->isEnabled());

    deleteAsksFirst(f, "Take back the closing of this account and reopen it?", sbLedgerRows, over);
    EXPECT_EQ(over.count(), 1);
    EXPECT_EQ(field(40102, "Status").toLong(), 1);
    EXPECT_EQ(field(40102, "End_TranId").toLong(), 0);
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SB_Tran WHERE SB_IdNo = 40102 AND Tran_Type = 51"), 0);
}

TEST_F(SBMaturityForm, GroupModeListsAndOpensTheAgencysAccountsAlone)
{
    gdbPos.execute("UPDATE SB_Main SET Agnt_Sno = 2 WHERE SB_IdNo = 40103", dao::opt::FailOnError);
    gbGroupMode = true;
    gnAgntSno = 2;
    const std::vector<std::string> before = sbLedgerRows();
    frmSBMatWdrl* f = openFromMenu();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(listed(f, kSmAcNo), std::vector<std::string>{"SB103"});
    // Another agency's account is not opened through Menu either.
    f->Menu(40100);
    EXPECT_FALSE(f->inDetail());
    EXPECT_EQ(sbLedgerRows(), before);
}

TEST_F(SBMaturityForm, OpenedOnOneAccountGreysTheSubscriberAndCancelAsks)
{
    frmSBMatWdrl* f = openByName<frmSBMatWdrl>("frmSBMatWdrl", menuOn(40103));
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->inDetail());
    EXPECT_EQ(text(f, "txtAcntNo"), "SB103");
    EXPECT_EQ(text(f, "txtAmt"), "1,000.00");
    EXPECT_FALSE(child<QWidget>(f, "qdbSubscriber")->isEnabled());
    QSignalSpy over(f, &frmSBMatWdrl::ProcessOver);
    cancelAsksQuit(f);
    EXPECT_EQ(over.count(), 1);
}

}  // namespace
}  // namespace kd::schemes::sb::testing
