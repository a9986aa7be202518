// The instrument state the scan and system information window shows and its poller reads: the
// stage and focus positions, written by the user-interface thread from hardware events and read
// by the poller, the stand's mode, and the flags the two threads exchange.
#pragma once

#include <data-server/recording/status_figures.h>

#include <atomic>
#include <cstdint>
#include <string_view>

namespace platform {
class Variant;
}

namespace ostra {

class CStatusHardwareState {
public:
    // A hardware property changed: "Focus" 1 is Z, "Stage" 1 and 2 are X and Y; property 1 of a
    // slider that changes the light path asks for the mode to be read again. Names compare
    // without case; a value that is no number is ignored.
    void OnHardwarePropertyChanged(std::string_view object, std::int32_t property,
                                   const platform::Variant& value);

    enum class Axis { X, Y, Z };
    // A position read from the hardware.
    void OnPosition(Axis axis, double micrometres);

    double X() const { return m_x.load(); }
    double Y() const { return m_y.load(); }
    double Z() const { return m_z.load(); }

    // Stores the mode read from the stand; the mode field is to be drawn exactly when it changed
    // (a full repaint asks for it again).
    void SetMode(MicroscopeMode mode);
    MicroscopeMode Mode() const { return static_cast<MicroscopeMode>(m_mode.load()); }

    // Each returns whether its flag was set, and clears it.
    bool TakeReReadMode() { return m_reReadMode.exchange(false); }
    bool TakeModeChanged() { return m_modeChanged.exchange(false); }
    bool TakeRepaintAll() { return m_repaintAll.exchange(false); }
    void RequestRepaintAll() { m_repaintAll = true; }
    void RequestModeField() { m_modeChanged = true; }

private:
    std::atomic<double> m_x{0.0};
    std::atomic<double> m_y{0.0};
    std::atomic<double> m_z{0.0};
    std::atomic<std::int32_t> m_mode{static_cast<std::int32_t>(MicroscopeMode::None)};
    std::atomic<bool> m_repaintAll{true};
    std::atomic<bool> m_modeChanged{true};
    std::atomic<bool> m_reReadMode{false};
};

} // namespace ostra
