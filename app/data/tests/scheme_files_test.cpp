// The walk over every agency's scheme file and the SB rate-change mark it
// carries to each of them.

#include "creation_fixture.h"

#include <kd/data/scheme_files.h>
#include <kd/data/scheme_tables.h>

#include <dao/error.h>

namespace kd::data::testing {
namespace {

class SchemeFilesWalk : public CreationTest {
protected:
    void SetUp() override {
        CreationTest::SetUp();
        gdbCommon = makeCommon();
        // Owners 3, 4 and 12 (no file); 5 is no owner.
        for (const auto& [sno, grp] : std::vector<std::pair<int, int>>{{3, 2}, {4, 2}, {12, 2}, {5, 1}})
            gdbCommon.execute("INSERT INTO AGENT (Agnt_Sno, Agnt_Agrp) VALUES (?, ?)", dao::opt::FailOnError,
                              {sno, grp});
        for (const char* nn : {"03", "04", "05"}) {
            dao::Database pos = ws().createDatabase(gsDataFolder + "/POS" + nn + ".QDW");
            ASSERT_EQ(createSchemeFileTables(pos), 0);
            pos.execute("INSERT INTO SB_Main (SB_IdNo) VALUES (1), (2)", dao::opt::FailOnError);
            pos.close();
        }
        // Agency 4 is the open one.
        gdbPos = ws().openDatabase(gsDataFolder + "/POS04.QDW");
    }
    dao::Variant markIn(const std::string& nn, int id) {
        dao::Database db = nn == "04" ? gdbPos : ws().openDatabase(gsDataFolder + "/POS" + nn + ".QDW");
        dao::Recordset rs = db.openRecordset("SELECT Rebuild_From FROM SB_Main WHERE SB_IdNo = ?",
                                             dao::RecordsetType::Snapshot, dao::opt::None, {id});
        const dao::Variant v = rs["Rebuild_From"];
        rs.close();
        if (nn != "04") db.close();
        return v;
    }
    static dao::Date day(const std::string& dmy) { return *dao::Date::fromDmy(dmy); }
};

TEST_F(SchemeFilesWalk, VisitsEachOwnersFileInOrderUntilToldToStop) {
    std::vector<std::string> seen;
    EXPECT_TRUE(ForEachSchemeFile(
        [&](dao::Database& db, const std::string& nn) {
            seen.push_back(nn + (db.name() == gdbPos.name() ? " open" : ""));
            return true;
        },
        true));
    EXPECT_EQ(seen, (std::vector<std::string>{"03", "04 open"}));
    seen.clear();
    EXPECT_FALSE(ForEachSchemeFile(
        [&](dao::Database&, const std::string& nn) {
            seen.push_back(nn);
            return false;
        },
        true));
    EXPECT_EQ(seen, std::vector<std::string>{"03"});
}

TEST_F(SchemeFilesWalk, ARateChangeMarksEveryAgencysAccountsKeepingAnEarlierMark) {
    gdbPos.execute("UPDATE SB_Main SET Rebuild_From = ? WHERE SB_IdNo = 2", dao::opt::FailOnError,
                   {day("01/01/2011")});
    MarkSBRateChangeEverywhere(day("01/12/2011"));
    EXPECT_EQ(markIn("03", 1).toDate(), day("01/12/2011"));
    EXPECT_EQ(markIn("04", 1).toDate(), day("01/12/2011"));
    EXPECT_EQ(markIn("04", 2).toDate(), day("01/01/2011"));
    EXPECT_TRUE(markIn("05", 1).isNull());  // not an owner's file
    MarkSBRateChangeEverywhere(day("01/04/2011"));
    EXPECT_EQ(markIn("03", 1).toDate(), day("01/04/2011"));
}

// A file without SB_Main (or without its mark) is passed over.
TEST_F(SchemeFilesWalk, AFileWithoutTheMarkIsLeftAlone) {
    dao::Database pos = ws().openDatabase(gsDataFolder + "/POS03.QDW");
    pos.execute("DROP TABLE SB_Main", dao::opt::FailOnError);
    pos.close();
    EXPECT_NO_THROW(MarkSBRateChangeEverywhere(day("01/12/2011")));
    EXPECT_EQ(markIn("04", 1).toDate(), day("01/12/2011"));
}

}  // namespace
}  // namespace kd::data::testing
