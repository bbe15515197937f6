// The prepared statements a connection keeps by SQL text: what one use
// leaves behind (a failed step, bound values, an altered table, a file
// closed and opened again) must never reach the next use, and two open
// readers of one text must each have a statement of their own.

#include "dao_fixture.h"
#include "internal.h"

#include <filesystem>
#include <string>
#include <vector>

using namespace dao;
using daotest::addField;
using daotest::addIndex;

namespace {

class StmtCacheTest : public daotest::DaoTest {
protected:
    void SetUp() override
    {
        DaoTest::SetUp();
        db = ws.createDatabase(path("cache.qdw"));
        makeTable(db);
    }
    static void makeTable(Database& d) { daotest::makeItemTable(d, 20); }
    std::vector<std::string> names(const std::string& sql, const std::vector<Variant>& params = {})
    {
        std::vector<std::string> out;
        Recordset rs = db.openRecordset(sql, RecordsetType::Snapshot, opt::None, params);
        for (; !rs.eof(); rs.moveNext()) out.push_back(rs.value("Name").isNull() ? "<null>" : rs.value("Name").toString());
        rs.close();
        return out;
    }

    Database db;
};

TEST_F(StmtCacheTest, AStatementThatFailedServesTheNextCallWithItsOwnValues)
{
    const std::string ins = "INSERT INTO Item (Id, Name) VALUES (?, ?)";
    db.execute(ins, opt::FailOnError, {1, "one"});
    expectError(3022, [&] { db.execute(ins, opt::FailOnError, {1, "again"}); });
    db.execute(ins, opt::FailOnError, {2, "two"});
    EXPECT_EQ(db.recordsAffected(), 1);
    // A read refused for a missing value, then the same text with it.
    const std::string sel = "SELECT Name FROM Item WHERE Id = ? OR Name = ?";
    expectError(3061, [&] { names(sel, {1}); });
    EXPECT_EQ(names(sel, {2, "none"}), std::vector<std::string>{"two"});

    // Inside a transaction that rolls back after the failure, too.
    ws.beginTrans();
    db.execute(ins, opt::FailOnError, {3, "three"});
    expectError(3022, [&] { db.execute(ins, opt::FailOnError, {3, "twice"}); });
    ws.rollback();
    db.execute(ins, opt::FailOnError, {3, "third"});
    EXPECT_EQ(names("SELECT Name FROM Item ORDER BY Id"), (std::vector<std::string>{"one", "two", "third"}));
}

TEST_F(StmtCacheTest, ValuesBoundForOneUseAreGoneAtTheNext)
{
    detail::StmtCache cache;
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &raw), SQLITE_OK);
    const std::string sql = "SELECT ?1";
    sqlite3_stmt* first = nullptr;
    {
        detail::Stmt st = cache.get(raw, sql, "test");
        first = st.get();
        sqlite3_bind_int(st, 1, 42);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(st, 0), 42);
        // Given back in the middle of its rows.
    }
    {
        detail::Stmt st = cache.get(raw, sql, "test");
        EXPECT_EQ(st.get(), first);  // kept, not prepared again
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_type(st, 0), SQLITE_NULL);
    }
    cache.clear();
    EXPECT_EQ(sqlite3_close(raw), SQLITE_OK);  // nothing left unfinalized
}

TEST_F(StmtCacheTest, ValuesLeftBoundReachOnlyACallerWhoBindsThemAll)
{
    detail::StmtCache cache;
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &raw), SQLITE_OK);
    const std::string sql = "SELECT ?1";
    const std::size_t hash = detail::StmtCache::textHash(sql);
    const auto run = [&](bool bindsAll, int bind) {
        detail::Stmt st = cache.get(raw, sql, hash, "test", 0, bindsAll);
        if (bind) sqlite3_bind_int(st, 1, bind);
        EXPECT_EQ(sqlite3_step(st), SQLITE_ROW);
        return sqlite3_column_type(st, 0) == SQLITE_NULL ? -1 : sqlite3_column_int(st, 0);
    };
    // {binds every value, value bound (0: none), value read (-1: Null)}
    const struct {
        bool bindsAll;
        int bind, read;
    } uses[] = {{true, 42, 42}, {false, 0, -1}, {true, 7, 7}, {true, 8, 8}, {false, 0, -1}, {false, 5, 5}, {true, 0, -1}};
    for (const auto& u : uses) EXPECT_EQ(run(u.bindsAll, u.bind), u.read) << u.bind;
    cache.clear();
    EXPECT_EQ(sqlite3_close(raw), SQLITE_OK);
}

TEST_F(StmtCacheTest, TheStatementLastLentIsNotLentOnceItIsGone)
{
    // Room for one: each text in turn pushes the other out.
    detail::StmtCache cache(1);
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &raw), SQLITE_OK);
    const std::string a = "SELECT 'a'", b = "SELECT 'b'";
    const auto read = [&](const std::string& sql, std::uint64_t version = 0) {
        detail::Stmt st = cache.get(raw, sql, detail::StmtCache::textHash(sql), "test", version, true);
        EXPECT_EQ(sqlite3_step(st), SQLITE_ROW);
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    };
    EXPECT_EQ(read(a), "a");
    EXPECT_EQ(read(a), "a");
    EXPECT_EQ(read(b), "b");
    EXPECT_EQ(read(a), "a");
    EXPECT_EQ(read(a, 1), "a");  // prepared again under a new layout
    cache.clear();
    EXPECT_EQ(read(a, 1), "a");
    {
        // Borrowed when the cache is emptied: finalized when given back.
        detail::Stmt st = cache.get(raw, b, detail::StmtCache::textHash(b), "test", 1, true);
        cache.clear();
        EXPECT_EQ(read(b, 1), "b");
    }
    cache.clear();
    EXPECT_EQ(sqlite3_close(raw), SQLITE_OK);  // nothing left unfinalized, nothing finalized twice
}

// A caller that keeps a ticket with its text is lent the entry last handed
// out without the text being compared: a ticket whose entry was pushed out,
// prepared again or emptied away, or one that is busy, must still get its
// own text's statement.
TEST_F(StmtCacheTest, ATicketKeptPastItsEntryNeverLendsAnotherText)
{
    detail::StmtCache cache(1);
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &raw), SQLITE_OK);
    const std::string a = "SELECT 'a'", b = "SELECT 'b'";
    std::uint64_t ta = 0, tb = 0;
    const auto read = [&](const std::string& sql, std::uint64_t& ticket, std::uint64_t version) {
        detail::Stmt st = cache.getByTicket(raw, sql, detail::StmtCache::textHash(sql), "test", version, ticket);
        EXPECT_EQ(sqlite3_step(st), SQLITE_ROW);
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    };
    struct Use {
        const std::string* text;
        std::uint64_t* ticket;
        std::uint64_t version;
        const char* read;
    };
    const Use uses[] = {
        {&a, &ta, 0, "a"}, {&a, &ta, 0, "a"},  // lent again by its ticket
        {&b, &tb, 0, "b"},                     // room for one: a's entry is gone
        {&a, &ta, 0, "a"}, {&b, &tb, 0, "b"},
        {&b, &tb, 1, "b"},  // prepared again under a new layout
        {&b, &tb, 1, "b"}, {&a, &ta, 1, "a"},
    };
    for (const Use& u : uses) {
        SCOPED_TRACE(*u.text + " under layout " + std::to_string(u.version));
        EXPECT_EQ(read(*u.text, *u.ticket, u.version), u.read);
    }
    cache.clear();
    EXPECT_EQ(read(b, tb, 1), "b");
    EXPECT_EQ(read(a, ta, 1), "a");
    {
        // Busy when asked for again by its ticket: the second use has a statement of its own.
        detail::Stmt first = cache.getByTicket(raw, a, detail::StmtCache::textHash(a), "test", 1, ta);
        detail::Stmt second = cache.getByTicket(raw, a, detail::StmtCache::textHash(a), "test", 1, ta);
        EXPECT_NE(first.get(), second.get());
        EXPECT_EQ(sqlite3_step(first), SQLITE_ROW);
        EXPECT_EQ(sqlite3_step(second), SQLITE_ROW);
    }
    EXPECT_EQ(read(a, ta, 1), "a");
    cache.clear();
    EXPECT_EQ(sqlite3_close(raw), SQLITE_OK);  // nothing left unfinalized, nothing finalized twice
}

TEST_F(StmtCacheTest, TwoUsesOfOneTextAtOnceHaveTheirOwnStatements)
{
    detail::StmtCache cache;
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &raw), SQLITE_OK);
    sqlite3_exec(raw, "CREATE TABLE s(value)", nullptr, nullptr, nullptr);
    sqlite3_exec(raw, "INSERT INTO s VALUES (1), (2), (3)", nullptr, nullptr, nullptr);
    const std::string q = "SELECT value FROM s ORDER BY value";
    {
        detail::Stmt a = cache.get(raw, q, "test");
        detail::Stmt b = cache.get(raw, q, "test");
        ASSERT_NE(a.get(), b.get());
        ASSERT_EQ(sqlite3_step(a), SQLITE_ROW);
        ASSERT_EQ(sqlite3_step(a), SQLITE_ROW);
        ASSERT_EQ(sqlite3_step(b), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(a, 0), 2);
        EXPECT_EQ(sqlite3_column_int(b, 0), 1);
    }
    cache.clear();
    EXPECT_EQ(sqlite3_close(raw), SQLITE_OK);  // the second one was not left behind
}

TEST_F(StmtCacheTest, TwoOpenReadersOfOneQueryWalkTheirOwnRows)
{
    for (int i = 1; i <= 5; ++i) db.execute("INSERT INTO Item (Id, Name) VALUES (?, ?)", opt::None, {i, "n" + std::to_string(i)});
    const std::string q = "SELECT Id, Name FROM Item WHERE Id >= ? ORDER BY Id";
    for (RecordsetType type : {RecordsetType::ForwardOnly, RecordsetType::Dynaset, RecordsetType::Snapshot}) {
        SCOPED_TRACE(static_cast<int>(type));
        Recordset a = db.openRecordset(q, type, opt::None, {2});
        a.moveNext();
        Recordset b = db.openRecordset(q, type, opt::None, {1});
        std::vector<long> seenB;
        for (; !b.eof(); b.moveNext()) seenB.push_back(b.value("Id").toLong());
        std::vector<long> seenA;
        for (; !a.eof(); a.moveNext()) seenA.push_back(a.value("Id").toLong());
        EXPECT_EQ(seenB, (std::vector<long>{1, 2, 3, 4, 5}));
        EXPECT_EQ(seenA, (std::vector<long>{3, 4, 5}));
        a.close();
        b.close();
    }
}

TEST_F(StmtCacheTest, AQueryReadAgainAfterItsTableChangedShowsTheNewLayout)
{
    db.execute("INSERT INTO Item (Id, Name) VALUES (1, 'a')");
    const std::string q = "SELECT * FROM Item";
    {
        Recordset rs = db.openRecordset(q, RecordsetType::Snapshot);
        EXPECT_EQ(rs.fieldCount(), 2);
        rs.close();
    }
    // Through this connection.
    {
        TableDef td = db.tableDef("Item");
        addField(td, "Town", DataType::Text, 20);
    }
    db.execute("UPDATE Item SET Town = 'Pune'");
    for (RecordsetType type : {RecordsetType::Snapshot, RecordsetType::Dynaset, RecordsetType::ForwardOnly}) {
        Recordset rs = db.openRecordset(q, type);
        ASSERT_EQ(rs.fieldCount(), 3) << static_cast<int>(type);
        EXPECT_EQ(rs.value("Town").toString(), "Pune");
        rs.close();
    }

    // Through another connection (another user of the file).
    Workspace other = Engine::instance().createWorkspace();
    {
        Database d2 = other.openDatabase(path("cache.qdw"));
        TableDef td = d2.tableDef("Item");
        addField(td, "Zone", DataType::Long);
        d2.execute("UPDATE Item SET Zone = 7");
        d2.close();
    }
    for (RecordsetType type : {RecordsetType::Snapshot, RecordsetType::Dynaset, RecordsetType::ForwardOnly}) {
        Recordset rs = db.openRecordset(q, type);
        ASSERT_EQ(rs.fieldCount(), 4) << static_cast<int>(type);
        EXPECT_EQ(rs.value("Zone").toLong(), 7);
        EXPECT_EQ(rs.value("Town").toString(), "Pune");
        rs.close();
    }
    db.execute("INSERT INTO Item (Id, Name, Town, Zone) VALUES (?, ?, ?, ?)", opt::FailOnError, {2, "b", "Agra", 9});
    EXPECT_EQ(names("SELECT Name FROM Item WHERE Zone = ?", {9}), std::vector<std::string>{"b"});
}

TEST_F(StmtCacheTest, AFileClosedAndOpenedAgainIsReadAfresh)
{
    db.execute("INSERT INTO Item (Id, Name) VALUES (1, 'before')");
    const std::string q = "SELECT Name FROM Item WHERE Id = ?";
    EXPECT_EQ(names(q, {1}), std::vector<std::string>{"before"});
    db.close();

    // Another file of the same shape takes its place while it is closed.
    {
        Workspace other = Engine::instance().createWorkspace();
        Database d2 = other.createDatabase(path("other.qdw"));
        makeTable(d2);
        d2.execute("INSERT INTO Item (Id, Name) VALUES (1, 'after')");
        d2.close();
    }
    std::filesystem::remove(path("cache.qdw"));
    std::filesystem::copy_file(path("other.qdw"), path("cache.qdw"));

    db = ws.openDatabase(path("cache.qdw"));
    EXPECT_EQ(names(q, {1}), std::vector<std::string>{"after"});
    db.execute("UPDATE Item SET Name = ? WHERE Id = ?", opt::FailOnError, {"changed", 1});
    EXPECT_EQ(db.recordsAffected(), 1);
    EXPECT_EQ(names(q, {1}), std::vector<std::string>{"changed"});

    // Closed: the statements of the file cannot be used through it.
    db.close();
    expectError(3420, [&] { db.execute("UPDATE Item SET Name = 'x'"); });
}

}  // namespace

TEST_F(StmtCacheTest, AForwardReaderLeftHalfWayGivesTheNextOpenAFreshStart)
{
    for (int i = 1; i <= 4; ++i) db.execute("INSERT INTO Item (Id, Name) VALUES (?, ?)", opt::None, {i, "n" + std::to_string(i)});
    const std::string q = "SELECT Id, Name FROM Item WHERE Id >= ? ORDER BY Id";
    {
        Recordset rs = db.openRecordset(q, RecordsetType::ForwardOnly, opt::None, {2});
        EXPECT_EQ(rs.value("Id").toLong(), 2);
        rs.close();  // two rows left unread
    }
    Recordset rs = db.openRecordset(q, RecordsetType::ForwardOnly, opt::None, {3});
    std::vector<long> seen;
    for (; !rs.eof(); rs.moveNext()) seen.push_back(rs.value("Id").toLong());
    EXPECT_EQ(seen, (std::vector<long>{3, 4}));
    EXPECT_EQ(rs.field("Name").type(), DataType::Text);
    rs.close();
    // A write after the walk is not held up by a read left open.
    db.execute("UPDATE Item SET Name = 'x' WHERE Id = 1", opt::FailOnError);
    EXPECT_EQ(db.recordsAffected(), 1);
}

TEST_F(StmtCacheTest, AFieldAddedInsideARolledBackTransactionIsGoneFromTheNextRead)
{
    db.execute("INSERT INTO Item (Id, Name) VALUES (1, 'a')");
    const std::string q = "SELECT * FROM Item";
    for (RecordsetType type : {RecordsetType::Snapshot, RecordsetType::Dynaset, RecordsetType::ForwardOnly}) {
        Recordset rs = db.openRecordset(q, type);
        EXPECT_EQ(rs.fieldCount(), 2) << static_cast<int>(type);
        rs.close();
    }
    ws.beginTrans();
    {
        TableDef td = db.tableDef("Item");
        addField(td, "Town", DataType::Text, 20);
    }
    {
        Recordset rs = db.openRecordset(q, RecordsetType::Snapshot);
        EXPECT_EQ(rs.fieldCount(), 3);
        rs.close();
    }
    ws.rollback();
    for (RecordsetType type : {RecordsetType::Snapshot, RecordsetType::Dynaset, RecordsetType::ForwardOnly}) {
        Recordset rs = db.openRecordset(q, type);
        EXPECT_EQ(rs.fieldCount(), 2) << static_cast<int>(type);
        EXPECT_EQ(rs.value("Name").toString(), "a");
        rs.close();
    }
}
