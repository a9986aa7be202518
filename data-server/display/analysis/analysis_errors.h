// The error code words of the analysis kernels beside those they share with the renderer.
#pragma once

#include <data-server/core/error_code.h>

namespace ostra::AnalysisError {
inline constexpr ErrorCodeWord kInvalidDistanceParameter = 0x1200703F;
inline constexpr ErrorCodeWord kInvalidHistogramParameter = 0x12007053;
inline constexpr ErrorCodeWord kInvalidProfileParameter = 0x1200706C;
} // namespace ostra::AnalysisError
