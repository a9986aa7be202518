// The angle wheel's spokes, hits and drags.
#include <data-server/image-operations/dialogs/angle_wheel.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ostra {

namespace {

// Turns angles into spoke end points and mouse positions back into angles, so that the user can
// drag the spokes. A press looks up the spoke under the pointer and stores its index as the drag
// state; Move then changes the caller's angles so that the dragged spoke follows the pointer, and
// Release clears the state. Drawing and hit testing share one radius and one angle convention, so
// they must be changed together.
constexpr double kDegree = std::numbers::pi / 180;
// The angles' bound ranges: a wheel turned past them starts again one full turn nearer zero, so
// that the spokes stay where they are.
constexpr double kAngleWheelAngleLimit = 360;

double KeepInRange(double angle) {
    // fmod keeps the sign: 370 becomes 10 and -370 becomes -10, while 360 itself stays.
    return std::abs(angle) > kAngleWheelAngleLimit ? std::fmod(angle, 360.0) : angle;
}

CAngleWheel::Spoke MakeSpoke(double angle, CAngleWheel::Colour colour, double r) {
    // Sine gives x and cosine gives y, and y grows downwards: 0 degrees ends at (0, r), straight
    // down, and 90 at (r, 0), to the right.
    return {angle, colour, r * std::sin(angle * kDegree), r * std::cos(angle * kDegree)};
}

// The signed turn from spoke k to the point, -180 .. 180.
double TurnTo(const CAngleWheel::Angles& a, std::int32_t k, double angle) {
    // Shifting by 180 around Wrap picks the shorter way round: from a spoke at 350 to a point at
    // 10 it gives 200 - 180 = 20, not -340.
    return CAngleWheel::Wrap(angle - (k * a.Difference + a.First) + 180) - 180;
}

} // namespace

double CAngleWheel::Radius(int w, int h) {
    // The shorter side decides, so the spokes fit a button that is not square: 100 x 60 gives 27.
    return kRadiusFraction * std::min(w, h);
}

std::vector<CAngleWheel::Spoke> CAngleWheel::ProjectionSpokes(const Angles& a, int w, int h) {
    std::vector<Spoke> spokes;
    const double r = Radius(w, h);
    for (std::int32_t i = 0; i < a.Number; ++i)
        spokes.push_back(MakeSpoke(i * a.Difference + a.First, kBlack, r));
    return spokes;
}

std::vector<CAngleWheel::Spoke> CAngleWheel::StereoSpokes(const Angles& a, double rightLeft, int w,
                                                          int h) {
    std::vector<Spoke> spokes;
    const double r = Radius(w, h);
    for (std::int32_t i = 0; i < a.Number; ++i) {
        const double centre = i * a.Difference + a.First;
        // A pair at 30 with rightLeft 6 gives red at 33 and green at 27; the list holds two spokes
        // for each view.
        spokes.push_back(MakeSpoke(centre + rightLeft / 2, kStereoRed, r));
        spokes.push_back(MakeSpoke(centre - rightLeft / 2, kStereoGreen, r));
    }
    return spokes;
}

CAngleWheel::Polar CAngleWheel::PointAt(int w, int h, double x, double y) {
    const double dx = x - w / 2.0, dy = y - h / 2.0;
    // atan2 takes dx first, which matches MakeSpoke's convention of 0 pointing down.
    return {std::atan2(dx, dy) / kDegree, std::hypot(dx, dy)};
}

double CAngleWheel::Wrap(double v) {
    // Infinite or undefined angles count as 0, since fmod would yield no number for them.
    if (!std::isfinite(v))
        return 0;
    const double r = std::fmod(v, 360.0);
    // fmod of a negative value is negative or zero, so -30 is lifted to 330.
    return r < 0 ? r + 360 : r;
}

std::int32_t CAngleWheel::HitSpoke(const Angles& a, const Polar& p, int w, int h) {
    // The same small distance serves as the dead zone at the centre and as the tolerance beyond
    // the rim.
    if (p.distance < kMinimumDistance || p.distance > Radius(w, h) + kMinimumDistance)
        return -1;
    if (std::abs(a.Difference) < 0.001)
        return 0;
    const double wanted = Wrap(p.angle);
    std::int32_t best = -1;
    double bestDifference = 0;
    for (std::int32_t i = 0; i < a.Number; ++i) {
        const double difference = std::abs(Wrap(i * a.Difference + a.First) - wanted);
        if (best < 0 || difference < bestDifference) {
            best = i;
            bestDifference = difference;
        }
    }
    return best;
}

bool CAngleWheel::PressLeft(const Angles& a, const Polar& p, int w, int h) {
    const std::int32_t hit = HitSpoke(a, p, w, h);
    if (hit < 0)
        return false;
    // The half of the series that was hit decides which end moves: with 5 views, spokes 0 and 1
    // drag the first one, spokes 2 to 4 drag spoke 4.
    SpreadDragIndex = hit == 0 || hit < a.Number / 2 ? 0 : a.Number - 1;
    return true;
}

bool CAngleWheel::PressRight(const Angles& a, const Polar& p, int w, int h) {
    SpinDragIndex = HitSpoke(a, p, w, h);
    return SpinDragIndex >= 0;
}

// A turn takes precedence if both kinds of drag are set. The method only reads the drag state, so
// the index stays the same from press to release.
bool CAngleWheel::Move(Angles& a, const Polar& p) const {
    if (SpinDragIndex >= 0) {
        // The angle jumps about near the centre, so such a point changes nothing, but the drag
        // goes on.
        if (p.distance < kMinimumDistance)
            return false;
        // The whole wheel turns by what the grabbed spoke lacks to reach the pointer.
        a.First = KeepInRange(a.First + TurnTo(a, SpinDragIndex, p.angle));
        return true;
    }
    if (SpreadDragIndex >= 1) {
        // The last spoke lies SpreadDragIndex spacings from the first, so its turn is shared among
        // them: index 4 turned by 20 adds 5 to the difference.
        a.Difference =
            KeepInRange(a.Difference + TurnTo(a, SpreadDragIndex, p.angle) / SpreadDragIndex);
        return true;
    }
    if (SpreadDragIndex == 0) {
        const double old = a.First;
        a.First = Wrap(p.angle + 180) - 180;
        // The last spoke must stay where it is, so the spacing makes up for the moved first one:
        // with 5 views, moving from 0 to 20 changes the difference by -20 / 4 = -5. A single view
        // has no spacing to correct.
        if (a.Number > 1)
            a.Difference =
                KeepInRange(a.Difference + (Wrap(old - p.angle + 180) - 180) / (a.Number - 1));
        return true;
    }
    return false;
}

bool CAngleWheel::Release() {
    // Read before the indices are reset, since afterwards no drag would be seen.
    const bool dragging = IsDragging();
    SpinDragIndex = -1;
    SpreadDragIndex = -1;
    return dragging;
}

} // namespace ostra
