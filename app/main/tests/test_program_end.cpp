// The program's end as main() runs it: the user closes the main window, the
// program ends its work and the process exits, destroying its globals (the
// data files' handles among them) after the database layer's own state.
#include "wiring.h"

#include <shell/agency_state.h>
#include <shell/mainwindow.h>
#include <shell/startup.h>

#include <kd/data/databases.h>
#include <widgets/messages.h>

#include <dao/dao.h>
#include <dao/error.h>

#include <gtest/gtest.h>
#include <testsupport/qtapp.h>

#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <unistd.h>

namespace kd {
namespace {

// Whether another user could now take the file for himself alone.
bool takenExclusively(const std::string& path)
{
    try {
        dao::Workspace ws = dao::Engine::instance().createWorkspace();
        dao::OpenOptions o;
        o.exclusive = true;
        ws.openDatabase(path, o).close();
        return true;
    } catch (const dao::Error& e) {
        std::fprintf(stderr, "%s\n", e.description().c_str());
        return false;
    }
}

TEST(ProgramEndDeathTest, ExitLetsGoOfTheCommonFileAndTheProcessEnds)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // An exit that hangs ends here instead, with another status.
            ::alarm(60);
            test::ensureApp();
            QTemporaryDir tmp;
            test::removeAtExit(tmp.path());
            const std::string prog = tmp.filePath("prog").toStdString();
            const std::string data = tmp.filePath("data").toStdString();
            std::filesystem::create_directories(prog);
            widgets::ScriptedAnswers sa;
            WireProgram();
            std::unique_ptr<frmAppMain> main(
                Startup({"kalvodunet", QString::fromStdString(data)}, QString::fromStdString(prog)));
            if (!main || !gdbCommon || !gdbCommon.isOpen()) {
                std::fprintf(stderr, "no start\n");
                std::_Exit(2);
            }
            // The user's exit: the window closes, and the common file with it.
            main->setQuitConfirmed(true);
            main->close();
            main.reset();
            std::fprintf(stderr, takenExclusively(data + "/Common.QDW") ? "common file free\n" : "common file held\n");
            EndProgram();
            std::fprintf(stderr, std::filesystem::exists(data + "/Common.QDW.lck") ? "side file left\n" : "ended\n");
            std::exit(0);  // the globals go now, after the layer's own state
        },
        ::testing::ExitedWithCode(0), "common file free.*ended");
}

}  // namespace
}  // namespace kd
