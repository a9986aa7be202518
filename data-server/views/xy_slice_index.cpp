// The plain image window's slice positions.
#include <data-server/views/xy_slice_index.h>

#include <algorithm>

namespace ostra {
namespace {

// At least 1, so the modulo and division in SliceOfIndex never divide by zero and the subtraction
// in ClampSlice cannot wrap below 0.
std::int64_t SliderCount(const XySliceRange& range) {
    return std::max<std::int64_t>(range.planeSliders, 1);
}

XySlice SliceOfIndex(const XySliceRange& range, std::int64_t index) {
    // A negative index becomes 0 first, because its remainder would stay negative and wrap to a
    // huge plane in the unsigned cast.
    index = std::max<std::int64_t>(index, 0);
    const std::int64_t sliders = SliderCount(range);
    const std::int64_t maxTime = std::max<std::int64_t>(range.times, 1) - 1;
    // Planes run fastest: with 5 sliders and 3 times, index 7 gives plane 2, time 1. The time is
    // capped while still 64 bits wide, so narrowing cannot wrap it.
    return ClampSlice(range, {static_cast<std::uint32_t>(index % sliders),
                              static_cast<std::uint32_t>(std::min(index / sliders, maxTime))});
}

} // namespace

std::uint32_t AnimateCount(const XySliceRange& range) {
    return (range.linePerPlane ? 1 : range.planes) * range.times;
}

// Undone by SliceAtStep for a slice in range; SliceAtAnimatePosition needs this value plus 1.
std::uint32_t AnimatePosition(const XySliceRange& range, XySlice slice) {
    return static_cast<std::uint32_t>(SliderCount(range)) * slice.time + slice.plane;
}

XySlice SliceAtAnimatePosition(const XySliceRange& range, std::int64_t n) {
    return SliceOfIndex(range, n - 1);
}

XySlice SliceAtStep(const XySliceRange& range, std::int64_t n) {
    return SliceOfIndex(range, n);
}

XySlice ClampSlice(const XySliceRange& range, XySlice slice) {
    const std::uint32_t sliders = static_cast<std::uint32_t>(SliderCount(range));
    return {std::min(slice.plane, sliders - 1),
            std::min(slice.time, std::max<std::uint32_t>(range.times, 1) - 1)};
}

} // namespace ostra
