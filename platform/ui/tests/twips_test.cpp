// Tests of twips conversion and placement.
#include <platform/ui/twips.h>

#include <gtest/gtest.h>

#include <QWidget>

namespace platform {
namespace {

// Checks the conversion on either side of half a pixel, then that placing a widget and reading it
// back follow the same scale.
TEST(Twips, ConvertToPixelsRoundingHalvesAwayFromZero) {
    struct Case {
        int twips;
        int pixels;
    };
    // At 15 twips to a pixel, 7 still rounds to 0 and 8 is the first to give 1.
    const Case cases[] = {{0, 0},  {15, 1},     {7, 0},  {8, 1},   {22, 1},
                          {23, 2}, {5400, 360}, {-7, 0}, {-8, -1}, {-30, -2}};
    for (const Case& c : cases)
        EXPECT_EQ(twipsToPixels(c.twips), c.pixels) << c.twips << " twips";
}

TEST(Twips, PlaceSetsGeometryInPixelsAndReadsBackInTwips) {
    QWidget parent;
    QWidget child(&parent);
    placeTwips(child, 120, 870, 5400, 795);
    EXPECT_EQ(child.geometry(), QRect(8, 58, 360, 53));
    // Exact because all four values are multiples of 15.
    EXPECT_EQ(twipsGeometry(child), QRect(120, 870, 5400, 795));
}

TEST(Twips, NegativeSizeIsPlacedAsEmpty) {
    QWidget parent;
    QWidget child(&parent);
    placeTwips(child, -150, 0, -300, 150);
    EXPECT_EQ(child.geometry(), QRect(-10, 0, 0, 10));
}

} // namespace
} // namespace platform
