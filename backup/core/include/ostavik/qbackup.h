#pragma once
// The backup run: every file the host's INI file lists in its section
// "Files" into one backup set, on removable volumes (a set file on each) or
// in one dated set file in a folder.

#include <ostavik/library.h>
#include <ostavik/setformat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kd::backup {

class clsQBackup {
public:
    clsQBackup();
    ~clsQBackup();

    std::string sIniFile;
    std::string sTargetDrive;  // letter of the removable volume, without colon
    bool bVerify = false;
    bool bCompress = false;
    std::string sBackupSetName;
    bool bStatus = false;      // the last run met no error
    std::string sTargetPath;   // empty: removable volumes; else the folder of a dated set
    // Must be set before a run ("" for none): the set's headers carry it,
    // in clear, as the format has it.
    void setPassword(const std::string& password) { password_ = padPassword(password); }

    // After each stored file: its entry number and its name as the set
    // holds it (12 characters, blank-padded).
    std::function<void(int nCount, const std::string& sFileName)> filesBackedUp;

    // Runs one backup. Errors the file-error routine does not know reach
    // the caller; bStatus tells the rest.
    void ZuvBackup();
    // Lets go of the run's work files (also after a run that raised).
    void BackupRele();

    // What the listing took, for the host to show (valid after a run).
    const std::vector<ControlRecord>& entries() const { return records_; }

private:
    struct Volume {
        bool open = false;
        int number = 0;        // current diskette number, 0 before the first
        int parts = 0;         // file headers on the open one
        long long acceptedSpace = 0;
        long long spaceLeft = 0;
        std::filesystem::path work;
        std::fstream out;
    };

    void openControl();
    void buildFileList();
    std::filesystem::path prepareSource(ControlRecord& rec, const std::filesystem::path& source);
    void writeFileToVolumes(ControlRecord& rec, const std::filesystem::path& source);
    void writeControlToVolumes();
    void requestVolume();
    bool checkVolume(const std::filesystem::path& root);
    void startVolume(const std::filesystem::path& root);
    void finishVolume();
    void verifyVolume(const std::filesystem::path& work, const std::filesystem::path& setFile);
    void initialiseHardDisk();
    void writeFileToHardDisk(ControlRecord& rec, const std::filesystem::path& source);
    void terminateHardDisk();
    [[noreturn]] void abortBackup();
    std::filesystem::path volumeRoot() const;
    std::filesystem::path volumeSetFile(const std::filesystem::path& root, int number) const;
    std::string controlBytes() const;
    std::string diskHeader(int number, int parts) const;

    std::optional<std::string> password_;
    std::string setTag_;
    bool raiseOnAbort_ = false;
    std::unique_ptr<WorkFolder> work_;
    std::vector<ControlRecord> records_;
    std::filesystem::path controlName_;
    long long sumStored_ = 0;
    int runStatus_ = 1;
    Volume vol_;
    bool anyAccepted_ = false;
    // Hard-disk set being built
    std::fstream hd_;
    std::filesystem::path hdWork_;
    int hdParts_ = 0;
    long long hdFilesEnd_ = 0;
    int hdFilesParts_ = 0;
};

}  // namespace kd::backup
