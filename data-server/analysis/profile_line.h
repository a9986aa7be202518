// The line of the profile display and its geometry: the kinds of line the image pane draws, the
// line handed from the image pane to the diagram and table panes, the image terms the profile
// needs (vertical sections, whose rows are planes stretched by vz / vx, and the ratio r = vx / vz
// between a row and a plane), the line a new display starts with, and where the two markers lie
// on a straight line or on the samples of a polyline or curve.
#pragma once

#include <data-server/core/spline_curves.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace ostra {

// The overlay kinds of the profile line.
namespace ProfileKind {
inline constexpr std::int32_t kClosedArrow = 6;
inline constexpr std::int32_t kOpenArrow = 7; // the straight line the display draws
inline constexpr std::int32_t kLine = 11;
inline constexpr std::int32_t kPolyline = 17;
inline constexpr std::int32_t kCurve = 18;
} // namespace ProfileKind

bool IsStraightProfileKind(std::int32_t kind);
// Straight lines, polylines and curves; every other kind gives no profile.
bool IsProfileKind(std::int32_t kind);

using ProfileKnot = SplinePoint;

// The line as the image pane hands it on: the overlay kind of its element 0 and its knots in
// image pane coordinates (rows of a vertical section are planes scaled to x pixels).
struct ProfileLine {
    std::int32_t kind = 0;
    std::vector<ProfileKnot> knots;
    friend bool operator==(const ProfileLine&, const ProfileLine&) = default;
};

// What the profile reads of the recording.
struct ProfileImage {
    std::int32_t samples = 0;      // W
    std::int32_t lines = 0;        // H
    std::int32_t planes = 0;       // P
    double vx = 0, vy = 0, vz = 0; // voxel sizes, metres
    bool verticalSection = false;
    bool twelveBit = false; // the widest sample type
    std::int32_t plane = 0; // current plane and time point, 0-based
    std::int32_t time = 0;
};

// Scan kind 1 or 8 (x over z), or one line per plane with several planes and time points.
bool IsVerticalSection(bool xzScan, std::int32_t lines, std::int32_t planes, std::int32_t times);

// Finite voxel sizes: a recording may carry others, which leave the profile without marks.
bool HasUsableVoxelSizes(const ProfileImage& image);

// r = vx / vz for vertical sections with vz above 1e-10; 1.0 for other images and wherever the
// ratio is below 1e-20 or not finite.
double VerticalSectionRatio(const ProfileImage& image);

// 256 for 8-bit recordings, 4096 for 12-bit ones.
std::int32_t ProfileFullScale(const ProfileImage& image);

// The horizontal arrow through the middle of the image, from x = 0 to x = W: at row H / 2, or
// for a vertical section at half its stretched height P · vz / vx.
ProfileLine DefaultProfileLine(const ProfileImage& image);

// A marker's place in image pane coordinates.
struct MarkerPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const MarkerPoint&, const MarkerPoint&) = default;
};

// Where the marker circles go, and which.
struct ProfileMarks {
    bool shown1 = false;
    bool shown2 = false;
    double distance1 = 0; // metres along the line
    double distance2 = 0;
};

// Outside every image: the markers of a line without length.
inline constexpr MarkerPoint kMarkerNowhere{-1000, -1000};

// A straight line of less than 0.001 in both coordinates has no marks at all.
bool IsDegenerateStraightLine(const ProfileKnot& k0, const ProfileKnot& k1);

// The point `distance` metres along the straight line from k0 to k1 (coordinates truncated),
// kMarkerNowhere for a line of physical length up to 1e-10. The rows of a vertical section are
// x pixels, so they are measured with vx there. None when the voxel sizes or the length are not
// finite, or the line is degenerate.
std::optional<MarkerPoint> StraightMarkerPoint(const ProfileKnot& k0, const ProfileKnot& k1,
                                               const ProfileImage& image, double distance);

// The sample positions of a polyline or curve profile (x, y and z of every sample).
struct PathSamples {
    std::span<const double> xs;
    std::span<const double> ys;
    std::span<const double> zs;
    double step = 0; // metres between samples
};

// The marker on the sample `distance` / step (truncated, within the samples; a step below
// 1e-20 counts as 1.0): (x, v / r) with v its plane in vertical sections and its line otherwise.
// None without samples or when a coordinate is not finite.
std::optional<MarkerPoint> PathMarkerPoint(const PathSamples& samples, const ProfileImage& image,
                                           double distance);

} // namespace ostra
