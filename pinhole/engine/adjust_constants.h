// What several steps of the adjustment share: the servo's range and open position, the
// detector's saturation, the limits of a focus search and the report of a cancelled adjustment.
#pragma once

#include <pinhole/engine/adjust_engine.h>

#include <cstdint>

namespace pinhole {

inline constexpr std::int32_t kLowestServo = 1;
inline constexpr std::int32_t kHighestServo = 250;
inline constexpr std::int32_t kOpen = 250;
inline constexpr std::int32_t kMiddlePosition = static_cast<std::int32_t>(LinePosition::Middle);
// A line maximum between these servo positions is taken for the pinhole's centre.
inline constexpr std::int32_t kPlausibleLow = 62, kPlausibleHigh = 187;
inline constexpr std::int32_t kSaturated = 255;
// Intensities closer to 0 than this count as none.
inline constexpr double kZeroBand = 0.0001;

inline constexpr std::int32_t kFocusSpacing = 30;
inline constexpr double kFocusLimit = 200.0;
inline constexpr double kDefocusLimit = 100.0;
inline constexpr const char* kUnreliableFocusText =
    "Unreliable focus value :\n\nplease check your focus position\n(On mirror surface ?)";

inline constexpr std::int16_t kCancelledStatus = 3;
inline constexpr const char* kCancelledTitle = "Pinhole adjustment by user or hardware cancelled";

} // namespace pinhole
