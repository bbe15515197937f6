#pragma once
// A package of the program as one object: it registers its forms and
// routines in the form table, contributes its entries to the command table
// (shell/menus.h) and provides the services that lower libraries wait for
// (kit/services.h). The program lists its modules in one
// place and starts them once, before the main window is made; nothing else
// joins a package to the program.

#include <kit/forms.h>
#include <shell/menus.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::shell {

class Module {
public:
    virtual ~Module() = default;
    // As the inventory names it ("SB", "masters", "report designer").
    virtual std::string name() const = 0;
    // Fills the service slots whose service it owns. Run for every module
    // before any registers its forms.
    virtual void provideServices() {}
    // Registers its forms and routines in the form table.
    virtual void registerForms() {}
    // Adds its menus and items, each block into a place the shell names.
    virtual void contributeMenus(MenuContributions&) {}
};

using ModuleList = std::vector<std::unique_ptr<Module>>;

struct StartedModule {
    std::string name;
    std::vector<std::string> forms;     // the names it registered in the form table
    std::vector<std::string> services;  // the slots it filled
    std::vector<std::string> menus;     // the control names it added to the command table
};

// Starts the modules in their order: every module's services, then every
// module's forms, then the command table from every module's menus. Every
// slot is emptied first, so starting again (a test) starts them anew.
void startModules(const ModuleList& modules);
// Only the last step: the command table from the shell's own entries and the
// modules' menus (for tests that drive windows of a few packages).
void startModuleMenus(const ModuleList& modules);
// What the last start did, module by module.
const std::vector<StartedModule>& startedModules();
// How many starts there have been.
unsigned moduleStarts();

}  // namespace kd::shell
