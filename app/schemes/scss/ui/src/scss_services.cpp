#include <scss/services.h>

#include <scss/account_form.h>
#include <scss/records.h>

#include <masters/account_parts.h>

#include <shell/forms.h>

#include <cstdint>
#include <utility>

namespace kd::schemes::scss {

namespace {

std::vector<std::string>& scssNames()
{
    static std::vector<std::string> names;
    return names;
}

[[maybe_unused]] void scssRegister(const std::string& name, shell::FormLauncher launcher)
{
    shell::registerForm(name, std::move(launcher));
    for (const std::string& n : scssNames())
        if (n == name) return;
    scssNames().push_back(name);
}

}  // namespace

const std::vector<std::string>& scssFormNames() { return scssNames(); }

void registerForms()
{
    // Each window adds its line here.
    // File > SCSS > New Account opens Add; the account view's Zoom calls Menu(SCSS_IdNo).
    scssRegister("frmSCSSAccount", masters::AccountFormLauncher<frmSCSSAccount, SCSSAccount>());
}

}  // namespace kd::schemes::scss
