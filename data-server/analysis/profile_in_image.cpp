// The in-image profile diagram's geometry.
#include <data-server/analysis/profile_in_image.h>

#include <data-server/overlay/overlay_geometry.h>

#include <algorithm>
#include <cmath>

namespace ostra {

namespace {

// Shared tolerance: a plane spacing, an aspect or a clipped segment's extent at or below about
// this size counts as zero.
constexpr double kTiny = 1e-10;

struct Vec {
    double x = 0, y = 0;
};
Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
Vec operator*(double k, Vec a) {
    return {k * a.x, k * a.y};
}
double Dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}

} // namespace

// Clips the profile line to the image, converts it to the displayed proportions and lets
// ComputeProfileBand lay out the curves. The early returns give a diagram without curves or frame,
// though the frame colour is already set.
InImageDiagram ComputeInImageDiagram(const InImageDiagramInput& in) {
    InImageDiagram out;
    out.frameColour = in.frameColour;
    const ProfileImage& image = in.image;
    if (!HasUsableVoxelSizes(image))
        return out;
    const double w = image.samples;
    const double hv = image.verticalSection ? image.planes : image.lines;
    const double fs = ProfileFullScale(image);
    double r = 1.0;
    double a = 1.0;
    if (image.verticalSection && image.vz > kTiny) {
        r = VerticalSectionRatio(image);
        a = in.aspect > kTiny && std::isfinite(in.aspect) ? in.aspect : 1.0;
    }
    // Height of the image in displayed proportions: 50 planes with a = 2 and r = 0.5 give 200.
    const double hd = hv * a / r;
    // Truncated first and then halved as an integer, so a smaller side of 201.7 gives 201 and an
    // amplitude of 100.
    out.amplitude = static_cast<std::int32_t>(std::trunc(std::min(w, hd))) / 2;
    const double amp = out.amplitude;

    // Clipping works in rows or planes, hence the factor r. The a / r applied afterwards takes the
    // clipped ends to displayed proportions.
    OverlayPoint from{in.k0.x, r * in.k0.y};
    OverlayPoint to{in.k1.x, r * in.k1.y};
    if (!ClipSegmentToBox(from, to, 0, 0, w, hv))
        return out;
    if (std::abs(to.x - from.x) < kTiny && std::abs(to.y - from.y) < kTiny)
        return out;
    ProfileBandInput band;
    band.start = {from.x, from.y * a / r};
    band.end = {to.x, to.y * a / r};
    band.centre = {w / 2, hd / 2};
    band.amplitude = amp;
    band.fullScale = fs;
    band.yScale = a;
    band.channels = in.channels;
    InImageDiagram diagram = ComputeProfileBand(band);
    // ComputeProfileBand starts from a fresh result and sets neither of these, so they are copied
    // over.
    diagram.amplitude = out.amplitude;
    diagram.frameColour = out.frameColour;
    return diagram;
}

InImageDiagram ComputeProfileBand(const ProfileBandInput& in) {
    InImageDiagram out;
    const Vec start{in.start.x, in.start.y};
    const Vec end{in.end.x, in.end.y};
    const Vec d = end - start;
    const double len = std::hypot(d.x, d.y);
    // Written as negated comparisons so that NaN is rejected along with zero and negative values.
    if (!(len > 0) || !std::isfinite(len) || !(in.fullScale > 0))
        return out;
    const double amp = in.amplitude;
    const double a = in.yScale;
    // The normal points up the screen: for a vertical segment left when the line runs down.
    const Vec n = end.x > start.x ? Vec{d.y / len, -d.x / len} : Vec{-d.y / len, d.x / len};
    const Vec t = (1.0 / len) * d;
    const Vec centre{in.centre.x, in.centre.y};
    // The band keeps the line's position along its own direction but is centred on the image
    // across it. A line from (100, 50) to (300, 50) with centre (256, 256) and amplitude 100 gets
    // origin (100, 306), and the band reaches up to y = 206.
    const Vec origin = Dot(centre, n) * n + Dot(start, t) * t - (amp / 2) * n;
    // Undoes the vertical display scaling, so the results are in the same coordinates as the input
    // knots.
    const auto toKnot = [a](Vec v) { return ProfileKnot{v.x, v.y / a}; };

    double s = 0;
    std::int32_t lastM = 0;
    bool first = true;
    for (const InImageChannel& channel : in.channels) {
        // One less than the number of values: 1001 values give 1000 points and the last value is
        // not drawn. Channels with fewer than two values are skipped.
        const auto m = static_cast<std::int32_t>(channel.values.size()) - 1;
        if (m <= 0)
            continue;
        if (first) {
            // The spacing comes from the first drawable channel and is reused for the others, so
            // equal indices line up across the curves.
            s = len / m;
            first = false;
        }
        InImagePolyline curve;
        curve.colour = channel.colour;
        curve.points.reserve(static_cast<std::size_t>(m));
        for (std::int32_t j = 0; j < m; ++j) {
            const double v = channel.values[static_cast<std::size_t>(j)];
            // A value is scaled along the normal: with full scale 256 and amplitude 100, the value
            // 128 lies 50 above the base line.
            curve.points.push_back(toKnot(origin + (j * s) * t + (v * (amp / in.fullScale)) * n));
        }
        out.curves.push_back(std::move(curve));
        lastM = m;
    }
    // The frame's length follows the last drawn channel. With no drawable channel both factors are
    // 0 and the frame shrinks to a line across the profile.
    const Vec along = origin + (lastM * s) * t;
    out.frame = {toKnot(origin), toKnot(along), toKnot(along + amp * n), toKnot(origin + amp * n),
                 toKnot(origin)};
    return out;
}

} // namespace ostra
