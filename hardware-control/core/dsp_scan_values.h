// The scan set-up values the signal processor takes: the 26 scan parameters and the eight
// values of the scan rotation.
#pragma once

#include <array>
#include <cstdint>

namespace mavik {

inline constexpr std::int32_t kDspScanParameterCount = 26;

// The 26 scan set-up parameters in the scan controller's order (p1 is index 0). Parameters 7,
// 14 and 19 are floats, the others integers.
using DspScanParameters = std::array<double, kDspScanParameterCount>;

// The eight values of the scan rotation, the angle in degrees.
struct DspScanRotation {
    double angleDegrees = 0.0;
    std::int32_t bandY = 0;
    std::int32_t bandX = 0;
    std::int32_t lineAmplitude = 0;
    std::int32_t frameAmplitude = 0;
    std::int32_t bleachY = 0;
    std::int32_t bleachX = 0;
    std::int32_t bleachAmplitude = 0;
    bool operator==(const DspScanRotation&) const = default;
};

} // namespace mavik
