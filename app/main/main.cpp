// Kalvo Dunet: starts on the data folder of the command line (DATA under the
// program folder by default) and runs until the main window is closed.

#include "wiring.h"

#include <shell/mainwindow.h>
#include <shell/program_app.h>
#include <shell/startup.h>

#include <kd/data/paths.h>

#include <memory>

int main(int argc, char* argv[])
{
    kd::ProgramApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kalvo Dunet"));
    // The splash shows the version the data files are stamped with.
    const kd::data::ProgramVersion v = kd::data::programVersion();
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision));
    // Before anything else: the start-up already shows boxes, creates files
    // and opens the first agency's report engine through these hooks.
    kd::WireProgram();
    std::unique_ptr<kd::frmAppMain> window;
    try {
        window.reset(kd::Startup(app.arguments(), QApplication::applicationDirPath()));
    } catch (...) {
        // Without its main window the program cannot go on: told, then ended.
        kd::ReportUnhandledError();
        kd::EndProgram();
        return 1;
    }
    const int code = window ? app.exec() : 0;
    window.reset();
    // Every file closed, then the database layer, while everything they use
    // is still there.
    kd::EndProgram();
    return code;
}
