// CReliefProjection: the parallel projection of a 2.5-D relief. Data x and y (samples) and z
// (sample level) are turned by the rotation about the vertical axis, tipped towards the viewer by
// the tilt, scaled per axis and fitted, centred, into a viewport: row 0 of the matrix gives the
// screen x, row 1 a depth (larger is nearer the viewer), row 2 the screen y (growing downwards,
// so higher samples lie higher on the screen). The inverse maps screen x, depth and screen y back
// to data.
//
// Invariants: the matrix, the offsets and their inverses always follow from the viewport, the
// angles, the ranges and the scales (every setter recalculates; a refused value changes
// nothing); each range has min + 1e-20 <= max, each scale is at least 1e-20, the viewport is not
// empty.
#pragma once

#include <array>
#include <cstdint>

namespace ostra {

class CPropertyArchive;

// A rectangle of int32 edges, right and bottom exclusive.
struct ReliefRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool operator==(const ReliefRect&) const = default;
};

class CReliefProjection {
public:
    using Matrix = std::array<std::array<double, 3>, 3>;
    using Vector = std::array<double, 3>;
    static constexpr double kDefaultTilt = 20.0;
    static constexpr double kDefaultRotation = 30.0;

    CReliefProjection();

    bool SetViewport(const ReliefRect& viewport);
    void SetTilt(double degrees);
    void SetRotation(double degrees);
    bool SetScales(double x, double y, double z);
    bool SetRangeX(double min, double max);
    bool SetRangeY(double min, double max);
    bool SetRangeZ(double min, double max);

    double ScreenX(double x, double y, double z) const {
        return m_matrix[0][0] * x + m_matrix[0][1] * y + m_matrix[0][2] * z + m_offset[0];
    }
    double Depth(double x, double y, double z) const {
        return m_matrix[1][0] * x + m_matrix[1][1] * y + m_matrix[1][2] * z + m_offset[1];
    }
    double ScreenY(double x, double y, double z) const {
        return m_matrix[2][0] * x + m_matrix[2][1] * y + m_matrix[2][2] * z + m_offset[2];
    }
    // The screen length of one data unit along x or y.
    double UnitLengthX() const;
    double UnitLengthY() const;

    // The viewport as four longs, then 35 doubles: tilt, rotation, the six range values, the
    // three scales, the matrix row by row, the offsets, the inverse and its offsets. A loaded
    // projection is recalculated from its viewport, angles, ranges and scales (a value that
    // breaks the invariants takes the default), so its matrices always agree with them.
    bool Serialize(CPropertyArchive& archive);

    const ReliefRect& Viewport() const { return m_viewport; }
    double Tilt() const { return m_tilt; }
    double Rotation() const { return m_rotation; }
    double RangeMin(int axis) const { return m_rangeMin[static_cast<std::size_t>(axis)]; }
    double RangeMax(int axis) const { return m_rangeMax[static_cast<std::size_t>(axis)]; }
    double Scale(int axis) const { return m_scale[static_cast<std::size_t>(axis)]; }
    const Matrix& Forward() const { return m_matrix; }
    const Vector& Offsets() const { return m_offset; }
    const Matrix& Inverse() const { return m_inverse; }
    const Vector& InverseOffsets() const { return m_inverseOffset; }

private:
    void Recalculate();
    bool SetRange(int axis, double min, double max);
    // The screen-x and screen-y extremes of the box's eight corners.
    struct Extent {
        double minX, maxX, minY, maxY;
    };
    Extent BoxExtent() const;

    ReliefRect m_viewport{-1, -1, 1, 1};
    double m_tilt = kDefaultTilt;
    double m_rotation = kDefaultRotation;
    Vector m_rangeMin{-1.0, -1.0, -1.0};
    Vector m_rangeMax{1.0, 1.0, 1.0};
    Vector m_scale{1.0, 1.0, 1.0};
    Matrix m_matrix{};
    Vector m_offset{};
    Matrix m_inverse{};
    Vector m_inverseOffset{};
};

} // namespace ostra
