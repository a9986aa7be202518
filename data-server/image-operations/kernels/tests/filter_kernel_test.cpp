// The kernel side of the filter block: the built-in kernels as the grid holds them, their
// normalisation, and the enumeration of the non-zero taps of the window.
#include <data-server/image-operations/kernels/filter_parameters.h>

#include <gtest/gtest.h>

#include <vector>

namespace ostra {
namespace {

// Sets the three fields and leaves the rest of the block at its defaults. The tests count on those
// defaults: the case "sharpness, divisor 1" expects 1.0 without ever setting SharpnessDivisor.
FilterParameters Kind(std::int32_t kind, std::int32_t x, std::int32_t y) {
    FilterParameters p;
    p.FilterKernelKind = kind;
    p.KernelSizeX = x;
    p.KernelSizeY = y;
    return p;
}

// Reads a centred square of the grid through GetCoefficient, row by row. A size larger than the
// kernel also shows the zeros around it, which proves that nothing is set outside the kernel.
std::vector<std::int32_t> Window(const FilterParameters& p, std::int32_t size) {
    std::vector<std::int32_t> out;
    // With a grid side of 7, size 3 gives first = 2, so rows and columns 2 to 4 around the centre
    // 3.
    const std::int32_t first = (kKernelSide - size) / 2;
    for (std::int32_t r = first; r < first + size; ++r)
        for (std::int32_t c = first; c < first + size; ++c)
            out.push_back(p.GetCoefficient(r, c));
    return out;
}

TEST(FilterKernel, TheBuiltInKernelsLieCentredInTheGrid) {
    EXPECT_EQ(Window(Kind(kKernelLowpass, 5, 5), 7),
              (std::vector<std::int32_t>{0, 0, 0, 0, 0, 0, 0, //
                                         0, 2, 3, 4, 3, 2, 0, //
                                         0, 3, 4, 5, 4, 3, 0, //
                                         0, 4, 5, 6, 5, 4, 0, //
                                         0, 3, 4, 5, 4, 3, 0, //
                                         0, 2, 3, 4, 3, 2, 0, //
                                         0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Window(Kind(kKernelLowpass, 3, 3), 3),
              (std::vector<std::int32_t>{1, 2, 1, 2, 4, 2, 1, 2, 1}));
    // Elements 14 to 27 are rows 2 and 3 of the seven, so the centre row and the one above it
    // stand for the whole kernel.
    const std::vector<std::int32_t> seven = Window(Kind(kKernelLowpass, 7, 7), 7);
    EXPECT_EQ((std::vector<std::int32_t>(seven.begin() + 14, seven.begin() + 28)),
              (std::vector<std::int32_t>{1, 2, 3, 3, 3, 2, 1, 1, 2, 3, 4, 3, 2, 1}));
    // The eight neighbours of -6 take 48 from the centre's 49, so the sum is 1 and a flat area
    // keeps its value.
    EXPECT_EQ(Window(Kind(kKernelSharpness, 3, 3), 5),
              (std::vector<std::int32_t>{0, 0,  0,  0,  0, //
                                         0, -6, -6, -6, 0, //
                                         0, -6, 49, -6, 0, //
                                         0, -6, -6, -6, 0, //
                                         0, 0,  0,  0,  0}));
    // Index 7 is the first row past the grid: it has to read as 0 and not reach beyond the array.
    EXPECT_EQ(Kind(kKernelLowpass, 3, 3).GetCoefficient(7, 3), 0) << "outside the grid";
    // The median has no coefficients, so even its centre reads 0.
    EXPECT_EQ(Kind(kKernelMedian, 3, 3).GetCoefficient(3, 3), 0);
}

TEST(FilterKernel, NormalisationAndTapCounts) {
    struct Case {
        const char* name;
        FilterParameters block;
        double normalisation;
        std::int32_t taps;
        std::int32_t centre;
    };
    // A SharpnessDivisor of 2 puts 1 on top of the centre, 49 + 1 = 50, and the expected
    // normalisation is 1 / (1 + 2).
    FilterParameters sharp2 = Kind(kKernelSharpness, 3, 3);
    sharp2.SharpnessDivisor = 2;
    FilterParameters sharp99 = Kind(kKernelSharpness, 7, 7);
    sharp99.SharpnessDivisor = 99; // beyond 78: the extra weight stays 77
    // Two non-zero values in the window make two taps, as zeros are not counted. The normalisation
    // is Factor / Divisor = 3 / 4.
    FilterParameters user = Kind(kKernelUser, 3, 3);
    user.Factor = 3;
    user.Divisor = 4;
    user.UserKernel[2][3] = 5;
    user.UserKernel[3][3] = -1;
    // A Divisor of 0 must not be divided by: the expected normalisation is then the Factor alone,
    // 3.0.
    FilterParameters noDivisor = user;
    noDivisor.Divisor = 0;
    // A file kernel takes its values from the File fields: 5 / 2 = 2.5, with one tap at the
    // centre.
    FilterParameters file = Kind(kKernelFile, 3, 3);
    file.FileKernelFactor = 5;
    file.FileKernelDivisor = 2;
    file.FileKernel[3][3] = 1;
    // A block without coefficients of its own (lowpass 5 x 3, median, box) still expects one tap
    // and normalisation 1.0, although its centre reads 0.
    const Case cases[] = {
        {"lowpass 3", Kind(kKernelLowpass, 3, 3), 1.0 / 16, 9, 4},
        {"lowpass 5", Kind(kKernelLowpass, 5, 5), 1.0 / 90, 25, 6},
        {"lowpass 7", Kind(kKernelLowpass, 7, 7), 1.0 / 80, 49, 4},
        {"sharpness, divisor 1", Kind(kKernelSharpness, 3, 3), 1.0, 9, 49},
        {"sharpness, divisor 2", sharp2, 1.0 / 3, 9, 50},
        {"sharpness, divisor 99", sharp99, 1.0 / (77 + 78), 49, 49 + 77},
        {"lowpass 5 x 3: no kernel of that size", Kind(kKernelLowpass, 5, 3), 1.0, 1, 0},
        {"user", user, 0.75, 2, -1},
        {"user without divisor", noDivisor, 3.0, 2, -1},
        {"file", file, 2.5, 1, 1},
        {"median", Kind(kKernelMedian, 3, 3), 1.0, 1, 0},
        {"box", Kind(kKernelBoxMean, 3, 3), 1.0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Quotients such as 1 / 90 have no exact binary form, so the comparison allows a few units
        // in the last place.
        EXPECT_DOUBLE_EQ(c.block.GetNormalisation(), c.normalisation);
        EXPECT_EQ(c.block.CountCoefficients(), c.taps);
        EXPECT_EQ(c.block.GetCoefficient(3, 3), c.centre);
    }
}

TEST(FilterKernel, TapsAreEnumeratedRowByRowInsideTheWindow) {
    // UserKernel is indexed by grid row, then column, and a 5 x 5 window starts at grid index 1
    // both ways. So [3][2] becomes window row 2, column 1.
    FilterParameters p = Kind(kKernelUser, 5, 5);
    p.UserKernel[1][5] = 7; // window row 0, column 4
    p.UserKernel[3][2] = -2;
    p.UserKernel[3][3] = 9;
    p.UserKernel[0][0] = 100; // outside the 5 x 5 window
    struct Tap {
        std::int32_t value, column, row;
    };
    // The order is part of the expectation: by row first, then by column, so 7 in row 0 comes
    // before -2 although its column is higher.
    const Tap taps[] = {{7, 4, 0}, {-2, 1, 2}, {9, 2, 2}};
    // An ASSERT, because the loop below is written for exactly three taps.
    ASSERT_EQ(p.CountCoefficients(), 3);
    for (std::int32_t n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        // Starts at -1, which no tap has, so an output left unwritten fails the comparison.
        std::int32_t column = -1;
        std::int32_t row = -1;
        ASSERT_TRUE(p.FindCoefficient(n, column, row));
        EXPECT_EQ(column, taps[n].column);
        EXPECT_EQ(row, taps[n].row);
        EXPECT_EQ(p.GetCoefficientAt(n), taps[n].value);
        EXPECT_EQ(p.GetColumnAt(n), taps[n].column);
        EXPECT_EQ(p.GetRowAt(n), taps[n].row);
    }
    // One past the last tap and one below the first: both fail, and both set the outputs to 0
    // rather than leave the -1 in them.
    for (const std::int32_t n : {3, -1}) {
        std::int32_t column = -1;
        std::int32_t row = -1;
        EXPECT_FALSE(p.FindCoefficient(n, column, row));
        EXPECT_EQ(column, 0);
        EXPECT_EQ(row, 0);
        EXPECT_EQ(p.GetCoefficientAt(n), 0);
    }
}

TEST(FilterKernel, ChoosingAFileKernelTakesItsValuesAndItsWindow) {
    // The kernel that was read carries its values in the user fields; SelectFileKernel has to move
    // them to the File fields of the chosen block.
    FilterParameters read = Kind(kKernelUser, 5, 5);
    read.Factor = 2;
    read.Divisor = 3;
    read.Offset = -4;
    read.Subtract = 1;
    read.UserKernel[2][2] = 8;
    // Starts with another kind and another window, so the values checked below cannot have been
    // there before.
    FilterParameters p = Kind(kKernelLowpass, 3, 3);
    // Null is refused by the return value, and the same block can still take a kernel afterwards.
    EXPECT_FALSE(p.SelectFileKernel(nullptr));
    ASSERT_TRUE(p.SelectFileKernel(&read));
    EXPECT_EQ(p.FilterKernelKind, kKernelFile);
    EXPECT_EQ(p.FileKernelSizeX, 5);
    EXPECT_EQ(p.FileKernelSizeY, 5);
    EXPECT_EQ(p.KernelSizeX, 5) << "the window follows the file kernel";
    EXPECT_EQ(p.FileKernelFactor, 2);
    EXPECT_EQ(p.FileKernelDivisor, 3);
    EXPECT_EQ(p.FileKernelOffset, -4);
    EXPECT_EQ(p.FileKernelSubtract, 1);
    EXPECT_EQ(p.FileKernel, read.UserKernel);
    // The single value at grid [2][2] is tap 0, and in the 5 x 5 window its column is 2 - 1 = 1.
    EXPECT_EQ(p.GetCoefficientAt(0), 8);
    EXPECT_EQ(p.GetColumnAt(0), 1);
}

} // namespace
} // namespace ostra
