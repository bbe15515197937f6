// Lock-retry configuration and protocol, on a fake clock: no test sleeps.

#include <sorvik/libremote.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using sorvik::LibRemote;

namespace fs = std::filesystem;

namespace {

// A clock that only moves when the library pauses.
struct FakeClock {
    long long nowMs = 0;  // since midnight of day 45000
    int pauses = 0;
    int pausedMs = 0;

    void attach(LibRemote& lib)
    {
        lib.clock = [this] {
            // Whole seconds, as the real clock reads.
            return dao::Date::fromSerial(45000.0 + static_cast<double>(nowMs / 1000) / 86400.0);
        };
        lib.sleeper = [this](int ms) {
            ++pauses;
            pausedMs += ms;
            nowMs += ms;
        };
    }
};

class ConfigFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("sorvik-cfg-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    void write(const std::string& name, const std::string& body)
    {
        std::ofstream(dir / name) << body;
    }
    fs::path dir;
};

}  // namespace

TEST(LibRemoteObject, StartsWithOneSecondAndFiveTries)
{
    LibRemote lib;
    EXPECT_EQ(lib.nWaitInterval(), 1);
    EXPECT_EQ(lib.nWaitCounter(), 5);
    EXPECT_TRUE(lib.sConfigPath().empty());
    EXPECT_TRUE(lib.sQuorvel().empty());
    EXPECT_TRUE(lib.dRunDate().isZero());
}

TEST_F(ConfigFile, ReadsLockValuesWithTheProfileRules)
{
    struct Case {
        const char* interval;
        const char* counter;
        int wantInterval, wantCounter;
    } cases[] = {
        {"0", "-3", 1, 5},   {"2", "2.5", 2, 2}, {"3", "3.5", 3, 4}, {"abc", "7", 1, 7},
        {"", "", 1, 5},      {"4 seconds", "6x", 4, 6}, {"\"9\"", " 8 ", 9, 8}, {"32767", "1", 32767, 1},
    };
    for (const auto& c : cases) {
        write("QConfigSys.INI", std::string("[Other]\nWAIT_INTERVAL=77\n[lock_value]\nwait_interval = ") + c.interval +
                                    "\nWAIT_COUNTER=" + c.counter + "\n");
        LibRemote lib;
        lib.InitConfigPath(dir.string());
        EXPECT_EQ(lib.nWaitInterval(), c.wantInterval) << c.interval;
        EXPECT_EQ(lib.nWaitCounter(), c.wantCounter) << c.counter;
    }
}

TEST_F(ConfigFile, MissingFileOrKeyGivesTheDefaults)
{
    LibRemote lib;
    lib.InitConfigPath(dir.string());
    EXPECT_EQ(lib.sConfigINI(), "QConfigSys.INI");
    EXPECT_EQ(lib.nWaitInterval(), 1);
    EXPECT_EQ(lib.nWaitCounter(), 5);

    write("Mine.ini", "[LOCK_VALUE]\nWAIT_COUNTER=9\n");
    lib.InitConfigPath(dir.string(), "Mine.ini");
    EXPECT_EQ(lib.nWaitInterval(), 1);
    EXPECT_EQ(lib.nWaitCounter(), 9);
    // Each call reloads both values.
    write("Mine.ini", "[LOCK_VALUE]\nWAIT_INTERVAL=3\n");
    lib.InitConfigPath(dir.string(), "Mine.ini");
    EXPECT_EQ(lib.nWaitInterval(), 3);
    EXPECT_EQ(lib.nWaitCounter(), 5);
}

TEST_F(ConfigFile, BlankArgumentsMeanTheLibraryFolderAndDefaultName)
{
    LibRemote lib;
    lib.InitConfigPath("   ", "  ");
    EXPECT_EQ(lib.sConfigINI(), "QConfigSys.INI");
    EXPECT_FALSE(lib.sConfigPath().empty());
    EXPECT_TRUE(fs::is_directory(lib.sConfigPath()));
    // A folder with blanks around it is kept as given for reading.
    write("QConfigSys.INI", "[LOCK_VALUE]\nWAIT_COUNTER=2\n");
    lib.InitConfigPath(" " + dir.string());
    EXPECT_EQ(lib.sConfigPath(), " " + dir.string());
    EXPECT_EQ(lib.nWaitCounter(), 5);
    lib.InitConfigPath(dir.string());
    EXPECT_EQ(lib.nWaitCounter(), 2);
}

TEST_F(ConfigFile, FileNameMatchesWithoutRegardToCase)
{
    write("qconfigsys.ini", "[LOCK_VALUE]\nWAIT_INTERVAL=6\n");
    LibRemote lib;
    lib.InitConfigPath(dir.string());
    EXPECT_EQ(lib.nWaitInterval(), 6);
}

TEST_F(ConfigFile, OverflowRaisesAndLeavesTheOrderOfAssignment)
{
    {
        write("QConfigSys.INI", "[LOCK_VALUE]\nWAIT_INTERVAL=40000\nWAIT_COUNTER=3\n");
        LibRemote lib;
        try {
            lib.InitConfigPath(dir.string());
            FAIL() << "no overflow";
        } catch (const dao::Error& e) {
            EXPECT_EQ(e.number(), 6);
        }
        EXPECT_EQ(lib.nWaitInterval(), 1);  // left as it was
        EXPECT_EQ(lib.nWaitCounter(), 5);
    }
    {
        write("QConfigSys.INI", "[LOCK_VALUE]\nWAIT_INTERVAL=0\nWAIT_COUNTER=-40000\n");
        LibRemote lib;
        EXPECT_THROW(lib.InitConfigPath(dir.string()), dao::Error);
        EXPECT_EQ(lib.nWaitInterval(), 0);  // read, but not yet replaced by the default
        EXPECT_EQ(lib.nWaitCounter(), 5);
    }
}

TEST(ErrWait, WaitsTheIntervalAndCountsTheTry)
{
    LibRemote lib;
    FakeClock clock;
    clock.attach(lib);
    std::int16_t count = 0;
    EXPECT_TRUE(lib.ErrWait(count));
    EXPECT_EQ(count, 1);
    // Whole-second clock: more than 0 and at most 1 second passed.
    EXPECT_GT(clock.pausedMs, 0);
    EXPECT_LE(clock.pausedMs, 1000);
}

TEST(ErrWait, AWaitStartingMidSecondIsShorter)
{
    LibRemote lib;
    FakeClock clock;
    clock.nowMs = 600;  // 0.6 s into a second
    clock.attach(lib);
    std::int16_t count = 0;
    EXPECT_TRUE(lib.ErrWait(count));
    EXPECT_EQ(clock.pausedMs, 400);
}

TEST_F(ConfigFile, ErrWaitHonoursAConfiguredInterval)
{
    write("QConfigSys.INI", "[LOCK_VALUE]\nWAIT_INTERVAL=3\nWAIT_COUNTER=2\n");
    LibRemote lib;
    lib.InitConfigPath(dir.string());
    FakeClock clock;
    clock.attach(lib);
    std::int16_t count = 0;
    EXPECT_TRUE(lib.ErrWait(count));
    EXPECT_GT(clock.pausedMs, 2000);
    EXPECT_LE(clock.pausedMs, 3000);
    EXPECT_TRUE(lib.ErrWait(count));
    EXPECT_FALSE(lib.ErrWait(count));
    EXPECT_EQ(count, 2);
}

TEST(IsLockingError, TellsLockingErrorsAndCountsTries)
{
    LibRemote lib;
    FakeClock clock;
    clock.attach(lib);
    for (int number : {3008, 3009, 3189, 3197, 3211, 3218, 3260, 3261, 3262}) {
        std::int16_t count = 0;
        EXPECT_EQ(lib.IsLockingError(number, count), 1) << number;
        EXPECT_EQ(count, 1);
    }
    for (int number : {3022, 3021, 3045, 3356, 0, 6}) {
        std::int16_t count = 2;
        int before = clock.pauses;
        EXPECT_EQ(lib.IsLockingError(number, count), 0) << number;
        EXPECT_EQ(count, 2);
        EXPECT_EQ(clock.pauses, before);
    }
}

TEST(IsLockingError, TriesUsedUpReturnsTwoAtOnce)
{
    LibRemote lib;
    FakeClock clock;
    clock.attach(lib);
    std::int16_t count = 5;
    EXPECT_EQ(lib.IsLockingError(3218, count), 2);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(clock.pauses, 0);

    count = 4;
    EXPECT_EQ(lib.IsLockingError(3218, count), 1);
    EXPECT_EQ(count, 5);
    EXPECT_GT(clock.pauses, 0);
}

TEST(RunWithLockRetry, RetriesTheFailedStepUpToSixTriesInAll)
{
    LibRemote lib;
    FakeClock clock;
    clock.attach(lib);
    int attempts = 0;
    std::int16_t count = 0;
    try {
        sorvik::runWithLockRetry(lib, count, [&] {
            ++attempts;
            throw dao::Error(3260, "Engine", "locked");
        });
        FAIL() << "the lock should win";
    } catch (const dao::Error& e) {
        EXPECT_EQ(e.number(), 3260);
        EXPECT_EQ(e.source(), "Engine");
        EXPECT_EQ(e.description(), "locked");
    }
    EXPECT_EQ(attempts, 6);
    EXPECT_EQ(count, 5);
    // Five waits of at most a second each.
    EXPECT_LE(clock.pausedMs, 5000);
    EXPECT_GT(clock.pausedMs, 0);
}

TEST(RunWithLockRetry, SucceedsOnceTheLockGoesAndPassesOtherErrorsAtOnce)
{
    LibRemote lib;
    FakeClock clock;
    clock.attach(lib);
    int attempts = 0;
    std::int16_t count = 0;
    sorvik::runWithLockRetry(lib, count, [&] {
        if (++attempts < 3) throw dao::Error(3218, "Engine", "locked");
    });
    EXPECT_EQ(attempts, 3);
    EXPECT_EQ(count, 2);

    attempts = 0;
    count = 0;
    EXPECT_THROW(sorvik::runWithLockRetry(lib, count,
                                          [&] {
                                              ++attempts;
                                              throw dao::Error(3022, "Engine", "duplicate");
                                          }),
                 dao::Error);
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(count, 0);
}
