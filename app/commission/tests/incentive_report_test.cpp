// The incentive printouts: the challan's month figures and the premature
// deduction of its quarter, and every report number printed through
// Incentive Maintenance's Print on its shipped layout.
#include "../../schemes/sb/tests/agency_files.h"
#include "../../ui/tests/recording_rpt_engine.h"

#include <commission/incentive_challan.h>
#include <commission/incentive_window.h>
#include <commission/print_hooks.h>
#include <commission/rpt_incentive.h>
#include <commission/services.h>

#include <kd/data/agency_file.h>
#include <kd/data/common_masters.h>
#include <kd/data/databases.h>
#include <kd/data/paths.h>
#include <kd/data/tabledesc.h>
#include <kd/data/tables.h>
#include <shell/module.h>
#include <testsupport/qtapp.h>
#include <ui/rptparams.h>
#include <widgets/messages.h>

#include <reporttest/golden_pages.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kd::commission {
namespace {

using Lines = std::vector<std::string>;

// Builds one agency's business for 2012 and reads it back through the incentive window, the
// challan figures and the premature deduction. In the second quarter RD takes 3,600, PPF 3,000 and
// TD 5,000, which at 2 %, 1 % and 1 % earn 72, 30 and 50; most expected figures below derive from
// these. A new incentive window fills its staging table as it is made, so data and group mode must
// be in place before one is opened. TearDown clears the shared services and globals changed here.
class IncvReports : public kd::schemes::testing::WithAgency<> {
protected:
    // Collects the messages the program would show. One left in it at TearDown fails the test, so
    // a test that expects a message must look at it and clear it.
    widgets::ScriptedAnswers answers;
    std::string savedCommonFile_;

    void SetUp() override {
        WithAgency::SetUp();
        // A fatal assertion in the base ends only the base's SetUp. Without this check the inserts
        // below would run on files that were never set up.
        if (HasFatalFailure()) return;
        // Qt needs its application object before a widget is created, and the tests open real
        // windows.
        kd::test::ensureApp();
        gsAgntName = "Verma Savings Agency";
        // Numbers 5 and 6 are the Indv_Sno values that the accounts below refer to.
        addClient(5, dao::Date(), "Asha Rao");
        addClient(6, dao::Date(), "Vinod Kumar");
        // RD incentive 1 % until June 2012, 2 % from 1 June.
        for (const auto& [from, rate] : {std::pair{"01/01/2000", 1}, std::pair{"01/06/2012", 2}})
            gdbRates.execute(
                "INSERT INTO RDCommIncRates (RD_DateWef, RD_CommRates, RD_IncenRates) VALUES (?, 4, ?)",
                dao::opt::FailOnError, {dmy(from), rate});
        // TD earns 1 %, so the 5,000 account brings 50. PPF's 1 % below brings 30 on the quarter's
        // 3,000.
        gdbRates.execute(
            "INSERT INTO FD_IncCommRates (Date_efrom, Comm_Rate, Incentive_Rate) VALUES (?, 0.5, 1)",
            dao::opt::FailOnError, {dmy("01/01/2000")});
        gdbRates.execute(
            "INSERT INTO PPFCommIncRates (PPF_Datewef, PPF_CommRates, PPF_IncenRates) VALUES (?, 1, 1)",
            dao::opt::FailOnError, {dmy("01/01/2000")});

        // RD: 1 and 3 opened in May, 4 in June, 2 an old account; 3 closed
        // prematurely in June, 4 in July (another quarter).
        rdAccount(1, 5, "RD1", "10/05/2012", 1, "");
        rdAccount(2, 6, "RD2", "15/01/2012", 1, "");
        // Status 4 with a closing date marks a premature closing. Account 3 opens and closes
        // within the second quarter; account 4 opens in it but closes in the next.
        rdAccount(3, 5, "RD3", "10/05/2012", 4, "25/06/2012");
        rdAccount(4, 6, "RD4", "01/06/2012", 4, "20/07/2012");
        // By month the deposits come to 1,000 in January, 1,700 in May, 1,900 in June and 400 in
        // July. The dues are 10 at 1 %, then 72 and 8 at 2 %, 90 for the year.
        rdDeposit(2, "15/01/2012", 1000);
        rdDeposit(1, "10/05/2012", 500);
        rdDeposit(2, "15/05/2012", 1000);
        rdDeposit(3, "10/05/2012", 200);
        rdDeposit(1, "10/06/2012", 500);
        rdDeposit(2, "15/06/2012", 1000);
        rdDeposit(4, "01/06/2012", 400);
        rdDeposit(4, "01/07/2012", 400);
        // TD has no deposit rows here: the amount on the account itself counts, in the month it
        // was passed.
        gdbPos.execute(
            "INSERT INTO FD_Main (FD_IdNo, Agnt_Sno, Indv_Sno, Acnt_No, Pass_Date, FD_Amt, Status) VALUES "
            "(1, 3, 6, 'TD1', ?, 5000, 1)",
            dao::opt::FailOnError, {dmy("20/05/2012")});
        // The common file: the agency's appointments and the branches, linked
        // into the scheme file as the program links them.
        savedCommonFile_ = gsCommonFile;
        // The global path now points into the scratch directory; TearDown puts the saved one back.
        gsCommonFile = dir_.path().toStdString() + "/COMMON.MDB";
        gdbCommon = dao::Engine::instance().defaultWorkspace().createDatabase(gsCommonFile);
        data::modLic_Conv::CreateTblAgentMaster(gdbCommon);
        data::createDescribedTable(gdbCommon, data::tables::BranchMaster());
        gdbCommon.execute(
            "INSERT INTO AgentMaster (Agnt_Sno, NSC_AgentSince, NSC_AgencyRenual, NSC_Branch, "
            "RD_AgentSince, RD_AgencyRenual, RD_Branch, PPF_AgentSince, PPF_AgencyRenual, PPF_Branch) "
            "VALUES (3, ?, ?, 1, ?, ?, 1, ?, ?, 2)",
            dao::opt::FailOnError,
            {dmy("01/04/2008"), dmy("31/03/2014"), dmy("01/07/2009"), dmy("30/06/2015"), dmy("01/01/2010"),
             dmy("31/12/2015")});
        // The link needs the BranchMaster table created above. Branches added afterwards are seen
        // through it, because a linked table reads the common file itself.
        data::modConnectMDBs::AttachBranchMaster();
        // PPF: a post-office account opened in May, a bank one from 2010.
        addBranch(1, "Pune H.O.", 0);
        // Type 1 is a bank and type 0 a post office, which decides the PPF challan column a
        // deposit falls in.
        addBranch(2, "State Bank, Camp", 1);
        ppfAccount(1, 1, "12/05/2012");
        ppfAccount(2, 2, "01/01/2010");
        ppfTran(1, "12/05/2012", 1000, false);
        ppfTran(2, "15/06/2012", 2000, false);
        // A dishonoured deposit of 500 that must appear in no total: June's PPF stays at 2,000.
        ppfTran(2, "18/06/2012", 500, true);
        // RD's first quarter received in excess, its second short; TD's exactly.
        gdbPos.execute(
            "INSERT INTO Incv_Recv (Incv_Idno, Scheme, [Year], Quarter, Recv_Date, Recv_Amt) VALUES "
            "(1, 5, 2012, 1, ?, 12), (2, 5, 2012, 2, ?, 50), (3, 7, 2012, 2, ?, 50)",
            dao::opt::FailOnError, {dmy("20/04/2012"), dmy("20/07/2012"), dmy("25/07/2012")});
        makeModule()->provideServices();
    }
    void TearDown() override {
        // Closed before the base cleans up, since COMMON.MDB lies in the scratch directory.
        if (gdbCommon && gdbCommon.isOpen()) gdbCommon.close();
        gdbCommon = dao::Database();
        gsCommonFile = savedCommonFile_;
        // Hooks and services are shared by the whole process and would otherwise carry over into
        // the next test.
        printHooks().clear();
        ui::rptParamServices().clear();
        for (const auto& m : answers.messages()) ADD_FAILURE() << "message not looked at: " << m.text;
        WithAgency::TearDown();
    }

    // An empty closing date is stored as Null. The agency is always 3, which is why the group test
    // writes agency 9's accounts with its own SQL.
    static void rdAccount(int id, int indv, const char* acnt, const char* passed, int status,
                          const char* closed) {
        gdbPos.execute(
            "INSERT INTO RD_Main (RD_IdNo, Agnt_Sno, Indv_Sno, Acnt_No, Pass_Date, Status, AcMat_Date) "
            "VALUES (?, 3, ?, ?, ?, ?, ?)",
            dao::opt::FailOnError,
            {id, indv, std::string(acnt), dmy(passed), status,
             *closed ? dao::Variant(dmy(closed)) : dao::Variant(dao::Null)});
    }
    static void rdDeposit(int account, const char* date, int amount) {
        // Counts on through the whole run, so transaction ids are unique within a file but differ
        // with the tests run before; nothing may rely on their values.
        static int tran = 0;
        gdbPos.execute(
            "INSERT INTO RD_Tran (Tran_Idno, RD_Idno, Tran_Date, Tran_Amt, Tran_Type) VALUES (?, ?, ?, ?, 1)",
            dao::opt::FailOnError, {++tran, account, dmy(date), dao::Currency::fromWhole(amount)});
    }
    static void addBranch(int sno, const char* name, int type) {
        gdbCommon.execute(
            "INSERT INTO BranchMaster (Brnc_Sno, Brnc_Name, Brnc_NameD, BR_TYPE) VALUES (?, ?, ?, ?)",
            dao::opt::FailOnError, {sno, std::string(name), std::string(name), type});
    }
    static void ppfAccount(int id, int branch, const char* passed) {
        gdbPos.execute(
            "INSERT INTO PPF_Main (PPF_Idno, Agnt_Sno, Indv_Idno, Acnt_No, Pass_Date, Acnt_Status, "
            "Brnc_Sno) VALUES (?, 3, 5, ?, ?, 1, ?)",
            dao::opt::FailOnError, {id, "PPF" + std::to_string(id), dmy(passed), branch});
    }
    // Carries no agency: a deposit belongs to the agency of the account it names. The same holds
    // for rdDeposit.
    static void ppfTran(int account, const char* date, int amount, bool dishonoured) {
        gdbPos.execute(
            "INSERT INTO PPF_Tran (PPF_Idno, Tran_Date, Tran_Amt, Tran_Type, IsDisHonoured) VALUES (?, ?, "
            "?, 1, ?)",
            dao::opt::FailOnError, {account, dmy(date), dao::Currency::fromWhole(amount), dishonoured});
    }

    // Puts a recording engine in place of the printing one and hands it back, so that the test can
    // look at the reports it was given.
    std::shared_ptr<ui::testing::RecordingRptEngine> useEngine() {
        auto engine = std::make_shared<ui::testing::RecordingRptEngine>();
        ui::rptParamServices().provide(std::make_shared<ui::GivenRptParamServices>(engine));
        return engine;
    }
    static void click(QWidget* w, const char* name) { w->findChild<QAbstractButton*>(name)->click(); }
    // Each click toggles, so this is meant for a newly opened window and a second call would undo
    // the first. RD is not in the list, yet the printouts made after it include RD.
    static void tickAll(QWidget* w) {
        for (const char* box : {"chkNSC", "chkKVP", "chkPPF", "chkFD", "chkMIS", "chkSCSS"}) click(w, box);
    }
    // The text must match an entry of the combo; otherwise findText returns -1 and the selection
    // is emptied. The grids are then refilled outright, so staging matches the choice on return.
    static void choose(frmIncvSmry* w, const char* combo, const char* text) {
        auto* box = w->findChild<QComboBox*>(combo);
        box->setCurrentIndex(box->findText(text));
        w->FillIncvGrids();
    }
    static Lines texts(const kd::reporttest::PageLines& pages) { return kd::reporttest::pageTexts(pages); }
    // The cells printed after `label`, up to `n` of them.
    static Lines after(const Lines& t, const std::string& label, std::size_t n, std::size_t nth = 0) {
        // nth counts from 0, so 1 means the second appearance. Labels match whole cells: "Total"
        // finds neither "Totals" nor "Scheme Total". A missing label returns a text naming it,
        // which makes the failed comparison readable.
        auto it = t.begin();
        for (std::size_t i = 0; i <= nth; ++i) {
            it = std::find(i == 0 ? t.begin() : it + 1, t.end(), label);
            if (it == t.end()) return {"(no " + label + ")"};
        }
        // Near the end of the pages fewer than n cells may be left, so the count is capped there.
        return Lines(it + 1, it + 1 + std::min<std::ptrdiff_t>(n, t.end() - it - 1));
    }
};

TEST_F(IncvReports, QuarterNamesOfTheChallan) {
    // Anything other than 1, 2 or 3 gives the last quarter's name, including 0 and 7, which are no
    // quarters.
    const std::pair<int, const char*> cases[] = {{1, "Jan - March"}, {2, "April - June"}, {3, "July - Sept"},
                                                 {4, "Oct - Dec"},   {0, "Oct - Dec"},    {7, "Oct - Dec"}};
    for (const auto& [q, text] : cases) EXPECT_EQ(incvQuarterText(q), text) << q;
}

TEST_F(IncvReports, RdMonthSplitsNewAndOldAccountsAndTheTotalIsTheMonthsDeposits) {
    // The month figures are read from this window's staging table, so the window is opened first
    // and kept until the loop is done.
    std::unique_ptr<frmIncvSmry> w(newIncvSmryWindow());
    const std::string staging = w->stagedTables().staging;
    // An account is new only in the month it was passed. Account 1 is new in May and old in June,
    // when its 500 joins account 2's 1,000 to make 1,500. Account 3 has no June deposit and is not
    // counted there.
    const struct {
        int month;
        std::int32_t newCount, oldCount, totCount;
        const char *newDepo, *oldDepo, *totDepo;
    } cases[] = {
        // May: 1 and 3 new (500 + 200), 2 old (1000).
        {5, 2, 1, 3, "700", "1000", "1700"},
        // June: 4 new (400); 1 and 2 old.
        {6, 1, 2, 3, "400", "1500", "1900"},
        // April: nothing.
        {4, 0, 0, 0, "0", "0", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.month);
        const IncvChallanMonth m = incvChallanMonth(gdbPos, staging, 2012, c.month, IncvChallanKind::RD);
        EXPECT_EQ(m.rdNewCount, c.newCount);
        EXPECT_EQ(m.rdOldCount, c.oldCount);
        EXPECT_EQ(m.rdTotCount, c.totCount);
        EXPECT_EQ(m.rdNewDepo.toString(), c.newDepo);
        EXPECT_EQ(m.rdOldDepo.toString(), c.oldDepo);
        EXPECT_EQ(m.rdTotDepo.toString(), c.totDepo);
        EXPECT_EQ(m.total.toString(), c.totDepo) << "the RD challan's total is its month's deposits";
    }
}

TEST_F(IncvReports, MonthTotalsFollowTheChallanAndPpfSplitsByBranchWithoutDishonouredCheques) {
    std::unique_ptr<frmIncvSmry> w(newIncvSmryWindow());
    const std::string staging = w->stagedTables().staging;
    // May for all schemes is RD 1,700, TD 5,000 and PPF 1,000, together 7,700; June is 1,900 and
    // 2,000. SAS leaves out RD and PPF, so only TD's 5,000 remains, and nothing in June.
    const struct {
        IncvChallanKind kind;
        int month;
        const char* total;
    } cases[] = {
        {IncvChallanKind::AllSchemes, 5, "7700"}, {IncvChallanKind::AllSchemes, 6, "3900"},
        {IncvChallanKind::SAS, 5, "5000"},        {IncvChallanKind::SAS, 6, "0"},
        {IncvChallanKind::PPF, 5, "1000"},        {IncvChallanKind::PPF, 6, "2000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(incvChallanMonth(gdbPos, staging, 2012, c.month, c.kind).total.toString(), c.total)
            << static_cast<int>(c.kind) << " " << c.month;
    // May's PPF money is account 1's, at the post office and opened that month. June's is account
    // 2's, at the bank and opened in 2010, so the new count is 0.
    const IncvChallanMonth may = incvChallanMonth(gdbPos, staging, 2012, 5, IncvChallanKind::PPF);
    EXPECT_EQ(may.ppfPoDepo.toString(), "1000");
    EXPECT_EQ(may.ppfBankDepo.toString(), "0");
    EXPECT_EQ(may.ppfNewCount, 1);
    const IncvChallanMonth june = incvChallanMonth(gdbPos, staging, 2012, 6, IncvChallanKind::PPF);
    EXPECT_EQ(june.ppfPoDepo.toString(), "0");
    EXPECT_EQ(june.ppfBankDepo.toString(), "2000");
    EXPECT_EQ(june.ppfNewCount, 0);
}

TEST_F(IncvReports, PrematureDeductionKeepsToTheQuarterAndItsRate) {
    // Account 3, closed in June: its May deposit at the 2 % the quarter earns
    // (that of its last day, 30 June), not the 1 % of its day. Account 4's June
    // deposit belongs to a July closing: not this quarter's.
    IncvPremature q2 = incvRdPremature(gdbPos, 2012, 2);
    EXPECT_EQ(q2.count, 1);
    EXPECT_EQ(q2.deposits.toString(), "200");
    EXPECT_EQ(q2.incentive.toString(), "4");
    IncvPremature q3 = incvRdPremature(gdbPos, 2012, 3);
    // Account 4 closed on 20 July. Only its deposit inside the third quarter is deducted, 400 at 2
    // % making 8; its 400 of June is left out of both quarters.
    EXPECT_EQ(q3.count, 1);
    EXPECT_EQ(q3.deposits.toString(), "400");
    EXPECT_EQ(q3.incentive.toString(), "8");
    // Account 2 paid in during January, but no account closed in that quarter.
    EXPECT_EQ(incvRdPremature(gdbPos, 2012, 1).count, 0);
}

TEST_F(IncvReports, InAnAgencyGroupAnotherAgencysAccountsStayOutOfTheMonthAndTheDeduction) {
    // Agency 9's RD account, opened in May and closed prematurely in June,
    // and its PPF account's May deposit.
    gdbPos.execute(
        "INSERT INTO RD_Main (RD_IdNo, Agnt_Sno, Indv_Sno, Acnt_No, Pass_Date, Status, AcMat_Date) VALUES "
        "(9, 9, 5, 'RD9', ?, 4, ?)",
        dao::opt::FailOnError, {dmy("05/05/2012"), dmy("10/06/2012")});
    rdDeposit(9, "05/05/2012", 300);
    gdbPos.execute(
        "INSERT INTO PPF_Main (PPF_Idno, Agnt_Sno, Indv_Idno, Acnt_No, Pass_Date, Acnt_Status, Brnc_Sno) "
        "VALUES (9, 9, 5, 'PPF9', ?, 1, 1)",
        dao::opt::FailOnError, {dmy("06/05/2012")});
    ppfTran(9, "06/05/2012", 700, false);
    // Group mode is switched on before the window is made, because the window picks the accounts
    // while filling its staging table.
    const bool savedGroup = gbGroupMode;
    gbGroupMode = true;
    {
        std::unique_ptr<frmIncvSmry> w(newIncvSmryWindow());
        const IncvChallanMonth rd =
            incvChallanMonth(gdbPos, w->stagedTables().staging, 2012, 5, IncvChallanKind::RD);
        // The same figures as without agency 9: its 300 would have made three new accounts and
        // 2,000.
        EXPECT_EQ(rd.rdNewCount, 2);
        EXPECT_EQ(rd.rdTotCount, 3);
        EXPECT_EQ(rd.rdTotDepo.toString(), "1700");
        const IncvChallanMonth ppf =
            incvChallanMonth(gdbPos, w->stagedTables().staging, 2012, 5, IncvChallanKind::PPF);
        EXPECT_EQ(ppf.ppfPoDepo.toString(), "1000");
        EXPECT_EQ(ppf.ppfNewCount, 1);
        EXPECT_EQ(incvRdPremature(gdbPos, 2012, 2).deposits.toString(), "200");
    }
    gbGroupMode = savedGroup;
    // Outside a group the file is the agency's own: every account counts.
    EXPECT_EQ(incvRdPremature(gdbPos, 2012, 2).deposits.toString(), "500");
}

struct Printed {
    std::unique_ptr<frmIncvSmry> window;
    std::shared_ptr<ui::testing::RecordingRptEngine> engine;
};

// Presses Print in a real window and turns the recorded report into pages through its layout. A
// test then compares the pages with a golden file and picks out single figures with after(). The
// engine takes the place of a printer, so what is checked is the report the window handed over.
class IncvPrints : public IncvReports {
protected:
    // The window's Print pressed; the report it handed the engine.
    quillon::RptIPrintPtr press(frmIncvSmry* w, std::int16_t expectedId) {
        // Forgets earlier prints, so the check for exactly one report also holds when a test
        // presses Print several times.
        engine_->clearPrints();
        click(w, "cmdPrint");
        EXPECT_EQ(answers.count(), 0u) << (answers.count() ? answers.last().text : "");
        // ASSERT macros return nothing and cannot be used in a function with a result, so the
        // failure is added by hand and null returned; pagesOf turns that into empty pages.
        if (engine_->printed.size() != 1u) {
            ADD_FAILURE() << "nothing printed";
            return nullptr;
        }
        // The number tells which printout the window chose from its options, so a wrong choice
        // fails here before any page is compared.
        EXPECT_EQ(engine_->ids[0].nRptID, expectedId);
        EXPECT_TRUE(engine_->params[0].bPrintToScreen);
        return engine_->printed[0];
    }
    kd::reporttest::PageLines pagesOf(const quillon::RptIPrintPtr& r) {
        return r ? kd::reporttest::printPages(layouts_, r) : kd::reporttest::PageLines{};
    }
    // The option is the button's object name: ChlnType(0) is all schemes, (1) SAS, (2) RD and (3)
    // PPF. Year and quarter come last, and each refills the grids.
    std::unique_ptr<frmIncvSmry> challanWindow(const char* option) {
        std::unique_ptr<frmIncvSmry> w(newIncvSmryWindow());
        tickAll(w.get());
        click(w.get(), option);
        choose(w.get(), "cmbYearFrom", "2012");
        choose(w.get(), "cmbQtr", "April - June");
        return w;
    }

    void SetUp() override {
        IncvReports::SetUp();
        engine_ = useEngine();
    }
    std::shared_ptr<ui::testing::RecordingRptEngine> engine_;
    kd::reporttest::ReportLayouts layouts_;
};

TEST_F(IncvPrints, AllSchemeChallanOfTheQuarterWithItsClaim) {
    auto w = challanWindow("ChlnType(0)");
    const auto pages = pagesOf(press(w.get(), 1262));
    kd::reporttest::expectGoldenPages(KD_COMMISSION_GOLDEN_DIR, "incv_challan_all", pages);
    const Lines t = texts(pages);
    // In these eight cells PPF is third, RD fourth and TD fifth, with the month's total at the
    // end.
    EXPECT_EQ(after(t, "May", 8),
              (Lines{"0.00", "0.00", "1,000.00", "1,700.00", "5,000.00", "0.00", "0.00", "7,700.00"}));
    EXPECT_EQ(after(t, "June", 8),
              (Lines{"0.00", "0.00", "2,000.00", "1,900.00", "0.00", "0.00", "0.00", "3,900.00"}));
    EXPECT_EQ(after(t, "Totals", 8),
              (Lines{"0.00", "0.00", "3,000.00", "3,600.00", "5,000.00", "0.00", "0.00", "11,600.00"}));
    // 72.00 RD (the quarter at the 2 % of its last day), 30.00 PPF, 50.00 TD.
    EXPECT_EQ(after(t, "Incentive claimed for the quarter  Rs.", 1), (Lines{"152.00"}));
    EXPECT_EQ(after(t, "Quarter :", 1), (Lines{"April - June"}));
}

TEST_F(IncvPrints, SasChallanLeavesRdAndPpfOut) {
    auto w = challanWindow("ChlnType(1)");
    const auto pages = pagesOf(press(w.get(), 1273));
    kd::reporttest::expectGoldenPages(KD_COMMISSION_GOLDEN_DIR, "incv_challan_sas", pages);
    const Lines t = texts(pages);
    EXPECT_EQ(after(t, "May", 6), (Lines{"0.00", "0.00", "5,000.00", "0.00", "0.00", "5,000.00"}));
    EXPECT_EQ(after(t, "Totals", 6), (Lines{"0.00", "0.00", "5,000.00", "0.00", "0.00", "5,000.00"}));
    // Only TD is claimed: 1 % of 5,000.
    EXPECT_EQ(after(t, "Incentive claimed for the quarter  Rs.", 1), (Lines{"50.00"}));
}

TEST_F(IncvPrints, RdChallanPrintsItsTotalsAndDeductsTheQuartersPrematureClosings) {
    auto w = challanWindow("ChlnType(2)");
    const quillon::RptIPrintPtr report = press(w.get(), 1274);
    const auto pages = pagesOf(report);
    kd::reporttest::expectGoldenPages(KD_COMMISSION_GOLDEN_DIR, "incv_challan_rd", pages);
    const Lines t = texts(pages);
    // The cells run in pairs of count and deposits, for new accounts, old accounts and both
    // together.
    EXPECT_EQ(after(t, "May", 6), (Lines{"2", "700.00", "1", "1,000.00", "3", "1,700.00"}));
    EXPECT_EQ(after(t, "June", 6), (Lines{"1", "400.00", "2", "1,500.00", "3", "1,900.00"}));
    // Counts are added month by month, so an account that pays in both months counts twice: 3 in
    // May and 3 in June give 6, though there are four accounts.
    EXPECT_EQ(after(t, "Totals", 6), (Lines{"3", "1,100.00", "3", "2,500.00", "6", "3,600.00"}));
    EXPECT_EQ(after(t, "Less: deposits of accounts closed prematurely  Rs.", 1), (Lines{"200.00"}));
    // 3,600 of deposits less the 200 of account 3, the one that closed early within the quarter.
    EXPECT_EQ(after(t, "Net deposits of the quarter  Rs.", 1), (Lines{"3,400.00"}));
    // 72.00 less 4.00 on the premature deposit.
    EXPECT_EQ(after(t, "Incentive claimed for the quarter  Rs.", 1), (Lines{"68.00"}));

    // Two copies: the second counts afresh.
    ASSERT_TRUE(report);
    // The report is printed again from the same object. Totals carried over from the first copy
    // would show 7,200.00 in the second instead of 3,600.00.
    report->oRptPrintParams()->iCopies = 2;
    const Lines both = texts(pagesOf(report));
    EXPECT_EQ(after(both, "Totals", 6, 1), (Lines{"3", "1,100.00", "3", "2,500.00", "6", "3,600.00"}));
    EXPECT_EQ(after(both, "Net deposits of the quarter  Rs.", 1, 1), (Lines{"3,400.00"}));
}

// Maintenance and the RD challan price a quarter at the rate in force on its
// own last day: a rate that begins after the quarter never reaches back to it.
TEST_F(IncvPrints, AQuarterEarnsTheRateOfItsOwnLastDay) {
    // Each case replaces RD's rates, accounts and deposits, then expects the same quarter from
    // three places: the quarterly list, the deduction itself and the RD challan.
    const struct {
        const char* name;
        std::vector<std::pair<const char*, double>> rates;  // from, RD incentive %
        int year;
        const char* opened;
        const char* closedEarly;  // the premature account's closing
        std::vector<std::pair<const char*, int>> open, premature;
        Lines quarter;  // new accounts, deposits, due
        const char* lessDeposits;
        // Compared with the deduction's plain Currency text, hence "10", while the other amounts
        // are printed cells with two decimals.
        const char* deducted;
        const char* claimed;
    } cases[] = {
        // 0.5 % on 30 June 2012; the 1 % of October would make 120, 20, 100.
        {"2012",
         {{"01/04/2009", 0.5}, {"01/10/2012", 1}},
         2012,
         "05/04/2012",
         "20/06/2012",
         {{"05/04/2012", 6000}, {"05/05/2012", 4000}},
         {{"10/04/2012", 2000}},
         {"2", "12,000.00", "60.00"},
         "2,000.00",
         "10",
         "50.00"},
        // No incentive in force on 30 June 2025.
        {"2025",
         {{"01/04/1972", 0}, {"01/12/2011", 0}, {"01/10/2025", 1}},
         2025,
         "05/04/2025",
         "20/06/2025",
         {{"05/05/2025", 5000}},
         {{"10/04/2025", 1000}},
         {"2", "6,000.00", "0.00"},
         "1,000.00",
         "0",
         "0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the fixture's RD business and rates. The rates live in a database of their own,
        // so that one table is deleted through gdbRates.
        for (const char* table : {"RD_Tran", "RD_Main", "RDCommIncRates"})
            (std::string(table) == "RDCommIncRates" ? gdbRates : gdbPos)
                .execute(std::string("DELETE FROM ") + table, dao::opt::FailOnError);
        // Without the old receipts RD is left with just the quarter of the case. RD is listed
        // first, so the first "April - June" cell is RD's.
        gdbPos.execute("DELETE FROM Incv_Recv WHERE Scheme = 5", dao::opt::FailOnError);
        for (const auto& [from, rate] : c.rates)
            gdbRates.execute(
                "INSERT INTO RDCommIncRates (RD_DateWef, RD_CommRates, RD_IncenRates) VALUES (?, 4, ?)",
                dao::opt::FailOnError, {dmy(from), rate});
        // Both accounts open within the quarter, which gives the 2 new accounts expected; only
        // account 12 closes early.
        rdAccount(11, 5, "RD11", c.opened, 1, "");
        rdAccount(12, 6, "RD12", c.opened, 4, c.closedEarly);
        for (const auto& [date, amount] : c.open) rdDeposit(11, date, amount);
        for (const auto& [date, amount] : c.premature) rdDeposit(12, date, amount);

        std::unique_ptr<frmIncvSmry> q(newIncvSmryWindow());
        tickAll(q.get());
        click(q.get(), "OptDuration(2)");
        const Lines quarterly = texts(pagesOf(press(q.get(), 1258)));
        // For 2012 the deposits are 6,000, 4,000 and 2,000, and 0.5 % of 12,000 is 60. For 2025
        // the 0 % row is in force until October, so 6,000 earns nothing.
        EXPECT_EQ(after(quarterly, "April - June", 3), c.quarter);

        EXPECT_EQ(incvRdPremature(gdbPos, c.year, 2).incentive.toString(), c.deducted);
        std::unique_ptr<frmIncvSmry> w(newIncvSmryWindow());
        tickAll(w.get());
        click(w.get(), "ChlnType(2)");
        // The temporary string lives until the call returns, which is long enough for choose to
        // use its characters.
        choose(w.get(), "cmbYearFrom", std::to_string(c.year).c_str());
        choose(w.get(), "cmbQtr", "April - June");
        const Lines challan = texts(pagesOf(press(w.get(), 1274)));
        EXPECT_EQ(after(challan, "Less: deposits of accounts closed prematurely  Rs.", 1), (Lines{c.lessDeposits}));
        // What the quarter earns less the deduction: 60 less 10 is 50.
        EXPECT_EQ(after(challan, "Incentive claimed for the quarter  Rs.", 1), (Lines{c.claimed}));
    }
}

TEST_F(IncvPrints, PpfChallanByBranchInFiguresAndWords) {
    auto w = challanWindow("ChlnType(3)");
    const auto pages = pagesOf(press(w.get(), 1275));
    kd::reporttest::expectGoldenPages(KD_COMMISSION_GOLDEN_DIR, "incv_challan_ppf", pages);
    const Lines t = texts(pages);
    // The new account count prints with two decimals like the amounts. After it come post office,
    // bank and their sum, which the last column repeats.
    EXPECT_EQ(after(t, "May", 5), (Lines{"1.00", "1,000.00", "0.00", "1,000.00", "1,000.00"}));
    EXPECT_EQ(after(t, "June", 5), (Lines{"0.00", "0.00", "2,000.00", "2,000.00", "2,000.00"}));
    EXPECT_EQ(after(t, "Totals", 5), (Lines{"1.00", "1,000.00", "2,000.00", "3,000.00", "3,000.00"}));
    // The words spell the quarter's 3,000.00, so they must follow the total and not a single
    // month.
    EXPECT_EQ(after(t, "Total amount in words :", 1), (Lines{"Rupees Three Thousand Only"}));
    EXPECT_EQ(after(t, "Incentive claimed for the quarter  Rs.", 1), (Lines{"30.00"}));
}

TEST_F(IncvPrints, QuarterlySummariesByReceiptStateWithEachSchemesOwnTotals) {
    std::unique_ptr<frmIncvSmry> w(newIncvSmryWindow());
    tickAll(w.get());
    click(w.get(), "OptDuration(2)");
    const auto pages = pagesOf(press(w.get(), 1258));
    kd::reporttest::expectGoldenPages(KD_COMMISSION_GOLDEN_DIR, "incv_quarterly", pages);
    // The recording device's own character width: the incentive due ran into the receipt date.
    EXPECT_EQ(kd::reporttest::firstCrowding(pages, 100), "");
    const Lines t = texts(pages);
    EXPECT_NE(std::find(t.begin(), t.end(), "Incentive Summary"), t.end()) << "the report's name";
    // RD: received 12.00 in excess of 10.00, 50.00 short of 72.00, the third quarter not at all.
    EXPECT_EQ(after(t, "Jan - March", 6), (Lines{"1", "1,000.00", "10.00", "20/04/2012", "12.00", "-2.00"}));
    // Cells are new accounts, deposits, due, receipt date, received, and due less received. Here
    // 72 less 50 leaves 22; the first quarter's 10 less 12 gives -2.
    EXPECT_EQ(after(t, "April - June", 6), (Lines{"3", "3,600.00", "72.00", "20/07/2012", "50.00", "22.00"}));
    // Not received: no date, amount or difference.
    EXPECT_EQ(after(t, "July - Sept", 4), (Lines{"0", "400.00", "8.00", "Scheme Total"}));
    // RD comes first: dues of 10, 72 and 8 make 90, receipts of 12 and 50 make 62. The next Scheme
    // Total is PPF's, with nothing received.
    EXPECT_EQ(after(t, "Scheme Total", 3), (Lines{"5,000.00", "90.00", "62.00"}));
    EXPECT_EQ(after(t, "Scheme Total", 3, 1), (Lines{"3,000.00", "30.00", "0.00"}));
    // Over RD, PPF and TD: deposits 5,000, 3,000 and 5,000; dues 90, 30 and 50; receipts 62, 0 and
    // 50.
    EXPECT_EQ(after(t, "Total", 3), (Lines{"13,000.00", "170.00", "112.00"}));
    // Regular is what was received up to the due: 10 and 50 for RD and 50 for TD. The 2.00 above
    // the due stands apart as excess.
    EXPECT_EQ(after(t, "Regular Received", 3), (Lines{"110.00", "Excess Received", "2.00"}));
    // Not received is RD's third quarter at 8 and PPF's 30. Regular 110, less 22 and not received
    // 38 add up to the 170 due.
    EXPECT_EQ(after(t, "Less Received", 3), (Lines{"22.00", "Not Received", "38.00"}));

    const struct {
        bool correct, notReceived, wrong;
        std::int16_t id;
        const char* golden;
        const char* name;
    } states[] = {
        {false, true, false, 1259, "incv_not_received", "Incentive Not Received"},
        {true, false, false, 1260, "incv_correct_received", "Correct Incentive Received"},
        {true, true, false, 1261, "incv_correct_or_not", "Incentive Correct Received Or Not Received"},
    };
    for (const auto& s : states) {
        SCOPED_TRACE(s.golden);
        for (const auto& [box, on] :
             {std::pair{"chkCorrectRecv", s.correct}, std::pair{"chkNotRecv", s.notReceived},
              std::pair{"chkWrongRecv", s.wrong}}) {
            auto* b = w->findChild<QAbstractButton*>(box);
            // A click toggles and the window is used again for each state, so only a box that
            // differs from the wanted state is clicked.
            if (b->isChecked() != on) b->click();
        }
        const auto p = pagesOf(press(w.get(), s.id));
        kd::reporttest::expectGoldenPages(KD_COMMISSION_GOLDEN_DIR, s.golden, p);
        EXPECT_EQ(kd::reporttest::firstCrowding(p, 100), "");
        const Lines lt = texts(p);
        EXPECT_NE(std::find(lt.begin(), lt.end(), s.name), lt.end());
    }
}

TEST_F(IncvPrints, WithoutTheReportEngineItSaysSoAndPrintsNothing) {
    // Takes away the engine that SetUp provided; the fixture still holds it, so the test can check
    // at the end that it received nothing.
    ui::rptParamServices().clear();
    auto w = challanWindow("ChlnType(2)");
    click(w.get(), "cmdPrint");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "The report engine is not ready.");
    // The message has been looked at, so it is cleared; TearDown would otherwise report it as a
    // failure.
    answers.clear();
    EXPECT_TRUE(engine_->printed.empty());
}

TEST_F(IncvPrints, YearlyAndDetailedListsWithTheTotalsOfTheRowsPrinted) {
    std::unique_ptr<frmIncvSmry> w(newIncvSmryWindow());
    tickAll(w.get());
    // OptDuration(1) lists by year, (2) by quarter, and (0), used further down, between two dates.
    click(w.get(), "OptDuration(1)");
    auto pages = pagesOf(press(w.get(), 1264));
    kd::reporttest::expectGoldenPages(KD_COMMISSION_GOLDEN_DIR, "incv_yearly", pages);
    Lines t = texts(pages);
    EXPECT_EQ(after(t, "Total", 3), (Lines{"13,000.00", "170.00", "112.00"}));
    // A year received in part is short, not unreceived: PPF's 30.00 alone.
    EXPECT_EQ(after(t, "Not Received", 1), (Lines{"30.00"}));

    click(w.get(), "OptDuration(0)");
    for (const auto& [box, date] : {std::pair{"mhdFrom", "01/05/2012"}, std::pair{"mhdUpto", "31/05/2012"}}) {
        auto* edit = w->findChild<QLineEdit*>(box);
        // Setting the text from code does not emit editingFinished, so the signal is sent by hand
        // for the window to take the date as if typed.
        edit->setText(date);
        emit edit->editingFinished();
    }
    pages = pagesOf(press(w.get(), 1263));
    kd::reporttest::expectGoldenPages(KD_COMMISSION_GOLDEN_DIR, "incv_detailed", pages);
    t = texts(pages);
    EXPECT_NE(std::find(t.begin(), t.end(), "From 01/05/2012 To 31/05/2012"), t.end());
    // May: RD 500 + 1000 + 200, TD 5000, PPF 1000.
    EXPECT_EQ(after(t, "Total", 1), (Lines{"7,700.00"}));
}

}  // namespace
}  // namespace kd::commission

namespace kd::commission {
namespace {

// Every printout's cells keep clear of one another at a width the real fonts
// stay within, and of the paper's right edge.
TEST(IncvLayouts, NoCellRunsIntoAnotherOrOffThePaper) {
    // Works on the stored golden pages alone, without a database or window. The list names the
    // goldens compared above; a new printout is covered only once it is added here. Each comes
    // with its right edge, which is wider for the all-scheme challan than for the rest.
    const std::pair<const char*, int> goldens[] = {
        {"incv_challan_all", 16838 - 500},      {"incv_challan_sas", 11906 - 500},
        {"incv_challan_rd", 11906 - 500},       {"incv_challan_ppf", 11906 - 500},
        {"incv_quarterly", 11906 - 500},        {"incv_not_received", 11906 - 500},
        {"incv_correct_received", 11906 - 500}, {"incv_correct_or_not", 11906 - 500},
        {"incv_yearly", 11906 - 500},           {"incv_detailed", 11906 - 500},
    };
    for (const auto& [name, edge] : goldens) {
        const auto pages =
            kd::reporttest::readGoldenPages(std::string(KD_COMMISSION_GOLDEN_DIR) + "/" + name + ".txt");
        // Pages that could not be read would show no crowding and pass unnoticed, so an empty
        // result stops the test.
        ASSERT_FALSE(pages.empty()) << name;
        // An empty text means no cell runs into another or past the edge. The width given here is
        // 80, where the print tests use 100.
        EXPECT_EQ(kd::reporttest::firstCrowding(pages, 80, edge), "") << name;
    }
}

}  // namespace
}  // namespace kd::commission
