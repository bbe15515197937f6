// A commit over two files killed half-way: its commit record stays beside
// the files, and is needed to put both back. The next opening of the folder
// rolls both back and removes the record; while its writer still runs, the
// record stays whatever its age.

#include "dao_fixture.h"
#include "internal.h"

#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace dao;

namespace {

// A VFS over the layer's that stops the process for good at its first write
// to the data file named `gClStallOn`: the commit is then past its commit
// record and the first file's part of it, and the second file's journal
// names the record. It tells the parent on `gClNotify` first.
sqlite3_vfs* gClBase = nullptr;
sqlite3_vfs gClVfs{};
std::string gClStallOn;
int gClNotify = -1;

struct ClFile {
    sqlite3_file base;
    sqlite3_file* real;
    bool stall;
};
constexpr int kClHead = static_cast<int>((sizeof(ClFile) + 15) & ~std::size_t{15});

sqlite3_file* clReal(sqlite3_file* f) { return reinterpret_cast<ClFile*>(f)->real; }
int clClose(sqlite3_file* f) { return clReal(f)->pMethods ? clReal(f)->pMethods->xClose(clReal(f)) : SQLITE_OK; }
int clRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return clReal(f)->pMethods->xRead(clReal(f), b, n, o); }
int clWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o)
{
    if (reinterpret_cast<ClFile*>(f)->stall) {
        const char c = 'S';
        (void)!::write(gClNotify, &c, 1);
        for (;;) ::pause();
    }
    return clReal(f)->pMethods->xWrite(clReal(f), b, n, o);
}
int clTruncate(sqlite3_file* f, sqlite3_int64 s) { return clReal(f)->pMethods->xTruncate(clReal(f), s); }
int clSync(sqlite3_file* f, int flags) { return clReal(f)->pMethods->xSync(clReal(f), flags); }
int clSize(sqlite3_file* f, sqlite3_int64* s) { return clReal(f)->pMethods->xFileSize(clReal(f), s); }
int clLock(sqlite3_file* f, int l) { return clReal(f)->pMethods->xLock(clReal(f), l); }
int clUnlock(sqlite3_file* f, int l) { return clReal(f)->pMethods->xUnlock(clReal(f), l); }
int clReserved(sqlite3_file* f, int* o) { return clReal(f)->pMethods->xCheckReservedLock(clReal(f), o); }
int clControl(sqlite3_file* f, int op, void* a) { return clReal(f)->pMethods->xFileControl(clReal(f), op, a); }
int clSector(sqlite3_file* f) { return clReal(f)->pMethods->xSectorSize(clReal(f)); }
int clChars(sqlite3_file* f) { return clReal(f)->pMethods->xDeviceCharacteristics(clReal(f)); }
const sqlite3_io_methods clIo = {1,      clClose, clRead,     clWrite,   clTruncate, clSync, clSize,
                                 clLock, clUnlock, clReserved, clControl, clSector,   clChars};

int clOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* out)
{
    auto* c = reinterpret_cast<ClFile*>(f);
    c->base.pMethods = nullptr;
    c->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + kClHead);
    c->real->pMethods = nullptr;
    const std::string n = name ? name : "";
    c->stall = (flags & SQLITE_OPEN_MAIN_DB) && n.size() >= gClStallOn.size() &&
               n.compare(n.size() - gClStallOn.size(), gClStallOn.size(), gClStallOn) == 0;
    const int rc = gClBase->xOpen(gClBase, name, c->real, flags, out);
    if (rc == SQLITE_OK) c->base.pMethods = &clIo;
    return rc;
}

void clInstall(const std::string& stallOn, int notify)
{
    gClBase = sqlite3_vfs_find(nullptr);  // the layer's own
    gClVfs = *gClBase;
    gClVfs.zName = "kd-test-stall";
    gClVfs.szOsFile = kClHead + gClBase->szOsFile;
    gClVfs.xOpen = clOpen;
    gClStallOn = stallOn;
    gClNotify = notify;
    sqlite3_vfs_register(&gClVfs, 1);
}

class CommitLeftovers : public daotest::DaoTest {
protected:
    void SetUp() override
    {
        DaoTest::SetUp();
        for (const char* name : {"a.db", "b.db", "c.db"}) makeCounterFile(name).close();
    }

    // Starts a writer that sets Counter.N to 7 in a.db and b.db in one
    // transaction and stops inside its commit; answers its pid once it has.
    pid_t startStalledWriter()
    {
        int fds[2];
        if (::pipe(fds) != 0) return -1;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            clInstall("/b.db", fds[1]);
            try {
                Workspace w = Engine::instance().createWorkspace();
                std::vector<Database> files;
                for (const char* name : {"a.db", "b.db"}) {
                    Database d = w.openDatabase(path(name));
                    // Only durable writes make SQLite tie the files' commits together.
                    const std::string sql = "PRAGMA " + d.impl()->alias + ".synchronous=FULL";
                    if (sqlite3_exec(w.impl()->db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) ::_exit(3);
                    files.push_back(d);
                }
                w.beginTrans();
                for (Database& d : files) d.execute("UPDATE Counter SET N = 7", opt::FailOnError);
                w.commitTrans();
            } catch (...) {
                ::_exit(2);
            }
            ::_exit(4);  // the commit went through: it was to stop inside
        }
        ::close(fds[1]);
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        const bool stalled = ::poll(&p, 1, 20000) == 1 && ::read(fds[0], &c, 1) == 1;
        ::close(fds[0]);
        if (!stalled) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            ADD_FAILURE() << "the writer did not reach its commit";
            return -1;
        }
        return pid;
    }

    std::vector<fs::path> records() const
    {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find(".db-mj") != std::string::npos) found.push_back(e.path());
        return found;
    }

    // Opening a file of the folder for writing in a new workspace, as the
    // program's next start does.
    long openAndRead(const std::string& file)
    {
        Workspace w = Engine::instance().createWorkspace();
        Database d = w.openDatabase(path(file));
        Recordset r = d.openRecordset("SELECT N FROM Counter WHERE Id = 1", RecordsetType::Snapshot);
        const long n = r.value("N").toLong();
        r.close();
        d.close();
        return n;
    }
};

TEST_F(CommitLeftovers, AKilledCommitsRecordGoesAtTheNextOpeningAndBothFilesAreRolledBack)
{
    const pid_t writer = startStalledWriter();
    ASSERT_GT(writer, 0);
    ::kill(writer, SIGKILL);
    int status = 0;
    ::waitpid(writer, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // The killed commit leaves its record, and the journals that name it.
    ASSERT_EQ(records().size(), 1u);
    const fs::path record = records().front();
    EXPECT_TRUE(fs::exists(path("a.db-journal")));
    EXPECT_TRUE(fs::exists(path("b.db-journal")));

    // The next opening, of a file the commit never touched: both files are put
    // back and the record goes.
    EXPECT_EQ(openAndRead("c.db"), 0);
    EXPECT_FALSE(fs::exists(record));
    EXPECT_FALSE(fs::exists(path("a.db-journal")));
    EXPECT_FALSE(fs::exists(path("b.db-journal")));
    EXPECT_EQ(openAndRead("a.db"), 0);
    EXPECT_EQ(openAndRead("b.db"), 0);
}

TEST_F(CommitLeftovers, ARecordOfACommitStillUnderWayStaysWhateverItsAge)
{
    const pid_t writer = startStalledWriter();
    ASSERT_GT(writer, 0);
    ASSERT_EQ(records().size(), 1u);
    const fs::path record = records().front();
    // Older than any age a record of another workstation is kept for.
    struct statx stamped {};
    ASSERT_EQ(::statx(AT_FDCWD, record.c_str(), 0, STATX_MTIME, &stamped), 0);
    struct timespec times[2] = {{0, UTIME_OMIT}, {stamped.stx_mtime.tv_sec - 7200, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, record.c_str(), times, 0), 0);

    EXPECT_EQ(openAndRead("c.db"), 0);
    EXPECT_TRUE(fs::exists(record));
    // The same with no journal naming it yet, as between its making and the
    // first file's part of the commit.
    const fs::path young = dir / ("kd-ws-" + detail::workstationName() + "-" + std::to_string(writer) + "-77.db-mj0A0B0C9D1");
    fs::copy_file(record, young);
    EXPECT_EQ(openAndRead("c.db"), 0);
    EXPECT_TRUE(fs::exists(young));

    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    EXPECT_EQ(openAndRead("a.db"), 0);
    EXPECT_TRUE(records().empty());
    EXPECT_EQ(openAndRead("b.db"), 0);
}

}  // namespace
