// The image-to-window mapping: building it from a zoom, the edges of the target rectangles and
// the refusals that keep the previous mapping.
#include <data-server/overlay/overlay_transform.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

// Sets up mappings with a window rectangle, an image rectangle and a zoom per axis, and checks
// points and rectangles in both directions. The zoom decides how much of the image is shown, and
// the scale then follows from the window size over the part shown, separately for x and y. A
// return value of false means either a mapping that was refused, which leaves the previous one in
// force, or a result outside the target rectangle.
TEST(OverlayTransform, MapsImageToWindowAndBackAtTheZoom) {
    COverlayTransform t;
    // Image (10, 20)-(110, 120) at zoom 2 shows 50 × 50 image pixels in a 200 × 100 window.
    ASSERT_TRUE(t.Set({0, 0, 200, 100}, {10, 20, 110, 120}, 2, 2));
    // The horizontal scale, 200 / 50 = 4; vertically it is 100 / 50 = 2. So (12.5, 21) maps to
    // ((12.5 - 10) × 4, (21 - 20) × 2) = (10, 2).
    EXPECT_DOUBLE_EQ(t.GetZoom(), 4.0);
    EXPECT_EQ(t.ImageRect(), (OverlayRect{10, 20, 60, 70}));
    double wx = 0, wy = 0;
    EXPECT_TRUE(t.ImageToWindow(12.5, 21.0, wx, wy));
    EXPECT_DOUBLE_EQ(wx, 10.0);
    EXPECT_DOUBLE_EQ(wy, 2.0);
    double x = 0, y = 0;
    EXPECT_TRUE(t.WindowToImage(10.0, 2.0, x, y));
    EXPECT_DOUBLE_EQ(x, 12.5);
    EXPECT_DOUBLE_EQ(y, 21.0);
    std::int32_t ix = 0, iy = 0;
    EXPECT_TRUE(t.WindowToImage(11, 3, ix, iy));
    EXPECT_EQ(ix, 12); // 12.75 truncated
    EXPECT_EQ(iy, 21);
}

TEST(OverlayTransform, ZoomZeroCountsAsOne) {
    COverlayTransform zero, one;
    ASSERT_TRUE(zero.Set({0, 0, 100, 100}, {0, 0, 50, 50}, 0, 0));
    ASSERT_TRUE(one.Set({0, 0, 100, 100}, {0, 0, 50, 50}, 1, 1));
    EXPECT_DOUBLE_EQ(zero.GetZoom(), one.GetZoom());
    EXPECT_EQ(zero.ImageRect(), one.ImageRect());
}

TEST(OverlayTransform, ZeroWideWindowOrSourceFailsAndKeepsTheMapping) {
    const struct {
        OverlayRect window, image;
    } cases[] = {
        {{5, 0, 5, 100}, {0, 0, 50, 50}},  // window 0 wide
        {{0, 7, 100, 7}, {0, 0, 50, 50}},  // window 0 high
        {{0, 0, 100, 100}, {3, 0, 3, 50}}, // source 0 wide
        {{0, 0, 100, 100}, {0, 9, 50, 9}}, // source 0 high
    };
    // A good mapping is set first. After the refusal 10 still maps to 10 × 100 / 50 = 20, and the
    // window rectangle is unchanged.
    for (const auto& c : cases) {
        COverlayTransform t;
        ASSERT_TRUE(t.Set({0, 0, 100, 100}, {0, 0, 50, 50}, 1, 1));
        EXPECT_FALSE(t.Set(c.window, c.image, 1, 1));
        double wx = 0, wy = 0;
        t.ImageToWindow(10.0, 10.0, wx, wy);
        EXPECT_DOUBLE_EQ(wx, 20.0);
        EXPECT_EQ(t.WindowRect(), (OverlayRect{0, 0, 100, 100}));
    }
}

TEST(OverlayTransform, RightAndBottomEdgesLieOutside) {
    COverlayTransform t;
    ASSERT_TRUE(t.Set({0, 0, 100, 100}, {0, 0, 100, 100}, 1, 1));
    double x = 0, y = 0;
    EXPECT_FALSE(t.WindowToImage(100.0, 50.0, x, y));
    // The coordinate is stored even though the call returns false, so a caller can still use a
    // point beyond the edge.
    EXPECT_DOUBLE_EQ(x, 100.0);
    EXPECT_FALSE(t.WindowToImage(50.0, 100.0, x, y));
    EXPECT_TRUE(t.WindowToImage(99.0, 99.0, x, y));
    double wx = 0, wy = 0;
    EXPECT_FALSE(t.ImageToWindow(100.0, 0.0, wx, wy));
    EXPECT_TRUE(t.ImageToWindow(99.9, 0.0, wx, wy));
}

TEST(OverlayTransform, RectanglesAreOrderedAndTheImageSideClipped) {
    COverlayTransform t;
    ASSERT_TRUE(t.Set({0, 0, 100, 100}, {0, 0, 50, 50}, 1, 1)); // 2 window pixels per pixel
    OverlayRect out;
    // The corners are sorted to (10, 5)-(40, 30) first and then doubled.
    EXPECT_TRUE(t.ImageRectToWindow(out, 40, 30, 10, 5));
    EXPECT_EQ(out, (OverlayRect{20, 10, 80, 60}));
    // The image ends at 50, so a rectangle from 60 on has nothing left after clipping.
    EXPECT_FALSE(t.ImageRectToWindow(out, 60, 60, 70, 70));
    // Sorted and halved, this is (20, 0)-(60, 10); the right side is then cut to the image edge at
    // 50.
    EXPECT_TRUE(t.WindowRectToImage(out, 120, 20, 40, 0));
    EXPECT_EQ(out, (OverlayRect{20, 0, 50, 10}));
    EXPECT_FALSE(t.WindowRectToImage(out, 200, 200, 300, 300));
}

} // namespace
} // namespace ostra
