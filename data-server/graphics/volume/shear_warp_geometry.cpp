// The shear-warp factorisation of a view and the placement of one span.
#include <data-server/graphics/volume/shear_warp_geometry.h>

#include <algorithm>
#include <cmath>

namespace ostra {

namespace {

// Below this a scale of the factorisation counts as zero: the view squeezes an axis away.
constexpr double kSmallestScale = 1e-12;

// A projected coordinate within this of a whole pixel is that pixel: the rotations leave an ulp
// or two of noise on coordinates that are whole, which a ceiling would turn into a whole pixel.
constexpr double kWholePixel = 1e-9;

// Rounding noise has to go before any ceiling is taken: 3.0000000000000004 would land on 4, but
// snapped it stays 3. Values farther than 1e-9 from a whole number pass unchanged.
double snapped(double v) {
    const double whole = std::round(v);
    return std::fabs(v - whole) < kWholePixel ? whole : v;
}

// 65536 stands for 1. The clamp keeps a fraction that rounding pushed just outside 0 to 1 from
// producing a negative weight.
std::int64_t fixed16(double v) {
    return std::clamp<std::int64_t>(static_cast<std::int64_t>(std::trunc(65536.0 * v)), 0, 65536);
}

} // namespace

bool ComputeShearWarpGeometry(const CMatrix3D& view, int X, int Y, int Z, double ry, double rz,
                              ShearWarpGeometry& g) {
    if (X < 1 || Y < 1 || Z < 1 || !(ry > 0.0) || !(rz > 0.0) || !std::isfinite(ry) ||
        !std::isfinite(rz))
        return false;
    CMatrix3D inverse;
    if (!inverse.SetInverse(view))
        return false;
    g.S = view;
    g.S.Scale(1.0, ry, rz);
    CMatrix3D G;
    if (!G.SetInverse(g.S))
        return false;
    // The strict comparisons send ties to the later axis: three equal components choose z, and x
    // equal to y but above z chooses y.
    const double gx = std::fabs(G.GetElement(0, 2));
    const double gy = std::fabs(G.GetElement(1, 2));
    const double gz = std::fabs(G.GetElement(2, 2));
    g.principal = gx > gz && gx > gy ? 0 : gy > gz ? 1 : 2;
    g.spanAxis = g.principal == 0 ? 1 : 0;
    g.rowAxis = g.principal == 2 ? 1 : 2;
    const int a = g.spanAxis, b = g.rowAxis;

    // Turning by -theta lays the span axis along the screen's x, so a span stays on one row. Its
    // step M1(0, a) is then a positive length, while M1(1, b) may be negative, which is why only q
    // takes an absolute value.
    g.theta = std::atan2(g.S.GetElement(1, a), g.S.GetElement(0, a));
    CMatrix3D M1;
    M1.SetRotationRadians(-g.theta, 0.0, 0.0, 1.0);
    M1.Multiply(g.S);
    if (!(M1.GetElement(0, a) > kSmallestScale) ||
        !(std::fabs(M1.GetElement(1, b)) > kSmallestScale))
        return false;
    g.p = 1.0 / M1.GetElement(0, a);
    g.q = 1.0 / std::fabs(M1.GetElement(1, b));
    g.M = M1;
    CMatrix3D scale;
    scale.Scale(g.p, g.q, 1.0);
    g.M.PreMultiply(scale);

    double xmin = HUGE_VAL, xmax = -HUGE_VAL, ymin = HUGE_VAL, ymax = -HUGE_VAL;
    for (int corner = 0; corner < 8; ++corner) {
        const double x = (corner & 1) ? X - 1 : 0;
        const double y = (corner & 2) ? Y - 1 : 0;
        const double z = (corner & 4) ? Z - 1 : 0;
        const double u = g.M.TransformX(x, y, z), v = g.M.TransformY(x, y, z);
        xmin = std::min(xmin, u);
        xmax = std::max(xmax, u);
        ymin = std::min(ymin, v);
        ymax = std::max(ymax, v);
    }
    xmin -= 1.0;
    ymin -= 1.0;
    xmax += 1.0;
    ymax += 1.0;
    // The shift is a whole number of pixels, so fractional positions survive. Corners from -0.3 to
    // 9.4 widen to -1.3 and 10.4, shift by 2 and give a width of 11 + 2 + 1 = 14.
    g.M.Translate(-std::floor(xmin), -std::floor(ymin), 0.0);
    const double width = std::ceil(xmax) - std::floor(xmin) + 1.0;
    const double height = std::ceil(ymax) - std::floor(ymin) + 1.0;
    // The product is checked in double, before the casts, so an oversized or NaN extent fails here
    // instead of overflowing an int.
    if (!(width >= 1.0 && height >= 1.0 &&
          width * height <= static_cast<double>(kMostIntermediatePixels)))
        return false;
    g.width = static_cast<int>(width);
    g.height = static_cast<int>(height);
    for (int column = 0; column < 4; ++column) {
        g.transform[column] = g.M.GetElement(0, column);
        g.transform[4 + column] = g.M.GetElement(1, column);
    }
    for (int axis = 0; axis < 3; ++axis)
        g.ascending[axis] = g.M.GetElement(2, axis) > 0.0;
    const double rowStep = g.M.GetElement(1, b);
    g.inverseSliceStep = g.ascending[b] ? 1.0 / rowStep : -1.0 / rowStep;
    return true;
}

SpanPlacement PlaceProjectedSpan(double I, double E, double J, double A, double k) {
    I = snapped(I);
    E = snapped(E);
    J = snapped(J);
    A = snapped(A);
    SpanPlacement s;
    double L = 0.0;
    if (E <= A) {
        L = std::ceil(E);
        s.R = I + (J - I) * k * (L - E);
        s.O = fixed16(k * (A - L));
    } else {
        L = std::ceil(A);
        s.R = J + (J - I) * k * (L - A);
        s.O = fixed16(1.0 - k * (L - E));
    }
    s.R = snapped(s.R);
    const double M = std::ceil(s.R);
    // N is the share of voxel j: R = 5.25 gives column 6 and N = 0.25, leaving 0.75 for voxel j +
    // 1, which lies nearer.
    s.N = fixed16(s.R + 1.0 - M);
    s.row = static_cast<int>(L);
    s.column = static_cast<int>(M);
    // 15-bit fractions, then 14-bit products.
    const std::int64_t fa = s.N >> 1, fb = s.O >> 1;
    // Full weight is 0x8000 * 0x8000 >> 16 = 16384. N and O of 0.25 give 1024, 3072, 3072 and
    // 9216. Truncation can leave the sum up to 3 short but never above 16384.
    s.w00 = static_cast<std::int32_t>((fa * fb) >> 16);
    s.w01 = static_cast<std::int32_t>(((0x8000 - fa) * fb) >> 16);
    s.w10 = static_cast<std::int32_t>((fa * (0x8000 - fb)) >> 16);
    s.w11 = static_cast<std::int32_t>(((0x8000 - fa) * (0x8000 - fb)) >> 16);
    return s;
}

SpanPlacement PlaceSpan(const double t[8], double k, const double start[3], const double end[3]) {
    const auto x = [t](const double* v) { return t[0] * v[0] + t[1] * v[1] + t[2] * v[2] + t[3]; };
    const auto y = [t](const double* v) { return t[4] * v[0] + t[5] * v[1] + t[6] * v[2] + t[7]; };
    return PlaceProjectedSpan(x(start), y(start), x(end), y(end), k);
}

} // namespace ostra
