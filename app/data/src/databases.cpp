#include <kd/data/databases.h>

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

std::string agencyClientsTable() { return dao::bracketName(gdbAgent.name()) + ".INDIVIDUAL"; }

}  // namespace kd::data
