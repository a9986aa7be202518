// What the projection and stereo view renderers share around the core: the source stack a view
// reads, and the reports of what escapes a view.
#pragma once

#include <data-server/image-operations/kernels/kernel_results.h>
#include <data-server/image-operations/renderers/renderer_errors.h>

#include <data-server/core/error_report.h>

#include <cstdint>
#include <new>

namespace ostra {

// TimeIndex - 1 with a single time index, else the result's stack (may lie outside the source).
inline std::int64_t SourceStackOf(std::int32_t singleTimeIndex, std::int32_t timeIndex,
                                  std::uint32_t resultStack) {
    return singleTimeIndex != 0 ? std::int64_t{timeIndex} - 1 : std::int64_t{resultStack};
}

// Runs `view`: a failed core result reports low memory; running out of memory reports it and
// fails; any other exception reports `fault` and is invalid.
template <class View>
std::int32_t GuardedView(ErrorCodeWord fault, View&& view) {
    try {
        const std::int32_t done = view();
        if (done == KernelResult::kFailed)
            (void)ReportError(RendererError::kLowMemory);
        return done;
    } catch (const std::bad_alloc&) {
        (void)ReportError(RendererError::kLowMemory);
        return KernelResult::kFailed;
    } catch (...) {
        (void)ReportError(fault);
        return KernelResult::kInvalid;
    }
}

} // namespace ostra
