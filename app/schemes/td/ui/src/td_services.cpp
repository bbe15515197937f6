#include <td/services.h>

#include <td/interest_form.h>
#include <td/interest_view.h>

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
    // Interest drawings: the list from the menu; Menu(Tran_Idno, FD_IdNo) on a stored drawing.
    tdRegister("frmFDIntTran", [](const shell::FormCall& c) {
        auto* f = new frmFDIntTran;
        shell::addChild(f);
        if (c.method == "Menu" && c.args.size() >= 2 && !c.args[0].isNull() && !c.args[1].isNull())
            f->Menu(static_cast<std::int32_t>(c.args[0].toLong()), static_cast<std::int32_t>(c.args[1].toLong()));
    });
    tdRegister("frmVFDIntTran", [](const shell::FormCall&) { shell::addChild(newInterestView()); });
}

}  // namespace kd::schemes::td
