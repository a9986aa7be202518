// The process-wide observer of hardware grabs.
#include <hardware-control/dsp/hardware_grab_observer.h>

#include <mutex>

namespace mavik {

namespace {
std::mutex g_mutex;
HardwareGrabObserver g_observer; // guarded by g_mutex
} // namespace

void SetHardwareGrabObserver(HardwareGrabObserver observer) {
    std::lock_guard lock(g_mutex);
    g_observer = std::move(observer);
}

void NotifyHardwareGrab(const HardwareGrabGeometry* geometry) {
    HardwareGrabObserver observer;
    {
        std::lock_guard lock(g_mutex);
        observer = g_observer;
    }
    if (observer)
        observer(geometry);
}

} // namespace mavik
