#pragma once
// The upkeep package: the rewriting and conversion windows, registered by name in the main window's form table, and the services it gives the other packages.

#include <memory>
#include <string>
#include <vector>

namespace kd::shell {
class Module;
}

namespace kd::upkeep {

// The package as the program starts it.
std::unique_ptr<shell::Module> makeModule();

void registerForms();
// The names registerForms registers (the program's wiring check reads it).
const std::vector<std::string>& upkeepFormNames();

}  // namespace kd::upkeep
