#include <kit/forms.h>

#include <map>

namespace kd::kit {

namespace {

std::map<std::string, FormLauncher>& registry()
{
    static std::map<std::string, FormLauncher> r;
    return r;
}

std::function<void()>& listener()
{
    static std::function<void()> l;
    return l;
}

void changed()
{
    if (listener()) listener()();
}

}  // namespace

void registerForm(const std::string& name, FormLauncher launcher)
{
    registry()[name] = std::move(launcher);
    changed();
}

void unregisterForm(const std::string& name)
{
    registry().erase(name);
    changed();
}

bool hasForm(const std::string& name) { return registry().count(name) != 0; }

const FormLauncher* findForm(const std::string& name)
{
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : &it->second;
}

std::vector<std::string> registeredForms()
{
    std::vector<std::string> names;
    for (const auto& [name, launcher] : registry()) names.push_back(name);
    return names;
}

void FormGroup::add(const std::string& name, FormLauncher launcher)
{
    registerForm(name, std::move(launcher));
    for (const std::string& n : names_)
        if (n == name) return;
    names_.push_back(name);
}

void setRegistryListener(std::function<void()> l) { listener() = std::move(l); }

}  // namespace kd::kit
