#pragma once
// The MIS windows, registered by name in the main window's form table.

#include <string>
#include <vector>
#include <memory>

namespace kd::shell {
class Module;
}

namespace kd::schemes::mis {

// The package as the program starts it.
std::unique_ptr<shell::Module> makeModule();

void registerForms();
// The names registerForms registers (the program's wiring check reads it).
const std::vector<std::string>& misFormNames();

}  // namespace kd::schemes::mis
