// The commission bill of NSC, KVP, TD, MIS and SCSS business: its figures,
// each deposit at the rate of its own date, the printed bills on their
// shipped layouts, and the form driven as the menus open it.
#include "../../schemes/sb/tests/sb_fixture.h"
#include "../../ui/tests/recording_rpt_engine.h"
#include "taxed_years.h"

#include <commission/comm_bill.h>
#include <commission/comm_bill_form.h>

#include <kd/data/agency_file.h>
#include <kd/data/common_file.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <shell/agency_state.h>
#include <ui/rptparams.h>
#include <widgets/messages.h>

#include <dao/clock.h>
#include <quillon/rpt_ids.h>
#include <reporttest/golden_pages.h>
#include <testsupport/qtapp.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kd::commission {
namespace {

using Lines = std::vector<std::string>;

// Tax and net commission are each rounded to the whole rupee, halves to even, while the cess keeps
// its paise. The net is taken from the unrounded tax and cess and rounded once: 150 - 15 - 0.30 =
// 134.70 gives 135. Rounded apart, the two need not add up to the commission: 105 gives a tax of
// 10 and a net of 94.
TEST(CommBillFigures, TheBillsRoundingOfTaxAndNetCommission)
{
    struct Case {
        const char* commission;
        const char* tdsRate;
        const char* ecRate;
        const char* tds, *ec, *net;
    } cases[] = {
        // 10.50 goes to the even 10, 94.50 to 94.
        {"105.00", "10", "0", "10.0000", "0.0000", "94.0000"},
        {"1234.56", "10", "0", "123.0000", "0.0000", "1111.0000"},
        // The cess of a bill date before 2009-10 comes off the net as well.
        {"1000.00", "10", "2", "100.0000", "2.0000", "898.0000"},
        {"150.00", "10", "2", "15.0000", "0.3000", "135.0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commission);
        // The parse result is used unchecked, so each text in the table must be a valid amount.
        const auto m = [](const char* t) { return *dao::Currency::parse(t); };
        // Both sides are compared as text, after toString has dropped the trailing zeros of
        // "10.0000".
        EXPECT_EQ(BillTDS(m(c.commission), m(c.tdsRate)).toString(), dao::Currency::parse(c.tds)->toString());
        EXPECT_EQ(BillEC(m(c.commission), m(c.tdsRate), m(c.ecRate)), m(c.ec));
        EXPECT_EQ(BillNetCommission(m(c.commission), m(c.tdsRate), m(c.ecRate)), m(c.net));
    }
    // The form's figures are the bill's: 1,000 at 10 and 2 adds 102.00 to the net deposit.
    const CommBillSummary s = CommBillFigures(*dao::Currency::parse("100000"), *dao::Currency::parse("1000"),
                                              *dao::Currency::parse("10"), *dao::Currency::parse("2"));
    EXPECT_EQ(s.tds, *dao::Currency::parse("100.00"));
    EXPECT_EQ(s.ec, *dao::Currency::parse("2.00"));
    // The net deposit is the deposit less the commission, 100,000 - 1,000. The grand total adds
    // the tax and the cess back: 99,000 + 100 + 2.
    EXPECT_EQ(s.net, *dao::Currency::parse("99000"));
    EXPECT_EQ(s.grand, *dao::Currency::parse("99102"));
    EXPECT_EQ(s.netCommission, *dao::Currency::parse("898"));
    // 225 at 2 %: 4.50 is shown as the bill prints it, 4.00, beside a net commission of 220.00.
    const CommBillSummary half = CommBillFigures(*dao::Currency::parse("45000"), *dao::Currency::parse("225"),
                                                 *dao::Currency::parse("2"), dao::Currency());
    EXPECT_EQ(half.tds.toString(), "4");
    EXPECT_EQ(half.netCommission.toString(), "220");
    // The grand total uses the rounded tax that is shown: 45,000 - 225 + 4. With the exact 4.50 it
    // would not agree with the figure beside it.
    EXPECT_EQ(half.grand.toString(), "44779");
}

TEST(CommBillFigures, PeriodMonthQuarterAndSchemeTexts)
{
    const auto d = [](const char* t) { return *dao::Date::fromDmy(t); };
    // Both ends carry their own two-digit year, which matters when a period runs over a year's
    // end, as in the next line.
    EXPECT_EQ(CommBillPeriodText(d("01/04/2010"), d("30/06/2010")), "April 10 - June 10");
    EXPECT_EQ(CommBillPeriodText(d("01/12/2009"), d("28/02/2011")), "December 09 - February 11");
    EXPECT_EQ(CommBillMonthText(d("05/04/2010")), "April-2010");
    EXPECT_EQ(CommBillQuarter(d("15/05/2010")).first, d("01/04/2010"));
    EXPECT_EQ(CommBillQuarter(d("15/05/2010")).second, d("30/06/2010"));
    // Quarters are those of the calendar. 31 December still belongs to the quarter begun on 1
    // October, and 1 January opens the next.
    EXPECT_EQ(CommBillQuarter(d("31/12/2010")).first, d("01/10/2010"));
    EXPECT_EQ(CommBillQuarter(d("31/12/2010")).second, d("31/12/2010"));
    EXPECT_EQ(CommBillQuarter(d("01/01/2011")).second, d("31/03/2011"));
    EXPECT_EQ(SchemeFullName(3), "Kisan Vikas Patra(KVP)");
    // A scheme number without a bill name gives an empty text, not an error.
    EXPECT_EQ(SchemeFullName(4), "");
    EXPECT_EQ(CommBillReportId(2, false), 1112);
    EXPECT_EQ(CommBillReportId(3, true), 1113);
    // TD and MIS share one pair of layouts, 1360 for cash and 1361 for cheque. The form test below
    // gets 1361 for TD as well.
    EXPECT_EQ(CommBillReportId(7, false), 1360);
    EXPECT_EQ(CommBillReportId(8, true), 1361);
    EXPECT_EQ(CommBillReportId(11, false), 1472);
}

// Adds to the base fixture a common file with two branches, an agent file with two clients, and
// the shipped rates. Tests reach the bill in three ways: CommBillRows for the priced rows, bill()
// with printPages for the printed text, and open() for the form, whose OK hands its report to the
// recording engine. SetUp changes global databases, names, hooks and services, and TearDown must
// undo each of them or the next test inherits it.
class CommBill : public kd::schemes::testing::SchemeFiles {
protected:
    // Today is 10 January 2012 for the whole test, which fixes the period, bill date and tax rate
    // the form opens with. Tests set in other years put a second scope on top.
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2012, 1, 10, 10, 0, 0)};
    std::shared_ptr<ui::testing::RecordingRptEngine> engine = std::make_shared<ui::testing::RecordingRptEngine>();
    widgets::ScriptedAnswers answers;
    // A QPointer turns null when the form is deleted, so a test may delete its form early and
    // TearDown will not delete it again.
    QPointer<ui::frmRptParams> form;
    // Saved while the fixture is constructed, before SetUp overwrites the globals, so TearDown
    // restores the right values even after an early return from SetUp.
    std::string savedName_ = gsAgntName, savedCode_ = gsAgntCode;

    void SetUp() override
    {
        SchemeFiles::SetUp();
        if (HasFatalFailure()) return;
        // Qt needs its application object before the first widget is made.
        kd::test::ensureApp();
        const std::string root = dir_.path().toStdString();
        // The path is captured by value because the hook is called after SetUp has returned.
        ui::rptParamHooks().optionsFile = [root] { return root + "/Reports.INI"; };
        ui::rptParamServices().provide(std::make_shared<ui::GivenRptParamServices>(engine));
        data::createCommonFile(root + "/Common.QDW");
        dao::Workspace ws = dao::Engine::instance().defaultWorkspace();
        gdbCommon = ws.openDatabase(root + "/Common.QDW");
        gdbAgent = ws.createDatabase(root + "/AGENT01.QDW");
        data::modLic2Cret::CreateTblINDIVIDUAL(gdbAgent);
        gsAgntName = "Verma Savings Agency";
        gsAgntCode = "SAS/PN/117";
        // The rates come from the shipped file, so the expected figures below follow its dates:
        // for TD 1 % from 01/04/1992 and 0.5 % from 01/12/2011.
        addShippedRatesFrom(KD_COMMISSION_SHIPPED_RATES, {"FD_IncCommRates", "MIS_IncCommRates", "SCSS_IncCommRates",
                                                          "NSCCommIncRates", "KVPCommIncRates", "TDS_Rate"});
        // The form test expects this name on the printed bill after choosing branch 37.
        gdbCommon.execute("INSERT INTO BranchMaster (Brnc_Sno, Brnc_Name) VALUES (37, 'Mall Road')");
        gdbCommon.execute("INSERT INTO BranchMaster (Brnc_Sno, Brnc_Name) VALUES (38, 'Civil Lines')");
        client(12, "Anil Kapoor");
        client(13, "Bina Rao");
    }
    void TearDown() override
    {
        // The form goes first, while the services, hooks and databases it was opened on are still
        // there.
        if (form) delete form.data();
        gsAgntName = savedName_;
        gsAgntCode = savedCode_;
        ui::rptParamServices().clear();
        ui::rptParamHooks() = ui::RptParamHooks{};
        for (dao::Database* d : {&gdbCommon, &gdbAgent}) {
            // After an early return from SetUp a database may never have been opened, so both
            // checks come before the close. The empty value assigned next keeps the global from
            // pointing at this test's file.
            if (*d && d->isOpen()) d->close();
            *d = dao::Database();
        }
        SchemeFiles::TearDown();
    }
    static void client(int sno, const char* name)
    {
        gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst) VALUES (?, ?, ?)",
                         dao::opt::FailOnError, {sno, std::string(name), std::string(name)});
    }
    // An account of TD (FD_Main), MIS or SCSS passed on `pass`, paid by `by` (2 cash).
    static void account(const char* table, const char* amountColumn, int id, int indv, int branch, const char* acnt,
                        const char* pass, const char* amount, int by = 2)
    {
        // Each table has its own key column. The comparison is case-sensitive, and any name other
        // than the first two falls through to SCSS_IdNo, which is how the tests' "SCSS_MAIN" gets
        // its column.
        const std::string idColumn = std::string(table) == "FD_Main" ? "FD_IdNo"
                                     : std::string(table) == "MIS_Main" ? "MIS_IdNo" : "SCSS_IdNo";
        // Table and column names cannot be bound as parameters, so they are joined into the text;
        // the values are bound. Opening and passing date are the same day. Any payment code other
        // than 2 also gets a cheque number and bank.
        gdbPos.execute(std::string("INSERT INTO ") + table + " (" + idColumn + ", Agnt_Sno, Indv_Sno, Brnc_Sno, "
                           "Acnt_No, Open_Date, Pass_Date, " + amountColumn + ", Depo_By, Chk_No, Chk_Bank, Book_No, "
                           "Rcpt_No) VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, '4', '17')",
                       dao::opt::FailOnError,
                       {id, indv, branch, std::string(acnt), dmy(pass), dmy(pass), rs(amount), by,
                        std::string(by == 2 ? "" : "445566"), std::string(by == 2 ? "" : "State Bank")});
    }
    // Writes a certificate purchase at branch 37, always as a pair of rows sharing Trans_Sno. The
    // scheme, 2 or 3, goes into NK_Type.
    static void purchase(int trans, int scheme, int indv, const char* date, const char* regn, const char* page,
                         const char* amount, int by = 2)
    {
        gdbPos.execute("INSERT INTO NscKvpTransaction (Trans_Sno, Agnt_Sno, Indv_Sno, Brnc_Sno, NK_Type, NK_Date, "
                       "NK_Amount, NK_DepositBy, NK_RegNo, NK_Chk_Numb, NK_Bank_Name) VALUES (?, 1, ?, 37, ?, ?, ?, ?, "
                       "?, ?, ?)",
                       dao::opt::FailOnError,
                       {trans, indv, scheme, dmy(date), rs(amount), by, std::string(regn),
                        std::string(by == 2 ? "" : "778899"), std::string(by == 2 ? "" : "Canara Bank")});
        // The page, book and receipt numbers live in this second table, with the whole amount on a
        // single page.
        gdbPos.execute("INSERT INTO NscKvpBookIssue (Trans_Sno, Agnt_Sno, Indv_Sno, NK_PageNo, NK_Amount, NK_Rcpt, "
                       "NK_BookNo) VALUES (?, 1, ?, ?, ?, '88', 'B12')",
                       dao::opt::FailOnError, {trans, indv, std::string(page), rs(amount)});
    }
    // Two TD accounts either side of the change of 1.12.2011 at branch 37, one at 38, one by cheque.
    void tdBusiness()
    {
        // In cash, branch 37 has 20,000 in two accounts, and both branches together 25,000 in
        // three. The 20,000 by cheque must stay out of those sums.
        account("FD_Main", "FD_Amt", 1, 12, 37, "TD101", "30/11/2011", "10000");
        account("FD_Main", "FD_Amt", 2, 13, 37, "TD102", "01/12/2011", "10000");
        account("FD_Main", "FD_Amt", 3, 13, 38, "TD103", "05/12/2011", "5000");
        account("FD_Main", "FD_Amt", 4, 12, 37, "TD104", "06/12/2011", "20000", 3);
    }
    // The defaults ask for the cash bill of branch 37. A branch of 0 takes all branches.
    static CommBillQuery period(std::uint8_t scheme, const char* from, const char* upto, bool cheque = false,
                                int branch = 37)
    {
        CommBillQuery q;
        q.scheme = scheme;
        q.from = dmy(from);
        q.upto = dmy(upto);
        q.cheque = cheque;
        q.branch = branch;
        return q;
    }
    static Lines texts(const kd::reporttest::PageLines& pages) { return kd::reporttest::pageTexts(pages); }
    // Matches a whole printed text, never a part of one. So ".50" is not found in "0.50", and "4"
    // is not found in "4.00", which the negative checks below rely on.
    static bool has(const Lines& t, const std::string& s) { return std::find(t.begin(), t.end(), s) != t.end(); }
    // Fills a report by hand with what the form would give it. Scheme and mode are set on the
    // report and in its query from the same value, so the two agree. The branch name is fixed,
    // even for a query over all branches.
    static std::shared_ptr<clsPrCommBill> bill(const CommBillQuery& q, const char* billDate, const char* tds,
                                               const char* ec)
    {
        auto r = std::make_shared<clsPrCommBill>();
        r->iSchmType = q.scheme;
        r->bCheque = q.cheque;
        r->query = q;
        r->dBillDate = dmy(billDate);
        r->cTDSRate = rs(tds);
        r->cECRate = rs(ec);
        r->sBranch = "Mall Road";
        // The report number picks the printed layout, so it has to be set before the pages are
        // made.
        r->oRptID()->nRptID = CommBillReportId(q.scheme, q.cheque);
        return r;
    }
    // Opens the form for a scheme. The pointer is simply overwritten, so a test that opens a
    // second form must delete the first one itself.
    ui::frmRptParams& open(std::uint8_t scheme)
    {
        // The form is first built straight from its description, with a handler that does nothing,
        // and deleted again. The tests then work on the one openCommBill returns.
        form = new ui::frmRptParams(commBillFormDesc(scheme), [](ui::RptRequest&) {}, engine);
        delete form.data();
        form = openCommBill(scheme);
        form->show();
        // Lets queued events run, so the form has settled before a test reads its values.
        QApplication::processEvents();
        return *form;
    }
    std::string cell(int row, int column) const
    {
        auto* g = qobject_cast<QTableWidget*>(form->control(commbill::Grid));
        // A missing grid or row gives a text no test expects, so the check fails with a readable
        // message instead of a crash. An empty cell gives an empty string.
        if (!g || row >= g->rowCount()) return "(no cell)";
        // The grid's first column is its tick column.
        auto* item = g->item(row, column + 1);
        return item ? item->text().toStdString() : std::string();
    }
    int gridRows() const
    {
        auto* g = qobject_cast<QTableWidget*>(form->control(commbill::Grid));
        // -1 tells a form without a grid from a grid without rows.
        return g ? g->rowCount() : -1;
    }
};

TEST_F(CommBill, EachDepositAtTheRateOfItsOwnDate)
{
    tdBusiness();
    const std::vector<CommBillRow> rows = CommBillRows(gdbPos, period(7, "01/10/2011", "31/12/2011"));
    // Fatal on purpose: the lines below index both rows.
    ASSERT_EQ(rows.size(), 2u) << "branch 37, cash only";
    EXPECT_EQ(rows[0].acntNo, "TD101");
    EXPECT_EQ(rows[0].rate, rs("1"));
    EXPECT_EQ(rows[0].commission, rs("100.00"));
    // The row also carries the day its rate took effect. Two deposits one day apart fall on either
    // side of 01/12/2011 and so name different start dates.
    EXPECT_EQ(rows[0].rateFrom, dmy("01/04/1992"));
    EXPECT_EQ(rows[1].acntNo, "TD102");
    EXPECT_EQ(rows[1].rate, rs("0.5"));
    EXPECT_EQ(rows[1].commission, rs("50.00"));
    EXPECT_EQ(rows[1].rateFrom, dmy("01/12/2011"));

    // With the cheque flag set, only the 20,000 of TD104 is left, and its cheque number comes
    // along.
    const auto cheque = CommBillRows(gdbPos, period(7, "01/10/2011", "31/12/2011", true));
    ASSERT_EQ(cheque.size(), 1u);
    EXPECT_EQ(cheque[0].chkNo, "445566");
    // Branch 0 adds the cash account of branch 38 to the two of branch 37. The account by cheque
    // stays out.
    EXPECT_EQ(CommBillRows(gdbPos, period(7, "01/10/2011", "31/12/2011", false, 0)).size(), 3u) << "every branch";
    EXPECT_TRUE(CommBillRows(gdbPos, period(7, "31/12/2011", "01/10/2011")).empty()) << "a reversed period";

    // SCSS: half a percent to 30.11.2011, nothing after.
    account("SCSS_MAIN", "SCSS_Amt", 1, 12, 37, "SC1", "30/11/2011", "15000");
    account("SCSS_MAIN", "SCSS_Amt", 2, 13, 37, "SC2", "01/12/2011", "15000");
    const auto scss = CommBillRows(gdbPos, period(11, "01/10/2011", "31/12/2011"));
    ASSERT_EQ(scss.size(), 2u);
    EXPECT_EQ(scss[0].commission, rs("75.00"));
    // A deposit with no commission is still listed, at rate 0, rather than dropped from the bill.
    EXPECT_EQ(scss[1].commission, rs("0"));
    EXPECT_EQ(scss[1].rate, rs("0"));
}

TEST_F(CommBill, KvpAndNscReadTheirOwnTables)
{
    // KVP was not sold from 1.12.2011 (nil), NSC went to half a percent.
    purchase(1, 2, 12, "02/12/2011", "R1", "P1", "1000");
    // Same client, date and amount as the purchase above. Only the scheme differs, so 5.00 against
    // 0 shows that each is picked by its type and priced from its own rates.
    purchase(2, 3, 12, "02/12/2011", "R2", "P2", "1000");
    EXPECT_EQ(CommBillRows(gdbPos, period(2, "01/12/2011", "31/12/2011"))[0].commission, rs("5.00"));
    EXPECT_EQ(CommBillRows(gdbPos, period(3, "01/12/2011", "31/12/2011"))[0].commission, rs("0"));
}

TEST_F(CommBill, GoldenPagesOfEveryBill)
{
    tdBusiness();
    // Payment code 4 is not cash, so this account gets cheque details; the MIS case below asks for
    // the cheque bill.
    account("MIS_Main", "MIS_Amt", 1, 12, 37, "MIS7", "15/11/2011", "45000", 4);
    account("SCSS_MAIN", "SCSS_Amt", 1, 12, 37, "SC1", "30/11/2011", "15000");
    account("SCSS_MAIN", "SCSS_Amt", 2, 13, 37, "SC2", "01/12/2011", "15000");
    purchase(1, 2, 12, "25/11/2011", "R1", "P1", "5000");
    purchase(2, 3, 13, "03/11/2011", "R2", "P2", "1000", 3);
    // The number in each golden name is the report number that CommBillReportId gives for the
    // scheme and mode beside it.
    struct Case {
        const char* golden;
        CommBillQuery q;
    } cases[] = {
        {"comm_bill_1360", period(7, "01/10/2011", "31/12/2011")},
        {"comm_bill_1361", period(8, "01/10/2011", "31/12/2011", true)},
        {"comm_bill_1112", period(2, "01/10/2011", "31/12/2011")},
        {"comm_bill_1113", period(3, "01/10/2011", "31/12/2011", true)},
        {"comm_bill_1472", period(11, "01/10/2011", "31/12/2011")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        kd::reporttest::ReportLayouts layouts;
        auto report = bill(c.q, "10/01/2012", "10", "0");
        const auto pages = kd::reporttest::printPages(layouts, report);
        kd::reporttest::expectGoldenPages(KD_COMMISSION_GOLDEN_DIR, c.golden, pages);
        EXPECT_FALSE(pages.empty());
        // The name is read now because the report is gone after the reset below.
        const std::string table = report->workTable();
        EXPECT_TRUE(gdbPos.hasTable(table));
        // This frees the report only as its last owner. A copy of the pointer kept elsewhere would
        // keep the work table alive and fail the next check.
        report.reset();
        EXPECT_FALSE(gdbPos.hasTable(table)) << "the run's table goes with the class";
    }
}

TEST_F(CommBill, ABillAcrossTheChangeShowsEachRateWithItsOwnSums)
{
    tdBusiness();
    kd::reporttest::ReportLayouts layouts;
    auto report = bill(period(7, "01/10/2011", "31/12/2011"), "10/01/2012", "10", "0");
    const Lines t = texts(kd::reporttest::printPages(layouts, report));
    // 10,000 at 1 % and 10,000 at 0.5 %: 150 in all, TDS 15, net 135.
    EXPECT_TRUE(has(t, "1.00"));
    // Half a percent with its leading zero, and no cess as 0.00.
    EXPECT_TRUE(has(t, "0.50"));
    EXPECT_FALSE(has(t, ".50"));
    EXPECT_TRUE(has(t, "0.00"));
    EXPECT_FALSE(has(t, ".00"));
    EXPECT_TRUE(has(t, "100.00"));
    EXPECT_TRUE(has(t, "50.00"));
    // Each row shows its deposit less its own commission: 10,000 - 100 and 10,000 - 50.
    EXPECT_TRUE(has(t, "9,900.00"));
    EXPECT_TRUE(has(t, "9,950.00"));
    EXPECT_TRUE(has(t, "20,000.00"));
    EXPECT_TRUE(has(t, "150.00"));
    EXPECT_TRUE(has(t, "15.00"));
    EXPECT_TRUE(has(t, "135.00"));
    // The total deposit less the total commission, 20,000 - 150, before any tax.
    EXPECT_TRUE(has(t, "19,850.00"));
    EXPECT_TRUE(has(t, "FIXED/TIME DEPOSIT(FD)"));
    // The heading takes the month of the bill date, not of the October to December period.
    EXPECT_TRUE(has(t, "January-2012"));
    // One subtotal for each of the two rates. Rows merged under one rate would give a single line.
    EXPECT_EQ(std::count(t.begin(), t.end(), "Total at this rate"), 2);
    // No sub-report of its own: asked for one, it answers none.
    EXPECT_EQ(report->GetCallBackObject(1), nullptr);
}

TEST_F(CommBill, EveryCopyCountsItsRowsAfresh)
{
    tdBusiness();
    kd::reporttest::ReportLayouts layouts;
    auto report = bill(period(7, "01/10/2011", "31/12/2011", false, 0), "10/01/2012", "10", "0");
    // Set before printing, since both copies come from one run of the report.
    report->oRptPrintParams()->iCopies = 2;
    const auto pages = kd::reporttest::printPages(layouts, report);
    ASSERT_EQ(pages.size(), 2u);
    for (const auto& page : pages) {
        // Each page is searched alone, so a correct first copy cannot hide a wrong second one.
        const Lines t = texts({page});
        // Three rows numbered 1 to 3, 25,000 at 1 % / 0.5 %: 175 in all on each copy,
        // 157.50 after the TDS going to the even 158.
        EXPECT_TRUE(has(t, "3"));
        // A "4" would mean the numbering ran on from the copy before.
        EXPECT_FALSE(has(t, "4"));
        EXPECT_TRUE(has(t, "25,000.00"));
        EXPECT_TRUE(has(t, "175.00"));
        EXPECT_TRUE(has(t, "(Rupees One Hundred Fifty Eight Only)"));
    }
}

TEST_F(CommBill, TheScssBillsPeriodAndAuthority)
{
    account("SCSS_MAIN", "SCSS_Amt", 1, 12, 37, "SC1", "15/04/2010", "150000");
    // The licence date is a global. It is put back right after printing, before the checks, so a
    // failing check cannot leave it changed.
    const dao::Date savedLic = gdAgntLicEd;
    gdAgntLicEd = dmy("31/03/2013");
    kd::reporttest::ReportLayouts layouts;
    const Lines t = texts(kd::reporttest::printPages(layouts, bill(period(11, "01/04/2010", "30/06/2010"), "05/07/2010", "10", "0")));
    gdAgntLicEd = savedLic;
    EXPECT_TRUE(has(t, "April 10 - June 10"));
    EXPECT_TRUE(has(t, "31/03/2013"));
    EXPECT_TRUE(has(t, "New"));
    // 150,000 at 0.5 % is 750.00, the tax at 10 % is 75.00, and 675.00 is left.
    EXPECT_TRUE(has(t, "750.00"));
    EXPECT_TRUE(has(t, "75.00"));
    EXPECT_TRUE(has(t, "675.00"));
}

TEST_F(CommBill, TheFormListsPricesAndPrintsTheBillOfItsMode)
{
    tdBusiness();
    // Tax is deducted only above a yearly threshold. Without these receipts the form would open
    // with a rate of 0 instead of 10, so they are stored before it opens.
    testing::receiveAboveThresholdEveryYear(gdbPos);
    ui::frmRptParams& f = open(7);
    EXPECT_EQ(f.windowTitle().toStdString(), "Commission Bill");
    // Opened on 10/01/2012: this quarter, TDS of today (10 %, no cess since 2009-10).
    EXPECT_EQ(f.values().date(commbill::From), dmy("01/01/2012"));
    EXPECT_EQ(f.values().date(commbill::Upto), dmy("31/03/2012"));
    EXPECT_EQ(f.values().text(commbill::TDSRate), "10");
    EXPECT_EQ(f.values().text(commbill::ECRate), "0");
    // The test's deposits are all of 2011, so the quarter the form opens on is empty.
    EXPECT_EQ(gridRows(), 0);

    f.setParamValue(commbill::From, dmy("01/10/2011"));
    f.setParamValue(commbill::Upto, dmy("31/12/2011"));
    QApplication::processEvents();
    EXPECT_EQ(gridRows(), 3) << "every branch before one is chosen";
    f.cmdOk->click();
    // Without a branch, OK gives a message and stops there: nothing reaches the engine.
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Please select the Branch First.");
    EXPECT_TRUE(engine->printed.empty());

    f.setParamValue(commbill::Branch, 37);
    QApplication::processEvents();
    ASSERT_EQ(gridRows(), 2);
    // Each row shows the rate it was priced at.
    EXPECT_EQ(cell(0, 4), "TD101");
    EXPECT_EQ(cell(0, 8), "1");
    EXPECT_EQ(cell(0, 9), "100.00");
    EXPECT_EQ(cell(1, 8), "0.5");
    EXPECT_EQ(cell(1, 9), "50.00");
    EXPECT_EQ(f.values().text(commbill::TotComm), "150.00");
    EXPECT_EQ(f.values().text(commbill::TDS), "15.00");
    // 20,000 less the commission of 150 plus the tax of 15.
    EXPECT_EQ(f.values().text(commbill::GrandTotal), "19,865.00");

    // A typed cess counts on the form: 150 at 10 and 2 gives 15.00 and 0.30.
    f.setParamValue(commbill::ECRate, std::string("2"));
    QApplication::processEvents();
    EXPECT_EQ(f.values().text(commbill::EC), "0.30");
    // Taken back to nil, so the bill printed next is at 10 % without cess.
    f.setParamValue(commbill::ECRate, std::string("0"));

    f.cmdOk->click();
    QApplication::processEvents();
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(engine->ids[0].nRptID, 1360);
    // The engine holds its reports by a base type. The cast checks that this is a commission bill
    // and gives access to its fields.
    auto* printed = dynamic_cast<clsPrCommBill*>(engine->printed[0].get());
    ASSERT_NE(printed, nullptr);
    EXPECT_EQ(printed->sBranch, "Mall Road");
    EXPECT_EQ(printed->cTDSRate, rs("10"));
    EXPECT_EQ(printed->dBillDate, dmy("10/01/2012"));

    f.setParamValue(commbill::Mode, std::string(commbill::Cheque));
    QApplication::processEvents();
    // The mode alone changes the list to the one cheque account, and the next OK picks the cheque
    // layout, 1361.
    EXPECT_EQ(gridRows(), 1);
    f.cmdOk->click();
    ASSERT_EQ(engine->printed.size(), 2u);
    EXPECT_EQ(engine->ids[1].nRptID, 1361);

    // Nothing in the period: nothing printed.
    f.setParamValue(commbill::From, dmy("01/01/2012"));
    f.setParamValue(commbill::Upto, dmy("31/03/2012"));
    QApplication::processEvents();
    f.cmdOk->click();
    // The count runs over the whole test: the first message was the one about the branch. The
    // engine still holds two bills, so this OK added none.
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_EQ(answers.last().text, "No Record Found");
    EXPECT_EQ(engine->printed.size(), 2u);
}

TEST_F(CommBill, TheFormShowsTheTaxThePrintedBillPrints)
{
    // February 2026: MIS at 0.5 %, TDS 2 % without cess. 45,000 earns 225.00,
    // whose 2 % is 4.50: the bill keeps whole rupees, halves to the even one.
    const dao::ClockScope february{dao::Date::fromYmdHms(2026, 2, 20, 10, 0, 0)};
    account("MIS_Main", "MIS_Amt", 1, 12, 37, "MIS201", "10/02/2026", "45000");
    // Alone, 225.00 leaves the year far under the threshold: nothing is deducted.
    {
        ui::frmRptParams& small = open(8);
        small.setParamValue(commbill::From, dmy("01/02/2026"));
        small.setParamValue(commbill::Upto, dmy("28/02/2026"));
        small.setParamValue(commbill::Branch, 37);
        QApplication::processEvents();
        EXPECT_EQ(small.values().text(commbill::TDSRate), "0");
        EXPECT_EQ(small.values().text(commbill::TDS), "0.00");
        EXPECT_EQ(small.values().text(commbill::GrandTotal), "44,775.00");
        // Deleted here because open() below would lose track of it. The receipts are added in
        // between, so the second form opens with the tax rate of 2 while this one had 0.
        delete form.data();
    }
    testing::receiveAboveThresholdEveryYear(gdbPos);
    ui::frmRptParams& f = open(8);
    f.setParamValue(commbill::From, dmy("01/02/2026"));
    f.setParamValue(commbill::Upto, dmy("28/02/2026"));
    f.setParamValue(commbill::Branch, 37);
    QApplication::processEvents();
    ASSERT_EQ(gridRows(), 1);
    EXPECT_EQ(f.values().text(commbill::TDSRate), "2");
    EXPECT_EQ(f.values().text(commbill::TotComm), "225.00");
    EXPECT_EQ(f.values().text(commbill::TDS), "4.00");
    EXPECT_EQ(f.values().text(commbill::EC), "0.00");
    // 45,000 - 225 + 4.
    EXPECT_EQ(f.values().text(commbill::GrandTotal), "44,779.00");

    f.cmdOk->click();
    QApplication::processEvents();
    ASSERT_EQ(engine->printed.size(), 1u);
    auto printed = std::dynamic_pointer_cast<clsPrCommBill>(engine->printed[0]);
    ASSERT_NE(printed, nullptr);
    // The engine noted the report number beside the report, so it is copied back before the pages
    // are printed here.
    printed->oRptID()->nRptID = engine->ids[0].nRptID;
    kd::reporttest::ReportLayouts layouts;
    const Lines t = texts(kd::reporttest::printPages(layouts, printed));
    // The bill: TDS 4.00, and 225 - 4.50 = 220.50 to the even 220.00.
    EXPECT_TRUE(has(t, "4.00"));
    // The exact tax must not appear; form and bill both show the rounded 4.00.
    EXPECT_FALSE(has(t, "4.50"));
    EXPECT_TRUE(has(t, "220.00"));
}

TEST_F(CommBill, TheTaxBoxSaysHowToChangeItAndEachFigureIsCaptioned)
{
    ui::frmRptParams& f = open(7);
    // Labels are found by object name: "hint" or "lbl" followed by the name of the field.
    auto* hint = f.findChild<QLabel*>(QStringLiteral("hint") + commbill::TDSRate);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text().toStdString(), "To change TDS Rate, Enter the value in this field.>>>>");
    // Holds only on a form that is shown, which open() has done.
    EXPECT_TRUE(hint->isVisible());
    const std::pair<const char*, const char*> captions[] = {
        {commbill::TotDepo, "Total : Deposit Amt."}, {commbill::TotComm, "Comm Amt."},
        {commbill::NetDepo, "Net Deposit"},          {commbill::TDSRate, "T. D. S. on Commission @"},
        {commbill::TDS, "T. D. S."},                 {commbill::ECRate, "Education Cess on T. D. S. @"},
        {commbill::EC, "Education Cess"},            {commbill::GrandTotal, "Grand Total : "}};
    for (const auto& [name, caption] : captions) {
        auto* label = f.findChild<QLabel*>(QStringLiteral("lbl") + name);
        ASSERT_NE(label, nullptr) << name;
        // Compared exactly, with the spaces and colons, so changing a caption in the form means
        // changing it here too.
        EXPECT_EQ(label->text().toStdString(), caption) << name;
    }
}

TEST_F(CommBill, TheTaxAndCessAreThoseOfTheBillDate)
{
    // The dates come in pairs around a change: the tax goes from 5 to 10 between 31/05/2007 and
    // 01/06/2007, and the cess from 3 to 0 between 31/03/2009 and 01/04/2009.
    struct Case {
        const char* billDate;
        const char* tds;
        const char* ec;
    } cases[] = {{"31/05/2007", "5", "3"}, {"01/06/2007", "10", "3"}, {"31/03/2009", "10", "3"},
                 {"01/04/2009", "10", "0"}, {"01/06/2016", "5", "0"}};
    testing::receiveAboveThresholdEveryYear(gdbPos);
    ui::frmRptParams& f = open(8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.billDate);
        // One form serves all the dates, so each new bill date must replace both rates left by the
        // one before.
        f.setParamValue(commbill::BillDate, dmy(c.billDate));
        QApplication::processEvents();
        EXPECT_EQ(f.values().text(commbill::TDSRate), c.tds);
        EXPECT_EQ(f.values().text(commbill::ECRate), c.ec);
    }
    // A rate that is no number, typed and not left, is refused at OK, naming it.
    f.setParamValue(commbill::Branch, 37);
    auto* box = qobject_cast<QLineEdit*>(f.control(commbill::TDSRate));
    ASSERT_NE(box, nullptr);
    // setText does not signal the end of editing, so the form has not yet checked this text when
    // OK is pressed.
    box->setText("ten");
    f.cmdOk->click();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Enter the T. D. S. rate as a number from 0 to 100, such as 10.00.");
    EXPECT_TRUE(engine->printed.empty());
}

TEST(CommBillRate, OnlyAPlainRateUpToAHundredIsTaken)
{
    // Taken are plain numbers from 0 to 100 with at most two decimals; spaces around them are
    // ignored. A sign, a percent sign, a comma or a third decimal refuses the text.
    const struct {
        const char* typed;
        const char* rate;  // "" = refused
    } cases[] = {{"5", "5"},     {" 2.5 ", "2.5"}, {"0", "0"},      {"100", "100"}, {"0.50", "0.5"},
                 {"-5", ""},     {"+5", ""},       {"abc", ""},     {"5%", ""},     {"", ""},
                 {".", ""},      {"100.01", ""},   {"1.234", ""},   {"1.2.3", ""},  {"1,5", ""}};
    for (const auto& c : cases) {
        const auto r = BillRateOf(c.typed);
        // A refusal is compared as an empty text. The valid rate 0 gives "0", so the two cannot be
        // confused.
        EXPECT_EQ(r ? r->toString() : std::string(), c.rate) << '"' << c.typed << '"';
    }
}

TEST_F(CommBill, ARateBoxLeftWithANegativeOrNoNumberIsRefusedAndTheRateKept)
{
    // January 2027 bills the last quarter of 2026: 40,000 of certificates at
    // 0.5 % earn 200.00, whose TDS of the bill date (2 %) is 4.00.
    const dao::ClockScope january{dao::Date::fromYmdHms(2027, 1, 15, 10, 0, 0)};
    testing::receiveAboveThresholdEveryYear(gdbPos);
    purchase(1, 2, 12, "15/11/2026", "R1", "P1", "40000");
    purchase(2, 3, 12, "16/11/2026", "R2", "P2", "40000");
    // NSC and KVP run through the same steps, each with one purchase of 40,000, so the expected
    // figures are the same.
    for (const std::uint8_t scheme : {std::uint8_t{2}, std::uint8_t{3}}) {
        SCOPED_TRACE(scheme == 2 ? "NSC" : "KVP");
        // What the engine and the messages recorded is cleared, since the counts below are exact
        // for each scheme.
        engine->printed.clear();
        engine->ids.clear();
        answers.clear();
        ui::frmRptParams& f = open(scheme);
        f.setParamValue(commbill::From, dmy("01/10/2026"));
        f.setParamValue(commbill::Upto, dmy("31/12/2026"));
        f.setParamValue(commbill::Branch, 37);
        QApplication::processEvents();
        ASSERT_EQ(gridRows(), 1);
        ASSERT_EQ(f.values().text(commbill::TotComm), "200.00");
        ASSERT_EQ(f.values().text(commbill::TDSRate), "2");
        auto* tds = qobject_cast<QLineEdit*>(f.control(commbill::TDSRate));
        auto* ec = qobject_cast<QLineEdit*>(f.control(commbill::ECRate));
        ASSERT_TRUE(tds && ec);
        const auto leave = [](QLineEdit* box, const char* typed) {
            box->setText(typed);
            // Sent by hand, as setText alone does not say that the box was left.
            emit box->editingFinished();
            QApplication::processEvents();
        };
        for (const char* bad : {"-5", "abc", "150", "1.234", ""}) {
            SCOPED_TRACE(bad);
            leave(tds, bad);
            ASSERT_EQ(answers.count(), 1u);
            EXPECT_EQ(answers.last().text, "Enter the T. D. S. rate as a number from 0 to 100, such as 10.00.");
            // Cleared after each bad text, so the count of 1 shows that each gives one message of
            // its own.
            answers.clear();
            EXPECT_EQ(f.values().text(commbill::TDSRate), "2");
            EXPECT_EQ(f.values().text(commbill::TDS), "4.00");
            // 40,000 - 200 + 4: the refused text has changed neither the rate nor the totals
            // worked out from it.
            EXPECT_EQ(f.values().text(commbill::GrandTotal), "39,804.00");
        }
        leave(ec, "-1");
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "Enter the Education Cess rate as a number from 0 to 100, such as 2.00.");
        answers.clear();
        // The cess box has its own message and keeps its own last rate, here 0.
        EXPECT_EQ(f.values().text(commbill::ECRate), "0");
        EXPECT_EQ(f.values().text(commbill::EC), "0.00");

        // A good rate is taken: 5 % of 200.00.
        leave(tds, "5");
        EXPECT_EQ(answers.count(), 0u);
        EXPECT_EQ(f.values().text(commbill::TDS), "10.00");
        // 40,000 - 200 + 10, worked out anew from the accepted rate.
        EXPECT_EQ(f.values().text(commbill::GrandTotal), "39,810.00");
        // A bad one after it puts back the 5 typed, not the rate of the bill date.
        leave(tds, "-5");
        EXPECT_EQ(answers.count(), 1u);
        answers.clear();
        EXPECT_EQ(f.values().text(commbill::TDSRate), "5");

        f.cmdOk->click();
        QApplication::processEvents();
        ASSERT_EQ(engine->printed.size(), 1u);
        auto printed = std::dynamic_pointer_cast<clsPrCommBill>(engine->printed[0]);
        ASSERT_NE(printed, nullptr);
        // The bill gets the typed 5, not the 2 that belongs to its date.
        EXPECT_EQ(printed->cTDSRate, rs("5"));
        printed->oRptID()->nRptID = engine->ids[0].nRptID;
        kd::reporttest::ReportLayouts layouts;
        const Lines t = texts(kd::reporttest::printPages(layouts, printed));
        // 200.00 less 10.00: never more than the commission.
        EXPECT_TRUE(has(t, "5.00"));
        EXPECT_TRUE(has(t, "10.00"));
        EXPECT_TRUE(has(t, "190.00"));
        EXPECT_FALSE(has(t, "-5.00"));
        // With a rate of -5 the tax would be added to the commission, 200 + 10; neither that sum
        // nor the rate may be printed.
        EXPECT_FALSE(has(t, "210.00"));
        EXPECT_TRUE(has(t, "0.50"));
        // The bill's month is that of its date.
        EXPECT_TRUE(has(t, "January-2027"));
        // The next round opens a new form and overwrites the pointer, so this one is deleted
        // first.
        delete form.data();
    }
}

}  // namespace
}  // namespace kd::commission
