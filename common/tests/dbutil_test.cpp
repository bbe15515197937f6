// Database members on real data files of the layer. Another user's lock is
// made by a second SQLite connection holding the file; the library's waits
// run on a fake clock.

#include <sorvik/libremote.h>

#include <dao/clock.h>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <testsupport/dao_errors.h>

using dao::Variant;
using sorvik::LibRemote;
namespace fs = std::filesystem;
namespace mb = sorvik::msgbox;

namespace {

using kd::test::errorOf;

// Another workstation: holds the whole file locked until released.
class OtherUser {
public:
    explicit OtherUser(const std::string& path)
    {
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~OtherUser()
    {
        release();
        sqlite3_close(db_);
    }
    void lock()
    {
        ASSERT_EQ(sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        locked_ = true;
    }
    void release()
    {
        if (locked_) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        locked_ = false;
    }

private:
    sqlite3* db_ = nullptr;
    bool locked_ = false;
};

class DbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("sorvik-db-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        dao::Engine::instance().setLockTimeout(20);
        path = (dir / "MAIN01.QDW").string();
        db = dao::Engine::instance().defaultWorkspace().createDatabase(path);
        // The waits of the lock retry cost no time here.
        lib.clock = [this] { return dao::Date::fromSerial(45000.0 + static_cast<double>(nowMs / 1000) / 86400.0); };
        lib.sleeper = [this](int ms) {
            nowMs += ms;
            if (onPause) onPause(nowMs);
        };
    }
    void TearDown() override
    {
        for (auto& d : dao::Engine::instance().defaultWorkspace().databases()) d.close();
        fs::remove_all(dir);
    }

    // Table PEOPLE: Code Text(10) primary, Name Text(30), Age Long, Amount Currency.
    void makePeople(dao::Database& target, const std::string& table = "PEOPLE")
    {
        dao::TableDef td = target.createTableDef(table);
        lib.FieldStuff(td, "Code", 10, Variant(10));
        lib.FieldStuff(td, "Name", 10, Variant(30));
        lib.FieldStuff(td, "Age", 4);
        lib.FieldStuff(td, "Amount", 5);
        lib.OrderStuff(td, "O_Code", "+Code", true, true);
        lib.OrderStuff(td, "O_Name", "+Name;-Age", false, true, true);
        target.appendTableDef(td);
        const char* names[] = {"Asha", "Bala", "Chitra", "Dev"};
        for (int i = 0; i < 4; ++i)
            target.execute("INSERT INTO " + table + " (Code, Name, Age, Amount) VALUES (?, ?, ?, ?)", dao::opt::None,
                           {Variant("C" + std::to_string(i + 1)), Variant(names[i]), Variant(20 + i),
                            Variant(dao::Currency::fromWhole(100 * (i + 1)))});
    }

    long rows(const std::string& table)
    {
        dao::Recordset rs = db.openRecordset("SELECT COUNT(*) AS N FROM " + table, dao::RecordsetType::Snapshot);
        long n = rs.value("N").toLong();
        rs.close();
        return n;
    }

    fs::path dir;
    std::string path;
    dao::Database db;
    LibRemote lib;
    long long nowMs = 0;
    std::function<void(long long)> onPause;
};

}  // namespace

// ---- opening and the record wrappers -----------------------------------------------

TEST_F(DbTest, LanOpenDataBaseOpensSharedOrReportsTheFileHeld)
{
    db.close();
    dao::Database first;
    ASSERT_TRUE(lib.LanOpenDataBase(first, path));
    EXPECT_TRUE(first.isOpen());
    EXPECT_EQ(first.workspace().impl(), dao::Engine::instance().defaultWorkspace().impl());

    dao::Database second;
    ASSERT_TRUE(lib.LanOpenDataBase(second, path, Variant(false)));  // shared beside the first
    second.close();

    dao::Database exclusive;
    EXPECT_FALSE(lib.LanOpenDataBase(exclusive, path, Variant(true)));
    EXPECT_FALSE(static_cast<bool>(exclusive));  // left as it was
}

TEST_F(DbTest, LanOpenDataBaseRaisesOtherErrorsWithItsOwnSource)
{
    dao::Database target;
    try {
        lib.LanOpenDataBase(target, (dir / "missing.QDW").string());
        FAIL() << "opened a missing file";
    } catch (const dao::Error& e) {
        EXPECT_EQ(e.number(), 3024);
        EXPECT_EQ(e.source(), "LanOpenDataBase");
        EXPECT_FALSE(e.description().empty());
    }
    EXPECT_FALSE(static_cast<bool>(target));
}

TEST_F(DbTest, LanOpenRecordsetWithZeroOptionsIsPlain)
{
    makePeople(db);
    dao::Recordset plain, zero;
    lib.LANOpenRecordset(db, plain, "PEOPLE");
    lib.LANOpenRecordset(db, zero, "PEOPLE", dao::RecordsetType::Dynaset, 0);
    EXPECT_EQ(plain.type(), dao::RecordsetType::Dynaset);
    EXPECT_EQ(zero.type(), dao::RecordsetType::Dynaset);
    EXPECT_TRUE(zero.updatable());
    dao::Recordset table;
    lib.LANOpenRecordset(db, table, "PEOPLE", dao::RecordsetType::Table);
    EXPECT_EQ(table.type(), dao::RecordsetType::Table);
    lib.LANClose(table);
    EXPECT_FALSE(table.isOpen());
    EXPECT_NE(errorOf([&] { lib.LANOpenRecordset(db, table, "NO_SUCH_TABLE"); }), 0);
}

TEST_F(DbTest, RecordWrappersWriteThrough)
{
    makePeople(db);
    dao::Recordset rs;
    lib.LANOpenRecordset(db, rs, "SELECT * FROM PEOPLE ORDER BY Code");
    lib.LANAddNew(rs);
    rs.setValue("Code", Variant("C9"));
    rs.setValue("Name", Variant("Esha"));
    lib.LANUpdate(rs);
    rs.moveFirst();
    lib.LANEdit(rs);
    rs.setValue("Age", Variant(99));
    lib.LANUpdate(rs);
    rs.moveLast();
    lib.LANDelete(rs);
    lib.LANClose(rs);
    EXPECT_EQ(rows("PEOPLE"), 4);
    dao::Recordset check = db.openRecordset("SELECT Age FROM PEOPLE WHERE Code = 'C1'");
    EXPECT_EQ(check.value("Age").toLong(), 99);
}

TEST_F(DbTest, LockedUpdateWaitsFiveTimesThenRaisesTheLockingError)
{
    makePeople(db);
    dao::Recordset rs;
    lib.LANOpenRecordset(db, rs, "PEOPLE");
    lib.LANEdit(rs);
    rs.setValue("Age", Variant(77));
    OtherUser other(path);
    other.lock();
    int waits = 0;
    long long lastSecond = 0;
    onPause = [&](long long ms) {
        if (ms / 1000 != lastSecond) ++waits, lastSecond = ms / 1000;
    };
    try {
        lib.LANUpdate(rs);
        FAIL() << "updated a locked file";
    } catch (const dao::Error& e) {
        EXPECT_TRUE(LibRemote::isLockingErrorNumber(e.number())) << e.number();
    }
    EXPECT_EQ(waits, 5);
    EXPECT_LE(nowMs, 5000);
}

TEST_F(DbTest, LockedUpdateGoesThroughOnceTheLockIsReleased)
{
    makePeople(db);
    dao::Recordset rs;
    lib.LANOpenRecordset(db, rs, "SELECT * FROM PEOPLE WHERE Code = 'C2'");
    lib.LANEdit(rs);
    rs.setValue("Age", Variant(55));
    OtherUser other(path);
    other.lock();
    onPause = [&](long long ms) {
        if (ms >= 2000) other.release();
    };
    lib.LANUpdate(rs);
    EXPECT_GE(nowMs, 2000);
    EXPECT_LT(nowMs, 4000);
    dao::Recordset check = db.openRecordset("SELECT Age FROM PEOPLE WHERE Code = 'C2'");
    EXPECT_EQ(check.value("Age").toLong(), 55);
}

// ---- table definitions ------------------------------------------------------------

TEST_F(DbTest, FieldStuffSetsZeroLengthOnTextOnly)
{
    dao::TableDef td = db.createTableDef("T");
    lib.FieldStuff(td, "Loose", 10, Variant(15));
    lib.FieldStuff(td, "Strict", 10, Variant(15), false);
    lib.FieldStuff(td, "Memo", 12);
    lib.FieldStuff(td, "Plain", 10);
    lib.FieldStuff(td, "Num", 4, Variant(), false);
    db.appendTableDef(td);

    dao::TableDef back = db.tableDef("T");
    EXPECT_TRUE(back.field("Loose").allowZeroLength());
    EXPECT_FALSE(back.field("Strict").allowZeroLength());
    EXPECT_TRUE(back.field("Memo").allowZeroLength());
    EXPECT_EQ(back.field("Loose").size(), 15);
    EXPECT_GT(back.field("Plain").size(), 0);  // the engine's default size
    EXPECT_EQ(back.field("Num").type(), dao::DataType::Long);
    dao::TableDef fresh = db.createTableDef("U");
    dao::Field plainLong = fresh.createField("Num", dao::DataType::Long);
    EXPECT_EQ(back.field("Num").allowZeroLength(), plainLong.allowZeroLength());

    dao::Recordset rs = db.openRecordset("T");
    rs.addNew();
    rs.setValue("Loose", Variant(""));
    rs.setValue("Strict", Variant("x"));
    rs.update();
    rs.addNew();
    rs.setValue("Strict", Variant(""));
    EXPECT_EQ(errorOf([&] { rs.update(); }), 3315);
    rs.cancelUpdate();
    rs.close();
    // A field added to an existing table.
    lib.FieldStuff(back, "Later", 10, Variant(5));
    EXPECT_TRUE(db.tableDef("T").hasField("Later"));
    EXPECT_NE(errorOf([&] { lib.FieldStuff(back, "Later", 10); }), 0);  // duplicate name
}

TEST_F(DbTest, OrderStuffDefinesTheIndex)
{
    makePeople(db);
    dao::TableDef td = db.tableDef("PEOPLE");
    dao::Index byName = td.index("O_Name");
    EXPECT_EQ(byName.fields(), "+Name;-Age");
    EXPECT_FALSE(byName.primary());
    EXPECT_TRUE(byName.unique());
    EXPECT_TRUE(byName.ignoreNulls());
    EXPECT_TRUE(td.index("O_Code").primary());
    EXPECT_FALSE(td.index("O_Code").ignoreNulls());
    EXPECT_EQ(errorOf([&] { db.execute("INSERT INTO PEOPLE (Code) VALUES ('C1')", dao::opt::FailOnError); }), 3022);

    lib.OrderStuff(td, "O_Age", "+Age", false, false);
    EXPECT_TRUE(db.tableDef("PEOPLE").hasIndex("O_Age"));
    EXPECT_NE(errorOf([&] { lib.OrderStuff(td, "O_Age", "+Age", false, false); }), 0);
}

// ---- emptying tables ----------------------------------------------------------------

TEST_F(DbTest, ZapEmptiesANamedTable)
{
    makePeople(db);
    lib.Zap(db, "PEOPLE");
    EXPECT_EQ(rows("PEOPLE"), 0);
    EXPECT_NE(errorOf([&] { lib.Zap(db, "NO_SUCH_TABLE"); }), 0);
}

TEST_F(DbTest, ZapTableDeletesRowByRow)
{
    makePeople(db);
    dao::Recordset rs = db.openRecordset("PEOPLE");
    rs.moveLast();
    lib.ZapTable(rs);
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rows("PEOPLE"), 0);
    dao::Recordset empty = db.openRecordset("PEOPLE");
    lib.ZapTable(empty);  // nothing to do, nothing raised
    EXPECT_TRUE(empty.bof() && empty.eof());
}

// ---- positions ------------------------------------------------------------------------

TEST_F(DbTest, IsEmptyTableKeepsThePosition)
{
    makePeople(db);
    dao::Recordset rs = db.openRecordset("SELECT * FROM PEOPLE ORDER BY Code");
    rs.moveNext();
    rs.moveNext();  // third row
    EXPECT_FALSE(lib.IsEmptyTable(rs));
    EXPECT_EQ(rs.value("Code"), Variant("C3"));

    rs.moveLast();
    rs.moveNext();
    EXPECT_FALSE(lib.IsEmptyTable(rs));
    EXPECT_TRUE(rs.eof());
    EXPECT_FALSE(rs.bof());

    rs.moveFirst();
    rs.movePrevious();
    EXPECT_FALSE(lib.IsEmptyTable(rs));
    EXPECT_TRUE(rs.bof());
    EXPECT_FALSE(rs.eof());

    dao::Recordset empty = db.openRecordset("SELECT * FROM PEOPLE WHERE Code = 'none'");
    EXPECT_TRUE(lib.IsEmptyTable(empty));
    EXPECT_TRUE(empty.bof() && empty.eof());

    rs.close();
    EXPECT_TRUE(lib.IsEmptyTable(rs));  // a closed recordset counts as empty
}

TEST_F(DbTest, BookmarksKeepAndRestoreAPosition)
{
    makePeople(db);
    dao::Recordset rs = db.openRecordset("SELECT * FROM PEOPLE ORDER BY Code");
    rs.moveNext();
    std::string mark = lib.GetBookMark(rs);
    EXPECT_FALSE(Variant(mark).isNumeric());
    rs.moveLast();
    lib.SetBookMark(rs, Variant(mark));
    EXPECT_EQ(rs.value("Code"), Variant("C2"));

    lib.SetBookMark(rs, Variant("-1"));
    EXPECT_TRUE(rs.bof());
    EXPECT_EQ(lib.GetBookMark(rs), "-1");
    lib.SetBookMark(rs, Variant(-2));
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(lib.GetBookMark(rs), "-2");
    lib.SetBookMark(rs, Variant(7));  // any other number: nothing
    EXPECT_TRUE(rs.eof());

    rs.moveFirst();
    rs.deleteRecord();
    EXPECT_EQ(lib.GetBookMark(rs), "0");
    lib.SetBookMark(rs, Variant("0"));
    rs.moveNext();
    EXPECT_EQ(rs.value("Code"), Variant("C2"));  // the position was left alone

    dao::Recordset empty = db.openRecordset("SELECT * FROM PEOPLE WHERE Code = 'none'");
    lib.SetBookMark(empty, Variant(-1));
    lib.SetBookMark(empty, Variant(-2));
    EXPECT_TRUE(empty.bof() && empty.eof());
}

// ---- work tables ------------------------------------------------------------------------

TEST_F(DbTest, TempTableNameIsFreeAndFollowsThePattern)
{
    makePeople(db);
    for (int i = 0; i < 20; ++i) {
        std::string name;
        ASSERT_TRUE(lib.TempTableName(db, name));
        EXPECT_EQ(name.rfind("AA", 0), 0u) << name;
        EXPECT_LE(name.size(), 8u);
        EXPECT_EQ(name.find('-'), std::string::npos);
        EXPECT_FALSE(db.hasTable(name));
        // Using it as a table name works.
        dao::TableDef td = db.createTableDef(name);
        lib.FieldStuff(td, "X", 4);
        db.appendTableDef(td);
    }
    EXPECT_EQ(db.tableDefs().size(), 21u);
}

TEST_F(DbTest, CloseKillFileClosesAndDropsTheTable)
{
    makePeople(db, "WORK");
    dao::Recordset rs = db.openRecordset("WORK");
    EXPECT_TRUE(lib.CloseKillFile(db, rs));
    EXPECT_FALSE(rs.isOpen());
    EXPECT_FALSE(db.hasTable("WORK"));
}

TEST_F(DbTest, CloseKillFileAsksWhenTheLockOutlastsTheTries)
{
    makePeople(db, "WORK");
    dao::Recordset rs = db.openRecordset("WORK");
    OtherUser other(path);
    other.lock();
    std::vector<std::string> asked;
    lib.messageBox = [&](const std::string& text, const std::string& title, int style) {
        asked.push_back(text + "|" + title);
        EXPECT_EQ(style & mb::ButtonsMask, mb::RetryCancel);
        EXPECT_EQ(style & mb::IconMask, 0);
        if (asked.size() == 1) return mb::Retry;  // still locked: asked again without a wait
        return mb::Cancel;
    };
    EXPECT_FALSE(lib.CloseKillFile(db, rs));
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], std::string("Database is locked by some other user. |") + sorvik::kLibraryTitle);
    EXPECT_LE(nowMs, 5000);  // five waits, none after the box
    other.release();
    EXPECT_TRUE(db.hasTable("WORK"));  // given up: the table stays
}

TEST_F(DbTest, CloseKillFileRetriesAfterTheUserFreesTheFile)
{
    makePeople(db, "WORK");
    dao::Recordset rs = db.openRecordset("WORK");
    OtherUser other(path);
    other.lock();
    lib.messageBox = [&](const std::string&, const std::string&, int) {
        other.release();
        return mb::Retry;
    };
    EXPECT_TRUE(lib.CloseKillFile(db, rs));
    EXPECT_FALSE(db.hasTable("WORK"));
}

TEST_F(DbTest, CloseKillFileWithoutAnyoneToAskGivesUp)
{
    makePeople(db, "WORK");
    dao::Recordset rs = db.openRecordset("WORK");
    OtherUser other(path);
    other.lock();
    EXPECT_FALSE(lib.CloseKillFile(db, rs));
    other.release();
    EXPECT_TRUE(db.hasTable("WORK"));
}

TEST_F(DbTest, CreateEditTableCopiesTheStructureEmpty)
{
    dao::TableDef td = db.createTableDef("SRC");
    lib.FieldStuff(td, "Code", 10, Variant(8), false);
    dao::Field withDefault = td.createField("Status", dao::DataType::Text, 1);
    withDefault.setDefaultValue(Variant("A"));
    td.appendField(withDefault);
    lib.FieldStuff(td, "Amount", 5);
    lib.FieldStuff(td, "Note", 12, Variant(), false);
    lib.OrderStuff(td, "PrimaryKey", "+Code", true, true);
    lib.OrderStuff(td, "O_Amount", "-Amount;+Status", false, true, true);
    db.appendTableDef(td);
    db.execute("INSERT INTO SRC (Code, Status, Amount) VALUES ('X', 'B', 1)", dao::opt::FailOnError);

    ASSERT_TRUE(lib.CreateEditTable(db, "EDIT", "SRC"));
    dao::TableDef copy = db.tableDef("EDIT");
    ASSERT_EQ(copy.fields().size(), 4u);
    EXPECT_EQ(copy.fields()[0].name(), "Code");
    EXPECT_EQ(copy.fields()[0].size(), 8);
    EXPECT_TRUE(copy.fields()[0].allowZeroLength());  // whatever the source says
    EXPECT_TRUE(copy.field("Note").allowZeroLength());
    EXPECT_EQ(copy.field("Status").defaultValue().toString(), "A");
    EXPECT_EQ(copy.field("Amount").type(), dao::DataType::Currency);
    EXPECT_EQ(copy.recordCount(), 0);

    ASSERT_TRUE(copy.hasIndex("O_Amount"));
    dao::Index amountIx = copy.index("O_Amount");
    EXPECT_FALSE(amountIx.unique());
    EXPECT_FALSE(amountIx.ignoreNulls());
    ASSERT_EQ(amountIx.fieldList().size(), 2u);
    EXPECT_FALSE(amountIx.fieldList()[0].descending);  // copied ascending
    EXPECT_TRUE(copy.index("PrimaryKey").primary());

    // The unique secondary index of the source accepts duplicates in the copy.
    db.execute("INSERT INTO EDIT (Code, Amount) VALUES ('P', 5)", dao::opt::FailOnError);
    db.execute("INSERT INTO EDIT (Code, Amount) VALUES ('Q', 5)", dao::opt::FailOnError);
    EXPECT_EQ(errorOf([&] { db.execute("INSERT INTO EDIT (Code) VALUES ('P')", dao::opt::FailOnError); }), 3022);
}

TEST_F(DbTest, CreateEditTableFailsWithoutLeavingOrHarmingTables)
{
    makePeople(db);
    EXPECT_FALSE(lib.CreateEditTable(db, "EDIT", "NO_SUCH_TABLE"));
    EXPECT_FALSE(db.hasTable("EDIT"));
    // A name already in use: refused, and that table is not touched.
    makePeople(db, "TAKEN");
    EXPECT_FALSE(lib.CreateEditTable(db, "TAKEN", "PEOPLE"));
    EXPECT_EQ(rows("TAKEN"), 4);
}

TEST_F(DbTest, CreateEditTableUnderALockThatNeverGoesLeavesNothing)
{
    makePeople(db);
    OtherUser other(path);
    other.lock();
    EXPECT_FALSE(lib.CreateEditTable(db, "EDIT", "PEOPLE"));
    EXPECT_EQ(nowMs / 1000, 5);  // the tries were used
    other.release();
    EXPECT_FALSE(db.hasTable("EDIT"));
}

TEST_F(DbTest, ReNameTableMovesRowsFieldsButNotIndexes)
{
    makePeople(db);
    lib.ReNameTable("PEOPLE", "FOLK", db);
    EXPECT_FALSE(db.hasTable("PEOPLE"));
    ASSERT_TRUE(db.hasTable("FOLK"));
    EXPECT_EQ(rows("FOLK"), 4);
    dao::TableDef folk = db.tableDef("FOLK");
    EXPECT_EQ(folk.field("Amount").type(), dao::DataType::Currency);
    EXPECT_EQ(folk.field("Code").size(), 10);
    EXPECT_TRUE(folk.indexes().empty());
    dao::Recordset rs = db.openRecordset("SELECT Amount FROM FOLK WHERE Code = 'C3'");
    EXPECT_EQ(rs.value("Amount").toCurrency(), dao::Currency::fromWhole(300));
}

TEST_F(DbTest, ReNameTableToATakenNameRaisesAndKeepsBoth)
{
    makePeople(db);
    makePeople(db, "TAKEN");
    db.execute("DELETE FROM TAKEN WHERE Code = 'C1'", dao::opt::FailOnError);
    EXPECT_EQ(errorOf([&] { lib.ReNameTable("PEOPLE", "TAKEN", db); }), 3010);
    EXPECT_EQ(rows("PEOPLE"), 4);
    EXPECT_EQ(rows("TAKEN"), 3);
    EXPECT_EQ(errorOf([&] { lib.ReNameTable("NO_SUCH", "OTHER", db); }), 3078);
    EXPECT_FALSE(db.hasTable("OTHER"));
}

TEST_F(DbTest, ReNameTableUnderALockLeavesTheOriginalWhole)
{
    makePeople(db);
    OtherUser other(path);
    other.lock();
    int number = errorOf([&] { lib.ReNameTable("PEOPLE", "FOLK", db); });
    EXPECT_TRUE(LibRemote::isLockingErrorNumber(number)) << number;
    other.release();
    EXPECT_TRUE(db.hasTable("PEOPLE"));
    EXPECT_EQ(rows("PEOPLE"), 4);
    EXPECT_FALSE(db.hasTable("FOLK"));
}

TEST_F(DbTest, ReNameTableThatCannotDropTheOldRemovesTheCopy)
{
    makePeople(db);
    // A table recordset still open on the old table keeps it from being
    // dropped (a locking error) after the copy has been made.
    dao::Recordset holder = db.openRecordset("PEOPLE", dao::RecordsetType::Table);
    holder.moveFirst();
    int number = errorOf([&] { lib.ReNameTable("PEOPLE", "FOLK", db); });
    EXPECT_TRUE(LibRemote::isLockingErrorNumber(number)) << number;
    EXPECT_EQ(nowMs / 1000, 5);  // the drop was retried
    EXPECT_FALSE(db.hasTable("FOLK"));
    holder.close();
    EXPECT_EQ(rows("PEOPLE"), 4);
    EXPECT_EQ(db.tableDef("PEOPLE").indexes().size(), 2u);
}

TEST_F(DbTest, FieldValuesReadAsText)
{
    makePeople(db);
    db.execute("INSERT INTO PEOPLE (Code, Name) VALUES ('C9', '  Padded  ')", dao::opt::FailOnError);
    dao::Recordset rs = db.openRecordset("SELECT * FROM PEOPLE ORDER BY Code");
    EXPECT_EQ(lib.cFldValue(rs, "Name"), "Asha");
    EXPECT_EQ(lib.cFldValue(rs, "Age"), "20");
    EXPECT_EQ(lib.cFldValue(rs, "Amount"), "100");
    rs.moveLast();
    EXPECT_EQ(lib.cFldValue(rs, "Age"), "");  // Null
    EXPECT_EQ(lib.cFldValue(rs, "Name"), "  Padded  ");
    EXPECT_EQ(lib.cFldValueTrim(rs, "Name"), "Padded");
    EXPECT_EQ(errorOf([&] { lib.cFldValue(rs, "NoSuchField"); }), 3265);
    rs.moveNext();
    EXPECT_NE(errorOf([&] { lib.cFldValue(rs, "Name"); }), 0);  // no current row
}

TEST_F(DbTest, CompactDbReplacesTheFileWithACompactedCopy)
{
    makePeople(db);
    dao::TableDef td = db.createTableDef("BULK");
    lib.FieldStuff(td, "Text", 12);
    db.appendTableDef(td);
    dao::inTransaction(db.workspace(), [&] {
        for (int i = 0; i < 200; ++i)
            db.execute("INSERT INTO BULK (Text) VALUES (?)", dao::opt::None, {Variant(std::string(2000, 'x'))});
    });
    lib.Zap(db, "BULK");
    db.close();
    auto before = fs::file_size(path);

    lib.CompactDb(path);
    EXPECT_LT(fs::file_size(path), before);
    dao::Database again;
    ASSERT_TRUE(lib.LanOpenDataBase(again, path));
    dao::Recordset rs = again.openRecordset("SELECT COUNT(*) AS N FROM PEOPLE", dao::RecordsetType::Snapshot);
    EXPECT_EQ(rs.value("N").toLong(), 4);
    EXPECT_TRUE(again.tableDef("PEOPLE").hasIndex("O_Name"));
}

TEST_F(DbTest, CompactDbThatFailsLeavesTheSourceAlone)
{
    makePeople(db);
    db.close();
    dao::Engine::instance().setDatabasePassword(path, "", "secret");
    auto before = fs::file_size(path);
    EXPECT_EQ(errorOf([&] { lib.CompactDb(path, "wrong"); }), 3031);
    EXPECT_EQ(fs::file_size(path), before);
    lib.CompactDb(path, "secret");
    dao::OpenOptions withPassword;
    withPassword.password = "secret";
    dao::Database again = dao::Engine::instance().defaultWorkspace().openDatabase(path, withPassword);
    EXPECT_TRUE(again.hasTable("PEOPLE"));
    EXPECT_NE(errorOf([&] { lib.CompactDb((dir / "missing.QDW").string()); }), 0);
}

TEST_F(DbTest, RefreshAttachedRepointsLinksToTheNewFolderAndCode)
{
    // MAIN01 links table PEOPLE of POSX01.QDW in folder A; the agency's
    // files now live in folder B as POSX01.DAT.
    fs::create_directories(dir / "A");
    fs::create_directories(dir / "B");
    for (const char* folder : {"A", "B"}) {
        dao::Database pos = dao::Engine::instance().defaultWorkspace().createDatabase(
            (dir / folder / (std::string(folder) == std::string("A") ? "POSX01.QDW" : "POSX01.DAT")).string());
        makePeople(pos);
        pos.execute(std::string("UPDATE PEOPLE SET Name = '") + folder + "'", dao::opt::FailOnError);
        pos.close();
    }
    db.appendTableDef(db.createTableDef("PEOPLE", dao::tattr::AttachedTable, "PEOPLE",
                                        ";DATABASE=" + (dir / "A" / "POSX01.QDW").string()));
    makePeople(db, "LOCAL");

    lib.RefreshAttached(db, "  " + (dir / "B").string() + " ", ".DAT");
    EXPECT_EQ(db.tableDef("PEOPLE").connect(), ";DATABASE=" + (dir / "B" / "POSX01.DAT").string());
    dao::Recordset rs = db.openRecordset("SELECT Name FROM PEOPLE");
    EXPECT_EQ(rs.value("Name"), Variant("B"));
    rs.close();
    EXPECT_FALSE(db.tableDef("LOCAL").isAttached());

    // Already pointing there: nothing changes.
    lib.RefreshAttached(db, (dir / "B").string(), ".DAT");
    EXPECT_EQ(db.tableDef("PEOPLE").connect(), ";DATABASE=" + (dir / "B" / "POSX01.DAT").string());
    // Pointing elsewhere at a missing file: the layer's error reaches the caller.
    EXPECT_EQ(errorOf([&] { lib.RefreshAttached(db, (dir / "C").string(), ".DAT"); }), 3024);
}

TEST_F(DbTest, RefreshAttachedPutsTheOwnFileCodeIntoTheLinkedName)
{
    // MAIN01 links POSX07.QDW; relinking puts the own file code 01 in place of 07.
    fs::create_directories(dir / "old");
    for (fs::path file : {dir / "POSX01.QDW", dir / "old" / "POSX07.MDB"}) {
        dao::Database pos = dao::Engine::instance().defaultWorkspace().createDatabase(file.string());
        makePeople(pos);
        pos.close();
    }
    db.appendTableDef(db.createTableDef("PEOPLE", dao::tattr::AttachedTable, "PEOPLE",
                                        ";DATABASE=" + (dir / "old" / "POSX07.MDB").string()));
    lib.RefreshAttached(db, dir.string(), ".QDW");
    EXPECT_EQ(db.tableDef("PEOPLE").connect(), ";DATABASE=" + (dir / "POSX01.QDW").string());
}

TEST(InitConst, SetsTheRunDateNoticeAndTheSharedWorkspace)
{
    const dao::ClockScope clock(dao::Date::fromYmdHms(2028, 2, 29, 18, 30, 0));
    LibRemote a, b;
    a.InitConst();
    b.InitConst(true, "log.txt", "pkg");  // the arguments change nothing
    EXPECT_EQ(a.dRunDate(), dao::Date::fromYmd(2028, 2, 29));
    EXPECT_FALSE(a.dRunDate().hasTime());
    EXPECT_FALSE(a.sQuorvel().empty());
    EXPECT_EQ(a.sQuorvel(), b.sQuorvel());
    ASSERT_TRUE(static_cast<bool>(a.gwspMain()));
    EXPECT_EQ(a.gwspMain().impl(), b.gwspMain().impl());
    EXPECT_EQ(a.gwspMain().impl(), dao::Engine::instance().defaultWorkspace().impl());
    a.setDRunDate(dao::Date::fromYmd(2009, 5, 15));
    EXPECT_EQ(a.dRunDate(), dao::Date::fromYmd(2009, 5, 15));
    a.setGwspMain(dao::Workspace());
    EXPECT_FALSE(static_cast<bool>(a.gwspMain()));
}

TEST_F(DbTest, CompactDbMovesTheCopyAcrossFileSystems)
{
    // The temporary folder on another file system than the data file.
    struct stat tmpfs {}, data {};
    if (::stat("/dev/shm", &tmpfs) != 0 || ::stat(dir.c_str(), &data) != 0 || tmpfs.st_dev == data.st_dev)
        GTEST_SKIP() << "no second file system for the temporary folder";
    makePeople(db);
    db.close();
    const char* old = std::getenv("TEMP");
    std::string saved = old ? old : "";
    ::setenv("TEMP", "/dev/shm", 1);
    int number = errorOf([&] { lib.CompactDb(path); });
    if (old) ::setenv("TEMP", saved.c_str(), 1); else ::unsetenv("TEMP");
    EXPECT_EQ(number, 0);
    dao::Database again;
    ASSERT_TRUE(lib.LanOpenDataBase(again, path));
    EXPECT_EQ(again.tableDef("PEOPLE").recordCount(), 4);
    // Nothing left behind beside the file or in the temporary folder.
    int beside = 0;
    for (const auto& e : fs::directory_iterator(dir)) beside += e.path().filename().string().rfind("T$", 0) == 0;
    EXPECT_EQ(beside, 0);
}
