// What an image-operation kernel returns, and where it tells its job how far it got.
#pragma once

#include <cstdint>

namespace ostra {

namespace KernelResult {
inline constexpr std::int32_t kDone = 1;
inline constexpr std::int32_t kFailed = 0;   // already reported
inline constexpr std::int32_t kStopped = -1; // on request; the lines written so far stay
inline constexpr std::int32_t kInvalid = -2; // reported with the operation's message
} // namespace KernelResult

// The job's progress counters that hold the kernel's current indices.
namespace KernelCounter {
inline constexpr int kStack = 0;
inline constexpr int kPlane = 1;
inline constexpr int kLine = 2;
inline constexpr int kChannel = 3;
} // namespace KernelCounter

} // namespace ostra
