// Which plane and time point the plain image window shows, apart from its window: the slice
// bar's and the Animate dialog's positions, the Animate dialog's count, and the step that the
// animation thread posts.
#pragma once

#include <cstdint>

namespace ostra {

struct XySlice {
    std::uint32_t plane = 0;
    std::uint32_t time = 0;
    friend bool operator==(const XySlice&, const XySlice&) = default;
};

// The planes and time points the window steps through; `planeSliders` is the slice bar's plane
// count (one line per plane: the image's planes stand on its lines, so 1).
struct XySliceRange {
    std::uint32_t planeSliders = 1;
    std::uint32_t planes = 1;
    std::uint32_t times = 1;
    bool linePerPlane = false;
};

// The Animate dialog's count: (1 for one line per plane, else planes) x time points.
std::uint32_t AnimateCount(const XySliceRange& range);
// The Animate dialog's position (0-based) of a slice.
std::uint32_t AnimatePosition(const XySliceRange& range, XySlice slice);
// The slice of the Animate dialog's 1-based position `n`, kept inside the image.
XySlice SliceAtAnimatePosition(const XySliceRange& range, std::int64_t n);
// The slice of a 0-based step `n` of the animation thread, kept inside the image.
XySlice SliceAtStep(const XySliceRange& range, std::int64_t n);
// A slice kept inside the image: plane below the plane-slider count, time below the time points.
XySlice ClampSlice(const XySliceRange& range, XySlice slice);

} // namespace ostra
