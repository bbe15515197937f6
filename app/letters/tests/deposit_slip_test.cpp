// The deposit slip (1282): its amounts, the rows ticked, each item of a
// slip, the shipped layout, and the SB-103 form printing through it.
#include "slip_fixture.h"
#include "../../ui/tests/recording_rpt_engine.h"

#include <letters/deposit_slip_values.h>
#include <letters/rpt_pr_form_depo.h>
#include <letters/services.h>

#include <crossscheme/frm_pr_depo.h>
#include <crossscheme/print_hooks.h>
#include <shell/module.h>
#include <ui/rptparams.h>

#include <reporttest/golden_pages.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kd::letters::testing {
namespace {

using Lines = std::vector<std::string>;

TEST(DepoSlipValues, AmountBalanceAndSelection)
{
    struct Case {
        const char* amount;
        const char* figures;
    };
    // Digits are grouped the Indian way, the last three and then pairs, with two decimals always
    // written: 1234567.5 becomes 12,34,567.50. The "/-" and a tab close the text.
    for (const Case& c : std::vector<Case>{{"1234567.5", "12,34,567.50/-\t"},
                                           {"100", "100.00/-\t"},
                                           {"0.05", "0.05/-\t"},
                                           {"123456789.25", "12,34,56,789.25/-\t"}}) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(depoSlipAmount(slMoney(c.amount)), c.figures);
    }
    // The balance is written without grouping and without trailing zeros, so 1250.50 gives
    // "1250.5/-". With the flag false the text is empty, whatever the amount.
    EXPECT_EQ(depoSlipBalance(slMoney("2500"), true), "2500/-");
    EXPECT_EQ(depoSlipBalance(slMoney("1250.50"), true), "1250.5/-");
    EXPECT_EQ(depoSlipBalance(slMoney("2500"), false), "");
    // 2 and 3 are the same codes that dsRow and dsChequeRow put in depoBy.
    EXPECT_TRUE(depoSlipIsCash(2));
    EXPECT_FALSE(depoSlipIsCash(3));

    // Each id is preceded by a comma and a space, the first one too. depoSlipSelected reads this
    // same form back into a set.
    EXPECT_EQ(depoSlipSelection({12, 15}), ", 12, 15");
    EXPECT_EQ(depoSlipSelection({}), "");
    // Whole ids only: 1, 2, 5 and 125 are not among 12 and 15.
    EXPECT_EQ(depoSlipSelected(", 12, 15"), (std::set<std::int32_t>{12, 15}));
    EXPECT_EQ(depoSlipSelected(""), (std::set<std::int32_t>{}));
    // 99999999999 is above 2147483647, the largest 32-bit id. It is dropped, and the 7 after it is
    // still read.
    EXPECT_EQ(depoSlipSelected(", 99999999999, 7"), (std::set<std::int32_t>{7}));
}

// Builds a cash deposit unless told otherwise. Amount and balance start out equal, so a test that
// must tell them apart sets bal itself.
crossscheme::DepoRow dsRow(std::int32_t id, const char* amount, std::int16_t depoBy = 2)
{
    crossscheme::DepoRow r;
    r.tranId = id;
    r.indvSno = 2;
    r.acntNo = "N-" + std::to_string(id);
    r.tranAmt = slMoney(amount);
    r.bal = slMoney(amount);
    r.brncSno = 1;
    r.depoBy = depoBy;
    return r;
}

crossscheme::DepoRow dsChequeRow(std::int32_t id, const char* amount)
{
    crossscheme::DepoRow r = dsRow(id, amount, 3);
    // The cheque number is text, so its leading zeros must come through to the slip.
    r.chkNumb = "004512";
    r.chkDate = slDmy("12/06/2024");
    r.chkBank = "State Bank of India";
    return r;
}

// The rows the engine is shown, each as "account amount-figures".
Lines dsWalked(clsPrFormDepo& r)
{
    Lines out;
    // A report that doesn't load gives no lines, and isn't unloaded either.
    if (!r.Load()) return out;
    std::string c1, c2, c3;
    r.InitPrint(c1, c2, c3);
    std::int32_t serial = 0;
    // The report moves its own cursor and tblSource() tells when the rows have run out. Eof is
    // tested before the first read, so a report without rows gives an empty list.
    for (r.MoveFirst(serial); !r.tblSource()->Eof(); r.MoveNext(serial))
        out.push_back(r.GetFldValue("ACNTNO1").toString() + " " + r.GetFldValue("TRANAMT1").toString());
    // Every successful Load is paired with an Unload, which lets the same report be walked again
    // with other ticks.
    r.Unload(false);
    return out;
}

class DepoSlipTest : public SlipFiles {};

TEST_F(DepoSlipTest, TicksOf12And15PrintThoseAloneInTheListsOrder)
{
    clsPrFormDepo r;
    // The ids share digits on purpose: 1, 2 and 5 occur within "12, 15", and 125 begins with 12. A
    // search of the bare text would pick up rows that weren't ticked.
    for (std::int32_t id : {125, 15, 1, 12, 2, 5}) r.GetTranSet.push_back(dsRow(id, "100"));
    r.GetTranStr = ", 12, 15";
    r.GetTranDate = slDmy("15/06/2024");
    // 15 comes before 12 because the rows keep the order of GetTranSet, not that of the selection
    // text.
    EXPECT_EQ(dsWalked(r), (Lines{"N-15 100.00/-\t", "N-12 100.00/-\t"}));
    // The next run reflects the ticks of that moment.
    r.GetTranStr = ", 125";
    EXPECT_EQ(dsWalked(r), (Lines{"N-125 100.00/-\t"}));
}

TEST_F(DepoSlipTest, ItemsOfACashAndAChequeSlip)
{
    clsPrFormDepo r;
    // One row of each kind, so the first pass sees the cheque items blank and the second sees them
    // filled.
    r.GetTranSet = {dsRow(12, "1234567.5"), dsChequeRow(15, "2500")};
    r.GetTranStr = depoSlipSelection({12, 15});
    r.GetTranDate = slDmy("14/06/2024");
    r.bPrintBal = true;
    ASSERT_TRUE(r.Load());
    std::string c1, c2, c3;
    r.InitPrint(c1, c2, c3);
    std::int32_t serial = 0;
    r.MoveFirst(serial);
    ASSERT_FALSE(r.tblSource()->Eof());
    // Cash: no cheque, no bank.
    for (const char* f : {"CHKDATE1", "CHKDATE2", "CHKNO1", "CHKNO2", "CHKBANK"}) {
        SCOPED_TRACE(f);
        EXPECT_EQ(r.GetFldValue(f).toString(), "");
    }
    // The fields ending in 1 and 2 carry the same value here, for the two places where the layout
    // can show it.
    EXPECT_EQ(r.GetFldValue("TRANAMT1").toString(), "12,34,567.50/-\t");
    EXPECT_EQ(r.GetFldValue("TRANAMT2").toString(), "12,34,567.50/-\t");
    // The same 1234567.5 that is grouped as an amount stands ungrouped as a balance.
    EXPECT_EQ(r.GetFldValue("ACNTBAL").toString(), "1234567.5/-");
    EXPECT_EQ(r.GetFldValue("TRANBY1").toString(), "Cash");
    EXPECT_EQ(r.GetFldValue("BRANCH1").toString(), "Mall Road");
    EXPECT_EQ(r.GetFldValue("INDVNAME2").toString(), "Shri Anil Kapoor");
    EXPECT_EQ(r.GetFldValue("TRANDATE2").toDate().toDmy(), "14/06/2024");
    // The words follow the Indian count: 12 lac, 34 thousand, 567, and the half rupee as fifty
    // paise.
    EXPECT_EQ(r.GetFldValue("AMTWORD1").toString(),
              "Rupees Twelve Lac Thirty Four Thousand Five Hundred Sixty Seven And Paise Fifty Only");
    // Names are matched without regard to case; an unknown one is blank.
    EXPECT_EQ(r.GetFldValue("acntno2").toString(), "N-12");
    EXPECT_EQ(r.GetFldValue("NOSUCHFIELD").toString(), "");
    // Every group level has the one empty key: a layout's groups never break.
    EXPECT_EQ(r.GetGroupKey(1).toString(), "");
    EXPECT_EQ(r.GetGroupKey(2).toString(), "");

    // On to the cheque row. Its cheque fields must now be filled, which shows that they are read
    // from the current row.
    r.MoveNext(serial);
    ASSERT_FALSE(r.tblSource()->Eof());
    EXPECT_EQ(r.GetFldValue("CHKNO2").toString(), "004512");
    EXPECT_EQ(r.GetFldValue("CHKDATE1").toDate().toDmy(), "12/06/2024");
    // The brackets belong to the bank's name. The cash row above gave an empty text, not an empty
    // pair of brackets.
    EXPECT_EQ(r.GetFldValue("CHKBANK").toString(), "(State Bank of India)");
    EXPECT_EQ(r.GetFldValue("TRANBY2").toString(), "Cheque");
    EXPECT_EQ(r.GetFldValue("ACNTBAL").toString(), "2500/-");
    r.Unload(false);

    // "Print A/C Balance" off: no balance.
    r.bPrintBal = false;
    // The report is loaded afresh after the change, and MoveFirst returns to the cash row, whose
    // balance was printed in the first pass.
    ASSERT_TRUE(r.Load());
    r.InitPrint(c1, c2, c3);
    r.MoveFirst(serial);
    EXPECT_EQ(r.GetFldValue("ACNTBAL").toString(), "");
    r.Unload(false);
}

TEST_F(DepoSlipTest, AnEmptyListSaysNoEntryAndPrintsNothing)
{
    auto r = std::make_shared<clsPrFormDepo>();
    r->GetTranStr = ", 12";
    r->GetTranDate = slDmy("15/06/2024");
    // The reply is queued before printing starts, since the message comes up while the pages are
    // being made.
    answers.ok();
    kd::reporttest::ReportLayouts layouts;
    EXPECT_TRUE(kd::reporttest::printPages(layouts, r).empty());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Entry Found");
    EXPECT_EQ(answers.last().title, "VELTRA");
    answers.clear();
}

TEST_F(DepoSlipTest, GoldenPagesTwoCopiesAlike)
{
    auto r = std::make_shared<clsPrFormDepo>();
    crossscheme::DepoRow cash = dsRow(12, "1234567.5");
    cash.acntNo = "MIS-4471";
    crossscheme::DepoRow cheque = dsChequeRow(15, "2500");
    cheque.indvSno = 3;
    cheque.acntNo = "PPF-0921";
    cheque.bal = slMoney("90000");
    // Row 1 isn't ticked and so mustn't show on the golden pages. The two ticked rows differ in
    // depositor, account and way of payment.
    r->GetTranSet = {dsRow(1, "50"), cash, cheque};
    r->GetTranStr = ", 12, 15";
    r->GetTranDate = slDmy("15/06/2024");
    r->bPrintBal = true;
    // Two ticked rows in two copies come to two pages, not four.
    r->oRptPrintParams()->iCopies = 2;
    kd::reporttest::ReportLayouts layouts;
    const auto pages = kd::reporttest::printPages(layouts, r);
    kd::reporttest::expectGoldenPages(KD_LETTERS_GOLDEN_DIR, "deposit_slip_1282", pages);
    // Stops the test before pages[0] and pages[1] are read if there are fewer than two.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], pages[1]);
}

// Runs the slip from the deposit form, with real rows in the tables and an engine that records
// what it is asked to print. The tests then walk the recorded report to see what the slip would
// hold.
class DepoSlipFormTest : public SlipFiles {
protected:
    void SetUp() override
    {
        SlipFiles::SetUp();
        if (HasFatalFailure()) return;
        // PPF: a cash deposit of Zeba's and a cheque repayment; an NSC bought by cheque.
        run("INSERT INTO PPF_Main (PPF_Idno, Agnt_Sno, Indv_Idno, Acnt_No, Brnc_Sno, Pass_Date, Tot_Amt, Acnt_Status) "
            "VALUES (41, 1, 3, 'PPF-41', 1, ?, 90000, 1)",
            {slDmy("01/04/2015")});
        // The dates fill the question marks from left to right: both deposits are of 15/06/2024,
        // and the third date is that of the cheque. The cash row has NULL in all its cheque
        // columns.
        run("INSERT INTO PPF_Tran (PPF_Idno, Tran_Idno, Tran_Date, Tran_Amt, Tran_Type, IsDisHonoured, Depo_By, "
            "Chk_No, Chk_Date, Chk_Bank) VALUES (41, 401, ?, 5000, 1, 0, 2, NULL, NULL, NULL), "
            "(41, 402, ?, 1000, 3, 0, 3, '778899', ?, 'Punjab National Bank')",
            {slDmy("15/06/2024"), slDmy("15/06/2024"), slDmy("13/06/2024")});
        run("INSERT INTO NscKvpTransaction (Agnt_Sno, Indv_Sno, Trans_Sno, NK_Type, NK_Date, NK_RegNo, NK_Status, "
            "NK_Amount, Brnc_Sno, NK_DepositBy, NK_Chk_Numb, NK_Chk_Date, NK_Bank_Name) VALUES "
            "(1, 2, 11, 2, ?, 'N-11', 1, 1234567.5, 1, 3, '112233', ?, 'Canara Bank')",
            {slDmy("15/06/2024"), slDmy("14/06/2024")});
        // The program's own wiring fills the slip's slot.
        makeModule()->provideServices();
        form = std::make_unique<ui::frmRptParams>(crossscheme::depoFormDesc(), crossscheme::startFormDepo, engine);
        form->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The form goes while the print hooks are still filled. The hooks outlive the fixture, so
        // they are cleared next, lest a later test find this module's slips in them.
        form.reset();
        crossscheme::printHooks().depositSlip.clear();
        crossscheme::printHooks().thanksLetter.clear();
        SlipFiles::TearDown();
    }
    // The cast isn't checked, so kDepoGrid must name a table in the form's description.
    QTableWidget* grid() const { return static_cast<QTableWidget*>(form->control(crossscheme::kDepoGrid)); }
    std::shared_ptr<clsPrFormDepo> printed() const
    {
        // Gives null both when nothing has been printed and when the last report is of another
        // type, so the tests assert on the result before using it.
        return engine->printed.empty() ? nullptr : std::dynamic_pointer_cast<clsPrFormDepo>(engine->printed.back());
    }
    static Lines slipItems(clsPrFormDepo& r)
    {
        Lines out;
        if (!r.Load()) return out;
        std::string c1, c2, c3;
        r.InitPrint(c1, c2, c3);
        std::int32_t serial = 0;
        for (r.MoveFirst(serial); !r.tblSource()->Eof(); r.MoveNext(serial)) {
            std::string line;
            // Each field is followed by a bar even when it is blank. A cash slip without a balance
            // therefore reads "Cash||||" before the date: the bar after "Cash", then one each for
            // cheque number, bank and balance.
            for (const char* f : {"ACNTNO1", "INDVNAME1", "TRANAMT1", "TRANBY1", "CHKNO1", "CHKBANK", "ACNTBAL"})
                line += r.GetFldValue(f).toString() + "|";
            line += r.GetFldValue("TRANDATE1").toDate().toDmy();
            out.push_back(line);
        }
        r.Unload(false);
        return out;
    }

    std::shared_ptr<ui::testing::RecordingRptEngine> engine = std::make_shared<ui::testing::RecordingRptEngine>();
    std::unique_ptr<ui::frmRptParams> form;
};

TEST_F(DepoSlipFormTest, OkPrintsTheTickedDepositsOn1282WithTheirBalance)
{
    form->option(crossscheme::kDepoScheme, "PPF")->click();
    // Choosing PPF fills the grid with the two PPF deposits from SetUp, 401 in row 0 and 402 in
    // row 1.
    ASSERT_EQ(grid()->rowCount(), 2);
    grid()->item(1, 0)->setCheckState(Qt::Checked);
    form->cmdOk->click();
    const auto r = printed();
    ASSERT_TRUE(r);
    EXPECT_EQ(engine->ids.back().nRptID, 1282);
    EXPECT_TRUE(engine->params.back().bPrintToScreen);
    // Only the second row was ticked, so its id alone is in the selection text.
    EXPECT_EQ(r->GetTranStr, ", 402");
    EXPECT_TRUE(r->bPrintBal);
    EXPECT_EQ(slipItems(*r), (Lines{"PPF-41|Mrs Zeba Khan|1,000.00/-\t|Cheque|778899|(Punjab National Bank)|90000/-|"
                                    "15/06/2024"}));
    // Both ticked, the balance box cleared: no balance on either slip.
    grid()->item(0, 0)->setCheckState(Qt::Checked);
    // The box starts out ticked, as the first slip's bPrintBal showed, so a single click clears
    // it.
    static_cast<QAbstractButton*>(form->control(crossscheme::kDepoPrintBal))->click();
    form->cmdOk->click();
    ASSERT_EQ(engine->printed.size(), 2u);
    EXPECT_EQ(slipItems(*printed()),
              (Lines{"PPF-41|Mrs Zeba Khan|5,000.00/-\t|Cash||||15/06/2024",
                     "PPF-41|Mrs Zeba Khan|1,000.00/-\t|Cheque|778899|(Punjab National Bank)||15/06/2024"}));
}

TEST_F(DepoSlipFormTest, TheSlipPrintsOnThePrintersDefaultLayoutOrTheOneDefineRptChose)
{
    // Different user ids for the default layout and the chooser's tell, at each print, which of
    // the two supplied the layout.
    engine->defaultUserId = 3;
    engine->chooserUserId = 4;
    form->option(crossscheme::kDepoScheme, "PPF")->click();
    ASSERT_EQ(grid()->rowCount(), 2);
    grid()->item(0, 0)->setCheckState(Qt::Checked);
    form->cmdOk->click();
    ASSERT_EQ(engine->ids.size(), 1u);
    EXPECT_EQ(engine->defaultsAsked, (std::vector<std::int16_t>{1282}));
    EXPECT_EQ(engine->ids.back().nRptID, 1282);
    EXPECT_EQ(engine->ids.back().nRptUserId, 3);
    // The layout found serves the window's later slips without a look-up.
    form->cmdOk->click();
    ASSERT_EQ(engine->ids.size(), 2u);
    EXPECT_EQ(engine->ids.back().nRptUserId, 3);
    // The list of look-ups hasn't grown, so the second slip used the layout the window already
    // had.
    EXPECT_EQ(engine->defaultsAsked.size(), 1u);

    form->cmdDefine->click();
    EXPECT_EQ(engine->chooserAsked, (std::vector<std::int16_t>{1282}));
    form->cmdOk->click();
    ASSERT_EQ(engine->ids.size(), 3u);
    // User id 4 can only have come from the chooser, so the choice has replaced the default found
    // earlier.
    EXPECT_EQ(engine->ids.back().nRptUserId, 4);
    EXPECT_EQ(engine->defaultsAsked.size(), 1u) << "a chosen layout is not looked up again";

    // No default for the printer: the chooser is asked, and nothing prints when it is left.
    engine->defaultUserId = 0;
    engine->chooserUserId = 0;
    // A second window is needed because the first already holds a layout and wouldn't ask for one.
    auto again = std::make_unique<ui::frmRptParams>(crossscheme::depoFormDesc(), crossscheme::startFormDepo, engine);
    again->show();
    QApplication::processEvents();
    again->option(crossscheme::kDepoScheme, "PPF")->click();
    static_cast<QTableWidget*>(again->control(crossscheme::kDepoGrid))->item(0, 0)->setCheckState(Qt::Checked);
    again->cmdOk->click();
    // Still the three prints of the first window: with 0 from both the default and the chooser, OK
    // prints nothing.
    EXPECT_EQ(engine->ids.size(), 3u);
    EXPECT_EQ(engine->chooserGetDefault.back(), true);
}

TEST_F(DepoSlipFormTest, AnNscBoughtByChequeCarriesItsChequeAndNothingTickedPrintsNothing)
{
    // No scheme is clicked here. The form opens with the NSC purchase already in its grid.
    ASSERT_EQ(grid()->rowCount(), 1);
    answers.ok();
    form->cmdOk->click();
    EXPECT_TRUE(engine->printed.empty());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Record selected for print");
    answers.clear();
    grid()->item(0, 0)->setCheckState(Qt::Checked);
    form->cmdOk->click();
    const auto r = printed();
    ASSERT_TRUE(r);
    // NK_Amount serves as both the deposit and the balance, grouped in the one and plain in the
    // other.
    EXPECT_EQ(slipItems(*r),
              (Lines{"N-11|Shri Anil Kapoor|12,34,567.50/-\t|Cheque|112233|(Canara Bank)|1234567.5/-|15/06/2024"}));
}

}  // namespace
}  // namespace kd::letters::testing
