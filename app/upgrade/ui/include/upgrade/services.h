#pragma once
// The upgrade package: the service that checks the common file at start and an agency's files at its opening, and the windows it shows.

#include <memory>
#include <string>
#include <vector>

namespace kd::shell {
class Module;
}

namespace kd::upgrade {

// The package as the program starts it.
std::unique_ptr<shell::Module> makeModule();

void registerForms();
// The names registerForms registers (the program's wiring check reads it).
const std::vector<std::string>& upgradeFormNames();

}  // namespace kd::upgrade
