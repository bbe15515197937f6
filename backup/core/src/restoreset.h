#pragma once
// The files of one restore, replaced together: staged beside their targets,
// swapped in, and the replaced files kept (with their journals) until the
// last one is in. The record that lets a killed restore be settled is kept
// up to date at every step.

#include <ostavik/restoreset.h>

#include <dao/dao.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kd::backup::detail {

// Runs after each step of a replacement that leaves something on disk, so a
// test can stop the process at any of them; empty: nothing.
void setRestoreStepHook(std::function<void()> hook);

// Flushes a file, or a folder's entries, to the disk (not in test runs
// without durability, as the database layer does).
void syncToDisk(const std::filesystem::path& p);

class RestoreSet {
public:
    RestoreSet() = default;
    // One neither committed nor put back is put back.
    ~RestoreSet();
    RestoreSet(const RestoreSet&) = delete;
    RestoreSet& operator=(const RestoreSet&) = delete;

    // Takes `folder` (which exists) for this restore; what a killed restore
    // left there is settled first. 55 naming what is in the way while
    // another restore writes there or a file of the one left is open.
    void claimFolder(const std::filesystem::path& folder);
    // Where the file for `target` is written; `target` is held closed to
    // everyone until the end (55 naming it while someone has it open).
    std::filesystem::path stage(const std::filesystem::path& target);
    // A staged file that will not take the place of `target` after all.
    void forget(const std::filesystem::path& target);
    // The staged file takes its target's place now (the one it replaces is
    // kept); `letGo`: others may open it from now on.
    void swapIn(const std::filesystem::path& target, bool letGo);
    // Every staged file takes its place; the replaced ones go.
    void commit();
    // Every target as it was, the staged files gone. False when something
    // could not be put back yet: the record stays for the next opening.
    bool putBack();

    bool empty() const { return entries_.empty(); }
    bool ended() const { return ended_; }

private:
    struct Entry {
        std::filesystem::path target;
        bool existed = false;
        bool swapped = false;
    };
    Entry* find(const std::filesystem::path& target);
    void writeRecords(bool done);
    bool removeRecords();
    void letGoOfAll();

    std::vector<Entry> entries_;
    std::filesystem::path primary_;                // folder of the full record
    std::vector<std::filesystem::path> written_;   // folders with a record, primary first
    std::map<std::filesystem::path, std::unique_ptr<dao::ExclusiveFileLock>> folderLocks_, targetLocks_;
    bool ended_ = false;
};

}  // namespace kd::backup::detail
