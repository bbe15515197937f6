#include <kd/data/work_tables.h>

#include <kd/data/db_helpers.h>

#include <dao/error.h>
#include <dao/text.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace kd::data {

namespace {

constexpr std::size_t kTokenLength = 16;
const char* const kLivePrefix = "kd-live-";
const char* const kLiveSuffix = ".lck";

// This process's token, and the lock files it holds (folder -> descriptor,
// never closed). Random, since other workstations' processes share the
// folder and a process number says nothing across machines; made again in
// a child process, which is another owner.
struct Owner {
    std::mutex mu;
    pid_t pid = 0;
    std::string token;
    std::map<std::string, int> held;
    // A program that ends as it should takes its marks away with it; one
    // killed leaves them to the next opening's sweep.
    ~Owner();
};

Owner& owner()
{
    static Owner o;
    return o;
}

// Call with the owner's mutex held.
void refreshOwner(Owner& o)
{
    if (o.pid == ::getpid()) return;
    std::random_device rd;
    char buf[kTokenLength + 1];
    std::snprintf(buf, sizeof buf, "%08x%08x", static_cast<unsigned>(rd()), static_cast<unsigned>(rd()));
    o.pid = ::getpid();
    o.token = buf;
    o.held.clear();  // the parent's, whose locks stay the parent's
}

std::string ownToken()
{
    Owner& o = owner();
    std::lock_guard lk(o.mu);
    refreshOwner(o);
    return o.token;
}

std::string liveFile(const std::string& folder, const std::string& token)
{
    return (fs::path(folder) / (kLivePrefix + token + kLiveSuffix)).string();
}

bool sameFile(int fd, const std::string& path)
{
    struct stat mine {}, named {};
    return ::fstat(fd, &mine) == 0 && ::stat(path.c_str(), &named) == 0 && mine.st_ino == named.st_ino &&
           mine.st_dev == named.st_dev;
}

Owner::~Owner()
{
    // A child's copy holds nothing of its own (refreshOwner).
    if (pid != ::getpid()) return;
    for (const auto& [folder, fd] : held) {
        const std::string path = liveFile(folder, token);
        if (sameFile(fd, path)) ::unlink(path.c_str());
        ::close(fd);
    }
}

// Holds this process's lock in `folder` for as long as it runs (the system
// lets it go with the process, however it ends); gives the token.
std::string holdOwnLock(const std::string& folder)
{
    Owner& o = owner();
    std::lock_guard lk(o.mu);
    refreshOwner(o);
    if (o.held.count(folder)) return o.token;
    const std::string path = liveFile(folder, o.token);
    for (int attempt = 0; attempt < 200; ++attempt) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) break;
        // A sweep that found the file before it was locked may hold it a
        // moment, and then remove it: the lock must be on the file the name gives.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && sameFile(fd, path)) {
            o.held[folder] = fd;
            return o.token;
        }
        ::close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    throw dao::Error(3051, "WorkTables", "Could not make the file '" + path +
                                             "' that marks this window's work in the data folder.");
}

// Whether the process of `token` still runs: it holds its lock file. One
// with no lock file has none (a name from before the tokens, or its file
// already removed as abandoned).
bool ownerRuns(const std::string& folder, const std::string& token)
{
    if (token == ownToken()) return true;
    if (token.size() != kTokenLength) return false;
    const std::string path = liveFile(folder, token);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return !free;
}

// Removes the lock files in `folder` of owners no longer running.
void removeAbandonedLocks(const std::string& folder)
{
    const std::string own = ownToken();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::size_t pl = std::char_traits<char>::length(kLivePrefix);
        const std::size_t sl = std::char_traits<char>::length(kLiveSuffix);
        if (name.size() != pl + kTokenLength + sl || name.compare(0, pl, kLivePrefix) != 0 ||
            name.compare(name.size() - sl, sl, kLiveSuffix) != 0)
            continue;
        if (name.compare(pl, kTokenLength, own) == 0) continue;
        const std::string path = it->path().string();
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && sameFile(fd, path)) ::unlink(path.c_str());
        ::close(fd);
    }
}

std::string folderOf(const dao::Database& db) { return fs::path(db.name()).parent_path().string(); }

// The owner's token in a work table's name "<prefix><token>_<n>"; "" when
// the name is not of that form.
std::string tokenOf(const std::string& name, const std::string& prefix)
{
    if (name.size() <= prefix.size() || !dao::iequals(name.substr(0, prefix.size()), prefix)) return {};
    const std::string rest = name.substr(prefix.size());
    const auto sep = rest.rfind('_');
    if (sep == std::string::npos || sep == 0 || sep + 1 == rest.size()) return {};
    for (std::size_t i = sep + 1; i < rest.size(); ++i)
        if (rest[i] < '0' || rest[i] > '9') return {};
    std::string token = rest.substr(0, sep);
    for (char& c : token) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return {};
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return token;
}

}  // namespace

std::string freshWorkTableName(const dao::Database& db, const std::string& prefix)
{
    static std::atomic<unsigned> counter{0};
    const std::string token = holdOwnLock(folderOf(db));
    return prefix + token + "_" + std::to_string(++counter);
}

int dropLeftoverWorkTables(dao::Database& db, const std::string& prefix)
{
    const std::string folder = folderOf(db);
    std::vector<std::string> abandoned;
    for (const dao::TableDef& t : db.tableDefs()) {
        const std::string name = t.name();
        const std::string token = tokenOf(name, prefix);
        if (!token.empty() && !ownerRuns(folder, token)) abandoned.push_back(name);
    }
    if (!abandoned.empty())
        dao::inTransaction(db.workspace(), [&] {
            for (const std::string& name : abandoned) db.deleteTableDef(name);
        });
    removeAbandonedLocks(folder);
    return static_cast<int>(abandoned.size());
}

namespace {

// Scratch tables their owners gave back, emptied, by handle and description:
// the next owner of the same kind takes one rather than make one. Making or
// dropping a table changes the handle's definitions, after which every
// statement the handle keeps prepared, and every rewritten SQL text, is
// made again; and a table of the same name keeps its own statements.
struct FreeScratch {
    const void* file;
    std::string shape;
    std::string name;
};

std::mutex& freeScratchMutex()
{
    static std::mutex mu;
    return mu;
}
std::vector<FreeScratch>& freeScratch()
{
    static std::vector<FreeScratch> free;
    return free;
}

// Whatever tells one description from another: its prefix, fields and indexes.
std::string shapeOf(const std::string& prefix, const TableDesc& d)
{
    std::string s = prefix + '\n' + d.name;
    for (const FieldDesc& f : d.fields)
        s += '\n' + f.name + ' ' + std::to_string(static_cast<int>(f.type)) + ' ' + std::to_string(f.size) + ' ' +
             std::to_string(f.allowZeroLength) + std::to_string(f.required) + ' ' + std::to_string(f.attributes) + ' ' +
             (f.defaultValue.isEmpty() ? std::string("-") : f.defaultValue.toString()) + ' ' + f.validationRule;
    for (const IndexDesc& i : d.indexes)
        s += "\n#" + i.name + ' ' + i.key + ' ' + std::to_string(i.primary) + std::to_string(i.unique) +
             std::to_string(i.ignoreNulls) + std::to_string(i.required) + ' ' + i.where;
    return s;
}

// A table given back for `shape` on `db`'s handle, emptied and indexed as
// `desc` says; none when there is none or it cannot be made so (it is then
// dropped).
std::optional<std::string> takeFreeScratch(dao::Database& db, const std::string& shape, const TableDesc& desc)
{
    const void* file = db.impl().get();
    for (;;) {
        std::string name;
        {
            const std::lock_guard<std::mutex> lock(freeScratchMutex());
            auto& free = freeScratch();
            // The last given back first.
            const auto it = std::find_if(free.rbegin(), free.rend(),
                                         [&](const FreeScratch& f) { return f.file == file && f.shape == shape; });
            if (it == free.rend()) return std::nullopt;
            name = it->name;
            free.erase(std::next(it).base());
        }
        // A handle opened again at the same place is another: its tables are its own.
        if (!db.hasTable(name)) continue;
        try {
            db.execute("DELETE FROM " + dao::bracketName(name), dao::opt::FailOnError);
            dao::TableDef td = db.tableDef(name);
            for (const dao::Index& ix : td.indexes())
                if (!desc.index(ix.name())) td.deleteIndex(ix.name());
            for (const IndexDesc& ix : desc.indexes)
                if (!td.hasIndex(ix.name)) dao::appendIndexes(td, {ix});
            return name;
        } catch (...) {
            try {
                db.deleteTableDef(name);
            } catch (...) {
                // It goes with the handle.
            }
        }
    }
}

}  // namespace

WorkTable::WorkTable(dao::Database db, const std::string& prefix, TableDesc desc, WorkTableKept kept)
    : db_(std::move(db))
{
    if (kept == WorkTableKept::Scratch) {
        shape_ = shapeOf(prefix, desc);
        if (std::optional<std::string> taken = takeFreeScratch(db_, shape_, desc)) {
            name_ = std::move(*taken);
            return;
        }
    }
    name_ = freshWorkTableName(db_, prefix);
    desc.name = name_;
    if (kept == WorkTableKept::Scratch) dao::createScratchTable(db_, desc);
    else createDescribedTable(db_, desc);
}

WorkTable::~WorkTable()
{
    try {
        if (!db_ || !db_.isOpen() || !db_.hasTable(name_)) return;
        // A scratch table is emptied and given back, for the next owner of its kind.
        if (!shape_.empty()) {
            try {
                db_.execute("DELETE FROM " + dao::bracketName(name_), dao::opt::FailOnError);
                const std::lock_guard<std::mutex> lock(freeScratchMutex());
                freeScratch().push_back({db_.impl().get(), shape_, name_});
                return;
            } catch (...) {
                // Not emptied: dropped as a table of the file is.
            }
        }
        db_.deleteTableDef(name_);
    } catch (...) {
        // A file closed under its owner: the table goes at the next opening.
    }
}

}  // namespace kd::data
