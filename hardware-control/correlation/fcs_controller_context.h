// What the parts of the correlation controller share: the services, the controller's lock, the
// operation flags, the error report, the scaled waits, the device lookups, and the lease that
// keeps the parts alive for a worker thread that has not ended.
#pragma once

#include <hardware-control/core/device_directory.h>
#include <hardware-control/core/roles/correlation_processor_role.h>
#include <hardware-control/core/roles/focus_role.h>
#include <hardware-control/core/roles/stage_role.h>
#include <hardware-control/correlation/fcs_configuration.h>
#include <hardware-control/correlation/fcs_controller_services.h>
#include <hardware-control/correlation/fcs_operation_flags.h>

#include <platform/sync/critical_section.h>
#include <platform/sync/worker_thread.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace mavik {

class CKyrObject;

// Invariants:
//   1. The reporter is the controller while it lives and null once it is going; a report from
//      a worker that outlived the controller is dropped, never sent to a freed object.
//   2. A lease holds the parts by counted reference until the thread that works with it lets
//      go of it, so that a thread that did not end within its stop time still finds everything
//      it uses.
//
// Threads: every member from any thread. The reporter is guarded by m_reporterMutex; the lock
// guards the state the parts name as guarded by the controller's lock.
class FcsControllerContext {
public:
    FcsControllerContext(FcsControllerServices services, CKyrObject& reporter);
    FcsControllerContext(const FcsControllerContext&) = delete;
    FcsControllerContext& operator=(const FcsControllerContext&) = delete;

    const FcsControllerServices& Services() const { return m_services; }
    IDeviceDirectory& Devices() const { return *m_services.devices; }
    // The controller's lock (re-entrant). Never held while waiting for the grab, a worker or
    // hardware.
    platform::CriticalSection& Lock() { return m_lock; }
    FcsOperationFlags& Flags() { return m_flags; }

    // Through the controller's error report: logged on the user-interface thread, posted from
    // any other.
    void ReportError(std::string_view text);
    // "%"-formatted.
    void ReportErrorF(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Called by the controller as it goes: later reports are dropped.
    void DetachReporter();

    // A fixed wait of the controller in ms, multiplied by the services' wait scale (at least 1
    // ms for a wait above 0).
    std::int64_t Scaled(std::int64_t ms) const;
    void SleepMs(std::int64_t ms) const;

    // The devices: "Dsp1", item 0 of the stage and focus families, and an item by name (a name
    // shorter than two characters finds nothing).
    DeviceHandle<ICorrelationProcessorRole> Dsp();
    DeviceHandle<IStageRole> Stage();
    DeviceHandle<IFocusRole> Focus();
    template <class Role>
    DeviceHandle<Role> Named(BootSlot family, const std::string& name) {
        return IsDeviceName(name) ? m_services.devices->Find<Role>(family, name) : nullptr;
    }

    // The block of parts a lease keeps alive; set once, right after it is made.
    void SetOwner(std::weak_ptr<void> owner) { m_owner = std::move(owner); }
    // A counted reference to the parts, for a thread that works on them.
    std::shared_ptr<void> Lease() const { return m_owner.lock(); }

private:
    const FcsControllerServices m_services;
    platform::CriticalSection m_lock;
    FcsOperationFlags m_flags;
    std::weak_ptr<void> m_owner;

    std::mutex m_reporterMutex;
    CKyrObject* m_reporter; // guarded by m_reporterMutex
};

} // namespace mavik
