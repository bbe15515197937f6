#include <kd/data/paths.h>

#include <dao/dao.h>

#include <QDebug>

#include <cstdio>
#include <filesystem>
#include <utility>

namespace kd {

std::string gsDataFolder;
std::string gsCommonFile;
std::string gsAgentFile;
std::string gsExportFile;
std::string gsReportFile;
std::string gsPosFile;
std::string gsRatesFile;
bool gbAgencyOpen = false;

}  // namespace kd

namespace kd::data {

namespace {
ProgramVersion gVersion;
kit::ServiceSlot<UserMessages> gUserMessages{"data::userMessages"};
kit::ServiceSlot<CreationSteps> gCreationSteps{"data::creationSteps"};
}  // namespace

kit::ServiceSlot<CreationSteps>& creationSteps() { return gCreationSteps; }

void creationStep(const std::string& step) {
    if (CreationSteps* s = gCreationSteps.get()) s->step(step);
}

ProgramVersion programVersion() {
    return gVersion;
}
void setProgramVersion(const ProgramVersion& version) {
    gVersion = version;
}

kit::ServiceSlot<UserMessages>& userMessages() { return gUserMessages; }

void showMessage(const std::string& title, const std::string& text) {
    // Said after any open transaction ends: a box while it is open would
    // hold the files' locks against every other workstation.
    dao::afterTransactions([title, text] {
        if (UserMessages* m = gUserMessages.get())
            m->show(title, text);
        else
            qWarning().noquote() << QString::fromStdString(title) << ":" << QString::fromStdString(text);
    });
}

std::string joinPath(const std::string& folder, const std::string& name) {
    return (std::filesystem::path(folder) / name).string();
}

}  // namespace kd::data

namespace kd::data::AgntServ {

std::string GetAgencyNoText(long agntSno) {
    if (agntSno < 0 || agntSno > 9999) return {};
    const int width = agntSno < 100 ? 2 : agntSno < 1000 ? 3 : 4;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*ld", width, agntSno);
    return buf;
}

}  // namespace kd::data::AgntServ

namespace kd::data::ComnConvZenw {

void SetAgencyFilePaths(const std::string& nn) {
    gsAgentFile = joinPath(gsDataFolder, "AGENT" + nn + ".QDW");
    gsExportFile = joinPath(gsDataFolder, "ExpoD" + nn + ".QDW");
}

void SetReportDbPath(const std::string& nn) {
    gsReportFile = joinPath(gsDataFolder, "Report" + nn + ".QDW");
}

void SetPosDbPath(const std::string& nn) {
    gsPosFile = joinPath(gsDataFolder, "POS" + nn + ".QDW");
}

}  // namespace kd::data::ComnConvZenw
