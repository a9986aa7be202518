// The numerical module's interpolation, roots, elimination, fitting, table searches and byte
// routines against NumPy and SciPy on the same data, and their failures with the module's texts.
#include <pinhole/shared/numerical.h>
#include <pinhole/shared/tests/vector_of.h>

#include <platform/testing/python_reference.h>

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace pinhole {
namespace {

using platform::testing::NpyArray;

using test_support::VectorOf;

template <class T>
NpyArray Npy(const std::vector<T>& values) {
    return NpyArray::Of<T>(values, {values.size()});
}

std::map<std::string, std::vector<double>> Reference(const char* script,
                                                     const std::map<std::string, NpyArray>& in,
                                                     const std::vector<std::string>& out) {
    auto result = platform::testing::RunPythonReference(
        std::filesystem::path(KYR_TEST_SOURCE_DIR) / "pinhole/shared/tests/reference" / script, in,
        out);
    EXPECT_TRUE(result.ok) << result.error;
    std::map<std::string, std::vector<double>> values;
    if (result.ok)
        for (const std::string& name : out)
            values[name] = result.outputs.at(name).As<double>();
    return values;
}

// The messages of the module while the test runs.
class MathMessages {
public:
    MathMessages() {
        m_previous =
            SetMathMessageHandler([this](std::string_view text) { texts.emplace_back(text); });
    }
    ~MathMessages() { SetMathMessageHandler(std::move(m_previous)); }
    MathMessages(const MathMessages&) = delete;
    MathMessages& operator=(const MathMessages&) = delete;

    std::vector<std::string> texts;

private:
    MathMessageHandler m_previous;
};

struct Table {
    std::vector<double> x, y;
    std::vector<double> queries; // five each
};

TEST(NumericalRoutines, InterpolationAgreesWithNumPyAndSciPy) {
    const Table polynomials[] = {
        {{0, 1, 2, 3}, {1, 2, 0, 5}, {0.5, 1.5, 2.5, -0.5, 3.5}},
        {{-2, -0.5, 0.3, 1, 2.2}, {4, 0.1, -1, 2, 7}, {-1.7, 0, 0.3, 1.9, 2.0}},
        {{1, 2, 4, 8, 16, 32}, {0, 1, 2, 3, 4, 5}, {3, 5, 10, 20, 30}},
    };
    const Table splines[] = {
        {{0, 1, 2, 3, 4}, {0, 1, 0, 1, 0}, {0.5, 1.2, 2.7, 3.9, 0.0}},
        {{0, 0.7, 1.1, 2.5, 3.0, 4.2}, {1, 3, 2, 2.5, 0, 1}, {0.1, 0.9, 1.8, 2.9, 4.1}},
        {{1, 2, 3}, {2, 5, 4}, {1.0, 1.5, 2.2, 2.9, 3.0}},
    };
    const double slopes[][2] = {{1.0, -1.0}, {1e30, 1e30}, {0.5, 1e30}};

    std::vector<double> pxa, pya, pxq, sxa, sya, sxq, sslope;
    std::vector<std::int32_t> plen, slen;
    for (const Table& t : polynomials) {
        pxa.insert(pxa.end(), t.x.begin(), t.x.end());
        pya.insert(pya.end(), t.y.begin(), t.y.end());
        pxq.insert(pxq.end(), t.queries.begin(), t.queries.end());
        plen.push_back(static_cast<std::int32_t>(t.x.size()));
    }
    for (std::size_t k = 0; k < std::size(splines); ++k) {
        const Table& t = splines[k];
        sxa.insert(sxa.end(), t.x.begin(), t.x.end());
        sya.insert(sya.end(), t.y.begin(), t.y.end());
        sxq.insert(sxq.end(), t.queries.begin(), t.queries.end());
        slen.push_back(static_cast<std::int32_t>(t.x.size()));
        sslope.insert(sslope.end(), {slopes[k][0], slopes[k][1]});
    }
    auto ref = Reference("interpolation.py",
                         {{"pxa", Npy(pxa)},
                          {"pya", Npy(pya)},
                          {"plen", Npy(plen)},
                          {"pxq", Npy(pxq)},
                          {"sxa", Npy(sxa)},
                          {"sya", Npy(sya)},
                          {"slen", Npy(slen)},
                          {"sxq", Npy(sxq)},
                          {"sslope", Npy(sslope)}},
                         {"poly", "spline"});
    ASSERT_EQ(ref["poly"].size(), 15u);
    ASSERT_EQ(ref["spline"].size(), 15u);

    MathMessages messages;
    for (std::size_t k = 0; k < std::size(polynomials); ++k) {
        const Table& t = polynomials[k];
        const auto n = static_cast<std::int32_t>(t.x.size());
        const NumVector xa = VectorOf(t.x), ya = VectorOf(t.y);
        for (std::size_t q = 0; q < 5; ++q) {
            double y = 0.0, dy = 0.0;
            PolInt(xa, ya, n, t.queries[q], y, dy);
            EXPECT_NEAR(y, ref["poly"][5 * k + q], 1e-9)
                << "polynomial " << k << " at " << t.queries[q];
        }
    }
    for (std::size_t k = 0; k < std::size(splines); ++k) {
        const Table& t = splines[k];
        const auto n = static_cast<std::int32_t>(t.x.size());
        const NumVector xa = VectorOf(t.x), ya = VectorOf(t.y);
        NumVector y2 = CreateVector(1, n);
        Spline(xa, ya, n, slopes[k][0], slopes[k][1], y2);
        for (std::size_t q = 0; q < 5; ++q) {
            double y = 0.0;
            SplineInt(xa, ya, y2, n, t.queries[q], y);
            EXPECT_NEAR(y, ref["spline"][5 * k + q], 1e-12)
                << "spline " << k << " at " << t.queries[q];
        }
    }
    EXPECT_TRUE(messages.texts.empty());
}

TEST(NumericalRoutines, RatIntIsExactOnARationalFunctionOfItsDegree) {
    // (1 + 2x + x²) / (2 + x + 0.5x²) through five points is the (2, 2) interpolant itself.
    const auto f = [](double x) { return (1 + 2 * x + x * x) / (2 + x + 0.5 * x * x); };
    const std::vector<double> xs{-1.5, -0.4, 0.8, 1.7, 3.1};
    std::vector<double> ys;
    for (double x : xs)
        ys.push_back(f(x));
    const NumVector xa = VectorOf(xs), ya = VectorOf(ys);
    MathMessages messages;
    for (const double x : {-1.2, 0.1, 1.1, 2.6, 4.0}) {
        double y = 0.0, dy = 0.0;
        RatInt(xa, ya, 5, x, y, dy);
        EXPECT_NEAR(y, f(x), 1e-10) << x;
    }
    double y = 0.0, dy = 1.0;
    RatInt(xa, ya, 5, 0.8, y, dy); // an abscissa: its value, no error
    EXPECT_EQ(y, ys[2]);
    EXPECT_EQ(dy, 0.0);
    EXPECT_TRUE(messages.texts.empty());
}

TEST(NumericalRoutines, InterpolationNamesTablesItCannotUse) {
    MathMessages messages;
    const NumVector twin = VectorOf({1.0, 1.00005, 2.0}), ys = VectorOf({1.0, 2.0, 3.0});
    double y = -7.0, dy = 0.0;
    PolInt(twin, ys, 3, 1.5, y, dy);
    RatInt(twin, ys, 3, 1.00002, y, dy);
    NumVector y2 = CreateVector(1, 3);
    Spline(twin, ys, 3, 1e30, 1e30, y2);
    y = -7.0;
    SplineInt(twin, ys, y2, 3, 1.00001, y);
    EXPECT_EQ(y, -7.0); // left as it was
    EXPECT_EQ(messages.texts,
              (std::vector<std::string>{kPolIntErrorText, kRatIntErrorText, kSplineIntErrorText}));
}

TEST(NumericalRoutines, TableSearchesBracketTheValueInRisingAndFallingTables) {
    const std::vector<double> rising{1, 2, 4, 8, 16, 32, 64};
    std::vector<double> falling(rising.rbegin(), rising.rend());
    struct Row {
        double x;
        std::int32_t rising, falling;
    };
    const Row rows[] = {{1, 1, 6}, {64, 6, 1}, {0.5, 0, 7},  {100, 7, 0},
                        {3, 2, 5}, {4, 3, 4},  {63.9, 6, 1}, {1.1, 1, 6}};
    const NumVector up = VectorOf(rising), down = VectorOf(falling);
    for (const Row& row : rows) {
        EXPECT_EQ(TableSearch(up, 7, row.x), row.rising) << row.x;
        EXPECT_EQ(TableSearch(down, 7, row.x), row.falling) << row.x;
        // The hunting form agrees from every guess, inside the table and outside.
        for (std::int32_t guess = -1; guess <= 8; ++guess) {
            std::int32_t j = guess;
            TableHunt(up, 7, row.x, j);
            EXPECT_EQ(j, row.rising) << row.x << " from " << guess;
            j = guess;
            TableHunt(down, 7, row.x, j);
            EXPECT_EQ(j, row.falling) << row.x << " from " << guess << ", falling";
        }
    }
}

TEST(NumericalRoutines, RootsFitsAndEliminationAgreeWithSciPyAndNumPy) {
    // Cubics (highest power first) and their brackets.
    const std::vector<double> rc{1, 0, -2, -5, 0, 1, 0, -2, 2, -3, -1, 0.5, 1, 0, 0, -1e-3};
    const std::vector<double> rx{2, 3, 0, 2, 0.5, 1.9, -1, 1};

    std::mt19937 random(27);
    std::normal_distribution<double> noise(0.0, 0.3);
    std::vector<double> lx, ly, lsig;
    for (int i = 0; i < 25; ++i) {
        const double x = -2.0 + 0.17 * i;
        lx.push_back(x);
        ly.push_back(1.5 - 0.7 * x + 0.25 * x * x * x + noise(random));
        lsig.push_back(0.2 + 0.02 * i);
    }
    const std::vector<std::int32_t> lia{1, 1, 0, 1}; // the x² parameter held at 0.1
    const std::vector<double> la{0, 0, 0.1, 0};

    const std::int32_t n = 6;
    std::uniform_real_distribution<double> entry(-3.0, 3.0);
    std::vector<double> gja(n * n), gjb(n * 2);
    for (double& v : gja)
        v = entry(random);
    for (double& v : gjb)
        v = entry(random);

    auto ref = Reference("roots_and_fits.py",
                         {{"rc", Npy(rc)},
                          {"rx", Npy(rx)},
                          {"lx", Npy(lx)},
                          {"ly", Npy(ly)},
                          {"lsig", Npy(lsig)},
                          {"lia", Npy(lia)},
                          {"la", Npy(la)},
                          {"gjn", Npy(std::vector<std::int32_t>{n})},
                          {"gja", Npy(gja)},
                          {"gjb", Npy(gjb)}},
                         {"ridder", "lsq_a", "lsq_cov", "lsq_chisq", "gj_inv", "gj_x"});
    ASSERT_EQ(ref["ridder"].size(), 4u);
    MathMessages messages;

    for (std::size_t k = 0; k < 4; ++k) {
        const double* c = &rc[4 * k];
        const auto cubic = [c](double t) { return ((c[0] * t + c[1]) * t + c[2]) * t + c[3]; };
        EXPECT_NEAR(Ridder(cubic, rx[2 * k], rx[2 * k + 1], 1e-13), ref["ridder"][k], 1e-11)
            << "cubic " << k;
    }

    const NumVector x = VectorOf(lx), y = VectorOf(ly), sig = VectorOf(lsig);
    NumVector a = VectorOf(la);
    IntVector ia = CreateIntVector(1, 4);
    for (std::int32_t j = 1; j <= 4; ++j)
        ia[j] = lia[static_cast<std::size_t>(j - 1)];
    NumMatrix covar = CreateMatrix(1, 4, 1, 4);
    double chisq = -1.0;
    const auto powers = [](double t, NumVector& f, std::int32_t ma) {
        double p = 1.0;
        for (std::int32_t j = 1; j <= ma; ++j, p *= t)
            f[j] = p;
    };
    ASSERT_TRUE(LeastSquareFit(x, y, sig, 25, a, ia, 4, covar, chisq, powers));
    for (std::int32_t j = 1; j <= 4; ++j) {
        EXPECT_NEAR(a[j], ref["lsq_a"][static_cast<std::size_t>(j - 1)], 1e-9) << "a" << j;
        for (std::int32_t k = 1; k <= 4; ++k)
            EXPECT_NEAR(covar(j, k), ref["lsq_cov"][static_cast<std::size_t>(4 * (j - 1) + k - 1)],
                        1e-9)
                << "covariance " << j << "," << k;
    }
    EXPECT_EQ(a[3], 0.1); // held
    EXPECT_NEAR(chisq, ref["lsq_chisq"][0], 1e-9);

    NumMatrix m = CreateMatrix(1, n, 1, n), b = CreateMatrix(1, n, 1, 2);
    for (std::int32_t r = 1; r <= n; ++r) {
        for (std::int32_t c = 1; c <= n; ++c)
            m(r, c) = gja[static_cast<std::size_t>((r - 1) * n + c - 1)];
        for (std::int32_t c = 1; c <= 2; ++c)
            b(r, c) = gjb[static_cast<std::size_t>((r - 1) * 2 + c - 1)];
    }
    ASSERT_TRUE(GaussJordan(m, n, b, 2));
    for (std::int32_t r = 1; r <= n; ++r) {
        for (std::int32_t c = 1; c <= n; ++c)
            EXPECT_NEAR(m(r, c), ref["gj_inv"][static_cast<std::size_t>((r - 1) * n + c - 1)],
                        1e-10);
        for (std::int32_t c = 1; c <= 2; ++c)
            EXPECT_NEAR(b(r, c), ref["gj_x"][static_cast<std::size_t>((r - 1) * 2 + c - 1)], 1e-10);
    }
    EXPECT_TRUE(messages.texts.empty()) << messages.texts.front();
}

TEST(NumericalRoutines, FailuresAnswerWithTheModulesTexts) {
    MathMessages messages;
    const auto square = [](double t) { return t * t - 2.0; };
    EXPECT_EQ(Ridder(square, 2.0, 3.0, 1e-10), 0.0); // same sign at both ends
    // An end where the function is 0 is the root, without a message.
    EXPECT_EQ(Ridder([](double t) { return t - 1.0; }, 1.0, 3.0, 1e-10), 1.0);

    NumMatrix singular = CreateMatrix(1, 2, 1, 2), rhs = CreateMatrix(1, 2, 1, 1);
    singular(1, 1) = 1.0, singular(1, 2) = 2.0, singular(2, 1) = 2.0, singular(2, 2) = 4.0;
    rhs(1, 1) = rhs(2, 1) = 1.0;
    EXPECT_FALSE(GaussJordan(singular, 2, rhs, 1));

    std::int32_t x1 = 4, x2 = 4;
    EXPECT_EQ(BracketVal([](std::int32_t x) { return x; }, 10, x1, x2), 0);

    NumVector xs = VectorOf({1, 2}), ys = VectorOf({1, 2}), sig = VectorOf({1, 1}),
              a = VectorOf({0, 0});
    IntVector none = CreateIntVector(1, 2);
    none[1] = none[2] = 0;
    NumMatrix covar = CreateMatrix(1, 2, 1, 2);
    double chisq = 0.0;
    EXPECT_FALSE(LeastSquareFit(xs, ys, sig, 2, a, none, 2, covar, chisq,
                                [](double, NumVector& f, std::int32_t) { f[1] = f[2] = 1.0; }));
    EXPECT_EQ(CatchVal([](std::int32_t x) { return x; }, 100, 0, 10, 1), 0);
    EXPECT_EQ(messages.texts,
              (std::vector<std::string>{kRidderBracketText, kSingular2Text, kBracketValText,
                                        kNoFitParametersText, kCatchValBracketText}));
}

TEST(NumericalRoutines, IntegerBracketsWidenAndCatchTheTarget) {
    MathMessages messages;
    const auto cube = [](std::int32_t x) { return x * x * x; };
    std::int32_t x1 = 1, x2 = 2;
    ASSERT_EQ(BracketVal(cube, 2000, x1, x2), 1);
    EXPECT_LE(cube(std::min(x1, x2)), 2000);
    EXPECT_GE(cube(std::max(x1, x2)), 2000);
    const std::int32_t root = CatchVal(cube, 2000, x1, x2, 1);
    EXPECT_NEAR(root, 12.6, 1.0); // 12.6³ = 2000
    EXPECT_EQ(CatchVal(cube, 1000, 0, 50, 0), 10);
    // A function that never reaches the target is not bracketed in 50 widenings.
    x1 = 0, x2 = 1;
    EXPECT_EQ(BracketVal([](std::int32_t) { return 3; }, 7, x1, x2), 0);
    EXPECT_TRUE(messages.texts.empty());
}

TEST(NumericalRoutines, BracketMinimumEndsWithTheLowPointBetweenTheOthers) {
    double ax = 0.0, bx = 1.0, cx = 0.0, fa = 0.0, fb = 0.0, fc = 0.0;
    const auto valley = [](double t) { return (t - 7.3) * (t - 7.3) + 2.0; };
    ASSERT_TRUE(BracketMinimum(ax, bx, cx, fa, fb, fc, valley));
    EXPECT_TRUE((ax < bx && bx < cx) || (cx < bx && bx < ax));
    EXPECT_LT(fb, fa);
    EXPECT_LT(fb, fc);
    EXPECT_EQ(fb, valley(bx));
    // Falling for ever: no bracket, and no endless search.
    ax = 0.0, bx = 1.0;
    EXPECT_FALSE(BracketMinimum(ax, bx, cx, fa, fb, fc, [](double t) { return -t; }));
}

TEST(NumericalRoutines, ByteRoutinesAverageWindowsAndFindTheExtremes) {
    const std::vector<std::uint8_t> in{10, 20, 30, 40, 50, 60, 70};
    std::vector<std::uint8_t> out(in.size(), 0);
    ByteMovingAverage(in, out, 3);
    // Windows 0..3 (i up to size - window - 1) land at i + 1; the last window is not taken.
    EXPECT_EQ(out, (std::vector<std::uint8_t>{0, 20, 30, 40, 50, 0, 0}));
    std::uint8_t lo = 0, hi = 0;
    ByteExtremes(in, lo, hi);
    EXPECT_EQ(lo, 10);
    EXPECT_EQ(hi, 70);
    ByteExtremes({}, lo, hi);
    EXPECT_EQ(lo, 255);
    EXPECT_EQ(hi, 0);
}

TEST(NumericalRoutines, IntegerVectorsAndMatricesKeepTheirRanges) {
    IntVector iv = CreateIntVector(-2, 3);
    ASSERT_TRUE(iv.IsValid());
    iv[-2] = 5;
    iv[3] = 9;
    EXPECT_EQ(iv[-2] + iv[3], 14);
    FreeIntVector(iv, -2, 3);
    EXPECT_FALSE(iv.IsValid());

    NumMatrix m = CreateMatrix(0, 2, 5, 6);
    ASSERT_TRUE(m.IsValid());
    for (std::int32_t r = 0; r <= 2; ++r)
        for (std::int32_t c = 5; c <= 6; ++c)
            m(r, c) = 10 * r + c;
    EXPECT_EQ(m(2, 6), 26.0);
    EXPECT_EQ(m(0, 5), 5.0);
    FreeMatrix(m, 0, 2, 5, 6);
    EXPECT_FALSE(m.IsValid());

    EXPECT_EQ(LargestValue(VectorOf({-3, 8, 2}), 1, 3), 8.0);
    EXPECT_EQ(LargestValue(VectorOf({-3, 8, 2}), 3, 2), std::numeric_limits<double>::lowest());
    EXPECT_EQ(IndexOfMaximum(VectorOf({-3, 8, 8}), 1, 3), 2);
}

} // namespace
} // namespace pinhole
