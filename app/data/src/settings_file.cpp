#include <kd/data/settings_file.h>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kd::data {

std::string installationSettingsFile(const std::string& programFolder)
{
    if (programFolder.empty()) return "KalvoDunet.ini";
    const char last = programFolder.back();
    return programFolder + (last == '/' || last == '\\' ? "" : "/") + "KalvoDunet.ini";
}

bool keepSettingsFilePrivate(const std::string& path)
{
    // Made with O_EXCL so a file that appears meanwhile is narrowed below
    // instead of being taken as new.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        // The mode given to open() passes through the umask, which only narrows.
        const bool ok = ::fchmod(fd, 0600) == 0;
        ::close(fd);
        return ok;
    }
    if (errno != EEXIST) return false;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    const mode_t wanted = st.st_mode & 0600;
    if ((st.st_mode & 07777) == wanted) return true;
    return ::chmod(path.c_str(), wanted) == 0;
}

}  // namespace kd::data
