// The Daily RD forced balance window: what it shows, the dates it refuses or
// asks about, and the one save with the balance it recomputes.
#include "scheme_window_test.h"

#include <dailyrd/balance_edit_form.h>
#include <dailyrd/services.h>

#include <kd/data/databases.h>

#include <testsupport/dao_print.h>

#include <QApplication>
#include <QSignalSpy>

namespace kd::schemes::dailyrd {
namespace {

using masters::testing::click;
using masters::testing::type;

// Each test starts from two accounts whose stored balances agree with their forced balance and
// transactions, so a saved balance can be checked by hand. A recomputed balance is the forced
// amount plus the deposits and less the withdrawals dated on or after the forced day.
class DlyRDBalanceEditForm : public masters::testing::SchemeWindowTest {
protected:
    // Fixes today at 15/06/2024, later than the dates the tests type or store. As a member it is
    // in place before SetUp runs, and it lasts until the fixture is destroyed.
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2024, 6, 15, 10, 0, 0)};

    const std::vector<std::string>& schemeFormNames() const override { return dailyRDFormNames(); }

    void SetUp() override
    {
        // Without the agency there is nothing to insert into, so the rest of the set-up is
        // skipped.
        if (!setUpSchemeAgency(KD_DAILYRD_SHIPPED_RATES, {})) return;
        // The tests open the window by its form name, so the forms have to be registered first.
        registerForms();
        // Anil's account from 10/01/2024, forced to 400.00 at 01/02/2024; a
        // deposit before that day, a deposit of 100 and a withdrawal of 30 on 01/03/2024.
        addDrdAccount(70001, 2, "DC-7", "10/01/2024", dmy("01/02/2024"), "400", "470");
        // Dated before the forced day, so it is not in the 470: 400 + 100 - 30. It counts only
        // once the forced date moves back to cover it.
        addDrdTran(70001, 1, 1, "10/01/2024", "20");
        addDrdTran(70001, 2, 1, "01/03/2024", "100");
        addDrdTran(70001, 3, 5, "01/03/2024", "30");
        // Zeba's account never given a forced balance (the zero date).
        addDrdAccount(70002, 3, "", "05/02/2024", dao::Date(), "0", "1234567");
    }
    // The balance is stored as passed, not worked out from the transactions; a caller has to give
    // one that fits them. The agency is fixed at 1.
    static void addDrdAccount(int id, int holder, const std::string& userId, const char* start,
                              const dao::Date& forced, const char* forcedAmt, const char* bal)
    {
        gdbPos.execute("INSERT INTO DlyRD_Main (DlyRD_IdNo, Agnt_Sno, Indv_Sno, UserDef_AccNo, Start_Date, ForceOB_Date,"
                       " ForceOB_Amt, Acnt_Bal) VALUES (?, 1, ?, ?, ?, ?, ?, ?)",
                       dao::opt::FailOnError,
                       {id, holder, userId, dmy(start), forced, *dao::Currency::parse(forcedAmt),
                        *dao::Currency::parse(bal)});
    }
    // Type 1 is a deposit and type 5 a withdrawal. The due date is the zero date and the due
    // amount 0, so the row is not tied to a scheduled due.
    static void addDrdTran(int id, int tranId, int type, const char* date, const char* amount)
    {
        gdbPos.execute("INSERT INTO DlyRD_Tran (DlyRD_IdNo, Tran_Idno, Tran_Type, Due_Date, Due_Amt, Tran_Date, Tran_Amt)"
                       " VALUES (?, ?, ?, ?, 0, ?, ?)",
                       dao::opt::FailOnError,
                       {id, tranId, type, dao::Date(), dmy(date), *dao::Currency::parse(amount)});
    }
    static dao::Variant drdField(int id, const std::string& column)
    {
        return columnOf("DlyRD_Main", "DlyRD_IdNo", id, column);
    }
    // Handed to the shared date checks as a function, not as a result, so that they can read the
    // table afresh when they need to.
    static std::vector<std::string> drdRows() { return rowsOfTables({{"DlyRD_Main", "DlyRD_IdNo"}}); }
    frmDlyRDEditBal* openDrdBalEdit(int id) { return openByName<frmDlyRDEditBal>(kDlyRDBalanceEditForm, menuOn(id)); }
};

TEST_F(DlyRDBalanceEditForm, ShowsTheAccountAndItsForcedBalance)
{
    frmDlyRDEditBal* f = openDrdBalEdit(70001);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle().toStdString(), "Edit A/c Balance of Daily Collection");
    EXPECT_EQ(text(f, "txtID"), "DC-7");
    EXPECT_EQ(text(f, "txtAcntNo"), "70001");
    EXPECT_EQ(text(f, "txtIndv"), "Anil Kapoor");
    EXPECT_EQ(moneyIn(f, "txtAcntBal"), "470");
    EXPECT_EQ(text(f, "txtAcStDate"), "10/01/2024");
    EXPECT_EQ(text(f, "mhdLstEditDate"), "01/02/2024");
    EXPECT_EQ(moneyIn(f, "mhrLstEditAmt"), "400");
    // The new date starts blank; the last forced date is not offered as a default.
    EXPECT_EQ(text(f, "mhdEditDate"), "");

    frmDlyRDEditBal* g = openDrdBalEdit(70002);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(text(g, "txtID"), "");
    EXPECT_EQ(text(g, "txtIndv"), "Zeba Khan");
    // Seven digits show the Indian grouping: 1234567 becomes 12,34,567.00.
    EXPECT_EQ(text(g, "txtAcntBal"), "12,34,567.00");
    // The zero date shows as an empty box.
    EXPECT_EQ(text(g, "mhdLstEditDate"), "");
    EXPECT_EQ(moneyIn(g, "mhrLstEditAmt"), "0");
}

TEST_F(DlyRDBalanceEditForm, AnUnknownAccountSaysSoAndReportsTheEnd)
{
    bool over = false;
    // Opening returns true even for an account that does not exist; the refusal is seen in the
    // message and in the end callback.
    EXPECT_TRUE(shell::openFormThen(kDlyRDBalanceEditForm, menuOn(70009), [&over] { over = true; }));
    QApplication::processEvents();
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Invalid Account"});
    EXPECT_TRUE(over);
}

TEST_F(DlyRDBalanceEditForm, ABadDateIsRefusedAndNothingWritten)
{
    frmDlyRDEditBal* f = openDrdBalEdit(70001);
    ASSERT_NE(f, nullptr);
    // No date, and the day before the start date.
    balanceEditRefusesDates(f, {"", "09/01/2024"}, drdRows);
}

TEST_F(DlyRDBalanceEditForm, ALaterDateSavesWithoutAskingCountingTheRowsOnIt)
{
    frmDlyRDEditBal* f = openDrdBalEdit(70001);
    ASSERT_NE(f, nullptr);
    // The spy must be connected before OK is clicked, or the signal would be missed.
    QSignalSpy over(f, &frmDlyRDEditBal::ProcessOver);
    type(f, "mhdEditDate", "01/03/2024");
    type(f, "mhrEditAmt", "500");
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0U);
    EXPECT_EQ(dmyOf(drdField(70001, "ForceOB_Date")), "01/03/2024");
    EXPECT_EQ(drdField(70001, "ForceOB_Amt").toCurrency(), *dao::Currency::parse("500"));
    // 500 + 100 - 30 = 570: both rows dated on the new forced day itself are counted.
    EXPECT_EQ(drdField(70001, "Acnt_Bal").toCurrency(), *dao::Currency::parse("570"));
    EXPECT_EQ(over.count(), 1);
}

TEST_F(DlyRDBalanceEditForm, AnEarlierDateAsksFirst)
{
    frmDlyRDEditBal* f = openDrdBalEdit(70001);
    ASSERT_NE(f, nullptr);
    QSignalSpy over(f, &frmDlyRDEditBal::ProcessOver);
    // The start date itself is taken, though before the forced date.
    balanceEditAsksFirst(f, "10/01/2024", "0", drdRows, over);
    EXPECT_EQ(dmyOf(drdField(70001, "ForceOB_Date")), "10/01/2024");
    EXPECT_EQ(drdField(70001, "ForceOB_Amt").toCurrency(), dao::Currency());
    // 0 + 20 + 100 - 30 = 90: moving the forced day back to the start brings in the first deposit
    // of 20.
    EXPECT_EQ(drdField(70001, "Acnt_Bal").toCurrency(), *dao::Currency::parse("90"));
    EXPECT_EQ(over.count(), 1);
}

TEST_F(DlyRDBalanceEditForm, TheSameDateIsSavedWithoutAsking)
{
    frmDlyRDEditBal* f = openDrdBalEdit(70001);
    ASSERT_NE(f, nullptr);
    QSignalSpy over(f, &frmDlyRDEditBal::ProcessOver);
    // Equal to the stored forced date, the boundary between asking and not asking.
    type(f, "mhdEditDate", "01/02/2024");
    type(f, "mhrEditAmt", "0");
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0U);
    EXPECT_EQ(drdField(70001, "ForceOB_Amt").toCurrency(), dao::Currency());
    // 0 + 100 - 30 = 70: the deposit of 20 still lies before the forced day and stays out.
    EXPECT_EQ(drdField(70001, "Acnt_Bal").toCurrency(), *dao::Currency::parse("70"));
    EXPECT_EQ(over.count(), 1);
}

TEST_F(DlyRDBalanceEditForm, CancelAsksQuit)
{
    frmDlyRDEditBal* f = openDrdBalEdit(70001);
    ASSERT_NE(f, nullptr);
    QSignalSpy over(f, &frmDlyRDEditBal::ProcessOver);
    cancelAsksQuit(f);
    // Quitting reports the end once, as a save does.
    EXPECT_EQ(over.count(), 1);
}

}  // namespace
}  // namespace kd::schemes::dailyrd
