// Every test binary runs with the environment its tests expect, whether ctest
// or a developer starts it: offscreen Qt, no fsync on scratch files, and the
// source and build folders. A value already set is kept.
//
// A message box asked while a transaction is open fails the running test:
// the message components are found by name when the binary links them.

#include <gtest/gtest.h>

#include <cstdlib>

extern "C" void kdWidgetsWatchTransactions(void (*report)(const char* text)) __attribute__((weak));
extern "C" void kdReportsWatchTransactions(void (*report)(const char* text)) __attribute__((weak));

namespace {
void failBoxInTransaction(const char* text)
{
    ADD_FAILURE() << "a message was asked while a transaction is open (it holds every other user's "
                     "writes until answered): \""
                  << text << "\"";
}

struct TestEnvironment {
    TestEnvironment()
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        setenv("KD_DAO_SYNCHRONOUS", "OFF", 0);
        setenv("KD_SOURCE_DIR", KD_TEST_SOURCE_DIR, 0);
        setenv("KD_BINARY_DIR", KD_TEST_BINARY_DIR, 0);
        if (kdWidgetsWatchTransactions)
            kdWidgetsWatchTransactions(failBoxInTransaction);
        if (kdReportsWatchTransactions)
            kdReportsWatchTransactions(failBoxInTransaction);
    }
} const environment;
}  // namespace
