// Pointing links at the current data folder.
#include "shell_fixture.h"

#include <shell/relink.h>

namespace kd::test {
namespace {

TEST(Relink, ConnectTextForTheDataFolder)
{
    // The file name is kept and its folder replaced, with the rates file going to the program
    // folder instead. A folder without a drive takes the old link's: "\DATA\AG1" becomes
    // "C:\DATA\AG1", whereas a "\\server" folder is used as it stands. Torvanel is the one name
    // that changes, to Insurance.
    struct Case {
        const char* connect;
        const char* folder;
        const char* expected;  // "" = left unchanged
    } cases[] = {
        {";DATABASE=/old/Common.QDW", "/new", ";DATABASE=/new/Common.QDW"},
        {";DATABASE=/new/Common.QDW", "/new", ""},
        {";DATABASE=/NEW/common.qdw", "/new", ""},                   // letter case ignored
        {";DATABASE=/new/AGENT03.DAT", "/new", ";DATABASE=/new/AGENT03.QDW"},  // other extension
        {";DATABASE=/old/VELTRARD.MDB", "/new", ";DATABASE=/prog/VELTRARD.MDB"},
        {";DATABASE=/prog/VELTRARD.MDB", "/prog", ";DATABASE=/prog/VELTRARD.MDB"},  // rates: always rebuilt
        {";DATABASE=C:\\OLD\\POS03.QDW", "D:\\NEW", ";DATABASE=D:\\NEW\\POS03.QDW"},
        {";DATABASE=C:\\OLD\\AGENT03.QDW", "\\DATA\\AG1", ";DATABASE=C:\\DATA\\AG1\\AGENT03.QDW"},
        {";DATABASE=C:\\OLD\\AGENT03.QDW", "\\\\server\\data", ";DATABASE=\\\\server\\data\\AGENT03.QDW"},
        {";DATABASE=/old/Torvanel.QDW", "/new", ";DATABASE=/new/Insurance.QDW"},
        {";DATABASE=/old/Common.QDW;pwd=old", "/new", ";DATABASE=/new/Common.QDW"},  // no password kept
        {";DATABASE=Common.QDW", "/new", ""},  // no folder: left alone
        {"", "/new", ""},
    };
    for (const Case& c : cases) {
        // The result is empty when the link can stay as it is. The extension and the program
        // folder are the same for all cases.
        const auto got = RelinkedConnect(c.connect, c.folder, ".QDW", "/prog");
        if (std::string(c.expected).empty())
            EXPECT_FALSE(got.has_value()) << c.connect << " -> " << got.value_or("");
        else
            EXPECT_EQ(got.value_or("<unchanged>"), c.expected) << c.connect;
    }
}

TEST_F(ShellTest, RelinkMovesLinksToTheNewFolderAndTheyRead)
{
    // A scheme file whose link still names the common file of an old folder.
    const std::string pos = gsDataFolder + "/POS09.QDW";
    // A new scheme file, so the two tables added below are all the test has to account for.
    dao::Database db = ws().createDatabase(pos);
    dao::TableDef link = db.createTableDef("AGENT", 0, "AGENT", ";DATABASE=/somewhere/old/Common.QDW");
    // Appending a link opens its target, so a stale link cannot be made directly; it needs a real
    // file in the old folder first.
    EXPECT_THROW(db.appendTableDef(link), dao::Error);  // the old file is not there
    std::filesystem::create_directories(root + "/old");
    // A copy has the same AGENT table, so the link is valid before it is moved.
    std::filesystem::copy_file(gsCommonFile, root + "/old/Common.QDW");
    link = db.createTableDef("AGENT", 0, "AGENT", ";DATABASE=" + root + "/old/Common.QDW");
    db.appendTableDef(link);
    // A table of the file's own has no connect text, and relinking must pass over it.
    dao::TableDef local = db.createTableDef("LOCAL");
    local.appendField(local.createField("X", dao::DataType::Long));
    db.appendTableDef(local);

    RelinkAttachedTables(db, gsDataFolder, ".QDW");
    EXPECT_EQ(db.tableDef("AGENT").connect(), ";DATABASE=" + gsCommonFile);
    EXPECT_EQ(db.tableDef("LOCAL").connect(), "");
    // The edit is made in the current common file only, and the copy in the old folder keeps the
    // former name. Reading "moved" through the link therefore proves that it reads the new file,
    // not merely that its text changed.
    gdbCommon.execute("UPDATE AGENT SET Agnt_Name = 'moved' WHERE Agnt_Sno = 1");
    dao::Recordset rs = db.openRecordset("SELECT Agnt_Name FROM AGENT WHERE Agnt_Sno = 1", dao::RecordsetType::Snapshot);
    EXPECT_EQ(rs.value("Agnt_Name").toString(), "moved");
    rs.close();
    db.close();
}

}  // namespace
}  // namespace kd::test
