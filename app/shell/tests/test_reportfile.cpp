// The upkeep of an agency's report-definition file.
#include "shell_fixture.h"

#include <shell/agntserv.h>
#include <shell/forms.h>

#include <kd/data/databases.h>
#include <widgets/messages.h>
#include <kd/data/settings_file.h>

#include <QSettings>

#include <cstdlib>

namespace kd::test {
namespace {

TEST(ReportFile, VersionsCompareAsNumbers)
{
    struct Case {
        const char* a;
        const char* b;
        bool older;
    } cases[] = {{"3.0.82", "3.0.117", true}, {"3.0.9", "3.0.82", true},   {"3.0.117", "3.0.117", false},
                 {"3.1.0", "3.0.200", false}, {"2.9.9", "3.0.0", true},    {"3.0.82", "3.0.82", false},
                 {"10.0.0", "9.0.0", false},  {"3.0", "3.0.1", true}};
    for (const Case& c : cases) EXPECT_EQ(AgntServ::VersionOlder(c.a, c.b), c.older) << c.a << " < " << c.b;
}

class ReportUpkeep : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        gsReportFile = gsDataFolder + "/Report03.QDW";
        dao::Database db = ws().createDatabase(gsReportFile);
        db.execute("CREATE TABLE Reports (Rpt_ID INTEGER, Rpt_SubId INTEGER, Rpt_UserId INTEGER, "
                   "System_Created INTEGER)");
        db.execute("CREATE TABLE RptFields (Rpt_ID INTEGER, Rpt_SubId INTEGER, Rpt_UserId INTEGER, Sec_ID INTEGER, "
                   "SubRpt_ID INTEGER, Fld_SrNo INTEGER)");
        for (int sr : {1, 2, 3}) db.execute("INSERT INTO RptFields VALUES (10, 0, 0, 1, 5, ?)", 0, {sr});
        db.execute("INSERT INTO RptFields VALUES (10, 0, 0, 1, 6, 1)");  // another sub-report: kept
        db.execute("INSERT INTO RptFields VALUES (10, 0, 0, 1, 0, 1)");  // no sub-report: not touched
        db.execute("INSERT INTO RptFields VALUES (10, 0, 0, 1, 0, 2)");
        for (int id : {483, 487, 491, 500}) db.execute("INSERT INTO Reports VALUES (?, 0, 0, 1)", 0, {id});
        db.close();
    }
    void setVersion(const std::string& v)
    {
        dao::Database db = ws().openDatabase(gsReportFile);
        db.setProperty("VersionNo", v);
        db.close();
    }
    long rows(const std::string& sql)
    {
        dao::Database db = ws().openDatabase(gsReportFile);
        const long n = count(db, sql);
        db.close();
        return n;
    }
};

TEST_F(ReportUpkeep, OlderFileLosesObsoleteReportsAndRepeatedSubReportFields)
{
    setVersion("3.0.82");
    AgntServ::PurgeOldRptDefs(AgntServ::GetAgencyRptVersion());
    EXPECT_EQ(rows("Reports"), 1);  // only 500 is not obsolete
    AgntServ::DropDuplicateSubRptFields("3.0.82");
    EXPECT_EQ(rows("RptFields WHERE SubRpt_ID = 5"), 1);
    EXPECT_EQ(rows("RptFields WHERE SubRpt_ID = 5 AND Fld_SrNo = 3"), 1);  // the highest stays
    EXPECT_EQ(rows("RptFields WHERE SubRpt_ID = 6"), 1);
    EXPECT_EQ(rows("RptFields WHERE SubRpt_ID = 0"), 2);
}

TEST_F(ReportUpkeep, CurrentFileIsLeftAlone)
{
    setVersion("3.0.140");
    AgntServ::PurgeOldRptDefs(AgntServ::GetAgencyRptVersion());
    AgntServ::DropDuplicateSubRptFields("3.0.140");
    EXPECT_EQ(rows("Reports"), 4);
    EXPECT_EQ(rows("RptFields"), 6);
}

// A file the program never stamped is current, whatever the upkeep compares
// it with: nothing of it is purged or refreshed.
TEST_F(ReportUpkeep, FileWithoutAStampIsCurrent)
{
    EXPECT_EQ(AgntServ::ProgramRptVersion(), "3.0.140");
    EXPECT_EQ(AgntServ::GetAgencyRptVersion(), "3.0.140");
    setVersion("");
    EXPECT_EQ(AgntServ::GetAgencyRptVersion(), "3.0.140");
    AgntServ::PurgeOldRptDefs(AgntServ::GetAgencyRptVersion());
    EXPECT_EQ(rows("Reports"), 4);
}

// A later program ships reports an agency's file never had: they come in
// whole, and what the agency already has of a report is never touched.
TEST_F(ShellTest, ShippedReportsTheAgencyLacksAreCopiedInOnce)
{
    auto makeFile = [&](const std::string& path) {
        dao::Database db = ws().createDatabase(path);
        for (const char* t : {"Reports", "RptGroups", "RptSections", "RptFieldList", "RptFields"})
            db.execute(std::string("CREATE TABLE ") + t + " (Rpt_ID INTEGER, Rpt_SubId INTEGER, Rpt_UserId INTEGER, Tag TEXT)");
        db.execute("CREATE TABLE RptID (Rpt_ID INTEGER, Rpt_Name TEXT)");
        return db;
    };
    const std::string shippedFile = gsDataFolder + "/Dofrel.MDB";
    const std::string agencyFile = gsDataFolder + "/Report03.QDW";
    {
        dao::Database db = makeFile(shippedFile);
        for (const char* t : {"Reports", "RptGroups", "RptSections", "RptFieldList", "RptFields"}) {
            db.execute(std::string("INSERT INTO ") + t + " VALUES (100, 0, 0, 'shipped')");
            db.execute(std::string("INSERT INTO ") + t + " VALUES (200, 0, 0, 'new')");
            db.execute(std::string("INSERT INTO ") + t + " VALUES (200, 0, 1, 'new second layout')");
        }
        db.execute("INSERT INTO RptID VALUES (100, 'Old list')");
        db.execute("INSERT INTO RptID VALUES (200, 'New list')");
        db.close();
    }
    {
        dao::Database db = makeFile(agencyFile);
        for (const char* t : {"Reports", "RptGroups", "RptSections", "RptFieldList", "RptFields"}) {
            db.execute(std::string("INSERT INTO ") + t + " VALUES (100, 0, 0, 'agency changed')");
            db.execute(std::string("INSERT INTO ") + t + " VALUES (100, 0, 5, 'agency own')");
        }
        db.execute("INSERT INTO RptID VALUES (100, 'Old list')");
        db.close();
    }
    auto rowsOf = [&](const std::string& sql) {
        dao::Database db = ws().openDatabase(agencyFile);
        const long n = count(db, sql);
        db.close();
        return n;
    };
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        AgntServ::AddShippedRptDefs(shippedFile, agencyFile);
        for (const char* t : {"Reports", "RptGroups", "RptSections", "RptFieldList", "RptFields"}) {
            SCOPED_TRACE(t);
            EXPECT_EQ(rowsOf(std::string(t) + " WHERE Rpt_ID = 100"), 2);
            EXPECT_EQ(rowsOf(std::string(t) + " WHERE Rpt_ID = 100 AND Tag = 'shipped'"), 0);
            EXPECT_EQ(rowsOf(std::string(t) + " WHERE Rpt_ID = 200 AND Tag LIKE 'new%'"), 2);
        }
        EXPECT_EQ(rowsOf("RptID"), 2);
        EXPECT_EQ(rowsOf("RptID WHERE Rpt_ID = 200 AND Rpt_Name = 'New list'"), 1);
    }
}

// A shipped file whose field list has gained a column the agency's older
// file lacks: the shipped rows still come in, by the agency's own columns.
TEST_F(ShellTest, ShippedReportsComeIntoAnOlderLayoutByItsOwnColumns)
{
    const std::string shippedFile = gsDataFolder + "/Dofrel.MDB";
    const std::string agencyFile = gsDataFolder + "/Report03.QDW";
    for (const std::string& path : {shippedFile, agencyFile}) {
        dao::Database db = ws().createDatabase(path);
        const bool shipped = path == shippedFile;
        for (const char* t : {"Reports", "RptGroups", "RptSections", "RptFieldList", "RptFields"}) {
            const bool gained = shipped && std::string(t) == "RptFieldList";
            db.execute(std::string("CREATE TABLE ") + t + " (Rpt_ID INTEGER, Rpt_SubId INTEGER, Rpt_UserId INTEGER, " +
                       (gained ? "Fld_Id INTEGER, " : "") + "Tag TEXT)");
            if (shipped)
                db.execute(std::string("INSERT INTO ") + t + " (Rpt_ID, Rpt_SubId, Rpt_UserId, Tag) VALUES (300, 0, 0, 'new')");
        }
        db.execute("CREATE TABLE RptID (Rpt_ID INTEGER, Rpt_Name TEXT)");
        if (shipped) db.execute("INSERT INTO RptID VALUES (300, 'Labels')");
        db.close();
    }
    AgntServ::AddShippedRptDefs(shippedFile, agencyFile);
    dao::Database db = ws().openDatabase(agencyFile);
    for (const char* t : {"Reports", "RptGroups", "RptSections", "RptFieldList", "RptFields"}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(count(db, std::string(t) + " WHERE Rpt_ID = 300 AND Tag = 'new'"), 1);
    }
    EXPECT_FALSE(db.tableDef("RptFieldList").hasField("Fld_Id"));
    db.close();
}

// The report definitions the build makes (Dofrel.MDB), as the program and
// an agency's copy of them hold them. The agency's file also has a user's own
// copy of the cheque clearance bill 1170 (user 5) and the shipped layout of
// 1174 changed by the user in place.
class BuiltReportFile : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        if (!std::string(KD_DOFREL_PASSWORD).empty()) {
            QSettings ini(QString::fromStdString(data::installationSettingsFile(prog)), QSettings::IniFormat);
            ini.setValue("Passwords/Report", KD_DOFREL_PASSWORD);
            ini.sync();
            LoadInstallationSettings(QString::fromStdString(prog));
        }
        const char* bin = std::getenv("KD_BINARY_DIR");
        const std::string built = std::string(bin ? bin : ".") + "/bin/Dofrel.MDB";
        ASSERT_TRUE(exists(built)) << built;
        std::filesystem::copy_file(built, gsDofrelFile, std::filesystem::copy_options::overwrite_existing);
        gsReportFile = dataFile("Report03.QDW");
        std::filesystem::copy_file(built, gsReportFile);
        dao::Database db = open(gsReportFile);
        for (const char* t : kTables) {
            if (std::string(t) == "RptFieldList") continue;  // one list for every user (user 0)
            std::string cols, picks;
            for (const dao::Field& f : db.tableDef(t).fields()) {
                const std::string n = f.name();
                cols += (cols.empty() ? "" : ", ") + dao::bracketName(n);
                std::string pick = dao::bracketName(n);
                if (n == "Rpt_UserID") pick = "5";
                if (n == "Rpt_Name") pick = "'My cheque bill'";
                if (n == "Rpt_Short") pick = "'MYBILL'";
                if (n == "System_Created") pick = "False";
                picks += (picks.empty() ? "" : ", ") + pick;
            }
            db.execute(std::string("INSERT INTO ") + t + " (" + cols + ") SELECT " + picks + " FROM " + t +
                       " WHERE Rpt_ID = 1170 AND Rpt_UserID = 1");
        }
        db.execute("UPDATE Reports SET System_Created = False, Rpt_Name = 'Bill (my accounts)' WHERE Rpt_ID = 1174");
        db.execute("DELETE FROM RptFields WHERE Rpt_ID = 1174 AND Fld_SrNo = (SELECT Max(Fld_SrNo) FROM RptFields "
                   "WHERE Rpt_ID = 1174)");
        db.close();
    }
    dao::Database open(const std::string& path)
    {
        dao::OpenOptions o;
        o.password = data::databasePassword(data::FileKind::Report);
        return ws().openDatabase(path, o);
    }
    long rows(const std::string& sql)
    {
        dao::Database db = open(gsReportFile);
        const long n = count(db, sql);
        db.close();
        return n;
    }
    std::string nameOf(long id, long user)
    {
        dao::Database db = open(gsReportFile);
        dao::Recordset rs = db.openRecordset("SELECT Rpt_Name FROM Reports WHERE Rpt_ID = ? AND Rpt_UserID = ?",
                                             dao::RecordsetType::Snapshot, dao::opt::None, {id, user});
        const std::string n = rs.eof() ? std::string("<none>") : rs.value("Rpt_Name").toString();
        rs.close();
        db.close();
        return n;
    }
    // The rows of one definition in every table, in the order of kTables.
    std::vector<long> rowsOf(long id, long user)
    {
        std::vector<long> n;
        for (const char* t : kTables)
            n.push_back(rows(std::string(t) + " WHERE Rpt_ID = " + std::to_string(id) + " AND Rpt_UserID = " +
                             std::to_string(user)));
        return n;
    }
    static constexpr const char* kTables[] = {"Reports", "RptGroups", "RptSections", "RptFieldList", "RptFields"};
    // Reports, groups, sections, field list (kept as user 0's) and fields of
    // the shipped 1170, and of a user's whole copy of it.
    const std::vector<long> kShipped1170{1, 1, 6, 0, 47};
    static constexpr long kFieldList1170 = 20;
};

TEST_F(BuiltReportFile, BuildStampsTheProgramsVersion)
{
    EXPECT_EQ(AgntServ::GetShippedRptVersion(), "3.0.140");
    EXPECT_EQ(AgntServ::GetAgencyRptVersion(), "3.0.140");  // the agency's copy of it
}

// Opening an agency whose file is a copy of the shipped one keeps what the
// users made of the two refreshed reports.
TEST_F(BuiltReportFile, OpeningKeepsTheUsersOwnReports)
{
    const long before = rows("RptFields");
    AgntServ::UpkeepReportFile();
    EXPECT_EQ(rowsOf(1170, 5), kShipped1170);
    EXPECT_EQ(nameOf(1170, 5), "My cheque bill");
    EXPECT_EQ(nameOf(1174, 1), "Bill (my accounts)");
    EXPECT_EQ(rows("RptFields"), before);
}

// A file from before charts gets the chart tables and the shipped charts at
// the opening; a chart the agency has (changed by its users) is kept.
TEST_F(BuiltReportFile, OpeningBringsTheChartTablesAndTheShippedCharts)
{
    const char* tables[] = {"Charts", "ChrtAxes", "ChrtElementsBkgrnd", "ChrtElementsFont", "ChrtSeries", "ChrtElements"};
    {
        dao::Database db = open(gsReportFile);
        for (const char* t : tables) db.execute(std::string("DROP TABLE ") + t);
        db.close();
    }
    AgntServ::UpkeepReportFile();
    EXPECT_EQ(rows("Charts WHERE Chrt_ID = 9002 AND Chrt_User_ID = 0"), 1);
    EXPECT_EQ(rows("ChrtSeries WHERE Chrt_ID = 9002"), 2);
    EXPECT_EQ(rows("ChrtElementsBkgrnd WHERE Chrt_ID = 9002"), 3);
    EXPECT_EQ(rows("ChrtElements"), 15);

    {
        dao::Database db = open(gsReportFile);
        db.execute("UPDATE Charts SET Chrt_Name = 'My deposits', Usr_Modified = True WHERE Chrt_ID = 9002");
        db.execute("DELETE FROM ChrtSeries WHERE Chrt_ID = 9002 AND Chrt_Series_No = 2");
        db.close();
    }
    AgntServ::UpkeepReportFile();
    EXPECT_EQ(rows("Charts WHERE Chrt_ID = 9002 AND Chrt_Name = 'My deposits'"), 1);
    EXPECT_EQ(rows("Charts WHERE Chrt_ID = 9002"), 1);
    EXPECT_EQ(rows("ChrtSeries WHERE Chrt_ID = 9002"), 1) << "the agency's chart is left as its users made it";
    EXPECT_EQ(rows("ChrtElements"), 15);
}

// The TDS statement came after 3.0.117: an agency file of that version gets
// the shipped layout whether it had an older one or none at all; a current
// file's copy is left as it is.
TEST_F(BuiltReportFile, OlderFilesGetTheShippedTdsStatement)
{
    struct Case {
        const char* version;
        bool hadNone;  // else an older layout of its own, shipped
        std::vector<long> want;
        const char* name;
        long fieldList;
    };
    const std::vector<long> shipped1265{1, 0, 5, 0, 31};
    const Case cases[] = {
        {"3.0.117", false, shipped1265, "TDS Details", 15},
        {"3.0.117", true, shipped1265, "TDS Details", 15},
        {"3.0.118", false, {1, 0, 5, 0, 5}, "TDS (old)", 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version) + (c.hadNone ? " none" : " older"));
        {
            dao::Database db = open(gsReportFile);
            if (c.hadNone) {
                for (const char* t : {"Reports", "RptGroups", "RptSections", "RptFieldList", "RptFields", "RptID"})
                    db.execute(std::string("DELETE FROM ") + t + " WHERE Rpt_ID = 1265");
            } else {
                db.execute("UPDATE Reports SET Rpt_Name = 'TDS (old)' WHERE Rpt_ID = 1265");
                db.execute("DELETE FROM RptFields WHERE Rpt_ID = 1265 AND Sec_ID <> 1");
            }
            db.setProperty("VersionNo", std::string(c.version));
            db.close();
        }
        AgntServ::UpkeepReportFile();
        EXPECT_EQ(rowsOf(1265, 1), c.want);
        EXPECT_EQ(nameOf(1265, 1), c.name);
        EXPECT_EQ(rows("RptFieldList WHERE Rpt_ID = 1265"), c.fieldList);
        EXPECT_EQ(rows("RptID WHERE Rpt_ID = 1265"), 1);
        // the users' own bills stay through every refresh
        EXPECT_EQ(nameOf(1170, 5), "My cheque bill");
    }
}

// An older file stored the MIS withdrawal form under 1360: it keeps it
// under 1362, and the TD / MIS commission bill comes in under 1360.
TEST_F(BuiltReportFile, OlderFilesMoveTheMisWithdrawalFormTo1362)
{
    {
        dao::Database db = open(gsReportFile);
        for (const char* t : {"Reports", "RptGroups", "RptSections", "RptFieldList", "RptFields", "RptID"}) {
            db.execute(std::string("DELETE FROM ") + t + " WHERE Rpt_ID = 1360");
            db.execute(std::string("UPDATE ") + t + " SET Rpt_ID = 1360 WHERE Rpt_ID = 1362");
        }
        db.setProperty("VersionNo", std::string("3.0.118"));
        db.close();
    }
    const long misFields = rows("RptFields WHERE Rpt_ID = 1360");
    AgntServ::UpkeepReportFile();
    EXPECT_EQ(nameOf(1362, 1), "MIS Interest Withdrawal Form");
    EXPECT_EQ(rows("RptFields WHERE Rpt_ID = 1362"), misFields);
    EXPECT_EQ(nameOf(1360, 1), "TD / MIS Commission Bill (Cash)");
    EXPECT_EQ(rows("RptID WHERE Rpt_ID = 1362"), 1);
}

// A file older than the refresh: the shipped layouts come back as shipped,
// the users' own stay as they are.
TEST_F(BuiltReportFile, RefreshReplacesOnlyTheShippedLayouts)
{
    {
        dao::Database db = open(gsReportFile);
        db.execute("UPDATE Reports SET Rpt_Name = 'Old bill' WHERE Rpt_ID = 1170 AND Rpt_UserID = 1");
        db.execute("DELETE FROM RptSections WHERE Rpt_ID = 1170 AND Rpt_UserID = 1 AND Sec_ID = 1");
        db.close();
    }
    const std::vector<long> changed1174 = rowsOf(1174, 1);
    for (long id : {1170, 1174})
        AgntServ::RefreshRptDef("3.0.82", "3.0.50", gsDofrelFile, gsReportFile, id, true);
    EXPECT_EQ(nameOf(1170, 1), "RD Monthly Cheque Clearance Bill");
    EXPECT_EQ(rowsOf(1170, 1), kShipped1170);
    EXPECT_EQ(rowsOf(1170, 5), kShipped1170);
    EXPECT_EQ(nameOf(1170, 5), "My cheque bill");
    EXPECT_EQ(nameOf(1174, 1), "Bill (my accounts)");
    EXPECT_EQ(rowsOf(1174, 1), changed1174);
    EXPECT_EQ(rows("RptFieldList WHERE Rpt_ID = 1170"), kFieldList1170);
}

// A refresh that fails on its way changes nothing: the agency's field table
// has a column the shipped one lacks, so copying its rows back fails.
TEST_F(BuiltReportFile, FailedRefreshLeavesTheFileAsItWas)
{
    {
        dao::Database db = open(gsReportFile);
        db.execute("UPDATE Reports SET Rpt_Name = 'Old bill' WHERE Rpt_ID = 1170 AND Rpt_UserID = 1");
        db.execute("ALTER TABLE RptFields ADD COLUMN Later_Col INTEGER");
        db.close();
    }
    EXPECT_ANY_THROW(AgntServ::RefreshRptDef("3.0.82", "3.0.50", gsDofrelFile, gsReportFile, 1170, true));
    EXPECT_EQ(nameOf(1170, 1), "Old bill");
    EXPECT_EQ(rowsOf(1170, 1), kShipped1170);
    EXPECT_EQ(rowsOf(1170, 5), kShipped1170);
}

}  // namespace
}  // namespace kd::test

namespace kd::test {
namespace {

// Reports > Delete Report From List on an open group: the deletion form when
// the agency has reports of its own, the message in every other case, and
// the same agency open again afterwards.
TEST_F(ShellTest, DeleteReportFromListSaysWhenThereIsNothingToDelete)
{
    makeGroup(3, "Group");
    const std::string reportFile = dataFile("Report03.QDW");
    struct Case {
        const char* what;
        int userReports;    // rows of the agency's own; -1: its report file is gone
        bool formExpected;  // the deletion form opens (and reopens the agency itself)
    } cases[] = {
        {"only the shipped definitions", 0, false},
        {"no report file", -1, false},
        {"a report of the agency's own", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        widgets::ScriptedAnswers sa;
        gnSelAgntSno = 3;
        AgntServ::OpenAgency(3);
        ASSERT_TRUE(gbAgencyOpen);
        ASSERT_EQ(gsReportFile, reportFile);
        {
            dao::Database db = ws().openDatabase(reportFile);
            db.execute("DELETE FROM Reports");
            db.execute("INSERT INTO Reports VALUES (100, 0, 0, 1)");  // shipped
            for (int i = 0; i < c.userReports; ++i) db.execute("INSERT INTO Reports VALUES (?, 0, 0, 0)", 0, {900 + i});
            db.close();
        }
        if (c.userReports < 0) std::filesystem::remove(reportFile);
        std::vector<dao::Variant> formArgs;
        shell::registerForm("frmRepoDetete", [&](const shell::FormCall& call) { formArgs = call.args; });
        sa.clear();

        AgntServ::DeleteUserReports();
        shell::unregisterForm("frmRepoDetete");

        if (c.formExpected) {
            ASSERT_EQ(formArgs.size(), 2u);
            EXPECT_EQ(formArgs[0].toString(), "03");
            EXPECT_EQ(formArgs[1].toLong(), 3);
            EXPECT_EQ(sa.count(), 0u);
            EXPECT_FALSE(gbAgencyOpen);  // the form has the file to itself
        } else {
            EXPECT_TRUE(formArgs.empty());
            ASSERT_EQ(sa.count(), 1u);
            EXPECT_EQ(sa.last().text, "There is no any user created / modified report");
            EXPECT_EQ(sa.last().title, "KALVO DUNET");
            EXPECT_TRUE(gbAgencyOpen);
            EXPECT_EQ(gnSelAgntSno, 3);
            EXPECT_EQ(gsAgntNo, "03");
            EXPECT_TRUE(exists(reportFile));
        }
        AgntServ::CloseAgency();
    }
}

// The deletion form opens the report file exclusively itself, so the
// services let it go first; the form's closing opens the agency again from
// the two numbers it was given.
TEST_F(ShellTest, TheDeletionFormGetsTheReportFileToItselfAndReopensTheAgency)
{
    makeGroup(3, "Group");
    const std::string reportFile = dataFile("Report03.QDW");
    gnSelAgntSno = 3;
    AgntServ::OpenAgency(3);
    ASSERT_TRUE(gbAgencyOpen);
    {
        dao::Database db = ws().openDatabase(reportFile);
        db.execute("DELETE FROM Reports");
        db.execute("INSERT INTO Reports VALUES (900, 0, 0, 0)");
        db.close();
    }
    widgets::ScriptedAnswers sa;
    bool exclusive = false;
    std::vector<dao::Variant> formArgs;
    shell::registerForm("frmRepoDetete", [&](const shell::FormCall& call) {
        formArgs = call.args;
        dao::OpenOptions o;
        o.exclusive = true;
        o.password = data::databasePassword(data::FileKind::Report);
        try {
            dao::Database db = ws().openDatabase(reportFile, o);
            exclusive = true;
            db.close();
        } catch (const dao::Error&) {
        }
    });
    AgntServ::DeleteUserReports();
    shell::unregisterForm("frmRepoDetete");
    EXPECT_TRUE(exclusive);
    EXPECT_FALSE(gbAgencyOpen);
    ASSERT_EQ(formArgs.size(), 2u);

    AgntServ::ReopenAgency(std::stoi(formArgs[0].toString()), static_cast<int>(formArgs[1].toLong()));
    EXPECT_TRUE(gbAgencyOpen);
    EXPECT_EQ(gnSelAgntSno, 3);
    EXPECT_EQ(gsAgntNo, "03");
    EXPECT_EQ(sa.count(), 0u);
    AgntServ::CloseAgency();
}

}  // namespace
}  // namespace kd::test
