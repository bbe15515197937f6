#pragma once
// What backup and restore share: the dialogue through which they ask the
// user, the removable volumes (a folder for each drive letter), the
// compression, the file-error routine and the library's run flags.

#include <sorvik/libremote.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace kd::backup {

namespace msgbox = sorvik::msgbox;

inline constexpr const char* kTitle = "QBackup";
// The caption of the boxes that have no title of their own.
inline constexpr const char* kDefaultTitle = "QBackup";

// How the library asks the user. The windows answer it with the program's
// message and input boxes; with none installed every box gets the answer of
// a user who gives up, and an input box is cancelled.
class Dialogue {
public:
    virtual ~Dialogue() = default;
    virtual int message(const std::string& text, int style, const std::string& title) = 0;
    // nullopt: cancelled.
    virtual std::optional<std::string> input(const std::string& prompt, const std::string& title) = 0;
};

// The process's dialogue (nullptr: nobody to ask); returns the one it replaces.
Dialogue* setDialogue(Dialogue* dialogue);
int ask(const std::string& text, int style, const std::string& title = kDefaultTitle);
std::optional<std::string> askText(const std::string& prompt, const std::string& title);

// A drive letter's removable volume is a folder: where the medium of that
// letter is mounted. Unset letters have no medium.
void setDriveFolder(const std::string& letter, const std::filesystem::path& folder);
std::optional<std::filesystem::path> driveFolder(const std::string& letter);
void clearDriveFolders();
// Free bytes of the file system that holds `path` (its nearest existing
// folder); tests replace it to play small media.
using SpaceProbe = std::function<std::uintmax_t(const std::filesystem::path& path)>;
SpaceProbe setSpaceProbe(SpaceProbe probe);  // empty: the file system's own figure
std::uintmax_t freeSpace(const std::filesystem::path& path);

// zlib, streamed in pieces of kPiece bytes. The stream carries a mark of its
// own, so a set compressed by the earlier program's library is told apart
// and refused rather than expanded into rubbish. 0 or more: done; negative:
// failed (the destination is then removed).
int compressFile(const std::filesystem::path& source, const std::filesystem::path& destination);
int expandFile(const std::filesystem::path& source, const std::filesystem::path& destination);
// True when the bytes begin as compressFile writes them.
bool isOurCompression(const std::string& firstBytes);
inline constexpr std::size_t kCompressionMarkLength = 4;

// The library's file-error routine: 0 retry, 1 ignore, 2 give up, 3 an error
// it does not know, 2200 user abort. `file`, when known, is named under the
// message.
int reportFileError(int number, const std::string& file = {});
// While set, reportFileError asks nothing and gives up.
void setTerminating(bool on);
bool terminating();

// The private folder of one run's work files, removed with everything in it
// when the run ends.
class WorkFolder {
public:
    WorkFolder();
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // A new file name in it: "T$", four hexadecimal digits, ".TMP" (the
    // shape the control file's name takes in the set).
    std::filesystem::path newFile();

private:
    std::filesystem::path path_;
    unsigned next_ = 0;
};

// A random ten-character tag that ties the media of one set together.
std::string newSetTag();

// Maps an error of the file system or the database layer onto the
// platform's file-error numbers the routine knows.
int fileErrorNumber(const std::exception& e);
// The path an error names, when it names one.
std::string fileErrorPath(const std::exception& e);

// Streams `length` bytes from `in` to `out` in pieces of kPiece.
void copyBytes(std::istream& in, std::ostream& out, long long length);

}  // namespace kd::backup
