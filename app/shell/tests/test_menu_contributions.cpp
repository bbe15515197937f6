// A module's menu entries go where it says, among the shell's own, and a
// control name given twice stops the assembly instead of replacing an entry.
#include "module_menus.h"

#include <shell/menus.h>
#include <shell/module.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kd::test {
namespace {

// Items "parent/name" into one place.
class FixtureModule final : public shell::Module {
public:
    // Strings and items are taken by value and moved in, so a module owns its texts and does not
    // depend on the braces a test wrote them in.
    FixtureModule(std::string name, std::string place, std::vector<std::pair<std::string, std::string>> items)
        : name_(std::move(name)), place_(std::move(place)), items_(std::move(items))
    {
    }
    // The refusal messages quote this name, as in "of second" or "is first's already".
    std::string name() const override { return name_; }
    // One place holds for all of a module's items: at() is called once, and the form() calls after
    // it land there. Caption and target come from the item's name, so "mnuFixtureD" gets the
    // caption "&mnuFixtureD" and the target "frmmnuFixtureD".
    void contributeMenus(shell::MenuContributions& c) override
    {
        c.at(place_);
        for (const auto& [parent, item] : items_) c.form(parent, item, "&" + item, "frm" + item);
    }

private:
    std::string name_, place_;
    std::vector<std::pair<std::string, std::string>> items_;
};

// The list holds unique pointers, which cannot be copied out of a braced list. The tests therefore
// write plain fixtures, and each is moved to the heap here in the order given, which is the module
// order the first test checks.
shell::ModuleList modules(std::vector<FixtureModule> fixtures)
{
    shell::ModuleList out;
    for (FixtureModule& f : fixtures) out.push_back(std::make_unique<FixtureModule>(std::move(f)));
    return out;
}

// Names directly under one parent, in table order, so that a comparison checks the order as well
// as the presence. A parent without entries gives an empty list.
std::vector<std::string> children(const std::string& parent)
{
    std::vector<std::string> out;
    for (const shell::MenuEntry& e : shell::menuTable())
        if (e.parent == parent) out.push_back(e.name);
    return out;
}

class MenuContributionsTest : public ::testing::Test {
protected:
    // The menu table outlives a test, so the packages' menus are put back for whichever test runs
    // next.
    void TearDown() override { startPackageMenus(); }
};

TEST_F(MenuContributionsTest, LandInTheirPlaceInModuleOrder)
{
    // The first two modules share a place, which makes their order within it visible; the other
    // two try a different menu each.
    shell::startModuleMenus(modules({
        {"first", "Reports.designer", {{"mnuReportsNRP", "mnuFixtureA"}}},
        {"second", "Reports.designer", {{"mnuReportsNRP", "mnuFixtureB"}}},
        {"third", "File.relationship", {{"mnuFileNRP", "mnuFixtureC"}}},
        {"fourth", "Search", {{"mnuSearch", "mnuFixtureD"}}},
    }));
    // between the letters the shell keeps and its own separator, first module first
    EXPECT_EQ(children("mnuReportsNRP"),
              (std::vector<std::string>{"mnuSchmFeatures", "mnuFormWdrl", "MnuFormClosure", "mnuFormDepo",
                                        "MenuFrmACG", "MnuCommReport", "mnuBrncCommIncv", "mnuRptIntAccrued",
                                        "mnuPrDuePass", "mnuMat_Indv_Wise", "mnuPrMinorToMajor", "mnuPrThanksLetter",
                                        "mnuGenLttr", "mnuAddDry", "mnuFixtureA", "mnuFixtureB", "mnuRepoBar1",
                                        "mnuDeleteRepo"}));
    // the place at the head of File, and a place that is a whole menu
    ASSERT_FALSE(children("mnuFileNRP").empty());
    EXPECT_EQ(children("mnuFileNRP").front(), "mnuFixtureC");
    EXPECT_EQ(children("mnuSearch"), (std::vector<std::string>{"mnuFixtureD"}));
    const shell::MenuEntry* d = shell::findMenuEntry("mnuFixtureD");
    // A missing entry ends the test here, before the pointer is used.
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->target, "frmmnuFixtureD");
    // what the last start contributed is gone
    EXPECT_EQ(shell::findMenuEntry("mnuFileRD"), nullptr);
}

TEST_F(MenuContributionsTest, APlaceTheShellDoesNotNameIsRefused)
{
    try {
        shell::startModuleMenus(modules({{"stray", "Reports.nowhere", {{"mnuReportsNRP", "mnuFixtureA"}}}}));
        // Reached only when the start did not throw; without it a start that accepts the place
        // would pass unnoticed.
        FAIL() << "assembled";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()), "menu entries of stray: the menus have no place \"Reports.nowhere\"");
    }
    EXPECT_EQ(shell::findMenuEntry("mnuFixtureA"), nullptr);
}

TEST_F(MenuContributionsTest, AControlNameGivenTwiceIsCaught)
{
    // The name is what the first module contributes; the second contributes "mnuFixtureA" in both
    // cases. With "mnuFixtureA" the second module is the one refused, while "MyExit" already
    // clashes at the first.
    const struct {
        const char* what;
        const char* name;
        const char* message;
    } cases[] = {
        {"two modules", "mnuFixtureA", "menu entry \"mnuFixtureA\" of second: the name is first's already"},
        {"a module and the shell", "MyExit", "menu entry \"MyExit\" of first: the name is the shell's already"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the packages' table, whatever the case before it left.
        startPackageMenus();
        // The address is kept, not a copy, to be compared with what the same lookup gives after
        // the refused start.
        const shell::MenuEntry* before = shell::findMenuEntry("mnuSubFileRD(1)");
        try {
            shell::startModuleMenus(modules({
                {"first", "Search", {{"mnuSearch", c.name}}},
                {"second", "Reports.designer", {{"mnuReportsNRP", "mnuFixtureA"}}},
            }));
            // Unlike FAIL, this does not leave the test, so the table checks below and the next
            // case still run.
            ADD_FAILURE() << "assembled";
        } catch (const std::logic_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // the table stays as it was: neither module's entries, the packages' still there
        EXPECT_EQ(shell::findMenuEntry("mnuFixtureA"), nullptr);
        EXPECT_EQ(shell::findMenuEntry("mnuSubFileRD(1)"), before);
        const shell::MenuEntry* exit = shell::findMenuEntry("MyExit");
        ASSERT_NE(exit, nullptr);
        // The target tells whose entry it is: the module's would be "frmMyExit".
        EXPECT_EQ(exit->target, "@Exit");
    }
}

}  // namespace
}  // namespace kd::test
