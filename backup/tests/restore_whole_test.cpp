// A restore over an agency that changed since its backup replaces the whole
// set or nothing: killed at any moment, cut short by a damaged set, or over
// files whose last commit was interrupted, the folder then holds the old
// files whole or the new ones whole.

#include "backup_fixture.h"

#include "restoreset.h"
#include "runstep.h"

#include <ostavik/restoreset.h>
#include <ostavik/setformat.h>

#include <dao/error.h>

#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace backuptest;
using namespace kd::backup;

// Whether the layer takes the file as sound.
bool sound(const fs::path& file)
{
    try {
        dao::Engine::instance().checkDatabase(file.string());
        return true;
    } catch (const dao::Error&) {
        return false;
    }
}

const std::set<std::string> kAgency(std::begin(kAgencyFiles), std::end(kAgencyFiles));

std::set<std::string> namesIn(const fs::path& folder)
{
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
    return out;
}

class RestoreWhole : public BackupTest {
protected:
    void SetUp() override
    {
        BackupTest::SetUp();
        makeAgency(300);
        set = datedSet(true);
        for (const char* f : kAgencyFiles) newRows[f] = rowsOf(data() / f);
        // The agency goes on after its backup: every file changes.
        dao::Workspace ws = dao::Engine::instance().createWorkspace();
        for (const char* f : kAgencyFiles) {
            dao::Database db = ws.openDatabase((data() / f).string());
            const std::string table = db.tableDefs().front().name();
            db.execute("DELETE FROM [" + table + "] WHERE Id % 3 = 0");
            db.execute("INSERT INTO [" + table + "] (Id, Name, Amount) VALUES (9001, 'after the backup', 1)");
            db.close();
        }
        for (const char* f : kAgencyFiles) {
            oldRows[f] = rowsOf(data() / f);
            ASSERT_NE(oldRows[f], newRows[f]) << f;
        }
        fs::create_directories(dir / "old");
        for (const char* f : kAgencyFiles) fs::copy_file(data() / f, dir / "old" / f);
    }

    void configureRestore(clsQRestore& r)
    {
        r.sBackupSetName = "VELTRA";
        r.sSourcePath = set.string();
        r.bRestoreOrgPath = true;  // back into the data folder the set names
        r.setPassword("secret");
        r.oIQBakServ = &host;
        r.DataError = [this](const std::string& m) { dataErrors.push_back(m); };
    }

    void resetToOld()
    {
        for (const auto& e : fs::directory_iterator(data())) fs::remove_all(e.path());
        for (const char* f : kAgencyFiles) fs::copy_file(dir / "old" / f, data() / f);
    }

    // "old" or "new" when every file holds that set whole; what is wrong otherwise.
    std::string wholeSet()
    {
        int olds = 0, news = 0;
        std::string wrong;
        for (const char* f : kAgencyFiles) {
            if (!fs::exists(data() / f)) {
                wrong += std::string(f) + " missing; ";
                continue;
            }
            if (!sound(data() / f)) wrong += std::string(f) + " damaged; ";
            const Rows rows = rowsOf(data() / f);
            if (rows == oldRows[f])
                ++olds;
            else if (rows == newRows[f])
                ++news;
            else
                wrong += std::string(f) + " holds neither set; ";
        }
        if (!wrong.empty()) return wrong;
        if (olds == 4) return "old";
        if (news == 4) return "new";
        return std::to_string(olds) + " old files beside " + std::to_string(news) + " new ones";
    }

    fs::path set;
    std::map<std::string, Rows> oldRows, newRows;
    Host host;
    std::vector<std::string> dataErrors;
};

// ---- kill -9 at any moment ----------------------------------------------------------

struct ChildRun {
    bool killed = false;
    int exitCode = -1;
    std::chrono::steady_clock::duration took{};
};

TEST_F(RestoreWhole, KilledAtAnyMomentLeavesTheOldSetOrTheNewWhole)
{
    const fs::path tmp = dir / "tmp";
    fs::create_directories(tmp);
    const fs::path stepsFile = dir / "steps";
    // The restore runs in a child that dies at its `killAt`th step (0: runs
    // on), or when the parent kills it after `delay`.
    auto run = [&](int killAt, std::optional<std::chrono::microseconds> delay) {
        ChildRun out;
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::setenv("TMPDIR", tmp.c_str(), 1);
            int steps = 0;
            detail::setRestoreStepHook([&] {
                if (++steps == killAt) ::raise(SIGKILL);
            });
            int rc = 0;
            try {
                clsQRestore r;
                configureRestore(r);
                r.QRestore();
                rc = dataErrors.empty() ? 0 : 3;
            } catch (...) {
                rc = 4;
            }
            std::ofstream(stepsFile) << steps;
            ::_exit(rc);
        }
        if (delay) {
            std::this_thread::sleep_for(*delay);
            ::kill(pid, SIGKILL);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        out.took = std::chrono::steady_clock::now() - start;
        out.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return out;
    };

    // A run left alone brings the new set in whole, and tells the steps it took.
    resetToOld();
    const ChildRun full = run(0, std::nullopt);
    ASSERT_EQ(full.exitCode, 0);
    ASSERT_EQ(wholeSet(), "new");
    int steps = 0;
    std::ifstream(stepsFile) >> steps;
    ASSERT_GE(steps, 8);  // a record, then for each file its staging and its swap
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(full.took);

    const unsigned seed = std::random_device{}();
    RecordProperty("seed", std::to_string(seed));
    std::mt19937 rng(seed);
    int killed = 0, sawOld = 0, sawNew = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
        resetToOld();
        ChildRun c;
        if (round % 2 == 0) {
            // Parts of the replacement spread from the first record to the
            // one that says every file is in.
            c = run(1 + (round / 2 * (steps - 1)) / 9, std::nullopt);
        } else {
            c = run(0, std::chrono::microseconds(std::uniform_int_distribution<long>(0, span.count())(rng)));
        }
        if (c.killed) ++killed;
        const SettledRestore s = settleInterruptedRestore(data());
        EXPECT_NE(s.outcome, SettledRestore::Outcome::Waiting) << s.why;
        const std::string got = wholeSet();
        if (got == "old")
            ++sawOld;
        else if (got == "new")
            ++sawNew;
        else
            ADD_FAILURE() << got;
        // Nothing of the restore is left beside the files.
        EXPECT_EQ(namesIn(data()), kAgency);
    }
    EXPECT_GE(killed, 10);
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0);

    // The killed children's work folders stay in the temp folder until a
    // later run, which removes them with its own.
    resetToOld();
    ASSERT_EQ(run(0, std::nullopt).exitCode, 0);
    for (const auto& n : namesIn(tmp)) EXPECT_NE(n.rfind("kd-ostavik-", 0), 0u) << n;
}

// ---- journals of the files replaced ---------------------------------------------------

// Leaves `file` with a hot journal: a child writes more than its cache holds
// in one transaction and dies before the commit.
void leaveHotJournal(const fs::path& file, const std::string& table)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        const std::string sql = "PRAGMA cache_size=1; BEGIN; "
                                "WITH RECURSIVE n(i) AS (SELECT 20000 UNION ALL SELECT i + 1 FROM n WHERE i < 22000) "
                                "INSERT INTO [" + table + "] (Id, Name, Amount) SELECT i, hex(randomblob(100)), 0 FROM n; "
                                "UPDATE [" + table + "] SET Name = 'half written';";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        ::raise(SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
}

TEST_F(RestoreWhole, AHotJournalOfAReplacedFileNeverReachesTheRestoredOne)
{
    struct Case {
        const char* what;
        bool cutAtThirdFile;
        const char* expected;
    } cases[] = {
        {"a whole set: the new files, without the old ones' journals", false, "new"},
        // The old files come back with their journals, and the opening undoes
        // the commit that was interrupted.
        {"a set cut at its third file: the old files", true, "old"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetToOld();
        dataErrors.clear();
        std::string bytes = slurp(set);
        const std::string original = bytes;
        if (c.cutAtThirdFile) {
            const std::size_t at = bytes.find("FH00003POS01.QDW");
            ASSERT_NE(at, std::string::npos);
            bytes.replace(at + 29, 10, "0999999999");
            spit(set, bytes);
        }
        leaveHotJournal(data() / "Common.QDW", "Companies");
        leaveHotJournal(data() / "AGENT01.QDW", "Agents");
        ASSERT_TRUE(fs::exists(data() / "Common.QDW-journal"));
        ASSERT_TRUE(fs::exists(data() / "AGENT01.QDW-journal"));
        clsQRestore r;
        configureRestore(r);
        r.QRestore();
        spit(set, original);
        if (c.cutAtThirdFile) {
            EXPECT_EQ(dataErrors, std::vector<std::string>{
                                      "The backup set " + set.string() +
                                      " is damaged: POS01.QDW in it is recorded as longer than what the set holds of "
                                      "it. Restore from another copy of the set.\n"
                                      "No file was replaced: the files are as they were before the restore."});
        } else {
            EXPECT_TRUE(dataErrors.empty()) << dataErrors.front();
            EXPECT_FALSE(fs::exists(data() / "Common.QDW-journal"));
            EXPECT_FALSE(fs::exists(data() / "AGENT01.QDW-journal"));
        }
        // Opened through the layer, as the program opens them.
        for (const char* f : kAgencyFiles) EXPECT_NO_THROW(dao::Engine::instance().checkDatabase((data() / f).string())) << f;
        EXPECT_EQ(wholeSet(), c.expected);
        EXPECT_EQ(namesIn(data()), kAgency);
    }
}

// ---- a set cut short --------------------------------------------------------------------

// A file recorded longer than the set holds is the set's damage, not a
// file error to retry or ignore: no question, the set and the file named,
// and what was already in goes back out.
TEST_F(RestoreWhole, ASetCutAtItsThirdFileReplacesNothingAndSaysWhat)
{
    std::string bytes = slurp(set);
    const std::size_t at = bytes.find("FH00003POS01.QDW");
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at + 29, 10, "0999999999");
    spit(set, bytes);
    resetToOld();
    dataErrors.clear();
    answers->clear();
    clsQRestore r;
    configureRestore(r);
    r.QRestore();
    EXPECT_EQ(answers->count(), 0u) << answers->last().text;
    EXPECT_EQ(dataErrors, std::vector<std::string>{
                              "The backup set " + set.string() +
                              " is damaged: POS01.QDW in it is recorded as longer than what the set holds of it. "
                              "Restore from another copy of the set.\n"
                              "No file was replaced: the files are as they were before the restore."});
    EXPECT_EQ(wholeSet(), "old");
    EXPECT_EQ(namesIn(data()), kAgency);
}

// A header overwritten after the company list was already in: the list
// goes back out, and the user is told the set is damaged.
TEST_F(RestoreWhole, ADamagedHeaderTakesTheCompanyListBackOut)
{
    std::string bytes = slurp(set);
    const std::size_t at = bytes.find("FH00002AGENT01.QDW");
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, 2, "XX");
    spit(set, bytes);
    resetToOld();
    dataErrors.clear();
    clsQRestore r;
    configureRestore(r);
    EXPECT_NO_THROW(r.QRestore());
    EXPECT_EQ(dataErrors, std::vector<std::string>{
                              "The backup set " + set.string() +
                              " is damaged: the headers of the files it holds are not as they were written. Restore "
                              "from another copy of the set.\n"
                              "No file was replaced: the files are as they were before the restore."});
    EXPECT_EQ(wholeSet(), "old");
    EXPECT_EQ(namesIn(data()), kAgency);
}

// ---- settling what a killed restore left ------------------------------------------------

TEST_F(RestoreWhole, ALeftRestoreWaitsWhileItsOwnerOrAFileOfItIsHeld)
{
    // Killed just after the company list went in.
    const pid_t pid = ::fork();
    if (pid == 0) {
        int steps = 0;
        bool companyIn = false;
        host.duringRestoreCompFile = [&] { companyIn = true; };
        detail::setRestoreStepHook([&] {
            ++steps;
            if (companyIn) ::raise(SIGKILL);
        });
        clsQRestore r;
        configureRestore(r);
        r.QRestore();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(fs::exists(data() / kRestoreRecord));
    ASSERT_EQ(rowsOf(data() / "Common.QDW"), newRows["Common.QDW"]);

    struct Case {
        const char* what;
        fs::path held;
    } cases[] = {
        {"a restore still running holds its record", data() / kRestoreRecord},
        {"a file of it is open", data() / "AGENT01.QDW"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            dao::ExclusiveFileLock hold(c.held.string());
            const SettledRestore s = settleInterruptedRestore(data());
            EXPECT_EQ(s.outcome, SettledRestore::Outcome::Waiting);
            EXPECT_EQ(s.why, c.held.string());
            EXPECT_EQ(settledRestoreMessage(s), "");
            EXPECT_TRUE(fs::exists(data() / kRestoreRecord));
        }
    }
    const SettledRestore s = settleInterruptedRestore(data());
    EXPECT_EQ(s.outcome, SettledRestore::Outcome::PutBack);
    EXPECT_EQ(settledRestoreMessage(s), "A restore into " + data().string() +
                                            " did not finish. Nothing of it was kept: the files it was replacing are as "
                                            "they were before it.\nCommon.QDW, AGENT01.QDW");
    EXPECT_EQ(wholeSet(), "old");
    EXPECT_EQ(settleInterruptedRestore(data()).outcome, SettledRestore::Outcome::None);
}

// Files going back to two folders: each holds a record, and settling from
// either puts back the files of both.
TEST_F(BackupTest, ARestoreOverTwoFoldersIsSettledFromEither)
{
    const fs::path a = dir / "a", b = dir / "b";
    for (const char* from : {"a", "b"}) {
        SCOPED_TRACE(std::string("settled from ") + from);
        fs::remove_all(a);
        fs::remove_all(b);
        fs::create_directories(a);
        fs::create_directories(b);
        spit(a / "ONE.DAT", "old one");
        spit(b / "TWO.DAT", "old two");
        spit(b / "TWO.DAT-journal", "old two's journal");
        const pid_t pid = ::fork();
        if (pid == 0) {
            // Killed once both new files are in, before it says so.
            int steps = 0;
            detail::setRestoreStepHook([&] {
                if (++steps == 7) ::raise(SIGKILL);
            });
            detail::RestoreSet set;
            spit(set.stage(a / "ONE.DAT"), "new one");
            spit(set.stage(b / "TWO.DAT"), "new two");
            set.commit();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_EQ(slurp(b / "TWO.DAT"), "new two");
        ASSERT_TRUE(fs::exists(a / kRestoreRecord));
        ASSERT_TRUE(fs::exists(b / kRestoreRecord));
        const SettledRestore s = settleInterruptedRestore(dir / from);
        EXPECT_EQ(s.outcome, SettledRestore::Outcome::PutBack);
        EXPECT_EQ(s.files, (std::vector<std::string>{"ONE.DAT", "TWO.DAT"}));
        EXPECT_EQ(slurp(a / "ONE.DAT"), "old one");
        EXPECT_EQ(slurp(b / "TWO.DAT"), "old two");
        EXPECT_EQ(slurp(b / "TWO.DAT-journal"), "old two's journal");
        EXPECT_EQ(namesIn(a), std::set<std::string>{"ONE.DAT"});
        EXPECT_EQ(namesIn(b), (std::set<std::string>{"TWO.DAT", "TWO.DAT-journal"}));
    }
}

// ---- the temp folder -------------------------------------------------------------------

TEST_F(BackupTest, ARunRemovesTheWorkFoldersOfRunsThatAreGone)
{
    const fs::path tmp = dir / "tmp";
    fs::create_directories(tmp);
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const pid_t alive = ::fork();
    if (alive == 0) {
        ::pause();
        ::_exit(0);
    }
    const std::string goneName = "kd-ostavik-" + std::to_string(gone) + "-a1B2c3";
    const std::string aliveName = "kd-ostavik-" + std::to_string(alive) + "-d4E5f6";
    // Of an earlier release, with no process number: a day old, or new.
    for (const std::string& n : {goneName, aliveName, std::string("kd-ostavik-Xy12Zq"), std::string("kd-ostavik-Pq34Rs"),
                                 std::string("another-program")}) {
        fs::create_directories(tmp / n);
        spit(tmp / n / "T$0001.TMP", "work");
    }
    fs::last_write_time(tmp / "kd-ostavik-Xy12Zq", fs::file_time_type::clock::now() - std::chrono::hours(30));
    const char* before = std::getenv("TMPDIR");
    const std::string saved = before ? before : "";
    ::setenv("TMPDIR", tmp.c_str(), 1);
    {
        WorkFolder mine;
        EXPECT_EQ(mine.path().parent_path(), tmp);
        EXPECT_EQ(mine.path().filename().string().rfind("kd-ostavik-" + std::to_string(::getpid()) + "-", 0), 0u);
        std::set<std::string> left = namesIn(tmp);
        left.erase(mine.path().filename().string());
        EXPECT_EQ(left, (std::set<std::string>{aliveName, "kd-ostavik-Pq34Rs", "another-program"}));
    }
    if (before)
        ::setenv("TMPDIR", saved.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    ::kill(alive, SIGKILL);
    ::waitpid(alive, nullptr, 0);
    EXPECT_EQ(namesIn(tmp), (std::set<std::string>{aliveName, "kd-ostavik-Pq34Rs", "another-program"}));
}

}  // namespace
