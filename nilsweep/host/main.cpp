// Nilsweep, started by hand beside the program: its one window, the
// passwords of the installation in the folder given (or its own).
#include <nilsweep/frmnilsweep.h>

#include <dao/dao.h>

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const std::string folder = args.size() > 1 ? args[1].toStdString() : app.applicationDirPath().toStdString();
    kd::nilsweep::loadInstallationPasswords(folder);
    int rc = 0;
    {
        kd::nilsweep::ui::frmNilsweep w;
        rc = w.exec();
    }
    dao::Engine::instance().shutdown();
    (void)rc;
    return 0;
}
