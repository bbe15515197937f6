// What a process leaves behind and how it ends: files of no bytes, a failed
// salvage, scratch files of killed processes, and the exit of a process whose
// files are held by globals destroyed after the layer's own state.

#include "dao_fixture.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include <csignal>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include "internal.h"

namespace fs = std::filesystem;
using namespace dao;

namespace {

// Held as the program holds its common file: a global, made before any of
// the layer's own statics and so destroyed after them.
Database gHeldAtExit;

// The exit status of `pid` if it ends within `limit`; otherwise it is killed
// and the result is empty.
std::optional<int> waitWithin(pid_t pid, std::chrono::seconds limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (std::chrono::steady_clock::now() > until) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// A pid no process has: a child's, once it has ended and been reaped.
pid_t deadPid()
{
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return pid;
}

class Leftovers : public daotest::DaoTest {
protected:
    void SetUp() override
    {
        DaoTest::SetUp();
        Engine::instance().setLockTimeout(200);
    }

    Database makeFile(const std::string& file)
    {
        Database d = ws.createDatabase(path(file));
        TableDef td = d.createTableDef("T");
        daotest::addField(td, "N", DataType::Long);
        d.appendTableDef(td);
        d.execute("INSERT INTO T (N) VALUES (1)");
        return d;
    }
};

// The process ends normally (its statics and globals destroyed) with a
// file still open in a workspace of its own and in the default one: the
// exit finishes, and every scratch file the workspaces made is gone.
TEST_F(Leftovers, AProcessWhoseGlobalsHoldFilesEndsAndLeavesNoScratchFile)
{
    makeFile("a.qdw").close();
    makeFile("b.qdw").close();
    const fs::path tmp = dir / "tmp";
    fs::create_directories(tmp);
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("TMPDIR", tmp.c_str(), 1);
        try {
            gHeldAtExit = Engine::instance().createWorkspace().openDatabase(path("a.qdw"));
            static Database heldByStatic;
            heldByStatic = Engine::instance().defaultWorkspace().openDatabase(path("b.qdw"));
            gHeldAtExit.execute("UPDATE T SET N = 2");
        } catch (...) {
            ::_exit(3);
        }
        // Memory freed from here on is overwritten, so state used after its
        // destruction shows rather than happening to still read right.
        ::mallopt(M_PERTURB, 0xa5);
        std::exit(0);  // every destructor runs, as at the program's end
    }
    const std::optional<int> status = waitWithin(pid, std::chrono::seconds(20));
    ASSERT_TRUE(status.has_value()) << "the exit did not finish";
    EXPECT_EQ(*status, 0);
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(tmp)) left.push_back(e.path().filename().string());
    EXPECT_TRUE(left.empty()) << left.front();
    // Nobody holds the files any more.
    Database a = ws.openDatabase(path("a.qdw"), OpenOptions{.exclusive = true});
    Recordset r = a.openRecordset("SELECT N FROM T", RecordsetType::Snapshot);
    EXPECT_EQ(r.value("N").toLong(), 2);
}

// The end of the program: every file of every workspace is let go (an open
// transaction is undone), so another user may take them exclusively; then
// the workspaces' connections and scratch files go, and a workspace handle
// still held refuses any further use.
TEST_F(Leftovers, ShutdownClosesEveryFileThenEveryWorkspace)
{
    makeFile("a.qdw").close();
    makeFile("b.qdw").close();
    const fs::path tmp = dir / "tmp";
    fs::create_directories(tmp);
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("TMPDIR", tmp.c_str(), 1);
        int code = 0;
        try {
            Workspace other = Engine::instance().createWorkspace();
            Database a = other.openDatabase(path("a.qdw"));
            Database b = Engine::instance().defaultWorkspace().openDatabase(path("b.qdw"));
            other.beginTrans();
            a.execute("UPDATE T SET N = 5");
            Engine::instance().shutdown();
            if (a.isOpen() || b.isOpen()) code = 4;
            if (code == 0 && !fs::is_empty(tmp)) code = 5;
            try {
                other.beginTrans();
                if (code == 0) code = 6;
            } catch (const Error& e) {
                if (code == 0 && e.number() != err::ObjectClosed) code = 7;
            }
            // Taken exclusively by a new workspace: nobody holds them, and
            // the work left open was not kept.
            Workspace w = Engine::instance().createWorkspace();
            Database ea = w.openDatabase(path("a.qdw"), OpenOptions{.exclusive = true});
            Database eb = w.openDatabase(path("b.qdw"), OpenOptions{.exclusive = true});
            Recordset r = ea.openRecordset("SELECT N FROM T", RecordsetType::Snapshot);
            if (code == 0 && r.value("N").toLong() != 1) code = 8;
        } catch (const Error& e) {
            code = 50 + e.number() % 200;
        } catch (...) {
            code = 40;
        }
        ::_exit(code);
    }
    const std::optional<int> status = waitWithin(pid, std::chrono::seconds(20));
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0);
}

// A file of no bytes is no file the layer wrote: every way in refuses it
// as damaged, naming it, and leaves it as it was; a salvage of it (or of
// any file with nothing to salvage) leaves no half-made copy behind.
TEST_F(Leftovers, AFileOfNoBytesIsRefusedAsDamagedAndLeftAsItIs)
{
    struct Case {
        const char* what;
        std::function<void()> run;
    } cases[] = {
        {"open", [&] { ws.openDatabase(path("empty.qdw")); }},
        {"open read-only", [&] { ws.openDatabase(path("empty.qdw"), OpenOptions{.readOnly = true}); }},
        {"check", [&] { Engine::instance().checkDatabase(path("empty.qdw")); }},
        {"set password", [&] { Engine::instance().setDatabasePassword(path("empty.qdw"), "", "pw"); }},
        {"compact", [&] { Engine::instance().compactDatabase(path("empty.qdw"), path("copy.qdw")); }},
        {"repair", [&] { Engine::instance().repairDatabase(path("empty.qdw")); }},
        {"repair junk", [&] { Engine::instance().repairDatabase(path("junk.qdw")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(path("empty.qdw"), std::ios::binary | std::ios::trunc).close();
        std::ofstream(path("junk.qdw"), std::ios::binary | std::ios::trunc) << std::string(8192, 'x');
        fs::remove(path("copy.qdw"));
        try {
            c.run();
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), err::DatabaseCorrupt);
            EXPECT_NE(e.description().find(c.what == std::string("repair junk") ? "junk.qdw" : "empty.qdw"),
                      std::string::npos)
                << e.description();
        }
        EXPECT_EQ(fs::file_size(path("empty.qdw")), 0u);
        EXPECT_EQ(fs::file_size(path("junk.qdw")), 8192u);
        for (const char* left : {"empty.qdw.repair", "junk.qdw.repair", "copy.qdw", "empty.qdw-journal"})
            EXPECT_FALSE(fs::exists(path(left))) << left;
    }
}

// Scratch files of this workstation's processes that no longer run are
// removed when a workspace is first made in the temp folder; those of a
// running process, of another workstation, and a commit record there stay.
TEST_F(Leftovers, ScratchFilesOfProcessesThatNoLongerRunAreSweptAtStart)
{
    const fs::path tmp = dir / "tmp";
    fs::create_directories(tmp);
    const std::string host = detail::workstationName();
    const std::string dead = std::to_string(deadPid());
    const std::string live = std::to_string(::getppid());
    struct Case {
        std::string name;
        bool kept;
    } cases[] = {
        {"kd-ws-" + host + "-" + dead + "-0.db", false},
        {"kd-ws-" + host + "-" + dead + "-0.db-journal", false},
        {"kd-ws-" + host + "-" + dead + "-3.db", false},
        {"kd-ws-" + host + "-" + live + "-0.db", true},
        {"kd-ws-" + host + "-" + live + "-0.db-journal", true},
        {"kd-ws-other" + host + "-" + dead + "-0.db", true},
        {"kd-ws-" + host + "-" + dead + "-0.db-mj1A2B3C9D4", true},
        {"kd-ws-" + host + "-" + dead + ".db", true},
        {"notes.db", true},
    };
    for (const Case& c : cases) std::ofstream(tmp / c.name) << "x";
    const char* before = std::getenv("TMPDIR");
    const std::string saved = before ? before : "";
    ::setenv("TMPDIR", tmp.c_str(), 1);
    Workspace w = Engine::instance().createWorkspace();
    if (before) ::setenv("TMPDIR", saved.c_str(), 1);
    else ::unsetenv("TMPDIR");
    for (const Case& c : cases) EXPECT_EQ(fs::exists(tmp / c.name), c.kept) << c.name;
}

}  // namespace
