#pragma once
// The MIS windows, registered by name in the main window's form table.

#include <string>
#include <vector>

namespace kd::schemes::mis {

void registerForms();
// The names registerForms registers (the program's wiring check reads it).
const std::vector<std::string>& misFormNames();

}  // namespace kd::schemes::mis
