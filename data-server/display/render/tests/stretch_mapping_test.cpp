// Stretch index conversions, the stretch table, the stretched pixel copy with its grid and the
// OR-reduction of masks.
#include <data-server/display/render/stretch_mapping.h>

#include <data-server/core/tests/fake_error_box_host.h>

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace ostra {
namespace {

TEST(StretchMapping, IndexConversionsInBothDirections) {
    struct Case {
        std::int32_t stretched, source, index, expected;
    };
    // Stretched to source multiplies before dividing and rounds down: index 9 of 10 over 5 source
    // pixels gives 45 / 10 = 4, and index 2 of 3 over 7 gives 14 / 3 = 4. A negative index and a
    // stretched extent of 0 both give 0.
    for (const Case& c : std::initializer_list<Case>{
             {10, 5, 9, 4}, {10, 5, -1, 0}, {0, 5, 3, 0}, {10, 5, 0, 0}, {3, 7, 2, 4}})
        EXPECT_EQ(StretchedToSourceIndex(c.stretched, c.source, c.index), c.expected)
            << c.stretched << " " << c.source << " " << c.index;
    // The way back rounds up, so it finds the first stretched index that maps to the source pixel
    // or a later one: 4 x 3 / 7 becomes 2 and 5 x 3 / 7 becomes 3. Index 5 of 5 works as an
    // exclusive end and gives 10; a negative index gives -1 and a source extent of 0 gives 0.
    for (const Case& c : std::initializer_list<Case>{{10, 5, 3, 6},
                                                     {10, 5, 5, 10},
                                                     {10, 5, -2, -1},
                                                     {10, 0, 3, 0},
                                                     {10, 5, 0, 0},
                                                     {3, 7, 4, 2},
                                                     {3, 7, 5, 3}})
        EXPECT_EQ(SourceToStretchedIndex(c.source, c.stretched, c.index), c.expected)
            << c.source << " " << c.stretched << " " << c.index;
    // Extents at the limit of an int do not overflow the product.
    EXPECT_EQ(StretchedToSourceIndex(1, 0x7FFFFFFF, 0x7FFFFFFF), 0x7FFFFFFE);
}

TEST(StretchMapping, TableMapsEveryDestinationIndexAndOneMore) {
    // Entry i is i x 5 / 10 rounded down and held at the last source index. The extra entry, i =
    // 10, would be 5 and is held at 4.
    EXPECT_EQ(BuildStretchTable(5, 10),
              (std::vector<std::int32_t>{0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 4}));
    // Shrinking steps by 2.5 source pixels, which gives 0, 2, 5, 7; the extra entry would be 10
    // and is held at 9.
    EXPECT_EQ(BuildStretchTable(10, 4), (std::vector<std::int32_t>{0, 2, 5, 7, 9}));
    EXPECT_TRUE(BuildStretchTable(0, 4).empty());
}

// A w x h image of 3-byte pixels whose pixel (x, y) is (x, y, 100).
std::vector<std::uint8_t> rampImage(int w, int h) {
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(w * h * 3));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &bits[static_cast<std::size_t>((y * w + x) * 3)];
            // The casts keep the low byte, so the values repeat in an image of more than 256 rows:
            // row 299 stores 43, as row 43 does.
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = 100;
        }
    return bits;
}

// The arguments point into both vectors, which must stay alive and keep their size until the copy
// is done. Rows are packed without padding, and dbpp applies to the destination alone. The left
// and top clip edges and the source offsets keep their defaults, so a test that needs others sets
// them afterwards.
StretchCopyArguments wholeCopy(std::vector<std::uint8_t>& from, int w, int h,
                               std::vector<std::uint8_t>& to, int sw, int sh, int dbpp) {
    StretchCopyArguments a;
    a.stretchedWidth = sw;
    a.stretchedHeight = sh;
    a.destination = {to.data(), sw, sh, sw * dbpp, dbpp};
    a.imageWidth = w;
    a.imageHeight = h;
    a.source = {from.data(), w, h, w * 3, 3};
    a.clipRight = sw;
    a.clipBottom = sh;
    return a;
}

TEST(StretchMapping, GridAppearsAboveFifteenfoldMagnification) {
    std::vector<std::uint8_t> from = rampImage(2, 2);
    std::vector<std::uint8_t> to(32 * 32 * 4, 0xAB);
    ASSERT_TRUE(StretchCopyPixels(wholeCopy(from, 2, 2, to, 32, 32, 4), false));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const std::uint8_t* p = &to[static_cast<std::size_t>((y * 32 + x) * 4)];
            // Each source pixel covers 16 x 16 output pixels, and the grid takes the last column
            // and the last row of each such cell, here 15 and 31.
            const bool edge = x % 16 == 15 || y % 16 == 15;
            const auto sx = static_cast<std::uint8_t>(x / 16);
            const auto sy = static_cast<std::uint8_t>(y / 16);
            // A grid pixel is the complement of the image colour: 0 becomes 255, 1 becomes 254 and
            // 100 becomes 155. The fourth byte has no source and keeps its fill.
            const std::vector<std::uint8_t> expected{static_cast<std::uint8_t>(edge ? ~sx : sx),
                                                     static_cast<std::uint8_t>(edge ? ~sy : sy),
                                                     static_cast<std::uint8_t>(edge ? 155 : 100),
                                                     0xAB};
            ASSERT_EQ(std::vector<std::uint8_t>(p, p + 4), expected) << x << "," << y;
        }

    // 30 / 2 is exactly 15, which must still be free of the grid: the limit is exclusive.
    std::vector<std::uint8_t> fifteen(30 * 30 * 4, 0xAB);
    ASSERT_TRUE(StretchCopyPixels(wholeCopy(from, 2, 2, fifteen, 30, 30, 4), false));
    for (std::size_t i = 0; i < fifteen.size(); i += 4) {
        // Both coordinates are 0 or 1, so an inverted one, 254 or 255, would lift the OR above 1.
        ASSERT_LE(fifteen[i] | fifteen[i + 1], 1) << i / 4;
        ASSERT_EQ(fifteen[i + 2], 100) << i / 4;
    }
}

TEST(StretchMapping, OneToOneCopyKeepsTheBytesAndClipsToTheSourcePart) {
    std::vector<std::uint8_t> from = rampImage(6, 4);
    std::vector<std::uint8_t> to(6 * 4 * 3, 0);
    ASSERT_TRUE(StretchCopyPixels(wholeCopy(from, 6, 4, to, 6, 4, 3), false));
    EXPECT_EQ(to, from);

    // The source holds only columns 2..4 and rows 1..2 of the image; the clip cuts column 4.
    std::vector<std::uint8_t> part(3 * 2 * 3);
    // Each row takes 9 bytes, three pixels, from image column 2 on. They keep their full-image
    // coordinates, so the expected values below follow from the output position alone.
    for (int y = 0; y < 2; ++y)
        std::copy_n(&from[static_cast<std::size_t>(((y + 1) * 6 + 2) * 3)], 9,
                    &part[static_cast<std::size_t>(y * 9)]);
    std::vector<std::uint8_t> doubled(12 * 8 * 3, 0);
    StretchCopyArguments a = wholeCopy(part, 6, 4, doubled, 12, 8, 3);
    // wholeCopy described 6 x 4 pixels in 18-byte rows, but part holds only 18 bytes in all, so
    // this view must replace it before the copy runs.
    a.source = {part.data(), 3, 2, 9, 3};
    a.sourceLeft = 2;
    a.sourceTop = 1;
    a.clipRight = 8;
    ASSERT_TRUE(StretchCopyPixels(a, false));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x) {
            const std::uint8_t* p = &doubled[static_cast<std::size_t>((y * 12 + x) * 3)];
            // At twofold size, image columns 2 and 3 land on 4..7 and rows 1 and 2 on 2..5; column
            // 4 would start at 8, where the clip ends. Drawn pixels have nonzero coordinates, so
            // they differ from the zero fill.
            const bool drawn = x >= 4 && x < 8 && y >= 2 && y < 6;
            EXPECT_EQ(p[0], drawn ? x / 2 : 0) << x << "," << y;
            EXPECT_EQ(p[1], drawn ? y / 2 : 0) << x << "," << y;
        }
}

// A clipped copy reads only its part of the stretch tables: every pixel it writes is the whole
// copy's, with the grid where the whole copy has it, and none outside the clip.
TEST(StretchMapping, AClippedCopyWritesTheWholeCopysPixelsInsideTheClip) {
    struct Case {
        const char* what;
        int w, h, sw, sh;
        int clipLeft, clipTop, clipRight, clipBottom;
    };
    // The gridded case magnifies by 64 / 3 and 70 / 4, both above 15 and neither whole, and its
    // clip starts next to the first grid lines. The last case draws only output row 599, which
    // comes from source row 299.
    const Case cases[] = {
        {"one to one", 7, 9, 7, 9, 2, 3, 5, 8},
        {"enlarged", 5, 6, 17, 23, 3, 7, 16, 11},
        {"gridded", 3, 4, 64, 70, 15, 16, 33, 49},
        {"shrunk", 40, 50, 13, 17, 1, 4, 12, 16},
        {"one row at the bottom", 6, 300, 12, 600, 0, 599, 12, 600},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> from = rampImage(c.w, c.h);
        std::vector<std::uint8_t> whole(static_cast<std::size_t>(c.sw * c.sh * 4), 0xAB);
        ASSERT_TRUE(StretchCopyPixels(wholeCopy(from, c.w, c.h, whole, c.sw, c.sh, 4), false));
        // The same fill as the whole copy's lets the unwritten fourth bytes compare equal inside
        // the clip.
        std::vector<std::uint8_t> clipped(whole.size(), 0xAB);
        StretchCopyArguments a = wholeCopy(from, c.w, c.h, clipped, c.sw, c.sh, 4);
        a.clipLeft = c.clipLeft;
        a.clipTop = c.clipTop;
        a.clipRight = c.clipRight;
        a.clipBottom = c.clipBottom;
        ASSERT_TRUE(StretchCopyPixels(a, false)) << c.what;
        for (int y = 0; y < c.sh; ++y)
            for (int x = 0; x < c.sw; ++x) {
                const auto at = static_cast<std::size_t>((y * c.sw + x) * 4);
                const bool inside =
                    x >= c.clipLeft && x < c.clipRight && y >= c.clipTop && y < c.clipBottom;
                for (std::size_t k = 0; k < 4; ++k)
                    ASSERT_EQ(clipped[at + k], inside ? whole[at + k] : 0xAB)
                        << c.what << ": " << x << "," << y << " byte " << k;
            }
    }
}

TEST(StretchMapping, ShortStrideIsReportedAndDrawsNothing) {
    // The fake host records the error boxes, so it has to exist before the first refused copy.
    testing::RegisteredFakeHost app;
    std::vector<std::uint8_t> from = rampImage(4, 4);
    std::vector<std::uint8_t> to(8 * 8 * 3, 7);
    StretchCopyArguments a = wholeCopy(from, 4, 4, to, 8, 8, 3);
    // Eight pixels of 3 bytes need 24 bytes a row; 23 is the longest stride that is too short.
    a.destination.stride = 8 * 3 - 1;
    EXPECT_FALSE(StretchCopyPixels(a, false));
    ASSERT_EQ(app.host.boxes().size(), 1u);
    EXPECT_EQ(app.host.boxes()[0].text, "Invalid parameter for bytemap stretching.");
    EXPECT_FALSE(StretchCopyPixels(a, true)); // quiet: reported, never shown
    EXPECT_EQ(app.host.boxes().size(), 1u);
    EXPECT_EQ(to, std::vector<std::uint8_t>(8 * 8 * 3, 7));
}

TEST(StretchMapping, ShrunkMaskOrsEverySourceByteIntoItsTarget) {
    std::uint8_t source[4][4] = {{1, 0, 0, 0}, {}, {}, {}};
    // The 9s show that the reduction replaces old contents: OR-ing into them would leave 9 instead
    // of 1 or 0.
    std::uint8_t destination[2][2] = {{9, 9}, {9, 9}};
    const std::uint8_t* in[4] = {source[0], source[1], source[2], source[3]};
    std::uint8_t* out[2] = {destination[0], destination[1]};
    ASSERT_TRUE(ShrinkMaskOr(in, 4, 4, out, 2, 2, false));
    EXPECT_EQ(destination[0][0], 1);
    EXPECT_EQ(destination[0][1] | destination[1][0] | destination[1][1], 0);

    // Source columns 1, 2 and 3 all go to destination column 1.
    source[0][0] = 0;
    // This row 1 value ends in destination row 0 although column 1 goes to destination column 1,
    // so rows and columns are not assigned alike.
    source[1][1] = 2;
    source[1][2] = 4;
    source[0][3] = 8;
    ASSERT_TRUE(ShrinkMaskOr(in, 4, 4, out, 2, 2, false));
    // 2 | 4 | 8 = 14: with one bit for each source byte, a lost contribution would show.
    EXPECT_EQ(destination[0][1], 14);
    EXPECT_EQ(destination[0][0] | destination[1][0] | destination[1][1], 0);

    // No reduction in one direction: nothing happens.
    destination[0][0] = 77;
    // One extent stays 4, so the call succeeds without even clearing the target, and the 77
    // remains.
    ASSERT_TRUE(ShrinkMaskOr(in, 4, 4, out, 4, 2, false));
    EXPECT_EQ(destination[0][0], 77);
}

} // namespace
} // namespace ostra
