#pragma once
// Paths of the data files of the installation and of the current agency
// group, the program's version stamp, and the services by which the creation
// reaches the user interface.

#include <kit/services.h>

#include <functional>
#include <string>

namespace kd {

extern std::string gsDataFolder;  // folder of Common.QDW and every agency file set
extern std::string gsCommonFile;  // <data>/Common.QDW
extern std::string gsAgentFile;   // <data>/AGENT<nn>.QDW
extern std::string gsExportFile;  // <data>/ExpoD<nn>.QDW (only the path; no file is made)
extern std::string gsReportFile;  // <data>/Report<nn>.QDW
extern std::string gsPosFile;     // <data>/POS<nn>.QDW
extern std::string gsRatesFile;   // <program>/VELTRARD.MDB
extern bool gbAgencyOpen;         // an agency's files are open

}  // namespace kd

namespace kd::data {

// The running program's version, stamped into every AGENT row it adds and
// into the rows of the files it brings up to date.
struct ProgramVersion {
    int major = 1;
    int minor = 1;
    int revision = 70;
};
ProgramVersion programVersion();
void setProgramVersion(const ProgramVersion& version);

// A message for the user (title, text). The shell provides a message box;
// without one the text goes to the log.
struct UserMessages {
    virtual ~UserMessages() = default;
    virtual void show(const std::string& title, const std::string& text) = 0;
};
kit::ServiceSlot<UserMessages>& userMessages();
void showMessage(const std::string& title, const std::string& text);

// Told between the steps of a creation (the step's name); a test may throw
// from it to break a creation midway.
struct CreationSteps {
    virtual ~CreationSteps() = default;
    virtual void step(const std::string& step) = 0;
};
kit::ServiceSlot<CreationSteps>& creationSteps();
void creationStep(const std::string& step);

// Joins a folder and a file name with the platform's separator.
std::string joinPath(const std::string& folder, const std::string& name);

}  // namespace kd::data

namespace kd::data::AgntServ {

// The number text of an agency group: two digits below 100, three below 1000,
// four up to 9999; empty above (such a group cannot have files).
std::string GetAgencyNoText(long agntSno);

}  // namespace kd::data::AgntServ

namespace kd::data::ComnConvZenw {

// Set the path globals of agency group `nn` from the data folder.
void SetAgencyFilePaths(const std::string& nn);  // gsAgentFile, gsExportFile
void SetReportDbPath(const std::string& nn);     // gsReportFile
void SetPosDbPath(const std::string& nn);        // gsPosFile

}  // namespace kd::data::ComnConvZenw
