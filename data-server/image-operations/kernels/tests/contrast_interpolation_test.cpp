// The interpolated contrast and brightness: the neutral levels reproduce the source in every
// pair of sample types, the brightness and the steep contrast of their closed forms, the levels
// of each plane taken at its own index, a preview, refused operands, and the vector table lookups
// equal to the plain ones on every target the processor runs.
#include <data-server/image-operations/kernels/contrast_interpolation.h>

#include <data-server/image-operations/kernels/kernel_results.h>
#include <data-server/image-operations/kernels/kernel_vector_targets.h>
#include <data-server/image-operations/kernels/table_lookup.h>
#include <data-server/image-operations/kernels/tests/kernel_test_images.h>

#include <gtest/gtest.h>

#include <random>

namespace ostra::contrast_interpolation_test {
namespace {

using testing::k12;
using testing::k8;
using testing::kF;

// The callback ignores channel and position and holds its own copy of the levels, because it is
// called after this function has returned.
ContrastInterpolation Everywhere(ChannelLevels levels) {
    ContrastInterpolation block;
    block.levels = [levels](std::int32_t, std::int32_t) { return levels; };
    return block;
}

class ContrastInterpolationKernel : public testing::KernelImagesTest {
protected:
    // GoogleTest calls this even when a test ended early at an ASSERT, so the call with 0 also
    // follows a test that stopped with a particular target forced.
    void TearDown() override {
        ForceKernelTarget(0);
        KernelImagesTest::TearDown();
    }
    // Every value of the source's type once (0 .. 255 or 0 .. 4095), in lines of 64.
    CImageContainer& EveryValue(std::int32_t type, std::uint32_t planes = 1) {
        // 4 * 64 gives the 256 values of 8 bits and 64 * 64 the 4096 values of 12 bits. The value
        // 64 * y + x equals the sample's index in its plane, which lets the tests use an output's
        // index as its source value.
        const std::uint32_t lines = type == k8 ? 4 : 64;
        return Image({type}, 1, planes, lines, 64,
                     [](auto, auto, auto, auto y, auto x) { return 64 * y + x; });
    }
    // Maps the source into a new image of the same extents and returns the samples widened to 32
    // bits, in storage order, so one comparison serves both destination types. The checks inside
    // are EXPECTs because an ASSERT cannot be used in a function that returns a value.
    std::vector<std::uint32_t> Mapped(const ContrastInterpolation& block, std::int32_t into,
                                      CImageContainer& source) {
        const ImageDimensions s = source.GetDimensions();
        auto& destination =
            Image({into}, s.stacks, s.planes, s.lines, s.samples, [](auto...) { return 7; });
        testing::KernelProgressHold progress;
        // Each sample is worth an equal part of the whole, so progress ends at 1 just when every
        // sample of every plane is counted once.
        progress.job->SetStep(1.0 / (double(s.stacks) * s.planes * s.lines * s.samples));
        EXPECT_EQ(InterpolateContrastBrightness(block, *progress.job, false, OperandOf(destination),
                                                OperandOf(source)),
                  KernelResult::kDone);
        EXPECT_NEAR(progress.job->GetProgress(), 1.0, 1e-9);
        // The storage is read by the destination type: bytes for k8 and 16-bit words for anything
        // else, so `into` has to be k8 or k12.
        if (into == k8) {
            const auto v = ChannelValues<std::uint8_t>(destination, 0);
            return {v.begin(), v.end()};
        }
        const auto v = ChannelValues<std::uint16_t>(destination, 0);
        return {v.begin(), v.end()};
    }
};

TEST_F(ContrastInterpolationKernel, LevelsOfTheirClosedForms) {
    struct Case {
        const char* what;
        // Contrast comes first and brightness second; 0.5 is neutral for both.
        ChannelLevels levels;
        std::int32_t from;
        std::int32_t into;
        // The expected value for source value v. The formulas work on unsigned numbers, so those
        // that subtract test for small v first: v - 128 at v = 100 would wrap to a huge number
        // instead of stopping at 0.
        std::uint32_t (*expected)(std::uint32_t v);
    };
    // In these cases brightness b adds 512 * (b - 0.5) to 8-bit samples and 4096 * (b - 0.5) to
    // 12-bit ones, so b = 1 lifts every 8-bit sample to 255 but a 12-bit one by just half its
    // range. Contrast turns about 128, which stays fixed: at 0.75, 100 becomes 2 * 100 - 128 = 72
    // and 200 becomes 272, cut to 255; at 0.996, 127 becomes 0 and 129 becomes 255.
    const Case cases[] = {
        {"neutral 8 -> 8", {0.5, 0.5}, k8, k8, [](std::uint32_t v) { return v; }},
        {"neutral 12 -> 12", {0.5, 0.5}, k12, k12, [](std::uint32_t v) { return v; }},
        {"neutral 8 -> 12", {0.5, 0.5}, k8, k12, [](std::uint32_t v) { return 16 * v; }},
        {"neutral 12 -> 8", {0.5, 0.5}, k12, k8, [](std::uint32_t v) { return v / 16; }},
        {"brightness 1 adds 256",
         {0.5, 1.0},
         k8,
         k8,
         [](std::uint32_t v) { return std::min(v + 256, 255u); }},
        {"brightness 1 adds 2048",
         {0.5, 1.0},
         k12,
         k12,
         [](std::uint32_t v) { return std::min(v + 2048, 4095u); }},
        {"brightness 0.25 takes 128",
         {0.5, 0.25},
         k8,
         k8,
         [](std::uint32_t v) { return v < 128 ? 0 : v - 128; }},
        {"contrast 0.996 is a step at 128",
         {0.996, 0.5},
         k8,
         k8,
         [](std::uint32_t v) { return v < 128    ? 0u
                                      : v == 128 ? 128u
                                                 : 255u; }},
        {"contrast 0.75 doubles about 128",
         {0.75, 0.5},
         k8,
         k8,
         [](std::uint32_t v) { return std::min(v < 64 ? 0 : 2 * v - 128, 255u); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CImageContainer& source = EveryValue(c.from);
        const std::vector<std::uint32_t> out = Mapped(Everywhere(c.levels), c.into, source);
        // The index v is also the source value, since the source holds each value at its own
        // index.
        for (std::uint32_t v = 0; v < out.size(); ++v)
            ASSERT_EQ(out[v], c.expected(v)) << v;
    }
    EXPECT_TRUE(Texts().empty());
}

TEST_F(ContrastInterpolationKernel, EachPlaneTakesTheLevelsAtItsOwnIndex) {
    CImageContainer& source = EveryValue(k8, 3);
    ContrastInterpolation block;
    std::vector<std::int32_t> asked;
    // The callback records its calls through a reference to `asked`, without a lock. The
    // comparison below demands exactly one call per plane, in ascending order.
    block.levels = [&](std::int32_t channel, std::int32_t position) {
        EXPECT_EQ(channel, 0);
        asked.push_back(position);
        return ChannelLevels{0.5, 0.5 + 0.125 * position}; // adds 64 per plane
    };
    const std::vector<std::uint32_t> out = Mapped(block, k8, source);
    EXPECT_EQ(asked, (std::vector<std::int32_t>{0, 1, 2}));
    // Plane z starts at index 256 * z of the output. In plane 2 the brightness is 0.75, which adds
    // 128, so 100 becomes 228 and 200 is cut to 255.
    for (std::uint32_t z = 0; z < 3; ++z)
        for (std::uint32_t v = 0; v < 256; ++v)
            ASSERT_EQ(out[z * 256 + v], std::min(v + 64 * z, 255u)) << z << ", " << v;
}

TEST_F(ContrastInterpolationKernel, APreviewMapsThePreviewPlaneAtItsIndexIntoPlaneZero) {
    auto& source = Image({k8}, 2, 3, 2, 4, [](auto, auto t, auto z, auto y, auto x) {
        return 50 * t + 10 * z + 4 * y + x;
    });
    auto& destination = Image({k8}, 1, 1, 2, 4, [](auto...) { return 0; });
    ContrastInterpolation block;
    // The brightness adds 512 * position / 512, the position itself, so the output shows which
    // index the kernel asked for: plane 2 of the source adds 2, whereas the destination's plane 0
    // would add nothing.
    block.levels = [](std::int32_t, std::int32_t position) {
        return ChannelLevels{0.5, 0.5 + position / 512.0}; // adds the position
    };
    block.previewPlane = 2;
    block.previewStack = 1;
    testing::KernelProgressHold progress;
    ASSERT_EQ(InterpolateContrastBrightness(block, *progress.job, true, OperandOf(destination),
                                            OperandOf(source)),
              KernelResult::kDone);
    const auto out = ChannelValues<std::uint8_t>(destination, 0);
    // Eight samples make 2 lines of 4, i / 4 being the line and i % 4 the column. The last one is
    // 50 + 20 + 4 + 3 = 77 in the source and 79 after the mapping.
    for (std::uint32_t i = 0; i < 8; ++i)
        EXPECT_EQ(out[i], 50 + 20 + (i / 4) * 4 + i % 4 + 2) << i;
}

TEST_F(ContrastInterpolationKernel, RefusedOperandsAreReportedAndNothingIsWritten) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> from;
        std::vector<std::int32_t> into;
        bool preview;
        std::int32_t previewPlane;
        std::int32_t previewStack;
    };
    // The source has 1 stack of 2 planes, so plane 2 and stack 1 are the first indices out of
    // range. Unlike the channel shift's preview, which lowers such an index to the last one, this
    // kernel refuses it. Float channels are refused even when both sides are float.
    const Case cases[] = {
        {"a float channel", {kF}, {kF}, false, 0, 0},
        {"float into 8-bit", {kF}, {k8}, false, 0, 0},
        {"unequal channel counts", {k8, k8}, {k8}, false, 0, 0},
        {"a preview plane beyond the stack", {k8}, {k8}, true, 2, 0},
        {"a preview stack beyond the image", {k8}, {k8}, true, 0, 1},
        {"a negative preview plane", {k8}, {k8}, true, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& source = Image(c.from, 1, 2, 2, 3, [](auto...) { return 9; });
        // The destination has one plane for a preview and as many as the source otherwise, so the
        // extents agree and the refusal comes from the fault that the case names.
        auto& destination = Image(c.into, 1, c.preview ? 1 : 2, 2, 3, [](auto...) { return 3; });
        const std::vector<std::byte> before = ChannelBytes(destination, 0);
        ContrastInterpolation block = Everywhere({0.5, 0.6});
        block.previewPlane = c.previewPlane;
        block.previewStack = c.previewStack;
        testing::KernelProgressHold progress;
        // Messages accumulate over the cases, so each case counts from the number already shown
        // and expects exactly one more.
        const std::size_t shown = Texts().size();
        EXPECT_EQ(InterpolateContrastBrightness(block, *progress.job, c.preview,
                                                OperandOf(destination), OperandOf(source)),
                  KernelResult::kInvalid);
        EXPECT_EQ(ChannelBytes(destination, 0), before);
        ASSERT_EQ(Texts().size(), shown + 1);
        EXPECT_EQ(Texts().back(), "Invalid parameters for interpolation.");
    }
}

TEST_F(ContrastInterpolationKernel, VectorLookupsEqualThePlainOnesOnEveryTarget) {
    std::mt19937 random(2190);
    // The two padding entries receive random values as well. A vector lookup of entry 4095 reads
    // the first of them as the high half of its word, so a failure to mask that half off would
    // change the result.
    std::vector<std::uint16_t> table(kLookupEntries + kLookupPadding);
    for (std::uint16_t& entry : table)
        entry = static_cast<std::uint16_t>(random() & 0xFFF);
    table[kLookupEntries - 1] = 4095; // the last entry, read as the low half of a word
    // Odd lengths at odd byte offsets: whole vectors, pairs of them and the plain rest; words
    // above 12 bits index by their low 12 bits.
    constexpr std::size_t kMost = 301;
    std::vector<std::uint8_t> eight(kMost + 1);
    std::vector<std::uint16_t> words(kMost + 1);
    for (std::size_t i = 0; i < eight.size(); ++i) {
        eight[i] = static_cast<std::uint8_t>(random());
        words[i] = static_cast<std::uint16_t>(random());
    }
    // Both words select entry 4095: 0x0FFF directly, and 0xFFFF once its upper four bits are
    // dropped.
    words[1] = 0x0FFF;
    words[2] = 0xFFFF;
    // The buffers hold one byte before the line, 2 * 301 = 602 bytes for the longest line of
    // words, and one byte after it.
    std::vector<std::byte> from(2 * kMost + 2);
    std::vector<std::byte> into(2 * kMost + 2);
    std::vector<std::byte> plain(2 * kMost + 2);
    // Runs a lookup and its plain reference on the same samples, into two buffers painted alike.
    // The whole buffers are compared, so a write before or beyond the line is found as well as a
    // wrong entry.
    const auto run = [&](auto lookup, auto reference, const void* samples, std::size_t bytesIn,
                         std::size_t n) {
        std::memcpy(from.data() + 1, samples, n * bytesIn);
        std::fill(into.begin(), into.end(), std::byte{0x5A});
        std::fill(plain.begin(), plain.end(), std::byte{0x5A});
        lookup(into.data() + 1, from.data() + 1, n);
        reference(plain.data() + 1, from.data() + 1, n);
        EXPECT_EQ(into, plain) << n << " samples";
    };
    // The lookups read the table in use at the call.
    const std::vector<std::uint16_t>& t = table;
    // The lambdas hold a reference to the vector and call data() on each use. That is why
    // table.swap below changes the table they read; a stored pointer would go on reading the old
    // entries.
    const auto e8 = [&t](std::byte* to, const std::byte* from, std::size_t n) {
        LookupEightFromEight(reinterpret_cast<std::uint8_t*>(to),
                             reinterpret_cast<const std::uint8_t*>(from), t.data(), n);
    };
    const auto s8 = [&t](std::byte* to, const std::byte* from, std::size_t n) {
        scalar::LookupEightFromEight(reinterpret_cast<std::uint8_t*>(to),
                                     reinterpret_cast<const std::uint8_t*>(from), t.data(), n);
    };
    const auto e12 = [&t](std::byte* to, const std::byte* from, std::size_t n) {
        LookupEightFromTwelve(reinterpret_cast<std::uint8_t*>(to),
                              reinterpret_cast<const std::uint16_t*>(from), t.data(), n);
    };
    const auto s12 = [&t](std::byte* to, const std::byte* from, std::size_t n) {
        scalar::LookupEightFromTwelve(reinterpret_cast<std::uint8_t*>(to),
                                      reinterpret_cast<const std::uint16_t*>(from), t.data(), n);
    };
    const auto w8 = [&t](std::byte* to, const std::byte* from, std::size_t n) {
        LookupTwelveFromEight(reinterpret_cast<std::uint16_t*>(to),
                              reinterpret_cast<const std::uint8_t*>(from), t.data(), n);
    };
    const auto sw8 = [&t](std::byte* to, const std::byte* from, std::size_t n) {
        scalar::LookupTwelveFromEight(reinterpret_cast<std::uint16_t*>(to),
                                      reinterpret_cast<const std::uint8_t*>(from), t.data(), n);
    };
    const auto w12 = [&t](std::byte* to, const std::byte* from, std::size_t n) {
        LookupTwelveFromTwelve(reinterpret_cast<std::uint16_t*>(to),
                               reinterpret_cast<const std::uint16_t*>(from), t.data(), n);
    };
    const auto sw12 = [&t](std::byte* to, const std::byte* from, std::size_t n) {
        scalar::LookupTwelveFromTwelve(reinterpret_cast<std::uint16_t*>(to),
                                       reinterpret_cast<const std::uint16_t*>(from), t.data(), n);
    };
    // An 8-bit destination's table holds bytes.
    std::vector<std::uint16_t> byteTable(table.size());
    // The vector bodies saturate an entry to 8 bits while the plain ones keep its low byte: 0x123
    // would give 255 in one and 0x23 in the other. They agree just for entries up to 255.
    for (std::size_t i = 0; i < table.size(); ++i)
        byteTable[i] = table[i] & 0xFF;
    const std::vector<std::int64_t> targets = RunnableKernelTargets();
    // Without a target the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(targets.empty());
    for (const std::int64_t target : targets) {
        ForceKernelTarget(target);
        SCOPED_TRACE(KernelTargetName(target));
        // The vector loop takes two vectors at a time. With 4 lanes, 0, 1 and 7 samples go to the
        // plain body alone, 16 and 64 fill whole pairs, 33 leaves one sample, and 301 makes 37
        // pairs with 5 samples left.
        for (const std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{16},
                                    std::size_t{33}, std::size_t{64}, kMost}) {
            run(w8, sw8, eight.data(), 1, n);
            run(w12, sw12, words.data(), 2, n);
            // The byte table is in use from here to the swap back, so each length starts with the
            // 12-bit entries again.
            table.swap(byteTable);
            run(e8, s8, eight.data(), 1, n);
            run(e12, s12, words.data(), 2, n);
            // In place: each sample is read before its entry is written over it.
            std::memcpy(into.data() + 1, eight.data(), n);
            // Both buffers still hold the equal results of the previous run beyond these n bytes,
            // so comparing them whole remains valid without painting them again.
            std::memcpy(plain.data() + 1, eight.data(), n);
            e8(into.data() + 1, into.data() + 1, n);
            s8(plain.data() + 1, plain.data() + 1, n);
            EXPECT_EQ(into, plain) << n << " samples in place";
            table.swap(byteTable);
            // Only lookups with equal sample sizes can run in place, so the byte and word lookups
            // are tried and the two mixed ones are not. Here n counts words, hence 2 * n bytes to
            // copy.
            std::memcpy(into.data() + 1, words.data(), 2 * n);
            std::memcpy(plain.data() + 1, words.data(), 2 * n);
            w12(into.data() + 1, into.data() + 1, n);
            sw12(plain.data() + 1, plain.data() + 1, n);
            EXPECT_EQ(into, plain) << n << " words in place";
        }
    }
}

} // namespace
} // namespace ostra::contrast_interpolation_test
