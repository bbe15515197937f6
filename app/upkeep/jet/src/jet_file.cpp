// A Jet file read through mdbtools' libmdb, opened read-only. The file's
// first page is checked here before libmdb sees it, so that a file that is
// not Jet, or is protected by a password, is refused by name instead of
// being read as garbage or read past its password. libmdb then reads it in
// a child process held to limits: on a damaged file it may loop, eat memory
// or crash, and nothing stops it from inside.

#include <jet/limited.h>
#include <jet/source.h>

#include <dao/value.h>

#include <mdbtools.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <thread>
#include <utility>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kd::jet {

namespace {

// Page 0 from offset 0x18 is masked with RC4 under this key (126 bytes in
// Jet 3, 128 in Jet 4); the password and, in Jet 4, the date that masks it
// lie inside.
constexpr std::uint32_t kJfHeaderKey = 0x6b39dac7;
constexpr std::size_t kJfPasswordAt = 0x42;
constexpr std::size_t kJfCreatedAt = 0x72;

void jfRc4(const unsigned char* key, std::size_t keyLen, unsigned char* data, std::size_t len)
{
    std::array<unsigned char, 256> s{};
    for (int i = 0; i < 256; ++i) s[i] = static_cast<unsigned char>(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + key[i % keyLen]) & 0xFF;
        std::swap(s[i], s[j]);
    }
    for (std::size_t n = 0, i = 0, j = 0; n < len; ++n) {
        i = (i + 1) & 0xFF;
        j = (j + s[i]) & 0xFF;
        std::swap(s[i], s[j]);
        data[n] ^= s[(s[i] + s[j]) & 0xFF];
    }
}

enum class JfHeader { Jet, NotJet, Password, Unreadable };

// `password` receives the file's own password (empty when it has none).
JfHeader jfCheckHeader(const std::string& path, std::string& password)
{
    password.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return JfHeader::Unreadable;
    std::array<unsigned char, 0x100> page{};
    in.read(reinterpret_cast<char*>(page.data()), page.size());
    if (in.gcount() < static_cast<std::streamsize>(page.size())) return JfHeader::NotJet;
    if (page[0] != 0 || std::memcmp(page.data() + 4, "Standard Jet DB", 15) != 0) return JfHeader::NotJet;
    const unsigned version = page[0x14];
    if (version > 1) return JfHeader::NotJet;  // the Access 2007 formats and later
    const bool jet3 = version == 0;
    std::uint32_t key = kJfHeaderKey;
    unsigned char keyBytes[4];
    for (int i = 0; i < 4; ++i) keyBytes[i] = static_cast<unsigned char>(key >> (8 * i));
    jfRc4(keyBytes, 4, page.data() + 0x18, jet3 ? 126 : 128);
    // Jet 4 masks the password once more with the whole days of its creation date.
    unsigned char dateMask[4] = {0, 0, 0, 0};
    if (!jet3) {
        double created = 0;
        std::memcpy(&created, page.data() + kJfCreatedAt, sizeof created);
        const auto days = static_cast<std::int32_t>(created);
        for (int i = 0; i < 4; ++i) dateMask[i] = static_cast<unsigned char>(static_cast<std::uint32_t>(days) >> (8 * i));
    }
    const std::size_t len = jet3 ? 20 : 40;
    std::u16string units;
    for (std::size_t i = 0; i < len; i += jet3 ? 1 : 2) {
        const unsigned lo = page[kJfPasswordAt + i] ^ dateMask[i % 4];
        const unsigned hi = jet3 ? 0 : page[kJfPasswordAt + i + 1] ^ dateMask[(i + 1) % 4];
        const char16_t unit = static_cast<char16_t>(lo | (hi << 8));
        if (unit == 0) break;
        units.push_back(unit);
    }
    if (units.empty()) return JfHeader::Jet;
    for (char16_t u : units) {  // as UTF-8, the form our passwords are given in
        if (u < 0x80) {
            password.push_back(static_cast<char>(u));
        } else if (u < 0x800) {
            password.push_back(static_cast<char>(0xC0 | (u >> 6)));
            password.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        } else {
            password.push_back(static_cast<char>(0xE0 | (u >> 12)));
            password.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
            password.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        }
    }
    return JfHeader::Password;
}

// The column's type as our data files keep it; Text sizes in characters
// (Jet 4 stores two bytes a character).
void jfColumnType(const MdbHandle* mdb, const MdbColumn* c, dao::DataType& type, int& size)
{
    size = 0;
    switch (c->col_type) {
    case MDB_BOOL: type = dao::DataType::Boolean; return;
    case MDB_BYTE: type = dao::DataType::Byte; return;
    case MDB_INT: type = dao::DataType::Integer; return;
    case MDB_LONGINT: type = dao::DataType::Long; return;
    case MDB_MONEY: type = dao::DataType::Currency; return;
    case MDB_FLOAT: type = dao::DataType::Single; return;
    case MDB_DOUBLE: type = dao::DataType::Double; return;
    case MDB_NUMERIC: type = dao::DataType::Double; return;
    case MDB_DATETIME: type = dao::DataType::Date; return;
    case MDB_MEMO: type = dao::DataType::Memo; return;
    case MDB_OLE: type = dao::DataType::LongBinary; return;
    case MDB_BINARY: type = dao::DataType::Binary; return;
    case MDB_REPID:  // a GUID, kept as its text "{...}"
        type = dao::DataType::Text;
        size = 38;
        return;
    case MDB_TEXT:
    default:
        type = dao::DataType::Text;
        size = IS_JET3(mdb) ? c->col_size : c->col_size / 2;
        if (size <= 0 || size > 255) size = 255;
        return;
    }
}

bool jfSameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// libmdb turns dates outside its own range (before 1900, the year 9999)
// into "1900-01-00": the stored day count is read and written out here.
std::string jfDateText(double serial)
{
    const dao::Date d = dao::Date::fromSerial(serial);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(), d.day(), d.hour(), d.minute(),
                  d.second());
    return buf;
}

// What the child sends back, record by record: the list of tables, then each
// table's columns and rows, ending in its verdict; a file-wide refusal; the end.
enum JfRecord : unsigned char {
    kJfNames = 'C',
    kJfTable = 'T',
    kJfRow = 'R',
    kJfTableDone = 'D',
    kJfTableError = 'X',
    kJfFileError = 'F',
    kJfEnd = 'Z',
};

// Buffered writes to the pipe; a parent that stopped listening ends the child.
class JfOut {
public:
    explicit JfOut(int fd) : fd_(fd) {}
    void byte(unsigned char b) { buf_.push_back(static_cast<char>(b)); }
    void u32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i) byte(static_cast<unsigned char>(v >> (8 * i)));
    }
    void text(const std::string& t)
    {
        u32(static_cast<std::uint32_t>(t.size()));
        buf_ += t;
        if (buf_.size() >= (std::size_t{1} << 16)) flush();
    }
    void flush()
    {
        std::size_t done = 0;
        while (done < buf_.size()) {
            const ssize_t n = ::write(fd_, buf_.data() + done, buf_.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) ::_exit(3);
            done += static_cast<std::size_t>(n);
        }
        buf_.clear();
    }

private:
    int fd_;
    std::string buf_;
};

// One table into the pipe; its rows are counted against its definition's.
void jfSendTable(MdbHandle* mdb, MdbCatalogEntry* entry, const std::string& path, JfOut& out)
{
    const std::string name = entry->object_name;
    MdbTableDef* table = mdb_read_table(entry);
    if (!table || !mdb_read_columns(table)) {
        out.byte(kJfTableError);
        out.text(name);
        out.text("Table " + name + " of " + path + " cannot be read");
        return;
    }
    const unsigned n = table->num_cols;
    out.byte(kJfTable);
    out.text(name);
    out.u32(n);
    std::vector<std::vector<char>> bound(n, std::vector<char>(mdb->bind_size + 1, 0));
    std::vector<int> lens(n, 0);
    std::vector<MdbColumn*> cols(n);
    for (unsigned i = 0; i < n; ++i) {
        cols[i] = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
        dao::DataType type = dao::DataType::Text;
        int size = 0;
        jfColumnType(mdb, cols[i], type, size);
        out.text(cols[i]->name);
        out.u32(static_cast<std::uint32_t>(type));
        out.u32(static_cast<std::uint32_t>(size));
        out.byte(cols[i]->is_long_auto != 0 ? 1 : 0);
        mdb_bind_column(table, static_cast<int>(i) + 1, bound[i].data(), &lens[i]);
    }
    std::size_t rows = 0;
    mdb_rewind_table(table);
    while (mdb_fetch_row(table)) {
        out.byte(kJfRow);
        for (unsigned i = 0; i < n; ++i) {
            const MdbColumn* c = cols[i];
            std::string cell;
            bool null = false;
            if (c->col_type == MDB_BOOL) {
                // Never Null in Jet: the bit is the value.
                cell = std::string(bound[i].data()) == "0" ? "0" : "1";
            } else if (lens[i] == 0) {
                null = true;  // Null; libmdb gives an empty text the same way
            } else if (c->col_type == MDB_DATETIME && c->cur_value_len == 8) {
                double serial = 0;
                std::memcpy(&serial, reinterpret_cast<const char*>(mdb->pg_buf) + c->cur_value_start, sizeof serial);
                cell = jfDateText(serial);
            } else if (c->col_type == MDB_OLE || c->col_type == MDB_BINARY) {
                cell.assign(bound[i].data(), static_cast<std::size_t>(lens[i]));
            } else {
                cell = bound[i].data();
            }
            out.byte(null ? 0 : 1);
            if (!null) out.text(cell);
        }
        ++rows;
    }
    const std::size_t stated = table->num_rows;
    if (rows != stated) {
        out.byte(kJfTableError);
        out.text(name);
        out.text("Table " + name + " of " + path + " is damaged: " + std::to_string(rows) + " of its " +
                 std::to_string(stated) + " rows can be read");
    } else {
        out.byte(kJfTableDone);
    }
}

// Bytes of address space the process holds now.
std::size_t jfAddressSpace()
{
    std::ifstream in("/proc/self/statm");
    std::size_t pages = 0;
    in >> pages;
    return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// The child held to the limits: its output goes to the parent, which counts
// it; past its processor time or memory it dies; it dies with the parent.
void jfHoldChild(int warnFd, const ReadLimits& limits)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::dup2(warnFd, STDOUT_FILENO);  // libmdb dumps pages on stdout, warns on stderr
    ::dup2(warnFd, STDERR_FILENO);
    // Whatever the program does on these, the child just ends.
    for (int sig : {SIGPIPE, SIGXCPU, SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL, SIGTRAP}) ::signal(sig, SIG_DFL);
    rlimit cpu{};
    cpu.rlim_cur = static_cast<rlim_t>(std::max<long long>(1, limits.cpu.count()));
    cpu.rlim_max = cpu.rlim_cur + 1;
    ::setrlimit(RLIMIT_CPU, &cpu);
    rlimit core{};  // a crash on a damaged file leaves no core behind
    ::setrlimit(RLIMIT_CORE, &core);
    rlimit as{};
    as.rlim_cur = as.rlim_max = static_cast<rlim_t>(jfAddressSpace() + limits.memory);
    ::setrlimit(RLIMIT_AS, &as);
}

// In the child: the whole file into the pipe.
void jfChildRead(const std::string& path, int dataFd)
{
    JfOut out(dataFd);
    auto refuse = [&](const std::string& why) {
        out.byte(kJfFileError);
        out.text(why);
        out.byte(kJfEnd);
        out.flush();
        ::_exit(0);  // straight out of libmdb's state
    };
    MdbHandle* mdb = mdb_open(path.c_str(), MDB_NOFLAGS);  // read-only: the file is never written
    if (!mdb) refuse(path + " cannot be read");
    mdb_set_date_fmt(mdb, kDateFormat);
    if (!mdb_read_catalog(mdb, MDB_ANY)) refuse(path + " cannot be read");
    // The catalog is the rows of MSysObjects (its definition on page 2): a
    // damaged page drops some of them without a word.
    MdbCatalogEntry objects{};
    objects.mdb = mdb;
    objects.object_type = MDB_TABLE;
    objects.table_pg = 2;
    std::strcpy(objects.object_name, "MSysObjects");
    MdbTableDef* catalog = mdb_read_table(&objects);
    if (!catalog || catalog->num_rows != mdb->num_catalog)
        refuse(path + " is damaged: its catalog cannot be read whole");

    std::vector<MdbCatalogEntry*> tables;
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (e->object_type == MDB_TABLE && mdb_is_user_table(e)) tables.push_back(e);
    }
    out.byte(kJfNames);
    out.u32(static_cast<std::uint32_t>(tables.size()));
    for (MdbCatalogEntry* e : tables) out.text(e->object_name);
    for (MdbCatalogEntry* e : tables) jfSendTable(mdb, e, path, out);
    out.byte(kJfEnd);
    out.flush();
}

// Reads what the child sent; false when the stream is cut short.
class JfIn {
public:
    explicit JfIn(const std::string& data) : data_(data) {}
    bool byte(unsigned char& b)
    {
        if (pos_ >= data_.size()) return false;
        b = static_cast<unsigned char>(data_[pos_++]);
        return true;
    }
    bool u32(std::uint32_t& v)
    {
        if (data_.size() - pos_ < 4) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t{static_cast<unsigned char>(data_[pos_++])} << (8 * i);
        return true;
    }
    bool text(std::string& t)
    {
        std::uint32_t n = 0;
        if (!u32(n) || data_.size() - pos_ < n) return false;
        t.assign(data_, pos_, n);
        pos_ += n;
        return true;
    }

private:
    const std::string& data_;
    std::size_t pos_ = 0;
};

// A Jet file once read: its tables, and the refusal of each that could not be.
class JetFile final : public Source {
public:
    std::vector<std::string> tableNames() const override { return names_; }

    Table readTable(const std::string& name) const override
    {
        for (const Table& t : tables_)
            if (jfSameName(t.name, name)) return t;
        for (const auto& [table, why] : errors_)
            if (jfSameName(table, name)) throw SourceError(why);
        throw SourceError("Table " + name + " not found in " + path_);
    }

    // False when the stream is not whole; `refusal` is the child's own verdict.
    bool parse(const std::string& path, const std::string& data, std::string& refusal)
    {
        path_ = path;
        JfIn in(data);
        unsigned char kind = 0;
        Table* current = nullptr;
        while (in.byte(kind)) {
            switch (kind) {
            case kJfEnd: return true;
            case kJfFileError:
                if (!in.text(refusal)) return false;
                break;
            case kJfNames: {
                std::uint32_t n = 0;
                if (!in.u32(n)) return false;
                for (std::uint32_t i = 0; i < n; ++i) {
                    std::string name;
                    if (!in.text(name)) return false;
                    names_.push_back(std::move(name));
                }
                break;
            }
            case kJfTable: {
                Table t;
                std::uint32_t n = 0;
                if (!in.text(t.name) || !in.u32(n)) return false;
                for (std::uint32_t i = 0; i < n; ++i) {
                    std::string column;
                    std::uint32_t type = 0, size = 0;
                    unsigned char counter = 0;
                    if (!in.text(column) || !in.u32(type) || !in.u32(size) || !in.byte(counter)) return false;
                    t.columns.push_back(std::move(column));
                    t.types.push_back(static_cast<dao::DataType>(type));
                    t.sizes.push_back(static_cast<int>(size));
                    t.counters.push_back(counter != 0);
                }
                tables_.push_back(std::move(t));
                current = &tables_.back();
                break;
            }
            case kJfRow: {
                if (!current) return false;
                std::vector<Cell> row(current->columns.size());
                for (Cell& cell : row) {
                    unsigned char present = 0;
                    if (!in.byte(present)) return false;
                    if (!present) continue;
                    std::string value;
                    if (!in.text(value)) return false;
                    cell = std::move(value);
                }
                current->rows.push_back(std::move(row));
                break;
            }
            case kJfTableDone: current = nullptr; break;
            case kJfTableError: {
                std::string table, why;
                if (!in.text(table) || !in.text(why)) return false;
                // The table's rows, if any came, are not to be used.
                if (current) tables_.pop_back();
                errors_.emplace_back(table, why);
                current = nullptr;
                break;
            }
            default: return false;
            }
        }
        return false;
    }

private:
    std::string path_;
    std::vector<std::string> names_;
    std::vector<Table> tables_;
    std::vector<std::pair<std::string, std::string>> errors_;  // table, refusal
};

ReadLimits& jfLimits()
{
    static ReadLimits limits;
    return limits;
}

void jfCloseFd(int& fd)
{
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

std::string readLimited(const std::string& path, const std::function<void(int out)>& job)
{
    const ReadLimits limits = jfLimits();
    int data[2] = {-1, -1};
    int warn[2] = {-1, -1};
    if (::pipe2(data, O_CLOEXEC) != 0) throw SourceError(path + " cannot be read: " + std::strerror(errno));
    if (::pipe2(warn, O_CLOEXEC) != 0) {
        jfCloseFd(data[0]);
        jfCloseFd(data[1]);
        throw SourceError(path + " cannot be read: " + std::strerror(errno));
    }
    std::fflush(nullptr);  // what the process has yet to print is not the child's to print
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Never back into the parent's code, nor through its exit handlers.
        ::close(data[0]);
        ::close(warn[0]);
        jfHoldChild(warn[1], limits);
        try {
            job(data[1]);
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    const int forkErrno = errno;
    jfCloseFd(data[1]);
    jfCloseFd(warn[1]);
    if (pid < 0) {
        jfCloseFd(data[0]);
        jfCloseFd(warn[0]);
        throw SourceError(path + " cannot be read: " + std::strerror(forkErrno));
    }

    enum class Stop { None, Time, Damaged };
    Stop stop = Stop::None;
    std::string received;
    std::size_t warned = 0;
    const auto deadline = std::chrono::steady_clock::now() + limits.wall;
    char buf[1 << 16];
    while (data[0] >= 0 && stop == Stop::None) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            stop = Stop::Time;
            break;
        }
        pollfd fds[2] = {{data[0], POLLIN, 0}, {warn[0], POLLIN, 0}};
        const int ready = ::poll(fds, warn[0] >= 0 ? 2 : 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
        if (ready < 0 && errno != EINTR) {
            stop = Stop::Damaged;
            break;
        }
        if (ready <= 0) continue;
        if (warn[0] >= 0 && fds[1].revents) {
            const ssize_t n = ::read(warn[0], buf, sizeof buf);
            if (n > 0) warned += static_cast<std::size_t>(n);
            else if (n == 0 || errno != EINTR) jfCloseFd(warn[0]);
            if (warned > limits.warnings) stop = Stop::Damaged;  // it complains without end
        }
        if (fds[0].revents) {
            const ssize_t n = ::read(data[0], buf, sizeof buf);
            if (n > 0) {
                received.append(buf, static_cast<std::size_t>(n));
                if (received.size() > limits.memory) stop = Stop::Damaged;
            } else if (n == 0 || errno != EINTR) {
                jfCloseFd(data[0]);
            }
        }
    }
    jfCloseFd(data[0]);
    jfCloseFd(warn[0]);
    int status = 0;
    if (stop != Stop::None) ::kill(pid, SIGKILL);
    // Its pipe is closed: the child is ending (a stuck one is killed at the deadline).
    for (;;) {
        const pid_t ended = ::waitpid(pid, &status, stop == Stop::None ? WNOHANG : 0);
        if (ended == pid) break;
        if (ended < 0 && errno == EINTR) continue;
        if (ended < 0) {
            stop = Stop::Damaged;
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            stop = Stop::Time;
            ::kill(pid, SIGKILL);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    if (stop == Stop::Time)
        throw SourceError(path + " cannot be read: its reading did not end within " +
                          std::to_string(limits.wall.count() / 1000) + " seconds");
    if (stop != Stop::None || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw SourceError(path + " is damaged and cannot be read");
    return received;
}

namespace {

// Reads the file in a child process held to the limits. SourceError names the file.
std::unique_ptr<Source> jfReadInChild(const std::string& path)
{
    const std::string received = readLimited(path, [&](int out) { jfChildRead(path, out); });
    auto source = std::make_unique<JetFile>();
    std::string refusal;
    if (!source->parse(path, received, refusal)) throw SourceError(path + " is damaged and cannot be read");
    if (!refusal.empty()) throw SourceError(refusal);
    return source;
}

}  // namespace

namespace {

std::unique_ptr<Source> jfOpen(const std::string& path, const std::string* allowed)
{
    std::string password;
    switch (jfCheckHeader(path, password)) {
    case JfHeader::Unreadable: throw SourceError(path + " cannot be read");
    case JfHeader::NotJet: throw SourceError(path + " is not a Jet database");
    case JfHeader::Password:
        if (!allowed) throw SourceError(path + " is protected by a password");
        if (password != *allowed) throw SourceError(path + " is protected by another password");
        break;
    case JfHeader::Jet: break;
    }
    return jfReadInChild(path);
}

}  // namespace

ReadLimits readLimits() { return jfLimits(); }

void setReadLimits(const ReadLimits& limits) { jfLimits() = limits; }

std::unique_ptr<Source> openJetFile(const std::string& path) { return jfOpen(path, nullptr); }

std::unique_ptr<Source> openJetFile(const std::string& path, const std::string& password)
{
    return jfOpen(path, &password);
}

bool looksLikeJetFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    char head[19] = {};
    if (!in.read(head, sizeof head)) return false;
    return head[0] == 0 && (std::memcmp(head + 4, "Standard Jet DB", 15) == 0 ||
                            std::memcmp(head + 4, "Standard ACE DB", 15) == 0);
}

}  // namespace kd::jet
