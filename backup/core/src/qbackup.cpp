/*
 * Builds a backup set from the files named in a settings section: a header, the files behind
 * headers of their own, the list of files and a closing label. ZuvBackup drives the run and sends
 * the records either into one dated set file in a folder or across numbered volumes; both are put
 * together in a work folder and copied out afterwards. Writing a file corrects the sizes in its
 * entry of records_, so the list goes in last. File writes run through runStep, with marks taken
 * beforehand to which a repeated attempt can rewind.
 */
#include <ostavik/qbackup.h>

#include "restoreset.h"
#include "runstep.h"

#include <dao/dao.h>
#include <dao/error.h>

#include <sorvik/libremote.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace kd::backup {

namespace fs = std::filesystem;
using detail::runStep;
using detail::StepEnd;

namespace {

const std::string kFileTitle = std::string(kTitle) + " : File Error";
const std::string kPathTitle = std::string(kTitle) + " : File/Path Error";
const std::string kSpaceTitle = std::string(kTitle) + " : Disk Space Error";
const std::string kBackupTitle = std::string(kTitle) + " : Backup";
const std::string kDiskTitle = std::string(kTitle) + " : Disk Error";
constexpr long long kLargestFile = 2147483647LL;  // sizes are 32-bit in the control file
// 256K: requestVolume asks for confirmation when a volume has less than this free.
constexpr long long kSmallVolume = 262144;

// Signed, so that sizes mix with the signed positions and space counters. The throwing form of
// file_size is used: a file that is gone raises filesystem_error instead of giving a number.
long long fileLength(const fs::path& p) { return static_cast<long long>(fs::file_size(p)); }

// Cuts the file to `length` and leaves the stream open at the new end, ready to append. The close
// comes first so that buffered bytes reach the file before the cut and not after it.
void truncateTo(std::fstream& f, const fs::path& p, long long length)
{
    f.close();
    fs::resize_file(p, static_cast<std::uintmax_t>(length));
    // Both in and out are needed: out alone would empty the file on opening.
    f.open(p, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(0, std::ios::end);
}

// The data files of `folder` whose names match `pattern`, in name order.
std::vector<std::string> backupMatchingFiles(const std::string& folder, const std::string& pattern)
{
    // Errors of the walk end the loop through ec instead of throwing. A folder that cannot be
    // opened therefore gives an empty list, which buildFileList reports as a file it could not
    // open.
    std::error_code ec;
    std::vector<std::string> names;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!it->is_regular_file(ec) || name.empty() || name[0] == '.') continue;
        // The database layer's side files, unfinished copies and what a
        // restore under way keeps beside its files are never data.
        const std::string up = detail::upperText(name);
        // Compared in upper case, so that a side file is passed over however its extension is
        // spelled.
        if (up.ends_with(".LCK") || up.ends_with(".PARTIAL") || up.ends_with(detail::upperText(kStagedSuffix)) ||
            up.ends_with(detail::upperText(kReplacedSuffix)) || up == detail::upperText(kRestoreRecord))
            continue;
        if (detail::wildcardMatch(pattern, name)) names.push_back(name);
    }
    // A directory is walked in no particular order. Entry numbers are handed out in the order of
    // this list, so sorting makes them repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// Why a file cannot go into the set, or nothing.
std::string backupFileRefusal(const fs::path& full, const std::string& name, long long size)
{
    // Cut, the name would name another file (or none) and the file
    // would be lost from the set; such a file stops the run instead.
    if (name.size() > kNameLength) return full.string() + " : its name is longer than 12 characters";
    // 2147483647 bytes still pass, one more is refused: the size is later cast to 32 bits.
    if (size > kLargestFile) return full.string() + " : it is larger than 2 GB";
    return {};
}

// Copies `from` to `to` through `to` + ".partial", so the set file takes its
// name only once whole. A medium that fills up is said to be full (not the
// work file's name) and keeps no partial file; Yes tries again once the
// user has made room, anything else ends the run.
void copyToMedium(const fs::path& from, const fs::path& to)
{
    fs::path partial = to;
    // += adds to the file name itself, where /= would start a new path element. The work file thus
    // lies beside the target, on the same file system, and the rename below needs no copying.
    partial += ".partial";
    for (;;) {
        try {
            detail::copyFileChecked(from, partial);
            // The contents are synced before the rename and the folder after it, so that the final
            // name does not reach the medium ahead of the bytes it stands for.
            detail::syncToDisk(partial);
            fs::rename(partial, to);
            detail::syncToDisk(to.parent_path());
            return;
        } catch (const fs::filesystem_error& e) {
            std::error_code ec;
            // Gives the space back before the user is asked. The ec form is used so that a failing
            // removal does not take the place of the error being handled.
            fs::remove(partial, ec);
            const int code = e.code().value();
            // The codes compared below are errno values and mean nothing in another error
            // category, so such errors are passed on as they are.
            if (e.code().category() != std::generic_category() && e.code().category() != std::system_category()) throw;
            // A full medium, a file too large for its file system and an exhausted quota are all
            // treated as lack of room; anything else goes to the caller.
            if (code != ENOSPC && code != EFBIG && code != EDQUOT) throw;
            // An answer of 0 goes round the loop again, and the copy starts from its first byte.
            if (reportFileError(errc::DiskFull, "The medium is full: " + to.string()) != 0) detail::userAbort();
        }
    }
}

}  // namespace

clsQBackup::clsQBackup() = default;
clsQBackup::~clsQBackup() { BackupRele(); }

// Goes to the front of a set file twice: with 0 parts when the file is begun, and over the same
// bytes once the count is known. The header must therefore keep one length whatever the count is.
std::string clsQBackup::diskHeader(int number, int parts) const
{
    return makeDiskHeader({.diskNo = number, .setTag = setTag_, .password = password_.value_or(std::string()),
                           .fileHeaders = parts, .compressed = bCompress});
}

// The records follow one another in list order with nothing between them. The restore cuts the
// text into pieces of kControlRecordLength and finds entry n by its place, so neither order nor
// length may vary.
std::string clsQBackup::controlBytes() const
{
    std::string out;
    for (const auto& r : records_) out += r.toBytes();
    return out;
}

// Can be called at any point of a run and more than once, since it tests the streams before
// closing them. They are closed before the work folder is let go because their files were made in
// it.
void clsQBackup::BackupRele()
{
    if (vol_.out.is_open()) vol_.out.close();
    vol_.open = false;
    if (hd_.is_open()) hd_.close();
    work_.reset();
}

// Releases before raising the abort, so that no stream is still open by then. requestVolume calls
// this from inside its loop with no exit behind it, and so counts on userAbort not returning.
void clsQBackup::abortBackup()
{
    BackupRele();
    detail::userAbort();
}

// Puts the state of an earlier run back to its start, since one object can run several backups. It
// must come before the other stages: they take their work files from work_.
void clsQBackup::openControl()
{
    runStatus_ = 1;
    vol_ = Volume{};
    anyAccepted_ = false;
    records_.clear();
    sumStored_ = 0;
    work_ = std::make_unique<WorkFolder>();
    controlName_ = work_->newFile();
    // One tag for the whole run. It goes into the volume headers and the label, and the restore
    // compares it to turn away a volume that belongs to another set.
    setTag_ = newSetTag();
}

// Reads File1, File2 and so on up to the first absent or empty entry; with File1, File2 and File4
// present, File4 is not reached. An invalid folder or a pattern without matches costs just that
// entry, after a message. A file that cannot be stored faithfully ends the run.
void clsQBackup::buildFileList()
{
    records_.clear();
    sumStored_ = 0;
    // Gathered over the whole list, so that the user sees the refused files in one message and not
    // one per run.
    std::vector<std::string> refused;
    for (int k = 1;; ++k) {
        auto value = sorvik::readProfileString(sIniFile, "Files", "File" + std::to_string(k));
        if (!value || value->empty()) break;
        // The earlier program read 127 characters and went on with what was
        // left, which named another file or none.
        if (value->size() > 127) {
            refused.push_back("File" + std::to_string(k) + " : its entry is longer than 127 characters");
            continue;
        }
        // An entry such as "07 /data/x.dat" gives code 7 and the path "/data/x.dat": two
        // characters for the code, one separator that is skipped, then the path from the fourth
        // character on.
        const std::string& v = *value;
        // The company code: the number in the first two characters.
        std::string codeText = trimBlanks(v.substr(0, 2));
        // The cast matters: isdigit is undefined for the negative values a plain char can hold. An
        // empty code is tested apart because all_of is true for an empty range.
        if (codeText.empty() || !std::all_of(codeText.begin(), codeText.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
            throw dao::Error(errc::TypeMismatch, "Ostavik", "Type mismatch: File" + std::to_string(k) + " = " + v);
        // At most two digits get here, so the largest code is 99 and neither stoi nor the 16-bit
        // cast can overflow.
        const auto code = static_cast<std::int16_t>(std::stoi(codeText));
        // The length test keeps substr from throwing on entries shorter than three characters; up
        // to three characters the path is simply empty.
        const std::string fileSpec = v.size() > 3 ? v.substr(3) : std::string();
        const std::string folder = folderOfPath(fileSpec);
        const std::string pattern = fileOfPath(fileSpec);
        std::error_code ec;
        // Refused and not shortened, as with the names: a cut folder would send the file elsewhere
        // when it is restored.
        if (folder.size() > kFolderLength) {
            refused.push_back(fileSpec + " : its folder is longer than 116 characters");
            continue;
        }
        if (folder.empty() || !fs::is_directory(folder, ec)) {
            ask("Invalid Source Path : " + folder + "\nSkipping this set of File(s).", msgbox::Critical, kPathTitle);
            continue;
        }
        const std::vector<std::string> names = backupMatchingFiles(folder, pattern);
        if (names.empty()) {
            ask("Error Opening File : " + fileSpec + "\nSkipping this set of File(s).", msgbox::Critical, kPathTitle);
            continue;
        }
        for (const auto& name : names) {
            const fs::path full = fs::path(folder) / name;
            const long long size = fileLength(full);
            if (const std::string why = backupFileRefusal(full, name, size); !why.empty()) {
                refused.push_back(why);
                continue;
            }
            ControlRecord r;
            // Entries count from 1 without gaps, so entry n is records_[n - 1]. The restore looks
            // records up by that rule.
            r.entry = static_cast<std::int16_t>(records_.size() + 1);
            r.folder = folder;
            r.name = name;
            // A first value, from the file as it is now. prepareSource replaces both sizes by
            // those of the bytes that really go into the set.
            r.originalSize = static_cast<std::int32_t>(size);
            r.storedSize = r.originalSize;
            r.parts = 0;
            r.status = 1;
            r.compCode = code;
            r.compressFlag = bCompress ? -1 : 0;
            r.selected = 0;
            sumStored_ += size;
            records_.push_back(r);
        }
    }
    // One refused file is enough to stop the run before anything is written, so that a set cannot
    // pass for complete without it.
    if (!refused.empty()) {
        std::string text = "These files cannot be backed up :";
        for (const auto& r : refused) text += "\n" + r;
        text += "\nBackup Terminated.";
        ask(text, msgbox::Critical, kPathTitle);
        abortBackup();
    }
}

// Gives the path of the bytes to store: the source itself, its snapshot or a compressed copy. It
// sets both sizes in the record to match. An empty path means that compression failed; no
// exception is raised then, and ZuvBackup learns of it from the negative runStatus_.
fs::path clsQBackup::prepareSource(ControlRecord& rec, const fs::path& source)
{
    fs::path bytes = source;
    // A data file is copied as one consistent state, never as the pages
    // another workstation is writing at that moment.
    if (detail::isDataFile(source)) {
        fs::path snap = work_->path() / ("snapshot." + std::to_string(rec.entry));
        std::error_code ec;
        // A repeated attempt uses the same name, so what the previous one left is removed first.
        fs::remove(snap, ec);
        try {
            dao::Engine::instance().snapshotDatabase(source.string(), snap.string());
        } catch (const dao::Error& e) {
            // Held exclusively elsewhere (a compaction, a repair): named, to be retried.
            if (e.number() == 3045 || e.number() == 3356) throw dao::Error(errc::FileAlreadyOpen, "Ostavik", source.string());
            throw;
        }
        bytes = snap;
    }
    // Measured again because the file may have changed since the list was built, and a snapshot
    // need not have its source's length. The limit is checked again for the same reason, before
    // the cast to 32 bits.
    const long long size = fileLength(bytes);
    if (size > kLargestFile) throw dao::Error(errc::BadFileMode, "Ostavik", source.string());
    rec.originalSize = static_cast<std::int32_t>(size);
    rec.storedSize = rec.originalSize;
    if (bCompress) {
        fs::path packed = work_->path() / ("packed." + std::to_string(rec.entry));
        runStatus_ = compressFile(bytes, packed);
        if (runStatus_ < 0) {
            ask("Error in compress routine", msgbox::OKOnly);
            rec.status = -97;
            runStatus_ = -1;
            return {};
        }
        // originalSize keeps the length before compression, against which the restore checks the
        // expanded copy. storedSize is the number of bytes that follow the header in the set.
        rec.storedSize = static_cast<std::int32_t>(fileLength(packed));
        bytes = packed;
    }
    return bytes;
}

// ---- a dated set file on a hard disk -----------------------------------------

void clsQBackup::initialiseHardDisk()
{
    hdParts_ = 0;
    hdWork_ = work_->newFile();
    hd_.open(hdWork_, std::ios::out | std::ios::binary | std::ios::trunc);
    // The part count is not known yet; terminateHardDisk writes the header again with the real
    // one.
    hd_ << diskHeader(1, 0);
    hd_.close();
    // Reopened for reading and writing, so that the header can later be overwritten in place
    // without emptying the file.
    hd_.open(hdWork_, std::ios::in | std::ios::out | std::ios::binary);
    hd_.seekp(0, std::ios::end);
}

// Appends one file, or the control data, as a header and its bytes. Control data skips
// prepareSource and is stored as it is even in a compressed set, because the restore reads it
// directly from the set.
void clsQBackup::writeFileToHardDisk(ControlRecord& rec, const fs::path& source)
{
    hd_.flush();
    rec.startDisk = 1;
    fs::path bytes = rec.entry == kControlEntry ? source : prepareSource(rec, source);
    // Nothing has been appended at this point, so a failed compression leaves the set file as it
    // was.
    if (bytes.empty()) return;
    sumStored_ += rec.storedSize;
    std::ifstream in(bytes, std::ios::binary);
    if (!in) throw fs::filesystem_error("open", bytes, std::make_error_code(std::errc::no_such_file_or_directory));
    // A set file in a folder holds each file in one piece: part 1, with a part length equal to the
    // stored length.
    hd_ << makeFileHeader({.entry = rec.entry, .name = rec.name, .storedSize = rec.storedSize,
                           .partLength = rec.storedSize, .part = 1, .compressed = bCompress});
    copyBytes(in, hd_, rec.storedSize);
    hd_.flush();
    // Counts the control data too, since it passes through here as well; the header's count covers
    // it.
    ++hdParts_;
}

void clsQBackup::terminateHardDisk()
{
    // Run again after a Retry: from the end of the last file on.
    if (!hd_.is_open()) hd_.open(hdWork_, std::ios::in | std::ios::out | std::ios::binary);
    truncateTo(hd_, hdWork_, hdFilesEnd_);
    // The count goes back together with the length. With 3 files the control data makes 4; without
    // this line a second attempt would record 5.
    hdParts_ = hdFilesParts_;
    const std::string control = controlBytes();
    const long long L = static_cast<long long>(control.size());
    {
        // The block closes the stream, which puts the bytes in the file before writeFileToHardDisk
        // opens it to read them.
        std::ofstream c(controlName_, std::ios::binary | std::ios::trunc);
        c.write(control.data(), static_cast<std::streamsize>(control.size()));
    }
    // Only carries the name and length of the control data to the writer. It is not added to
    // records_, so the list does not describe itself.
    ControlRecord cr;
    cr.entry = kControlEntry;
    cr.folder = controlName_.parent_path().string();
    cr.name = controlName_.filename().string();
    cr.originalSize = cr.storedSize = static_cast<std::int32_t>(L);
    cr.parts = 1;
    writeFileToHardDisk(cr, controlName_);
    // The label has to be the last thing in the file and the control data directly in front of it:
    // the restore finds the label by counting back from the end, and the list by counting back
    // controlLength more.
    hd_ << makeLabelRecord({.setTag = setTag_, .password = password_.value_or(std::string()),
                            .entries = static_cast<int>(records_.size()), .controlLength = L, .lastDisk = 0,
                            .compressed = bCompress});
    // Back to the front, to write the final header over the one begun with 0 parts.
    hd_.seekp(0);
    hd_ << diskHeader(1, hdParts_);
    // Closing writes out what is still buffered; copyToMedium reads the file by its name.
    hd_.close();

    const fs::path folder = trimBlanks(sTargetPath);
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) throw dao::Error(errc::PathNotFound, "Ostavik", folder.string());
    // The name is made from the set name and the date, so a second backup on one day meets the
    // first one's file.
    const fs::path target = folder / hardDiskSetFileName(sBackupSetName, dao::Date::today());
    if (fs::exists(target, ec)) {
        if (ask("Backup data for today's date already exists.\r\nOverwrite it?", msgbox::YesNo) != msgbox::Yes) {
            ask("Backup Cancelled.", msgbox::OKOnly);
            // Nothing was written: the host must not take this for a backup.
            bStatus = false;
            return;
        }
    }
    // The set takes its name only once whole; an older set of the day stays
    // until then.
    copyToMedium(hdWork_, target);
}

// ---- removable volumes ---------------------------------------------------------

fs::path clsQBackup::volumeRoot() const
{
    // A drive with no folder assigned and a folder that is not there are reported alike, as a
    // drive that is not ready.
    auto root = driveFolder(sTargetDrive);
    std::error_code ec;
    if (!root || !fs::is_directory(*root, ec))
        throw dao::Error(errc::DiskNotReady, "Ostavik", "Drive " + sTargetDrive + ":");
    return *root;
}

// The restore builds the same name in setFileOnDrive; the two have to change together.
fs::path clsQBackup::volumeSetFile(const fs::path& root, int number) const
{
    return root / (sBackupSetName + "." + strZero(number, 3));
}

// True when the volume can be used, false when the user keeps the set already on it. Set files
// found here are deleted before returning true, so free space has to be measured afterwards.
bool clsQBackup::checkVolume(const fs::path& root)
{
    // Collected first and removed later, so that nothing is gone before the user has answered.
    std::vector<fs::path> ours;
    std::error_code ec;
    const std::string stem = detail::upperText(sBackupSetName);
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!it->is_regular_file(ec) || name.empty() || name[0] == '.') continue;
        const std::string up = detail::upperText(name);
        // A copy a killed run left unfinished goes with the set's files.
        const bool partial = up.rfind(stem + ".", 0) == 0 && up.ends_with(".PARTIAL");
        // stem() drops just the last extension. SET.001 has the stem SET and matches, while
        // SET.001.partial has the stem SET.001 and is caught by the second test.
        if ((detail::upperText(it->path().stem().string()) == stem && it->path().has_extension()) || partial)
            ours.push_back(it->path());
    }
    if (!ours.empty()) {
        if (ask("This diskette appears to be of a backup set.\nSelecting Yes will overwrite this diskette.\nProceed anyway with the Backup ?",
                msgbox::YesNo | msgbox::Question | msgbox::DefaultButton2, kDiskTitle) != msgbox::Yes)
            return false;
        // Only this set's files go; whatever else the medium holds stays.
        for (const auto& p : ours) fs::remove(p);
    }
    return true;
}

// Comes back only with a volume accepted and open. A refused volume goes round the loop without
// touching vol_.number, so the same number is asked for again.
void clsQBackup::requestVolume()
{
    for (;;) {
        const int answer = ask("Insert backup diskette : " + std::to_string(vol_.number + 1) + " in drive " + sTargetDrive + ":\n",
                               msgbox::OKCancel | msgbox::Information, kBackupTitle);
        if (answer != msgbox::OK) {
            const std::string q = anyAccepted_ ? "Backup is not yet complete.Are you sure you want to quit at this stage?"
                                               : "         Are you sure you want to quit?";
            if (ask(q, msgbox::YesNo) == msgbox::Yes) abortBackup();
            continue;
        }
        const fs::path root = volumeRoot();
        // Has to precede the measuring of free space: the room taken by an old set on this volume
        // counts as free once its files are removed.
        if (!checkVolume(root)) continue;
        // Sizes and positions in the set are 32-bit: a larger medium is used up to that.
        const long long space = std::min<long long>(static_cast<long long>(freeSpace(root)), INT32_MAX);
        if (space == 0) {
            ask("The Disk does not have any free space.\nThis disk is of no use for Backup.", msgbox::Information, kSpaceTitle);
            continue;
        }
        // 262143 bytes bring up the question, 262144 do not.
        if (space < kSmallVolume &&
            ask("The Disk has less than 256K of free space.\nIt will be inefficient to use this disk for Backup.\nDo you still wish to proceed with the Backup ?",
                msgbox::YesNo | msgbox::Exclamation, kSpaceTitle) != msgbox::Yes)
            continue;
        vol_.acceptedSpace = vol_.spaceLeft = space;
        anyAccepted_ = true;
        vol_.parts = 0;
        // Raised only once the volume is accepted, and before startVolume, which writes the number
        // into the header.
        ++vol_.number;
        startVolume(root);
        // Set last, so that a volume whose work file could not be begun does not count as open.
        vol_.open = true;
        return;
    }
}

// Begins the volume as a work file and not on the medium. spaceLeft is therefore a computed
// budget: whatever is appended to the work file must be taken off it, beginning with the header
// here.
void clsQBackup::startVolume(const fs::path& root)
{
    runStatus_ = 1;
    vol_.work = work_->newFile();
    vol_.out.open(vol_.work, std::ios::in | std::ios::out | std::ios::binary | std::ios::trunc);
    vol_.out << diskHeader(vol_.number, 0);
    vol_.spaceLeft -= static_cast<long long>(kDiskHeaderLength);
}

void clsQBackup::finishVolume()
{
    if (!vol_.open) return;
    vol_.out.seekp(0);
    vol_.out << diskHeader(vol_.number, vol_.parts);
    vol_.out.close();
    vol_.open = false;
    const fs::path root = volumeRoot();
    const fs::path setFile = volumeSetFile(root, vol_.number);
    copyToMedium(vol_.work, setFile);
    // Needs the work file for comparison, so it comes before the removal.
    if (bVerify) verifyVolume(vol_.work, setFile);
    fs::remove(vol_.work);
}

// Compares the copy on the medium with the work file piece by piece and stops at the first
// difference. The user may accept it; any answer but Yes raises VerifyDeclined.
void clsQBackup::verifyVolume(const fs::path& work, const fs::path& setFile)
{
    if (fs::file_size(work) != fs::file_size(setFile)) return;
    std::ifstream a(work, std::ios::binary), b(setFile, std::ios::binary);
    std::vector<char> x(kPiece), y(kPiece);
    std::string finding;
    // The last piece is usually shorter than the buffers, which still hold bytes of the piece
    // before. For that reason only the bytes just read are compared.
    while (a && b && finding.empty()) {
        a.read(x.data(), static_cast<std::streamsize>(x.size()));
        b.read(y.data(), static_cast<std::streamsize>(y.size()));
        if (a.gcount() != b.gcount())
            finding = "Source and Target buffer length mismatch.";
        else if (!std::equal(x.begin(), x.begin() + a.gcount(), y.begin()))
            finding = "Source and Target buffer contents mismatch.";
        if (a.gcount() == 0) break;
    }
    if (finding.empty()) return;
    if (ask(finding + "\nDo you still wish to proceed with the Backup ?", msgbox::YesNo | msgbox::Exclamation, kSpaceTitle) !=
        msgbox::Yes)
        throw dao::Error(errc::VerifyDeclined, "clsQBackup:VerifyBackupFile()", finding);
}

// Stores one file as one or more parts, each behind its own header, and asks for a new volume when
// the current one is used up. With 1000000 bytes to store and room for 600000 after the header,
// part 1 takes 600000, the volume is finished, and part 2 puts the other 400000 on the next.
void clsQBackup::writeFileToVolumes(ControlRecord& rec, const fs::path& source)
{
    const bool isControl = rec.entry == kControlEntry;
    rec.startDisk = static_cast<std::int16_t>(vol_.number + 1);
    // Counted afresh, since a repeated attempt writes the file again from part 1.
    rec.parts = 0;
    fs::path bytes = isControl ? source : prepareSource(rec, source);
    if (bytes.empty()) return;
    sumStored_ += rec.storedSize;
    std::ifstream in(bytes, std::ios::binary);
    if (!in) throw fs::filesystem_error("open", bytes, std::make_error_code(std::errc::no_such_file_or_directory));
    FileHeader h{.entry = rec.entry, .name = rec.name, .storedSize = rec.storedSize, .partLength = rec.storedSize,
                 .part = 0, .compressed = bCompress};
    long long written = 0;
    // The second condition lets an empty file through once, so that it gets a header with a part
    // length of 0 and is not lost from the set.
    while (written < rec.storedSize || (rec.storedSize == 0 && h.part == 0)) {
        if (!vol_.open) requestVolume();
        ++rec.parts;
        ++vol_.parts;
        ++h.part;
        vol_.out.seekp(0, std::ios::end);
        // How much of the file fits is known only after copying. The header is written first to
        // hold its place, then again at this position with the real part length.
        const auto headerAt = vol_.out.tellp();
        vol_.out << makeFileHeader(h);
        vol_.spaceLeft -= static_cast<long long>(kFileHeaderLength);
        long long part = 0;
        while (vol_.spaceLeft > 0 && written < rec.storedSize) {
            // The smallest of what is left of the file, one buffer and the room on the volume, so
            // spaceLeft reaches 0 without going below it.
            const long long piece = std::min({rec.storedSize - written, static_cast<long long>(kPiece), vol_.spaceLeft});
            copyBytes(in, vol_.out, piece);
            vol_.spaceLeft -= piece;
            part += piece;
            written += piece;
        }
        h.partLength = part;
        vol_.out.seekp(headerAt);
        vol_.out << makeFileHeader(h);
        vol_.out.seekp(0, std::ios::end);
        // Stream writes fail silently, so the state is tested once after the part and its header
        // are written.
        if (!vol_.out) throw dao::Error(errc::DiskFull, "Ostavik", vol_.work.string());
        const bool lastOfControl = isControl && written == rec.storedSize;
        // With fewer than 78 bytes left the volume is finished, and the next part opens another.
        // The end of the control data is excepted, because the label has to follow it on the same
        // volume.
        if (vol_.spaceLeft < 78 && !lastOfControl) finishVolume();
        if (rec.storedSize == 0) break;
    }
}

void clsQBackup::writeControlToVolumes()
{
    const std::string control = controlBytes();
    const long long L = static_cast<long long>(control.size());
    {
        std::ofstream c(controlName_, std::ios::binary | std::ios::trunc);
        c.write(control.data(), static_cast<std::streamsize>(control.size()));
    }
    ControlRecord cr;
    cr.entry = kControlEntry;
    cr.folder = controlName_.parent_path().string();
    cr.name = controlName_.filename().string();
    cr.originalSize = cr.storedSize = static_cast<std::int32_t>(L);
    cr.parts = 1;
    // The restore reads list and label from one volume, so they must not be split. With L = 1000,
    // a volume with 1109 bytes left is finished first, and one with 1110 is still used.
    if (vol_.open && vol_.spaceLeft < L + 110) finishVolume();
    writeFileToVolumes(cr, controlName_);
    if (!vol_.open) requestVolume();
    vol_.out.seekp(0, std::ios::end);
    vol_.out << makeLabelRecord({.setTag = setTag_, .password = password_.value_or(std::string()),
                                 .entries = static_cast<int>(records_.size()), .controlLength = L,
                                 .lastDisk = vol_.number, .compressed = bCompress});
    vol_.spaceLeft -= static_cast<long long>(kLabelLength);
}

// ---- the run ---------------------------------------------------------------------

void clsQBackup::ZuvBackup()
{
    raiseOnAbort_ = true;
    // Starts as true and is only ever lowered during the run.
    bStatus = true;
    // Every end but an error the routine does not know comes through here.
    auto ended = [&](StepEnd e) {
        // False lets the run go on; true means that everything is released and the caller must
        // return. An ignored error goes on too, but leaves bStatus false, so the host does not
        // take the result for a full backup.
        if (e == StepEnd::Done) return false;
        bStatus = false;
        if (e == StepEnd::Ignored) return false;
        if (e == StepEnd::GaveUp) raiseOnAbort_ = false;
        BackupRele();
        return true;
    };
    try {
        if (!password_) password_ = std::string();  // refused below by the header builder
        if (ended(runStep([&] { openControl(); }))) return;
        if (ended(runStep([&] { buildFileList(); }))) return;
        // Also reached when each entry was skipped with a message of its own.
        if (records_.empty()) {
            ask("Terminating, No File(s) Found to Backup", msgbox::Critical, kFileTitle);
            BackupRele();
            bStatus = false;
            return;
        }
        // A target path selects the single set file; without one the set goes to volumes.
        const bool hardDisk = !trimBlanks(sTargetPath).empty();
        if (hardDisk && ended(runStep([&] { initialiseHardDisk(); }))) return;
        for (std::size_t i = 0; i < records_.size(); ++i) {
            ControlRecord& rec = records_[i];
            const fs::path source = fs::path(trimBlanks(rec.folder)) / trimBlanks(rec.name);
            // A retried file is written again from its beginning.
            const long long hdMark = hardDisk ? static_cast<long long>(fs::file_size(hdWork_)) : 0;
            // Belongs with hdMark: length and part count have to be taken back together.
            const int partsMark = hdParts_;
            // file_size below sees only what has left the stream's buffer.
            if (vol_.open) vol_.out.flush();
            // Copies the counters alone, since the stream inside a Volume cannot be copied.
            const Volume volMark{.open = vol_.open, .number = vol_.number, .parts = vol_.parts,
                                 .acceptedSpace = vol_.acceptedSpace, .spaceLeft = vol_.spaceLeft};
            const long long volLength = vol_.open ? static_cast<long long>(fs::file_size(vol_.work)) : 0;
            // runStep may call this several times. The marks were taken outside it, so every
            // attempt returns to the same point; on the first one the cut changes nothing.
            auto write = [&] {
                if (hardDisk) {
                    hdParts_ = partsMark;
                    truncateTo(hd_, hdWork_, hdMark);
                    writeFileToHardDisk(rec, source);
                } else {
                    // Still on the volume the file began on: its parts so far go.
                    if (volMark.open && vol_.open && vol_.number == volMark.number) {
                        vol_.parts = volMark.parts;
                        vol_.spaceLeft = volMark.spaceLeft;
                        truncateTo(vol_.out, vol_.work, volLength);
                    }
                    writeFileToVolumes(rec, source);
                }
            };
            if (ended(runStep(write))) return;
            // A failed compression raises no exception, so runStep reports the step as done and
            // the failure shows only here.
            if (runStatus_ < 0) {
                ask("An Error has caused Backup to terminate.\nThis may cause an erroneous creation of backup set.\nTake entire backup again.",
                    msgbox::Critical, "Backup Error !!!");
                bStatus = false;
                BackupRele();
                return;
            }
            if (filesBackedUp) filesBackedUp(rec.entry, padRight(rec.name, kNameLength));
        }
        if (hardDisk) {
            hd_.flush();
            // Length and count before the control data, kept for terminateHardDisk, which cuts
            // back to them each time it is run.
            hdFilesEnd_ = static_cast<long long>(fs::file_size(hdWork_));
            hdFilesParts_ = hdParts_;
            if (ended(runStep([&] { terminateHardDisk(); }))) return;
        } else {
            if (ended(runStep([&] {
                    writeControlToVolumes();
                    finishVolume();
                })))
                return;
        }
        BackupRele();
    } catch (...) {
        // Errors that runStep does not handle still release everything and lower bStatus before
        // they reach the host.
        bStatus = false;
        BackupRele();
        throw;
    }
}

}  // namespace kd::backup
