// The row converters on small rows: saturation of colour sums, intensities with and without a
// table, mirrored rows, per-component mapping and writers, and masked copies.
#include <data-server/display/render/pixel_row_converters.h>

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace ostra {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(PixelRowConverters, ColourSumsSaturateAtAFullLevel) {
    // Component sums in 1/16 of a level and the byte each becomes.
    const std::uint16_t sums[] = {4095, 4096, 4080, 4079, 15, 65535};
    // Each byte is the sum divided by 16, rounded down and capped at 255: 4079 / 16 = 254.9
    // becomes 254, 15 becomes 0, and 65535 / 16 = 4095 is capped.
    const std::uint8_t bytes[] = {255, 255, 255, 254, 0, 255};
    const std::vector<std::uint16_t> row{sums[0], sums[1], sums[2], sums[3], sums[4], sums[5]};
    // The count passed below is in pixels: two pixels of three components use all six sums.
    Bytes out24(6, 0xEE);
    WordRgbToPixels24(out24.data(), row.data(), 2);
    EXPECT_EQ(out24, Bytes(bytes, bytes + 6));

    Bytes out32(8, 0xEE);
    // The reversed form takes a pointer past the last sum and walks back one pixel at a time. Sums
    // 3 to 5 come out first as (254, 0, 255), with the component order inside a pixel kept and the
    // fourth byte untouched.
    WordRgbToPixels32Reversed(out32.data(), row.data() + row.size(), 2);
    EXPECT_EQ(out32, (Bytes{254, 0, 255, 0xEE, 255, 255, 255, 0xEE}));
}

TEST(PixelRowConverters, IntensitiesTakeATableEntryOrGrey) {
    Bytes table(1024);
    std::iota(table.begin(), table.end(), 0); // entry i = (4i, 4i + 1, 4i + 2, 4i + 3) mod 256
    const std::vector<std::uint32_t> sums{300, 7};
    Bytes out(8, 0xEE);
    // The sum is capped before the lookup: 300 uses entry 255, whose first byte is 1020 mod 256 =
    // 252, and 7 uses entry 7, which starts at 28.
    IntensityToPixels32(out.data(), sums.data(), table.data(), 2);
    EXPECT_EQ(out, (Bytes{252, 253, 254, 0xEE, 28, 29, 30, 0xEE}));
    Bytes grey(6, 0xEE);
    // With no table the capped intensity fills all three components. Reading starts from the end
    // pointer, so 7 comes first and 300 follows as 255.
    IntensityToPixels24Reversed(grey.data(), sums.data() + 2, nullptr, 2);
    EXPECT_EQ(grey, (Bytes{7, 7, 7, 255, 255, 255}));
}

TEST(PixelRowConverters, ReversedPixelsAndRefusedArguments) {
    const Bytes one{1, 2, 3};
    Bytes out(3, 0);
    // A single pixel mirrored is itself, which shows that its bytes are not swapped.
    EXPECT_TRUE(ReversePixels24(out.data(), one.data(), 1));
    EXPECT_EQ(out, one);
    Bytes untouched(3, 9);
    // A count of 0 and a null destination are both refused with false, before anything is written.
    EXPECT_FALSE(ReversePixels24(untouched.data(), one.data(), 0));
    EXPECT_FALSE(ReversePixels32(nullptr, one.data(), 1));
    EXPECT_EQ(untouched, Bytes(3, 9));

    const Bytes two{1, 2, 3, 4, 5, 6, 7, 8};
    Bytes mirrored(8);
    // Whole four-byte pixels change places, fourth byte included, unlike the converters above,
    // which leave that byte alone.
    EXPECT_TRUE(ReversePixels32(mirrored.data(), two.data(), 2));
    EXPECT_EQ(mirrored, (Bytes{5, 6, 7, 8, 1, 2, 3, 4}));
}

TEST(PixelRowConverters, ComponentMappingUsesOneTableColumnPerColour) {
    // Column 0 adds 1, column 1 adds 2, column 2 adds 3 to each value.
    Bytes table(1024);
    for (int i = 0; i < 256; ++i)
        for (int k = 0; k < 3; ++k)
            table[static_cast<std::size_t>(4 * i + k)] = static_cast<std::uint8_t>(i + k + 1);
    Bytes row(20);
    std::iota(row.begin(), row.end(), 10); // pixel p = (10 + 4p, 11 + 4p, 12 + 4p, 13 + 4p)
    Bytes out(20, 0);
    // This reversed form takes the start of the source row, not its end as
    // WordRgbToPixels32Reversed does. Source pixel 4 = (26, 27, 28, 29) becomes (27, 29, 31) and
    // its fourth byte 29 is copied unmapped.
    ASSERT_TRUE(MapPixelComponents32Reversed(out.data(), row.data(), table.data(), 5));
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 4), (Bytes{27, 29, 31, 29})); // source pixel 4
    EXPECT_EQ(Bytes(out.begin() + 16, out.end()), (Bytes{11, 13, 15, 13}));  // source pixel 0
    EXPECT_FALSE(MapPixelComponents24(out.data(), row.data(), table.data(), 0));
    EXPECT_FALSE(MapPixelComponents24(out.data(), row.data(), nullptr, 1));
}

TEST(PixelRowConverters, ComponentWritersTouchOnlyTheirByte) {
    Bytes table(4096);
    // Scales 12 bits to 8, so 4095 gives 255. 0x1010 keeps 0x010 = 16 and gives 1, and 0xFFFF
    // keeps 4095.
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<std::uint8_t>(i >> 4);
    // Words above 4095 index by their low 12 bits and never read past the table.
    const std::vector<std::uint16_t> words{4095, 0x1010, 0xFFFF};
    Bytes out(12, 0xEE);
    // The offset of the output pointer selects the component. The writer then steps four bytes at
    // a time, here to bytes 2, 6 and 10.
    LookupWordsIntoComponent32(out.data() + 2, words.data(), table.data(), 3);
    EXPECT_EQ(out, (Bytes{0xEE, 0xEE, 255, 0xEE, 0xEE, 0xEE, 1, 0xEE, 0xEE, 0xEE, 255, 0xEE}));

    const Bytes samples{5, 6};
    Bytes row(6, 0);
    CopyBytesIntoComponent24(row.data() + 1, samples.data(), 2);
    // Samples 5 and 6 both look up 0 (5 >> 4 and 6 >> 4). The bytes copied into component 1 by the
    // line above must survive this second writer.
    LookupBytesIntoComponent24(row.data(), samples.data(), table.data(), 2);
    EXPECT_EQ(row, (Bytes{0, 5, 0, 0, 6, 0}));
}

TEST(PixelRowConverters, MaskedCopyFollowsTheBitsFromTheFirstBit) {
    const Bytes mask{0xFF, 0x00, 0xFF, 0x00, 0xFF};
    Bytes source(30);
    std::iota(source.begin(), source.end(), 100);
    Bytes out(30, 0);
    // Output byte i follows mask bit 3 + i, so the 30 bytes need bits 3 to 32 and therefore a
    // fifth mask byte.
    CopyMaskedBytes(out.data(), source.data(), mask.data(), 3, 30);
    for (int i = 0; i < 30; ++i) {
        // Mask byte 0 covers i = 0 to 4, byte 2 (bits 16 to 23) covers 13 to 20, and bit 32 covers
        // i = 29 alone.
        const bool copied = i <= 4 || (i >= 13 && i <= 20) || i == 29;
        EXPECT_EQ(out[static_cast<std::size_t>(i)], copied ? 100 + i : 0) << i;
    }

    const Bytes ones(4, 0xFF);
    Bytes all(25, 0);
    // 25 is no multiple of 8, so the last byte depends on a single bit of the fourth mask byte.
    CopyMaskedBytes(all.data(), source.data(), ones.data(), 0, 25);
    EXPECT_EQ(all, Bytes(source.begin(), source.begin() + 25));
}

} // namespace
} // namespace ostra
