#include <mis/services.h>

#include <mis/branch_transfer_view.h>
#include <mis/closure_form.h>
#include <mis/interest_view.h>
#include <mis/maturity_view.h>

#include <shell/forms.h>

#include <cstdint>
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
    // Closing: the agency's accounts from the menu; Menu(MIS_IdNo) on one account from the maturity view.
    misRegister("frmMISMat", [](const shell::FormCall& c) {
        auto* f = new frmMISMat;
        shell::addChild(f);
        if (c.method == "Menu" && !c.args.empty() && !c.args[0].isNull())
            f->Menu(static_cast<std::int32_t>(c.args[0].toLong()));
    });
    misRegister("frmVMISBrTrOut", [](const shell::FormCall&) { shell::addChild(newMISBranchTransferView()); });
    misRegister("frmVMISIntTran", [](const shell::FormCall&) { shell::addChild(newMISInterestView()); });
    misRegister("frmVMISMat", [](const shell::FormCall&) { shell::addChild(newMISMaturityView()); });
}

}  // namespace kd::schemes::mis
