#pragma once
// The program's packages, one module each, in the order they start: the
// one list of them (the program starts its own two modules before these;
// tests that need the menus or forms of every package start these).

#include <shell/module.h>

namespace kd {

shell::ModuleList packageModules();

}  // namespace kd
