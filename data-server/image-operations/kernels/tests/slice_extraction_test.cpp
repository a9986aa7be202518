// The slice extraction: every n-th plane of a range, the current plane alone, random ranges of
// planes and stacks of 8-bit, 12-bit and float channels against NumPy's slicing, 12-bit into
// 8-bit, and refused ranges and operands.
#include <data-server/image-operations/kernels/slice_extraction.h>

#include <data-server/image-operations/kernels/kernel_results.h>
#include <data-server/image-operations/kernels/tests/kernel_test_images.h>

#include <platform/testing/python_reference.h>

#include <gtest/gtest.h>

#include <random>

namespace ostra::slice_extraction_test {
namespace {

using testing::k12;
using testing::k8;
using testing::kF;

using platform::testing::NpyArray;
using platform::testing::RunPythonReference;

// Checks which planes and stacks an extraction takes, how it converts samples and what it refuses.
// The fixture's Extract keeps the necessary order: GetExtractSlicesDimensions, a destination
// allocated to that size, then ExtractSlices. The first three tests go through it and read the
// result back with ChannelValues; the last calls the two functions directly to see each refuse.
// Ranges in a SliceExtraction count from 1 and include both ends, while currentZ and currentTime
// count from 0, so expected positions differ by one between them.
constexpr const char* kSlicesScript =
    KYR_TEST_SOURCE_DIR "/data-server/image-operations/kernels/tests/reference/slice_extraction.py";

class SliceExtractionKernel : public testing::KernelImagesTest {
protected:
    // The extraction into a destination of the result's dimensions; false when either refused.
    CImageContainer* Extract(const SliceExtraction& block, CImageContainer& source) {
        ImageDimensions result;
        // A refusal by either function comes back as a null pointer, which the tests assert on
        // before using the result.
        if (!GetExtractSlicesDimensions(result, block, source.GetDimensions(), false))
            return nullptr;
        // The image stays in the fixture's list and is released in TearDown, so a caller must not
        // release the pointer it gets.
        auto& destination = EmptyImage();
        EXPECT_TRUE(destination.AllocateLike(result));
        testing::KernelProgressHold progress;
        // One step is the share of a single result sample, so a full extraction should add up to
        // 1. For 1 channel, 2 stacks, 3 planes, 2 lines and 3 samples it is 1/36. Starting from a
        // double keeps the product out of integer arithmetic.
        progress.job->SetStep(1.0 / (double(result.channels) * result.stacks * result.planes *
                                     result.lines * result.samples));
        if (ExtractSlices(block, *progress.job, OperandOf(destination), OperandOf(source)) !=
            KernelResult::kDone)
            return nullptr;
        // The tolerance allows for rounding in the summed steps.
        EXPECT_NEAR(progress.job->GetProgress(), 1.0, 1e-9);
        return &destination;
    }
};

// Sample (t, z, y, x) names its plane and stack.
double Named(std::uint32_t t, std::uint32_t z, std::uint32_t y, std::uint32_t x) {
    // The last term stays below 4, so planes do not overlap, and with 12 planes the rest stays
    // below 48, so stacks do not either. Stack 2, plane 7 holds only values from 228 to 231.
    return 100 * t + 4 * z + (y * 3 + x) % 4;
}

TEST_F(SliceExtractionKernel, TheRangeAndItsStepOrTheCurrentPlaneAloneAreTaken) {
    struct Case {
        const char* what;
        SliceExtraction block;
        std::vector<std::uint32_t> planes; // of the source, per result plane
        std::vector<std::uint32_t> stacks;
    };
    // Planes 2, 5 and 8 counted from 1 are 1, 4 and 7 from 0; the next, 11, is past the end.
    // Stacks 1 and 3 become 0 and 2, with firstTime left at its default.
    SliceExtraction everyThird;
    everyThird.firstZ = 2;
    everyThird.lastZ = 10;
    everyThird.everyNthZ = 3;
    everyThird.lastTime = 3;
    everyThird.everyNthTime = 2;
    // The copy keeps the range and steps, so the force flags have to win over them. Plane 5 and
    // stack 1 are not among those the range would take, so a mix-up would show.
    SliceExtraction current = everyThird;
    current.forceCurrentZ = true;
    current.currentZ = 5;
    current.forceCurrentTime = true;
    current.currentTime = 1;
    SliceExtraction backwards;
    backwards.firstZ = 9;
    backwards.lastZ = 4;
    const Case cases[] = {
        {"planes 2 .. 10 every third", everyThird, {1, 4, 7}, {0, 2}},
        {"the current plane and stack", current, {5}, {1}},
        {"a range backwards takes its first plane", backwards, {8}, {0}},
    };
    const auto value = [](auto, auto t, auto z, auto y, auto x) { return Named(t, z, y, x); };
    auto& source = Image({k12}, 3, 12, 2, 3, value);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CImageContainer* result = Extract(c.block, source);
        ASSERT_NE(result, nullptr) << ::testing::PrintToString(Texts());
        const ImageDimensions d = result->GetDimensions();
        // The sizes are asserted first because the loops below read as many values as the case
        // lists.
        ASSERT_EQ(d.planes, c.planes.size());
        ASSERT_EQ(d.stacks, c.stacks.size());
        const auto values = ChannelValues<std::uint16_t>(*result, 0);
        std::size_t i = 0;
        // The loops nest as ChannelBytes lays samples out, x fastest, then y, z and t, so a plain
        // running index is enough.
        for (const std::uint32_t t : c.stacks)
            for (const std::uint32_t z : c.planes)
                for (std::uint32_t y = 0; y < 2; ++y)
                    for (std::uint32_t x = 0; x < 3; ++x)
                        ASSERT_EQ(values[i++], Named(t, z, y, x)) << t << ", " << z;
    }
    EXPECT_TRUE(Texts().empty());
}

TEST_F(SliceExtractionKernel, RandomRangesOfEachSampleTypeMatchNumPy) {
    constexpr std::uint32_t kStacks = 5, kPlanes = 9, kLines = 3, kSamples = 7;
    constexpr std::size_t kCount = std::size_t(kStacks) * kPlanes * kLines * kSamples;
    std::mt19937 random(2191);
    std::vector<std::uint8_t> eight(kCount);
    std::vector<std::uint16_t> twelve(kCount);
    std::vector<float> floats(kCount);
    for (std::size_t i = 0; i < kCount; ++i) {
        eight[i] = static_cast<std::uint8_t>(random());
        twelve[i] = static_cast<std::uint16_t>(random() & 0xFFF);
        // The signed cast keeps the subtraction from wrapping, and dividing by 3 gives fractions
        // that an integer conversion would lose.
        floats[i] = static_cast<float>(static_cast<std::int32_t>(random() % 20001) - 10000) / 3.0f;
    }
    // first and last from 0, and the step: stacks, then planes.
    std::vector<std::int32_t> ranges;
    // Ordering the two draws keeps a range from running backwards. Equal draws give a range of one
    // plane or stack, and a step of up to 4 can exceed the range, leaving just its first entry.
    const auto range = [&](std::uint32_t count) {
        std::uniform_int_distribution<std::int32_t> index(0, std::int32_t(count) - 1);
        const std::int32_t a = index(random);
        const std::int32_t b = index(random);
        ranges.push_back(std::min(a, b));
        ranges.push_back(std::max(a, b));
        ranges.push_back(std::uniform_int_distribution<std::int32_t>(1, 4)(random));
    };
    // Each of the 16 cases adds six numbers, stacks before planes. The reshaping for the script
    // and the loop over `ranges` below both rely on that layout.
    for (int i = 0; i < 16; ++i) {
        range(kStacks);
        range(kPlanes);
    }
    const auto reference = RunPythonReference(
        kSlicesScript,
        {{"ranges", NpyArray::Of<std::int32_t>(ranges, {ranges.size() / 6, 6})},
         {"eight", NpyArray::Of<std::uint8_t>(eight, {kStacks, kPlanes, kLines, kSamples})},
         {"twelve", NpyArray::Of<std::uint16_t>(twelve, {kStacks, kPlanes, kLines, kSamples})},
         {"float", NpyArray::Of<float>(floats, {kStacks, kPlanes, kLines, kSamples})}},
        {"eight_slices", "twelve_slices", "float_slices"});
    ASSERT_TRUE(reference.ok) << reference.error;
    const auto eightSlices = reference.outputs.at("eight_slices").As<std::uint8_t>();
    const auto twelveSlices = reference.outputs.at("twelve_slices").As<std::uint16_t>();
    const auto floatSlices = reference.outputs.at("float_slices").As<float>();

    const auto sample = [&](auto c, auto t, auto z, auto y, auto x) {
        // The same order as the NumPy arrays: t = 1, z = 2, y = 1, x = 3 gives ((1 * 9 + 2) * 3 +
        // 1) * 7 + 3 = 241.
        const std::size_t i = ((std::size_t(t) * kPlanes + z) * kLines + y) * kSamples + x;
        return c == 0 ? double(eight[i]) : c == 1 ? double(twelve[i]) : double(floats[i]);
    };
    auto& source = Image({k8, k12, kF}, kStacks, kPlanes, kLines, kSamples, sample);
    std::vector<std::uint8_t> eightOut;
    std::vector<std::uint16_t> twelveOut;
    std::vector<float> floatOut;
    for (std::size_t i = 0; i < ranges.size(); i += 6) {
        SliceExtraction block;
        // The first and last entries move from counting from 0 to counting from 1; the steps stay
        // as they are. A range of 2 .. 6 by 3 becomes 3 .. 7, which takes 3 and 6, the planes 2
        // and 5 from 0.
        block.firstTime = ranges[i] + 1;
        block.lastTime = ranges[i + 1] + 1;
        block.everyNthTime = ranges[i + 2];
        block.firstZ = ranges[i + 3] + 1;
        block.lastZ = ranges[i + 4] + 1;
        block.everyNthZ = ranges[i + 5];
        CImageContainer* result = Extract(block, source);
        ASSERT_NE(result, nullptr) << i;
        const auto e = ChannelValues<std::uint8_t>(*result, 0);
        const auto w = ChannelValues<std::uint16_t>(*result, 1);
        const auto f = ChannelValues<float>(*result, 2);
        // Appending in the order of `ranges` is what makes the joined outputs comparable with the
        // script's.
        eightOut.insert(eightOut.end(), e.begin(), e.end());
        twelveOut.insert(twelveOut.end(), w.begin(), w.end());
        floatOut.insert(floatOut.end(), f.begin(), f.end());
    }
    EXPECT_EQ(eightOut, eightSlices);
    EXPECT_EQ(twelveOut, twelveSlices);
    EXPECT_EQ(floatOut, floatSlices);
}

TEST_F(SliceExtractionKernel, Force8BitShiftsTwelveBitChannelsAndKeepsFloatOnes) {
    // The 12-bit channel holds 0, 700, 1400, 2100 in the first plane and 1000, 1700, 2400, 3100 in
    // the second. The float channel is negative with a fraction, so a conversion to bytes could
    // not go unnoticed.
    auto& source = Image({k12, k8, kF}, 1, 2, 1, 4, [](auto c, auto, auto z, auto, auto x) {
        return c == 2 ? -1.25 : c == 1 ? x + 1 : 1000 * z + 700 * x;
    });
    SliceExtraction block;
    // Two planes of four samples give the eight values expected below; the other range fields keep
    // their defaults.
    block.lastZ = 2;
    block.force8Bit = true;
    CImageContainer* result = Extract(block, source);
    ASSERT_NE(result, nullptr);
    const ImageDimensions d = result->GetDimensions();
    EXPECT_EQ(d.GetSampleType(0), k8);
    EXPECT_EQ(d.GetSampleType(1), k8);
    EXPECT_EQ(d.GetSampleType(2), kF);
    // Each 12-bit value loses its low four bits and is not rounded: 700 / 16 = 43.75 gives 43, and
    // 3100 / 16 = 193.75 gives 193.
    EXPECT_EQ(ChannelValues<std::uint8_t>(*result, 0),
              (std::vector<std::uint8_t>{0, 43, 87, 131, 62, 106, 150, 193}));
    EXPECT_EQ(ChannelValues<float>(*result, 2), std::vector<float>(8, -1.25f));
}

TEST_F(SliceExtractionKernel, RangesOutsideTheSourceAndUnfitDestinationsAreRefused) {
    auto& source = Image({k8}, 2, 4, 2, 3, [](auto...) { return 1; });
    // Each block starts as the full range of the source, 4 planes and 2 stacks, and gets one
    // change, so a refusal is due to that change alone.
    const auto with = [](auto change) {
        SliceExtraction block;
        block.lastZ = 4;
        block.lastTime = 2;
        change(block);
        return block;
    };
    // The limits sit right at the edge where possible: lastZ = 5 and currentZ = 4 both name the
    // plane after the last of four, as one counts from 1 and the other from 0. The huge last stack
    // is the largest 32-bit signed value, which a bounds check must handle without overflowing.
    const std::pair<const char*, SliceExtraction> cases[] = {
        {"a last plane beyond the stack", with([](auto& b) { b.lastZ = 5; })},
        {"a first plane before the first", with([](auto& b) { b.firstZ = 0; })},
        {"no step in z", with([](auto& b) { b.everyNthZ = 0; })},
        {"a negative step in time", with([](auto& b) { b.everyNthTime = -1; })},
        {"a current plane beyond the stack", with([](auto& b) {
             b.forceCurrentZ = true;
             b.currentZ = 4;
         })},
        {"a negative current stack", with([](auto& b) {
             b.forceCurrentTime = true;
             b.currentTime = -1;
         })},
        {"a huge last stack", with([](auto& b) { b.lastTime = 0x7FFFFFFF; })},
    };
    for (const auto& [what, block] : cases) {
        SCOPED_TRACE(what);
        ImageDimensions result;
        // Taken before the call, so that exactly one new box can be asserted for this case.
        const std::size_t shown = Texts().size();
        EXPECT_FALSE(GetExtractSlicesDimensions(result, block, source.GetDimensions(), true));
        ASSERT_EQ(Texts().size(), shown + 1);
        EXPECT_EQ(Texts().back(), "Invalid parameters for subset extraction.");
    }
    // A destination too small for the range, or of other lines.
    const SliceExtraction all = with([](auto&) {});
    // The full range needs 4 planes of 2 lines. The first destination has only 3 planes, the
    // second 3 lines. Both images belong to the fixture, so the pointers stay valid throughout the
    // loop.
    for (auto& destination : {&Image({k8}, 2, 3, 2, 3, [](auto...) { return 0; }),
                              &Image({k8}, 2, 4, 3, 3, [](auto...) { return 0; })}) {
        testing::KernelProgressHold progress;
        EXPECT_EQ(ExtractSlices(all, *progress.job, OperandOf(*destination), OperandOf(source)),
                  KernelResult::kInvalid);
        EXPECT_EQ(Texts().back(), "Invalid parameters for subset extraction.");
        // The source holds 1 and the destination 0, so this shows that the refusal came before any
        // write. The count is planes * 2 stacks * lines * 3 samples, 36 for the first destination
        // and 72 for the second.
        EXPECT_EQ(ChannelValues<std::uint8_t>(*destination, 0),
                  std::vector<std::uint8_t>(destination->GetDimensions().planes * 2 *
                                                destination->GetDimensions().lines * 3,
                                            0));
    }
}

} // namespace
} // namespace ostra::slice_extraction_test
