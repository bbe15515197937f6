/*
 * Keeps the launchers in a map by name and, beside it, a log of names that only grows. Registering
 * writes the map, then the log, and tells the watcher last, so a watcher that looks the name up
 * finds it. Unregistering leaves the log as it is, so a mark, being a length of that log, stays
 * good.
 */
#include <kit/forms.h>

#include <algorithm>
#include <map>

namespace kd::kit {

namespace {

// Built on first call, so a form registered while another source file's globals are initialised
// finds it ready.
std::map<std::string, FormLauncher>& registry()
{
    static std::map<std::string, FormLauncher> r;
    return r;
}

FormTableWatcher* gWatcher = nullptr;

std::vector<std::string>& registrations()
{
    static std::vector<std::string> r;
    return r;
}

void changed()
{
    if (gWatcher) gWatcher->formTableChanged();
}

}  // namespace

void registerForm(const std::string& name, FormLauncher launcher)
{
    registry()[name] = std::move(launcher);
    registrations().push_back(name);
    changed();
}

void unregisterForm(const std::string& name)
{
    registry().erase(name);
    changed();
}

bool hasForm(const std::string& name) { return registry().count(name) != 0; }

// The pointer leads into the map itself: other names may come and go, but it dangles once its own
// name is unregistered.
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
    // A name added again has its launcher replaced above but is noted once.
    for (const std::string& n : names_)
        if (n == name) return;
    names_.push_back(name);
}

std::size_t registrationMark() { return registrations().size(); }

std::vector<std::string> registeredSince(std::size_t mark)
{
    std::vector<std::string> out;
    for (std::size_t i = mark; i < registrations().size(); ++i)
        if (std::find(out.begin(), out.end(), registrations()[i]) == out.end()) out.push_back(registrations()[i]);
    return out;
}

void setFormTableWatcher(FormTableWatcher* watcher) { gWatcher = watcher; }

FormTableWatcher* formTableWatcher() { return gWatcher; }

}  // namespace kd::kit
