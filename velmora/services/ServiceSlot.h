#pragma once

namespace vl {

// The place of one injectable, process-wide service: what is installed, or
// a fallback that the owner of the slot supplies.
template <class Service>
struct ServiceSlot {
    Service* installed = nullptr;

    Service& get(Service& fallback) const { return installed ? *installed : fallback; }
};

// Installs a service for its own lifetime, then puts back what was there.
template <class Service>
class InstalledWhileAlive {
public:
    InstalledWhileAlive(ServiceSlot<Service>& slot, Service* service)
        : slot_(slot), service_(service), previous_(slot.installed) {
        slot.installed = service;
    }
    ~InstalledWhileAlive() {
        if (slot_.installed == service_) slot_.installed = previous_;
    }
    InstalledWhileAlive(const InstalledWhileAlive&) = delete;
    InstalledWhileAlive& operator=(const InstalledWhileAlive&) = delete;

private:
    ServiceSlot<Service>& slot_;
    Service* service_;
    Service* previous_;
};

} // namespace vl
