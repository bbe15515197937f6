// The common file's check at start: refusal of a newer file before anything
// is changed, the version rows a stamp calls for, the stamp written after
// every step committed, and a failed step rolled back and left unstamped.
#include "check_fixture.h"

#include <upgrade/driver.h>

#include <gtest/gtest.h>

namespace kd::upgrade::testing {
namespace {

// Drives CheckCommonDbVersion against the scratch common file: a test writes a stamp into AGENT
// row 1, runs the check with the options from ccOptions, then compares the verdict, the version
// rows run and the stamp now in the file. The progress callback in those options appends step
// names to the one static list returned here, which is how their order is seen. ccOptions also
// empties that list, so a test has to read it before asking for options again.
std::vector<std::string>& ccCalls() {
    static std::vector<std::string> c;
    return c;
}

// The common-file steps of another package stand in as no-ops here; the
// check's order and its stamp are what is tested.
UpgradeOptions ccOptions() {
    UpgradeOptions o;
    for (const char* name : {kConvertAgentTable, kConvertBranchTable, kReindexAgent, kUpgradeGeneHelpFields,
                             kConvertGeneHelpTable, "DBCreate.CreateTblBank_Mast",
                             "DBCreate.AddAgentMasterFdMisFields", "ComnConvZenw.UpgradeCommonTables"})
        o.extraSteps.push_back({name, [](StepFiles&) {}});
    o.progress = [](const std::string& step) { ccCalls().push_back(step); };
    ccCalls().clear();
    return o;
}

class UpgradeCommonCheck : public UpgradeFilesTest {};

TEST_F(UpgradeCommonCheck, ANewerFileIsRefusedUntouched) {
    // Each stamp is above 1.1.70 in a different part. 1.2.0 and 2.0.0 have a revision below 70, so
    // a check that looked at the revision alone would let them through.
    for (const Stamp& s : {stampOf(1, 1, 71), stampOf(1, 2, 0), stampOf(2, 0, 0)}) {
        setStamp(1, s);
        // an AGENT layout the check would otherwise repair
        if (gdbCommon.tableDef("AGENT").hasIndex("O_AGNT_NAME"))
            gdbCommon.tableDef("AGENT").deleteIndex("O_AGNT_NAME");
        const CommonCheck c = CheckCommonDbVersion(gdbCommon, ccOptions());
        EXPECT_EQ(c.verdict, CommonVerdict::Refused) << stampText(s);
        EXPECT_EQ(c.refusal, "Trying to run Older Version  Use version " + stampText(s));
        EXPECT_TRUE(ccCalls().empty()) << "a step ran on a refused file";
        EXPECT_FALSE(gdbCommon.tableDef("AGENT").hasIndex("O_AGNT_NAME"));
        EXPECT_FALSE(c.stamped);
        EXPECT_EQ(stampOfRow(1), s);
    }
}

struct CommonCase {
    Stamp stored;
    std::vector<int> rows;
    bool stamped;
};

TEST_F(UpgradeCommonCheck, AnOlderFileRunsItsRowsAndIsStamped) {
    // The rows are not simply cumulative: 1.0.200 calls for none and is only stamped, while the
    // later 1.1.10 calls for 4 and 5. A null revision after 1.1 gives the same rows as 1.1.10, and
    // a stamp with every part null the same as 0.0.0. Only the file already at 1.1.70 gets no new
    // stamp.
    const CommonCase cases[] = {
        {stampOf(1, 1, 70), {}, false},
        {stampOf(1, 0, 200), {}, true},
        {stampOf(0, 0, 0), {1, 2, 3, 4, 5}, true},
        {stampOf(1, 1, 10), {4, 5}, true},
        {Stamp{std::int16_t{1}, std::int16_t{1}, std::nullopt}, {4, 5}, true},
        {Stamp{}, {1, 2, 3, 4, 5}, true},
    };
    for (const CommonCase& c : cases) {
        setStamp(1, c.stored);
        const CommonCheck r = CheckCommonDbVersion(gdbCommon, ccOptions());
        EXPECT_EQ(r.verdict, CommonVerdict::Current) << stampText(c.stored) << ": " << r.failure.what;
        EXPECT_EQ(r.rowsRun, c.rows) << stampText(c.stored);
        EXPECT_EQ(r.stamped, c.stamped) << stampText(c.stored);
        EXPECT_EQ(stampOfRow(1), stampOf(1, 1, 70));
    }
}

TEST_F(UpgradeCommonCheck, TheRowsStepsRunAfterTheStepsOfEveryStartInTheirOrder) {
    setStamp(1, stampOf(0, 0, 0));
    CheckCommonDbVersion(gdbCommon, ccOptions());
    // The three steps of every start come first, then the five that rows 1 to 5 call for.
    // ConvertGeneHelpTable belongs to both parts and is expected twice, so a step must not be
    // skipped because it already ran in this check.
    EXPECT_EQ(ccCalls(), (std::vector<std::string>{
                             "modLic1Indx.ReindexAgent", "modLic_Conv.UpgradeGeneHelpFields",
                             "modLic_Conv.ConvertGeneHelpTable", "DBCreate.AddAgentMasterFdMisFields",
                             "ComnConvZenw.UpgradeCommonTables", "DBCreate.CreateTblBank_Mast",
                             "modLic_Conv.ConvertGeneHelpTable", "modLic_Conv.ConvertAgentTable"}));
}

TEST_F(UpgradeCommonCheck, ThisProgramsOwnFileOf0_1_0IsOnlyRestamped) {
    // The stamp 0.1.0 does not settle the matter: only a layout that matches the description
    // spares the file rows 4 and 5, so the match is a precondition here.
    ASSERT_TRUE(commonFileMatches(gdbCommon));
    setStamp(1, stampOf(0, 1, 0));
    const CommonCheck r = CheckCommonDbVersion(gdbCommon, ccOptions());
    EXPECT_EQ(r.verdict, CommonVerdict::Current);
    EXPECT_TRUE(r.rowsRun.empty());
    EXPECT_TRUE(r.stamped);
    EXPECT_EQ(stampOfRow(1), stampOf(1, 1, 70));

    // one whose tables are not as described gets the rows its stamp calls for
    gdbCommon.execute("DROP TABLE Bank_Mast");
    // The check above left 1.1.70, which calls for no rows, so the old stamp has to be put back
    // first.
    setStamp(1, stampOf(0, 1, 0));
    EXPECT_EQ(CheckCommonDbVersion(gdbCommon, ccOptions()).rowsRun, (std::vector<int>{4, 5}));
}

TEST_F(UpgradeCommonCheck, AFailedStepIsRolledBackLoggedAndLeavesTheStampForTheNextStart) {
    setStamp(1, stampOf(1, 0, 80));
    // The failing step goes in front of the no-op of the same name from ccOptions; the first entry
    // of a name is the one that runs.
    UpgradeOptions o = ccOptions();
    // the step writes, then fails: its write goes with it
    o.extraSteps.insert(o.extraSteps.begin(), NamedStep{"DBCreate.CreateTblBank_Mast", [](StepFiles& f) {
                                                            f.common.execute(
                                                                "UPDATE AGENT SET Agnt_Name = 'half done'",
                                                                dao::opt::FailOnError);
                                                            throw StepError("Bank_Mast could not be made");
                                                        }});
    const CommonCheck r = CheckCommonDbVersion(gdbCommon, o);
    EXPECT_EQ(r.verdict, CommonVerdict::Failed);
    EXPECT_EQ(r.failure.step, "DBCreate.CreateTblBank_Mast");
    EXPECT_EQ(r.failure.file, "Common.QDW");
    EXPECT_EQ(r.failure.what, "Bank_Mast could not be made");
    EXPECT_EQ(count(gdbCommon, "SELECT COUNT(*) FROM AGENT WHERE Agnt_Name = 'half done'"), 0);
    // With 1.0.80 still in place the next check finds row 3 due again. Had 1.1.70 been written
    // despite the failure, no later start would call for that row.
    EXPECT_EQ(stampOfRow(1), stampOf(1, 0, 80));
    const auto log = errLogLines();
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("Bank_Mast could not be made : DBCreate.CreateTblBank_Mast : Common.QDW"),
              std::string::npos)
        << log.back();
    // A step is announced before its outcome is known, so the failed one is listed too; as the
    // last entry it shows that nothing followed it.
    EXPECT_EQ(ccCalls().back(), "DBCreate.CreateTblBank_Mast");

    // the next start runs the row again, and stamps
    const CommonCheck again = CheckCommonDbVersion(gdbCommon, ccOptions());
    EXPECT_EQ(again.verdict, CommonVerdict::Current);
    EXPECT_EQ(again.rowsRun, (std::vector<int>{3}));
    EXPECT_EQ(stampOfRow(1), stampOf(1, 1, 70));
}

TEST_F(UpgradeCommonCheck, AStepThisBuildLacksFailsTheCheckWithoutEndingIt) {
    setStamp(1, stampOf(1, 0, 80));
    UpgradeOptions o = ccOptions();
    // The no-op for CreateTblBank_Mast must go, or it would stand in for the lacking step. The
    // three steps of every start are given back because they run before row 3 and one of them
    // would otherwise be the step that fails.
    o.extraSteps.clear();
    o.extraSteps.push_back({kReindexAgent, [](StepFiles&) {}});
    o.extraSteps.push_back({kUpgradeGeneHelpFields, [](StepFiles&) {}});
    o.extraSteps.push_back({kConvertGeneHelpTable, [](StepFiles&) {}});
    o.extraSteps.push_back({"DBCreate.CreateTblBank_Mast", nullptr});  // as if this program lacked it
    const CommonCheck r = CheckCommonDbVersion(gdbCommon, o);
    EXPECT_EQ(r.verdict, CommonVerdict::Failed);
    EXPECT_EQ(r.failure.step, "DBCreate.CreateTblBank_Mast");
    EXPECT_EQ(stampOfRow(1), stampOf(1, 0, 80));
    EXPECT_NE(errLogLines().back().find("DBCreate.CreateTblBank_Mast"), std::string::npos);
}

TEST_F(UpgradeCommonCheck, AMissingRowOneIsBroughtForwardAsTheOldestAndMadeAgain) {
    // Without this row there is no stamp to read and nowhere to write one, so the check has to
    // supply the row itself.
    gdbCommon.execute("DELETE FROM AGENT WHERE Agnt_Sno = 1");
    const CommonCheck r = CheckCommonDbVersion(gdbCommon, ccOptions());
    EXPECT_EQ(r.verdict, CommonVerdict::Current);
    EXPECT_EQ(r.rowsRun, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(r.stamped);
    EXPECT_EQ(stampOfRow(1), stampOf(1, 1, 70));
    EXPECT_EQ(value(gdbCommon, "SELECT Agnt_Name FROM AGENT WHERE Agnt_Sno = 1").toString(),
              "* ** New AGENT ** *");
}

}  // namespace
}  // namespace kd::upgrade::testing
