#include <mis/services.h>

#include <mis/account_form.h>
#include <mis/records.h>

#include <masters/account_parts.h>
#include <shell/forms.h>

#include <utility>

namespace kd::schemes::mis {

namespace {

std::vector<std::string>& misNames()
{
    static std::vector<std::string> names;
    return names;
}

[[maybe_unused]] void misRegister(const std::string& name, shell::FormLauncher launcher)
{
    shell::registerForm(name, std::move(launcher));
    for (const std::string& n : misNames())
        if (n == name) return;
    misNames().push_back(name);
}

}  // namespace

const std::vector<std::string>& misFormNames() { return misNames(); }

void registerForms()
{
    // Each window adds its line here.
    // The account: Add from File > MIS > New Account, Menu on one stored account (MIS_IdNo) from the account view.
    misRegister("frmMISAccount", masters::AccountFormLauncher<frmMISAccount, MISAccount>());
}

}  // namespace kd::schemes::mis
