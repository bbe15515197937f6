// Files together: transactions over several files, crashes, links between
// files, other processes holding locks, exclusive use, passwords, compaction
// and damage checks.

#include "dao_fixture.h"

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

// Exercises several database files at once, from one workspace, from two, and from child
// processes. Tests build their files with makeFile, which fills ids 1..rows with the names n1, n2
// and so on, and read totals back with count through a new snapshot. Child processes open their
// own workspace, report through their exit code, where 0 means the expected outcome, and in the
// locking tests take turns with the parent by single bytes over pipes. The lock timeout and the
// password provider belong to the one Engine, so they are set again before each test.
class Files : public daotest::DaoTest {
protected:
    void SetUp() override
    {
        DaoTest::SetUp();
        // Tests that meet another process's lock wait for the error, so this limit bounds how long
        // a blocked update holds them up.
        Engine::instance().setLockTimeout(200);
        Engine::instance().setPasswordProvider({});
    }
    void TearDown() override
    {
        // The Engine outlives the test: a provider left in place would answer in the next one too,
        // and the lambda one test installs captures by reference.
        Engine::instance().setPasswordProvider({});
        DaoTest::TearDown();
    }

    // A file with table `table` (Id key, Name) holding ids 1..rows.
    Database makeFile(const std::string& file, const std::string& table, int rows, Workspace w = {},
                      const std::string& password = {})
    {
        // An empty handle stands for the fixture's workspace. Passing another puts the file on
        // that workspace's connection, which the test of the open-file limit needs.
        if (!w) w = ws;
        Database d = w.createDatabase(path(file), password);
        TableDef td = d.createTableDef(table);
        addField(td, "Id", DataType::Long);
        addField(td, "Name", DataType::Text, 20);
        // Seek picks this index by name, and it is what makes a second row with the same Id fail,
        // as the rollback test needs.
        addIndex(td, "O_ID", "Id", true, true);
        d.appendTableDef(td);
        std::string sql = "INSERT INTO ";
        sql += table;
        sql += " (Id, Name) VALUES (?, ?)";
        // One transaction for all the rows, so a fill of 3000 is a single commit. With rows = 0
        // the loop does nothing and the table stays empty.
        inTransaction(w, [&] {
            for (int i = 1; i <= rows; ++i) {
                std::string name = "n";
                name += std::to_string(i);
                d.execute(sql, 0, {Variant(i), Variant(name)});
            }
        });
        // The file is handed back open. Callers that pass it to another process, or need it free
        // for exclusive use, close it first.
        return d;
    }

    // count(*) gives one row even for an empty table, so N is read without testing for the end.
    // The table name goes into the SQL unquoted, so it must be a plain identifier.
    static long count(Database& d, const std::string& table)
    {
        Recordset rs = d.openRecordset("SELECT count(*) AS N FROM " + table, RecordsetType::Snapshot);
        return rs["N"].toLong();
    }
};

TEST_F(Files, TransactionCoversEveryFileOfTheWorkspace)
{
    Database a = makeFile("a.qdw", "Agent", 0);
    Database b = makeFile("b.qdw", "Scheme", 0);
    // No files are named here, so the transaction has to take in both a and b. One is then written
    // by SQL and the other through a recordset, to cover both ways of writing.
    ws.beginTrans();
    a.execute("INSERT INTO Agent (Id, Name) VALUES (1, 'x')");
    Recordset rs = b.openRecordset("Scheme", RecordsetType::Table);
    rs.addNew();
    rs.setValue("Id", 1);
    rs.update();
    // Level 1 is already open; the loop adds levels 2 to 5, and the sixth beginTrans is the one
    // refused.
    for (int level = 2; level <= 5; ++level) ws.beginTrans();
    expectError(err::TransactionsNested, [&] { ws.beginTrans(); });
    while (ws.inTransaction()) ws.rollback();
    EXPECT_EQ(count(a, "Agent"), 0);
    EXPECT_EQ(count(b, "Scheme"), 0);

    // Id 1 can be inserted again in both tables only because the rollback removed the first rows.
    inTransaction(ws, [&] {
        a.execute("INSERT INTO Agent (Id, Name) VALUES (1, 'x')");
        b.execute("INSERT INTO Scheme (Id, Name) VALUES (1, 'y')");
    });
    EXPECT_EQ(count(a, "Agent"), 1);
    EXPECT_EQ(count(b, "Scheme"), 1);

    // A failure inside rolls back both files.
    EXPECT_THROW(inTransaction(ws, [&] {
                     a.execute("INSERT INTO Agent (Id, Name) VALUES (2, 'x')");
                     // Scheme already holds Id 1, so this insert fails after Agent's row 2 has
                     // gone in; the count of Agent staying at 1 shows that the earlier write was
                     // undone as well.
                     b.execute("INSERT INTO Scheme (Id, Name) VALUES (1, 'dup')");
                 }),
                 Error);
    EXPECT_EQ(count(a, "Agent"), 1);
    // Also shows that inTransaction left no level open when its body threw.
    expectError(err::CommitWithoutBegin, [&] { ws.commitTrans(); });
}

TEST_F(Files, ProcessKilledInsideATransactionLeavesNoFileHalfWritten)
{
    // An SQLite file must not be carried open across a fork, so both files are closed here and the
    // child opens them in a workspace of its own.
    makeFile("a.qdw", "Agent", 3).close();
    makeFile("b.qdw", "Scheme", 3).close();
    const std::string pa = path("a.qdw"), pb = path("b.qdw");
    pid_t pid = spawn([&] {
        Workspace w = Engine::instance().createWorkspace();
        Database a = w.openDatabase(pa);
        Database b = w.openDatabase(pb);
        w.beginTrans();
        for (int i = 10; i < 2000; ++i)  // enough to spill pages into the files
            a.execute("INSERT INTO Agent (Id, Name) VALUES (?, 'crash')", 0, {Variant(i)});
        b.execute("DELETE FROM Scheme");
        ::_exit(0);  // dies between statements, before the commit
        // Not reached; it gives the lambda its int result.
        return 1;
    });
    ASSERT_EQ(waitFor(pid), 0);
    // The check runs on the files just as the dead child left them, so whatever it had already
    // written must be undone on this first use. Afterwards the three starting rows must be there
    // in each.
    Engine::instance().checkDatabase(pa);
    Engine::instance().checkDatabase(pb);
    Database a = ws.openDatabase(pa);
    Database b = ws.openDatabase(pb);
    EXPECT_EQ(count(a, "Agent"), 3);
    EXPECT_EQ(count(b, "Scheme"), 3);
}

TEST_F(Files, LinkedTablesResolveByLocalNameAndRelink)
{
    // The row counts 3, 5 and 1 differ on purpose: a count alone tells which file's Agent table
    // answered.
    Database common = makeFile("common.qdw", "Agent", 3);
    Database other = makeFile("other.qdw", "Agent", 5);
    Database pos = makeFile("pos.qdw", "Agent", 1);  // its own Agent table as well
    other.close();

    // The link's local name differs from its source table, Agent, so both it and the file's own
    // Agent can be used in one statement.
    TableDef link = pos.createTableDef("CommonAgent", tattr::AttachedTable, "Agent", ";DATABASE=" + path("common.qdw"));
    pos.appendTableDef(link);
    EXPECT_EQ(count(pos, "Agent"), 1);        // its own table first
    EXPECT_EQ(count(common, "Agent"), 3);     // the same name in another file
    EXPECT_EQ(count(pos, "CommonAgent"), 3);  // the link under its local name
    // Ids 1..3 come through the link and only Id 1 from the local table, so the join yields one
    // row.
    Recordset j = pos.openRecordset(
        "SELECT c.Id FROM CommonAgent AS c, Agent WHERE c.Id = Agent.Id", RecordsetType::Snapshot);
    EXPECT_EQ(j.recordCount(), 1);
    // The local name also has to work as a column qualifier, although the table in the other file
    // is called Agent.
    Recordset byName = pos.openRecordset("SELECT CommonAgent.Name FROM CommonAgent WHERE CommonAgent.Id = 2",
                                         RecordsetType::Snapshot);
    EXPECT_EQ(byName["Name"], Variant("n2"));

    // Table recordsets and Seek on a linked table; edits reach the other file.
    Recordset rs = pos.openRecordset("CommonAgent", RecordsetType::Table);
    rs.setIndex("O_ID");
    rs.seek("=", {Variant(3)});
    ASSERT_FALSE(rs.noMatch());
    rs.edit();
    rs.setValue("Name", "via link");
    rs.update();
    Recordset check = common.openRecordset("SELECT Name FROM Agent WHERE Id = 3", RecordsetType::Snapshot);
    EXPECT_EQ(check["Name"], Variant("via link"));
    rs.close();

    // The definition lists it with its link properties.
    TableDef def = pos.tableDef("commonagent");
    EXPECT_TRUE(def.isAttached());
    EXPECT_EQ(def.sourceTableName(), "Agent");
    EXPECT_EQ(def.field("Name").size(), 20);

    // Relinking points it at another file.
    def.setConnect(";DATABASE=" + path("other.qdw"));
    // The new connect string is put to use by refreshLink; the count going from 3 to 5 shows the
    // switch to the other file.
    def.refreshLink();
    EXPECT_EQ(count(pos, "CommonAgent"), 5);
    // Reopening shows that the new target was stored in the file and not just held in memory.
    pos.close();
    pos = ws.openDatabase(path("pos.qdw"));
    EXPECT_EQ(count(pos, "CommonAgent"), 5);
    EXPECT_EQ(pos.tableDef("CommonAgent").connect(), ";DATABASE=" + path("other.qdw"));

    TableDef bad = pos.tableDef("CommonAgent");
    bad.setConnect(";DATABASE=" + path("missing.qdw"));
    expectError(err::FileNotFound, [&] { bad.refreshLink(); });
    TableDef wrong = pos.createTableDef("Nope", tattr::AttachedTable, "NoTable", ";DATABASE=" + path("common.qdw"));
    // Creating the definition raises nothing; the missing source table is reported when the
    // definition is appended.
    expectError(err::TableNotFound, [&] { pos.appendTableDef(wrong); });

    // A table of any file by its path.
    Recordset byPath = pos.openRecordset("SELECT count(*) AS N FROM [" + path("common.qdw") + "].Agent",
                                         RecordsetType::Snapshot);
    EXPECT_EQ(byPath["N"].toLong(), 3);
}

TEST_F(Files, LinksFindTheTargetPasswordThroughTheProvider)
{
    makeFile("common.qdw", "Agent", 2, {}, "s3cret").close();
    Database pos = makeFile("pos.qdw", "Own", 0);
    // The provider is asked by path and answers for the common file only, giving an empty string
    // for any other.
    Engine::instance().setPasswordProvider([&](const std::string& p) {
        return p == path("common.qdw") ? std::string("s3cret") : std::string();
    });
    pos.appendTableDef(pos.createTableDef("Agent", tattr::AttachedTable, "Agent", ";DATABASE=" + path("common.qdw")));
    EXPECT_EQ(count(pos, "Agent"), 2);
    pos.close();
    Engine::instance().setPasswordProvider({});
    // With the provider gone and the file reopened, the password used earlier must not be
    // remembered. Opening pos itself still works; the error comes when the link is used.
    pos = ws.openDatabase(path("pos.qdw"));
    expectError(err::NotValidPassword, [&] { count(pos, "Agent"); });
}

TEST_F(Files, PasswordIsCheckedAndKeptOnlyAsAHash)
{
    makeFile("p.qdw", "T", 1, {}, "Open Sesame").close();
    expectError(err::NotValidPassword, [&] { ws.openDatabase(path("p.qdw")); });
    OpenOptions o;
    // The same words in another case are refused, so the comparison is case-sensitive.
    o.password = "open sesame";
    expectError(err::NotValidPassword, [&] { ws.openDatabase(path("p.qdw"), o); });
    o.password = "Open Sesame";
    ws.openDatabase(path("p.qdw"), o).close();

    // Reads the raw bytes of the closed file, past the layer, to look for the password in plain
    // text.
    std::ifstream in(path("p.qdw"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find("Open Sesame"), std::string::npos);

    expectError(err::NotValidPassword, [&] { Engine::instance().setDatabasePassword(path("p.qdw"), "x", "new"); });
    // An empty new password removes the protection, so the next open needs none.
    Engine::instance().setDatabasePassword(path("p.qdw"), "Open Sesame", "");
    ws.openDatabase(path("p.qdw")).close();
}

TEST_F(Files, AnotherProcessHoldingTheRowGivesALockingErrorThenRetrySucceeds)
{
    makeFile("a.qdw", "Agent", 3).close();
    // Made before the child starts so that both processes hold the ends. The child sends 'l' once
    // it has the lock and 'c' after its commit; the parent sends 'g' to let it commit.
    int toChild[2], toParent[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(toParent), 0);
    const std::string pa = path("a.qdw");
    pid_t pid = spawn([&] {
        Workspace w = Engine::instance().createWorkspace();
        Database a = w.openDatabase(pa);
        w.beginTrans();
        a.execute("UPDATE Agent SET Name = 'child' WHERE Id = 2");
        char c = 'l';
        // Each failing step returns its own code, so the exit status tells which one broke.
        if (::write(toParent[1], &c, 1) != 1) return 2;
        if (::read(toChild[0], &c, 1) != 1) return 3;  // hold the lock until told
        w.commitTrans();
        c = 'c';
        if (::write(toParent[1], &c, 1) != 1) return 4;
        return 0;
    });
    char c = 0;
    // Blocks until the child holds the lock; without this the parent's update could get in first.
    ASSERT_EQ(::read(toParent[0], &c, 1), 1);
    Database a = ws.openDatabase(pa);
    Recordset rs = a.openRecordset("Agent", RecordsetType::Table);
    rs.setIndex("O_ID");
    rs.seek("=", {Variant(2)});
    rs.edit();
    rs.setValue("Name", "parent");
    try {
        rs.update();
        ADD_FAILURE() << "update went through a lock";
    } catch (const Error& e) {
        EXPECT_TRUE(e.number() == err::UpdateLocked || e.number() == err::LockedOtherMachine) << e.what();
    }
    c = 'g';
    ASSERT_EQ(::write(toChild[1], &c, 1), 1);
    ASSERT_EQ(::read(toParent[0], &c, 1), 1);
    ASSERT_EQ(waitFor(pid), 0);
    // The retry now meets the child's change: the row is no longer as read.
    expectError(err::DataChanged, [&] { rs.update(); });
    // Dropping the edit and starting anew reads the row again, so the second update is checked
    // against 'child' and passes.
    rs.cancelUpdate();
    rs.edit();
    EXPECT_EQ(rs["Name"], Variant("child"));
    rs.setValue("Name", "parent");
    rs.update();
    Recordset check = a.openRecordset("SELECT Name FROM Agent WHERE Id = 2", RecordsetType::Snapshot);
    EXPECT_EQ(check["Name"], Variant("parent"));
}

TEST_F(Files, RetryOfTheSameUpdateSucceedsOnceTheLockIsGone)
{
    makeFile("a.qdw", "Agent", 3).close();
    int toParent[2], toChild[2];
    ASSERT_EQ(::pipe(toParent), 0);
    ASSERT_EQ(::pipe(toChild), 0);
    const std::string pa = path("a.qdw");
    // The child locks another row's page until the parent has met the lock,
    // then lets go.
    pid_t pid = spawn([&] {
        Workspace w = Engine::instance().createWorkspace();
        Database a = w.openDatabase(pa);
        w.beginTrans();
        // SQLite lets one writer at a time into a file, so changing row 3 blocks the parent's
        // update of row 1 while leaving that row's content as it was read.
        a.execute("UPDATE Agent SET Name = 'other' WHERE Id = 3");
        char c = 'l';
        if (::write(toParent[1], &c, 1) != 1) return 2;
        if (::read(toChild[0], &c, 1) != 1) return 3;
        w.commitTrans();
        return 0;
    });
    char c = 0;
    ASSERT_EQ(::read(toParent[0], &c, 1), 1);
    Database a = ws.openDatabase(pa);
    Recordset rs = a.openRecordset("Agent", RecordsetType::Table);
    rs.setIndex("O_ID");
    rs.seek("=", {Variant(1)});
    rs.edit();
    rs.setValue("Name", "mine");
    int tries = 0;
    for (;;) {
        try {
            // A refused update keeps the edit pending, so the same call is repeated without a new
            // edit(). Row 1 never changed, so no DataChanged comes in between.
            rs.update();
            break;
        } catch (const Error& e) {
            // The child's transaction names its holder.
            ASSERT_TRUE(e.number() == err::UpdateLocked || e.number() == err::LockedOtherMachine) << e.what();
            // Only the first refusal sends the word to go; the child reads one byte and commits,
            // and later rounds just wait for that.
            if (++tries == 1) {
                char go = 'g';
                ASSERT_EQ(::write(toChild[1], &go, 1), 1);
            }
            // Bounds the loop: with 10 ms between tries, a lock that stays held fails the test
            // after some ten seconds instead of hanging it.
            ASSERT_LT(tries, 1000) << "the lock was never let go";
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    EXPECT_GE(tries, 1);
    if (tries == 0) {  // never met the lock: the child still waits for its word
        char go = 'g';
        ASSERT_EQ(::write(toChild[1], &go, 1), 1);
    }
    EXPECT_EQ(waitFor(pid), 0);
    rs.seek("=", {Variant(1)});
    EXPECT_EQ(rs["Name"], Variant("mine"));
}

TEST_F(Files, ExclusiveUseIsRefusedBothWays)
{
    makeFile("a.qdw", "Agent", 1).close();
    const std::string pa = path("a.qdw");
    OpenOptions ex;
    ex.exclusive = true;
    Database mine = ws.openDatabase(pa, ex);
    pid_t pid = spawn([&] {
        Workspace w = Engine::instance().createWorkspace();
        try {
            w.openDatabase(pa);
        } catch (const Error& e) {
            // Exit code 0 means refused with an expected error, 1 refused with another error, and
            // 2 that the open went through.
            return e.number() == err::FileAlreadyExclusive || e.number() == err::FileInUse ? 0 : 1;
        }
        return 2;
    });
    EXPECT_EQ(waitFor(pid), 0);
    mine.close();

    Database shared = ws.openDatabase(pa);
    // The other way round: a shared user is in the file, and the one asking for exclusive use is
    // turned away.
    pid = spawn([&] {
        Workspace w = Engine::instance().createWorkspace();
        OpenOptions o;
        o.exclusive = true;
        try {
            w.openDatabase(pa, o);
        } catch (const Error& e) {
            return e.number() == err::FileInUse ? 0 : 1;
        }
        return 2;
    });
    EXPECT_EQ(waitFor(pid), 0);
    shared.close();
    ws.openDatabase(pa, ex).close();  // nobody else now
}

TEST_F(Files, SideLockFileGoesWithTheLastUser)
{
    makeFile("a.qdw", "Agent", 1).close();
    const std::string pa = path("a.qdw");
    EXPECT_FALSE(std::filesystem::exists(pa + ".lck"));
    Database one = ws.openDatabase(pa);
    // A second workspace counts as a separate user of the file even within one process.
    Workspace w2 = Engine::instance().createWorkspace();
    Database two = w2.openDatabase(pa);
    EXPECT_TRUE(std::filesystem::exists(pa + ".lck"));
    one.close();
    EXPECT_TRUE(std::filesystem::exists(pa + ".lck"));  // still in use by the other
    OpenOptions ex;
    ex.exclusive = true;
    // The first handle is closed, but the second workspace's is enough to refuse exclusive use.
    expectError(err::FileInUse, [&] { ws.openDatabase(pa, ex); });
    two.close();
    EXPECT_FALSE(std::filesystem::exists(pa + ".lck"));
    ws.openDatabase(pa, ex).close();
}

TEST_F(Files, ReadOnlyThenWritableOpenGetsWriteAccess)
{
    makeFile("a.qdw", "Agent", 1).close();
    OpenOptions ro;
    ro.readOnly = true;
    Database r = ws.openDatabase(path("a.qdw"), ro);
    expectError(err::DatabaseReadOnly, [&] { r.execute("DELETE FROM Agent"); });
    // The same workspace already has the file open read-only; this open must still gain write
    // access without lifting the limit on the earlier handle.
    Database w = ws.openDatabase(path("a.qdw"));
    w.execute("INSERT INTO Agent (Id, Name) VALUES (2, 'w')");
    EXPECT_EQ(count(w, "Agent"), 2);
    expectError(err::DatabaseReadOnly, [&] { r.execute("DELETE FROM Agent"); });  // that handle stays read-only
    // The read-only handle sees the row written through the other one: 1 + 1 = 2.
    EXPECT_EQ(count(r, "Agent"), 2);
}

TEST_F(Files, CompactReplacesOnlyWithACompleteCopyAndDamageIsReported)
{
    Database d = makeFile("a.qdw", "Agent", 50);
    d.execute("DELETE FROM Agent WHERE Id > 10");
    d.close();
    Engine::instance().compactDatabase(path("a.qdw"), path("b.qdw"));
    Database b = ws.openDatabase(path("b.qdw"));
    EXPECT_EQ(count(b, "Agent"), 10);
    EXPECT_TRUE(b.tableDef("Agent").hasIndex("O_ID"));
    b.close();
    // The copy made above still exists, and compaction refuses to write over an existing target.
    expectError(3204, [&] { Engine::instance().compactDatabase(path("a.qdw"), path("b.qdw")); });

    {
        std::ofstream junk(path("junk.qdw"), std::ios::binary);
        // Two 4096-byte blocks of 'x' have a plausible size but no SQLite header.
        junk << std::string(8192, 'x');
    }
    expectError(err::DatabaseCorrupt, [&] { Engine::instance().checkDatabase(path("junk.qdw")); });
    expectError(err::DatabaseCorrupt, [&] { ws.openDatabase(path("junk.qdw")); });
    expectError(err::FileNotFound, [&] { Engine::instance().checkDatabase(path("none.qdw")); });
    Engine::instance().checkDatabase(path("a.qdw"));
}

TEST_F(Files, RepairSalvagesADamagedFileIntoASoundOne)
{
    makeFile("d.qdw", "Agent", 3000).close();
    {
        std::fstream f(path("d.qdw"), std::ios::in | std::ios::out | std::ios::binary);
        // Overwrites 4096 bytes from offset 49152, well past the start of the file, so the header
        // stays readable and the damage lies further in.
        f.seekp(4096 * 12);
        const std::string garbage(4096, '\xff');
        f.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    expectError(err::DatabaseCorrupt, [&] { Engine::instance().checkDatabase(path("d.qdw")); });
    Engine::instance().repairDatabase(path("d.qdw"));
    Engine::instance().checkDatabase(path("d.qdw"));
    Database d = ws.openDatabase(path("d.qdw"));
    EXPECT_EQ(d.tableDef("Agent").field("Name").size(), 20);  // the catalogue survived
    // Rows in the overwritten part may be lost, so the exact number is not fixed: some must
    // survive, and none may appear twice beyond the 3000 written.
    const long n = count(d, "Agent");
    EXPECT_GT(n, 0);
    EXPECT_LE(n, 3000);
}

TEST_F(Files, MoreFilesThanTheConnectionTakesIsRefusedClearly)
{
    // Holding the handles keeps the files open, so they add up towards the connection's limit.
    std::vector<Database> open;
    try {
        for (int i = 0; i < 12; ++i) {
            std::string name = std::to_string(i);
            name += ".qdw";
            open.push_back(makeFile(name, "T", 0));
        }
        ADD_FAILURE() << "no limit met";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::CantOpenMoreTables);
    }
    // The limit may lie anywhere from 9 to 11 files open at once, but not lower.
    EXPECT_GE(open.size(), 9u);
    // Another workspace is another connection.
    Workspace w2 = Engine::instance().createWorkspace();
    Database more = makeFile("more.qdw", "T", 1, w2);
    EXPECT_EQ(count(more, "T"), 1);
}

}  // namespace
