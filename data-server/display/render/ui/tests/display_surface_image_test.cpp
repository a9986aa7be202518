// The surface seen by Qt: no copy, the right byte order, opaque pixels, and the painter copy.
#include <data-server/display/render/ui/display_surface_image.h>

#include <data-server/display/render/display_surface.h>

#include <QPainter>

#include <gtest/gtest.h>

namespace ostra {
namespace {

void SetPixel(CDisplaySurface& s, std::int32_t x, std::int32_t y, std::uint8_t b, std::uint8_t g,
              std::uint8_t r) {
    std::uint8_t* p = s.GetBits() + y * s.GetStride() + x * s.GetBytesPerPixel();
    p[0] = b;
    p[1] = g;
    p[2] = r;
}

TEST(DisplaySurfaceImage, WrapsThePixelsWithoutACopyInBothDepths) {
    for (std::int32_t depth : {32, 24}) {
        CDisplaySurface surface;
        ASSERT_TRUE(surface.Create(depth, 0, 0, 3, 2, 3, 2));
        SetPixel(surface, 2, 1, 0x30, 0x20, 0x10); // the fourth byte stays 0
        const QImage image = GetImage(surface);
        EXPECT_EQ(image.constBits(), surface.GetBits()) << depth;
        EXPECT_EQ(image.pixel(2, 1), qRgb(0x10, 0x20, 0x30)) << depth;
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 255) << depth;
    }
}

TEST(DisplaySurfaceImage, PresentCopiesFromTheSourcePoint) {
    CDisplaySurface surface;
    ASSERT_TRUE(surface.Create(32, 0, 0, 4, 4, 4, 4));
    SetPixel(surface, 2, 3, 0, 0, 0xFF);
    QImage device(2, 2, QImage::Format_ARGB32);
    device.fill(Qt::transparent);
    QPainter painter(&device);
    EXPECT_TRUE(Present(painter, surface, QRect(1, 1, 1, 1), 2, 3));
    EXPECT_TRUE(Present(painter, surface, QRect(), 0, 0));
    painter.end();
    EXPECT_EQ(device.pixel(1, 1), qRgb(0xFF, 0, 0));
    EXPECT_EQ(device.pixel(0, 0), qRgba(0, 0, 0, 0));

    CDisplaySurface empty;
    QPainter again(&device);
    EXPECT_FALSE(Present(again, empty, QRect(0, 0, 1, 1), 0, 0));
}

} // namespace
} // namespace ostra
