#pragma once
// Including this makes the QApplication before the first test runs, for test
// binaries whose widgets are built outside any fixture.

#include <testsupport/qtapp.h>

#include <gtest/gtest.h>

namespace kd::test {

class AppEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ensureApp(); }
};

inline ::testing::Environment* const kAppEnvironment = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

}  // namespace kd::test
