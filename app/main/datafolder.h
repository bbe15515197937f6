#pragma once
// Where the data files live: the folder given on the command line, else DATA
// under the program folder; a relative name lies under the program folder.

#include <QString>
#include <QStringList>

namespace kd {

struct DataFolderChoice {
    QString path;        // absolute, cleaned; empty when the user must be asked
    bool askUser = false;  // the command line said "?"
};

DataFolderChoice chooseDataFolder(const QStringList& arguments, const QString& programFolder);

// Creates the folder when missing; false when it cannot be made.
bool ensureFolder(const QString& path);

}  // namespace kd
