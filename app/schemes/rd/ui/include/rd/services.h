#pragma once
// The RD windows, registered by name in the main window's form table.

#include <rd/agency_rules.h>

#include <string>
#include <vector>
#include <memory>

namespace kd::shell {
class Module;
}

namespace kd::schemes::rd {

// The package as the program starts it.
std::unique_ptr<shell::Module> makeModule();

void registerForms();
// The names registerForms registers (the program's wiring check reads it).
const std::vector<std::string>& rdFormNames();

// The open agency's settings as the shell holds them now, for the postings.
RDAgencyRules currentRDAgencyRules();

}  // namespace kd::schemes::rd
