// CMatrix3D: the one 4 x 4 homogeneous transform of the 3-D renderer (view transforms, the
// interactive rotation, voxel-to-texture and slice transforms, the matrices handed to OpenGL and
// Direct3D).
//
// Row-major doubles, m[row][column]; a point is the column vector (x, y, z, 1) and maps to
// m . (x, y, z, 1); the translation is the last column. Angles are in degrees unless a name says
// radians; a positive angle turns counter-clockwise seen from the axis' tip (right-handed).
//
// Invariant: m_affine is true exactly when the bottom row is (0, 0, 0, 1), refreshed by every
// operation that changes an element (Transpose included). An affine matrix maps points without
// the division by w.
#pragma once

#include <cstdint>

namespace ostra {

struct Point3D {
    double x = 0.0, y = 0.0, z = 0.0;
};

class CMatrix3D {
public:
    // Below this magnitude a length, a pivot or a w counts as zero.
    static constexpr double kTiny = 1e-50;
    // What a point maps to when its w is zero.
    static constexpr double kInfinitePoint = 1e50;

    CMatrix3D(); // identity

    void Copy(const CMatrix3D& other);
    void SetFromFloats(const float values[16]); // row-major
    // Ignored when row or column lies outside 0..3.
    void SetElement(int row, int column, double value);
    // 0.0 when row or column lies outside 0..3.
    double GetElement(int row, int column) const;
    const double* Data() const { return &m[0][0]; } // 16 values, row-major
    // OpenGL's column-major order: element (row, column) at columns[4 * column + row].
    void SetFromColumns(const double columns[16]);
    void ToColumns(double columns[16]) const;
    bool IsAffine() const { return m_affine != 0; }

    void SetIdentity();
    // The rotation about the axis (x, y, z); the identity for an axis of length below kTiny.
    void SetRotation(double degrees, double x, double y, double z);
    void SetRotationRadians(double radians, double x, double y, double z);
    // this = this . R(angle, axis)
    void Rotate(double degrees, double x, double y, double z);
    void RotateRadians(double radians, double x, double y, double z);
    // Adds (x, y, z) to the translation column (T . this for an affine matrix).
    void Translate(double x, double y, double z);
    // this = this . T(x, y, z)
    void TranslateLocal(double x, double y, double z);
    // this = this . S(x, y, z)
    void Scale(double x, double y, double z);
    void Multiply(const CMatrix3D& other);    // this = this . other
    void PreMultiply(const CMatrix3D& other); // this = other . this
    // result = a . b; result may be a or b.
    static void Product(CMatrix3D& result, const CMatrix3D& a, const CMatrix3D& b);
    void Transpose();
    // Gauss-Jordan with partial pivoting; false (and the matrix unchanged) when singular.
    bool Invert();
    bool SetInverse(const CMatrix3D& other);

    // The mapped point; (1e50, 1e50, 1e50) for a projective matrix whose w is zero there.
    void TransformPoint(double out[3], const double in[3]) const;
    Point3D TransformPoint(const Point3D& in) const;
    double TransformX(double x, double y, double z) const;
    double TransformY(double x, double y, double z) const;
    double TransformZ(double x, double y, double z) const;
    double TransformX(const Point3D& p) const { return TransformX(p.x, p.y, p.z); }
    double TransformY(const Point3D& p) const { return TransformY(p.x, p.y, p.z); }

    bool operator==(const CMatrix3D& other) const;

private:
    void refreshAffine();
    double transformCoordinate(int row, double x, double y, double z) const;

    double m[4][4];
    std::int32_t m_affine = 1;
};

} // namespace ostra
