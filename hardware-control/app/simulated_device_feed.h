// What the simulated instrument's light source learns of the devices: a whole read of a booted
// root (on the user-interface thread, after each boot and each change of objective) finds which
// servos move each pinhole, how its size servo makes the diameter, the detector behind it, the
// focus drive, one Airy unit at each laser line the adjustment may use, which lines are on, and
// the light parameters of the configuration database. From then on the devices' notices
// (device_state_observer.h) change the pinholes' light state at once, on the thread of the change
// and under the light source's lock, so a line made after a move was seen to end shows the move.
//
// Threads: ReadAll on the user-interface thread; the notices on any thread. m_mutex guards the
// wiring and is taken before the light source's lock, never while a device is called.
#pragma once

#include <hardware-control/core/device_state_observer.h>

#include <memory>
#include <mutex>

namespace mavik {

class SimulatedLightSource;

class CSimulatedDeviceFeed : public IDeviceStateObserver,
                             public std::enable_shared_from_this<CSimulatedDeviceFeed> {
public:
    explicit CSimulatedDeviceFeed(std::shared_ptr<SimulatedLightSource> source);
    ~CSimulatedDeviceFeed() override;
    CSimulatedDeviceFeed(const CSimulatedDeviceFeed&) = delete;
    CSimulatedDeviceFeed& operator=(const CSimulatedDeviceFeed&) = delete;

    // Reads the devices of `root` whole and keeps what the notices need.
    void ReadAll(CKyr& root);

    void OnServoMoved(std::string_view name, std::int32_t value, double position) override;
    void OnDetectorGain(std::string_view name, double gain) override;
    void OnFocusMoved(std::string_view name, double position) override;
    void OnLaserLine(std::int32_t nm, bool on) override;
    // Posts a whole read of the current root to the user-interface thread.
    void OnObjectiveChanged() override;
    // A root booted on the instrument (not offline) is read whole.
    void OnTreeBooted(CKyr& root) override;
    // The wiring goes with the devices.
    void OnTreeShutDown() override;

private:
    struct Wiring;
    // Every pinhole's laser and Airy unit from the lines now on; m_mutex held.
    void applyLines(const Wiring& wiring);

    std::shared_ptr<SimulatedLightSource> m_source;
    std::mutex m_mutex;
    std::unique_ptr<Wiring> m_wiring; // guarded by m_mutex; null before a whole read
};

} // namespace mavik
