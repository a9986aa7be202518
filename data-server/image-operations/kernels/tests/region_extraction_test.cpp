// The region extraction: random masks of widths 1 .. 70 over 8-bit, 12-bit and float channels
// against NumPy's where(mask, source, 0), the result's size, refused regions and operands, and
// the vector masked copies equal to the plain ones on every target the processor runs.
#include <data-server/image-operations/kernels/region_extraction.h>

#include <data-server/image-operations/kernels/kernel_results.h>
#include <data-server/image-operations/kernels/kernel_vector_targets.h>
#include <data-server/image-operations/kernels/masked_copy.h>
#include <data-server/image-operations/kernels/tests/kernel_test_images.h>

#include <platform/testing/python_reference.h>

#include <gtest/gtest.h>

#include <random>

namespace ostra::region_extraction_test {
namespace {

using testing::k12;
using testing::k8;
using testing::kF;

using platform::testing::NpyArray;
using platform::testing::RunPythonReference;

// Checks the masked region copy as a whole kernel and in its inner copy loops. The first test
// sends random rectangles and masks to a Python script in one call, then takes each through
// GetExtractRegionDimensions, AllocateLike and ExtractRegion and joins the results in the order of
// the rectangles for comparison. The second expects a refusal with one error box and an untouched
// destination. The third compares the MaskedCopy functions with their scalar namesakes under each
// runnable target. It forces a target that outlasts the test body, which is why the fixture resets
// it.
constexpr const char* kRegionScript = KYR_TEST_SOURCE_DIR
    "/data-server/image-operations/kernels/tests/reference/region_extraction.py";

class RegionExtractionKernel : public testing::KernelImagesTest {
protected:
    void TearDown() override {
        // The forced target is not part of the fixture object, so it would carry over into later
        // tests. Resetting it here also covers a test body that an ASSERT left early.
        ForceKernelTarget(0);
        KernelImagesTest::TearDown();
    }
};

TEST_F(RegionExtractionKernel, RandomMasksOfEachSampleTypeMatchNumPy) {
    // The source is 83 samples wide, so the widest rectangle of 70 can still start at 14 different
    // columns.
    constexpr std::uint32_t kStacks = 2, kPlanes = 2, kLines = 9, kSamples = 83;
    constexpr std::size_t kCount = std::size_t(kStacks) * kPlanes * kLines * kSamples;
    std::mt19937 random(2192);
    std::vector<std::uint8_t> eight(kCount);
    std::vector<std::uint16_t> twelve(kCount);
    std::vector<float> floats(kCount);
    for (std::size_t i = 0; i < kCount; ++i) {
        // Integer samples start at 1 and reach 255 and 4095, the tops of their ranges. None is 0,
        // so in these channels a zero in a result stands for a clear mask bit and not for a copied
        // sample.
        eight[i] = static_cast<std::uint8_t>(1 + random() % 255);
        twelve[i] = static_cast<std::uint16_t>(1 + random() % 4095);
        // The cast to a signed type has to come before the subtraction, because the generator's
        // unsigned value would wrap below 10000. The results lie within about -1428.6 .. 1428.6
        // and mostly have a fraction, so a detour through an integer type would show.
        floats[i] = static_cast<float>(static_cast<std::int32_t>(random() % 20001) - 10000) / 7.0f;
    }
    std::vector<std::int32_t> rects;
    std::vector<std::uint8_t> bits;
    // The step of 3 gives 24 widths and, as it shares no factor with 8, each possible number of
    // bits in a row's last byte: 1, 4, 7, 10, 13, 16, 19 and 22 leave the remainders 1, 4, 7, 2,
    // 5, 0, 3 and 6.
    for (std::int32_t width = 1; width <= 70; width += 3) {
        const std::int32_t height = 1 + std::int32_t(random() % kLines);
        // The + 1 lets a rectangle end flush with the right edge: at width 70 `left` is 0 .. 13,
        // and 13 + 70 = 83. `top` works alike.
        const std::int32_t left = std::int32_t(random() % (kSamples - width + 1));
        const std::int32_t top = std::int32_t(random() % (kLines - height + 1));
        rects.insert(rects.end(), {left, top, width, height});
        const std::int64_t rowBytes = MaskedRegionRowBytes(width);
        // Whole bytes are random, including the bits past the width. At width 1 at least seven
        // bits of each row are such extras, and the kernel must not let them select samples.
        for (std::int64_t i = 0; i < rowBytes * height; ++i)
            bits.push_back(static_cast<std::uint8_t>(random()));
    }
    // One call covers all the rectangles. Their mask bytes are passed end to end, so the script
    // has to step through them in the order of `rects`, as the loop below does.
    const auto reference = RunPythonReference(
        kRegionScript,
        {{"rects", NpyArray::Of<std::int32_t>(rects, {rects.size() / 4, 4})},
         {"bits", NpyArray::Of<std::uint8_t>(bits, {bits.size()})},
         {"eight", NpyArray::Of<std::uint8_t>(eight, {kStacks, kPlanes, kLines, kSamples})},
         {"twelve", NpyArray::Of<std::uint16_t>(twelve, {kStacks, kPlanes, kLines, kSamples})},
         {"float", NpyArray::Of<float>(floats, {kStacks, kPlanes, kLines, kSamples})}},
        {"eight_regions", "twelve_regions", "float_regions"});
    ASSERT_TRUE(reference.ok) << reference.error;

    const auto sample = [&](auto c, auto t, auto z, auto y, auto x) {
        // The index follows the shape given to NumPy, with x fastest. For t = 1, z = 0, y = 2, x =
        // 5 it is ((1 * 2 + 0) * 9 + 2) * 83 + 5 = 1665.
        const std::size_t i = ((std::size_t(t) * kPlanes + z) * kLines + y) * kSamples + x;
        // A double holds all three sample types exactly, so the values survive the way through
        // Image and WriteLine unchanged.
        return c == 0 ? double(eight[i]) : c == 1 ? double(twelve[i]) : double(floats[i]);
    };
    auto& source = Image({k8, k12, kF}, kStacks, kPlanes, kLines, kSamples, sample);
    std::vector<std::uint8_t> eightOut;
    std::vector<std::uint16_t> twelveOut;
    std::vector<float> floatOut;
    std::size_t offset = 0;
    for (std::size_t i = 0; i < rects.size(); i += 4) {
        const std::int32_t width = rects[i + 2];
        const std::int32_t height = rects[i + 3];
        const auto size = std::size_t(MaskedRegionRowBytes(width) * height);
        // `rects` stores width and height, but the region takes exclusive right and bottom edges,
        // hence the additions. The bits are a view of this rectangle's share of `bits`.
        const MaskedRegion mask{rects[i], rects[i + 1], rects[i] + width, rects[i + 1] + height,
                                std::span(bits).subspan(offset, size)};
        // Advancing by exactly the bytes appended for this rectangle keeps the next mask aligned
        // with its rectangle.
        offset += size;
        ImageDimensions result;
        ASSERT_TRUE(GetExtractRegionDimensions(result, mask, source.GetDimensions()));
        EXPECT_EQ(result.samples, std::uint32_t(width));
        EXPECT_EQ(result.lines, std::uint32_t(height));
        // A new image for each rectangle, since the size changes and no sample of an earlier
        // region may remain.
        auto& destination = EmptyImage();
        ASSERT_TRUE(destination.AllocateLike(result)); // zero-filled
        testing::KernelProgressHold progress;
        ASSERT_EQ(ExtractRegion(mask, *progress.job, OperandOf(destination), OperandOf(source)),
                  KernelResult::kDone)
            << width;
        const auto e = ChannelValues<std::uint8_t>(destination, 0);
        const auto w = ChannelValues<std::uint16_t>(destination, 1);
        const auto f = ChannelValues<float>(destination, 2);
        eightOut.insert(eightOut.end(), e.begin(), e.end());
        twelveOut.insert(twelveOut.end(), w.begin(), w.end());
        floatOut.insert(floatOut.end(), f.begin(), f.end());
    }
    // The joined outputs are compared at once, so a region of the wrong length also fails by
    // shifting those after it.
    EXPECT_EQ(eightOut, reference.outputs.at("eight_regions").As<std::uint8_t>());
    EXPECT_EQ(twelveOut, reference.outputs.at("twelve_regions").As<std::uint16_t>());
    EXPECT_EQ(floatOut, reference.outputs.at("float_regions").As<float>());
    EXPECT_TRUE(Texts().empty());
}

TEST_F(RegionExtractionKernel, RegionsOutsideTheSourceAndUnfitDestinationsAreRefused) {
    auto& source = Image({k8, k12}, 1, 2, 6, 40, [](auto...) { return 3; });
    // All mask bits are set, so no refusal below can be mistaken for a copy that merely selected
    // nothing.
    const std::vector<std::uint8_t> bits(4 * 6, 0xFF);
    struct Case {
        const char* what;
        MaskedRegion mask;
    };
    // The numbers are left, top, right and bottom, the last two exclusive, against a source of 40
    // samples by 6 lines. Each case breaks one bound: left equals right, left is -1, bottom is 7,
    // right is 41.
    const Case dimensionCases[] = {
        {"an empty rectangle", {4, 1, 4, 3, bits}},
        {"a rectangle left of the image", {-1, 0, 5, 2, bits}},
        {"a rectangle below the image", {0, 4, 5, 7, bits}},
        {"a rectangle right of the image", {30, 0, 41, 2, bits}},
    };
    for (const Case& c : dimensionCases) {
        SCOPED_TRACE(c.what);
        ImageDimensions result;
        // The recorded texts pile up over the cases, so the count beforehand shows that this
        // refusal added exactly one.
        const std::size_t shown = Texts().size();
        EXPECT_FALSE(GetExtractRegionDimensions(result, c.mask, source.GetDimensions()));
        ASSERT_EQ(Texts().size(), shown + 1);
        EXPECT_EQ(Texts().back(), "Invalid parameters for cut stack operation.");
    }
    struct KernelCase {
        const char* what;
        MaskedRegion mask;
        std::vector<std::int32_t> types;
        std::uint32_t planes;
        std::uint32_t lines;
    };
    const std::span<const std::uint8_t> all(bits);
    // The rectangle 2, 0, 7, 3 is 5 samples by 3 lines and would fit a destination of 2 planes and
    // 3 lines with types k8, k12. The first four cases each change one of these conditions. The
    // last has a fitting destination but ends at sample 41 of 40. Three mask rows need more than
    // 11 bytes, although 15 bits would cover the samples.
    const KernelCase kernelCases[] = {
        {"mask bits shorter than the rectangle", {2, 0, 7, 3, all.first(11)}, {k8, k12}, 2, 3},
        {"a destination of other lines", {2, 0, 7, 3, all}, {k8, k12}, 2, 4},
        {"a destination of other planes", {2, 0, 7, 3, all}, {k8, k12}, 1, 3},
        {"a destination of another sample type", {2, 0, 7, 3, all}, {k8, k8}, 2, 3},
        {"a rectangle beyond the source", {36, 0, 41, 3, all}, {k8, k12}, 2, 3},
    };
    for (const KernelCase& c : kernelCases) {
        SCOPED_TRACE(c.what);
        // The destination holds 0 and the source 3, so a stray write would be visible.
        auto& destination = Image(c.types, 1, c.planes, c.lines, 5, [](auto...) { return 0; });
        testing::KernelProgressHold progress;
        const std::size_t shown = Texts().size();
        EXPECT_EQ(ExtractRegion(c.mask, *progress.job, OperandOf(destination), OperandOf(source)),
                  KernelResult::kInvalid);
        ASSERT_EQ(Texts().size(), shown + 1);
        EXPECT_EQ(Texts().back(), "Invalid parameters for cut stack operation.");
        // A refusal has to come before the first write. Channel 0 is 8-bit in each case, which
        // makes reading it as bytes valid.
        EXPECT_EQ(ChannelValues<std::uint8_t>(destination, 0),
                  std::vector<std::uint8_t>(std::size_t(c.planes) * c.lines * 5, 0));
    }
}

TEST_F(RegionExtractionKernel, VectorMaskedCopiesEqualThePlainOnesOnEveryTarget) {
    std::mt19937 random(2193);
    constexpr std::size_t kMost = 203;
    // 203 bits need 26 bytes; the buffer has one more.
    std::vector<std::uint8_t> mask((kMost + 7) / 8 + 1);
    const auto fill = [&](std::vector<std::byte>& bytes) {
        for (std::byte& b : bytes)
            b = static_cast<std::byte>(random());
    };
    // The samples start at byte 1, so the 32-bit case needs 4 * 203 + 1 bytes. `into` has another
    // byte after the last sample, to show a write past the end.
    std::vector<std::byte> from(4 * kMost + 1);
    std::vector<std::byte> into(4 * kMost + 2);
    fill(from);
    fill(into);
    // Samples at odd byte offsets; counts of whole vectors, partial last bytes and everything
    // between.
    const auto check = [&](auto copy, auto reference, std::size_t width, std::size_t n) {
        // Both copies start from the same bytes and the whole buffers are compared. That covers
        // the samples of clear bits, the byte before the first sample and everything after sample
        // n, not only what was copied.
        std::vector<std::byte> vector = into;
        std::vector<std::byte> plain = into;
        copy(vector.data() + 1, from.data() + 1, mask.data(), n);
        reference(plain.data() + 1, from.data() + 1, mask.data(), n);
        EXPECT_EQ(vector, plain) << width << " bytes, " << n << " samples";
    };
    // These wrappers give the six functions one signature on bytes, so that `check` can pass odd
    // addresses to each of them.
    const auto c8 = [](std::byte* to, const std::byte* from, const std::uint8_t* m, std::size_t n) {
        MaskedCopy8(reinterpret_cast<std::uint8_t*>(to),
                    reinterpret_cast<const std::uint8_t*>(from), m, n);
    };
    const auto s8 = [](std::byte* to, const std::byte* from, const std::uint8_t* m, std::size_t n) {
        scalar::MaskedCopy8(reinterpret_cast<std::uint8_t*>(to),
                            reinterpret_cast<const std::uint8_t*>(from), m, n);
    };
    const auto c16 = [](std::byte* to, const std::byte* from, const std::uint8_t* m,
                        std::size_t n) {
        MaskedCopy16(reinterpret_cast<std::uint16_t*>(to),
                     reinterpret_cast<const std::uint16_t*>(from), m, n);
    };
    const auto s16 = [](std::byte* to, const std::byte* from, const std::uint8_t* m,
                        std::size_t n) {
        scalar::MaskedCopy16(reinterpret_cast<std::uint16_t*>(to),
                             reinterpret_cast<const std::uint16_t*>(from), m, n);
    };
    const auto c32 = [](std::byte* to, const std::byte* from, const std::uint8_t* m,
                        std::size_t n) {
        MaskedCopy32(reinterpret_cast<std::uint32_t*>(to),
                     reinterpret_cast<const std::uint32_t*>(from), m, n);
    };
    const auto s32 = [](std::byte* to, const std::byte* from, const std::uint8_t* m,
                        std::size_t n) {
        scalar::MaskedCopy32(reinterpret_cast<std::uint32_t*>(to),
                             reinterpret_cast<const std::uint32_t*>(from), m, n);
    };
    // The plain loop against the mask's closed form: only the samples of set bits move.
    for (std::uint8_t& m : mask)
        m = static_cast<std::uint8_t>(random());
    // This settles what the 16-bit plain loop does before the vector copies are measured against
    // the plain ones.
    std::vector<std::byte> plain = into;
    s16(plain.data() + 1, from.data() + 1, mask.data(), kMost);
    for (std::size_t i = 0; i < kMost; ++i) {
        // For i = 10 this tests bit 2 of mask byte 1, and the sample compared is bytes 21 and 22
        // of the buffers.
        const bool set = (mask[i / 8] >> (i % 8)) & 1;
        const std::vector<std::byte>& expected = set ? from : into;
        ASSERT_EQ(std::memcmp(plain.data() + 1 + 2 * i, expected.data() + 1 + 2 * i, 2), 0) << i;
    }
    const std::vector<std::int64_t> targets = RunnableKernelTargets();
    // With no targets the loop below would pass without having checked anything.
    ASSERT_FALSE(targets.empty());
    for (const std::int64_t target : targets) {
        ForceKernelTarget(target);
        SCOPED_TRACE(KernelTargetName(target));
        // Starting at 0 includes the empty copy, which must leave the buffer as it was. The mask
        // is drawn anew for each count and shared by the three sample widths.
        for (std::size_t n = 0; n <= kMost; ++n) {
            for (std::uint8_t& m : mask)
                m = static_cast<std::uint8_t>(random());
            check(c8, s8, 1, n);
            check(c16, s16, 2, n);
            check(c32, s32, 4, n);
        }
    }
}

} // namespace
} // namespace ostra::region_extraction_test
