#include <scss/services.h>

#include <scss/schedule_form.h>

#include <shell/forms.h>

#include <cstdint>
#include <utility>

namespace kd::schemes::scss {

namespace {

std::vector<std::string>& scssNames()
{
    static std::vector<std::string> names;
    return names;
}

[[maybe_unused]] void scssRegister(const std::string& name, shell::FormLauncher launcher)
{
    shell::registerForm(name, std::move(launcher));
    for (const std::string& n : scssNames())
        if (n == name) return;
    scssNames().push_back(name);
}

}  // namespace

const std::vector<std::string>& scssFormNames() { return scssNames(); }

void registerForms()
{
    // Each window adds its line here.
    // File > SCSS > "Interest Withdrawal With Aslass": the interest schedule (one window, the menu's Shared call).
    scssRegister("frmPrSCSSWithAslass", [](const shell::FormCall&) { shell::addChild(new frmPrSCSSWithAslass); });
}

}  // namespace kd::schemes::scss
