#pragma once
// The NSC/KVP windows, registered by name in the main window's form table.

#include <string>
#include <vector>

namespace kd::schemes::nsckvp {

void registerForms();
// The names registerForms registers (the program's wiring check reads it).
const std::vector<std::string>& nscKvpFormNames();

}  // namespace kd::schemes::nsckvp
