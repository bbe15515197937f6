// The Daily RD account ledger on one account: its transactions of a period,
// the forced opening balance's line and what counts from it, the totals,
// hiding deposits or withdrawals, and Zoom into the ad-hoc deposit and
// withdrawal forms (never a regular deposit or an SI withdrawal).

#include "dlyrd_view_fixture.h"

#include <dailyrd/views.h>

#include <QCheckBox>
#include <QLineEdit>

#include <string>
#include <vector>

namespace kd::schemes::dailyrd::testing {
namespace {

//   account 3 (Zeba, Z-3), started 15/06/2010, forced balance 2,000 on 01/10/2010
//   21  deposit     20/06/2010  400  regular (due 400)
//   22  deposit     01/10/2010  100  ad hoc, "Cash at counter"
//   23  withdrawal  05/01/2011   50
//   24  deposit     15/02/2011  200  regular (due 200)
//   25  withdrawal  01/03/2011   30  standing instruction (due 30), "SI to SB"
//   26  deposit     (zero date)   0  a due made in advance
//   account 1 (Anil) started 01/04/2010 has no transaction.
class DlyRDAcntLedgerTest : public DlyRDViewTest {
protected:
    void SetUp() override
    {
        DlyRDViewTest::SetUp();
        if (HasFatalFailure()) return;
        addDlyRDViewAccount({3, 3, "Z-3", "15/06/2010", "01/10/2010", "2000", "2220"});
        addDlyRDViewAccount({1, 2, "", "01/04/2010", "01/04/2010", "0", "0"});
        addDlyRDViewTran(3, 21, 1, "20/06/2010", "400", "400");
        addDlyRDViewTran(3, 22, 1, "01/10/2010", "100", "0", "Cash at counter");
        addDlyRDViewTran(3, 23, 5, "05/01/2011", "50");
        addDlyRDViewTran(3, 24, 1, "15/02/2011", "200", "200");
        addDlyRDViewTran(3, 25, 5, "01/03/2011", "30", "30", "SI to SB");
        gdbPos.execute("INSERT INTO DlyRD_Tran (DlyRD_IdNo, Tran_Idno, Tran_Type, Due_Date, Due_Amt, Tran_Date, "
                       "Tran_Amt) VALUES (3, 26, 1, ?, ?, ?, ?)",
                       dao::opt::FailOnError,
                       {dmy("15/03/2011"), *dao::Currency::parse("200"), dao::Date(), dao::Currency()});
    }
    static std::vector<std::string> dlyRDAcntLedgerBoxes(ui::BrowseWindow* w)
    {
        std::vector<std::string> out;
        for (const char* box : {"txtOB", "txtOBDate", "txtDepo", "txtWdrl", "txtCB"})
            out.push_back(child<QLineEdit>(w, box)->text().toStdString());
        return out;
    }
    static void dlyRDAcntLedgerPeriod(ui::BrowseWindow* w, const char* from, const char* upto)
    {
        type(w, "mhdFrom", from);
        QTest::keyClick(child<QLineEdit>(w, "mhdFrom"), Qt::Key_Tab);
        type(w, "mhdUpto", upto);
        QTest::keyClick(child<QLineEdit>(w, "mhdUpto"), Qt::Key_Tab);
    }
};

TEST_F(DlyRDAcntLedgerTest, OpensOnItsDatedTransactionsWithTheForcedBalanceBeforeWhatCountsFromIt)
{
    ui::BrowseWindow* w = shown(newDlyRDAcntLedgerView(3));
    EXPECT_EQ(w->objectName().toStdString(), "frmVDlyRDAcntLdgr");
    EXPECT_EQ(w->windowTitle().toStdString(), "Account Ledger View");
    EXPECT_EQ(child<QLineEdit>(w, "txtIndv")->text().toStdString(), "Mrs Zeba Khan");
    EXPECT_EQ(child<QLineEdit>(w, "txtAcntCode")->text().toStdString(), "000003");
    EXPECT_EQ(child<QLineEdit>(w, "txtID")->text().toStdString(), "Z-3");
    EXPECT_EQ(child<QLineEdit>(w, "mhdFrom")->text().toStdString(), "20/06/2010");
    EXPECT_EQ(child<QLineEdit>(w, "mhdUpto")->text().toStdString(), "01/03/2011");
    EXPECT_TRUE(child<QCheckBox>(w, "chkDepo")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(w, "chkWdrl")->isChecked());
    EXPECT_EQ(headings(w->model()), (std::vector<std::string>{"Sr.", "Date", "Deposit", "Withdrawal", "Narration"}));
    EXPECT_EQ(shownRows(w->grid(), w->model()), (std::vector<std::string>{
                                                    "1 | 20/06/2010 | 400.00 | 0.00 | Regular Deposit",
                                                    "**** | 01/10/2010 | 2,000.00 | 0.00 | Opening Balance",
                                                    "2 | 01/10/2010 | 100.00 | 0.00 | Cash at counter",
                                                    "3 | 05/01/2011 | 0.00 | 50.00 | Regular Withdrawal",
                                                    "4 | 15/02/2011 | 200.00 | 0.00 | Regular Deposit",
                                                    "5 | 01/03/2011 | 0.00 | 30.00 | SI to SB",
                                                }));
    // The deposit before the forced balance is listed, not counted.
    EXPECT_EQ(dlyRDAcntLedgerBoxes(w),
              (std::vector<std::string>{"2,000.00", "01/10/2010", "300.00", "80.00", "2,220.00"}));
}

// An account forced on its first day, its first due the day after: the
// ledger opens on that due's day, and the forced balance, standing before
// it, is carried on to it and dated it.
TEST_F(DlyRDAcntLedgerTest, AForcedBalanceBeforeTheFirstTransactionIsCarriedOnToTheLedgersFirstDay)
{
    addDlyRDViewAccount({4, 4, "B-4", "07/10/2010", "07/10/2010", "500", "550"});
    addDlyRDViewTran(4, 41, 1, "08/10/2010", "25", "25");
    addDlyRDViewTran(4, 42, 1, "09/10/2010", "25", "25");
    ui::BrowseWindow* w = shown(newDlyRDAcntLedgerView(4));
    EXPECT_EQ(child<QLineEdit>(w, "mhdFrom")->text().toStdString(), "08/10/2010");
    EXPECT_EQ(shownRows(w->grid(), w->model()),
              (std::vector<std::string>{"1 | 08/10/2010 | 25.00 | 0.00 | Regular Deposit",
                                        "2 | 09/10/2010 | 25.00 | 0.00 | Regular Deposit"}));
    EXPECT_EQ(dlyRDAcntLedgerBoxes(w), (std::vector<std::string>{"500.00", "08/10/2010", "50.00", "0.00", "550.00"}));
}

TEST_F(DlyRDAcntLedgerTest, AnAccountWithoutTransactionsOpensFromItsStartToToday)
{
    ui::BrowseWindow* w = shown(newDlyRDAcntLedgerView(1));
    EXPECT_EQ(child<QLineEdit>(w, "mhdFrom")->text().toStdString(), "01/04/2010");
    EXPECT_EQ(child<QLineEdit>(w, "mhdUpto")->text().toStdString(), "15/03/2011");
    EXPECT_EQ(child<QLineEdit>(w, "txtID")->text().toStdString(), "");
    EXPECT_EQ(w->grid()->rowCount(), 0);
    EXPECT_EQ(dlyRDAcntLedgerBoxes(w), (std::vector<std::string>{"0.00", "01/04/2010", "0.00", "0.00", "0.00"}));
}

TEST_F(DlyRDAcntLedgerTest, ThePeriodAndTheTicksChooseWhatIsListedAndCounted)
{
    ui::BrowseWindow* w = shown(newDlyRDAcntLedgerView(3));
    struct Case {
        const char* from;
        const char* upto;
        bool deposits, withdrawals;
        std::vector<std::string> rows;
        std::vector<std::string> boxes;
    };
    const std::vector<Case> cases = {
        // The forced day is the last: only that day counts, no opening line.
        {"20/06/2010", "01/10/2010", true, true,
         {"1 | 20/06/2010 | 400.00 | 0.00 | Regular Deposit", "2 | 01/10/2010 | 100.00 | 0.00 | Cash at counter"},
         {"2,000.00", "01/10/2010", "100.00", "0.00", "2,100.00"}},
        // The forced day is the first: everything counts, no opening line.
        {"01/10/2010", "01/03/2011", true, true,
         {"1 | 01/10/2010 | 100.00 | 0.00 | Cash at counter", "2 | 05/01/2011 | 0.00 | 50.00 | Regular Withdrawal",
          "3 | 15/02/2011 | 200.00 | 0.00 | Regular Deposit", "4 | 01/03/2011 | 0.00 | 30.00 | SI to SB"},
         {"2,000.00", "01/10/2010", "300.00", "80.00", "2,220.00"}},
        // The forced day before the period: carried on to its first day.
        {"01/11/2010", "01/03/2011", true, true,
         {"1 | 05/01/2011 | 0.00 | 50.00 | Regular Withdrawal", "2 | 15/02/2011 | 200.00 | 0.00 | Regular Deposit",
          "3 | 01/03/2011 | 0.00 | 30.00 | SI to SB"},
         {"2,100.00", "01/11/2010", "200.00", "80.00", "2,220.00"}},
        // Deposits hidden: the withdrawals alone, after the opening line.
        {"20/06/2010", "01/03/2011", false, true,
         {"**** | 01/10/2010 | 2,000.00 | 0.00 | Opening Balance", "1 | 05/01/2011 | 0.00 | 50.00 | Regular Withdrawal",
          "2 | 01/03/2011 | 0.00 | 30.00 | SI to SB"},
         {"2,000.00", "01/10/2010", "0.00", "80.00", "1,920.00"}},
        // Inside the period, nothing listed counts from it: no opening line.
        {"01/06/2010", "01/12/2010", false, true, {}, {"2,000.00", "01/10/2010", "0.00", "0.00", "2,000.00"}},
        // Both hidden: the figures still stand.
        {"20/06/2010", "01/03/2011", false, false, {}, {"2,000.00", "01/10/2010", "0.00", "0.00", "2,000.00"}},
    };
    for (const Case& c : cases) {
        child<QCheckBox>(w, "chkDepo")->setChecked(c.deposits);
        child<QCheckBox>(w, "chkWdrl")->setChecked(c.withdrawals);
        dlyRDAcntLedgerPeriod(w, c.from, c.upto);
        EXPECT_EQ(shownRows(w->grid(), w->model()), c.rows) << c.from << " - " << c.upto;
        EXPECT_EQ(dlyRDAcntLedgerBoxes(w), c.boxes) << c.from << " - " << c.upto;
    }
}

TEST_F(DlyRDAcntLedgerTest, ZoomOpensAnAdHocDepositOrAWithdrawalAndRefusesScheduledOnes)
{
    RecordingForm deposit(kDlyRDExtraDepoForm);
    RecordingForm withdrawal(kDlyRDWdrlForm);
    ui::BrowseWindow* w = shown(newDlyRDAcntLedgerView(3));
    struct Refusal {
        long tran;
        std::vector<std::string> said;
    };
    for (const Refusal& r : {Refusal{21, {"Regular or Initial Deposits are not allowed to Zoom..."}},
                             Refusal{25, {"SI Withdrawals are not allowed to Zoom..."}},
                             Refusal{0, {}}}) {
        current(w, r.tran);
        EXPECT_FALSE(w->Zoom()) << r.tran;
        EXPECT_EQ(takeMessages(), r.said) << r.tran;
    }
    EXPECT_TRUE(deposit.calls.empty());
    EXPECT_TRUE(withdrawal.calls.empty());
    current(w, 22);
    ASSERT_TRUE(w->Zoom());
    masters::testing::zoomWaitsOnTheForm(*w, deposit, {"Menu 3 22"});
    current(w, 23);
    ASSERT_TRUE(w->Zoom());
    masters::testing::zoomWaitsOnTheForm(*w, withdrawal, {"Menu 3 23"});
}

}  // namespace
}  // namespace kd::schemes::dailyrd::testing
