#pragma once
// The data files the program has open, and the installation settings that
// table creation needs: the program folder (ErrLog.txt, templates) and the
// password of each kind of data file.

#include <dao/dao.h>
#include <kit/services.h>

#include <string>

namespace kd {

// Set by the shell when it opens the common file, an agency, or the rates file.
extern dao::Database gdbCommon;
extern dao::Database gdbAgent;
extern dao::Database gdbPos;
extern dao::Database gdbRates;

}  // namespace kd

namespace kd::data {

// The folder of the program (ErrLog.txt, shipped templates). Defaults to the
// executable's folder; tests and the shell may set it.
std::string programFolder();
void setProgramFolder(const std::string& folder);

// Kinds of data file that carry a password.
enum class FileKind { Common, Agent, Pos, Report, Rates };

// Passwords are installation settings, never constants in code. The shell
// provides them from the installation's configuration; without them, every
// file has no password.
struct FilePasswords {
    virtual ~FilePasswords() = default;
    virtual std::string password(FileKind kind) = 0;
};
kit::ServiceSlot<FilePasswords>& filePasswords();
std::string databasePassword(FileKind kind);
// Provides the passwords the [Passwords] group of an installation's settings
// file gives (Common, Agent, Report, Rates; scheme files carry none).
void provideInstallationPasswords(const std::string& settingsFile);
// The kind of a data file by its name (a full path or the bare name): the
// rates file, report files (and any .MDB), the common file, an agency's
// file; every other data file is a scheme file.
FileKind fileKindOfName(const std::string& pathOrName);

// The agency file's INDIVIDUAL as a query on the scheme file reaches it
// ("[path].INDIVIDUAL", the path quoted).
std::string agencyClientsTable();

}  // namespace kd::data
