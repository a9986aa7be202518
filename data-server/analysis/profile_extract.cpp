// The profile kernels along the profile line.
#include <data-server/analysis/profile_extract.h>

#include <data-server/display/analysis/path_profiles.h>
#include <data-server/display/analysis/straight_profiles.h>

namespace ostra {

namespace {

constexpr bool kQuiet = true;

// The kernels' coordinates of a knot: (x, 0, r · y) in vertical sections, (x, y, plane) else.
ImagePoint KernelPoint(const ProfileKnot& knot, const ProfileImage& image, double r) {
    // In a vertical section the knot's y counts rows of the section, and r converts them to
    // planes: knot (10, 20) with r = 0.5 becomes x 10, y 0, z 10. The time goes along as the
    // fourth coordinate.
    if (image.verticalSection)
        return {knot.x, 0.0, r * knot.y, static_cast<double>(image.time)};
    return {knot.x, r * knot.y, static_cast<double>(image.plane), static_cast<double>(image.time)};
}

// Parallel arrays: index i in x, y and z is the same vertex, so the three must grow together.
struct PathArrays {
    std::vector<double> x, y, z;
};

// The vertices the path kernel walks: the knots, or for a curve its Bezier control points.
std::optional<PathArrays> PathVerticesOf(const ProfileLine& line, const ProfileImage& image) {
    std::vector<ProfileKnot> points = line.knots;
    // The spline is computed on the raw knots, and the section ratio is applied to the resulting
    // control points afterwards.
    if (line.kind == ProfileKind::kCurve)
        points = ComputeSplineBezierPoints(static_cast<std::int32_t>(line.knots.size()),
                                           line.knots.data());
    // Tested after the conversion, so it also covers a spline computation that returns too few
    // points.
    if (points.size() < 2)
        return std::nullopt;
    const double r = VerticalSectionRatio(image);
    PathArrays arrays;
    // Only three coordinates are kept; the path kernels get the time as a separate argument.
    for (const ProfileKnot& p : points) {
        const ImagePoint at = KernelPoint(p, image, r);
        arrays.x.push_back(at.x);
        arrays.y.push_back(at.y);
        arrays.z.push_back(at.z);
    }
    return arrays;
}

// Vertices and kernel are chosen by the same test on the kind. The two must stay in step, since a
// curve's vertices are control points and a polyline's are the knots themselves. Missing vertices
// and a failing kernel both give an empty result.
std::optional<PathProfile> ExtractPath(CImageContainer* container, std::int32_t channel,
                                       const ProfileLine& line, const ProfileImage& image,
                                       const PathOutputs& wanted) {
    const std::optional<PathArrays> arrays = PathVerticesOf(line, image);
    if (!arrays)
        return std::nullopt;
    const PathVertices vertices{arrays->x, arrays->y, arrays->z};
    PathProfile out;
    const bool ok =
        line.kind == ProfileKind::kCurve
            ? ExtractProfileCurve(out, wanted, container, channel, image.time, vertices, kQuiet)
            : ExtractProfilePolyline(out, wanted, container, channel, image.time, vertices, kQuiet);
    if (!ok)
        return std::nullopt;
    return out;
}

} // namespace

std::optional<ChannelProfile> ExtractChannelProfile(CImageContainer* container,
                                                    std::int32_t channel, const ProfileLine& line,
                                                    const ProfileImage& image) {
    // This guard makes the access to knots[0] and knots[1] below valid.
    if (line.knots.size() < 2 || !IsProfileKind(line.kind))
        return std::nullopt;
    ChannelProfile profile;
    // Straight kinds use the first two knots and ignore further ones. Their points carry the time
    // inside the coordinates, unlike the path kinds below.
    if (IsStraightProfileKind(line.kind)) {
        const double r = VerticalSectionRatio(image);
        if (!ExtractProfileInt(profile.values, &profile.step, container, channel,
                               KernelPoint(line.knots[0], image, r),
                               KernelPoint(line.knots[1], image, r), kQuiet))
            return std::nullopt;
        return profile;
    }
    // The flags ask for the intensities and the step but not for the sample positions;
    // ExtractPathSamplePositions asks for the reverse, again with the step.
    std::optional<PathProfile> path =
        ExtractPath(container, channel, line, image, {true, false, true});
    if (!path)
        return std::nullopt;
    profile.values = std::move(path->values);
    profile.step = path->step;
    return profile;
}

std::optional<PathSamplePositions> ExtractPathSamplePositions(CImageContainer* container,
                                                              const ProfileLine& line,
                                                              const ProfileImage& image) {
    // Straight kinds are turned away here, as ExtractPath would run anything that is not a curve
    // through the polyline kernel.
    if (line.kind != ProfileKind::kPolyline && line.kind != ProfileKind::kCurve)
        return std::nullopt;
    // No intensities are requested, so channel 0 merely fills the kernel's channel argument.
    std::optional<PathProfile> path = ExtractPath(container, 0, line, image, {false, true, true});
    if (!path)
        return std::nullopt;
    return PathSamplePositions{std::move(path->xs), std::move(path->ys), std::move(path->zs),
                               path->step};
}

} // namespace ostra
