// The section's vector kernels equal their plain loops byte for byte on every instruction set
// the kernels were built for and the processor runs: sample values of spans in every direction
// and speed (runs along one line, rows crossing lines, steps above one sample, the ends of the
// lines), nearest and trilinear, 8- and 12-bit, plain and paged planes; the saturated adds of
// colour tables of every plane form; the accumulator's adds, and its finish with and without a
// palette.
#include <data-server/display/render/section_row_kernels.h>

#include <data-server/display/render/tests/vector_targets.h>
#include <data-server/recording/image_dimensions.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace ostra {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::int64_t kSamples = 150;
constexpr std::int64_t kLines = 40;

// Two planes of random samples (16-bit words for 12-bit data, any 16-bit value) as line
// tables and as blocks, each line its own allocation so that reading past one shows under the
// address sanitizer.
struct Planes {
    Planes(std::int32_t sampleType, std::mt19937& random) : bytes(sampleType == 2 ? 2 : 1) {
        for (int q = 0; q < 2; ++q) {
            block[q].resize(static_cast<std::size_t>(kSamples * kLines * bytes));
            for (auto& b : block[q])
                b = static_cast<std::uint8_t>(random());
            for (std::int64_t y = 0; y < kLines; ++y) {
                lines[q].emplace_back(block[q].begin() + y * kSamples * bytes,
                                      block[q].begin() + (y + 1) * kSamples * bytes);
                table[q].push_back(reinterpret_cast<TableWord>(lines[q].back().data()));
            }
        }
    }
    SectionPlanes Plain() const {
        SectionPlanes p;
        p.lines[0] = table[0].data();
        p.lines[1] = table[1].data();
        p.samples = kSamples;
        return p;
    }
    SectionPlanes Paged() const {
        SectionPlanes p;
        p.blocks[0] = block[0].data();
        p.blocks[1] = block[1].data();
        p.lineBytes = kSamples * bytes;
        p.samples = kSamples;
        return p;
    }
    std::int64_t bytes;
    Bytes block[2];
    std::vector<Bytes> lines[2];
    mutable std::vector<TableWord> table[2]; // handed out as ImageTable, which is not const
};

// A span of `count` pixels whose every sample (and its neighbours with interpolation) lies in
// the planes: its start is drawn where both ends fit.
SectionSpan spanOf(std::int32_t count, std::int64_t stepX, std::int64_t stepY, bool interpolate,
                   std::mt19937& random) {
    const std::int64_t margin = interpolate ? 1 : 0;
    const auto startIn = [&](std::int64_t size, std::int64_t step) {
        const std::int64_t travel = step * (count - 1);
        const std::int64_t low = std::max<std::int64_t>(0, -travel);
        const std::int64_t high = ((size - margin) << 16) - 1 - std::max<std::int64_t>(0, travel);
        return std::uniform_int_distribution<std::int64_t>(low, std::max(low, high))(random);
    };
    SectionSpan span;
    span.count = count;
    span.stepX = stepX;
    span.stepY = stepY;
    span.x = startIn(kSamples, stepX);
    span.y = startIn(kLines, stepY);
    span.z = std::uniform_int_distribution<std::int64_t>(0, 0xFFFF)(random);
    return span;
}

TEST(SectionRowKernels, SpanValuesEqualThePlainWalk) {
    std::mt19937 random(61);
    // Steps along x and y in 1/65536 of a sample: slow and fast, both directions, exactly one
    // sample, lines crossed often and seldom.
    const std::int64_t stepsX[] = {32768, -32768, 65536, -65536, 65535, 12345, 70000, -140000, 0};
    const std::int64_t stepsY[] = {0, 0, 3000, -3000, 40000, -65536};
    testing::ForEveryVectorTarget([&] {
        for (std::int32_t type : {1, 2}) {
            const Planes planes(type, random);
            for (bool paged : {false, true})
                for (bool interpolate : {false, true})
                    for (const std::int64_t stepX : stepsX)
                        for (const std::int64_t stepY : stepsY)
                            for (std::int32_t count : {1, 15, 16, 17, 64, 100, 149}) {
                                const std::int64_t margin = interpolate ? 1 : 0;
                                const auto fits = [&](std::int64_t step, std::int64_t size) {
                                    return std::abs(step) * (count - 1) < (size - margin) << 16;
                                };
                                if (!fits(stepX, kSamples) || !fits(stepY, kLines))
                                    continue;
                                const SectionSpan span =
                                    spanOf(count, stepX, stepY, interpolate, random);
                                const SectionPlanes p = paged ? planes.Paged() : planes.Plain();
                                std::vector<std::uint16_t> fast(count + 8, 0xABCD);
                                std::vector<std::uint16_t> slow = fast;
                                SectionSpanValues(fast.data(), p, type, span, interpolate);
                                scalar::SectionSpanValues(slow.data(), p, type, span, interpolate);
                                ASSERT_EQ(fast, slow)
                                    << "type " << type << (paged ? " paged" : " plain")
                                    << (interpolate ? " trilinear" : " nearest") << " step "
                                    << stepX << "/" << stepY << " count " << count << " at "
                                    << span.x << "," << span.y << "," << span.z;
                            }
        }
    });
}

// Colour tables of each plane form: random, the plain ramps of a grey and of an orange.
std::vector<Bytes> colourTables(std::mt19937& random) {
    std::vector<Bytes> tables(3, Bytes(4 * 256));
    for (auto& b : tables[0])
        b = static_cast<std::uint8_t>(random());
    for (std::uint32_t i = 0; i < 256; ++i)
        for (std::uint32_t c = 0; c < 3; ++c) {
            tables[1][4 * i + c] = static_cast<std::uint8_t>(i * 128 / 255);
            tables[2][4 * i + c] = static_cast<std::uint8_t>(i *
                                                             (c == 2   ? 255
                                                              : c == 1 ? 128
                                                                       : 0) /
                                                             255);
        }
    return tables;
}

TEST(SectionRowKernels, AddsAndFinishEqualThePlainLoops) {
    std::mt19937 random(62);
    const std::vector<Bytes> tables = colourTables(random);
    ColourTablePlanes palette;
    SplitColourTable(tables[0].data(), palette);
    // A lookup table of any 16-bit words, so that wrong high bytes and the sums' wrap show.
    std::vector<std::uint16_t> lookup(4 * 256);
    for (auto& word : lookup)
        word = static_cast<std::uint16_t>(random());
    LookupTablePlanes lookupPlanes;
    SplitLookupTable(lookup.data(), lookupPlanes);
    testing::ForEveryVectorTarget([&] {
        for (std::int64_t count : {0, 1, 15, 16, 63, 64, 65, 200})
            for (std::int32_t bpp : {3, 4}) {
                Bytes values(static_cast<std::size_t>(count));
                for (auto& v : values)
                    v = static_cast<std::uint8_t>(random());
                Bytes start(static_cast<std::size_t>(count * bpp + 8));
                for (auto& b : start)
                    b = static_cast<std::uint8_t>(random());
                const std::string what = std::to_string(count) + "/" + std::to_string(bpp);
                for (const Bytes& table : tables) {
                    ColourTablePlanes planes;
                    SplitColourTable(table.data(), planes);
                    Bytes fast = start;
                    Bytes slow = start;
                    AddSectionValuesSaturated(fast.data(), bpp, values.data(), 1, count,
                                              table.data(), planes);
                    scalar::AddSectionValuesSaturated(slow.data(), bpp, values.data(), 1, count,
                                                      table.data());
                    ASSERT_EQ(fast, slow) << "saturated add " << what;
                }
                std::vector<std::uint16_t> sums(static_cast<std::size_t>(3 * count));
                for (auto& s : sums)
                    s = static_cast<std::uint16_t>(random() % 6000); // beyond 4096 too
                {
                    std::vector<std::uint16_t> fast = sums;
                    std::vector<std::uint16_t> slow = sums;
                    AddSectionValues(fast.data(), values.data(), 1, count, lookup.data(),
                                     &lookupPlanes);
                    scalar::AddSectionValues(slow.data(), values.data(), 1, count, lookup.data());
                    ASSERT_EQ(fast, slow) << "accumulator add " << what;
                }
                for (const ColourTablePlanes* through :
                     {static_cast<ColourTablePlanes*>(nullptr), &palette}) {
                    Bytes fast = start;
                    Bytes slow = start;
                    FinishSectionAccumulator(fast.data(), bpp, sums.data(), count, through);
                    scalar::FinishSectionAccumulator(slow.data(), bpp, sums.data(), count, through);
                    ASSERT_EQ(fast, slow) << "finish " << what << (through ? " palette" : "");
                }
            }
    });
}

} // namespace
} // namespace ostra
