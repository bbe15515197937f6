/*
 * Replaces the files of one restore as a unit, and settles a replacement that a dying process left
 * half done. RestoreSet notes each target in a record on disk, stages the new file beside it,
 * swaps it in by rename and keeps the old one under another name. commit then rewrites the record
 * from open to done, and that rewrite is the turning point: settleHeld puts the targets of an open
 * record back, but only clears the leftovers of a done one. Locks on records and targets keep
 * other users out during the moves, and records go last because they are the only list of what was
 * touched.
 */
#include "restoreset.h"

#include <ostavik/setformat.h>

#include <dao/error.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace kd::backup {

namespace fs = std::filesystem;

namespace detail {
namespace {

// SQLite's files beside a data file: they belong to the file they lie
// beside, and go where it goes.
const char* const kSideSuffixes[] = {"-journal", "-wal", "-shm"};

// Handed out by reference so that setRestoreStepHook can assign through it; the static is made at
// first use, whatever order the program's globals start in.
std::function<void()>& stepHook()
{
    static std::function<void()> hook;
    return hook;
}

void stepDone()
{
    if (stepHook()) stepHook()();
}

bool durable()
{
    // Read once per process, so a later change of the variable has no effect. Unset counts as
    // durable, and so does a spelling such as "Off", since just three values turn it off.
    static const bool on = [] {
        const char* e = std::getenv("KD_DAO_SYNCHRONOUS");
        const std::string v = e ? e : "";
        return v != "OFF" && v != "off" && v != "0";
    }();
    return on;
}

// Gives paths one spelling, because they are compared with == and used as map keys: /a/./b/../c
// becomes /a/c. The work is on the text alone, so a folder reached through a symbolic link stays a
// different key.
fs::path normal(const fs::path& p)
{
    std::error_code ec;
    fs::path a = fs::absolute(p, ec);
    return (ec ? p : a).lexically_normal();
}

fs::path with(const fs::path& p, const std::string& suffix)
{
    fs::path q = p;
    // Joins the suffix to the name itself, x.db to x.db-wal; the / operator would make it an entry
    // inside a folder.
    q += suffix;
    return q;
}

bool present(const fs::path& p)
{
    std::error_code ec;
    // The link itself is looked at, not what it points to, so a dangling link counts as present. A
    // path whose status cannot be read counts as absent.
    return fs::exists(fs::symlink_status(p, ec));
}

// A record written whole or not at all: beside it first, then renamed.
void writeRecordFile(const fs::path& record, const std::string& text)
{
    const fs::path fresh = with(record, ".new");
    {
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        out << text;
        // Closed by hand so that a failure of the last buffered write shows in the stream's state;
        // the destructor would swallow it.
        out.close();
        if (!out) throw fs::filesystem_error("write", fresh, std::make_error_code(std::errc::io_error));
    }
    // The contents must reach the disk before the name does, or a power cut could leave a record
    // with the right name and no text. The folder is flushed after the rename to make the new name
    // last as well.
    syncToDisk(fresh);
    fs::rename(fresh, record);
    syncToDisk(record.parent_path());
}

struct Record {
    bool valid = false;
    bool done = false;
    fs::path see;                     // a pointer record: where the full one is
    std::vector<fs::path> folders;    // folders holding a record, its own first
    std::vector<std::pair<bool, fs::path>> files;  // existed before, target
};

Record readRecord(const fs::path& path)
{
    Record r;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    // A file that cannot be opened and one with another first line both come back as not valid.
    if (!std::getline(in, line) || line != "kd-restore 1") return r;
    bool stated = false;
    while (std::getline(in, line)) {
        if (line == "state open" || line == "state done") {
            r.done = line == "state done";
            stated = true;
        } else if (line.rfind("see ", 0) == 0) {
            r.see = line.substr(4);
        } else if (line.rfind("folder ", 0) == 0) {
            r.folders.emplace_back(line.substr(7));
        } else if (line.rfind("file ", 0) == 0 && line.size() > 7 && (line[5] == '0' || line[5] == '1') && line[6] == ' ') {
            // In "file 1 /a/x.db" position 5 is the existed flag, 6 the blank, and the path starts
            // at 7; the size test asks for at least one character of path.
            r.files.emplace_back(line[5] == '1', fs::path(line.substr(7)));
        } else {
            // One unknown line voids the whole record, so that no caller acts on part of its list.
            return Record{};
        }
    }
    // A full record needs its state line and a pointer its "see" line; folder or file lines alone
    // are not enough.
    r.valid = stated || !r.see.empty();
    return r;
}

// Puts one target back as it was before the restore, from whatever step it
// had reached. False when a file could not be moved.
bool putBackEntry(const fs::path& target, bool existed)
{
    // The names on disk tell how far the target had come. With the replaced file there, the old
    // one was moved aside and is renamed back over whatever stands at the target. With neither
    // name there and a target that existed before, nothing was moved.
    const fs::path staged = with(target, kStagedSuffix), replaced = with(target, kReplacedSuffix);
    std::error_code ec;
    bool ok = true;
    if (present(replaced)) {
        fs::rename(replaced, target, ec);
        ok = ok && !ec;
    } else if (!existed && !present(staged) && present(target)) {
        // The staged file had taken the place of none.
        ok = fs::remove(target, ec) && ok;
    }
    // Looked at apart from the main file, because swapIn moves the side files first: a kill right
    // after that leaves them aside while the target itself is still in place.
    for (const char* sfx : kSideSuffixes) {
        const fs::path keptSide = with(replaced, sfx);
        if (!present(keptSide)) continue;
        fs::rename(keptSide, with(target, sfx), ec);
        ok = ok && !ec;
    }
    fs::remove(staged, ec);
    for (const char* sfx : kSideSuffixes) fs::remove(with(staged, sfx), ec);
    // The side file of the check made on it, left by a killed process.
    fs::remove(with(staged, ".lck"), ec);
    return ok && !present(replaced);
}

// After the last file is in: the replaced ones and their journals go.
bool finishEntry(const fs::path& target)
{
    const fs::path staged = with(target, kStagedSuffix), replaced = with(target, kReplacedSuffix);
    std::error_code ec;
    bool ok = true;
    for (const fs::path& p : {replaced, with(replaced, "-journal"), with(replaced, "-wal"), with(replaced, "-shm"), staged}) {
        // Removing a file that is not there sets no error, so this can run again over an entry
        // that was half cleared.
        fs::remove(p, ec);
        ok = ok && !ec;
    }
    fs::remove(with(staged, ".lck"), ec);
    return ok;
}

// These two numbers mean that somebody else has the file. Callers turn them into a Waiting outcome
// or FileAlreadyOpen and let other errors through.
bool lockRefused(const dao::Error& e) { return e.number() == dao::err::FileInUse || e.number() == dao::err::FileAlreadyExclusive; }

// Settles the record at `record`, whose lock the caller holds.
SettledRestore settleHeld(const fs::path& record)
{
    SettledRestore s;
    s.folder = record.parent_path();
    std::error_code ec;
    // A record that was being written when the process died never took its name.
    fs::remove(with(record, ".new"), ec);
    if (!present(record)) return s;
    const Record r = readRecord(record);
    // An unreadable record does not tell which files were touched, so it is left where it is and
    // reported.
    if (!r.valid) {
        s.outcome = SettledRestore::Outcome::Waiting;
        s.why = record.string();
        return s;
    }
    if (!r.see.empty()) {
        const fs::path primary = normal(r.see);
        // A record that points to itself must not be followed, as its lock is already held and the
        // call would come back here. A pointer whose full record is gone is a leftover, since the
        // full one is removed last, and just gets deleted.
        if (primary != normal(record) && present(primary)) {
            std::unique_ptr<dao::ExclusiveFileLock> hold;
            try {
                hold = std::make_unique<dao::ExclusiveFileLock>(primary.string());
            } catch (const dao::Error& e) {
                if (!lockRefused(e)) throw;
                s.outcome = SettledRestore::Outcome::Waiting;
                s.why = primary.string();
                return s;
            }
            s = settleHeld(primary);
            if (s.outcome == SettledRestore::Outcome::Waiting) return s;
        }
        fs::remove(record, ec);
        return s;
    }
    // Nobody may have one of its files open while they are moved.
    std::vector<std::unique_ptr<dao::ExclusiveFileLock>> held;
    // All locks are taken before the first move: a refusal at the last target returns with none of
    // the files touched and the record still in place.
    for (const auto& [existed, target] : r.files) {
        try {
            held.push_back(std::make_unique<dao::ExclusiveFileLock>(target.string()));
        } catch (const dao::Error& e) {
            if (!lockRefused(e)) throw;
            s.outcome = SettledRestore::Outcome::Waiting;
            s.why = target.string();
            return s;
        }
    }
    bool ok = true;
    if (r.done) {
        // The call stands left of && so that one failure does not keep the remaining entries from
        // being worked on.
        for (const auto& f : r.files) ok = finishEntry(f.second) && ok;
    } else {
        for (auto it = r.files.rbegin(); it != r.files.rend(); ++it) ok = putBackEntry(it->second, it->first) && ok;
    }
    for (const auto& f : r.files) s.files.push_back(f.second.filename().string());
    // With the record kept, a later run can repeat the work, because both entry routines go by
    // what they find on disk.
    if (!ok) {
        s.outcome = SettledRestore::Outcome::Waiting;
        s.why = record.string();
        return s;
    }
    // The moves are flushed before the records go; otherwise a power cut could undo a rename whose
    // record is already gone.
    for (const auto& f : r.files) syncToDisk(f.second.parent_path());
    for (const auto& folder : r.folders) {
        // The record's own folder is left for the end, so a kill among the pointers still leaves
        // the full list to start from.
        if (normal(folder) == normal(record.parent_path())) continue;
        const fs::path pointer = normal(folder) / kRestoreRecord;
        try {
            // Held and let go, its lock's side file goes with it.
            dao::ExclusiveFileLock free(pointer.string());
            fs::remove(pointer, ec);
        } catch (const dao::Error&) {
            // The lock can be refused, for instance while the caller that came in through this
            // pointer holds it. The restore is settled by now, so the pointer goes all the same.
            fs::remove(pointer, ec);
        }
    }
    fs::remove(record, ec);
    syncToDisk(record.parent_path());
    s.outcome = r.done ? SettledRestore::Outcome::Finished : SettledRestore::Outcome::PutBack;
    return s;
}

}  // namespace

void setRestoreStepHook(std::function<void()> hook) { stepHook() = std::move(hook); }

void syncToDisk(const fs::path& p)
{
    if (!durable()) return;
    // Reading access is enough for fsync, and a folder cannot be opened for writing.
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// ---- one restore's set -------------------------------------------------------------

RestoreSet::~RestoreSet()
{
    // commit and putBack both set this flag. A swapIn that throws inside commit leaves it unset,
    // so the files already swapped go back here.
    if (ended_) return;
    try {
        if (!entries_.empty()) putBack();
    } catch (...) {
        // The record stays: the next opening puts the files back.
    }
    letGoOfAll();
}

void RestoreSet::letGoOfAll()
{
    // Targets go first: while the record locks are held, no other restore can claim these folders.
    targetLocks_.clear();
    folderLocks_.clear();
}

// Expects a path already passed through normal. The pointer leads into entries_ and is good only
// until the next insertion or erasure.
RestoreSet::Entry* RestoreSet::find(const fs::path& target)
{
    for (auto& e : entries_)
        if (e.target == target) return &e;
    return nullptr;
}

void RestoreSet::claimFolder(const fs::path& folderIn)
{
    const fs::path folder = normal(folderIn);
    // A folder already held must not reach settleHeld, which would take this restore's own open
    // record for a leftover and put its files back.
    if (folderLocks_.count(folder)) return;
    const fs::path record = folder / kRestoreRecord;
    std::unique_ptr<dao::ExclusiveFileLock> hold;
    try {
        hold = std::make_unique<dao::ExclusiveFileLock>(record.string());
    } catch (const dao::Error& e) {
        if (!lockRefused(e)) throw;
        throw dao::Error(errc::FileAlreadyOpen, "Ostavik", record.string());
    }
    const SettledRestore s = settleHeld(record);
    // Throwing here also releases the lock just taken, since the folder is entered in folderLocks_
    // only after it has been settled.
    if (s.outcome == SettledRestore::Outcome::Waiting) throw dao::Error(errc::FileAlreadyOpen, "Ostavik", s.why);
    folderLocks_[folder] = std::move(hold);
}

void RestoreSet::writeRecords(bool done)
{
    std::ostringstream full;
    full << "kd-restore 1\nstate " << (done ? "done" : "open") << "\n";
    for (const auto& f : written_) full << "folder " << f.string() << "\n";
    for (const auto& e : entries_) full << "file " << (e.existed ? '1' : '0') << ' ' << e.target.string() << "\n";
    writeRecordFile(primary_ / kRestoreRecord, full.str());
}

fs::path RestoreSet::stage(const fs::path& targetIn)
{
    const fs::path target = normal(targetIn);
    // The record holds one path per line, so a line break in a name would split it into a line
    // that readRecord refuses.
    if (target.string().find('\n') != std::string::npos) throw dao::Error(errc::BadFileName, "Ostavik", target.string());
    const fs::path folder = target.parent_path();
    claimFolder(folder);
    if (Entry* e = find(target)) {
        // Staging a target again makes the next swapIn run again, while existed keeps its answer
        // from before the first swap.
        e->swapped = false;
    } else {
        entries_.push_back({target, present(target), false});
        bool newFolder = false;
        if (primary_.empty()) {
            primary_ = folder;
            written_.push_back(folder);
        } else if (std::find(written_.begin(), written_.end(), folder) == written_.end()) {
            written_.push_back(folder);
            newFolder = true;
        }
        // The full record names the folder before its pointer exists, and
        // both exist before anything is written there (its lock's side file
        // included).
        writeRecords(false);
        // The pointer lets an opening that knows only this folder find the full record in the
        // first one.
        if (newFolder) writeRecordFile(folder / kRestoreRecord, "kd-restore 1\nsee " + (primary_ / kRestoreRecord).string() + "\n");
        stepDone();
    }
    // A target that swapIn let go is locked anew when it is staged a second time.
    if (!targetLocks_.count(target)) {
        try {
            targetLocks_[target] = std::make_unique<dao::ExclusiveFileLock>(target.string());
        } catch (const dao::Error& e) {
            if (!lockRefused(e)) throw;
            throw dao::Error(errc::FileAlreadyOpen, "Ostavik", target.string());
        }
    }
    const fs::path staged = with(target, kStagedSuffix);
    std::error_code ec;
    fs::remove(staged, ec);
    return staged;
}

void RestoreSet::forget(const fs::path& targetIn)
{
    const fs::path target = normal(targetIn);
    Entry* e = find(target);
    if (!e) return;
    if (e->swapped) {
        putBackEntry(target, e->existed);
    } else {
        std::error_code ec;
        fs::remove(with(target, kStagedSuffix), ec);
    }
    // The index comes from the pointer's distance to the start of the vector; e must not be used
    // after this.
    entries_.erase(entries_.begin() + (e - entries_.data()));
    // The entry leaves the record only after its files are back. A kill in between does no harm,
    // as putBackEntry then finds nothing left to move.
    if (!primary_.empty()) writeRecords(false);
    targetLocks_.erase(target);
}

void RestoreSet::swapIn(const fs::path& targetIn, bool letGo)
{
    const fs::path target = normal(targetIn);
    Entry* e = find(target);
    if (!e) throw dao::Error(errc::FileNotFound, "Ostavik", target.string());
    if (!e->swapped) {
        const fs::path staged = with(target, kStagedSuffix), replaced = with(target, kReplacedSuffix);
        // Tested before anything is moved, so a missing staged file leaves the target and its
        // journals where they are.
        if (!present(staged)) throw fs::filesystem_error("rename", staged, std::make_error_code(std::errc::no_such_file_or_directory));
        // The journals go with the file they belong to: the restored file
        // never meets one.
        for (const char* sfx : kSideSuffixes) {
            if (!present(with(target, sfx))) continue;
            fs::rename(with(target, sfx), with(replaced, sfx));
            stepDone();
        }
        // On a second swap of the same target the replaced name already holds the file from before
        // the restore. Moving the target there again would overwrite that file with the first
        // restored one.
        if (e->existed && present(target) && !present(replaced)) {
            fs::rename(target, replaced);
            stepDone();
        }
        syncToDisk(staged);
        fs::rename(staged, target);
        syncToDisk(target.parent_path());
        // A throw before this line leaves the flag unset, but putBack does not depend on it:
        // putBackEntry judges by the files.
        e->swapped = true;
        stepDone();
    }
    if (letGo) targetLocks_.erase(target);
}

void RestoreSet::commit()
{
    if (ended_) return;
    // Entries swapped earlier pass through unchanged.
    for (auto& e : entries_) swapIn(e.target, false);
    if (!entries_.empty()) {
        // From here on a killed restore is completed instead of undone. With three files, a kill
        // after the third rename but before this line puts all three back.
        writeRecords(true);
        stepDone();
        bool ok = true;
        for (const auto& e : entries_) ok = finishEntry(e.target) && ok;
        // What could not be removed now is removed at the next opening.
        if (ok) removeRecords();
    }
    ended_ = true;
    letGoOfAll();
}

bool RestoreSet::putBack()
{
    if (ended_) return true;
    bool ok = true;
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) ok = putBackEntry(it->target, it->existed) && ok;
    // Flushed before the records are removed, for the same reason as in settleHeld. If an entry
    // failed, the records stay for the next opening.
    for (const auto& f : written_) syncToDisk(f);
    if (ok) ok = removeRecords();
    ended_ = true;
    letGoOfAll();
    return ok;
}

bool RestoreSet::removeRecords()
{
    std::error_code ec;
    bool ok = true;
    // Backwards, because the full record's folder is first in written_: its list of the others has
    // to outlast the pointers.
    for (auto it = written_.rbegin(); it != written_.rend(); ++it) {
        fs::remove(*it / kRestoreRecord, ec);
        ok = ok && !ec;
        syncToDisk(*it);
    }
    return ok;
}

}  // namespace detail

SettledRestore settleInterruptedRestore(const fs::path& folderIn)
{
    const fs::path folder = detail::normal(folderIn);
    const fs::path record = folder / kRestoreRecord;
    SettledRestore s;
    s.folder = folder;
    // A lock's side file alone is what a run killed before it wrote anything leaves.
    if (!detail::present(record) && !detail::present(detail::with(record, ".new")) && !detail::present(detail::with(record, ".lck")))
        return s;
    std::unique_ptr<dao::ExclusiveFileLock> hold;
    try {
        hold = std::make_unique<dao::ExclusiveFileLock>(record.string());
    } catch (const dao::Error& e) {
        if (!detail::lockRefused(e)) throw;
        // A held record means that a restore is running or being settled elsewhere, which is
        // reported to the caller and not raised.
        s.outcome = SettledRestore::Outcome::Waiting;
        s.why = record.string();
        return s;
    }
    return detail::settleHeld(record);
}

std::string settledRestoreMessage(const SettledRestore& settled)
{
    // Other outcomes give an empty text, so a caller can test the result to know whether there is
    // anything to tell.
    if (settled.outcome != SettledRestore::Outcome::PutBack) return {};
    std::string names;
    for (const auto& f : settled.files) names += (names.empty() ? "" : ", ") + f;
    return "A restore into " + settled.folder.string() +
           " did not finish. Nothing of it was kept: the files it was replacing are as they were before it.\n" + names;
}

}  // namespace kd::backup
