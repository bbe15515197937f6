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
PasswordProvider passwordProvider;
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

void setPasswordProvider(PasswordProvider provider) {
    std::lock_guard lock(settingsMutex);
    passwordProvider = std::move(provider);
}

bool hasPasswordProvider() {
    std::lock_guard lock(settingsMutex);
    return static_cast<bool>(passwordProvider);
}

std::string databasePassword(FileKind kind) {
    PasswordProvider p;
    {
        std::lock_guard lock(settingsMutex);
        p = passwordProvider;
    }
    return p ? p(kind) : std::string();
}

}  // namespace kd::data
