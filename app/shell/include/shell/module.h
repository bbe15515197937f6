#pragma once
// A package of the program as one object: it registers its forms and
// routines in the form table and provides the services that lower
// libraries wait for (kit/services.h). The program lists its modules in one
// place and starts them once, before the main window is made; nothing else
// joins a package to the program.

#include <kit/forms.h>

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
};

using ModuleList = std::vector<std::unique_ptr<Module>>;

struct StartedModule {
    std::string name;
    std::vector<std::string> forms;     // the names it added to the form table
    std::vector<std::string> services;  // the slots it filled
};

// Starts the modules in their order: every module's services, then every
// module's forms. Every slot is emptied first, so starting again (a test)
// starts them anew.
void startModules(const ModuleList& modules);
// What the last start did, module by module.
const std::vector<StartedModule>& startedModules();

}  // namespace kd::shell
