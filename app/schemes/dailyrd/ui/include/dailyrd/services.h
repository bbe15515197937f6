#pragma once
// The Daily RD windows, registered by name in the main window's form table.

#include <string>
#include <vector>
#include <memory>

namespace kd::shell {
class Module;
}

namespace kd::schemes::dailyrd {

// The package as the program starts it.
std::unique_ptr<shell::Module> makeModule();

void registerForms();
// The names registerForms registers (the program's wiring check reads it).
const std::vector<std::string>& dailyRDFormNames();

}  // namespace kd::schemes::dailyrd
