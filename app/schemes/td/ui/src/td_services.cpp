#include <td/services.h>

#include <td/branch_transfer_form.h>
#include <td/branch_transfer_view.h>
#include <td/pass_form.h>
#include <td/rpt_selection.h>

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
    tdRegister("frmFDPassAccount", [](const shell::FormCall&) { shell::addChild(new frmFDPassAccount); });
    tdRegister("frmVFDBrTrOut", [](const shell::FormCall&) { shell::addChild(newTDBranchTransferView()); });
    // The TD lists of Reports > FD (TD): Menu with the report code (0 to 5).
    tdRegister("frmPrFDAcnt", [](const shell::FormCall& c) {
        const long code = !c.args.empty() && !c.args[0].isNull() ? c.args[0].toLong() : 0;
        openFdSelectionForm(static_cast<std::uint8_t>(code >= 0 && code <= FdRptCode::IntDueList ? code : 0));
    });
}

}  // namespace kd::schemes::td
