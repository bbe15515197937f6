// The data files' versions through the program's real start-up: a common
// file a newer program stamped is refused with one box and the start ends,
// its file untouched; a generated agency whose rows carry an old stamp opens
// asking nothing and its group's rows carry the program's version after.
#include "generated_start.h"
#include "wiring.h"

#include <agency_generator.h>

#include <shell/agency_state.h>
#include <shell/forms.h>
#include <shell/mainwindow.h>
#include <shell/startup.h>

#include <kd/data/common_file.h>
#include <kd/data/databases.h>
#include <kd/data/lanctrl.h>
#include <ui/fitform.h>
#include <widgets/messages.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <gtest/gtest.h>
#include <testsupport/qtapp.h>

#include <QApplication>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>
#include <string>

namespace kd {
namespace {

void vcCloseFiles() {
    for (dao::Database* db : {&gdbAgent, &gdbPos, &gdbCommon, &gdbRates})
        if (*db && db->isOpen()) db->close();
}

std::string vcStamp(dao::Database& db, int sno) {
    dao::Recordset rs =
        db.openRecordset("SELECT Ver_Major, Ver_Minor, Ver_Revision FROM AGENT WHERE Agnt_Sno = ?",
                         dao::RecordsetType::Snapshot, dao::opt::None, {sno});
    std::string s = rs.eof() ? "none"
                             : rs.value("Ver_Major").toString() + "." + rs.value("Ver_Minor").toString() +
                                   "." + rs.value("Ver_Revision").toString();
    rs.close();
    return s;
}

void vcSetStamp(dao::Database& db, int sno, int major, int minor, int revision) {
    db.execute("UPDATE AGENT SET Ver_Major = ?, Ver_Minor = ?, Ver_Revision = ? WHERE Agnt_Sno = ?",
               dao::opt::FailOnError, {major, minor, revision, sno});
}

TEST(VersionCheck, ACommonFileOfANewerProgramIsRefusedAndTheStartEnds) {
    test::ensureApp();
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const std::string prog = tmp.filePath("prog").toStdString();
    const std::string data = tmp.filePath("data").toStdString();
    std::filesystem::create_directories(prog);
    std::filesystem::create_directories(data);
    WireProgram();
    LoadInstallationSettings(QString::fromStdString(prog));
    ui::SaveAdjustToReso(QString::fromStdString(prog), false);  // the screen question answered before
    data::createCommonFile(data + "/Common.QDW");
    vcCloseFiles();
    {
        dao::Database c = dao::Engine::instance().defaultWorkspace().openDatabase(
            data + "/Common.QDW", {false, false, data::databasePassword(data::FileKind::Common)});
        vcSetStamp(c, 1, 1, 2, 0);
        c.close();
    }

    widgets::ScriptedAnswers sa;
    std::unique_ptr<frmAppMain> main(
        Startup({"kalvodunet", QString::fromStdString(data)}, QString::fromStdString(prog)));
    EXPECT_EQ(main, nullptr);
    EXPECT_EQ(shell::mainWindowWidget(), nullptr);
    ASSERT_EQ(sa.count(), 1u) << sa.last().text;
    EXPECT_EQ(sa.last().text, "Trying to run Older Version  Use version 1.2.0");
    EXPECT_EQ(sa.last().title, "KALVO DUNET");
    EXPECT_EQ(sa.last().style, widgets::msgbox::Information);
    // nothing of the file is open, and its stamp is the newer program's still
    EXPECT_FALSE(gdbCommon && gdbCommon.isOpen());
    dao::Database c = dao::Engine::instance().defaultWorkspace().openDatabase(
        data + "/Common.QDW", {true, false, data::databasePassword(data::FileKind::Common)});
    EXPECT_EQ(vcStamp(c, 1), "1.2.0");
    c.close();
}

TEST(VersionCheck, AnAgencyStampedByAnOldProgramOpensAndTakesTheProgramsVersion) {
    test::ensureApp();
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    gen::GenOptions opt;
    opt.scale = 0.002;
    const gen::GeneratedAgency made = gen::CreateGeneratedAgency(tmp.path().toStdString(), opt.asOf);
    gen::PopulateAgency(opt);
    // the group (3) and its member (4), as a 1.0.41 program left them
    vcSetStamp(gdbCommon, 3, 1, 0, 41);
    vcSetStamp(gdbCommon, 4, 1, 0, 41);
    vcCloseFiles();

    dao::ClockScope clock(dao::Date::fromYmd(2026, 12, 15));
    WireProgram();
    widgets::ScriptedAnswers sa;
    GenStartAnswers answers;
    std::unique_ptr<frmAppMain> main = StartGeneratedProgram(made, "Ramesh Sharma", answers);
    ASSERT_TRUE(main);
    EXPECT_TRUE(gbAgencyOpen);
    EXPECT_EQ(gnAgntSno, 4);
    for (const widgets::Message& m : sa.messages()) ADD_FAILURE() << "box: " << m.text;
    EXPECT_EQ(vcStamp(gdbCommon, 3), "1.1.70");
    EXPECT_EQ(vcStamp(gdbCommon, 4), "1.1.70");
    EXPECT_TRUE(gdbPos.hasTable("TEMPADD"));
    // the status line has its standing text back
    EXPECT_EQ(main->statusLine()->text().indexOf("Upgrading"), -1);
    main->setQuitConfirmed(true);
    main->close();
    main.reset();
    vcCloseFiles();
}

}  // namespace
}  // namespace kd
