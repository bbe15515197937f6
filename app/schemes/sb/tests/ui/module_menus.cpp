// The command table these windows are opened from, as the program assembles
// it: the shell's own entries and the SB module's.
#include <sb/services.h>
#include <shell/module.h>

#include <gtest/gtest.h>

namespace {

class ModuleMenus : public testing::Environment {
public:
    void SetUp() override
    {
        kd::shell::ModuleList modules;
        modules.push_back(kd::schemes::sb::makeModule());
        kd::shell::startModuleMenus(modules);
    }
};

testing::Environment* const gModuleMenus = testing::AddGlobalTestEnvironment(new ModuleMenus);

}  // namespace
