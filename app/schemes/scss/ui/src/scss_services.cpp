#include <scss/services.h>

#include <scss/branch_transfer_form.h>
#include <scss/closure_form.h>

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
    // Closing: the agency's accounts from the menu; Menu(SCSS_IdNo) on one account from the matured view.
    scssRegister("frmSCSSMaturity", masters::AccountWindowLauncher<frmSCSSMaturity>());
    // Branch transfer: the accounts from the menu; Menu(SCSS_IdNo) from the transfer view.
    scssRegister("frmSCSSBrnhTransfer", masters::AccountWindowLauncher<frmSCSSBrnhTransfer>());
}

}  // namespace kd::schemes::scss
