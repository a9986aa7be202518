// Intensities along a straight line through an image.
#include <data-server/recording/line_profile.h>

#include <data-server/recording/image_container.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace ostra {
namespace {

// Samples the intensities along a line, either through an installed profile function or by reading
// the nearest voxels itself. ExtractLineProfile picks the route on each call from the one pointer
// shared here. The built-in route clips the walk to the image axis by axis with NarrowToAxis, then
// reads one voxel per step. The pointer is atomic, so it can be replaced while another thread is
// asking for a line.
std::atomic<LineProfileFunction> g_profile{nullptr};

// The indices i of the points from + delta * i / steps that lie in [0, extent) on one axis,
// narrowed into [first, last]; false when none does.
bool NarrowToAxis(double from, double delta, double steps, double extent, double& first,
                  double& last) {
    // An axis the line does not move along would divide by zero below; it either holds the whole
    // line or none of it, so the range stays as it is.
    if (delta == 0)
        return from >= 0 && from < extent;
    double enter = (0 - from) * steps / delta;
    double leave = (extent - from) * steps / delta;
    // A line running towards lower coordinates crosses the far edge first, so the two crossings
    // change places.
    if (enter > leave)
        std::swap(enter, leave);
    // Rounding outwards may keep one index too many at either end but loses none; the caller tests
    // each point again. From -2 to 7 in 9 steps with extent 5, the crossings are 2 and 7, and
    // index 7 lands on 5, which is outside.
    first = std::max(first, std::floor(enter));
    last = std::min(last, std::ceil(leave));
    return first <= last;
}

} // namespace

void SetLineProfileFunction(LineProfileFunction function) {
    g_profile = function;
}

bool ExtractLineProfile(std::vector<std::int32_t>& values, CImageContainer& container,
                        std::int32_t channel, const LinePoint& from, const LinePoint& to) {
    // Loaded once, so the test and the call use the same pointer even if it is replaced in
    // between.
    const LineProfileFunction function = g_profile.load();
    return function ? function(values, container, channel, from, to)
                    : SampleNearestAlongLine(values, container, channel, from, to);
}

bool SampleNearestAlongLine(std::vector<std::int32_t>& values, CImageContainer& container,
                            std::int32_t channel, const LinePoint& from, const LinePoint& to) {
    values.clear();
    const ImageDimensions dimensions = container.GetDimensions();
    if (channel < 0 || std::uint32_t(channel) >= dimensions.channels)
        return false;
    // Infinite or NaN coordinates would make the step count and the clipping meaningless.
    for (std::size_t axis = 0; axis < 4; ++axis)
        if (!std::isfinite(from[axis]) || !std::isfinite(to[axis]))
            return false;
    const std::array<double, 4> extents = {double(dimensions.samples), double(dimensions.lines),
                                           double(dimensions.planes), double(dimensions.stacks)};
    // The longest axis sets the step count, fractions dropped: 0.5 to 3.9 gives 3 steps and so 4
    // points.
    double steps = 0;
    for (std::size_t axis = 0; axis < 4; ++axis)
        steps = std::max(steps, std::trunc(std::fabs(to[axis] - from[axis])));

    double first = 0;
    double last = steps;
    for (std::size_t axis = 0; axis < 4; ++axis) {
        const double delta = to[axis] - from[axis];
        if (!NarrowToAxis(from[axis], delta, std::max(steps, 1.0), extents[axis], first, last))
            return true; // the line misses the image
    }
    // A line shorter than one voxel has 0 steps and yields its start point alone, without the
    // division by steps.
    for (double i = first; i <= last; ++i) {
        std::array<std::int64_t, 4> voxel{};
        bool inside = true;
        for (std::size_t axis = 0; axis < 4 && inside; ++axis) {
            const double at =
                steps == 0 ? from[axis] : from[axis] + (to[axis] - from[axis]) * i / steps;
            inside = at >= 0 && at < extents[axis];
            voxel[axis] = inside ? std::int64_t(at) : 0;
        }
        if (!inside)
            continue; // the rounded ends of the walked range
        std::uint32_t value = 0;
        if (!container.GetPixelValue(value, channel, voxel[3], voxel[2], voxel[1], voxel[0]))
            return false;
        // Larger values are capped, as the cast would otherwise turn them negative.
        values.push_back(std::int32_t(std::min<std::uint32_t>(value, INT32_MAX)));
    }
    return true;
}

} // namespace ostra
