/*
 * Each slot's constructor puts its address on one shared list that the lookups read; no address is
 * taken off, so a slot must outlive every use of the list.
 */
#include <kit/services.h>

#include <algorithm>

namespace kd::kit {

namespace {

std::vector<ServiceSlotBase*>& slots()
{
    static std::vector<ServiceSlotBase*> s;
    return s;
}

}  // namespace

ServiceSlotBase::ServiceSlotBase(std::string name) : name_(std::move(name)) { slots().push_back(this); }

std::vector<ServiceSlotBase*> serviceSlots()
{
    std::vector<ServiceSlotBase*> out = slots();
    // Sorts a copy, since construction order across source files is not fixed.
    std::sort(out.begin(), out.end(), [](const ServiceSlotBase* a, const ServiceSlotBase* b) { return a->name() < b->name(); });
    return out;
}

ServiceSlotBase* findServiceSlot(const std::string& name)
{
    for (ServiceSlotBase* s : slots())
        if (s->name() == name) return s;
    return nullptr;
}

}  // namespace kd::kit
