// Conversions of packed bitmaps: depths, grey values, RLE, flipping and the quantiser.
#include <data-server/files/formats/packed_bitmap.h>
#include <data-server/files/formats/tests/bitmap_fixtures.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace ostra {
namespace {

using testing::Entry;
using testing::FillRandom;
using testing::MakeBitmap;
using testing::Row;
using testing::SetEntry;

// Each test builds a small packed bitmap by hand, runs one conversion on it and compares header,
// colour table and pixel bytes with values worked out beforehand. MakeBitmap supplies plain
// bitmaps and MakeRle run-length coded ones, while Row and Entry reach into the block, with rows
// counted in stored order and table entries laid out blue, green, red. A refused conversion shows
// as a null result, so tests assert the pointer before they read through it. The quantiser is
// checked against fixed values and against DiffuseOracle, a slow second implementation that shares
// its palette.
BitmapInfoHeader HeaderOf(const PackedBitmap* b) {
    BitmapInfoHeader h;
    EXPECT_TRUE(b->ReadHeader(h));
    return h;
}

// A non-zero used count wins over the depth, even at 24 bits, where three entries still push the
// pixels back. With a used count of zero the depth decides: 2, 16 or 256 entries, and none at 24
// bits.
TEST(PackedBitmap, ColourCountFollowsColoursUsedThenDepth) {
    struct Case {
        int bits;
        std::uint32_t used;
        std::uint32_t expected;
    };
    for (const Case& c : {Case{1, 0, 2}, Case{4, 0, 16}, Case{8, 0, 256}, Case{24, 0, 0},
                          Case{8, 5, 5}, Case{24, 3, 3}}) {
        auto b = MakeBitmap(1, 1, c.bits, c.expected, c.used);
        EXPECT_EQ(GetBitmapColorCount(b.get()), c.expected) << c.bits << " bits, used " << c.used;
        // The pixels follow the 40-byte header and four bytes per entry, so the 8-bit case with
        // five colours starts them at byte 60.
        EXPECT_EQ(GetBitmapBits(b.get()), b->Data() + 40 + 4 * c.expected);
    }
    // One byte short of a header, so neither the count nor the pixel address may be derived from
    // it.
    auto tiny = PackedBitmap::Allocate(39);
    EXPECT_EQ(GetBitmapColorCount(tiny.get()), 0u);
    EXPECT_EQ(GetBitmapBits(tiny.get()), nullptr);
}

TEST(PackedBitmap, GreyValuesOfThePrimaries) {
    auto b = MakeBitmap(3, 1, 24, 0);
    const std::uint8_t bgr[9] = {0, 0, 255, 0, 255, 0, 255, 0, 0}; // red, green, blue
    std::memcpy(Row(b.get(), 0), bgr, 9);
    auto grey = ReduceBitmap24To8(b.get(), true);
    ASSERT_TRUE(grey);
    const BitmapInfoHeader h = HeaderOf(grey.get());
    EXPECT_EQ(h.bitCount, 8);
    EXPECT_EQ(h.clrUsed, 256u);
    EXPECT_EQ(h.xPelsPerMeter, 2953);
    EXPECT_EQ(Row(grey.get(), 0)[0], 76);
    EXPECT_EQ(Row(grey.get(), 0)[1], 150);
    // Blue pins the exact weights and rounding: the common weight of 0.114 would give 29 here, not
    // 27.
    EXPECT_EQ(Row(grey.get(), 0)[2], 27);
    EXPECT_EQ(Entry(grey.get(), 200)[1], 200); // grey ramp

    // An indexed image is greyed through its table alone. Entry 1 turns from red into 76 in its
    // channels, while the pixel keeps index 1.
    auto palette = MakeBitmap(2, 1, 8, 256);
    SetEntry(palette.get(), 1, 255, 0, 0);
    Row(palette.get(), 0)[0] = 1;
    auto greyPalette = MakeGrayBitmap8(palette.get());
    ASSERT_TRUE(greyPalette);
    EXPECT_EQ(Entry(greyPalette.get(), 1)[0], 76);
    EXPECT_EQ(Entry(greyPalette.get(), 1)[2], 76);
    EXPECT_EQ(Row(greyPalette.get(), 0)[0], 1);
}

TEST(PackedBitmap, WideningKeepsPixelsAndPadsRows) {
    // Nine pixels are one more than a byte holds at one bit each, so the last one sits in the top
    // bit of the second byte and tests the step across bytes.
    auto one = MakeBitmap(9, 2, 1, 2);
    SetEntry(one.get(), 1, 10, 20, 30);
    Row(one.get(), 0)[0] = 0b1010'0001;
    Row(one.get(), 0)[1] = 0b1000'0000; // ninth pixel
    Row(one.get(), 1)[0] = 0b0100'0000;

    auto four = WidenBitmap1To4(one.get());
    ASSERT_TRUE(four);
    const BitmapInfoHeader h4 = HeaderOf(four.get());
    EXPECT_EQ(h4.bitCount, 4);
    EXPECT_EQ(h4.width, 9);
    EXPECT_EQ(h4.clrUsed, 16u);
    // The table grows to 16 entries, but the important count still tells that only two came from
    // the source.
    EXPECT_EQ(h4.clrImportant, 2u);
    // Nine pixels of four bits take 36 bits, so five bytes, which padding to a multiple of four
    // makes eight.
    EXPECT_EQ(h4.sizeImage, 2u * 8u); // rows of 8 bytes
    // The bits 1010 0001 1 become the nibbles 1,0,1,0,0,0,0,1,1, high nibble first. The low nibble
    // of the fifth byte belongs to no pixel and has to be zero, like the three padding bytes.
    const std::uint8_t row0[8] = {0x10, 0x10, 0x00, 0x01, 0x10, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(Row(four.get(), 0), row0, 8));
    EXPECT_EQ(Row(four.get(), 1)[0], 0x01);
    EXPECT_EQ(Entry(four.get(), 1)[0], 30);

    auto eight = WidenBitmap1To8(one.get());
    ASSERT_TRUE(eight);
    EXPECT_EQ(HeaderOf(eight.get()).clrUsed, 256u);
    // The same nine pixels, now one byte each; the comparison stops before the row's padding.
    const std::uint8_t row8[9] = {1, 0, 1, 0, 0, 0, 0, 1, 1};
    EXPECT_EQ(0, std::memcmp(Row(eight.get(), 0), row8, 9));

    EXPECT_EQ(WidenBitmap4To8(one.get()), nullptr); // wrong depth
}

TEST(PackedBitmap, NarrowingDropsTheFourthByte) {
    auto b = MakeBitmap(2, 1, 32, 0);
    const std::uint8_t px[8] = {1, 2, 3, 99, 4, 5, 6, 99};
    std::memcpy(Row(b.get(), 0), px, 8);
    auto n = NarrowBitmap32To24(b.get());
    ASSERT_TRUE(n);
    EXPECT_EQ(HeaderOf(n.get()).bitCount, 24);
    // Two pixels shrink from eight bytes to six, and the row is padded back to eight. The last two
    // zeros are that padding, so a leftover 99 would show.
    const std::uint8_t expected[8] = {1, 2, 3, 4, 5, 6, 0, 0};
    EXPECT_EQ(0, std::memcmp(Row(n.get(), 0), expected, 8));
}

TEST(PackedBitmap, FlippingReversesRowsAndHeightSign) {
    // A negative height marks rows stored from the top down. Reversing the rows and the sign
    // together leaves the picture as it was; doing just one of them would turn it upside down.
    auto b = MakeBitmap(1, -3, 8, 256);
    for (int y = 0; y < 3; ++y)
        Row(b.get(), y)[0] = static_cast<std::uint8_t>(y + 1);
    auto f = FlipTopDownBitmap(b.get());
    ASSERT_TRUE(f);
    EXPECT_EQ(HeaderOf(f.get()).height, 3);
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(Row(f.get(), y)[0], 3 - y);
}

PackedBitmapPtr MakeRle(int width, int height, std::uint32_t compression,
                        const std::vector<std::uint8_t>& codes) {
    BitmapInfoHeader h;
    h.width = width;
    h.height = height;
    h.bitCount = compression == kBitmapRle8 ? 8 : 4;
    h.compression = compression;
    // The size field carries the number of code bytes, as rows of runs have no fixed length. The
    // decoder depends on it to know where the codes end.
    h.sizeImage = static_cast<std::uint32_t>(codes.size());
    // These counts are what the depth alone implies, so GetBitmapBits finds the codes right behind
    // the table.
    const std::uint32_t entries = compression == kBitmapRle8 ? 256 : 16;
    auto b = PackedBitmap::Create(h, entries);
    std::memcpy(GetBitmapBits(b.get()), codes.data(), codes.size());
    return b;
}

TEST(PackedBitmap, RleCodesDecodeAsRunsLiteralsAndMoves) {
    struct Case {
        const char* name;
        std::uint32_t compression;
        std::vector<std::uint8_t> codes;
        std::vector<std::uint8_t> row0, row1; // first bytes of the first two stored rows
    };
    // In the odd literal, the zero after 1, 2, 3 pads to an even length. A decoder that did not
    // skip it would take 0, 1 for the end of the bitmap and lose the 5. The delta moves two
    // columns and one row, so its 4 lands in the third column of the second row. In the last case
    // five literals are announced with one byte left, and not even that byte is written.
    const Case cases[] = {
        {"run and line end", kBitmapRle8, {3, 7, 0, 0, 1, 9, 0, 1}, {7, 7, 7, 0}, {9, 0, 0, 0}},
        {"odd literal padded",
         kBitmapRle8,
         {0, 3, 1, 2, 3, 0, 1, 5, 0, 1},
         {1, 2, 3, 5},
         {0, 0, 0, 0}},
        {"delta", kBitmapRle8, {0, 2, 2, 1, 1, 4, 0, 1}, {0, 0, 0, 0}, {0, 0, 4, 0}},
        {"run past the row end dropped", kBitmapRle8, {9, 6, 0, 1}, {6, 6, 6, 6}, {0, 0, 0, 0}},
        {"rle4 alternating nibbles",
         kBitmapRle4,
         {5, 0x12, 0, 1},
         {0x12, 0x12, 0x10, 0},
         {0, 0, 0, 0}},
        {"rle4 literal", kBitmapRle4, {0, 3, 0xAB, 0xC0, 0, 1}, {0xAB, 0xC0, 0, 0}, {0, 0, 0, 0}},
        {"codes cut short", kBitmapRle8, {2, 8, 0, 5, 1}, {8, 8, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Four pixels of eight bits and eight pixels of four bits both make rows of exactly four
        // bytes, so the comparisons below cover whole rows.
        auto rle = MakeRle(c.compression == kBitmapRle8 ? 4 : 8, 2, c.compression, c.codes);
        auto out = DecompressRleBitmap(rle.get());
        ASSERT_TRUE(out) << c.name;
        EXPECT_EQ(HeaderOf(out.get()).compression, 0u) << c.name;
        EXPECT_EQ(0, std::memcmp(Row(out.get(), 0), c.row0.data(), 4)) << c.name;
        EXPECT_EQ(0, std::memcmp(Row(out.get(), 1), c.row1.data(), 4)) << c.name;
    }
}

TEST(PackedBitmap, RleDeltaPastTheLastRowKeepsWhatCameBefore) {
    // Two pixels, then a move of 200 rows, then a run that would land outside.
    auto rle = MakeRle(4, 2, kBitmapRle8, {2, 5, 0, 2, 0, 200, 4, 9, 0, 1});
    auto out = DecompressRleBitmap(rle.get());
    ASSERT_TRUE(out);
    // Header, 256 entries of four bytes and two rows of four bytes: the far move must not enlarge
    // the result, and it does not refuse it either.
    EXPECT_EQ(out->Size(), 40u + 1024u + 8u);
    const std::uint8_t expected[8] = {5, 5, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(GetBitmapBits(out.get()), expected, 8));
}

TEST(PackedBitmap, MalformedInputsAreRefused) {
    auto rle = MakeRle(4, 2, kBitmapRle8, {0, 1});
    BitmapInfoHeader h = HeaderOf(rle.get());
    h.sizeImage = 1000; // more codes than the block holds
    // Rewriting the header leaves the block at its old size, so header and contents now disagree.
    // Each following step first restores the field broken before, which leaves one reason for the
    // refusal.
    rle->WriteHeader(h);
    EXPECT_EQ(DecompressRleBitmap(rle.get()), nullptr);
    h.sizeImage = 2;
    h.height = 9000;
    rle->WriteHeader(h);
    EXPECT_EQ(DecompressRleBitmap(rle.get()), nullptr);
    h.height = 2;
    h.bitCount = 24; // RLE8 codes of other pixels: no colour table to place the rows behind
    rle->WriteHeader(h);
    EXPECT_EQ(DecompressRleBitmap(rle.get()), nullptr);

    auto b = MakeBitmap(4, 4, 24, 0);
    BitmapInfoHeader bh = HeaderOf(b.get());
    // Four rows of 12 bytes are present, 48 in all, while five would need 60.
    bh.height = 5; // rows past the block
    b->WriteHeader(bh);
    EXPECT_EQ(MakeGrayBitmap8(b.get()), nullptr);
    EXPECT_EQ(FlipTopDownBitmap(b.get()), nullptr);
    // The smallest 32-bit value has no positive counterpart, so a row count cannot be had by
    // simply negating it.
    bh.height = std::numeric_limits<std::int32_t>::min();
    b->WriteHeader(bh);
    EXPECT_EQ(DuplicateBitmap(b.get()), nullptr);
    bh.height = 4;
    // At four bytes an entry this is 2 to the power of 32, which wraps to zero in 32-bit
    // arithmetic and would make the table look empty. The bound has to be computed in a wider
    // type.
    bh.clrUsed = 0x40000000; // colour table past the block
    b->WriteHeader(bh);
    EXPECT_EQ(GetBitmapBits(b.get()), nullptr);
    EXPECT_EQ(DuplicateBitmap(b.get()), nullptr);
    EXPECT_EQ(ReduceBitmap24To8(nullptr, false), nullptr);
}

TEST(PackedBitmap, OneColourQuantisesToEntryZero) {
    auto b = MakeBitmap(5, 3, 24, 0); // rows of 15 bytes padded to 16
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            Row(b.get(), y)[3 * x] = 77;      // blue
            Row(b.get(), y)[3 * x + 1] = 13;  // green
            Row(b.get(), y)[3 * x + 2] = 200; // red
        }
    auto q = ReduceBitmap24To8(b.get(), false);
    ASSERT_TRUE(q);
    const BitmapInfoHeader h = HeaderOf(q.get());
    EXPECT_EQ(h.bitCount, 8);
    EXPECT_EQ(h.clrUsed, 256u);
    EXPECT_EQ(h.sizeImage, 3u * 8u);
    // Entries hold colours cut to steps of eight: 77 becomes 72, 13 becomes 8, and 200 is already
    // a multiple.
    EXPECT_EQ(Entry(q.get(), 0)[0], 72);
    EXPECT_EQ(Entry(q.get(), 0)[1], 8);
    EXPECT_EQ(Entry(q.get(), 0)[2], 200);
    for (int i = 1; i < 256; ++i)
        EXPECT_EQ(Entry(q.get(), i)[0] | Entry(q.get(), i)[1] | Entry(q.get(), i)[2], 0) << i;
    // Diffusion still moves values. By the rule in DiffuseOracle, the blue of pixel 1,1 grows from
    // 77 to 82, which is another cell, but entry 0 stays far nearer than the black entries.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(Row(q.get(), y)[x], 0);
}

TEST(PackedBitmap, MedianCutSplitsAlongTheLongestAxis) {
    // Two blue and two red pixels: the cube is cut on red first (ties go to red), the blue half
    // then on green and blue, so blue finishes first.
    auto b = MakeBitmap(2, 2, 24, 0);
    const std::uint8_t blueRed[6] = {255, 0, 0, 0, 0, 255};
    std::memcpy(Row(b.get(), 0), blueRed, 6);
    std::memcpy(Row(b.get(), 1), blueRed, 6);
    auto q = QuantizeBitmap24To8(b.get());
    ASSERT_TRUE(q);
    // The brightest cell is 31 and 31 * 8 is 248, so full blue does not come back as 255. The
    // order of the entries is part of the expectation, since the indices below depend on it.
    EXPECT_EQ(Entry(q.get(), 0)[0], 248);
    EXPECT_EQ(Entry(q.get(), 0)[2], 0);
    EXPECT_EQ(Entry(q.get(), 1)[0], 0);
    EXPECT_EQ(Entry(q.get(), 1)[2], 248);
    EXPECT_EQ(Row(q.get(), 0)[0], 0);
    EXPECT_EQ(Row(q.get(), 0)[1], 1);
}

// Plain error diffusion over a given palette, written from the rule: nearest entry of the
// pixel's cell colour, 3/8 right, 3/8 down, 1/4 down-right, each clamped.
std::vector<std::uint8_t> DiffuseOracle(std::vector<int>& px, int w, int h,
                                        const PackedBitmap* quantised) {
    std::vector<std::uint8_t> indices;
    // The palette is taken from the quantiser's own result, so the oracle judges the choice of
    // indices and the diffusion, not the choice of colours.
    auto entry = [&](int i, int c) { return int(quantised->Data()[40 + 4 * i + c]); };
    auto at = [&](int x, int y, int c) -> int& { return px[(y * w + x) * 3 + c]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int best = 0;
            long bestD = std::numeric_limits<long>::max();
            for (int i = 0; i < 256; ++i) {
                long d = 0;
                for (int c = 0; c < 3; ++c) {
                    // The search compares the cell colour, but the error further down is taken
                    // from the full value: 77 is looked up as 72 and then passes on an error of 5.
                    const long diff = (at(x, y, c) >> 3) * 8 - entry(i, c);
                    d += diff * diff;
                }
                // Strictly smaller, so the lowest index wins a tie. That matters because unused
                // entries are all black and therefore equal.
                if (d < bestD) {
                    bestD = d;
                    best = i;
                }
            }
            indices.push_back(static_cast<std::uint8_t>(best));
            for (int c = 0; c < 3; ++c) {
                const int e = at(x, y, c) - entry(best, c);
                // The division truncates towards zero, so an error of -5 gives -1 for three
                // eighths, where a right shift would give -2. Shares that fall past the right or
                // lower edge are dropped.
                auto add = [&](int xx, int yy, int num, int den) {
                    if (xx < w && yy < h)
                        at(xx, yy, c) = std::clamp(at(xx, yy, c) + e * num / den, 0, 255);
                };
                add(x + 1, y, 3, 8);
                add(x, y + 1, 3, 8);
                add(x + 1, y + 1, 1, 4);
            }
        }
    return indices;
}

TEST(PackedBitmap, DiffusionMatchesAPlainOracle) {
    const int w = 7, h = 5;
    auto b = MakeBitmap(w, h, 24, 0);
    FillRandom(b.get(), 56);
    // Copied before the quantiser runs, because it changes its source, and without the row
    // padding: 21 of every 24 bytes.
    std::vector<int> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < 3 * w; ++x)
            px.push_back(Row(b.get(), y)[x]);
    auto q = QuantizeBitmap24To8(b.get());
    ASSERT_TRUE(q);
    const std::vector<std::uint8_t> expected = DiffuseOracle(px, w, h, q.get());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            EXPECT_EQ(Row(q.get(), y)[x], expected[y * w + x]) << x << "," << y;
            // The quantiser diffuses in the source's own pixels, so afterwards the bitmap must
            // hold the same values that the oracle left in px.
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(Row(b.get(), y)[3 * x + c], px[(y * w + x) * 3 + c]);
        }
}

} // namespace
} // namespace ostra
