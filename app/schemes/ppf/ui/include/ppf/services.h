#pragma once
// The PPF windows, registered by name in the main window's form table, and
// the engine's services the rest of the program reaches through hooks.

#include <string>
#include <vector>

namespace kd::schemes::ppf {

void registerForms();
// The names registerForms registers (the program's wiring check reads it).
const std::vector<std::string>& ppfFormNames();

// Installs what the shared rules call into this scheme: the closure's
// bring-up of the ledger to the credit date.
void installPPFEngine();

}  // namespace kd::schemes::ppf
