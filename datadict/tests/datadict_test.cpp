// Reading the data dictionary: names of files and repeated fields, the walks
// level by level, the look-ups and their errors.

#include "dict_fixture.h"

#include <kd/datadict/datadict.h>

#include <testsupport/dao_errors.h>

namespace dicttest {
namespace {

using kd::datadict::clsDataDict;
using kd::datadict::occurrenceName;
using kd::test::errorOf;

// One call of MakeDBName and the name it must give; the base name LEDGER and company code 07 are
// the same for every row.
struct DbNameCase {
    std::uint8_t type;
    int year, month, day;
    const char* expected;
};

TEST(DataDictNames, MakeDBNameByType)
{
    clsDataDict dd;
    dd.Init(".MDB", "unused", {}, {}, false);
    // Type 3 joins base name, company and two-digit year (2009 gives 09, 2000 gives 00), type 2
    // leaves out the year, and types 1 and 0 use the base name alone. Type 4 gives an empty
    // string, without even the extension.
    const DbNameCase cases[] = {
        {3, 2009, 4, 1, "LEDGER0709.MDB"}, {2, 2009, 4, 1, "LEDGER07.MDB"}, {1, 2009, 4, 1, "LEDGER.MDB"},
        {0, 2009, 4, 1, "LEDGER.MDB"},     {4, 2009, 4, 1, ""},             {3, 2000, 4, 1, "LEDGER0700.MDB"},
        {3, 1899, 12, 30, "LEDGER0799.MDB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dd.MakeDBName("LEDGER", c.type, "07", dao::Date::fromYmd(c.year, c.month, c.day)), c.expected)
            << "type " << int(c.type) << " year " << c.year;
    // A default-built Date names the same file as the row for 30 December 1899, so a missing date
    // ends in 99 and raises nothing.
    EXPECT_EQ(dd.MakeDBName("LEDGER", 3, "07", dao::Date()), "LEDGER0799.MDB");  // an unset date
}

TEST(DataDictNames, RepeatedFieldNames)
{
    // The padding follows occurs, not n, and stops at two digits: 1 of 9 or fewer has no zero, 1
    // of 12 is Amt01, and 1 of 120 is still Amt01 while 100 of 120 is Amt100.
    struct Case {
        int occurs, n;
        const char* expected;
    };
    const Case cases[] = {{5, 1, "Amt1"},     {5, 5, "Amt5"},     {9, 9, "Amt9"},      {10, 1, "Amt01"},
                          {10, 10, "Amt10"},  {12, 1, "Amt01"},   {12, 12, "Amt12"},   {120, 1, "Amt01"},
                          {120, 99, "Amt99"}, {120, 100, "Amt100"}, {120, 120, "Amt120"}};
    for (const auto& c : cases) EXPECT_EQ(occurrenceName("Amt", c.occurs, c.n), c.expected) << c.occurs << "/" << c.n;
}

TEST(DataDictNames, IndexFlagsReadAsWordsOrNumbers)
{
    EXPECT_TRUE(kd::datadict::dictFlag("True"));
    EXPECT_TRUE(kd::datadict::dictFlag("-1"));
    // 2 counts as true just as -1 does, so comparing a flag with -1 would not be enough.
    EXPECT_TRUE(kd::datadict::dictFlag("2"));
    EXPECT_FALSE(kd::datadict::dictFlag("False"));
    EXPECT_FALSE(kd::datadict::dictFlag("0"));
    // Text that is neither a flag word nor a number raises 13, the Basic type mismatch, and does
    // not pass for false.
    EXPECT_EQ(errorOf([] { kd::datadict::dictFlag("maybe"); }), 13);
}

TEST(DataDictInit, OmittedFolderAndCompanyKeepTheirValues)
{
    clsDataDict dd;
    dd.Init(".MDB", "a.mdb", dao::Currency::fromDouble(1.5), dao::Currency::fromDouble(2), true, "/data", "07", "{G}");
    // This call leaves out the last three arguments. Folder and company code stay as the first
    // call set them, but the GUID is cleared.
    dd.Init(".DAT", "b.mdb", dao::Currency::fromDouble(3), dao::Currency::fromDouble(4), false);
    EXPECT_EQ(dd.msDataDir, "/data");
    EXPECT_EQ(dd.msCompCode, "07");
    EXPECT_EQ(dd.msCompGUID, "");
    EXPECT_EQ(dd.extension(), ".DAT");
    EXPECT_FALSE(dd.mbWithPreDefs);
    EXPECT_EQ(dd.mfAppVerNo, dao::Currency::fromDouble(3));
}

// Opens the fixture's dictionary for each test. The base SetUp has to run first because it builds
// the file that dict_ names, and TearDown goes the other way round, closing the file before its
// folder is removed.
class DataDictRead : public DictFixture {
protected:
    void SetUp() override
    {
        DictFixture::SetUp();
        dd_.Init(".MDB", dict_, {}, {}, false, data(), "07");
        ASSERT_TRUE(dd_.OpenDataDict());
    }
    void TearDown() override
    {
        dd_.CloseDataDict();
        DictFixture::TearDown();
    }
    clsDataDict dd_;
};

TEST_F(DataDictRead, WalksEachLevelWithinItsParent)
{
    std::vector<int> projects;
    // A walk is seated by GetFirst and moved by GetNext, and 0 ends it, so 0 cannot be used as a
    // code.
    for (auto p = dd_.GetFirstProject(); p; p = dd_.GetNextProject()) projects.push_back(p);
    EXPECT_EQ(projects, (std::vector<int>{1, 2}));
    // Asking again past the end keeps giving 0; the walk neither starts over nor raises an error.
    EXPECT_EQ(dd_.GetNextProject(), 0);
    EXPECT_EQ(dd_.GetNextProject(), 0);

    std::vector<std::string> dbs;
    for (auto d = dd_.GetFirstDatabase(1); d; d = dd_.GetNextDatabase(1))
        dbs.push_back(std::to_string(d) + dd_.DBName() + std::to_string(dd_.DBType()));
    EXPECT_EQ(dbs, (std::vector<std::string>{"1COMMON1", "2MAST2", "3LEDGER3"}));
    EXPECT_EQ(dd_.GetFirstDatabase(2), 0);  // not project 3's first
    EXPECT_EQ(dd_.GetFirstDatabase(3), 1);  // walked though PROJECT lacks it
    EXPECT_EQ(dd_.DBName(), "ORPHAN");
    // Project 3 has codes 1 and 4 only: the walk goes to the next row, not to the next number.
    EXPECT_EQ(dd_.GetNextDatabase(3), 4);
    EXPECT_EQ(dd_.GetNextDatabase(3), 0);

    std::vector<std::string> tables;
    // The Null hard names of TRAN come back as empty strings.
    for (auto t = dd_.GetFirstTable(1, 3); t > 0; t = dd_.GetNextTable(1, 3))
        tables.push_back(dd_.TableName() + "|" + dd_.DOSHardName() + "|" + dd_.VB3HardName());
    EXPECT_EQ(tables, (std::vector<std::string>{"TRAN||", "BANKS|BANKS.DBF|"}));
    EXPECT_EQ(dd_.GetFirstTable(1, 9), 0);

    std::vector<std::string> fields;
    for (auto f = dd_.GetFirstField(1, 2); f > 0; f = dd_.GetNextField(1, 2))
        fields.push_back(dd_.FieldName() + ":" + std::to_string(dd_.FieldType()) + "/" + std::to_string(dd_.FieldSize()) +
                         "x" + std::to_string(dd_.FieldOccurs()) + (dd_.IsCounter() ? "c" : "") + "=" + dd_.DefaultValue());
    // In serial order, each with its own type and size.
    EXPECT_EQ(fields, (std::vector<std::string>{"Party_No:4/0x0c=7", "Party_Name:10/40x0=", "Phone:10/10x3=", "Amt:5/0x12=0",
                                                 "Comp_GUID:15/0x0="}));

    std::vector<std::string> orders;
    for (auto o = dd_.GetFirstOrder(1, 2); o > 0; o = dd_.GetNextOrder(1, 2))
        orders.push_back(dd_.OrderName() + " " + dd_.OrderExpr() + " " + dd_.Primary() + dd_.Unique() + dd_.IgnoreNulls());
    EXPECT_EQ(orders, (std::vector<std::string>{"O_PARTY Party_No -1-10", "O_NAME -Party_Name 00-1"}));
    EXPECT_EQ(dd_.GetFirstOrder(1, 4), 0);  // BANKS has none
}

TEST_F(DataDictRead, NullOccursIsNoneAndNullDefaultIsEmpty)
{
    // This field is stored with Null for occurrences, default and rule, so callers of these
    // properties need no Null test of their own.
    ASSERT_EQ(dd_.GetFirstField(1, 1), 1);
    EXPECT_EQ(dd_.FieldName(), "Comp_Code");
    EXPECT_EQ(dd_.FieldOccurs(), 0);
    EXPECT_EQ(dd_.DefaultValue(), "");
    EXPECT_EQ(dd_.ValidationRule(), "");
    EXPECT_TRUE(dd_.Required());
}

TEST_F(DataDictRead, RowPropertiesWithoutARowFail)
{
    EXPECT_EQ(dd_.GetFirstTable(1, 9), 0);
    EXPECT_NE(errorOf([&] { dd_.TableName(); }), 0);
}

TEST_F(DataDictRead, LookUpsAndTheirErrors)
{
    EXPECT_EQ(dd_.GetDBName(1, 2), "MAST");
    EXPECT_EQ(dd_.GetDBType(1, 3), 3);
    // Goes from a table to its database: table 4, BANKS, lies in database 3.
    EXPECT_EQ(dd_.GetDBCode(1, 4).toLong(), 3);
    EXPECT_EQ(dd_.GetTableName(1, 2).toString(), "PARTY");
    EXPECT_EQ(dd_.GetTableCode(1, "banks"), 4);  // as the index compares text

    struct Case {
        std::function<void()> call;
        int number;
        const char* source;
        const char* description;
    };
    // Every failing look-up has its own number, and its description gives the project and code
    // that were not found. 2/1 fails because project 2 has no databases.
    const Case cases[] = {
        {[&] { dd_.GetDBName(1, 9); }, 3732, "clsDataDict:GetDBName", "GetDBName: 1/9"},
        {[&] { dd_.GetDBType(2, 1); }, 3733, "clsDataDict:GetDBType", "GetDBType: 2/1"},
        {[&] { dd_.GetDBCode(1, 99); }, 3734, "clsDataDict:GetDBCode", "GetDBCode: 1/99"},
        {[&] { dd_.GetTableName(1, 99); }, 3735, "clsDataDict:GetTableName", "GetTableName: 1/99"},
    };
    for (const auto& c : cases) {
        // Caught by hand because source and description are checked as well as the number.
        try {
            c.call();
            ADD_FAILURE() << c.description << " raised nothing";
        } catch (const dao::Error& e) {
            EXPECT_EQ(e.number(), c.number);
            EXPECT_EQ(e.source(), c.source);
            EXPECT_EQ(e.description(), c.description);
        }
    }
    // The walk's index is back after a failed look-up.
    EXPECT_EQ(dd_.GetFirstTable(1, 3), 3);
    EXPECT_EQ(dd_.GetNextTable(1, 3), 4);
}

TEST_F(DataDictRead, UnknownTableNameIsZeroAndKeepsTheIndex)
{
    // An unknown name is answered with 0, whereas the look-ups by code raise an error. The walk
    // that follows must still find its table by database and code.
    EXPECT_EQ(dd_.GetTableCode(1, "NOSUCH"), 0);
    EXPECT_EQ(dd_.GetFirstTable(1, 2), 2);
    EXPECT_EQ(dd_.TableName(), "PARTY");
}

TEST_F(DataDictRead, OpenCloseOpenStartsAfresh)
{
    EXPECT_EQ(dd_.GetFirstDatabase(1), 1);
    dd_.CloseDataDict();
    // The settings given to Init outlast CloseDataDict, so the same object opens again without
    // another Init.
    ASSERT_TRUE(dd_.OpenDataDict());
    EXPECT_EQ(dd_.GetFirstTable(1, 3), 3);
}

TEST_F(DictFixture, OpenFailsOnMissingFileOrIndex)
{
    clsDataDict dd;
    dd.Init(".MDB", (dir_ / "NONE.MDB").string(), {}, {}, false);
    EXPECT_FALSE(dd.OpenDataDict());
    {
        // The index is dropped through a separate database object, closed before dd opens the
        // file.
        dao::Workspace ws = dao::Engine::instance().createWorkspace();
        dao::Database db = ws.openDatabase(dict_);
        db.tableDef("ORDR_DETL").deleteIndex("O_PRCODE_TBCODE_ORDSRNO");
        db.close();
    }
    dd.Init(".MDB", dict_, {}, {}, false);
    EXPECT_FALSE(dd.OpenDataDict());
    // The file exists this time, yet the failed open leaves no database behind in dbDataDict.
    EXPECT_FALSE(static_cast<bool>(dd.dbDataDict));
}

}  // namespace
}  // namespace dicttest
