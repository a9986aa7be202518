// Device contexts: bitmaps of both layouts and row orders receiving a published picture, and
// windows' surfaces receiving it.
#include <platform/gl/device_context.h>

#include <platform/gl/window_surface.h>

#include <gtest/gtest.h>

#include <QImage>

#include <vector>

namespace platform::gl {
namespace {

// A 3 x 2 picture as OpenGL reads it, bottom row first: pixel (x, row) = (b, g, r) = (x, row, 9).
std::vector<std::uint8_t> picture() {
    std::vector<std::uint8_t> p;
    for (int row = 0; row < 2; ++row)
        for (int x = 0; x < 3; ++x)
            p.insert(p.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(row), 9, 0});
    return p;
}

TEST(DeviceContexts, ABottomUp24BitBitmapGetsThePictureInItsOwnRowOrderAndPadding) {
    // Rows of 3 pixels x 3 bytes, padded to 12 bytes; a padding byte must stay.
    std::vector<std::uint8_t> bits(24, 0xEE);
    auto dc = DeviceContext::forBitmap({bits.data(), 3, 2, 12, true, BitmapBits::Layout::kBgr24});
    ASSERT_TRUE(dc);
    EXPECT_TRUE(dc->isBitmap());
    EXPECT_EQ(dc->size(), QSize(3, 2));
    const auto p = picture();
    dc->publish(p.data(), 3, 2);
    const std::vector<std::uint8_t> expected = {0, 0, 9, 1, 0, 9, 2, 0, 9, 0xEE, 0xEE, 0xEE,
                                                0, 1, 9, 1, 1, 9, 2, 1, 9, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(bits, expected);
}

TEST(DeviceContexts, ATopDownImageGetsThePictureTheRightWayUp) {
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::black);
    auto dc = DeviceContext::forImage(image);
    ASSERT_TRUE(dc);
    const auto p = picture();
    dc->publish(p.data(), 3, 2);
    EXPECT_EQ(image.pixel(2, 0), qRgb(9, 1, 2)); // the top row is the picture's upper row
    EXPECT_EQ(image.pixel(0, 1), qRgb(9, 0, 0));
    QImage other(3, 2, QImage::Format_Indexed8);
    EXPECT_FALSE(DeviceContext::forImage(other));
    EXPECT_FALSE(DeviceContext::forBitmap({nullptr, 3, 2, 12, true}));
    std::vector<std::uint8_t> narrow(8);
    EXPECT_FALSE(DeviceContext::forBitmap({narrow.data(), 3, 2, 4, true}));
}

TEST(DeviceContexts, AWindowsContextsShareItsFormatAndItsShownPicture) {
    auto surface = std::make_shared<WindowSurface>();
    surface->setClientSize(QSize(0, 5));
    auto first = DeviceContext::forWindow(surface);
    auto second = DeviceContext::forWindow(surface);
    EXPECT_EQ(first->size(), QSize(1, 5)); // at least 1 x 1
    EXPECT_TRUE(first->setPixelFormat(2));
    EXPECT_EQ(second->pixelFormat(), 2);
    EXPECT_FALSE(second->setPixelFormat(1)); // a window's format is set once
    EXPECT_TRUE(second->setPixelFormat(2));
    const auto p = picture();
    second->publish(p.data(), 3, 2);
    EXPECT_EQ(surface->presentCount(), 1u);
    EXPECT_EQ(surface->picture().pixel(1, 1), qRgb(9, 0, 1));
}

} // namespace
} // namespace platform::gl
