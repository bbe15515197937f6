// The import run: a dry run that changes nothing, the real run whole or not
// at all, a second run that adds nothing, a source without one of its
// tables refused before anything is written, and the copy taken first.

#include "imp_acct_fixture.h"

#include <upkeep/import_run.h>

#include <widgets/messages.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace kd::upkeep::testing {
namespace {

// A source that fails when a table is read for the n-th time.
class ImpFailingSource final : public jet::Source {
public:
    ImpFailingSource(const jet::Source& inner, std::string table, int nth)
        : inner_(inner), table_(std::move(table)), nth_(nth)
    {
    }
    std::vector<std::string> tableNames() const override { return inner_.tableNames(); }
    jet::Table readTable(const std::string& name) const override
    {
        if (name == table_ && ++reads_ == nth_) throw jet::SourceError("Table " + name + " cannot be read");
        return inner_.readTable(name);
    }

private:
    const jet::Source& inner_;
    std::string table_;
    int nth_;
    mutable int reads_ = 0;
};

class ImpRun : public ImpAcctTest {
protected:
    void SetUp() override
    {
        ImpAcctTest::SetUp();
        if (HasFatalFailure()) return;
        addRDRate("01/04/2004", 736.97);
        impRow(layout.customer, {{"Name1", "Kamla Bai"}, {"address", "7 Ring Road"}, {"POSTOFFICE", "Dadar"}});
        IaMisRow mis;
        mis.client = "Ram Lal";
        layout.mis = iaMisTable({mis});
        IaNkRow nk;
        nk.client = "Ram Lal";
        layout.nsckvp = iaNkTable({nk});
        IaRdRow rd;
        rd.client = "Ram Lal";
        layout.rdmast = iaRdTable({rd});
        IaTdRow td;
        td.client = "Sita Devi";
        layout.td = iaTdTable({td});
    }

    // Rows of every table the run writes, and the counters it draws from.
    std::map<std::string, long> state()
    {
        std::map<std::string, long> s;
        for (const char* t : {"FAMILY", "INDIVIDUAL"})
            s[t] = count(gdbAgent, std::string("SELECT Count(*) FROM ") + t);
        s["BranchMaster"] = count(gdbCommon, "SELECT Count(*) FROM BranchMaster");
        s["LAN_CTRL"] = count(gdbCommon, "SELECT Sum(Next_ID) FROM LAN_CTRL");
        for (const char* t : {"MIS_Main", "NscKvpTransaction", "RD_Main", "RD_Tran", "FD_Main"})
            s[t] = count(gdbPos, std::string("SELECT Count(*) FROM ") + t);
        return s;
    }
    static long imported(const ImportRunResult& r, const std::string& step)
    {
        for (const ImportReport& x : r.reports)
            if (x.step == step) return x.imported;
        return -1;
    }

    ImpSourceLayout layout;
};

TEST_F(ImpRun, DryRunCountsAndChangesNothing)
{
    const auto before = state();
    std::vector<std::pair<int, std::string>> seen;
    const ImportRunResult r =
        RunImport(layout.source(), files, true, [&](int n, const std::string& s) { seen.emplace_back(n, s); });
    ASSERT_TRUE(r.completed) << r.failure;
    ASSERT_EQ(r.reports.size(), 7u);
    EXPECT_EQ(imported(r, "Family"), 5);
    EXPECT_EQ(imported(r, "Individual"), 5);
    EXPECT_EQ(imported(r, "Branch Master"), 1);  // Dadar; Civil Lines is there
    EXPECT_EQ(imported(r, "MIS"), 1);
    EXPECT_EQ(imported(r, "NSC/KVP"), 1);
    EXPECT_EQ(imported(r, "RD"), 1);
    EXPECT_EQ(imported(r, "FD"), 1);
    EXPECT_EQ(state(), before);
    ASSERT_EQ(seen.size(), 14u);
    EXPECT_EQ(seen.front(), std::make_pair(0, std::string(" Importing Family Table in Process..plz wait..")));
    EXPECT_EQ(seen.back(), std::make_pair(7, std::string(" FD Table Complete")));
    const std::vector<std::string> lines = importSummary(r, true);
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[0], "Family: 5 to import");
    EXPECT_EQ(lines[2], "Branch Master: 1 to import");
}

TEST_F(ImpRun, RealRunKeepsAllAndASecondAddsNothing)
{
    const ImportRunResult first = RunImport(layout.source(), files, false);
    ASSERT_TRUE(first.completed) << first.failure;
    EXPECT_EQ(count(gdbAgent, "SELECT Count(*) FROM FAMILY"), 6);
    EXPECT_EQ(count(gdbPos, "SELECT Count(*) FROM MIS_Main"), 1);
    EXPECT_EQ(count(gdbPos, "SELECT Count(*) FROM FD_Main"), 1);
    // The MIS account belongs to the client its own row made.
    EXPECT_EQ(text(gdbAgent, "SELECT Indv_Name FROM INDIVIDUAL WHERE Indv_Sno = ?",
                   {static_cast<int>(count(gdbPos, "SELECT Indv_Sno FROM MIS_Main"))}),
              "Ram Lal");
    EXPECT_EQ(importSummary(first, false)[0], "Family: 5 imported");

    const auto after = state();
    const ImportRunResult second = RunImport(layout.source(), files, false);
    ASSERT_TRUE(second.completed) << second.failure;
    for (const ImportReport& rep : second.reports) EXPECT_EQ(rep.imported, 0) << rep.step;
    EXPECT_EQ(second.reports[0].skipped, 5);
    EXPECT_EQ(state(), after);
}

TEST_F(ImpRun, AFailureMidwayLeavesTheFilesAsTheyWere)
{
    const auto before = state();
    const jet::MemorySource whole = layout.source();
    // RDMAST is read by the families and again by the RD step, the sixth:
    // families, clients, branches, MIS and NSC/KVP are written by then.
    const ImpFailingSource failing(whole, "RDMAST", 2);
    const ImportRunResult r = RunImport(failing, files, false);
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(r.reports.size(), 5u);
    EXPECT_EQ(r.failure, "RD Table Complete: Table RDMAST cannot be read");
    EXPECT_EQ(state(), before);
    EXPECT_FALSE(files.ws.inTransaction());
}

TEST_F(ImpRun, SourceWithoutOneOfItsTablesRefusedByName)
{
    const auto before = state();
    for (const char* missing : {"POSTOFFICE", "PPF", "TD"}) {
        jet::MemorySource partial;
        for (const std::string& t : importSourceTables())
            if (t != missing) partial.add(layout.source().readTable(t));
        const ImportRunResult r = RunImport(partial, files, false);
        EXPECT_FALSE(r.completed);
        EXPECT_TRUE(r.reports.empty());
        EXPECT_EQ(r.failure, std::string("The file has no table ") + missing);
    }
    EXPECT_EQ(state(), before);
}

TEST_F(ImpRun, MissingCountersRefusedBeforeTheTransaction)
{
    gdbCommon.execute("DELETE FROM LAN_CTRL WHERE Agnt_Agrp = 1 AND Tabl_Code = 6");
    const auto before = state();
    widgets::ScriptedAnswers answers;
    const ImportRunResult r = RunImport(layout.source(), files, true);
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(r.failure, "The agency has no next numbers for its families and clients.");
    EXPECT_EQ(answers.count(), 0u);  // the draw's own box would come inside the transaction
    EXPECT_EQ(state(), before);
}

TEST_F(ImpRun, RefusedInsideAnotherTransaction)
{
    files.ws.beginTrans();
    const ImportRunResult r = RunImport(layout.source(), files, false);
    files.ws.rollback();
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(r.failure, "The import cannot run inside another transaction.");
}

TEST_F(ImpRun, CopyOfTheThreeFilesTakenFirst)
{
    const std::string folder = CopyImportFiles(files, gsDataFolder);
    EXPECT_EQ(std::filesystem::path(folder).filename(), "Import copy 2026-12-17 10-00-00");
    for (const char* f : {"Common.QDW", "AGENT01.QDW", "POS01.QDW"})
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder) / f)) << f;
    // A second copy in the same second goes beside it.
    const std::string again = CopyImportFiles(files, gsDataFolder);
    EXPECT_NE(again, folder);
    dao::Workspace other = dao::Engine::instance().createWorkspace();
    dao::Database copy = other.openDatabase(folder + "/AGENT01.QDW");
    EXPECT_EQ(count(copy, "SELECT Count(*) FROM FAMILY"), 1);
    copy.close();
}

}  // namespace
}  // namespace kd::upkeep::testing
