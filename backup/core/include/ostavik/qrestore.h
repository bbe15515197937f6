#pragma once
// The restore run: the files of a backup set (removable volumes, or one set
// file on a hard disk) back to disk, the company-list file first; Detect &
// Recover rebuilds the control file when the last volume is lost.

#include <ostavik/library.h>
#include <ostavik/setformat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kd::backup {

namespace detail {
class RestoreSet;
}

// The host's side of a restore: the members the run calls.
class clsIQBakServ {
public:
    virtual ~clsIQBakServ() = default;
    // The folder the company-list file is about to be written into.
    virtual void setDataPath(const std::string& folder) = 0;
    virtual std::int16_t nCompCode() = 0;
    virtual bool bAllCompany() = 0;
    // The company-list file, the first file of every set.
    virtual std::string sNewCompFileName() = 0;
    virtual void KillNewCompFile() = 0;
    // False ends the run quietly.
    virtual bool NewCompAcpt() = 0;
    // False ends the run; the host lists the company codes whose existing
    // files are kept.
    virtual bool RestoreCompFile(std::vector<std::int16_t>& aNotOverWriteStr) = 0;
};

enum nProperDiskInDrive { OK_LAST_BACKUP_DISK = 1, NOT_LAST_BACKUP_DISK = 2, NOT_BACKUP_DISK = 3 };

class clsQRestore {
public:
    clsQRestore();
    ~clsQRestore();

    std::string sIniFile;
    std::string sSourceDrive;
    bool bPrompt = false;          // keep existing files of the companies the host lists
    bool bRestoreOrgPath = false;  // each file back to its own folder, else all to sTargetPath
    std::string sTargetDrive;
    std::string sTargetPath;
    std::string sBackupSetName;
    std::string sSourcePath;       // empty: removable volumes; else one set file
    std::int16_t nRange = 0;
    std::int16_t nFileNo = 0;
    int nMaxEntry = 0;
    std::string sPrevOutputFileName;
    void setPassword(const std::string& password) { password_ = padPassword(password); }
    clsIQBakServ* oIQBakServ = nullptr;

    std::function<void(const std::string& sMessage)> DataError;
    std::function<void(int nCount)> FilesNo;
    std::function<void(int nCount, const std::string& sFileName)> FilesRead;

    void QRestore();
    // While a run has its control file: the files of the source company
    // take the destination's code in their names.
    void ReNameInList(const std::string& sSourceCompCode, const std::string& sDestCompCode);

    // The control records of the run under way (or of the last one).
    const std::vector<ControlRecord>& controlRecords() const { return records_; }

private:
    void abandon();
    void closeControl();
    void findLastDiskette();
    nProperDiskInDrive properDisk();
    void restoreRun();
    void readControlData(const std::filesystem::path& setFile);
    void readControlRecords(const std::filesystem::path& setFile);
    void detectAndRecover();
    bool askRecoverTarget(const std::string& title);
    bool readRecoverHeaders(std::ifstream& in, int d, const std::filesystem::path& setFile, int fileHeaders,
                            std::map<int, long long>& gathered);
    int readDiskNumber();
    std::optional<std::filesystem::path> firstSetFileOnDrive();
    std::filesystem::path setFileOnDrive(int number);
    void restoreCompanyFile();
    void companyFileFrom(std::ifstream& in, bool hardDisk);
    void markFiles();
    void checkSpace();
    bool openVolume(int d, bool prompt, std::ifstream& in, DiskHeader& dh);
    void restCompanyFile(int entry);
    void filePassVolumes();
    void filePassSetFile();
    void writePart(std::ifstream& in, const FileHeader& h, long long position);
    void writeWhole(std::ifstream& in, const FileHeader& h, long long position);
    void finishFile(const ControlRecord& rec, const std::filesystem::path& temp, const std::filesystem::path& target);
    std::string checkStaged(const ControlRecord& rec, const std::filesystem::path& staged);
    void claimFolders();
    void putBack();
    std::string notRestoredText() const;
    std::filesystem::path targetOf(const ControlRecord& rec);
    bool kept(std::int16_t code) const;
    ControlRecord& recordOf(int entry);

    std::optional<std::string> password_;
    std::string setTag_;
    bool compressed_ = false;
    int disks_ = 0;
    long expandStatus_ = 0;
    std::vector<std::int16_t> keep_;
    std::vector<ControlRecord> records_;
    bool controlOpen_ = false;
    bool raiseOnAbort_ = false;
    std::unique_ptr<WorkFolder> work_;
    std::set<int> heldBack_;    // first part kept: later parts go nowhere
    // The files of the set: staged and checked beside their targets, then
    // all put in together or none.
    std::unique_ptr<detail::RestoreSet> set_;
    std::set<int> staged_;
    std::map<int, std::filesystem::path> stagedAt_;  // entry -> the target it replaces
    std::map<int, std::string> failed_;              // entry -> why it could not be restored
    std::set<int> incomplete_;  // Detect & Recover saw only part of them
    bool companySpanned_ = false;
    int companyEntry_ = 0;
};

}  // namespace kd::backup
