#include <td/services.h>

#include <td/prematurity_form.h>
#include <td/withdrawals_view.h>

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
    // Closing: the running accounts from the menu; Menu(FD_IdNo) on one account.
    tdRegister("frmFDPrematurity", [](const shell::FormCall& c) {
        auto* f = new frmFDPrematurity;
        shell::addChild(f);
        if (c.method == "Menu" && !c.args.empty() && !c.args[0].isNull())
            f->Menu(static_cast<std::int32_t>(c.args[0].toLong()));
    });
    tdRegister("frmVFDMat", [](const shell::FormCall&) { shell::addChild(newTDWithdrawalsView()); });
}

}  // namespace kd::schemes::td
