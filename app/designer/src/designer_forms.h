#pragma once
// What the designer's windows use to join the program.

#include <shell/forms.h>

#include <string>

namespace kd::designer {

// Registers a form in the main window's form table and lists its name.
void registerDesignerForm(const std::string& name, shell::FormLauncher launcher);

}  // namespace kd::designer
