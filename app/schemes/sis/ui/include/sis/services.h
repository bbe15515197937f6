#pragma once
// The standing-instruction and SELF windows, registered by name in the main window's form table.

#include <string>
#include <vector>

namespace kd::schemes::sis {

void registerForms();
// The names registerForms registers (the program's wiring check reads it).
const std::vector<std::string>& sisFormNames();

}  // namespace kd::schemes::sis
