#include <kd/data/databases.h>

#include <dao/text.h>

#include <QCoreApplication>
#include <QSettings>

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

namespace {

class SettingsPasswords final : public FilePasswords {
public:
    SettingsPasswords(std::string common, std::string agent, std::string report, std::string rates)
        : common_(std::move(common)), agent_(std::move(agent)), report_(std::move(report)), rates_(std::move(rates))
    {
    }
    std::string password(FileKind kind) override
    {
        switch (kind) {
        case FileKind::Common: return common_;
        case FileKind::Agent: return agent_;
        case FileKind::Report: return report_;
        case FileKind::Rates: return rates_;
        case FileKind::Pos: return {};  // scheme files carry none
        }
        return {};
    }

private:
    std::string common_, agent_, report_, rates_;
};

}  // namespace

void provideInstallationPasswords(const std::string& settingsFile)
{
    QSettings settings(QString::fromStdString(settingsFile), QSettings::IniFormat);
    settings.beginGroup("Passwords");
    auto value = [&](const char* key) { return settings.value(key).toString().toStdString(); };
    filePasswords().provide(
        std::make_shared<SettingsPasswords>(value("Common"), value("Agent"), value("Report"), value("Rates")));
}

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
