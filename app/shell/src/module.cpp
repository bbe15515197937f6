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

unsigned& starts()
{
    static unsigned n = 0;
    return n;
}

std::set<std::string> filledSlots()
{
    std::set<std::string> out;
    for (const kit::ServiceSlotBase* s : kit::serviceSlots())
        if (s->isSet()) out.insert(s->name());
    return out;
}

// Assembles the command table from each module's contribution, in module order; answers the contributions.
std::vector<MenuContributions> assembleMenusOf(const ModuleList& modules)
{
    std::vector<MenuContributions> out;
    for (const std::unique_ptr<Module>& m : modules) {
        out.emplace_back(m->name());
        m->contributeMenus(out.back());
    }
    assembleMenuTable(out);
    return out;
}

std::vector<std::string> namesOf(const MenuContributions& c)
{
    std::vector<std::string> out;
    for (const auto& [place, block] : c.blocks())
        for (const MenuEntry& e : block) out.push_back(e.name);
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
        const std::size_t mark = kit::registrationMark();
        modules[i]->registerForms();
        out[i].forms = kit::registeredSince(mark);
    }
    const std::vector<MenuContributions> menus = assembleMenusOf(modules);
    for (std::size_t i = 0; i < modules.size(); ++i) out[i].menus = namesOf(menus[i]);
    started() = std::move(out);
    ++starts();
}

void startModuleMenus(const ModuleList& modules) { assembleMenusOf(modules); }

const std::vector<StartedModule>& startedModules() { return started(); }

unsigned moduleStarts() { return starts(); }

}  // namespace kd::shell
