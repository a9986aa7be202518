// Every vector converter and mixing kernel equals its plain loop byte for byte on every target the
// build compiled and the processor runs, forced in turn, for short rows of every length, a long
// row, both pixel sizes and both directions; nothing beyond a row is written.
#include <data-server/display/render/colour_mix_kernels.h>
#include <data-server/display/render/pixel_row_converters.h>

#include <gtest/gtest.h>
#include <hwy/targets.h>

#include <functional>
#include <random>
#include <vector>

namespace ostra {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kGuard = 80;

const std::vector<std::int64_t>& counts() {
    static const std::vector<std::int64_t> all = [] {
        std::vector<std::int64_t> c;
        for (std::int64_t i = 0; i <= 17; ++i)
            c.push_back(i);
        c.push_back(2048);
        c.push_back(1111); // kernels that work in blocks of 512 end on a part block
        return c;
    }();
    return all;
}

template <class T>
std::vector<T> randomValues(std::size_t n, std::uint32_t limit, std::mt19937& random) {
    std::uniform_int_distribution<std::uint32_t> values(0, limit);
    std::vector<T> v(n);
    for (T& x : v)
        x = static_cast<T>(values(random));
    return v;
}

// Runs `write` into a destination of random bytes twice, once through the converter and once
// through the plain loop, and compares all bytes including a guard band after the row.
void expectSameBytes(std::size_t rowBytes, std::mt19937& random,
                     const std::function<void(std::uint8_t*)>& converter,
                     const std::function<void(std::uint8_t*)>& plain, const std::string& what) {
    const Bytes start = randomValues<std::uint8_t>(rowBytes + kGuard, 255, random);
    Bytes fast = start;
    Bytes slow = start;
    converter(fast.data());
    plain(slow.data());
    ASSERT_EQ(fast, slow) << what;
    ASSERT_TRUE(std::equal(fast.end() - kGuard, fast.end(), start.end() - kGuard)) << what;
}

class VectorRowKernels : public ::testing::Test {
protected:
    void TearDown() override { hwy::SetSupportedTargetsForTest(0); }
    template <class Check>
    void forEveryTarget(Check check) {
        for (const std::int64_t target : hwy::SupportedAndGeneratedTargets()) {
            hwy::SetSupportedTargetsForTest(target);
            SCOPED_TRACE(hwy::TargetName(target));
            check();
        }
    }
    std::mt19937 m_random{51};
    const Bytes m_table = randomValues<std::uint8_t>(256, 255, m_random);
    const Bytes m_palette = randomValues<std::uint8_t>(4 * 256, 255, m_random);
};

TEST_F(VectorRowKernels, ColourSumsAndIntensities) {
    forEveryTarget([&] {
        for (std::int64_t n : counts())
            for (std::int32_t bpp : {3, 4})
                for (bool reversed : {false, true}) {
                    const auto sums = randomValues<std::uint16_t>(3 * static_cast<std::size_t>(n),
                                                                  5000, m_random);
                    const auto grey =
                        randomValues<std::uint32_t>(static_cast<std::size_t>(n), 600, m_random);
                    const std::uint16_t* words = reversed ? sums.data() + sums.size() : sums.data();
                    const std::uint32_t* values =
                        reversed ? grey.data() + grey.size() : grey.data();
                    const auto rowBytes = static_cast<std::size_t>(n * bpp);
                    const std::string what = std::to_string(n) + "/" + std::to_string(bpp) + "/" +
                                             std::to_string(reversed);
                    expectSameBytes(
                        rowBytes, m_random,
                        [&](std::uint8_t* d) {
                            (bpp == 3 ? (reversed ? WordRgbToPixels24Reversed : WordRgbToPixels24)
                                      : (reversed ? WordRgbToPixels32Reversed : WordRgbToPixels32))(
                                d, words, n);
                        },
                        [&](std::uint8_t* d) {
                            scalar::WordRgbToPixels(d, bpp, words, n, reversed);
                        },
                        "words " + what);
                    // Grey, then through a colour table.
                    for (const std::uint8_t* table :
                         {static_cast<const std::uint8_t*>(nullptr), m_palette.data()})
                        expectSameBytes(
                            rowBytes, m_random,
                            [&](std::uint8_t* d) {
                                (bpp == 3 ? (reversed ? IntensityToPixels24Reversed
                                                      : IntensityToPixels24)
                                          : (reversed ? IntensityToPixels32Reversed
                                                      : IntensityToPixels32))(d, values, table, n);
                            },
                            [&](std::uint8_t* d) {
                                scalar::IntensityToPixels(d, bpp, values, table, n, reversed);
                            },
                            (table == nullptr ? "grey " : "intensity through a table ") + what);
                }
    });
}

TEST_F(VectorRowKernels, ReversedPixelsAndComponentCopies) {
    forEveryTarget([&] {
        for (std::int64_t n : counts())
            for (std::int32_t bpp : {3, 4}) {
                const auto pixels =
                    randomValues<std::uint8_t>(static_cast<std::size_t>(n * bpp), 255, m_random);
                const auto samples =
                    randomValues<std::uint8_t>(static_cast<std::size_t>(n), 255, m_random);
                const auto rowBytes = static_cast<std::size_t>(n * bpp);
                const std::string what = std::to_string(n) + "/" + std::to_string(bpp);
                if (n > 0)
                    expectSameBytes(
                        rowBytes, m_random,
                        [&](std::uint8_t* d) {
                            (bpp == 3 ? ReversePixels24 : ReversePixels32)(d, pixels.data(), n);
                        },
                        [&](std::uint8_t* d) { scalar::ReversePixels(d, bpp, pixels.data(), n); },
                        "reverse " + what);
                for (bool reversed : {false, true}) {
                    if (n == 0)
                        break;
                    expectSameBytes(
                        rowBytes, m_random,
                        [&](std::uint8_t* d) {
                            (bpp == 3
                                 ? (reversed ? MapPixelComponents24Reversed : MapPixelComponents24)
                                 : (reversed ? MapPixelComponents32Reversed
                                             : MapPixelComponents32))(d, pixels.data(),
                                                                      m_palette.data(), n);
                        },
                        [&](std::uint8_t* d) {
                            scalar::MapPixelComponents(d, bpp, pixels.data(), m_palette.data(), n,
                                                       reversed);
                        },
                        "palette " + what + (reversed ? " reversed" : ""));
                }
                for (std::size_t component = 0; component < 3; ++component) {
                    expectSameBytes(
                        rowBytes, m_random,
                        [&](std::uint8_t* d) {
                            (bpp == 3 ? CopyBytesIntoComponent24
                                      : CopyBytesIntoComponent32)(d + component, samples.data(), n);
                        },
                        [&](std::uint8_t* d) {
                            scalar::CopyBytesIntoComponent(d + component, bpp, samples.data(), n);
                        },
                        "component " + std::to_string(component) + " " + what);
                    expectSameBytes(
                        rowBytes, m_random,
                        [&](std::uint8_t* d) {
                            (bpp == 3 ? LookupBytesIntoComponent24 : LookupBytesIntoComponent32)(
                                d + component, samples.data(), m_table.data(), n);
                        },
                        [&](std::uint8_t* d) {
                            scalar::LookupBytesIntoComponent(d + component, bpp, samples.data(),
                                                             m_table.data(), n);
                        },
                        "lookup " + std::to_string(component) + " " + what);
                }
            }
    });
}

TEST_F(VectorRowKernels, MaskedCopies) {
    forEveryTarget([&] {
        for (std::int64_t n : counts())
            for (std::int32_t firstBit : {0, 1, 3, 7, 8, 13}) {
                const auto source =
                    randomValues<std::uint8_t>(static_cast<std::size_t>(n), 255, m_random);
                const auto mask = randomValues<std::uint8_t>(
                    static_cast<std::size_t>((firstBit % 8 + n + 7) / 8 + 1), 255, m_random);
                expectSameBytes(
                    static_cast<std::size_t>(n), m_random,
                    [&](std::uint8_t* d) {
                        CopyMaskedBytes(d, source.data(), mask.data(), firstBit, n);
                    },
                    [&](std::uint8_t* d) {
                        scalar::CopyMaskedBytes(d, source.data(), mask.data(), firstBit, n);
                    },
                    std::to_string(n) + "/" + std::to_string(firstBit));
            }
    });
}

TEST_F(VectorRowKernels, ColourMixing) {
    // Tables of random entries, the fourth byte included, so a kernel that stored or added the
    // wrong bytes shows.
    const auto table8 = randomValues<std::uint8_t>(4 * 256, 255, m_random);
    const auto table12 = randomValues<std::uint8_t>(4 * 4096, 255, m_random);
    forEveryTarget([&] {
        for (std::int64_t n : counts())
            for (int shape = 0; shape < 32; ++shape) {
                const MixKernel k{(shape & 1) != 0, (shape & 2) != 0 ? 2 : 1,
                                  (shape & 4) != 0 ? 4 : 3, (shape & 8) != 0, (shape & 16) != 0};
                // Samples of any 16-bit value; rows start at an odd byte.
                const auto width = static_cast<std::size_t>((k.half ? 2 : 1) * n * k.sampleBytes);
                const auto first = randomValues<std::uint8_t>(width + 1, 255, m_random);
                const auto second = randomValues<std::uint8_t>(width + 1, 255, m_random);
                const std::uint8_t* table = k.sampleBytes == 1 ? table8.data() : table12.data();
                expectSameBytes(
                    static_cast<std::size_t>(n * k.bytesPerPixel), m_random,
                    [&](std::uint8_t* d) {
                        MixColours(k, d, first.data() + 1, second.data() + 1, table, n);
                    },
                    [&](std::uint8_t* d) {
                        scalar::MixColours(k, d, first.data() + 1, second.data() + 1, table, n);
                    },
                    "mix " + std::to_string(n) + " shape " + std::to_string(shape));
            }
    });
}

TEST_F(VectorRowKernels, ChannelsMixedInOnePass) {
    // Random tables, one with a constant fourth byte and one of a pure colour (planes that the
    // kernel need not look up), so a wrong slice, plane or fourth byte shows.
    std::vector<Bytes> tables;
    for (int t = 0; t < 4; ++t)
        tables.push_back(randomValues<std::uint8_t>(4 * 256, 255, m_random));
    for (std::size_t entry = 0; entry < 256; ++entry) {
        tables[1][4 * entry + 3] = 0x5A;
        tables[2][4 * entry] = tables[2][4 * entry + 2] = tables[2][4 * entry + 3] = 0;
    }
    std::vector<ColourTablePlanes> planes(tables.size());
    for (std::size_t t = 0; t < tables.size(); ++t)
        SplitColourTable(tables[t].data(), planes[t]);
    forEveryTarget([&] {
        for (std::int64_t n : counts())
            for (int shape = 0; shape < 8; ++shape) {
                const ByteMixShape s{(shape & 1) != 0 ? 4 : 3, (shape & 2) != 0, (shape & 4) != 0};
                for (std::size_t channelCount = 0; channelCount <= 4; ++channelCount) {
                    // Rows start at an odd byte; the first channel takes each table in turn.
                    const auto width = static_cast<std::size_t>((s.half ? 2 : 1) * n) + 1;
                    std::vector<Bytes> samples;
                    std::vector<ByteChannelRow> rows;
                    for (std::size_t c = 0; c < channelCount; ++c) {
                        samples.push_back(randomValues<std::uint8_t>(width, 255, m_random));
                        samples.push_back(randomValues<std::uint8_t>(width, 255, m_random));
                    }
                    for (std::size_t c = 0; c < channelCount; ++c) {
                        const std::size_t t = (c + static_cast<std::size_t>(n)) % tables.size();
                        rows.push_back({samples[2 * c].data() + 1, samples[2 * c + 1].data() + 1,
                                        tables[t].data(), &planes[t]});
                    }
                    expectSameBytes(
                        static_cast<std::size_t>(n * s.bytesPerPixel), m_random,
                        [&](std::uint8_t* d) { MixByteChannels(s, d, rows, n); },
                        [&](std::uint8_t* d) { scalar::MixByteChannels(s, d, rows, n); },
                        std::to_string(channelCount) + " channels over " + std::to_string(n) +
                            " shape " + std::to_string(shape));
                }
            }
    });
}

} // namespace
} // namespace ostra
