/*
 * Describes the plane that a display format shows as a box in the image's four axes, and tests
 * boxes and indices against the image dimensions. GetDisplayedBox only computes: it checks neither
 * the format's indices nor its own result, so a caller needs AreFormatIndicesInside before it or
 * IsBoxInside after it.
 */
#include <data-server/display/analysis/image_box.h>

#include <data-server/display/display_format.h>
#include <data-server/display/render/view_geometry.h>
#include <data-server/recording/image_dimensions.h>

namespace ostra {

bool IsBoxInside(const ImageBox& b, const ImageDimensions& d) {
    return b.t0 <= b.t1 && b.t1 < d.stacks && b.z0 <= b.z1 && b.z1 < d.planes && b.y0 <= b.y1 &&
           b.y1 < d.lines && b.x0 <= b.x1 && b.x1 < d.samples;
}

bool AreFormatIndicesInside(const CDisplayFormat& format, const ImageDimensions& d) {
    const auto below = [](std::int32_t index, std::uint32_t count) {
        // The cast folds the sign test into the upper bound: -1 becomes 4294967295, which is below
        // no 32-bit count.
        return static_cast<std::uint32_t>(index) < count;
    };
    return below(format.GetTimeIndex(), d.stacks) && below(format.GetPlaneIndex(), d.planes) &&
           below(format.GetLineIndex(), d.lines) && below(format.GetColumnIndex(), d.samples);
}

bool GetDisplayedBox(ImageBox& box, const CDisplayFormat& format, const ImageDimensions& d) {
    const std::int32_t mode = format.GetPlaneMode();
    if (mode > kLastPlaneMode)
        return false;
    // Which axes the plane spans, by mode: x, y, z, t.
    static constexpr bool kSpans[12][4] = {
        {true, true, false, false}, {true, false, true, false}, {true, false, false, true},
        {true, true, false, false}, {false, true, true, false}, {false, true, false, true},
        {true, false, true, false}, {false, true, true, false}, {false, false, true, true},
        {true, false, false, true}, {false, true, false, true}, {false, false, true, true}};
    const bool* spans = kSpans[mode];
    const auto axis = [](bool whole, std::int32_t index, std::uint32_t count, std::uint32_t& first,
                         std::uint32_t& last) {
        first = whole ? 0 : static_cast<std::uint32_t>(index);
        last = whole ? count - 1 : static_cast<std::uint32_t>(index);
    };
    axis(spans[0], format.GetColumnIndex(), d.samples, box.x0, box.x1);
    axis(spans[1], format.GetLineIndex(), d.lines, box.y0, box.y1);
    axis(spans[2], format.GetPlaneIndex(), d.planes, box.z0, box.z1);
    axis(spans[3], format.GetTimeIndex(), d.stacks, box.t0, box.t1);
    return true;
}

} // namespace ostra
