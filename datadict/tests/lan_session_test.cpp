// The LAN protocol on a real session file: the row states and their
// messages, the session's checks at start, and two processes asking for the
// same update at once.

#include <kd/datadict/lansession.h>

#include <testsupport/dao_errors.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using kd::datadict::clsLanCtrl;
using kd::datadict::clsLanSession;
using kd::datadict::clsLanTran;
using kd::datadict::tembrelLib;
using kd::test::errorOf;

// A copy of one LAN_CTRL row, taken so that no recordset stays open. When present is false there
// was no such row and the other members keep their defaults.
struct LanRow {
    bool present = false;
    int count = 0;
    bool start = false;
    bool finish = false;
    std::string login;
};

// Gives each test a new session file and a fake clock. Clock and sleeper belong to tembrelLib(),
// which outlives the test, so they are saved here and put back in TearDown.
class LanSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("kd_lan_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / "SESSION.MDB").string();
        // A wait costs no time: each pause moves a fake clock on by a whole
        // second, so one wait of the lock retry is one pause.
        savedClock_ = tembrelLib().clock;
        savedSleeper_ = tembrelLib().sleeper;
        // Date serials count days, so one fake second is 1/86400.
        tembrelLib().clock = [this] { return dao::Date::fromSerial(40000.0 + fakeSeconds_ / 86400.0); };
        // Set before the sleeper, which calls it unconditionally; an empty std::function would
        // throw.
        onWait_ = [] {};
        // Both lambdas hold this and would dangle if they stayed in the library after the fixture
        // is gone.
        tembrelLib().sleeper = [this](int) {
            fakeSeconds_ += 1;
            // Counted before the hook runs, so a hook that tests for waits_ == 2 acts during the
            // second pause.
            ++waits_;
            onWait_();
        };
        clsLanCtrl().CreateTable(path_);
    }
    void TearDown() override
    {
        tembrelLib().clock = savedClock_;
        tembrelLib().sleeper = savedSleeper_;
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Reads through its own workspace and a read-only database, so a test sees what has reached
    // the file and not what a session keeps in memory.
    LanRow row(int code, int year, int id)
    {
        dao::Workspace ws = dao::Engine::instance().createWorkspace();
        dao::Database db = ws.openDatabase(path_, dao::OpenOptions{.readOnly = true});
        dao::Recordset rs = db.openRecordset(
            "SELECT * FROM LAN_CTRL WHERE Modu_Code = ? AND Modu_Year = ? AND Modu_IdNo = ?",
            dao::RecordsetType::Snapshot, dao::opt::None, {code, year, id});
        LanRow r;
        if (!rs.eof()) {
            r.present = true;
            r.count = rs.value("User_Count").toLong();
            r.start = rs.value("Updt_Start").toBool();
            r.finish = rs.value("Updt_Finish").toBool();
            // A Null login is read as an empty string, so tests cannot tell the two apart through
            // LanRow.
            r.login = rs.value("User_Login").isNull() ? "" : rs.value("User_Login").toString();
        }
        return r;
    }
    long rowCount()
    {
        dao::Workspace ws = dao::Engine::instance().createWorkspace();
        dao::Database db = ws.openDatabase(path_, dao::OpenOptions{.readOnly = true});
        dao::Recordset rs = db.openRecordset("SELECT COUNT(*) AS n FROM LAN_CTRL", dao::RecordsetType::Snapshot);
        // COUNT(*) gives one row even for an empty table, so no test for eof is needed.
        return rs.value("n").toLong();
    }

    fs::path dir_;
    std::string path_;
    int waits_ = 0;
    double fakeSeconds_ = 0;
    std::function<void()> onWait_;
    std::function<dao::Date()> savedClock_;
    std::function<void(int)> savedSleeper_;
};

TEST_F(LanSessionTest, CreateTableMakesEmptyTableWithItsKeyIndex)
{
    {
        // The session has to end before CreateTable runs again below, because a file that is still
        // held is refused.
        clsLanSession s;
        ASSERT_TRUE(s.Start(false, path_, "ANU"));
        s.OpenLanTran()->Add(1, 2009, 5);
        s.Finish();
    }
    clsLanCtrl().CreateTable(path_);  // replaces the file nobody holds
    EXPECT_EQ(rowCount(), 0);
    dao::Workspace ws = dao::Engine::instance().createWorkspace();
    dao::Database db = ws.openDatabase(path_);
    dao::TableDef td = db.tableDef("LAN_CTRL");
    dao::Index ix = td.index("O_LANC_CODE");
    EXPECT_TRUE(ix.primary());
    EXPECT_TRUE(ix.unique());
    // The three columns form the key together, so the same Modu_IdNo may occur again under another
    // code or year.
    EXPECT_EQ(ix.fields(), "+Modu_Code;+Modu_Year;+Modu_IdNo");
    EXPECT_EQ(td.field("User_Login").type(), dao::DataType::Text);
    EXPECT_EQ(td.field("User_Login").size(), 10);
    EXPECT_EQ(td.field("Modu_Code").type(), dao::DataType::Byte);
    EXPECT_EQ(td.field("Modu_IdNo").type(), dao::DataType::Long);
}

TEST_F(LanSessionTest, CreateTableRefusesFileInUseAndKeepsItsRows)
{
    clsLanSession s;
    ASSERT_TRUE(s.Start(false, path_, "ANU"));
    auto t = s.OpenLanTran();
    ASSERT_EQ(t->Edit(1, 2009, 5), -1);
    // The number of the error is left open. The count afterwards shows that the refusal did not
    // cost the holder its row.
    EXPECT_NE(errorOf([&] { clsLanCtrl().CreateTable(path_); }), 0);
    EXPECT_EQ(row(1, 2009, 5).count, 1);
}

TEST_F(LanSessionTest, ReIndexRebuildsTheKeyIndex)
{
    clsLanCtrl().ReIndex(path_);
    dao::Workspace ws = dao::Engine::instance().createWorkspace();
    dao::Database db = ws.openDatabase(path_);
    EXPECT_TRUE(db.tableDef("LAN_CTRL").hasIndex("O_LANC_CODE"));
    // Exactly one index must remain: the rebuilt one replaces the old one and does not join it.
    EXPECT_EQ(db.tableDef("LAN_CTRL").indexes().size(), 1u);
}

// The row's states through one or two holders, with the message each refusal gives.
TEST_F(LanSessionTest, RowStatesAndMessages)
{
    // Two sessions in one process play two workstations, each with its own login and its own
    // transactions on the same file.
    clsLanSession a, b;
    ASSERT_TRUE(a.Start(false, path_, "ANU"));
    ASSERT_TRUE(b.Start(false, path_, "BALU"));
    auto ta = a.OpenLanTran();
    auto tb = b.OpenLanTran();
    std::string msg;

    // Edit answers -1 when the record may be updated and 0 for view only. Each granted Edit here
    // adds one to User_Count, whichever session asks.
    EXPECT_EQ(ta->Edit(3, 2009, 100), -1);  // Absent -> Viewed(1)
    EXPECT_EQ(row(3, 2009, 100).count, 1);
    EXPECT_FALSE(row(3, 2009, 100).start);
    EXPECT_EQ(tb->Edit(3, 2009, 100), -1);  // Viewed(2)
    EXPECT_EQ(row(3, 2009, 100).count, 2);

    // Starting an update leaves the count alone: tb keeps its hold, but its own request is now
    // turned down.
    EXPECT_TRUE(ta->UpdtStart(&msg));  // Updating(2), ANU
    EXPECT_TRUE(row(3, 2009, 100).start);
    EXPECT_EQ(row(3, 2009, 100).login, "ANU");

    EXPECT_FALSE(tb->UpdtStart(&msg));
    EXPECT_EQ(msg, "Login : ANU has started updation, hence Terminating update request.");

    // A newcomer during the update is not counted and stays unbound, so it has no hold to give
    // back later.
    auto tc = b.OpenLanTran();
    msg.clear();
    EXPECT_EQ(tc->Edit(3, 2009, 100, &msg), 0);
    EXPECT_EQ(msg, "Some one else is updating, Hence View Only");
    EXPECT_FALSE(tc->isBound());
    EXPECT_EQ(row(3, 2009, 100).count, 2);

    // Moves the row from started to finished and keeps login and count. tb took its hold before
    // the change, so the finish flag stops it from starting an update on what it read earlier.
    ta->UpdtFinish();  // Modified(2)
    EXPECT_FALSE(row(3, 2009, 100).start);
    EXPECT_TRUE(row(3, 2009, 100).finish);
    EXPECT_FALSE(tb->UpdtStart(&msg));
    EXPECT_EQ(msg, "Login : ANU has already modified, hence Terminating update request.");

    // Over gives back one hold and unbinds the transaction. The finish flag is part of the row, so
    // the refusal lasts until the last holder leaves.
    ta->Over();  // Modified(1)
    EXPECT_EQ(row(3, 2009, 100).count, 1);
    EXPECT_FALSE(ta->isBound());
    ta->Over();  // unbound: nothing
    EXPECT_EQ(row(3, 2009, 100).count, 1);
    tb->Over();  // last holder: row gone
    EXPECT_FALSE(row(3, 2009, 100).present);

    EXPECT_EQ(tb->Edit(3, 2009, 100), -1);  // a fresh row: the old write is forgotten
    EXPECT_TRUE(tb->UpdtStart(&msg));
    EXPECT_EQ(row(3, 2009, 100).login, "BALU");
}

TEST_F(LanSessionTest, EmptyLoginGivesSomeonePrefix)
{
    clsLanSession a, b;
    // No login is given, so the row will carry an empty one when ta starts its update.
    ASSERT_TRUE(a.Start(false, path_));
    ASSERT_TRUE(b.Start(false, path_, "BALU"));
    auto ta = a.OpenLanTran();
    auto tb = b.OpenLanTran();
    ASSERT_EQ(ta->Edit(1, 1, 1), -1);
    ASSERT_EQ(tb->Edit(1, 1, 1), -1);
    ASSERT_TRUE(ta->UpdtStart());
    std::string msg;
    EXPECT_FALSE(tb->UpdtStart(&msg));
    // The two blanks after Someone belong to the expected text; the message with a login has one
    // blank in that place.
    EXPECT_EQ(msg, "Someone  has started updation, hence Terminating update request.");
}

TEST_F(LanSessionTest, AddStartsUpdatingAndRefusesAnExistingKey)
{
    clsLanSession a;
    ASSERT_TRUE(a.Start(false, path_, "ANU"));
    auto t1 = a.OpenLanTran();
    // Add creates the row with the update already started under the session's login, so no
    // UpdtStart follows.
    t1->Add(2, 2010, 7);
    LanRow r = row(2, 2010, 7);
    EXPECT_EQ(r.count, 1);
    EXPECT_TRUE(r.start);
    EXPECT_EQ(r.login, "ANU");
    auto t2 = a.OpenLanTran();
    // 3022 is the DAO error for a duplicate key. Add does not join an existing row as Edit does,
    // not even within one session, and the failed call leaves the count at 1.
    EXPECT_EQ(errorOf([&] { t2->Add(2, 2010, 7); }), 3022);
    EXPECT_EQ(row(2, 2010, 7).count, 1);
    EXPECT_FALSE(t2->isBound());
}

TEST_F(LanSessionTest, UpdtFinishWithoutStartBlocksLaterStarts)
{
    clsLanSession a;
    ASSERT_TRUE(a.Start(false, path_, "ANU"));
    auto t = a.OpenLanTran();
    ASSERT_EQ(t->Edit(4, 1, 9), -1);
    // UpdtFinish sets the finish flag on a held row without asking whether an update was started.
    // Edit alone has written no login, which is why the message below says Someone although the
    // session is ANU's.
    t->UpdtFinish();
    std::string msg;
    EXPECT_FALSE(t->UpdtStart(&msg));
    EXPECT_EQ(msg, "Someone  has already modified, hence Terminating update request.");
}

TEST_F(LanSessionTest, UnboundStepsFailAndChangeNothing)
{
    clsLanSession a;
    ASSERT_TRUE(a.Start(false, path_, "ANU"));
    auto t = a.OpenLanTran();
    // 3021 is the DAO error for no current record. Over, by contrast, does nothing on an unbound
    // transaction.
    EXPECT_EQ(errorOf([&] { t->UpdtStart(); }), 3021);
    EXPECT_EQ(errorOf([&] { t->UpdtFinish(); }), 3021);
    EXPECT_EQ(rowCount(), 0);
}

TEST_F(LanSessionTest, InterleavedTransactionsOfOneSessionKeepTheirRows)
{
    clsLanSession a;
    ASSERT_TRUE(a.Start(false, path_, "ANU"));
    auto t1 = a.OpenLanTran();
    auto t2 = a.OpenLanTran();
    ASSERT_EQ(t1->Edit(1, 1, 1), -1);
    ASSERT_EQ(t2->Edit(1, 1, 2), -1);
    // Row 2 was edited last. If both transactions relied on one shared current record, this start
    // would mark row 2 and not row 1, so each has to find its own row again.
    EXPECT_TRUE(t1->UpdtStart());
    t2->UpdtFinish();
    EXPECT_TRUE(row(1, 1, 1).start);
    EXPECT_FALSE(row(1, 1, 1).finish);
    EXPECT_TRUE(row(1, 1, 2).finish);
    t1->Over();
    EXPECT_FALSE(row(1, 1, 1).present);
    EXPECT_TRUE(row(1, 1, 2).present);
}

TEST_F(LanSessionTest, LoginChangeReachesOnlyLaterTransactions)
{
    clsLanSession a;
    ASSERT_TRUE(a.Start(false, path_, "ANU"));
    auto early = a.OpenLanTran();
    // A transaction takes its login when it is opened, not when it writes: early still writes ANU
    // although its Add comes after the change.
    a.SetLogIn("CHITRA");
    auto late = a.OpenLanTran();
    early->Add(1, 1, 1);
    late->Add(1, 1, 2);
    EXPECT_EQ(row(1, 1, 1).login, "ANU");
    EXPECT_EQ(row(1, 1, 2).login, "CHITRA");
}

TEST_F(LanSessionTest, DroppedTransactionReleasesItsRow)
{
    clsLanSession a;
    ASSERT_TRUE(a.Start(false, path_, "ANU"));
    auto keep = a.OpenLanTran();
    ASSERT_EQ(keep->Edit(5, 1, 1), -1);
    {
        // Leaving the block destroys this transaction in the middle of an update. Its hold is
        // given back as Over would do it, and the count falls from 2 to 1.
        auto dropped = a.OpenLanTran();
        ASSERT_EQ(dropped->Edit(5, 1, 1), -1);
        ASSERT_TRUE(dropped->UpdtStart());
        EXPECT_EQ(row(5, 1, 1).count, 2);
    }
    EXPECT_EQ(row(5, 1, 1).count, 1);
    // The last hold goes with this transaction, so the row itself is deleted.
    keep.reset();
    EXPECT_FALSE(row(5, 1, 1).present);
}

TEST_F(LanSessionTest, LoginTooLongIsRefusedAndRowUnchanged)
{
    clsLanSession a;
    // The login has 11 characters and User_Login takes 10. Start and Edit still succeed because
    // the login is first written by UpdtStart, which must then fail without setting the flag or
    // touching the count.
    ASSERT_TRUE(a.Start(false, path_, "ELEVENCHARS"));
    auto t = a.OpenLanTran();
    ASSERT_EQ(t->Edit(1, 1, 1), -1);
    EXPECT_NE(errorOf([&] { t->UpdtStart(); }), 0);
    EXPECT_FALSE(row(1, 1, 1).start);
    EXPECT_EQ(row(1, 1, 1).count, 1);
}

// Rows left in the file by a session that is gone, the answer expected from CheckLastSession, and
// how many rows must remain: 0 where the table is cleared, the full number where it is kept.
struct LastSessionCase {
    const char* what;
    std::vector<bool> starts;  // Updt_Start of each row left behind
    bool expected;
    long rowsAfter;
};

TEST_F(LanSessionTest, CheckLastSessionClearsCleanEndsOnly)
{
    // One started update among three rows is enough for the answer false, and then all three rows
    // stay, including the two that were only viewed.
    const LastSessionCase cases[] = {
        {"empty table", {}, true, 0},
        {"rows only viewed", {false, false}, true, 0},
        {"an update left started", {false, true, false}, false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case needs an empty table: ids start again at 1 and would clash with rows kept
        // from the case before.
        clsLanCtrl().CreateTable(path_);
        {
            dao::Workspace ws = dao::Engine::instance().createWorkspace();
            dao::Database db = ws.openDatabase(path_);
            int id = 0;
            for (bool s : c.starts)
                db.addRow("LAN_CTRL", {{"Modu_Code", 1}, {"Modu_Year", 1}, {"Modu_IdNo", ++id}, {"User_Count", 1},
                                       {"Updt_Start", s}, {"Updt_Finish", false}, {"User_Login", ""}});
            // The file has to be free before the check, since a file in use is answered with true
            // whatever its rows say.
            db.close();
        }
        clsLanSession s;
        EXPECT_EQ(s.CheckLastSession(path_), c.expected);
        EXPECT_FALSE(s.isOpen());
        EXPECT_EQ(rowCount(), c.rowsAfter);
    }
}

TEST_F(LanSessionTest, CheckLastSessionLeavesFileInUseAlone)
{
    clsLanSession other;
    ASSERT_TRUE(other.Start(false, path_, "ANU"));
    auto t = other.OpenLanTran();
    ASSERT_EQ(t->Edit(1, 1, 1), -1);
    ASSERT_TRUE(t->UpdtStart());
    clsLanSession s;
    // The same row would give false if nobody held the file. Here the update belongs to a session
    // still running, so the answer is true and nothing is cleared.
    EXPECT_TRUE(s.CheckLastSession(path_));
    EXPECT_TRUE(row(1, 1, 1).present);
}

TEST_F(LanSessionTest, ExclusiveStartWhileOthersHoldTheFileFails)
{
    clsLanSession other;
    ASSERT_TRUE(other.Start(false, path_, "ANU"));
    clsLanSession s;
    // The login is kept even though the start is refused. Finish may follow a failed start and may
    // be called twice, as the calls below do.
    EXPECT_FALSE(s.Start(true, path_, "BALU"));
    EXPECT_FALSE(s.isOpen());
    EXPECT_EQ(s.loginName(), "BALU");
    s.Finish();
    s.Finish();
    other.Finish();
    other.Finish();
    EXPECT_FALSE(other.isOpen());
}

TEST_F(LanSessionTest, CleanWaitsForAnotherWritersLock)
{
    clsLanSession s;
    ASSERT_TRUE(s.Start(false, path_, "ANU"));
    auto t = s.OpenLanTran();
    ASSERT_EQ(t->Edit(1, 1, 1), -1);
    ASSERT_EQ(s.OpenLanTran()->Edit(1, 1, 2), -1);  // released again at once
    ASSERT_EQ(t->Edit(1, 1, 3), -1);

    const int savedTimeout = dao::Engine::instance().lockTimeout();
    // With a short engine timeout each try fails soon, so it is Clean's own retry that is
    // measured. The engine is shared by the whole process, hence the old value is put back.
    dao::Engine::instance().setLockTimeout(50);
    dao::Workspace ws = dao::Engine::instance().createWorkspace();
    dao::Database writer = ws.openDatabase(path_);
    ws.beginTrans({writer});
    // The update stays uncommitted, and its lock is what Clean runs into.
    writer.execute("UPDATE LAN_CTRL SET User_Count = 9 WHERE Modu_IdNo = 1");
    // The hook runs inside Clean's pause on the same thread, so the lock goes at a known point.
    // The first two tries fail, the commit comes in the second pause, and the next try succeeds,
    // which makes two waits.
    onWait_ = [&] {
        if (waits_ == 2) ws.commitTrans();  // the other writer finishes while Clean waits
    };
    s.Clean();
    dao::Engine::instance().setLockTimeout(savedTimeout);
    EXPECT_EQ(waits_, 2);
    EXPECT_EQ(rowCount(), 0);
}

TEST_F(LanSessionTest, CleanGivesUpWholeWhenTheLockStays)
{
    clsLanSession s;
    ASSERT_TRUE(s.Start(false, path_, "ANU"));
    auto t1 = s.OpenLanTran();
    auto t2 = s.OpenLanTran();
    ASSERT_EQ(t1->Edit(1, 1, 1), -1);
    ASSERT_EQ(t2->Edit(1, 1, 2), -1);
    const int savedTimeout = dao::Engine::instance().lockTimeout();
    dao::Engine::instance().setLockTimeout(20);
    dao::Workspace ws = dao::Engine::instance().createWorkspace();
    dao::Database writer = ws.openDatabase(path_);
    ws.beginTrans({writer});
    // Only row 2 is changed by the writer, yet row 1 must survive as well: Clean removes all the
    // rows or none.
    writer.execute("UPDATE LAN_CTRL SET User_Count = 9 WHERE Modu_IdNo = 2");
    // errorOf catches the error, so the rollback and the restored timeout below are still reached.
    const int err = errorOf([&] { s.Clean(); });
    ws.rollback();
    dao::Engine::instance().setLockTimeout(savedTimeout);
    // After the last try the caller still gets a locking error and can tell a busy file from
    // another failure.
    EXPECT_TRUE(sorvik::LibRemote::isLockingErrorNumber(err)) << err;
    EXPECT_EQ(waits_, 5);
    EXPECT_EQ(rowCount(), 2);  // nothing half deleted
}

// ---- two processes --------------------------------------------------------------

bool waitForFile(const fs::path& p)
{
    // 2000 tries with 5 milliseconds between them make about ten seconds, so a partner that has
    // died leads to false and not to an endless wait.
    for (int i = 0; i < 2000; ++i) {
        if (fs::exists(p)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// A forked workstation: for each round, holds the round's record, waits until
// the other one holds it too, asks for the update and writes the answer.
[[noreturn]] void raceWorkstation(const std::string& path, const fs::path& dir, int me, int rounds)
{
    // The child must leave through _Exit; returning would carry on the test run in a second
    // process and remove the parent's folder. The exit code tells what failed: 3 an exception, 4
    // Start, 5 Edit, 6 waiting for the other process.
    int rc = 0;
    try {
        // fork copies the parent's fake clock and sleeper, under which the retries on a lock would
        // be used up without any real time passing.
        tembrelLib().clock = [] { return dao::Date::now(); };  // real waits between processes
        tembrelLib().sleeper = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
        clsLanSession s;
        if (!s.Start(false, path, me == 0 ? "ANU" : "BALU")) std::_Exit(4);
        std::ofstream out(dir / ("answers" + std::to_string(me)));
        for (int r = 1; r <= rounds; ++r) {
            auto t = s.OpenLanTran();
            if (t->Edit(1, 2009, r) != -1) std::_Exit(5);
            // Written only after Edit has succeeded. Once both marker files of a round exist, both
            // processes hold row r, and only then does either of them ask for the update.
            std::ofstream(dir / ("held" + std::to_string(r) + "_" + std::to_string(me))).put('x');
            if (!waitForFile(dir / ("held" + std::to_string(r) + "_" + std::to_string(1 - me)))) std::_Exit(6);
            // Flushed with each answer, because _Exit does not flush open streams.
            out << (t->UpdtStart() ? 1 : 0) << std::endl;
            // release gives up the pointer without deleting the transaction, so no destructor
            // returns the hold, and the parent can later find the row with a count of 2.
            t.release();  // keep holding: the other's answer must not see the row go
        }
        out.close();
    } catch (...) {
        rc = 3;
    }
    std::_Exit(rc);
}

TEST_F(LanSessionTest, TwoProcessesRacingForOneUpdateGetOneGrant)
{
    constexpr int kRounds = 12;
    pid_t kids[2];
    for (int me = 0; me < 2; ++me) {
        kids[me] = ::fork();
        ASSERT_GE(kids[me], 0);
        // The child does not return from this call, so only the parent goes on with the loop and
        // starts the second process.
        if (kids[me] == 0) raceWorkstation(path_, dir_, me, kRounds);
    }
    for (pid_t k : kids) {
        int status = 0;
        ASSERT_EQ(::waitpid(k, &status, 0), k);
        // A child ended by a signal fails here; one that stopped at a step of its own fails on the
        // exit code below.
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0);
    }
    std::ifstream a(dir_ / "answers0"), b(dir_ / "answers1");
    for (int r = 1; r <= kRounds; ++r) {
        int x = -1, y = -1;
        ASSERT_TRUE(a >> x);
        ASSERT_TRUE(b >> y);
        // One process was granted the update and the other refused: a sum of 2 would mean two
        // grants, 0 none.
        EXPECT_EQ(x + y, 1) << "round " << r;
        const LanRow row1 = row(1, 2009, r);
        EXPECT_EQ(row1.count, 2);
        EXPECT_TRUE(row1.start);
        // The login in the row must belong to the process that reported the grant, so answer and
        // file are checked against each other.
        EXPECT_EQ(row1.login, x == 1 ? "ANU" : "BALU");
    }
}

}  // namespace
