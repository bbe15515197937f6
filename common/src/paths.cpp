// Paths, files and file errors. Paths are POSIX paths: the drive form of the
// callers' rules is an absolute path ("/DATA/SUB"), the server form starts
// with two slashes ("//server/share/DATA"). Nothing here changes the
// process's current folder.

#include <sorvik/libremote.h>

#include <dao/text.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sorvik {

namespace fs = std::filesystem;

namespace {

// The run-time file error numbers the callers test.
namespace ferr {
constexpr int BadFileNameOrNumber = 52;
constexpr int DeviceIO = 57;
constexpr int DiskFull = 61;
constexpr int DeviceUnavailable = 68;
constexpr int PermissionDenied = 70;
constexpr int DiskNotReady = 71;
constexpr int PathFileAccess = 75;
constexpr int PathNotFound = 76;
}  // namespace ferr

std::string descriptionOf(int number, const std::string& name)
{
    std::string text = dao::errorText(number, name);
    if (!text.empty()) {
        // A message with no place for a name still shows which one it was.
        if (!name.empty() && text == dao::errorText(number)) text += " (" + name + ")";
        return text;
    }
    switch (number) {
    case 54: text = "Bad file mode"; break;
    case 64: text = "Bad file name"; break;
    case 68: text = "Device unavailable"; break;
    case 71: text = "Disk not ready"; break;
    default: return "Application-defined or object-defined error";
    }
    return name.empty() ? text : text + " (" + name + ")";
}

// `name` is the file or folder the call was given.
[[noreturn]] void raiseFileError(int number, const char* source, const std::string& name)
{
    throw dao::Error(number, source, descriptionOf(number, name));
}

int fileErrorOf(int e)
{
    switch (e) {
    case EACCES:
    case EPERM:
    case EROFS: return ferr::PermissionDenied;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ: return ferr::BadFileNameOrNumber;
    case EIO: return ferr::DeviceIO;
    case ENOSPC: return ferr::DiskFull;
    case ENODEV:
    case ENXIO: return ferr::DeviceUnavailable;
#ifdef ENOMEDIUM
    case ENOMEDIUM: return ferr::DiskNotReady;
#endif
    default: return ferr::PathFileAccess;
    }
}

bool hasWildcard(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

// The platform's file search: `name` may end in a pattern with * and ?.
// Only ordinary files match, and folders too when `withFolders`. A pattern
// passes over hidden entries (names starting with "."); an exact name is
// found as it stands. Raises the file error for a search that cannot be made.
bool search(const std::string& name, bool withFolders, const char* source)
{
    if (name.find('\0') != std::string::npos) raiseFileError(ferr::BadFileNameOrNumber, source, {});
    std::size_t slash = name.rfind('/');
    std::string dir = slash == std::string::npos ? std::string(".") : name.substr(0, slash + 1);
    std::string pattern = slash == std::string::npos ? name : name.substr(slash + 1);
    if (hasWildcard(dir)) raiseFileError(ferr::BadFileNameOrNumber, source, name);

    auto wanted = [withFolders](const struct stat& st) {
        return S_ISREG(st.st_mode) || (withFolders && S_ISDIR(st.st_mode));
    };
    auto missing = [](int e) { return e == ENOENT || e == ENOTDIR; };

    if (pattern.empty()) {
        // A name ending in a separator searches inside that folder.
        if (!withFolders) pattern = std::string(1, '*');
        else {
            struct stat st {};
            if (::stat(dir.c_str(), &st) != 0) {
                if (missing(errno)) return false;
                raiseFileError(fileErrorOf(errno), source, name);
            }
            return S_ISDIR(st.st_mode);
        }
    }
    if (!hasWildcard(pattern)) {
        struct stat st {};
        if (::stat(name.c_str(), &st) != 0) {
            if (missing(errno)) return false;
            raiseFileError(fileErrorOf(errno), source, name);
        }
        return wanted(st);
    }
    if (pattern == "*.*") pattern = "*";  // the callers' "every file", dot or not
    DIR* d = ::opendir(dir.c_str());
    if (!d) {
        if (missing(errno)) return false;
        raiseFileError(fileErrorOf(errno), source, name);
    }
    bool found = false;
    while (dirent* e = ::readdir(d)) {
        if (e->d_name[0] == '.') continue;
        if (::fnmatch(pattern.c_str(), e->d_name, 0) != 0) continue;
        struct stat st {};
        std::string full = (dir == "." && slash == std::string::npos ? std::string() : dir) + e->d_name;
        if (::stat(full.c_str(), &st) == 0 && wanted(st)) {
            found = true;
            break;
        }
    }
    ::closedir(d);
    return found;
}


bool allowedNameChar(char c)
{
    c = dao::upperChar(c);
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view(" !#$%&'()-@^_{}~`.").find(c) != std::string_view::npos;
}

// A folder or file name: not only blanks, allowed characters, at most one
// full stop. An empty name (two separators in a row) passes.
bool validName(std::string_view name)
{
    if (name.empty()) return true;
    if (dao::isBlank(name)) return false;
    int stops = 0;
    for (char c : name) {
        if (!allowedNameChar(c)) return false;
        if (c == '.' && ++stops > 1) return false;
    }
    return true;
}

bool makeFolder(const std::string& path)
{
    if (::mkdir(path.c_str(), 0777) == 0) return true;
    if (errno != EEXIST) return false;
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);  // a file of that name is no folder
}

}  // namespace

bool LibRemote::File(const std::string& sFileName) { return search(sFileName, false, "File"); }

std::int16_t LibRemote::FileExists(const std::string& sFileName)
{
    for (;;) {
        try {
            return search(sFileName, false, "FileExists") ? -1 : 0;
        } catch (const dao::Error& e) {
            switch (FileErrors(e.number())) {
            case 0: continue;
            case 1:
            case 2: return 0;
            default: raiseFileError(e.number(), "FileExists", sFileName);
            }
        }
    }
}

std::int16_t LibRemote::DirExists(const std::string& sDirName)
{
    for (;;) {
        try {
            return search(sDirName, true, "DirExists") ? -1 : 0;
        } catch (const dao::Error& e) {
            if (e.number() == ferr::PathNotFound) return 0;
            switch (FileErrors(e.number())) {
            case 0: continue;
            case 1:
            case 2: return 0;
            default: raiseFileError(e.number(), "DirExists", sDirName);
            }
        }
    }
}

std::int16_t LibRemote::FileErrors(std::int32_t errNumber)
{
    using namespace msgbox;
    struct Box {
        const char* text;
        int style;
    };
    Box box{};
    switch (errNumber) {
    case 52:
    case 64: box = {"Bad File Name, Bad File Name or Number", RetryCancel | DefaultButton2}; break;
    case 53: box = {"File not Found", RetryCancel | DefaultButton2}; break;
    case 54: box = {"Can't open your file for that type of access.", AbortRetryIgnore | DefaultButton2}; break;
    case 55: box = {"File already open", RetryCancel | DefaultButton2}; break;
    case 57:
        box = {"Make sure the Disk/Printer is operating properly, then retry the operation.",
               RetryCancel | DefaultButton2};
        break;
    case 61:
        box = {"There is not enough room on the disk to create required files.\n"
               "Make some space and select Yes to continue the operation.",
               YesNoCancel | DefaultButton1};
        break;
    case 62:
        box = {"This file has a nonstandard end-of-file, or an attempt was made to read beyond the end-of-file marker.",
               AbortRetryIgnore | DefaultButton1};
        break;
    case 68: box = {"Device unavailable", AbortRetryIgnore | DefaultButton1}; break;
    case 70:
        box = {"The disk in drive appears to be write protected.\nRemove the write protect notch and try again.",
               RetryCancel | DefaultButton1};
        break;
    case 71: box = {"Insert a disk in the drive and close the door.", RetryCancel | DefaultButton1}; break;
    case 75: box = {"Path File Access Error", AbortRetryIgnore | DefaultButton3}; break;
    case 76: box = {"Path does not exist", AbortRetryIgnore | DefaultButton2}; break;
    default: return 3;
    }
    switch (ask(box.text, "File Error", box.style | Exclamation)) {
    case OK:
    case Retry:
    case Yes: return 0;
    case Ignore: return 1;
    default: return 2;
    }
}

bool LibRemote::IsValidPath(const std::string& sDestPath, const std::string& sDefaultDrive)
{
    std::string path = dao::trim(sDestPath);
    bool unc = path.rfind("//", 0) == 0;
    if (unc) {
        std::size_t end = path.find('/', 2);
        if (end == std::string::npos || end == 2 || end == path.size() - 1) return false;
        if (dao::isBlank(path.substr(2, end - 2))) return false;
    } else if (sDefaultDrive.empty() || sDefaultDrive.front() != '/') {
        // The default root must itself be a root ("/" or a mount point).
        return false;
    }
    {
        struct stat st {};
        if (path.find('\0') != std::string::npos) return false;
        if (::stat(path.c_str(), &st) != 0 && errno != ENOENT && errno != ENOTDIR) return false;
    }
    if (hasWildcard(path)) return false;
    if (!unc && (path.empty() || path.front() != '/')) return false;  // a relative name is refused
    if (path.back() != '/') path += '/';
    if (!unc && path == "/") return true;
    std::size_t from = unc ? 2 : 1;
    while (from < path.size()) {
        std::size_t next = path.find('/', from);
        if (!validName(std::string_view(path).substr(from, next - from))) return false;
        from = next + 1;
    }
    return true;
}

bool LibRemote::CreatePath(const std::string& sDestPath)
{
    std::string path = sDestPath;
    bool unc = path.rfind("//", 0) == 0;
    if (!unc && (path.empty() || path.front() != '/')) return false;  // no root to build on
    if (path.back() != '/') path += '/';
    std::size_t first;
    if (unc) {
        std::size_t server = path.find('/', 2);
        if (server == std::string::npos) return false;
        std::size_t share = path.find('/', server + 1);
        if (share == std::string::npos) return false;
        first = share;
    } else {
        first = path.find('/', 1);
    }
    for (std::size_t pos = first; pos != std::string::npos; pos = path.find('/', pos + 1)) {
        if (path[pos - 1] == '/') continue;  // an empty level
        if (!makeFolder(path.substr(0, pos))) return false;
    }
    return true;
}

std::string LibRemote::TmpFileName()
{
    auto make = [](const std::string& folder) -> std::string {
        std::string name = folder;
        if (name.empty() || name.back() != '/') name += '/';
        name += "T$XXXXXX";
        int fd = ::mkstemp(name.data());
        if (fd < 0) return {};
        ::close(fd);
        return name;
    };
    const char* temp = std::getenv("TEMP");
    // The platform's own temporary folder (not the library's TEMP rule again).
    const char* tmpdir = std::getenv("TMPDIR");
    std::error_code ec;
    std::string platformTemp = tmpdir && *tmpdir && fs::is_directory(tmpdir, ec) ? std::string(tmpdir) : "/tmp";
    std::string folder = temp && !dao::isBlank(temp) ? std::string(temp) : platformTemp;
    std::string name = make(folder);
    // Callers count on a usable name: an unusable TEMP falls back to the platform's folder.
    if (name.empty() && folder != platformTemp) name = make(platformTemp);
    if (name.empty()) raiseFileError(ferr::PathFileAccess, "TmpFileName", folder);
    return name;
}

}  // namespace sorvik
