// The rewriting run over a scratch agency: what it removes, what it keeps,
// what it repairs, and that a failed run leaves the files as they were.
#include "rw_fixture.h"

#include <dao/clock.h>
#include <kd/data/ledger_totals.h>
#include <kd/data/rates_source.h>

#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace kd::upkeep::testing {
namespace {

TEST_F(RewriteTest, RowsWhoseParentIsGoneGoSchemeBySchemeWithWhatHangsFromThem) {
    // Client 5 exists; client 99 does not.
    pos("INSERT INTO PPF_Main (PPF_IdNo, Indv_Idno) VALUES (1, 5), (2, 99)");
    pos("INSERT INTO PPF_Tran (Tran_Idno, PPF_Idno, Tran_Amt) VALUES (1, 1, 500), (2, 2, 500), (3, 3, 500)");
    pos("INSERT INTO RD_Main (RD_IdNo, Indv_SNo, Agnt_Sno) VALUES (10, 5, 1)");
    pos("INSERT INTO Nominee (Scheme, Schm_Idno) VALUES (6, 1), (6, 2), (5, 10), (5, 11), (9, 555)");

    const RewriteSurvey s = surveyRewriting();
    auto orphansOf = [&](const std::string& t) {
        for (const RewriteCount& c : s.orphans)
            if (c.table == t) return c.rows;
        return -1L;
    };
    EXPECT_EQ(orphansOf("PPF_Main"), 1);
    EXPECT_EQ(orphansOf("PPF_Tran"), 2);  // account 3's, and account 2's once account 2 is gone
    EXPECT_EQ(orphansOf("Nominee"), 2);   // PPF 2 and RD 11; Daily RD (9) is left alone
    // Counting wrote nothing.
    EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM PPF_Tran"), 3);

    const RewriteResult r = run();
    ASSERT_TRUE(r.done) << r.failedStep << ": " << r.error;
    EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM PPF_Main WHERE PPF_IdNo = 1"), 1);
    EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM PPF_Main"), 1);
    EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM PPF_Tran"), 1);
    EXPECT_EQ(rows(gdbPos, "Nominee", "Scheme, Schm_Idno").size(), 3u);
    EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM Nominee WHERE Scheme = 9 AND Schm_Idno = 555"), 1);
    // Step 3 reports the account it removed.
    ASSERT_GE(r.steps.size(), 4u);
    EXPECT_EQ(r.steps[2].status, "PPF Main.......");
    EXPECT_EQ(r.steps[2].changed, 1);
    EXPECT_EQ(r.steps[3].changed, 2);
}

TEST_F(RewriteTest, DishonouredDepositsStayDishonouredAndZeroAmountsAreCountedBeforeTheyGo) {
    pos("INSERT INTO RD_Main (RD_IdNo, Indv_SNo, Agnt_Sno, Brnc_Sno) VALUES (10, 5, 1, 1)");
    pos("INSERT INTO RD_Tran (Tran_Idno, RD_Idno, Tran_Type, Tran_Amt, IsDisHonoured) VALUES "
        "(1, 10, 1, 500, ?), (2, 10, 1, 500, ?), (3, 10, 1, 0, ?)",
        {true, false, false});
    EXPECT_EQ(surveyRewriting().zeroAmountDeposits, 1);
    ASSERT_TRUE(run().done);
    EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM RD_Tran"), 2);
    EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM RD_Tran WHERE Tran_Idno = 1 AND IsDisHonoured <> 0"), 1);
}

TEST_F(RewriteTest, NullsTakeTheirTypesDefaultAndDatesTheOneUnsetDate) {
    pos("INSERT INTO PPF_Main (PPF_IdNo, Indv_Idno) VALUES (1, 5)");
    ASSERT_TRUE(run().done);
    dao::Recordset r = gdbPos.openRecordset("SELECT * FROM PPF_Main", dao::RecordsetType::Snapshot);
    ASSERT_FALSE(r.eof());
    EXPECT_EQ(r.value("Mat_Date").toDate(), dao::Date());  // 30/12/1899
    EXPECT_EQ(r.value("Acnt_No").toString(), "");
    EXPECT_FALSE(r.value("Brnc_Sno").isNull());
    EXPECT_EQ(r.value("Brnc_Sno").toLong(), 0);
    r.close();
    // The agency file's own tables too.
    EXPECT_EQ(count(gdbAgent, "SELECT COUNT(*) FROM INDIVIDUAL WHERE Indv_Dob IS NULL"), 0);
}

TEST_F(RewriteTest, OnlyTheProgramsLeftoverWorkTablesAreDropped) {
    // A report's work table whose window is gone (no owner holds its lock).
    for (const char* t : {"TempTable", "TMPX", "MyTemp", "TmpRpt_deadbeef_1"})
        pos(std::string("CREATE TABLE ") + t + " (A INTEGER)");
    if (!gdbPos.hasTable("tmpSISMaster")) pos("CREATE TABLE tmpSISMaster (A INTEGER)");
    ASSERT_TRUE(run().done);
    EXPECT_TRUE(gdbPos.hasTable("TmpRD_Tran"));
    EXPECT_TRUE(gdbPos.hasTable("tmpSISMaster"));
    EXPECT_TRUE(gdbPos.hasTable("DlyRD_Temp"));
    EXPECT_TRUE(gdbPos.hasTable("MyTemp"));
    // Another window's tables, whoever made them, are not the run's to drop.
    EXPECT_TRUE(gdbPos.hasTable("TempTable"));
    EXPECT_TRUE(gdbPos.hasTable("TMPX"));
    EXPECT_FALSE(gdbPos.hasTable("TmpRpt_deadbeef_1"));
}

// Another program's write moved the kept daily ledger totals away from the
// rows (a replace its delete trigger never saw): the run makes them again.
TEST_F(RewriteTest, TheDailyLedgersKeptTotalsAreMadeAgainFromTheRows) {
    data::AddDlyRDLedgerTotals(gdbPos);
    ASSERT_TRUE(data::hasDlyRDLedgerTotals(gdbPos));
    pos("INSERT INTO DlyRD_Main (Agnt_Sno, DlyRD_IdNo, Indv_Sno, ForceOB_Date, ForceOB_Amt) VALUES (1, 1, 5, ?, 40)",
        {dmy("01/04/2012")});
    pos("INSERT INTO DlyRD_Tran (DlyRD_IdNo, Tran_Idno, Tran_Type, Tran_Date, Tran_Amt) VALUES "
        "(1, 1, 1, ?, 100), (1, 2, 1, ?, 250), (1, 3, 5, ?, 60)",
        {dmy("02/04/2012"), dmy("03/04/2012"), dmy("04/04/2012")});
    // 100.00 more than the rows hold, in the one span of days after the years kept.
    pos("UPDATE _kd_dlyrd_moves SET Depo = Depo + 1000000 WHERE Hi IS NULL");
    const auto kept = [] { return data::keptDlyRDLedgerTotals(gdbPos, gdbAgent.name(), std::nullopt); };
    ASSERT_TRUE(kept());
    ASSERT_EQ(kept()->deposits, rs("450"));

    ASSERT_TRUE(run().done);
    ASSERT_TRUE(kept());
    EXPECT_EQ(kept()->accounts, 1);
    EXPECT_EQ(kept()->opening, rs("40"));
    EXPECT_EQ(kept()->deposits, rs("350"));
    EXPECT_EQ(kept()->withdrawals, rs("60"));
}

// The same for what is kept per financial year.
TEST_F(RewriteTest, TheDailyLedgersKeptYearTotalsAreMadeAgainFromTheRows) {
    data::AddDlyRDLedgerTotals(gdbPos);
    pos("INSERT INTO DlyRD_Main (Agnt_Sno, DlyRD_IdNo, Indv_Sno, ForceOB_Date, ForceOB_Amt) VALUES (1, 1, 5, ?, 40)",
        {dmy("01/04/2012")});
    pos("INSERT INTO DlyRD_Tran (DlyRD_IdNo, Tran_Idno, Tran_Type, Tran_Date, Tran_Amt) VALUES "
        "(1, 1, 1, ?, 100), (1, 2, 1, ?, 250), (1, 3, 5, ?, 60)",
        {dmy("02/04/2012"), dmy("31/03/2013"), dmy("01/04/2013")});
    // Made with the rows, so that their years are kept; then put out in 2012 - 2013.
    data::RebuildDlyRDLedgerTotals(gdbPos);
    pos("UPDATE _kd_dlyrd_moves SET Depo = Depo + 1000000, Wdrl = Wdrl + 20000 WHERE Lo = ?", {dmy("01/04/2012")});
    const auto kept = [](int year) { return data::keptDlyRDLedgerTotals(gdbPos, gdbAgent.name(), std::nullopt, year); };
    ASSERT_TRUE(kept(2012));
    ASSERT_EQ(kept(2012)->deposits, rs("450"));

    ASSERT_TRUE(run().done);
    ASSERT_TRUE(kept(2012));
    EXPECT_EQ(kept(2012)->opening, rs("40"));
    EXPECT_EQ(kept(2012)->deposits, rs("350"));
    EXPECT_EQ(kept(2012)->withdrawals, rs("0"));
    EXPECT_EQ(kept(2013)->opening, rs("390"));
    EXPECT_EQ(kept(2013)->deposits, rs("0"));
    EXPECT_EQ(kept(2013)->withdrawals, rs("60"));
}

TEST_F(RewriteTest, BranchNumbersInUseGetAPlaceholderBranch) {
    addBranch(903, "Mall Road");
    ASSERT_EQ(count(gdbCommon, "SELECT COUNT(*) FROM BranchMaster WHERE Brnc_Sno IN (0, 907)"), 0);
    pos("INSERT INTO RD_Main (RD_IdNo, Indv_SNo, Agnt_Sno, Brnc_Sno) VALUES (10, 5, 1, 907), (11, 5, 1, 0), "
        "(12, 5, 1, 903)");
    const long before = count(gdbCommon, "SELECT COUNT(*) FROM BranchMaster");
    ASSERT_TRUE(run().done);
    EXPECT_EQ(value(gdbCommon, "SELECT Brnc_Name FROM BranchMaster WHERE Brnc_Sno = 907").toString(),
              "Unknown Branch907");
    EXPECT_EQ(count(gdbCommon, "SELECT COUNT(*) FROM BranchMaster"), before + 1);
    EXPECT_EQ(value(gdbCommon, "SELECT Brnc_Name FROM BranchMaster WHERE Brnc_Sno = 903").toString(),
              "Mall Road");
}

TEST_F(RewriteTest, LotsAreNumberedPerAgentBranchDayAndMonthAndTakeTheirDepositsOwners) {
    // Lots 1-3 of branch 1, lot 4 of branch 2, all in April 2024; lot 5 of May.
    pos("INSERT INTO RD_Main (RD_IdNo, Indv_SNo, Agnt_Sno, Brnc_Sno) VALUES (10, 5, 1, 1), (11, 5, 1, 2)");
    pos("INSERT INTO RD_Tran (Tran_Idno, RD_Idno, Tran_Type, Tran_Amt, Form_Grp, IsDisHonoured) VALUES "
        "(1, 10, 1, 500, 1, 0), (2, 10, 1, 500, 2, 0), (3, 10, 1, 500, 3, 0), (4, 11, 1, 500, 4, 0), "
        "(5, 10, 1, 500, 5, 0), (6, 10, 1, 500, 6, -1), (7, 11, 1, 500, 8, 0)");
    pos("INSERT INTO RD_Aslass_Grp (Form_Grp, Depo_Date, Agnt_Sno, Brnc_Sno) VALUES "
        "(1, ?, 1, 1), (2, ?, 1, 1), (3, ?, 1, 1), (4, ?, 1, 2), (5, ?, 1, 1), (6, ?, 1, 1), (7, ?, 1, 2), "
        "(8, ?, 9, 9)",
        {dmy("10/04/2024"), dmy("10/04/2024"), dmy("12/04/2024"), dmy("10/04/2024"), dmy("02/05/2024"),
         dmy("03/05/2024"), dmy("03/05/2024"), dmy("03/05/2024")});
    ASSERT_TRUE(run().done);
    struct Lot {
        int grp;
        int day;
        int month;
    };
    // Lot 6's only deposit is dishonoured and lot 7 has none: both keep
    // their owners. Lot 4 is branch 2's first of the month.
    const Lot expected[] = {{1, 1, 1}, {2, 2, 2}, {3, 1, 3}, {4, 1, 1},
                            {5, 1, 1}, {6, 1, 2}, {7, 1, 1}, {8, 1, 1}};
    dao::Recordset r =
        gdbPos.openRecordset("SELECT * FROM RD_Aslass_Grp ORDER BY Form_Grp", dao::RecordsetType::Snapshot);
    for (const Lot& l : expected) {
        ASSERT_FALSE(r.eof()) << l.grp;
        EXPECT_EQ(r.value("Form_Grp").toLong(), l.grp);
        EXPECT_EQ(r.value("Form_Grp_SrNo").toLong(), l.day) << l.grp;
        EXPECT_EQ(r.value("Form_Grp_Month_SrNo").toLong(), l.month) << l.grp;
        r.moveNext();
    }
    EXPECT_TRUE(r.eof());
    r.close();
    // Lot 8 was stored under agent and branch 9; its deposit is account 11's.
    EXPECT_EQ(value(gdbPos, "SELECT Agnt_Sno FROM RD_Aslass_Grp WHERE Form_Grp = 8").toLong(), 1);
    EXPECT_EQ(value(gdbPos, "SELECT Brnc_Sno FROM RD_Aslass_Grp WHERE Form_Grp = 8").toLong(), 2);
}

TEST_F(RewriteTest, RowsOfAgentsThatNoLongerExistGoAndNoAgentStays) {
    pos("INSERT INTO RD_Main (RD_IdNo, Indv_SNo, Agnt_Sno, Brnc_Sno) VALUES (10, 5, 1, 1), (11, 5, 77, 1), "
        "(12, 5, 0, 1)");
    pos("INSERT INTO RD_Tran (Tran_Idno, RD_Idno, Tran_Type, Tran_Amt) VALUES (1, 10, 1, 500), (2, 11, 1, "
        "500)");
    pos("INSERT INTO Nominee (Scheme, Schm_Idno) VALUES (5, 11), (5, 10)");
    gdbCommon.execute("INSERT INTO AgentMaster (Agnt_Sno) VALUES (77)");
    EXPECT_EQ(surveyRewriting().deletedAgentRows, 4);
    ASSERT_TRUE(run().done);
    EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM RD_Main WHERE RD_IdNo IN (10, 12)"), 2);
    EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM RD_Main"), 2);
    EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM RD_Tran"), 1);
    EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM Nominee"), 1);
    EXPECT_EQ(count(gdbCommon, "SELECT COUNT(*) FROM AgentMaster WHERE Agnt_Sno = 77"), 0);
}

// The stored revision of the open agency's own rows (owner 1 and its
// group's rows) when the scheme file lacks a table every upgrade makes.
TEST_F(RewriteTest, AMissingUpgradeTableLowersOnlyTheOpenAgencysRevisionsIn156To163) {
    gdbCommon.execute("UPDATE AGENT SET Ver_Revision = 160 WHERE Agnt_Sno IN (1, 2)");
    // Group 3 owns the open agency's files; agency 20 is of no group.
    gdbCommon.execute(
        "INSERT INTO AGENT (Agnt_Sno, Agnt_Agrp, Ver_Revision) VALUES "
        "(3, 2, 160), (11, 3, 155), (12, 3, 156), (13, 3, 163), (14, 3, 164), (20, 2, 160)");
    gnDataAgntSno = 3;
    pos("DROP TABLE RDAdvChq");
    const RewriteResult r = run();
    ASSERT_TRUE(r.done) << r.failedStep << ": " << r.error;
    EXPECT_TRUE(r.revisionsLowered);
    struct Case {
        int agent;
        int revision;
    };
    for (const Case c : {Case{11, 155}, Case{12, 110}, Case{13, 110}, Case{14, 164}, Case{3, 110},
                         Case{1, 160}, Case{2, 160}, Case{20, 160}})
        EXPECT_EQ(
            value(gdbCommon, "SELECT Ver_Revision FROM AGENT WHERE Agnt_Sno = " + std::to_string(c.agent))
                .toLong(),
            c.revision)
            << c.agent;
}

TEST_F(RewriteTest, BothUpgradeTablesPresentLowerNothing) {
    gdbCommon.execute("UPDATE AGENT SET Ver_Revision = 160 WHERE Agnt_Sno = 1");
    const RewriteResult r = run();
    ASSERT_TRUE(r.done);
    EXPECT_FALSE(r.revisionsLowered);
    EXPECT_EQ(value(gdbCommon, "SELECT Ver_Revision FROM AGENT WHERE Agnt_Sno = 1").toLong(), 160);
}

struct RwSnapshot {
    std::vector<std::string> ppfMain, ppfTran, rdMain, rdTran, lots, branches, agents, clients;
    bool operator==(const RwSnapshot&) const = default;
};

class RewriteWholeRunTest : public RewriteTest {
protected:
    void SetUp() override {
        RewriteTest::SetUp();
        if (HasFatalFailure()) return;
        addWholeRunRows();
    }
    static RwSnapshot snapshot() {
        return {rows(gdbPos, "PPF_Main", "PPF_IdNo"),      rows(gdbPos, "PPF_Tran", "Tran_Idno"),
                rows(gdbPos, "RD_Main", "RD_IdNo"),        rows(gdbPos, "RD_Tran", "Tran_Idno"),
                rows(gdbPos, "RD_Aslass_Grp", "Form_Grp"), rows(gdbCommon, "BranchMaster", "Brnc_Sno"),
                rows(gdbCommon, "AGENT", "Agnt_Sno"),      rows(gdbAgent, "INDIVIDUAL", "Indv_Sno")};
    }
};

TEST_F(RewriteWholeRunTest, AFailureMidwayPutsTheFilesBackAsTheyWere) {
    const RwSnapshot before = snapshot();
    const RewriteResult r = run(false, [](int step) {
        if (step == 12) throw std::runtime_error("disk full");
    });
    EXPECT_FALSE(r.done);
    EXPECT_TRUE(r.restored);
    EXPECT_EQ(r.failedStep, "MIS Transaction.......");
    EXPECT_EQ(r.error, "disk full");
    // Steps 1 to 11 had changed the files; the copy taken first is back.
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(gdbPos.isOpen() && gdbAgent.isOpen() && gdbCommon.isOpen());
    EXPECT_FALSE(gbRewriting);
}

// With the PPF deposits posted again or not: the re-posting's copy of the
// rows is made anew each time and is no Null to fill the next time.
TEST_F(RewriteWholeRunTest, ASecondRewritingChangesNothing) {
    for (const bool recalcPPF : {false, true}) {
        SCOPED_TRACE(recalcPPF ? "PPF posted again" : "PPF left");
        const RwSnapshot before = snapshot();
        ASSERT_TRUE(run(recalcPPF).done);
        const RwSnapshot once = snapshot();
        if (!recalcPPF) { EXPECT_NE(once, before); }
        const RewriteResult again = run(recalcPPF);
        ASSERT_TRUE(again.done);
        EXPECT_EQ(snapshot(), once);
        for (const RewriteStepReport& s : again.steps) {
            if (s.step != 27) {  // the owners are written again, the same
                EXPECT_EQ(s.changed, 0) << s.status;
            }
        }
    }
}

TEST_F(RewriteWholeRunTest, TheRunTicksEveryItemAndTakesACopyFirst) {
    Seen seen;
    const RewriteResult r = RunRewriting({}, seen);
    ASSERT_TRUE(r.done);
    EXPECT_EQ(seen.overall, 29);
    EXPECT_EQ(seen.items.size(), 26u);
    EXPECT_TRUE(std::filesystem::exists(r.copyFolder + "/POS01.QDW"));
    EXPECT_TRUE(std::filesystem::exists(r.copyFolder + "/AGENT01.QDW"));
    EXPECT_TRUE(std::filesystem::exists(r.copyFolder + "/Common.QDW"));
}

// A run cut off (a crash) leaves its mark beside the copy. The next run
// keeps that copy; when one of its steps fails it puts back its own copy,
// with what was entered since the crash; once a run completes the mark goes.
TEST_F(RewriteWholeRunTest, AfterARunThatDidNotCompleteTheCopyBeforeItIsKept) {
    namespace fs = std::filesystem;
    const RwSnapshot before = snapshot();
    ASSERT_TRUE(run().done);
    const std::string folder = gsDataFolder + "/BeforeRewriting";
    const std::string mark = folder + "/Rewriting under way.txt";
    EXPECT_FALSE(fs::exists(mark));
    // As a killed run leaves it, then a client entered since.
    std::ofstream(mark) << "under way\n";
    addClient(6, "Ravi Kumar");
    const RwSnapshot entered = snapshot();
    auto copyOf = [&](const std::string& file) {
        dao::Database db = dao::Engine::instance().createWorkspace().openDatabase(folder + "/" + file);
        const std::vector<std::string> r = rows(db, "INDIVIDUAL", "Indv_Sno");
        db.close();
        return r;
    };
    const std::vector<std::string> copied = copyOf("AGENT01.QDW");
    ASSERT_EQ(copied, before.clients);

    const RewriteResult failed = run(false, [](int step) {
        if (step == 5) throw std::runtime_error("disk full");
    });
    EXPECT_FALSE(failed.done);
    EXPECT_TRUE(failed.copyKept);
    EXPECT_TRUE(failed.restored);
    EXPECT_EQ(snapshot(), entered);  // the client entered since the crash stays
    EXPECT_EQ(copyOf("AGENT01.QDW"), copied);
    EXPECT_TRUE(fs::exists(mark));

    const RewriteResult done = run();
    ASSERT_TRUE(done.done) << done.failedStep << ": " << done.error;
    EXPECT_TRUE(done.copyKept);
    EXPECT_EQ(copyOf("AGENT01.QDW"), copied);
    EXPECT_FALSE(fs::exists(mark));
    EXPECT_FALSE(fs::exists(folder + "/This run"));
    // The next run copies the files as that run left them.
    const std::vector<std::string> left = rows(gdbAgent, "INDIVIDUAL", "Indv_Sno");
    ASSERT_EQ(left.size(), entered.clients.size());
    ASSERT_TRUE(run().done);
    EXPECT_EQ(copyOf("AGENT01.QDW"), left);
}

// Compaction writes a new file in the old one's place; only the open
// agency's own agency and scheme files are compacted.
TEST_F(RewriteWholeRunTest, OnlyTheOpenAgencysOwnFilesAreCompacted) {
    namespace fs = std::filesystem;
    auto inode = [](const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_ino) : -1LL;
    };
    const std::string other = gsDataFolder + "/POS02.QDW";
    fs::copy_file(gsPosFile, other);
    const long long pos = inode(gsPosFile), agent = inode(gsAgentFile), common = inode(gsCommonFile),
                    others = inode(other);
    ASSERT_TRUE(run().done);
    EXPECT_NE(inode(gsPosFile), pos);
    EXPECT_NE(inode(gsAgentFile), agent);
    EXPECT_EQ(inode(gsCommonFile), common);
    EXPECT_EQ(inode(other), others);
}

TEST_F(RewriteWholeRunTest, FilesAnotherUserHoldsAreNotTouched) {
    const RwSnapshot before = snapshot();
    dao::Workspace other = dao::Engine::instance().createWorkspace();
    dao::OpenOptions o;
    o.exclusive = false;
    dao::Database held = other.openDatabase(gsPosFile, o);
    const RewriteResult r = run();
    held.close();
    EXPECT_FALSE(r.done);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(snapshot(), before);
}

// The agency of the whole run with SB accounts too, the SB rate at 4% and
// the clock at 15/06/2012 (31/03/2012 has come, April to June 2012 has not
// ended).
class RewriteSBTest : public RewriteWholeRunTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2012, 6, 15, 10, 0, 0)};

    void SetUp() override {
        RewriteWholeRunTest::SetUp();
        if (HasFatalFailure()) return;
        addSBRate();
        // Two PPF accounts passed in 2009 with a deposit each year: their
        // year-end credits are the engine's, written anew by each rebuild
        // under numbers above every other row's.
        data::rates::addRatesSourceRows(
            gdbRates, data::rates::readRatesSource(std::string(KD_UPKEEP_SHIPPED_RATES) + "/PPFIntCommRates.csv"));
        for (const int id : {3, 4}) {
            pos("INSERT INTO PPF_Main (PPF_IdNo, Indv_Idno, Agnt_Sno, Pass_Date, Open_Date, Acnt_Status, Tot_Amt, "
                "Open_Amt, Mat_Amt, Non_IntBarBal) VALUES (?, 5, 1, ?, ?, 1, 0, 0, 0, 0)",
                {id, dmy("01/04/2009"), dmy("01/04/2009")});
            pos("INSERT INTO PPF_Tran (Tran_Idno, PPF_Idno, Tran_Date, Tran_Type, Tran_Amt, Edit_Amt, ReCal_Int, "
                "Mach_Gen, IsDisHonoured, Depo_By) VALUES (?, ?, ?, 1, 5000, 0, 0, 0, 0, 2), "
                "(?, ?, ?, 1, 5000, 0, 0, 0, 0, 2)",
                {id * 10, id, dmy("05/04/2009"), id * 10 + 1, id, dmy("05/04/2010")});
            for (const char* year : {"01/04/2009", "01/04/2010"})
                pos("INSERT INTO PPF_FinYr (PPF_Idno, FinYearB, FinYearE, Open_Bal, Depo_Amt, Depo_Cnt, Depo_Int, "
                    "Int_Ded, Close_Bal, Is_ForzenCB, Wdrl_Amt, Loan_Avail, Loan_Repay, Misc_TDr, Misc_TCr) "
                    "VALUES (?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)",
                    {id, dmy(year), dao::Date::fromYmd(dmy(year).year() + 1, 3, 31)});
        }
        // Account 1's balance is not known; account 2's is, and its ledger is its own.
        pos("INSERT INTO SB_Main (SB_IdNo, Indv_Sno, Agnt_SNo, Brnc_SNo, Start_Date, Status, Acnt_Bal) VALUES "
            "(1, 5, 1, 0, ?, 1, NULL), (2, 5, 1, 0, ?, 1, 100)",
            {dmy("01/04/2011"), dmy("02/05/2012")});
        pos("INSERT INTO SB_Tran (SB_IdNo, Tran_IdNo, Tran_Type, Tran_Date, Tran_Amt) VALUES "
            "(1, 1, 1, ?, 1000), (1, 2, 5, ?, 400), (2, 3, 1, ?, 100)",
            {dmy("05/04/2011"), dmy("20/10/2011"), dmy("02/05/2012")});
    }
    static std::string sbValue(const std::string& sql) {
        const dao::Variant v = value(gdbPos, sql);
        return v.isNull() ? "<null>" : v.toString();
    }
};

// The balance the first step found missing is worked out again before the
// run says Done: April to September earn on 1,000, October (the withdrawal
// on the 20th) to March on 600: 4% of (6 x 1,000 + 6 x 600) / 12 = 32.00,
// credited on 31/03/2012; 1,000 - 400 + 32 = 632.00.
TEST_F(RewriteSBTest, SBBalancesAreRightWhenTheRunSaysDone) {
    const RewriteResult r = run();
    ASSERT_TRUE(r.done) << r.failedStep << ": " << r.error;
    EXPECT_EQ(value(gdbPos, "SELECT Acnt_Bal FROM SB_Main WHERE SB_IdNo = 1").toCurrency(), rs("632.00"));
    EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM SB_Tran WHERE SB_IdNo = 1 AND Tran_Type = 11"), 1);
    EXPECT_EQ(value(gdbPos, "SELECT Tran_Date FROM SB_Tran WHERE SB_IdNo = 1 AND Tran_Type = 11").toDate(),
              dmy("31/03/2012"));
    EXPECT_EQ(value(gdbPos, "SELECT Tran_Amt FROM SB_Tran WHERE SB_IdNo = 1 AND Tran_Type = 11").toCurrency(),
              rs("32.00"));
    // The account whose balance was known is not worked again.
    EXPECT_EQ(value(gdbPos, "SELECT Acnt_Bal FROM SB_Main WHERE SB_IdNo = 2").toCurrency(), rs("100.00"));
    EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM SB_Quarter WHERE SB_IdNo = 2"), 0);
    // No account is left marked for a rebuild at the next opening.
    EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM SB_Main WHERE Rebuild_From IS NOT NULL"), 0);
    bool noted = false;
    for (const RewriteStepReport& s : r.steps)
        if (s.status == "SB Quarter.......") noted = s.note.find("1 account(s)") != std::string::npos;
    EXPECT_TRUE(noted);
}

// A rate change marked account 2 for a rebuild from May 2012; the run does
// it, as the next opening would have, and leaves no mark.
TEST_F(RewriteSBTest, AnAccountARateChangeMarkedIsRebuiltByTheRun) {
    pos("UPDATE SB_Main SET Rebuild_From = ? WHERE SB_IdNo = 2", {dmy("01/05/2012")});
    ASSERT_TRUE(run().done);
    EXPECT_EQ(sbValue("SELECT Rebuild_From FROM SB_Main WHERE SB_IdNo = 2"), "<null>");
    EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM SB_Quarter WHERE SB_IdNo = 2"), 1);
    EXPECT_EQ(value(gdbPos, "SELECT Acnt_Bal FROM SB_Main WHERE SB_IdNo = 2").toCurrency(), rs("100.00"));
}

// Every table of the three files, row by row: a second run finds nothing to
// do, and numbers nothing again (the SB interest credits keep theirs).
TEST_F(RewriteSBTest, ASecondRunChangesNoRowOfAnyTable) {
    for (const bool recalcPPF : {false, true}) {
        SCOPED_TRACE(recalcPPF ? "PPF posted again" : "PPF left");
        ASSERT_TRUE(run(recalcPPF).done);
        const std::vector<std::vector<std::string>> once = dumpAgency();
        ASSERT_FALSE(once[0].empty());
        const std::string credit = sbValue("SELECT Tran_IdNo FROM SB_Tran WHERE SB_IdNo = 1 AND Tran_Type = 11");
        // The PPF accounts' year-end credits of 2009-10 and 2010-11.
        ASSERT_EQ(count(gdbPos, "SELECT COUNT(*) FROM PPF_Tran WHERE PPF_Idno IN (3, 4) AND Mach_Gen <> 0"), 4);
        const RewriteResult again = run(recalcPPF);
        ASSERT_TRUE(again.done) << again.failedStep << ": " << again.error;
        std::vector<std::vector<std::string>> twice = dumpAgency();
        if (recalcPPF) {
            // The re-posting's copy of the rows as they stood before it is
            // taken again by each re-posting: the first one's holds row 3,
            // which that re-posting numbered 2.
            auto backup = [](std::vector<std::string>& d) {
                std::vector<std::string> rows;
                std::erase_if(d, [&rows](const std::string& l) {
                    if (l.rfind("PPF_TranBackUp|", 0) != 0) return false;
                    rows.push_back(l);
                    return true;
                });
                return rows;
            };
            std::vector<std::vector<std::string>> first = once;
            const std::vector<std::string> was = backup(first[0]), now = backup(twice[0]);
            EXPECT_EQ(now.size(), was.size());
            for (std::size_t f = 0; f < first.size(); ++f) EXPECT_EQ(twice[f], first[f]) << "file " << f;
            EXPECT_EQ(sbValue("SELECT Tran_IdNo FROM SB_Tran WHERE SB_IdNo = 1 AND Tran_Type = 11"), credit);
            continue;
        }
        for (std::size_t f = 0; f < once.size(); ++f) {
            EXPECT_EQ(twice[f], once[f]) << "file " << f << "\nbefore only:\n"
                                         << missingFrom(once[f], twice[f]) << "after only:\n"
                                         << missingFrom(twice[f], once[f]);
        }
        EXPECT_EQ(sbValue("SELECT Tran_IdNo FROM SB_Tran WHERE SB_IdNo = 1 AND Tran_Type = 11"), credit);
    }
}

// File > Rewriting with No to recalculating PPF interest, on 03/01/2027:
// a running account's maturity goes to the 31 March closing its year; a
// closed account's Mat_Date is the day it was paid out and stays, with the
// amount paid. Account 2 was passed 21/07/2006 and closed at maturity on
// 13/04/2022, its ledger as the closure left it: every year up to 2021-22
// credited, the closure year 2022-23 open with nothing of its own.
class RewritePPFMaturityTest : public RewriteTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2027, 1, 3, 10, 0, 0)};

    void SetUp() override {
        RewriteTest::SetUp();
        if (HasFatalFailure()) return;
        data::rates::addRatesSourceRows(
            gdbRates, data::rates::readRatesSource(std::string(KD_UPKEEP_SHIPPED_RATES) + "/PPFIntCommRates.csv"));
        account(1, "21/07/2015", "15/06/2030", 1, "0.00");
        deposit(10, 1, "05/08/2015", "1000");
        year(1, 2015);
        account(2, "21/07/2006", "13/04/2022", 3, "2141.82");
        deposit(20, 2, "01/08/2006", "1000");
        deposit(21, 2, "10/03/2022", "500");
        for (int y = 2006; y <= 2022; ++y) year(2, y);
    }
    static void account(int id, const char* pass, const char* mat, int status, const char* matAmt) {
        pos("INSERT INTO PPF_Main (PPF_IdNo, Indv_Idno, Agnt_Sno, Pass_Date, Open_Date, Mat_Date, Acnt_Status, "
            "Tot_Amt, Open_Amt, Mat_Amt, Non_IntBarBal) VALUES (?, 5, 1, ?, ?, ?, ?, 0, 0, ?, 0)",
            {id, dmy(pass), dmy(pass), dmy(mat), status, rs(matAmt)});
    }
    static void deposit(int tranId, int id, const char* date, const char* amount) {
        pos("INSERT INTO PPF_Tran (Tran_Idno, PPF_Idno, Tran_Date, Tran_Type, Tran_Amt, Edit_Amt, ReCal_Int, "
            "Mach_Gen, IsDisHonoured, Depo_By) VALUES (?, ?, ?, 1, ?, 0, 0, 0, 0, 2)",
            {tranId, id, dmy(date), rs(amount)});
    }
    static void year(int id, int from) {
        pos("INSERT INTO PPF_FinYr (PPF_Idno, FinYearB, FinYearE, Open_Bal, Depo_Amt, Depo_Cnt, Depo_Int, "
            "Int_Ded, Close_Bal, Is_ForzenCB, Wdrl_Amt, Loan_Avail, Loan_Repay, Misc_TDr, Misc_TCr) "
            "VALUES (?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)",
            {id, dao::Date::fromYmd(from, 4, 1), dao::Date::fromYmd(from + 1, 3, 31)});
    }
    static std::string matDate(int id) {
        return value(gdbPos, "SELECT Mat_Date FROM PPF_Main WHERE PPF_IdNo = ?", {id}).toDate().toDmy();
    }
};

TEST_F(RewritePPFMaturityTest, AClosedAccountKeepsItsClosingDayARunningOneMaturesOnThe31stOfMarch) {
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass == 1 ? "first run" : "second run");
        const RewriteResult r = run(false);
        ASSERT_TRUE(r.done) << r.failedStep << ": " << r.error;
        EXPECT_EQ(matDate(1), "31/03/2031");
        EXPECT_EQ(matDate(2), "13/04/2022");
        EXPECT_EQ(value(gdbPos, "SELECT Acnt_Status FROM PPF_Main WHERE PPF_IdNo = 2").toLong(), 3);
        EXPECT_EQ(value(gdbPos, "SELECT Mat_Amt FROM PPF_Main WHERE PPF_IdNo = 2").toCurrency(), rs("2141.82"));
        // The closure year held no activity of the account's: the trim takes
        // it; the last year paid for stays, credited on its 31 March.
        EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM PPF_FinYr WHERE PPF_IdNo = 2"), 16);
        EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM PPF_FinYr WHERE PPF_IdNo = 2 AND FinYearB = ?",
                        {dmy("01/04/2021")}),
                  1);
        EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM PPF_Tran WHERE PPF_Idno = 2 AND Tran_Type = 11 AND Tran_Date = ?",
                        {dmy("31/03/2022")}),
                  1);
    }
}

}  // namespace
}  // namespace kd::upkeep::testing
