#include <mis/services.h>

#include <mis/schedule_form.h>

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
    // File > MIS > "Intt. withdrawal with Aslass": the interest schedule (one window, the menu's Shared call).
    misRegister("frmPrMISDetail", [](const shell::FormCall&) { shell::addChild(new frmPrMISDetail); });
}

}  // namespace kd::schemes::mis
