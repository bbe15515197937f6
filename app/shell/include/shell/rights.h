#pragma once
// The commands that need a right of the signed-in user, in one table: what
// each is (a form or routine of the registry, a command of the main window
// written "@Name", a control of a form written "form.control", or a form's
// save written "form.Save"), the
// rights group and bit it needs, and what a user without it is told.
//
// The form registry consults it before any launcher runs, the main window
// before any of its own commands, and commands that sign a user in
// themselves (Modify Agency) once that user is signed in. A form that is not
// built yet still has its entry, so it is guarded the day it registers.

#include <dao/value.h>

#include <string>
#include <utility>
#include <vector>

namespace kd::shell {

enum class GuardPoint {
    Opening,      // before the form, routine or command runs
    AfterSignIn,  // by the command itself, for the user it has just signed in
    Control,      // a control of a form, enabled only with the right
    Saving,       // a form's save ("form.Save"), refused with its message when tried
};

struct GuardedCommand {
    std::string name;
    int group;  // 1 editing, 2 viewing, 3 reports, 4 administration
    long bit;
    GuardPoint point;
    std::string refusal;  // the message of a refusal; empty for a control (it is disabled)
    bool openBeforeSignIn = false;  // held by anyone while no user has signed in yet
};

const std::vector<GuardedCommand>& guardedCommands();
// The entry of a name; nullptr when the name needs no right.
const GuardedCommand* findGuard(const std::string& name);

// True when the name needs no right or the signed-in user holds it.
bool rightHeld(const std::string& name);
// As rightHeld for the entries checked at `point`; a refusal shows its
// message (information box, "KALVO DUNET") and answers false.
bool checkRight(const std::string& name, GuardPoint point = GuardPoint::Opening);

// Whether the definitions shipped with the program (Dofrel.MDB of the
// program folder) hold a row of `table` under this key. A shipped report or
// chart keeps its key whatever a save writes into its row, so the key, not a
// flag of the row, says it is the program's.
bool shippedFileHolds(const std::string& table, const std::vector<std::pair<std::string, dao::Variant>>& key);

}  // namespace kd::shell
