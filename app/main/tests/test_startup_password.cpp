// The program's start on a data folder whose common file refuses the
// installation's password: one message, and the program ends there.
#include "wiring.h"

#include <shell/agency_state.h>
#include <shell/forms.h>
#include <shell/mainwindow.h>
#include <shell/startup.h>

#include <kd/data/common_file.h>
#include <kd/data/databases.h>
#include <widgets/messages.h>

#include <dao/dao.h>

#include <gtest/gtest.h>
#include <testsupport/qtapp.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <memory>

namespace kd {
namespace {

TEST(ProgramStart, CommonFileRefusingThePasswordEndsTheStartWithOneMessage)
{
    test::ensureApp();
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const std::string prog = tmp.filePath("prog").toStdString();
    const std::string data = tmp.filePath("data").toStdString();
    std::filesystem::create_directories(prog);
    std::filesystem::create_directories(data);
    const std::string ini = prog + "/KalvoDunet.ini";

    // The common file as the installation made it, with the password of its settings.
    std::ofstream(ini) << "[Passwords]\nCommon=c-secret\n";
    WireProgram();
    LoadInstallationSettings(QString::fromStdString(prog));
    data::createCommonFile(data + "/Common.QDW");
    for (dao::Database* d : {&gdbCommon, &gdbAgent, &gdbPos})
        if (*d && d->isOpen()) d->close();
    dao::Engine::instance().setDatabasePassword(data + "/Common.QDW", "", "c-secret");

    // The settings now give another password.
    std::ofstream(ini, std::ios::trunc) << "[Passwords]\nCommon=guess\n";
    widgets::ScriptedAnswers sa;
    std::unique_ptr<frmAppMain> main(Startup({"kalvodunet", QString::fromStdString(data)}, QString::fromStdString(prog)));
    EXPECT_EQ(main, nullptr);
    EXPECT_EQ(shell::mainWindowWidget(), nullptr);
    ASSERT_EQ(sa.count(), 1u) << sa.last().text;
    EXPECT_EQ(sa.last().text, "Not a valid password.");
    EXPECT_EQ(sa.last().title, "KALVO DUNET");
    EXPECT_FALSE(gdbCommon && gdbCommon.isOpen());
    kd::data::filePasswords().clear();
    dao::Engine::instance().setPasswordProvider({});
}

}  // namespace
}  // namespace kd
