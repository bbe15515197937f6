#pragma once
// Joins the parts of the program that do not know each other: the agency
// forms get the shell's agency services and register themselves, the report
// engine is bound to each agency that opens, and every library's boxes,
// help and fatal end go through the program's own message component, help
// pages and main window. hooks_inventory.h lists what must be joined.

namespace kd {

// Runs once, right after the QApplication exists and before anything else.
void WireProgram();

}  // namespace kd
