// The scroll codes a bar's track-bar slider reports as it moves: a line or page step, the thumb
// dragged (track) or dropped (position), the ends, and end-of-scroll when the slider is let go.
#pragma once

#include <cstdint>

namespace ostra::SliderScrollCode {
inline constexpr std::int32_t kLineUp = 0;
inline constexpr std::int32_t kLineDown = 1;
inline constexpr std::int32_t kPageUp = 2;
inline constexpr std::int32_t kPageDown = 3;
inline constexpr std::int32_t kThumbPosition = 4;
inline constexpr std::int32_t kThumbTrack = 5;
inline constexpr std::int32_t kTop = 6;
inline constexpr std::int32_t kBottom = 7;
inline constexpr std::int32_t kEndScroll = 8;
} // namespace ostra::SliderScrollCode
