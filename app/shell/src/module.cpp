#include <shell/module.h>

#include <kit/services.h>

#include <algorithm>
#include <set>

namespace kd::shell {

namespace {

std::vector<StartedModule>& started()
{
    static std::vector<StartedModule> s;
    return s;
}

std::set<std::string> filledSlots()
{
    std::set<std::string> out;
    for (const kit::ServiceSlotBase* s : kit::serviceSlots())
        if (s->isSet()) out.insert(s->name());
    return out;
}

}  // namespace

void startModules(const ModuleList& modules)
{
    std::vector<StartedModule> out;
    // Each slot is the module's that fills it, so a start begins with none filled.
    for (kit::ServiceSlotBase* s : kit::serviceSlots()) s->clear();
    for (const std::unique_ptr<Module>& m : modules) {
        const std::set<std::string> before = filledSlots();
        m->provideServices();
        StartedModule s;
        s.name = m->name();
        for (const std::string& slot : filledSlots())
            if (!before.count(slot)) s.services.push_back(slot);
        out.push_back(std::move(s));
    }
    for (std::size_t i = 0; i < modules.size(); ++i) {
        const std::vector<std::string> before = kit::registeredForms();
        modules[i]->registerForms();
        for (const std::string& f : kit::registeredForms())
            if (!std::binary_search(before.begin(), before.end(), f)) out[i].forms.push_back(f);
    }
    started() = std::move(out);
}

const std::vector<StartedModule>& startedModules() { return started(); }

}  // namespace kd::shell
