// The PPF ledger print on both its layouts: each account of the holder
// apart with its own opening, running and closing balance and totals, the
// same on every copy; the messages when nothing prints; the work table gone
// after every run; and the form "PPF Ledger Print" driven headless.

#include "ppf_report_fixture.h"
#include "rd_report_test_support.h"

#include <ppf/rpt_ledger.h>
#include <ppf/services.h>

#include <kd/data/work_tables.h>
#include <shell/agency_state.h>
#include <shell/forms.h>
#include <ui/rptparams.h>
#include <widgets/qdbcombo.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::ppf::testing {
namespace {

using kd::rd::testing::billsCellTexts;

class PPFLedgerReportTest : public PPFReportTest {
protected:
    void SetUp() override
    {
        PPFReportTest::SetUp();
        if (HasFatalFailure()) return;
        gsAgntName = "Sharma Savings Agency";
        gsAgntAdd1 = "14 Station Road";
        gsAgntAdd2 = "Kanpur";
        gdFinYearB = rptDmy("01/04/2024");
        gdFinYearC = rptDmy("31/03/2025");
        // Holder 2: account 1010 with a forced 2022-23, account 1011 in the agency's year.
        // begin, opening, deposits, interest, loan, closing, forced
        ledgerYear(10, "01/04/2022", "0", "5000", "300", "0", "5350", true);
        ledgerYear(10, "01/04/2023", "5350", "1000", "200", "1500", "5050", false);
        ledgerYear(11, "01/04/2024", "0", "5000", "0", "0", "5000", false);
        ledgerTran(10, "10/05/2022", 1, "5000");
        ledgerTran(10, "31/03/2023", 11, "300");
        ledgerTran(10, "15/07/2023", 1, "1000", "50", "0", 3, "CH-771", "12/07/2023");
        ledgerTran(10, "20/08/2023", 1, "700", "0", "0", 3, "CH-802", "18/08/2023", "25/08/2023");
        ledgerTran(10, "05/01/2024", 2, "1500");
        ledgerTran(10, "10/02/2024", 4, "40");
        ledgerTran(10, "31/03/2024", 11, "200");
        ledgerTran(11, "12/04/2024", 1, "3000");
        ledgerTran(11, "20/05/2024", 1, "2000", "0", "250");
        ledgerTran(14, "15/02/2024", 1, "900");  // another agency's
    }
    void TearDown() override
    {
        form.reset();
        PPFReportTest::TearDown();
    }

    static void ledgerYear(int id, const std::string& begin, const std::string& open, const std::string& depo,
                           const std::string& interest, const std::string& loan, const std::string& close, bool forced)
    {
        const dao::Date b = rptDmy(begin);
        auto rs = [](const std::string& t) { return *dao::Currency::parse(t); };
        gdbPos.execute("INSERT INTO PPF_FinYr (PPF_Idno, FinYearB, FinYearE, Open_Bal, Depo_Amt, Depo_Int, Loan_Avail, "
                       "Close_Bal, Is_ForzenCB) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       dao::opt::FailOnError,
                       {id, b, dao::Date::fromYmd(b.year() + 1, 3, 31), rs(open), rs(depo), rs(interest), rs(loan),
                        rs(close), forced});
    }
    static void ledgerTran(int id, const std::string& date, int type, const std::string& amount,
                           const std::string& penalty = "0", const std::string& irregular = "0", int by = 2,
                           const std::string& chequeNo = "", const std::string& chequeDate = "",
                           const std::string& dishonouredOn = "")
    {
        static int next = 100;
        const bool cheque = by == 3;
        gdbPos.execute(
            "INSERT INTO PPF_Tran (Tran_Idno, PPF_Idno, Tran_Date, Tran_Type, Tran_Amt, Pnlt_Amt, NonIntBar_Amt, "
            "Depo_By, Chk_No, Chk_Date, Chk_Amt, IsDisHonoured, DisHonouredDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?)",
            dao::opt::FailOnError,
            {next++, id, rptDmy(date), type, *dao::Currency::parse(amount), std::stod(penalty),
             *dao::Currency::parse(irregular), by, cheque ? dao::Variant(chequeNo) : dao::Variant(dao::Null),
             cheque ? dao::Variant(rptDmy(chequeDate)) : dao::Variant(dao::Null), *dao::Currency::parse(amount),
             !dishonouredOn.empty(),
             dishonouredOn.empty() ? dao::Variant(dao::Null) : dao::Variant(rptDmy(dishonouredOn))});
    }

    std::shared_ptr<clsPrPPFLedger> report(int indv, const std::string& from, const std::string& upto, bool frozen,
                                           std::int16_t layout = 1)
    {
        auto r = std::make_shared<clsPrPPFLedger>();
        r->GetIndv = indv;
        r->GetStartDate = from.empty() ? dao::Date() : rptDmy(from);
        r->GetEndDate = upto.empty() ? dao::Date() : rptDmy(upto);
        r->bAfterFrozen = frozen;
        r->oRptID()->nRptUserId = layout;
        return r;
    }
    static int workTables()
    {
        int n = 0;
        for (const dao::TableDef& t : gdbPos.tableDefs())
            if (t.name().rfind(data::kRptWorkTablePrefix, 0) == 0) ++n;
        return n;
    }

    std::shared_ptr<kd::rd::testing::RdFormEngine> engine = std::make_shared<kd::rd::testing::RdFormEngine>();
    std::unique_ptr<ui::frmRptParams> form;
};

TEST_F(PPFLedgerReportTest, EachAccountApartTheSameOnEveryCopy)
{
    gbGroupMode = true;
    auto r = report(2, "", "", false);
    r->oRptPrintParams()->iCopies = 2;
    const auto pages = kd::reporttest::printPages(layouts_, r);
    kd::reporttest::expectGoldenPages(KD_PPF_REPORT_GOLDEN_DIR, "ppf_ledger", pages);
    ASSERT_EQ(pages.size(), 2u);
    for (const auto& page : pages) {
        const auto t = billsCellTexts({page});
        // 1010 runs from nothing; 1011 does not start from 1010's balance.
        EXPECT_EQ(countOf(t, "Opening Balance On 10/05/2022 :: 0.00"), 1);
        EXPECT_EQ(countOf(t, "Closing Balance On 31/03/2024 :: 5,000.00"), 1);
        EXPECT_EQ(countOf(t, "Opening Balance On 12/04/2024 :: 0.00"), 1);
        EXPECT_EQ(countOf(t, "Closing Balance On 20/05/2024 :: 5,000.00"), 1);
        EXPECT_EQ(countOf(t, "6,500.00"), 1);  // 1010's credits
        EXPECT_EQ(countOf(t, "1,500.00"), 3);  // the loan's debit and total paid, and the debits' total
        EXPECT_EQ(countOf(t, "5,050.00"), 1);  // 1010's balance as its forced year carries on
        EXPECT_EQ(countOf(t, "2,250.00"), 1);  // a deposit paid with its irregular part
        // The dishonoured cheque: no credit, its details with their labels; the other cheque none.
        EXPECT_EQ(countOf(t, "Cheque No : CH-802"), 1);
        EXPECT_EQ(countOf(t, "Cheque Date : 18/08/2023"), 1);
        EXPECT_EQ(countOf(t, "DisHonouredOn : 25/08/2023"), 1);
        EXPECT_EQ(countOf(t, "Cheque No : CH-771"), 0);
        EXPECT_EQ(countOf(t, "1014"), 0);
    }
}

TEST_F(PPFLedgerReportTest, AfterTheForcedYearAndAWindow)
{
    struct Case {
        const char* from;
        const char* upto;
        bool frozen;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases = {
        // From the forced year's closing balance, not from the rows before it.
        {"", "", true,
         {"Opening Balance On 15/07/2023 :: 5,350.00", "Closing Balance On 31/03/2024 :: 5,050.00",
          "Opening Balance On 12/04/2024 :: 0.00"}},
        // A later From: the rows between the forced year and it count.
        {"01/01/2024", "31/03/2024", true,
         {"Opening Balance On 01/01/2024 :: 6,350.00", "Closing Balance On 31/03/2024 :: 5,050.00"}},
        {"01/01/2024", "31/03/2024", false,
         {"Opening Balance On 01/01/2024 :: 6,300.00", "Closing Balance On 31/03/2024 :: 5,000.00"}},
    };
    for (const Case& c : cases) {
        const auto t = billsCellTexts(kd::reporttest::printPages(layouts_, report(2, c.from, c.upto, c.frozen)));
        for (const std::string& s : c.shown) EXPECT_EQ(countOf(t, s), 1) << c.from << " " << c.frozen << ": " << s;
    }
}

TEST_F(PPFLedgerReportTest, NewReportsLayout)
{
    const auto pages = kd::reporttest::printPages(layouts_, report(2, "01/04/2023", "", false, 2));
    kd::reporttest::expectGoldenPages(KD_PPF_REPORT_GOLDEN_DIR, "ppf_ledger_new", pages);
    const auto t = billsCellTexts(pages);
    EXPECT_EQ(countOf(t, "Period From : 01/04/2023 Upto : 31/03/2024"), 1);
    EXPECT_EQ(countOf(t, "01/04/2023 :: 5,300.00"), 1);
    EXPECT_EQ(countOf(t, "Period From : 01/04/2023 Upto : 20/05/2024"), 1);
}

TEST_F(PPFLedgerReportTest, NothingToPrintSaysWhyAndLeavesNoWorkTable)
{
    struct Case {
        bool group;
        int indv;
        const char* from;
        const char* message;
        const char* title;
    };
    for (const Case& c : {Case{true, 5, "", "Individual Not have PPF A/c", ""},  // only another agency's account
                          Case{false, 9, "", "Individual Not have PPF A/c", ""},
                          Case{true, 2, "01/01/2026", "No Entry Found", "VELTRA"}}) {
        gbGroupMode = c.group;
        answers.clear();
        {
            auto r = report(c.indv, c.from, "", false);
            EXPECT_TRUE(kd::reporttest::printPages(layouts_, r).empty()) << c.indv;
            ASSERT_EQ(answers.count(), 1u) << c.indv;
            EXPECT_EQ(answers.last().text, c.message);
            if (*c.title) {
                EXPECT_EQ(answers.last().title, c.title);
            }
        }
        EXPECT_EQ(workTables(), 0) << c.indv;
    }
    {
        auto r = report(2, "", "", false);
        ASSERT_FALSE(kd::reporttest::printPages(layouts_, r).empty());
        EXPECT_EQ(workTables(), 1);
    }
    EXPECT_EQ(workTables(), 0);
}

TEST_F(PPFLedgerReportTest, PrintsToPdf)
{
    for (std::int16_t layout : {1, 2}) {
        const std::string pdf = kd::reporttest::printToPdf(layouts_, report(2, "", "", false, layout),
                                                           layouts_.folder(),
                                                           "ppf_ledger_1206_" + std::to_string(layout));
        ASSERT_FALSE(pdf.empty()) << layout;
        EXPECT_EQ(kd::reporttest::pdfPageCount(pdf), 1) << layout;
    }
}

TEST_F(PPFLedgerReportTest, FormOpensOnNewReportsAndChecksTheSubscriber)
{
    form = kd::rd::testing::openShownRptForm(ppfLedgerFormDesc(), startPPFLedger, engine);
    wirePPFLedgerForm(*form);
    EXPECT_EQ(form->windowTitle(), "PPF Ledger Print");
    QAbstractButton* oldRoad = form->option("optReports", "&Old Reports");
    QAbstractButton* newRoad = form->option("optReports", "&New Reports");
    auto* frozen = qobject_cast<QCheckBox*>(form->control("ChkAfterFrozen"));
    ASSERT_TRUE(oldRoad && newRoad && frozen);
    EXPECT_TRUE(newRoad->isChecked());
    EXPECT_TRUE(frozen->isChecked());
    EXPECT_TRUE(form->cmdDefine->isHidden());
    EXPECT_TRUE(form->values().value("mhdFrom").isNull());
    EXPECT_TRUE(form->values().value("mhdUpto").isNull());
    EXPECT_LT(form->values().code("qdbSubscriber"), 2);

    oldRoad->click();
    EXPECT_FALSE(form->cmdDefine->isHidden());
    answers.ok();
    form->cmdOk->click();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Please Select Subscriber First");
    EXPECT_TRUE(engine->printed.empty());

    newRoad->click();
    EXPECT_TRUE(form->cmdDefine->isHidden());
}

TEST_F(PPFLedgerReportTest, FormHandsItsValuesToTheClassOnEitherRoad)
{
    gbGroupMode = true;
    form = kd::rd::testing::openShownRptForm(ppfLedgerFormDesc(), startPPFLedger, engine);
    wirePPFLedgerForm(*form);
    widgets::QDBCombo* subscriber = kd::rd::testing::formCombo(*form, "qdbSubscriber");
    ASSERT_NE(subscriber, nullptr);
    // Only holders with a PPF account of this agency: 5's is another agency's.
    std::vector<std::string> offered;
    for (const auto& row : subscriber->rows()) offered.push_back(row.code.toString());
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(offered, (std::vector<std::string>{"2", "3", "4"}));

    subscriber->setValue(dao::Variant(2));
    form->option("optReports", "&Old Reports")->click();
    form->cmdOk->click();
    ASSERT_EQ(engine->printed.size(), 1u);
    auto r = std::dynamic_pointer_cast<clsPrPPFLedger>(engine->printed[0]);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetIndv, 2);
    EXPECT_TRUE(r->GetStartDate.isZero());
    EXPECT_TRUE(r->GetEndDate.isZero());
    EXPECT_TRUE(r->bAfterFrozen);
    EXPECT_EQ(engine->ids[0].nRptID, 1206);
    EXPECT_EQ(engine->ids[0].nRptUserId, 1);  // the printer's default

    form->option("optReports", "&New Reports")->click();
    qobject_cast<QCheckBox*>(form->control("ChkAfterFrozen"))->setChecked(false);
    form->cmdOk->click();
    ASSERT_EQ(engine->printed.size(), 2u);
    EXPECT_EQ(engine->ids[1].nRptUserId, 2);  // its own layout, looked up nowhere
    EXPECT_EQ(engine->defaultsAsked.size(), 1u);
    EXPECT_FALSE(std::dynamic_pointer_cast<clsPrPPFLedger>(engine->printed[1])->bAfterFrozen);
}

TEST_F(PPFLedgerReportTest, MenuOpensTheFormOnNewReportsWithoutDefineRpt)
{
    registerForms();
    ASSERT_TRUE(shell::openForm("frmPrPPFLedger", {}));
    QPointer<ui::frmRptParams> opened;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<ui::frmRptParams*>(w); f && f->isVisible() && f->desc().formName == "frmPrPPFLedger")
            opened = f;
    for (const std::string& n : ppfFormNames()) shell::unregisterForm(n);
    ASSERT_FALSE(opened.isNull());
    EXPECT_EQ(opened->windowTitle(), "PPF Ledger Print");
    EXPECT_TRUE(opened->cmdDefine->isHidden());
    opened->option("optReports", "&Old Reports")->click();
    EXPECT_FALSE(opened->cmdDefine->isHidden());
    delete opened.data();
}

}  // namespace
}  // namespace kd::schemes::ppf::testing
