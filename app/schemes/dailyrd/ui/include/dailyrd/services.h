#pragma once
// The Daily RD windows, registered by name in the main window's form table.

#include <string>
#include <vector>

namespace kd::dailyrd {

void registerForms();
// The names registerForms registers (the program's wiring check reads it).
const std::vector<std::string>& dailyRDFormNames();

}  // namespace kd::dailyrd
