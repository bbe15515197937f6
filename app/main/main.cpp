// Start-up of Kalvo Dunet. Until the main window is built this opens the data
// folder through the database layer and says what it found there.

#include "datafolder.h"

#include <dao/dao.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMainWindow>

namespace {

QString describeFolder(const QString& folder)
{
    QStringList lines;
    lines << QObject::tr("Data folder: %1").arg(QDir::toNativeSeparators(folder));
    const QStringList files =
        QDir(folder).entryList({QStringLiteral("*.QDW"), QStringLiteral("*.MDB")}, QDir::Files, QDir::Name);
    if (files.isEmpty()) lines << QObject::tr("No data files yet.");
    for (const QString& name : files) {
        const QString path = QDir(folder).filePath(name);
        try {
            dao::Database db =
                dao::Engine::instance().defaultWorkspace().openDatabase(path.toStdString(), {});
            lines << QObject::tr("%1: %2 tables").arg(name).arg(db.tableDefs().size());
            db.close();
        } catch (const dao::Error& e) {
            lines << QObject::tr("%1: %2").arg(name, QString::fromStdString(e.description()));
        }
    }
    return lines.join('\n');
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kalvo Dunet"));

    kd::DataFolderChoice choice = kd::chooseDataFolder(app.arguments(), QApplication::applicationDirPath());
    if (choice.askUser) {
        choice.path = QFileDialog::getExistingDirectory(nullptr, QObject::tr("Data folder"));
        if (choice.path.isEmpty()) return 0;
    }
    QString text;
    if (kd::ensureFolder(choice.path))
        text = describeFolder(choice.path);
    else
        text = QObject::tr("The data folder %1 cannot be created.").arg(choice.path);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("KALVO DUNET"));
    auto* label = new QLabel(text);
    label->setMargin(24);
    window.setCentralWidget(label);
    window.resize(640, 360);
    window.show();
    return app.exec();
}
