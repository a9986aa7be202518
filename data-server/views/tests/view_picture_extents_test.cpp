// The standard picture's extents and the enhanced picture's frame.
#include <data-server/views/view_picture_extents.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

// Checks two conversions from a pixel size to picture units: a fixed factor of ten for the
// standard picture, and one taken from the screen's measurements for the enhanced frame, which may
// be absent.
TEST(ViewPictureExtents, TheStandardPictureHasTenUnitsPerPixel) {
    const PictureExtents e = StandardPictureExtents(400, 300);
    EXPECT_EQ(e.mappingMode, 8);
    EXPECT_EQ(e.xExtent, 4000);
    EXPECT_EQ(e.yExtent, 3000);
}

TEST(ViewPictureExtents, TheEnhancedFrameMapsPixelsToTheScreensMillimetres) {
    struct Case {
        std::int32_t width, height;
        ScreenMetrics screen;
        std::optional<ClipRect> frame;
    };
    // The screen holds its width and height in pixels, then in millimetres. Frame units are
    // hundredths of a millimetre: 512 * 320 * 100 / 1024 = 16000. A pixel count of zero, or as
    // near it as 1e-11, gives no frame.
    const Case cases[] = {
        {512, 512, {1024, 768, 320, 240}, ClipRect{0, 0, 16000, 16000}},
        // Truncated toward zero: 100 × 300 × 100 / 1280 = 2343.75.
        {100, 10, {1280, 1024, 300, 250}, ClipRect{0, 0, 2343, 244}},
        {512, 512, {0, 768, 320, 240}, std::nullopt},
        {512, 512, {1024, 1e-11, 320, 240}, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<ClipRect> frame = EnhancedPictureFrame(c.width, c.height, c.screen);
        // Must stop the test on a mismatch, because the expected frame is dereferenced below
        // whenever a frame came back.
        ASSERT_EQ(frame.has_value(), c.frame.has_value()) << c.width;
        if (frame) {
            EXPECT_EQ(frame->right, c.frame->right);
            EXPECT_EQ(frame->bottom, c.frame->bottom);
            EXPECT_EQ(frame->left, 0);
            EXPECT_EQ(frame->top, 0);
        }
    }
}

} // namespace
} // namespace ostra
