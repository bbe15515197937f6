// A PPF interest rate added, changed or deleted through its rates dialog
// reaches the years of the accounts already worked out: balances follow
// the current rate.
#include "ppf_ui_fixture.h"

#include <ppf/recalc.h>
#include <ppf/services.h>

#include <masters/rate_forms.h>
#include <shell/sysadmn.h>

#include <dao/clock.h>

#include <QLineEdit>

namespace kd::schemes::ppf::testing {
namespace {

class PPFRateChangeTest : public PPFWindowTest {
protected:
    void SetUp() override
    {
        PPFWindowTest::SetUp();
        if (HasFatalFailure()) return;
        createRatesTables();
        addPPFRate(dmy("01/04/2020"), 7.1);
        addClient(4, "Kamla Devi");
        // 50,000 paid on 02/04/2025, before the 5th: it is the lowest balance of every month of 2025-26.
        for (int id : {7, 8}) {
            gdbPos.execute("INSERT INTO PPF_Main (PPF_Idno, Agnt_Sno, Indv_Idno, Brnc_Sno, Acnt_No, Ldgr_FoNo, "
                           "Open_Date, Pass_Date, Mat_Date, Open_Amt, Tot_Amt, Acnt_Status, Acnt_Type, NoOf_Use) "
                           "VALUES (?, 1, 4, 1, ?, '', ?, ?, ?, 50000, 50000, ?, 2, 1)",
                           dao::opt::FailOnError,
                           {id, "PPF-" + std::to_string(id), dmy("02/04/2025"), dmy("02/04/2025"), dmy("31/03/2041"),
                            // 8 is closed: paid out, its years stay as they were.
                            id == 7 ? data::rules::AcntStatus::Normal : data::rules::AcntStatus::Prematured});
            gdbPos.execute("INSERT INTO PPF_Tran (Tran_Idno, PPF_Idno, Tran_Date, Tran_Type, Tran_Amt, Depo_By, "
                           "IsDisHonoured, Mach_Gen) VALUES (?, ?, ?, 1, 50000, 2, False, False)",
                           dao::opt::FailOnError, {id * 10, id, dmy("02/04/2025")});
            gdbPos.execute("INSERT INTO PPF_FinYr (PPF_Idno, FinYearB, FinYearE, Is_ForzenCB, Open_Bal, Depo_Amt, "
                           "Depo_Cnt, Depo_Int, Int_Ded, Wdrl_Amt, Pnlt_Amt, Close_Bal, Loan_Avail, Loan_Repay, "
                           "Misc_TDr, Misc_TCr, Forzen_LoanBal) VALUES (?, ?, ?, False, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
                           "0, 0, 0, 0)",
                           dao::opt::FailOnError, {id, dmy("01/04/2025"), dmy("31/03/2026")});
            // Worked out at 7.1 as the program had it.
            ReCalcPPFAcnt(id, dmy("01/04/2025"));
        }
        masters::ppfRateChange().clear();
        installPPFEngine();
        kd::glAdmnRight = 64;  // the rate tables are the administrator's
    }
    void TearDown() override
    {
        for (const QPointer<QWidget>& w : lists_)
            if (w) w->close();
        QApplication::processEvents();
        masters::ppfRateChange().clear();
        kd::glAdmnRight = 0;
        PPFWindowTest::TearDown();
    }

    // The 2025-26 year of the account: its interest, closing balance and interest credit.
    static std::string year(int id)
    {
        const dao::Variant interest = kd::test::scalarOf(
            gdbPos, "SELECT Depo_Int FROM PPF_FinYr WHERE PPF_Idno = ? AND FinYearB = ?", {id, dmy("01/04/2025")});
        const dao::Variant close = kd::test::scalarOf(
            gdbPos, "SELECT Close_Bal FROM PPF_FinYr WHERE PPF_Idno = ? AND FinYearB = ?", {id, dmy("01/04/2025")});
        const dao::Variant credit = kd::test::scalarOf(
            gdbPos, "SELECT Sum(Tran_Amt) FROM PPF_Tran WHERE PPF_Idno = ? AND Tran_Type = 11 AND Tran_Date = ?",
            {id, dmy("31/03/2026")});
        return interest.toString() + " " + close.toString() + " " + credit.toString();
    }

    masters::RateListForm* openRates()
    {
        auto* list = new masters::RateListForm(*masters::ratePair("frmPPFIntCommRates"));
        list->setAttribute(Qt::WA_DeleteOnClose);
        list->show();
        lists_.emplace_back(list);
        return list;
    }
    static QWidget* dialogOf(masters::RateListForm* list)
    {
        QWidget* d = list->dialog();
        if (!d || !d->isVisible()) throw std::runtime_error("no dialog open");
        QApplication::setActiveWindow(d);
        return d;
    }
    static void enter(QWidget* d, const char* name, const QString& text)
    {
        type(d, name, text);
        QTest::keyClick(child<QLineEdit>(d, name), Qt::Key_Tab);
    }
    static void editRow(masters::RateListForm* list, int row)
    {
        list->grid()->setCurrentCell(row, 0);
        click(list, "cmdEdit");
    }

    std::vector<QPointer<QWidget>> lists_;
    dao::ClockScope today{dao::Date::fromYmd(2027, 1, 3)};
};

TEST_F(PPFRateChangeTest, AddedChangedAndDeletedRateReworksTheYearsFromItsDate)
{
    // At 7.1: 12 months x 50,000 x 7.1 / 1200 = 3,550; closing 53,550.
    ASSERT_EQ(year(7), "3550 53550 3550");
    ASSERT_EQ(year(8), "3550 53550 3550");

    auto* list = openRates();
    click(list, "CmdAdd");
    QWidget* d = dialogOf(list);
    enter(d, "mhdDatewef", "01/04/2025");
    enter(d, "mhrIntRate", "7.5");
    enter(d, "mhrMatPeriod", "15");
    enter(d, "mhrLoanInt", "2");
    click(d, "cmdOk");
    // At 7.5: 12 x 50,000 x 7.5 / 1200 = 3,750; the credit on 31/03/2026 rewritten, not doubled.
    EXPECT_EQ(year(7), "3750 53750 3750");
    EXPECT_EQ(year(8), "3550 53550 3550") << "a closed account keeps what it was paid";

    // The new row is the second by date.
    editRow(list, 1);
    d = dialogOf(list);
    ASSERT_EQ(child<QLineEdit>(d, "mhdDatewef")->text(), "01/04/2025");
    enter(d, "mhdDatewef", "01/04/2025");
    enter(d, "mhrIntRate", "7.6");
    click(d, "cmdOk");
    // At 7.6: 12 x 50,000 x 7.6 / 1200 = 3,800.
    EXPECT_EQ(year(7), "3800 53800 3800");

    editRow(list, 1);
    d = dialogOf(list);
    answers.yes();
    click(d, "cmdDelete");
    // Back to 7.1 from 2020: 3,550 again.
    EXPECT_EQ(year(7), "3550 53550 3550");
    EXPECT_EQ(acc(7, "Tot_Amt").toString(), "53550");
}

// A rate dated after an account's years leaves them; one dated before its
// first year reworks it from that year.
TEST_F(PPFRateChangeTest, OnlyTheYearsTheRateReachesAreReworked)
{
    ReCalcPPFRatesFrom(dmy("01/04/2026"));
    EXPECT_EQ(year(7), "3550 53550 3550");

    gdbRates.execute("UPDATE PPFIntCommRates SET PPF_IntRate = 8 WHERE Date_wef = ?", dao::opt::FailOnError,
                     {dmy("01/04/2020")});
    ReCalcPPFRatesFrom(dmy("01/04/2026"));
    EXPECT_EQ(year(7), "3550 53550 3550") << "2025-26 is before the change";
    ReCalcPPFRatesFrom(dmy("01/04/2020"));
    // At 8: 12 x 50,000 x 8 / 1200 = 4,000.
    EXPECT_EQ(year(7), "4000 54000 4000");
}

}  // namespace
}  // namespace kd::schemes::ppf::testing
