// Kalvo Dunet: starts on the data folder of the command line (DATA under the
// program folder by default) and runs until the main window is closed.

#include "wiring.h"

#include <shell/mainwindow.h>
#include <shell/startup.h>

#include <QApplication>

#include <memory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kalvo Dunet"));
    kd::WireProgram();
    std::unique_ptr<kd::frmAppMain> window(kd::Startup(app.arguments(), QApplication::applicationDirPath()));
    if (!window) return 0;
    return app.exec();
}
