// Lock-retry configuration and the wait between two tries of a step that
// another user's lock made fail.

#include <sorvik/libremote.h>

#include <dao/text.h>

#include <dao/format.h>

#include <dlfcn.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace sorvik {

namespace fs = std::filesystem;

namespace {

const char* const kDefaultIni = "QConfigSys.INI";
const char* const kSection = "LOCK_VALUE";
constexpr std::size_t kBufferSize = 255;  // the profile reader keeps 254 characters and the NUL

using dao::trimWhite;

// The folder of the file that holds this library (the program itself when
// it is linked in statically).
std::string libraryFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&libraryFolder), &info) != 0 && info.dli_fname) {
        std::error_code ec;
        fs::path p = fs::canonical(info.dli_fname, ec);
        if (!ec) return p.parent_path().string();
    }
    return fs::current_path().string();
}

// The profile file, found as named or, as the platform that wrote these
// files did, without regard to case.
std::optional<fs::path> findProfile(const std::string& folder, const std::string& name)
{
    fs::path exact = fs::path(folder) / name;
    std::error_code ec;
    if (fs::is_regular_file(exact, ec)) return exact;
    fs::path dir = exact.parent_path();
    std::string wanted = dao::upper(exact.filename().string());
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (dao::upper(it->path().filename().string()) == wanted && it->is_regular_file(ec)) return it->path();
    return std::nullopt;
}

}  // namespace

std::optional<std::string> readProfileString(const std::filesystem::path& file, const std::string& section, const std::string& key)
{
    std::ifstream in(file);
    if (!in) return std::nullopt;
    std::string line;
    bool inSection = false;
    const std::string wantSection = dao::upper(section), wantKey = dao::upper(key);
    while (std::getline(in, line)) {
        std::string t = trimWhite(line);
        if (!t.empty() && t.front() == '[') {
            std::size_t close = t.find(']');
            inSection = close != std::string::npos && dao::upper(trimWhite(t.substr(1, close - 1))) == wantSection;
            continue;
        }
        if (!inSection) continue;
        std::size_t eq = t.find('=');
        if (eq == std::string::npos || dao::upper(trimWhite(t.substr(0, eq))) != wantKey) continue;
        std::string value = trimWhite(t.substr(eq + 1));
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return std::nullopt;
}

std::string LibRemote::ReadLockValue(const std::string& key, const std::string& defaultText) const
{
    std::string value = defaultText;
    if (auto file = findProfile(sConfigPath_, sConfigINI_))
        if (auto found = readProfileString(*file, kSection, dao::upper(key))) value = *found;
    if (value.size() > kBufferSize - 1) value.resize(kBufferSize - 1);
    return value;
}

void LibRemote::InitConfigPath(const std::string& AppPath, const std::string& AppINI)
{
    sConfigPath_ = dao::isBlank(AppPath) ? libraryFolder() : AppPath;
    sConfigINI_ = dao::isBlank(AppINI) ? kDefaultIni : AppINI;
    // The leading number of the text, rounded half to even to an Integer; a
    // value beyond the Integer range raises overflow and leaves this field
    // as it was.
    auto read = [this](const char* key, const char* def) {
        return dao::Variant(dao::val(ReadLockValue(key, def))).toInt();
    };
    nWaitInterval_ = read("WAIT_INTERVAL", "1");
    nWaitCounter_ = read("WAIT_COUNTER", "5");
    if (nWaitInterval_ <= 0) nWaitInterval_ = 1;
    if (nWaitCounter_ <= 0) nWaitCounter_ = 5;
}

bool LibRemote::isLockingErrorNumber(std::int32_t number)
{
    switch (number) {
    case dao::err::TableExclusiveOther:
    case dao::err::TableInUse:
    case dao::err::TableLockedExclusive:
    case dao::err::DataChanged:
    case dao::err::TableLockedOther:
    case dao::err::UpdateLocked:
    case dao::err::LockedOtherMachine:
    case dao::err::ExclusiveOtherMachine:
    case dao::err::NotLockableOtherMachine:
        return true;
    default:
        return false;
    }
}

std::int16_t LibRemote::IsLockingError(std::int32_t ErrNumber, std::int16_t& iCount)
{
    if (!isLockingErrorNumber(ErrNumber)) return 0;
    return ErrWait(iCount) ? 1 : 2;
}

bool LibRemote::ErrWait(std::int16_t& iCount)
{
    if (iCount >= nWaitCounter_) return false;
    // The clock reads whole seconds, so the wait lasts more than
    // nWaitInterval - 1 and at most nWaitInterval seconds. It blocks the
    // caller's thread on purpose: the retried step must not interleave with
    // other work of that thread.
    constexpr int kPollMs = 10;
    dao::Date start = clock();
    for (;;) {
        dao::Date now = clock();
        if (now < start) start = now;  // the clock was set back: count from now
        double seconds = (now.serialValue() - start.serialValue()) * 86400.0;
        if (std::llround(seconds) >= nWaitInterval_) break;
        sleeper(kPollMs);
    }
    ++iCount;
    return true;
}

}  // namespace sorvik
