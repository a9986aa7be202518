// CMatrix3D: building, combining, inverting and applying 4 x 4 transforms.
#include <data-server/graphics/volume/matrix3d.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ostra {

namespace {
using Rows = double[4][4];

// The terms of out are written while a and b are still being read, so out must be a separate array
// from both. Points are columns multiplied from the right, so in a x b the transform b acts first.
void multiplyInto(Rows& out, const Rows& a, const Rows& b) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out[r][c] =
                a[r][0] * b[0][c] + a[r][1] * b[1][c] + a[r][2] * b[2][c] + a[r][3] * b[3][c];
}

bool inRange(int index) {
    return index >= 0 && index < 4;
}
} // namespace

CMatrix3D::CMatrix3D() {
    SetIdentity();
}

// The test is exact: only a last row of 0, 0, 0, 1 counts as affine, and a row of 0, 0, 0, 2 still
// needs the division by w. The transforms trust this flag without looking at the row, so code that
// may change the row has to refresh it afterwards.
void CMatrix3D::refreshAffine() {
    m_affine = m[3][0] == 0.0 && m[3][1] == 0.0 && m[3][2] == 0.0 && m[3][3] == 1.0 ? 1 : 0;
}

void CMatrix3D::Copy(const CMatrix3D& other) {
    std::memcpy(m, other.m, sizeof m);
    refreshAffine();
}

// The values come row by row: values[7] lands in m[1][3].
void CMatrix3D::SetFromFloats(const float values[16]) {
    for (int i = 0; i < 16; ++i)
        m[i / 4][i % 4] = static_cast<double>(values[i]);
    refreshAffine();
}

// Here the values come column by column, so the translation is read from columns[12], [13] and
// [14].
void CMatrix3D::SetFromColumns(const double columns[16]) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m[r][c] = columns[4 * c + r];
    refreshAffine();
}

void CMatrix3D::ToColumns(double columns[16]) const {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            columns[4 * c + r] = m[r][c];
}

// An index outside 0 .. 3 leaves the matrix as it is; GetElement answers 0 for one.
void CMatrix3D::SetElement(int row, int column, double value) {
    if (!inRange(row) || !inRange(column))
        return;
    m[row][column] = value;
    refreshAffine();
}

double CMatrix3D::GetElement(int row, int column) const {
    return inRange(row) && inRange(column) ? m[row][column] : 0.0;
}

void CMatrix3D::SetIdentity() {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m[r][c] = r == c ? 1.0 : 0.0;
    m_affine = 1;
}

void CMatrix3D::SetRotation(double degrees, double x, double y, double z) {
    // acos(0) is a quarter turn in radians, so the factor is pi / 180.
    SetRotationRadians(degrees * (std::acos(0.0) / 90.0), x, y, z);
}

// The axis may have any length, as it is normalised first. A quarter turn about z gives c = 0, s =
// 1, t = 1 up to rounding, hence m[0][1] = -1 and m[1][0] = 1: (1, 0, 0) goes to (0, 1, 0).
void CMatrix3D::SetRotationRadians(double radians, double x, double y, double z) {
    const double length = std::sqrt(x * x + y * y + z * z);
    // Comes before the early return, so that an axis too short to normalise yields no rotation
    // instead of the old contents. It also sets the last row, the last column and the flag, which
    // the assignments below leave alone.
    SetIdentity();
    if (std::fabs(length) < kTiny)
        return;
    x /= length;
    y /= length;
    z /= length;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const double t = 1.0 - c;
    m[0][0] = c + x * x * t;
    m[0][1] = x * y * t - z * s;
    m[0][2] = x * z * t + y * s;
    m[1][0] = x * y * t + z * s;
    m[1][1] = c + y * y * t;
    m[1][2] = y * z * t - x * s;
    m[2][0] = x * z * t - y * s;
    m[2][1] = y * z * t + x * s;
    m[2][2] = c + z * z * t;
}

// The rotation is multiplied on the right, so it acts on a point before the transform held so far.
void CMatrix3D::Rotate(double degrees, double x, double y, double z) {
    CMatrix3D rotation;
    rotation.SetRotation(degrees, x, y, z);
    Multiply(rotation);
}

void CMatrix3D::RotateRadians(double radians, double x, double y, double z) {
    CMatrix3D rotation;
    rotation.SetRotationRadians(radians, x, y, z);
    Multiply(rotation);
}

// On an affine matrix the shift acts after the held transform, along the outer axes. With a held
// scale of 2, Translate(1, 0, 0) moves the result by 1, TranslateLocal(1, 0, 0) by 2.
void CMatrix3D::Translate(double x, double y, double z) {
    m[0][3] += x;
    m[1][3] += y;
    m[2][3] += z;
    refreshAffine();
}

// Same as multiplying by a translation on the right. Row 3 takes part, so m[3][3] can change when
// the matrix is projective.
void CMatrix3D::TranslateLocal(double x, double y, double z) {
    for (int r = 0; r < 4; ++r)
        m[r][3] += x * m[r][0] + y * m[r][1] + z * m[r][2];
    refreshAffine();
}

// Scales the first three columns, which is a scale applied before the held transform; the
// translation column stays as it was.
void CMatrix3D::Scale(double x, double y, double z) {
    for (int r = 0; r < 4; ++r) {
        m[r][0] *= x;
        m[r][1] *= y;
        m[r][2] *= z;
    }
    refreshAffine();
}

// The other matrix acts first on a point; with PreMultiply it acts last.
void CMatrix3D::Multiply(const CMatrix3D& other) {
    Product(*this, *this, other);
}

void CMatrix3D::PreMultiply(const CMatrix3D& other) {
    Product(*this, other, *this);
}

void CMatrix3D::Product(CMatrix3D& result, const CMatrix3D& a, const CMatrix3D& b) {
    // Computed apart, so that result may be a or b.
    Rows product;
    multiplyInto(product, a.m, b.m);
    std::memcpy(result.m, product, sizeof product);
    result.refreshAffine();
}

void CMatrix3D::Transpose() {
    for (int r = 0; r < 4; ++r)
        for (int c = r + 1; c < 4; ++c)
            std::swap(m[r][c], m[c][r]);
    // An affine matrix transposed is projective in general: a stale flag would make
    // TransformPoint skip the division by w.
    refreshAffine();
}

bool CMatrix3D::Invert() {
    return SetInverse(*this);
}

// Gauss-Jordan elimination with row pivoting. The other matrix is copied out before anything is
// stored, so it may be this one, as in Invert; on false this matrix and its flag are unchanged.
bool CMatrix3D::SetInverse(const CMatrix3D& other) {
    // [m | I], rows kept as pointers so that pivoting reorders them without copying.
    double augmented[4][8];
    double* rows[4];
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            augmented[r][c] = other.m[r][c];
            augmented[r][c + 4] = r == c ? 1.0 : 0.0;
        }
        rows[r] = augmented[r];
    }
    // After each pass this column holds 1 in the pivot row and 0 elsewhere. After four passes the
    // left half is the identity and the right half the inverse.
    for (int column = 0; column < 4; ++column) {
        // The remaining rows ordered by the magnitude of their entry in this column.
        for (int i = column + 1; i < 4; ++i)
            for (int j = i;
                 j > column && std::fabs(rows[j][column]) > std::fabs(rows[j - 1][column]); --j)
                std::swap(rows[j], rows[j - 1]);
        double* pivotRow = rows[column];
        const double pivot = pivotRow[column];
        // Written as a negation so that a NaN pivot is refused too. The limit is absolute, not
        // relative to the size of the other elements.
        if (!(std::fabs(pivot) >= kTiny))
            return false;
        for (int c = 0; c < 8; ++c)
            pivotRow[c] /= pivot;
        for (int r = 0; r < 4; ++r) {
            if (r == column)
                continue;
            // Kept in a local because the loop below overwrites rows[r][column] itself.
            const double factor = rows[r][column];
            if (factor == 0.0)
                continue;
            for (int c = 0; c < 8; ++c)
                rows[r][c] -= factor * pivotRow[c];
        }
    }
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m[r][c] = rows[r][c + 4];
    refreshAffine();
    return true;
}

// One coordinate by the same rule as TransformPoint, including the kInfinitePoint answer when w is
// nearly 0.
double CMatrix3D::transformCoordinate(int row, double x, double y, double z) const {
    const double value = m[row][0] * x + m[row][1] * y + m[row][2] * z + m[row][3];
    if (m_affine)
        return value;
    const double w = m[3][0] * x + m[3][1] * y + m[3][2] * z + m[3][3];
    if (w >= -kTiny && w <= kTiny)
        return kInfinitePoint;
    return value / w;
}

// All three sums are finished before out is written, so out and in may be the same array. For a
// projective matrix with X = 6 and w = 2, out[0] becomes 3.
void CMatrix3D::TransformPoint(double out[3], const double in[3]) const {
    const double x = in[0], y = in[1], z = in[2];
    const double X = m[0][0] * x + m[0][1] * y + m[0][2] * z + m[0][3];
    const double Y = m[1][0] * x + m[1][1] * y + m[1][2] * z + m[1][3];
    const double Z = m[2][0] * x + m[2][1] * y + m[2][2] * z + m[2][3];
    if (m_affine) {
        out[0] = X;
        out[1] = Y;
        out[2] = Z;
        return;
    }
    const double w = m[3][0] * x + m[3][1] * y + m[3][2] * z + m[3][3];
    // Only a w close to 0 is caught; a clearly negative w is divided by as usual and flips the
    // signs.
    if (w >= -kTiny && w <= kTiny) {
        out[0] = out[1] = out[2] = kInfinitePoint;
        return;
    }
    out[0] = X / w;
    out[1] = Y / w;
    out[2] = Z / w;
}

Point3D CMatrix3D::TransformPoint(const Point3D& in) const {
    const double from[3] = {in.x, in.y, in.z};
    double to[3];
    TransformPoint(to, from);
    return {to[0], to[1], to[2]};
}

double CMatrix3D::TransformX(double x, double y, double z) const {
    return transformCoordinate(0, x, y, z);
}
double CMatrix3D::TransformY(double x, double y, double z) const {
    return transformCoordinate(1, x, y, z);
}
double CMatrix3D::TransformZ(double x, double y, double z) const {
    return transformCoordinate(2, x, y, z);
}

// Compares exactly, without a tolerance: matrices that reach the same transform by different steps
// may differ in the last bits and count as unequal, and one holding a NaN is unequal even to
// itself.
bool CMatrix3D::operator==(const CMatrix3D& other) const {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (m[r][c] != other.m[r][c])
                return false;
    return m_affine == other.m_affine;
}

} // namespace ostra
