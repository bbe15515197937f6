// The rewriting killed at random moments (kill -9 of a process running it):
// the copy in BeforeRewriting/ is always of the files before the first run,
// and a run that completes afterwards leaves what one whole run leaves.
#include "rw_fixture.h"

#include <dao/clock.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <set>

namespace kd::upkeep::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Dump = std::vector<std::vector<std::string>>;

class RewriteKillTest : public RewriteTest {
protected:
    struct RwFileRef {
        std::string path;
        dao::Database* db;
    };
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2012, 6, 15, 10, 0, 0)};

    void SetUp() override {
        RewriteTest::SetUp();
        if (HasFatalFailure()) return;
        fs::create_directories(tempFolder());
        addSBRate();
        // Work for most steps, and SB accounts of no known balance with
        // their ledgers, a tenth of them without their client.
        addWholeRunRows();
        for (int a = 1; a <= 150; ++a) {
            pos("INSERT INTO SB_Main (SB_IdNo, Indv_Sno, Agnt_SNo, Brnc_SNo, Start_Date, Status) VALUES "
                "(?, ?, 1, 0, ?, 1)",
                {a, a % 10 == 0 ? 99 : 5, dmy("01/04/2010")});
            pos("INSERT INTO SB_Tran (SB_IdNo, Tran_IdNo, Tran_Type, Tran_Date, Tran_Amt) VALUES "
                "(?, ?, 1, ?, 1000), (?, ?, 5, ?, 400)",
                {a, 2 * a - 1, dmy("05/04/2010"), a, 2 * a, dmy("20/10/2011")});
            pos("INSERT INTO Nominee (Scheme, Schm_Idno) VALUES (1, ?), (1, ?)", {a, a + 1000});
        }
    }

    std::vector<RwFileRef> agencyFiles() const {
        return {{gsPosFile, &gdbPos}, {gsAgentFile, &gdbAgent}, {gsCommonFile, &gdbCommon}};
    }
    static std::string copyFolder() { return gsDataFolder + "/BeforeRewriting"; }
    std::string tempFolder() const { return root + "/temp"; }
    static bool runUnfinished() { return fs::exists(copyFolder() + "/Rewriting under way.txt"); }

    // The program's files closed, as before the agency is opened elsewhere.
    void closeAll() {
        for (dao::Database* db : {&gdbPos, &gdbAgent, &gdbCommon, &gdbRates})
            if (*db && db->isOpen()) db->close();
    }
    // And opened again, as the agency's opening does after a crash.
    void openAll() {
        for (const RwFileRef& f : agencyFiles()) *f.db = ws().openDatabase(f.path);
        gdbRates = ws().openDatabase(gsRatesFile);
    }
    // The three files of the copy, each as dumpFile gives it.
    Dump dumpCopy() {
        Dump out;
        dao::Workspace other = dao::Engine::instance().createWorkspace();
        for (const RwFileRef& f : agencyFiles()) {
            dao::OpenOptions o;
            o.readOnly = true;
            dao::Database db = other.openDatabase(copyFolder() + "/" + fs::path(f.path).filename().string(), o);
            out.push_back(dumpFile(db));
            db.close();
        }
        return out;
    }
    void saveSeed() {
        closeAll();
        for (const RwFileRef& f : agencyFiles()) fs::copy_file(f.path, f.path + ".seed", fs::copy_options::overwrite_existing);
        openAll();
    }
    // The files as seeded, and no copy of an earlier run.
    void backToSeed() {
        closeAll();
        for (const RwFileRef& f : agencyFiles()) {
            fs::copy_file(f.path + ".seed", f.path, fs::copy_options::overwrite_existing);
            for (const char* side : {"-journal", "-wal", "-shm"}) fs::remove(f.path + side);
        }
        fs::remove_all(copyFolder());
        openAll();
    }

    struct Child {
        bool killed = false;
        bool completed = false;
        int lastStep = 0;  // the last step it said it began
        std::string why;   // how it ended, when neither
    };
    // A process runs the rewriting on the closed files; killAfter (when
    // set) is how long after its start it is killed. Its steps come through
    // a pipe as they begin.
    Child runChild(std::optional<Clock::duration> killAfter) {
        Child c;
        closeAll();
        int fds[2];
        if (::pipe(fds) != 0) {
            c.why = "pipe";
            openAll();
            return c;
        }
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            // A kill leaves the compaction's half-written copy in the
            // temporary folder: the scratch folder's own, removed with it.
            ::setenv("TEMP", tempFolder().c_str(), 1);
            ::setenv("TMPDIR", tempFolder().c_str(), 1);
            int code = 0;
            try {
                openAll();
                Seen seen;
                const RewriteResult r = RunRewriting({}, seen, [fd = fds[1]](int step) {
                    const unsigned char b = static_cast<unsigned char>(step);
                    if (::write(fd, &b, 1) != 1) ::_exit(5);
                });
                code = r.done ? 0 : 3;
            } catch (...) {
                code = 4;
            }
            ::_exit(code);
        }
        ::close(fds[1]);
        const Clock::time_point start = Clock::now();
        const Clock::time_point giveUp = start + std::chrono::seconds(60);
        bool open = true;
        while (open) {
            const Clock::time_point now = Clock::now();
            if (killAfter && now >= start + *killAfter) {
                ::kill(pid, SIGKILL);
                c.killed = true;
                break;
            }
            if (now >= giveUp) {
                ::kill(pid, SIGKILL);
                c.why = "the run did not end within a minute";
                break;
            }
            const auto wait = killAfter ? std::min(start + *killAfter, giveUp) - now : giveUp - now;
            pollfd p{fds[0], POLLIN, 0};
            const int ms = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(wait).count());
            if (::poll(&p, 1, std::max(ms, 0)) == 1) {
                unsigned char b = 0;
                if (::read(fds[0], &b, 1) == 1)
                    c.lastStep = b;
                else
                    open = false;  // the run has ended by itself
            }
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        unsigned char b = 0;
        while (::read(fds[0], &b, 1) == 1) c.lastStep = b;
        ::close(fds[0]);
        if (!c.killed && c.why.empty()) {
            c.completed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            if (!c.completed) c.why = "the run ended with status " + std::to_string(status);
        } else if (c.killed && WIFEXITED(status)) {
            // It ended by itself just before the kill.
            c.killed = false;
            c.completed = WEXITSTATUS(status) == 0;
        }
        openAll();
        return c;
    }
};

// Rounds from the seeded files: killed one to four times, then a run
// completes. After each kill, either no step has begun (no mark: the files
// are as seeded) or the copy is of the seeded files; after the completed
// run the files are what one uninterrupted run makes of the seed.
TEST_F(RewriteKillTest, AKilledRunKeepsTheCopyOfTheFilesBeforeTheFirstRun) {
    const Dump seeded = dumpAgency();
    saveSeed();
    // One whole run, timed: what every round must end with.
    const Clock::time_point t0 = Clock::now();
    ASSERT_TRUE(run().done);
    const Clock::duration whole = Clock::now() - t0;
    const Dump expected = dumpAgency();
    ASSERT_NE(expected, seeded);

    const char* env = std::getenv("KD_RW_KILLS");
    const int kills = env ? std::max(1, std::atoi(env)) : 15;
    std::mt19937 rng(std::random_device{}());
    int killed = 0, midRun = 0, rounds = 0;
    std::set<int> steps;
    const Clock::time_point deadline = Clock::now() + std::chrono::minutes(4);
    while (killed < kills && Clock::now() < deadline) {
        SCOPED_TRACE("round " + std::to_string(++rounds));
        backToSeed();
        ASSERT_EQ(dumpAgency(), seeded);
        const int inRound = std::uniform_int_distribution<int>(1, 4)(rng);
        // A run that completes ends the round's kills: the next run copies
        // what it left, as it should.
        bool completed = false;
        for (int k = 0; k < inRound && killed < kills && !completed; ++k) {
            // Anywhere in a run's time, the child's start included.
            const auto at = std::uniform_int_distribution<long long>(0, whole.count() * 11 / 10)(rng);
            const Child c = runChild(Clock::duration(at));
            ASSERT_TRUE(c.why.empty()) << c.why;
            if (!c.killed) {
                // It ended before its kill.
                ASSERT_TRUE(c.completed);
                completed = true;
                break;
            }
            ++killed;
            SCOPED_TRACE("killed at step " + std::to_string(c.lastStep));
            if (runUnfinished()) {
                ++midRun;
                steps.insert(c.lastStep);
                const Dump copy = dumpCopy();
                for (std::size_t f = 0; f < copy.size(); ++f)
                    ASSERT_EQ(copy[f], seeded[f]) << "file " << f << " of the copy\nseeded only:\n"
                                                  << missingFrom(seeded[f], copy[f]) << "copy only:\n"
                                                  << missingFrom(copy[f], seeded[f]);
            } else {
                // Killed before the first step began (nothing written) or
                // once the run had completed.
                const Dump now = dumpAgency();
                ASSERT_TRUE(now == seeded || now == expected) << "no mark, yet the files are half rewritten";
                completed = now == expected;
            }
        }
        const Child done = runChild(std::nullopt);
        ASSERT_TRUE(done.completed) << done.why;
        EXPECT_FALSE(runUnfinished());
        const Dump after = dumpAgency();
        for (std::size_t f = 0; f < after.size(); ++f)
            ASSERT_EQ(after[f], expected[f]) << "file " << f << "\nexpected only:\n"
                                             << missingFrom(expected[f], after[f]) << "got only:\n"
                                             << missingFrom(after[f], expected[f]);
        // The copy the completed run leaves is still of the seeded files,
        // unless an earlier run of the round had completed.
        if (!completed) {
            EXPECT_EQ(dumpCopy(), seeded);
        }
    }
    EXPECT_GE(killed, std::min(kills, 10)) << "the runs ended before they could be killed";
    // Most kills land while files are half rewritten; some in several steps.
    EXPECT_GE(midRun, killed / 3);
    EXPECT_GE(steps.size(), 2u);
}

}  // namespace
}  // namespace kd::upkeep::testing
