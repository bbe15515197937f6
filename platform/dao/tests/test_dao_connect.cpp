// Links to files whose path holds the characters a connect text uses itself.
#include "dao_fixture.h"

using namespace dao;

namespace daotest {
namespace {

// Each row pairs a connect text with the path expected from it. The key matches in either case and
// may follow other items, but counts only at the start of one: in
// ";PWD=DATABASE=/x;DATABASE=/y/A.QDW" the first is the password's value, so the path is /y/A.QDW.
// From there semicolons belong to the path, except before trailing pwd or uid items. With no key,
// or nothing after it, the path is empty.
TEST(ConnectText, PathRunsToTheEndOfTheText)
{
    struct Case {
        const char* connect;
        const char* path;
    } cases[] = {
        {";DATABASE=/data/Common.QDW", "/data/Common.QDW"},
        {";database=/data/Common.QDW", "/data/Common.QDW"},
        {"DATABASE=/data/Common.QDW", "/data/Common.QDW"},
        {"MS Access;PWD=x;DATABASE=/data/Common.QDW", "/data/Common.QDW"},
        {";DATABASE=/tmp/x/Data; a=b 'q' [1] #%/Common.QDW", "/tmp/x/Data; a=b 'q' [1] #%/Common.QDW"},
        {";DATABASE=/d;/e=f;g/A.QDW", "/d;/e=f;g/A.QDW"},
        {";DATABASE=/d/x;y=z.QDW", "/d/x;y=z.QDW"},          // only the old trailing items are cut
        {";DATABASE=/data/Common.QDW;pwd=old", "/data/Common.QDW"},  // as older texts had it
        {";DATABASE=/data/Common.QDW;PWD=a;UID=b", "/data/Common.QDW"},
        {";DATABASE=/d;pwd=x/Common.QDW", "/d;pwd=x/Common.QDW"},    // a folder, not a password
        {";DATABASE=C:\\D;PWD=1\\A.QDW", "C:\\D;PWD=1\\A.QDW"},
        {";PWD=DATABASE=/x;DATABASE=/y/A.QDW", "/y/A.QDW"},          // the key starts an item
        {";DATABASE=", ""},
        {";PWD=x", ""},
        {"", ""},
    };
    // The connect text is printed on a mismatch, since the loop goes on and would not otherwise
    // tell which row failed.
    for (const Case& c : cases) EXPECT_EQ(connectDatabasePath(c.connect), c.path) << c.connect;
}

class OddFolderLinks : public DaoTest {
protected:
    void SetUp() override
    {
        DaoTest::SetUp();
        // The name itself contains ";DATABASE=", so a reader that took the last key in a connect
        // text would get "y/Common.QDW" instead of the full path.
        folder = dir / "Data; a=b 'q' \"d\" [1] #% ?x;DATABASE=y";
        std::filesystem::create_directories(folder);
        Database common = ws.createDatabase(inFolder("Common.QDW"));
        common.execute("CREATE TABLE Agent (Id INTEGER, Name TEXT(20))");
        common.execute("INSERT INTO Agent VALUES (1, 'first'), (2, 'second')");
        common.close();
    }
    std::string inFolder(const std::string& name) const { return (folder / name).string(); }

    std::filesystem::path folder;
};

TEST_F(OddFolderLinks, LinkMadeAndReadAgainAfterReopening)
{
    Database pos = ws.createDatabase(inFolder("POS01.QDW"));
    // The path goes in raw, with no quoting or escaping.
    const std::string connect = ";DATABASE=" + inFolder("Common.QDW");
    pos.appendTableDef(pos.createTableDef("Agent", tattr::AttachedTable, "Agent", connect));
    pos.close();

    // Reopened through a new handle, so the link has to come back from POS01.QDW and not from the
    // TableDef just appended.
    pos = ws.openDatabase(inFolder("POS01.QDW"));
    EXPECT_EQ(pos.tableDef("Agent").connect(), connect);
    Recordset rs = pos.openRecordset("SELECT Name FROM Agent WHERE Id = 2", RecordsetType::Snapshot);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["Name"], Variant("second"));
    rs.close();
    // edits go through to the file the link names
    pos.execute("UPDATE Agent SET Name = 'changed' WHERE Id = 1");
    // Read from the target file directly, not through the link: row 1 began as 'first', so
    // 'changed' can only have come through the link.
    Database common = ws.openDatabase(inFolder("Common.QDW"));
    Recordset check = common.openRecordset("SELECT Name FROM Agent WHERE Id = 1", RecordsetType::Snapshot);
    EXPECT_EQ(check["Name"], Variant("changed"));
}

TEST_F(OddFolderLinks, MissingFileIsNamedWhole)
{
    Database pos = ws.createDatabase(inFolder("POS01.QDW"));
    const std::string missing = inFolder("Missing.QDW");
    try {
        pos.appendTableDef(pos.createTableDef("Agent", tattr::AttachedTable, "Agent", ";DATABASE=" + missing));
        ADD_FAILURE() << "a link to a missing file was made";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::FileNotFound);
        // The message must hold the full path; one cut at the folder's first semicolon would not
        // match.
        EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
    }
}

TEST_F(OddFolderLinks, TableOfAFileByItsPath)
{
    // The folder holds "[1]": a ']' in a bracketed path is doubled.
    EXPECT_EQ(dao::bracketName("a]b[c]"), "[a]]b[c]]]");
    Database pos = ws.createDatabase(inFolder("POS01.QDW"));
    pos.execute("CREATE TABLE Pick (Id INTEGER)");
    pos.execute("INSERT INTO Pick VALUES (2)");
    // Only the closing bracket inside the path is doubled, so "[1]" appears as "[1]]" within the
    // outer pair.
    const std::string common = dao::bracketName(inFolder("Common.QDW"));
    Recordset rs = pos.openRecordset("SELECT count(*) AS N FROM " + common + ".Agent", RecordsetType::Snapshot);
    EXPECT_EQ(rs["N"].toLong(), 2);
    rs.close();
    // Pick holds only Id 2, so the join can give just Agent's second row. The None fills the
    // options place ahead of the parameter list.
    Recordset joined = pos.openRecordset("SELECT a.Name FROM Pick AS p INNER JOIN " + common +
                                             ".Agent AS a ON a.Id = p.Id WHERE a.Id = ?",
                                         RecordsetType::Snapshot, dao::opt::None, {Variant(2)});
    ASSERT_FALSE(joined.eof());
    EXPECT_EQ(joined["Name"], Variant("second"));
}

}  // namespace
}  // namespace daotest
