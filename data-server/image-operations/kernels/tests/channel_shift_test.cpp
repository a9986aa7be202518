// The channel shift: the edges of a shift in x and y, unshifted channels, a shift longer than the
// line, random shifts of 8-bit, 12-bit and float channels against NumPy's slicing, a preview, a
// shift in place, and refused operands.
#include <data-server/image-operations/kernels/channel_shift.h>

#include <data-server/image-operations/kernels/kernel_results.h>
#include <data-server/image-operations/kernels/tests/kernel_test_images.h>

#include <platform/testing/python_reference.h>

#include <gtest/gtest.h>

#include <random>

namespace ostra::channel_shift_test {
namespace {

using testing::k12;
using testing::k8;
using testing::kF;

using platform::testing::NpyArray;
using platform::testing::RunPythonReference;

// The path is joined by the preprocessor from adjacent string literals, so KYR_TEST_SOURCE_DIR has
// to expand to a quoted string.
constexpr const char* kShiftScript =
    KYR_TEST_SOURCE_DIR "/data-server/image-operations/kernels/tests/reference/channel_shift.py";

// Never 0, so that a sample shifted in from outside stands out.
std::uint32_t Pattern(std::uint32_t c, std::uint32_t y, std::uint32_t x) {
    return 1 + (7 * x + 3 * y + 11 * c) % 250;
}

class ChannelShiftKernel : public testing::KernelImagesTest {
protected:
    // Runs the kernel with a progress hold that lives just for the call and sets no step on its
    // job. A test that checks progress therefore makes its own hold and calls ShiftChannels
    // directly.
    std::int32_t Shift(const ChannelShift& shift, CImageContainer& destination,
                       CImageContainer& source, bool preview = false) {
        testing::KernelProgressHold progress;
        return ShiftChannels(shift, *progress.job, preview, OperandOf(destination),
                             OperandOf(source));
    }
};

TEST_F(ChannelShiftKernel, ShiftedChannelsTakeTheSampleAtTheShiftAndZeroBeyondTheEdge) {
    struct Case {
        // A destination sample (x, y) takes the source sample (x + shiftX, y + shiftY), so a
        // positive shift leaves its zeros at the high end of the axis and a negative one at the
        // low end.
        std::int32_t shiftX;
        std::int32_t shiftY;
        std::uint32_t samples;
        std::uint32_t lines;
        // The zero columns and lines of the shifted channel, [first, end).
        std::uint32_t zeroX0, zeroX1, zeroY0, zeroY1;
    };
    // With shiftX 3 and 512 samples, columns 0 .. 508 take 3 .. 511 and columns 509 .. 511 are
    // zero. An equal pair such as 0, 0 is an empty range. A shift of 25 over 16 samples leaves no
    // source column, so the whole line is zero.
    const Case cases[] = {
        {3, 0, 512, 4, 509, 512, 0, 0}, {-3, 0, 512, 4, 0, 3, 0, 0}, {0, 2, 8, 512, 0, 0, 510, 512},
        {0, -2, 8, 512, 0, 0, 0, 2},    {25, 0, 16, 3, 0, 16, 0, 0}, {-25, 1, 16, 3, 0, 16, 2, 3},
        {2, -40, 6, 5, 4, 6, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.shiftX << ", " << c.shiftY);
        auto& source = Image({k8, k8}, 1, 1, c.lines, c.samples,
                             [](auto ch, auto, auto, auto y, auto x) { return Pattern(ch, y, x); });
        auto& destination = Image({k8, k8}, 1, 1, c.lines, c.samples, [](auto...) { return 0; });
        // The mask has bit 0 set, so channel 0 is shifted and channel 1 has to arrive as a plain
        // copy.
        const ChannelShift shift{c.shiftX, c.shiftY, 0b01};
        ASSERT_EQ(Shift(shift, destination, source), KernelResult::kDone);
        const auto shifted = ChannelValues<std::uint8_t>(destination, 0);
        const auto unshifted = ChannelValues<std::uint8_t>(destination, 1);
        EXPECT_EQ(unshifted, ChannelValues<std::uint8_t>(source, 1));
        // A shift longer than the line is limited to the line's length, -25 over 16 samples
        // becoming -16. The sample count is widened to a signed type before it is negated, because
        // negating it as unsigned would wrap.
        const auto sx = std::clamp<std::int64_t>(c.shiftX, -std::int64_t(c.samples), c.samples);
        for (std::uint32_t y = 0; y < c.lines; ++y)
            for (std::uint32_t x = 0; x < c.samples; ++x) {
                const bool zero =
                    (x >= c.zeroX0 && x < c.zeroX1) || (y >= c.zeroY0 && y < c.zeroY1);
                const std::uint32_t expected =
                    zero ? 0 : Pattern(0, std::uint32_t(y + c.shiftY), std::uint32_t(x + sx));
                ASSERT_EQ(shifted[y * c.samples + x], expected) << y << ", " << x;
            }
    }
    EXPECT_TRUE(Texts().empty());
}

TEST_F(ChannelShiftKernel, RandomShiftsOfEachSampleTypeMatchNumPy) {
    // Shifts reach 20 either way, below both extents, so at least 17 columns and 3 lines of source
    // samples remain in each result.
    constexpr std::uint32_t kLines = 23;
    constexpr std::uint32_t kSamples = 37;
    constexpr std::size_t kPlane = std::size_t(kLines) * kSamples;
    // The seed is fixed, but the standard leaves the algorithm of uniform_int_distribution to the
    // library, so the shifts may differ between standard libraries. The reference is computed from
    // the very shifts used here, so the comparison holds for any sequence.
    std::mt19937 random(219);
    std::vector<std::uint8_t> eight(kPlane);
    std::vector<std::uint16_t> twelve(kPlane);
    std::vector<float> floats(kPlane);
    for (std::size_t i = 0; i < kPlane; ++i) {
        eight[i] = static_cast<std::uint8_t>(1 + random() % 255);
        twelve[i] = static_cast<std::uint16_t>(1 + random() % 4095);
        // The floats run from -5000 to about 9285.6, so negative and fractional samples are
        // covered as well.
        floats[i] = static_cast<float>(random() % 100000) / 7.0f - 5000.0f;
    }
    std::uniform_int_distribution<std::int32_t> anyShift(-20, 20);
    std::vector<std::int32_t> shifts;
    for (int i = 0; i < 24; ++i) {
        shifts.push_back(anyShift(random));
        shifts.push_back(anyShift(random));
    }
    // One run of the script handles all 24 shifts, passed as rows of x and y. Each output holds
    // the shifted planes one after another in the order of the rows.
    const auto reference =
        RunPythonReference(kShiftScript,
                           {{"shifts", NpyArray::Of<std::int32_t>(shifts, {shifts.size() / 2, 2})},
                            {"eight", NpyArray::Of<std::uint8_t>(eight, {kLines, kSamples})},
                            {"twelve", NpyArray::Of<std::uint16_t>(twelve, {kLines, kSamples})},
                            {"float", NpyArray::Of<float>(floats, {kLines, kSamples})}},
                           {"eight_shifted", "twelve_shifted", "float_shifted"});
    ASSERT_TRUE(reference.ok) << reference.error;
    const auto eightShifted = reference.outputs.at("eight_shifted").As<std::uint8_t>();
    const auto twelveShifted = reference.outputs.at("twelve_shifted").As<std::uint16_t>();
    const auto floatShifted = reference.outputs.at("float_shifted").As<float>();

    // All three branches yield double, which represents every 8-bit, 12-bit and float sample
    // exactly, so the image holds the same values as the arrays given to the script.
    const auto sample = [&](auto c, auto, auto, auto y, auto x) {
        const std::size_t i = std::size_t(y) * kSamples + x;
        return c == 0 ? double(eight[i]) : c == 1 ? double(twelve[i]) : double(floats[i]);
    };
    auto& source = Image({k8, k12, kF}, 1, 1, kLines, kSamples, sample);
    for (std::size_t i = 0; i < shifts.size() / 2; ++i) {
        SCOPED_TRACE(::testing::Message() << shifts[2 * i] << ", " << shifts[2 * i + 1]);
        // The fill of 9 makes a zero edge count as written: a kernel that skipped the samples
        // beyond the edge would leave 9 there.
        auto& destination = Image({k8, k12, kF}, 1, 1, kLines, kSamples, [](auto...) { return 9; });
        ASSERT_EQ(Shift({shifts[2 * i], shifts[2 * i + 1], 0b111}, destination, source),
                  KernelResult::kDone);
        // Cuts plane i out of a stacked output. A plane has 23 * 37 = 851 samples, so shift 2
        // takes elements 1702 .. 2552.
        const auto at = [&](const auto& all) {
            using T = typename std::decay_t<decltype(all)>::value_type;
            return std::vector<T>(all.begin() + std::ptrdiff_t(i * kPlane),
                                  all.begin() + std::ptrdiff_t((i + 1) * kPlane));
        };
        EXPECT_EQ(ChannelValues<std::uint8_t>(destination, 0), at(eightShifted));
        EXPECT_EQ(ChannelValues<std::uint16_t>(destination, 1), at(twelveShifted));
        // Floats are compared exactly, since a shift moves samples without arithmetic on them.
        EXPECT_EQ(ChannelValues<float>(destination, 2), at(floatShifted));
    }
}

TEST_F(ChannelShiftKernel, APreviewWritesThePreviewPlaneShiftedIntoPlaneZero) {
    const auto value = [](auto c, auto t, auto z, auto y, auto x) {
        return 1 + 40 * t + 10 * z + 3 * y + x + c;
    };
    auto& source = Image({k12, k8}, 2, 3, 4, 5, value);
    struct Case {
        std::int32_t plane, stack;
        std::uint32_t takenPlane, takenStack;
    };
    // An index beyond the source is lowered to its last one.
    for (const Case& c : {Case{1, 1, 1, 1}, Case{7, 9, 2, 1}, Case{0, 0, 0, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.plane << ", " << c.stack);
        // The destination has the channel types in the opposite order, so each channel goes
        // through a conversion, and it has a single plane, which receives the preview.
        auto& destination = Image({k8, k12}, 1, 1, 4, 5, [](auto...) { return 0; });
        ChannelShift shift{1, 0, 0b01};
        shift.previewPlane = c.plane;
        shift.previewStack = c.stack;
        testing::KernelProgressHold progress;
        // The step is one part in 2 channels * 4 lines * 5 samples = 40. Progress ends at 1 just
        // when the preview plane alone is counted, including the copied channel and the zeroed
        // column.
        progress.job->SetStep(1.0 / (2 * 4 * 5));
        ASSERT_EQ(
            ShiftChannels(shift, *progress.job, true, OperandOf(destination), OperandOf(source)),
            KernelResult::kDone);
        EXPECT_NEAR(progress.job->GetProgress(), 1.0, 1e-9);
        const auto shifted = ChannelValues<std::uint8_t>(destination, 0);
        const auto copied = ChannelValues<std::uint16_t>(destination, 1);
        for (std::uint32_t y = 0; y < 4; ++y)
            for (std::uint32_t x = 0; x < 5; ++x) {
                // For plane 1 of stack 1, the first shifted sample comes from x = 1: 1 + 40 + 10 +
                // 1 = 52, stored in 8 bits as 52 >> 4 = 3.
                const auto taken = [&](std::uint32_t ch, std::uint32_t at) {
                    return double(value(ch, c.takenStack, c.takenPlane, y, at));
                };
                // 12-bit into 8-bit by shift 4, 8-bit into 12-bit by x 16.
                EXPECT_EQ(shifted[y * 5 + x], x == 4 ? 0 : std::uint32_t(taken(0, x + 1)) >> 4);
                // Channel 1 is outside the mask and keeps its column: its first sample in the same
                // plane is 1 + 40 + 10 + 1 = 52, stored as 832.
                EXPECT_EQ(copied[y * 5 + x], std::uint32_t(taken(1, x)) * 16);
            }
    }
}

TEST_F(ChannelShiftKernel, AShiftInPlaceEqualsTheShiftIntoAnotherImage) {
    // The largest value here is 196, so the 8-bit channel holds the same numbers as the 12-bit
    // one.
    const auto value = [](auto c, auto t, auto z, auto y, auto x) {
        return 1 + (13 * x + 7 * y + 5 * z + 3 * t + c) % 4000;
    };
    // In place, a sample must be read before another result is written over it. The order that
    // achieves this is opposite for positive and negative shifts, so both signs appear on both
    // axes, along with no shift at all.
    for (const auto& [sx, sy] : {std::pair{-3, -2}, std::pair{3, 2}, std::pair{-1, 4},
                                 std::pair{5, -1}, std::pair{0, 0}}) {
        SCOPED_TRACE(::testing::Message() << sx << ", " << sy);
        auto& source = Image({k12, k8}, 2, 2, 9, 11, value);
        auto& into = Image({k12, k8}, 2, 2, 9, 11, [](auto...) { return 0; });
        auto& inPlace = Image({k12, k8}, 2, 2, 9, 11, value);
        const ChannelShift shift{sx, sy, 0b11};
        ASSERT_EQ(Shift(shift, into, source), KernelResult::kDone);
        ASSERT_EQ(Shift(shift, inPlace, inPlace), KernelResult::kDone);
        EXPECT_EQ(ChannelBytes(inPlace, 0), ChannelBytes(into, 0));
        EXPECT_EQ(ChannelBytes(inPlace, 1), ChannelBytes(into, 1));
    }
}

TEST_F(ChannelShiftKernel, AChannelPairWithoutAConversionIsRefusedAndNothingIsWritten) {
    auto& source = Image({k8, kF}, 1, 1, 3, 4, [](auto...) { return 5; });
    auto& destination = Image({k8, k8}, 1, 1, 3, 4, [](auto...) { return 2; });
    const std::vector<std::byte> before = ChannelBytes(destination, 0);
    // Only the second pair, float into 8-bit, lacks a conversion. The first pair is convertible,
    // yet it must stay untouched too, so all pairs have to be checked before the first write.
    EXPECT_EQ(Shift({1, 1, 0b11}, destination, source), KernelResult::kInvalid);
    EXPECT_EQ(ChannelBytes(destination, 0), before);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts().back(), "Invalid parameter for plane shift operation.");
}

} // namespace
} // namespace ostra::channel_shift_test
