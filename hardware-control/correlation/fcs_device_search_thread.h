// A correlation worker whose stop first aborts what its device is searching.
#pragma once

#include <hardware-control/core/roles/hardware_role.h>
#include <hardware-control/correlation/fcs_worker_thread.h>

#include <string>
#include <utility>

namespace mavik {

// The device is held for the thread's lifetime, so that a stop can abort its search; `Abort`
// is the device's own abort of that search.
template <class Role, void (Role::*Abort)()>
class FcsDeviceSearchThread : public CFcsWorkerThread {
public:
    FcsDeviceSearchThread(std::string name, DeviceHandle<Role> device)
        : CFcsWorkerThread(std::move(name)), m_device(std::move(device)) {}
    // Stopped here, while the override still aborts the search.
    ~FcsDeviceSearchThread() override { (void)Stop(kDestructorStopMs); }
    FcsDeviceSearchThread(const FcsDeviceSearchThread&) = delete;
    FcsDeviceSearchThread& operator=(const FcsDeviceSearchThread&) = delete;

    bool RequestStop() override {
        if (m_device) {
            ((*m_device).*Abort)();
        }
        return CFcsWorkerThread::RequestStop();
    }

private:
    DeviceHandle<Role> m_device;
};

} // namespace mavik
