#pragma once
// The cross-scheme windows, registered by name in the main window's form
// table.

#include <memory>
#include <string>
#include <vector>

namespace kd::shell {
class Module;
}

namespace kd::crossscheme {

// The package as the program starts it.
std::unique_ptr<shell::Module> makeModule();

void registerForms();
// The names registerForms registers (the program's wiring check reads it).
const std::vector<std::string>& crossSchemeFormNames();

}  // namespace kd::crossscheme
