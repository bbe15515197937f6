// Two processes drawing from one counter at once, every commit synced to disk
// as on a workstation: each number is handed out once and the counter moves
// on by exactly the numbers handed out.
//
// The drawing processes are this binary started again (so they open their
// files with durable writes, which the test environment turns off), told what
// to do through KD_TEST_DRAWING. The quick race waits only briefly for locks,
// so lock errors come often; the full one draws KD_TEST_DRAW_COUNT numbers in
// each process (default 1,000: two thousand draws taking turns at the lock,
// in a few seconds) with the usual wait, KD_TEST_DRAW_ROUNDS times (default 1).
// A soak run sets both higher.

#include "creation_fixture.h"
#include "service_doubles.h"

#include <kd/data/current_agency.h>
#include <kd/data/lanctrl.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace kd::data::testing {
namespace {

using namespace modDWLanCtrl;

constexpr const char* kDrawingVar = "KD_TEST_DRAWING";
constexpr std::int16_t kDrawOwner = 7;

// In a drawing process: draws the numbers, one a line into the output file
// ("<count>|<lock timeout ms>|<common file>|<output file>"), and ends the
// process before any test runs. A message shown means a draw gave up: it is
// written too.
class DrawingProcess : public ::testing::Environment {
public:
    void SetUp() override {
        const char* spec = std::getenv(kDrawingVar);
        if (!spec) return;
        const std::string s = spec;
        const auto a = s.find('|');
        const auto t = s.find('|', a + 1);
        const auto b = s.find('|', t + 1);
        const int count = std::atoi(s.substr(0, a).c_str());
        const int timeout = std::atoi(s.substr(a + 1, t - a - 1).c_str());
        const std::string common = s.substr(t + 1, b - t - 1);
        const std::string out = s.substr(b + 1);
        if (timeout > 0) dao::Engine::instance().setLockTimeout(timeout);
        int rc = 0;
        {
            std::ofstream f(out);
            kd::data::userMessages().provide(std::make_shared<kd::test::FakeMessages>([&](const std::string& title, const std::string& text) {
                f << "message " << title << ": " << text << "\n";
                rc = 3;
            }));
            try {
                gsCommonFile = common;
                dao::Workspace own = dao::Engine::instance().createWorkspace();
                gdbCommon = openWhenFree(own, common);
                gnDataAgntSno = kDrawOwner;
                for (int i = 0; i < count; ++i) f << GetNextId(LanTablCode::Individual, 0, true) << "\n";
                gdbCommon.close();
            } catch (const std::exception& e) {
                f << "error " << e.what() << "\n";
                rc = 2;
            }
        }
        std::_Exit(rc);
    }
};

const ::testing::Environment* const kDrawingProcess = ::testing::AddGlobalTestEnvironment(new DrawingProcess);

pid_t startDrawing(int count, int lockTimeout, const std::string& common, const std::string& out) {
    const std::string spec = std::to_string(count) + "|" + std::to_string(lockTimeout) + "|" + common + "|" + out;
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    ::setenv(kDrawingVar, spec.c_str(), 1);
    ::setenv("KD_DAO_SYNCHRONOUS", "FULL", 1);
    // The drawing process runs the whole filter, whichever shard started it.
    ::unsetenv("GTEST_TOTAL_SHARDS");
    ::unsetenv("GTEST_SHARD_INDEX");
    char self[] = "kd_data_tests";
    // Environments are set up only when some test is to run.
    char filter[] = "--gtest_filter=DurableDrawTest.*";
    char* argv[] = {self, filter, nullptr};
    ::execv("/proc/self/exe", argv);
    std::_Exit(127);
}

int drawSetting(const char* name, int otherwise) {
    const char* r = std::getenv(name);
    const int n = r ? std::atoi(r) : otherwise;
    return n > 0 ? n : otherwise;
}

class DurableDrawTest : public CreationTest {
protected:
    void SetUp() override {
        CreationTest::SetUp();
        createCommonFile(gsCommonFile);
        gdbCommon = ws().openDatabase(gsCommonFile);
        gnDataAgntSno = 0;
        InitGroupLanRows(kDrawOwner);
    }
    void TearDown() override {
        gnDataAgntSno = 0;
        CreationTest::TearDown();
    }

    std::int32_t counter() {
        dao::Recordset rs = gdbCommon.openRecordset(
            "SELECT Next_ID FROM LAN_CTRL WHERE Agnt_Agrp = ? AND Tabl_Code = ? AND Flt_Code = 0",
            dao::RecordsetType::Snapshot, dao::opt::None, {kDrawOwner, int{LanTablCode::Individual}});
        const std::int32_t v = rs.eof() ? -1 : rs.value("Next_ID").toLong();
        rs.close();
        return v;
    }

    // Two processes draw `perProcess` numbers each, `rounds` times over.
    void race(int perProcess, int lockTimeout, int rounds) {
        for (int round = 0; round < rounds; ++round) {
            SCOPED_TRACE("round " + std::to_string(round + 1));
            const std::int32_t start = counter();
            ASSERT_GT(start, 0);
            gdbCommon.close();
            gdbCommon = dao::Database();

            std::vector<std::string> outs;
            std::vector<pid_t> pids;
            for (int p = 0; p < 2; ++p) {
                outs.push_back(root + "/drawn" + std::to_string(lockTimeout) + "_" + std::to_string(round) + "_" +
                               std::to_string(p) + ".txt");
                pids.push_back(startDrawing(perProcess, lockTimeout, gsCommonFile, outs.back()));
                ASSERT_GT(pids.back(), 0);
            }
            std::vector<int> codes;
            for (pid_t pid : pids) {
                int status = 0;
                ASSERT_EQ(::waitpid(pid, &status, 0), pid);
                ASSERT_TRUE(WIFEXITED(status));
                codes.push_back(WEXITSTATUS(status));
            }

            std::set<std::int32_t> all;
            for (std::size_t p = 0; p < outs.size(); ++p) {
                std::ifstream f(outs[p]);
                std::string line;
                int count = 0;
                while (std::getline(f, line)) {
                    const std::int32_t n = std::atoi(line.c_str());
                    ASSERT_NE(n, 0) << line;  // a draw that gave up, or an error
                    EXPECT_TRUE(all.insert(n).second) << "handed out twice: " << n;
                    ++count;
                }
                EXPECT_EQ(codes[p], 0);
                EXPECT_EQ(count, perProcess);
            }
            ASSERT_EQ(all.size(), 2u * perProcess);
            EXPECT_EQ(*all.begin(), start);
            EXPECT_EQ(*all.rbegin(), start + 2 * perProcess - 1) << "a number was skipped";

            gdbCommon = ws().openDatabase(gsCommonFile);
            ASSERT_EQ(counter(), start + 2 * perProcess) << "the counter passed a number never handed out";
        }
    }
};

// Lock waits cut short: the draws meet each other's locks all the time.
TEST_F(DurableDrawTest, EveryNumberTheCounterPassesIsHandedOutOnceWhenLocksAreMetOften) {
    race(2000, 20, 1);
}

TEST_F(DurableDrawTest, TwoProcessesDrawingAThousandEachHandOutEveryNumberOnce) {
    race(drawSetting("KD_TEST_DRAW_COUNT", 1000), 0, drawSetting("KD_TEST_DRAW_ROUNDS", 1));
}

}  // namespace
}  // namespace kd::data::testing
