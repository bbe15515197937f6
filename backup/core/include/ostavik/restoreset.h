#pragma once
// A restore replaces the files of a backup set all together or not at all.
// Each file is written and checked beside its target first; the files it
// replaces are kept, with their journals, until the last one is in. While
// that runs, a small record (kd-restore.rst) in each folder it writes into
// lists the files; a restore that was killed is undone from that record (or
// finished, when every file was already in) by the next restore into the
// folder or the next opening of its files.

#include <filesystem>
#include <string>
#include <vector>

namespace kd::backup {

// The record's name in a folder a restore writes into.
inline constexpr const char* kRestoreRecord = "kd-restore.rst";
// Suffixes of a staged file and of a replaced one kept until the end.
inline constexpr const char* kStagedSuffix = ".kdnew";
inline constexpr const char* kReplacedSuffix = ".kdold";

struct SettledRestore {
    enum class Outcome {
        None,      // no restore was left in the folder
        Finished,  // every file was in: the replaced ones were removed
        PutBack,   // the files are as they were before that restore
        Waiting,   // its process still runs, or one of its files is open: left for later
    };
    Outcome outcome = Outcome::None;
    std::filesystem::path folder;
    std::vector<std::string> files;  // the files it named, in its order
    std::string why;                 // Waiting: what holds it
};

// Settles the restore a killed process left in `folder`.
SettledRestore settleInterruptedRestore(const std::filesystem::path& folder);

// What the user is told of a settled restore ("" when there is nothing to say).
std::string settledRestoreMessage(const SettledRestore& settled);

}  // namespace kd::backup
