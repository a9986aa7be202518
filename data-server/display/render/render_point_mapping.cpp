/*
 * Translates in both directions between pixels of a rendered view and the image's indices or
 * positions, and works out how large the view is. The container's data lock is held while the
 * image is read. For ordinary views the point functions let PrepareMapping collect axes, scales,
 * mirroring and half size in one MappingGeometry, then work on the two displayed axes. Going from
 * pixel to image, scaling is undone before mirroring; from indices to pixels the mirroring comes
 * last, from positions to pixels it comes first. A cut plane can be translated only from point to
 * indices, through the oblique section's own mapping.
 */
#include <data-server/display/render/render_point_mapping.h>

#include <data-server/display/display_format.h>
#include <data-server/display/render/oblique_section.h>
#include <data-server/display/render/render_errors.h>
#include <data-server/display/render/render_failure.h>
#include <data-server/display/render/render_parameters.h>
#include <data-server/display/render/stretch_steps.h>
#include <data-server/display/render/view_geometry.h>
#include <data-server/recording/image_container.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace ostra {
namespace {

// This kind gets a fixed extent and switches off the clamping to the image in the mappings.
constexpr std::int32_t kScatterKind = 0x90;

// Axes in index order: x (sample), y (line), z (plane), t (stack).
enum Axis : std::int32_t { kAxisX = 0, kAxisY = 1, kAxisZ = 2, kAxisT = 3 };

// Horizontal and vertical axis of plane modes 0..11.
constexpr std::array<std::array<std::int32_t, 2>, 12> kViewAxes{{{kAxisX, kAxisY},
                                                                 {kAxisX, kAxisZ},
                                                                 {kAxisX, kAxisT},
                                                                 {kAxisY, kAxisX},
                                                                 {kAxisY, kAxisZ},
                                                                 {kAxisY, kAxisT},
                                                                 {kAxisZ, kAxisX},
                                                                 {kAxisZ, kAxisY},
                                                                 {kAxisZ, kAxisT},
                                                                 {kAxisT, kAxisX},
                                                                 {kAxisT, kAxisY},
                                                                 {kAxisT, kAxisZ}}};

// Holds the container's data lock for one call.
class DataLock {
public:
    // A null container and a failed LockData both leave m_locked false, so callers need only the
    // one test of Locked().
    explicit DataLock(CImageContainer* container) : m_container(container) {
        if (m_container != nullptr)
            m_locked = m_container->LockData(&m_dimensions) != nullptr;
    }
    ~DataLock() {
        // Unlocks only what was really locked, which keeps the LockData and UnlockData calls
        // paired.
        if (m_locked)
            m_container->UnlockData();
    }
    // A copy would unlock the same container a second time.
    DataLock(const DataLock&) = delete;
    DataLock& operator=(const DataLock&) = delete;
    bool Locked() const { return m_locked; }
    const ImageDimensions& Dimensions() const { return m_dimensions; }

private:
    CImageContainer* m_container;
    ImageDimensions m_dimensions;
    bool m_locked = false;
};

// What every mapping reads of the image and the format of a plane mode 0..11.
struct MappingGeometry {
    std::array<std::int32_t, 4> extents{}; // per axis
    std::array<bool, 4> reversed{};        // per axis, the format's flag
    std::array<double, 4> units{};         // voxel sizes; 1 for t
    // Used where a position is mirrored: (extent - 1) times this step is the point that position 0
    // is mapped to.
    std::array<double, 4> mirrorSteps{};   // voxel sizes with aspect factor; 1 for t
    std::int32_t horizontalAxis = 0;
    std::int32_t verticalAxis = 0;
    // PrepareMapping raises tiny scales to 1.0, so both scales can be used as divisors.
    double horizontalScale = 1.0;
    double verticalScale = 1.0;
    bool halfSize = false;
    // The masked bits of the format word, not shifted down, so they compare directly with the
    // FormatWord stretch constants.
    std::int32_t stretch = 0;
    bool clamped = true; // false for the scatter diagram
};

// A zoom or aspect factor of 0, or a negative one, ends up as 1.0 here instead of causing a
// division by zero later.
double AtLeastTiny(double scale) {
    return scale < 1e-10 ? 1.0 : scale;
}

DisplayScales DisplayScalesOf(double voxelX, double voxelY, double voxelZ,
                              const CDisplayFormat& format) {
    DisplayScales scales;
    BuildDisplayScales(scales, voxelX, voxelY, voxelZ, format);
    return scales;
}

// For the cut plane and the stretched extents, which need scales without a complete
// MappingGeometry.
DisplayScales DisplayScalesOf(const CImageContainer& container, const CDisplayFormat& format) {
    double voxelX = 0;
    double voxelY = 0;
    double voxelZ = 0;
    container.GetVoxelSize(voxelX, voxelY, voxelZ);
    return DisplayScalesOf(voxelX, voxelY, voxelZ, format);
}

// trunc(value) saturated to 32 bits; 0 for not-a-number.
std::int32_t TruncToInt32(double value) {
    // Must come before the clamp, which lets not-a-number through, and converting that to an
    // integer is undefined.
    if (std::isnan(value))
        return 0;
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    // 3.9 gives 3, -0.7 gives 0 and 1e12 gives 2147483647. Both limits are exact in a double, so
    // the clamped value fits the cast.
    return static_cast<std::int32_t>(std::clamp(std::trunc(value), lowest, highest));
}

// Call it with the data lock held, as `d` describes the locked image. After false, `g` may be
// partly filled and must not be used.
bool PrepareMapping(MappingGeometry& g, const ImageDimensions& d, const CDisplayFormat& format,
                    CImageContainer& container, double zoom) {
    const std::int32_t mode = format.GetPlaneMode();
    // Float images are refused here, although GetRenderExtent accepts them.
    if (mode > kLastPlaneMode || !IsValidImageDimensions(&d, false))
        return false;
    double voxelX = 0;
    double voxelY = 0;
    double voxelZ = 0;
    container.GetVoxelSize(voxelX, voxelY, voxelZ);
    const DisplayScales scales = DisplayScalesOf(voxelX, voxelY, voxelZ, format);
    if (!GetAxisScales(g.horizontalScale, g.verticalScale, zoom, format.m_formatWord, scales))
        return false;
    // Both point directions use these adjusted scales, and the translation back from a pixel
    // divides by them.
    g.horizontalScale = AtLeastTiny(g.horizontalScale);
    g.verticalScale = AtLeastTiny(g.verticalScale);
    // The casts cannot overflow, because IsValidImageDimensions has limited every count.
    g.extents = {static_cast<std::int32_t>(d.samples), static_cast<std::int32_t>(d.lines),
                 static_cast<std::int32_t>(d.planes), static_cast<std::int32_t>(d.stacks)};
    g.reversed = {format.m_reverseX != 0, format.m_reverseY != 0, format.m_reverseZ != 0,
                  format.m_reverseT != 0};
    g.units = {voxelX, voxelY, voxelZ, 1.0};
    double scaledX = 0;
    double scaledY = 0;
    double scaledZ = 0;
    GetScaledVoxelSize(scaledX, scaledY, scaledZ, voxelX, voxelY, voxelZ, format);
    g.mirrorSteps = {scaledX, scaledY, scaledZ, 1.0};
    g.horizontalAxis = kViewAxes[static_cast<std::size_t>(mode)][0];
    g.verticalAxis = kViewAxes[static_cast<std::size_t>(mode)][1];
    g.halfSize = IsHalfSizeRendering(format);
    g.stretch = format.m_formatWord & FormatWord::kStretchMask;
    g.clamped = format.GetDisplayKind() != kScatterKind;
    return true;
}

// A horizontal axis mirrors with its flag set, a vertical one with its flag clear.
bool Mirrored(const MappingGeometry& g, std::int32_t axis, bool horizontal) {
    return horizontal ? g.reversed[static_cast<std::size_t>(axis)]
                      : !g.reversed[static_cast<std::size_t>(axis)];
}

// Shifts left by e, or right by -e; false when the result does not fit 32 bits.
bool ShiftByExponent(std::int64_t& w, std::int64_t& h, std::int32_t e) {
    // Extents that fit 32 bits stay within 64 bits when shifted by up to 31, so the size can be
    // tested after the shift. 512 with exponent 3 becomes 4096.
    if (e >= 0) {
        if (e > 31)
            return false;
        w <<= e;
        h <<= e;
    } else {
        // The limit keeps the shift below the width of the type; a 32-bit extent is long since 0
        // by then. Right shifts round down, so 1 with exponent -1 becomes 0.
        const std::int32_t right = std::min(-e, 62);
        w >>= right;
        h >>= right;
    }
    constexpr std::int64_t most = std::numeric_limits<std::int32_t>::max();
    return w <= most && h <= most;
}

bool ViewKindRenderable(std::int32_t kind) {
    // Kind 0x90 is missing because GetRenderExtent deals with it before it asks here.
    return kind <= 0x60 || kind == 0x80 || (kind >= 0xA0 && kind <= 0xE0) || kind == 0x100;
}

} // namespace

// Determines width and height in 64 bits, by cut plane, scatter diagram or ordinary view, and
// applies the zoom exponent as a last common step. `out` is written only on success.
bool GetRenderExtent(ClipRect& out, const CDisplayFormat& format, CImageContainer* container,
                     RenderExtentType type, double zoom, bool probing) {
    const DataLock lock(container);
    const ImageDimensions& d = lock.Dimensions();
    // `d` refers to the lock's own copy and is read only when Locked() holds, which the order of
    // the two tests ensures.
    if (!lock.Locked() || !IsValidImageDimensions(&d, true))
        return ReportRenderFailure(probing, RenderError::kInvalidPaintParameter);
    const std::int32_t mode = format.GetPlaneMode();
    const std::int32_t kind = format.GetDisplayKind();
    const bool fit = format.GetFitFlag() != 0;
    // The fit flag overrides the zoom exponent, so a fitted view keeps its unshifted size.
    const bool shiftZoomed = type == RenderExtentType::kZoomed && !fit;
    std::int64_t w = 0;
    std::int64_t h = 0;
    if (mode == FormatWord::kCutPlane) {
        // The section is a square with the longer in-plane side: 512 samples by 256 lines give 512
        // by 512.
        w = h = std::max(d.samples, d.lines);
    } else if (mode > kLastPlaneMode) {
        return ReportRenderFailure(probing, RenderError::kInvalidPaintParameter);
    } else if (kind == kScatterKind) {
        w = h = 256;
    } else if (!ViewKindRenderable(kind)) {
        return ReportRenderFailure(probing, RenderError::kInvalidPaintParameter);
    } else {
        std::int32_t viewW = 0;
        std::int32_t viewH = 0;
        if (!GetViewExtents(d, mode, viewW, viewH))
            return ReportRenderFailure(probing, RenderError::kInvalidPaintMode);
        w = viewW;
        h = viewH;
        const std::int32_t stretch = format.m_formatWord & FormatWord::kStretchMask;
        // Only the kRendered extent is halved here. kZoomed gets its reduction from the exponent
        // at the end, and kUnzoomed gets neither.
        const bool half =
            type == RenderExtentType::kRendered && !fit && IsHalfSizeRendering(format);
        if (stretch == 0) {
            // Odd sizes round down: 513 pixels become 256.
            if (half) {
                w >>= 1;
                h >>= 1;
            }
        } else if (stretch == FormatWord::kStretchHorizontal ||
                   stretch == FormatWord::kStretchVertical) {
            const DisplayScales scales = DisplayScalesOf(*container, format);
            double horizontal = 1.0;
            double vertical = 1.0;
            // The zoom argument counts for kRendered alone; the other extent types are stretched
            // at a zoom of 1.0.
            const double axisZoom = type == RenderExtentType::kRendered ? zoom : 1.0;
            if (!GetAxisScales(horizontal, vertical, axisZoom, format.m_formatWord, scales))
                return ReportRenderFailure(probing, RenderError::kInvalidPaintParameter);
            const bool byWidth = stretch == FormatWord::kStretchHorizontal;
            // Only the axis named by the stretch mode gets a new length; the other keeps its
            // extent in voxels.
            const std::int32_t stretched = byWidth ? GetStretchedWidth(d, horizontal, mode, nullptr)
                                                   : GetStretchedHeight(d, vertical, mode, nullptr);
            // A length of 0 or less is refused here, before it can become an extent.
            if (stretched <= 0)
                return ReportRenderFailure(probing, RenderError::kInvalidPaintParameter);
            (byWidth ? w : h) = stretched;
            // Halves only the axis that is not stretched, since the scale of the stretched one
            // already contains the zoom.
            if (half)
                (byWidth ? h : w) >>= 1;
        } else {
            return ReportRenderFailure(probing, RenderError::kInvalidPaintParameter);
        }
    }
    // The shift also rejects results beyond 32 bits, which the casts below would otherwise cut
    // off.
    if (shiftZoomed && !ShiftByExponent(w, h, format.GetZoomExponent()))
        return ReportRenderFailure(probing, RenderError::kInvalidPaintParameter);
    out = ClipRect{0, 0, static_cast<std::int32_t>(w), static_cast<std::int32_t>(h)};
    return true;
}

// The four index pointers are read as well as written: an axis that is not displayed keeps the
// caller's value, clamped to the image except for the scatter diagram.
bool RenderPointToIndices(std::int32_t* sample, std::int32_t* line, std::int32_t* plane,
                          std::int32_t* stack, const RenderPoint* point,
                          const CDisplayFormat& format, CImageContainer* container, double zoom,
                          bool probing) {
    if (point == nullptr)
        return ReportRenderFailure(probing, RenderError::kInvalidTranslation);
    const DataLock lock(container);
    const ImageDimensions& d = lock.Dimensions();
    if (!lock.Locked() || !IsValidImageDimensions(&d, false))
        return ReportRenderFailure(probing, RenderError::kInvalidTranslation);
    std::array<std::int32_t*, 4> outputs{sample, line, plane, stack};
    std::array<std::int32_t, 4> indices{};
    // A null pointer is allowed; its index starts at 0 and is never written back.
    for (std::size_t i = 0; i < 4; ++i)
        indices[i] = outputs[i] != nullptr ? *outputs[i] : 0;
    const std::array<std::int32_t, 4> extents{
        static_cast<std::int32_t>(d.samples), static_cast<std::int32_t>(d.lines),
        static_cast<std::int32_t>(d.planes), static_cast<std::int32_t>(d.stacks)};
    bool clamped = format.GetDisplayKind() != kScatterKind;

    if (format.GetPlaneMode() == FormatWord::kCutPlane) {
        ClipRect section;
        // GetRenderExtent locks the container again while this function still holds its lock, so
        // LockData has to allow nested calls.
        if (!GetRenderExtent(section, format, container, RenderExtentType::kUnzoomed, 1.0, probing))
            return false;
        const DisplayScales scales = DisplayScalesOf(*container, format);
        // Only x, y and z are mapped. The stack index is not part of the section and stays as
        // passed in.
        if (!MapSectionPointToVoxel(indices[kAxisX], indices[kAxisY], indices[kAxisZ], point->x,
                                    point->y, d, scales.x, scales.y, scales.z, section.right,
                                    section.bottom, format.GetCutTiltAngle(),
                                    format.GetCutRotationAngle(), format.GetCutCentreColumn(),
                                    format.GetCutCentreLine(), format.GetCutCentrePlane(),
                                    format.GetInterpolation() != 0, format.m_reverseX != 0,
                                    format.m_reverseY != 0, format.m_reverseZ != 0))
            return false;
    } else {
        MappingGeometry g;
        if (!PrepareMapping(g, d, format, *container, zoom))
            return ReportRenderFailure(probing, RenderError::kInvalidTranslation);
        // At half size one pixel stands for two voxels, so x = 10 leads to column 20.
        const double factor = g.halfSize ? 2.0 : 1.0;
        double u = point->x * factor;
        double v = point->y * factor;
        // A stretched axis replaces the half-size value instead of adding to it, as its scale
        // includes the zoom. At scale 2.0, x = 5 gives 5 / 2 + 0.5 = 3.0 and thus column 3.
        if (g.stretch == FormatWord::kStretchHorizontal)
            u = point->x / g.horizontalScale + 0.5;
        else if (g.stretch == FormatWord::kStretchVertical)
            v = point->y / g.verticalScale + 0.5;
        // These are references into `indices`, so writing them leaves the other two axes alone.
        std::int32_t& horizontal = indices[static_cast<std::size_t>(g.horizontalAxis)];
        std::int32_t& vertical = indices[static_cast<std::size_t>(g.verticalAxis)];
        horizontal = TruncToInt32(u);
        vertical = TruncToInt32(v);
        // Mirrors the whole index after truncation: with 512 samples, column 0 becomes 511. The
        // calculation in double followed by TruncToInt32 keeps points far outside from
        // overflowing.
        if (Mirrored(g, g.horizontalAxis, true))
            horizontal = TruncToInt32(g.extents[static_cast<std::size_t>(g.horizontalAxis)] - 1.0 -
                                      horizontal);
        if (Mirrored(g, g.verticalAxis, false))
            vertical =
                TruncToInt32(g.extents[static_cast<std::size_t>(g.verticalAxis)] - 1.0 - vertical);
        clamped = g.clamped;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        // The validity check ruled out empty axes, so the upper bound is at least 0 and the clamp
        // is well defined.
        if (clamped)
            indices[i] = std::clamp(indices[i], 0, extents[i] - 1);
        if (outputs[i] != nullptr)
            *outputs[i] = indices[i];
    }
    return true;
}

// The position is neither rounded nor clamped, so a point outside the image gives a position
// outside it. Only the outputs of the two displayed axes are written.
bool RenderPointToPosition(double* x, double* y, double* z, double* t, const RenderPoint* point,
                           const CDisplayFormat& format, CImageContainer* container, double zoom,
                           bool probing) {
    if (point == nullptr || format.GetPlaneMode() == FormatWord::kCutPlane)
        return ReportRenderFailure(probing, RenderError::kInvalidTranslation);
    const DataLock lock(container);
    MappingGeometry g;
    if (!lock.Locked() || !PrepareMapping(g, lock.Dimensions(), format, *container, zoom))
        return ReportRenderFailure(probing, RenderError::kInvalidTranslation);
    // The unit of t is 1, so along time the result is a stack number rather than a length.
    const double uh = g.units[static_cast<std::size_t>(g.horizontalAxis)];
    const double uv = g.units[static_cast<std::size_t>(g.verticalAxis)];
    const double factor = g.halfSize ? 2.0 : 1.0;
    // With a voxel size of 0.5 at half size, x = 10 gives 0.5 * 10 * 2 = 10.0.
    double horizontal = uh * point->x * factor;
    double vertical = uv * point->y * factor;
    if (g.stretch == FormatWord::kStretchHorizontal)
        horizontal = uh * point->x / g.horizontalScale;
    else if (g.stretch == FormatWord::kStretchVertical)
        vertical = uv * point->y / g.verticalScale;
    // Reflects about the range from voxel 0 to the last voxel: 100 voxels with a step of 0.5 turn
    // position 0 into 99 * 0.5 = 49.5, and 49.5 into 0.
    const auto mirror = [&g](std::int32_t axis, double p) {
        const auto a = static_cast<std::size_t>(axis);
        return (g.extents[a] - 1.0) * g.mirrorSteps[a] - p;
    };
    if (Mirrored(g, g.horizontalAxis, true))
        horizontal = mirror(g.horizontalAxis, horizontal);
    if (Mirrored(g, g.verticalAxis, false))
        vertical = mirror(g.verticalAxis, vertical);
    std::array<double*, 4> outputs{x, y, z, t};
    // The axis number selects the caller's pointer; null simply means that this coordinate is not
    // wanted.
    if (double* h = outputs[static_cast<std::size_t>(g.horizontalAxis)]; h != nullptr)
        *h = horizontal;
    if (double* v = outputs[static_cast<std::size_t>(g.verticalAxis)]; v != nullptr)
        *v = vertical;
    return true;
}

bool IndicesToRenderPoint(RenderPoint* out, std::int32_t sample, std::int32_t line,
                          std::int32_t plane, std::int32_t stack, const CDisplayFormat& format,
                          CImageContainer* container, double zoom, bool probing) {
    if (out == nullptr || format.GetPlaneMode() == FormatWord::kCutPlane)
        return ReportRenderFailure(probing, RenderError::kInvalidTranslation);
    ClipRect rendered;
    // The mirroring below counts from the right and bottom edges of the area as rendered, with its
    // stretch and half size, so the kRendered extent is needed. It is fetched before this function
    // takes its own lock.
    if (!GetRenderExtent(rendered, format, container, RenderExtentType::kRendered, zoom, probing))
        return false;
    const DataLock lock(container);
    MappingGeometry g;
    if (!lock.Locked() || !PrepareMapping(g, lock.Dimensions(), format, *container, zoom))
        return ReportRenderFailure(probing, RenderError::kInvalidTranslation);
    std::array<std::int32_t, 4> indices{sample, line, plane, stack};
    if (g.clamped)
        for (std::size_t i = 0; i < 4; ++i)
            indices[i] = std::clamp(indices[i], 0, g.extents[i]);
    const std::int32_t h = indices[static_cast<std::size_t>(g.horizontalAxis)];
    const std::int32_t v = indices[static_cast<std::size_t>(g.verticalAxis)];
    // The inverse of the factor 2 in RenderPointToIndices: columns 20 and 21 both land on pixel
    // 10.
    const std::int32_t shift = g.halfSize ? 1 : 0;
    std::int64_t px = h >> shift;
    std::int64_t py = v >> shift;
    // The stretch helpers get the unshifted index, since the scale already includes the zoom.
    if (g.stretch == FormatWord::kStretchHorizontal)
        px = StretchedColumnOf(g.horizontalScale, h);
    else if (g.stretch == FormatWord::kStretchVertical)
        py = StretchedRowOf(g.verticalScale, v);
    // Mirroring happens in pixels, after the scaling: in a view 256 wide, pixel 0 becomes 255. The
    // 64-bit arithmetic leaves room for the subtraction.
    if (Mirrored(g, g.horizontalAxis, true))
        px = std::int64_t{rendered.right} - px - 1;
    if (Mirrored(g, g.verticalAxis, false))
        py = std::int64_t{rendered.bottom} - py - 1;
    out->x = TruncToInt32(static_cast<double>(px));
    out->y = TruncToInt32(static_cast<double>(py));
    return true;
}

// `out` is reset right after the null test, so a call refused later leaves a default point and not
// the caller's old one.
bool PositionToRenderPoint(RenderPoint* out, double x, double y, double z, double t,
                           const CDisplayFormat& format, CImageContainer* container, double zoom,
                           bool probing) {
    if (out == nullptr)
        return ReportRenderFailure(probing, RenderError::kInvalidTranslation);
    *out = RenderPoint{};
    if (format.GetPlaneMode() == FormatWord::kCutPlane)
        return ReportRenderFailure(probing, RenderError::kInvalidTranslation);
    const DataLock lock(container);
    MappingGeometry g;
    if (!lock.Locked() || !PrepareMapping(g, lock.Dimensions(), format, *container, zoom))
        return ReportRenderFailure(probing, RenderError::kInvalidTranslation);
    std::array<double, 4> positions{x, y, z, t};
    // Positions are limited to the range from 0 to extent times voxel size along each axis; those
    // of the scatter diagram pass unchanged.
    if (g.clamped)
        for (std::size_t i = 0; i < 4; ++i)
            positions[i] = std::clamp(positions[i], 0.0, g.extents[i] * g.units[i]);
    const auto ha = static_cast<std::size_t>(g.horizontalAxis);
    const auto va = static_cast<std::size_t>(g.verticalAxis);
    double a = positions[ha];
    double b = positions[va];
    // Here the mirroring comes before the scaling and works on positions, so no rendered extent is
    // needed.
    if (Mirrored(g, g.horizontalAxis, true))
        a = (g.extents[ha] - 1.0) * g.mirrorSteps[ha] - a;
    if (Mirrored(g, g.verticalAxis, false))
        b = (g.extents[va] - 1.0) * g.mirrorSteps[va] - b;
    // Two voxels share a pixel at half size, which makes this the inverse of the factor 2.0 in
    // RenderPointToPosition.
    const double factor = g.halfSize ? 0.5 : 1.0;
    const double uh = g.units[ha];
    const double uv = g.units[va];
    // Dividing by the voxel size gives voxels, and the factor or the axis scale turns them into
    // pixels. Position 10.0 with voxels of 0.5 is voxel 20, at half size pixel 10.
    switch (g.stretch) {
    case 0:
        out->x = TruncToInt32(a * factor / uh);
        out->y = TruncToInt32(b * factor / uv);
        break;
    case FormatWord::kStretchHorizontal:
        out->x = TruncToInt32(g.horizontalScale * a / uh + 0.5);
        out->y = TruncToInt32(b * factor / uv);
        break;
    case FormatWord::kStretchVertical:
        out->x = TruncToInt32(a * factor / uh);
        out->y = TruncToInt32(g.verticalScale * b / uv);
        break;
    default:
        break;
    }
    return true;
}

} // namespace ostra
