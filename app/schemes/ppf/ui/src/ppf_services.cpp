#include <ppf/services.h>

#include <ppf/engine.h>

#include <kd/data/rules_post_close.h>

#include <shell/forms.h>

#include <utility>

namespace kd::schemes::ppf {

namespace {

std::vector<std::string>& ppfNames()
{
    static std::vector<std::string> names;
    return names;
}

[[maybe_unused]] void ppfRegister(const std::string& name, shell::FormLauncher launcher)
{
    shell::registerForm(name, std::move(launcher));
    for (const std::string& n : ppfNames())
        if (n == name) return;
    ppfNames().push_back(name);
}

}  // namespace

const std::vector<std::string>& ppfFormNames() { return ppfNames(); }

void registerForms()
{
    // One line per window, in menu order.
}

void installPPFEngine()
{
    data::rules::setPPFCloseCredit(
        [](std::int32_t ppfId, dao::Date creditDate, dao::Database& db) { PPFCloseCredit(ppfId, creditDate, db); });
}

}  // namespace kd::schemes::ppf
