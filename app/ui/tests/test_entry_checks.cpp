// OK's check loop: a refusal goes in its box through the message component
// and the focus goes to its control; a question answered Yes is taken and
// the checks run again, No stops there.

#include <ui/entry_checks.h>

#include <widgets/messages.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace kd;

namespace {

// Names the controls a refusal can point at. The focus callback receives one of these values, so
// the tests compare plain enums and need no window.
enum class Spot { None, Name, Number };
using Refusal = data::EntryRefusal<Spot>;

// Refuses an empty name, then asks once about an empty number.
struct Entry {
    std::string name;
    bool numberAgreed = false;
    // Reports only the first obstacle, the name before the number. With "Rex" and numberAgreed
    // false it returns the question; once numberAgreed is true it returns nullopt, which means
    // nothing is left to refuse.
    std::optional<Refusal> check() const
    {
        if (name.empty()) return Refusal{Refusal::Box::Information, "VELTRA", "Enter the name", Spot::Name};
        if (!numberAgreed) return Refusal{Refusal::Box::Question, "Are you sure??", "No number. Continue", Spot::Number};
        return std::nullopt;
    }
};

// What one run of the loop did: focused keeps the order of the focus calls, and agreed counts the
// questions taken.
struct Outcome {
    bool passed = false;
    std::vector<Spot> focused;
    int agreed = 0;
};

// The entry comes by reference because an agreement has to outlast the pass that asked for it.
Outcome settle(Entry& e)
{
    Outcome run;
    run.passed = ui::settleChecks<Spot>([&] { return e.check(); },
                                        [&](const Refusal& r) {
                                            EXPECT_EQ(r.focus, Spot::Number);
                                            // Without this the next pass of check() would return
                                            // the same question again.
                                            e.numberAgreed = true;
                                            ++run.agreed;
                                        },
                                        [&](Spot s) { run.focused.push_back(s); });
    return run;
}

}  // namespace

TEST(EntryChecks, ARefusalIsShownInItsBoxAndSendsTheFocusToItsControl)
{
    widgets::ScriptedAnswers answers;
    Entry e;
    const Outcome run = settle(e);
    EXPECT_FALSE(run.passed);
    // Exactly one element: the loop stopped at the name and never came to the number.
    EXPECT_EQ(run.focused, std::vector<Spot>{Spot::Name});
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Enter the name");
    EXPECT_EQ(answers.last().title, "VELTRA");
    EXPECT_EQ(answers.last().style & widgets::msgbox::IconMask, widgets::msgbox::Information);
}

TEST(EntryChecks, AQuestionAnsweredYesIsTakenAndTheChecksRunAgain)
{
    widgets::ScriptedAnswers answers;
    answers.yes();
    // numberAgreed keeps its default of false, so the name passes and the question comes up.
    Entry e{"Rex"};
    const Outcome run = settle(e);
    EXPECT_TRUE(run.passed);
    EXPECT_EQ(run.agreed, 1);
    EXPECT_TRUE(run.focused.empty());
    // Two passes but one box, since the second check() finds the number agreed.
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().title, "Are you sure??");
    EXPECT_EQ(answers.last().text, "No number. Continue");
}

TEST(EntryChecks, AQuestionAnsweredNoStopsWithTheFocusOnItsControl)
{
    widgets::ScriptedAnswers answers;
    answers.no();
    Entry e{"Rex"};
    const Outcome run = settle(e);
    EXPECT_FALSE(run.passed);
    EXPECT_EQ(run.agreed, 0);
    EXPECT_EQ(run.focused, std::vector<Spot>{Spot::Number});
}

TEST(EntryChecks, EachBoxKindHasItsIconAndTitle)
{
    struct Case {
        data::RefusalBox box;
        int icon;
        std::string title;  // "" : the program's own
    };
    // Each call passes "VELTRA", yet Plain is expected to show kProgramTitle and no icon bits.
    const std::vector<Case> cases{
        {data::RefusalBox::Information, widgets::msgbox::Information, "VELTRA"},
        {data::RefusalBox::Critical, widgets::msgbox::Critical, "VELTRA"},
        {data::RefusalBox::Plain, 0, widgets::kProgramTitle},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so the count starts from zero.
        widgets::ScriptedAnswers answers;
        ui::showRefusal(c.box, "VELTRA", "Said");
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().style & widgets::msgbox::IconMask, c.icon);
        EXPECT_EQ(answers.last().title, c.title);
    }
}
