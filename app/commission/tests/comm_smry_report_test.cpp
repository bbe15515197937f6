// The commission maintenance window's printouts, through its Print to the
// preview: the summary of the rows the window lists with the totals of the
// rows printed (1254-1257), and the SAS commission certificate (1276) of the
// window's own rows for the month asked, each deposit at the rate of its
// own date, a branch a page with its own totals.
#include "comm_register_fixture.h"

#include <commission/comm_register.h>
#include <commission/comm_window.h>
#include <commission/print_hooks.h>
#include <commission/rpt_comm_smry.h>
#include <commission/services.h>

#include <shell/module.h>
#include <widgets/inputboxes.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

namespace kd::commission {
namespace {

using testing::Lines;

// Drives the window's Print button against a recording engine, then lays the recorded reports out
// as pages and checks their texts. A test first stores deposits and receipts through gdbPos, then
// ticks boxes and sets a period with choose, and prints with print or printCertificate. Each print
// adds an entry to engine->printed, with its report number in engine->ids at the same index.
// Nothing is laid out until printed(i) is called, so a test can still change a report's print
// settings or queue a message answer in between. The window and the engine are new for each test,
// while the print hooks are shared and cleared afterwards.
class CommSmryPrint : public testing::CommPrintFiles {
protected:
    std::shared_ptr<ui::testing::RecordingRptEngine> engine;
    std::unique_ptr<frmCommSmry> w;

    void SetUp() override {
        CommPrintFiles::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the window would be built on a setup that had failed.
        if (HasFatalFailure()) return;
        engine = useEngine();
        // The slots as the program's start fills them.
        makeModule()->provideServices();
        w = std::make_unique<frmCommSmry>();
    }
    void TearDown() override {
        // The window goes first, while the hooks and the base fixture's files it was opened on are
        // still there.
        w.reset();
        printHooks().clear();
        CommPrintFiles::TearDown();
    }
    // Only ticks boxes and never unticks them. A test that narrows the schemes or receipt states
    // later must clear the boxes itself, or the earlier choice still counts.
    void choose(std::initializer_list<const char*> boxes, const std::string& from, const std::string& upto) {
        for (const char* box : boxes) w->findChild<QCheckBox*>(box)->setChecked(true);
        w->findChild<widgets::DateBox*>("mhdFrom")->setDate(dmy(from));
        w->findChild<widgets::DateBox*>("mhdUpto")->setDate(dmy(upto));
    }
    void print() { w->findChild<QPushButton*>("cmdPrint")->click(); }
    // Print with the certificate ticked, its dialog answered.
    void printCertificate(int month, int year, bool branchWise) {
        // The tick stays on after the call, so a later print() on the same window would ask for
        // the certificate again.
        w->findChild<QCheckBox*>("chkSASCommCert")->setChecked(true);
        // Queued before print() because the click does not return until the dialog is answered.
        // The zero timer fires once the dialog's own event loop runs. Queued after print(), it
        // would come too late and the test would hang.
        QTimer::singleShot(0, [=] {
            // The dialog is found by object name among the visible windows, so a closed one left
            // over from an earlier certificate is not answered by mistake.
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t->objectName() == "frmPrSASCommCert" && t->isVisible()) {
                    t->findChild<widgets::IntBox*>("mhiYear")->setValue(year);
                    // Months count from 1 and the combo's entries from 0: November, 11, is index
                    // 10.
                    t->findChild<QComboBox*>("cboMonth")->setCurrentIndex(month - 1);
                    t->findChild<QCheckBox*>("chkBrncWise")->setChecked(branchWise);
                    t->findChild<QPushButton*>("cmdOk")->click();
                }
        });
        print();
    }
    // Lays out the i-th recorded report on layouts of its own. An index nothing was printed for
    // throws from at() and fails the test.
    kd::reporttest::PageLines printed(std::size_t i) {
        kd::reporttest::ReportLayouts layouts;
        auto report = std::static_pointer_cast<clsPrCommSmry>(engine->printed.at(i));
        const auto pages = kd::reporttest::printPages(layouts, report);
        // Closing the rows lets the same report be laid out again from its first row, as tests
        // that call printed(0) twice need.
        report->CloseRows();
        return pages;
    }
    static void receipt(int id, int scheme, int account, int tran, const std::string& depo,
                        const std::string& recv, const std::string& amount, bool extra = false) {
        // Depo_Amt is stored as 0, so the deposit amounts on the printed pages cannot come from
        // the receipt.
        gdbPos.execute(
            "INSERT INTO Comm_Recv (Comm_Idno, Scheme, Schm_Idno, Tran_Idno, Depo_Date, Depo_Amt, "
            "Recv_Date, Recv_Amt, IsExtra) VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?)",
            dao::opt::FailOnError, {id, scheme, account, tran, dmy(depo), dmy(recv), rs(amount), extra});
    }
    // Two May deposits and a June one: the first received short, the June
    // one in full, and an irregular receipt.
    static void rdWithReceipts() {
        rdAccounts();
        // At 4 % the three deposits are due 20.00, 20.00 and 50.00. The receipts below pay 15.00
        // on the first (5.00 short), nothing on the second and 50.00 on the third.
        rdTran(20, 1, "10/05/2016", "500.00");
        rdTran(20, 2, "20/05/2016", "500.00");
        rdTran(21, 3, "12/06/2016", "1250.00");
        receipt(1, 5, 20, 1, "10/05/2016", "30/06/2016", "15.00");
        receipt(2, 5, 21, 3, "12/06/2016", "30/06/2016", "50.00");
        // The irregular receipt carries 90000000 as both account and transaction, which matches
        // none of the deposits stored here.
        receipt(3, 5, 90000000, 90000000, "12/06/2016", "12/06/2016", "25.00", true);
    }
    // November 2011 at the old rates (1 %): NSC and a one-year TD at Mall
    // Road, KVP and a three-year TD at Civil Lines; December's MIS at 0.5 %,
    // and an RD deposit the certificate never lists.
    static void sasDeposits() {
        // NK_Type 2 prints in the NSC column and 3 in the KVP column; branch 1 is Mall Road and 2
        // is Civil Lines.
        for (const auto& [sno, type, branch, reg, date, amount] :
             {std::tuple{1, 2, 1, "N1", "15/11/2011", 10000}, std::tuple{2, 3, 2, "K1", "20/11/2011", 5000}})
            gdbPos.execute(
                "INSERT INTO NscKvpTransaction (Trans_Sno, NK_Type, Brnc_Sno, Indv_Sno, NK_RegNo, NK_Date, "
                "NK_Amount, Agnt_Sno) VALUES (?, ?, ?, 71, ?, ?, ?, 1)",
                dao::opt::FailOnError, {sno, type, branch, std::string(reg), dmy(date), amount});
        // T1 is stored before T3 but dated five days later, so a certificate that numbers T3 ahead
        // of T1 is ordered by date and not by the order stored.
        for (const auto& [id, code, branch, acnt, date, amount] :
             {std::tuple{1, 1, 1, "T1", "30/11/2011", 10000}, std::tuple{2, 3, 2, "T3", "25/11/2011", 4000}})
            gdbPos.execute(
                "INSERT INTO FD_Main (FD_IdNo, FD_Code, Brnc_Sno, Acnt_No, Pass_Date, FD_Amt, Status, "
                "Indv_Sno, Agnt_Sno) VALUES (?, ?, ?, ?, ?, ?, 1, 72, 1)",
                dao::opt::FailOnError, {id, code, branch, std::string(acnt), dmy(date), amount});
        // The first day after November, so a month limit that is off by one day would let M1 into
        // the November certificate.
        gdbPos.execute(
            "INSERT INTO MIS_Main (MIS_IdNo, Brnc_Sno, Acnt_No, Pass_Date, MIS_Amt, Status, Indv_Sno, "
            "Agnt_Sno) VALUES (1, 1, 'M1', ?, 20000, 1, 72, 1)",
            dao::opt::FailOnError, {dmy("01/12/2011")});
        rdAccounts();
        // Dated inside November, so when RD is ticked the month cannot be what keeps this deposit
        // off the certificate.
        rdTran(20, 1, "16/11/2011", "500.00");
    }
};

TEST_F(CommSmryPrint, GoldenPageTheListedRowsWithTheTotalsOfTheRowsPrinted) {
    rdWithReceipts();
    choose({"chkRD", "chkNotRecv", "chkCorrectRecv", "chkWrongRecv"}, "01/05/2016", "30/06/2016");
    print();
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(engine->ids[0].nRptID, 1254);
    EXPECT_TRUE(engine->params[0].bPrintToScreen);
    const auto pages = printed(0);
    kd::reporttest::expectGoldenPages(KD_COMMISSION_GOLDEN_DIR, "comm_summary", pages);
    const Lines t = texts(pages);
    EXPECT_TRUE(has(t, {"Commission Summary"}));
    EXPECT_TRUE(has(t, {"From : 01/05/2016   To : 30/06/2016"}));
    EXPECT_TRUE(has(t, {" For Scheme : RD"}));
    EXPECT_TRUE(
        has(t, {"1", "RD", "R20", "10/05/2016", "500.00", "4", "20.00", "30/06/2016", "15.00", "5.00"}));
    // Nothing received: no date, amount or difference.
    EXPECT_TRUE(has(t, {"2", "RD", "R20", "20/05/2016", "500.00", "4", "20.00", "3"}));
    // The 3 that opens this row also ends the run of texts looked for just above. A date, amount
    // or difference printed for the second deposit would come between and break that match.
    EXPECT_TRUE(
        has(t, {"3", "RD", "R21", "12/06/2016", "1,250.00", "4", "50.00", "30/06/2016", "50.00", "0.00"}));
    // after() gives one entry for each place the caption is found, holding as many following texts
    // as asked. Comparing the whole vector therefore also shows that the caption is printed once.
    EXPECT_EQ(after(t, "Total Deposit", 1), (std::vector<Lines>{{"2,250.00"}}));
    EXPECT_EQ(after(t, "Total Commission", 1), (std::vector<Lines>{{"90.00"}}));
    // Received includes the irregular receipt: 15.00 + 50.00 + 25.00 = 90.00. It equals Total
    // Commission only because the 25.00 irregular offsets the 5.00 short and the 20.00 not
    // received.
    EXPECT_EQ(after(t, "Received", 1), (std::vector<Lines>{{"90.00"}}));
    EXPECT_EQ(after(t, "Irregular Received", 1), (std::vector<Lines>{{"25.00"}}));
    EXPECT_EQ(after(t, "Less Received", 1), (std::vector<Lines>{{"5.00"}}));
    EXPECT_EQ(after(t, "Not Received", 1), (std::vector<Lines>{{"20.00"}}));
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(CommSmryPrint, TheColumnsOfEveryReceiptFilterStandApart) {
    rdWithReceipts();
    choose({"chkRD"}, "01/05/2016", "30/06/2016");
    // 1254, 1255, 1256 and 1257 in turn: each its own layout.
    const std::vector<std::vector<const char*>> states = {
        {"chkNotRecv", "chkCorrectRecv", "chkWrongRecv"}, {"chkNotRecv"}, {"chkCorrectRecv"},
        {"chkNotRecv", "chkCorrectRecv"}};
    for (std::size_t i = 0; i < states.size(); ++i) {
        // All three boxes are cleared first, so each round prints exactly its own state and
        // nothing left from the round before.
        for (const char* box : {"chkNotRecv", "chkCorrectRecv", "chkWrongRecv"})
            w->findChild<QCheckBox*>(box)->setChecked(false);
        for (const char* box : states[i]) w->findChild<QCheckBox*>(box)->setChecked(true);
        print();
        ASSERT_EQ(engine->printed.size(), i + 1);
        // The recording device's own character width: a text ending where the next begins crowds it.
        const kd::reporttest::PageLines pages = printed(i);
        EXPECT_EQ(kd::reporttest::firstCrowding(pages, 100), "") << engine->ids[i].nRptID;
        // A long period numbers past 99,999: six of those characters stay clear of the scheme.
        const int sr = kd::reporttest::cellX(pages.at(0), "Sr.");
        // A negative position would widen the gap measured below and let that check pass for a
        // heading that is not there.
        ASSERT_GE(sr, 0) << engine->ids[i].nRptID;
        EXPECT_GT(kd::reporttest::cellX(pages.at(0), "Scheme") - sr, 600) << engine->ids[i].nRptID;
    }
}

// An agency's file from before the Sr. column was widened (3.0.137) takes
// the shipped layout at the next release's opening.
TEST_F(CommSmryPrint, AnAgencysEarlierLayoutTakesTheWiderSrColumn) {
    rdWithReceipts();
    choose({"chkRD", "chkNotRecv", "chkCorrectRecv", "chkWrongRecv"}, "01/05/2016", "30/06/2016");
    print();
    ASSERT_EQ(engine->printed.size(), 1u);
    auto report = std::static_pointer_cast<clsPrCommSmry>(engine->printed.at(0));
    // From here on, print in this test means this lambda, which hides the fixture's print(). It
    // lays the one recorded report out on whichever layouts it is given, so differences in the
    // text come from the layouts alone.
    const auto print = [&](kd::reporttest::ReportLayouts& on) {
        const std::string text = kd::reporttest::goldenText(kd::reporttest::printPages(on, report));
        report->CloseRows();
        return text;
    };
    kd::reporttest::ReportLayouts shipped;
    kd::reporttest::ReportLayouts agency;
    kd::reporttest::holdEarlierRelease(agency, "3.0.137", [](dao::Database& db) {
        db.execute("UPDATE RptFields SET Flag = 0 WHERE Rpt_ID = 1254", dao::opt::FailOnError);
        // Each heading in section 2 and its field in section 3 move together. The columns touch:
        // Sr. runs from 720 for 500 and ends at 1220, where Scheme starts; Scheme's 700 ends at
        // 1920, where Account No starts.
        kd::reporttest::placeItemsAsEarlier(db, {{1254, 2, "Sr.", 720, 500},     {1254, 2, "Scheme", 1220, 700},
                                                 {1254, 2, "Account No", 1920, 1300}, {1254, 3, "SR", 720, 500},
                                                 {1254, 3, "SCHEME", 1220, 700}, {1254, 3, "ACNT_NO", 1920, 1300}});
    });
    // Shows that the earlier layout is really in force before the conversion. Without it, the
    // later check could pass on a file that had been wide all along.
    EXPECT_NE(print(agency).find("\n1220,1760 RD\n"), std::string::npos);
    const quillon::RptConversionResult r = kd::reporttest::bringForward(shipped, agency);
    ASSERT_TRUE(r.ran);
    ASSERT_TRUE(r.ok) << r.failure;
    const std::string text = print(agency);
    EXPECT_NE(text.find("\n1420,1760 RD\n"), std::string::npos) << text;
    // The whole page is compared, so the columns to the right of Scheme must have moved to their
    // shipped places too.
    EXPECT_EQ(text, print(shipped));
}

TEST_F(CommSmryPrint, EachReceiptFilterPrintsItsOwnReportWithItsRowsTotals) {
    rdWithReceipts();
    choose({"chkRD", "chkNotRecv"}, "01/05/2016", "30/06/2016");
    print();
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(engine->ids[0].nRptID, 1255);
    kd::reporttest::expectGoldenPages(KD_COMMISSION_GOLDEN_DIR, "comm_summary_1255", printed(0));
    const Lines t = texts(printed(0));
    EXPECT_TRUE(has(t, {"Commission Not Received"}));
    EXPECT_TRUE(has(t, {"1", "RD", "R20", "20/05/2016"}));
    EXPECT_FALSE(has(t, {"10/05/2016"}));
    EXPECT_EQ(after(t, "Total Deposit", 1), (std::vector<Lines>{{"500.00"}}));
    EXPECT_EQ(after(t, "Not Received", 1).back(), (Lines{"20.00"}));

    // Unticked by hand, since choose would leave it on and the report would be 1257 instead of
    // 1256.
    w->findChild<QCheckBox*>("chkNotRecv")->setChecked(false);
    w->findChild<QCheckBox*>("chkCorrectRecv")->setChecked(true);
    print();
    ASSERT_EQ(engine->printed.size(), 2u);
    EXPECT_EQ(engine->ids[1].nRptID, 1256);
    kd::reporttest::expectGoldenPages(KD_COMMISSION_GOLDEN_DIR, "comm_summary_1256", printed(1));
    const Lines c = texts(printed(1));
    EXPECT_TRUE(has(c, {"Correct Commission Received"}));
    EXPECT_TRUE(has(c, {"1", "RD", "R21", "12/06/2016", "1,250.00"}));
    EXPECT_EQ(after(c, "Total Deposit", 1), (std::vector<Lines>{{"1,250.00"}}));

    w->findChild<QCheckBox*>("chkNotRecv")->setChecked(true);
    print();
    ASSERT_EQ(engine->printed.size(), 3u);
    EXPECT_EQ(engine->ids[2].nRptID, 1257);
    const auto pages = printed(2);
    kd::reporttest::expectGoldenPages(KD_COMMISSION_GOLDEN_DIR, "comm_summary_1257", pages);
    // 500.00 not received plus 1,250.00 received in full. The deposit of 10/05/2016, received
    // short, is in neither state and stays out.
    EXPECT_EQ(after(texts(pages), "Total Deposit", 1), (std::vector<Lines>{{"1,750.00"}}));
}

TEST_F(CommSmryPrint, GoldenPageTheCertificateListsTheMonthsOwnDepositsAtTheirOwnRates) {
    sasDeposits();
    // The period spans both months, so the month answered in the dialog is what separates the two
    // certificates printed below.
    choose({"chkNSC", "chkKVP", "chkFD", "chkMIS", "chkRD"}, "01/11/2011", "31/12/2011");
    printCertificate(11, 2011, false);
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(engine->ids[0].nRptID, 1276);
    const auto pages = printed(0);
    kd::reporttest::expectGoldenPages(KD_COMMISSION_GOLDEN_DIR, "sas_comm_cert", pages);
    const Lines t = texts(pages);
    EXPECT_TRUE(has(t, {"November-2011"}));
    EXPECT_TRUE(has(t, {"Oct. - Dec.-2011"}));
    // Each deposit in its scheme's column: NSC, KVP, MIS, SCSS, TD 1 year, TD 2/3/5 years.
    EXPECT_TRUE(has(t, {"1", "15/11/2011", "N1", "10,000.00", "0.00", "0.00", "0.00", "0.00", "0.00",
                        "10,000.00", "100.00"}));
    EXPECT_TRUE(has(t, {"2", "20/11/2011", "K1", "0.00", "5,000.00", "0.00", "0.00", "0.00", "0.00",
                        "5,000.00", "50.00"}));
    EXPECT_TRUE(has(t, {"3", "25/11/2011", "T3", "0.00", "0.00", "0.00", "0.00", "0.00", "4,000.00",
                        "4,000.00", "40.00"}));
    EXPECT_TRUE(has(t, {"4", "30/11/2011", "T1", "0.00", "0.00", "0.00", "0.00", "10,000.00", "0.00",
                        "10,000.00", "100.00"}));
    EXPECT_FALSE(has(t, {"M1"}));
    EXPECT_FALSE(has(t, {"R20"}));
    // The column heading "Total" first, then the footer's.
    EXPECT_EQ(after(t, "Total", 8).back(), (Lines{"10,000.00", "5,000.00", "0.00", "0.00", "10,000.00",
                                                  "4,000.00", "29,000.00", "290.00"}));
    EXPECT_TRUE(has(t, {"Certified that deposits amounting to Rs.", "29,000.00"}));

    // December: the MIS deposit at the half percent of its own date.
    printCertificate(12, 2011, false);
    ASSERT_EQ(engine->printed.size(), 2u);
    const Lines dec = texts(printed(1));
    // 20,000.00 at 0.5 % is 100.00; at November's 1 % it would be 200.00. The serial number starts
    // again at 1.
    EXPECT_TRUE(has(dec, {"1", "01/12/2011", "M1", "0.00", "0.00", "20,000.00", "0.00", "0.00", "0.00",
                          "20,000.00", "100.00"}));
    EXPECT_EQ(after(dec, "Total", 8).back(),
              (Lines{"0.00", "0.00", "20,000.00", "0.00", "0.00", "0.00", "20,000.00", "100.00"}));
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(CommSmryPrint, BranchWiseEachBranchIsAPageWithItsOwnCountAndTotalsInEveryCopy) {
    sasDeposits();
    choose({"chkNSC", "chkKVP", "chkFD", "chkMIS"}, "01/11/2011", "31/12/2011");
    printCertificate(11, 2011, true);
    ASSERT_EQ(engine->printed.size(), 1u);
    // Set on the recorded report before it is laid out: two branches in two copies make the four
    // pages expected.
    engine->printed[0]->oRptPrintParams()->iCopies = 2;
    const auto pages = printed(0);
    ASSERT_EQ(pages.size(), 4u);
    const std::vector<std::pair<Lines, Lines>> perPage = {
        {{"Branch : Mall Road"},
         {"10,000.00", "0.00", "0.00", "0.00", "10,000.00", "0.00", "20,000.00", "200.00"}},
        {{"Branch : Civil Lines"},
         {"0.00", "5,000.00", "0.00", "0.00", "0.00", "4,000.00", "9,000.00", "90.00"}}};
    // The copies come out as whole sets, so even pages are Mall Road and odd ones Civil Lines; p %
    // 2 picks the branch.
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p);
        const Lines t = texts({pages[p]});
        EXPECT_TRUE(has(t, perPage[p % 2].first));
        EXPECT_TRUE(has(t, {"1"}));
        EXPECT_TRUE(has(t, {"2"}));
        // Each branch has two deposits, so a 3 would mean the numbering ran on from the page
        // before.
        EXPECT_FALSE(has(t, {"3"}));
        EXPECT_EQ(after(t, "Total", 8).back(), perPage[p % 2].second);
    }
}

TEST_F(CommSmryPrint, AMonthOutsideTheWindowsPeriodOrSchemesFindsNothing) {
    sasDeposits();
    choose({"chkNSC", "chkKVP", "chkFD", "chkMIS"}, "01/11/2011", "30/11/2011");
    // December lies outside the period on screen, though its MIS deposit is stored.
    printCertificate(12, 2011, false);
    ASSERT_EQ(engine->printed.size(), 1u);
    // The report reaches the engine even with no rows. The answer is queued here because the
    // message comes up while the pages are laid out in printed(0).
    answers.ok();
    EXPECT_TRUE(printed(0).empty());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Entry Found");
    answers.clear();
    // TD alone: November lists its two TD deposits only.
    for (const char* box : {"chkNSC", "chkKVP", "chkMIS"}) w->findChild<QCheckBox*>(box)->setChecked(false);
    printCertificate(11, 2011, false);
    ASSERT_EQ(engine->printed.size(), 2u);
    const Lines t = texts(printed(1));
    EXPECT_TRUE(has(t, {"T3"}));
    EXPECT_TRUE(has(t, {"T1"}));
    EXPECT_FALSE(has(t, {"N1"}));
    EXPECT_FALSE(has(t, {"K1"}));
}

TEST(CommSmryTexts, QuarterAndPeriodTexts) {
    // Takes the first and last month of each quarter, where a wrong boundary would show, and 13
    // for a month outside the year, which gives an empty text.
    const struct {
        int month;
        const char* quarter;
    } quarters[] = {{1, "Jan - March"},  {3, "Jan - March"},  {4, "April - June"},
                    {6, "April - June"}, {7, "July - Sept"},  {9, "July - Sept"},
                    {10, "Oct. - Dec."}, {12, "Oct. - Dec."}, {13, ""}};
    for (const auto& q : quarters) EXPECT_EQ(QtrNameOfMonth(q.month), q.quarter) << q.month;
    const dao::Date from = *dao::Date::fromDmy("01/04/2016"), upto = *dao::Date::fromDmy("30/06/2016");
    EXPECT_EQ(registerDateRange(regkind::Detailed, from, upto), "From : 01/04/2016 Upto : 30/06/2016");
    // Monthly keeps only month and year, so the days of both dates drop out.
    EXPECT_EQ(registerDateRange(regkind::Monthly, from, upto), "From : Apr 2016 Upto : Jun 2016");
    // An empty From date drops its half of the text and leaves the Upto part alone.
    EXPECT_EQ(registerDateRange(regkind::Detailed, dao::Date(), upto), "Upto : 30/06/2016");
    EXPECT_EQ(registerDateRange(regkind::Quarterly, from, upto), "");
    EXPECT_EQ(registerDateRange(regkind::Yearly, from, upto), "");
    // Quarters follow the calendar year, 4 being October to December. The April date passed as
    // from does not show in the result.
    EXPECT_EQ(registerPeriodText(regkind::Quarterly, from, 2016, 4, 4), "Oct-Dec 2016");
    EXPECT_EQ(registerPeriodText(regkind::Quarterly, from, 2016, 1, 1), "Jan-Mar 2016");
}

}  // namespace
}  // namespace kd::commission
