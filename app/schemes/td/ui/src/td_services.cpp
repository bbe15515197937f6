#include <td/services.h>

#include <td/account_view.h>
#include <td/commission_view.h>
#include <td/incentive_view.h>

#include <shell/forms.h>

#include <utility>

namespace kd::schemes::td {

namespace {

std::vector<std::string>& tdNames()
{
    static std::vector<std::string> names;
    return names;
}

[[maybe_unused]] void tdRegister(const std::string& name, shell::FormLauncher launcher)
{
    shell::registerForm(name, std::move(launcher));
    for (const std::string& n : tdNames())
        if (n == name) return;
    tdNames().push_back(name);
}

}  // namespace

const std::vector<std::string>& tdFormNames() { return tdNames(); }

void registerForms()
{
    // Each window adds its line here.
    // The account view: Menu (individual flag, individual or family, date
    // flag, from, upto, view type); Zoom opens frmFDAccount by Menu(FD_IdNo).
    tdRegister("frmViewFDAccount", openAccountViewCall);
    tdRegister("frmVFDComm", [](const shell::FormCall&) { showFdCommissionView(); });
    tdRegister("frmVFDInsentive", [](const shell::FormCall&) { showFdIncentiveView(); });
}

}  // namespace kd::schemes::td
