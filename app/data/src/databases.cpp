#include <kd/data/databases.h>

#include <dao/text.h>

#include <QCoreApplication>

#include <mutex>

namespace kd {

dao::Database gdbCommon;
dao::Database gdbAgent;
dao::Database gdbPos;
dao::Database gdbRates;

}  // namespace kd

namespace kd::data {

namespace {
std::mutex settingsMutex;
std::string folderOverride;
kit::ServiceSlot<FilePasswords> gFilePasswords{"data::filePasswords"};
}  // namespace

std::string programFolder() {
    std::lock_guard lock(settingsMutex);
    if (!folderOverride.empty()) return folderOverride;
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath().toStdString();
    return ".";
}

void setProgramFolder(const std::string& folder) {
    std::lock_guard lock(settingsMutex);
    folderOverride = folder;
}

kit::ServiceSlot<FilePasswords>& filePasswords() { return gFilePasswords; }

std::string databasePassword(FileKind kind) {
    FilePasswords* p = gFilePasswords.get();
    return p ? p->password(kind) : std::string();
}

FileKind fileKindOfName(const std::string& pathOrName) {
    std::string name = pathOrName;
    const auto slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name = name.substr(slash + 1);
    const std::string u = dao::upper(name);
    const auto dot = u.rfind('.');
    const std::string ext = dot == std::string::npos ? std::string() : u.substr(dot);
    if (u.rfind("VELTRARD", 0) == 0) return FileKind::Rates;
    if (ext == ".MDB" || u.rfind("REPORT", 0) == 0) return FileKind::Report;
    if (u.rfind("COMM", 0) == 0) return FileKind::Common;
    if (u.rfind("AGEN", 0) == 0) return FileKind::Agent;
    return FileKind::Pos;
}

std::string agencyClientsTable() { return dao::bracketName(gdbAgent.name()) + ".INDIVIDUAL"; }

}  // namespace kd::data
