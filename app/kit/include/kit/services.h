#pragma once
// Service slots: where a library waits for a service that a package above
// it provides (the holiday calendar, a scheme's closure credit, the report
// engine's windows ...). The asking library defines the service as an
// interface and one slot for it; the module that owns the service fills the
// slot when the program starts its modules. Every slot of the program is
// listed here, so a check over the modules can tell that each one a built
// library asks for is filled before an agency opens.
//
//   // in the asking library's header
//   struct HolidayCalendar { virtual ~HolidayCalendar() = default; ... };
//   kit::ServiceSlot<HolidayCalendar>& holidayCalendar();
//   // in its source
//   namespace { kit::ServiceSlot<HolidayCalendar> gCalendar{"data::holidayCalendar"}; }
//   kit::ServiceSlot<HolidayCalendar>& holidayCalendar() { return gCalendar; }

#include <memory>
#include <string>
#include <vector>

namespace kd::kit {

class ServiceSlotBase {
public:
    // `name`: as the inventory and its later-work list name the slot.
    explicit ServiceSlotBase(std::string name);
    ServiceSlotBase(const ServiceSlotBase&) = delete;
    ServiceSlotBase& operator=(const ServiceSlotBase&) = delete;

    const std::string& name() const { return name_; }
    virtual bool isSet() const = 0;
    // Back to the state of a program no module has started.
    virtual void clear() = 0;

protected:
    ~ServiceSlotBase() = default;

private:
    std::string name_;
};

// Every slot linked into the program, in name order.
std::vector<ServiceSlotBase*> serviceSlots();
// The slot of a name; nullptr when none.
ServiceSlotBase* findServiceSlot(const std::string& name);

template <class Service>
class ServiceSlot final : public ServiceSlotBase {
public:
    using ServiceSlotBase::ServiceSlotBase;

    void provide(std::shared_ptr<Service> service) { service_ = std::move(service); }
    // nullptr while no module has provided it.
    Service* get() const { return service_.get(); }
    Service* operator->() const { return service_.get(); }
    explicit operator bool() const { return static_cast<bool>(service_); }

    bool isSet() const override { return static_cast<bool>(service_); }
    void clear() override { service_.reset(); }

private:
    std::shared_ptr<Service> service_;
};

}  // namespace kd::kit
