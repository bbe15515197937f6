// Data-file passwords: a file that refuses its password is let go again by
// every way in (its own open, a link, a [path] name in SQL, the work on closed
// files), so the next statement cannot reach it either; the stored hash is a
// slow one, and files holding the older fast hash move to it when opened
// writable.

#include "dao_fixture.h"

#include "internal.h"

#include <sodium.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>

using namespace dao;
using daotest::addField;
using daotest::addIndex;

namespace {

class Passwords : public daotest::DaoTest {
protected:
    void SetUp() override
    {
        DaoTest::SetUp();
        Engine::instance().setPasswordProvider({});
    }
    void TearDown() override
    {
        Engine::instance().setPasswordProvider({});
        DaoTest::TearDown();
    }

    // A closed file with table T (Id key, Name) holding ids 1..rows.
    void makeFile(const std::string& file, int rows, const std::string& password)
    {
        Database d = ws.createDatabase(path(file), password);
        TableDef td = d.createTableDef("T");
        addField(td, "Id", DataType::Long);
        addField(td, "Name", DataType::Text, 20);
        addIndex(td, "O_ID", "Id", true, true);
        d.appendTableDef(td);
        for (int i = 1; i <= rows; ++i)
            d.execute("INSERT INTO T (Id, Name) VALUES (?, ?)", 0, {Variant(i), Variant("n" + std::to_string(i))});
        d.close();
    }

    // The rows of T as "id:name,..." read with the right password in a workspace of its own.
    std::string rowsOf(const std::string& file, const std::string& password)
    {
        Workspace w = Engine::instance().createWorkspace();
        OpenOptions o;
        o.password = password;
        o.readOnly = true;
        Database d = w.openDatabase(path(file), o);
        Recordset rs = d.openRecordset("SELECT Id, Name FROM T ORDER BY Id", RecordsetType::Snapshot);
        std::string out;
        for (; !rs.eof(); rs.moveNext()) out += std::to_string(rs["Id"].toLong()) + ":" + rs["Name"].toString() + ",";
        rs.close();
        d.close();
        return out;
    }

    // Whether the workspace's connection has the file attached, as SQLite itself lists them.
    bool connectionHolds(const std::string& file)
    {
        const std::string wanted = detail::canonicalPath(path(file));
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(ws.impl()->db, "PRAGMA database_list", -1, &st, nullptr), SQLITE_OK);
        bool found = false;
        while (sqlite3_step(st) == SQLITE_ROW) {
            auto f = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
            if (f && detail::canonicalPath(f) == wanted) found = true;
        }
        sqlite3_finalize(st);
        return found || ws.impl()->attached.count(wanted) > 0;
    }

    // The stored row of the password table, read straight from the file.
    struct Stored {
        std::string type;  // SQLite's type of `hash`
        std::string text;  // `hash` as text
        long long rows = 0;
    };
    Stored storedHash(const std::string& file)
    {
        Stored s;
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(path(file).c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT typeof(hash), CAST(hash AS TEXT), (SELECT count(*) FROM _kd_auth) FROM _kd_auth",
                               -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW) {
            s.type = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            auto t = sqlite3_column_text(st, 1);
            s.text = t ? reinterpret_cast<const char*>(t) : "";
            s.rows = sqlite3_column_int64(st, 2);
        }
        sqlite3_finalize(st);
        sqlite3_close_v2(db);
        return s;
    }

    // Puts the older kind of stored password into a file: a keyed BLAKE2b
    // of the password with its random key beside it.
    void storeFastHash(const std::string& file, const std::string& password)
    {
        ASSERT_GE(sodium_init(), 0);
        unsigned char salt[crypto_generichash_KEYBYTES];
        randombytes_buf(salt, sizeof salt);
        unsigned char h[crypto_generichash_BYTES];
        crypto_generichash(h, sizeof h, reinterpret_cast<const unsigned char*>(password.data()), password.size(), salt,
                           sizeof salt);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(path(file).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE IF NOT EXISTS _kd_auth(id INTEGER PRIMARY KEY, salt BLOB, hash BLOB);"
                               "DELETE FROM _kd_auth",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO _kd_auth(id, salt, hash) VALUES (1, ?, ?)", -1, &st, nullptr),
                  SQLITE_OK);
        sqlite3_bind_blob(st, 1, salt, sizeof salt, SQLITE_TRANSIENT);
        sqlite3_bind_blob(st, 2, h, sizeof h, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
        sqlite3_close_v2(db);
    }

    std::string bytesOf(const std::string& file)
    {
        std::ifstream in(path(file), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

// A [path] name whose file refuses the password: the statement fails, and so
// does every later one through the same name, a link to the file, or another
// statement; nothing is read from it or written to it.
TEST_F(Passwords, FileNamedInSqlStaysShutAfterAWrongPassword)
{
    makeFile("own.qdw", 0, "");
    makeFile("b.qdw", 3, "b-secret");
    const std::string before = rowsOf("b.qdw", "b-secret");
    Database own = ws.openDatabase(path("own.qdw"));
    const std::string b = "[" + path("b.qdw") + "].T";

    struct Step {
        const char* what;
        std::function<void()> run;
    } steps[] = {
        {"read", [&] { own.openRecordset("SELECT count(*) AS N FROM " + b, RecordsetType::Snapshot); }},
        {"insert", [&] { own.execute("INSERT INTO " + b + " (Id, Name) VALUES (9, 'intruder')"); }},
        {"update", [&] { own.execute("UPDATE " + b + " SET Name = 'changed'"); }},
        {"delete", [&] { own.execute("DELETE FROM " + b); }},
        {"copy into own", [&] { own.execute("CREATE TABLE Stolen AS SELECT * FROM " + b); }},
    };
    // Each statement twice: the first refusal must not open the way for the second.
    for (int round = 0; round < 2; ++round)
        for (auto& s : steps) {
            SCOPED_TRACE(std::string(s.what) + " round " + std::to_string(round));
            expectError(err::NotValidPassword, s.run);
            EXPECT_FALSE(connectionHolds("b.qdw"));
        }
    // Nor does a link made afterwards find the file open.
    expectError(err::NotValidPassword, [&] {
        own.appendTableDef(own.createTableDef("LinkedB", tattr::AttachedTable, "T", ";DATABASE=" + path("b.qdw")));
    });
    EXPECT_FALSE(own.hasTable("Stolen"));
    EXPECT_FALSE(connectionHolds("b.qdw"));
    own.close();
    EXPECT_EQ(rowsOf("b.qdw", "b-secret"), before);

    // With the password the same name reaches the file.
    Engine::instance().setPasswordProvider([&](const std::string& p) {
        return p == detail::canonicalPath(path("b.qdw")) ? std::string("b-secret") : std::string();
    });
    own = ws.openDatabase(path("own.qdw"));
    Recordset rs = own.openRecordset("SELECT count(*) AS N FROM " + b, RecordsetType::Snapshot);
    EXPECT_EQ(rs["N"].toLong(), 3);
}

// A link whose file refuses the password: neither the link nor the file's
// [path] name reaches it afterwards, however often asked.
TEST_F(Passwords, LinkedFileStaysShutAfterAWrongPassword)
{
    makeFile("own.qdw", 0, "");
    makeFile("b.qdw", 2, "b-secret");
    Engine::instance().setPasswordProvider([&](const std::string&) { return std::string("b-secret"); });
    {
        Database own = ws.openDatabase(path("own.qdw"));
        own.appendTableDef(own.createTableDef("LinkedB", tattr::AttachedTable, "T", ";DATABASE=" + path("b.qdw")));
        own.close();
    }
    Engine::instance().setPasswordProvider([&](const std::string&) { return std::string("wrong"); });
    Database own = ws.openDatabase(path("own.qdw"));
    EXPECT_FALSE(connectionHolds("b.qdw"));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        expectError(err::NotValidPassword,
                    [&] { own.openRecordset("SELECT * FROM LinkedB", RecordsetType::Snapshot); });
        expectError(err::NotValidPassword, [&] { own.execute("DELETE FROM LinkedB"); });
        expectError(err::NotValidPassword, [&] {
            own.openRecordset("SELECT * FROM [" + path("b.qdw") + "].T", RecordsetType::Snapshot);
        });
        expectError(err::NotValidPassword, [&] { own.tableDef("LinkedB").refreshLink(); });
        EXPECT_FALSE(connectionHolds("b.qdw"));
    }
    own.close();
    EXPECT_EQ(rowsOf("b.qdw", "b-secret"), "1:n1,2:n2,");
}

// A file opened with a wrong password inside a transaction, while another
// user of the workspace has it open: that open's share of the attachment
// goes, so the file leaves the connection when its rightful user closes it.
TEST_F(Passwords, RefusedOpenLeavesNoShareOfTheFileBehind)
{
    makeFile("b.qdw", 1, "b-secret");
    OpenOptions wrong;
    wrong.password = "guess";
    // Outside a transaction.
    expectError(err::NotValidPassword, [&] { ws.openDatabase(path("b.qdw"), wrong); });
    EXPECT_FALSE(connectionHolds("b.qdw"));

    OpenOptions right;
    right.password = "b-secret";
    Database held = ws.openDatabase(path("b.qdw"), right);
    ws.beginTrans();
    expectError(err::NotValidPassword, [&] { ws.openDatabase(path("b.qdw"), wrong); });
    expectError(err::NotValidPassword, [&] { ws.openDatabase(path("b.qdw")); });
    ws.rollback();
    held.close();
    EXPECT_FALSE(connectionHolds("b.qdw"));
    expectError(err::NotValidPassword, [&] { ws.openDatabase(path("b.qdw")); });
}

// The work on closed files refuses a wrong password, and a second try with
// none is refused the same way; the file is left as it was, no copy is made.
TEST_F(Passwords, WorkOnClosedFilesRefusesAWrongPasswordEveryTime)
{
    makeFile("b.qdw", 3, "b-secret");
    const std::string rows = rowsOf("b.qdw", "b-secret");
    auto& e = Engine::instance();
    struct Op {
        const char* what;
        std::function<void(const std::string& pw)> run;
    } ops[] = {
        {"compact", [&](const std::string& pw) { e.compactDatabase(path("b.qdw"), path("copy.qdw"), pw); }},
        {"check", [&](const std::string& pw) { e.checkDatabase(path("b.qdw"), pw); }},
        {"repair", [&](const std::string& pw) { e.repairDatabase(path("b.qdw"), pw); }},
        {"new password", [&](const std::string& pw) { e.setDatabasePassword(path("b.qdw"), pw, ""); }},
    };
    for (auto& op : ops) {
        SCOPED_TRACE(op.what);
        expectError(err::NotValidPassword, [&] { op.run("guess"); });
        expectError(err::NotValidPassword, [&] { op.run(""); });
        EXPECT_FALSE(std::filesystem::exists(path("copy.qdw")));
        EXPECT_EQ(rowsOf("b.qdw", "b-secret"), rows);
    }
    e.compactDatabase(path("b.qdw"), path("copy.qdw"), "b-secret");
    EXPECT_EQ(rowsOf("copy.qdw", "b-secret"), rows);  // the copy keeps the password
    expectError(err::NotValidPassword, [&] { rowsOf("copy.qdw", ""); });
}

// A damaged file is salvaged only for whoever knows its password: the
// salvage reads every row.
TEST_F(Passwords, DamagedFileIsRepairedOnlyWithItsPassword)
{
    makeFile("d.qdw", 3000, "d-secret");
    {
        std::fstream f(path("d.qdw"), std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4096 * 12);
        const std::string garbage(4096, '\xff');
        f.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    const std::string damaged = bytesOf("d.qdw");
    for (const char* pw : {"guess", ""}) {
        SCOPED_TRACE(pw);
        expectError(err::NotValidPassword, [&] { Engine::instance().repairDatabase(path("d.qdw"), pw); });
        EXPECT_EQ(bytesOf("d.qdw"), damaged);
        EXPECT_FALSE(std::filesystem::exists(path("d.qdw.repair")));
    }
    Engine::instance().repairDatabase(path("d.qdw"), "d-secret");
    Engine::instance().checkDatabase(path("d.qdw"), "d-secret");
    expectError(err::NotValidPassword, [&] { Engine::instance().checkDatabase(path("d.qdw"), "guess"); });
}

// What a file keeps of its password is a salted Argon2id string, never the
// password; setting one and removing it again both hold.
TEST_F(Passwords, FileKeepsASlowSaltedHash)
{
    makeFile("a.qdw", 1, "Open Sesame");
    makeFile("b.qdw", 1, "Open Sesame");
    const Stored a = storedHash("a.qdw");
    const Stored b = storedHash("b.qdw");
    EXPECT_EQ(a.type, "text");
    EXPECT_EQ(a.text.rfind("$argon2id$", 0), 0u) << a.text;
    EXPECT_EQ(a.rows, 1);
    EXPECT_NE(a.text, b.text);  // salted: the same password, two hashes
    EXPECT_EQ(bytesOf("a.qdw").find("Open Sesame"), std::string::npos);

    Engine::instance().setDatabasePassword(path("a.qdw"), "Open Sesame", "Other");
    EXPECT_EQ(storedHash("a.qdw").text.rfind("$argon2id$", 0), 0u);
    EXPECT_EQ(storedHash("a.qdw").rows, 1);
    expectError(err::NotValidPassword, [&] { rowsOf("a.qdw", "Open Sesame"); });
    EXPECT_EQ(rowsOf("a.qdw", "Other"), "1:n1,");
    Engine::instance().setDatabasePassword(path("a.qdw"), "Other", "");
    EXPECT_EQ(rowsOf("a.qdw", ""), "1:n1,");
}

// A file holding the older fast hash opens with the right password as
// before; opened writable it moves to the slow hash, opened read-only it is
// left alone, and a wrong password moves nothing.
TEST_F(Passwords, FastHashOfOlderFilesMovesToTheSlowOneWhenOpenedWritable)
{
    makeFile("old.qdw", 2, "");
    storeFastHash("old.qdw", "legacy pw");
    ASSERT_EQ(storedHash("old.qdw").type, "blob");

    OpenOptions o;
    o.password = "wrong";
    expectError(err::NotValidPassword, [&] { ws.openDatabase(path("old.qdw"), o); });
    EXPECT_EQ(storedHash("old.qdw").type, "blob");

    EXPECT_EQ(rowsOf("old.qdw", "legacy pw"), "1:n1,2:n2,");  // read-only
    EXPECT_EQ(storedHash("old.qdw").type, "blob");

    o.password = "legacy pw";
    ws.openDatabase(path("old.qdw"), o).close();
    const Stored moved = storedHash("old.qdw");
    EXPECT_EQ(moved.type, "text");
    EXPECT_EQ(moved.text.rfind("$argon2id$", 0), 0u) << moved.text;
    EXPECT_EQ(moved.rows, 1);
    EXPECT_EQ(rowsOf("old.qdw", "legacy pw"), "1:n1,2:n2,");
    expectError(err::NotValidPassword, [&] { rowsOf("old.qdw", "wrong"); });
    expectError(err::NotValidPassword, [&] { rowsOf("old.qdw", ""); });

    // The same through a link: the linked file moves too.
    makeFile("own.qdw", 0, "");
    storeFastHash("old.qdw", "legacy pw");
    Engine::instance().setPasswordProvider([](const std::string&) { return std::string("legacy pw"); });
    Database own = ws.openDatabase(path("own.qdw"));
    own.appendTableDef(own.createTableDef("L", tattr::AttachedTable, "T", ";DATABASE=" + path("old.qdw")));
    Recordset rs = own.openRecordset("SELECT count(*) AS N FROM L", RecordsetType::Snapshot);
    EXPECT_EQ(rs["N"].toLong(), 2);
    rs.close();
    own.close();
    EXPECT_EQ(storedHash("old.qdw").type, "text");
}

}  // namespace
