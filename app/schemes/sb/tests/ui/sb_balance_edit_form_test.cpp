// The balance edit window: its display, its checks and question, one save.
#include "sb_ui_base.h"

#include <sb/balance_edit_form.h>

#include <QSignalSpy>

#include <set>

namespace kd::schemes::sb::testing {
namespace {

class SBBalanceEditForm : public SbUiTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2020, 6, 15, 10, 0, 0)};

    void SetUp() override
    {
        SbUiTest::SetUp();
        if (HasFatalFailure()) return;
        addSBRatesFile();
        registerForms();
        // Opened 01/04/2019 with 1,000.00, an edit of 700.00 stated at 15/11/2019.
        gdbPos.execute("INSERT INTO SB_Main (SB_IdNo, Acnt_No, Start_Date, Status, Acnt_Bal, BalEdit_Date, "
                       "BalEdit_Amt) VALUES (40000, 'SB77', ?, 1, 700, ?, 700)",
                       dao::opt::FailOnError, {dmy("01/04/2019"), dmy("15/11/2019")});
        gdbPos.execute("INSERT INTO SB_Tran (SB_IdNo, Tran_IdNo, Tran_Type, Tran_Date, Tran_Amt) VALUES "
                       "(40000, 1, 1, ?, 1000)",
                       dao::opt::FailOnError, {dmy("05/04/2019")});
    }
    frmSBEditBal* openBalEdit(int id) { return openByName<frmSBEditBal>("frmSBEditBal", menuOn(id)); }
    static std::vector<std::string> balEditRows() { return rowsOfTables({{"SB_Main", "SB_IdNo"}, {"SB_Quarter", "Start_Date"}}); }
};

TEST_F(SBBalanceEditForm, ShowsTheAccountAndItsLastEdit)
{
    frmSBEditBal* f = openBalEdit(40000);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle().toStdString(), "Edit SB A/c Balance");
    EXPECT_EQ(text(f, "txtAcntNo"), "SB77");
    EXPECT_EQ(text(f, "txtAcStDate"), "01/04/2019");
    EXPECT_EQ(text(f, "mhdLstEditDate"), "15/11/2019");
    EXPECT_EQ(moneyIn(f, "mhrLstEditAmt"), "700");
    EXPECT_EQ(text(f, "mhdEditDate"), "");
}

TEST_F(SBBalanceEditForm, AnUnknownAccountSaysSoAndCloses)
{
    bool over = false;
    EXPECT_TRUE(shell::openFormThen("frmSBEditBal", menuOn(40001), [&over] { over = true; }));
    QApplication::processEvents();
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Invalid Account"});
    EXPECT_TRUE(over);
}

TEST_F(SBBalanceEditForm, TheOpenerHearsTheEndOnlyWhenTheWindowCloses)
{
    // Windows left by earlier cases are not this one.
    std::set<QWidget*> before;
    for (QWidget* w : QApplication::topLevelWidgets()) before.insert(w);
    bool over = false;
    EXPECT_TRUE(shell::openFormThen("frmSBEditBal", menuOn(40000), [&over] { over = true; }));
    QApplication::processEvents();
    frmSBEditBal* f = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<frmSBEditBal*>(w); e && e->isVisible() && !before.count(w)) f = e;
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(over);
    type(f, "mhdEditDate", "30/11/2019");
    type(f, "mhrEditAmt", "900");
    click(f, "cmdOk");
    for (int i = 0; i < 5 && !over; ++i) QApplication::processEvents();
    EXPECT_EQ(dmyOf(field(40000, "BalEdit_Date")), "30/11/2019");
    EXPECT_TRUE(over);
}

TEST_F(SBBalanceEditForm, ABadDateIsRefusedAndNothingWritten)
{
    frmSBEditBal* f = openBalEdit(40000);
    ASSERT_NE(f, nullptr);
    balanceEditRefusesDates(f, {"", "31/03/2019"}, balEditRows);
}

TEST_F(SBBalanceEditForm, AnEarlierDateAsksFirstThenSavesAndReportsTheEnd)
{
    frmSBEditBal* f = openBalEdit(40000);
    ASSERT_NE(f, nullptr);
    QSignalSpy over(f, &frmSBEditBal::ProcessOver);
    balanceEditAsksFirst(f, "15/10/2019", "2500", balEditRows, over);
    EXPECT_EQ(dmyOf(field(40000, "BalEdit_Date")), "15/10/2019");
    EXPECT_EQ(field(40000, "BalEdit_Amt").toCurrency(), *dao::Currency::parse("2500"));
    // 2,500 from 16/10/2019 at 4%: November-December 17, January-March 25,
    // credited on 31/03/2020.
    EXPECT_EQ(field(40000, "Acnt_Bal").toCurrency(), *dao::Currency::parse("2542"));
    EXPECT_EQ(over.count(), 1);
}

TEST_F(SBBalanceEditForm, CancelAsksQuit)
{
    frmSBEditBal* f = openBalEdit(40000);
    ASSERT_NE(f, nullptr);
    QSignalSpy over(f, &frmSBEditBal::ProcessOver);
    cancelAsksQuit(f);
    EXPECT_EQ(over.count(), 1);
}

}  // namespace
}  // namespace kd::schemes::sb::testing
