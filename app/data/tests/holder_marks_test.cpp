// The marks of the accounts whose client is gone: moved by the writes that
// can change them, from any connection, and given to older files as they
// are brought up to date; the kept set follows them.

#include "schema_fixture.h"

#include <kd/data/agency_file.h>
#include <kd/data/holder_marks.h>
#include <kd/data/scheme_tables.h>

#include <testsupport/other_desk.h>

#include <sqlite3.h>

#include <optional>
#include <set>

namespace kd::data::testing {
namespace {

class HolderMarksTest : public SchemaTest {
protected:
    void SetUp() override {
        SchemaTest::SetUp();
        db.execute("CREATE TABLE RD_Main (RD_IdNo INTEGER, Indv_Sno INTEGER, Deno_Amt INTEGER)", dao::opt::FailOnError);
        for (int id = 1; id <= 4; ++id)
            db.execute("INSERT INTO RD_Main (RD_IdNo, Indv_Sno, Deno_Amt) VALUES (?, ?, 500)", dao::opt::FailOnError,
                       {id, 10 + id});
        agency = openNew("Agent.QDW");
        agency.execute("CREATE TABLE INDIVIDUAL (Indv_Sno INTEGER, Indv_NmPst TEXT)", dao::opt::FailOnError);
        for (int client : {11, 12, 13, 14})
            agency.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_NmPst) VALUES (?, 'X')", dao::opt::FailOnError,
                           {client});
    }
    void TearDown() override {
        if (agency && agency.isOpen()) agency.close();
        SchemaTest::TearDown();
    }

    std::optional<long long> accountsMark() { return holderMark(db, db.name(), "RD_Main"); }

    // A write by another program: its own connection to the file.
    static void otherConnection(const std::string& file, const std::string& sql) {
        ASSERT_EQ(kd::test::otherDeskWrites(file, sql), "");
    }

    std::set<long> gone() {
        refreshHolderlessAccounts(db, agency.name(), "RD_Main", "RD_IdNo", "Indv_Sno");
        dao::Recordset rs = db.openRecordset("SELECT Id FROM " + holderlessSetName("RD_Main"),
                                             dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        std::set<long> ids;
        for (; !rs.eof(); rs.moveNext()) ids.insert(static_cast<long>(rs.value("Id").toLong()));
        rs.close();
        return ids;
    }

    dao::Database agency;
};

TEST_F(HolderMarksTest, OnlyWritesThatCanChangeTheSetMoveTheMark) {
    EXPECT_EQ(accountsMark(), std::nullopt);
    AddHolderMark(db, schemeHolderMarkedTables().front());
    ASSERT_TRUE(accountsMark());
    struct Case {
        const char* sql;
        bool moves;
    };
    const Case cases[] = {
        {"UPDATE RD_Main SET Deno_Amt = 700 WHERE RD_IdNo = 1", false},
        // A posting writes every field back, the client unchanged.
        {"UPDATE RD_Main SET Indv_Sno = 11, RD_IdNo = 1, Deno_Amt = 800 WHERE RD_IdNo = 1", false},
        {"UPDATE RD_Main SET Indv_Sno = 99 WHERE RD_IdNo = 1", true},
        {"UPDATE RD_Main SET RD_IdNo = 9 WHERE RD_IdNo = 2", true},
        {"INSERT INTO RD_Main (RD_IdNo, Indv_Sno, Deno_Amt) VALUES (5, 15, 100)", true},
        {"DELETE FROM RD_Main WHERE RD_IdNo = 5", true},
        {"DELETE FROM RD_Main WHERE RD_IdNo = 77", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const std::optional<long long> was = accountsMark();
        db.execute(c.sql, dao::opt::FailOnError);
        ASSERT_TRUE(accountsMark());
        EXPECT_EQ(accountsMark() != was, c.moves);
    }
    // Another program's writes move it the same way.
    std::optional<long long> was = accountsMark();
    otherConnection(db.name(), "UPDATE RD_Main SET Deno_Amt = 1 WHERE RD_IdNo = 3");
    EXPECT_EQ(accountsMark(), was);
    otherConnection(db.name(), "DELETE FROM RD_Main WHERE RD_IdNo = 3");
    ASSERT_TRUE(accountsMark());
    EXPECT_NE(accountsMark(), was);
}

TEST_F(HolderMarksTest, AFileGetsItsMarksOnceAndATableRebuiltWithoutItsTriggersHasNone) {
    const std::uint32_t before = schemaCookie(path("Test.QDW"));
    DBCreate::UpgradeSchemeFile(db);
    const std::uint32_t upgraded = schemaCookie(path("Test.QDW"));
    EXPECT_NE(upgraded, before);
    const std::optional<long long> first = accountsMark();
    ASSERT_TRUE(first);
    DBCreate::UpgradeSchemeFile(db);
    EXPECT_EQ(schemaCookie(path("Test.QDW")), upgraded);
    EXPECT_EQ(accountsMark(), first);
    // A table made again by a plain copy loses its triggers: no mark to trust.
    db.execute("DROP TRIGGER _kd_hm_RD_Main_upd", dao::opt::FailOnError);
    EXPECT_EQ(accountsMark(), std::nullopt);
    // Given back, it has moved: what was written meanwhile moved nothing.
    DBCreate::UpgradeSchemeFile(db);
    ASSERT_TRUE(accountsMark());
    EXPECT_NE(accountsMark(), first);
}

TEST_F(HolderMarksTest, AnAgencyFileGetsItsClientsMarkOnceAsItIsUpgraded) {
    EXPECT_EQ(holderMark(agency, agency.name(), "INDIVIDUAL"), std::nullopt);
    modLic2Cret::UpgradeAgencyFile(agency);
    const std::uint32_t upgraded = schemaCookie(path("Agent.QDW"));
    const std::optional<long long> first = holderMark(agency, agency.name(), "INDIVIDUAL");
    ASSERT_TRUE(first);
    modLic2Cret::UpgradeAgencyFile(agency);
    EXPECT_EQ(schemaCookie(path("Agent.QDW")), upgraded);
    agency.execute("DELETE FROM INDIVIDUAL WHERE Indv_Sno = 11", dao::opt::FailOnError);
    const std::optional<long long> moved = holderMark(agency, agency.name(), "INDIVIDUAL");
    ASSERT_TRUE(moved);
    EXPECT_NE(moved, first);
    // The scheme file reads it by the agency file's path.
    EXPECT_EQ(holderMark(db, agency.name(), "INDIVIDUAL"), moved);
}

TEST_F(HolderMarksTest, TheKeptSetFollowsEveryWriteThatChangesIt) {
    AddHolderMark(db, schemeHolderMarkedTables().front());
    AddHolderMark(agency, clientHolderMarkedTable());
    EXPECT_EQ(gone(), (std::set<long>{}));
    agency.execute("DELETE FROM INDIVIDUAL WHERE Indv_Sno = 12", dao::opt::FailOnError);
    EXPECT_EQ(gone(), (std::set<long>{2}));
    otherConnection(agency.name(), "DELETE FROM INDIVIDUAL WHERE Indv_Sno = 14");
    EXPECT_EQ(gone(), (std::set<long>{2, 4}));
    agency.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_NmPst) VALUES (12, 'Back')", dao::opt::FailOnError);
    EXPECT_EQ(gone(), (std::set<long>{4}));
    db.execute("INSERT INTO RD_Main (RD_IdNo, Indv_Sno, Deno_Amt) VALUES (6, 66, 100)", dao::opt::FailOnError);
    EXPECT_EQ(gone(), (std::set<long>{4, 6}));
    otherConnection(db.name(), "UPDATE RD_Main SET Indv_Sno = 55 WHERE RD_IdNo = 1");
    EXPECT_EQ(gone(), (std::set<long>{1, 4, 6}));
    otherConnection(agency.name(), "UPDATE INDIVIDUAL SET Indv_Sno = 66 WHERE Indv_Sno = 13");
    EXPECT_EQ(gone(), (std::set<long>{1, 3, 4}));
    // Kept, not found again at each reading: a removal no mark saw stays unseen.
    agency.execute("DROP TRIGGER _kd_hm_INDIVIDUAL_del", dao::opt::FailOnError);
    agency.execute("DELETE FROM INDIVIDUAL WHERE Indv_Sno = 11", dao::opt::FailOnError);
    AddHolderMark(agency, clientHolderMarkedTable());
    EXPECT_EQ(gone(), (std::set<long>{1, 3, 4}));
}

TEST_F(HolderMarksTest, FilesWithoutMarksHaveTheSetFoundAtEveryReading) {
    EXPECT_EQ(gone(), (std::set<long>{}));
    // Unseen by any mark (none here): only a reading that finds it again sees it.
    otherConnection(agency.name(), "DELETE FROM INDIVIDUAL WHERE Indv_Sno = 11");
    EXPECT_EQ(gone(), (std::set<long>{1}));
    AddHolderMark(db, schemeHolderMarkedTables().front());
    EXPECT_EQ(gone(), (std::set<long>{1}));
    otherConnection(agency.name(), "DELETE FROM INDIVIDUAL WHERE Indv_Sno = 13");
    EXPECT_EQ(gone(), (std::set<long>{1, 3}));
}

}  // namespace
}  // namespace kd::data::testing
