// A window's close asking "Quit Y/N" only while it holds unsaved changes.
#include <ui/accountwindow.h>

#include <widgets/messages.h>

#include <QCloseEvent>

#include <gtest/gtest.h>

namespace kd::test {
namespace {

// closeAfterQuit() tells its decision in three ways, and each case checks that they agree: the
// return value, the accepted state of the event, and the closing flag.
TEST(CloseAfterQuit, AsksOnlyAboutUnsavedChangesAndSaysWhetherItCloses)
{
    struct Case {
        const char* name;
        bool changed;
        bool closing;
        int answer;  // -1: no question expected, 0: no, 1: yes
        bool closes;
    };
    const Case cases[] = {
        {"nothing changed", false, false, -1, true},
        {"changed, kept", true, false, 0, false},
        {"changed, quit", true, false, 1, true},
        {"closing after a save", true, true, -1, true},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so no scripted reply carries over to the next one.
        widgets::ScriptedAnswers answers;
        if (c.answer == 0) answers.no();
        if (c.answer == 1) answers.yes();
        // Qt creates the event accepted, so keeping the window open means ignoring it.
        QCloseEvent e;
        // A copy the call can write to: "changed, quit" goes in false and comes out true.
        bool closing = c.closing;
        EXPECT_EQ(ui::closeAfterQuit(&e, c.changed, closing), c.closes) << c.name;
        EXPECT_EQ(e.isAccepted(), c.closes) << c.name;
        EXPECT_EQ(closing, c.closes) << c.name;
        EXPECT_EQ(answers.count(), c.answer < 0 ? 0u : 1u) << c.name;
        if (c.answer >= 0 && answers.count() == 1) { EXPECT_EQ(answers.last().text, "Quit Y/N") << c.name; }
    }
}

}  // namespace
}  // namespace kd::test
