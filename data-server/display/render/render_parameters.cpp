// Display scales, axis scales, clip region, half size, primary channels, image limits, grey.
#include <data-server/display/render/render_parameters.h>

#include <data-server/display/display_format.h>
#include <data-server/display/render/view_geometry.h>
#include <data-server/recording/image_dimensions.h>

#include <algorithm>
#include <array>

namespace ostra {

namespace {

// The limit also protects the divisions in BuildDisplayScales, where the smaller in-plane size is
// the divisor; zero and negative sizes fall below it too.
constexpr double kSmallestVoxel = 1e-10;

// The kinds that always take the general mixing path.
bool IsGeneralPathKind(std::int32_t kind) {
    // For these kinds FindPrimaryColorChannels gives up before it looks at a single channel
    // colour.
    switch (kind) {
    case 0x50:
    case 0x60:
    case 0xA0:
    case 0xB0:
    case 0xC0:
    case 0xD0:
    case 0xE0:
    case 0x100:
        return true;
    default:
        return false;
    }
}

// Per axis x, y, z, t of a plane mode: which is horizontal and which vertical.
bool AxesOfPlaneMode(std::int32_t planeMode, std::int32_t& horizontal, std::int32_t& vertical) {
    // The axis numbers are 0 for x, 1 for y, 2 for z and 3 for t, and the callers index their own
    // arrays with them in that order. Plane mode 4, for example, shows y across and z down.
    static constexpr std::array<std::array<std::int32_t, 2>, 12> kAxes{{
        {0, 1},
        {0, 2},
        {0, 3},
        {1, 0},
        {1, 2},
        {1, 3},
        {2, 0},
        {2, 1},
        {2, 3},
        {3, 0},
        {3, 1},
        {3, 2},
    }};
    // On false the two outputs keep what the caller put in them.
    if (planeMode < 0 || planeMode > kLastPlaneMode)
        return false;
    horizontal = kAxes[static_cast<std::size_t>(planeMode)][0];
    vertical = kAxes[static_cast<std::size_t>(planeMode)][1];
    return true;
}

} // namespace

void BuildDisplayScales(DisplayScales& out, double voxelX, double voxelY, double voxelZ,
                        const CDisplayFormat& format) {
    // The reset comes first, so the early return below leaves every scale at 1.0.
    out = DisplayScales{};
    if (voxelX < kSmallestVoxel || voxelY < kSmallestVoxel || voxelZ < kSmallestVoxel)
        return;
    double base = 0;
    // With aspect factors of 1, voxels of 0.2 by 0.1 by 0.5 give x = 2.0, y = 1.0 and, over the
    // base 0.1, z = 5.0. Time has no voxel size, so its scale is the aspect factor alone.
    if (voxelX >= voxelY) {
        out.x = voxelX / voxelY;
        out.y = 1.0;
        base = voxelY;
    } else {
        out.x = 1.0;
        out.y = voxelY / voxelX;
        base = voxelX;
    }
    out.z = voxelZ / base;
    out.x *= format.m_aspectX;
    out.y *= format.m_aspectY;
    out.z *= format.m_aspectZ;
    out.t = format.m_aspectT;
}

// Unlike BuildDisplayScales it divides by no base and has no lower limit, so the results keep the
// unit of the voxel sizes.
void GetScaledVoxelSize(double& x, double& y, double& z, double voxelX, double voxelY,
                        double voxelZ, const CDisplayFormat& format) {
    x = voxelX * format.m_aspectX;
    y = voxelY * format.m_aspectY;
    z = voxelZ * format.m_aspectZ;
}

bool GetAxisScales(double& horizontal, double& vertical, double zoom, std::int32_t formatWord,
                   const DisplayScales& scales) {
    std::int32_t h = 0;
    std::int32_t v = 0;
    if (!AxesOfPlaneMode(formatWord & FormatWord::kPlaneModeMask, h, v))
        return false;
    const std::array<double, 4> byAxis{scales.x, scales.y, scales.z, scales.t};
    // The zoom is limited only upwards: 2.0 counts as 1.0 and 0.5 halves both scales, while 0
    // gives scales of 0, which a caller must not divide by.
    const double factor = std::min(zoom, 1.0);
    horizontal = factor * byAxis[static_cast<std::size_t>(h)];
    vertical = factor * byAxis[static_cast<std::size_t>(v)];
    return true;
}

bool ClipToFormatRegion(ClipRect& out, const ImageDimensions& dimensions,
                        const CDisplayFormat& format) {
    out = ClipRect{};
    std::int32_t h = 0;
    std::int32_t v = 0;
    if (!AxesOfPlaneMode(format.GetPlaneMode(), h, v))
        return false;
    const std::array<CDisplayFormat::Range, 4> ranges{format.GetClipColumns(),
                                                      format.GetClipLines(), format.GetClipPlanes(),
                                                      format.GetClipTimes()};
    const std::array<std::int64_t, 4> extents{dimensions.samples, dimensions.lines,
                                              dimensions.planes, dimensions.stacks};
    // Both ends are clamped separately, in 64 bits so that unsigned counts and signed range ends
    // compare correctly. With 512 samples, -10 to 600 becomes 0 to 512, while 600 to 700 collapses
    // to 512 to 512 and makes the function return false.
    const auto cut = [&](std::int32_t axis, std::int32_t& first, std::int32_t& end) {
        const auto& range = ranges[static_cast<std::size_t>(axis)];
        const std::int64_t extent = extents[static_cast<std::size_t>(axis)];
        first = static_cast<std::int32_t>(std::clamp<std::int64_t>(range.first, 0, extent));
        end = static_cast<std::int32_t>(std::clamp<std::int64_t>(range.end, 0, extent));
    };
    cut(h, out.left, out.right);
    cut(v, out.top, out.bottom);
    return out.left < out.right && out.top < out.bottom;
}

// After false the outputs may already hold channels taken before the loop stopped, so callers must
// go by the result and not by the values.
bool FindPrimaryColorChannels(std::int32_t& red, std::int32_t& green, std::int32_t& blue,
                              const CDisplayFormat& format, std::int32_t channelCount) {
    red = green = blue = -1;
    if (IsGeneralPathKind(format.GetDisplayKind()))
        return false;
    // The first channel to claim a component gets it; a second claim fails and ends the whole
    // test.
    const auto take = [](std::int32_t& component, std::int32_t channel) {
        if (component != -1)
            return false;
        component = channel;
        return true;
    };
    for (std::int32_t i = 0; i < channelCount; ++i) {
        const auto colour = static_cast<std::uint32_t>(format.GetChannelValue(i));
        const bool r = (colour & 0x0000FF) != 0;
        const bool g = (colour & 0x00FF00) != 0;
        const bool b = (colour & 0xFF0000) != 0;
        // A black channel drives nothing and is passed over. If all are black the result is true
        // with red, green and blue at -1.
        if (colour == 0)
            continue;
        // Only whole components: each byte 0 or 0xFF, nothing above the blue byte.
        const std::uint32_t whole = (r ? 0x0000FFu : 0) | (g ? 0x00FF00u : 0) | (b ? 0xFF0000u : 0);
        // Yellow, 0x00FFFF, passes and takes red and green. 0x00FF80 fails because its red byte is
        // neither 0 nor 0xFF.
        if (colour != whole)
            return false;
        if ((r && !take(red, i)) || (g && !take(green, i)) || (b && !take(blue, i)))
            return false;
    }
    return true;
}

bool IsHalfSizeRendering(const CDisplayFormat& format) {
    // Only the listed kinds let a stretch mode switch half size off; for the others the final test
    // alone decides.
    switch (format.GetDisplayKind()) {
    case 0x50:
    case 0x60:
    case 0x90:
    case 0xA0:
    case 0xB0:
    case 0xC0:
    case 0x100:
        if ((format.m_formatWord & FormatWord::kStretchMask) != 0)
            return false;
        break;
    default:
        break;
    }
    // How negative the exponent is makes no difference: -1 and -3 both mean half size.
    return format.GetFitFlag() == 0 && format.GetZoomExponent() < 0;
}

bool IsValidImageDimensions(const ImageDimensions* dimensions, bool allowFloat) {
    if (dimensions == nullptr)
        return false;
    const ImageDimensions& d = *dimensions;
    if (d.channels == 0 || d.stacks == 0 || d.planes == 0 || d.lines == 0 || d.samples == 0)
        return false;
    if (d.channels > 8 || d.stacks > 131072 || d.planes > 8192 || d.lines > 8192 ||
        d.samples > 8192)
        return false;
    // The channel count was limited above, so GetSampleType is asked for channels 0 to 7 at most.
    for (std::uint32_t c = 0; c < d.channels; ++c) {
        const std::int32_t type = d.GetSampleType(c);
        const bool drawable = type == SampleType::k8Bit || type == SampleType::k12Bit ||
                              (type == SampleType::kFloat && allowFloat);
        if (!drawable)
            return false;
    }
    return true;
}

std::uint32_t GreyOfColor(std::uint32_t colour, std::int32_t divisor) {
    // Bits above the blue byte are ignored. Pure green with divisor 3 gives 255 / 3 = 85, thus
    // 0x555555; with divisor 0 it gives 0xFFFFFF. The multiplication copies the byte into all
    // three components.
    std::uint32_t sum = (colour & 0xFF) + ((colour >> 8) & 0xFF) + ((colour >> 16) & 0xFF);
    if (divisor > 0)
        sum /= static_cast<std::uint32_t>(divisor);
    return std::min<std::uint32_t>(sum, 255) * 0x010101u;
}

} // namespace ostra
