// The relief's projection: its matrices, the fit into the viewport and its archive records.
#include <data-server/graphics/relief/relief_projection.h>

#include <data-server/core/property_archive.h>

#include <algorithm>
#include <cmath>

namespace ostra {

namespace {

// The smallest range width and scale taken; Recalculate divides by the scales, so none may be
// zero.
constexpr double kLeastStep = 1e-20;

// acos(0) is half pi, so the factor is pi / 180: 90 degrees give 1.5708.
double Radians(double degrees) {
    return degrees * (std::acos(0.0) / 90.0);
}

// min + 1e-20 <= max alone takes an empty range of large values (5 + 1e-20 is 5).
bool RangeFits(double min, double max) {
    // The first test refuses ranges that are too narrow, such as 0 to 1e-21. NaN fails both
    // comparisons.
    return min + kLeastStep <= max && min < max;
}

bool ScaleFits(double scale) {
    return scale >= kLeastStep;
}

} // namespace

CReliefProjection::CReliefProjection() {
    // The member defaults are valid inputs, but the matrices start out zero.
    Recalculate();
}

bool CReliefProjection::SetViewport(const ReliefRect& viewport) {
    // Recalculate divides by the width and height, which must be positive.
    if (viewport.IsEmpty())
        return false;
    m_viewport = viewport;
    Recalculate();
    return true;
}

void CReliefProjection::SetTilt(double degrees) {
    m_tilt = degrees;
    Recalculate();
}

void CReliefProjection::SetRotation(double degrees) {
    m_rotation = degrees;
    Recalculate();
}

bool CReliefProjection::SetScales(double x, double y, double z) {
    // All three are tested before any is stored, so one bad scale leaves the other two as they
    // were.
    if (!ScaleFits(x) || !ScaleFits(y) || !ScaleFits(z))
        return false;
    m_scale = {x, y, z};
    Recalculate();
    return true;
}

// The axis is not checked here; the three public setters pass 0, 1 and 2.
bool CReliefProjection::SetRange(int axis, double min, double max) {
    if (!RangeFits(min, max))
        return false;
    m_rangeMin[static_cast<std::size_t>(axis)] = min;
    m_rangeMax[static_cast<std::size_t>(axis)] = max;
    Recalculate();
    return true;
}

bool CReliefProjection::SetRangeX(double min, double max) {
    return SetRange(0, min, max);
}

bool CReliefProjection::SetRangeY(double min, double max) {
    return SetRange(1, min, max);
}

bool CReliefProjection::SetRangeZ(double min, double max) {
    return SetRange(2, min, max);
}

double CReliefProjection::UnitLengthX() const {
    // A step of one in x changes the screen position by column 0. Row 1 is depth and adds no
    // length on the screen.
    return std::hypot(m_matrix[0][0], m_matrix[2][0]);
}

double CReliefProjection::UnitLengthY() const {
    return std::hypot(m_matrix[0][1], m_matrix[2][1]);
}

CReliefProjection::Extent CReliefProjection::BoxExtent() const {
    Extent e{HUGE_VAL, -HUGE_VAL, HUGE_VAL, -HUGE_VAL};
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of corner pick the ends: corner 5 (binary 101) is max x, min y, max z. A linear
        // map has its extremes at corners, so eight points suffice.
        const double x = (corner & 1) ? m_rangeMax[0] : m_rangeMin[0];
        const double y = (corner & 2) ? m_rangeMax[1] : m_rangeMin[1];
        const double z = (corner & 4) ? m_rangeMax[2] : m_rangeMin[2];
        const double sx = ScreenX(x, y, z);
        const double sy = ScreenY(x, y, z);
        e.minX = std::min(e.minX, sx);
        e.maxX = std::max(e.maxX, sx);
        e.minY = std::min(e.minY, sy);
        e.maxY = std::max(e.maxY, sy);
    }
    return e;
}

void CReliefProjection::Recalculate() {
    const double t = Radians(m_tilt);
    const double r = Radians(m_rotation);
    const double cr = std::cos(r), sr = std::sin(r), ct = std::cos(t), st = std::sin(t);
    // The zero in row 0 means a sample's level never moves it sideways. At tilt 0 the screen y
    // depends on z alone, at 90 not at all.
    const Matrix rotation{{{cr, sr, 0.0}, {sr * ct, -cr * ct, st}, {sr * st, -cr * st, -ct}}};
    for (std::size_t row = 0; row < 3; ++row)
        for (std::size_t column = 0; column < 3; ++column) {
            m_matrix[row][column] = rotation[row][column] * m_scale[column];
            // The inverse of a rotation is its transpose; scaling a column divides a row.
            m_inverse[column][row] = rotation[row][column] / m_scale[column];
        }
    // BoxExtent adds the offsets, so old ones would distort the centring below. The depth offset
    // stays zero.
    m_offset = {0.0, 0.0, 0.0};

    // Widened before subtracting, since the difference of two int32 edges can overflow.
    const double width = double(m_viewport.right) - m_viewport.left;
    const double height = double(m_viewport.bottom) - m_viewport.top;
    Extent e = BoxExtent();
    // One factor for both directions keeps the proportions. A 4 x 2 box in a 200 x 200 viewport
    // gives max(0.02, 0.01) = 0.02 and becomes 200 x 100.
    double k = std::max((e.maxX - e.minX) / width, (e.maxY - e.minY) / height);
    // Written as a negation so that NaN is caught along with zero.
    if (!(k > 0.0) || !std::isfinite(k))
        k = 1.0;
    for (std::size_t row = 0; row < 3; ++row)
        for (std::size_t column = 0; column < 3; ++column) {
            m_matrix[row][column] /= k;
            m_inverse[row][column] *= k;
        }

    // Measured again because the matrix has just been rescaled. With a viewport from 0 to 200 and
    // a box from -50 to 50, the offset is 100.
    e = BoxExtent();
    m_offset[0] = (double(m_viewport.left) + m_viewport.right - e.maxX - e.minX) / 2.0;
    m_offset[2] = (double(m_viewport.top) + m_viewport.bottom - e.maxY - e.minY) / 2.0;
    // Minus the inverse times the offset; column 1 is left out because the depth offset is zero.
    for (std::size_t row = 0; row < 3; ++row)
        m_inverseOffset[row] = -(m_inverse[row][0] * m_offset[0] + m_inverse[row][2] * m_offset[2]);
}

bool CReliefProjection::Serialize(CPropertyArchive& archive) {
    std::array<std::int32_t*, 4> edges{&m_viewport.left, &m_viewport.top, &m_viewport.right,
                                       &m_viewport.bottom};
    for (std::int32_t* edge : edges)
        if (!archive.ExchangeLongBinary(*edge))
            return false;
    // The order of these pointers is the record's layout, for storing and loading alike.
    std::array<double*, 35> values{};
    std::size_t n = 0;
    values[n++] = &m_tilt;
    values[n++] = &m_rotation;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        values[n++] = &m_rangeMin[axis];
        values[n++] = &m_rangeMax[axis];
    }
    for (double& scale : m_scale)
        values[n++] = &scale;
    // Loaded matrices and offsets only keep the reading in step; Recalculate overwrites them.
    for (auto& row : m_matrix)
        for (double& value : row)
            values[n++] = &value;
    for (double& value : m_offset)
        values[n++] = &value;
    for (auto& row : m_inverse)
        for (double& value : row)
            values[n++] = &value;
    for (double& value : m_inverseOffset)
        values[n++] = &value;
    bool complete = true;
    for (double* value : values)
        if (!archive.ExchangeDoubleBinary(*value)) {
            complete = false;
            break;
        }
    // The repairs below also run when the doubles broke off early, so half-read matrices do not
    // remain.
    if (archive.IsStoring())
        return complete;
    // What another program wrote keeps the invariants: the matrices follow from the rest.
    if (m_viewport.IsEmpty())
        m_viewport = ReliefRect{-1, -1, 1, 1};
    if (!std::isfinite(m_tilt))
        m_tilt = kDefaultTilt;
    if (!std::isfinite(m_rotation))
        m_rotation = kDefaultRotation;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        // One bad bound resets both ends of its axis; the other axes keep theirs.
        if (!RangeFits(m_rangeMin[axis], m_rangeMax[axis]) || !std::isfinite(m_rangeMin[axis]) ||
            !std::isfinite(m_rangeMax[axis])) {
            m_rangeMin[axis] = -1.0;
            m_rangeMax[axis] = 1.0;
        }
        if (!ScaleFits(m_scale[axis]) || !std::isfinite(m_scale[axis]))
            m_scale[axis] = 1.0;
    }
    Recalculate();
    return complete;
}

} // namespace ostra
