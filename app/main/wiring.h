#pragma once
// Joins the parts of the program that do not know each other: the agency
// forms get the shell's agency services and register themselves, and the
// report engine is bound to each agency that opens.

namespace kd {

void WireProgram();

}  // namespace kd
