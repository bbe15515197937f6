// A writer killed at any moment of a commit over two files, with the temp
// folder emptied before the files are opened again (as at boot, or when the
// files are opened from another workstation): both files come back at one
// and the same transaction, undamaged, no finished commit is lost, and no
// commit record is left. The
// second case also reaches the data folder by another path than the writer's.

#include "dao_fixture.h"
#include "internal.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace dao;
using daotest::addField;
using daotest::addIndex;

namespace {

constexpr int kCrashRows = 2000;
constexpr int kCrashKills = 30;
const char* const kCrashFiles[] = {"f1.db", "f2.db"};

// 200 characters that differ from one transaction to the next.
std::string bodyFor(long txn)
{
    std::string s;
    while (s.size() < 200) s += "T" + std::to_string(txn) + "-";
    s.resize(200);
    return s;
}

// What the writer tells the parent, one fixed-size record per write so a
// record is never split.
struct WriterNote {
    char kind;  // 'B' before CommitTrans, 'A' after it returned
    char pad[3];
    std::int32_t txn;
};

long counterOf(Database& d)
{
    Recordset r = d.openRecordset("SELECT Txn FROM Counter", RecordsetType::Snapshot);
    return r.eof() ? -1 : r.value("Txn").toLong();
}

// Runs in the forked child: rewrites both files in one transaction after
// another until it is killed.
[[noreturn]] void writeUntilKilled(const fs::path& data, const fs::path& tmp, const fs::path& errFile, int out)
{
    int rc = 0;
    try {
        // The workspace's scratch file goes to the temp folder the parent empties.
        ::setenv("TMPDIR", tmp.c_str(), 1);
        Workspace w = Engine::instance().createWorkspace();
        Database a = w.openDatabase((data / kCrashFiles[0]).string());
        Database b = w.openDatabase((data / kCrashFiles[1]).string());
        // Durable writes, as an installed program makes them (test runs default to none).
        for (Database* d : {&a, &b}) {
            const std::string sql = "PRAGMA " + d->impl()->alias + ".synchronous=FULL";
            if (sqlite3_exec(w.impl()->db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
                throw std::runtime_error("synchronous not set");
        }
        for (long txn = counterOf(a) + 1;; ++txn) {
            w.beginTrans();
            for (Database* d : {&a, &b}) {
                d->execute("UPDATE Rows SET Txn = ?, Body = ?", opt::FailOnError, {Variant(txn), Variant(bodyFor(txn))});
                d->execute("UPDATE Counter SET Txn = ?", opt::FailOnError, {Variant(txn)});
            }
            WriterNote n{'B', {}, static_cast<std::int32_t>(txn)};
            if (::write(out, &n, sizeof n) != sizeof n) throw std::runtime_error("pipe");
            w.commitTrans();
            n.kind = 'A';
            if (::write(out, &n, sizeof n) != sizeof n) throw std::runtime_error("pipe");
        }
    } catch (const std::exception& e) {
        std::ofstream(errFile) << e.what();
        rc = 2;
    }
    ::_exit(rc);
}

std::string integrityOf(const std::string& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return "cannot open";
    }
    std::string result;
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** vals, char**) {
            auto& s = *static_cast<std::string*>(out);
            if (!s.empty()) s += "; ";
            s += vals[0] ? vals[0] : "NULL";
            return 0;
        },
        &result, nullptr);
    if (result.empty()) result = sqlite3_errmsg(db);
    sqlite3_close_v2(db);
    return result;
}

class CrashInCommit : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string tmpl = (fs::temp_directory_path() / "kd-crash-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        root = tmpl;
        tmp = root / "tmp";
        fs::create_directories(tmp);
        const unsigned seed = std::random_device{}();
        rng.seed(seed);
        RecordProperty("seed", std::to_string(seed));
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    void makeFiles(const fs::path& data)
    {
        fs::create_directories(data);
        Workspace w = Engine::instance().createWorkspace();
        for (const char* name : kCrashFiles) {
            Database d = w.createDatabase((data / name).string());
            TableDef rows = d.createTableDef("Rows");
            addField(rows, "Id", DataType::Long);
            addField(rows, "Txn", DataType::Long);
            addField(rows, "Body", DataType::Text, 255);
            addIndex(rows, "O_ID", "Id", true, true);
            d.appendTableDef(rows);
            TableDef counter = d.createTableDef("Counter");
            addField(counter, "Txn", DataType::Long);
            d.appendTableDef(counter);
            w.beginTrans();
            for (int i = 1; i <= kCrashRows; ++i)
                d.execute("INSERT INTO Rows (Id, Txn, Body) VALUES (?, 0, ?)", opt::FailOnError, {Variant(i), Variant(bodyFor(0))});
            d.execute("INSERT INTO Counter (Txn) VALUES (0)");
            w.commitTrans();
            d.close();
        }
    }

    struct Outcome {
        long begun = -1;      // last transaction that reached CommitTrans
        long committed = -1;  // last one whose CommitTrans returned
        bool ok = false;
    };

    // Starts a writer on the files in `data` and kills it at a random moment,
    // most often while it is inside CommitTrans.
    Outcome runAndKill(const fs::path& data, long atStart)
    {
        Outcome o;
        o.begun = o.committed = atStart;
        const fs::path errFile = root / "writer.err";
        fs::remove(errFile);
        int fds[2];
        if (::pipe(fds) != 0) {
            ADD_FAILURE() << "pipe";
            return o;
        }
        const pid_t pid = ::fork();
        if (pid < 0) {
            ADD_FAILURE() << "fork";
            return o;
        }
        if (pid == 0) {
            ::close(fds[0]);
            writeUntilKilled(data, tmp, errFile, fds[1]);
        }
        ::close(fds[1]);
        using Clock = std::chrono::steady_clock;
        auto next = [&](WriterNote& n) {
            pollfd p{fds[0], POLLIN, 0};
            if (::poll(&p, 1, 20000) != 1) return false;
            return ::read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n);
        };
        auto note = [&](const WriterNote& n) {
            (n.kind == 'B' ? o.begun : o.committed) = n.txn;
        };
        // Three kills in four aim at the commit, timed from the writer's own
        // commits; the rest land anywhere in a round.
        const bool aimAtCommit = std::uniform_int_distribution<int>(0, 3)(rng) != 0;
        int toSkip = std::uniform_int_distribution<int>(0, 1)(rng);
        Clock::time_point lastB{}, lastA{};
        bool killed = false;
        WriterNote n{};
        while (!killed && next(n)) {
            note(n);
            const auto now = Clock::now();
            if (n.kind == 'B') {
                if (lastB != Clock::time_point{}) loopTimes.push_back(now - lastB);
                lastB = now;
            } else {
                if (lastB != Clock::time_point{}) commitTimes.push_back(now - lastB);
                lastA = now;
            }
            if (commitTimes.size() < 2 || loopTimes.size() < 2) continue;
            if (n.kind != (aimAtCommit ? 'B' : 'A')) continue;
            if (toSkip-- > 0) continue;
            const auto span = aimAtCommit ? typical(commitTimes) * 6 / 5 : typical(loopTimes);
            const auto delay = std::uniform_int_distribution<long>(0, std::max<long>(1, span.count()))(rng);
            std::this_thread::sleep_for(Clock::duration(delay));
            ::kill(pid, SIGKILL);
            killed = true;
        }
        int status = 0;
        if (!killed) ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        while (next(n)) note(n);  // what it managed to say before it died
        ::close(fds[0]);
        if (!WIFSIGNALED(status)) {
            std::ifstream err(errFile);
            std::string why((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
            ADD_FAILURE() << "the writer stopped by itself: " << why;
            return o;
        }
        if (!killed) {
            ADD_FAILURE() << "the writer went silent";
            return o;
        }
        o.ok = true;
        if (o.begun > o.committed) ++killsInCommit;
        return o;
    }

    static std::chrono::steady_clock::duration typical(std::vector<std::chrono::steady_clock::duration> v)
    {
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    }

    // Everything the writer left in the temp folder: its scratch file and all beside it.
    void emptyTemp()
    {
        for (auto& e : fs::directory_iterator(tmp)) fs::remove_all(e.path());
    }

    // Opens both files through the layer (which recovers what the writer
    // left) and checks they hold one whole transaction; returns its number.
    long checkFiles(const fs::path& data, const Outcome& o, int round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<long> at;
        try {
            Workspace w = Engine::instance().createWorkspace();
            for (const char* name : kCrashFiles) {
                Database d = w.openDatabase((data / name).string());
                const long txn = counterOf(d);
                Recordset all = d.openRecordset("SELECT Count(*) AS N FROM Rows", RecordsetType::Snapshot);
                Recordset same = d.openRecordset("SELECT Count(*) AS N FROM Rows WHERE Txn = ? AND Body = ?",
                                                 RecordsetType::Snapshot, opt::None, {Variant(txn), Variant(bodyFor(txn))});
                EXPECT_EQ(all.value("N").toLong(), kCrashRows) << name;
                EXPECT_EQ(same.value("N").toLong(), kCrashRows) << name << " has rows of another transaction than " << txn;
                at.push_back(txn);
                all.close();
                same.close();
                d.close();
            }
        } catch (const Error& e) {
            ADD_FAILURE() << "files not readable after the crash: " << e.what();
            return -1;
        }
        for (const char* name : kCrashFiles)
            EXPECT_EQ(integrityOf((data / name).string()), "ok") << name;
        EXPECT_EQ(at[0], at[1]) << "one file is ahead of the other";
        // A commit that returned is kept; nothing beyond the one in flight appears.
        EXPECT_GE(at[0], o.committed);
        EXPECT_LE(at[0], o.begun);
        return at[0];
    }

    // Kills the writer again and again; `afterKill` may move the files and
    // returns the folder to open them from, `restore` puts them back.
    void crashRepeatedly(const fs::path& writerData, const std::function<fs::path()>& afterKill,
                         const std::function<void()>& restore)
    {
        long at = 0;
        for (int round = 1; round <= kCrashKills; ++round) {
            const Outcome o = runAndKill(writerData, at);
            ASSERT_TRUE(o.ok) << "round " << round;
            emptyTemp();
            const fs::path openFrom = afterKill();
            at = checkFiles(openFrom, o, round);
            // Once the files are opened again, the killed commit's record is gone.
            for (const auto& e : fs::directory_iterator(openFrom))
                EXPECT_EQ(e.path().filename().string().find(".db-mj"), std::string::npos)
                    << "round " << round << " left " << e.path();
            ASSERT_FALSE(HasFailure()) << "stopped at round " << round << " of " << kCrashKills;
            restore();
        }
        // The test means nothing unless many kills hit a commit.
        RecordProperty("kills_in_commit", killsInCommit);
        EXPECT_GE(killsInCommit, kCrashKills / 3);
    }

    fs::path root;
    fs::path tmp;
    std::mt19937 rng;
    std::vector<std::chrono::steady_clock::duration> commitTimes, loopTimes;
    int killsInCommit = 0;
};

TEST_F(CrashInCommit, FilesEndAtTheSameTransactionWhenTheTempFolderIsEmptied)
{
    const fs::path data = root / "data";
    makeFiles(data);
    crashRepeatedly(data, [&] { return data; }, [] {});
}

TEST_F(CrashInCommit, AnotherPathToTheMovedDataFolderRecoversTheCommit)
{
    const fs::path data = root / "A" / "DATA";
    makeFiles(data);
    crashRepeatedly(
        data,
        [&] {
            // The writer's path no longer exists; the files are reached through a link.
            fs::rename(root / "A", root / "B");
            fs::create_directory_symlink(root / "B" / "DATA", root / "L");
            return root / "L";
        },
        [&] {
            fs::remove(root / "L");
            fs::rename(root / "B", root / "A");
        });
}

// The super-journal goes beside the first writable file the workspace
// opened; when that folder has gone since, a commit over other files still
// goes through.
TEST(CommitFolder, ACommitOverTwoFilesWorksAfterTheFirstFilesFolderIsGone)
{
    std::string tmpl = (fs::temp_directory_path() / "kd-commitdir-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const fs::path root = tmpl;
    struct Cleanup {
        fs::path p;
        ~Cleanup()
        {
            std::error_code ec;
            fs::remove_all(p, ec);
        }
    } cleanup{root};
    fs::create_directories(root / "gone");
    fs::create_directories(root / "kept");
    Workspace w = Engine::instance().createWorkspace();
    w.createDatabase((root / "gone" / "first.db").string()).close();
    fs::remove_all(root / "gone");

    std::vector<Database> files;
    for (const char* name : {"b.db", "c.db"}) {
        Database d = w.createDatabase((root / "kept" / name).string());
        TableDef td = d.createTableDef("T");
        addField(td, "N", DataType::Long);
        d.appendTableDef(td);
        // Only durable writes make SQLite tie the files' commits together.
        const std::string sql = "PRAGMA " + d.impl()->alias + ".synchronous=FULL";
        ASSERT_EQ(sqlite3_exec(w.impl()->db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        files.push_back(d);
    }
    w.beginTrans();
    for (Database& d : files) d.execute("INSERT INTO T (N) VALUES (7)");
    EXPECT_NO_THROW(w.commitTrans());
    EXPECT_FALSE(w.inTransaction());
    for (Database& d : files) {
        d.close();
        Database again = w.openDatabase(d.name());
        Recordset r = again.openRecordset("SELECT Count(*) AS N FROM T WHERE N = 7", RecordsetType::Snapshot);
        EXPECT_EQ(r.value("N").toLong(), 1) << again.name();
        r.close();
        again.close();
    }
}

// A rollback journal as SQLite leaves it when a commit over several files
// tied it to the commit record `super`: page records, then the record's
// name, its length and checksum, and the journal magic at the very end.
std::string journalNaming(const std::string& super)
{
    auto be32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    std::uint32_t sum = 0;
    for (char c : super) sum += static_cast<std::uint32_t>(static_cast<int>(c));
    std::string j(1024, 'p');
    j += be32(0x40000000 / 4096 + 1) + super + be32(static_cast<std::uint32_t>(super.size())) + be32(sum);
    j += std::string("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    return j;
}

// A super-journal that no journal needs any more (its writer died before
// naming it in one) is removed once it is old; one a journal still names,
// and a young one, stay. A journal of the same name left by another
// transaction (one SQLite rolls back on its own, or one tied to another
// commit record) does not hold it.
class CommitRecords : public daotest::DaoTest {};

TEST_F(CommitRecords, OldSuperJournalsNoJournalNeedsAreSweptAway)
{
    const fs::path root = dir;
    // Each file's time of writing is put back from the moment the disk stamped
    // it (read with statx, which a faked clock leaves alone): two hours for an
    // old one, a minute for a young one. No clock is read.
    auto super = [&](const std::string& name, const std::string& children, bool old) {
        const fs::path p = root / name;
        std::ofstream(p, std::ios::binary) << children;
        struct statx stamped {};
        EXPECT_EQ(::statx(AT_FDCWD, p.c_str(), 0, STATX_MTIME, &stamped), 0) << p;
        struct timespec times[2] = {{0, UTIME_OMIT}, {stamped.stx_mtime.tv_sec - (old ? 7200 : 60), 0}};
        EXPECT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, 0), 0) << p;
        return p;
    };
    auto list = [](std::initializer_list<const char*> children) {
        std::string s;
        for (const char* c : children) s += std::string("/elsewhere/DATA/") + c + std::string(1, '\0');
        return s;
    };
    // Tied to the record, under the writer's name of its temp folder.
    std::ofstream(root / "b.db-journal", std::ios::binary) << journalNaming("/tmp/kd-ws-h-1-1.db-mj1A2B3C9D5");
    // A crash of a transaction over this file alone.
    std::ofstream(root / "c.db-journal", std::ios::binary) << std::string(2048, 'p');
    // Tied to another commit's record.
    std::ofstream(root / "d.db-journal", std::ios::binary) << journalNaming("/tmp/kd-ws-h-1-9.db-mj0A0B0C9D0");
    // The checksum does not match the name: SQLite reads no record there.
    std::string bad = journalNaming("/tmp/kd-ws-h-1-5.db-mj1A2B3C9D8");
    bad[bad.size() - 9] ^= 1;
    std::ofstream(root / "e.db-journal", std::ios::binary) << bad;
    struct Case {
        fs::path file;
        bool kept;
    } cases[] = {
        {super("kd-ws-h-1-0.db-mj1A2B3C9D4", list({"a.db-journal"}), true), false},
        {super("kd-ws-h-1-1.db-mj1A2B3C9D5", list({"a.db-journal", "b.db-journal"}), true), true},
        {super("kd-ws-h-1-2.db-mj1A2B3C9D6", list({"a.db-journal"}), false), true},
        {super("notes-mj.txt", "", true), true},
        {super("kd-ws-h-1-3.db-mj1A2B3C9D7", list({"c.db-journal", "d.db-journal"}), true), false},
        {super("kd-ws-h-1-5.db-mj1A2B3C9D8", list({"e.db-journal"}), true), false},
    };
    ws.createDatabase((root / "data.db").string()).close();
    for (const Case& c : cases) EXPECT_EQ(fs::exists(c.file), c.kept) << c.file;
}

}  // namespace
