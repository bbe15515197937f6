#pragma once
// For a test binary whose windows are opened from the main window's menus:
// the command table as the program assembles it, with the shell's own
// entries and those of the given modules, made once before the tests run.
//
//   const auto* const gMenus = kd::test::startModuleMenusFirst({&kd::schemes::mis::makeModule});

#include <shell/module.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

namespace kd::test {

using ModuleMaker = std::unique_ptr<shell::Module> (*)();

class ModuleMenusEnvironment final : public ::testing::Environment {
public:
    explicit ModuleMenusEnvironment(std::vector<ModuleMaker> makers) : makers_(std::move(makers)) {}
    void SetUp() override
    {
        shell::ModuleList modules;
        for (ModuleMaker make : makers_) modules.push_back(make());
        shell::startModuleMenus(modules);
    }

private:
    std::vector<ModuleMaker> makers_;
};

inline ::testing::Environment* startModuleMenusFirst(std::initializer_list<ModuleMaker> makers)
{
    return ::testing::AddGlobalTestEnvironment(new ModuleMenusEnvironment(makers));
}

}  // namespace kd::test
