#pragma once
// Process-wide values the shared pickers exchange with the forms they open.

#include <cstdint>
#include <string>

namespace kd::ui {

// Code of the master record a master or code-list form has just saved or
// chosen; 1 at rest (1 also stands for "a new record").
extern std::int32_t glNewMastCode;
// The code list that the code-list editor edits; 1 at rest.
extern std::uint8_t gnHelpType;
// Description of the code-list entry the editor saved last.
extern std::string gsHelpDesc;
// Set by a dialog when the user confirmed it (agency selection, menus).
extern bool gbDialogOk;
// An individual or an appointment was deleted since the open view was left.
extern bool gbRecordDeleted;
// The caller-view context a master form copies when it loads.
extern std::int16_t gnCallerViewKey1;
extern std::int16_t gnCallerViewKey2;
extern std::int16_t gnCallerViewFlag;

}  // namespace kd::ui
