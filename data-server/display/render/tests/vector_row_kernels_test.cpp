// Every vector converter and mixing kernel equals its plain loop byte for byte on every target the
// kernels were compiled for and the processor runs, forced in turn, for short rows of every
// length, a long row, both pixel sizes and both directions; nothing beyond a row is written.
#include <data-server/display/render/colour_mix_kernels.h>
#include <data-server/display/render/pixel_row_converters.h>
#include <data-server/display/render/tests/vector_targets.h>

#include <gtest/gtest.h>
#include <hwy/targets.h>

#include <algorithm>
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
    void TearDown() override { ForceVectorTarget(0); }
    template <class Check>
    void forEveryTarget(Check check) {
        testing::ForEveryVectorTarget(check);
    }
    std::mt19937 m_random{51};
    const Bytes m_table = randomValues<std::uint8_t>(256, 255, m_random);
    const Bytes m_palette = randomValues<std::uint8_t>(4 * 256, 255, m_random);
};

// The target each unit runs in production (nothing forced) is among those the tests force, and
// so is every target a unit was built for that the processor runs.
TEST_F(VectorRowKernels, ProductionTargetsAreTheTestedOnes) {
    ForceVectorTarget(0);
    const std::vector<std::int64_t> tested = RunnableVectorTargets();
    const auto isTested = [&](std::int64_t target) {
        return std::find(tested.begin(), tested.end(), target) != tested.end();
    };
    for (const VectorUnit& unit : VectorUnits()) {
        SCOPED_TRACE(unit.name);
        EXPECT_TRUE(isTested(unit.dispatched())) << VectorTargetName(unit.dispatched());
        for (std::int64_t bits = unit.compiled() & hwy::SupportedTargets(); bits != 0;
             bits &= bits - 1)
            EXPECT_TRUE(isTested(bits & -bits)) << VectorTargetName(bits & -bits);
    }
}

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
                    const std::uint16_t* const planes[3] = {sums.data(), sums.data() + n,
                                                            sums.data() + 2 * n};
                    expectSameBytes(
                        rowBytes, m_random,
                        [&](std::uint8_t* d) { WordPlanesToPixels(d, bpp, planes, n, reversed); },
                        [&](std::uint8_t* d) {
                            scalar::WordPlanesToPixels(d, bpp, planes, n, reversed);
                        },
                        "word planes " + what);
                    if (bpp == 4)
                        expectSameBytes(
                            rowBytes, m_random,
                            [&](std::uint8_t* d) {
                                WordPlanesToOpaquePixels32(d, planes, n, reversed);
                            },
                            [&](std::uint8_t* d) {
                                scalar::WordPlanesToPixels(d, 4, planes, n, reversed, true);
                            },
                            "opaque word planes " + what);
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
                for (const std::uint8_t* table :
                     {static_cast<const std::uint8_t*>(nullptr), m_table.data()})
                    expectSameBytes(
                        rowBytes, m_random,
                        [&](std::uint8_t* d) {
                            (bpp == 3 ? GreyBytesToPixels24
                                      : GreyBytesToPixels32)(d, samples.data(), table, n);
                        },
                        [&](std::uint8_t* d) {
                            scalar::GreyBytesToPixels(d, bpp, samples.data(), table, n);
                        },
                        std::string(table == nullptr ? "grey " : "grey through a table ") + what);
                const auto green =
                    randomValues<std::uint8_t>(static_cast<std::size_t>(n), 255, m_random);
                const auto red =
                    randomValues<std::uint8_t>(static_cast<std::size_t>(n), 255, m_random);
                expectSameBytes(
                    rowBytes, m_random,
                    [&](std::uint8_t* d) {
                        (bpp == 3 ? ComponentRowsToPixels24 : ComponentRowsToPixels32)(
                            d, samples.data(), green.data(), red.data(), n);
                    },
                    [&](std::uint8_t* d) {
                        scalar::ComponentRowsToPixels(d, bpp, samples.data(), green.data(),
                                                      red.data(), n);
                    },
                    "component rows " + what);
                if (bpp == 4)
                    expectSameBytes(
                        rowBytes, m_random,
                        [&](std::uint8_t* d) {
                            ComponentRowsToOpaquePixels32(d, samples.data(), green.data(),
                                                          red.data(), n);
                        },
                        [&](std::uint8_t* d) {
                            scalar::ComponentRowsToOpaquePixels(d, samples.data(), green.data(),
                                                                red.data(), n);
                        },
                        "opaque component rows " + what);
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
    // Tables of every plane form the kernel tells apart: random entries (the fourth byte
    // random or constant), a pure colour (one random plane, the others 0), the plain ramps of a
    // grey (three equal planes) and of an orange (a ramp to 255 and one to 128), and a grey
    // through a curve (three equal random planes). A wrong slice, plane, ramp, shared plane or
    // fourth byte shows.
    const auto ramp = [](std::uint32_t colour) {
        Bytes table(4 * 256, 0);
        for (std::uint32_t i = 0; i < 256; ++i)
            for (std::uint32_t c = 0; c < 3; ++c)
                table[4 * i + c] =
                    static_cast<std::uint8_t>(i * ((colour >> (16 - 8 * c)) & 0xFF) / 255);
        return table;
    };
    std::vector<Bytes> tables;
    for (int t = 0; t < 3; ++t)
        tables.push_back(randomValues<std::uint8_t>(4 * 256, 255, m_random));
    tables.push_back(ramp(0x808080));
    tables.push_back(ramp(0x0080FF));
    tables.push_back(randomValues<std::uint8_t>(4 * 256, 255, m_random));
    for (std::size_t entry = 0; entry < 256; ++entry) {
        tables[1][4 * entry + 3] = 0x5A;
        tables[2][4 * entry] = tables[2][4 * entry + 2] = tables[2][4 * entry + 3] = 0;
        tables[5][4 * entry + 1] = tables[5][4 * entry + 2] = tables[5][4 * entry];
    }
    std::vector<ColourTablePlanes> planes(tables.size());
    for (std::size_t t = 0; t < tables.size(); ++t)
        SplitColourTable(tables[t].data(), planes[t]);
    ColourTablePlanes palette;
    SplitColourTable(m_palette.data(), palette);
    forEveryTarget([&] {
        for (std::int64_t n : counts())
            for (int shape = 0; shape < 32; ++shape) {
                ByteMixShape s{(shape & 1) != 0 ? 4 : 3, (shape & 2) != 0, (shape & 4) != 0};
                s.palette = (shape & 8) != 0 ? &palette : nullptr;
                s.stream = (shape & 16) != 0;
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
                        const std::size_t t =
                            (c + static_cast<std::size_t>(n + shape)) % tables.size();
                        rows.push_back({samples[2 * c].data() + 1, samples[2 * c + 1].data() + 1,
                                        tables[t].data(), &planes[t]});
                    }
                    // The destination starts at an odd byte too.
                    expectSameBytes(
                        static_cast<std::size_t>(n * s.bytesPerPixel) + 1, m_random,
                        [&](std::uint8_t* d) { MixByteChannels(s, d + 1, rows, n); },
                        [&](std::uint8_t* d) { scalar::MixByteChannels(s, d + 1, rows, n); },
                        std::to_string(channelCount) + " channels over " + std::to_string(n) +
                            " shape " + std::to_string(shape));
                }
            }
    });
}

// A streamed row is written in whole lines where it fills them and plainly at its ends: at
// every place a row can start within a line, over one block and over several, the row equals
// the plain loop's and the bytes around it, on the lines it shares, are left alone.
TEST_F(VectorRowKernels, StreamedRowsStartAnywhereInALine) {
    const auto table = randomValues<std::uint8_t>(4 * 256, 255, m_random);
    ColourTablePlanes planes;
    SplitColourTable(table.data(), planes);
    forEveryTarget([&] {
        for (const std::int64_t n : {std::int64_t{5}, std::int64_t{70}, std::int64_t{2061}})
            for (const std::int32_t bpp : {3, 4})
                for (const std::size_t offset : {0, 1, 16, 47, 63}) {
                    const auto samples =
                        randomValues<std::uint8_t>(static_cast<std::size_t>(n), 255, m_random);
                    const std::vector<ByteChannelRow> rows(
                        3, ByteChannelRow{samples.data(), nullptr, table.data(), &planes});
                    ByteMixShape s{bpp, false, false};
                    s.stream = true;
                    const auto rowBytes = static_cast<std::size_t>(n * bpp);
                    // The row starts `offset` bytes into the second line of a buffer.
                    const Bytes start = randomValues<std::uint8_t>(rowBytes + 256, 255, m_random);
                    Bytes slow = start;
                    Bytes fast(start.size() + 64);
                    std::uint8_t* line =
                        fast.data() +
                        (64 - reinterpret_cast<std::uintptr_t>(fast.data()) % 64) % 64;
                    std::copy(start.begin(), start.end(), line);
                    MixByteChannels(s, line + 64 + offset, rows, n);
                    FinishStreamedRows();
                    scalar::MixByteChannels(s, slow.data() + 64 + offset, rows, n);
                    ASSERT_TRUE(std::equal(slow.begin(), slow.end(), line))
                        << n << " pixels of " << bpp << " bytes, " << offset << " into a line";
                }
    });
}

// The plane forms a split table is given, on which the one-pass kernel relies: equal planes
// are looked up once, constants and ramps are not looked up.
TEST(SplitColourTable, TellsPlaneForms) {
    Bytes table(4 * 256);
    for (std::uint32_t i = 0; i < 256; ++i) {
        table[4 * i] = static_cast<std::uint8_t>(i * 200 / 255);     // a ramp to 200
        table[4 * i + 1] = static_cast<std::uint8_t>(i);             // a ramp to 255
        table[4 * i + 2] = static_cast<std::uint8_t>(i * 200 / 255); // the same as blue
        table[4 * i + 3] = 7;                                        // constant
    }
    ColourTablePlanes planes;
    SplitColourTable(table.data(), planes);
    EXPECT_EQ(planes.form[0], PlaneForm::kRamp);
    EXPECT_EQ(planes.value[0], 200);
    EXPECT_EQ(planes.form[1], PlaneForm::kRamp);
    EXPECT_EQ(planes.value[1], 255);
    EXPECT_EQ(planes.form[3], PlaneForm::kConstant);
    EXPECT_EQ(planes.value[3], 7);
    EXPECT_EQ(planes.sameAs[0], 0b101); // blue stands for red too
    EXPECT_EQ(planes.sameAs[1], 0b010);
    EXPECT_EQ(planes.sameAs[2], 0);
    table[4 * 77 + 1] ^= 1; // one entry off the ramp
    table[4 * 3 + 3] = 8;   // the fourth byte no longer constant
    SplitColourTable(table.data(), planes);
    EXPECT_EQ(planes.form[1], PlaneForm::kTable);
    EXPECT_EQ(planes.form[3], PlaneForm::kTable);
}

} // namespace
} // namespace ostra
