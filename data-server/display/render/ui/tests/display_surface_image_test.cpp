// The surface seen by Qt: no copy, the right byte order, opaque pixels, and the painter copy,
// straight into an image's memory or through QPainter.
#include <data-server/display/render/ui/display_surface_image.h>

#include <data-server/display/render/display_surface.h>

#include <QPainter>
#include <QRegion>

#include <gtest/gtest.h>

#include <functional>

namespace ostra {
namespace {

// Checks GetImage and Present against pixels written by hand as blue, green, red. The first tests
// pin the wrapped memory, the source point and the results for an empty destination and a missing
// bitmap. The last draws each case twice, through plain QPainter from an opaque copy and through
// Present, and wants equal images. That holds Present's direct write and its QPainter route to the
// same result.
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
        // constBits() does not detach, so equal pointers prove that the image uses the surface's
        // own memory.
        EXPECT_EQ(image.constBits(), surface.GetBits()) << depth;
        EXPECT_EQ(image.pixel(2, 1), qRgb(0x10, 0x20, 0x30)) << depth;
        // The fourth byte in memory is 0 at 32 bits, yet an RGB32 image reports alpha 255.
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 255) << depth;
    }
}

TEST(DisplaySurfaceImage, PresentCopiesFromTheSourcePoint) {
    CDisplaySurface surface;
    ASSERT_TRUE(surface.Create(32, 0, 0, 4, 4, 4, 4));
    SetPixel(surface, 2, 3, 0, 0, 0xFF);
    // A transparent ARGB32 target keeps the alpha it is given, so a fourth byte copied as 0 would
    // fail the comparison below.
    QImage device(2, 2, QImage::Format_ARGB32);
    device.fill(Qt::transparent);
    QPainter painter(&device);
    EXPECT_TRUE(Present(painter, surface, QRect(1, 1, 1, 1), 2, 3));
    // A default QRect is empty, so this succeeds without copying anything.
    EXPECT_TRUE(Present(painter, surface, QRect(), 0, 0));
    painter.end();
    EXPECT_EQ(device.pixel(1, 1), qRgb(0xFF, 0, 0));
    EXPECT_EQ(device.pixel(0, 0), qRgba(0, 0, 0, 0));

    // Never created, so it has no bitmap to present and the result is false.
    CDisplaySurface empty;
    QPainter again(&device);
    EXPECT_FALSE(Present(again, empty, QRect(0, 0, 1, 1), 0, 0));
}

// A surface whose every pixel differs, the fourth byte left 0 as the renderers leave it.
void FillDistinct(CDisplaySurface& s) {
    // On the 23 x 17 surface below, green 5y + 1 tells the line and blue 7x + y then tells the
    // column. Blue peaks at 22 * 7 + 16 = 170, so nothing wraps.
    for (std::int32_t y = 0; y < s.GetHeight(); ++y)
        for (std::int32_t x = 0; x < s.GetWidth(); ++x)
            SetPixel(s, x, y, std::uint8_t(x * 7 + y), std::uint8_t(y * 5 + 1),
                     std::uint8_t(x + y * 3));
}

// What the copy must leave: the device as QPainter draws the surface's pixels made opaque.
QImage DrawnByQPainter(const CDisplaySurface& surface, QImage device,
                       const std::function<void(QPainter&)>& setUp, const QRect& destination,
                       std::int32_t sourceX, std::int32_t sourceY) {
    // A deep copy, so the surface keeps its 0 bytes and Present still has to make them opaque
    // itself.
    QImage opaque = GetImage(surface).copy();
    for (int y = 0; y < opaque.height(); ++y)
        for (int x = 0; x < opaque.width(); ++x)
            opaque.setPixel(x, y, opaque.pixel(x, y) | 0xFF000000u);
    QPainter painter(&device);
    setUp(painter);
    painter.drawImage(destination, opaque,
                      QRect(sourceX, sourceY, destination.width(), destination.height()));
    painter.end();
    return device;
}

TEST(DisplaySurfaceImage, PresentOntoAnImageLeavesWhatQPainterDrawsOfTheOpaquePixels) {
    CDisplaySurface surface;
    ASSERT_TRUE(surface.Create(32, 0, 0, 23, 17, 23, 17));
    FillDistinct(surface);
    struct Case {
        const char* name;
        QImage::Format format;
        std::function<void(QPainter&)> setUp;
        QRect destination;
        QPoint source;
    };
    const auto none = [](QPainter&) {};
    // The fourth case overhangs both: placed at (-3, 20) on the 30 x 26 device, only 15 x 6 pixels
    // at (0, 20) show, read from (8, 4).
    const Case cases[] = {
        {"plain", QImage::Format_RGB32, none, QRect(2, 3, 20, 14), {1, 2}},
        {"premultiplied, moved, clipped to a rectangle",
         QImage::Format_ARGB32_Premultiplied,
         [](QPainter& p) {
             // In device coordinates the destination lands at (4, 1) and the clip at (7, 2),
             // leaving 9 x 16 pixels read from (3, 1).
             p.translate(4, -2);
             p.setClipRect(QRect(3, 4, 9, 30));
         },
         QRect(0, 3, 23, 17),
         {0, 0}},
        {"two clip rectangles",
         QImage::Format_ARGB32,
         [](QPainter& p) {
             // Leaves 5 x 5 pixels at (1, 1) and 13 x 2 at (10, 9), so the source point must be
             // worked out anew for each rectangle.
             p.setClipRegion(QRegion(QRect(0, 0, 6, 6)) + QRegion(QRect(10, 9, 30, 2)));
         },
         QRect(1, 1, 22, 16),
         {1, 1}},
        {"past the device's and the surface's edges",
         QImage::Format_RGB32,
         none,
         QRect(-3, 20, 23, 17),
         {5, 4}},
        {"scaled (QPainter draws it)",
         QImage::Format_RGB32,
         [](QPainter& p) { p.scale(2, 2); },
         QRect(1, 1, 10, 10),
         {0, 0}},
        {"half opaque (QPainter draws it)",
         QImage::Format_ARGB32_Premultiplied,
         [](QPainter& p) { p.setOpacity(0.5); },
         QRect(1, 1, 10, 10),
         {0, 0}},
        {"24-bit device (QPainter draws it)",
         QImage::Format_RGB888,
         none,
         QRect(1, 1, 10, 10),
         {0, 0}},
    };
    for (const Case& c : cases) {
        QImage device(30, 26, c.format);
        // A translucent fill makes wrong alpha and pixels written outside the clip show up in the
        // ARGB32 cases.
        device.fill(QColor(0x40, 0x80, 0xC0, 0x90));
        // Drawing detaches the helper's own copy, so device is unshared again and its memory can
        // be written straight.
        const QImage expected =
            DrawnByQPainter(surface, device, c.setUp, c.destination, c.source.x(), c.source.y());
        QPainter painter(&device);
        c.setUp(painter);
        EXPECT_TRUE(Present(painter, surface, c.destination, c.source.x(), c.source.y())) << c.name;
        painter.end();
        // QImage leaves the fourth byte out when comparing RGB32 images, so it is the ARGB32 cases
        // that check alpha.
        EXPECT_EQ(device, expected) << c.name;
    }
}

} // namespace
} // namespace ostra
