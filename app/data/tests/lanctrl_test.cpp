// The next-number table: numbers drawn by several processes, owner counters
// and the rebuild from the data.

#include "creation_fixture.h"
#include "service_doubles.h"

#include <kd/data/agency_file.h>
#include <kd/data/common_file.h>
#include <kd/data/current_agency.h>
#include <kd/data/lanctrl.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kd::data::testing {
namespace {

using namespace modDWLanCtrl;

class LanCtrlTest : public CreationTest {
protected:
    void SetUp() override {
        CreationTest::SetUp();
        gnDataAgntSno = 0;
        kd::data::userMessages().provide(std::make_shared<kd::test::FakeMessages>([this](const std::string& title, const std::string& text) {
            messages.push_back(title + "|" + text);
        }));
        createCommonFile(gsCommonFile);
        gdbCommon = ws().openDatabase(gsCommonFile);
    }
    void TearDown() override {
        kd::data::userMessages().clear();
        gnDataAgntSno = 0;
        CreationTest::TearDown();
    }

    std::int32_t counter(std::int16_t owner, int tabl, int flt = 0) {
        dao::Recordset rs = gdbCommon.openRecordset(
            "SELECT Next_ID FROM LAN_CTRL WHERE Agnt_Agrp = ? AND Tabl_Code = ? AND Flt_Code = ?",
            dao::RecordsetType::Snapshot, dao::opt::None, {owner, tabl, flt});
        const std::int32_t v = rs.eof() ? -1 : rs.value("Next_ID").toLong();
        rs.close();
        return v;
    }
    void setCounter(std::int16_t owner, int tabl, std::int32_t next) {
        gdbCommon.execute("UPDATE LAN_CTRL SET Next_ID = ? WHERE Agnt_Agrp = ? AND Tabl_Code = ?", dao::opt::None,
                          {next, owner, tabl});
    }
    void addOwner(int sno) {
        dao::Recordset rs = gdbCommon.openRecordset("AGENT", dao::RecordsetType::Table);
        ComnConvZenw::AddAgentRow(rs, sno, "Owner " + std::to_string(sno), 2, dao::Currency::fromWhole(1), 1);
        rs.close();
    }
    // An agency file holding the tables the rebuild reads.
    dao::Database makeAgencyFile(int sno) {
        dao::Database db = ws().createDatabase(gsDataFolder + "/AGENT" + AgntServ::GetAgencyNoText(sno) + ".QDW");
        modLic2Cret::CreateTblFAMILY(db);
        modLic2Cret::CreateTblINDIVIDUAL(db);
        modLic2Cret::CreateTblPROSP_CLIENT_DBF(db);
        modLic2Cret::CreateTblPOLICY(true, db);
        modLic2Cret::CreateTblCOMM_SUMR_DBF(db);
        modLic2Cret::CreateTblSUGST1_DBF(db, "SUGST1_DBF", false);
        return db;
    }
    static void addFamily(dao::Database& db, int sno) {
        dao::Recordset rs = db.openRecordset("FAMILY", dao::RecordsetType::Table);
        rs.addNew();
        rs.setValue("Fmly_Sno", sno);
        std::string name = "F";
        name += std::to_string(sno);
        rs.setValue("Fmly_Name", name);
        rs.update();
        rs.close();
    }
    static void addQuote(dao::Database& db, const std::string& quote) {
        dao::Recordset rs = db.openRecordset("SUGST1_DBF", dao::RecordsetType::Table);
        rs.addNew();
        rs.setValue("Quote_No", quote);
        rs.update();
        rs.close();
    }

    std::vector<std::string> messages;
};

TEST_F(LanCtrlTest, FreshFileHandsOutTheFirstNumbersOfEachCounter) {
    EXPECT_EQ(GetNextId(LanTablCode::Agent, 0, true), 3);
    EXPECT_EQ(GetNextId(LanTablCode::Agent, 0, true), 4);
    EXPECT_EQ(GetNextId(LanTablCode::Branch, 0, true), 2);

    // A code list continues above its highest code.
    dao::Recordset q = gdbCommon.openRecordset("SELECT Max(Help_Code) AS M FROM GENE_HELP WHERE Help_Type = 7",
                                               dao::RecordsetType::Snapshot);
    const std::int32_t maxTitle = q.value("M").toLong();
    q.close();
    EXPECT_EQ(GetNextId(LanTablCode::GeneHelp, 7, true), maxTitle + 1);

    // Without the increment the same number comes back and the counter stays.
    EXPECT_EQ(GetNextId(LanTablCode::Branch, 0, false), 3);
    EXPECT_EQ(GetNextId(LanTablCode::Branch, 0, false), 3);
    EXPECT_EQ(counter(0, 2), 3);
    EXPECT_TRUE(messages.empty());
}

TEST_F(LanCtrlTest, MissingCounterGivesZeroAndInvalidLanUpdate) {
    EXPECT_EQ(GetNextId(LanTablCode::GeneHelp, 250, true), 0);  // a list without entries
    gnDataAgntSno = 5;                                          // owner without rows yet
    EXPECT_EQ(GetNextId(LanTablCode::Family, 0, true), 0);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "KALVO DUNET|Invalid Lan Update");
}

// A counter that fails inside a caller's transaction (a form's save draws
// its number there) is told of only once that transaction has ended.
TEST_F(LanCtrlTest, ACounterFailureInsideATransactionIsToldAfterIt) {
    std::vector<bool> openWhenTold;
    kd::data::userMessages().provide(std::make_shared<kd::test::FakeMessages>([&](const std::string& title, const std::string& text) {
        messages.push_back(title + "|" + text);
        openWhenTold.push_back(dao::anyTransactionOpen());
    }));
    gnDataAgntSno = 5;  // owner without rows yet
    for (bool commit : {true, false}) {
        SCOPED_TRACE(commit ? "commit" : "rollback");
        messages.clear();
        ws().beginTrans();
        ws().beginTrans();
        EXPECT_EQ(GetNextId(LanTablCode::Family, 0, true), 0);
        ws().commitTrans();
        EXPECT_TRUE(messages.empty()) << "told while the transaction holds the file";
        if (commit)
            ws().commitTrans();
        else
            ws().rollback();
        EXPECT_EQ(messages, std::vector<std::string>{"KALVO DUNET|Invalid Lan Update"});
    }
    EXPECT_EQ(openWhenTold, (std::vector<bool>{false, false}));
}

TEST_F(LanCtrlTest, OwnerCountersAreSeparateAndResetAndDeletedPerOwner) {
    InitGroupLanRows(5);
    InitGroupLanRows(6);
    gnDataAgntSno = 5;
    EXPECT_EQ(GetNextId(LanTablCode::Family, 0, true), 2);
    EXPECT_EQ(GetNextId(LanTablCode::Family, 0, true), 3);
    EXPECT_EQ(GetNextId(LanTablCode::CommSumr, 0, true), 1);
    gnDataAgntSno = 6;
    EXPECT_EQ(GetNextId(LanTablCode::Family, 0, true), 2);
    // Shared counters do not depend on the owner.
    EXPECT_EQ(GetNextId(LanTablCode::Agent, 0, true), 3);
    gnDataAgntSno = 5;
    EXPECT_EQ(GetNextId(LanTablCode::Agent, 0, true), 4);

    InitGroupLanRows(5);  // rewriting an owner's rows resets them
    EXPECT_EQ(counter(5, 5), 2);
    EXPECT_EQ(counter(5, 4), 1);

    EXPECT_TRUE(DeleteGroupLanRows(5));
    for (int code = 4; code <= 10; ++code) EXPECT_EQ(counter(5, code), -1) << code;
    EXPECT_EQ(counter(6, 5), 3);
    EXPECT_EQ(counter(0, 1), 5);
}

TEST_F(LanCtrlTest, DeletingCountersThatCannotBeReachedShowsTheErrorAndGivesFalse) {
    InitGroupLanRows(5);
    gdbCommon.deleteTableDef("LAN_CTRL");
    EXPECT_FALSE(DeleteGroupLanRows(5));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("LAN_CTRL"), std::string::npos) << messages[0];
}

TEST_F(LanCtrlTest, ANumberDrawnInARolledBackTransactionIsGivenBack) {
    InitGroupLanRows(5);
    gnDataAgntSno = 5;
    ws().beginTrans();
    EXPECT_EQ(GetNextId(LanTablCode::Individual, 0, true), 2);
    ws().rollback();
    EXPECT_EQ(GetNextId(LanTablCode::Individual, 0, true), 2);
    EXPECT_EQ(GetNextId(LanTablCode::Individual, 0, true), 3);
}

// Two processes draw 1,000 numbers each from one counter at the same time.
TEST_F(LanCtrlTest, TwoProcessesNeverGetTheSameNumber) {
    constexpr int kPerProcess = 1000;
    InitGroupLanRows(7);
    const std::int32_t start = counter(7, 6);
    gdbCommon.close();
    gdbCommon = dao::Database();

    std::vector<pid_t> children;
    for (int p = 0; p < 2; ++p) {
        const std::string out = root + "/drawn" + std::to_string(p) + ".txt";
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int rc = 0;
            try {
                dao::Workspace own = dao::Engine::instance().createWorkspace();
                gdbCommon = openWhenFree(own, gsCommonFile);
                gnDataAgntSno = 7;
                std::ofstream f(out);
                for (int i = 0; i < kPerProcess; ++i) f << GetNextId(LanTablCode::Individual, 0, true) << "\n";
                gdbCommon.close();
            } catch (const std::exception& e) {
                std::ofstream(out + ".err") << e.what();
                rc = 2;
            }
            ::_exit(rc);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        std::ifstream err(root + "/drawn" + std::to_string(&pid - children.data()) + ".txt.err");
        std::string why((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
        ASSERT_EQ(WEXITSTATUS(status), 0) << why;
    }
    std::set<std::int32_t> all;
    for (int p = 0; p < 2; ++p) {
        std::ifstream f(root + "/drawn" + std::to_string(p) + ".txt");
        std::int32_t n;
        int count = 0;
        while (f >> n) {
            EXPECT_NE(n, 0);
            EXPECT_TRUE(all.insert(n).second) << "drawn twice: " << n;
            ++count;
        }
        EXPECT_EQ(count, kPerProcess);
    }
    ASSERT_EQ(all.size(), 2u * kPerProcess);
    EXPECT_EQ(*all.begin(), start);
    EXPECT_EQ(*all.rbegin(), start + 2 * kPerProcess - 1);
    gdbCommon = ws().openDatabase(gsCommonFile);
    EXPECT_EQ(counter(7, 6), start + 2 * kPerProcess);
}

TEST_F(LanCtrlTest, RebuildSetsCountersAboveTheDataAndNeverLowersThem) {
    addOwner(3);
    addOwner(4);
    addOwner(9);  // no agency file: keeps its first values
    {
        dao::Database a = makeAgencyFile(3);
        for (int f : {2, 5, 9}) addFamily(a, f);
        for (const char* q : {"5", "40", "x9"}) addQuote(a, q);
        a.close();
        dao::Database b = makeAgencyFile(4);
        addQuote(b, " 7");  // the running value 40 of owner 3 carries over
        b.close();
    }
    InitGroupLanRows(4);
    setCounter(4, 5, 50);  // numbers drawn up to 49 but not stored: stay used
    setCounter(0, 2, 1);   // behind the branch table

    RebuildLanCtrl();
    EXPECT_TRUE(messages.empty()) << messages.front();

    EXPECT_EQ(counter(0, 1), 10);  // AGENT holds up to 9
    EXPECT_EQ(counter(0, 2), 2);   // BRANCH holds its row 1
    EXPECT_EQ(counter(3, 5), 10);
    EXPECT_EQ(counter(3, 10), 41);
    EXPECT_EQ(counter(3, 4), 1);  // empty COMM_SUMR_DBF
    EXPECT_EQ(counter(3, 6), 2);  // only the new-individual row 1
    EXPECT_EQ(counter(4, 5), 50);
    EXPECT_EQ(counter(4, 10), 41);
    for (int code = 4; code <= 10; ++code) EXPECT_EQ(counter(9, code), code == 4 ? 1 : 2) << code;

    // A second run changes nothing.
    RebuildLanCtrl();
    EXPECT_EQ(counter(3, 5), 10);
    EXPECT_EQ(counter(4, 5), 50);
}

// Upgrading the common file recounts from the data, agency files included.
TEST_F(LanCtrlTest, CommonFileUpgradeRecountsFromTheAgencyFiles) {
    addOwner(3);
    {
        dao::Database a = makeAgencyFile(3);
        addFamily(a, 5);
        a.close();
    }
    ForgetRebuiltOwners();
    ComnConvZenw::UpgradeCommonTables(gdbCommon);
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(counter(3, 5), 6);
}

// A rebuild passes over files it has seen unchanged; what could make their
// counters wrong still makes it read them again.
TEST_F(LanCtrlTest, RebuildAfterRebuildStillFollowsEveryChange) {
    addOwner(3);
    addOwner(4);
    {
        dao::Database a = makeAgencyFile(3);
        addFamily(a, 5);
        addQuote(a, "40");
        a.close();
        dao::Database b = makeAgencyFile(4);
        addQuote(b, "7");
        b.close();
    }
    RebuildLanCtrl();
    ASSERT_EQ(counter(3, 5), 6);
    ASSERT_EQ(counter(4, 10), 41);

    // A row stored past the counters in owner 3's file.
    {
        dao::Database a = ws().openDatabase(gsDataFolder + "/AGENT03.QDW");
        addFamily(a, 30);
        a.close();
    }
    RebuildLanCtrl();
    EXPECT_EQ(counter(3, 5), 31);

    // A counter set back while the file stayed as it was.
    setCounter(3, 5, 2);
    RebuildLanCtrl();
    EXPECT_EQ(counter(3, 5), 31);

    // Owner 4 changes while owner 3 is passed over: 3's quotation number
    // still carries over to 4 (and to a new owner after it).
    {
        dao::Database b = ws().openDatabase(gsDataFolder + "/AGENT04.QDW");
        addQuote(b, "8");
        b.close();
    }
    addOwner(5);
    {
        dao::Database c = makeAgencyFile(5);
        addQuote(c, "2");
        c.close();
    }
    setCounter(4, 10, 3);
    RebuildLanCtrl();
    EXPECT_EQ(counter(4, 10), 41);
    EXPECT_EQ(counter(5, 10), 41);
    EXPECT_EQ(counter(3, 10), 41);
    EXPECT_TRUE(messages.empty());

    // A file replaced by another of the same name is read again.
    {
        std::filesystem::remove(gsDataFolder + "/AGENT03.QDW");
        dao::Database a = makeAgencyFile(3);
        addFamily(a, 70);
        a.close();
    }
    RebuildLanCtrl();
    EXPECT_EQ(counter(3, 5), 71);
}

TEST_F(LanCtrlTest, RebuildWithNothingToRaiseWritesNothing) {
    addOwner(3);
    {
        dao::Database a = makeAgencyFile(3);
        addFamily(a, 5);
        a.close();
    }
    RebuildLanCtrl();
    // The header's change counter counts committed writes (each a disk sync).
    auto commits = [] {
        std::ifstream in(gsCommonFile, std::ios::binary);
        unsigned char b[4] = {};
        in.seekg(24);
        in.read(reinterpret_cast<char*>(b), 4);
        return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
    };
    const std::uint32_t before = commits();
    RebuildLanCtrl();
    EXPECT_EQ(commits(), before);
    EXPECT_EQ(counter(3, 5), 6);
    setCounter(3, 5, 1);
    const std::uint32_t lowered = commits();
    RebuildLanCtrl();
    EXPECT_EQ(commits(), lowered + 1);
    EXPECT_EQ(counter(3, 5), 6);
}

TEST_F(LanCtrlTest, QuotationsThatAreNotNumbersCountAsZero) {
    addOwner(3);
    dao::Database a = makeAgencyFile(3);
    addQuote(a, "abc");
    a.close();
    RebuildLanCtrl();
    EXPECT_EQ(counter(3, 10), 2);
}

// A draw inside another process's open transaction holds the rebuild off
// until that transaction ends, and the row it stored counts.
TEST_F(LanCtrlTest, RebuildWaitsForADrawInAnotherProcessTransaction) {
    addOwner(3);
    makeAgencyFile(3).close();
    InitGroupLanRows(3);
    gdbCommon.close();
    gdbCommon = dao::Database();

    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    constexpr int kHoldMs = 800;
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        int rc = 0;
        try {
            dao::Workspace own = dao::Engine::instance().createWorkspace();
            gdbCommon = openWhenFree(own, gsCommonFile);
            dao::Database agency = openWhenFree(own, gsDataFolder + "/AGENT03.QDW");
            gnDataAgntSno = 3;
            own.beginTrans();
            const std::int32_t n = GetNextId(LanTablCode::Family, 0, true);
            addFamily(agency, n + 20);  // stored above what the counter says
            const char c = 'x';
            if (::write(ready[1], &c, 1) != 1) rc = 3;
            std::this_thread::sleep_for(std::chrono::milliseconds(kHoldMs));
            own.commitTrans();
            agency.close();
            gdbCommon.close();
        } catch (...) {
            rc = 2;
        }
        ::_exit(rc);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    const auto t0 = std::chrono::steady_clock::now();
    RebuildLanCtrl();
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_GE(waited.count(), kHoldMs / 2);
    EXPECT_TRUE(messages.empty());

    gdbCommon = ws().openDatabase(gsCommonFile);
    EXPECT_EQ(counter(3, 5), 2 + 20 + 1);  // the child drew 2 and stored 22
}

}  // namespace
}  // namespace kd::data::testing
