// The channels whose optical slices the stack displays draw: every acquiring detection channel
// (of the first `pmtCount`) of the acquiring tracks that are neither bleach nor ratio tracks, in
// multiplex order, with its slice thickness for its track and the colour of the track's data
// channel of the same name (black when there is none). User-interface thread only; a failed call
// raises as the calls of late_call.h do.
#pragma once

#include <user-interface/scan/optical_slice_layout.h>
#include <user-interface/shell/shell_state.h>

#include <cstdint>
#include <vector>

namespace kyr710 {

std::vector<SliceChannel> AcquiredSliceChannels(const Object& recording, std::int32_t pmtCount);

} // namespace kyr710
