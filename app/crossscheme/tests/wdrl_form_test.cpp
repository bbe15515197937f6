// The SB-7 withdrawal forms (1281) and the window they are ticked on.
#include "wdrl_fixture.h"
#include "../../ui/tests/recording_rpt_engine.h"

#include <crossscheme/frm_pr_wdrl.h>
#include <crossscheme/rpt_pr_form_wdrl.h>

#include <nsckvp/encash.h>
#include <ui/rptparams.h>

#include <reporttest/golden_pages.h>
#include <quillon/rpt_printers.h>

#include <QAbstractButton>
#include <QApplication>
#include <QScopeGuard>
#include <QTableWidget>
#include <QScrollBar>
#include <QStyle>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kd::crossscheme::testing {
namespace {

using Lines = std::vector<std::string>;

// The report's rows as it walks them: account, transaction and the items.
Lines walked(clsPrFormWdrl& r)
{
    // Follows the order a print run uses: Load, InitPrint, MoveFirst, MoveNext until Eof, then
    // Unload. When Load refuses, the result is simply empty, so a test that expects a refusal must
    // also deal with its message.
    Lines out;
    if (!r.Load()) return out;
    std::string c1, c2, c3;
    r.InitPrint(c1, c2, c3);
    std::int32_t serial = 0;
    for (r.MoveFirst(serial); !r.tblSource()->Eof(); r.MoveNext(serial))
        out.push_back(r.GetFldValue("ACNTNO").toString() + " " + r.GetFldValue("IWDRLAMT").toString() + " " +
                      r.GetFldValue("TRANDATE").toDate().toDmy());
    r.Unload(false);
    return out;
}

WdrlRow closedAccount(std::int32_t id, const std::string& amount)
{
    // The transaction number is not set, since a closing payout is known by its account alone.
    // Holder 2 and branch 1 are those the fixture adds, so the report can find their names.
    WdrlRow row;
    row.schmIdNo = id;
    row.indvSno = 2;
    row.acntNo = "MIS-" + std::to_string(id);
    row.tranAmt = *dao::Currency::parse(amount);
    row.brncSno = 1;
    return row;
}

// Feeds rows and ticks directly to the report, with no form and no list query, so these tests
// depend on the report's own selection and items.
class WdrlReportTest : public WdrlFiles {};

TEST_F(WdrlReportTest, TicksOf12And15PrintThoseAloneInTheListsOrder)
{
    clsPrFormWdrl r;
    // The ids 1, 12, 15 and 123 share digits on purpose. A match on part of the text would let 1
    // or 123 through along with the ticked 12.
    r.GetTranSet = {closedAccount(1, "100"), closedAccount(12, "1250.50"), closedAccount(15, "300"),
                    closedAccount(123, "400")};
    r.GetTicks.add(r.GetTranSet[1]);
    r.GetTicks.add(r.GetTranSet[2]);
    // The day before the fixture's clock, so a report that took today's date would print
    // 15/06/2024 and fail.
    r.GetTranDate = wdDmy("14/06/2024");
    // The date chosen on the form, never today's; the amount's plain text.
    EXPECT_EQ(walked(r), (Lines{"MIS-12 1250.5/- 14/06/2024", "MIS-15 300/- 14/06/2024"}));
}

TEST_F(WdrlReportTest, ATickedAccountsOtherTransactionIsSkipped)
{
    clsPrFormWdrl r;
    WdrlRow a = closedAccount(12, "50");
    a.tranId = 7;
    WdrlRow b = closedAccount(12, "60");
    b.tranId = 8;
    // Both rows have account 12 and differ in transaction, 7 and 8. Matching by account alone
    // would print the 50 as well as the ticked 60.
    r.GetTranSet = {a, b};
    r.GetTicks.add(b);
    r.GetTranDate = wdDmy("15/06/2024");
    EXPECT_EQ(walked(r), (Lines{"MIS-12 60/- 15/06/2024"}));
}

TEST_F(WdrlReportTest, ItemsOfTheFormAndNothingTickedIsNoEntry)
{
    clsPrFormWdrl r;
    WdrlRow row = closedAccount(12, "1250.50");
    // Differs from the amount, so that BALAMT cannot pass by showing the payout in place of the
    // balance.
    row.bal = *dao::Currency::parse("75.25");
    r.GetTranSet = {row};
    r.GetTicks.add(row);
    r.GetTranDate = wdDmy("15/06/2024");
    ASSERT_TRUE(r.Load());
    std::string c1, c2, c3;
    r.InitPrint(c1, c2, c3);
    std::int32_t serial = 0;
    r.MoveFirst(serial);
    ASSERT_FALSE(r.tblSource()->Eof());
    EXPECT_EQ(r.GetFldValue("BRANCH").toString(), "Mall Road");
    EXPECT_EQ(r.GetFldValue("INDVNAME").toString(), "Shri Anil Kapoor");
    EXPECT_EQ(r.GetFldValue("BALAMT").toCurrency().toString(), "75.25");
    EXPECT_EQ(r.GetFldValue("SINTAMT").toString(), "1250.5/-");
    // The amount in words is repeated in three items of the form, and all three must carry the
    // same text.
    const std::string words = r.GetFldValue("SWDRLAMT").toString();
    EXPECT_EQ(words, "Rupees One Thousand Two Hundred Fifty And Paise Fifty Only");
    EXPECT_EQ(r.GetFldValue("SWDRLAMT2").toString(), words);
    EXPECT_EQ(r.GetFldValue("SWDRLAMT3").toString(), words);
    EXPECT_EQ(r.GetFldValue("TRANDATE2").toDate().toDmy(), "15/06/2024");
    r.Unload(false);

    // The list has a row but no tick is added, so Load itself must refuse and give the message,
    // rather than yield a report without rows.
    clsPrFormWdrl none;
    none.GetTranSet = {row};
    answers.ok();
    EXPECT_FALSE(none.Load());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Entry Found");
    answers.clear();
}

TEST_F(WdrlReportTest, GoldenPagesTwoCopiesAlike)
{
    auto r = std::make_shared<clsPrFormWdrl>();
    WdrlRow a = closedAccount(12, "1250.50");
    a.bal = *dao::Currency::parse("0");
    WdrlRow b = closedAccount(15, "100000");
    // A second holder, so the page shows two different names and not one name twice.
    b.indvSno = 3;
    r->GetTranSet = {a, b};
    r->GetTicks.add(a);
    r->GetTicks.add(b);
    r->GetTranDate = wdDmy("15/06/2024");
    r->oRptPrintParams()->iCopies = 2;
    kd::reporttest::ReportLayouts layouts;
    const auto pages = kd::reporttest::printPages(layouts, r);
    kd::reporttest::expectGoldenPages(KD_CROSSSCHEME_GOLDEN_DIR, "form_wdrl", pages);
    // Two payouts in two copies give two pages, and the pages are equal. So one page holds both
    // payouts and the second page is the second copy, not the second payout.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], pages[1]);
}

// Drives the window itself over rows in the scheme file. Two NSC payouts and one KVP payout are
// dated today; the MIS account's closing and its interest drawing are dated the day before, so
// they show only after the date is changed.
class WdrlFormTest : public WdrlFiles {
protected:
    void SetUp() override
    {
        WdrlFiles::SetUp();
        if (HasFatalFailure()) return;
        certificate(11, 2, 2, "N-MAT", 3, "15/06/2024", "14490");
        certificate(12, 2, 3, "N-PRE", 4, "15/06/2024", "1050");
        certificate(16, 3, 2, "K-MAT", 3, "15/06/2024", "10000");
        misAccount(51, 2, "MIS-51", 3, "14/06/2024", "100000");
        misDrawing(51, 501, "14/06/2024", "616.67");
        // Created after the inserts, since the grid is filled from the tables as the form opens.
        form = std::make_unique<ui::frmRptParams>(wdrlFormDesc(), startFormWdrl, engine);
        form->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The form is destroyed before the base TearDown ends the fixture it was reading from.
        form.reset();
        WdrlFiles::TearDown();
    }
    QTableWidget* grid() const { return static_cast<QTableWidget*>(form->control(kWdrlGrid)); }
    Lines gridAccounts() const
    {
        Lines out;
        for (int r = 0; r < grid()->rowCount(); ++r)
            out.push_back(grid()->item(r, 2)->text().toStdString() +
                          (grid()->item(r, 0)->checkState() == Qt::Checked ? " ticked" : ""));
        return out;
    }
    void tick(int row) { grid()->item(row, 0)->setCheckState(Qt::Checked); }
    std::shared_ptr<clsPrFormWdrl> printed() const
    {
        // Gives the report most recently handed to the engine, or null when there is none or it is
        // of another class, so callers assert on it before use.
        return engine->printed.empty() ? nullptr : std::dynamic_pointer_cast<clsPrFormWdrl>(engine->printed.back());
    }

    std::shared_ptr<ui::testing::RecordingRptEngine> engine = std::make_shared<ui::testing::RecordingRptEngine>();
    std::unique_ptr<ui::frmRptParams> form;
};

TEST_F(WdrlFormTest, OpensOnTodaysNscEncashmentsAndPrintsTheTickedStayingOpen)
{
    EXPECT_EQ(form->windowTitle().toStdString(), "SB - 7 Withdrawal Form");
    EXPECT_TRUE(form->option(kWdrlScheme, "NSC")->isChecked());
    EXPECT_TRUE(form->option(kWdrlKind, "Maturity (Final)")->isChecked());
    EXPECT_EQ(gridAccounts(), (Lines{"N-MAT", "N-PRE"}));
    tick(1);
    form->cmdOk->click();
    const auto r = printed();
    ASSERT_TRUE(r);
    EXPECT_EQ(engine->ids.back().nRptID, 1281);
    // Row 1 is N-PRE, whose Trans_Sno is 12. A certificate's payout has no transaction of its own,
    // so its transaction number is 0.
    EXPECT_EQ(r->GetTicks.accounts, (std::set<std::int32_t>{12}));
    EXPECT_EQ(r->GetTicks.trans, (std::set<std::int32_t>{0}));
    EXPECT_EQ(r->GetTranDate.toDmy(), "15/06/2024");
    // The engine just records the report, so the test walks it here to see which rows a print
    // would contain.
    EXPECT_EQ(walked(*r), (Lines{"N-PRE 1050/- 15/06/2024"}));
    // Still there, ticks and all, for the next print.
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(gridAccounts(), (Lines{"N-MAT", "N-PRE ticked"}));
}

TEST_F(WdrlFormTest, NothingTickedIsSaidAndNothingPrints)
{
    answers.ok();
    form->cmdOk->click();
    EXPECT_TRUE(engine->printed.empty());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Withdrawal selected for print");
    answers.clear();
    // A scheme with no such payout: an empty grid, the same message.
    form->option(kWdrlKind, "Loan")->click();
    // NSC has no loan payouts, so choosing that kind empties the grid at once.
    EXPECT_TRUE(gridAccounts().empty());
    answers.ok();
    form->cmdOk->click();
    EXPECT_TRUE(engine->printed.empty());
    ASSERT_EQ(answers.count(), 1u);
    answers.clear();
}

TEST_F(WdrlFormTest, SchemeKindAndDateRelistAndTicksOfRowsStillListedStay)
{
    tick(0);
    // The same date again, typed then left: the tick stays.
    form->setParamValue(kWdrlDate, wdDmy("15/06/2024"));
    EXPECT_EQ(gridAccounts(), (Lines{"N-MAT ticked", "N-PRE"}));
    // Client 2 holds N-MAT and client 3 holds N-PRE, so the second row goes. The ticked one is
    // listed before and after, and keeps its tick.
    form->setParamValue(kWdrlSubscriber, dao::Variant(2));
    EXPECT_EQ(gridAccounts(), (Lines{"N-MAT ticked"}));
    // Null stands for no subscriber chosen and brings the other client's row back, unticked.
    form->setParamValue(kWdrlSubscriber, dao::Variant(dao::Null));
    EXPECT_EQ(gridAccounts(), (Lines{"N-MAT ticked", "N-PRE"}));
    // Another scheme lists its own rows; coming back lists the first afresh.
    form->option(kWdrlScheme, "KVP")->click();
    EXPECT_EQ(gridAccounts(), (Lines{"K-MAT"}));
    form->option(kWdrlScheme, "NSC")->click();
    // N-MAT was off the list while KVP was shown, and its tick went with it. Ticks pass from one
    // listing to the next, and are not remembered beyond that.
    EXPECT_EQ(gridAccounts(), (Lines{"N-MAT", "N-PRE"}));

    form->option(kWdrlScheme, "MIS")->click();
    form->option(kWdrlKind, "Interest")->click();
    form->setParamValue(kWdrlDate, wdDmy("14/06/2024"));
    EXPECT_EQ(gridAccounts(), (Lines{"MIS-51"}));
    tick(0);
    form->cmdOk->click();
    const auto r = printed();
    ASSERT_TRUE(r);
    // An interest payout is a transaction of an account that may have many, so its own number 501
    // is kept, where a closing payout would give 0.
    EXPECT_EQ(r->GetTicks.trans, (std::set<std::int32_t>{501}));
    // The amount is that of the drawing, 616.67, and not the 100000 for which the same account was
    // closed on the same day.
    EXPECT_EQ(walked(*r), (Lines{"MIS-51 616.67/- 14/06/2024"}));
}

TEST_F(WdrlFormTest, PrintSetupOnTheSamePrinterAndPaperLooksTheDefaultLayoutUpAgain)
{
    auto printer = std::make_shared<quillon::RptFixedPrinter>();
    printer->printers = {"Laser", "Inkjet"};
    printer->current = "Laser";
    printer->SetPaperSize(9);
    quillon::setRptPrinter(printer);
    // The printer is global, so it is put back on leaving the test, also when an ASSERT returns
    // early.
    const auto restore = qScopeGuard([] { quillon::setRptPrinter(nullptr); });
    // The default lookup answers 2 and the chooser 7, so the user id on a print tells which of the
    // two supplied its layout.
    engine->defaultUserId = 2;
    engine->chooserUserId = 7;
    tick(0);
    form->cmdDefine->click();
    form->cmdOk->click();
    ASSERT_EQ(engine->ids.size(), 1u);
    EXPECT_EQ(engine->ids.back().nRptUserId, 7) << "the layout Define Rpt. chose";
    // A layout picked by hand is used as it is, with no lookup of the default.
    EXPECT_TRUE(engine->defaultsAsked.empty());

    // Setup left printer and paper alone: the default again, kept for the later OKs.
    form->cmdPrintSetup->click();
    form->cmdOk->click();
    form->cmdOk->click();
    // Two OKs but one lookup: the first finds the default again and the second reuses it.
    EXPECT_EQ(engine->defaultsAsked, (std::vector<std::int16_t>{1281}));
    EXPECT_EQ(engine->ids.back().nRptUserId, 2);

    // Another paper (or printer) chosen there keeps the chosen layout.
    form->cmdDefine->click();
    // The changes add up. The paper set to 5 in the first round stays so in the second, where the
    // printer alone changes, and either one must be enough to keep layout 7.
    for (const std::function<void()>& change :
         std::vector<std::function<void()>>{[&] { printer->SetPaperSize(5); }, [&] { printer->current = "Inkjet"; }}) {
        // Emptied in each round so that a lookup left over from the step before is not counted
        // against this one.
        engine->defaultsAsked.clear();
        engine->pageAction = change;
        form->cmdPrintSetup->click();
        form->cmdOk->click();
        EXPECT_TRUE(engine->defaultsAsked.empty());
        EXPECT_EQ(engine->ids.back().nRptUserId, 7);
    }
    // One setup that changed nothing and two that changed something.
    EXPECT_EQ(engine->pageAsked, 3);
}

// Certificates paid out through the encashment itself: at their maturity,
// after it and before it. Each is a payout of that day on the SB-7.
TEST_F(WdrlFormTest, CertificatesEncashedAtAfterAndBeforeMaturityAreListed)
{
    // All three are paid on 15/06/2024, so the maturity date alone decides the case: the same day,
    // about three months earlier, and some nine months later.
    const struct {
        int sno;
        const char* regNo;
        const char* maturity;
        const char* paid;
    } held[] = {
        {21, "N-DUE", "15/06/2024", "15000"},
        {22, "N-LATE", "01/03/2024", "14490"},
        {23, "N-EARLY", "01/03/2025", "10400"},
    };
    for (const auto& h : held) {
        run("INSERT INTO NscKvpTransaction (Agnt_Sno, Indv_Sno, Trans_Sno, NK_Type, NK_Year, NK_Date, NK_RegNo, "
            "NK_Amount, NK_MaturityDate, NK_MaturityAmount, NK_Status, NK_Prematurity, NK_PrematAmt, Brnc_Sno) "
            "VALUES (1, 2, ?, 2, 5, ?, ?, 10000, ?, 14490, 1, 0, 0, 1)",
            {h.sno, wdDmy("10/01/2019"), h.regNo, wdDmy(h.maturity)});
        // The rows are inserted as held, with status 1 and no payout, so the payout that the list
        // finds is what this call wrote.
        ASSERT_EQ(schemes::nsckvp::encashPurchase(gdbPos, h.sno, wdDmy("15/06/2024"), *dao::Currency::parse(h.paid)),
                  schemes::nsckvp::EncashOutcome::Done);
    }
    // The encashment's own codes: matured from the due date on, prematured before it.
    dao::Recordset rs = gdbPos.openRecordset("SELECT NK_Status FROM NscKvpTransaction WHERE Trans_Sno >= 21 ORDER BY "
                                             "Trans_Sno", dao::RecordsetType::Snapshot);
    // Numbers from 21 up leave out the certificates 11, 12 and 16 that SetUp inserted.
    Lines codes;
    for (; !rs.eof(); rs.moveNext()) codes.push_back(rs.value("NK_Status").toString());
    rs.close();
    EXPECT_EQ(codes, (Lines{"6", "6", "3"}));

    // The form was filled before these certificates existed. Going to another scheme and back
    // makes it read the tables again.
    form->option(kWdrlScheme, "KVP")->click();
    form->option(kWdrlScheme, "NSC")->click();
    EXPECT_EQ(gridAccounts(), (Lines{"N-MAT", "N-PRE", "N-DUE", "N-LATE", "N-EARLY"}));
    tick(2);
    tick(3);
    tick(4);
    form->cmdOk->click();
    const auto r = printed();
    ASSERT_TRUE(r);
    // What prints is the sum paid, not the maturity amount: N-DUE shows 15000 although its
    // maturity amount is 14490.
    EXPECT_EQ(walked(*r),
              (Lines{"N-DUE 15000/- 15/06/2024", "N-LATE 14490/- 15/06/2024", "N-EARLY 10400/- 15/06/2024"}));
}

// A day with more payouts than the grid shows brings its vertical scroll
// bar; the amounts (the last column) still show whole, with no scrolling
// sideways.
TEST_F(WdrlFormTest, ALongDaysListShowsEveryAmountWhole)
{
    for (int i = 0; i < 30; ++i)
        certificate(31 + i, 2, 2, "N-" + std::to_string(100 + i), 3, "15/06/2024", "139393.40");
    // Moving to a day without payouts and back makes the form list the day again, now with the 30
    // new certificates.
    form->setParamValue(kWdrlDate, wdDmy("16/06/2024"));
    form->setParamValue(kWdrlDate, wdDmy("15/06/2024"));
    // Lets the pending layout work finish, so the scroll bar and column widths measured below are
    // final.
    QApplication::processEvents();
    QTableWidget* g = grid();
    // The 30 added here plus N-MAT and N-PRE from SetUp.
    ASSERT_EQ(g->rowCount(), 32);
    // The bar takes its width from the viewport, so the checks that follow would prove little if
    // it were not showing.
    ASSERT_TRUE(g->verticalScrollBar()->isVisible());
    const int amount = 4;
    ASSERT_EQ(g->horizontalHeaderItem(amount)->text().toStdString(), "Tran. Amount");
    // The column's right edge, its position plus its width, must not lie beyond the visible area.
    EXPECT_LE(g->columnViewportPosition(amount) + g->columnWidth(amount), g->viewport()->width());
    EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0);
    // The room that Qt's item delegate leaves beside a cell's text: the style's focus margin and
    // one pixel, on both sides. Without it a column could seem wide enough and still cut the text
    // short.
    const int margins = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
    int lakhs = 0;
    for (int r = 0; r < g->rowCount(); ++r) {
        const QString shown = g->item(r, amount)->text();
        // Amounts are grouped the Indian way, so 139393.40 shows as 1,39,393.40. Counting these
        // makes sure that the wide amounts were in the grid when the widths were checked.
        if (shown == "1,39,393.40") ++lakhs;
        EXPECT_GE(g->columnWidth(amount), g->fontMetrics().horizontalAdvance(shown) + margins) << r;
    }
    EXPECT_EQ(lakhs, 30);
}

}  // namespace
}  // namespace kd::crossscheme::testing
