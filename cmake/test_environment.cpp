// Every test binary runs with the environment its tests expect, whether ctest
// or a developer starts it: offscreen Qt, no fsync on scratch files, and the
// source and build folders. A value already set is kept.

#include <cstdlib>

namespace {
struct TestEnvironment {
    TestEnvironment()
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        setenv("KD_DAO_SYNCHRONOUS", "OFF", 0);
        setenv("KD_SOURCE_DIR", KD_TEST_SOURCE_DIR, 0);
        setenv("KD_BINARY_DIR", KD_TEST_BINARY_DIR, 0);
    }
} const environment;
}  // namespace
