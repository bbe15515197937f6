// The agency ladder's driver and the agency check: rows run in order, each
// step in its own transaction, a failure rolled back with nothing stamped,
// and the owner's and its group's rows stamped once every step committed.
#include "check_fixture.h"

#include <upgrade/driver.h>

#include <kd/data/tables.h>

#include <kd/data/holder_marks.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace kd::upgrade::testing {
namespace {

// Every step the ladders call stands in as a no-op, so that the driver's
// order and transactions are what is tested; a test puts its own in front.
UpgradeOptions drvNoOps() {
    UpgradeOptions o;
    static std::vector<std::string> names = everyLadderStep();
    for (const std::string& n : names) o.extraSteps.push_back({n.c_str(), [](StepFiles&) {}});
    return o;
}

void drvPutFirst(UpgradeOptions& o, const char* name, StepRun run) {
    o.extraSteps.insert(o.extraSteps.begin(), NamedStep{name, run});
}

class UpgradeDriver : public UpgradeFilesTest {
protected:
    void SetUp() override {
        UpgradeFilesTest::SetUp();
        if (HasFatalFailure()) return;
        makeAgencyFiles();
        gdbPos.execute("CREATE TABLE KdMark (Step TEXT)", dao::opt::FailOnError);
    }
    static long drvMarks() { return count(gdbPos, "SELECT COUNT(*) FROM KdMark"); }
};

TEST_F(UpgradeDriver, AnOldStampRunsEveryRowFromItsVersionInOrder) {
    addAgent(3, 2, stampOf(1, 0, 41));
    bool structural = false;
    const LadderRun run = UpgradeAgencyDb(agencyFiles(3, 3), stampOf(1, 0, 41), structural, drvNoOps());
    ASSERT_TRUE(run.ok) << run.failure.what;
    std::vector<int> expected;
    for (int i = 1; i <= 59; ++i) expected.push_back(i);
    // a new scheme file has RDAdvChq and Receipt: rows 47 and 53 stand aside
    expected.erase(std::find(expected.begin(), expected.end(), 53));
    expected.erase(std::find(expected.begin(), expected.end(), 47));
    expected.push_back(62);
    EXPECT_EQ(run.rowsRun, expected);
    EXPECT_TRUE(structural);
    // the steps of a row in the order written: row 7, then row 8
    const auto at = std::find(run.stepsRun.begin(), run.stepsRun.end(), "modLic_Conv.ConvertChildTable");
    ASSERT_NE(at, run.stepsRun.end());
    EXPECT_EQ(*(at + 1), "modLic_Conv.ConvertIndvPaddTable");
    EXPECT_EQ(*(at + 2), "DBCreate.ConvertRdMainTable");
}

TEST_F(UpgradeDriver, AFailureMidLadderKeepsNothingOfItsStepAndNoStamp) {
    addAgent(3, 2, stampOf(1, 0, 41));
    UpgradeOptions o = drvNoOps();
    drvPutFirst(o, "DBCreate.ResetCashFlow", [](StepFiles& f) {
        f.pos.execute("INSERT INTO KdMark VALUES ('row 21')", dao::opt::FailOnError);
    });
    drvPutFirst(o, "DBCreate.AddCommBrncSno", [](StepFiles& f) {
        f.pos.execute("INSERT INTO KdMark VALUES ('row 23')", dao::opt::FailOnError);
        f.agent.execute("UPDATE INDIVIDUAL SET Indv_Name = 'half done'", dao::opt::FailOnError);
        f.common.execute("UPDATE AGENT SET Agnt_Name = 'half done'", dao::opt::FailOnError);
        throw StepError("Comm_Smry has no Brnc_Sno to fill");
    });
    const AgencyCheck c = CheckAgencyDbVersion(agencyFiles(3, 3), o);
    EXPECT_FALSE(c.ok);
    EXPECT_EQ(c.failure.step, "DBCreate.AddCommBrncSno");
    EXPECT_EQ(c.failure.file, "POS02.QDW");
    EXPECT_EQ(c.failure.what, "Comm_Smry has no Brnc_Sno to fill");
    EXPECT_NE(c.failure.message().find("DBCreate.AddCommBrncSno failed on POS02.QDW"), std::string::npos);
    // the rows after it did not run
    EXPECT_EQ(c.ladder.rowsRun.back(), 23);
    // the step before it committed; the failed one left nothing in any file
    EXPECT_EQ(drvMarks(), 1);
    EXPECT_EQ(count(gdbAgent, "SELECT COUNT(*) FROM INDIVIDUAL WHERE Indv_Name = 'half done'"), 0);
    EXPECT_EQ(count(gdbCommon, "SELECT COUNT(*) FROM AGENT WHERE Agnt_Name = 'half done'"), 0);
    EXPECT_EQ(stampOfRow(3), stampOf(1, 0, 41));
    const auto log = errLogLines();
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("Comm_Smry has no Brnc_Sno to fill : DBCreate.AddCommBrncSno : POS02.QDW"),
              std::string::npos)
        << log.back();

    // the next opening runs the ladder again from the same stamp, and stamps
    UpgradeOptions next = drvNoOps();
    drvPutFirst(next, "DBCreate.ResetCashFlow", [](StepFiles& f) {
        f.pos.execute("INSERT INTO KdMark VALUES ('row 21')", dao::opt::FailOnError);
    });
    const AgencyCheck again = CheckAgencyDbVersion(agencyFiles(3, 3), next);
    EXPECT_TRUE(again.ok) << again.failure.what;
    EXPECT_EQ(drvMarks(), 2);
    EXPECT_EQ(stampOfRow(3), stampOf(1, 1, 70));
}

TEST_F(UpgradeDriver, AStepThisBuildLacksFailsTheOpeningWithItsName) {
    addAgent(3, 2, stampOf(1, 0, 41));
    UpgradeOptions o = drvNoOps();
    o.extraSteps.erase(
        std::remove_if(o.extraSteps.begin(), o.extraSteps.end(),
                       [](const NamedStep& s) { return std::string(s.name) == "DBCreate.ResetCashFlow"; }),
        o.extraSteps.end());
    o.extraSteps.push_back({"DBCreate.ResetCashFlow", nullptr});  // as if this program lacked it
    const AgencyCheck c = CheckAgencyDbVersion(agencyFiles(3, 3), o);
    EXPECT_FALSE(c.ok);
    EXPECT_EQ(c.failure.step, "DBCreate.ResetCashFlow");
    EXPECT_EQ(c.failure.what, "the step is not part of this program");
    EXPECT_EQ(stampOfRow(3), stampOf(1, 0, 41));
}

TEST_F(UpgradeDriver, TheOwnerAndItsGroupAreStampedAndOtherGroupsKeepTheirs) {
    addAgent(3, 2, stampOf(1, 0, 150));  // the group: its files are 02
    addAgent(4, 3, stampOf(1, 0, 150));  // members
    addAgent(5, 3, Stamp{});
    addAgent(6, 7, stampOf(1, 0, 150));  // another group's member
    const AgencyCheck c = CheckAgencyDbVersion(agencyFiles(4, 3), drvNoOps());
    ASSERT_TRUE(c.ok) << c.failure.what;
    EXPECT_EQ(c.stored, stampOf(1, 0, 150));
    EXPECT_EQ(c.ladder.rowsRun, (std::vector<int>{56, 57, 58, 59, 62}));
    EXPECT_EQ(c.stampedRows, (std::vector<long>{3, 4, 5}));
    for (int sno : {3, 4, 5}) EXPECT_EQ(stampOfRow(sno), stampOf(1, 1, 70)) << sno;
    EXPECT_EQ(stampOfRow(6), stampOf(1, 0, 150));
}

TEST_F(UpgradeDriver, ACurrentOwnerWithoutStructuralRowsWritesNothing) {
    addAgent(3, 2, stampOf(1, 1, 70));
    addAgent(4, 3, stampOf(1, 0, 100));
    const AgencyCheck c = CheckAgencyDbVersion(agencyFiles(3, 3), drvNoOps());
    ASSERT_TRUE(c.ok);
    EXPECT_TRUE(c.stampedRows.empty());
    EXPECT_EQ(stampOfRow(4), stampOf(1, 0, 100));

    // a member opened with a Null stamp runs structural rows: the group is stamped
    setStamp(4, Stamp{});
    const AgencyCheck m = CheckAgencyDbVersion(agencyFiles(4, 3), drvNoOps());
    ASSERT_TRUE(m.ok);
    EXPECT_TRUE(m.ladder.structural);
    EXPECT_EQ(m.stampedRows, (std::vector<long>{3, 4}));
    EXPECT_EQ(stampOfRow(4), stampOf(1, 1, 70));
}

TEST_F(UpgradeDriver, AMissingOwnerRowStampsNothingAndSaysSo) {
    addAgent(4, 9, stampOf(1, 0, 150));
    const AgencyCheck c = CheckAgencyDbVersion(agencyFiles(4, 9), drvNoOps());
    EXPECT_FALSE(c.ok);
    EXPECT_TRUE(c.ownerMissing);
    EXPECT_EQ(c.failure.what, "Error Main_Agnt not found");
    // the steps ran; nothing was stamped
    EXPECT_EQ(c.ladder.rowsRun, (std::vector<int>{56, 57, 58, 59, 62}));
    EXPECT_EQ(stampOfRow(4), stampOf(1, 0, 150));
}

TEST_F(UpgradeDriver, ThisProgramsOwnFilesOf0_1_0SkipTheOlderProgramsRows) {
    addAgent(3, 2, stampOf(0, 1, 0));
    bool structural = false;
    dao::Database agent = gdbAgent, pos = gdbPos;
    gdbPos.execute("DROP TABLE KdMark");
    ASSERT_TRUE(agencyFilesMatch(agent, pos));
    EXPECT_EQ(UpgradeAgencyDb(agencyFiles(3, 3), stampOf(0, 1, 0), structural, drvNoOps()).rowsRun,
              (std::vector<int>{62}));
    const AgencyCheck c = CheckAgencyDbVersion(agencyFiles(3, 3), drvNoOps());
    EXPECT_TRUE(c.ok);
    EXPECT_EQ(c.stampedRows, (std::vector<long>{3}));
    EXPECT_EQ(stampOfRow(3), stampOf(1, 1, 70));
}

// The program's own services the rows call, on real files: a new agency's
// first opening gets TEMPADD in its scheme file, and a second opening
// changes nothing more.
TEST_F(UpgradeDriver, TheProgramsOwnStepsRunTwiceLeaveWhatOnceLeaves) {
    addAgent(3, 2, stampOf(1, 1, 70));
    UpgradeOptions o;
    ASSERT_FALSE(gdbPos.hasTable("TEMPADD"));
    const AgencyCheck first = CheckAgencyDbVersion(agencyFiles(3, 3), o);
    ASSERT_TRUE(first.ok) << first.failure.step << ": " << first.failure.what;
    EXPECT_EQ(first.ladder.rowsRun, (std::vector<int>{59, 62}));
    ASSERT_TRUE(gdbPos.hasTable("TEMPADD"));
    EXPECT_TRUE(gdbPos.tableDef("TEMPADD").hasField("Flag"));
    const AgencyCheck second = CheckAgencyDbVersion(agencyFiles(3, 3), o);
    ASSERT_TRUE(second.ok);
    EXPECT_EQ(second.ladder.rowsRun, (std::vector<int>{62}));
}

// A scheme file of an older release: the program's own row gives its RD
// accounts the mark the lists of every account key their kept set by.
TEST_F(UpgradeDriver, AnOlderSchemeFileGetsItsAccountsClientMarkFromTheOwnRow) {
    addAgent(3, 2, stampOf(1, 1, 70));
    ASSERT_TRUE(gdbPos.hasTable("RD_Main"));
    for (const char* t : {"_kd_hm_RD_Main_ins", "_kd_hm_RD_Main_del", "_kd_hm_RD_Main_upd"})
        gdbPos.execute(std::string("DROP TRIGGER IF EXISTS ") + t, dao::opt::FailOnError);
    ASSERT_EQ(data::holderMark(gdbPos, gdbPos.name(), "RD_Main"), std::nullopt);
    const AgencyCheck c = CheckAgencyDbVersion(agencyFiles(3, 3), UpgradeOptions{});
    ASSERT_TRUE(c.ok) << c.failure.step << ": " << c.failure.what;
    const std::optional<long long> mark = data::holderMark(gdbPos, gdbPos.name(), "RD_Main");
    ASSERT_TRUE(mark.has_value());
    gdbPos.execute("INSERT INTO RD_Main (RD_IdNo, Indv_Sno) VALUES (1, 7)", dao::opt::FailOnError);
    const std::optional<long long> moved = data::holderMark(gdbPos, gdbPos.name(), "RD_Main");
    ASSERT_TRUE(moved.has_value());
    EXPECT_NE(*moved, *mark);
}

// The indexes the due lists and the cash flow's month read through, which an
// older release's scheme file lacks, come from the opening's own row too.
TEST_F(UpgradeDriver, AnOlderSchemeFileGetsTheIndexesTheWindowsReadThrough) {
    addAgent(3, 2, stampOf(1, 1, 70));
    const std::pair<const char*, const char*> older[] = {
        {"RD_Tran", "O_RD_TRAN_DUE"}, {"RD_Tran", "O_RD_TRAN_DATE"}, {"RD_Tran", "O_RD_TRAN_DEPOBY"},
        {"RD_Tran", "O_RD_TRAN_FORMGRP"}, {"RD_Tran", "O_RD_TRAN_CHQNO"}, {"Cash_Flow", "O_CASH_FLOW_AGNT_DATE"},
        {"Comm_Recv", "O_COMM_SCHM_TRANID"}, {"RD_Main", "O_RD_IDNO_ACNT"},
        {"PPF_Tran", "O_PPF_TRAN_DATE"}};
    for (const auto& [table, index] : older) {
        dao::TableDef td = gdbPos.tableDef(table);
        ASSERT_TRUE(td.hasIndex(index)) << index;
        td.deleteIndex(index);
    }
    const AgencyCheck c = CheckAgencyDbVersion(agencyFiles(3, 3), UpgradeOptions{});
    ASSERT_TRUE(c.ok) << c.failure.step << ": " << c.failure.what;
    for (const auto& [table, index] : older) EXPECT_TRUE(gdbPos.tableDef(table).hasIndex(index)) << index;
}

struct BuiltinCase {
    const char* step;
    const char* table;  // made in the scheme file when missing
};

TEST_F(UpgradeDriver, ATableTheRowsMakeIsMadeOnceAndKeptWithItsRows) {
    const BuiltinCase cases[] = {
        {"DBCreate.CreateTblCash_Flow", "Cash_Flow"},
        {"modLic_Conv.CreateTblFD_Main", "FD_Main"},
        {"DBCreate.CreateTblSB_Quarter", "SB_Quarter"},
        {"modLic_Conv.CreateTblRDAdvChq", "RDAdvChq"},
        {"DBCreate.CreateTblRD_Aslass_Grp(True)", "RD_Aslass_Grp"},
    };
    StepFiles f{ws(), gdbCommon, gdbAgent, gdbPos, 3, {}};
    for (const BuiltinCase& c : cases) {
        const StepRun run = resolveStep(c.step);
        ASSERT_NE(run, nullptr) << c.step;
        // present with a row: left as it is
        const long rows = count(gdbPos, std::string("SELECT COUNT(*) FROM ") + c.table);
        gdbPos.execute(std::string("INSERT INTO ") + c.table + " DEFAULT VALUES");
        run(f);
        EXPECT_EQ(count(gdbPos, std::string("SELECT COUNT(*) FROM ") + c.table), rows + 1) << c.step;
        // missing: made as described, fields and indexes
        gdbPos.execute(std::string("DROP TABLE ") + c.table);
        run(f);
        ASSERT_TRUE(gdbPos.hasTable(c.table)) << c.step;
        EXPECT_EQ(count(gdbPos, std::string("SELECT COUNT(*) FROM ") + c.table), 0) << c.step;
        const data::TableDesc* desc = data::tables::find(c.table);
        ASSERT_NE(desc, nullptr);
        EXPECT_TRUE(dao::checkTable(gdbPos, *desc).matches()) << c.step;
    }
}

TEST_F(UpgradeDriver, TheFamilyReindexAddsOnlyTheMissingIndexes) {
    dao::TableDef before = gdbAgent.tableDef("FAMILY");
    ASSERT_TRUE(before.hasIndex("O_FMLY_NAME"));
    before.deleteIndex("O_FMLY_NAME");
    const std::size_t others = gdbAgent.tableDef("FAMILY").indexes().size();
    StepFiles f{ws(), gdbCommon, gdbAgent, gdbPos, 3, {}};
    resolveStep("modLic2Indx.ReindexFamily")(f);
    dao::TableDef after = gdbAgent.tableDef("FAMILY");
    EXPECT_TRUE(after.hasIndex("O_FMLY_NAME"));
    EXPECT_EQ(after.indexes().size(), others + 1);
    resolveStep("modLic2Indx.ReindexFamily")(f);
    EXPECT_EQ(gdbAgent.tableDef("FAMILY").indexes().size(), others + 1);
}

// Row 56 hands the files to the rebuild of another package; without it the
// step is skipped with a log line.
struct DrvRebuildSeen final : PPFYearRebuild {
    long owner = 0;
    void rebuildPPFYears(StepFiles& files) override { owner = files.ownerAgntSno; }
};

TEST_F(UpgradeDriver, RowFiftySixGoesThroughThePPFRebuildHook) {
    StepFiles f{ws(), gdbCommon, gdbAgent, gdbPos, 3, {}};
    const StepRun run = resolveStep("modLic_Conv.RebuildPPFYears");
    ASSERT_NE(run, nullptr);
    auto seen = std::make_shared<DrvRebuildSeen>();
    auto* before = hooks().rebuildPPFYears.get();
    if (!before) {
        run(f);
        EXPECT_NE(errLogLines().back().find("modLic_Conv.RebuildPPFYears : skipped"), std::string::npos);
    }
    hooks().rebuildPPFYears.provide(seen);
    run(f);
    EXPECT_EQ(seen->owner, 3);
    hooks().rebuildPPFYears.clear();
}

}  // namespace
}  // namespace kd::upgrade::testing

namespace kd::upgrade::testing {
namespace {

// Another user writing the scheme file: the step's transaction is begun
// again a few times, then the opening fails with the lock named; once the
// other user is done, the next opening goes through.
TEST_F(UpgradeDriver, ALockHeldElsewhereIsWaitedOutThenReported) {
    addAgent(3, 2, stampOf(1, 0, 150));
    const int timeout = dao::Engine::instance().lockTimeout();
    dao::Engine::instance().setLockTimeout(20);
    dao::Workspace other = dao::Engine::instance().createWorkspace();
    dao::Database otherPos = other.openDatabase(gsDataFolder + "/POS02.QDW");
    other.beginTrans({otherPos});
    otherPos.execute("INSERT INTO KdMark VALUES ('other user')", dao::opt::FailOnError);

    UpgradeOptions o = drvNoOps();
    o.lockRetries = 2;
    const AgencyCheck held = CheckAgencyDbVersion(agencyFiles(3, 3), o);
    other.rollback();
    otherPos.close();
    dao::Engine::instance().setLockTimeout(timeout);
    EXPECT_FALSE(held.ok);
    EXPECT_EQ(held.failure.step, "modLic_Conv.RebuildPPFYears");
    EXPECT_FALSE(held.failure.what.empty());
    EXPECT_EQ(errLogLines().back().rfind("\"3260 : ", 0), 0u) << errLogLines().back();
    EXPECT_EQ(stampOfRow(3), stampOf(1, 0, 150));

    const AgencyCheck free = CheckAgencyDbVersion(agencyFiles(3, 3), o);
    EXPECT_TRUE(free.ok) << free.failure.what;
    EXPECT_EQ(stampOfRow(3), stampOf(1, 1, 70));
}

}  // namespace
}  // namespace kd::upgrade::testing
