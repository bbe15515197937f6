// What a shared account entry says of a stored account it may not change.
#include <kd/data/account_entry.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kd::data {
namespace {

TEST(AccountLockedText, NamesTheStatusFirstThenTheInterestDrawn)
{
    struct Case {
        std::int16_t status;
        bool interestDrawn;
        const char* text;
        bool locked;
    };
    const std::vector<Case> cases{
        {rules::AcntStatus::NotPassed, false, "", false},
        {rules::AcntStatus::Normal, false, "", false},
        {rules::AcntStatus::Normal, true, "Interest has been withdrawn on this a/c...Not allowed to change", true},
        {rules::AcntStatus::NotPassed, true, "Interest has been withdrawn on this a/c...Not allowed to change", true},
        {rules::AcntStatus::Transferred, false, "A/c is Transferred...Not allowed to change", true},
        {rules::AcntStatus::Matured, true, "A/c is Matured...Not allowed to change", true},
        {rules::AcntStatus::Prematured, false, "A/c is Prematured...Not allowed to change", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AccountLockedText(c.status, c.interestDrawn, "Not allowed to change"), c.text)
            << c.status << " " << c.interestDrawn;
        EXPECT_EQ((AccountLock{c.status, c.interestDrawn}.locked()), c.locked) << c.status << " " << c.interestDrawn;
    }
}

TEST(AccountRefusals, InformationBoxesCarryTheTitlePlainOnesNone)
{
    const AccountRefusal info = AccountInfoRefusal("Invalid start Date", AccountFocus::StartDate);
    EXPECT_EQ(info.box, AccountRefusal::Box::Information);
    EXPECT_EQ(info.title, "VELTRA");
    EXPECT_EQ(info.text, "Invalid start Date");
    EXPECT_EQ(info.focus, AccountFocus::StartDate);
    const AccountRefusal plain = AccountPlainRefusal("Invalid Account", AccountFocus::None);
    EXPECT_EQ(plain.box, AccountRefusal::Box::Plain);
    EXPECT_EQ(plain.title, "");
    EXPECT_EQ(plain.text, "Invalid Account");
    EXPECT_EQ(plain.focus, AccountFocus::None);
}

}  // namespace
}  // namespace kd::data
