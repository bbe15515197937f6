#pragma once
// A printout another package makes is asked for through a service slot;
// until a module fills the slot, asking says so instead of printing.

#include <kit/services.h>

#include <utility>

namespace kd::ui {

// The message box of an empty slot: "This report is not yet available."
void sayReportNotYetAvailable();

// Prints through the slot's service when one is there, else says so; true
// when it printed.
template <class Service, class... Args>
bool printOrSayNotYet(kit::ServiceSlot<Service>& slot, Args&&... args)
{
    if (!slot) {
        sayReportNotYetAvailable();
        return false;
    }
    slot->print(std::forward<Args>(args)...);
    return true;
}

}  // namespace kd::ui
