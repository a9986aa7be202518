// The vector maximum and transparency blend against the plain ones on every target the processor
// runs.
#include <data-server/image-operations/kernels/kernel_vector_targets.h>
#include <data-server/image-operations/renderers/composite_lines.h>
#include <data-server/image-operations/renderers/projection_steps.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace ostra {
namespace {

// Checks the vector forms of the maximum, the blend and the 12-bit mask against scalar results,
// once for each target that is compiled in and can run here. Each test forces a target, confirms
// that it is the one dispatched and calls helpers that build random input, compute the expected
// output element by element and compare whole buffers. The random engine is handed from helper to
// helper, so the data of one target depends on the calls before it. The target name in the
// messages tells which variant failed.
template <class T>
void ExpectMaximaOfEveryLength(std::mt19937& random, const char* target) {
    std::uniform_int_distribution<int> value(0, sizeof(T) == 1 ? 255 : 4095);
    // Lengths 0 to 130 cover runs shorter than, equal to and just past 16, 32 and 64 bytes, so
    // full vectors and remainders both occur. The shifts 1 and 3 move the data off its natural
    // vector alignment.
    for (std::size_t n = 0; n <= 130; ++n)
        for (const std::size_t shift : {std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
            std::vector<T> accumulated(n + shift + 8);
            std::vector<T> line(n + shift);
            for (T& v : accumulated)
                v = static_cast<T>(value(random));
            for (T& v : line)
                v = static_cast<T>(value(random));
            // A full copy, including the elements before the shift and the eight behind the run,
            // so a write outside the n elements fails the comparison as well.
            std::vector<T> expected = accumulated;
            for (std::size_t i = 0; i < n; ++i)
                expected[i + shift] = std::max(expected[i + shift], line[i + shift]);
            MaximumInto(accumulated.data() + shift, line.data() + shift, n);
            ASSERT_EQ(accumulated, expected) << target << " n " << n << " shift " << shift;
        }
}

TEST(CompositeLines, VectorMaximumEqualsThePlainOneOnEveryTarget) {
    const std::vector<std::int64_t> targets = RunnableTargetsOf(CompiledCompositeTargets());
    // Without this an empty list would let the test pass with nothing compared.
    ASSERT_FALSE(targets.empty());
    std::mt19937 random(11);
    for (const std::int64_t target : targets) {
        ForceKernelTarget(target);
        // If the forced target fell back to another one, the loop would test the same code twice
        // under a wrong name.
        ASSERT_EQ(DispatchedCompositeTarget(), target) << KernelTargetName(target);
        // An ASSERT inside the helper leaves only the helper, so the remaining calls and targets
        // still run.
        ExpectMaximaOfEveryLength<std::uint8_t>(random, KernelTargetName(target));
        ExpectMaximaOfEveryLength<std::uint16_t>(random, KernelTargetName(target));
    }
    // Ends the forcing, so the last target is not left set for the tests that follow.
    ForceKernelTarget(0);
}

// Every pair of 8-bit sample and accumulated value, against the blend table; random 12-bit pairs
// against the 12-bit formula. Opacities beyond 128 and odd lengths included.
void ExpectBlendsOfTheTables(std::mt19937& random, const char* target) {
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> word(0, 4095);
    for (const bool keep : {false, true}) {
        std::vector<std::int32_t> opacity(256);
        for (std::int32_t& a : opacity)
            a = byte(random);
        const std::vector<std::uint8_t> table = BlendTable(opacity, keep);
        std::vector<std::uint8_t> line(65536 + 5);
        std::vector<std::uint8_t> accumulated(line.size());
        // The index packs the pair as the table does, sample in the high byte and accumulated
        // value in the low one: i = 4660 (0x1234) is sample 18 over accumulated 52. The offset of
        // 5 makes both pointers unaligned.
        for (std::size_t i = 0; i < 65536; ++i) {
            line[i + 5] = static_cast<std::uint8_t>(i >> 8);
            accumulated[i + 5] = static_cast<std::uint8_t>(i & 0xFF);
        }
        BlendInto(accumulated.data() + 5, line.data() + 5, BlendOpacity(opacity), 65536, keep);
        for (std::size_t i = 0; i < 65536; ++i)
            ASSERT_EQ(accumulated[i + 5], table[i]) << target << " keep " << keep << " sample "
                                                    << (i >> 8) << " accumulated " << (i & 0xFF);

        std::vector<std::int32_t> opacity12(4096);
        for (std::int32_t& a : opacity12)
            a = word(random);
        // No elements, a short run, and 4096 + 3, which leaves three over after full vectors of
        // any power-of-two width from 4 up.
        for (const std::size_t n : {std::size_t{0}, std::size_t{7}, std::size_t{4099}}) {
            std::vector<std::uint16_t> samples(n), into(n);
            for (std::size_t i = 0; i < n; ++i) {
                samples[i] = static_cast<std::uint16_t>(word(random));
                into[i] = static_cast<std::uint16_t>(word(random));
            }
            std::vector<std::uint16_t> expected = into;
            // Opacity is looked up by the sample's own value, so the samples have to stay below
            // 4096, the size of the table.
            for (std::size_t i = 0; i < n; ++i)
                expected[i] = Blend12(into[i], samples[i], opacity12[samples[i]], keep);
            BlendInto(into.data(), samples.data(), BlendOpacity(opacity12), n, keep);
            ASSERT_EQ(into, expected) << target << " keep " << keep << " n " << n;
        }
        // A curve constant below and beyond its ramp, on runs of samples below, in and beyond
        // it and across its ends, where a vector may take the constants without a lookup.
        std::vector<std::int32_t> curve(4096);
        // The curve is 17 up to 999, rises from 0 at 1000 to 1999 at 2999 and is 2047 from 3000
        // on. The jumps at both ends expose a constant applied one sample too far.
        for (std::size_t v = 0; v < curve.size(); ++v)
            curve[v] = v < 1000 ? 17 : v < 3000 ? static_cast<std::int32_t>(v - 1000) : 2047;
        std::vector<std::uint16_t> samples(4099), into(samples.size());
        for (std::size_t i = 0; i < samples.size(); ++i) {
            // Runs of 37 samples stay within five neighbouring codes, 0 to 4 and then 331 to 335,
            // so whole vectors can fall on one side of the ramp. The remainder by 4096 wraps later
            // runs round to the start.
            samples[i] = static_cast<std::uint16_t>((i / 37 * 331 + i % 5) % 4096);
            into[i] = static_cast<std::uint16_t>(word(random));
        }
        std::vector<std::uint16_t> expected = into;
        for (std::size_t i = 0; i < samples.size(); ++i)
            expected[i] = Blend12(into[i], samples[i], curve[samples[i]], keep);
        BlendInto(into.data(), samples.data(), BlendOpacity(curve), samples.size(), keep);
        ASSERT_EQ(into, expected) << target << " keep " << keep << " curve";
    }
}

TEST(CompositeLines, VectorBlendEqualsTheTablesOnEveryTarget) {
    const std::vector<std::int64_t> targets = RunnableTargetsOf(CompiledCompositeTargets());
    ASSERT_FALSE(targets.empty());
    std::mt19937 random(12);
    for (const std::int64_t target : targets) {
        ForceKernelTarget(target);
        ASSERT_EQ(DispatchedCompositeTarget(), target) << KernelTargetName(target);
        ExpectBlendsOfTheTables(random, KernelTargetName(target));
        // The 12-bit mask and the block maximum of a few lines, odd widths.
        for (const std::size_t n : {std::size_t{0}, std::size_t{5}, std::size_t{67}}) {
            // The block starts at 100 to have both outcomes of the maximum: word 1 masks to 97 and
            // loses, word 2 masks to 194 and wins.
            std::vector<std::uint16_t> words(n), block(3 * n, 100);
            // The top four bits are set in every word, so a missing mask shows at once.
            for (std::size_t i = 0; i < n; ++i)
                words[i] = static_cast<std::uint16_t>(0xF000 | (i * 97));
            std::vector<std::uint16_t> masked = words;
            KeepTwelveBits(masked.data(), n);
            for (std::size_t i = 0; i < n; ++i)
                ASSERT_EQ(masked[i], words[i] & 0x0FFF) << KernelTargetName(target);
            // The unmasked words go in, while the expectation below uses the masked ones, so
            // MaximumIntoBlock has to drop the top bits itself when its last argument is true.
            const std::uint16_t* lines[] = {words.data(), words.data(), words.data()};
            MaximumIntoBlock(block.data(), n, lines, 3, true);
            // For n = 0 the body never runs, so the remainder by n is not evaluated.
            for (std::size_t i = 0; i < 3 * n; ++i)
                ASSERT_EQ(block[i], std::max<std::uint16_t>(100, masked[i % n]))
                    << KernelTargetName(target) << " n " << n;
        }
    }
    ForceKernelTarget(0);
}

} // namespace
} // namespace ostra
