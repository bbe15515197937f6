#pragma once
// The SB windows, registered by name in the main window's form table.

#include <string>
#include <vector>

namespace kd::schemes::sb {

void registerForms();
// The names registerForms registers (the program's wiring check reads it).
const std::vector<std::string>& sbFormNames();

}  // namespace kd::schemes::sb
