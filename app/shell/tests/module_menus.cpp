// The command table the main window is built from, as the program assembles
// it: the shell's own entries and every built package's, in the program's
// order of modules.
#include "module_menus.h"

#include <packages.h>
#include <shell/module.h>

#include <gtest/gtest.h>

namespace kd::test {

void startPackageMenus() { shell::startModuleMenus(packageModules()); }

}  // namespace kd::test

namespace {

class ModuleMenus : public testing::Environment {
public:
    void SetUp() override { kd::test::startPackageMenus(); }
};

testing::Environment* const gModuleMenus = testing::AddGlobalTestEnvironment(new ModuleMenus);

}  // namespace
