// The SB-103 deposit slips: the lists of frmPrDepo, the RD slip's amounts at
// the published rates of its date, and the slips of SB and RD (1474).
#include "wdrl_fixture.h"
#include "../../ui/tests/recording_rpt_engine.h"
#include "../../commission/tests/taxed_years.h"

#include <crossscheme/crpt_sb103.h>
#include <crossscheme/depo_list.h>
#include <crossscheme/frm_pr_depo.h>
#include <crossscheme/print_hooks.h>

#include <kd/data/rates_source.h>
#include <rd/comm_bill.h>
#include <shell/agency_state.h>
#include <ui/rptparams.h>

#include <reporttest/golden_pages.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::crossscheme::testing {
namespace {

using Lines = std::vector<std::string>;

// The text must be a valid amount, because the result of parse is dereferenced without a check.
dao::Currency money(const char* text) { return *dao::Currency::parse(text); }

// Gives the tests one working day, 15/06/2024, with deposits in several schemes. Beside them stand
// rows that the lists must leave out: withdrawals, dishonoured deposits and an RD form of the day
// before.
class DepoTest : public WdrlFiles {
protected:
    void SetUp() override
    {
        WdrlFiles::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before more rows are added to tables that may not exist.
        if (HasFatalFailure()) return;
        // Years over the threshold: the tax of each date is deducted.
        kd::commission::testing::receiveAboveThresholdEveryYear(gdbPos);
        createRatesTables();
        // The commission and tax rates are read from the shipped files, not written into the test,
        // so the amounts expected below change if those files do.
        for (const char* t : {"RDCommIncRates", "TDS_Rate"})
            data::rates::addRatesSourceRows(
                gdbRates, data::rates::readRatesSource(std::string(KD_CROSSSCHEME_SHIPPED_RATES) + "/" + t + ".csv"));
        addBranch(2, "Civil Lines");
        // SB: a deposit and a withdrawal today.
        run("INSERT INTO SB_Main (Agnt_SNo, SB_IdNo, Indv_Sno, Brnc_SNo, Start_Date, Acnt_No, Status, Acnt_Bal) "
            "VALUES (1, 21, 2, 1, ?, 'SB-21', 1, 4000)",
            {wdDmy("01/01/2020")});
        // Type 1 is the deposit and type 5 the withdrawal; only the 700 should turn up in the
        // day's list.
        run("INSERT INTO SB_Tran (SB_IdNo, Tran_IdNo, Tran_Type, Tran_Date, Tran_Amt) VALUES (21, 201, 1, ?, 700), "
            "(21, 202, 5, ?, 500)",
            {wdDmy("15/06/2024"), wdDmy("15/06/2024")});
        // PPF: a deposit, a loan repayment, loan interest, a withdrawal, a dishonoured deposit.
        run("INSERT INTO PPF_Main (PPF_Idno, Agnt_Sno, Indv_Idno, Acnt_No, Brnc_Sno, Pass_Date, Tot_Amt, Acnt_Status) "
            "VALUES (41, 1, 3, 'PPF-41', 1, ?, 90000, 1)",
            {wdDmy("01/04/2015")});
        run("INSERT INTO PPF_Tran (PPF_Idno, Tran_Idno, Tran_Date, Tran_Amt, Tran_Type, IsDisHonoured) VALUES "
            "(41, 401, ?, 5000, 1, 0), (41, 402, ?, 1000, 3, 0), (41, 403, ?, 90, 4, 0), (41, 404, ?, 20000, 5, 0), "
            "(41, 405, ?, 3000, 1, 1)",
            {wdDmy("15/06/2024"), wdDmy("15/06/2024"), wdDmy("15/06/2024"), wdDmy("15/06/2024"),
             wdDmy("15/06/2024")});
        certificate(11, 2, 2, "N-NEW", 1, "15/06/2029", "0");
        // The lists go by the day of deposit, so this date is what brings N-NEW into those of
        // 15/06/2024.
        run("UPDATE NscKvpTransaction SET NK_Date = ? WHERE Trans_Sno = 11", {wdDmy("15/06/2024")});
        // RD: form 7 of today at Mall Road (two deposits, a penalty), form 9 of yesterday at
        // Civil Lines, and a dishonoured deposit in form 7 that counts for nothing.
        run("INSERT INTO RD_Main (Agnt_Sno, Indv_Sno, Brnc_Sno, RD_IdNo, Acnt_No, Pass_Date, Deno_Amt, Status) VALUES "
            "(1, 2, 1, 31, 'RD-31', ?, 5000, 1), (1, 3, 2, 32, 'RD-32', ?, 1000, 1)",
            {wdDmy("01/06/2022"), wdDmy("01/06/2022")});
        // The two serials of a group differ on purpose, 12 against 7 and 3 against 6, so a label
        // shows which of them it was made from.
        run("INSERT INTO RD_Aslass_Grp (Form_Grp, Depo_Date, TDS_RATE, Agnt_Sno, Brnc_Sno, Form_Grp_SrNo, "
            "Form_Grp_Month_SrNo) VALUES (7, ?, 5, 1, 1, 12, 7), (9, ?, 5, 1, 2, 3, 6)",
            {wdDmy("15/06/2024"), wdDmy("14/06/2024")});
        // Form 7 comes to 5000 + 5000 = 10000 with a penalty of 10. Type 3 counts like type 1,
        // while the 900 of row 303 stays out.
        run("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, Tran_Type, Pnlt_Amt, Rebate_Amt, Form_Grp, "
            "IsDisHonoured) VALUES (31, 301, ?, 5000, 1, 10, 0, 7, 0), (31, 302, ?, 5000, 3, 0, 0, 7, 0), "
            "(31, 303, ?, 900, 1, 0, 0, 7, 1), (32, 304, ?, 1000, 1, 0, 0, 9, 0)",
            {wdDmy("15/06/2024"), wdDmy("15/06/2024"), wdDmy("15/06/2024"), wdDmy("14/06/2024")});
        // An RD slip is made out in the name and code of the agent, taken from these globals,
        // whereas an SB slip carries the depositor and the account.
        gsAgntName = "Ramesh Sharma";
        gsAgntCode = "AG/0457";
    }
    void TearDown() override
    {
        // The hooks are shared by the whole program and outlive the test; a recorder left in place
        // would take the slips of the next test and hide the "not yet available" message.
        printHooks().depositSlip.clear();
        WdrlFiles::TearDown();
    }
};

TEST_F(DepoTest, RDSlipAmountsAtThePublishedCommissionAndTaxOfItsDate)
{
    const struct {
        // Amounts are held as text and compared as text, so 41.2 is matched exactly with no
        // rounding of a double in between. The scs field is the tax together with any cess.
        const char *total, *penalty, *rebate, *date, *commission, *scs, *net;
    } cases[] = {
        // 4 % commission throughout; tax 5 % in June 2024, 2 % from October 2024.
        {"10000", "10", "0", "15/06/2024", "400", "20", "9630"},
        {"10000", "10", "0", "15/10/2024", "400", "8", "9618"},
        // 1.4.2004 to 31.3.2009 the cess is on the tax: 10 % + 3 % of it in June 2008
        // (40 + 1.20), 5 % + 2 % of it in 2005 (20 + 0.40); none from April 2009.
        {"10000", "10", "0", "15/06/2008", "400", "41.2", "9651.2"},
        {"10000", "10", "0", "15/06/2005", "400", "20.4", "9630.4"},
        {"10000", "10", "0", "15/06/2009", "400", "40", "9650"},
        {"1250", "0", "12.50", "15/06/2024", "50", "2.5", "1190"},
    };
    for (const auto& c : cases) {
        // The net is total + penalty - rebate + scs - commission. For the last case that is 1250 +
        // 0 - 12.50 + 2.50 - 50 = 1190. Commission is taken on the total before the rebate: 4 % of
        // 1250 is 50, where 1237.50 would give 49.50.
        const SB103Amounts a = SB103AmountsOf(money(c.total), money(c.penalty), money(c.rebate), wdDmy(c.date));
        EXPECT_EQ(a.commission.toString(), c.commission) << c.date;
        EXPECT_EQ(a.scs.toString(), c.scs) << c.date;
        EXPECT_EQ(a.netDepo.toString(), c.net) << c.date;
    }
}

TEST_F(DepoTest, AnRDSlipOf2008DeductsTheTaxAndCessTheRDCommissionBillDeducts)
{
    // Form 20 of 16/06/2008 at Mall Road: 10,000.00 deposited with a penalty of 10.00.
    run("INSERT INTO RD_Aslass_Grp (Form_Grp, Depo_Date, TDS_RATE, Agnt_Sno, Brnc_Sno, Form_Grp_SrNo, "
        "Form_Grp_Month_SrNo) VALUES (20, ?, 10, 1, 1, 1, 1)",
        {wdDmy("16/06/2008")});
    run("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, Tran_Type, Pnlt_Amt, Rebate_Amt, Form_Grp, "
        "IsDisHonoured) VALUES (31, 801, ?, 10000, 1, 10, 0, 20, 0)",
        {wdDmy("16/06/2008")});

    // A branch of 0 still finds the group of branch 1, so like -1 it does not narrow the list
    // here.
    const std::vector<DepoGroup> slips = DepoGroups(gdbPos, wdDmy("16/06/2008"), 0, false);
    ASSERT_EQ(slips.size(), 1u);
    // The amounts are worked out from the group's date. The TDS_RATE stored with the group is not
    // passed on, so the 10 % has to come from the rates tables.
    const SB103Amounts slip = SB103AmountsOf(slips[0].total, slips[0].penalty, slips[0].rebate, slips[0].depoDate);

    // Both ends of the period are the same day, so the bill covers form 20 and nothing else.
    const auto lines = schemes::rd::commBillLines(
        gdbPos, {.from = wdDmy("16/06/2008"), .upto = wdDmy("16/06/2008")});
    const schemes::rd::CommBillTotals bill =
        schemes::rd::commBillTotals(lines, schemes::rd::commBillTdsRate(wdDmy("16/06/2008")));

    // Commission 4 % of 10,000 = 400; tax 10 % = 40 and cess 3 % of it = 1.20.
    EXPECT_EQ(slip.commission.toString(), "400");
    EXPECT_EQ(bill.commission.toString(), "400");
    EXPECT_EQ(slip.scs.toString(), "41.2");
    EXPECT_EQ(bill.tds.toString(), "41");  // the bill keeps whole rupees
    // 10,000 + 10 + 41.20 - 400 on the slip; 9,600 + 41 + 10 on the bill.
    EXPECT_EQ(slip.netDepo.toString(), "9651.2");
    // The two totals differ by 0.20, exactly the part of the tax that the bill drops when it makes
    // 41 of 41.20.
    EXPECT_EQ(bill.grandTotal.toString(), "9651");
}

TEST_F(DepoTest, TheDaysDepositsOfEachSchemeAndTheRDFormGroups)
{
    // The -1 at the end asks for every subscriber. Each line holds the account, the transaction
    // type and the amount, enough to tell which of the rows set up came through.
    auto listed = [](int scheme) {
        Lines out;
        for (const DepoRow& r : DepoListRows(gdbPos, scheme, wdDmy("15/06/2024"), -1))
            out.push_back(r.acntNo + " " + std::to_string(r.tranType) + " " + r.tranAmt.toString());
        return out;
    };
    EXPECT_EQ(listed(1), (Lines{"SB-21 1 700"}));
    // Of the five PPF rows three remain: the withdrawal of type 5 and the dishonoured 3000 are not
    // listed.
    EXPECT_EQ(listed(6), (Lines{"PPF-41 1 5000", "PPF-41 3 1000", "PPF-41 4 90"}));
    EXPECT_EQ(listed(2), (Lines{"N-NEW 1 1000"}));
    // PPF-41 belongs to subscriber 3, so asking for subscriber 2 must leave nothing.
    EXPECT_EQ(DepoListRows(gdbPos, 6, wdDmy("15/06/2024"), 2).size(), 0u);

    // No date means every date, and a branch of -1 every branch. The flag monthWise changes only
    // the label, not the groups or their sums.
    auto groups = [](std::optional<dao::Date> date, std::int32_t branch, bool monthWise) {
        Lines out;
        for (const DepoGroup& g : DepoGroups(gdbPos, date, branch, monthWise))
            out.push_back(g.label + " " + g.total.toString() + " " + g.penalty.toString());
        return out;
    };
    // The label is the day and month of the deposit and then the serial in three digits: 12
    // becomes 012. Month by month it is the month alone with the other serial, giving Form-06-007.
    EXPECT_EQ(groups(wdDmy("15/06/2024"), -1, false), (Lines{"Form-15/06-012 10000 10"}));
    EXPECT_EQ(groups(wdDmy("15/06/2024"), -1, true), (Lines{"Form-06-007 10000 10"}));
    // Form 9 comes before form 7, as its date is the earlier one: the order does not follow the
    // form number.
    EXPECT_EQ(groups(std::nullopt, -1, false), (Lines{"Form-14/06-003 1000 0", "Form-15/06-012 10000 10"}));
    EXPECT_EQ(groups(std::nullopt, 2, false), (Lines{"Form-14/06-003 1000 0"}));
}

TEST_F(DepoTest, EachSchemesDepositCarriesItsBranchAndHowItWasPaid)
{
    run("UPDATE SB_Tran SET Depo_By = 3, Chk_No = 'S1', Chk_Date = ?, Chk_Bank = 'Canara Bank' WHERE Tran_IdNo = 201",
        {wdDmy("14/06/2024")});
    // Only the first of the three PPF rows is told how it was paid; the other two show what the
    // list gives when nothing is recorded.
    run("UPDATE PPF_Tran SET Depo_By = 2 WHERE Tran_Idno = 401", {});
    run("UPDATE NscKvpTransaction SET NK_DepositBy = 4, NK_Chk_Numb = 'D7', NK_Chk_Date = ?, NK_Bank_Name = 'UCO "
        "Bank' WHERE Trans_Sno = 11",
        {wdDmy("13/06/2024")});
    // These three tables are alike but for the prefix of their number and amount columns, so one
    // statement serves them all. Each gets an account numbered 61, named after its prefix to show
    // which table a row came from.
    for (const char* table : {"FD_Main", "MIS_Main", "SCSS_MAIN"}) {
        const std::string pre = std::string(table) == "FD_Main" ? "FD" : std::string(table) == "MIS_Main" ? "MIS" : "SCSS";
        run("INSERT INTO " + std::string(table) + " (Agnt_Sno, Indv_Sno, Brnc_Sno, " + pre + "_IdNo, Acnt_No, Pass_Date, " +
                pre + "_Amt, Depo_By, Chk_No, Chk_Date, Chk_Bank) VALUES (1, 3, 2, 61, ?, ?, 50000, 3, 'C61', ?, "
                "'State Bank')",
            {pre + "-61", wdDmy("15/06/2024"), wdDmy("12/06/2024")});
    }
    auto paid = [](int scheme) {
        Lines out;
        // A zero date is written as "-", while a missing cheque number or bank is left empty. That
        // is why the PPF lines below have two spaces before the dash and one after it.
        for (const DepoRow& r : DepoListRows(gdbPos, scheme, wdDmy("15/06/2024"), -1))
            out.push_back(r.acntNo + " " + std::to_string(r.brncSno) + " " + std::to_string(r.depoBy) + " " +
                          r.chkNumb + " " + (r.chkDate.isZero() ? "-" : r.chkDate.toDmy()) + " " + r.chkBank);
        return out;
    };
    EXPECT_EQ(paid(1), (Lines{"SB-21 1 3 S1 14/06/2024 Canara Bank"}));
    EXPECT_EQ(paid(2), (Lines{"N-NEW 1 4 D7 13/06/2024 UCO Bank"}));
    // Rows with no Depo_By recorded read as 0, and their cheque fields as blank, instead of
    // failing.
    EXPECT_EQ(paid(6), (Lines{"PPF-41 1 2  - ", "PPF-41 1 0  - ", "PPF-41 1 0  - "}));
    EXPECT_EQ(paid(7), (Lines{"FD-61 2 3 C61 12/06/2024 State Bank"}));
    EXPECT_EQ(paid(8), (Lines{"MIS-61 2 3 C61 12/06/2024 State Bank"}));
    EXPECT_EQ(paid(11), (Lines{"SCSS-61 2 3 C61 12/06/2024 State Bank"}));
}

TEST_F(DepoTest, GoldenPagesOfAnSBAndAnRDSlipTwoCopiesAlike)
{
    auto r = std::make_shared<CrptSB103>();
    // The rows are filled in by hand, with no list or rate behind them, so the golden pages change
    // only with the report and its layout. The amounts an SB slip has no use for are left unset,
    // not put at 0.
    SB103Row sb;
    sb.agntName = "Shri Anil Kapoor";
    sb.agncyName = "SB-21";
    sb.depositAmt = money("700");
    sb.depositDate = wdDmy("15/06/2024");
    SB103Row rd;
    rd.agntName = "Ramesh Sharma";
    rd.agncyName = "AG/0457";
    rd.depositAmt = money("10000");
    rd.depositDate = wdDmy("15/06/2024");
    rd.penalty = money("10");
    rd.rebate = money("0");
    rd.commission = money("400");
    rd.scs = money("20");
    rd.netDepo = money("9630");
    r->rows = {sb, rd};
    r->oRptPrintParams()->iCopies = 2;
    kd::reporttest::ReportLayouts layouts;
    const auto pages = kd::reporttest::printPages(layouts, r);
    kd::reporttest::expectGoldenPages(KD_CROSSSCHEME_GOLDEN_DIR, "sb103", pages);
    // Two slips in two copies make two pages, not four: both slips stand on one page, and each
    // copy repeats it.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], pages[1]);
}

// Takes the place of the deposit slip printout and keeps a copy of each request, so a test can
// look at it after the form has moved on.
struct SlipRecorder : DocumentPrint {
    std::vector<DocumentPrintRequest> asked;
    void print(const DocumentPrintRequest& r) override { asked.push_back(r); }
};

// Runs the real form on an engine that records the reports it is given, so a test can press OK and
// then read what would have been printed.
class DepoFormTest : public DepoTest {
protected:
    void SetUp() override
    {
        DepoTest::SetUp();
        if (HasFatalFailure()) return;
        form = std::make_unique<ui::frmRptParams>(depoFormDesc(), startFormDepo, engine);
        form->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The form goes before the base class takes down the data its lists were read from.
        form.reset();
        DepoTest::TearDown();
    }
    QTableWidget* grid(const char* name) const { return static_cast<QTableWidget*>(form->control(name)); }
    // The tick is always read from column 0, whichever column is asked for, and is added to the
    // text as " ticked".
    Lines cells(const char* name, int column) const
    {
        Lines out;
        QTableWidget* g = grid(name);
        for (int r = 0; r < g->rowCount(); ++r)
            out.push_back(g->item(r, column)->text().toStdString() +
                          (g->item(r, 0)->checkState() == Qt::Checked ? " ticked" : ""));
        return out;
    }
    // The report of the last print, or null if nothing was printed or the last one was of another
    // type. Tests assert on it before use.
    std::shared_ptr<CrptSB103> printed() const
    {
        return engine->printed.empty() ? nullptr : std::dynamic_pointer_cast<CrptSB103>(engine->printed.back());
    }
    // Walks the report as the engine would, from Load to Unload, and gives a line for each slip.
    // Every field is closed by "|", so an unset amount shows as nothing between two bars while a
    // rebate of zero shows as 0.
    static Lines slips(CrptSB103& r)
    {
        Lines out;
        if (!r.Load()) return out;
        std::string c1, c2, c3;
        r.InitPrint(c1, c2, c3);
        std::int32_t serial = 0;
        for (r.MoveFirst(serial); !r.tblSource()->Eof(); r.MoveNext(serial)) {
            std::string line;
            for (const char* f : {"AGNT_NAME", "AGNCY_NAME", "DEPOSIT_AMT", "DEPOSIT_DATE", "PENALTY", "REBATE",
                                  "COMMISSION", "SCS", "NETDEPO"})
                line += r.GetFldValue(f).toString() + "|";
            out.push_back(line);
        }
        r.Unload(false);
        return out;
    }

    std::shared_ptr<ui::testing::RecordingRptEngine> engine = std::make_shared<ui::testing::RecordingRptEngine>();
    std::unique_ptr<ui::frmRptParams> form;
};

TEST_F(DepoFormTest, RDGroupsOfEveryDateTickedThenADateTypedKeepTheirTicks)
{
    EXPECT_EQ(form->windowTitle().toStdString(), "SB - 103 Deposit Form");
    EXPECT_TRUE(form->option(kDepoScheme, "NSC")->isChecked());
    form->option(kDepoScheme, "RD")->click();
    EXPECT_FALSE(form->offered(kDepoSubscriber));
    EXPECT_TRUE(form->offered(kDepoBranch));
    // The form opens on the fixture's day, 15/06/2024, so the group of the 14th appears only once
    // the date is emptied.
    EXPECT_EQ(cells(kDepoRDGrid, 1), (Lines{"Form-15/06-012"}));
    form->setParamValue(kDepoDate, dao::Variant(dao::Null));
    EXPECT_EQ(cells(kDepoRDGrid, 1), (Lines{"Form-14/06-003", "Form-15/06-012"}));
    grid(kDepoRDGrid)->item(1, 0)->setCheckState(Qt::Checked);
    // The date typed just before OK: the group ticked is still listed, still ticked.
    form->setParamValue(kDepoDate, wdDmy("15/06/2024"));
    // The list was filled again and the group went from row 1 to row 0, yet its tick came with it:
    // ticks belong to the group, not to the row number.
    EXPECT_EQ(cells(kDepoRDGrid, 1), (Lines{"Form-15/06-012 ticked"}));
    form->cmdOk->click();
    const auto r = printed();
    ASSERT_TRUE(r);
    EXPECT_EQ(engine->ids.back().nRptID, 1474);
    EXPECT_EQ(slips(*r), (Lines{"Ramesh Sharma|AG/0457|10000|15/06/2024|10|0|400|20|9630|"}));
}

TEST_F(DepoFormTest, SBSlipCarriesTheDepositorAndNothingTickedPrintsNothing)
{
    form->option(kDepoScheme, "SB")->click();
    EXPECT_EQ(cells(kDepoGrid, 2), (Lines{"SB-21"}));
    // The answer is put in place before the click, because OK with nothing ticked raises a message
    // that has to be answered.
    answers.ok();
    form->cmdOk->click();
    EXPECT_TRUE(engine->printed.empty());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Record selected for print");
    answers.clear();
    form->allButton(kDepoGrid)->click();
    form->cmdOk->click();
    const auto r = printed();
    ASSERT_TRUE(r);
    // Nothing is taken off an SB deposit: the whole of it is the net paid in.
    EXPECT_EQ(slips(*r), (Lines{"Shri Anil Kapoor|SB-21|700|15/06/2024|||||700|"}));
}

TEST_F(DepoFormTest, OtherSchemesAskTheDepositSlipPrintout)
{
    form->option(kDepoScheme, "PPF")->click();
    EXPECT_EQ(cells(kDepoGrid, 4), (Lines{"Deposit", "Loan Repay", "Loan Int. Pay"}));
    // Row 2 is the loan interest, transaction 403, the id expected in the request further down.
    grid(kDepoGrid)->item(2, 0)->setCheckState(Qt::Checked);
    // No printout yet: said so, nothing printed.
    answers.ok();
    form->cmdOk->click();
    EXPECT_TRUE(engine->printed.empty());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "This report is not yet available.");
    answers.clear();
    auto slips = std::make_shared<SlipRecorder>();
    printHooks().depositSlip.provide(slips);
    // The tick survived the refused print, so pressing OK again is enough.
    form->cmdOk->click();
    EXPECT_TRUE(engine->printed.empty());
    ASSERT_EQ(slips->asked.size(), 1u);
    EXPECT_EQ(slips->asked[0].reportId, 1282);
    EXPECT_EQ(slips->asked[0].ids, (std::vector<std::int32_t>{403}));
    EXPECT_EQ(slips->asked[0].date.toDmy(), "15/06/2024");
    // What the slips list and print: the scheme, every client, the balance box as ticked.
    EXPECT_EQ(slips->asked[0].scheme, 6);
    // With no subscriber chosen the request carries -1, the same value the lists take for every
    // subscriber.
    EXPECT_EQ(slips->asked[0].subscriber, -1);
    EXPECT_TRUE(slips->asked[0].printBal);
    EXPECT_NE(slips->asked[0].run, nullptr);
    // The box starts out ticked, so one click clears it.
    static_cast<QAbstractButton*>(form->control(kDepoPrintBal))->click();
    // Subscriber 3 is the holder of PPF-41, so narrowing the list to him still leaves rows to
    // tick.
    form->setParamValue(kDepoSubscriber, dao::Variant(3));
    // A row has to be ticked for the second print, or the form would answer "No Record selected
    // for print" and ask for no slip.
    grid(kDepoGrid)->item(0, 0)->setCheckState(Qt::Checked);
    form->cmdOk->click();
    ASSERT_EQ(slips->asked.size(), 2u);
    EXPECT_FALSE(slips->asked[1].printBal);
    EXPECT_EQ(slips->asked[1].subscriber, 3);
}

}  // namespace
}  // namespace kd::crossscheme::testing
