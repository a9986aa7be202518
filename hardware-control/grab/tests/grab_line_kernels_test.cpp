// The per-sample operations on grabbed lines, on tiny synthetic lines.
#include <hardware-control/grab/grab_line_kernels.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace mavik::grab {
namespace {

// Goes through writeSample instead of storing words directly, so the test buffers have the same
// byte layout that the kernels and readSample work on. Each value takes two bytes.
std::vector<std::byte> samples16(std::initializer_list<std::uint32_t> values) {
    std::vector<std::byte> bytes(values.size() * 2);
    std::size_t i = 0;
    for (auto v : values)
        writeSample(bytes.data(), 2, i++, v);
    return bytes;
}

TEST(GrabLineKernelsTest, RunningMeanOfThreePassesTruncatesAsTheAccumulatorDoes) {
    // The running sums have to outlive the loop: each pass adds its line to them and overwrites
    // the sample buffer with the mean so far, which is why the result is read back from b8 and
    // b16.
    std::uint16_t acc8 = 0;
    std::uint32_t acc16 = 0;
    std::uint32_t last8 = 0;
    std::uint32_t last16 = 0;
    for (std::int32_t pass = 0; pass < 3; ++pass) {
        std::byte b8 = static_cast<std::byte>(30 * (pass + 1));
        averageSamples({&b8, 1}, 1, &acc8, pass);
        last8 = readSample(&b8, 1, 0);
        auto b16 = samples16({static_cast<std::uint32_t>(1000 * (pass + 1))});
        averageSamples(b16, 2, &acc16, pass);
        last16 = readSample(b16.data(), 2, 0);
    }
    // The division by three is a multiplication by 21845, which is 65536 / 3 rounded down,
    // followed by a shift. An exact mean therefore lands one low: 30 + 60 + 90 = 180 gives 59, and
    // 6000 gives 1999.
    EXPECT_EQ(last8, 59u); // (180 * 21845) >> 16, not 60
    EXPECT_EQ(last16, 1999u);
}

TEST(GrabLineKernelsTest, SummingSaturatesAtTheSampleMaximum) {
    auto dst16 = samples16({3000, 10});
    auto src16 = samples16({3000, 20});
    copyOrAddSamples(dst16.data(), src16.data(), 2, 2, /*add=*/true);
    // Two-byte samples saturate at the 12-bit maximum, not at 65535: 3000 + 3000 stops at 4095,
    // while the neighbour 10 + 20 is unaffected.
    EXPECT_EQ(readSample(dst16.data(), 2, 0), 4095u);
    EXPECT_EQ(readSample(dst16.data(), 2, 1), 30u);

    std::byte dst8[2] = {std::byte{200}, std::byte{1}};
    const std::byte src8[2] = {std::byte{100}, std::byte{2}};
    copyOrAddSamples(dst8, src8, 2, 1, true);
    EXPECT_EQ(readSample(dst8, 1, 0), 255u);
    EXPECT_EQ(readSample(dst8, 1, 1), 3u);
    // With add off, the earlier content, here the saturated 255, is simply replaced.
    copyOrAddSamples(dst8, src8, 2, 1, false);
    EXPECT_EQ(readSample(dst8, 1, 0), 100u);
}

TEST(GrabLineKernelsTest, MaskedCopyTakesOnlyColumnsWhoseBitIsSet) {
    // 12 columns: the first byte covers columns 0..7, the low nibble of the second 8..11.
    const std::uint8_t mask[4] = {0b1010'0101, 0b1111'0110, 0xFF, 0xFF};
    // Bit 0 of a mask byte is its lowest column, so 0b1010'0101 selects columns 0, 2, 5 and 7, and
    // the low nibble 0110 selects 9 and 10. The set bits beyond column 11 must have no effect,
    // since the buffers end there.
    for (std::int32_t b : {1, 2}) {
        std::vector<std::byte> src(12 * static_cast<std::size_t>(b));
        std::vector<std::byte> dst(src.size());
        for (std::size_t c = 0; c < 12; ++c) {
            writeSample(src.data(), b, c, static_cast<std::uint32_t>(c + 1));
            writeSample(dst.data(), b, c, 100);
        }
        maskedCopyOrAdd(dst.data(), src.data(), 12, mask, b, false);
        const std::uint32_t expected[12] = {1, 100, 3, 100, 100, 6, 100, 8, 100, 10, 11, 100};
        for (std::size_t c = 0; c < 12; ++c)
            EXPECT_EQ(readSample(dst.data(), b, c), expected[c]) << "column " << c << " B=" << b;
        // Adding on top of the copied line doubles the selected columns (1 + 1 = 2) and still
        // leaves the unselected ones at 100.
        maskedCopyOrAdd(dst.data(), src.data(), 12, mask, b, true);
        EXPECT_EQ(readSample(dst.data(), b, 0), 2u);
        EXPECT_EQ(readSample(dst.data(), b, 1), 100u);
    }
}

TEST(GrabLineKernelsTest, HistogramBinsEightBitSamplesDirectlyAndTwelveBitSamplesByHighBits) {
    std::array<std::uint32_t, 256> bins{};
    // A 12-bit sample is binned by its value divided by 16: 15 falls in bin 0, 16 in bin 1 and
    // 4095 in bin 255.
    auto words = samples16({4095, 15, 16, 4095});
    addToHistogram(bins, words.data(), 4, 2);
    EXPECT_EQ(bins[255], 2u);
    EXPECT_EQ(bins[0], 1u);
    EXPECT_EQ(bins[1], 1u);

    std::array<std::uint32_t, 256> masked{};
    const std::byte bytes[3] = {std::byte{7}, std::byte{7}, std::byte{9}};
    // Skips the middle sample, so bin 7 counts one of the two sevens.
    const std::uint8_t mask[1] = {0b101};
    addToHistogramMasked(masked, bytes, 3, mask, 1);
    EXPECT_EQ(masked[7], 1u);
    EXPECT_EQ(masked[9], 1u);
}

TEST(GrabLineKernelsTest, RatioResultsAreClampedAndRounded) {
    // Anything below 1 is stored as 0, even 0.6, which ordinary rounding would raise to 1. From 1
    // upwards values are rounded and then capped at 255 or 4095. NaN must be caught before the
    // integer conversion, which is undefined for it in C++.
    struct Case {
        double value;
        std::int32_t bytesPerPixel;
        std::uint32_t stored;
    } cases[] = {{0.6, 2, 0},       {0.99, 1, 0},    {1.0, 1, 1},
                 {1.5, 1, 2},       {254.4, 1, 254}, {255.2, 1, 255},
                 {4096.2, 2, 4095}, {-3.0, 2, 0},    {std::nan(""), 2, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ratioToSample(c.value, c.bytesPerPixel), c.stored) << c.value;

    const RatioConstants type1{1, 0.0, -5.0, 2.0, 1.0};
    EXPECT_EQ(imageRatio(type1, 10.0, 5.0), 0.0) << "s2 + C2 = 0";
    EXPECT_DOUBLE_EQ(imageRatio(type1, 10.0, 10.0), 1.0 + 2.0 * 10.0 / 5.0);
    const RatioConstants type2{2, 3.0, 0.0005, 1.0, 7.0};
    EXPECT_EQ(imageRatio(type2, 100.0, 100.0), 7.0) << "|C2| below 0.001 leaves C4";
    // The region variant does not share the 0.001 cut-off: it really divides by 0.0005, giving
    // about 4007 where imageRatio returned 7.
    EXPECT_FLOAT_EQ(regionRatio(type2, 1.0f, 1.0f), (3.0f - 1.0f) / 0.0005f + 7.0f);
    const RatioConstants type3{3, 1.0, 1.0, 10.0, 0.0};
    // Type 3 is a scaled difference over sum: 10 * (30 - 10) / (30 + 10) = 5.
    EXPECT_DOUBLE_EQ(imageRatio(type3, 30.0, 10.0), 10.0 * 20.0 / 40.0);
    // A C2 of exactly zero is replaced by 0.0001 as the divisor, so the result is large but
    // finite.
    EXPECT_EQ(regionRatio({2, 1.0, 0.0, 1.0, 0.0}, 2.0f, 1.0f), 1.0f / 0.0001f);
}

TEST(GrabLineKernelsTest, ReadBackSamplesBecomeMetresAndWordPairsSwapToXThenY) {
    // Two raw samples with multiplier 2: only the first of every two is taken.
    std::vector<std::byte> raw(4 * 4);
    // Each raw pair holds y first, then x, as 12-bit values with zero at 2048. The 0xF000 bits on
    // the first x check that the conversion ignores the top four bits.
    const std::uint16_t words[8] = {2048 + 10, 0xF000 | (2048 - 4), 0, 0, 2048, 2048 + 100, 0, 0};
    std::memcpy(raw.data(), words, sizeof words);
    std::vector<std::byte> out(16);
    convertReadBackLine(out.data(), raw.data(), 2, 2, {1.0, -2.0, 2.0, 3.0, 0.5});
    float xy[4];
    std::memcpy(xy, out.data(), sizeof xy);
    // Offset is added after the gain, and the common scale comes last: (-4 * 2 + 1) * 0.5 = -3.5.
    EXPECT_FLOAT_EQ(xy[0], (-4 * 2.0f + 1.0f) * 0.5f);
    EXPECT_FLOAT_EQ(xy[1], (10 * 3.0f - 2.0f) * 0.5f);
    EXPECT_FLOAT_EQ(xy[2], (100 * 2.0f + 1.0f) * 0.5f);
    EXPECT_FLOAT_EQ(xy[3], -2.0f * 0.5f);

    std::vector<std::byte> pairs(8);
    copyWordPairs(pairs.data(), raw.data(), 2, 2);
    std::uint16_t w[4];
    std::memcpy(w, pairs.data(), sizeof w);
    // Only the order changes here; the words are copied raw, so the 0xF000 bits survive.
    EXPECT_EQ(w[0], words[1]);
    EXPECT_EQ(w[1], words[0]);
    EXPECT_EQ(w[2], words[5]);
    EXPECT_EQ(w[3], words[4]);
}

TEST(GrabLineKernelsTest, StraightEquallySpacedPolylineResamplesToTheSameLine) {
    const std::int32_t s = 8;
    std::vector<float> points; // along x, spacing 1, so every length is exact
    for (std::int32_t i = 0; i < s; ++i) {
        points.push_back(static_cast<float>(i));
        points.push_back(0.0f);
    }
    // Eight points one unit apart span a length of 7, so the eight resampled positions coincide
    // with the original samples and the line must come back bit for bit.
    const ResamplingTable table = buildResamplingTable(points, s);
    ASSERT_EQ(table.entries.size(), static_cast<std::size_t>(s));
    EXPECT_DOUBLE_EQ(table.curveLength, s - 1.0);
    std::vector<std::byte> src = samples16({5, 900, 17, 4000, 3, 2222, 64, 1});
    std::vector<std::byte> dst(src.size());
    resampleLine(dst.data(), src.data(), table.entries, 2);
    EXPECT_EQ(dst, src);
}

TEST(GrabLineKernelsTest, ResamplingTableFromManyPointsStaysInsideTheLine) {
    std::vector<float> points;
    for (int i = 0; i < 40; ++i) {
        // Squares make the spacing grow along the line (1, 3, 5, ...), and there are five times as
        // many points as samples.
        points.push_back(static_cast<float>(i * i));
        points.push_back(0.0f);
    }
    const ResamplingTable table = buildResamplingTable(points, 8);
    for (const auto& e : table.entries) {
        EXPECT_GE(e.index0, 0);
        // The upper neighbour is the one that could run past the end at the last sample.
        EXPECT_LT(e.index1, 8);
        // Weights are 16-bit fixed point and must add up to exactly one, or a constant line would
        // change brightness.
        EXPECT_EQ(e.weight0 + e.weight1, 65536);
    }
}

// Repeatable pseudo-random texture: the same seed gives the same line. Bits 16 to 23 are used
// because the low bits of such a generator repeat after short periods.
std::vector<std::byte> texturedLine(std::size_t n, std::uint32_t seed) {
    std::vector<std::byte> line(n);
    for (auto& b : line) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<std::byte>((seed >> 16) & 0xFF);
    }
    return line;
}

TEST(GrabLineKernelsTest, PhaseEstimateFindsTheShiftBetweenForwardAndBackwardLines) {
    const std::int32_t s = 200;
    const std::int32_t lines = 4;
    for (int shift : {0, 2}) {
        std::vector<std::byte> plane;
        for (int pair = 0; pair < lines / 2; ++pair) {
            // The 8 extra samples leave a margin of 4 on each side, so the window can slide by up
            // to 4 without leaving the line.
            auto forward = texturedLine(s + 8, 77u + static_cast<std::uint32_t>(pair));
            plane.insert(plane.end(), forward.begin() + 4, forward.begin() + 4 + s);
            // The backward line shows the same texture shift samples later, and is stored in the
            // same direction as the forward one.
            plane.insert(plane.end(), forward.begin() + 4 - shift, forward.begin() + 4 - shift + s);
        }
        // Taken only once the plane is complete, since insert may reallocate and invalidate
        // earlier pointers.
        const std::byte* planes[1] = {plane.data()};
        const PhaseEstimate e = estimateLinePhase(planes, s, lines, 0);
        ASSERT_TRUE(e.ok) << "shift " << shift;
        // One sample of shift corresponds to (pi / 2) / s, so shift 2 at 200 samples is about
        // 0.0157. The tolerance is one sample.
        const double expected = (std::numbers::pi / 2.0) * shift / s;
        EXPECT_NEAR(e.phase, expected, (std::numbers::pi / 2.0) / s) << "shift " << shift;
    }
}

TEST(GrabLineKernelsTest, PhaseEstimateRefusesFlatOrTooShortInput) {
    // In a constant image every trial shift matches equally well, so no estimate can be preferred.
    std::vector<std::byte> flat(200 * 2, std::byte{50});
    const std::byte* planes[1] = {flat.data()};
    EXPECT_FALSE(estimateLinePhase(planes, 200, 2, 0).ok) << "no distinct peak";
    EXPECT_FALSE(estimateLinePhase(planes, 200, 1, 0).ok) << "one line";
    EXPECT_FALSE(estimateLinePhase(planes, 4, 2, 0).ok) << "too few samples";
}

} // namespace
} // namespace mavik::grab
