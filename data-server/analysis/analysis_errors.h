// The error words the analysis tables and event markers report.
#pragma once

#include <data-server/core/error_code.h>

namespace ostra::AnalysisError {

inline constexpr ErrorCodeWord kLowMemory = 0x13007005;             // "System is low on memory."
inline constexpr ErrorCodeWord kOutOfDrawingResources = 0x13007026; // "Out of drawing resources."

} // namespace ostra::AnalysisError
