#include <mis/services.h>

#include <mis/branch_transfer_form.h>
#include <mis/pass_form.h>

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
    // File > MIS > Pass Account.
    misRegister("frmMISPassAccount", [](const shell::FormCall&) { shell::addChild(new frmMISPassAccount); });
    // Branch transfer: the Normal accounts from the menu; Menu(MIS_IdNo) from the transfer view.
    misRegister("frmMISBrTrOut", [](const shell::FormCall& c) {
        auto* f = new frmMISBrTrOut;
        shell::addChild(f);
        if (c.method == "Menu" && !c.args.empty() && !c.args[0].isNull())
            f->Menu(static_cast<std::int32_t>(c.args[0].toLong()));
    });
}

}  // namespace kd::schemes::mis
