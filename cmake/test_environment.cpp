// Every test binary runs with the environment its tests expect, whether ctest
// or a developer starts it: offscreen Qt, no fsync on scratch files, and the
// source and build folders. A value already set is kept.
//
// The program's clock starts every test at 17/12/2026 10:00:00, whatever the
// machine's date, so no test passes one day and fails the next; a test that
// needs another day sets it (dao::ClockScope or dao::setClock).
//
// A message box asked while a transaction is open fails the running test:
// the message components are found by name when the binary links them.
// Users' passwords are hashed at the least cost libsodium allows.

#include <dao/clock.h>
#include <gtest/gtest.h>

#include <cstdlib>

extern "C" void kdWidgetsWatchTransactions(void (*report)(const char* text)) __attribute__((weak));
extern "C" void kdReportsWatchTransactions(void (*report)(const char* text)) __attribute__((weak));
extern "C" void kdDataCheapPasswordHashes() __attribute__((weak));

namespace {
void failBoxInTransaction(const char* text)
{
    ADD_FAILURE() << "a message was asked while a transaction is open (it holds every other user's "
                     "writes until answered): \""
                  << text << "\"";
}

void startTheClock()
{
    dao::setClock(dao::Date::fromYmdHms(2026, 12, 17, 10, 0, 0));
}

// Each test starts on the same day, whatever the test before it set.
class ClockForEachTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { startTheClock(); }
};

struct TestEnvironment {
    TestEnvironment()
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        setenv("KD_DAO_SYNCHRONOUS", "OFF", 0);
        setenv("KD_SOURCE_DIR", KD_TEST_SOURCE_DIR, 0);
        setenv("KD_BINARY_DIR", KD_TEST_BINARY_DIR, 0);
        startTheClock();
        testing::UnitTest::GetInstance()->listeners().Append(new ClockForEachTest);
        if (kdWidgetsWatchTransactions)
            kdWidgetsWatchTransactions(failBoxInTransaction);
        if (kdReportsWatchTransactions)
            kdReportsWatchTransactions(failBoxInTransaction);
        if (kdDataCheapPasswordHashes)
            kdDataCheapPasswordHashes();
    }
} const environment;
}  // namespace
