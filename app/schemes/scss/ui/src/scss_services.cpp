#include <scss/services.h>

#include <scss/rpt_selection.h>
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
    // The SCSS lists of Reports > Senior Citizen Saving Scheme: Menu with the report code (0 to 5).
    scssRegister("frmPrSCSSAcnt", [](const shell::FormCall& c) {
        const long code = !c.args.empty() && !c.args[0].isNull() ? c.args[0].toLong() : 0;
        openScssSelectionForm(static_cast<std::uint8_t>(code >= 0 && code <= ScssRptCode::IntDueList ? code : 0));
    });
}

}  // namespace kd::schemes::scss
