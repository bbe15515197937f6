// The program's own wiring, run on a program that nothing has wired, leaves
// every hook of the inventory set, except those of work not built yet; and
// those stay unset, so the later-work list says what is really missing.
#include "hooks_inventory.h"
#include "wiring.h"

#include <shell/forms.h>
#include <shell/module.h>
#include <kit/services.h>
#include <shell/startup.h>
#ifdef KD_WITH_MASTERS
#include <masters/view_launchers.h>
#endif

#include <gtest/gtest.h>
#include <testsupport/qtapp.h>

#include <QTemporaryDir>

#include <set>

namespace kd {
namespace {

std::set<std::string> laterNames()
{
    std::set<std::string> names;
    for (const LaterHook& l : hooksOfLaterWork()) names.insert(l.name);
    return names;
}

TEST(ProgramHooks, WiringSetsEveryHookButThoseOfLaterWork)
{
    test::ensureApp();
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());

    for (const ProgramHook& h : programHooks()) {
        h.clear();
        ASSERT_FALSE(h.isSet()) << h.name << ": the probe does not see the hook cleared";
    }

    // As the program starts: the wiring, then the start-up reads the
    // installation's settings (passwords, data messages, counters).
    WireProgram();
    LoadInstallationSettings(program.path());

    const std::set<std::string> later = laterNames();
    for (const ProgramHook& h : programHooks()) {
        if (later.count(h.name))
            EXPECT_FALSE(h.isSet()) << h.name << " is set now: take it off the later-work list";
        else
            EXPECT_TRUE(h.isSet()) << h.name << " is left unset by the program";
    }
}

// Each module that provides services is left out of the program once, on a
// program nothing has wired: the check over the modules then names every
// service that module provides, and no service another module provides.
TEST(ProgramHooks, AModuleLeftOutLeavesItsServicesMissing)
{
    test::ensureApp();
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    WireProgram();
    LoadInstallationSettings(program.path());
    ASSERT_TRUE(unsetHooks().empty());
    const std::vector<shell::StartedModule> full = shell::startedModules();
    std::set<std::string> slotNames;
    for (const kit::ServiceSlotBase* s : kit::serviceSlots()) slotNames.insert(s->name());

    int providers = 0;
    for (const shell::StartedModule& left : full) {
        if (left.services.empty()) continue;
        ++providers;
        for (const ProgramHook& h : programHooks()) h.clear();
        shell::ModuleList modules = programModules();
        std::erase_if(modules, [&](const std::unique_ptr<shell::Module>& m) { return m->name() == left.name; });
        ASSERT_EQ(modules.size() + 1, full.size()) << left.name;
        shell::startModules(modules);
        LoadInstallationSettings(program.path());
        const std::vector<std::string> missing = unsetHooks();
        const std::set<std::string> got(missing.begin(), missing.end());
        const std::set<std::string> its(left.services.begin(), left.services.end());
        for (const std::string& s : its) EXPECT_TRUE(got.count(s)) << s << " is not missed without " << left.name;
        EXPECT_TRUE(got.count(left.name + " forms")) << "the forms of " << left.name << " are not missed";
        for (const std::string& s : got)
            if (slotNames.count(s)) {
                EXPECT_TRUE(its.count(s)) << s << " is missed without " << left.name << ", whose it is not";
            }
    }
    EXPECT_GT(providers, 0) << "no module provides a service";
    WireProgram();
    LoadInstallationSettings(program.path());
    EXPECT_TRUE(unsetHooks().empty());
}

#ifdef KD_WITH_RD
// The Views menu's RD account items and the branch and locality launchers
// open the account view through the form table: the wiring registers it.
TEST(ProgramHooks, WiringRegistersTheRDAccountViewTheViewLaunchersOpen)
{
    test::ensureApp();
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    for (const ProgramHook& h : programHooks()) h.clear();
    shell::unregisterForm("frmViewRDAccount");
    ASSERT_FALSE(shell::hasForm("frmViewRDAccount"));

    WireProgram();
    LoadInstallationSettings(program.path());

    EXPECT_TRUE(shell::hasForm("frmViewRDAccount"));
    for (const char* launcher : {"modNSC_Get.ViewRDBranchWise", "modNSC_Get.ViewRDLocalityWise"})
        EXPECT_TRUE(shell::hasForm(launcher)) << launcher;
    EXPECT_TRUE(masters::cityLocalityInput()) << "the locality launcher's dialog";
}
#endif

#if defined(KD_WITH_NSCKVP) && defined(KD_WITH_MASTERS)
// The Views menus' Date Wise items call the date dialog by name, and the
// Individual and Family Wise launchers reach it through their hook.
TEST(ProgramHooks, WiringRegistersTheDateDialogAndHandsItToTheViewLaunchers)
{
    test::ensureApp();
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    for (const ProgramHook& h : programHooks()) h.clear();
    shell::unregisterForm("frmViewNKIDate");
    ASSERT_FALSE(masters::dateDialog());

    WireProgram();
    LoadInstallationSettings(program.path());

    EXPECT_TRUE(shell::hasForm("frmViewNKIDate"));
    EXPECT_TRUE(shell::hasForm("frmViewNKINomination"));
    EXPECT_TRUE(masters::dateDialog());
    EXPECT_FALSE(laterNames().count("masters::dateDialog"));
}
#endif

TEST(ProgramHooks, LaterWorkNamesHooksOfTheInventoryOnceWithTheirWork)
{
    std::set<std::string> inventory;
    for (const ProgramHook& h : programHooks()) {
        EXPECT_TRUE(inventory.insert(h.name).second) << h.name << " is listed twice";
        EXPECT_TRUE(h.isSet && h.clear) << h.name;
    }
    std::set<std::string> seen;
    for (const LaterHook& l : hooksOfLaterWork()) {
        EXPECT_TRUE(inventory.count(l.name)) << l.name << " is not a hook of the inventory";
        EXPECT_TRUE(seen.insert(l.name).second) << l.name << " is listed twice";
        EXPECT_FALSE(l.work.empty()) << l.name;
    }
}

}  // namespace
}  // namespace kd
