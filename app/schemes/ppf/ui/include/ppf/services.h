#pragma once
// The PPF windows, registered by name in the main window's form table, and
// the engine's services the rest of the program reaches through hooks.

#include <string>
#include <vector>
#include <memory>

namespace kd::shell {
class Module;
}

namespace kd::schemes::ppf {

// The package as the program starts it.
std::unique_ptr<shell::Module> makeModule();

void registerForms();
// The names registerForms registers (the program's wiring check reads it).
const std::vector<std::string>& ppfFormNames();

// Installs what the shared rules call into this scheme: the closure's
// bring-up of the ledger to the credit date.
void installPPFEngine();

}  // namespace kd::schemes::ppf
