// A medium that fills up while a backup writes its set file: the user is
// told the medium is full, naming the set file (never a work file), no
// unfinished copy stays on it, and Yes after making room writes the set whole.

#include "backup_fixture.h"

#include "runstep.h"

#include <cerrno>
#include <climits>

#include <sys/mount.h>
#include <unistd.h>

namespace {

using namespace backuptest;
using namespace kd::backup;

class FullMedium : public BackupTest {
protected:
    void SetUp() override
    {
        BackupTest::SetUp();
        makeAgency(60);
        medium = dir / "medium";
        fs::create_directories(medium);
        // A small file system of its own when this machine lets the test
        // mount one; otherwise the writer's seam plays a medium that fills.
        mounted = ::mount("tmpfs", medium.c_str(), "tmpfs", 0, "size=1m") == 0;
        RecordProperty("medium", mounted ? "tmpfs" : "seam");
    }
    void TearDown() override
    {
        detail::setMediumWrite({});
        if (mounted) ::umount2(medium.c_str(), MNT_DETACH);
        BackupTest::TearDown();
    }

    // Leaves room for about half of `bytes` on the medium.
    void fill(std::uintmax_t bytes)
    {
        if (mounted) {
            const std::uintmax_t free = fs::space(medium).available;
            ASSERT_GT(free, bytes);
            spit(medium / "filler", std::string(free - bytes / 2, 'f'));
            ASSERT_LT(fs::space(medium).available, bytes);
        } else {
            room = static_cast<long>(bytes / 2);
            detail::setMediumWrite([this](int fd, const void* data, std::size_t size) -> long {
                if (::lseek(fd, 0, SEEK_CUR) + static_cast<long>(size) > room) {
                    errno = ENOSPC;
                    return -1;
                }
                return static_cast<long>(::write(fd, data, size));
            });
        }
    }
    void makeRoom()
    {
        if (mounted)
            fs::remove(medium / "filler");
        else
            room = LONG_MAX;
    }

    fs::path medium;
    bool mounted = false;
    long room = LONG_MAX;
};

TEST_F(FullMedium, TheMediumIsSaidToBeFullAndKeepsNoPartialFile)
{
    std::uintmax_t setBytes = 0;
    for (const char* f : kAgencyFiles) setBytes += fs::file_size(data() / f);
    struct Case {
        const char* what;
        bool volume;
        bool makeRoom;
        const char* setFile;
    } cases[] = {
        {"dated set, given up", false, false, "PPF050324.001"},
        {"dated set, room made", false, true, "PPF050324.001"},
        {"volume, given up", true, false, "VELTRA.001"},
        {"volume, room made", true, true, "VELTRA.001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(medium)) fs::remove_all(e.path());
        fs::remove_all(dir / "restored");
        answers->clear();
        fill(setBytes);
        // A volume is measured before it is written to: it claims room it has not got.
        setSpaceProbe([this](const fs::path& p) -> std::uintmax_t {
            return p == medium ? std::uintmax_t(1) << 20 : std::uintmax_t(1) << 40;
        });
        int fullSaid = 0;
        media = [&](const kd::widgets::Message& m) {
            if (m.text.rfind("There is not enough room on the disk", 0) == 0) {
                ++fullSaid;
                if (c.makeRoom) {
                    makeRoom();
                    answers->yes();
                } else {
                    answers->cancel();
                }
            } else if (m.text.rfind("Insert", 0) == 0) {
                setDriveFolder("A", medium);
                answers->ok();
            }
        };
        dao::ClockScope clock(dao::Date::fromYmd(2024, 3, 5));
        clsQBackup b;
        configure(b, c.volume ? fs::path() : medium, false);
        b.ZuvBackup();
        ASSERT_EQ(fullSaid, 1);
        const auto said = std::find_if(answers->messages().begin(), answers->messages().end(),
                                       [](const auto& m) { return m.text.rfind("There is not enough room", 0) == 0; });
        EXPECT_EQ(said->text, "There is not enough room on the disk to create required files.\n"
                              "Make some space and select Yes to continue the operation.\n"
                              "The medium is full: " + (medium / c.setFile).string());
        EXPECT_EQ(said->title, "QBackup : File Error");
        std::set<std::string> onMedium;
        for (const auto& e : fs::directory_iterator(medium)) onMedium.insert(e.path().filename().string());
        onMedium.erase("filler");
        EXPECT_EQ(b.bStatus, c.makeRoom);
        if (!c.makeRoom) {
            EXPECT_TRUE(onMedium.empty()) << *onMedium.begin();
            continue;
        }
        EXPECT_EQ(onMedium, std::set<std::string>{c.setFile});
        // The set written after the retry restores whole.
        clsQRestore r;
        r.sSourceDrive = "A";
        r.sBackupSetName = "VELTRA";
        r.sSourcePath = c.volume ? "" : (medium / c.setFile).string();
        r.sTargetPath = (dir / "restored").string();
        r.setPassword("secret");
        Host host;
        r.oIQBakServ = &host;
        std::vector<std::string> errors;
        r.DataError = [&](const std::string& m) { errors.push_back(m); };
        r.QRestore();
        EXPECT_TRUE(errors.empty()) << errors.front();
        for (const char* f : kAgencyFiles) EXPECT_EQ(rowsOf(dir / "restored" / f), rowsOf(data() / f)) << f;
    }
}

}  // namespace
