// The line-scan xy window's line geometry.
#include <data-server/analysis/linescan_xy_geometry.h>

#include <data-server/recording/image_container.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ostra {

namespace {

// The lower limit keeps the divisions by voxel size in StagePositionToPixel and RestoreScanLine
// away from zero.
constexpr double kSmallestVoxel = 1e-20;

// The rotation in radians, as r · acos(0) / 90.
double Radians(double degrees) {
    return degrees * std::acos(0.0) / 90.0;
}

bool IsFinite(const OverlayPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

struct Turn {
    double c = 1;
    double s = 0;
};

Turn TurnOf(const LinescanImageGeometry& image) {
    const double rho = Radians(image.rotation);
    return {std::cos(rho), std::sin(rho)};
}

// A stage position of a pixel offset (lx, ly) from the image centre, in metres.
OverlayPoint OffsetToStage(const LinescanImageGeometry& image, double lx, double ly) {
    const Turn t = TurnOf(image);
    // Turns the offset by the image rotation, then shifts it to the image origin. At 90 degrees an
    // offset (lx, 0) ends at (ox, oy - lx). StagePositionToPixel undoes exactly this, so a sign
    // changed here must change there too.
    return {t.s * ly + t.c * lx + image.ox, t.c * ly - t.s * lx + image.oy};
}

} // namespace

LinescanImageGeometry ReadLinescanImageGeometry(const CImageContainer* container) {
    LinescanImageGeometry g;
    if (!container)
        return g;
    const ImageDimensions d = container->GetDimensions();
    // Counts beyond the signed range stop at its maximum instead of turning negative.
    const auto count = [](std::uint32_t v) {
        return static_cast<std::int32_t>(
            std::min<std::uint32_t>(v, std::numeric_limits<std::int32_t>::max()));
    };
    g.samples = count(d.samples);
    g.lines = count(d.lines);
    // The z size, the z origin and the two other angles are read only because the calls deliver
    // them together; the line geometry stays in the image plane.
    double vz = 0;
    container->GetVoxelSize(g.vx, g.vy, vz);
    double oz = 0;
    container->GetOrigin(g.ox, g.oy, oz);
    double nutation = 0;
    double precession = 0;
    container->GetScanAngles(nutation, precession, g.rotation);
    return g;
}

bool HasUsableLineGeometry(const LinescanImageGeometry& image) {
    // Written so that a NaN fails every test.
    const auto usableVoxel = [](double v) { return std::isfinite(v) && v >= kSmallestVoxel; };
    return image.samples > 0 && image.lines > 0 && usableVoxel(image.vx) && usableVoxel(image.vy) &&
           std::isfinite(image.ox) && std::isfinite(image.oy) && std::isfinite(image.rotation);
}

StraightScanLine DefaultScanLine(std::int32_t samples, std::int32_t lines) {
    // Integer division, so an odd count rounds down: 511 lines put the line at y 255.
    const double middle = lines / 2;
    return {{0.0, middle}, {static_cast<double>(samples), middle}};
}

std::optional<ScanLineGeometry> ComputeScanLineGeometry(const LinescanImageGeometry& image,
                                                        const StraightScanLine& line) {
    if (!HasUsableLineGeometry(image) || !IsFinite(line.p0) || !IsFinite(line.p1))
        return std::nullopt;
    // The midpoint's distance from the image centre, with both halvings drawn together. In an
    // image of 512 samples, a line from x 0 to 512 gives 0, and one from 0 to 256 gives -128
    // pixels.
    const double dx = image.vx * ((line.p0.x + line.p1.x) - image.samples) * 0.5;
    const double dy = image.vy * ((line.p0.y + line.p1.y) - image.lines) * 0.5;
    const OverlayPoint centre = OffsetToStage(image, dx, dy);
    // The angle is in degrees and includes the image rotation: in an unrotated image, a line from
    // (0, 256) to (256, 0) has 45.
    ScanLineGeometry g;
    g.centreX = centre.x;
    g.centreY = centre.y;
    // y grows downwards: a line drawn upwards has a positive angle.
    g.angle = std::atan2(line.p0.y - line.p1.y, line.p1.x - line.p0.x) * 90.0 / std::acos(0.0) +
              image.rotation;
    // Each axis is scaled by its own voxel size before the root is taken: 3 by 4 pixels at 1e-7
    // give 5e-7.
    g.length = std::hypot(image.vx * (line.p0.x - line.p1.x), image.vy * (line.p0.y - line.p1.y));
    return g;
}

std::vector<double> SplinePathPositions(const LinescanImageGeometry& image,
                                        std::span<const OverlayPoint> knots) {
    std::vector<double> positions;
    if (!HasUsableLineGeometry(image))
        return positions;
    positions.reserve(2 * knots.size());
    for (const OverlayPoint& knot : knots) {
        // A knot that is not finite is left out, and its neighbours become adjacent in the path.
        if (!IsFinite(knot))
            continue;
        const double lx = (knot.x - image.samples * 0.5) * image.vx;
        const double ly = (knot.y - image.lines * 0.5) * image.vy;
        const OverlayPoint at = OffsetToStage(image, lx, ly);
        positions.push_back(at.x);
        positions.push_back(at.y);
    }
    // The vector holds x and y in turn, so four numbers are two knots, the least that makes a
    // path. Anything shorter is returned as empty.
    if (positions.size() < 4)
        positions.clear();
    return positions;
}

// Divides by the voxel sizes without checking them, so the geometry has to pass
// HasUsableLineGeometry first, as PathPixels ensures.
OverlayPoint StagePositionToPixel(const LinescanImageGeometry& image, double x, double y) {
    const Turn t = TurnOf(image);
    const double ex = x - image.ox;
    const double ey = y - image.oy;
    return {image.samples * 0.5 + (t.c * ex - t.s * ey) / image.vx,
            image.lines * 0.5 + (t.c * ey + t.s * ex) / image.vy};
}

std::vector<OverlayPoint> PathPixels(const LinescanImageGeometry& image,
                                     std::span<const double> positions) {
    std::vector<OverlayPoint> pixels;
    if (!HasUsableLineGeometry(image))
        return pixels;
    pixels.reserve(positions.size() / 2);
    // The bound i + 1 ignores a trailing x that has no y.
    for (std::size_t i = 0; i + 1 < positions.size(); i += 2) {
        const OverlayPoint pixel = StagePositionToPixel(image, positions[i], positions[i + 1]);
        if (IsFinite(pixel))
            pixels.push_back(pixel);
    }
    if (pixels.size() < 2)
        pixels.clear();
    return pixels;
}

std::optional<StraightScanLine> RestoreScanLine(const LinescanImageGeometry& scanned,
                                                const LinescanImageGeometry& shown) {
    if (!HasUsableLineGeometry(scanned) || !HasUsableLineGeometry(shown))
        return std::nullopt;
    const Turn b = TurnOf(shown);
    // The scanned line runs through the centre of its own image across the full width, so in the
    // shown image it is tilted by the difference of the two rotations.
    const double delta = Radians(scanned.rotation) - Radians(shown.rotation);
    const double ex = scanned.ox - shown.ox;
    const double ey = scanned.oy - shown.oy;
    // h and f are the scanned centre in the shown image's turned frame, still in stage units; m
    // and q are half the line's extent along x and y.
    const double h = ex * b.c - ey * b.s;
    const double f = ey * b.c + ex * b.s;
    const double m = scanned.samples * std::cos(delta) * scanned.vx * 0.5;
    const double q = scanned.vx * (scanned.samples * std::sin(delta)) * 0.5;
    const double halfW = shown.samples * 0.5;
    const double halfH = shown.lines * 0.5;
    // With equal origins and rotations, 512 samples at 1e-7 shown in 512 samples at 2e-7 give m /
    // vx = 128, so the line runs from x 128 to 384 at half height. A positive difference in
    // rotation lowers the first end and raises the second.
    StraightScanLine line{{(h - m) / shown.vx + halfW, halfH + (q + f) / shown.vy},
                          {halfW + (h + m) / shown.vx, halfH + (f - q) / shown.vy}};
    // Finite inputs can still overflow when a large offset is divided by a tiny voxel size.
    if (!IsFinite(line.p0) || !IsFinite(line.p1))
        return std::nullopt;
    return line;
}

bool BringsNewerLine(const LinescanXyCounters& drawn, const LinescanXyCounters& reported) {
    return reported.passes > drawn.passes || reported.timePoints > drawn.timePoints;
}

std::int32_t NewestLineIndex(const LinescanXyCounters& reported) {
    // Without this test 0 - 1 would wrap round as an unsigned number, and the cap below would turn
    // it into index 2147483647.
    if (reported.timePoints == 0)
        return 0;
    return static_cast<std::int32_t>(
        std::min<std::uint32_t>(reported.timePoints - 1, std::numeric_limits<std::int32_t>::max()));
}

} // namespace ostra
