// Opening, activating and deleting agencies on real data files.
#include "shell_fixture.h"

#include "../../data/tests/scheme_agency_checks.h"

#include <shell/agntserv.h>
#include <shell/agntsrvn.h>
#include <shell/licmain.h>

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/schema.h>
#include <kd/data/tables.h>
#include <dao/text.h>
#include <ui/libmisc.h>

#include <QLabel>
#include <widgets/messages.h>

#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kd::test {
namespace {

using AgencyServices = ShellTest;

// Replaces a table by one without the key columns, so statements on it fail.
void breakTable(dao::Database& db, const std::string& name)
{
    // The name has to stay in the file. A table that is merely gone could be taken for one not
    // made yet, while a table with only the column Other makes a statement that names a key column
    // fail.
    db.deleteTableDef(name);
    dao::TableDef def = db.createTableDef(name);
    def.appendField(def.createField("Other", dao::DataType::Long));
    // Appending writes the new definition under the old name, so it has to follow the delete;
    // until then the definition exists only in memory.
    db.appendTableDef(def);
}

TEST_F(AgencyServices, OpensGroupAndMemberOnTheGroupsFiles)
{
    // Group 12 has the data files and agency 15 has only a row naming 12 as its group. What the
    // member's opening reads from files must therefore come from those numbered 12.
    makeGroup(12, "North Group");
    addAgentRow(15, 12, "Agency Fifteen");
    {
        // Only row 12 gets a version number, and addAgentRow leaves the field unset in row 15. The
        // 7 expected in gcVerNo can then come from nowhere but the group's row.
        dao::Recordset rs = gdbCommon.openRecordset("AGENT", dao::RecordsetType::Table);
        // A seek works on the current index of a table-type recordset, so the index is chosen
        // first. The key is passed as 16 bits wide, the same width addAgentRow uses for Agnt_Sno.
        rs.setIndex("O_AGNT_SNO");
        rs.seek("=", {std::int16_t{12}});
        rs.edit();
        rs.setValue("Ver_No", dao::Currency::fromWhole(7));
        rs.update();
        rs.close();
    }
    widgets::ScriptedAnswers sa;
    gbMultiLang = gbPrHindiName = true;  // left over from an earlier agency

    AgntServ::OpenAgency(15);
    ASSERT_TRUE(gbAgencyOpen);
    EXPECT_FALSE(gbMultiLang);
    EXPECT_FALSE(gbPrHindiName);
    EXPECT_EQ(gnAgntSno, 15);
    // The picked row and the row that owns the data are kept apart: for 15 they are 15 and 12, and
    // this difference goes with gbGroupMode. Below, where 12 itself is opened, both numbers are 12
    // and the mode is off.
    EXPECT_EQ(gnDataAgntSno, 12);
    EXPECT_TRUE(gbGroupMode);
    EXPECT_EQ(gsAgntNo, "12");
    EXPECT_EQ(gcVerNo, dao::Currency::fromWhole(7));  // from the group's row
    EXPECT_EQ(gsAgentFile, dataFile("AGENT12.QDW"));
    EXPECT_EQ(gsPosFile, dataFile("POS12.QDW"));
    EXPECT_TRUE(gdbAgent.isOpen());
    EXPECT_TRUE(gdbPos.isOpen());
    EXPECT_EQ(gcStampVal, dao::Currency::fromWhole(1));  // Null stamp value
    EXPECT_EQ(gdFinYearB, baseDate());                   // Null financial year
    EXPECT_EQ(gsRptLanguage, "ENGLISH");                 // Null print language
    EXPECT_EQ(modLicMain::MainCaption().find(" (Agency Group)"), std::string::npos);
    EXPECT_NE(modLicMain::MainCaption().find(" - Agency Fifteen"), std::string::npos);

    // The second agency is opened without closing the first, so the opening itself has to replace
    // the identity and the group mode left by agency 15.
    AgntServ::OpenAgency(12);
    ASSERT_TRUE(gbAgencyOpen);
    EXPECT_FALSE(gbGroupMode);
    EXPECT_EQ(gnDataAgntSno, 12);
    const std::string caption = modLicMain::MainCaption();
    EXPECT_TRUE(caption.ends_with(" - North Group (Agency Group)")) << caption;

    AgntServ::CloseAgency();
    EXPECT_EQ(gsAgntNo, "00");
    EXPECT_FALSE(gbAgencyOpen);
    // FakeMenus answers true for a menu that was never touched, so false here proves that some
    // call hid the entry.
    EXPECT_FALSE(menus.menuVisible("mnuFileNRP"));
    EXPECT_FALSE(menus.menuVisible("mnuViewsNRP"));
    EXPECT_FALSE(menus.menuVisible("mnuReportsNRP"));
    EXPECT_EQ(modLicMain::MainCaption().find(" - "), std::string::npos);
}

TEST_F(AgencyServices, GroupNumbersOfThreeDigitsNameTheirFiles)
{
    // The number is padded to two digits but not cut to two: 7 gives AGENT07.QDW, 12 gives
    // AGENT12.QDW and 120 gives AGENT120.QDW.
    makeGroup(120, "Big Group");
    widgets::ScriptedAnswers sa;
    AgntServ::OpenAgency(120);
    ASSERT_TRUE(gbAgencyOpen);
    EXPECT_EQ(gsAgntNo, "120");
    EXPECT_EQ(gsAgentFile, dataFile("AGENT120.QDW"));
    EXPECT_TRUE(exists(dataFile("Report120.QDW")));
}

// The program's end, noted instead of taken.
struct NotedEnd final : ui::ProgramEnd {
    // Set by the override below in place of ending the process, so the test can go on and check
    // that the end was asked for.
    bool ended = false;
    void afterSystemError() override { ended = true; }
};

TEST_F(AgencyServices, MemberWithoutGroupRowStopsWithTheFatalBox)
{
    // Row 15 names group 12, but no row 12 exists and makeGroup was not called, so there is no
    // group to take the data files from.
    addAgentRow(15, 12, "Orphan");
    widgets::ScriptedAnswers sa;
    // The test keeps its own shared pointer. The reference to the flag therefore stays valid after
    // clear() takes the object away from the program end.
    auto end = std::make_shared<NotedEnd>();
    ui::programEnd().provide(end);
    const bool& terminated = end->ended;
    std::string shown;
    // This has to be armed before the opening, because the box is modal and holds the call until
    // it is closed. The helper's timer fires inside the box's own event loop, collects the label
    // texts and closes it. The bar after each text keeps neighbouring labels from running together
    // into a false match.
    whenModal([&](QWidget* box) {
        for (QLabel* l : box->findChildren<QLabel*>()) shown += l->text().toStdString() + "|";
        box->close();
    });
    AgntServ::OpenAgency(15);
    // The replacement is global, so it is taken out before the checks and does not reach later
    // tests.
    ui::programEnd().clear();
    EXPECT_TRUE(terminated);
    EXPECT_NE(shown.find("Abnormal Termination No. : 8190"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Procedure Name : Stor_Grup"), std::string::npos) << shown;
    EXPECT_FALSE(gbAgencyOpen);
}

TEST_F(AgencyServices, MissingSchemeFileIsMadeAgain)
{
    makeGroup(7, "Seven");
    // Only the scheme file goes. Opening makes that one anew with its tables, whereas a missing
    // agency file makes the opening fail, as MissingAgencyFileFailsTheOpenAndLeavesNothingOpen
    // shows.
    std::filesystem::remove(dataFile("POS07.QDW"));
    widgets::ScriptedAnswers sa;
    AgntServ::OpenAgency(7);
    ASSERT_TRUE(gbAgencyOpen);
    EXPECT_TRUE(exists(dataFile("POS07.QDW")));
    EXPECT_TRUE(gdbPos.hasTable("RD_Main"));
}

TEST_F(AgencyServices, OpeningBringsASchemeFileOfAnOlderReleaseUpToDate)
{
    makeGroup(7, "Seven");
    {
        // The older shape: no index of RD_Tran by account, 16-bit lot numbers.
        dao::OpenOptions o;
        o.password = data::databasePassword(data::FileKind::Pos);
        dao::Database pos = ws().openDatabase(dataFile("POS07.QDW"), o);
        pos.tableDef("RD_Tran").deleteIndex("O_RD_TRAN_RDIDNO");
        pos.tableDef("RD_Main").deleteIndex("O_RD_INDVSNO");
        pos.deleteTableDef("RD_Aslass_Grp");
        // The old table is built from today's description with just its first field narrowed to 16
        // bits, so later changes to the other fields are followed here without further work.
        data::TableDesc old = data::tables::RD_Aslass_Grp();
        old.fields.front().type = dao::DataType::Integer;
        ASSERT_TRUE(data::buildTable(pos, old));
        // 32767 is the largest value a signed 16-bit field can hold. Finding it again after the
        // field became Long shows that the row was carried over at the very edge of the old range.
        pos.execute("INSERT INTO RD_Aslass_Grp (Form_Grp, Brnc_Sno) VALUES (32767, 4)");
        pos.close();
    }
    widgets::ScriptedAnswers sa;
    // The first round upgrades the file and the second opens one that is already up to date. Both
    // must be silent and give the same result, so a second pass that copied the row again would be
    // caught by the eof check at the end.
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        AgntServ::OpenAgency(7);
        ASSERT_TRUE(gbAgencyOpen);
        EXPECT_EQ(sa.count(), 0u);
        ASSERT_TRUE(gdbPos.tableDef("RD_Tran").hasIndex("O_RD_TRAN_RDIDNO"));
        // The plus sign marks an ascending key. The text is put in upper case first, so the
        // spelling of the field name in the file does not matter.
        EXPECT_EQ(dao::upper(gdbPos.tableDef("RD_Tran").index("O_RD_TRAN_RDIDNO").fields()), "+RD_IDNO");
        ASSERT_TRUE(gdbPos.tableDef("RD_Main").hasIndex("O_RD_INDVSNO"));
        EXPECT_EQ(dao::upper(gdbPos.tableDef("RD_Main").index("O_RD_INDVSNO").fields()), "+INDV_SNO");
        EXPECT_EQ(gdbPos.tableDef("RD_Aslass_Grp").field("Form_Grp").type(), dao::DataType::Long);
        dao::Recordset rs = gdbPos.openRecordset("SELECT Form_Grp, Brnc_Sno FROM RD_Aslass_Grp",
                                                 dao::RecordsetType::Snapshot);
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.value("Form_Grp").toLong(), 32767);
        EXPECT_EQ(rs.value("Brnc_Sno").toLong(), 4);
        rs.moveNext();
        EXPECT_TRUE(rs.eof());
        rs.close();
        AgntServ::CloseAgency();
    }
}

// An agency file made before the clients had their index of the shown name
// gets it as it opens: the account lists of the scheme file walk it.
TEST_F(AgencyServices, OpeningGivesAnOlderAgencyFileTheClientsShownNameIndex)
{
    makeGroup(7, "Seven");
    // Returns SQLite's query plan as one string. Each plan row has four columns, and field 3 holds
    // the readable step, such as "SCAN c USING INDEX ...".
    auto plan = [](dao::Database& db) {
        // SQLite uses an index on an expression only where the query writes the same expression.
        // This ORDER BY has to change together with the index, or the plan falls back to sorting.
        dao::Recordset rs = db.openRecordset("EXPLAIN QUERY PLAN SELECT c.Indv_Sno FROM INDIVIDUAL AS c "
                                             "ORDER BY IfNull(c.Indv_NmPst, '') LIMIT 200",
                                             dao::RecordsetType::Snapshot);
        std::string steps;
        for (; !rs.eof(); rs.moveNext()) steps += rs.field(3).value().toString() + "; ";
        rs.close();
        return steps;
    };
    {
        dao::OpenOptions o;
        o.password = data::databasePassword(data::FileKind::Agent);
        dao::Database agent = ws().openDatabase(dataFile("AGENT07.QDW"), o);
        agent.execute("DROP INDEX INDIVIDUAL__KD_SHOWN_NAME");
        // Checks that the drop took effect. Without it, the plans read after the opening could
        // show an index that had been there all along.
        ASSERT_EQ(plan(agent).find("INDIVIDUAL__KD_SHOWN_NAME"), std::string::npos) << plan(agent);
        agent.close();
    }
    widgets::ScriptedAnswers sa;
    AgntServ::OpenAgency(7);
    ASSERT_TRUE(gbAgencyOpen);
    EXPECT_EQ(sa.count(), 0u);
    // The match is on the exact wording of the plan. An index that covers the whole query would be
    // reported as USING COVERING INDEX and would not be found by this text.
    EXPECT_NE(plan(gdbAgent).find("SCAN c USING INDEX INDIVIDUAL__KD_SHOWN_NAME"), std::string::npos) << plan(gdbAgent);
    // The same query runs on the scheme file's connection, which must reach the clients' table and
    // its index as well.
    EXPECT_NE(plan(gdbPos).find("SCAN c USING INDEX INDIVIDUAL__KD_SHOWN_NAME"), std::string::npos) << plan(gdbPos);
    AgntServ::CloseAgency();
}

TEST_F(AgencyServices, MissingAgencyFileFailsTheOpenAndLeavesNothingOpen)
{
    makeGroup(7, "Seven");
    std::filesystem::remove(dataFile("AGENT07.QDW"));
    widgets::ScriptedAnswers sa;
    AgntServ::OpenAgency(7);
    EXPECT_FALSE(gbAgencyOpen);
    EXPECT_EQ(gsAgntNo, "00");
    ASSERT_GE(sa.count(), 1u);
    // Looking backwards from position 0 can only match at the very start, so this is a "begins
    // with" test. The rest of the message is left open.
    EXPECT_EQ(sa.messages()[0].text.rfind("AgntServ:OpenAgntMastDataBase. Err No. 3024", 0), 0u)
        << sa.messages()[0].text;
}

// An agency's data file found with no bytes (a copy cut short, a full disk)
// is refused with a message naming it, as a damaged file is, and is not
// rewritten as an empty agency; without its report file the agency still
// opens, after saying so.
TEST_F(AgencyServices, AFileOfNoBytesIsRefusedByNameAndLeftAsItIs)
{
    makeGroup(7, "Seven");
    struct Case {
        const char* file;
        bool opens;
        // Only the beginning of the message; the path that follows differs from run to run and is
        // looked for separately.
        const char* firstMessage;
    } cases[] = {
        {"AGENT07.QDW", false, "AgntServ:OpenAgntMastDataBase. Err No. 3049\nCannot open database '"},
        {"POS07.QDW", false, "AgntServ:OpenAgntMastDataBase. Err No. 3049\nCannot open database '"},
        {"Report07.QDW", true, "Error 3049 in DAO.Workspace: Cannot open database '"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = dataFile(c.file);
        // Each case damages one file of the same group, so a whole copy is set aside and renamed
        // back at the end of the round. The rename also frees the .kept name, since copy_file
        // fails on a target that exists.
        std::filesystem::copy_file(path, path + ".kept");
        // SQLite accepts a file of no bytes as a new, empty database, so opening it without a
        // check would succeed. This is why the size is checked to be still 0 after the attempt.
        std::filesystem::resize_file(path, 0);
        widgets::ScriptedAnswers sa;
        AgntServ::OpenAgency(7);
        EXPECT_EQ(gbAgencyOpen, c.opens);
        ASSERT_GE(sa.count(), 1u);
        const std::string& text = sa.messages()[0].text;
        EXPECT_EQ(text.rfind(c.firstMessage, 0), 0u) << text;
        EXPECT_NE(text.find(path), std::string::npos) << text;
        EXPECT_EQ(std::filesystem::file_size(path), 0u);
        EXPECT_FALSE(exists(path + ".repair"));
        // Needed even though two of the cases fail to open: with the empty report file the agency
        // is open, and it has to be closed before the files are swapped back.
        AgntServ::CloseAgency();
        std::filesystem::remove(path);
        std::filesystem::rename(path + ".kept", path);
    }
}

// Work tables of lot windows whose process was killed are dropped when the
// agency opens; that of a window another process still has open stays.
TEST_F(AgencyServices, OpeningDropsLotWorkTablesOfProcessesNoLongerRunning)
{
    makeGroup(7, "Seven");
    const std::string liveMark = dataFile("kd-live-00000000000000bb.lck");
    const int held = ::open(liveMark.c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(held, 0);
    // A flock lock belongs to the open file description, so a second open of the same file
    // conflicts with it even within this process. That lets the test stand in for another running
    // program. LOCK_NB makes a lock that cannot be had fail at once instead of hanging the test.
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    std::ofstream(dataFile("kd-live-00000000000000aa.lck")).close();  // its owner was killed
    // a report's work table goes the same way
    const char* const dropped[] = {"TmpRD_Lot_1a2b3c4d_3", "TmpRD_Lot_00000000000000aa_1", "TmpRpt_00000000000000aa_2"};
    // The hexadecimal part of the name ties a table to its mark file. The one ending in bb has a
    // mark that is locked and so stays, those ending in aa have a mark nobody holds, and 1a2b3c4d
    // has no mark at all; the last two kinds are dropped.
    const char* const live = "TmpRD_Lot_00000000000000bb_1";
    {
        dao::OpenOptions o;
        o.password = data::databasePassword(data::FileKind::Pos);
        dao::Database pos = ws().openDatabase(dataFile("POS07.QDW"), o);
        for (const char* name : {dropped[0], dropped[1], dropped[2], live}) {
            data::TableDesc desc = data::tables::TmpRD_Tran();
            // One description serves all four tables, the report's included, so what is dropped
            // and what stays here differs by name and not by columns.
            desc.name = name;
            data::createDescribedTable(pos, desc);
        }
        pos.close();
    }
    widgets::ScriptedAnswers sa;
    AgntServ::OpenAgency(7);
    ASSERT_TRUE(gbAgencyOpen);
    for (const char* name : dropped) EXPECT_FALSE(gdbPos.hasTable(name)) << name;
    EXPECT_TRUE(gdbPos.hasTable(live));
    EXPECT_TRUE(gdbPos.hasTable("RD_Tran"));
    // The dead owner's mark goes together with its tables, so such files do not pile up in the
    // data folder.
    EXPECT_FALSE(exists(dataFile("kd-live-00000000000000aa.lck")));
    EXPECT_EQ(sa.count(), 0u);
    ::close(held);
}

// A restore killed while it replaced files of the data folder left the files
// it replaced beside its own, and its record: the next opening puts them
// back before anything reads them, and says so.
TEST_F(AgencyServices, OpeningPutsBackTheFilesOfARestoreThatWasKilled)
{
    makeGroup(7, "Seven");
    struct Case {
        const char* file;
        std::function<void()> open;
        // The explicit return type makes the function hand back the global itself and not a copy.
        // It is called only after the opening, so it sees the database that was opened then.
        std::function<dao::Database&()> opened;
    } cases[] = {
        {"Common.QDW", [] { AgntServ::OpenCommonDatabase(); }, []() -> dao::Database& { return gdbCommon; }},
        {"AGENT07.QDW", [] { AgntServ::OpenAgency(7); }, []() -> dao::Database& { return gdbAgent; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        AgntServ::CloseAgency();
        // Both files have to be closed before the copy and the direct change below, so that
        // neither works on a file the program still holds open.
        if (gdbCommon && gdbCommon.isOpen()) gdbCommon.close();
        const std::string path = dataFile(c.file);
        // The copy stands for the file as it was before the restore, and the table created next
        // marks the one left in its place. If FromTheSet is missing after the opening, the copy
        // was put back.
        std::filesystem::copy_file(path, path + ".kdold");
        {
            // What the restore had put in its place.
            dao::Database db = ws().openDatabase(path, [&] {
                dao::OpenOptions o;
                o.password = data::databasePassword(c.file[0] == 'C' ? data::FileKind::Common : data::FileKind::Agent);
                return o;
            }());
            db.execute("CREATE TABLE FromTheSet (x INTEGER)");
            db.close();
        }
        // The record names the state, the folder and each file with its number. It has to carry
        // this round's path, and it must be gone once the files are back, or the next opening
        // would find it again.
        std::ofstream(dataFile("kd-restore.rst")) << "kd-restore 1\nstate open\nfolder " << gsDataFolder << "\nfile 1 " << path << "\n";
        widgets::ScriptedAnswers sa;
        // The common file was closed above, and opening an agency reads its rows from it. In the
        // Common.QDW round it stays closed, because opening it is the step under test.
        if (c.file[0] == 'A') gdbCommon = ws().openDatabase(gsCommonFile);  // as the program left it open
        c.open();
        ASSERT_TRUE(c.opened());
        EXPECT_FALSE(c.opened().hasTable("FromTheSet"));
        EXPECT_FALSE(exists(dataFile("kd-restore.rst")));
        EXPECT_FALSE(exists(path + ".kdold"));
        ASSERT_GE(sa.count(), 1u);
        EXPECT_EQ(sa.messages()[0].text, "A restore into " + gsDataFolder +
                                             " did not finish. Nothing of it was kept: the files it was replacing are as "
                                             "they were before it.\n" + c.file);
    }
}

// ---- making the agent current ---------------------------------------------

struct MenuCase {
    const char* what;
    std::map<std::string, std::string> certs;  // empty: no AgentMaster row
    // Menus expected on and off after the agent is made current. The two lists of those off are
    // checked alike and are kept apart only to separate the file menus from the views and reports.
    std::vector<const char*> fileOn, fileOff, viewsOff;
};

TEST_F(AgencyServices, CertificateNumbersOpenTheSchemeMenus)
{
    makeGroup(3, "Group");
    const MenuCase cases[] = {
        {"RD only", {{"RD_CertificateNo", "RD/1"}}, {"mnuFileRD", "mnuSB1", "mnuDailyRD"},
         {"mnuFilePPF", "mnuFileNSCKVPIVP", "mnuFD", "mnuMIS", "mnuSeniorCitizens"},
         {"mnuViewsPPF", "mnuReportsPPF", "mnuViewMIS", "mnuSeniorCitizenView", "mnuSCSSRpt"}},
        {"blank RD", {{"RD_CertificateNo", "   "}}, {"mnuSB1"}, {"mnuFileRD"}, {"mnuViewsRD", "mnuReportsRD"}},
        {"KVP only", {{"KVP_CertificateNo", "K1"}}, {"mnuFileNSCKVPIVP"}, {"mnuFileRD"}, {"mnuViewsRD"}},
        {"MIS opens SCSS", {{"MIS_CertificateNo", "M1"}}, {"mnuMIS", "mnuSeniorCitizens"}, {"mnuFD"}, {"mnuViewFD"}},
        {"no row", {}, {}, {"mnuFileRD", "mnuSB1", "mnuDailyRD", "mnuMIS"}, {"mnuViewsRD", "mnuVSB", "mnuRptSBl"}},
    };
    // Every case gets a number of its own, from 11 to 15, so certificates written for one case
    // cannot be found by a later one, least of all by the case without a row.
    int sno = 10;
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.what);
        ++sno;
        addAgentRow(sno, 3, c.what);
        if (!c.certs.empty()) setCertificates(sno, c.certs);
        // Without this, a menu switched off for the last agent would still read as off. An
        // untouched menu reads as enabled, so fileOn shows that an entry was not disabled, while
        // the off lists show that it really was.
        menus.enabled.clear();
        // ActivateAgent is called directly, without OpenAgency, so the state the opening would
        // have set is put in place by hand.
        gbGroupMode = true;
        gnDataAgntSno = 3;
        AgntSrvN::ActivateAgent(sno);
        for (const char* m : c.fileOn) EXPECT_TRUE(menus.menuEnabled(m)) << m;
        for (const char* m : c.fileOff) EXPECT_FALSE(menus.menuEnabled(m)) << m;
        for (const char* m : c.viewsOff) EXPECT_FALSE(menus.menuEnabled(m)) << m;
        // Expected for any agent with an AgentMaster row, even the one with only a KVP
        // certificate, whose mnuFileRD is off.
        if (!c.certs.empty()) { EXPECT_TRUE(menus.menuEnabled("mnuSubFileRD(0)")); }
    }
}

TEST_F(AgencyServices, GroupRowFollowsItsMembersTogether)
{
    makeGroup(3, "Group");
    addAgentRow(4, 3, "A");
    addAgentRow(5, 3, "B");
    // The two members hold different schemes, so the group row should show both RD and PPF. The
    // authority number is there to be noticed if a member's profile leaks into the group's.
    setCertificates(4, {{"RD_CertificateNo", "R"}, {"RD_AuthorityNumber", "AUTH"}});
    setCertificates(5, {{"PPF_CertificateNo", "P"}});
    gbGroupMode = false;
    gnDataAgntSno = 3;
    AgntSrvN::ActivateAgent(3);
    EXPECT_EQ(gnAgntSno, 3);
    EXPECT_TRUE(menus.menuEnabled("mnuFileRD"));
    EXPECT_TRUE(menus.menuEnabled("mnuFilePPF"));
    // The scheme menus open for the group, but their first entries stay off. For a single member
    // with an AgentMaster row the RD one is on.
    EXPECT_FALSE(menus.menuEnabled("mnuSubFileRD(0)"));
    EXPECT_FALSE(menus.menuEnabled("mnuSubFilePPF(0)"));
    EXPECT_FALSE(menus.menuEnabled("mnuFD"));
    // For a group row every view and report menu is on, also those of FD and MIS, which no member
    // here holds and whose file menu for FD is off.
    for (const char* m : {"mnuViewFD", "mnuViewMIS", "mnuViewsPPF", "mnuViewsNSCKVPIVP", "mnuViewsRD", "mnuVSB",
                          "mnuVDlyRD", "mnuSeniorCitizenView", "mnuRptFD", "mnuRptMIS", "mnuReportsPPF",
                          "mnuReportsNSCKVPIVP", "mnuReportsRD", "mnuRptSBl", "mnuDlyRD", "mnuSCSSRpt"})
        EXPECT_TRUE(menus.menuEnabled(m)) << m;
    // The group's own profile stays empty.
    EXPECT_EQ(schemeAgency(AgentScheme::RD).certificateNo, "");
    EXPECT_EQ(schemeAgency(AgentScheme::RD).authorityNumber, "");
    EXPECT_EQ(schemeAgency(AgentScheme::RD).branch, 0);
}

TEST_F(AgencyServices, OpeningFillsEverySchemeOfTheAgentAndClosingClearsThem)
{
    makeGroup(3, "Group");
    addAgentRow(4, 3, "Member");
    struct Case {
        AgentScheme scheme;
        const char* prefix;       // of its AgentMaster fields
        const char* certificate;  // "" stays Null
        const char* authority;
        int branch;               // 0 stays Null
        const char* fileMenu;     // opened by the certificate alone
    };
    const Case cases[] = {
        {AgentScheme::RD, "RD", "R-4", "RA-4", 21, "mnuFileRD"},
        {AgentScheme::PPF, "PPF", "P-4", "PA-4", 22, "mnuFilePPF"},
        {AgentScheme::NSC, "NSC", "N-4", "", 23, nullptr},
        {AgentScheme::KVP, "KVP", "", "KA-4", 0, nullptr},
        {AgentScheme::FD, "FD", "F-4", "FA-4", 25, "mnuFD"},
        {AgentScheme::MIS, "MIS", "", "MA-4", 26, "mnuMIS"},
    };
    {
        // Written here and not through setCertificates, because that helper passes strings only,
        // while the branches are 16-bit numbers and the limit is a currency amount.
        dao::Recordset rs = gdbCommon.openRecordset("AgentMaster", dao::RecordsetType::Table);
        rs.addNew();
        rs.setValue("Agnt_Sno", std::int16_t{4});
        for (const Case& c : cases) {
            const std::string p = c.prefix;
            // The test is on the first character, so "" skips the field and leaves it Null.
            // Opening must then give an empty text, or 0 for a branch, as the expected values
            // below say.
            if (*c.certificate) rs.setValue(p + "_CertificateNo", std::string(c.certificate));
            if (*c.authority) rs.setValue(p + "_AuthorityNumber", std::string(c.authority));
            if (c.branch) rs.setValue(p + "_Branch", static_cast<std::int16_t>(c.branch));
        }
        rs.setValue("RD_AslassLimit", dao::Currency::fromWhole(15000));
        rs.update();
        rs.close();
    }
    // Left over from an agent made current before.
    schemeAgency(AgentScheme::KVP).certificateNo = "OLD";
    // KVP has no certificate in the new row and MIS has branch 26, so the leftovers "OLD" and 99
    // show up if a field is not overwritten, whether by Null or by a value.
    schemeAgency(AgentScheme::MIS).branch = 99;

    widgets::ScriptedAnswers sa;
    AgntServ::OpenAgency(4);
    ASSERT_TRUE(gbAgencyOpen);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        const SchemeAgency& a = schemeAgency(c.scheme);
        EXPECT_EQ(a.certificateNo, c.certificate);
        EXPECT_EQ(a.authorityNumber, c.authority);
        EXPECT_EQ(a.branch, c.branch);
        // Only the certificate counts: MIS has an authority number and a branch but no
        // certificate, and its menu must stay off. NSC and KVP name no menu here.
        if (c.fileMenu) { EXPECT_EQ(menus.menuEnabled(c.fileMenu), *c.certificate != 0); }
    }
    EXPECT_EQ(schemeAgency(AgentScheme::RD).aslassLimit, dao::Currency::fromWhole(15000));

    AgntServ::CloseAgency();
    kd::data::testing::expectNoSchemeAgencies();
}

// ---- deleting ---------------------------------------------------------------------

class AgencyDeletion : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        makeGroup(3, "Group");
        addAgentRow(4, 3, "Keep");
        addAgentRow(5, 3, "Drop");
        setCertificates(4, {{"RD_CertificateNo", "R4"}});
        setCertificates(5, {{"RD_CertificateNo", "R5"}});
        widgets::ScriptedAnswers sa;
        AgntServ::OpenAgency(5);
        ASSERT_TRUE(gbAgencyOpen);
        // RD and PPF accounts of both agencies, with transactions and nominees.
        for (int agency : {4, 5}) {
            // Account numbers follow from the agency, 40 for agency 4 and 50 for agency 5, so the
            // rows of tables that hold only an account number can still be told apart.
            const int id = agency * 10;
            gdbPos.execute("INSERT INTO RD_Main (RD_IdNo, Agnt_Sno) VALUES (?, ?)", 0, {id, agency});
            gdbPos.execute("INSERT INTO RD_Tran (RD_IdNo) VALUES (?)", 0, {id});
            gdbPos.execute("INSERT INTO PPF_Main (PPF_IdNo, Agnt_Sno) VALUES (?, ?)", 0, {id, agency});
            gdbPos.execute("INSERT INTO PPF_Tran (PPF_IdNo) VALUES (?)", 0, {id});
            gdbPos.execute("INSERT INTO PPF_FinYr (PPF_IdNo) VALUES (?)", 0, {id});
            gdbPos.execute("INSERT INTO Nominee (Scheme, Schm_IdNo) VALUES (5, ?)", 0, {id});
        }
        // DeleteAgency takes the row to delete from this global and not from its argument. In
        // these tests the argument is 3 when a member is selected and 2 when a group row is.
        gnSelAgntSno = 5;
    }
};

TEST_F(AgencyDeletion, MemberTakesOnlyItsOwnRows)
{
    widgets::ScriptedAnswers sa;
    ASSERT_TRUE(AgntServ::DeleteAgency(3));
    EXPECT_FALSE(gbAgencyOpen);
    EXPECT_EQ(count(gdbCommon, "AGENT WHERE Agnt_Sno = 5"), 0);
    EXPECT_EQ(count(gdbCommon, "AGENT WHERE Agnt_Sno = 4"), 1);
    EXPECT_EQ(count(gdbCommon, "AgentMaster"), 1);
    EXPECT_EQ(gnAgencyMenuState, 4);
    // The deletion closed the agency, so the scheme file is opened here on its own to look at what
    // is left.
    dao::Database pos = ws().openDatabase(dataFile("POS03.QDW"));
    // Each table started with two rows, one per agency. One left in each means the child tables
    // were cleared by account number too, not just the two main tables.
    for (const char* t : {"RD_Main", "RD_Tran", "PPF_Main", "PPF_Tran", "PPF_FinYr", "Nominee"})
        EXPECT_EQ(count(pos, t), 1) << t;
    EXPECT_EQ(count(pos, "RD_Main WHERE Agnt_Sno = 4"), 1);
    pos.close();
}

TEST_F(AgencyDeletion, FailingStepUndoesTheWholeDeletion)
{
    // A scheme table whose rows cannot be selected by account: the step fails
    // after the RD rows are already gone.
    breakTable(gdbPos, "PPF_FinYr");
    widgets::ScriptedAnswers sa;
    EXPECT_FALSE(AgntServ::DeleteAgency(3));
    ASSERT_GE(sa.count(), 1u);
    EXPECT_EQ(sa.last().text.rfind("The agency could not be deleted.", 0), 0u);
    // The rows in the common file and in the scheme file must both stand as before, since an
    // agency removed from one file only would leave rows without an owner.
    EXPECT_EQ(count(gdbCommon, "AGENT WHERE Agnt_Sno = 5"), 1);
    EXPECT_EQ(count(gdbCommon, "AgentMaster"), 2);
    EXPECT_EQ(count(gdbPos, "RD_Main"), 2);  // RD comes after PPF in the order: never reached
    EXPECT_EQ(count(gdbPos, "PPF_Tran"), 2);  // deleted before the failing step, and back again
    EXPECT_EQ(count(gdbPos, "RD_Tran"), 2);
}

TEST_F(AgencyDeletion, PolicyOrMembersKeepTheRow)
{
    widgets::ScriptedAnswers sa;
    gnSelAgntSno = 3;
    gsAgntName = "Group";
    EXPECT_FALSE(AgntServ::DeleteAgency(2));
    EXPECT_EQ(sa.last().text, "Agency Exist under this Group");
    // addAgentRow sets the policy count to 0, so this update is the only thing that separates the
    // refusal below from the deletion that succeeds in MemberTakesOnlyItsOwnRows.
    gdbCommon.execute("UPDATE AGENT SET Agnt_PNum = 2 WHERE Agnt_Sno = 5");
    gnSelAgntSno = 5;
    EXPECT_FALSE(AgntServ::DeleteAgency(3));
    EXPECT_EQ(sa.last().text, "Policy Exists ...cannot be deleted !!!");
    EXPECT_EQ(count(gdbCommon, "AGENT WHERE Agnt_Sno IN (3, 5)"), 2);
}

TEST_F(ShellTest, DeletingTheOnlyGroupRemovesItsFilesAndCounters)
{
    makeGroup(3, "Only");
    widgets::ScriptedAnswers sa;
    AgntServ::OpenAgency(3);
    ASSERT_TRUE(gbAgencyOpen);
    gnSelAgntSno = 3;
    // There must be counter rows to begin with, or the count of 0 after the deletion would prove
    // nothing.
    ASSERT_GT(count(gdbCommon, "LAN_CTRL WHERE Agnt_Agrp = 3"), 0);

    sa.no();  // the confirmation refused: nothing happens
    EXPECT_FALSE(AgntServ::DeleteAgency(2));
    EXPECT_TRUE(exists(dataFile("AGENT03.QDW")));

    sa.yes();
    ASSERT_TRUE(AgntServ::DeleteAgency(2));
    EXPECT_FALSE(exists(dataFile("AGENT03.QDW")));
    EXPECT_FALSE(exists(dataFile("POS03.QDW")));
    // No file may be left under the interim name either.
    EXPECT_FALSE(exists(dataFile("AGENT03.QDW.deleting")));
    EXPECT_TRUE(exists(dataFile("Report03.QDW")));  // report and export files stay
    EXPECT_EQ(count(gdbCommon, "AGENT WHERE Agnt_Sno = 3"), 0);
    EXPECT_EQ(count(gdbCommon, "LAN_CTRL WHERE Agnt_Agrp = 3"), 0);
    EXPECT_EQ(gnAgencyMenuState, 2);
    // The menu is set from gnAgencyMenuState, which is 2 now that no agency is left; deleting a
    // member while others remain gives 4.
    modLicMain::SetAgencyMenu();
    EXPECT_FALSE(menus.menuEnabled("mnuSubOrgn(0)"));
    EXPECT_TRUE(menus.menuEnabled("mnuSubOrgn(2)"));
    EXPECT_FALSE(menus.menuEnabled("mnuSubOrgn(4)"));
}

TEST_F(ShellTest, FailedGroupDeletionPutsTheFilesBack)
{
    makeGroup(3, "Only");
    widgets::ScriptedAnswers sa;
    AgntServ::OpenAgency(3);
    gnSelAgntSno = 3;
    // The counters can no longer be selected by group, so the deletion fails in the common file.
    // The data files must be in their places again all the same, and the group's row must still be
    // there.
    breakTable(gdbCommon, "LAN_CTRL");
    sa.yes();
    EXPECT_FALSE(AgntServ::DeleteAgency(2));
    EXPECT_TRUE(exists(dataFile("AGENT03.QDW")));
    EXPECT_TRUE(exists(dataFile("POS03.QDW")));
    EXPECT_EQ(count(gdbCommon, "AGENT WHERE Agnt_Sno = 3"), 1);
    EXPECT_EQ(sa.last().text.rfind("The agency group could not be deleted.", 0), 0u) << sa.last().text;
}

}  // namespace
}  // namespace kd::test
