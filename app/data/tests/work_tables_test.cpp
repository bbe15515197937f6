// Work tables of windows in a shared data file: those whose owner no longer
// runs go, with the marks such owners left; those of running owners stay.

#include "creation_fixture.h"

#include <kd/data/db_helpers.h>
#include <kd/data/tables.h>
#include <kd/data/work_tables.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kd::data::testing {
namespace {

class WorkTablesTest : public CreationTest {
protected:
    void SetUp() override {
        CreationTest::SetUp();
        db = ws().createDatabase(root + "/data/POS03.QDW");
    }
    void TearDown() override {
        if (held >= 0) ::close(held);
        if (db.isOpen()) db.close();
        CreationTest::TearDown();
    }
    void makeWorkTable(const std::string& name) {
        TableDesc desc = tables::TmpRD_Tran();
        desc.name = name;
        createDescribedTable(db, desc);
    }
    std::string mark(const std::string& token) const { return root + "/data/kd-live-" + token + ".lck"; }

    dao::Database db;
    int held = -1;
};

TEST_F(WorkTablesTest, TablesOfOwnersNoLongerRunningAreDroppedWithTheirMarks) {
    // A process still running holds its mark.
    std::ofstream(mark("00000000000000bb")).close();
    held = ::open(mark("00000000000000bb").c_str(), O_RDWR);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    // A killed one left its mark unheld; another left one and no table.
    std::ofstream(mark("00000000000000aa")).close();
    std::ofstream(mark("00000000000000cc")).close();
    const std::string own = freshWorkTableName(db, kLotWorkTablePrefix);
    EXPECT_EQ(own.rfind("TmpRD_Lot_", 0), 0u) << own;

    struct Case {
        std::string table;
        bool kept;
    } cases[] = {
        {"TmpRD_Lot_1a2b3c4d_3", false},             // named before owners held marks
        {"TmpRD_Lot_00000000000000aa_1", false},     // its owner was killed
        {"TMPRD_LOT_00000000000000AA_2", false},
        {"TmpRD_Lot_00000000000000bb_2", true},      // its owner runs
        {own, true},                                 // this process's own window
        {"TmpRD_Tran", true},
        {"TmpRD_Lot_Summary", true},
        {"TmpRD_Lot_00000000000000aa_x", true},
    };
    for (const Case& c : cases) makeWorkTable(c.table);
    EXPECT_EQ(dropLeftoverWorkTables(db, kLotWorkTablePrefix), 3);
    for (const Case& c : cases) EXPECT_EQ(db.hasTable(c.table), c.kept) << c.table;
    EXPECT_FALSE(exists(mark("00000000000000aa")));
    EXPECT_FALSE(exists(mark("00000000000000cc")));
    EXPECT_TRUE(exists(mark("00000000000000bb")));
    const std::string ownToken = own.substr(10, 16);
    EXPECT_TRUE(exists(mark(ownToken))) << ownToken;

    // Once its owner has ended, the running one's table goes too.
    ::close(held);
    held = -1;
    EXPECT_EQ(dropLeftoverWorkTables(db, kLotWorkTablePrefix), 1);
    EXPECT_FALSE(db.hasTable("TmpRD_Lot_00000000000000bb_2"));
    EXPECT_FALSE(exists(mark("00000000000000bb")));
    EXPECT_TRUE(db.hasTable(own));
}

TEST_F(WorkTablesTest, AWorkTableIsItsOwnersAloneAndGoesWithIt) {
    std::string firstName;
    {
        WorkTable first(db, kRptWorkTablePrefix, tables::TmpRD_Tran());
        WorkTable second(db, kRptWorkTablePrefix, tables::TmpRD_Tran());
        firstName = first.name();
        EXPECT_EQ(firstName.rfind("TmpRpt_", 0), 0u) << firstName;
        EXPECT_NE(firstName, second.name());
        EXPECT_TRUE(db.hasTable(firstName));
        EXPECT_TRUE(db.hasTable(second.name()));
        // made from the description: its own fields are there, and no rows
        EXPECT_EQ(count(db, "[" + second.name() + "] WHERE DtDueOn IS NULL OR RD_IdNo > 0"), 0);
        // a live owner's table survives the sweep of leftovers
        EXPECT_EQ(dropLeftoverWorkTables(db, kRptWorkTablePrefix), 0);
        EXPECT_TRUE(db.hasTable(firstName));
    }
    EXPECT_FALSE(db.hasTable(firstName));
}

// A scratch table goes back emptied when its owner goes: the next owner of
// the same description on the handle takes it, indexed as described, and
// no definition of the handle changes. Another description, or another
// handle on the file, makes its own.
TEST_F(WorkTablesTest, AScratchTableGoesBackEmptiedForTheNextOwnerOfItsKind) {
    const TableDesc& desc = tables::TmpRD_Tran();
    ASSERT_EQ(desc.indexes.size(), 1u);
    const std::string key = desc.indexes[0].name;
    TableDesc plain = desc;
    plain.indexes.clear();
    const auto rows = [&](const std::string& t) { return count(db, dao::bracketName(t)); };
    std::string given;
    {
        WorkTable first(db, kRptWorkTablePrefix, desc, WorkTableKept::Scratch);
        given = first.name();
        db.execute("INSERT INTO " + dao::bracketName(given) + " (RD_IdNo, Tran_Idno) VALUES (7, 1), (7, 2)");
        // its owner drops the key for a copy, as Commission Maintenance does
        db.tableDef(given).deleteIndex(key);
        ASSERT_EQ(rows(given), 2);
    }
    ASSERT_TRUE(db.hasTable(given));
    EXPECT_EQ(rows(given), 0);
    {
        WorkTable again(db, kRptWorkTablePrefix, desc, WorkTableKept::Scratch);
        EXPECT_EQ(again.name(), given);
        EXPECT_TRUE(db.tableDef(given).hasIndex(key));
        // taken: the next of its kind makes its own
        WorkTable other(db, kRptWorkTablePrefix, desc, WorkTableKept::Scratch);
        EXPECT_NE(other.name(), given);
        // another description never takes it
        WorkTable unkeyed(db, kRptWorkTablePrefix, plain, WorkTableKept::Scratch);
        EXPECT_NE(unkeyed.name(), given);
        EXPECT_FALSE(db.tableDef(unkeyed.name()).hasIndex(key));
    }
    // Taken again as described and given back, no definition is made or dropped.
    const auto definitions = [&] {
        dao::Recordset rs = db.openRecordset("PRAGMA temp.schema_version", dao::RecordsetType::ForwardOnly);
        return static_cast<long>(rs.field(0).value().toLong());
    };
    const long before = definitions();
    {
        WorkTable again(db, kRptWorkTablePrefix, desc, WorkTableKept::Scratch);
        EXPECT_EQ(again.name(), given);
    }
    EXPECT_EQ(definitions(), before);
    // A table in the file goes with its owner, as ever.
    std::string inFile;
    {
        WorkTable t(db, kRptWorkTablePrefix, desc);
        inFile = t.name();
    }
    EXPECT_FALSE(db.hasTable(inFile));
    {
        WorkTable t(db, kRptWorkTablePrefix, desc);
        EXPECT_NE(t.name(), inFile);
    }
}

// A program that ends as it should takes its mark from the data folder; one
// killed leaves it to the next opening's sweep.
TEST_F(WorkTablesTest, AProgramThatEndsTakesItsMarkAwayAndOneKilledLeavesIt) {
    db.close();
    const std::string data = root + "/data";
    const auto marks = [&] {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(data))
            n += e.path().filename().string().rfind("kd-live-", 0) == 0;
        return n;
    };
    for (bool killed : {false, true}) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int rc = 0;
            try {
                dao::Workspace own = dao::Engine::instance().createWorkspace();
                dao::Database pos = own.openDatabase(data + "/POS03.QDW");
                if (freshWorkTableName(pos, kRptWorkTablePrefix).empty()) rc = 3;
                pos.close();
            } catch (...) {
                rc = 2;
            }
            if (killed) ::_exit(rc);
            std::exit(rc);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(marks(), killed ? 1 : 0) << (killed ? "killed" : "ended");
    }
}

}  // namespace
}  // namespace kd::data::testing
