#pragma once
// The TD windows, registered by name in the main window's form table.

#include <string>
#include <vector>

namespace kd::schemes::td {

void registerForms();
// The names registerForms registers (the program's wiring check reads it).
const std::vector<std::string>& tdFormNames();

}  // namespace kd::schemes::td
