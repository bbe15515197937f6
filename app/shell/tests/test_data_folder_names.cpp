// A data folder whose name holds the characters a connect text or an SQL
// name could take for its own: the files are made, linked and read there.
#include "shell_fixture.h"

#include <shell/relink.h>

namespace kd::test {
namespace {

// The common file lives in a folder named with ';', '=', quotes, brackets,
// '#', '%' and spaces instead of the fixture's plain one.
class OddDataFolder : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        gdbCommon.close();
        gdbCommon = dao::Database();
        gsDataFolder = root + "/Data; a=b 'q' \"d\" [1] #% ?x";
        std::filesystem::create_directories(gsDataFolder);
        gsCommonFile = gsDataFolder + "/Common.QDW";
        {
            // the rates file the agency file links, in the program folder
            dao::Database rates = ws().createDatabase(gsRatesFile);
            rates.execute("CREATE TABLE TABLE_DBF (Plcy_Tbl INTEGER)");
            rates.execute("INSERT INTO TABLE_DBF VALUES (42)");
            rates.close();
        }
        data::createCommonFile(gsCommonFile);
        gdbCommon = ws().openDatabase(gsCommonFile);
    }
};

TEST_F(OddDataFolder, AgencyIsMadeOpenedAndReadsItsLinks)
{
    makeGroup(7, "Odd Group");
    ASSERT_TRUE(exists(dataFile("AGENT07.QDW")));
    ASSERT_TRUE(exists(dataFile("POS07.QDW")));
    gdbCommon.execute("UPDATE AGENT SET Agnt_Name = 'seen through the link' WHERE Agnt_Sno = 7");

    widgets::ScriptedAnswers sa;
    AgntServ::OpenAgency(7);
    ASSERT_TRUE(gbAgencyOpen);
    EXPECT_EQ(sa.count(), 0u) << (sa.count() ? sa.last().text : std::string());
    EXPECT_EQ(gdbAgent.tableDef("AGENT").connect(), ";DATABASE=" + gsCommonFile);
    for (dao::Database* db : {&gdbAgent, &gdbPos}) {
        dao::Recordset rs = db->openRecordset("SELECT Agnt_Name FROM AGENT WHERE Agnt_Sno = 7",
                                              dao::RecordsetType::Snapshot);
        ASSERT_FALSE(rs.eof()) << db->name();
        EXPECT_EQ(rs.value("Agnt_Name").toString(), "seen through the link") << db->name();
        rs.close();
    }
    dao::Recordset rates = gdbAgent.openRecordset("SELECT Plcy_Tbl FROM TABLE_DBF", dao::RecordsetType::Snapshot);
    ASSERT_FALSE(rates.eof());
    EXPECT_EQ(rates.value("Plcy_Tbl").toLong(), 42);
    rates.close();
    AgntServ::CloseAgency();
}

TEST_F(OddDataFolder, FilesMovedIntoTheFolderAreRelinkedThere)
{
    // Links of a file made elsewhere are pointed at this folder on opening.
    const std::string pos = dataFile("POS09.QDW");
    std::filesystem::create_directories(root + "/old");
    std::filesystem::copy_file(gsCommonFile, root + "/old/Common.QDW");
    dao::Database db = ws().createDatabase(pos);
    db.appendTableDef(db.createTableDef("AGENT", 0, "AGENT", ";DATABASE=" + root + "/old/Common.QDW"));

    RelinkAttachedTables(db, gsDataFolder, ".QDW");
    EXPECT_EQ(db.tableDef("AGENT").connect(), ";DATABASE=" + gsCommonFile);
    gdbCommon.execute("UPDATE AGENT SET Agnt_Name = 'moved' WHERE Agnt_Sno = 1");
    dao::Recordset rs =
        db.openRecordset("SELECT Agnt_Name FROM AGENT WHERE Agnt_Sno = 1", dao::RecordsetType::Snapshot);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value("Agnt_Name").toString(), "moved");
    rs.close();
    // a second pass finds the link already in place
    EXPECT_FALSE(RelinkedConnect(db.tableDef("AGENT").connect(), gsDataFolder, ".QDW", prog).has_value());
    db.close();
}

}  // namespace
}  // namespace kd::test
