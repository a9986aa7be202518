// The pure steps of a projected view against the rules they follow, worked out here.
#include <data-server/image-operations/operation_parameters.h>
#include <data-server/image-operations/renderers/projection_steps.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace ostra {
namespace {

// Checks the numeric steps from an angle to a blended sample, mostly against their formulas
// written out again. ReduceAngle comes first and its result feeds ComputeViewScale; the slice
// offsets and the stretch need both, so the tests build them in that order. Opacity follows a
// second path, where a curve is made, may be corrected for thickness and fills the blend table.
// Fixed-point factors use 65535 for one in the view scale and the stretch but 65536 in the
// vertical step, so an expected value must take the right base.
struct AngleCase {
    double angle;
    // Tenths of a degree after whole turns are removed: -30 becomes 3300 and 750 becomes 300.
    std::int32_t tenths;
    double reduced;
    bool lastSliceFirst;
    bool reverseLines;
    bool mirrorRow;
    bool negativeOffset;
};

TEST(ProjectionSteps, AngleReductionFollowsTheQuarterTable) {
    // The reduced angle is a, 180 - a, a - 180 or 360 - a, by quarter. The borders are not
    // symmetric: 90 and 180 belong to the quarter they end, while 270 already belongs to the
    // fourth. lastSliceFirst holds in quarters one and four, reverseLines in three and four,
    // mirrorRow in two and four, negativeOffset in two and three.
    const AngleCase cases[] = {
        {0.0, 0, 0.0, true, false, false, false},
        {45.0, 450, 45.0, true, false, false, false},
        {90.0, 900, 90.0, true, false, false, false},
        {90.1, 901, 89.9, false, false, true, true},
        {135.0, 1350, 45.0, false, false, true, true},
        {180.0, 1800, 0.0, false, false, true, true},
        {200.0, 2000, 20.0, false, true, false, true},
        {270.0, 2700, 90.0, true, true, true, false},
        {330.0, 3300, 30.0, true, true, true, false},
        {-30.0, 3300, 30.0, true, true, true, false}, // treated as 330
        {750.0, 300, 30.0, true, false, false, false},
    };
    for (const AngleCase& c : cases) {
        const ReducedAngle r = ReduceAngle(c.angle);
        EXPECT_EQ(r.tenths, c.tenths) << c.angle;
        EXPECT_NEAR(r.degrees, c.reduced, 1e-9) << c.angle;
        EXPECT_EQ(r.lastSliceFirst, c.lastSliceFirst) << c.angle;
        EXPECT_EQ(r.reverseLines, c.reverseLines) << c.angle;
        EXPECT_EQ(r.mirrorRow, c.mirrorRow) << c.angle;
        EXPECT_EQ(r.negativeOffset, c.negativeOffset) << c.angle;
    }
}

TEST(ProjectionSteps, EffectiveAngleAndScaleOfFlatSteepAndQuarterViews) {
    // 30 degrees with N = 2: B = atan(tan 30 x 2), a flat view (cos B = 0.654 > 0.4, k = 1).
    const ViewScale flat = ComputeViewScale(ReduceAngle(30.0), 2.0, 100);
    const double b = std::atan(std::tan(30.0 * M_PI / 180.0) * 2.0);
    EXPECT_NEAR(flat.effective, b, 1e-12);
    EXPECT_EQ(flat.compositionStep, 65535);
    EXPECT_NEAR(flat.g, std::cos(b), 1e-12);
    EXPECT_EQ(flat.accumulationLength, static_cast<std::int32_t>(100 / std::cos(b) + 0.5));
    EXPECT_EQ(flat.shrinkStep, static_cast<std::int32_t>(std::cos(b) * 65535 + 0.5));
    // cos B between 0.4 and 0.5 composites at one half: k = 2, G = 2 cos B.
    const ViewScale half = ComputeViewScale(ReduceAngle(62.0), 1.0, 100);
    // 0.5 x 65535 + 0.5 = 32768. cos 62 = 0.469 is doubled to G = 0.939, since half of the
    // shrinking is already done while compositing.
    EXPECT_EQ(half.compositionStep, 32768);
    EXPECT_NEAR(half.g, 2.0 * std::cos(62.0 * M_PI / 180.0), 1e-12);
    // A steep view composites at cos B into a line as long as the row, unshrunk.
    const ViewScale steep = ComputeViewScale(ReduceAngle(80.0), 1.0, 100);
    EXPECT_EQ(steep.compositionStep,
              static_cast<std::int32_t>(std::cos(80.0 * M_PI / 180.0) * 65535 + 0.5));
    EXPECT_EQ(steep.accumulationLength, 100);
    EXPECT_EQ(steep.shrinkStep, 0);
    // 90 degrees takes the reduced angle itself, even with N = 3 (no atan2).
    const ViewScale quarter = ComputeViewScale(ReduceAngle(90.0), 3.0, 100);
    EXPECT_NEAR(quarter.effective, M_PI / 2, 1e-12);
    EXPECT_EQ(quarter.compositionStep, 0);
}

TEST(ProjectionSteps, SliceOffsetsRoundAsStatedAndFollowTheSign) {
    // Exact halves go down, 0.5 to 0 and -1.5 to -2, and on the negative side -0.499 already goes
    // to -1. std::round would give 1, -2 and 0 for these three, so it cannot replace
    // RoundSliceOffset.
    const struct {
        double value;
        std::int32_t rounded;
    } roundings[] = {{0.0, 0},     {0.5, 0},    {0.501, 1}, {2.5, 2},     {2.502, 3},
                     {-0.499, -1}, {-0.498, 0}, {-1.5, -2}, {-1.499, -2}, {-1.498, -1}};
    for (const auto& r : roundings)
        EXPECT_EQ(RoundSliceOffset(r.value), r.rounded) << r.value;

    // At 90 degrees with N = 1 the slices sit on consecutive columns about the row's centre;
    // past 90 they run the other way.
    const ReducedAngle quarter = ReduceAngle(90.0);
    const ViewScale scale = ComputeViewScale(quarter, 1.0, 5);
    EXPECT_EQ(ComputeSliceOffsets(quarter, scale, 1.0, 8, 5, 5),
              (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    // 270 reduces to 90 with negativeOffset unset, as 90 itself does, so the offsets are the same.
    const ReducedAngle back = ReduceAngle(270.0);
    EXPECT_EQ(ComputeSliceOffsets(back, ComputeViewScale(back, 1.0, 5), 1.0, 8, 5, 5),
              (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    // 120 reduces to 60 with negativeOffset set, so the first slice lies to the right of the last.
    const ReducedAngle past = ReduceAngle(120.0);
    const ViewScale pastScale = ComputeViewScale(past, 1.0, 20);
    const std::vector<std::int32_t> offsets = ComputeSliceOffsets(past, pastScale, 1.0, 10, 20, 3);
    EXPECT_GT(offsets[0], offsets[2]);
}

TEST(ProjectionSteps, StretchIsOneOverNAtAQuarterAndNoneAtOne) {
    const ReducedAngle quarter = ReduceAngle(90.0);
    const Stretch two = ComputeStretch(quarter, ComputeViewScale(quarter, 2.0, 64), 2.0, 64);
    EXPECT_EQ(two.step, static_cast<std::int32_t>(0.5 * 65535 + 0.5));
    // (32 + 1) / 2 = 16.5 is cut to 16: the 32 source samples that fill a row of 64 begin at
    // column 16.
    EXPECT_EQ(two.start, static_cast<std::int32_t>((0.5 * 64 + 1) / 2));
    const ReducedAngle zero = ReduceAngle(0.0);
    EXPECT_EQ(ComputeStretch(zero, ComputeViewScale(zero, 1.0, 64), 1.0, 64).step, 0);
    const ReducedAngle thirty = ReduceAngle(30.0);
    const ViewScale s = ComputeViewScale(thirty, 2.0, 64);
    EXPECT_EQ(ComputeStretch(thirty, s, 2.0, 64).step,
              static_cast<std::int32_t>(s.q / std::cos(30.0 * M_PI / 180.0) * 65535 + 0.5));
    // N below 1 has no stretch.
    EXPECT_EQ(ComputeStretch(thirty, ComputeViewScale(thirty, 0.5, 64), 0.5, 64).step, 0);
}

TEST(ProjectionSteps, OpacityThicknessBlendAndGammaEqualTheirFormulas) {
    TransparencyParameters p;
    // The fractions are taken of 127 and cut: 0.1 x 127 = 12.7 gives 12, and 0.5 x 127 = 63.5
    // gives 63. In 12 bits the base is 2047.
    p.Treshold = 0.1;     // t = 12
    p.Ramp = 0.5;         // r = 63
    p.MaximumLevel = 0.5; // m = 63
    const std::vector<std::int32_t> opacity = OpacityCurve(p, false);
    ASSERT_EQ(opacity.size(), 256u);
    EXPECT_EQ(opacity[11], 0);
    EXPECT_EQ(opacity[12], 0);
    EXPECT_EQ(opacity[40], (40 - 12) * 63 / 63);
    // The ramp ends at t + r = 12 + 63 = 75; from there on the curve stays at the maximum level of
    // 63.
    EXPECT_EQ(opacity[74], 62);
    EXPECT_EQ(opacity[75], 63);
    EXPECT_EQ(opacity[255], 63);
    const std::vector<std::int32_t> wide = OpacityCurve(p, true);
    ASSERT_EQ(wide.size(), 4096u);
    EXPECT_EQ(wide[204], 0);                           // t = 204
    EXPECT_EQ(wide[1000], (1000 - 204) * 1023 / 1023); // r = 1023, m = 1023
    EXPECT_EQ(wide[4095], 1023);

    // CorrectThickness rewrites its argument, so it gets a copy; the blend tables below still need
    // the uncorrected curve.
    std::vector<std::int32_t> corrected = opacity;
    CorrectThickness(corrected, 2.0, false);
    // 65 / 128 of the light passes once and 0.258 of it passes twice, so opacity 63 becomes 95,
    // not 126.
    EXPECT_EQ(corrected[255],
              static_cast<std::int32_t>((1 - std::pow(1 - 63 / 128.0, 2.0)) * 128 + 0.5));
    EXPECT_EQ(corrected[40],
              static_cast<std::int32_t>((1 - std::pow(1 - 28 / 128.0, 2.0)) * 128 + 0.5));
    std::vector<std::int32_t> same = opacity;
    CorrectThickness(same, 1.0 + 1e-12, false);
    EXPECT_EQ(same, opacity);
    std::vector<std::int32_t> wideCorrected = wide;
    CorrectThickness(wideCorrected, 0.5, true);
    EXPECT_EQ(wideCorrected[4095],
              static_cast<std::int32_t>((1 - std::pow(1 - 1023 / 2048.0, 0.5)) * 2048 + 0.5));

    const std::vector<std::uint8_t> blend = BlendTable(opacity, false);
    // The sample is the high byte of the index and the accumulated value the low one. Both
    // products are cut separately: 40 over 250 at opacity 28 gives 250 + 8 - 54 = 204, whereas a
    // single division of the difference, -5880 / 128, would give 205.
    for (const auto& [v, acc] : {std::pair{200, 0}, std::pair{200, 100}, std::pair{40, 250}}) {
        const std::int32_t a = opacity[static_cast<std::size_t>(v)];
        EXPECT_EQ(blend[static_cast<std::size_t>((v << 8) | acc)],
                  static_cast<std::uint8_t>(acc + v * a / 128 - ((a * acc) >> 7)));
    }
    const std::vector<std::uint8_t> keep = BlendTable(opacity, true);
    EXPECT_EQ(keep[(200 << 8) | 100], 200); // the larger sample is kept
    // A sample below the accumulated value is still blended, here from 200 down to 200 + 49 - 98 =
    // 151.
    EXPECT_EQ(keep[(100 << 8) | 200], blend[(100 << 8) | 200]);

    // Brightness 2: g = 0.5, e = 2, written from the top.
    const std::vector<std::uint16_t> bright = GammaTable(2.0, false);
    ASSERT_EQ(bright.size(), 256u);
    EXPECT_EQ(bright[0], 0);
    EXPECT_EQ(bright[255], 255);
    for (const int i : {1, 64, 128, 254})
        EXPECT_EQ(bright[static_cast<std::size_t>(255 - i)],
                  255 - std::min(255, static_cast<int>(std::pow(i / 255.0, 2.0) * 255 + 0.5)))
            << i;
    const std::vector<std::uint16_t> dark = GammaTable(0.5, true);
    ASSERT_EQ(dark.size(), 4096u);
    EXPECT_EQ(dark[1000], static_cast<int>(std::pow(1000 / 4095.0, 2.0) * 4095 + 0.5));
    // Brightness 1 and 0 both give an empty table, so a caller must test for that before indexing.
    EXPECT_TRUE(GammaTable(1.0, false).empty());
    EXPECT_TRUE(GammaTable(0.0, false).empty());
}

TEST(ProjectionSteps, TwelveBitBlendKeepsTwelveBits) {
    // 2048 is full opacity, so the accumulated value is replaced outright.
    EXPECT_EQ(Blend12(0, 4095, 2048, false), 4095);
    EXPECT_EQ(Blend12(4095, 4095, 4095, false), 4095);
    EXPECT_EQ(Blend12(1000, 3000, 1024, false), 1000 + ((2000 * 1024) >> 11));
    EXPECT_EQ(Blend12(3000, 1000, 1024, false), (3000 + ((-2000 * 1024) >> 11)) & 0xFFF);
    EXPECT_EQ(Blend12(1000, 3000, 0, true), 3000);
    EXPECT_EQ(Blend12(3000, 1000, 0, true), 3000);
    // Opacity 4095 is almost twice the full 2048, so a sum can leave the range: 4005 over 0 gives
    // 8008, which the 12-bit mask turns into 3912.
    for (std::uint16_t acc = 0; acc < 4096; acc += 97)
        for (std::uint16_t v = 0; v < 4096; v += 89)
            for (const std::int32_t a : {0, 700, 2048, 4095})
                ASSERT_LE(Blend12(acc, v, a, false), 4095);
}

TEST(ProjectionSteps, VerticalResamplingCountsTheCarries) {
    // z / x = 2.5 over 10 planes: the carries of 0x8000 + 9 steps, not 25.
    const std::int32_t step = VerticalStep(2.5);
    EXPECT_EQ(step, 163840);
    const std::int32_t expected =
        static_cast<std::int32_t>((0x8000 + 9 * std::int64_t{step}) >> 16);
    EXPECT_EQ(VerticalResamplingRows(10, step), expected);
    EXPECT_NE(expected, 25);
    // Step 65536 gives one row per plane. The carry count alone would give (0x8000 + 9 x 65536) >>
    // 16 = 9.
    EXPECT_EQ(VerticalResamplingRows(10, 65536), 10);
    EXPECT_EQ(VerticalResamplingRows(1, VerticalStep(0.3)), 1);
    EXPECT_EQ(VerticalResamplingRows(9, VerticalStep(0.25)), (0x8000 + 8 * 16384) >> 16);
    EXPECT_EQ(VerticalResamplingRows(2, 100), 1); // no carry at all still gives one row
}

} // namespace
} // namespace ostra
