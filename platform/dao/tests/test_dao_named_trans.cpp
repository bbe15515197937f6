// Transactions that name the files they write: only those are locked and
// committed, a write to another file is refused at the commit, and a
// transaction writing one file commits it without a super-journal.

#include "dao_fixture.h"
#include "internal.h"

#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

using namespace dao;
using daotest::addField;
using daotest::addIndex;

namespace {

class NamedTrans : public daotest::DaoTest {
protected:
    void SetUp() override
    {
        DaoTest::SetUp();
        Engine::instance().setLockTimeout(150);
        x = makeCounterFile("x.qdw");
        y = makeCounterFile("y.qdw");
    }
    void TearDown() override
    {
        while (ws.inTransaction()) ws.rollback();
        if (other) {
            for (auto& d : other.databases()) d.close();
            other = Workspace();
        }
        DaoTest::TearDown();
    }


    static int counterOf(Database& d)
    {
        Recordset rs = d.openRecordset("SELECT N FROM Counter WHERE Id = 1", RecordsetType::Snapshot);
        return rs["N"].toInt();
    }
    static void setCounter(Database& d, int n)
    {
        d.execute("UPDATE Counter SET N = ? WHERE Id = 1", opt::FailOnError, {Variant(n)});
    }

    // The names of the files made in the test folder while `f` runs.
    template <class F>
    std::vector<std::string> filesMadeBy(F&& f)
    {
        const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        EXPECT_GE(fd, 0);
        EXPECT_GE(::inotify_add_watch(fd, dir.c_str(), IN_CREATE), 0);
        f();
        std::vector<std::string> names;
        alignas(inotify_event) char buf[8192];
        for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
            for (char* p = buf; p < buf + n;) {
                auto* ev = reinterpret_cast<inotify_event*>(p);
                if (ev->len) names.emplace_back(ev->name);
                p += sizeof(inotify_event) + ev->len;
            }
        ::close(fd);
        return names;
    }
    static bool anySuperJournal(const std::vector<std::string>& names)
    {
        for (const auto& n : names)
            if (n.find("-mj") != std::string::npos) return true;
        return false;
    }

    Database x, y;
    Workspace other;
};

TEST_F(NamedTrans, ABeginNamingFilesItCannotWriteIsRefused)
{
    Database readOnly = ws.openDatabase(path("y.qdw"), {false, true, {}});
    other = Engine::instance().createWorkspace();
    Database elsewhere = other.openDatabase(path("y.qdw"));
    struct Case {
        const char* what;
        std::vector<Database> outer;  // empty: a plain outer begin
        std::vector<Database> inner;
    };
    const std::vector<Case> cases = {
        {"a file open read-only", {readOnly}, {}},
        {"a file of another workspace", {elsewhere}, {}},
        {"a closed file", {Database()}, {}},
        {"a nested begin naming a file the outer one does not", {x}, {y}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            ws.beginTrans(c.outer);
            if (!c.inner.empty()) ws.beginTrans(c.inner);
            ADD_FAILURE() << "the begin was allowed";
        } catch (const Error& e) {
            EXPECT_TRUE(e.number() == err::InvalidOperation || e.number() == err::ObjectClosed) << e.what();
        }
        // A refused nested begin leaves the outer one open, nothing more.
        EXPECT_EQ(ws.inTransaction(), !c.inner.empty());
        while (ws.inTransaction()) ws.rollback();
    }
}

TEST_F(NamedTrans, NestedBeginsJoinTheOuterFilesAndCommitWithIt)
{
    ws.beginTrans({x, y});
    ws.beginTrans({y});  // a subset
    setCounter(y, 2);
    ws.beginTrans();  // plain: joins the outer set
    setCounter(x, 3);
    ws.commitTrans();
    ws.commitTrans();
    ws.commitTrans();
    EXPECT_FALSE(ws.inTransaction());
    EXPECT_EQ(counterOf(x), 3);
    EXPECT_EQ(counterOf(y), 2);
}

TEST_F(NamedTrans, AWriteToAFileNotNamedRollsTheWholeTransactionBack)
{
    try {
        inTransaction(ws, {x}, [&] {
            setCounter(x, 5);
            inTransaction(ws, [&] { setCounter(y, 6); });  // a plain inner level writes y
        });
        ADD_FAILURE() << "the commit was allowed";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::InvalidOperation);
        EXPECT_NE(e.description().find(path("y.qdw")), std::string::npos) << e.description();
    }
    EXPECT_FALSE(ws.inTransaction());
    EXPECT_EQ(counterOf(x), 0);
    EXPECT_EQ(counterOf(y), 0);

    // Nothing is left locked: the workspace and another one write both files.
    other = Engine::instance().createWorkspace();
    Database oy = other.openDatabase(path("y.qdw"));
    inTransaction(other, {oy}, [&] { setCounter(oy, 7); });
    inTransaction(ws, {x}, [&] { setCounter(x, 8); });
    EXPECT_EQ(counterOf(y), 7);
    EXPECT_EQ(counterOf(x), 8);
}

TEST_F(NamedTrans, AStrayWriteFoundByAPlainCommitCallIsUndoneToo)
{
    ws.beginTrans({y});
    setCounter(y, 1);
    setCounter(x, 1);
    EXPECT_THROW(ws.commitTrans(), Error);
    EXPECT_FALSE(ws.inTransaction());
    EXPECT_THROW(ws.rollback(), Error);  // nothing left to roll back
    EXPECT_EQ(counterOf(x), 0);
    EXPECT_EQ(counterOf(y), 0);
}

TEST_F(NamedTrans, AOneFileTransactionCommitsWithoutASuperJournal)
{
    // The tests run with syncs off, where SQLite makes no super-journal.
    for (Database* d : {&x, &y})
        ASSERT_EQ(sqlite3_exec(ws.impl()->db, ("PRAGMA " + d->impl()->alias + ".synchronous=FULL").c_str(), nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
    // Both files open writable, one written: naming it commits it alone.
    const auto named = filesMadeBy([&] { inTransaction(ws, {x}, [&] { setCounter(x, 4); }); });
    EXPECT_FALSE(anySuperJournal(named));
    EXPECT_EQ(counterOf(x), 4);

    // The plain begin locks both files, so the same work commits over two.
    const auto plain = filesMadeBy([&] { inTransaction(ws, [&] { setCounter(x, 9); }); });
    EXPECT_TRUE(anySuperJournal(plain));
    EXPECT_EQ(counterOf(x), 9);
}

// An edit inside the transaction that holds its file is still refused when
// the row changed after Edit read it, whoever in this workspace changed it,
// and goes through when it is as read.
TEST_F(NamedTrans, AnEditMeetsEveryChangeMadeSinceItReadTheRow)
{
    struct Case {
        const char* name;
        bool editBeforeBegin;
        std::function<void()> between;
        int error;  // 0: the update goes through
        int stored;
    };
    const std::vector<Case> cases = {
        {"nothing", false, [] {}, 0, 5},
        {"another recordset", false,
         [&] {
             Recordset r = x.openRecordset("Counter", RecordsetType::Table);
             r.edit();
             r.setValue("N", 7);
             r.update();
         },
         err::DataChanged, 7},
        {"a statement", false, [&] { setCounter(x, 8); }, err::DataChanged, 8},
        {"a nested level undone", false,
         [&] {
             ws.beginTrans();
             setCounter(x, 3);
             ws.rollback();
         },
         0, 5},
        {"a write before the begin's lock", true, [&] { setCounter(x, 4); }, err::DataChanged, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setCounter(x, 0);
        Recordset rs = x.openRecordset("Counter", RecordsetType::Table);
        if (c.editBeforeBegin) rs.edit();
        ws.beginTrans({x});
        if (!c.editBeforeBegin) rs.edit();
        c.between();
        rs.setValue("N", 5);
        if (c.error) {
            expectError(c.error, [&] { rs.update(); });
            rs.cancelUpdate();
        } else {
            rs.update();
            EXPECT_EQ(rs["N"], Variant(5));  // the recordset stays on the row as written
        }
        ws.commitTrans();
        EXPECT_EQ(counterOf(x), c.stored);
    }
}

}  // namespace
