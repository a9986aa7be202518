// CMatrix3D: the operations' rows, the mended transpose, and agreement with NumPy and SciPy on
// seeded random matrices.
#include <data-server/graphics/volume/matrix3d.h>

#include <platform/testing/python_reference.h>

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace ostra {
namespace {

using platform::testing::NpyArray;
using platform::testing::RunPythonReference;

// The two literals are joined by the preprocessor's string concatenation, so the macro has to
// expand to a quoted string.
constexpr const char* kScript =
    KYR_TEST_SOURCE_DIR "/data-server/graphics/volume/tests/reference/matrix_reference.py";

// Takes the elements row after row: value 7 goes to row 1, column 3. The vector must hold at least
// 16 values, since the index is not checked.
CMatrix3D fromRows(const std::vector<double>& values) {
    CMatrix3D m;
    for (int i = 0; i < 16; ++i)
        m.SetElement(i / 4, i % 4, values[static_cast<std::size_t>(i)]);
    return m;
}

// A tolerance of 0 demands exact results, which suits the cases whose numbers are small integers.
// Rotations need a small tolerance because the cosine of 90 degrees does not come out as exactly
// zero.
void expectPoint(const CMatrix3D& m, Point3D in, Point3D expected, double tolerance) {
    const Point3D out = m.TransformPoint(in);
    EXPECT_NEAR(out.x, expected.x, tolerance);
    EXPECT_NEAR(out.y, expected.y, tolerance);
    EXPECT_NEAR(out.z, expected.z, tolerance);
}

TEST(Matrix3D, RotationsTurnCounterClockwiseAboutTheAxisAndAZeroAxisGivesTheIdentity) {
    CMatrix3D m;
    m.Rotate(90, 0, 0, 1);
    expectPoint(m, {1, 0, 0}, {0, 1, 0}, 1e-12);
    m.SetRotation(90, 1, 0, 0);
    expectPoint(m, {0, 1, 0}, {0, 0, 1}, 1e-12);
    // A zero axis gives no direction to turn about, so the 37 degrees have no effect. The identity
    // also shows that SetRotation replaces the earlier rotation instead of adding to it.
    m.SetRotation(37, 0, 0, 0);
    EXPECT_EQ(m, CMatrix3D());
    EXPECT_TRUE(m.IsAffine());
}

TEST(Matrix3D, ProductsOfAMatrixWithItselfAreItsSquare) {
    // The 0.5 in the bottom row makes the matrix non-affine, so a product that skipped the last
    // row would be noticed. All values are small multiples of 0.5, so the sums are exact and the
    // matrices can be compared with EXPECT_EQ.
    const CMatrix3D a = fromRows({1, 2, 0, 3, 0, 1, 4, -1, 2, 0, 1, 5, 0.5, 0, 0, 1});
    CMatrix3D expected;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a.GetElement(r, k) * a.GetElement(k, c);
            expected.SetElement(r, c, sum);
        }
    // In each of the three calls the destination is also an operand. A product written element by
    // element straight into it would read values it had already overwritten.
    CMatrix3D post = a;
    post.Multiply(post);
    CMatrix3D pre = a;
    pre.PreMultiply(pre);
    CMatrix3D aliased = a;
    CMatrix3D::Product(aliased, aliased, a);
    EXPECT_EQ(post, expected);
    EXPECT_EQ(pre, expected);
    EXPECT_EQ(aliased, expected);
}

TEST(Matrix3D, InversionOfASingularMatrixFailsAndChangesNothing) {
    // The second row is all zeros, so the determinant is zero and no inverse exists.
    CMatrix3D m = fromRows({1, 2, 3, 4, 0, 0, 0, 0, 5, 6, 7, 8, 0, 0, 0, 1});
    const CMatrix3D before = m;
    EXPECT_FALSE(m.Invert());
    EXPECT_EQ(m, before);
    // SetInverse must leave its target as it was on failure, here the identity of a new matrix.
    CMatrix3D target;
    EXPECT_FALSE(target.SetInverse(before));
    EXPECT_EQ(target, CMatrix3D());
}

TEST(Matrix3D, ATranslationInvertsToTheOppositeTranslation) {
    CMatrix3D m;
    m.Translate(1, 2, 3);
    ASSERT_TRUE(m.Invert());
    EXPECT_EQ(m.GetElement(0, 3), -1.0);
    EXPECT_EQ(m.GetElement(1, 3), -2.0);
    EXPECT_EQ(m.GetElement(2, 3), -3.0);
    EXPECT_TRUE(m.IsAffine());
}

TEST(Matrix3D, APointWhoseWIsZeroMapsToInfinity) {
    CMatrix3D m;
    // With this bottom row (2, 4, 6) has w = 2 and maps to (1, 2, 3), while a point with x = 0 has
    // w = 0 and must give kInfinitePoint instead of a division by zero.
    m.SetElement(3, 0, 1.0);
    m.SetElement(3, 3, 0.0); // w = x
    EXPECT_FALSE(m.IsAffine());
    EXPECT_EQ(m.TransformX(0, 5, 5), CMatrix3D::kInfinitePoint);
    EXPECT_EQ(m.TransformZ(0, 5, 5), CMatrix3D::kInfinitePoint);
    expectPoint(m, {2, 4, 6}, {1, 2, 3}, 0);
}

TEST(Matrix3D, ElementsOutsideTheMatrixReadZeroAndAreNotWritten) {
    CMatrix3D m;
    EXPECT_EQ(m.GetElement(4, 0), 0.0);
    EXPECT_EQ(m.GetElement(0, -1), 0.0);
    // Column 4 of row 0 would be the first element of row 1 in a flat array, so an unchecked write
    // would change a different element without any error.
    m.SetElement(-1, 0, 5.0);
    m.SetElement(0, 4, 5.0);
    EXPECT_EQ(m, CMatrix3D());
}

TEST(Matrix3D, ScalingFlipsTheVolumesYAndZAxes) {
    CMatrix3D m;
    m.Scale(1, -1, -1);
    expectPoint(m, {1, 2, 3}, {1, -2, -3}, 0);
    // The local translation acts on the point before the flip: the origin goes to (1, 1, 1) and
    // then to (1, -1, -1). Applied after the flip it would end at (1, 1, 1).
    m.TranslateLocal(1, 1, 1); // in the flipped frame
    expectPoint(m, {0, 0, 0}, {1, -1, -1}, 0);
}

TEST(Matrix3D, ATransposedTranslationIsNoLongerAffine) {
    CMatrix3D m;
    m.Translate(1, 2, 3);
    // The translation moves from the last column to the bottom row, where it feeds w. For (1, 0,
    // 0) w is 2, so x becomes 0.5; without the division it would stay 1.
    m.Transpose();
    EXPECT_FALSE(m.IsAffine());
    // w = x + 2y + 3z + 1: the point is divided by it.
    expectPoint(m, {1, 0, 0}, {0.5, 0, 0}, 1e-15);
}

TEST(Matrix3D, FloatsAreWidenedRowByRow) {
    float values[16] = {};
    values[3] = 0.1f;
    values[15] = 1.0f;
    values[0] = values[5] = values[10] = 2.0f;
    CMatrix3D m;
    m.SetFromFloats(values);
    // The float nearest to 0.1 differs from the double 0.1, so the expected value is the widened
    // float.
    EXPECT_EQ(m.GetElement(0, 3), static_cast<double>(0.1f));
    EXPECT_TRUE(m.IsAffine());
    // Index 12 is row 3, column 0, so w now depends on x. The affine state has to be worked out
    // again on each load, because the same object was affine just before.
    values[12] = 1.0f;
    m.SetFromFloats(values);
    EXPECT_FALSE(m.IsAffine());
}

TEST(Matrix3D, OpenGlsColumnOrderPutsTheTranslationInTheLastFourValues) {
    CMatrix3D m;
    m.Translate(4, 5, 6);
    double columns[16];
    m.ToColumns(columns);
    EXPECT_EQ(columns[12], 4);
    EXPECT_EQ(columns[13], 5);
    EXPECT_EQ(columns[14], 6);
    EXPECT_EQ(columns[3], 0);
    // In column order index 3 is row 3, column 0; read as rows it would be a translation in x, and
    // the matrix would still be affine.
    columns[3] = 1; // w = x + 1: no longer affine
    CMatrix3D back;
    back.SetFromColumns(columns);
    EXPECT_EQ(back.GetElement(3, 0), 1);
    EXPECT_EQ(back.GetElement(0, 3), 4);
    EXPECT_FALSE(back.IsAffine());
}

// Used to scale the tolerances below, so that a matrix with large elements is allowed a
// proportionally larger absolute error.
double maxAbs(const double* values, int count) {
    double largest = 0;
    for (int i = 0; i < count; ++i)
        largest = std::max(largest, std::fabs(values[i]));
    return largest;
}

TEST(Matrix3D, InverseProductAndMappedPointsAgreeWithNumPyAndRotationsWithSciPy) {
    constexpr std::size_t n = 200;
    // The fixed seed makes a failing index reproducible from run to run.
    std::mt19937 random(20240611);
    std::uniform_real_distribution<double> value(-2.0, 2.0);
    std::vector<double> a(n * 16), b(n * 16), points(n * 3), angles(n), axes(n * 3);
    for (double& v : a)
        v = value(random);
    for (double& v : b)
        v = value(random);
    for (std::size_t i = 0; i < n; ++i)
        a[i * 16 + 15] += 8.0; // w stays well away from zero for the points below
    for (double& v : points)
        v = value(random);
    for (double& v : angles)
        v = value(random) * 180.0;
    for (double& v : axes)
        v = value(random);
    const auto reference = RunPythonReference(kScript,
                                              {{"a", NpyArray::Of<double>(a, {n, 4, 4})},
                                               {"b", NpyArray::Of<double>(b, {n, 4, 4})},
                                               {"points", NpyArray::Of<double>(points, {n, 3})},
                                               {"angles", NpyArray::Of<double>(angles, {n})},
                                               {"axes", NpyArray::Of<double>(axes, {n, 3})}},
                                              {"inverse", "product", "mapped", "rotation"});
    // Must come before the outputs are read, because at() throws for a missing name and would hide
    // the script's error text.
    ASSERT_TRUE(reference.ok) << reference.error;
    const auto inverse = reference.outputs.at("inverse").As<double>();
    const auto product = reference.outputs.at("product").As<double>();
    const auto mapped = reference.outputs.at("mapped").As<double>();
    const auto rotation = reference.outputs.at("rotation").As<double>();
    for (std::size_t i = 0; i < n; ++i) {
        // The braces build a temporary vector from an iterator pair, here the 16 values of matrix
        // i, not a list of two numbers.
        const CMatrix3D ma = fromRows({a.begin() + i * 16, a.begin() + i * 16 + 16});
        const CMatrix3D mb = fromRows({b.begin() + i * 16, b.begin() + i * 16 + 16});
        CMatrix3D inv = ma;
        ASSERT_TRUE(inv.Invert()) << i;
        CMatrix3D ab;
        CMatrix3D::Product(ab, ma, mb);
        const double invScale = maxAbs(inverse.data() + i * 16, 16);
        const double abScale = maxAbs(product.data() + i * 16, 16);
        for (int k = 0; k < 16; ++k) {
            EXPECT_NEAR(inv.Data()[k], inverse[i * 16 + k], 1e-10 * invScale) << i << " " << k;
            EXPECT_NEAR(ab.Data()[k], product[i * 16 + k], 1e-10 * abScale) << i << " " << k;
        }
        // Checks the inverse independently of NumPy. In a flat 4 by 4 array the diagonal lies at
        // 0, 5, 10 and 15, the multiples of 5.
        CMatrix3D identity;
        CMatrix3D::Product(identity, ma, inv);
        for (int k = 0; k < 16; ++k)
            EXPECT_NEAR(identity.Data()[k], k % 5 == 0 ? 1.0 : 0.0, 1e-10) << i << " " << k;
        const double in[3] = {points[i * 3], points[i * 3 + 1], points[i * 3 + 2]};
        double out[3];
        ma.TransformPoint(out, in);
        const double pointScale = maxAbs(mapped.data() + i * 3, 3);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(out[k], mapped[i * 3 + k], 1e-10 * pointScale) << i << " " << k;
        CMatrix3D r;
        r.SetRotation(angles[i], axes[i * 3], axes[i * 3 + 1], axes[i * 3 + 2]);
        // The reference rotations are 3 by 3, nine values each, so they are indexed with a stride
        // of 3 while the matrix itself is read by row and column.
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                EXPECT_NEAR(r.GetElement(row, column),
                            rotation[i * 9 + static_cast<std::size_t>(row * 3 + column)], 1e-12)
                    << i;
    }
}

} // namespace
} // namespace ostra
