#include <sorvik/versions.h>

#include <gtest/gtest.h>

#include <string>

namespace {

struct VersionCase {
    const char* first;
    const char* second;
    bool higher;
};

class VersionHigherTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionHigherTest, ComparesPartsAsNumbers)
{
    const VersionCase& c = GetParam();
    EXPECT_EQ(sorvik::IsVersionHigher(c.first, c.second), c.higher) << c.first << " against " << c.second;
}

INSTANTIATE_TEST_SUITE_P(Releases, VersionHigherTest,
                         ::testing::Values(VersionCase{"3.0.10", "3.0.9", true}, VersionCase{"3.0.9", "3.0.10", false},
                                           VersionCase{"3.1.0", "3.0.99", true}, VersionCase{"3.0.7", "3.0.7", false},
                                           // a text without both dots cannot be shown current
                                           VersionCase{"3.0", "3.0.7", true}, VersionCase{"3.0.7", "", true},
                                           VersionCase{"3.0.7", "3.1", true}, VersionCase{"2.9.9", "3.0.0", false},
                                           // blanks are skipped, letters end a part
                                           VersionCase{" 3 . 0 . 12b", "3.0.11", true},
                                           VersionCase{"3.0.x", "3.0.1", false}));

}  // namespace
