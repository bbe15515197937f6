/*
 * Works out the data folder's path from the command line and creates the folder on request.
 */
#include "datafolder.h"

#include <QDir>
#include <QFileInfo>

namespace kd {

DataFolderChoice chooseDataFolder(const QStringList& arguments, const QString& programFolder)
{
    DataFolderChoice choice;
    QString given;
    // arguments[0] is the program itself; the first other argument is the folder.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString a = arguments.at(i).trimmed();
        // Blank arguments and switches starting with "-" are skipped, so a switch may stand before
        // the folder.
        if (a.isEmpty() || a.startsWith(QLatin1String("-"))) continue;
        given = a;
        break;
    }
    if (given == QLatin1String("?")) {
        choice.askUser = true;
        return choice;
    }
    if (given.isEmpty()) given = QStringLiteral("DATA");
    const QFileInfo fi(given);
    // With program folder /opt/app, "../books" gives /opt/books, while an absolute path is only
    // cleaned.
    choice.path = QDir::cleanPath(fi.isAbsolute() ? given : QDir(programFolder).filePath(given));
    return choice;
}

bool ensureFolder(const QString& path)
{
    if (path.isEmpty()) return false;
    QDir dir(path);
    // mkpath also creates missing parent folders.
    return dir.exists() || dir.mkpath(QStringLiteral("."));
}

}  // namespace kd
