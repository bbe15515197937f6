// The number a Daily RD account is known by, once the package has installed
// its rules in the scheme table.
#include <dailyrd/rules.h>

#include <kd/data/rules_lookups.h>
#include <kd/data/scheme_table.h>

#include <gtest/gtest.h>

namespace kd::schemes::dailyrd {
namespace {

TEST(DailyRDInstall, AccountNumberIsTheIdOfSixDigits)
{
    data::dailyRDAccountNumbers().clear();
    EXPECT_EQ(data::modNSC_Get::GetAcntNoById(9, 42), "");
    installDailyRDRules();
    struct Case {
        std::int32_t id;
        const char* number;
    };
    for (const Case& c : {Case{42, "000042"}, Case{1, "000001"}, Case{123456, "123456"}, Case{1234567, "1234567"}})
        EXPECT_EQ(data::modNSC_Get::GetAcntNoById(9, c.id), c.number) << c.id;
    EXPECT_FALSE(data::schemeTermRule(9));
}

}  // namespace
}  // namespace kd::schemes::dailyrd
