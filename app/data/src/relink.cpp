/*
 * Points linked tables at the folder and extension now in use. RelinkAttachedTables walks a
 * database's attached tables, RelinkedConnect works out the new connect string from the old one,
 * and RelinkTable stores it and refreshes the link.
 */
#include <kd/data/relink.h>

#include <kd/data/databases.h>
#include <kd/data/paths.h>

#include <dao/text.h>

#include <algorithm>
#include <cctype>

namespace kd {

namespace {

using dao::iequals;
using dao::trim;
using dao::upper;

// A lone separator is kept, so the root folder does not become an empty name.
std::string rlWithoutTrailingSeparator(std::string s) {
    while (s.size() > 1 && (s.back() == '/' || s.back() == '\\')) s.pop_back();
    return s;
}

// A folder that begins with a single backslash is on drive C:.
std::string rlNormaliseFolder(const std::string& folder) {
    std::string f = trim(folder);
    if (f.size() >= 1 && f[0] == '\\' && !(f.size() >= 2 && f[1] == '\\')) f = "C:" + f;
    return rlWithoutTrailingSeparator(f);
}

// Backslash is used only when the folder has backslashes and no forward slash.
char rlSeparatorOf(const std::string& folder) {
    return folder.find('\\') != std::string::npos && folder.find('/') == std::string::npos ? '\\' : '/';
}

}  // namespace

// No value means the link is to be left alone. With data folder D:\Data and extension .dat, a link
// to C:\Old\Rates.abc becomes ";DATABASE=D:\Data\Rates.dat".
std::optional<std::string> RelinkedConnect(const std::string& connect, const std::string& dataFolderIn,
                                           const std::string& extension, const std::string& programFolder) {
    const std::string dataFolder = rlNormaliseFolder(dataFolderIn);
    std::string work = connect;
    // The search restarts after each replacement; it ends because the new word does not contain
    // the old one.
    for (std::size_t p; (p = work.find("Torvanel")) != std::string::npos;) work.replace(p, 8, "Insurance");

    const std::string key = ";DATABASE=";
    const std::string path = trim(dao::connectDatabasePath(work));
    const auto slash = path.find_last_of("/\\");
    if (path.empty() || slash == std::string::npos) return std::nullopt;

    const std::string folder = path.substr(0, slash);
    const std::string fileName = path.substr(slash + 1);
    const auto dot = fileName.rfind('.');
    const std::string base = dot == std::string::npos ? fileName : fileName.substr(0, dot);
    const std::string ext = dot == std::string::npos ? std::string() : fileName.substr(dot);

    if (iequals(ext, extension) && iequals(rlWithoutTrailingSeparator(folder), dataFolder))
        return std::nullopt;

    std::string newFolder;
    std::string newExt;
    // A .MDB file belongs to the program folder and keeps its extension.
    if (iequals(ext, ".MDB")) {
        newFolder = rlWithoutTrailingSeparator(programFolder);
        newExt = ext;
    } else {
        newFolder = dataFolder;
        newExt = extension;
    }
    return key + newFolder + rlSeparatorOf(newFolder) + base + newExt;
}

void RelinkTable(dao::TableDef& tableDef, const std::string& dataFolder, const std::string& extension) {
    const auto connect = RelinkedConnect(tableDef.connect(), dataFolder, extension, data::programFolder());
    if (!connect) return;
    // The connect string must be set before the refresh, which works from it.
    tableDef.setConnect(*connect);
    tableDef.refreshLink();
}

void RelinkAttachedTables(dao::Database& db, const std::string& dataFolder, const std::string& extension) {
    for (dao::TableDef& def : db.tableDefs())
        if (def.attributes() & dao::tattr::AttachedTable) RelinkTable(def, dataFolder, extension);
}

}  // namespace kd
