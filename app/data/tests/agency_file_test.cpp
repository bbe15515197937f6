// A new agency group's file set: tables, placeholder rows, users, links,
// the report-definition copy, the scheme file, failures and deletion.

#include "creation_fixture.h"
#include "service_doubles.h"

#include <kd/data/agency_file.h>
#include <kd/data/agency_tables.h>
#include <kd/data/db_helpers.h>
#include <kd/data/indexes.h>
#include <kd/data/schema.h>
#include <kd/data/sysadmn.h>
#include <kd/data/tables.h>
#include <kd/data/upgrade_helpers.h>

#include <dao/error.h>

#include <fstream>
#include <iterator>

namespace kd::data::testing {
namespace {

namespace fs = std::filesystem;

// Creates the file set of an agency group in the data folder and checks what is on disk and inside
// the files afterwards, including after failures and deletion. SetUp first lays down what creation
// draws on: the common file, a rates database holding the linked table, and the report template.
// CreateAgencyFiles leaves the scheme file open in gdbPos but the agency file closed, so tests
// read the first through the global and reopen the second with openAgency(). Password, step and
// holiday hooks are shared beyond a single test, so whatever is provided needs clearing again.
class AgencyFileTest : public CreationTest {
protected:
    void SetUp() override {
        CreationTest::SetUp();
        // Creation needs the common file on disk, not this handle, so it is closed at once.
        makeCommon().close();
        // The rates database with the table the agency file links.
        dao::Database rates = ws().createDatabase(gsRatesFile);
        // One column is enough, as the tests only check that the link to this table exists.
        appendTable(rates, TableDesc{"TABLE_DBF", {Fld("Plcy_Tbl", dao::DataType::Integer)}, {}, {}});
        rates.close();
        // The template is plain text and not a database: creation copies it as bytes, so a copy
        // can be checked by its content.
        writeFile(root + "/prog/Dofrel.MDB", "report definitions");
        kd::data::holidayCalendar().provide(kd::test::holidayCheck([this] { ++holidayChecks; }));
    }
    void TearDown() override {
        // The provided check captures this fixture, so it has to go before the fixture does.
        kd::data::holidayCalendar().clear();
        CreationTest::TearDown();
    }

    static void writeFile(const std::string& path, const std::string& text) {
        // Binary mode keeps the bytes as given, and the temporary stream is flushed and closed at
        // the end of the statement. An existing file is overwritten.
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // A missing file reads as an empty string, not as an error.
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::string data(const std::string& name) const { return gsDataFolder + "/" + name; }

    // The data files of the data folder, sorted (the database layer's lock
    // side files are not data files).
    std::vector<std::string> dataFiles() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(gsDataFolder))
            if (e.path().extension() != ".lck") names.push_back(e.path().filename().string());
        // Directory order is unspecified, and the tests compare with literal lists. The sort is by
        // byte, so "AGENT07.QDW" comes before "Common.QDW".
        std::sort(names.begin(), names.end());
        return names;
    }

    dao::Database openAgency() { return ws().openDatabase(data("AGENT07.QDW")); }

    int holidayChecks = 0;
};

TEST_F(AgencyFileTest, CreatesTheThreeFilesAndNoExportFile) {
    // Later opens pass each kind's password; the new files carry none.
    kd::data::filePasswords().provide(std::make_shared<kd::test::FakePasswords>([](FileKind kind) { return kind == FileKind::Agent ? "agency-pw" : "other-pw"; }));
    modLic2Cret::CreateAgencyFiles("07");
    kd::data::filePasswords().clear();
    EXPECT_EQ(dataFiles(),
              (std::vector<std::string>{"AGENT07.QDW", "Common.QDW", "POS07.QDW", "Report07.QDW"}));
    // Only the export file's name is set; the folder listing above shows that no such file is
    // made.
    EXPECT_EQ(gsExportFile, data("ExpoD07.QDW"));
    EXPECT_EQ(readFile(data("Report07.QDW")), "report definitions");
    EXPECT_EQ(holidayChecks, 1);
    EXPECT_FALSE(gbAgencyOpen);
    // A handle that was never opened and one that was closed both pass.
    EXPECT_FALSE(gdbAgent && gdbAgent.isOpen());
    ASSERT_TRUE(gdbPos && gdbPos.isOpen());  // left open for the caller
    EXPECT_EQ(gdbPos.name(), data("POS07.QDW"));
}

TEST_F(AgencyFileTest, AgencyTablesMatchTheirDescriptions) {
    modLic2Cret::CreateAgencyFiles("07");
    dao::Database db = openAgency();
    for (const TableDesc& desc : agencyFileTables()) {
        const auto diffs = compareWithDescription(db, desc);
        EXPECT_TRUE(diffs.empty()) << desc.name << ": " << (diffs.empty() ? "" : diffs.front());
        // The two loan tables are the only described ones without an index. The comparison below
        // works both ways: they must have none, and the others at least one.
        const bool indexed = !sameName(desc.name, "Loan_Head") && !sameName(desc.name, "Loan_Detl");
        EXPECT_EQ(db.tableDef(desc.name).indexes().empty(), !indexed) << desc.name;
    }
    // SYS_ADMN is described apart from these 36, which makes the 37 tables counted below.
    EXPECT_EQ(agencyFileTables().size(), 36u);
    EXPECT_TRUE(compareWithDescription(db, tblSYS_ADMN()).empty());

    const std::vector<std::pair<std::string, size_t>> counts = {
        {"ADDRESS", 15},          {"TEMPADD", 16},       {"SUGST_PLAN", 95}, {"SUGST_FOLLOW", 3},
        {"SUGST_RATE", 15},       {"Loan_Head", 12},     {"Loan_Detl", 8},   {"SUGST1_DBF", 52},
        {"SUGST2_DBF", 163},      {"FAMILY", 28},        {"INDV_OADD", 17},  {"APPT_DBF", 5},
        {"DESPATCH_DBF", 9},      {"COMM_SUMR_DBF", 10}, {"DOCTOR_DBF", 26}, {"INDIVIDUAL", 72},
        {"INDV_PADD", 11},        {"INDV_ECS", 8},       {"CHILD_DBF", 11},  {"FMHT_DBF", 16},
        {"LOAN_DBF", 15},         {"MEDD_DBF", 17},      {"MDRMK_DBF", 3},   {"NMAS_DBF", 9},
        {"PACODE_DBF", 12},       {"POLICY", 163},       {"DRMNT_DBF", 163}, {"PART_SURR", 14},
        {"SBFT_DBF", 20},         {"SBNFT_DBF", 12},     {"TRAN_DBF", 27},   {"TRAN_NARRDBF", 13},
        {"PROSP_CLIENT_DBF", 19}, {"TASK_DBF", 9},       {"TDEPT_DBF", 11},  {"QUOTE_DBF", 14},
        {"SYS_ADMN", 11}};
    for (const auto& [table, n] : counts) EXPECT_EQ(db.tableDef(table).fields().size(), n) << table;

    // Numbered groups run from 1, in the order of their loops.
    dao::TableDef sp = db.tableDef("SUGST_PLAN");
    // Positions count from 0, so 41 to 70 spans 30 columns, from the first rider's to the tenth's.
    // A column added or dropped before the end of the groups shifts at least one of the two
    // checks.
    EXPECT_EQ(sp.fields().at(41).name(), "Rider1_Amt");
    EXPECT_EQ(sp.fields().at(70).name(), "Rider10_PAmt");
    dao::TableDef policy = db.tableDef("POLICY");
    EXPECT_TRUE(policy.hasField("Rider10_ExtraPrm"));
    EXPECT_EQ(db.tableDef("SUGST2_DBF").field("Sb_Amt23").type(), dao::DataType::Currency);
    // The same column name has a different type in the two tables, so one field description cannot
    // serve both.
    EXPECT_EQ(db.tableDef("SUGST1_DBF").field("Indv_Sex").type(), dao::DataType::Byte);
    EXPECT_EQ(db.tableDef("SUGST2_DBF").field("Indv_Sex").type(), dao::DataType::Integer);

    int own = 0, linked = 0;
    // Own tables are the 36 described ones and SYS_ADMN; the four linked ones are named in
    // LinksReachTheirSourceFiles.
    for (const auto& def : db.tableDefs()) (def.isAttached() ? linked : own)++;
    EXPECT_EQ(own, 37);
    EXPECT_EQ(linked, 4);
    db.close();
}

TEST_F(AgencyFileTest, PlaceholderRows) {
    modLic2Cret::CreateAgencyFiles("07");
    dao::Database db = openAgency();
    struct Case {
        const char* table;
        const char* keyField;
        const char* nameField;
        const char* name;
    };
    // For SUGST1_DBF and SUGST_PLAN the second field is not a name but another column that reads
    // as "1".
    const Case cases[] = {
        {"FAMILY", "Fmly_Sno", "Fmly_Name", "** * New Group * **"},
        {"INDIVIDUAL", "Indv_Sno", "Indv_Name", "** * New Individual * **"},
        {"PROSP_CLIENT_DBF", "Prosp_Sno", "Prosp_Name", "** New Prospective Client * **"},
        {"POLICY", "Plcy_Sno", "Plcy_PNam", "** * New Policy * **"},
        {"DOCTOR_DBF", "Docr_Sno", "Docr_Name", "** * New Doctor * **"},
        {"SUGST1_DBF", "Indv_Sno", "Quote_No", "1"},
        {"PACODE_DBF", "Pa_Sno", "Pa_Orgn", "** New Organisation **"},
        {"TDEPT_DBF", "TDept_Code", "TDept_Name", "* ** New Department ** *"},
        {"SUGST_PLAN", "Quot_SrNo", "Indv_Sno", "1"},
    };
    for (const Case& c : cases) {
        // With exactly one row, the snapshot's first record is the placeholder and needs no
        // ordering.
        EXPECT_EQ(count(db, c.table), 1) << c.table;
        dao::Recordset rs = db.openRecordset(c.table, dao::RecordsetType::Snapshot);
        EXPECT_EQ(rs[c.keyField].toLong(), 1) << c.table;
        EXPECT_EQ(rs[c.nameField].toString(), c.name) << c.table;
        rs.close();
    }
    for (const char* empty : {"DRMNT_DBF", "INDV_OADD", "APPT_DBF", "DESPATCH_DBF", "SUGST_RATE", "Loan_Head",
                              "ADDRESS", "TEMPADD", "LOAN_DBF", "QUOTE_DBF"})
        EXPECT_EQ(count(db, empty), 0) << empty;

    dao::Recordset p = db.openRecordset("POLICY", dao::RecordsetType::Snapshot);
    // In DAO's numbering day 1 is 31 December 1899, so these columns hold a filler date and not
    // Null.
    for (const char* f : {"Prop_Date", "Plcy_CDate", "Plcy_MDate", "Plcy_SbFup"})
        EXPECT_EQ(p[f].toDate().serialValue(), 1.0) << f;
    EXPECT_EQ(p["Plcy_PNum"].toString(), "0");
    EXPECT_EQ(p["Annu_Mode"].toString(), " ");
    EXPECT_EQ(p["Plcy_LNumA"].toString(), "");                      // written, so not its default
    EXPECT_EQ(p["Rider7_ExtraPrm"].toCurrency(), dao::Currency());  // from the field default
    EXPECT_EQ(p["Plcy_BOCDt2"].toDate().serialValue(), 1.0);
    // Null here, beside a date column of the same pair that is filled: code reading the
    // placeholder has to handle both.
    EXPECT_TRUE(p["Plcy_BOCNo2"].isNull());
    p.close();

    dao::Recordset s = db.openRecordset("SUGST_PLAN", dao::RecordsetType::Snapshot);
    EXPECT_TRUE(s["Incd_Loyalty"].toBool());
    EXPECT_EQ(s["Dt_Remind"].toDate(), dao::Date::fromYmd(2100, 1, 1));
    EXPECT_FALSE(s["Age_Extr"].toBool());
    EXPECT_EQ(s["Rider10_Term"].toLong(), 0);
    // These three stay Null, unlike the rider term above, which is a real 0.
    EXPECT_TRUE(s["IT_Sec"].isNull());
    EXPECT_TRUE(s["Agnt_Comment"].isNull());
    EXPECT_TRUE(s["Matu_Amt"].isNull());
    s.close();

    dao::Recordset f = db.openRecordset("SUGST_FOLLOW", dao::RecordsetType::Snapshot);
    // This filler differs from the day-1 dates in POLICY: it lies before DAO's day 0, 30 December
    // 1899, so its serial number is negative.
    EXPECT_EQ(f["Dt_Follow"].toDate(), dao::Date::fromYmd(1899, 1, 1));
    EXPECT_TRUE(f["Remarks"].isNull());
    f.close();

    // A despatch row added without the three counters gets 0 in each.
    db.execute("INSERT INTO DESPATCH_DBF (Indv_Name) VALUES ('X')");
    // The table starts empty, so the only row is the one just inserted, and its zeros come from
    // the field defaults.
    dao::Recordset d = db.openRecordset("DESPATCH_DBF", dao::RecordsetType::Snapshot);
    EXPECT_EQ(d["Rpt_ID"].toLong(), 0);
    EXPECT_EQ(d["User_Id"].toLong(), 0);
    d.close();
    db.close();
}

TEST_F(AgencyFileTest, DefaultUsersHaveHashedPasswords) {
    // The default password must be set before creation, which writes the hashes. The blanks around
    // it check that it is trimmed first.
    setDefaultUserPassword("  s3cret ");
    modLic2Cret::CreateAgencyFiles("07");
    // The setting outlives the call, so it is emptied again for later tests.
    setDefaultUserPassword({});
    dao::Database db = openAgency();
    dao::Recordset rs =
        db.openRecordset("SELECT * FROM SYS_ADMN ORDER BY User_Code", dao::RecordsetType::Snapshot);
    std::vector<std::string> logins;
    std::vector<std::string> hashes;
    for (; !rs.eof(); rs.moveNext()) {
        logins.push_back(rs["User_Login"].toString());
        const dao::Variant pw = rs["User_Pswd"];
        EXPECT_EQ(pw.toString().find("s3cret"), std::string::npos);
        EXPECT_TRUE(passwordMatches(pw, "s3cret"));
        EXPECT_FALSE(passwordMatches(pw, "  s3cret "));  // typed blanks never match
        EXPECT_FALSE(passwordMatches(pw, "S3CRET"));
        hashes.push_back(pw.toString());
        // Codes follow the order of the logins checked below, so code 4 is Operator, whose rights
        // are compared value by value.
        if (rs["User_Code"].toLong() == 4) {
            EXPECT_EQ(rs["View_Right"].toLong(), 131068);
            EXPECT_EQ(rs["Repo_Right"].toLong(), 33554428);
            EXPECT_EQ(rs["Admn_Right"].toLong(), 28303);
        }
        EXPECT_EQ(rs["Edit_Days"].toLong(), 365);
    }
    rs.close();
    EXPECT_EQ(logins, (std::vector<std::string>{"** New **", "Superuser", "Manager", "Operator"}));
    // Both users have the same password but different stored text, so hashes cannot be compared
    // with each other; passwordMatches() has to do the check.
    EXPECT_NE(hashes[0], hashes[1]);  // salted
    db.close();

    // A Null field counts as the empty password, and an empty field does not let any typed text
    // through.
    EXPECT_TRUE(passwordMatches(dao::Null, ""));
    EXPECT_FALSE(passwordMatches(dao::Variant(""), "x"));
}

TEST_F(AgencyFileTest, NoDefaultPasswordIsKeptAsTheEmptyField) {
    // Blanks alone are trimmed to nothing, so both cases must store an empty field and not the
    // hash of an empty text.
    for (const char* none : {"", "   "}) {
        SCOPED_TRACE(std::string("[") + none + "]");
        setDefaultUserPassword(none);
        modLic2Cret::CreateAgencyFiles("07");
        setDefaultUserPassword({});
        dao::Database db = openAgency();
        dao::Recordset rs = db.openRecordset("SELECT User_Pswd FROM SYS_ADMN ORDER BY User_Code",
                                             dao::RecordsetType::Snapshot);
        int users = 0;
        // Counting the users keeps the test from passing on an empty recordset, where the checks
        // in the loop would never run.
        for (; !rs.eof(); rs.moveNext(), ++users) {
            const dao::Variant pw = rs["User_Pswd"];
            EXPECT_TRUE(passwordIsEmpty(pw)) << pw.toString();
            EXPECT_TRUE(passwordMatches(pw, ""));
            EXPECT_FALSE(passwordMatches(pw, "x"));
        }
        rs.close();
        EXPECT_EQ(users, 4);
        db.close();
        // The next pass uses the same number, and creating over existing files throws. The report
        // file that stays behind is no obstacle.
        modLic2Cret::DeleteAgencyFiles("07");
    }
}

TEST_F(AgencyFileTest, OlderHashesOfTheEmptyPasswordAreForgottenOnce) {
    modLic2Cret::CreateAgencyFiles("07");
    dao::Database db = openAgency();
    // As older files kept them: users 1 and 3 with the empty password hashed,
    // user 2 with a real password, user 4 with none at all.
    const std::pair<int, std::string> stored[] = {
        {1, hashPassword("")}, {2, hashPassword("s3cret")}, {3, hashPassword("  ")}, {4, ""}};
    for (const auto& [code, pw] : stored)
        db.execute("UPDATE SYS_ADMN SET User_Pswd = ? WHERE User_Code = ?", dao::opt::None,
                   {pw, static_cast<std::int16_t>(code)});
    EXPECT_FALSE(emptyPasswordHashesForgotten(db));
    // Users 1 and 3 are counted, the latter because blanks hash as the empty password. User 2 has
    // a real password, and user 4 has no hash to forget.
    EXPECT_EQ(forgetEmptyPasswordHashes(db), 2);
    EXPECT_TRUE(emptyPasswordHashesForgotten(db));
    dao::Recordset rs =
        db.openRecordset("SELECT User_Pswd FROM SYS_ADMN ORDER BY User_Code", dao::RecordsetType::Snapshot);
    std::vector<bool> empty;
    for (; !rs.eof(); rs.moveNext()) empty.push_back(passwordIsEmpty(rs["User_Pswd"]));
    rs.close();
    EXPECT_EQ(empty, (std::vector<bool>{true, false, true, true}));
    rs = db.openRecordset("SELECT User_Pswd FROM SYS_ADMN WHERE User_Code = 2", dao::RecordsetType::Snapshot);
    EXPECT_TRUE(passwordMatches(rs["User_Pswd"], "s3cret"));
    rs.close();
    // A second run finds nothing to change.
    EXPECT_EQ(forgetEmptyPasswordHashes(db), 0);
    db.close();
}

// A new scheme file already holds the layout the checks read: the cash
// limits by account type and the 32-bit certificate serials.
TEST_F(AgencyFileTest, NewSchemeFileIsInTheCurrentLayout) {
    modLic2Cret::CreateAgencyFiles("07");
    // The comparison returns a list of differences; matching it with an empty list makes a failure
    // print them.
    EXPECT_EQ(compareWithDescription(gdbPos, tables::CASH_LIMIT_ByType()), std::vector<std::string>{});
    EXPECT_EQ(compareWithDescription(gdbPos, tables::NscKvpBookIssue()), std::vector<std::string>{});
    EXPECT_EQ(gdbPos.tableDef("NscKvpBookIssue").field("NK_Sno").type(), dao::DataType::Long);
}

TEST_F(AgencyFileTest, EachNewFileIsWrittenInAFewCommits) {
    // The header's change counter counts committed writes (each a disk sync).
    auto commits = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        unsigned char b[4] = {};
        // SQLite keeps its file change counter in four bytes at offset 24, high byte first: 00 00
        // 01 02 reads as 258.
        in.seekg(24);
        in.read(reinterpret_cast<char*>(b), 4);
        // Each byte is widened to an unsigned 32-bit value before the shift, as shifting a high
        // byte by 24 as a plain int could overflow.
        return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
    };
    modLic2Cret::CreateAgencyFiles("07");
    // Closed first, so that the counter is read from a file nobody is still writing.
    gdbPos.close();
    // The new file, one for all its tables with their indexes and rows, and
    // one per link (four in the agency file, five in the scheme file).
    EXPECT_LE(commits(data("AGENT07.QDW")), 6u);
    // These are upper limits, so fewer commits pass. One commit per table would break them at
    // once, as the agency file alone has 37 tables.
    EXPECT_LE(commits(data("POS07.QDW")), 9u);
    dao::Database db = openAgency();
    // Rows and indexes are checked as well, so the low commit count cannot come from work left
    // out.
    EXPECT_EQ(count(db, "FAMILY"), 1);
    EXPECT_EQ(count(db, "SYS_ADMN"), 4);
    EXPECT_EQ(db.tableDef("FAMILY").indexes().size(), agencyFileIndexes("FAMILY").size());
    db.close();
}

TEST_F(AgencyFileTest, PrimaryKeysRefuseRowsWithoutThemInPlainSql) {
    modLic2Cret::CreateAgencyFiles("07");
    // BH_Holder's primary key is BH_Srno, SYS_ADMN's User_Code.
    bool refused = false;
    // A try block is used because the error number matters too; the flag catches the case where
    // nothing is thrown.
    try {
        gdbPos.execute("INSERT INTO BH_Holder (Schm_Idno, Scheme) VALUES (1, 1)", dao::opt::FailOnError);
    } catch (const dao::Error& e) {
        refused = true;
        EXPECT_EQ(e.number(), dao::err::KeyCannotBeNull);
    }
    EXPECT_TRUE(refused);
    EXPECT_EQ(count(gdbPos, "BH_Holder"), 0);
    // The same insert with the key succeeds, so the missing key was the only reason for the
    // refusal.
    gdbPos.execute("INSERT INTO BH_Holder (Schm_Idno, Scheme, BH_Srno) VALUES (1, 1, 1)",
                   dao::opt::FailOnError);
    EXPECT_EQ(count(gdbPos, "BH_Holder"), 1);
    dao::Database db = openAgency();
    EXPECT_THROW(db.execute("INSERT INTO SYS_ADMN (User_Login) VALUES ('nobody')", dao::opt::FailOnError),
                 dao::Error);
    EXPECT_EQ(count(db, "SYS_ADMN"), 4);
    db.close();
}

TEST_F(AgencyFileTest, LinksReachTheirSourceFiles) {
    modLic2Cret::CreateAgencyFiles("07");
    dao::Database db = openAgency();
    for (const char* t : {"AGENT", "BRANCH", "GENE_HELP", "TABLE_DBF"}) {
        ASSERT_TRUE(db.hasTable(t)) << t;
        EXPECT_TRUE(db.tableDef(t).isAttached()) << t;
    }
    // Counting through the link reads the source file, so a link with a wrong path fails here even
    // though the table definition exists.
    EXPECT_EQ(count(db, "GENE_HELP"), 238);
    EXPECT_EQ(count(db, "AGENT"), 2);
    db.close();

    for (const char* t :
         {"AGENT", "BRANCH", "GENE_HELP", "INDIVIDUAL", "FAMILY", "Bank_Mast", "BranchMaster"}) {
        ASSERT_TRUE(gdbPos.hasTable(t)) << t;
        EXPECT_TRUE(gdbPos.tableDef(t).isAttached()) << t;
    }
    // The one row is the agency file's placeholder individual, seen from the scheme file.
    EXPECT_EQ(count(gdbPos, "INDIVIDUAL"), 1);
    for (const TableDesc* desc : tables::schemeFileTables())
        EXPECT_TRUE(gdbPos.hasTable(desc->name)) << desc->name;
}

TEST_F(AgencyFileTest, SecondCreationForTheSameNumberChangesNothing) {
    modLic2Cret::CreateAgencyFiles("07");
    // Closed so that the bytes read below are final and can be compared after the second attempt.
    gdbPos.close();
    const std::string agency = readFile(data("AGENT07.QDW"));
    const std::string pos = readFile(data("POS07.QDW"));
    // A failed creation removes the files it made, but here the files were there before it, so its
    // clean-up must leave them alone.
    EXPECT_THROW(modLic2Cret::CreateAgencyFiles("07"), dao::Error);
    EXPECT_EQ(readFile(data("AGENT07.QDW")), agency);
    EXPECT_EQ(readFile(data("POS07.QDW")), pos);
    EXPECT_EQ(readFile(data("Report07.QDW")), "report definitions");
}

TEST_F(AgencyFileTest, ExistingReportFileIsKept) {
    // Deleting a group keeps its report file, so a new group of the same number can meet one.
    // Creation must skip the copy then and not fail.
    writeFile(data("Report07.QDW"), "left by a deleted group");
    modLic2Cret::CreateAgencyFiles("07");
    EXPECT_EQ(readFile(data("Report07.QDW")), "left by a deleted group");
}

TEST_F(AgencyFileTest, ReadOnlyTemplateGivesWritableCopy) {
    // A plain file copy can carry the read-only permission over, which would leave the group with
    // a report file it cannot change.
    fs::permissions(root + "/prog/Dofrel.MDB", fs::perms::owner_read);
    modLic2Cret::CopyReportFile("09", false);
    EXPECT_NE(fs::status(data("Report09.QDW")).permissions() & fs::perms::owner_write, fs::perms::none);
    modLic2Cret::CopyReportFile("09", true);
    EXPECT_EQ(readFile(data("Report09.QDW")), "report definitions");
}

TEST_F(AgencyFileTest, MissingTemplateFailsWithoutLeavingFiles) {
    fs::remove(root + "/prog/Dofrel.MDB");
    try {
        modLic2Cret::CreateAgencyFiles("07");
        FAIL() << "creation without the report template succeeded";
    } catch (const dao::Error& e) {
        EXPECT_EQ(e.number(), 53);
        // The search is case-sensitive: the message gives the name in capitals, although the file
        // on disk is Dofrel.MDB.
        EXPECT_NE(std::string(e.what()).find("DOFREL.MDB"), std::string::npos) << e.what();
    }
    // Whatever was made before the missing template was noticed has been removed again.
    EXPECT_EQ(dataFiles(), std::vector<std::string>{"Common.QDW"});
}

TEST_F(AgencyFileTest, FailureMidwayRemovesEveryFileItMade) {
    for (const char* failing : {"agency: users", "agency: links", "agency: scheme", "agency: scheme links"}) {
        // Creation reports each step by name, and the fake throws at the chosen one, so the four
        // passes stop at different depths. The name is captured by value because the provider
        // keeps the handler beyond this statement.
        kd::data::creationSteps().provide(std::make_shared<kd::test::FakeCreationSteps>([failing](const std::string& step) {
            if (step == failing) throw std::runtime_error(step);
        }));
        EXPECT_THROW(modLic2Cret::CreateAgencyFiles("07"), std::runtime_error) << failing;
        EXPECT_EQ(dataFiles(), std::vector<std::string>{"Common.QDW"}) << failing;
        // Closed handles matter as much as deleted files, since a global still open would point at
        // a file that is gone.
        EXPECT_FALSE(gdbAgent && gdbAgent.isOpen()) << failing;
        EXPECT_FALSE(gdbPos && gdbPos.isOpen()) << failing;
    }
    kd::data::creationSteps().clear();
    // With the hook cleared, the same number works, which proves that the four failures left
    // nothing blocking it.
    modLic2Cret::CreateAgencyFiles("07");  // nothing left in the way
    EXPECT_TRUE(exists(data("POS07.QDW")));
}

TEST_F(AgencyFileTest, SchemeTableThatFailsIsLoggedAndFailsTheCreation) {
    // A table of that name already in the new scheme file: its routine fails.
    kd::data::creationSteps().provide(std::make_shared<kd::test::FakeCreationSteps>([](const std::string& step) {
        // At this step gdbPos is already open on the new scheme file but its tables are not yet
        // made, so the planted table clashes with the real one.
        if (step == "scheme: tables") gdbPos.execute("CREATE TABLE BH_Holder (X INTEGER)");
    }));
    EXPECT_THROW(modLic2Cret::CreateAgencyFiles("07"), dao::Error);
    EXPECT_EQ(dataFiles(), std::vector<std::string>{"Common.QDW"});
    std::ifstream log(errLogPath());
    std::string line;
    ASSERT_TRUE(std::getline(log, line));
    // 3010 is DAO's error number for a table that already exists; it must be in the first line of
    // the log.
    EXPECT_NE(line.find("3010"), std::string::npos) << line;
}

TEST_F(AgencyFileTest, DeletionRemovesAgencyAndSchemeFilesOnly) {
    modLic2Cret::CreateAgencyFiles("07");
    // Creation leaves this flag false, so it is set by hand; otherwise the check that deletion
    // clears it would prove nothing.
    gbAgencyOpen = true;
    modLic2Cret::DeleteAgencyFiles("07");
    EXPECT_EQ(dataFiles(), (std::vector<std::string>{"Common.QDW", "Report07.QDW"}));
    EXPECT_FALSE(gdbPos.isOpen());
    EXPECT_FALSE(gbAgencyOpen);
    // The scheme file already gone: no error.
    modLic2Cret::CreateAgencyFiles("08");
    // The file is closed before it is removed, so the deletion below meets both a closed handle
    // and a missing file.
    gdbPos.close();
    fs::remove(data("POS08.QDW"));
    EXPECT_NO_THROW(modLic2Cret::DeleteAgencyFiles("08"));
    EXPECT_FALSE(exists(data("AGENT08.QDW")));
}

TEST_F(AgencyFileTest, AddressBookOnAnExistingTableLeavesItAlone) {
    dao::Database db = ws().createDatabase(data("x.QDW"));
    modLic2Cret::CreateTblAddressBook(db, "TEMPADD", true);
    db.execute("INSERT INTO TEMPADD (Indv_Sno, Flag) VALUES (5, 1)");
    // The second call neither fails nor rebuilds: the row inserted before it is still counted
    // afterwards.
    EXPECT_NO_THROW(modLic2Cret::CreateTblAddressBook(db, "TEMPADD", false));
    EXPECT_EQ(db.tableDef("TEMPADD").fields().size(), 16u);
    EXPECT_EQ(count(db, "TEMPADD"), 1);
    // The loan tables are replaced by new, empty ones.
    modLic2Cret::CreateLoanTables(db);
    db.execute("INSERT INTO Loan_Head (Loan_No) VALUES (1)");
    // Unlike the address book, a repeated call drops the rows already stored, so it must not be
    // run on loan tables whose content is still needed.
    modLic2Cret::CreateLoanTables(db);
    EXPECT_EQ(count(db, "Loan_Head"), 0);
    // Other definers refuse an existing table.
    modLic2Cret::CreateTblSUGST_RATE(db, "SUGST_RATE");
    EXPECT_THROW(modLic2Cret::CreateTblSUGST_RATE(db, "SUGST_RATE"), dao::Error);
    db.close();
}

TEST(AgencyNumberText, PadsByRange) {
    // Numbers are padded to two digits and grow up to 9999. 10000 gives an empty text, which
    // CreateAgencyFiles refuses below, so a number out of range cannot produce files.
    const std::pair<long, const char*> cases[] = {{7, "07"},      {15, "15"},     {99, "99"}, {123, "123"},
                                                  {1000, "1000"}, {9999, "9999"}, {10000, ""}};
    for (const auto& [n, text] : cases) EXPECT_EQ(AgntServ::GetAgencyNoText(n), text) << n;
    EXPECT_THROW(modLic2Cret::CreateAgencyFiles(""), dao::Error);
}

}  // namespace
}  // namespace kd::data::testing

namespace kd::data::testing {
namespace {

// How the account lists' name order reads the clients.
std::string shownNamePlan(dao::Database& db) {
    // SQLite can take the order from an index only if the index is on the same expression.
    // Changing the ORDER BY or the index alone would bring the sort back.
    dao::Recordset rs = db.openRecordset(
        "EXPLAIN QUERY PLAN SELECT Indv_Sno FROM INDIVIDUAL ORDER BY IfNull(Indv_NmPst, '') LIMIT 200",
        dao::RecordsetType::Snapshot);
    std::string steps;
    // Field 3 is the text column of SQLite's plan rows; the steps are joined so that a caller can
    // search them all at once.
    for (; !rs.eof(); rs.moveNext()) steps += rs.field(3).value().toString() + "; ";
    rs.close();
    return steps;
}

// The header's change counter: one more for each committed write.
std::uint32_t changeCounter(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char b[4] = {};
    in.seekg(24);
    in.read(reinterpret_cast<char*>(b), 4);
    return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
}

TEST_F(AgencyFileTest, AFileWithoutTheClientsShownNameIndexGetsItOnceAndTheNameOrderWalksIt) {
    const std::string walks = "USING INDEX INDIVIDUAL__KD_SHOWN_NAME";
    modLic2Cret::CreateAgencyFiles("07");
    gdbPos.close();
    {
        dao::Database db = openAgency();
        // A newly created file already has the index, so only files from before it need the
        // upgrade.
        EXPECT_NE(shownNamePlan(db).find(walks), std::string::npos) << shownNamePlan(db);
        // As an older release left it.
        db.execute("DROP INDEX INDIVIDUAL__KD_SHOWN_NAME");
        // Without the index SQLite reads the clients and sorts them in a temporary tree. Seeing
        // that here proves that the later passes depend on the upgrade.
        EXPECT_NE(shownNamePlan(db).find("USE TEMP B-TREE FOR ORDER BY"), std::string::npos) << shownNamePlan(db);
        db.close();
    }
    const std::string file = data("AGENT07.QDW");
    for (int opening = 1; opening <= 3; ++opening) {
        SCOPED_TRACE(opening);
        // Read while the file is closed, so the difference covers the opening, the upgrade and the
        // closing together.
        const std::uint32_t before = changeCounter(file);
        dao::Database db = openAgency();
        // The upgrade is meant to run at every opening, so it must notice an existing index and
        // write nothing; the second and third passes check that.
        modLic2Cret::UpgradeAgencyFile(db);
        EXPECT_NE(shownNamePlan(db).find(walks), std::string::npos) << shownNamePlan(db);
        db.close();
        // Written at the first opening only.
        if (opening == 1)
            EXPECT_GT(changeCounter(file), before);
        else
            EXPECT_EQ(changeCounter(file), before);
    }
    // The described layout is untouched by it.
    dao::Database db = openAgency();
    // The extra index does not count as a difference from the description, so layout checks still
    // pass on an upgraded file.
    EXPECT_TRUE(compareWithDescription(db, agencyTable("INDIVIDUAL")).empty());
    db.close();
}

}  // namespace
}  // namespace kd::data::testing
