#pragma once
// What the designer's windows use to join the program.

#include <shell/forms.h>

#include <cstdint>
#include <string>

namespace kd::designer {

// Registers a form in the main window's form table and lists its name.
void registerDesignerForm(const std::string& name, shell::FormLauncher launcher);

}  // namespace kd::designer

namespace quillon {
class clsRptMain;
}

namespace kd::designer {

// Whether the signed-in user may save the definition: one the user made
// (or one not stored yet) always, one shipped with the program only with the
// right the guard names (`form.Save` of the rights table). A refusal is said.
bool maySaveDefinition(quillon::clsRptMain& main, std::int16_t nRptID, std::int32_t nRptSubID,
                       std::int16_t nRptUserId, const std::string& guard);

}  // namespace kd::designer
