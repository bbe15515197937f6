#pragma once
// The SCSS windows, registered by name in the main window's form table.

#include <string>
#include <vector>

namespace kd::schemes::scss {

void registerForms();
// The names registerForms registers (the program's wiring check reads it).
const std::vector<std::string>& scssFormNames();

}  // namespace kd::schemes::scss
