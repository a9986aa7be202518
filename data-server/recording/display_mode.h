// The display modes automation clients name (enumDisplayMode) and the internal window types of a
// recording document that show them.
#pragma once

#include <cstdint>

namespace ostra {

// The display mode a window type shows; eDisplayModeNone for a type that shows none.
std::int32_t DisplayModeOfWindowType(std::int32_t windowType);
// The window type that shows `mode` (XY shows in type 2); 0 for a mode without one.
std::int32_t WindowTypeOfDisplayMode(std::int32_t mode);

} // namespace ostra
