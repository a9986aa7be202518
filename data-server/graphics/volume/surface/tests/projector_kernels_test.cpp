// The surface projector's plain kernels on small working images: where a line pair lands and the
// crossings it records, markers folded into hit slices, the depth of a crossing, the edge flags,
// the warp of a depth image and filling.
#include <data-server/graphics/volume/surface/projector_kernels.h>
#include <data-server/graphics/volume/surface/tests/surface_test_support.h>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

namespace ostra::testing {
namespace {

using namespace surface_flags;
constexpr float kNone = CSurfaceProjector::kNoSurface;

TEST(ProjectorKernels, TheNoSurfaceDepthIsTheMostNegativeFiniteFloat) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(kNone), 0xff7fffffu);
}

TEST(ProjectorKernels, ALinePairFillsTheRowBetweenItsProjections) {
    struct Row {
        double rows[8];
        int a[3], b[3];
        bool placed;
        int row, column;
        std::uint32_t a0, a1, b0, b1;
    };
    const Row rows[] = {
        // On line A: its weight 65536, line B none; whole columns take sample j alone.
        {{1, 0, 0, 1, 0, 1, 0, 1}, {0, 2, 0}, {0, 3, 0}, true, 3, 1, 16384, 0, 0, 0},
        // Line A below line B: the row is line B's, with weight 65536 for it.
        {{1, 0, 0, 1, 0, 1, 0, 1}, {0, 3, 0}, {0, 2, 0}, true, 3, 1, 0, 0, 16384, 0},
        // A quarter row and a quarter column off: weights 3/4 and 1/4 each way.
        {{1, 0, 0, 1.25, 0, 1, 0, 1.25}, {0, 2, 0}, {0, 3, 0}, true, 4, 2, 1024, 3072, 3072, 9216},
        {{1, 0, 0, 0.75, 0, 1, 0, 0.25}, {0, 2, 0}, {0, 3, 0}, true, 3, 1, 3072, 1024, 9216, 3072},
        // Both lines projected onto one row: nothing.
        {{1, 0, 0, 1, 0, 0, 0, 1}, {0, 2, 0}, {0, 3, 0}, false, 0, 0, 0, 0, 0, 0},
    };
    for (const Row& r : rows) {
        surface_kernels::LinePlacement p;
        ASSERT_EQ(surface_kernels::PlaceLine(r.rows, r.a, r.b, p), r.placed);
        if (!r.placed)
            continue;
        EXPECT_EQ(p.row, r.row);
        EXPECT_EQ(p.column, r.column);
        EXPECT_EQ(p.a0, r.a0);
        EXPECT_EQ(p.a1, r.a1);
        EXPECT_EQ(p.b0, r.b0);
        EXPECT_EQ(p.b1, r.b1);
    }
}

TEST(ProjectorKernels, TheFirstSampleAboveTheThresholdIsTheCrossing) {
    ProjectorProbe<> probe;
    probe.SetUpWorking(8, 5, 100, false);
    auto& w = probe.Work();
    // Line A (y = 1) lands on row 2, columns 1 ... 6 (its last sample has no pixel); line B has
    // weight 0 there, whatever it holds.
    const std::uint8_t b[7] = {255, 255, 255, 255, 255, 255, 255};
    const std::uint8_t slices[3][7] = {{100, 40, 0, 7, 100, 9, 250},
                                       {101, 100, 255, 8, 99, 10, 250},
                                       {7, 200, 1, 120, 130, 11, 250}};
    for (int t = 0; t < 3; ++t)
        probe.CompositeLine8(0, 0, 1, 2, 0, 0, slices[t], b, 7, std::uint8_t(t + 1));
    const std::size_t row = 2 * 8;
    const std::uint8_t markers[6] = {2, 3, 2, 3, 3, 0};
    const std::uint8_t hits[6] = {101, 200, 255, 120, 130, 0};
    const std::uint8_t previous[6] = {100, 100, 0, 8, 99, 11};
    for (int j = 0; j < 6; ++j) {
        EXPECT_EQ(w.hitMarkers[row + 1 + j], markers[j]) << "pixel " << j;
        EXPECT_EQ(w.hit8[row + 1 + j], hits[j]) << "pixel " << j;
        EXPECT_EQ(w.previous8[row + 1 + j], previous[j]) << "pixel " << j;
    }
    for (std::size_t i = 0; i < w.hitMarkers.size(); ++i) {
        if (i < row + 1 || i > row + 6) {
            ASSERT_EQ(w.hitMarkers[i], 0) << i;
        }
    }

    // 16-bit samples mark the hit slice itself; values above 4095 count as 4095.
    probe.SetUpWorking(8, 5, 4000, true);
    const std::uint16_t wide[3] = {4000, 5000, 65535};
    probe.CompositeLine16(0, 0, 1, 2, 0, 0, wide, wide, 3, 7);
    EXPECT_EQ(w.hitSlices[row + 1], 0);
    EXPECT_EQ(w.previous16[row + 1], 4000);
    EXPECT_EQ(w.hitSlices[row + 2], 7);
    EXPECT_EQ(w.hit16[row + 2], 4095);
}

TEST(ProjectorKernels, MarkersFoldIntoHitSlicesAndKeepBlocking) {
    ProjectorProbe<> probe;
    probe.SetUpWorking(4, 4, 10, false);
    auto& w = probe.Work();
    w.hitMarkers = {0, 3, 125, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9};
    w.hitSlices[15] = 40; // folded by a group before
    probe.MergeHits(250);
    EXPECT_EQ(w.hitSlices[0], 0);
    EXPECT_EQ(w.hitSlices[1], 253);
    EXPECT_EQ(w.hitSlices[2], 375);
    EXPECT_EQ(w.hitSlices[4], 251);
    EXPECT_EQ(w.hitSlices[15], 40);
    EXPECT_EQ(w.hitMarkers[1], 3) << "markers stay";
    // A pixel with a marker is skipped by every later slice.
    const std::uint8_t high[5] = {255, 255, 255, 255, 255};
    probe.CompositeLine8(0, 0, 0, 1, 0, 0, high, high, 5, 7); // row 1: pixels 1 ... 4
    EXPECT_EQ(w.hitMarkers[4 + 1], 7);
    EXPECT_EQ(w.hitMarkers[4 + 0], 1) << "column 0 lies outside the line";
}

TEST(ProjectorKernels, ACrossingsDepthInterpolatesToTheThreshold) {
    ProjectorProbe<> probe;
    probe.SetUpWorking(4, 3, 100, false);
    auto& w = probe.Work();
    w.uc = 1.5;
    w.vc = 1.0;
    // Pixel (2, 1): hit slice 5 with 180 after 60: the samples reach 100 a third of the way.
    // Pixel (1, 2): a first sample of 160 above T: previous 0, the fraction T / hit.
    w.hitSlices[1 * 4 + 2] = 5;
    w.hit8[1 * 4 + 2] = 180;
    w.previous8[1 * 4 + 2] = 60;
    w.hitSlices[2 * 4 + 1] = 1;
    w.hit8[2 * 4 + 1] = 160;
    const double a = 0.25, b = -0.5, c = -1.5;
    const int n = 9;
    ASSERT_TRUE(probe.ComputeDepth8(a, b, c, n, nullptr));
    const auto depth = [&](double u, double v, double position) {
        return a * (u - w.uc) + b * (v - w.vc) + c * (position - (n - 1) / 2.0);
    };
    EXPECT_NEAR(w.depth[1 * 4 + 2], depth(2, 1, 3 + 40.0 / 120), 1e-5);
    EXPECT_NEAR(w.depth[2 * 4 + 1], depth(1, 2, -1 + 100.0 / 160), 1e-5);
    for (const std::size_t i : {0u, 3u, 5u, 11u})
        EXPECT_EQ(w.depth[i], kNone);
    // A stop after the first row.
    StopAtPoll* stop = StopAtPoll::Make(1);
    EXPECT_FALSE(probe.ComputeDepth8(a, b, c, n, stop));
    EXPECT_EQ(stop->Polls(), 1);
    (void)stop->Release();
}

// The flags of a depth image given row by row.
std::vector<std::uint8_t> Flags(const std::vector<float>& depth, int w, int h) {
    ProjectorProbe<> probe;
    std::vector<std::uint8_t> flags(depth.size(), 0xAA);
    probe.ComputeEdgeFlags(flags.data(), depth.data(), w, h);
    return flags;
}

TEST(ProjectorKernels, EdgeFlagsMarkBordersStepsSpikesAndHoles) {
    // Narrower than 4 either way: all background.
    for (const std::uint8_t f : Flags(std::vector<float>(30, 1.0f), 3, 10))
        ASSERT_EQ(f, kBackground);
    for (const std::uint8_t f : Flags(std::vector<float>(30, 1.0f), 10, 3))
        ASSERT_EQ(f, kBackground);

    // A flat 8 x 6 image: the border rows and columns background, row 1 without its upper and
    // row h - 2 without its lower partner, the columns next to the border without their outer one.
    const int w = 8, h = 6;
    const std::vector<std::uint8_t> flat = Flags(std::vector<float>(w * h, 2.0f), w, h);
    const auto at = [&](const std::vector<std::uint8_t>& f, int x, int y) { return f[y * w + x]; };
    for (int x = 0; x < w; ++x) {
        EXPECT_EQ(at(flat, x, 0), kBackground);
        EXPECT_EQ(at(flat, x, h - 1), kBackground);
        EXPECT_TRUE(at(flat, x, 1) & kPreviousRow) << x;
        EXPECT_TRUE(at(flat, x, h - 2) & kNextRow) << x;
    }
    EXPECT_EQ(at(flat, 0, 2), kBackground | kNextColumn);
    EXPECT_EQ(at(flat, 1, 2), kPreviousColumn);
    EXPECT_EQ(at(flat, 4, 2), 0);
    EXPECT_EQ(at(flat, w - 1, 2), kBackground | kPreviousColumn);

    // Row 2 of a 10 x 8 image: a step of 6 between x = 4 and 5, a spike at x = 7; a hole at
    // (3, 4); a step of 6 down the column x = 8 between rows 4 and 5.
    const int W = 10, H = 8;
    std::vector<float> d(W * H, 0.0f);
    for (int x = 5; x < W; ++x)
        d[2 * W + x] = 6.0f;
    d[2 * W + 7] = 9.0f;
    d[4 * W + 3] = kNone;
    for (int y = 5; y < H; ++y)
        d[y * W + 8] = 6.0f;
    const std::vector<std::uint8_t> f = Flags(d, W, H);
    const auto F = [&](int x, int y) { return f[y * W + x]; };
    EXPECT_TRUE(F(4, 2) & kNextColumn);
    EXPECT_TRUE(F(5, 2) & kPreviousColumn);
    EXPECT_EQ(F(7, 2) & (kPreviousColumn | kNextColumn), kPreviousColumn | kNextColumn)
        << "the spike: d1 d2 = 3 x -3 < -8";
    EXPECT_EQ(F(3, 4), 0x1f);
    EXPECT_TRUE(F(2, 4) & kNextColumn);
    EXPECT_TRUE(F(4, 4) & kPreviousColumn);
    EXPECT_TRUE(F(3, 3) & kNextRow);
    EXPECT_TRUE(F(3, 5) & kPreviousRow);
    EXPECT_TRUE(F(8, 4) & kNextRow);
    EXPECT_TRUE(F(8, 5) & kPreviousRow);
    EXPECT_EQ(F(6, 4) & 0x0f, 0) << "far from every edge";
}

TEST(ProjectorKernels, TheWarpInterpolatesIntactCellsAndExtrapolatesAcrossEdges) {
    // A 6 x 6 source of depth x^2 + 10 y, warped at scale 1 without a turn into 6 x 6, the output
    // centre (3, 3) on the reference point (uc, vc): output (X, Y) reads (X - 3 + uc, Y - 3 + vc).
    const int P = 6, Q = 6;
    std::vector<float> source(P * Q);
    for (int y = 0; y < Q; ++y)
        for (int x = 0; x < P; ++x)
            source[y * P + x] = float(x * x + 10 * y);
    std::vector<std::uint8_t> flags(P * Q, 0);
    ProjectorProbe<> probe;
    std::vector<float> out(6 * 6, 0.0f);
    const auto warp = [&](double uc, double vc) {
        probe.WarpDepth(out.data(), 6, 6, 3, 3, source.data(), flags.data(), P, Q, uc, vc, 1, 1, 0,
                        nullptr);
        return out[2 * 6 + 3];
    };
    EXPECT_FLOAT_EQ(warp(2.25, 2.25), 17.75f) << "bilinear at (2.25, 1.25): 15.25 + 0.25 x 10";
    EXPECT_EQ(out[0], kNone) << "(-0.75, -0.75) lies outside";
    EXPECT_EQ(out[1 * 6 + 5], 20.75f) << "(4.25, 0.25) lies inside, in cell (4, 0)";
    EXPECT_EQ(out[2 * 6 + 0], kNone);

    // The link right of (2, 1) broken: the nearest corner, top-left (2, 1) = 14, is extrapolated
    // along its links to the left (11) and upwards (4).
    flags[1 * P + 2] = kNextColumn;
    EXPECT_FLOAT_EQ(warp(2.25, 2.25), 14.0f + 3.0f * 0.25f + 10.0f * 0.25f);
    // Nearer the right: corner (3, 1) = 19, with its links to (4, 1) = 26 and (3, 0) = 9.
    EXPECT_FLOAT_EQ(warp(2.75, 2.25), 19.0f + 7.0f * (0.75f - 1.0f) + 10.0f * 0.25f);
    // A tie (fx = fy = 1/2) goes to the left and the top: corner (2, 1) again.
    EXPECT_FLOAT_EQ(warp(2.5, 2.5), 14.0f + 3.0f * 0.5f + 10.0f * 0.5f);
    // A link of the corner broken too: that term goes.
    flags[1 * P + 1] = kNextColumn;
    EXPECT_FLOAT_EQ(warp(2.25, 2.25), 14.0f + 10.0f * 0.25f);
    // The corner without surface: no surface.
    source[1 * P + 2] = kNone;
    EXPECT_EQ(warp(2.25, 2.25), kNone);
}

TEST(ProjectorKernels, FillWritesCountWords) {
    ProjectorProbe<> probe;
    std::vector<std::uint32_t> words(9, 7);
    EXPECT_EQ(probe.Fill(words.data() + 1, 0xff7fffffu, 7), 0xff7fffffu);
    EXPECT_EQ(words.front(), 7u);
    EXPECT_EQ(words.back(), 7u);
    for (int i = 1; i < 8; ++i)
        EXPECT_EQ(words[std::size_t(i)], 0xff7fffffu);
}

} // namespace
} // namespace ostra::testing
