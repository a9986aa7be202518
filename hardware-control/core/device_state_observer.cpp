// The process-wide observer of the devices' state.
#include <hardware-control/core/device_state_observer.h>

#include <mutex>
#include <utility>

namespace mavik {

namespace {

// Guards the pointer, not the calls made through it: notices from different threads can reach the
// observer at the same time.
std::mutex g_deviceStateMutex;
std::shared_ptr<IDeviceStateObserver> g_deviceStateObserver; // guarded by g_deviceStateMutex

// Returns a counted copy, so the lock is free again before the observer runs. The observer may
// thus replace itself during a notice without waiting on this mutex, and the copy keeps it alive
// until the call ends.
std::shared_ptr<IDeviceStateObserver> DeviceStateObserver() {
    std::lock_guard lock(g_deviceStateMutex);
    return g_deviceStateObserver;
}

} // namespace

void SetDeviceStateObserver(std::shared_ptr<IDeviceStateObserver> observer) {
    // Declared outside the inner block so that it outlives the lock guard.
    std::shared_ptr<IDeviceStateObserver> previous;
    {
        std::lock_guard lock(g_deviceStateMutex);
        previous = std::exchange(g_deviceStateObserver, std::move(observer));
    }
    // `previous` may be the last reference: it goes outside the lock.
}

// Calls the observer directly, with no queue. Without an observer the notice is dropped, and one
// set later does not receive it.
void NotifyServoMoved(std::string_view name, std::int32_t value, double position) {
    if (auto observer = DeviceStateObserver())
        observer->OnServoMoved(name, value, position);
}

void NotifyDetectorGain(std::string_view name, double gain) {
    if (auto observer = DeviceStateObserver())
        observer->OnDetectorGain(name, gain);
}

void NotifyFocusMoved(std::string_view name, double position) {
    if (auto observer = DeviceStateObserver())
        observer->OnFocusMoved(name, position);
}

void NotifyLaserLine(std::int32_t nm, bool on) {
    if (auto observer = DeviceStateObserver())
        observer->OnLaserLine(nm, on);
}

void NotifyObjectiveChanged() {
    if (auto observer = DeviceStateObserver())
        observer->OnObjectiveChanged();
}

void NotifyTreeBooted(CKyr& root) {
    if (auto observer = DeviceStateObserver())
        observer->OnTreeBooted(root);
}

void NotifyTreeShutDown() {
    if (auto observer = DeviceStateObserver())
        observer->OnTreeShutDown();
}

} // namespace mavik
