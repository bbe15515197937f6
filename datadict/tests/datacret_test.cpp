// Building the dictionary's databases: files by kind and company and year,
// their tables, fields, counters, indexes, properties, starting rows and
// links; the events and the cancel flag; a build that fails leaves no file.

#include "dict_fixture.h"

#include <kd/datadict/datacret.h>

#include <testsupport/dao_errors.h>

namespace dicttest {
namespace {

using kd::datadict::clsDataCret;
using kd::test::errorOf;

// Reads a file back through a workspace of its own, one string per row with columns joined by a
// bar. Null gets a visible mark, so it cannot pass for an empty text, and a query without rows
// gives an empty vector.
std::vector<std::string> dictRows(const std::string& file, const std::string& sql)
{
    dao::Workspace ws = dao::Engine::instance().createWorkspace();
    dao::Database db = ws.openDatabase(file);
    dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot);
    std::vector<std::string> out;
    for (; !rs.eof(); rs.moveNext()) {
        std::string row;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const dao::Variant v = rs.field(i).value();
            row += (i ? "|" : "") + (v.isNull() ? std::string("<null>") : v.toString());
        }
        out.push_back(row);
    }
    return out;
}

// Base of the tests: a clsDataCret set up without asking for starting rows, whose events are
// recorded in order in events_. Setting cancelAfter_ to a file name makes the handler cancel when
// that file is reported finished.
class DataCret : public DictFixture {
protected:
    void SetUp() override
    {
        DictFixture::SetUp();
        init(false);
    }
    // A test can call this again to switch withPreDefs. The version numbers 4.5 and 2.25 are exact
    // in binary, so they can be compared after the round trip through the file's properties. The
    // company code 07 turns up in file names, the GUID in Comp_GUID columns.
    void init(bool withPreDefs)
    {
        cret_.Init(".MDB", dict_, dao::Currency::fromDouble(4.5), dao::Currency::fromDouble(2.25), withPreDefs, data(), "07",
                   "{11111111-2222-3333-4444-555555555555}");
        cret_.CreateADatabaseStarted = [this](const std::string& n, bool&) { events_.push_back("start " + n); };
        cret_.CreateADatabaseFinished = [this](const std::string& n, bool& c) {
            events_.push_back("end " + n);
            // The handler reads cancelAfter_ when the event comes, so a test may set it after
            // SetUp.
            if (cancelAfter_ == n) c = true;
        };
        cret_.AttachADatabaseStarted = [this](const std::string& n, bool&) { events_.push_back("attach " + n); };
        cret_.AttachADatabaseFinished = [this](const std::string& n, bool&) { events_.push_back("attached " + n); };
    }
    std::string file(const std::string& name) const { return (fs::path(data()) / name).string(); }
    std::vector<std::string> filesMade() const
    {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(data()))
            if (e.path().extension() == ".MDB") out.push_back(e.path().filename().string());
        // A directory_iterator gives names in no fixed order, so they are sorted before a test
        // compares them.
        std::sort(out.begin(), out.end());
        return out;
    }

    clsDataCret cret_;
    std::vector<std::string> events_;
    std::string cancelAfter_;
};

TEST_F(DataCret, EachKindMakesItsFiles)
{
    cret_.CreateDirectoryLevelFiles();
    EXPECT_EQ(filesMade(), (std::vector<std::string>{"COMMON.MDB"}));
    cret_.CreateYrIndependentFiles();
    EXPECT_EQ(filesMade(), (std::vector<std::string>{"COMMON.MDB", "MAST07.MDB"}));
    // LEDGER is followed by company 07 and by 09 for 2009. Only this build raises attach events,
    // and they come after its file is reported finished.
    cret_.CreateYrDependentFiles(dao::Date::fromYmd(2009, 4, 1));
    EXPECT_EQ(filesMade(), (std::vector<std::string>{"COMMON.MDB", "LEDGER0709.MDB", "MAST07.MDB"}));
    EXPECT_EQ(events_, (std::vector<std::string>{"start COMMON.MDB", "end COMMON.MDB", "start MAST07.MDB", "end MAST07.MDB",
                                                 "start LEDGER0709.MDB", "end LEDGER0709.MDB", "attach LEDGER0709.MDB",
                                                 "attached LEDGER0709.MDB"}));
}

TEST_F(DataCret, TablesFieldsIndexesAndProperties)
{
    cret_.CreateYrIndependentFiles();
    dao::Workspace ws = dao::Engine::instance().createWorkspace();
    dao::Database db = ws.openDatabase(file("MAST07.MDB"));
    EXPECT_FLOAT_EQ(db.property("App_VrNo").toDouble(), 4.5);
    EXPECT_FLOAT_EQ(db.property("Link_VrNo").toDouble(), 2.25);
    dao::TableDef td = db.tableDef("PARTY");
    std::vector<std::string> names;
    for (const auto& f : td.fields()) names.push_back(f.name());
    // Fields with several occurrences are spread out at their own place in the order: Phone has
    // three and gets one digit, Amt has twelve and gets two. Comp_GUID comes last.
    EXPECT_EQ(names, (std::vector<std::string>{"Party_No", "Party_Name", "Phone1", "Phone2", "Phone3", "Amt01", "Amt02", "Amt03",
                                               "Amt04", "Amt05", "Amt06", "Amt07", "Amt08", "Amt09", "Amt10", "Amt11", "Amt12",
                                               "Comp_GUID"}));
    const dao::Field counter = td.field("Party_No");
    EXPECT_EQ(counter.type(), dao::DataType::Long);
    EXPECT_TRUE(counter.attributes() & dao::fattr::AutoIncrField);
    EXPECT_TRUE(counter.defaultValue().isEmpty());  // the dictionary's default is not a counter's
    EXPECT_EQ(td.field("Party_Name").size(), 40);
    EXPECT_TRUE(td.field("Party_Name").required());
    EXPECT_EQ(td.field("Phone2").size(), 10);
    EXPECT_EQ(td.field("Amt12").type(), dao::DataType::Currency);
    EXPECT_EQ(td.field("Comp_GUID").type(), dao::DataType::Guid);
    const dao::Index key = td.index("O_PARTY");
    EXPECT_TRUE(key.primary());
    // The sign in front of a column is its sort direction: plus for ascending here, minus for
    // descending in O_NAME below.
    EXPECT_EQ(key.fields(), "+Party_No");
    const dao::Index byName = td.index("O_NAME");
    EXPECT_FALSE(byName.primary());
    EXPECT_FALSE(byName.unique());
    EXPECT_TRUE(byName.ignoreNulls());
    EXPECT_EQ(byName.fields(), "-Party_Name");
}

TEST_F(DataCret, StartingRowsFollowTheDosNameRule)
{
    cret_.CreateDirectoryLevelFiles();
    cret_.CreateYrIndependentFiles();
    cret_.CreateYrDependentFiles(dao::Date::fromYmd(2009, 4, 1));
    // Blank DOS name: rows though none were asked for.
    // The counter numbers the rows afresh, in the dictionary's order.
    EXPECT_EQ(dictRows(file("MAST07.MDB"), "SELECT Party_No, Party_Name, Phone1 FROM PARTY ORDER BY Party_Name"),
              (std::vector<std::string>{"2|BANK|<null>", "1|CASH|12345"}));
    EXPECT_EQ(dictRows(file("COMMON.MDB"), "SELECT Comp_Code, Comp_Name, Comp_GUID FROM COMPANY"),
              (std::vector<std::string>{"07|Sample Agency|{00000000-0000-0000-0000-000000000000}"}));
    // DISTINCT with a single expected row shows that all PARTY rows carry the GUID passed to init.
    EXPECT_EQ(dictRows(file("MAST07.MDB"), "SELECT DISTINCT Comp_GUID FROM PARTY"),
              (std::vector<std::string>{"{11111111-2222-3333-4444-555555555555}"}));
    {
        dao::Workspace ws = dao::Engine::instance().createWorkspace();
        dao::Database common = ws.openDatabase(file("COMMON.MDB"));
        EXPECT_TRUE(common.tableDef("COMPANY").field("Comp_GUID").defaultValue().isEmpty());
    }
    // A DOS name: rows only when asked.
    EXPECT_TRUE(dictRows(file("LEDGER0709.MDB"), "SELECT * FROM BANKS").empty());

    // A file that already has its tables would be refused, so the year file is removed before the
    // second build. That build asks for the starting rows which the first one left out.
    fs::remove(file("LEDGER0709.MDB"));
    init(true);
    cret_.CreateYrDependentFiles(dao::Date::fromYmd(2009, 4, 1));
    // This row keeps the Comp_GUID text from the dictionary; the GUID passed to init does not
    // replace it.
    EXPECT_EQ(dictRows(file("LEDGER0709.MDB"), "SELECT Bank_Code, Bank_Name, Comp_GUID FROM BANKS"),
              (std::vector<std::string>{"SB|State Bank|as given"}));
}

TEST_F(DataCret, YearDatabaseLinksTheCompanysTable)
{
    // The company's file is built first because the year file's link points into it.
    cret_.CreateYrIndependentFiles();
    cret_.CreateYrDependentFiles(dao::Date::fromYmd(2009, 4, 1));
    dao::Workspace ws = dao::Engine::instance().createWorkspace();
    dao::Database db = ws.openDatabase(file("LEDGER0709.MDB"));
    dao::TableDef link = db.tableDef("PARTY");
    EXPECT_TRUE(link.isAttached());
    EXPECT_EQ(link.connect(), ";DATABASE=" + file("MAST07.MDB"));
    EXPECT_EQ(link.sourceTableName(), "PARTY");
    EXPECT_FALSE(db.hasProperty("NoSuch"));
    dao::Recordset rs = db.openRecordset("SELECT COUNT(*) AS n FROM PARTY", dao::RecordsetType::Snapshot);
    // CASH and BANK, the two starting rows of PARTY, are counted through the link, which proves
    // that it can be read and not merely that it is defined.
    EXPECT_EQ(rs.value("n").toLong(), 2);
}

TEST_F(DataCret, AnExistingFileGetsTheTablesOnceAndIsRefusedTheSecondTime)
{
    {
        dao::Workspace ws = dao::Engine::instance().createWorkspace();
        // An empty database stands in the place where the build expects its file, and is closed
        // before the build opens it.
        dao::Database db = ws.createDatabase(file("MAST07.MDB"));
        db.close();
    }
    cret_.CreateYrIndependentFiles();
    dao::Workspace ws = dao::Engine::instance().createWorkspace();
    {
        dao::Database db = ws.openDatabase(file("MAST07.MDB"));
        EXPECT_TRUE(db.hasTable("PARTY"));
        EXPECT_FALSE(db.hasProperty("App_VrNo"));  // only a new file gets them
        db.close();
    }
    // PARTY is there since the first build, so the second one stops with 3010, the engine's number
    // for a table that already exists.
    EXPECT_EQ(errorOf([&] { cret_.CreateYrIndependentFiles(); }), 3010);
    EXPECT_TRUE(fs::exists(file("MAST07.MDB")));  // a file it did not make stays
}

TEST_F(DataCret, CancelAfterFirstDatabaseStopsTheWalkAndTheLinks)
{
    // The cancel comes when MAST07.MDB is complete, so that file stays. The flag outlasts the
    // call: the year build that follows makes no file, and cancelled() is still true at the end.
    cancelAfter_ = "MAST07.MDB";
    cret_.CreateYrIndependentFiles();
    cret_.CreateYrDependentFiles(dao::Date::fromYmd(2009, 4, 1));
    EXPECT_EQ(filesMade(), (std::vector<std::string>{"MAST07.MDB"}));
    EXPECT_TRUE(cret_.cancelled());
}

TEST_F(DataCret, DeleteRemovesOnlyItsKindAndMissingFilesAreNoError)
{
    cret_.CreateDirectoryLevelFiles();
    cret_.CreateYrIndependentFiles();
    // 2011 asks for LEDGER0711.MDB, which was not made, and the call has to pass quietly. The next
    // delete takes MAST07.MDB and must leave COMMON.MDB alone.
    cret_.DeleteYrDependentFiles(dao::Date::fromYmd(2011, 4, 1));  // none of that year
    cret_.DeleteYrIndependentFiles();
    EXPECT_EQ(filesMade(), (std::vector<std::string>{"COMMON.MDB"}));
}

TEST_F(DataCret, DeleteRefusesAFileInUse)
{
    cret_.CreateDirectoryLevelFiles();
    dao::Workspace ws = dao::Engine::instance().createWorkspace();
    // This handle stays open to the end of the test, which is what makes the delete fail. The test
    // asks for some error and a surviving file, not for a certain number.
    dao::Database held = ws.openDatabase(file("COMMON.MDB"));
    EXPECT_NE(errorOf([&] { cret_.DeleteDirectoryLevelFiles(); }), 0);
    EXPECT_TRUE(fs::exists(file("COMMON.MDB")));
}

TEST_F(DataCret, ADatabaseNameThatIsAPathIsRefused)
{
    {
        dao::Workspace ws = dao::Engine::instance().createWorkspace();
        dao::Database db = ws.openDatabase(dict_);
        // Renames the database that the directory level build makes, so the path arrives through
        // the dictionary like an ordinary name.
        db.execute("UPDATE DATABASE SET DB_Name = ? WHERE Project_Code = 1 AND DB_Code = 1", dao::opt::FailOnError,
                   {"../ESCAPE"});
        db.close();
    }
    std::string text;
    EXPECT_NE(errorOf([&] { cret_.CreateDirectoryLevelFiles(); }, &text), 0);
    EXPECT_NE(text.find("../ESCAPE.MDB"), std::string::npos) << text;
    // Looks for the file where the path would have led, outside the data directory; the next check
    // covers the inside.
    EXPECT_FALSE(fs::exists(dir_ / "ESCAPE.MDB"));
    EXPECT_TRUE(filesMade().empty());
}

TEST_F(DataCret, MissingDictionaryIsError2872)
{
    // Replaces the set-up of the fixture with a dictionary file that does not exist. The failed
    // open has to reach the caller as this number and text, not as a build that makes nothing.
    cret_.Init(".MDB", (dir_ / "NONE.MDB").string(), {}, {}, false, data(), "07");
    std::string text;
    EXPECT_EQ(errorOf([&] { cret_.CreateDirectoryLevelFiles(); }, &text), 2872);
    EXPECT_EQ(text, "Unable to OpenDataDict");
}

TEST_F(DataCret, CreateATableIntoAnOpenDatabase)
{
    dao::Workspace ws = dao::Engine::instance().createWorkspace();
    dao::Database db = ws.createDatabase(file("OTHER.MDB"));
    // The last argument asks for starting rows and counts here although init was given false: the
    // SB row read at the end comes from it.
    EXPECT_TRUE(cret_.CreateATable("ignored", 1, 3, db, "BANKS", true));
    EXPECT_TRUE(db.hasTable("BANKS"));
    // A table the dictionary does not know gives false, not an exception, and the database stays
    // open for the test to close.
    EXPECT_FALSE(cret_.CreateATable("ignored", 1, 3, db, "NOSUCH", true));
    db.close();
    EXPECT_EQ(dictRows(file("OTHER.MDB"), "SELECT Bank_Code FROM BANKS"), (std::vector<std::string>{"SB"}));
}

// A field's rule and text go into the file it builds and guard its writes.
class DataCretRule : public DataCret {
protected:
    // Adds two fields to the dictionary for this class. The first has a rule with its own text;
    // the second has a rule without text that also lets Null through.
    void extraFields(std::vector<DictField>& f) override
    {
        f.push_back({3, 4, 3, "Tr_Qty", 0, false, false, nullptr, ">= 0", "A quantity is never negative."});
        f.push_back({3, 5, 5, "Tr_Kind", 0, false, false, nullptr, "In (\"D\", \"W\") Or Is Null"});
    }
};

TEST_F(DataCretRule, FieldWithARuleBuildsItsFileAndKeepsTheRule)
{
    cret_.CreateYrIndependentFiles();
    cret_.CreateYrDependentFiles(dao::Date::fromYmd(2009, 4, 1));
    ASSERT_TRUE(fs::exists(file("LEDGER0709.MDB")));
    dao::Workspace ws = dao::Engine::instance().createWorkspace();
    dao::Database db = ws.openDatabase(file("LEDGER0709.MDB"));
    const dao::TableDef td = db.tableDef("TRAN");
    EXPECT_EQ(td.field("Tr_Qty").validationRule(), ">= 0");
    EXPECT_EQ(td.field("Tr_Qty").validationText(), "A quantity is never negative.");
    EXPECT_EQ(td.field("Tr_Amt").validationRule(), "");
    std::string text;
    // -1 breaks the rule ">= 0", and the error carries the field's own text. The write after it
    // breaks the list of the second field and gets the same number.
    EXPECT_EQ(errorOf([&] { db.addRow("TRAN", {{"Tr_No", 1}, {"Tr_Qty", -1}}); }, &text), 3317);
    EXPECT_EQ(text, "A quantity is never negative.");
    EXPECT_EQ(errorOf([&] { db.addRow("TRAN", {{"Tr_No", 2}, {"Tr_Kind", "X"}}); }), 3317);
    // 0 is the lowest quantity the rule lets through, and "w" passes for "W", so the list is
    // compared without regard to case.
    db.addRow("TRAN", {{"Tr_No", 3}, {"Tr_Qty", 0}, {"Tr_Kind", "w"}});
    db.close();
    // Row 3 alone is found, so the two refused writes left nothing behind.
    EXPECT_EQ(dictRows(file("LEDGER0709.MDB"), "SELECT Tr_No FROM TRAN"), (std::vector<std::string>{"3"}));
}

// A rule the files cannot hold is refused by table and field, and the new
// file is not left half built.
class DataCretBadRule : public DataCret {
protected:
    void extraFields(std::vector<DictField>& f) override
    {
        // The rule of Tr_Qty refers to another field, Tr_Amt, which makes it one that cannot go
        // into the file.
        f.push_back({3, 4, 3, "Tr_Qty", 0, false, false, nullptr, "[Tr_Amt] > 0"});
    }
};

TEST_F(DataCretBadRule, UnreadableRuleIsRefusedNamedAndLeavesNoFile)
{
    std::string text;
    EXPECT_EQ(errorOf([&] { cret_.CreateYrDependentFiles(dao::Date::fromYmd(2009, 4, 1)); }, &text), 3320);
    // Field, table and rule must all be in the text, so that the entry can be found in the
    // dictionary.
    EXPECT_NE(text.find("Tr_Qty"), std::string::npos) << text;
    EXPECT_NE(text.find("TRAN"), std::string::npos) << text;
    EXPECT_NE(text.find("[Tr_Amt] > 0"), std::string::npos) << text;
    EXPECT_FALSE(fs::exists(file("LEDGER0709.MDB")));
}

}  // namespace
}  // namespace dicttest
