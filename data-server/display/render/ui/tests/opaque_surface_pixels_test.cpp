// Pixels the painter hands to Qt are opaque on every kind of target, whether copied from its
// surface or composed straight into an image's memory.
#include <data-server/display/render/display_surface.h>
#include <data-server/display/render/ui/display_surface_image.h>
#include <data-server/display/render/ui/qt_painter_device.h>

#include <QPainter>

#include <gtest/gtest.h>

namespace ostra {
namespace {

constexpr QRgb kRed = 0xFFFF0000;

// A red pixel as the renderers write it: blue, green, red and a fourth byte of 0.
void WriteRed(std::uint8_t* pixel) {
    pixel[0] = 0;
    pixel[1] = 0;
    pixel[2] = 0xFF;
    pixel[3] = 0;
}

TEST(OpaqueSurfacePixels, PresentedPixelsAreOpaqueOnEveryTargetFormat) {
    for (QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied}) {
        CDisplaySurface surface;
        ASSERT_TRUE(surface.Create(32, 0, 0, 2, 2, 2, 2));
        for (std::int32_t y = 0; y < 2; ++y)
            for (std::int32_t x = 0; x < 2; ++x)
                WriteRed(surface.GetBits() + y * surface.GetStride() + x * 4);
        QImage page(3, 3, format);
        page.fill(Qt::white);
        QPainter painter(&page);
        ASSERT_TRUE(Present(painter, surface, QRect(1, 1, 2, 2), 0, 0));
        painter.end();
        EXPECT_EQ(page.pixel(1, 1), kRed) << format;
        EXPECT_EQ(page.pixel(2, 2), kRed) << format;
        EXPECT_EQ(page.pixel(0, 0), 0xFFFFFFFF) << format;
    }
}

TEST(OpaqueSurfacePixels, AnImageComposedInPlaceDrawsOpaqueOntoAPremultipliedPage) {
    QImage image(2, 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        QtPainterDevice device(painter);
        PixelBuffer pixels;
        ASSERT_TRUE(device.GetPixels(pixels));
        WriteRed(pixels.bits);
    }
    QImage page(2, 1, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.drawImage(0, 0, image);
    painter.end();
    EXPECT_EQ(page.pixel(0, 0), kRed);
    EXPECT_EQ(page.pixel(1, 0), 0xFFFFFFFF);
}

} // namespace
} // namespace ostra
