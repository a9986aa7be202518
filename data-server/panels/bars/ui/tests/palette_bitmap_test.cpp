// The palette picture of the palette buttons against a golden of 50 x 10.
#include <data-server/panels/bars/ui/palette_bitmap.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

// Column x of a 50-pixel picture shows entry MulDiv(x, 255, 50): x × 5.1 rounded, halves up.
constexpr int kGoldenEntries[50] = {0,   5,   10,  15,  20,  26,  31,  36,  41,  46,  51,  56,  61,
                                    66,  71,  77,  82,  87,  92,  97,  102, 107, 112, 117, 122, 128,
                                    133, 138, 143, 148, 153, 158, 163, 168, 173, 179, 184, 189, 194,
                                    199, 204, 209, 214, 219, 224, 230, 235, 240, 245, 250};

TEST(PaletteBitmap, MonoOfFiftyByTenMatchesTheGoldenInsideABlackFrame) {
    const QImage image = CreatePaletteBitmap(QRect(7, 3, 50, 10), 1195);
    ASSERT_EQ(image.size(), QSize(50, 10));
    EXPECT_EQ(image.depth(), 32);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 50; ++x) {
            const bool frame = x == 0 || y == 0 || x == 49 || y == 9;
            const int v = kGoldenEntries[x];
            const QRgb expected = frame ? qRgb(0, 0, 0) : qRgb(v, v, v);
            ASSERT_EQ(image.pixel(x, y), expected) << x << ", " << y;
        }
    }
}

TEST(PaletteBitmap, EachPaletteButtonHasItsTableAndOtherIdsNone) {
    const QImage rainbow = CreatePaletteBitmap(QRect(0, 0, 50, 10), 1196);
    ASSERT_FALSE(rainbow.isNull());
    // Column 25 shows entry 128: four anchors in, (0, 230, 210).
    EXPECT_EQ(rainbow.pixel(25, 5), qRgb(0, 230, 210));
    const QImage sixStep = CreatePaletteBitmap(QRect(0, 0, 256, 4), 1197);
    EXPECT_EQ(sixStep.pixel(43, 2), qRgb(130, 130, 0));
    EXPECT_TRUE(CreatePaletteBitmap(QRect(0, 0, 50, 10), 1198).isNull());
    EXPECT_TRUE(CreatePaletteBitmap(QRect(), 1195).isNull());
}

} // namespace
} // namespace ostra
