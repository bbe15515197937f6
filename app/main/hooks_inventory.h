#pragma once
// Every hook of the program in one list: the places where one library waits
// for another part of the program to plug itself in. The program's wiring
// (WireProgram, then the start-up's installation settings) must leave each
// of them set, except those whose work is not built yet, which are listed
// apart with the subject of that work.
//
// Not hooks, and so not listed: replaceable steps that already do the
// program's thing by themselves and exist for tests (the answerer of the
// message component, masters::setModalRunner, the engine's printer-setup
// dialog and printer, the report options file, LibRemote's clock and sleeper,
// the pickers' beforePickerShown), and the form table's watcher (the open
// main window).

#include <functional>
#include <string>
#include <vector>

namespace kd {

struct ProgramHook {
    std::string name;
    std::function<bool()> isSet;
    std::function<void()> clear;  // back to the state of a program nothing has wired
};

// All hooks, in the order the libraries are built.
const std::vector<ProgramHook>& programHooks();

struct LaterHook {
    std::string name;  // as in programHooks()
    std::string work;  // the work that will set it
};

// The hooks that stay unset until their work is built. A hook leaves this
// list in the change that wires it.
const std::vector<LaterHook>& hooksOfLaterWork();

// The hooks of the inventory left unset that no later work accounts for:
// after the program has started its modules and read its installation's
// settings, none.
std::vector<std::string> unsetHooks();

}  // namespace kd
