// Tests of the lookup tables shaped by a not-a-knot cubic spline.
#include <data-server/core/spline_lookup_table.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace ostra {
namespace {

// Checks ComputeSplineLookupTable against values worked out straight from the curve, in tables of
// 256 bytes, 4096 bytes or 4096 words. Expected entries come from the identity, from a known cubic
// or from the limits of the range. clampedTrunc turns a curve value into a table entry by cutting
// towards zero and then limiting to 0..top, so 90.25 gives 90 and 300 gives 255.
std::int32_t clampedTrunc(double value, std::int32_t top) {
    return static_cast<std::int32_t>(std::clamp(std::trunc(value), 0.0, static_cast<double>(top)));
}

TEST(SplineLookupTable, ThreeKnotsOnALineGiveTheIdentity) {
    const LookupKnot knots[] = {{0, 0}, {128, 128}, {255, 255}};
    std::array<std::uint8_t, 256> coarse{};
    ASSERT_TRUE(ComputeSplineLookupTable(false, false, coarse.data(), 3, knots, 1, 0));
    for (int l = 0; l < 256; ++l)
        EXPECT_EQ(coarse[l], l);

    std::array<std::uint16_t, 4096> words{};
    ASSERT_TRUE(ComputeSplineLookupTable(true, true, words.data(), 3, knots, 1, 0));
    // The fine table has 16 entries for each step of a knot's x, so the last knot at 255 falls on
    // entry 255 * 16 = 4080. Word values are scaled by 16 too, which keeps the identity.
    for (int e = 0; e <= 4080; ++e)
        ASSERT_EQ(words[e], e) << e;
    for (int e = 4081; e < 4096; ++e)
        EXPECT_EQ(words[e], words[4080]) << e;
}

TEST(SplineLookupTable, ReproducesACubicExactly) {
    // The not-a-knot spline through points of a cubic is that cubic; these knots lie on it
    // with whole-number values.
    const auto exact = [](double x) { return 10 + x / 2 + x * (x - 100) * (x - 250) / 100000.0; };
    const int xs[] = {0, 50, 100, 200, 250};
    LookupKnot knots[5];
    for (int i = 0; i < 5; ++i) {
        knots[i] = {xs[i], static_cast<std::int32_t>(exact(xs[i]))};
        // The cast above cuts fractions, so this makes sure none was lost: at 50 the cubic gives
        // 10 + 25 + 5 = 40 exactly.
        ASSERT_DOUBLE_EQ(knots[i].y, exact(xs[i]));
    }

    std::array<std::uint8_t, 256> coarse{};
    ASSERT_TRUE(ComputeSplineLookupTable(false, false, coarse.data(), 5, knots, 1.5, 0.25));
    // Scale and offset apply to the curve value before it is cut: at 100 the curve is 60, and 1.5
    // * 60 + 0.25 = 90.25 gives 90.
    for (int l = 0; l < 250; ++l)
        EXPECT_EQ(coarse[l], clampedTrunc(1.5 * exact(l) + 0.25, 255)) << l;
    // From the last knot on its value is held instead of following the cubic: 1.5 * 135 + 0.25 =
    // 202.75 gives 202.
    for (int l = 250; l < 256; ++l)
        EXPECT_EQ(coarse[l], clampedTrunc(1.5 * knots[4].y + 0.25, 255)) << l;

    std::array<std::uint8_t, 4096> fine{};
    ASSERT_TRUE(ComputeSplineLookupTable(true, false, fine.data(), 5, knots, 1.5, 0.25));
    for (int e = 0; e <= 4000; ++e)
        ASSERT_EQ(fine[e], clampedTrunc(1.5 * exact(e / 16.0) + 0.25, 255)) << e;
    for (int e = 4001; e < 4096; ++e)
        EXPECT_EQ(fine[e], fine[4000]) << e;
}

TEST(SplineLookupTable, ClampsOvershootAndUndershoot) {
    // Knot values may lie outside the table's range; only the finished entries are limited.
    const LookupKnot knots[] = {{0, 0}, {60, 300}, {120, 10}, {255, -40}};
    std::array<std::uint8_t, 256> coarse{};
    ASSERT_TRUE(ComputeSplineLookupTable(false, false, coarse.data(), 4, knots, 1, 0));
    EXPECT_EQ(*std::max_element(coarse.begin(), coarse.end()), 255)
        << "the curve rises above the range near 60";
    EXPECT_EQ(coarse[255], 0);
    std::array<std::uint16_t, 4096> words{};
    ASSERT_TRUE(ComputeSplineLookupTable(true, true, words.data(), 4, knots, 1, 0));
    // Words stop at 4095, not at 255 * 16 = 4080.
    EXPECT_EQ(*std::max_element(words.begin(), words.end()), 4095);
    EXPECT_EQ(words[4095], 0);
}

TEST(SplineLookupTable, RefusesBadKnotsAndLeavesTheTable) {
    std::array<std::uint8_t, 256> table;
    table.fill(0xAB);
    // The x values must rise strictly, so a repeated 100 is refused just like a falling one.
    const LookupKnot repeated[] = {{0, 0}, {100, 50}, {100, 60}, {255, 255}};
    const LookupKnot falling[] = {{0, 0}, {100, 50}, {90, 60}};
    const LookupKnot two[] = {{0, 0}, {255, 255}};
    EXPECT_FALSE(ComputeSplineLookupTable(false, false, table.data(), 4, repeated, 1, 0));
    EXPECT_FALSE(ComputeSplineLookupTable(false, false, table.data(), 3, falling, 1, 0));
    EXPECT_FALSE(ComputeSplineLookupTable(false, false, table.data(), 2, two, 1, 0));
    EXPECT_FALSE(ComputeSplineLookupTable(false, true, table.data(), 3, falling, 1, 0))
        << "no such form";
    EXPECT_FALSE(ComputeSplineLookupTable(false, false, nullptr, 4, repeated, 1, 0));
    // The filler shows that a refused call writes no entry at all.
    EXPECT_TRUE(std::all_of(table.begin(), table.end(), [](std::uint8_t v) { return v == 0xAB; }));
}

} // namespace
} // namespace ostra
