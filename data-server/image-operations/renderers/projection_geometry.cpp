// Parameter checks and the result size of a projection series.
#include <data-server/image-operations/renderers/projection_geometry.h>

#include <data-server/image-operations/operation_parameters.h>
#include <data-server/image-operations/renderers/projection_steps.h>
#include <data-server/image-operations/renderers/renderer_errors.h>

#include <data-server/core/error_report.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ostra {

namespace {

// Parameters, voxel sizes and source dimensions are range-checked before any size is derived from
// them. ComputeProjectionGeometry then works out width and height in 64 bits, holds them against
// the limit and only afterwards narrows them to 32. The validators just answer true or false; the
// error is reported by Refuse, once per refused call. `result` is written after the last refusal,
// so it keeps its old contents on failure.
constexpr std::int64_t kMostSize = 8192;

bool Within(double v, double low, double high) {
    return v >= low && v <= high; // false for NaN
}

// The integer part of a non-negative size, kept just beyond the limit when it is larger.
std::int64_t SizeOf(double v) {
    // Comparing before the cast keeps huge values out of the integer conversion, where they would
    // be undefined. NaN fails the comparison too and becomes 8193, which the caller refuses as too
    // large.
    return v < double(kMostSize + 1) ? static_cast<std::int64_t>(v) : kMostSize + 1;
}

bool Refuse() {
    (void)ReportError(RendererError::kInvalidProjection);
    return false;
}

} // namespace

bool ValidateTransparencyParameters(const TransparencyParameters& p) {
    if (p.Transparent == 0)
        return true;
    // Checked only while transparency is on; with Transparent 0 these four may hold anything, even
    // NaN.
    return Within(p.Treshold, 0.0, 1.0) && Within(p.Ramp, 0.0, 1.0) &&
           Within(p.MaximumLevel, 0.0, 1.0) && Within(p.Brightness, 0.0, 10.0);
}

std::int32_t TurningAxisOf(std::int32_t axis) {
    switch (axis) {
    case 'X':
    case 'x':
        return 'X';
    case 'Y':
    case 'y':
        return 'Y';
    case 'Z':
    case 'z':
        return 'Z';
    default:
        return 0;
    }
}

bool ValidateProjectionParameters(const ProjectionParameters& p) {
    return ValidateTransparencyParameters(p.Transparency) && TurningAxisOf(p.TurningAxis) != 0 &&
           Within(p.FirstAngle, -100000.0, 100000.0) && p.NumberAngles >= 0 &&
           p.NumberAngles <= 1000 && Within(p.DifferenceAngle, -360.0, 360.0);
}

bool ValidateImageDimensions(const ImageDimensions& d) {
    if (d.channels < 1 || d.channels > 8)
        return false;
    for (std::uint32_t c = 0; c < d.channels; ++c) {
        const std::int32_t type = d.GetSampleType(c);
        if (type != SampleType::k8Bit && type != SampleType::k12Bit)
            return false;
    }
    const auto inRange = [](std::uint32_t n, std::uint32_t most) { return n >= 1 && n <= most; };
    return inRange(d.stacks, 10000) && inRange(d.planes, 8192) && inRange(d.lines, 8192) &&
           inRange(d.samples, 8192);
}

bool ValidateVoxelSize(const VoxelSize& v) {
    return Within(v.x, 1e-20, 1.0) && Within(v.y, 1e-20, 1.0) && Within(v.z, 1e-20, 1.0);
}

std::int64_t RotatedWidth(double length, double depth, double first, double difference,
                          std::int32_t count) {
    // Sum and difference cover both diagonals of the turned rectangle. For length 512 and depth
    // 100, 0 degrees gives 512 and 45 degrees 432.7, so those two views need 512; the full
    // diagonal of 521 counts only if a view comes near 11 degrees.
    double widest = 1.0;
    for (std::int32_t i = 0; i < count; ++i) {
        const double a = (first + i * difference) * std::numbers::pi / 180.0;
        const double along = length * std::cos(a);
        const double across = depth * std::sin(a);
        widest = std::max({widest, std::fabs(along + across), std::fabs(along - across)});
    }
    return SizeOf(widest);
}

bool ComputeProjectionGeometry(ImageDimensions& result, const ProjectionParameters& p,
                               const ImageDimensions& source, const VoxelSize& voxel,
                               bool preview) {
    // Zero angles pass the parameter check but would leave a result without planes, hence the
    // extra test. The voxel check must precede the division by voxel.x below.
    if (!ValidateProjectionParameters(p) || p.NumberAngles < 1 || !ValidateVoxelSize(voxel) ||
        !ValidateImageDimensions(source))
        return Refuse();
    const std::int32_t axis = TurningAxisOf(p.TurningAxis);
    const double zOverX = voxel.z / voxel.x;
    std::int64_t width = 0;
    std::int64_t height = 0;
    if (axis == 'Z') {
        // The angles do not enter here. Ten planes at z / x = 2 give 18 rows, at z / x = 1 ten.
        width = std::max(source.lines, source.samples);
        height =
            VerticalResamplingRows(static_cast<std::int32_t>(source.planes), VerticalStep(zOverX));
    } else {
        const double length = axis == 'X' ? source.lines : source.samples;
        height = axis == 'X' ? source.samples : source.lines;
        if (preview) {
            width =
                std::max(SizeOf(zOverX * source.planes + 1.0), static_cast<std::int64_t>(length));
        } else {
            // Depth runs from the first plane to the last, plus one sample: 50 planes at z / x = 3
            // give 49 x 3 + 1 = 148.
            const double depth = static_cast<double>(SizeOf((source.planes - 1.0) * zOverX + 1.0));
            width = RotatedWidth(length, depth, p.FirstAngle, p.DifferenceAngle, p.NumberAngles);
        }
    }
    if (width > kMostSize || height > kMostSize)
        return Refuse();
    // `source` must be another object than `result`, since it is still read after this reset.
    result = ImageDimensions{};
    result.SetNumberChannels(source.channels);
    for (std::uint32_t c = 0; c < source.channels; ++c)
        result.SetSampleType(c, source.GetSampleType(c));
    result.stacks = preview || p.SingleTimeIndex != 0 ? 1 : source.stacks;
    result.planes = static_cast<std::uint32_t>(p.NumberAngles);
    result.lines = static_cast<std::uint32_t>(height);
    result.samples = static_cast<std::uint32_t>(width);
    return true;
}

} // namespace ostra
