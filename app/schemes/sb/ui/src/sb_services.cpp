#include <sb/services.h>

#include <sb/account_form.h>

#include <masters/account_parts.h>
#include <schemes/sb_records.h>

#include <shell/forms.h>

#include <cstdint>
#include <utility>

namespace kd::schemes::sb {

namespace {

std::vector<std::string>& sbNames()
{
    static std::vector<std::string> names;
    return names;
}

[[maybe_unused]] void sbRegister(const std::string& name, shell::FormLauncher launcher)
{
    shell::registerForm(name, std::move(launcher));
    for (const std::string& n : sbNames())
        if (n == name) return;
    sbNames().push_back(name);
}

}  // namespace

const std::vector<std::string>& sbFormNames() { return sbNames(); }

void registerForms()
{
    // Each window adds its line here.
    sbRegister("frmSBAcnt", masters::AccountFormLauncher<frmSBAcnt, SBAccount>());
}

}  // namespace kd::schemes::sb
