// Where a view puts its image: fitted with its proportions, centred when small, shifted by the
// scroll offset and pulled back to cover the area when large, with the bars decided first.
#include <data-server/views/image_placement.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

struct Rect {
    std::int32_t left, top, right, bottom;
};

ImagePlacementInput Input(std::int32_t w, std::int32_t h, ClipRect area, bool fit,
                          std::int64_t offsetX = 0, std::int64_t offsetY = 0) {
    ImagePlacementInput in;
    in.width = w;
    in.height = h;
    in.area = area;
    in.fit = fit;
    in.bars = {16, 16};
    in.offsetX = offsetX;
    in.offsetY = offsetY;
    return in;
}

void ExpectRect(const ClipRect& r, Rect expected, const char* what) {
    EXPECT_EQ(r.left, expected.left) << what;
    EXPECT_EQ(r.top, expected.top) << what;
    EXPECT_EQ(r.right, expected.right) << what;
    EXPECT_EQ(r.bottom, expected.bottom) << what;
}

TEST(ImagePlacement, FittedImagesKeepTheirProportionsCentredInTheArea) {
    ExpectRect(PlaceImageRect(Input(512, 256, {0, 0, 400, 400}, true)), {0, 100, 400, 300},
               "wide into square");
    ExpectRect(PlaceImageRect(Input(100, 400, {10, 0, 410, 200}, true)), {185, 0, 235, 200},
               "tall into wide");
    EXPECT_TRUE(RectIsEmpty(PlaceImageRect(Input(0, 256, {0, 0, 400, 400}, true))));
    EXPECT_TRUE(RectIsEmpty(PlaceImageRect(Input(256, 0, {0, 0, 400, 400}, true))));
}

TEST(ImagePlacement, ANarrowImageIsCentredAndAWideOneFollowsTheScrollOffset) {
    // 100 x 50 in 400 x 300: centred by (right - width) >> 1, no bars.
    ExpectRect(PlaceImageRect(Input(100, 50, {0, 0, 400, 300}, false)), {150, 125, 250, 175},
               "small");
    // 1000 wide: the horizontal bar takes 16 of the height; shifted by the offset.
    ExpectRect(PlaceImageRect(Input(1000, 50, {0, 0, 400, 300}, false, 200)), {-200, 117, 800, 167},
               "scrolled");
    // An offset beyond the end is pulled back so that the image covers the area.
    ExpectRect(PlaceImageRect(Input(1000, 50, {0, 0, 400, 300}, false, 900)), {-600, 117, 400, 167},
               "pulled back");
    ExpectRect(PlaceImageRect(Input(1000, 50, {0, 0, 400, 300}, false, -30)), {0, 117, 1000, 167},
               "never right of the area's left edge");
}

TEST(ImagePlacement, TheVerticalBarCanMakeTheImageScrollHorizontallyToo) {
    // 390 wide fits 400 until the vertical bar (for 1000 lines) takes 16 of the width.
    const ClipRect r = PlaceImageRect(Input(390, 1000, {0, 0, 400, 300}, false, 5, 0));
    EXPECT_EQ(r.left, -5) << "wider than the 384 left beside the bar: it scrolls";
}

TEST(ImagePlacement, ExtentsBeyondSixtyFourMillionPixelsAreMultipliedIn64Bits) {
    // 67,108,864 x 100 fitted into 400 x 400: w x H overflows 32 bits.
    const ClipRect r = PlaceImageRect(Input(67'108'864, 100, {0, 0, 400, 400}, true));
    EXPECT_EQ(RectWidth(r), 400);
    EXPECT_EQ(RectHeight(r), 0) << "100 x 400 / 67,108,864 truncates to 0";
    const ClipRect tall = PlaceImageRect(Input(100, 67'108'864, {0, 0, 400, 400}, true));
    EXPECT_EQ(RectHeight(tall), 400);
    EXPECT_EQ(tall.top, 0);
}

} // namespace
} // namespace ostra
