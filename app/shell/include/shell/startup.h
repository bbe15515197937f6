#pragma once
// The start-up of the program: settings of the installation, the data
// folder, the common and rates files, the main window, and the first agency
// (created, picked or opened).

#include <QString>
#include <QStringList>

namespace kd {

class frmAppMain;

// The data folder from the command line: none gives DATA under the program
// folder; "?" asks (an empty answer gives DaTa under the program folder); a
// relative name lies under the program folder.
QString DataFolderFromCommandLine(const QStringList& arguments, const QString& programFolder);

// Makes the data folder ready: creates it when missing and checks that the
// program can write its files there. False when the folder cannot be used
// (a name that is no folder, a folder that cannot be made or written to, a
// common file that is no file).
bool PrepareDataFolder(const QString& folder);

// Reads the installation's settings (KalvoDunet.ini in the program folder:
// the data files' passwords) and installs the data layer's hooks. The file is
// made, or narrowed, readable by its owner only.
void LoadInstallationSettings(const QString& programFolder);

// Runs the start-up sequence up to a usable main window; the caller then
// runs the event loop. Returns the main window (owned by the caller), or
// nullptr when the program must end at once (a data folder it cannot use:
// "Invalid Data Path"; a common file that refuses the installation's
// password: "Not a valid password."; a common file a newer program stamped:
// "Trying to run Older Version  Use version ...").
frmAppMain* Startup(const QStringList& arguments, const QString& programFolder);

// The end of the program, once its window has gone: the report engine lets
// go of the agency's report file, every data file is closed (the agency's,
// the common file, the rates), then the database layer's workspaces go.
// Runs before the program's statics and globals are destroyed.
void EndProgram();

}  // namespace kd
