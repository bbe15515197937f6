// Writing from several workstations: a transaction takes its files' write
// locks when it begins, and a writer that cannot get a lock in time is told
// which machine and user hold it.

#include "dao_fixture.h"

#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

using namespace dao;
using daotest::addField;
using daotest::addIndex;

namespace {

using Clock = std::chrono::steady_clock;

std::string hostName()
{
    char buf[256] = {};
    ::gethostname(buf, sizeof buf - 1);
    return buf;
}

class Locks : public daotest::DaoTest {
protected:
    static constexpr int kTimeout = 150;

    void SetUp() override
    {
        DaoTest::SetUp();
        Engine::instance().setLockTimeout(kTimeout);
        Engine::instance().setDefaultUser({});
        makeFile("a.qdw");
    }
    void TearDown() override
    {
        for (Workspace* w : {&other, &ws})
            if (*w) {
                while (w->inTransaction()) w->rollback();
                for (auto& d : w->databases()) d.close();
            }
        other = Workspace();
        Engine::instance().setDefaultUser({});
        DaoTest::TearDown();
    }

    // A closed counter file (see makeCounterFile).
    void makeFile(const std::string& file) { makeCounterFile(file).close(); }

    static int valueOf(Database& d)
    {
        Recordset rs = d.openRecordset("SELECT N FROM Counter WHERE Id = 1", RecordsetType::Snapshot);
        return rs["N"].toInt();
    }

    // The error `f` raises (number 0 when it raises none) and how long it took.
    template <class F>
    static std::pair<Error, Clock::duration> errorOf(F&& f)
    {
        const auto start = Clock::now();
        try {
            f();
        } catch (const Error& e) {
            return {e, Clock::now() - start};
        }
        return {Error(0, {}, {}), Clock::now() - start};
    }

    Workspace other;
};

TEST_F(Locks, ABeginMeetingAnotherTransactionWaitsThenNamesItsMachineAndUser)
{
    other = Engine::instance().createWorkspace();
    Database b = other.openDatabase(path("a.qdw"));
    Database a = ws.openDatabase(path("a.qdw"));
    Engine::instance().setDefaultUser("meena");
    other.beginTrans();  // holds the file, nothing written yet

    auto [e, waited] = errorOf([&] { ws.beginTrans(); });
    EXPECT_EQ(e.number(), err::LockedOtherMachine) << e.what();
    EXPECT_EQ(e.description(),
              "Couldn't update; currently locked by user 'meena' on machine '" + hostName() + "'.");
    EXPECT_GE(waited, std::chrono::milliseconds(kTimeout * 8 / 10));  // it waited before giving up
    EXPECT_FALSE(ws.inTransaction());
    // With no transaction open, a write of its own is refused the same way.
    auto [w, _] = errorOf([&] { a.execute("UPDATE Counter SET N = 5 WHERE Id = 1"); });
    EXPECT_EQ(w.number(), err::LockedOtherMachine) << w.what();

    b.execute("UPDATE Counter SET N = 1 WHERE Id = 1");
    other.commitTrans();
    ws.beginTrans();
    EXPECT_EQ(valueOf(a), 1);
    a.execute("UPDATE Counter SET N = 2 WHERE Id = 1");
    ws.commitTrans();
    EXPECT_EQ(valueOf(b), 2);
}

TEST_F(Locks, AnotherWorkstationsTransactionIsNamedUntilItEnds)
{
    const std::string pa = path("a.qdw");
    int toChild[2], toParent[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(toParent), 0);
    pid_t pid = spawn([&] {
        // Only the parent writes to it: a parent gone early ends the child's wait.
        ::close(toChild[1]);
        Engine::instance().setDefaultUser("ravi|clerk");  // a bar cannot break the record
        Workspace w = Engine::instance().createWorkspace();
        Database d = w.openDatabase(pa);
        w.beginTrans();
        char c = 'l';
        if (::write(toParent[1], &c, 1) != 1) return 2;
        if (::read(toChild[0], &c, 1) != 1) return 3;
        d.execute("UPDATE Counter SET N = 7 WHERE Id = 1");
        w.rollback();  // ending by rollback lets go as well
        if (::write(toParent[1], &c, 1) != 1) return 4;
        if (::read(toChild[0], &c, 1) != 1) return 5;
        w.beginTrans();
        d.execute("UPDATE Counter SET N = 8 WHERE Id = 1");
        w.commitTrans();
        if (::write(toParent[1], &c, 1) != 1) return 6;
        return 0;
    });
    char c = 0;
    ASSERT_EQ(::read(toParent[0], &c, 1), 1);
    Database a = ws.openDatabase(pa);
    const std::string named = "Couldn't update; currently locked by user 'ravi clerk' on machine '" + hostName() + "'.";
    auto [e, _] = errorOf([&] { ws.beginTrans(); });
    ASSERT_EQ(e.number(), err::LockedOtherMachine) << e.what();  // else the child is not waited for
    EXPECT_EQ(e.description(), named);
    auto [w, __] = errorOf([&] {
        Recordset rs = a.openRecordset("Counter", RecordsetType::Table);
        rs.edit();
        rs.setValue("N", 3);
        rs.update();
    });
    EXPECT_EQ(w.number(), err::LockedOtherMachine) << w.what();
    EXPECT_EQ(w.description(), named);

    ASSERT_EQ(::write(toChild[1], &c, 1), 1);
    ASSERT_EQ(::read(toParent[0], &c, 1), 1);
    ws.beginTrans();
    EXPECT_EQ(valueOf(a), 0);  // the rolled-back change never showed
    ws.commitTrans();

    ASSERT_EQ(::write(toChild[1], &c, 1), 1);
    ASSERT_EQ(::read(toParent[0], &c, 1), 1);
    EXPECT_EQ(waitFor(pid), 0);
    EXPECT_EQ(valueOf(a), 8);
}

TEST_F(Locks, ALockWhoseHolderIsNotRecordedGivesTheUsualLockingError)
{
    // A single write of another process, or a program that records no holder.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path("a.qdw").c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    Database a = ws.openDatabase(path("a.qdw"));
    auto [e, _] = errorOf([&] { ws.beginTrans(); });
    EXPECT_EQ(e.number(), err::UpdateLocked) << e.what();
    EXPECT_FALSE(ws.inTransaction());
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    ws.beginTrans();
    ws.commitTrans();
}

// The holder record is rewritten in place: a shorter name after a longer one
// shows alone, and once the holder commits its name is gone.
TEST_F(Locks, EachHolderIsNamedAloneAndNoLongerOnceItEnds)
{
    other = Engine::instance().createWorkspace();
    Database b = other.openDatabase(path("a.qdw"));
    Database a = ws.openDatabase(path("a.qdw"));
    for (const char* user : {"a clerk with a rather long name at the counter", "ravi", "mo"}) {
        SCOPED_TRACE(user);
        Engine::instance().setDefaultUser(user);
        other.beginTrans();
        auto [e, _] = errorOf([&] { ws.beginTrans(); });
        EXPECT_EQ(e.number(), err::LockedOtherMachine) << e.what();
        EXPECT_EQ(e.description(), "Couldn't update; currently locked by user '" + std::string(user) +
                                       "' on machine '" + hostName() + "'.");
        ASSERT_FALSE(ws.inTransaction());
        other.commitTrans();
    }
    // Held now by a writer that records no one: the last holder is not named.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path("a.qdw").c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    auto [e, _] = errorOf([&] { ws.beginTrans(); });
    EXPECT_EQ(e.number(), err::UpdateLocked) << e.what();
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
}

// Each process reads the counter and writes it one higher in a transaction.
// Begun at the same time, the later one waits at its begin for the earlier
// to commit, instead of both reading and one failing at its write.
TEST_F(Locks, ReadThenWriteTransactionsOfTwoProcessesBothComplete)
{
    Engine::instance().setLockTimeout(3000);
    const std::string pa = path("a.qdw");
    int toParent[2];
    ASSERT_EQ(::pipe(toParent), 0);
    pid_t pid = spawn([&] {
        Workspace w = Engine::instance().createWorkspace();
        Database d = w.openDatabase(pa);
        w.beginTrans();
        const int n = valueOf(d);
        char c = 'r';
        if (::write(toParent[1], &c, 1) != 1) return 2;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        d.execute("UPDATE Counter SET N = ? WHERE Id = 1", opt::None, {Variant(n + 1)});
        w.commitTrans();
        return 0;
    });
    char c = 0;
    ASSERT_EQ(::read(toParent[0], &c, 1), 1);  // the child has read
    Database a = ws.openDatabase(pa);
    ws.beginTrans();
    const int n = valueOf(a);
    a.execute("UPDATE Counter SET N = ? WHERE Id = 1", opt::None, {Variant(n + 1)});
    ws.commitTrans();
    EXPECT_EQ(waitFor(pid), 0);
    EXPECT_EQ(valueOf(a), 2);
}

// A file open read-only is not locked by the begin: another workstation
// writing it at that moment does not keep the transaction from starting.
TEST_F(Locks, ABeginWithAFileOpenReadOnlyLocksOnlyTheWritableOnes)
{
    makeFile("r.qdw");
    Database a = ws.openDatabase(path("a.qdw"));
    Database r = ws.openDatabase(path("r.qdw"), {false, true, {}});
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path("r.qdw").c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    ws.beginTrans();
    a.execute("UPDATE Counter SET N = 4 WHERE Id = 1");

    // The writable file is held from the begin on.
    other = Engine::instance().createWorkspace();
    Database b = other.openDatabase(path("a.qdw"));
    auto [e, _] = errorOf([&] { other.beginTrans(); });
    EXPECT_EQ(e.number(), err::LockedOtherMachine) << e.what();

    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    EXPECT_EQ(valueOf(r), 0);
    ws.commitTrans();
    EXPECT_EQ(valueOf(b), 4);
}

// A commit that cannot get the file from its readers in time stays open and
// unapplied; once they go, committing again applies it.
TEST_F(Locks, ACommitThatMeetsAReaderStaysPending)
{
    Database a = ws.openDatabase(path("a.qdw"));
    ws.beginTrans();
    a.execute("UPDATE Counter SET N = 9 WHERE Id = 1");
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path("a.qdw").c_str(), &raw), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, "SELECT N FROM Counter WHERE Id = 1", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);  // holds its read lock
    EXPECT_EQ(sqlite3_column_int(st, 0), 0);
    sqlite3_reset(st);

    auto [e, _] = errorOf([&] { ws.commitTrans(); });
    EXPECT_EQ(e.number(), err::UpdateLocked) << e.what();
    EXPECT_TRUE(ws.inTransaction());
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 0);  // nothing of it reached the reader
    sqlite3_finalize(st);
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(raw);

    ws.commitTrans();
    EXPECT_FALSE(ws.inTransaction());
    other = Engine::instance().createWorkspace();
    Database b = other.openDatabase(path("a.qdw"));
    EXPECT_EQ(valueOf(b), 9);
}

// Run as one piece of work, the same refused commit is undone: the files are
// let go and the change never reaches them.
TEST_F(Locks, WorkWhoseCommitMeetsAReaderIsRolledBack)
{
    Database a = ws.openDatabase(path("a.qdw"));
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path("a.qdw").c_str(), &raw), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, "SELECT N FROM Counter WHERE Id = 1", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);  // holds its read lock
    sqlite3_reset(st);

    auto [e, _] = errorOf([&] { inTransaction(ws, [&] { a.execute("UPDATE Counter SET N = 9 WHERE Id = 1"); }); });
    EXPECT_EQ(e.number(), err::UpdateLocked) << e.what();
    EXPECT_FALSE(ws.inTransaction());
    sqlite3_finalize(st);
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(raw);

    EXPECT_EQ(valueOf(a), 0);
    // The file is free: another workstation writes at once.
    other = Engine::instance().createWorkspace();
    Database b = other.openDatabase(path("a.qdw"));
    inTransaction(other, [&] { b.execute("UPDATE Counter SET N = 3 WHERE Id = 1"); });
    EXPECT_EQ(valueOf(a), 3);
}

// Another process's transaction naming file a holds a alone: a write to a
// waits for it and gives up with the locking error, never landing between
// its read and its write, while a write to file y goes through at once.
TEST_F(Locks, ATransactionNamingItsFileHoldsThatFileAndNoOther)
{
    makeFile("y.qdw");
    const std::string pa = path("a.qdw"), py = path("y.qdw");
    int toChild[2], toParent[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(toParent), 0);
    pid_t pid = spawn([&] {
        ::close(toChild[1]);
        Engine::instance().setDefaultUser("ravi");
        Workspace w = Engine::instance().createWorkspace();
        Database a = w.openDatabase(pa);
        Database y = w.openDatabase(py);  // open writable, not named
        int rc = 0;
        inTransaction(w, {a}, [&] {
            const int n = valueOf(a);
            char c = 'r';
            if (::write(toParent[1], &c, 1) != 1) rc = 2;
            if (::read(toChild[0], &c, 1) != 1) rc = 3;
            a.execute("UPDATE Counter SET N = ? WHERE Id = 1", opt::FailOnError, {Variant(n + 10)});
        });
        return rc;
    });
    char c = 0;
    ASSERT_EQ(::read(toParent[0], &c, 1), 1);  // the child has begun and read
    Database a = ws.openDatabase(pa);
    Database y = ws.openDatabase(py);

    auto [free, _] = errorOf([&] { inTransaction(ws, {y}, [&] { y.execute("UPDATE Counter SET N = 5 WHERE Id = 1"); }); });
    EXPECT_EQ(free.number(), 0) << free.what();
    EXPECT_EQ(valueOf(y), 5);

    auto [held, waited] = errorOf([&] { inTransaction(ws, {a}, [&] { a.execute("UPDATE Counter SET N = 1 WHERE Id = 1"); }); });
    EXPECT_EQ(held.number(), err::LockedOtherMachine) << held.what();
    EXPECT_EQ(held.description(), "Couldn't update; currently locked by user 'ravi' on machine '" + hostName() + "'.");
    EXPECT_GE(waited, std::chrono::milliseconds(kTimeout * 8 / 10));
    auto [single, __] = errorOf([&] { a.execute("UPDATE Counter SET N = 2 WHERE Id = 1"); });
    EXPECT_EQ(single.number(), err::LockedOtherMachine) << single.what();
    EXPECT_FALSE(ws.inTransaction());

    ASSERT_EQ(::write(toChild[1], &c, 1), 1);
    EXPECT_EQ(waitFor(pid), 0);  // its read-then-write completed
    EXPECT_EQ(valueOf(a), 10);
    EXPECT_EQ(valueOf(y), 5);
}

// Two processes each read the counter and write it one higher, naming only
// that file: the later begin waits for the earlier commit, so both complete.
TEST_F(Locks, ReadThenWriteTransactionsNamingTheirFileBothComplete)
{
    Engine::instance().setLockTimeout(3000);
    const std::string pa = path("a.qdw");
    int toParent[2];
    ASSERT_EQ(::pipe(toParent), 0);
    pid_t pid = spawn([&] {
        Workspace w = Engine::instance().createWorkspace();
        Database d = w.openDatabase(pa);
        inTransaction(w, {d}, [&] {
            const int n = valueOf(d);
            char c = 'r';
            if (::write(toParent[1], &c, 1) != 1) throw std::runtime_error("pipe");
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            d.execute("UPDATE Counter SET N = ? WHERE Id = 1", opt::None, {Variant(n + 1)});
        });
        return 0;
    });
    char c = 0;
    ASSERT_EQ(::read(toParent[0], &c, 1), 1);
    Database a = ws.openDatabase(pa);
    inTransaction(ws, {a}, [&] {
        const int n = valueOf(a);
        a.execute("UPDATE Counter SET N = ? WHERE Id = 1", opt::None, {Variant(n + 1)});
    });
    EXPECT_EQ(waitFor(pid), 0);
    EXPECT_EQ(valueOf(a), 2);
}

}  // namespace
