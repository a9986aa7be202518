// The crop tool's frames, handles, drags and exchange with the scan parameters.
#include <data-server/views/crop_tool.h>

#include <data-server/views/view_cursors.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace ostra {
namespace {

// Smallest length told apart from zero, in metres. It guards the divisions in SegmentDistance and
// Lines, and sets the least crop size and the least pointer offset for a rotation.
constexpr double kCropTiny = 1e-10;

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}
double Degrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}

// A midpoint taken in one frame is still the midpoint after conversion to another, because the
// frames differ only by turns and shifts.
CropPoint Mid(CropPoint p, CropPoint q) {
    return {(p.x + q.x) / 2, (p.y + q.y) / 2};
}

// Distance from m to the segment p-q: perpendicular when the foot lies on it, else to the nearer
// end; a segment shorter than 1e-10 both ways counts as its first end.
double SegmentDistance(CropPoint m, CropPoint p, CropPoint q) {
    const double dx = q.x - p.x;
    const double dy = q.y - p.y;
    if (std::abs(dx) < kCropTiny && std::abs(dy) < kCropTiny)
        return std::hypot(m.x - p.x, m.y - p.y);
    // Position of the foot along the segment, 0 at p and 1 at q. The test above keeps the divisor
    // from being zero.
    const double t = ((m.x - p.x) * dx + (m.y - p.y) * dy) / (dx * dx + dy * dy);
    if (t <= 0)
        return std::hypot(m.x - p.x, m.y - p.y);
    if (t >= 1)
        return std::hypot(m.x - q.x, m.y - q.y);
    // The cross product is the parallelogram's area, so dividing it by the segment's length leaves
    // the height of m above the line.
    return std::abs((m.x - p.x) * dy - (m.y - p.y) * dx) / std::hypot(dx, dy);
}

// The rectangle's corners C0-C3, centre and cross ends (top, bottom, left, right) in the crop
// frame of corners a and b.
struct CropFigure {
    std::array<CropPoint, 4> corners;
    CropPoint centre;
    // HitTest turns index i into handle 5 + i, so this order has to match the handle numbers.
    std::array<CropPoint, 4> crossEnds;
};

// Each cross end lies half the rectangle's size beyond its side. For a = (0, 0) and b = (4, 2) the
// centre is (2, 1) and the ends are (2, -1), (2, 3), (-2, 1) and (6, 1).
CropFigure FigureInCropFrame(CropPoint a, CropPoint b) {
    CropFigure f;
    f.corners = {CropPoint{a.x, a.y}, CropPoint{b.x, a.y}, CropPoint{b.x, b.y},
                 CropPoint{a.x, b.y}};
    f.centre = Mid(a, b);
    f.crossEnds = {
        CropPoint{f.centre.x, 1.5 * a.y - 0.5 * b.y}, CropPoint{f.centre.x, 1.5 * b.y - 0.5 * a.y},
        CropPoint{1.5 * a.x - 0.5 * b.x, f.centre.y}, CropPoint{1.5 * b.x - 0.5 * a.x, f.centre.y}};
    return f;
}

// Works on its own copy of the figure. The angle must be the one the figure's corners were
// converted with, or the rectangle comes out turned.
CropFigure FigureToImage(const CropImageGeometry& image, CropFigure f, double angle) {
    for (CropPoint& p : f.corners)
        p = FromCropFrame(image, p, angle);
    f.centre = FromCropFrame(image, f.centre, angle);
    for (CropPoint& p : f.crossEnds)
        p = FromCropFrame(image, p, angle);
    return f;
}

bool HasSamples(const CropImageGeometry& image) {
    return image.samples >= 1 && image.lines >= 1;
}

// One coordinate of a corner dragged to m, kept one voxel on its side of the centre c.
double BeforeCentre(double m, double c, double voxel) {
    // A pointer on or past the centre gives the centre less one voxel: with c = 5 and a voxel of
    // 0.1, m = 6 becomes 4.9. The dragged corner therefore cannot cross over and flip the
    // rectangle.
    return m >= c ? c - voxel : m;
}
double AfterCentre(double m, double c, double voxel) {
    return m <= c ? c + voxel : m;
}

} // namespace

// Takes the point relative to the image centre, turns it back by the scan rotation, adds the image
// origin to reach specimen coordinates, subtracts (bx, by) and turns the result by the crop angle.
// When the angle equals the scan rotation the two turns cancel, so the crop axes run parallel to
// the image's.
CropPoint ToCropFrame(const CropImageGeometry& image, CropPoint p, double angle, double bx,
                      double by) {
    const double r = Radians(image.rotation);
    const double a = Radians(angle);
    const double d = p.x - image.Width() / 2;
    const double e = p.y - image.Height() / 2;
    const double f = std::cos(r) * d + std::sin(r) * e + image.originX - bx;
    const double g = std::cos(r) * e - std::sin(r) * d + image.originY - by;
    return {std::cos(a) * f - std::sin(a) * g, std::sin(a) * f + std::cos(a) * g};
}

// Undoes the steps of ToCropFrame in reverse order, so a round trip needs the same angle and
// centre in both calls. With no rotation and a zero origin, (0, 0) lands in the middle of the
// image.
CropPoint FromCropFrame(const CropImageGeometry& image, CropPoint p, double angle, double bx,
                        double by) {
    const double r = Radians(image.rotation);
    const double a = Radians(angle);
    const double f = std::cos(a) * p.x + std::sin(a) * p.y + bx - image.originX;
    const double g = std::cos(a) * p.y - std::sin(a) * p.x + by - image.originY;
    return {image.Width() / 2 + std::cos(r) * f - std::sin(r) * g,
            image.Height() / 2 + std::sin(r) * f + std::cos(r) * g};
}

// With 0.1 µm voxels and 512 source pixels drawn 1024 wide, ten voxels are 1 µm and the result is
// 0.5 µm. Without a window width the ten voxels stay unscaled.
double CropHitTolerance(double voxelX, double sourceWidth, double windowWidth) {
    double t = 10 * voxelX;
    if (windowWidth > 0)
        t *= sourceWidth / windowWidth;
    return t;
}

std::int32_t CropCursor(std::int32_t handle, double angle, double rotation) {
    if (handle >= 0 && handle <= 3)
        return ViewCursor::kResizeDiagonal;
    if (handle == kCropMoveHandle)
        return ViewCursor::kMoveCrossing;
    if (handle >= 5 && handle <= 8)
        return ViewCursor::kRotate;
    if (handle < 9 || handle > 12)
        return ViewCursor::kArrow;
    // The side's sizing direction turns with the rectangle; the shapes repeat every 180 degrees.
    using namespace ViewCursor;
    static constexpr std::array<std::int32_t, 5> kWidthShapes = {
        kSizeWestEast, kSizeNorthWestSouthEast, kSizeNorthSouth, kSizeNorthEastSouthWest,
        kSizeWestEast};
    static constexpr std::array<std::int32_t, 5> kHeightShapes = {
        kSizeNorthSouth, kSizeNorthEastSouthWest, kSizeWestEast, kSizeNorthWestSouthEast,
        kSizeNorthSouth};
    // Handles 9 and 10 change the width, 11 and 12 the height, whose shapes are a quarter turn
    // away.
    const auto& shapes = handle <= 10 ? kWidthShapes : kHeightShapes;
    // Adding 720 keeps the remainder from going negative for any difference above -720 degrees.
    // Each shape covers 45 degrees around its own direction: a difference of 45 gives shapes[3]
    // and 90 gives shapes[2], while the first and last entries are equal because 0 and 180 degrees
    // look alike.
    const double c = std::fmod(angle - rotation + 720, 180);
    if (c > 157.5)
        return shapes[0];
    if (c > 112.5)
        return shapes[1];
    if (c > 67.5)
        return shapes[2];
    if (c > 22.5)
        return shapes[3];
    return shapes[4];
}

// Uses two frames. In the one turned by m_angle the sides are parallel to the axes, so corner
// differences are the width and height; at angle 0 the frame is the specimen's own, which gives
// the centre in the coordinates SetCropArea takes back as its offset.
CropArea CCropTool::Area(const CropImageGeometry& image) const {
    const CropPoint a = ToCropFrame(image, m_a, m_angle);
    const CropPoint b = ToCropFrame(image, m_b, m_angle);
    const CropPoint centre = Mid(ToCropFrame(image, m_a, 0), ToCropFrame(image, m_b, 0));
    return {m_angle, centre.x, centre.y, b.x - a.x, b.y - a.y};
}

double CCropTool::CropWidth(const CropImageGeometry& image) const {
    return Area(image).width;
}
double CCropTool::CropHeight(const CropImageGeometry& image) const {
    return Area(image).height;
}

CropArea CCropTool::SwitchOn(const CropImageGeometry& image) {
    m_on = true;
    // The starting corners, with x at 0 and -1, and the equal corners left by Clear both fail this
    // comparison and so get the default rectangle. On an image 100 wide it runs from 25 to 75.
    if (!(m_a.x < m_b.x)) {
        // Taking the scan rotation as the angle makes the sides parallel to the image, which lets
        // the corners be set directly in image coordinates.
        m_angle = image.rotation;
        m_a = {0.25 * image.Width(), 0.25 * image.Height()};
        m_b = {0.75 * image.Width(), 0.75 * image.Height()};
    }
    return Area(image);
}

CropArea CCropTool::SwitchOff(const CropImageGeometry& image) {
    m_on = false;
    // Area reads the member corners, so the full-size ones are put there for the call and the
    // user's rectangle is put back afterwards.
    const CropPoint keptA = m_a;
    const CropPoint keptB = m_b;
    m_a = FromCropFrame(image, {-image.Width() / 2, -image.Height() / 2}, m_angle);
    m_b = FromCropFrame(image, {image.Width() / 2, image.Height() / 2}, m_angle);
    const CropArea full = Area(image);
    m_a = keptA;
    m_b = keptB;
    return full;
}

bool CCropTool::SetCropArea(const CropImageGeometry& image, double angle, double offsetX,
                            double offsetY, double width, double height) {
    // The values come from other processes' clients: NaN would pass the size test below.
    for (const double v : {angle, offsetX, offsetY, width, height})
        if (!std::isfinite(v))
            return false;
    // Positive sizes also matter later, since the corner drags divide by m_width and m_height.
    if (width < kCropTiny || height < kCropTiny || !m_on)
        return false;
    // The corners go into locals first, so a refusal further down leaves the previous rectangle
    // and ratio whole.
    const CropPoint a = FromCropFrame(image, {-width / 2, -height / 2}, angle, offsetX, offsetY);
    const CropPoint b = FromCropFrame(image, {width / 2, height / 2}, angle, offsetX, offsetY);
    // Finite values at the edge of the range can still overflow once turned.
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
        return false;
    m_angle = angle;
    m_offsetX = offsetX;
    m_offsetY = offsetY;
    // These two are the ratio that corner drags work with. Drag does not write them, so a resized
    // rectangle changes the ratio only when its new size comes back through this method; until the
    // first such call the ratio is 1 to 1.
    m_width = width;
    m_height = height;
    m_a = a;
    m_b = b;
    return true;
}

// The angle and the size ratio stay as they are. The equal corners make the next SwitchOn build a
// default rectangle with the scan rotation as its angle.
bool CCropTool::Clear() {
    const bool wasOn = m_on;
    m_on = false;
    m_handle = kCropNoHandle;
    m_a = {};
    m_b = {};
    return wasOn;
}

// Tests the handles in stages on the figure in image coordinates. Corners and cross arms compete
// through the best distance so far, side midpoints then override whatever was found, and the
// interior counts only when nothing else was hit.
std::int32_t CCropTool::HitTest(const CropImageGeometry& image, CropPoint m, double t) {
    if (!m_on || !HasSamples(image))
        return kCropNoHandle;
    // A move drag measures its first step from this point, which Press records through this call.
    m_last = m;
    const CropPoint a = ToCropFrame(image, m_a, m_angle);
    const CropPoint b = ToCropFrame(image, m_b, m_angle);
    const CropFigure f = FigureToImage(image, FigureInCropFrame(a, b), m_angle);
    double best = 1'000'000.0;
    std::int32_t handle = kCropNoHandle;
    if (std::abs(m.x - f.centre.x) < t && std::abs(m.y - f.centre.y) < t)
        handle = kCropMoveHandle;
    for (std::int32_t i = 0; i < 4; ++i) {
        const double dx = std::abs(m.x - f.corners[i].x);
        const double dy = std::abs(m.y - f.corners[i].y);
        // The pointer must be within t on both axes. Corners are then ranked by the smaller of the
        // two offsets, and on a tie the lower handle stays.
        if (dx < t && dy < t && (dx < best || dy < best)) {
            handle = i;
            best = std::min(dx, dy);
        }
    }
    for (std::int32_t i = 0; i < 4; ++i) {
        const double d = SegmentDistance(m, f.crossEnds[i], f.centre);
        // An arm must be nearer than the value the corner stage left in best, so an arm does not
        // take over a corner that is at least as close.
        if (d < t && d < best) {
            handle = 5 + i;
            best = d;
        }
    }
    // Side midpoints get a box twice as large, and no comparison with best: for t = 0.5 the
    // pointer may be up to 1 away on each axis.
    const double t2 = 2 * t;
    struct Side {
        std::int32_t handle;
        int from;
        int to;
    };
    // The corner indices that bound each side handle. Where boxes overlap on a small rectangle,
    // the later entry wins.
    static constexpr std::array<Side, 4> kSides = {Side{9, 0, 3}, Side{11, 0, 1}, Side{10, 1, 2},
                                                   Side{12, 3, 2}};
    for (const Side& s : kSides) {
        const CropPoint mid = Mid(f.corners[s.from], f.corners[s.to]);
        if (std::abs(m.x - mid.x) < t2 && std::abs(m.y - mid.y) < t2) {
            handle = s.handle;
            if (handle == 12)
                return handle;
        }
    }
    if (handle == kCropNoHandle) {
        // In the crop frame the sides are parallel to the axes, so four comparisons decide whether
        // the pointer is inside, whatever the angle.
        const CropPoint mc = ToCropFrame(image, m, m_angle);
        if (mc.x >= a.x && mc.x < b.x && mc.y >= a.y && mc.y < b.y)
            handle = kCropMoveHandle;
    }
    return handle;
}

// Replaces the active handle even when nothing is hit, so a press beside the rectangle leaves Drag
// and Release with nothing to do.
bool CCropTool::Press(const CropImageGeometry& image, CropPoint m, double tolerance) {
    m_handle = HitTest(image, m, tolerance);
    return m_handle != kCropNoHandle;
}

// Moves and rotations work around points in the image frame, while resizing works in the crop
// frame and keeps the centre fixed. The members change only on the paths that return true.
bool CCropTool::Drag(const CropImageGeometry& image, CropPoint m) {
    if (!m_on || m_handle == kCropNoHandle || !HasSamples(image))
        return false;
    if (m_handle == kCropMoveHandle) {
        // Both corners shift by the pointer's travel since the last step, so size and angle stay.
        // From m_last (3, 3) to m (5, 4) the shift is (2, 1).
        m_a = {m_a.x + m.x - m_last.x, m_a.y + m.y - m_last.y};
        m_b = {m_b.x + m.x - m_last.x, m_b.y + m.y - m_last.y};
        // Without this the next step would add the distance already covered a second time.
        m_last = m;
        return true;
    }
    if (m_handle >= 5 && m_handle <= 8) {
        const CropPoint z = Mid(m_a, m_b);
        // The pointer has to be off the centre on both axes; otherwise this step changes nothing.
        // The negated form also turns away NaN.
        if (!(std::abs(m.x - z.x) > kCropTiny && std::abs(m.y - z.y) > kCropTiny))
            return false;
        double mouse = 0;
        // Each arm measures its angle from its own rest direction, growing counterclockwise on
        // screen. A pointer one unit left of and one above the centre gives 45 degrees for the top
        // arm, as does one unit right and one above for the right arm.
        switch (m_handle) {
        case 5:
            mouse = std::atan2(z.x - m.x, z.y - m.y);
            break;
        case 6:
            mouse = std::atan2(m.x - z.x, m.y - z.y);
            break;
        case 7:
            mouse = std::atan2(m.y - z.y, z.x - m.x);
            break;
        default:
            mouse = std::atan2(z.y - m.y, m.x - z.x);
            break;
        }
        // The pointer's angle is relative to the image axes, whereas m_angle is relative to the
        // specimen, so the scan rotation is added.
        const double angle = Degrees(mouse) + image.rotation;
        // Reading the corners at the old angle and writing them back at the new one turns the
        // rectangle about the specimen origin. m_angle must therefore keep its old value until
        // both are converted.
        const CropPoint a = FromCropFrame(image, ToCropFrame(image, m_a, m_angle), angle);
        const CropPoint b = FromCropFrame(image, ToCropFrame(image, m_b, m_angle), angle);
        const CropPoint moved = Mid(a, b);
        // The turn about the specimen origin also carried the centre away, so both corners are
        // shifted to bring it back to z.
        m_a = {a.x + z.x - moved.x, a.y + z.y - moved.y};
        m_b = {b.x + z.x - moved.x, b.y + z.y - moved.y};
        m_angle = angle;
        return true;
    }
    CropPoint a = ToCropFrame(image, m_a, m_angle);
    CropPoint b = ToCropFrame(image, m_b, m_angle);
    const CropPoint mc = ToCropFrame(image, m, m_angle);
    // The resize cases keep this centre: they place one side or corner and mirror it to get the
    // opposite one.
    const CropPoint c = Mid(a, b);
    const double vx = image.voxelX;
    const double vy = image.voxelY;
    // Corners keep the ratio of the scan parameters' crop width and height.
    const auto keepRatio = [&](bool moveLeft, bool moveTop) {
        const double h = b.y - a.y;
        const double w = b.x - a.x;
        // Compares the ratios by cross multiplication and lets the relatively longer span decide,
        // so the other one only grows and the dragged corner stays on its side of the centre. With
        // a ratio of 2 to 1 and a span of 3 by 2, 4 >= 3 holds and the width becomes 4.
        if (h * m_width >= w * m_height) {
            if (moveLeft)
                a.x = b.x - h * m_width / m_height;
            else
                b.x = a.x + h * m_width / m_height;
        } else if (moveTop) {
            a.y = b.y - w * m_height / m_width;
        } else {
            b.y = a.y + w * m_height / m_width;
        }
    };
    switch (m_handle) {
    case 0:
        a = {BeforeCentre(mc.x, c.x, vx), BeforeCentre(mc.y, c.y, vy)};
        keepRatio(true, true);
        // Mirrors the corner about the centre: c = 5 and a = 2 give b = 8. It must follow
        // keepRatio, which still measures to the opposite corner's old place and may move a.
        b = {2 * c.x - a.x, 2 * c.y - a.y};
        break;
    case 1:
        b.x = AfterCentre(mc.x, c.x, vx);
        a.y = BeforeCentre(mc.y, c.y, vy);
        keepRatio(false, true);
        a.x = 2 * c.x - b.x;
        b.y = 2 * c.y - a.y;
        break;
    case 2:
        b = {AfterCentre(mc.x, c.x, vx), AfterCentre(mc.y, c.y, vy)};
        keepRatio(false, false);
        a = {2 * c.x - b.x, 2 * c.y - b.y};
        break;
    case 3:
        a.x = BeforeCentre(mc.x, c.x, vx);
        b.y = AfterCentre(mc.y, c.y, vy);
        keepRatio(true, false);
        b.x = 2 * c.x - a.x;
        a.y = 2 * c.y - b.y;
        break;
    case 9:
        // Side handles leave the ratio alone. The opposite side mirrors the move, so the width
        // changes by twice the pointer's travel.
        a.x = BeforeCentre(mc.x, c.x, vx);
        b.x = 2 * c.x - a.x;
        break;
    case 10:
        b.x = AfterCentre(mc.x, c.x, vx);
        a.x = 2 * c.x - b.x;
        break;
    case 11:
        a.y = BeforeCentre(mc.y, c.y, vy);
        b.y = 2 * c.y - a.y;
        break;
    case 12:
        b.y = AfterCentre(mc.y, c.y, vy);
        a.y = 2 * c.y - b.y;
        break;
    default:
        return false;
    }
    m_a = FromCropFrame(image, a, m_angle);
    m_b = FromCropFrame(image, b, m_angle);
    return true;
}

CropRelease CCropTool::Release() {
    // The handle is copied before it is cleared, so a second release without a new press reports
    // nothing.
    const std::int32_t handle = m_handle;
    m_handle = kCropNoHandle;
    if (handle == kCropNoHandle)
        return CropRelease::kNothing;
    if (handle == 11 || handle == 12)
        return CropRelease::kHeight;
    if (handle == 9 || handle == 10)
        return CropRelease::kWidth;
    // Corners, moves and rotations remain here. They can change more than one value of the area,
    // so the whole of it is reported.
    return CropRelease::kArea;
}

std::vector<CropLine> CCropTool::Lines(const CropImageGeometry& image) const {
    if (!m_on)
        return {};
    // Worked out in metres and turned into pixels at the end, so that the image's origin and
    // half extent stay in the unit the frames are defined in.
    const CropFigure f = FigureToImage(
        image,
        FigureInCropFrame(ToCropFrame(image, m_a, m_angle), ToCropFrame(image, m_b, m_angle)),
        m_angle);
    // The floor keeps a zero voxel size from causing a division by zero.
    const double vx = std::max(image.voxelX, kCropTiny);
    const double vy = std::max(image.voxelY, kCropTiny);
    const auto px = [&](CropPoint p) { return CropPoint{p.x / vx, p.y / vy}; };
    const auto& c = f.corners;
    // The side from C0 to C1 has its own colour, so the picture shows which way up a turned
    // rectangle is.
    return {
        {px(c[0]), px(c[1]), kCropFirstSideColour, 3},
        {px(c[1]), px(c[2]), kCropOtherColour, 3},
        {px(c[2]), px(c[3]), kCropOtherColour, 3},
        {px(c[3]), px(c[0]), kCropOtherColour, 3},
        {px(f.crossEnds[0]), px(f.crossEnds[1]), kCropOtherColour, 1},
        {px(f.crossEnds[2]), px(f.crossEnds[3]), kCropOtherColour, 1},
    };
}

} // namespace ostra
