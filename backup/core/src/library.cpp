/*
 * Holds the process-wide settings and the low-level steps that backup and restore runs build on.
 * The dialogue, drive folders, space probe and terminating flag live in one state object without a
 * lock, so they must not be changed while another thread uses them. An exception becomes a number
 * in fileErrorNumber; reportFileError looks that number up in a table, asks through ask() and
 * turns the answer into a code the caller acts on. compressFile and expandFile are a pair tied by
 * a four-byte mark. WorkFolder gives a run its scratch space and, on construction, also clears
 * what killed runs left in the temporary folder.
 */
#include <ostavik/library.h>
#include <ostavik/setformat.h>

#include <dao/error.h>

#include <zlib.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <vector>

#include <signal.h>
#include <unistd.h>

namespace kd::backup {

namespace fs = std::filesystem;

namespace {

struct LibraryState {
    // Not owned: whoever installed it must put the old one back before destroying it.
    Dialogue* dialogue = nullptr;
    // Keyed by the letter as upperLetter returns it.
    std::map<std::string, fs::path> drives;
    SpaceProbe probe;
    bool terminating = false;
};

// Built on first call, so it can be used even while other static objects are being initialised.
LibraryState& libState()
{
    static LibraryState s;
    return s;
}

// Makes " a" and "A" the same key. A colon is not removed, so "A:" would be another drive.
std::string upperLetter(const std::string& letter)
{
    std::string s = trimBlanks(letter);
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

struct FileErrorText {
    int number;
    const char* text;
    int style;
};

// A number absent here gets answer 3 from reportFileError without a box. The style decides which
// answers are possible: DiskFull offers Yes, No and Cancel, where Yes means retry and the other
// two give up.
const FileErrorText kFileErrors[] = {
    {errc::BadFileNameOrNumber, "Bad File Name, Bad File Name or Number", msgbox::RetryCancel | msgbox::DefaultButton2},
    {errc::BadFileName, "Bad File Name, Bad File Name or Number", msgbox::RetryCancel | msgbox::DefaultButton2},
    {errc::FileNotFound, "File not Found", msgbox::RetryCancel | msgbox::DefaultButton2},
    {errc::BadFileMode, "Can't open your file for that type of access.", msgbox::AbortRetryIgnore | msgbox::DefaultButton2},
    {errc::FileAlreadyOpen, "File already open", msgbox::RetryCancel | msgbox::DefaultButton2},
    {errc::DeviceIO, "Make sure the Disk/Printer is operating properly, then retry the operation.",
     msgbox::RetryCancel | msgbox::DefaultButton2},
    {errc::DiskFull,
     "There is not enough room on the disk to create required files.\nMake some space and select Yes to continue the operation.",
     msgbox::YesNoCancel | msgbox::DefaultButton1},
    {errc::InputPastEnd,
     "This file has a nonstandard end-of-file, or an attempt was made to read beyond the end-of-file marker.",
     msgbox::AbortRetryIgnore | msgbox::DefaultButton1},
    {errc::DeviceUnavailable, "Device unavailable", msgbox::AbortRetryIgnore | msgbox::DefaultButton1},
    {errc::PermissionDenied, "The disk in drive appears to be write protected.\nRemove the write protect notch and try again.",
     msgbox::RetryCancel | msgbox::DefaultButton1},
    {errc::DiskNotReady, "Insert a disk in the drive and close the door.", msgbox::RetryCancel | msgbox::DefaultButton1},
    {errc::PathFileAccess, "Path File Access Error", msgbox::AbortRetryIgnore | msgbox::DefaultButton3},
    {errc::PathNotFound, "Path does not exist", msgbox::AbortRetryIgnore | msgbox::DefaultButton2},
};

// Changing these bytes makes expandFile refuse everything compressed before the change. The extra
// array element is the terminating NUL, which is not written to the file.
const char kMark[kCompressionMarkLength + 1] = "KDZ1";

}  // namespace

Dialogue* setDialogue(Dialogue* dialogue)
{
    Dialogue* old = libState().dialogue;
    libState().dialogue = dialogue;
    return old;
}

int ask(const std::string& text, int style, const std::string& title)
{
    if (Dialogue* d = libState().dialogue) return d->message(text, style, title);
    return sorvik::giveUpAnswer(style);
}

std::optional<std::string> askText(const std::string& prompt, const std::string& title)
{
    if (Dialogue* d = libState().dialogue) return d->input(prompt, title);
    return std::nullopt;
}

void setDriveFolder(const std::string& letter, const fs::path& folder) { libState().drives[upperLetter(letter)] = folder; }

std::optional<fs::path> driveFolder(const std::string& letter)
{
    auto& d = libState().drives;
    // find, not operator[], so that asking for an unset letter does not add an empty folder for
    // it.
    auto it = d.find(upperLetter(letter));
    if (it == d.end()) return std::nullopt;
    return it->second;
}

void clearDriveFolders() { libState().drives.clear(); }

SpaceProbe setSpaceProbe(SpaceProbe probe)
{
    SpaceProbe old = std::move(libState().probe);
    libState().probe = std::move(probe);
    return old;
}

std::uintmax_t freeSpace(const fs::path& path)
{
    // Climbs to the nearest existing ancestor, since a destination may not be created yet: for
    // /mnt/a/new/set.001 with only /mnt/a present, the figure is that of /mnt/a.
    fs::path p = path;
    std::error_code ec;
    while (!p.empty() && !fs::exists(p, ec)) p = p.parent_path();
    // A relative path with no existing part ends up empty and is measured at the current folder.
    if (p.empty()) p = fs::current_path(ec);
    if (libState().probe) return libState().probe(p);
    fs::space_info info = fs::space(p, ec);
    // A failed query counts as no space at all.
    return ec ? 0 : info.available;
}

int compressFile(const fs::path& source, const fs::path& destination)
{
    std::ifstream in(source, std::ios::binary);
    std::ofstream out(destination, std::ios::binary | std::ios::trunc);
    if (!in || !out) return -1;
    // Written raw, ahead of the zlib stream; expandFile takes the same four bytes off before it
    // starts to inflate.
    out.write(kMark, kCompressionMarkLength);
    z_stream z{};
    if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK) return -1;
    std::vector<char> inBuf(kPiece), outBuf(kPiece);
    int flush = Z_NO_FLUSH;
    int rc = Z_OK;
    do {
        in.read(inBuf.data(), static_cast<std::streamsize>(inBuf.size()));
        z.avail_in = static_cast<uInt>(in.gcount());
        z.next_in = reinterpret_cast<Bytef*>(inBuf.data());
        // End of file shows only when a read comes up short. A source of exactly 131072 bytes
        // fills the first read without it; the second read gets 0 bytes and finishes the stream.
        flush = in.eof() ? Z_FINISH : Z_NO_FLUSH;
        // A completely filled output buffer may mean deflate holds more, so it is called again
        // until it leaves room.
        do {
            z.avail_out = static_cast<uInt>(outBuf.size());
            z.next_out = reinterpret_cast<Bytef*>(outBuf.data());
            rc = deflate(&z, flush);
            out.write(outBuf.data(), static_cast<std::streamsize>(outBuf.size() - z.avail_out));
        } while (z.avail_out == 0);
    } while (flush != Z_FINISH && !in.bad());
    deflateEnd(&z);
    // Closed before the test below, so that a failure while flushing the last bytes also counts.
    out.close();
    if (rc != Z_STREAM_END || in.bad() || !out) {
        std::error_code ec;
        fs::remove(destination, ec);
        return -1;
    }
    return 0;
}

bool isOurCompression(const std::string& firstBytes)
{
    return firstBytes.size() >= kCompressionMarkLength && firstBytes.compare(0, kCompressionMarkLength, kMark) == 0;
}

int expandFile(const fs::path& source, const fs::path& destination)
{
    std::ifstream in(source, std::ios::binary);
    if (!in) return -1;
    // A source shorter than the mark leaves NULs here and is refused. This happens before the
    // destination is opened, so a refused source does not truncate an existing file.
    std::string mark(kCompressionMarkLength, '\0');
    in.read(mark.data(), static_cast<std::streamsize>(mark.size()));
    if (!isOurCompression(mark)) return -1;
    std::ofstream out(destination, std::ios::binary | std::ios::trunc);
    if (!out) return -1;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return -1;
    std::vector<char> inBuf(kPiece), outBuf(kPiece);
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        in.read(inBuf.data(), static_cast<std::streamsize>(inBuf.size()));
        z.avail_in = static_cast<uInt>(in.gcount());
        // Input that ends before the stream does leaves rc short of Z_STREAM_END, and the
        // truncated file is reported as failed below.
        if (z.avail_in == 0) break;
        z.next_in = reinterpret_cast<Bytef*>(inBuf.data());
        do {
            z.avail_out = static_cast<uInt>(outBuf.size());
            z.next_out = reinterpret_cast<Bytef*>(outBuf.data());
            rc = inflate(&z, Z_NO_FLUSH);
            if (rc != Z_OK && rc != Z_STREAM_END) break;
            out.write(outBuf.data(), static_cast<std::streamsize>(outBuf.size() - z.avail_out));
        } while (z.avail_out == 0 && rc != Z_STREAM_END);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
    }
    inflateEnd(&z);
    out.close();
    if (rc != Z_STREAM_END || !out) {
        std::error_code ec;
        fs::remove(destination, ec);
        return -1;
    }
    return 0;
}

void setTerminating(bool on) { libState().terminating = on; }
bool terminating() { return libState().terminating; }

int reportFileError(int number, const std::string& file)
{
    // The order of these tests matters: a user abort passes through unchanged and an unknown
    // number gives 3, even while terminating. Only a known error is turned into "give up" by the
    // flag.
    if (number == errc::UserAbort) return errc::UserAbort;
    const FileErrorText* known = nullptr;
    for (const auto& e : kFileErrors)
        if (e.number == number) known = &e;
    if (!known) return 3;
    if (terminating()) return 2;
    std::string text = known->text;
    if (!file.empty()) text += "\n" + file;
    switch (ask(text, known->style | msgbox::Exclamation, std::string(kTitle) + " : File Error")) {
    case msgbox::OK:
    case msgbox::Retry:
    case msgbox::Yes:
        return 0;
    case msgbox::Ignore:
        return 1;
    default:
        return 2;
    }
}

namespace {

constexpr const char* kWorkPrefix = "kd-ostavik-";

// Signal 0 delivers nothing and only tests for the process. EPERM means it exists but belongs to
// another user. The pid must be positive because kill treats 0 and negative values as groups of
// processes.
bool processRuns(long pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

// Work folders of runs that were killed: "kd-ostavik-<pid>-XXXXXX" whose
// process is gone. Those of the earlier releases carry no process number:
// they go once a day old, when no run can still be using them.
void sweepDeadWorkFolders(const fs::path& temp)
{
    const std::string prefix = kWorkPrefix;
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(temp, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Kept apart from ec, which ends the loop: trouble with one entry must not stop the sweep.
        std::error_code e2;
        if (name.compare(0, prefix.size(), prefix) != 0 || !it->is_directory(e2) || it->is_symlink(e2)) continue;
        const std::string rest = name.substr(prefix.size());
        const std::size_t dash = rest.find('-');
        bool dead;
        // From "kd-ostavik-4711-Ab12Cd" the rest is "4711-Ab12Cd"; the first non-digit is the dash
        // at 4, so the pid is 4711. Any other shape is judged by age.
        if (dash != std::string::npos && dash > 0 && rest.find_first_not_of("0123456789") == dash) {
            const long pid = std::strtol(rest.substr(0, dash).c_str(), nullptr, 10);
            dead = pid != static_cast<long>(::getpid()) && !processRuns(pid);
        } else {
            const auto changed = fs::last_write_time(it->path(), e2);
            // If the time cannot be read, the folder stays.
            dead = !e2 && now - changed > std::chrono::hours(24);
        }
        if (dead) fs::remove_all(it->path(), e2);
    }
}

}  // namespace

WorkFolder::WorkFolder()
{
    const fs::path temp = fs::temp_directory_path();
    sweepDeadWorkFolders(temp);
    // The sweep reads the pid back out of this name, so the two must change together. mkdtemp
    // replaces the six X's in place and creates the folder.
    std::string pattern = (temp / (std::string(kWorkPrefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw dao::Error(errc::PathFileAccess, "Ostavik", "Path File Access Error");
    path_ = pattern;
}

WorkFolder::~WorkFolder()
{
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

fs::path WorkFolder::newFile()
{
    char name[16];
    // Names run from T$0001.TMP; the mask keeps them at four digits, so the 65536th is T$0000.TMP
    // and the next repeats the first. Only the name is made here, not the file.
    std::snprintf(name, sizeof name, "T$%04X.TMP", ++next_ & 0xFFFF);
    return path_ / name;
}

std::string newSetTag()
{
    static std::random_device device;
    static std::mt19937_64 gen(device());
    static const char* hex = "0123456789ABCDEF";
    // Two characters and eight hexadecimal digits fill the ten-character tag field of the headers.
    std::string tag = "T$";
    for (int i = 0; i < 8; ++i) tag += hex[gen() % 16];
    return tag;
}

int fileErrorNumber(const std::exception& e)
{
    if (auto* f = dynamic_cast<const fs::filesystem_error*>(&e)) {
        switch (f->code().value()) {
        case ENOENT: return errc::FileNotFound;
        case ENOTDIR: return errc::PathNotFound;
        case EACCES:
        case EPERM:
        case EISDIR: return errc::PathFileAccess;
        case ENOSPC:
        case EDQUOT: return errc::DiskFull;
        case EROFS: return errc::PermissionDenied;
        case EBUSY: return errc::FileAlreadyOpen;
        case ENAMETOOLONG:
        case EINVAL: return errc::BadFileName;
        case ENXIO:
        case ENODEV: return errc::DeviceUnavailable;
        default: return errc::DeviceIO;
        }
    }
    if (auto* d = dynamic_cast<const dao::Error*>(&e)) {
        switch (d->number()) {
        case 3045:
        case 3356: return errc::FileAlreadyOpen;
        case 3024: return errc::FileNotFound;
        case 3044: return errc::PathFileAccess;
        // Other numbers pass unchanged, so the 61 or 62 that copyBytes raises reaches
        // reportFileError as it is.
        default: return d->number();
        }
    }
    // Not in the error table, so reportFileError answers 3 for it.
    return -1;
}

std::string fileErrorPath(const std::exception& e)
{
    if (auto* f = dynamic_cast<const fs::filesystem_error*>(&e)) return f->path1().string();
    if (auto* d = dynamic_cast<const dao::Error*>(&e)) {
        // For these numbers the description is taken as the path. Others, such as the 75 raised by
        // WorkFolder, carry a sentence there and yield an empty string.
        if (d->number() == errc::FileAlreadyOpen || d->number() == errc::PathNotFound || d->number() == errc::BadFileName || d->number() == 3045 || d->number() == 3356 || d->number() == 3024)
            return d->description();
    }
    return {};
}

// Starts at the streams' current positions; a length of 0 or less copies nothing. 300000 bytes go
// as 131072, 131072 and 37856. On a short read the incomplete piece is not written, but earlier
// pieces stay in the output.
void copyBytes(std::istream& in, std::ostream& out, long long length)
{
    std::vector<char> buf(kPiece);
    while (length > 0) {
        auto n = static_cast<std::streamsize>(std::min<long long>(length, static_cast<long long>(kPiece)));
        in.read(buf.data(), n);
        if (in.gcount() != n)
            throw dao::Error(errc::InputPastEnd, "Ostavik",
                             "This file has a nonstandard end-of-file, or an attempt was made to read beyond the end-of-file marker.");
        out.write(buf.data(), n);
        if (!out) throw dao::Error(errc::DiskFull, "Ostavik", "There is not enough room on the disk to create required files.");
        length -= n;
    }
}

}  // namespace kd::backup
