// The settings that two maintenance forms edit on the hardware program's scan controller, which
// they reach by member name from the hardware tree (ShellState::hardwareObjects, its member
// "pScanController"): the targets of the automatic brightness-and-contrast run per data channel
// and its only-high-voltage flag, and the four calibration values of the scanners' position
// read-back. The hardware program keeps them and stores them across its starts; the forms hold
// nothing. Calls throw platform::DispatchException (a run-time error); the forms end silently
// on it.
#pragma once

#include <user-interface/shell/shell_state.h>

#include <platform/automation/member_info.h>

#include <cstdint>
#include <span>
#include <vector>

namespace kyr710 {

// What both forms show instead of their title when there is no scan controller to edit (no
// scanning head, or the hardware program is gone).
inline constexpr const char* kNoScanController = "Scan controller not available";

// The scan controller of the hardware tree; null when there is none or it cannot be reached.
Object ScanControllerOf(const Object& hardwareObjects);

// ---- the automatic brightness-and-contrast run ----

// The channel code of a chosen channel radio: 1 to 4 for "1." to "4." (radios 0 to 3), 10 for
// "All" (radio 4), 1 when no radio is chosen (-1).
std::int32_t AutoBcChannelCode(int radio);
// The data channels that a channel code stands for, in the order they are written.
std::vector<std::int32_t> AutoBcChannels(std::int32_t code);
inline constexpr std::int32_t kAllChannels = 10;

class AutoBcSettings {
public:
    explicit AutoBcSettings(Object scanController) : m_scanController(std::move(scanController)) {}
    bool Available() const { return static_cast<bool>(m_scanController); }

    // Percent of the data depth's full scale, and percent of the gain found; channel 1 to 4.
    double Threshold(std::int32_t channel) const;
    double Gain(std::int32_t channel) const;
    bool OnlyHighVoltage() const;
    // Each channel of the code in turn.
    void SetThreshold(double percent, std::int32_t code) const;
    void SetGain(double percent, std::int32_t code) const;
    void SetOnlyHighVoltage(bool on) const;

private:
    Object m_scanController;
};

// ---- the position read-back of the scanners ----

// One slider of the calibration form: its control, its caption, the members it reads and
// writes, and its range and steps.
struct ReadBackSlider {
    const char* name;
    const char* caption;
    const platform::MemberInfo* getter;
    const platform::MemberInfo* setter;
    double min;
    double max;
    double smallStep;
    double resolution;
    double largeStep;
};
// Amplitude X and Y, then offset X and Y.
std::span<const ReadBackSlider> ReadBackSliders();

double ReadBackValue(const Object& scanController, const ReadBackSlider& slider);
void SetReadBackValue(const Object& scanController, const ReadBackSlider& slider, double value);

} // namespace kyr710
