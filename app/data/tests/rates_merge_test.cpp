// A new version's shipped rates reaching an installation's own rates file:
// the user's edits, deletions and own rows survive, untouched shipped rows
// follow the shipped ones, and the program's open step does it at start-up.
#include <kd/data/databases.h>
#include "service_doubles.h"
#include <kd/data/db_helpers.h>
#include <kd/data/paths.h>
#include <kd/data/rates_merge.h>
#include <kd/data/rates_source.h>

#include <dao/dao.h>
#include <dao/error.h>
#include <dao/tabledesc.h>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

namespace kd::data::rates {
namespace {

const char* const kMergePw = "rates-pw";

class RatesMerge : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::string root() const { return dir.path().toStdString(); }
    std::string installed() const { return root() + "/prog/VELTRARD.MDB"; }
    std::string shipped() const { return root() + "/prog/" + kShippedRatesName; }

    void SetUp() override { std::filesystem::create_directories(root() + "/prog"); }

    // Builds the shipped file of one version from table -> source text.
    void ship(const std::string& version, const std::map<std::string, std::string>& tables)
    {
        const std::string src = root() + "/src-" + version;
        std::filesystem::create_directories(src);
        std::vector<std::string> files;
        for (const auto& [table, text] : tables) {
            files.push_back(src + "/" + table + ".csv");
            std::ofstream(files.back(), std::ios::binary) << text;
        }
        std::filesystem::remove(shipped());
        buildRatesDatabase(shipped(), files, kMergePw);
    }

    RatesMergeResult takeIn() { return takeInShippedRates(shipped(), installed(), kMergePw); }

    dao::Database openInstalled()
    {
        dao::OpenOptions o;
        o.password = kMergePw;
        return dao::Engine::instance().defaultWorkspace().openDatabase(installed(), o);
    }

    // The SB rate of one date in the installation's file; nullopt when it has no row.
    std::optional<double> sbRate(const std::string& dmy)
    {
        dao::Database db = openInstalled();
        dao::Recordset rs = db.openRecordset("SELECT Int_Rate FROM SB_IntRates WHERE Date_efrom = ?",
                                             dao::RecordsetType::Snapshot, 0, {*dao::Date::fromDmy(dmy)});
        std::optional<double> out;
        if (!rs.eof()) {
            out = rs.value("Int_Rate").toDouble();
            rs.moveNext();
            EXPECT_TRUE(rs.eof()) << "two rows of " << dmy;
        }
        rs.close();
        db.close();
        return out;
    }

    void userSql(const std::string& sql, const std::vector<dao::Variant>& params = {})
    {
        dao::Database db = openInstalled();
        db.execute(sql, 0, params);
        db.close();
    }

    static dao::Variant d(const char* dmy) { return *dao::Date::fromDmy(dmy); }
};

const char* const kSbV1 =
    "Date_efrom,Int_Rate\n"
    "01/04/1992,5.5\n"
    "01/01/1999,4.5\n"
    "01/03/2001,3.5\n"
    "01/12/2011,4.0\n"
    "01/04/2012,4.0\n"
    "31/03/2021,3.5\n";

const char* const kSbV2 =
    "Date_efrom,Int_Rate\n"
    "01/04/1992,5.0\n"  // changed; the user left it as shipped
    "01/01/1999,4.4\n"  // changed; the user edited it
    "01/03/2001,3.6\n"  // changed; the user deleted it
    "01/12/2011,4.0\n"  // unchanged
    "01/04/2012,4.0\n"  // unchanged; the user edited it
    "01/04/2020,4.0\n"  // new; the user has no row of this date
    "01/10/2022,4.0\n"; // new; the user has a row of this date of his own
                        // 31/03/2021 is no longer shipped

// The first take-in makes the file with every described table and the rows.
TEST_F(RatesMerge, AMissingFileIsMadeFromTheShippedOne)
{
    ship("1", {{"SB_IntRates", kSbV1}, {"TDS_Rate", "Date_EFrom,Rate,ecRate\n01/10/2024,2,0\n"}});
    const RatesMergeResult r = takeIn();
    EXPECT_TRUE(r.created);
    EXPECT_EQ(r.inserted, 7);
    dao::Database db = openInstalled();
    for (const auto& desc : ratesTables()) EXPECT_TRUE(dao::checkTable(db, desc).matches()) << desc.name;
    EXPECT_TRUE(db.hasTable(kShippedBaselineTable));
    db.close();
    EXPECT_EQ(sbRate("01/01/1999"), 4.5);
    EXPECT_EQ(sbRate("31/03/2021"), 3.5);

    // Taken in already: nothing to do, nothing written.
    const RatesMergeResult again = takeIn();
    EXPECT_FALSE(again.changedAnything());
    EXPECT_EQ(again.keptUser, 0);
}

TEST_F(RatesMerge, ANewVersionKeepsWhatTheUserDid)
{
    ship("1", {{"SB_IntRates", kSbV1}});
    takeIn();
    userSql("UPDATE SB_IntRates SET Int_Rate = 4.6 WHERE Date_efrom = ?", {d("01/01/1999")});
    userSql("DELETE FROM SB_IntRates WHERE Date_efrom = ?", {d("01/03/2001")});
    userSql("UPDATE SB_IntRates SET Int_Rate = 4.1 WHERE Date_efrom = ?", {d("01/04/2012")});
    userSql("INSERT INTO SB_IntRates (Date_efrom, Int_Rate) VALUES (?, 4.25)", {d("01/10/2022")});
    userSql("INSERT INTO SB_IntRates (Date_efrom, Int_Rate) VALUES (?, 9)", {d("01/01/1980")});

    ship("2", {{"SB_IntRates", kSbV2}});
    const RatesMergeResult r = takeIn();
    EXPECT_FALSE(r.created);

    const struct {
        const char* date;
        std::optional<double> rate;
        const char* why;
    } cases[] = {
        {"01/04/1992", 5.0, "a changed shipped row replaces the row the user left as shipped"},
        {"01/01/1999", 4.6, "a changed shipped row leaves the user's edit"},
        {"01/03/2001", std::nullopt, "a row the user deleted is not brought back"},
        {"01/12/2011", 4.0, "an unchanged row stays"},
        {"01/04/2012", 4.1, "an unchanged shipped row leaves the user's edit"},
        {"01/04/2020", 4.0, "a new shipped row is added"},
        {"01/10/2022", 4.25, "the user's own row of a newly shipped date stays"},
        {"31/03/2021", std::nullopt, "a row no longer shipped goes when the user left it as shipped"},
        {"01/01/1980", 9.0, "a row of the user's own stays"},
    };
    for (const auto& c : cases) EXPECT_EQ(sbRate(c.date), c.rate) << c.date << ": " << c.why;
    EXPECT_EQ(r.inserted, 1);
    EXPECT_EQ(r.replaced, 1);
    EXPECT_EQ(r.removed, 1);
    EXPECT_EQ(r.keptUser, 2);  // 1999 edited, 2022 the user's own

    // A later version changes the date the user kept as his own: the record
    // now holds the shipped 4.0, the user's 4.25 differs from it, so it stays;
    // the deleted row stays deleted though shipped again unchanged.
    std::string v3 = kSbV2;
    v3.replace(v3.find("01/10/2022,4.0"), 14, "01/10/2022,4.2");
    ship("3", {{"SB_IntRates", v3}});
    takeIn();
    EXPECT_EQ(sbRate("01/10/2022"), 4.25);
    EXPECT_EQ(sbRate("01/03/2001"), std::nullopt);
    EXPECT_EQ(sbRate("01/04/1992"), 5.0);
}

// A row the user edited and then set back to the shipped values follows the
// next shipped change: only the values count, not the history of edits.
TEST_F(RatesMerge, ARowSetBackToTheShippedValuesFollowsAgain)
{
    ship("1", {{"SB_IntRates", kSbV1}});
    takeIn();
    userSql("UPDATE SB_IntRates SET Int_Rate = 9 WHERE Date_efrom = ?", {d("01/01/1999")});
    userSql("UPDATE SB_IntRates SET Int_Rate = 4.5 WHERE Date_efrom = ?", {d("01/01/1999")});
    ship("2", {{"SB_IntRates", kSbV2}});
    takeIn();
    EXPECT_EQ(sbRate("01/01/1999"), 4.4);
}

// Keys of more than one field: a TD row is its date and term; another term
// of a shipped date is a row of its own.
TEST_F(RatesMerge, RowsAreMatchedByTheirWholeKey)
{
    ship("1", {{"FD_InterestRates", "Date_efrom,NoOf_Yrs,Int_Rate\n01/04/2020,1,5.5\n01/04/2020,5,6.7\n"}});
    takeIn();
    userSql("UPDATE FD_InterestRates SET Int_Rate = 6 WHERE NoOf_Yrs = 5");
    ship("2", {{"FD_InterestRates",
                "Date_efrom,NoOf_Yrs,Int_Rate\n01/04/2020,1,5.4\n01/04/2020,5,6.8\n01/04/2020,3,5.5\n"}});
    const RatesMergeResult r = takeIn();
    EXPECT_EQ(r.inserted, 1);
    EXPECT_EQ(r.replaced, 1);
    dao::Database db = openInstalled();
    dao::Recordset rs = db.openRecordset("SELECT NoOf_Yrs, Int_Rate FROM FD_InterestRates ORDER BY NoOf_Yrs",
                                         dao::RecordsetType::Snapshot);
    std::vector<std::pair<int, float>> got;
    for (; !rs.eof(); rs.moveNext())
        got.emplace_back(rs.value("NoOf_Yrs").toLong(), static_cast<float>(rs.value("Int_Rate").toDouble()));
    rs.close();
    db.close();
    EXPECT_EQ(got, (std::vector<std::pair<int, float>>{{1, 5.4f}, {3, 5.5f}, {5, 6.0f}}));
}

// An installation of an older version: a table the schema has since gained
// is made and filled; its other tables keep their rows.
TEST_F(RatesMerge, ATableNewToTheSchemaIsMade)
{
    ship("1", {{"SB_IntRates", kSbV1}});
    takeIn();
    {
        dao::Database db = openInstalled();
        db.deleteTableDef("KVPPremature");
        db.close();
    }
    userSql("UPDATE SB_IntRates SET Int_Rate = 4.6 WHERE Date_efrom = ?", {d("01/01/1999")});
    ship("2", {{"SB_IntRates", kSbV1},
               {"KVPPremature",
                "KVP_Date,KVP_StartMonth,KVP_EndMonth,KVP_AmountDeposited,KVP_AmountPayable\n"
                "18/11/2014,30,35,1000,1201\n"}});
    const RatesMergeResult r = takeIn();
    EXPECT_EQ(r.tablesCreated, std::vector<std::string>{"KVPPremature"});
    EXPECT_EQ(r.inserted, 1);
    dao::Database db = openInstalled();
    EXPECT_TRUE(dao::checkTable(db, *ratesTable("KVPPremature")).matches());
    dao::Recordset rs = db.openRecordset("SELECT KVP_AmountPayable FROM KVPPremature", dao::RecordsetType::Snapshot);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value("KVP_AmountPayable").toCurrency(), dao::Currency::fromWhole(1201));
    rs.close();
    db.close();
    EXPECT_EQ(sbRate("01/01/1999"), 4.6);
}

// A table of an older layout gains the fields described since; a row the
// user left as shipped takes the new values, an edited one keeps the user's.
TEST_F(RatesMerge, FieldsNewToATableAreAdded)
{
    const char* v1 = "Date_wef,RD_INTRATES\n01/04/2020,5.8\n01/04/2023,6.2\n";
    ship("1", {{"RDIntRates", v1}});
    takeIn();
    {
        // The table as an older version made it: two fields.
        dao::Database db = openInstalled();
        db.deleteTableDef("RDIntRates");
        dao::createTable(db, TableDesc{"RDIntRates",
                                       {dao::Fld("Date_wef", dao::DataType::Date),
                                        dao::Fld("RD_INTRATES", dao::DataType::Double)},
                                       {},
                                       {}});
        db.execute("INSERT INTO RDIntRates (Date_wef, RD_INTRATES) VALUES (?, 5.8)", 0, {d("01/04/2020")});
        db.execute("INSERT INTO RDIntRates (Date_wef, RD_INTRATES) VALUES (?, 6.3)", 0, {d("01/04/2023")});
        db.close();
    }
    ship("2", {{"RDIntRates",
                "Date_wef,RD_INTRATES,RD_AmountPayable\n01/04/2020,5.8,696.967\n01/04/2023,6.2,704.327\n"}});
    const RatesMergeResult r = takeIn();
    EXPECT_EQ(r.replaced, 1);
    EXPECT_EQ(r.keptUser, 1);
    ASSERT_FALSE(r.fieldsAdded.empty());
    EXPECT_EQ(r.fieldsAdded.front(), "RDIntRates.RD_NoOfYears");
    dao::Database db = openInstalled();
    dao::Recordset rs = db.openRecordset("SELECT RD_INTRATES, RD_AmountPayable FROM RDIntRates ORDER BY Date_wef",
                                         dao::RecordsetType::Snapshot);
    ASSERT_FALSE(rs.eof());
    EXPECT_DOUBLE_EQ(rs.value("RD_AmountPayable").toDouble(), 696.967);
    rs.moveNext();
    ASSERT_FALSE(rs.eof());
    EXPECT_DOUBLE_EQ(rs.value("RD_INTRATES").toDouble(), 6.3);
    EXPECT_TRUE(rs.value("RD_AmountPayable").isNull());
    rs.close();
    db.close();
}

// A take-in the file refuses half-way changes nothing, the record included:
// once the cause is gone, the next start-up takes the same rows in.
TEST_F(RatesMerge, ARefusedTakeInChangesNothing)
{
    ship("1", {{"SB_IntRates", kSbV1}});
    takeIn();
    userSql("DELETE FROM SB_IntRates WHERE Date_efrom <> ?", {d("01/04/1992")});
    // An index of the user's own that the new rows break.
    auto userIndex = [&](bool add) {
        dao::Database db = openInstalled();
        dao::TableDef def = db.tableDef("SB_IntRates");
        if (add)
            dao::appendIndexes(def, {dao::Idx("OneDatePerRate", "Int_Rate", false, true)});
        else
            def.deleteIndex("OneDatePerRate");
        db.close();
    };
    userIndex(true);
    ship("2", {{"SB_IntRates", "Date_efrom,Int_Rate\n01/04/1992,5.0\n01/04/2020,5.0\n"}});
    EXPECT_THROW(takeIn(), dao::Error);
    EXPECT_EQ(sbRate("01/04/1992"), 5.5);
    EXPECT_EQ(sbRate("01/04/2020"), std::nullopt);

    userIndex(false);
    takeIn();
    EXPECT_EQ(sbRate("01/04/1992"), 5.0);
    EXPECT_EQ(sbRate("01/04/2020"), 5.0);
}

TEST(RatesMergeKey, TheKeyOfEveryTable)
{
    const struct {
        const char* table;
        std::vector<std::string> key;
    } cases[] = {
        {"SB_IntRates", {"Date_efrom"}},
        {"FD_InterestRates", {"Date_efrom", "NoOf_Yrs"}},
        {"KVPPremature", {"KVP_Date", "KVP_StartMonth", "KVP_EndMonth"}},
        {"RD_RetAmtDeath", {"Date_EFROM", "Month"}},
        {"NSC_NoOfYear", {"NoOfYear"}},
        {"TDS_Rate", {"Date_EFrom"}},
        {"RD_Factor", {"Date_efrom", "AfterYear"}},
        {"TABLE_DBF", {"Plcy_Tbl"}},
    };
    for (const auto& c : cases) EXPECT_EQ(ratesMergeKey(*ratesTable(c.table)), c.key) << c.table;
}

// The program's open step at start-up: the first start makes the
// installation's file from the shipped one and opens it; a later start after
// a new version merges into it, the user's edit kept.
TEST_F(RatesMerge, TheProgramsStartUpMakesThenMerges)
{
    kd::data::filePasswords().provide(std::make_shared<kd::test::FakePasswords>([](FileKind kind) { return kind == FileKind::Rates ? std::string(kMergePw) : ""; }));
    gsRatesFile = installed();
    ship("1", {{"SB_IntRates", kSbV1}});
    ASSERT_FALSE(std::filesystem::exists(installed()));
    ComnConvZenw::OpenRatesDatabase();
    ASSERT_TRUE(gdbRates && gdbRates.isOpen());
    EXPECT_TRUE(std::filesystem::equivalent(gdbRates.name(), installed()));
    gdbRates.execute("UPDATE SB_IntRates SET Int_Rate = 4.6 WHERE Date_efrom = ?", 0, {d("01/01/1999")});
    gdbRates.close();
    gdbRates = dao::Database();

    ship("2", {{"SB_IntRates", kSbV2}});
    std::filesystem::permissions(installed(), std::filesystem::perms::owner_read);  // as a copy off a CD leaves it
    ComnConvZenw::OpenRatesDatabase();
    ASSERT_TRUE(gdbRates && gdbRates.isOpen());
    dao::Recordset rs = gdbRates.openRecordset("SELECT Date_efrom, Int_Rate FROM SB_IntRates ORDER BY Date_efrom",
                                               dao::RecordsetType::Snapshot);
    std::vector<std::pair<std::string, double>> got;
    for (; !rs.eof(); rs.moveNext()) got.emplace_back(rs.value("Date_efrom").toDate().toDmy(), rs.value("Int_Rate").toDouble());
    rs.close();
    gdbRates.close();
    gdbRates = dao::Database();
    gsRatesFile.clear();
    kd::data::filePasswords().clear();
    EXPECT_EQ(got, (std::vector<std::pair<std::string, double>>{{"01/04/1992", 5.0},
                                                                 {"01/01/1999", 4.6},
                                                                 {"01/03/2001", 3.6},
                                                                 {"01/12/2011", 4.0},
                                                                 {"01/04/2012", 4.0},
                                                                 {"01/04/2020", 4.0},
                                                                 {"01/10/2022", 4.0}}));
}

// An installation of a version that shipped commission only from 01/12/2011
// takes the earlier rows of this build's shipped file; the user's edit of a
// row and his own row of a newly shipped date stay.
TEST_F(RatesMerge, TheEarlierCommissionRowsReachAnOlderInstallation)
{
    const char* b = std::getenv("KD_BINARY_DIR");
    const std::string built = std::string(b ? b : ".") + "/bin/" + kShippedRatesName;
    ASSERT_TRUE(std::filesystem::exists(built)) << built;
    const std::string pw = KD_RATES_PASSWORD;
    const std::string src = root() + "/src-old";
    std::filesystem::create_directories(src);
    const std::map<std::string, std::string> old = {
        {"RDCommIncRates", "RD_DateWef,RD_CommRates,RD_IncenRates\n01/12/2011,4,0\n"},
        {"MIS_IncCommRates", "Date_efrom,Comm_Rate,Incentive_Rate\n01/12/2011,0.5,0\n"},
        {"PPFCommIncRates", "PPF_Datewef,PPF_CommRates,PPF_IncenRates\n01/12/2011,0,0\n"},
    };
    std::vector<std::string> files;
    for (const auto& [table, text] : old) {
        files.push_back(src + "/" + table + ".csv");
        std::ofstream(files.back(), std::ios::binary) << text;
    }
    buildRatesDatabase(shipped(), files, pw);
    takeInShippedRates(shipped(), installed(), pw);
    auto user = [&](const std::string& sql, const std::vector<dao::Variant>& params) {
        dao::OpenOptions o;
        o.password = pw;
        dao::Database db = dao::Engine::instance().defaultWorkspace().openDatabase(installed(), o);
        db.execute(sql, 0, params);
        db.close();
    };
    user("UPDATE MIS_IncCommRates SET Comm_Rate = 0.75 WHERE Date_efrom = ?", {d("01/12/2011")});
    user("INSERT INTO PPFCommIncRates (PPF_Datewef, PPF_CommRates, PPF_IncenRates) VALUES (?, 1.5, 0)",
         {d("01/04/1986")});

    std::filesystem::remove(shipped());
    std::filesystem::copy_file(built, shipped());
    const RatesMergeResult r = takeInShippedRates(shipped(), installed(), pw);
    EXPECT_GE(r.inserted, 5);

    dao::OpenOptions o;
    o.password = pw;
    dao::Database db = dao::Engine::instance().defaultWorkspace().openDatabase(installed(), o);
    auto rates = [&](const std::string& table, const std::string& dateField, const std::string& rateField) {
        std::vector<std::pair<std::string, double>> out;
        dao::Recordset rs = db.openRecordset("SELECT " + dateField + " AS d, " + rateField + " AS r FROM " + table +
                                                 " ORDER BY " + dateField,
                                             dao::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) out.emplace_back(rs.value("d").toDate().toDmy(), rs.value("r").toDouble());
        rs.close();
        return out;
    };
    using Rows = std::vector<std::pair<std::string, double>>;
    EXPECT_EQ(rates("RDCommIncRates", "RD_DateWef", "RD_CommRates"), (Rows{{"01/04/1972", 4}, {"01/12/2011", 4}}));
    EXPECT_EQ(rates("MIS_IncCommRates", "Date_efrom", "Comm_Rate"), (Rows{{"15/08/1987", 1}, {"01/12/2011", 0.75}}));
    EXPECT_EQ(rates("PPFCommIncRates", "PPF_Datewef", "PPF_CommRates"), (Rows{{"01/04/1986", 1.5}, {"01/12/2011", 0}}));
    EXPECT_EQ(rates("NSCCommIncRates", "NSC_DateWef", "NSC_CommRates"), (Rows{{"08/05/1989", 1}, {"01/12/2011", 0.5}}));
    db.close();
}

}  // namespace
}  // namespace kd::data::rates
