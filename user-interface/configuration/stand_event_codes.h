// The hardware's event codes that the stand descriptions show, and the sub-code that stands for
// any.
#pragma once

#include <cstdint>

namespace kyr710::stand_events {

inline constexpr std::int32_t kFilterSets = 1;
inline constexpr std::int32_t kObjectives = 2;
inline constexpr std::int32_t kServos = 3;
inline constexpr std::int32_t kShutters = 4;
inline constexpr std::int32_t kLamps = 9;
inline constexpr std::int32_t kAny = -1;

} // namespace kyr710::stand_events
