// The error texts that the renderers report, as their tests expect them.
#pragma once

namespace ostra::testing {

inline constexpr const char* kInvalidPaint = "Invalid parameter on painting image.";

} // namespace ostra::testing
