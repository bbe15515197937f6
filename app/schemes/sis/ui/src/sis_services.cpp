#include <sis/services.h>

#include <shell/forms.h>

#include <utility>

namespace kd::schemes::sis {

namespace {

std::vector<std::string>& sisNames()
{
    static std::vector<std::string> names;
    return names;
}

[[maybe_unused]] void sisRegister(const std::string& name, shell::FormLauncher launcher)
{
    shell::registerForm(name, std::move(launcher));
    for (const std::string& n : sisNames())
        if (n == name) return;
    sisNames().push_back(name);
}

}  // namespace

const std::vector<std::string>& sisFormNames() { return sisNames(); }

void registerForms()
{
    // Each window adds its line here.
}

}  // namespace kd::schemes::sis
