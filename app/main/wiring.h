#pragma once
// Joins the parts of the program that do not know each other: the program
// lists its packages as modules (shell/module.h) and starts them; each
// registers its forms and provides the services the libraries below it
// wait for (the report engine bound to each agency that opens, every
// library's boxes, help and fatal end through the program's own message
// component, help pages and main window). hooks_inventory.h lists what must
// be joined.

#include <shell/module.h>

namespace kd {

// The program's packages, each one module, in the order they start.
shell::ModuleList programModules();

// Runs once, right after the QApplication exists and before anything else.
void WireProgram();

}  // namespace kd
