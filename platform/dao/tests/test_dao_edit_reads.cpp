// Edit takes the row it stands on as the row Update checks against only
// when no one can have changed it since it was read: read inside a
// transaction holding the file, with nothing written or undone since.
// Otherwise it reads the row again, and the edit starts from the row as
// the file holds it.

#include "dao_fixture.h"
#include "internal.h"

#include <functional>
#include <string>
#include <vector>

using namespace dao;

namespace {

// The statements the workspace's connection runs that read table Counter
// (not the catalogue's rows about it).
struct CounterReads {
    explicit CounterReads(Workspace& ws) : db(ws.impl()->db)
    {
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &CounterReads::onStatement, this);
    }
    ~CounterReads() { sqlite3_trace_v2(db, 0, nullptr, nullptr); }
    static int onStatement(unsigned, void* self, void*, void* text)
    {
        const std::string sql = static_cast<const char*>(text);
        if (sql.rfind("SELECT", 0) == 0 && sql.find(".\"Counter\"") != std::string::npos)
            ++static_cast<CounterReads*>(self)->n;
        return 0;
    }
    sqlite3* db;
    int n = 0;
};

class EditReadsTest : public daotest::DaoTest {
protected:
    void SetUp() override
    {
        DaoTest::SetUp();
        db = makeCounterFile("edit.qdw");
        db.execute("UPDATE Counter SET N = 5 WHERE Id = 1");
    }
    long storedN()
    {
        Recordset r = db.openRecordset("SELECT N FROM Counter WHERE Id = 1", RecordsetType::Snapshot, opt::ReadOnly);
        const long n = r.value("N").toLong();
        r.close();
        return n;
    }
    Database db;
};

Recordset openDynaset(Database& db)
{
    return db.openRecordset("SELECT * FROM Counter WHERE Id = ?", RecordsetType::Dynaset, opt::None, {1});
}

Recordset openSought(Database& db)
{
    Recordset rs = db.openRecordset("Counter", RecordsetType::Table);
    rs.setIndex("O_ID");
    rs.seek("=", {1});
    return rs;
}

TEST_F(EditReadsTest, InsideTheFilesTransactionTheRowReadIsEditedWithoutReadingItAgain)
{
    for (auto open : {openDynaset, openSought}) {
        ws.beginTrans({db});
        CounterReads reads(ws);
        Recordset rs = open(db);
        // A dynaset's open reads its first row with the keys.
        if (open == openDynaset) {
            EXPECT_EQ(reads.n, 1);
        }
        const int opened = reads.n;
        rs.edit();
        EXPECT_EQ(rs.value("N").toLong(), 5);
        rs.setValue("N", 6);
        rs.update();
        rs.close();
        EXPECT_EQ(reads.n, opened);
        ws.commitTrans();
        EXPECT_EQ(storedN(), 6);
        db.execute("UPDATE Counter SET N = 5 WHERE Id = 1");
    }
}

// What happens between the reading and Edit; Edit must start from N = 7.
struct Between {
    const char* what;
    bool inTransaction;
    std::function<void(Workspace&, Database&, const std::string&)> act;
};

TEST_F(EditReadsTest, ARowThatMayHaveChangedSinceItWasReadIsReadAgainAtEdit)
{
    const std::vector<Between> cases{
        {"another workspace wrote it, no transaction open", false,
         [](Workspace&, Database&, const std::string& file) {
             Workspace other = Engine::instance().createWorkspace();
             Database d = other.openDatabase(file);
             d.execute("UPDATE Counter SET N = 7 WHERE Id = 1");
             d.close();
         }},
        {"the same connection wrote it inside the transaction", true,
         [](Workspace&, Database& d, const std::string&) {
             d.execute("UPDATE Counter SET N = 7 WHERE Id = 1");
         }},
        {"an inner level's write undone after a write kept", true,
         [](Workspace& w, Database& d, const std::string&) {
             d.execute("UPDATE Counter SET N = 7 WHERE Id = 1");
             w.beginTrans();
             d.execute("UPDATE Counter SET N = 9 WHERE Id = 1");
             w.rollback();
         }},
    };
    for (const Between& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto open : {openDynaset, openSought}) {
            db.execute("UPDATE Counter SET N = 5 WHERE Id = 1");
            if (c.inTransaction) ws.beginTrans({db});
            Recordset rs = open(db);
            EXPECT_EQ(rs.value("N").toLong(), 5);
            c.act(ws, db, path("edit.qdw"));
            rs.edit();
            EXPECT_EQ(rs.value("N").toLong(), 7);
            rs.setValue("N", rs.value("N").toLong() + 1);
            rs.update();
            rs.close();
            if (c.inTransaction) ws.commitTrans();
            EXPECT_EQ(storedN(), 8);
        }
    }
}

}  // namespace
