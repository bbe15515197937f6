#pragma once
// Points the links (attached tables) of the agency and scheme files at the
// files of the current data folder: each time an agency is opened, and again
// after the rewriting has compacted them.
//
// Links carry no password: the database layer asks the program's password
// provider for the password of a linked file, so no password is ever written
// into a data file in clear.

#include <dao/dao.h>

#include <optional>
#include <string>

namespace kd {

// The connect text a link should have for the current data folder, or
// nullopt when it is to stay as it is (it already names a file of the data
// folder with the data-file extension, or it names no folder at all).
// Files with the ".MDB" extension live in the program folder and keep it.
std::optional<std::string> RelinkedConnect(const std::string& connect, const std::string& dataFolder,
                                           const std::string& extension, const std::string& programFolder);

// Re-points every link of an open database; errors go to the caller.
void RelinkAttachedTables(dao::Database& db, const std::string& dataFolder, const std::string& extension);
void RelinkTable(dao::TableDef& tableDef, const std::string& dataFolder, const std::string& extension);

}  // namespace kd
