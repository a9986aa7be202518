// Colour swatches: frame and fill, "OFF" on black, and the automatic colour's ramp.
#include <data-server/panels/controls/ui/swatch_bitmap.h>

#include <gtest/gtest.h>

#include <QColor>

namespace ostra {
namespace {

// Counts the pixels of one colour, leaving out the outermost ring. That ring is the black frame,
// which would otherwise be counted with the black letters of "Auto".
int CountOf(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 1; y < image.height() - 1; ++y)
        for (int x = 1; x < image.width() - 1; ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

TEST(ColorSwatch, FramedSampleOfTheColour) {
    // The colour value holds red in its lowest byte, so 0x0000FF is red. Only the size of the
    // rectangle matters: 24 x 12 makes (23, 11) the last pixel.
    const QImage image = CreateColorSwatchBitmap(QRect(5, 5, 24, 12), 0x0000FF); // red
    ASSERT_EQ(image.size(), QSize(24, 12));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(23, 11), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(12, 6), QColor(255, 0, 0));
    EXPECT_TRUE(CreateColorSwatchBitmap(QRect(0, 0, 0, 5), 0).isNull());
}

TEST(ColorSwatch, BlackIsMarkedOffInWhiteOnlyWhenAsked) {
    // The exact number of white pixels depends on how the font is drawn, hence a lower bound.
    EXPECT_GT(CountOf(CreateSwatchBitmap(35, 20, 0x000000, true), 0xFFFFFFFF), 5);
    EXPECT_EQ(CountOf(CreateSwatchBitmap(35, 20, 0x000000, false), 0xFFFFFFFF), 0);
    EXPECT_EQ(CountOf(CreateSwatchBitmap(35, 20, 0x0000FF, true), 0xFFFFFFFF), 0);
}

TEST(ColorSwatch, AutomaticRampsFromBlueToDarkRed) {
    const QImage image = CreateColorSwatchBitmap(QRect(0, 0, 64, 40), kAutomaticColor);
    // Column x mixes the colours around t = 8x / width; row 1 lies above the text.
    struct Case {
        int x;
        QColor color;
    };
    // At width 64, t is x / 8: columns 1, 32, 36 and 62 sit at 0.125, 4, 4.5 and 7.75.
    for (const Case& c : {Case{1, QColor(0, 16, 255)}, Case{32, QColor(210, 230, 0)},
                          Case{36, QColor(230, 235, 0)}, Case{62, QColor(195, 0, 0)}})
        EXPECT_EQ(image.pixelColor(c.x, 1), c.color) << c.x;
    EXPECT_EQ(image.pixelColor(0, 20), QColor(Qt::black));
    EXPECT_GT(CountOf(image, 0xFF000000), 10); // "Auto"
}

} // namespace
} // namespace ostra
