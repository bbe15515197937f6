#include <td/services.h>

#include <td/branch_transfer_form.h>
#include <td/branch_transfer_view.h>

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
    // Branch transfer: the Normal accounts from the menu; Menu(FD_IdNo) from the transfer view.
    tdRegister("frmFDBranchTransfer", [](const shell::FormCall& c) {
        auto* f = new frmFDBranchTransfer;
        shell::addChild(f);
        if (c.method == "Menu" && !c.args.empty() && !c.args[0].isNull()) f->Menu(static_cast<std::int32_t>(c.args[0].toLong()));
    });
    tdRegister("frmVFDBrTrOut", [](const shell::FormCall&) { shell::addChild(newTDBranchTransferView()); });
}

}  // namespace kd::schemes::td
