// Stretch steps, runs and extents in 64-bit arithmetic.
#include <data-server/display/render/stretch_steps.h>

#include <data-server/display/render/view_geometry.h>
#include <data-server/recording/image_dimensions.h>

#include <cmath>

namespace ostra {

namespace {

// Turns a floating-point scale into a 16.16 step and derives everything else from one rounded
// position function, so starts, runs and extents always agree. kHalf is half an output pixel in
// that format, which makes the shift by 16 round to nearest. Source extents come from the view
// geometry, and the exported functions are thin layers over the helpers here. Failure shows as an
// empty optional, false or an extent of 0, depending on the function.
constexpr std::int64_t kHalf = 0x8000;

bool sourceHasNoPixels(const ImageDimensions& d) {
    return d.stacks == 0 || d.planes == 0 || d.lines == 0 || d.samples == 0;
}

bool stretchSource(StretchSource& out, std::int32_t planeMode, const ImageDimensions& d,
                   bool reverseX, bool reverseY, bool reverseZ, bool reverseT, bool halfHeight,
                   bool halfWidth) {
    ViewGeometry g;
    if (!GetViewGeometry(g, planeMode, d, reverseX, reverseY, reverseZ, reverseT, false))
        return false;
    // Halving drops an odd last sample: an extent of 5 becomes 2, and an extent of 1 becomes 0.
    out.width = halfWidth ? g.horizontalExtent >> 1 : g.horizontalExtent;
    out.height = halfHeight ? g.verticalExtent >> 1 : g.verticalExtent;
    out.horizontalReversed = g.horizontalFlag;
    out.verticalFlag = g.verticalFlag;
    return true;
}

// The stretched extent of one axis, or 0 when it cannot be shown.
std::int32_t stretchedAxis(const ImageDimensions& d, double scale, std::int32_t planeMode,
                           bool horizontal, std::uint32_t* stepOut) {
    StretchSource source;
    if (!stretchSource(source, planeMode, d, false, false, false, false, false, false) ||
        sourceHasNoPixels(d))
        return 0;
    const std::optional<std::uint32_t> step = StretchStepOf(scale);
    if (!step)
        return 0;
    const std::int64_t extent = StretchedExtentOf(*step, horizontal ? source.width : source.height);
    if (extent > kMaxStretchedExtent)
        return 0;
    // The step is written only on success, and the extent limit just checked keeps the cast below
    // within 32 bits.
    if (stepOut != nullptr)
        *stepOut = *step;
    return static_cast<std::int32_t>(extent);
}

// At a step of 0x8000, index 3 has P = (0x8000 + 0x18000) >> 16 = 2 and gives 1; index 0 gives -1.
std::int32_t positionOf(double scale, std::int32_t m) {
    const std::optional<std::uint32_t> step = StretchStepOf(scale);
    if (!step)
        return 0;
    const std::int64_t p = StretchRunStart(*step, m);
    return static_cast<std::int32_t>(*step < 0x10000 ? p - 1 : p);
}

} // namespace

// The half is added before the absolute value, so signs are not symmetric: a scale of 1 gives
// 65536, a scale of -1 gives 65535.
std::optional<std::uint32_t> StretchStepOf(double scale) {
    const double step = std::fabs(scale * 65536.0 + 0.5);
    if (!(step < 4294967296.0)) // also refuses NaN
        return std::nullopt;
    return static_cast<std::uint32_t>(step);
}

// At a step of 0x18000 (1.5), samples 0 to 3 begin at 0, 2, 3 and 5. The product needs 64 bits, as
// the step alone can fill 32.
std::int64_t StretchRunStart(std::uint32_t step, std::int64_t m) {
    // Arithmetic shift: a negative index lies before the axis.
    return (kHalf + m * static_cast<std::int64_t>(step)) >> 16;
}

// Runs are differences of rounded starts, so rounding errors never add up. Four samples at 1.5 get
// runs of 2, 1, 2 and 1, which sum to the extent of 6.
std::uint32_t StretchRun(std::uint32_t step, std::int64_t i, std::int64_t extent) {
    if (i == extent - 1)
        return 1;
    return static_cast<std::uint32_t>(StretchRunStart(step, i + 1) - StretchRunStart(step, i));
}

std::int64_t StretchedExtentOf(std::uint32_t step, std::int64_t sourceExtent) {
    if (sourceExtent <= 0)
        return 0;
    return 1 + StretchRunStart(step, sourceExtent - 1);
}

std::int32_t StretchedColumnOf(double scale, std::int32_t m) {
    return positionOf(scale, m);
}

std::int32_t StretchedRowOf(double scale, std::int32_t m) {
    return positionOf(scale, m);
}

bool GetStretchSourceH(StretchSource& out, std::int32_t planeMode,
                       const ImageDimensions& dimensions, bool reverseX, bool reverseY,
                       bool reverseZ, bool reverseT, bool halfSize) {
    return stretchSource(out, planeMode, dimensions, reverseX, reverseY, reverseZ, reverseT,
                         halfSize, false);
}

bool GetStretchSourceV(StretchSource& out, std::int32_t planeMode,
                       const ImageDimensions& dimensions, bool reverseX, bool reverseY,
                       bool reverseZ, bool reverseT, bool halfSize) {
    return stretchSource(out, planeMode, dimensions, reverseX, reverseY, reverseZ, reverseT, false,
                         halfSize);
}

std::int32_t GetStretchedWidth(const ImageDimensions& dimensions, double scale,
                               std::int32_t planeMode, std::uint32_t* step) {
    return stretchedAxis(dimensions, scale, planeMode, true, step);
}

std::int32_t GetStretchedHeight(const ImageDimensions& dimensions, double scale,
                                std::int32_t planeMode, std::uint32_t* step) {
    return stretchedAxis(dimensions, scale, planeMode, false, step);
}

// 2^32 does not fit 32 bits, so half of it is divided and the quotient doubled; the result is
// always even. A step of 0x20000 gives 0x4000 x 2 = 0x8000. Steps below 4, zero included, take the
// value of step 4.
std::uint32_t InverseStretchStep(std::uint32_t step) {
    if (step < 4)
        return 0x40000000u;
    return (0x80000000u / step) * 2u;
}

std::int32_t BuildStretchRuns(const ImageDimensions& dimensions, double scale,
                              std::int32_t planeMode, std::uint32_t* inverseStep,
                              std::uint32_t* runs) {
    std::uint32_t step = 0;
    const std::int32_t width = GetStretchedWidth(dimensions, scale, planeMode, &step);
    if (width == 0)
        return 0;
    if (inverseStep != nullptr)
        *inverseStep = InverseStretchStep(step);
    if (runs != nullptr) {
        StretchSource source;
        // The result can be ignored, because GetStretchedWidth has already succeeded with the same
        // plane mode and dimensions. A nonzero width also means at least one source sample, so the
        // last index below is valid.
        stretchSource(source, planeMode, dimensions, false, false, false, false, false, false);
        for (std::int64_t i = 0; i + 1 < source.width; ++i)
            runs[i] = StretchRun(step, i, source.width);
        // The end mark takes the place of the last sample's run of 1. The table has one entry per
        // source sample, which can be more than the returned output width when the scale is below
        // 1.
        runs[source.width - 1] = kRunTableEnd;
    }
    return width;
}

} // namespace ostra
