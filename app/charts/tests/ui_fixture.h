#pragma once
// The windows' tests: one application, offscreen.

#include <testsupport/qtapp.h>

#include <gtest/gtest.h>

namespace kd::charts::testing {

class ChartUiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { kd::test::ensureApp(); }
};

}  // namespace kd::charts::testing
