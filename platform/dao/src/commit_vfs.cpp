// The layer's SQLite VFS: the platform's own, with one change for commits
// over several files. SQLite names the super-journal of such a commit after
// the workspace's scratch file, in the temp folder; a boot that empties that
// folder, or another workstation that never sees it, would then take the
// data files' hot journals for stale and leave the files at different
// transactions. So the super-journal is made in the data folder instead, and
// names that no longer lead anywhere (the temp-folder name the journals
// record, the writer's paths of the child journals a super-journal lists)
// are looked up by file name in the folders of the data files this process
// has opened. A wrong candidate does no harm: SQLite only rolls a child back
// when the child's journal names the very super-journal being read.
//
// Ordinary files are opened by the platform VFS straight into SQLite's file
// object, so their reads and writes go to it directly.

#include "internal.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <unistd.h>

namespace dao::detail {

namespace {

sqlite3_vfs* cvBase = nullptr;  // the platform VFS everything goes to
sqlite3_vfs cvVfs{};

constexpr std::size_t kCvMaxFolders = 32;

struct CvState {
    std::mutex mu;
    std::vector<std::string> folders;                 // of data files opened, most recent first
    std::map<std::string, std::string> commitFolder;  // scratch main file -> folder for its super-journals
    std::map<std::string, std::string> made;          // super-journal name -> where it was made
};

// Never destroyed: workspaces held by statics and globals close their
// connections during the exit's destructors, in no order this file controls,
// and still come here.
CvState& cvState()
{
    static CvState* s = new CvState;
    return *s;
}

// The folder of the super-journal this thread is reading while SQLite checks
// which of its child journals still point at it. Plain characters: nothing to
// destroy when the thread ends before a connection is closed.
struct CvReadingFrom {
    char text[4096] = {};
    bool empty() const { return text[0] == '\0'; }
    void clear() { text[0] = '\0'; }
    void set(const std::string& folder)
    {
        // A folder too long to keep is not looked in.
        if (folder.size() >= sizeof text) return clear();
        std::memcpy(text, folder.c_str(), folder.size() + 1);
    }
    std::string str() const { return text; }
};
thread_local CvReadingFrom cvReadingFrom;

// A file SQLite opens as a super-journal (or, when reading one, as one of its
// children): the platform's file follows this header. The platform file keeps
// the name it was opened with, so the header owns that text.
struct CvJournal {
    sqlite3_file base;
    sqlite3_file* real;
    char* path;
    bool reading;
};
constexpr int kCvHead = static_cast<int>((sizeof(CvJournal) + 15) & ~std::size_t{15});

// "<main file>-mj" and nine hex digits (six random, a 9, two random), as
// SQLite names a super-journal.
constexpr std::size_t kCvSuffix = 12;
bool cvIsSuperName(const char* z)
{
    if (!z) return false;
    const std::size_t n = std::strlen(z);
    if (n <= kCvSuffix || std::strncmp(z + n - kCvSuffix, "-mj", 3) != 0) return false;
    for (std::size_t i = n - kCvSuffix + 3; i < n; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(z[i]))) return false;
    return true;
}

std::string cvFolderOf(const std::string& p)
{
    const auto slash = p.find_last_of('/');
    return slash == std::string::npos ? std::string() : p.substr(0, slash == 0 ? 1 : slash);
}

std::string cvBaseName(const std::string& p)
{
    const auto slash = p.find_last_of('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

std::string cvJoin(const std::string& folder, const std::string& name)
{
    return folder.size() > 1 && folder.back() != '/' ? folder + "/" + name : folder + name;
}

// Exists as SQLite means it (an empty file does not).
bool cvExists(const std::string& p)
{
    int res = 0;
    return cvBase->xAccess(cvBase, p.c_str(), SQLITE_ACCESS_EXISTS, &res) == SQLITE_OK && res != 0;
}

void cvNoteFolder(const char* mainFile)
{
    std::string folder = cvFolderOf(mainFile);
    if (folder.empty()) return;
    auto& s = cvState();
    std::lock_guard lk(s.mu);
    auto it = std::find(s.folders.begin(), s.folders.end(), folder);
    if (it == s.folders.begin() && it != s.folders.end()) return;
    if (it != s.folders.end()) s.folders.erase(it);
    s.folders.insert(s.folders.begin(), std::move(folder));
    if (s.folders.size() > kCvMaxFolders) s.folders.pop_back();
}

std::vector<std::string> cvFolders()
{
    auto& s = cvState();
    std::lock_guard lk(s.mu);
    return s.folders;
}

std::string cvFindIn(const std::vector<std::string>& folders, const std::string& name)
{
    const std::string base = cvBaseName(name);
    for (const auto& f : folders) {
        std::string candidate = cvJoin(f, base);
        if (candidate != name && cvExists(candidate)) return candidate;
    }
    return {};
}

// Where the super-journal `name` is, when not where its name says.
std::string cvFindSuper(const char* name)
{
    {
        auto& s = cvState();
        std::lock_guard lk(s.mu);
        if (auto it = s.made.find(name); it != s.made.end()) return it->second;
    }
    return cvFindIn(cvFolders(), name);
}

// Where a child journal listed in the super-journal being read is, when not
// where its name says: beside that super-journal first.
std::string cvFindChild(const char* name)
{
    std::vector<std::string> folders = cvFolders();
    if (!cvReadingFrom.empty()) folders.insert(folders.begin(), cvReadingFrom.str());
    return cvFindIn(folders, name);
}

sqlite3_file* cvReal(sqlite3_file* f) { return reinterpret_cast<CvJournal*>(f)->real; }

int cvClose(sqlite3_file* f)
{
    auto* j = reinterpret_cast<CvJournal*>(f);
    int rc = j->real->pMethods ? j->real->pMethods->xClose(j->real) : SQLITE_OK;
    if (j->reading) cvReadingFrom.clear();
    sqlite3_free(j->path);
    j->path = nullptr;
    return rc;
}
int cvRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 off)
{
    return cvReal(f)->pMethods->xRead(cvReal(f), buf, n, off);
}
int cvWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off)
{
    return cvReal(f)->pMethods->xWrite(cvReal(f), buf, n, off);
}
int cvTruncate(sqlite3_file* f, sqlite3_int64 size) { return cvReal(f)->pMethods->xTruncate(cvReal(f), size); }
int cvSync(sqlite3_file* f, int flags) { return cvReal(f)->pMethods->xSync(cvReal(f), flags); }
int cvFileSize(sqlite3_file* f, sqlite3_int64* size) { return cvReal(f)->pMethods->xFileSize(cvReal(f), size); }
int cvLock(sqlite3_file* f, int level) { return cvReal(f)->pMethods->xLock(cvReal(f), level); }
int cvUnlock(sqlite3_file* f, int level) { return cvReal(f)->pMethods->xUnlock(cvReal(f), level); }
int cvCheckReserved(sqlite3_file* f, int* out) { return cvReal(f)->pMethods->xCheckReservedLock(cvReal(f), out); }
int cvFileControl(sqlite3_file* f, int op, void* arg) { return cvReal(f)->pMethods->xFileControl(cvReal(f), op, arg); }
int cvSectorSize(sqlite3_file* f) { return cvReal(f)->pMethods->xSectorSize(cvReal(f)); }
int cvDeviceChars(sqlite3_file* f) { return cvReal(f)->pMethods->xDeviceCharacteristics(cvReal(f)); }

// Journals need neither shared memory nor memory mapping: version 1.
const sqlite3_io_methods cvJournalIo = {1,      cvClose,  cvRead,          cvWrite,       cvTruncate,   cvSync,
                                        cvFileSize, cvLock, cvUnlock, cvCheckReserved, cvFileControl, cvSectorSize,
                                        cvDeviceChars};

int cvOpenJournal(CvJournal* j, const std::string& path, int flags, int* outFlags)
{
    j->path = sqlite3_mprintf("%s", path.c_str());
    if (!j->path) return SQLITE_NOMEM;
    int rc = cvBase->xOpen(cvBase, j->path, j->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        sqlite3_free(j->path);
        j->path = nullptr;
    }
    return rc;
}

int cvOpen(sqlite3_vfs*, const char* zName, sqlite3_file* f, int flags, int* outFlags)
{
    if (!zName || !(flags & SQLITE_OPEN_SUPER_JOURNAL)) {
        const int rc = cvBase->xOpen(cvBase, zName, f, flags, outFlags);
        if (rc == SQLITE_OK && zName && (flags & SQLITE_OPEN_MAIN_DB)) cvNoteFolder(zName);
        return rc;
    }
    auto* j = reinterpret_cast<CvJournal*>(f);
    j->base.pMethods = nullptr;
    j->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + kCvHead);
    j->real->pMethods = nullptr;
    j->path = nullptr;
    j->reading = false;
    const bool super = cvIsSuperName(zName);
    const bool create = (flags & SQLITE_OPEN_CREATE) != 0;
    std::string path = zName;
    if (super && create) {
        const std::string mainFile(zName, std::strlen(zName) - kCvSuffix);
        auto& s = cvState();
        std::lock_guard lk(s.mu);
        if (auto it = s.commitFolder.find(mainFile); it != s.commitFolder.end())
            path = cvJoin(it->second, cvBaseName(zName));
    } else if (!cvExists(path)) {
        std::string found = super ? cvFindSuper(zName) : cvFindChild(zName);
        if (!found.empty()) path = std::move(found);
    }
    int rc = cvOpenJournal(j, path, flags, outFlags);
    if (rc != SQLITE_OK && path != zName && create) {
        // The data folder would not take it: where SQLite itself puts it.
        path = zName;
        rc = cvOpenJournal(j, path, flags, outFlags);
    }
    if (rc != SQLITE_OK) return rc;
    if (super && create && path != zName) {
        auto& s = cvState();
        std::lock_guard lk(s.mu);
        s.made[zName] = path;
    }
    if (super && !create) {
        j->reading = true;
        cvReadingFrom.set(cvFolderOf(path));
    }
    j->base.pMethods = &cvJournalIo;
    return SQLITE_OK;
}

int cvDelete(sqlite3_vfs*, const char* zName, int syncDir)
{
    if (cvIsSuperName(zName)) {
        std::string real;
        {
            auto& s = cvState();
            std::lock_guard lk(s.mu);
            if (auto it = s.made.find(zName); it != s.made.end()) {
                real = it->second;
                s.made.erase(it);
            }
        }
        if (real.empty() && !cvExists(zName)) real = cvFindIn(cvFolders(), zName);
        if (!real.empty()) return cvBase->xDelete(cvBase, real.c_str(), syncDir);
    }
    return cvBase->xDelete(cvBase, zName, syncDir);
}

int cvAccess(sqlite3_vfs*, const char* zName, int flags, int* res)
{
    int rc = cvBase->xAccess(cvBase, zName, flags, res);
    if (rc != SQLITE_OK || *res || !zName) return rc;
    std::string found;
    if (cvIsSuperName(zName))
        found = cvFindSuper(zName);
    else if (!cvReadingFrom.empty())
        found = cvFindChild(zName);
    return found.empty() ? rc : cvBase->xAccess(cvBase, found.c_str(), flags, res);
}

int cvFullPathname(sqlite3_vfs*, const char* z, int n, char* out) { return cvBase->xFullPathname(cvBase, z, n, out); }
void* cvDlOpen(sqlite3_vfs*, const char* z) { return cvBase->xDlOpen(cvBase, z); }
void cvDlError(sqlite3_vfs*, int n, char* msg) { cvBase->xDlError(cvBase, n, msg); }
void (*cvDlSym(sqlite3_vfs*, void* h, const char* z))(void) { return cvBase->xDlSym(cvBase, h, z); }
void cvDlClose(sqlite3_vfs*, void* h) { cvBase->xDlClose(cvBase, h); }
int cvRandomness(sqlite3_vfs*, int n, char* out) { return cvBase->xRandomness(cvBase, n, out); }
int cvSleep(sqlite3_vfs*, int us) { return cvBase->xSleep(cvBase, us); }
int cvCurrentTime(sqlite3_vfs*, double* t) { return cvBase->xCurrentTime(cvBase, t); }
int cvGetLastError(sqlite3_vfs*, int n, char* msg) { return cvBase->xGetLastError(cvBase, n, msg); }
int cvCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) { return cvBase->xCurrentTimeInt64(cvBase, t); }
int cvSetSystemCall(sqlite3_vfs*, const char* z, sqlite3_syscall_ptr p) { return cvBase->xSetSystemCall(cvBase, z, p); }
sqlite3_syscall_ptr cvGetSystemCall(sqlite3_vfs*, const char* z) { return cvBase->xGetSystemCall(cvBase, z); }
const char* cvNextSystemCall(sqlite3_vfs*, const char* z) { return cvBase->xNextSystemCall(cvBase, z); }

}  // namespace

void installCommitVfs()
{
    static const bool installed = [] {
        // Without its memory count SQLite takes no global lock on each
        // allocation; nothing here reads the count. Refused, and harmless,
        // when something in the process started SQLite first.
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        if (sqlite3_initialize() != SQLITE_OK) return false;
        sqlite3_vfs* base = sqlite3_vfs_find("unix");
        if (!base) base = sqlite3_vfs_find(nullptr);
        if (!base || base == &cvVfs) return false;
        cvBase = base;
        cvVfs.iVersion = base->iVersion < 3 ? base->iVersion : 3;
        cvVfs.szOsFile = kCvHead + base->szOsFile;
        cvVfs.mxPathname = base->mxPathname;
        cvVfs.zName = "kd-commit";
        cvVfs.xOpen = cvOpen;
        cvVfs.xDelete = cvDelete;
        cvVfs.xAccess = cvAccess;
        cvVfs.xFullPathname = cvFullPathname;
        cvVfs.xDlOpen = cvDlOpen;
        cvVfs.xDlError = cvDlError;
        cvVfs.xDlSym = cvDlSym;
        cvVfs.xDlClose = cvDlClose;
        cvVfs.xRandomness = cvRandomness;
        cvVfs.xSleep = cvSleep;
        cvVfs.xCurrentTime = cvCurrentTime;
        cvVfs.xGetLastError = cvGetLastError;
        if (cvVfs.iVersion >= 2) cvVfs.xCurrentTimeInt64 = cvCurrentTimeInt64;
        if (cvVfs.iVersion >= 3) {
            cvVfs.xSetSystemCall = cvSetSystemCall;
            cvVfs.xGetSystemCall = cvGetSystemCall;
            cvVfs.xNextSystemCall = cvNextSystemCall;
        }
        return sqlite3_vfs_register(&cvVfs, 1) == SQLITE_OK;
    }();
    (void)installed;
}

namespace {
// Whether the rollback journal at `journal` is hot and ends with the record
// naming the super-journal `superName` (its file name), as SQLite writes it
// when a commit over several files ties the journal to it: the name, its
// length and checksum, and the journal magic. A journal whose first byte is
// still zero never reached its sync: SQLite never plays it back (and leaves
// it where it is), so it needs no super-journal whatever its end names.
bool cvJournalNamesSuper(const std::string& journal, const std::string& superName)
{
    if (!cvExists(journal)) return false;
    std::ifstream in(journal, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 16) return false;
    char first = 0;
    in.seekg(0);
    if (!in.read(&first, 1) || first == 0) return false;
    unsigned char tail[16];
    in.seekg(size - 16);
    if (!in.read(reinterpret_cast<char*>(tail), 16)) return false;
    static const unsigned char magic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    if (std::memcmp(tail + 8, magic, 8) != 0) return false;
    auto be32 = [](const unsigned char* p) {
        return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
    };
    const std::uint32_t len = be32(tail);
    std::uint32_t sum = be32(tail + 4);
    if (len == 0 || len > 4096 || static_cast<std::streamoff>(len) > size - 16) return false;
    std::string name(len, '\0');
    in.seekg(size - 16 - static_cast<std::streamoff>(len));
    if (!in.read(name.data(), len)) return false;
    for (char c : name) sum -= static_cast<std::uint32_t>(static_cast<int>(c));
    if (sum != 0) return false;
    // SQLite pads the name with zeros up to the sector.
    name.resize(std::strlen(name.c_str()));
    return cvBaseName(name) == superName;
}
}  // namespace

namespace {

enum class CvOwner { Runs, Ended, Unknown };

// The process that made the super-journal `name`, from the workspace's
// scratch name it carries ("kd-ws-<workstation>-<pid>-<n>.db-mj…"): only one
// of this workstation can be asked whether it still runs.
CvOwner cvOwnerOf(const std::string& name)
{
    const std::string prefix = "kd-ws-" + workstationName() + "-";
    if (name.compare(0, prefix.size(), prefix) != 0) return CvOwner::Unknown;
    std::size_t pos = prefix.size();
    long pid = 0;
    const std::size_t from = pos;
    while (pos < name.size() && pos - from < 12 && std::isdigit(static_cast<unsigned char>(name[pos])))
        pid = pid * 10 + (name[pos++] - '0');
    if (pos == from || pos >= name.size() || name[pos] != '-') return CvOwner::Unknown;
    // The workstation's name may itself hold "-<digits>-": then the first
    // number read is not the pid, and nothing is concluded.
    const std::size_t seq = pos + 1;
    std::size_t end = seq;
    while (end < name.size() && std::isdigit(static_cast<unsigned char>(name[end]))) ++end;
    if (end == seq || name.compare(end, 6, ".db-mj") != 0) return CvOwner::Unknown;
    return pid == static_cast<long>(::getpid()) || processRuns(pid) ? CvOwner::Runs : CvOwner::Ended;
}

// The journals a super-journal lists that still name it, where their names
// say or beside it.
std::vector<std::string> cvJournalsNaming(const std::string& folder, const std::string& superName,
                                          const std::string& list)
{
    std::vector<std::string> naming;
    for (std::size_t from = 0; from < list.size();) {
        std::size_t to = list.find('\0', from);
        if (to == std::string::npos) to = list.size();
        const std::string child = list.substr(from, to - from);
        from = to + 1;
        if (child.empty()) continue;
        // Only a journal it lists that still names it needs it for its
        // roll-back. A journal left by another transaction under the same
        // name (one SQLite rolls back alone, or whose commit record is
        // another) does not.
        if (cvJournalNamesSuper(child, superName))
            naming.push_back(child);
        else if (const std::string beside = cvJoin(folder, cvBaseName(child)); cvJournalNamesSuper(beside, superName))
            naming.push_back(beside);
    }
    return naming;
}

// Rolls back the hot journal of the data file beside `journal` by reading
// the file, as its next opening would. A file another process holds stays as
// it is (that process has rolled it back itself).
void cvRollBack(const std::string& journal)
{
    const std::string suffix = "-journal";
    if (journal.size() <= suffix.size() || journal.compare(journal.size() - suffix.size(), suffix.size(), suffix) != 0)
        return;
    const std::string file = journal.substr(0, journal.size() - suffix.size());
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 200);
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(db);
}

}  // namespace

void sweepOrphanSuperJournals(const std::string& folder, std::chrono::seconds minAge)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    std::vector<fs::path> supers;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (cvIsSuperName(it->path().string().c_str()) && it->is_regular_file(ec)) supers.push_back(it->path());
    for (const fs::path& super : supers) {
        const std::string superName = cvBaseName(super.string());
        const CvOwner owner = cvOwnerOf(superName);
        // Its commit may still be under way, its list not yet written.
        if (owner == CvOwner::Runs) continue;
        if (owner == CvOwner::Unknown) {
            const auto written = fs::last_write_time(super, ec);
            if (ec || now - written < minAge) continue;
        }
        auto readList = [&](std::string& list) {
            std::ifstream in(super, std::ios::binary);
            if (!in) return false;
            list.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            return !in.bad();
        };
        std::string list;
        if (!readList(list)) continue;
        std::vector<std::string> naming = cvJournalsNaming(folder, superName, list);
        if (owner == CvOwner::Ended && !naming.empty()) {
            // Its writer is gone: its files are put back as its next opening
            // of each would, then it is no longer needed (SQLite removes it
            // itself after the last one).
            for (const std::string& journal : naming) cvRollBack(journal);
            if (!cvExists(super.string())) continue;
            if (!readList(list)) continue;
            naming = cvJournalsNaming(folder, superName, list);
        }
        if (naming.empty()) fs::remove(super, ec);
    }
}

void setCommitFolder(const std::string& scratchMainFile, const std::string& folder)
{
    bool first = false;
    {
        auto& s = cvState();
        std::lock_guard lk(s.mu);
        if (folder.empty())
            s.commitFolder.erase(scratchMainFile);
        else
            first = s.commitFolder.emplace(scratchMainFile, folder).second;
    }
    // Writers that died between making a super-journal and naming it in any
    // journal leave it behind; nothing else would ever remove it.
    if (first) sweepOrphanSuperJournals(folder, std::chrono::hours(1));
}

std::string workstationName()
{
    static const std::string name = [] {
        char buf[256] = {};
        if (::gethostname(buf, sizeof buf - 1) != 0 || !buf[0]) return std::string("host");
        std::string out;
        for (const char* p = buf; *p && out.size() < 64; ++p) {
            const unsigned char c = static_cast<unsigned char>(*p);
            out += std::isalnum(c) || c == '-' || c == '.' ? static_cast<char>(c) : '_';
        }
        return out;
    }();
    return name;
}

}  // namespace dao::detail
