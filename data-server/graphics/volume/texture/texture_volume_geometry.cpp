// The subsampling of a speed level, the textures' bytes, the slice stack of a view, the extent
// and the camera of the texture volume renderers.
#include <data-server/graphics/volume/texture/texture_volume_geometry.h>

#include <data-server/core/worker_thread.h>
#include <data-server/recording/image_container.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ostra {

namespace {

// Per speed level 2 ... 9: the divisor of (samples + lines) for x and y and that of the planes
// for z.
struct SpeedDivisors {
    int level;
    // The factor grows by one each time samples + lines reaches another multiple of this value.
    std::uint32_t xy;
    std::uint32_t z;
};
// Both divisors fall from row to row, so a higher level never subsamples less than a lower one.
constexpr SpeedDivisors kSpeedDivisors[] = {
    {2, 3074, 251}, {3, 2050, 201}, {4, 1538, 151}, {5, 1026, 101},
    {6, 770, 81},   {7, 514, 61},   {8, 386, 51},   {9, 258, 41},
};

} // namespace

// Whole division plus one keeps every factor at 1 or more. For 1024 x 1024 x 100 at level 5, 2048
// / 1026 + 1 gives 2 for x and y, and 100 / 101 + 1 gives 1 for z; at level 9 the factors are 8, 8
// and 3.
TextureSubsampling TextureSubsamplingForSpeed(std::uint32_t samples, std::uint32_t lines,
                                              std::uint32_t planes, int level) {
    TextureSubsampling s;
    for (const SpeedDivisors& row : kSpeedDivisors) {
        if (row.level != level)
            continue;
        const std::uint64_t sides = std::uint64_t(samples) + lines;
        s.x = s.y = static_cast<int>(sides / row.xy + 1);
        s.z = static_cast<int>(planes / row.z + 1);
    }
    return s;
}

// Factors below 1 count as 1, which also keeps the divisions defined. The order of the divisions
// matters because each one truncates: 100 x 100 x 10 with factors 3, 3, 1 goes 33, 3300, 1100,
// 11000, while dividing each side first would give 33 x 33 x 10 = 10890.
std::uint64_t TextureStackBytes(std::uint32_t samples, std::uint32_t lines, std::uint32_t planes,
                                const int subsample[3], int texelType) {
    const auto factor = [&](int axis) {
        return static_cast<std::uint64_t>(subsample[axis] < 1 ? 1 : subsample[axis]);
    };
    const std::uint64_t n =
        (((std::uint64_t(samples) / factor(0)) * lines / factor(1)) * planes) / factor(2);
    const int bytes = TexelBytes(texelType);
    // Each voxel has a texel in all three stacks, hence three times the texel size; a size other
    // than 4 or 2 counts as one byte.
    return n * (bytes == 4 ? 12u : bytes == 2 ? 6u : 3u);
}

// Inverting view x scale carries the eye's z axis back into voxel steps, and its largest component
// names the stack. The voxel scale can change the answer: turned 30 degrees about y, the sizes are
// 0.5 for x and 0.87 for z, so z wins, but with scaleZ = 4 z drops to 0.22 and x wins. On false,
// choice is left as it was.
bool ChooseSliceStack(const CMatrix3D& view, double scaleY, double scaleZ,
                      SliceStackChoice& choice) {
    CMatrix3D m;
    m.Scale(1.0, scaleY, scaleZ);
    m.PreMultiply(view);
    if (!m.Invert())
        return false;
    // The viewing direction in the volume's voxels: the third column of the inverse.
    const double c[3] = {m.GetElement(0, 2), m.GetElement(1, 2), m.GetElement(2, 2)};
    const double a[3] = {std::fabs(c[0]), std::fabs(c[1]), std::fabs(c[2])};
    int axis = 2;
    if (a[1] > a[2] || a[0] > a[2])
        axis = a[0] > a[1] ? 0 : 1;
    choice.axis = axis;
    // The eye's +z points towards the viewer. With a component of 0 or more the slice number rises
    // towards the viewer, so a list ordered by rising slice already runs from far to near.
    choice.reverse = !(c[axis] >= 0.0);
    return true;
}

// The result holds positions in the whole list, not within the stack. For bricks with axes 0, 0,
// 1, 1, 2, axis 1 gives 2, 3, or 3, 2 when reversed. A stack without bricks gives an empty order.
std::vector<int> StackDrawingOrder(CTextureBrickArray& bricks, int axis, bool reverse) {
    std::vector<int> order;
    for (int k = 0; k < bricks.GetCount(); ++k)
        if (bricks.GetAt(k)->axis == axis)
            order.push_back(k);
    if (reverse)
        std::reverse(order.begin(), order.end());
    return order;
}

bool ScaledVoxelSizes(const CTextureBrickRenderer& r, CImageContainer* container,
                      double scaled[3]) {
    constexpr double kSmallestVoxel = 1e-20;
    double size[3] = {0, 0, 0};
    container->GetVoxelSize(size[0], size[1], size[2]);
    const int factor[3] = {r.GetSubsampleX(), r.GetSubsampleY(), r.GetSubsampleZ()};
    for (int axis = 0; axis < 3; ++axis) {
        // The negated comparison also rejects a NaN size. On false, the entries for earlier axes
        // have already been written.
        if (!(size[axis] >= kSmallestVoxel) || factor[axis] < 1)
            return false;
        scaled[axis] = size[axis] * factor[axis];
    }
    return true;
}

// The brick's origin along its own axis picks the slice, and the other two axes give the ranges
// within it, the lower axis first. Any axis other than 0 or 1 is taken as z.
bool ExtractBrickTexels(CTextureBrickRenderer& r, std::uint8_t* destination, int stride,
                        const TextureBrick& b, int stack, CImageContainer* container) {
    const int type = r.GetTexelType();
    switch (b.axis) {
    case 0:
        return r.ExtractXSlice(destination, stride, type, b.yOrigin, b.ySize, b.zOrigin, b.zSize,
                               b.xOrigin, stack, container);
    case 1:
        return r.ExtractYSlice(destination, stride, type, b.xOrigin, b.xSize, b.zOrigin, b.zSize,
                               b.yOrigin, stack, container);
    default:
        return r.ExtractZSlice(destination, stride, type, b.xOrigin, b.xSize, b.yOrigin, b.ySize,
                               b.zOrigin, stack, container);
    }
}

void SetTextureProgressStep(CProgressThread* progress, CImageContainer* container) {
    if (progress == nullptr || container == nullptr || progress->m_stepChosenByOwner.load() != 0)
        return;
    const ImageDimensions d = container->GetDimensions();
    // The product is formed in double because a large volume exceeds 32 bits: 2048 x 2048 x 2048
    // is 2^33.
    const double units = double(d.samples) * d.lines * d.planes;
    progress->SetStep(units > 0 ? 1.0 / units : 1.0);
}

bool TextureStopRequested(CProgressThread* progress) {
    return progress != nullptr && progress->WaitForStopRequest(0);
}

double VolumeExtent::Length() const {
    return std::sqrt(x * x + y * y + z * z);
}

VolumeExtent PhysicalExtent(CImageContainer* container) {
    VolumeExtent e;
    if (container == nullptr)
        return e;
    const ImageDimensions d = container->GetDimensions();
    double vx = 0, vy = 0, vz = 0;
    container->GetVoxelSize(vx, vy, vz);
    const auto span = [](std::uint32_t n, double size) {
        // The extent runs from the first sample to the last, so a single plane has none. The test
        // for 0 keeps the unsigned n - 1 from wrapping to 4294967295.
        return n > 0 ? double(n - 1) * size : 0.0;
    };
    e.x = span(d.samples, vx);
    e.y = span(d.lines, vy);
    e.z = span(d.planes, vz);
    return e;
}

TextureFrame PlaceTextureFrame(const CMatrix3D& t, const VolumeExtent& extent,
                               std::uint32_t background, float mix) {
    TextureFrame f;
    f.low = Point3D{0, 0, 0};
    f.high = Point3D{extent.x, extent.y, extent.z};
    f.hidden =
        HiddenFrameCorners(ProjectFrameCorners(t, f.low, f.high), FrameDepth::kSmallerIsNearer);
    // Red is the lowest byte of the background and blue the third, each scaled from 0 ... 255 to 0
    // ... 1.
    f.colours =
        FrameColoursFor(float(background & 0xFF) / 255.0f, float((background >> 8) & 0xFF) / 255.0f,
                        float((background >> 16) & 0xFF) / 255.0f, mix);
    return f;
}

TextureCamera PlaceTextureCamera(const VolumeExtent& extent, const QRect& rect,
                                 const CMatrix3D& view, float angleRadians, float distance) {
    TextureCamera c;
    // An empty rectangle counts as one pixel per side, so the aspect never divides by zero.
    const double w = rect.width() > 0 ? rect.width() : 1;
    const double h = rect.height() > 0 ? rect.height() : 1;
    // A zero angle or extent would make the planes meet: the narrowest camera and a unit volume.
    const double theta = std::clamp(double(angleRadians), 1e-4, std::numbers::pi - 1e-4);
    const double D = extent.Length() > 1e-20 ? extent.Length() : 1.0;
    // The tangent of the half angle cancels against the eye distance. At distance 1 half the
    // picture's height at the volume's centre is 2.2 x 0.6 x tan(22.5 degrees) x D, about 0.547 D
    // at any angle, just over the half diagonal of 0.5 D.
    const double f = double(distance) * 0.6 * std::tan(std::numbers::pi / 8) / std::tan(theta / 2);
    c.fieldOfViewDegrees = theta * 180.0 / std::numbers::pi;
    c.aspect = w / h;
    c.nearPlane = 0.1 * D * f;
    c.farPlane = 30.0 * D * f;
    // The angle is vertical, so a picture taller than wide would cut the sides. At 200 x 400 the
    // eye moves twice as far away, which restores the width.
    c.eyeDistance = 2.2 * D * f * (h > w ? h / w : 1.0);
    // gluPerspective's matrix, then the translation along -z.
    const double cot = 1.0 / std::tan(theta / 2);
    CMatrix3D p;
    p.SetElement(0, 0, cot / c.aspect);
    p.SetElement(1, 1, cot);
    p.SetElement(2, 2, (c.farPlane + c.nearPlane) / (c.nearPlane - c.farPlane));
    p.SetElement(2, 3, 2.0 * c.farPlane * c.nearPlane / (c.nearPlane - c.farPlane));
    p.SetElement(3, 2, -1.0);
    // A new matrix starts as the identity; this 1 must go, so that w becomes exactly -z for the
    // perspective division.
    p.SetElement(3, 3, 0.0);
    p.TranslateLocal(0, 0, -c.eyeDistance);
    c.projection = p;
    c.modelView = view;
    // The centring acts on a point before the view does, so the volume turns about its middle and
    // not about its first voxel.
    c.modelView.TranslateLocal(-extent.x / 2, -extent.y / 2, -extent.z / 2);
    return c;
}

} // namespace ostra
