// The default list: which years an account is in default, and the list's
// own file with its rows.

#include "ppf_fixture.h"

#include <ppf/default_list.h>

#include <kd/data/agency_tables.h>
#include <kd/data/db_helpers.h>
#include <kd/data/row_reads.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kd::schemes::ppf {
namespace {

using testing::PPFFiles;

// The range runs from first up to but not including end: 2004 to 2009 judges 2004 - 2005 through
// 2008 - 2009. The expected numbers are the calendar years in which the defaulting years begin.
struct DefaultYearsCase {
    const char* what;
    std::vector<DefaultListYear> years;
    int first, end;
    std::vector<int> expected;
};

// Builds the year from 1 April to 31 March of the next calendar year. The parsed amount is
// dereferenced without a check, so the deposit text must be a valid amount.
DefaultListYear yr(int begin, const char* deposit, bool forced = false)
{
    return {dao::Date::fromYmd(begin, 4, 1), dao::Date::fromYmd(begin + 1, 3, 31), *dao::Currency::parse(deposit),
            forced};
}

// The cases put the minimum at 100 for 2001 - 2002 and at 500 from 2002 - 2003. Years after the
// last row count as in default, so a ledger ending with 2005 - 2006 gives 2006, 2007 and 2008.
// Nothing is reported for years before the first row, for an account without rows, or for one
// whose rows are all forced.
TEST(PPFDefaultYears, ByTheYearsMinimumAndTheLedgersEnd)
{
    const std::vector<DefaultYearsCase> cases = {
        {"99 in 2001 - 2002", {yr(2000, "500"), yr(2001, "99"), yr(2002, "500")}, 2001, 2002, {2001}},
        {"100 in 2001 - 2002", {yr(2000, "500"), yr(2001, "100"), yr(2002, "500")}, 2001, 2002, {}},
        {"499 in 2002 - 2003 is below the new minimum", {yr(2002, "499"), yr(2003, "500")}, 2002, 2003, {2002}},
        {"500 in 2002 - 2003", {yr(2002, "500"), yr(2003, "500")}, 2002, 2003, {}},
        {"ledger stops at 2005 - 2006", {yr(2004, "500"), yr(2005, "500")}, 2004, 2009, {2006, 2007, 2008}},
        {"short last year, then no rows", {yr(2004, "500"), yr(2005, "0")}, 2005, 2008, {2005, 2006, 2007}},
        {"every row forced", {yr(2004, "0", true), yr(2005, "0", true)}, 2004, 2009, {}},
        {"a forced short year is no reason", {yr(2004, "0", true), yr(2005, "500"), yr(2006, "500")}, 2004, 2007, {}},
        {"one forced row still ends the ledger", {yr(2004, "500"), yr(2005, "500", true)}, 2005, 2008, {2006, 2007}},
        {"same first and end year", {yr(2004, "0")}, 2004, 2004, {}},
        {"years before the ledger are judged by nothing", {yr(2010, "500")}, 2007, 2011, {}},
        {"no rows", {}, 2004, 2009, {}},
    };
    for (const DefaultYearsCase& c : cases)
        EXPECT_EQ(PPFDefaultYears(c.years, c.first, c.end), c.expected) << c.what;
}

// Fills the holder, account and year tables for MakePPFDefaultList and PPFDefaultRun. The list
// itself is a separate database file, which the tests open by its path.
class PPFDefaultListFile : public PPFFiles {
protected:
    void SetUp() override
    {
        PPFFiles::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the table would be created in a database that may not be open.
        if (HasFatalFailure()) return;
        // The holders, as the scheme file sees them linked from the agency file.
        kd::data::createDescribedTable(kd::gdbPos, kd::data::agencyTable("INDIVIDUAL"));
    }
    static void holder(int sno, int family, const std::string& name, const std::string& add1)
    {
        kd::gdbPos.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Fmly_Sno, Indv_Name, Indv_Add1, Indv_Add2, Indv_Add3, "
                           "Indv_Add4) VALUES (?, ?, ?, ?, 'Civil Lines', 'Agra', '282001')",
                           dao::opt::FailOnError, {sno, family, name, add1});
    }
    static void account(int id, int agent, int holderSno, int status, const std::string& acntNo,
                        const std::string& folio, const std::string& open)
    {
        kd::gdbPos.execute("INSERT INTO PPF_Main (PPF_Idno, Agnt_Sno, Indv_Idno, Acnt_Status, Acnt_No, Ldgr_FoNo, "
                           "Open_Date) VALUES (?, ?, ?, ?, ?, ?, ?)",
                           dao::opt::FailOnError, {id, agent, holderSno, status, acntNo, folio, dmy(open)});
    }
    // Takes the calendar year in which the financial year begins and derives both dates from it:
    // 2001 becomes 1 April 2001 to 31 March 2002.
    static void year(int id, int begin, const std::string& deposit, bool forced = false)
    {
        kd::gdbPos.execute("INSERT INTO PPF_FinYr (PPF_Idno, FinYearB, FinYearE, Depo_Amt, Is_ForzenCB) "
                           "VALUES (?, ?, ?, ?, ?)",
                           dao::opt::FailOnError,
                           {id, dao::Date::fromYmd(begin, 4, 1), dao::Date::fromYmd(begin + 1, 3, 31), rs(deposit),
                            forced});
    }
    // "id/FinYearB" of every listed row, in that order.
    static std::vector<std::string> listed(const std::string& path)
    {
        // The file is opened in a workspace of its own, apart from the one the fixture's databases
        // use, and closed again before returning so that the list's owner can delete it.
        dao::Workspace ws = dao::Engine::instance().createWorkspace();
        dao::Database db = ws.openDatabase(path);
        std::vector<std::string> out;
        dao::Recordset r = db.openRecordset("SELECT PPF_Idno, FinYearB FROM PPF_DFLT ORDER BY PPF_Idno, FinYearB",
                                            dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        // FinYearB is a plain year number in the list, read with toLong, whereas PPF_FinYr holds a
        // date under the same name. A row reads like "1/2001".
        for (; !r.eof(); r.moveNext())
            out.push_back(std::to_string(r.value("PPF_Idno").toLong()) + "/" +
                          std::to_string(r.value("FinYearB").toLong()));
        r.close();
        db.close();
        return out;
    }
    // Accounts of agencies 1 and 2 over 2001 - 2002 to 2003 - 2004.
    static void twoAgencies()
    {
        holder(7, 3, "Asha Verma", "12 Mall Road");
        holder(8, 4, "Vikram Rao", "4 Park Street");
        account(1, 1, 7, 1, "PPF/101", "F-1", "10/04/2001");  // 99 in 2001, 499 in 2002
        year(1, 2001, "99");
        year(1, 2002, "499");
        year(1, 2003, "500");
        account(2, 2, 8, 1, "PPF/102", "F-2", "12/05/2001");  // another agency; ledger ends 2002 - 2003
        year(2, 2001, "100");
        year(2, 2002, "500");
        // Gives accounts 10, 13 and 16. Their deposit of 0 would put them in default if their
        // status were 1.
        for (int status : {0, 3, 6}) {  // short everywhere, but not Normal
            account(10 + status, 1, 7, status, "PPF/2" + std::to_string(status), "", "01/04/2001");
            year(10 + status, 2001, "0");
        }
        // Has no row for 2003 - 2004 either, yet stays off the list, because an account whose rows
        // are all forced is not judged.
        account(20, 1, 7, 1, "PPF/120", "", "01/04/2001");  // short years all forced
        year(20, 2001, "0", true);
        year(20, 2002, "0", true);
    }
};

// Without group mode the agency number does not narrow the list: rules for agency 1 still bring in
// account 2, which belongs to agency 2.
TEST_F(PPFDefaultListFile, ListsNormalAccountsPerYearInDefault)
{
    twoAgencies();
    const PPFDefaultList list = MakePPFDefaultList(2001, 2004, AgencyRules{1, false});
    EXPECT_EQ(listed(list.path()), (std::vector<std::string>{"1/2001", "1/2002", "2/2003"}));
}

TEST_F(PPFDefaultListFile, GroupModeListsOnlyTheAgencysOwnAccounts)
{
    twoAgencies();
    // The unnamed list lives until the end of the full expression, so its file is still there
    // while listed() reads it.
    EXPECT_EQ(listed(MakePPFDefaultList(2001, 2004, AgencyRules{1, true}).path()),
              (std::vector<std::string>{"1/2001", "1/2002"}));
    EXPECT_EQ(listed(MakePPFDefaultList(2001, 2004, AgencyRules{2, true}).path()),
              (std::vector<std::string>{"2/2003"}));
}

TEST_F(PPFDefaultListFile, RowCarriesTheAccountAndHolderAndNoAmount)
{
    twoAgencies();
    // One year is enough here. In 2002 - 2003 account 1 paid 499 and account 2 paid 500, so
    // exactly one row is expected and the end of the table is checked after it.
    const PPFDefaultList list = MakePPFDefaultList(2002, 2003, AgencyRules{1, false});
    dao::Workspace ws = dao::Engine::instance().createWorkspace();
    dao::Database db = ws.openDatabase(list.path());
    // The file is compared with the declared table layout before any field is read, so a wrong
    // column shows up as a listed difference.
    const dao::TableCheck layout = dao::checkTable(db, PPFDefaultTable());
    EXPECT_TRUE(layout.matches()) << ::testing::PrintToString(layout.differences);
    EXPECT_EQ(db.tableDef("PPF_DFLT").indexes().size(), 0u);
    dao::Recordset r = db.openRecordset("PPF_DFLT", dao::RecordsetType::Table);
    ASSERT_FALSE(r.eof());
    EXPECT_EQ(r.value("PPF_Idno").toLong(), 1);
    EXPECT_EQ(r.value("ACNO").toString(), "PPF/101");
    EXPECT_EQ(r.value("LEDGFOLIO").toString(), "F-1");
    EXPECT_EQ(r.value("FinYearB").toLong(), 2002);
    EXPECT_TRUE(r.value("DefaultAmt").isNull());
    EXPECT_EQ(r.value("Fmly_Sno").toLong(), 3);
    EXPECT_EQ(r.value("Indv_Sno").toLong(), 7);
    EXPECT_EQ(r.value("StartDate").toDate(), dao::Date::fromYmd(2001, 4, 10));
    EXPECT_EQ(r.value("Indv_Name").toString(), "Asha Verma");
    EXPECT_EQ(r.value("Indv_Add1").toString(), "12 Mall Road");
    EXPECT_EQ(r.value("Indv_Add2").toString(), "Civil Lines");
    EXPECT_EQ(r.value("Indv_Add3").toString(), "Agra");
    EXPECT_EQ(r.value("Indv_Add4").toString(), "282001");
    r.moveNext();
    EXPECT_TRUE(r.eof());
    r.close();
    db.close();
}

TEST_F(PPFDefaultListFile, HolderWithoutAddressLinesIsListedWithThemBlank)
{
    // The four address fields are left out of the insert and are therefore Null in the holder's
    // row. The account must still be listed, since a missing address is no reason to drop it.
    kd::gdbPos.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Fmly_Sno, Indv_Name) VALUES (9, 5, 'Meena Das')",
                       dao::opt::FailOnError);
    account(3, 1, 9, 1, "PPF/103", "F-3", "02/04/2001");
    year(3, 2001, "50");
    const PPFDefaultList list = MakePPFDefaultList(2001, 2002, AgencyRules{1, false});
    dao::Workspace ws = dao::Engine::instance().createWorkspace();
    dao::Database db = ws.openDatabase(list.path());
    dao::Recordset r = db.openRecordset("PPF_DFLT", dao::RecordsetType::Table);
    ASSERT_FALSE(r.eof());
    EXPECT_EQ(r.value("Indv_Name").toString(), "Meena Das");
    for (const char* line : {"Indv_Add1", "Indv_Add2", "Indv_Add3", "Indv_Add4"})
        EXPECT_EQ(kd::data::textOf(r.value(line)), "") << line;
    r.moveNext();
    EXPECT_TRUE(r.eof());
    r.close();
    db.close();
}

TEST_F(PPFDefaultListFile, EmptyRangeGivesAnEmptyTable)
{
    twoAgencies();
    // First and end are equal, so no year is judged. The file and its table must exist all the
    // same, or a reader would fail on opening them.
    const PPFDefaultList list = MakePPFDefaultList(2002, 2002, AgencyRules{1, false});
    EXPECT_TRUE(std::filesystem::exists(list.path()));
    EXPECT_TRUE(listed(list.path()).empty());
}

TEST_F(PPFDefaultListFile, FileGoesWithTheList)
{
    twoAgencies();
    // Kept outside the block because the path is needed after both list objects are gone.
    std::string path;
    {
        PPFDefaultList list = MakePPFDefaultList(2001, 2004, AgencyRules{1, false});
        path = list.path();
        EXPECT_TRUE(std::filesystem::exists(path));
        // Handed on, the file stays until its last holder is done.
        PPFDefaultList reader = std::move(list);
        // After the move the old object has no path, which leaves one owner to delete the file. If
        // both kept it, the first to go would take the file away from the other.
        EXPECT_TRUE(list.path().empty());
        EXPECT_EQ(listed(reader.path()).size(), 3u);
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(PPFDefaultListFile, RunReadsItsListAndTakesEachFileAwayWhenDone)
{
    twoAgencies();
    const auto rows = [](dao::Database& db) {
        return data::longOf(data::firstValue(db, "SELECT COUNT(*) FROM PPF_DFLT"));
    };
    // A run begins without a list, and its path is empty until rebuild is called.
    PPFDefaultRun run;
    EXPECT_EQ(run.path(), "");
    run.rebuild(2001, 2004);
    // Copied, because the next rebuild gives the run another path and the old one is needed to see
    // that its file has gone.
    const std::string first = run.path();
    ASSERT_TRUE(std::filesystem::exists(first));
    EXPECT_EQ(rows(run.db()), 3);
    // Built again for other years: a new file, the old one gone.
    run.rebuild(2002, 2003);
    // The new file must have another name, and the old one must be gone by the time rebuild
    // returns. For 2002 alone the new list has one row, account 1.
    EXPECT_NE(run.path(), first);
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_EQ(rows(run.db()), 1);
    const std::string second = run.path();
    // Closing shuts the database as well as deleting the file, and the path goes back to empty as
    // before the first rebuild.
    run.close();
    EXPECT_EQ(run.path(), "");
    EXPECT_FALSE(run.db().isOpen());
    EXPECT_FALSE(std::filesystem::exists(second));
}

TEST_F(PPFDefaultListFile, BuildsInsideTheCallersTransactionWithoutJoiningIt)
{
    twoAgencies();
    dao::Workspace ws = dao::Engine::instance().defaultWorkspace();
    // The list is built while the caller's transaction is open on the scheme database. Its rows
    // are in a separate file outside that transaction, so the rollback must leave all three in
    // place.
    ws.beginTrans({kd::gdbPos});
    const PPFDefaultList list = MakePPFDefaultList(2001, 2004, AgencyRules{1, false});
    ws.rollback();
    EXPECT_EQ(listed(list.path()).size(), 3u);
}

}  // namespace
}  // namespace kd::schemes::ppf
