/*
 * Restores the files of a backup set and lets them take their places only once the wanted ones are
 * ready. restoreRun reads the list through the label at the end of the set, brings in the
 * company-list file first so that the host can decide, then passes over the set file or the
 * numbered volumes. Files are gathered in a work folder, expanded and checked as staged copies in
 * set_, which is finally committed or put back. staged_, heldBack_, failed_ and incomplete_ note
 * by entry number what became of a file. Without the last volume, detectAndRecover rebuilds the
 * list from the file headers.
 */
#include <ostavik/qrestore.h>

#include "restoreset.h"
#include "runstep.h"

#include <dao/dao.h>
#include <dao/error.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include <sys/stat.h>

namespace kd::backup {

namespace fs = std::filesystem;
using detail::runStep;
using detail::StepEnd;

namespace {

std::string restoreTitle(const char* suffix) { return std::string(kTitle) + suffix; }

// A set that cannot be read as it was written. It is no file error to
// retry or ignore: the run ends, nothing replaced, and the user is told
// which set and what is wrong with it.
struct DamagedSet : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Separates errors in the set's contents from other database errors; readingSet turns the former
// into DamagedSet. The range test takes in whatever lies between the two header codes, so a code
// added among them counts as damage too.
bool setReadError(int n)
{
    return n == errc::BadRecordNumber || n == errc::TypeMismatch || n == errc::InputPastEnd ||
           (n >= errc::FileHeaderLength && n <= errc::DiskHeaderKind);
}

std::string cutSetText(const fs::path& setFile)
{
    return "The backup set " + setFile.string() +
           " is incomplete: it stops short of its end, where the list of the files it holds is kept, so it was cut "
           "while it was written or copied. Restore from a whole copy of the set.";
}

std::string badHeadersText(const fs::path& setFile)
{
    return "The backup set " + setFile.string() +
           " is damaged: the headers of the files it holds are not as they were written. Restore from another copy "
           "of the set.";
}

// Runs a read of the set, its format errors told as the set's damage.
template <class F>
void readingSet(const std::string& text, F&& f)
{
    // Only the dao errors picked by setReadError are replaced. A file-system error passes through
    // unchanged, and DamagedSet itself is caught in QRestore.
    try {
        f();
    } catch (const dao::Error& e) {
        if (setReadError(e.number())) throw DamagedSet(text);
        throw;
    }
}

const char* const kNotLastBox =
    "This is not the last diskette of the Backup Set.\n"
    "Insert the last diskette of the Backup Set.\n"
    "If you have lost the last diskette, you can still proceed with Restore.\n"
    "\n"
    "Note :\n"
    "1. Yes will run the Restore routine in Detect & \n"
    "Recover Mode, which may result in loss of Information.\n"
    "2. No will prompt you for last diskette\n"
    "3. Cancel will abort the Restore Operation.";

// Gives what is there from `position` on, up to `length` bytes; near the end of the file the text
// is shorter, which the caller or the parser has to notice. clear() comes first because a short
// read leaves the stream failed, and seekg would then do nothing.
std::string readAt(std::ifstream& in, long long position, std::size_t length)
{
    in.clear();
    in.seekg(position);
    std::string s(length, '\0');
    in.read(s.data(), static_cast<std::streamsize>(length));
    s.resize(static_cast<std::size_t>(in.gcount()));
    return s;
}

// An ifstream reports a failed open only through its state. Raising filesystem_error makes it an
// error like those of the other file operations.
std::ifstream openSetFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    if (!in) throw fs::filesystem_error("open", p, std::make_error_code(std::errc::no_such_file_or_directory));
    return in;
}

// The file system a folder lies on (its nearest existing folder's).
dev_t deviceOf(fs::path p)
{
    // Target folders may not exist yet: for /data/new/sub with only /data present, the device of
    // /data is the answer. The walk ends at the root, or at an empty path when a relative one runs
    // out.
    std::error_code ec;
    while (!p.empty() && !fs::exists(p, ec)) p = p.parent_path();
    struct stat st {};
    // Folders whose device cannot be found share the value 0, and checkSpace adds them up
    // together.
    if (p.empty() || ::stat(p.c_str(), &st) != 0) return 0;
    return st.st_dev;
}

}  // namespace

clsQRestore::clsQRestore() = default;
clsQRestore::~clsQRestore() = default;

// Clears only the flag; records_ stays filled, but ReNameInList refuses to work from here on.
void clsQRestore::closeControl()
{
    controlOpen_ = false;
}

// Ends the run at the user's wish or after an error given up. Raising comes last, since nothing
// after it would run. With raiseOnAbort_ cleared this method returns, which is why its callers
// return directly after it.
void clsQRestore::abandon()
{
    closeControl();
    setTerminating(true);
    std::string text = "Abnormal Termination error!";
    // Whatever of the set was already in goes back out.
    if (set_ && !set_->ended() && !set_->empty()) {
        // Put back before the message is sent, because the message says that the files are as they
        // were.
        putBack();
        text += "\n" + notRestoredText();
    }
    if (DataError) DataError(text);
    if (raiseOnAbort_) detail::userAbort();
}

// Entries count from 1, so entry 1 is records_[0]. The number usually comes from a file header in
// the set, hence the range check; its error is one that readingSet tells as damage. The reference
// lasts only while records_ is not added to or refilled.
ControlRecord& clsQRestore::recordOf(int entry)
{
    if (entry < 1 || entry > static_cast<int>(records_.size()))
        throw dao::Error(errc::BadRecordNumber, "Ostavik", "Bad record number " + std::to_string(entry));
    return records_[static_cast<std::size_t>(entry - 1)];
}

// keep_ holds the company codes whose present files the user wants to keep; the host fills it in
// RestoreCompFile.
bool clsQRestore::kept(std::int16_t code) const
{
    return std::find(keep_.begin(), keep_.end(), code) != keep_.end();
}

// Nothing when the drive is not there or holds no file of this set. The callers treat both as a
// disk that is no backup disk.
std::optional<fs::path> clsQRestore::firstSetFileOnDrive()
{
    auto root = driveFolder(sSourceDrive);
    std::error_code ec;
    if (!root || !fs::is_directory(*root, ec)) return std::nullopt;
    std::vector<fs::path> found;
    const std::string stem = detail::upperText(sBackupSetName);
    for (fs::directory_iterator it(*root, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!it->is_regular_file(ec) || name.empty() || name[0] == '.') continue;
        if (detail::upperText(it->path().stem().string()) == stem && it->path().has_extension() &&
            !detail::upperText(name).ends_with(".PARTIAL"))
            found.push_back(it->path());
    }
    if (found.empty()) return std::nullopt;
    // If several set files lie in one folder, the first by name is taken.
    std::sort(found.begin(), found.end());
    return found.front();
}

fs::path clsQRestore::setFileOnDrive(int number)
{
    auto root = driveFolder(sSourceDrive);
    if (!root) throw dao::Error(errc::DiskNotReady, "Ostavik", "Drive " + sSourceDrive + ":");
    return *root / (sBackupSetName + "." + strZero(number, 3));
}

// -1 stands for no set file in the drive. A file with a header that cannot be parsed raises an
// error instead.
int clsQRestore::readDiskNumber()
{
    auto file = firstSetFileOnDrive();
    if (!file) return -1;
    std::ifstream in = openSetFile(*file);
    return parseDiskHeader(readAt(in, 0, kDiskHeaderLength)).diskNo;
}

// Only the last volume ends in a label, so the kind text where a label would begin decides. A file
// shorter than a label cannot have one, and the early return also keeps the position from going
// negative.
nProperDiskInDrive clsQRestore::properDisk()
{
    auto file = firstSetFileOnDrive();
    if (!file) return NOT_BACKUP_DISK;
    const auto size = static_cast<long long>(fs::file_size(*file));
    if (size < static_cast<long long>(kLabelLength)) return NOT_LAST_BACKUP_DISK;
    std::ifstream in = openSetFile(*file);
    return readAt(in, size - static_cast<long long>(kLabelLength), 10) == kLabelKind ? OK_LAST_BACKUP_DISK
                                                                                    : NOT_LAST_BACKUP_DISK;
}

void clsQRestore::readControlData(const fs::path& setFile)
{
    readingSet(cutSetText(setFile), [&] { readControlRecords(setFile); });
}

// Reads the set from its end: the label is the last kLabelLength bytes and gives the length of the
// list directly before it. Fills records_ and the facts about the set that later steps need.
void clsQRestore::readControlRecords(const fs::path& setFile)
{
    std::ifstream in = openSetFile(setFile);
    const auto size = static_cast<long long>(fs::file_size(setFile));
    if (size < static_cast<long long>(kLabelLength))
        throw dao::Error(errc::BadRecordNumber, "Ostavik", "Bad record number: " + setFile.string());
    const Label label = parseLabel(readAt(in, size - static_cast<long long>(kLabelLength), kLabelLength));
    // Tested before anything in the label is used. Without a password given the set is refused as
    // with a wrong one.
    if (!password_ || label.password != *password_) {
        ask("Invalid Password, Terminating Restore", msgbox::Critical, restoreTitle(" : Password Error"));
        abandon();
        return;
    }
    if (FilesNo) FilesNo(label.entries);
    setTag_ = trimBlanks(label.setTag);
    compressed_ = label.compressed;
    disks_ = label.lastDisk;
    const long long start = size - label.controlLength - static_cast<long long>(kLabelLength);
    // A controlLength greater than the rest of the file would put the start before the first byte;
    // that is told as a cut set.
    if (start < 0) throw dao::Error(errc::BadRecordNumber, "Ostavik", "Bad record number: " + setFile.string());
    const std::string control = readAt(in, start, static_cast<std::size_t>(label.controlLength));
    records_.clear();
    // Rounds to the nearest whole record. A length worth 2.4 records gives 2, and 2.6 gives 3, the
    // last from a short piece; std::min below keeps substr from starting beyond the end.
    const auto count = static_cast<std::size_t>(std::llround(static_cast<double>(control.size()) / kControlRecordLength));
    for (std::size_t i = 0; i < count; ++i)
        records_.push_back(ControlRecord::fromBytes(std::string_view(control).substr(
            std::min(control.size(), i * kControlRecordLength), kControlRecordLength)));
}

// Asks until the list has been read or rebuilt, or the run is abandoned. A disk that does not fit
// brings the question up again.
void clsQRestore::findLastDiskette()
{
    for (;;) {
        if (ask("Insert last diskette of Backup Set in drive " + sSourceDrive + ":", msgbox::OKCancel | msgbox::Information,
                restoreTitle(" : Restore")) != msgbox::OK) {
            if (ask("         Do you want to quit?", msgbox::YesNo) == msgbox::Yes) {
                abandon();
                return;
            }
            continue;
        }
        switch (properDisk()) {
        case OK_LAST_BACKUP_DISK:
            readControlData(*firstSetFileOnDrive());
            return;
        case NOT_BACKUP_DISK:
            ask("This disk is not a Backup Diskette.", msgbox::Critical, restoreTitle(" : Disk Error"));
            break;
        case NOT_LAST_BACKUP_DISK: {
            const int a = ask(kNotLastBox, msgbox::YesNoCancel | msgbox::Information | msgbox::DefaultButton2,
                              restoreTitle(" : Restore"));
            if (a == msgbox::Yes) {
                detectAndRecover();
                return;
            }
            if (a == msgbox::Cancel) {
                abandon();
                return;
            }
            break;
        }
        }
    }
}

// Rebuilds the list from the file headers of the volumes, taken in order. Folders and company
// codes are not in those headers, so the files go to a folder the user names and their code is set
// to 0.
void clsQRestore::detectAndRecover()
{
    const std::string title = restoreTitle(" : Detect & Recover Mode");
    // With a target folder already chosen there is nothing to ask.
    if (bRestoreOrgPath && !askRecoverTarget(title)) return;
    records_.clear();
    incomplete_.clear();
    // Bytes seen for each entry over all volumes read. A file stored as 900 bytes whose parts
    // brought 600 ends up in incomplete_ and is not restored.
    std::map<int, long long> gathered;
    int d = 1;
    for (;;) {
        int a;
        if (d == 1) {
            a = ask("Insert Disk No. : 1 for rebuilding control file.", msgbox::OKCancel | msgbox::Exclamation,
                    restoreTitle(" : Detect & Recover"));
        } else {
            a = ask("Do you have  Disk No. : " + std::to_string(d) + " for rebuilding control file ?",
                    msgbox::YesNoCancel | msgbox::Question, restoreTitle(" : Detect & Recover"));
        }
        if (a == msgbox::Cancel) {
            abandon();
            return;
        }
        if (a == msgbox::No) {
            // The volume just asked for is not to be had, so the one before it is the last: No at
            // disk 4 leaves 3.
            disks_ = d - 1;
            break;
        }
        if (d > 1) ask("Insert disk no. : " + std::to_string(d), msgbox::OKOnly);
        const int k = readDiskNumber();
        if (k == -1) {
            ask("This is not a Backup Diskette", msgbox::Exclamation, title);
            continue;
        }
        if (k != d) {
            const int b = ask("You have inserted Disk No. : " + std::to_string(k) + " instead of Disk No. : " + std::to_string(d) +
                                  "\nProceeding with this diskette will result in loss of information.\nDo you wish to proceed with this diskette ?",
                              msgbox::YesNoCancel | msgbox::Critical, restoreTitle(" : Sequence Error"));
            if (b == msgbox::Cancel) {
                abandon();
                return;
            }
            if (b != msgbox::Yes) continue;
            // Going on with a later volume leaves out those between. Files with parts there stay
            // short in `gathered`.
            d = k;
        }
        const fs::path setFile = setFileOnDrive(d);
        std::ifstream in = openSetFile(setFile);
        const DiskHeader dh = parseDiskHeader(readAt(in, 0, kDiskHeaderLength));
        if (dh.diskNo != d) {
            ask("Disk Sequence Error", msgbox::Critical, title);
            abandon();
            return;
        }
        if (d == 1) {
            if (!password_ || dh.password != *password_) {
                ask("Invalid Password, Terminating Restore", msgbox::Critical, restoreTitle(" : Password Error"));
                abandon();
                return;
            }
            setTag_ = dh.setTag;
            compressed_ = dh.compressed;
        }
        // True once the volume with the control data has been read; no volume follows that one.
        const bool last = readRecoverHeaders(in, d, setFile, dh.fileHeaders, gathered);
        if (last) break;
        ++d;
    }
    // A file whose later parts were on the lost volume is not whole; it
    // would be written over its target cut short.
    for (const auto& r : records_)
        if (gathered[r.entry] < r.storedSize) incomplete_.insert(r.entry);
}

// Detect & Recover loses the source paths: the target is asked for until it exists.
// False when the user gave up (the run is abandoned).
bool clsQRestore::askRecoverTarget(const std::string& title)
{
    sTargetPath.clear();
    std::string prompt = "In case of Detect & Recover Mode, source path information is lost.\nEnter Target Path :";
    for (;;) {
        auto answer = askText(prompt, title);
        // Cancel quits, as everywhere else in the run; nobody is kept
        // in a box that cannot be left.
        if (!answer) {
            abandon();
            return false;
        }
        const std::string path = trimBlanks(*answer);
        std::error_code ec;
        if (!path.empty() && fs::exists(path, ec)) {
            sTargetPath = path;
            break;
        }
        prompt = "The specified path doesn't exist.\nEnter Target Path :";
    }
    // From here on targetOf uses sTargetPath; the rebuilt records have no folder to go back to.
    bRestoreOrgPath = false;
    return true;
}

// One volume's file headers into the rebuilt control records; true on the last
// volume (the one holding the control entry).
bool clsQRestore::readRecoverHeaders(std::ifstream& in, int d, const fs::path& setFile, int fileHeaders,
                                     std::map<int, long long>& gathered)
{
    const std::string title = restoreTitle(" : Detect & Recover Mode");
    // Walks from header to header: past the header, then past partLength bytes of data, which are
    // not read.
    long long pos = static_cast<long long>(kDiskHeaderLength);
    for (int i = 0; i < fileHeaders; ++i) {
        const FileHeader fh = parseFileHeader(readAt(in, pos, kFileHeaderLength));
        pos += static_cast<long long>(kFileHeaderLength);
        if (fh.entry == kControlEntry) {
            ask("This is your last diskette, Control File Restored Successfully", msgbox::Information, title);
            disks_ = d;
            return true;
        }
        if (fh.part == 1) {
            ControlRecord r;
            // Numbered by place in the rebuilt list, because recordOf takes entry n from position
            // n - 1.
            r.entry = static_cast<std::int16_t>(records_.size() + 1);
            r.folderZeroFilled = true;
            r.name = trimBlanks(fh.name);
            // The length before compression is not in the header. The 0 tells checkStaged that
            // there is no length to compare with.
            r.originalSize = fh.compressed ? 0 : static_cast<std::int32_t>(fh.storedSize);
            r.storedSize = static_cast<std::int32_t>(fh.storedSize);
            r.parts = 1;
            r.startDisk = static_cast<std::int16_t>(d);
            r.status = 1;
            r.compCode = 0;
            r.compressFlag = fh.compressed ? -1 : 0;
            records_.push_back(r);
            gathered[r.entry] = fh.partLength;
        } else if (records_.empty() || trimBlanks(records_.back().name) != trimBlanks(fh.name)) {
            // A later part that continues nothing read so far (a volume
            // skipped, or the first one is later than asked for).
            ask("File : " + setFile.string() + " found to be corrupt, skipping this file", msgbox::Critical, title);
        } else {
            // The count must end at the real number of parts: writePart takes a file as finished
            // when the part's number equals it.
            ++records_.back().parts;
            gathered[records_.back().entry] += fh.partLength;
        }
        pos += fh.partLength;
    }
    return false;
}

// Brings in the company-list file ahead of the others, from the set file or from volume 1. The
// volume branch repeats its question until the right disk is in or the run is abandoned.
void clsQRestore::restoreCompanyFile()
{
    if (!trimBlanks(sSourcePath).empty()) {
        const fs::path setFile = trimBlanks(sSourcePath);
        std::ifstream in = openSetFile(setFile);
        readingSet(badHeadersText(setFile), [&] {
            parseDiskHeader(readAt(in, 0, kDiskHeaderLength));
            companyFileFrom(in, true);
        });
        return;
    }
    // In a set of one volume, the disk that gave the list is also volume 1 and is still in the
    // drive, so the first try needs no box.
    bool prompt = disks_ > 1;
    for (;;) {
        if (prompt) {
            if (ask("Insert Disk No. : 1 in Drive : " + sSourceDrive + "\r\n & click OK", msgbox::OKCancel | msgbox::Exclamation,
                    restoreTitle(" : Restore")) != msgbox::OK) {
                if (ask("       Are you sure you want to quit?", msgbox::YesNo) == msgbox::Yes) {
                    abandon();
                    return;
                }
                continue;
            }
        }
        // A refused volume is asked for again even in a set of one.
        prompt = true;
        const int k = readDiskNumber();
        if (k == -1) {
            ask("This is not a Backup Diskette", msgbox::Exclamation, restoreTitle(" : Detect & Recover Mode"));
            continue;
        }
        if (k != 1) {
            ask("This is not the right Backup Diskette.This is diskette no " + std::to_string(k) + ",not diskette no 1.",
                msgbox::Exclamation, restoreTitle(" : Detect & Recover Mode"));
            continue;
        }
        const fs::path setFile = setFileOnDrive(1);
        std::ifstream in = openSetFile(setFile);
        const DiskHeader dh = parseDiskHeader(readAt(in, 0, kDiskHeaderLength));
        // The number alone is not enough: another set under the same name has a volume 1 as well.
        if (trimBlanks(dh.setTag) != trimBlanks(setTag_)) {
            ask("This diskette is of a different Backup Set.", msgbox::Critical, restoreTitle(" : Mismatch Error"));
            continue;
        }
        companyFileFrom(in, false);
        return;
    }
}

// Expects the company list as the first file, directly behind the disk header. It sets the host's
// data folder, stages the file and swaps it in at once. Both the name and the compression format
// are checked before anything is written.
void clsQRestore::companyFileFrom(std::ifstream& in, bool hardDisk)
{
    const long long pos = static_cast<long long>(kDiskHeaderLength + kFileHeaderLength);
    const FileHeader fh = parseFileHeader(readAt(in, kDiskHeaderLength, kFileHeaderLength));
    if (detail::upperText(trimBlanks(fh.name)) != detail::upperText(oIQBakServ->sNewCompFileName()))
        throw dao::Error(errc::NotCompanyListFile, "Ostavik",
                         "The first file of the set is " + trimBlanks(fh.name) + ", not the company-list file.");
    // A set the earlier program compressed holds its library's own format,
    // which this one cannot expand: refused whole, before anything is written.
    if (compressed_ && !isOurCompression(readAt(in, pos, kCompressionMarkLength))) {
        ask("The backup set " + sBackupSetName + " was compressed by the earlier program and cannot be restored here.",
            msgbox::Critical, restoreTitle(" : Restore"));
        abandon();
        return;
    }
    const ControlRecord& rec = recordOf(fh.entry);
    // Kept because markFiles later clears the selection of this entry; notRestoredText still has
    // to count it as wanted.
    companyEntry_ = fh.entry;
    oIQBakServ->setDataPath(bRestoreOrgPath ? trimBlanks(rec.folder) : trimBlanks(sTargetPath));
    oIQBakServ->KillNewCompFile();
    if (hardDisk) {
        writeWhole(in, fh, pos);
    } else {
        writePart(in, fh, pos);
        // Does nothing when the list fitted on volume 1, since writePart then leaves no unfinished
        // file behind.
        restCompanyFile(fh.entry);
    }
    // The host reads the company list before it lets the run go on: it goes
    // in now, and back out with the rest should the run not finish.
    if (staged_.count(fh.entry)) {
        set_->swapIn(stagedAt_[fh.entry], true);
    } else if (failed_.count(fh.entry)) {
        // The host cannot decide without the company list, so a damaged one ends the run here.
        abandon();
    }
}

// Chooses the files for the main pass. The order of the tests matters: the company list is already
// in, and a file with parts lost stays out even when all companies are wanted.
void clsQRestore::markFiles()
{
    const std::string listFile = oIQBakServ->sNewCompFileName();
    for (auto& r : records_) {
        if (trimBlanks(r.name) == listFile)
            r.selected = 0;
        else if (incomplete_.count(r.entry))
            r.selected = 0;
        else if (oIQBakServ->bAllCompany())
            r.selected = -1;
        else
            r.selected = r.compCode == oIQBakServ->nCompCode() ? -1 : 0;
    }
}

// Decides where a file goes and refuses what it cannot place. claimFolders and checkSpace skip a
// refused record; writePart and writeWhole let the error through when its turn comes.
fs::path clsQRestore::targetOf(const ControlRecord& rec)
{
    // The set names the file; it never chooses a folder of its own.
    const std::string name = trimBlanks(rec.name);
    // Both separators are tested, so names like "../x" and "a\\b" are turned down as well as the
    // two dot names.
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos)
        throw dao::Error(errc::BadFileName, "Ostavik", name);
    std::string folder = bRestoreOrgPath ? trimBlanks(rec.folder) : trimBlanks(sTargetPath);
    // A folder of another system (an earlier set's C:\...) is no place here.
    if (bRestoreOrgPath && !fs::path(folder).is_absolute()) throw dao::Error(errc::PathNotFound, "Ostavik", folder);
    return fs::path(folder) / name;
}

void clsQRestore::checkSpace()
{
    // Measured on each file system the files go to, not on whatever drive
    // is current.
    std::map<dev_t, std::pair<fs::path, double>> need;
    const bool all = oIQBakServ->bAllCompany();
    for (const auto& r : records_) {
        // With all companies chosen every record counts, the company list among them although it
        // is not selected.
        if (!r.selected && !all) continue;
        fs::path folder;
        try {
            folder = targetOf(r).parent_path();
        } catch (const dao::Error&) {
            continue;  // refused when its turn comes
        }
        // Keyed by file system and not by folder: 300 MB for one folder and 200 MB for another on
        // the same one are checked as 500 MB together.
        auto& slot = need[deviceOf(folder)];
        if (slot.first.empty()) slot.first = folder;
        // The expanded size, since that is what the staged copy takes up.
        slot.second += r.originalSize;
    }
    for (const auto& [dev, what] : need) {
        if (static_cast<double>(freeSpace(what.first)) < what.second) {
            ask("There is not enough free space in " + what.first.string() +
                    " for the files of the backup set. Make room there, or restore into another folder.",
                msgbox::Critical, restoreTitle(" : Restore : Space Error"));
            abandon();
            return;
        }
    }
}

// Adds one part to a file being gathered, and finishes the file with its last part. Between calls
// sPrevOutputFileName holds the work file to be continued, and an empty name means that none is
// open. The parts must therefore come in order, with no other unfinished file between them.
void clsQRestore::writePart(std::ifstream& in, const FileHeader& h, long long position)
{
    ControlRecord& rec = recordOf(h.entry);
    const fs::path target = targetOf(rec);
    // Folders of the original paths may be gone on this machine. A chosen target folder was made
    // at the start of the run.
    if (bRestoreOrgPath) fs::create_directories(target.parent_path());
    fs::path temp;
    if (h.part == 1) {
        // Part 1 decides anew, so that what an earlier attempt noted does not hold.
        heldBack_.erase(h.entry);
        std::error_code ec;
        // Kept by the record's company code (the names carry no fixed place for it).
        if (bPrompt && fs::exists(target, ec) && kept(rec.compCode)) {
            // Noted so that the later parts are passed over too, and so that the file does not
            // count as one that failed.
            heldBack_.insert(h.entry);
            return;
        }
        temp = work_->newFile();
    } else {
        if (heldBack_.count(h.entry)) return;
        if (sPrevOutputFileName.empty()) return;  // no first part: nothing to continue
        temp = sPrevOutputFileName;
    }
    {
        // Part 1 empties the work file, later parts are added at its end. The enclosing block
        // closes the stream, so that finishFile finds all bytes in the file.
        std::ofstream out(temp, std::ios::binary | (h.part == 1 ? std::ios::trunc : std::ios::app));
        if (!out) throw fs::filesystem_error("open", temp, std::make_error_code(std::errc::permission_denied));
        in.clear();
        in.seekg(position);
        copyBytes(in, out, h.partLength);
    }
    // With 3 parts recorded, parts 1 and 2 leave the name for the next call, and part 3 goes on to
    // finishFile.
    if (h.part != rec.parts) {
        sPrevOutputFileName = temp.string();
        return;
    }
    // The empty name also ends the loop in restCompanyFile.
    sPrevOutputFileName.clear();
    finishFile(rec, temp, target);
}

// The counterpart of writePart for a set file in a folder. A file lies there in one piece, so
// neither part numbers nor sPrevOutputFileName play a role.
void clsQRestore::writeWhole(std::ifstream& in, const FileHeader& h, long long position)
{
    ControlRecord& rec = recordOf(h.entry);
    const fs::path target = targetOf(rec);
    if (bRestoreOrgPath) fs::create_directories(target.parent_path());
    std::error_code ec;
    if (bPrompt && fs::exists(target, ec) && kept(rec.compCode)) {
        heldBack_.insert(h.entry);
        return;
    }
    const fs::path temp = work_->newFile();
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) throw fs::filesystem_error("open", temp, std::make_error_code(std::errc::permission_denied));
        in.clear();
        in.seekg(position);
        copyBytes(in, out, h.partLength);
    }
    finishFile(rec, temp, target);
}

// Makes the staged copy out of the gathered bytes and notes the result: staged_ when it can take
// its target's place, failed_ with the reason when its contents are bad. Other errors are thrown
// on to the step.
void clsQRestore::finishFile(const ControlRecord& rec, const fs::path& temp, const fs::path& target)
{
    // Written and checked beside the target; it takes the target's place
    // only when every file of the set is there.
    fs::path final = target;
    fs::path staged = set_->stage(target);
    std::string why;
    if (compressed_) {
        expandStatus_ = expandFile(temp, staged);
        if (expandStatus_ < 0) why = "it could not be expanded";
    } else {
        // A copy and not a rename, because the work folder may lie on another file system than the
        // target.
        fs::copy_file(temp, staged, fs::copy_options::overwrite_existing);
    }
    if (why.empty()) why = checkStaged(rec, staged);
    std::error_code ec;
    // An earlier installation's Jet file never replaces one of ours: it is
    // kept beside it, as the Jet reader keeps the files it has converted.
    if (why.empty() && detail::isJetFile(staged) && fs::exists(target, ec) && detail::isDataFile(target)) {
        // A Jet file meant for x.dat goes to x.dat.jet when x.dat is already one of this program's
        // data files.
        final += ".jet";
        const fs::path besideJet = set_->stage(final);
        fs::rename(staged, besideJet);
        // The plain target stays as it is, so the set must no longer expect a copy for it.
        set_->forget(target);
    }
    // Counted and reported for failed files too, so the host's progress keeps step with the files
    // handled.
    ++nFileNo;
    if (FilesRead) FilesRead(nFileNo, padRight(rec.name, kNameLength));
    if (!why.empty()) {
        failed_[rec.entry] = why;
        // The negative value makes the passes stop after this file and keeps the run from counting
        // as whole.
        expandStatus_ = -1;
        return;
    }
    staged_.insert(rec.entry);
    // The final place can differ from the target because of the .jet case; companyFileFrom needs
    // it for the swap.
    stagedAt_[rec.entry] = final;
    fs::remove(temp, ec);
}

// Why the staged copy cannot take its target's place ("" when it can).
std::string clsQRestore::checkStaged(const ControlRecord& rec, const fs::path& staged)
{
    // 0 is either an empty file or, after Detect & Recover of a compressed set, a length that is
    // not known; there is nothing to compare in both cases.
    if (rec.originalSize > 0 && static_cast<long long>(fs::file_size(staged)) != rec.originalSize)
        return "its copy in the backup set is damaged";
    if (!detail::isDataFile(staged)) return {};
    try {
        dao::Engine::instance().checkDatabase(staged.string());
    } catch (const dao::Error& e) {
        // Only a database reported as corrupt is put down to the set. Other errors are thrown on,
        // apart from the password one below.
        if (e.number() == dao::err::DatabaseCorrupt) return "its copy in the backup set is damaged";
        // Sound, and kept by a password the restore is not told.
        if (e.number() != dao::err::NotValidPassword) throw;
    }
    return {};
}

// The folders the set goes to are this run's: what a restore killed there
// left is settled first.
void clsQRestore::claimFolders()
{
    // A set, so a folder is claimed once however many files go into it.
    std::set<fs::path> folders;
    for (const auto& r : records_) {
        try {
            folders.insert(targetOf(r).parent_path());
        } catch (const dao::Error&) {
            // refused when its turn comes
        }
    }
    // A folder that does not exist yet cannot hold anything from an earlier restore, and is passed
    // over.
    std::error_code ec;
    for (const auto& f : folders)
        if (fs::is_directory(f, ec)) set_->claimFolder(f);
}

// Does nothing without a set or after it has ended, so the ways out of a run may call it without
// asking first.
void clsQRestore::putBack()
{
    if (set_ && !set_->ended()) set_->putBack();
}

// Names the wanted files that are neither staged, held back nor known to be incomplete, with the
// reason where failed_ has one. Its last sentence holds only if the set is put back, so callers
// must do that as well.
std::string clsQRestore::notRestoredText() const
{
    std::string list;
    for (const auto& r : records_) {
        const bool wanted = r.selected || r.entry == companyEntry_;
        if (!wanted || staged_.count(r.entry) || heldBack_.count(r.entry) || incomplete_.count(r.entry)) continue;
        list += (list.empty() ? "" : ", ") + trimBlanks(r.name);
        if (auto it = failed_.find(r.entry); it != failed_.end()) list += " (" + it->second + ")";
    }
    std::string text;
    if (!list.empty()) text = "These files could not be restored : " + list + "\n";
    return text + "No file was replaced: the files are as they were before the restore.";
}

// Repeats until volume d of this very set is in the drive, then leaves `in` open and `dh` filled.
// False means that the user quit and the run is abandoned; the caller must return.
bool clsQRestore::openVolume(int d, bool prompt, std::ifstream& in, DiskHeader& dh)
{
    for (;;) {
        if (prompt) {
            if (ask("Insert Disk No. : " + std::to_string(d) + " in Drive : " + sSourceDrive,
                    msgbox::OKCancel | msgbox::Exclamation, restoreTitle(" : Restore")) != msgbox::OK) {
                if (ask("Cancellation at this stage may lead to unpredictable results.Are you sure you want to quit?",
                        msgbox::YesNo) == msgbox::Yes) {
                    abandon();
                    return false;
                }
                continue;
            }
        }
        // The first try may go without a box, but after a refused disk there has to be one, or the
        // loop would read the same disk over and over.
        prompt = true;
        const int k = readDiskNumber();
        if (k == -1) {
            ask("This is not a Backup Diskette", msgbox::Exclamation, restoreTitle(" : Detect & Recover Mode"));
            continue;
        }
        if (k != d) {
            ask("This is not the right Backup Diskette.This is diskette no " + std::to_string(k) + ",not diskette no " +
                    std::to_string(d) + ".",
                msgbox::Exclamation, restoreTitle(" : Detect & Recover Mode"));
            continue;
        }
        in = openSetFile(setFileOnDrive(d));
        dh = parseDiskHeader(readAt(in, 0, kDiskHeaderLength));
        if (trimBlanks(dh.setTag) != trimBlanks(setTag_)) {
            // Closed before the box appears, so that the disk can be changed while it is shown.
            in.close();
            ask("This diskette is of a different Backup Set.", msgbox::Critical, restoreTitle(" : Mismatch Error"));
            continue;
        }
        return true;
    }
}

void clsQRestore::restCompanyFile(int entry)
{
    // A company list longer than volume 1 goes on at the front of the next.
    for (int d = 2; !sPrevOutputFileName.empty() && d <= disks_; ++d) {
        std::ifstream in;
        DiskHeader dh;
        if (!openVolume(d, true, in, dh)) return;
        // Volume 1 is no longer in the drive after this, so filePassVolumes has to ask for it
        // again.
        companySpanned_ = true;
        const FileHeader fh = parseFileHeader(readAt(in, kDiskHeaderLength, kFileHeaderLength));
        // A file that goes on from the previous volume is the first one on the next. Another entry
        // there means that the rest is not to be found.
        if (fh.entry != entry) break;
        writePart(in, fh, static_cast<long long>(kDiskHeaderLength + kFileHeaderLength));
    }
}

// Goes through the volumes in order and restores the selected files. The company list is not
// selected any more and is passed over by its length, as other unwanted files are.
void clsQRestore::filePassVolumes()
{
    for (int d = 1; d <= disks_; ++d) {
        std::ifstream in;
        DiskHeader dh;
        // Volume 1 is in the drive unless the company list went on beyond it.
        if (!openVolume(d, (disks_ > 1 && d != 1) || (d == 1 && companySpanned_), in, dh)) return;
        long long pos = static_cast<long long>(kDiskHeaderLength);
        for (int i = 0; i < dh.fileHeaders; ++i) {
            const FileHeader fh = parseFileHeader(readAt(in, pos, kFileHeaderLength));
            pos += static_cast<long long>(kFileHeaderLength);
            // The control data comes after the last file, so the whole pass ends here and not just
            // this volume.
            if (fh.entry == kControlEntry) return;
            if (recordOf(fh.entry).selected) writePart(in, fh, pos);
            // One failed file keeps the whole set out, so the remaining volumes need not be asked
            // for.
            if (expandStatus_ < 0) return;
            pos += fh.partLength;
        }
    }
}

// The pass over a single set file. Reads of headers and of data are wrapped separately, so that
// the message can say whether the headers are damaged or one file's data stops short.
void clsQRestore::filePassSetFile()
{
    const fs::path setFile = trimBlanks(sSourcePath);
    std::ifstream in = openSetFile(setFile);
    const std::string headerText = badHeadersText(setFile);
    DiskHeader dh;
    readingSet(headerText, [&] { dh = parseDiskHeader(readAt(in, 0, kDiskHeaderLength)); });
    long long pos = static_cast<long long>(kDiskHeaderLength);
    for (int i = 0; i < dh.fileHeaders; ++i) {
        FileHeader fh;
        readingSet(headerText, [&] {
            fh = parseFileHeader(readAt(in, pos, kFileHeaderLength));
            if (fh.entry != kControlEntry) recordOf(fh.entry);  // an entry the list does not hold
        });
        // Moves on to the file's data; the step past the data at the end of the loop must be taken
        // for unselected files too, or the next header would be looked for in the wrong place.
        pos += static_cast<long long>(kFileHeaderLength);
        if (fh.entry == kControlEntry) return;
        const std::string shortText = "The backup set " + setFile.string() + " is damaged: " + trimBlanks(fh.name) +
                                      " in it is recorded as longer than what the set holds of it. Restore from "
                                      "another copy of the set.";
        if (recordOf(fh.entry).selected) readingSet(shortText, [&] { writeWhole(in, fh, pos); });
        if (expandStatus_ < 0) return;
        pos += fh.partLength;
    }
}

void clsQRestore::QRestore()
{
    try {
        // When DamagedSet arrives below, the Release object inside restoreRun has already let go
        // of the set and the work folder.
        restoreRun();
    } catch (const DamagedSet& d) {
        // the run's set has already put back whatever of it was in
        closeControl();
        setTerminating(false);
        if (DataError)
            DataError(std::string(d.what()) + "\nNo file was replaced: the files are as they were before the restore.");
    }
}

// The whole sequence: list, folders, company file, the host's decision, selection, space, the pass
// over the files, commit. The maps are cleared first, since they are keyed by entry numbers that
// mean other files in another set.
void clsQRestore::restoreRun()
{
    setTerminating(false);
    raiseOnAbort_ = true;
    heldBack_.clear();
    staged_.clear();
    stagedAt_.clear();
    failed_.clear();
    incomplete_.clear();
    companySpanned_ = false;
    companyEntry_ = 0;
    expandStatus_ = 0;
    sPrevOutputFileName.clear();
    work_ = std::make_unique<WorkFolder>();
    set_ = std::make_unique<detail::RestoreSet>();
    // Every way out, an error for the caller too, leaves the set whole or
    // the files as they were.
    struct Release {
        // Being a local object, it runs on return and on exceptions alike. The set is let go
        // before the work folder.
        clsQRestore& r;
        ~Release()
        {
            r.set_.reset();
            r.work_.reset();
        }
    } release{*this};
    if (!oIQBakServ) throw dao::Error(91, "Ostavik", "Object variable not set: the restore has no host object.");

    // Every end but an error the routine does not know ends here.
    bool over = false;
    auto step = [&](auto&& f) {
        // Once the run is over further steps do nothing, so steps can follow one another and
        // `over` is tested only where other code comes between. The result is true only for a step
        // that was done; an ignored error gives false and the run goes on.
        if (over) return false;
        const StepEnd e = runStep(f);
        if (e == StepEnd::GaveUp) {
            // Cleared before abandon(), which then reports and returns here instead of raising an
            // abort of its own.
            raiseOnAbort_ = false;
            abandon();
        }
        if (e == StepEnd::GaveUp || e == StepEnd::Aborted) over = true;
        return e == StepEnd::Done;
    };
    if (trimBlanks(sSourcePath).empty())
        step([&] { findLastDiskette(); });
    else
        step([&] { readControlData(trimBlanks(sSourcePath)); });
    if (over) return;
    // From now until closeControl the host may change names in the list through ReNameInList.
    controlOpen_ = true;
    nMaxEntry = static_cast<int>(records_.size());
    if (!bRestoreOrgPath) step([&] { fs::create_directories(trimBlanks(sTargetPath)); });
    // Has to come before restoreCompanyFile, which is the first step to stage anything in these
    // folders.
    step([&] { claimFolders(); });
    step([&] { restoreCompanyFile(); });
    if (over) return;
    if (!oIQBakServ->NewCompAcpt()) {
        // The company list is already in place for the host to read; its refusal takes it out
        // again.
        putBack();
        closeControl();
        return;
    }
    // Emptied first, so that codes from an earlier run do not hold files back in this one.
    keep_.clear();
    if (!oIQBakServ->RestoreCompFile(keep_)) {
        putBack();
        ask("Terminating, Mismatch in Company to be restored", msgbox::Critical, restoreTitle(" : Mismatch"));
        closeControl();
        return;
    }
    step([&] { markFiles(); });
    step([&] { checkSpace(); });
    if (over) return;
    // False as well when the user ignored an error during the pass. A set read only in part must
    // not be committed.
    const bool passDone = trimBlanks(sSourcePath).empty() ? step([&] { filePassVolumes(); })
                                                          : step([&] { filePassSetFile(); });
    if (over) return;
    // A file that could not be restored keeps the whole set out.
    bool whole = passDone && expandStatus_ >= 0;
    for (const auto& r : records_)
        if (r.selected && !staged_.count(r.entry) && !heldBack_.count(r.entry)) whole = false;
    if (!whole) {
        const std::string text = notRestoredText();
        putBack();
        if (DataError) DataError(text);
        closeControl();
        setTerminating(false);
        return;
    }
    // The only place where the main files take their targets' places, reached with each selected
    // file either staged or held back on purpose.
    step([&] { set_->commit(); });
    if (over) return;
    // Detect & Recover restores what the volumes held whole, and names the
    // files whose later parts were lost.
    std::string lost;
    for (const auto& r : records_)
        if (incomplete_.count(r.entry)) lost += (lost.empty() ? "" : ", ") + trimBlanks(r.name);
    if (!lost.empty() && DataError) DataError("These files were not restored : " + lost);
    closeControl();
    setTerminating(false);
}

// Renames the files of one company in the list, so that they are restored under another code. It
// changes records_ in memory and not the set, and works only while a run has the list open.
void clsQRestore::ReNameInList(const std::string& sSourceCompCode, const std::string& sDestCompCode)
{
    if (!controlOpen_) throw dao::Error(errc::BadFileNameOrNumber, "Ostavik", "Bad file name or number");
    const std::string code = trimBlanks(sSourceCompCode);
    // Tested before stoi, which would throw an error of another type for text and would accept
    // "1x" as 1.
    if (code.empty() || !std::all_of(code.begin(), code.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        throw dao::Error(errc::TypeMismatch, "Ostavik", "Type mismatch: " + sSourceCompCode);
    const int source = std::stoi(code);
    static const char* const kParts[] = {"MAST", "BALN", "TRAN", "LANC", "REPO"};
    for (auto& r : records_) {
        if (r.compCode != source) continue;
        std::string name = trimBlanks(r.name);
        // Searched in upper case but cut from the name as it was spelled: from code 01 to 05,
        // "tran01.dat" becomes "TRAN05.dat".
        const std::string up = detail::upperText(name);
        for (const char* part : kParts) {
            const std::string pattern = std::string(part) + sSourceCompCode;
            const std::size_t at = up.find(pattern);
            if (at == std::string::npos) continue;
            name = std::string(part) + sDestCompCode + name.substr(at + pattern.size());
            break;
        }
        // A longer destination code can push the name past the 12 characters a record holds; the
        // end is cut off then.
        r.name = name.substr(0, kNameLength);
    }
}

}  // namespace kd::backup
