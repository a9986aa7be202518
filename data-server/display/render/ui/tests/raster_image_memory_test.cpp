// The memory under a rectangle of a raster painter's image, lent only where writing every pixel
// of it is what drawing opaque pixels there would do.
#include <data-server/display/render/ui/raster_image_memory.h>

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <gtest/gtest.h>

#include <functional>

namespace ostra {
namespace {

// Runs a table of painter set-ups through LendRasterPixels and checks whether the memory under a
// rectangle is lent, and at which address. Destinations are given in the painter's own
// coordinates, while the expected corner is in image pixels, so a row with a translation also
// checks the mapping. A second test covers an image whose pixels are shared with a copy when
// painting begins.
TEST(RasterImageMemory, LendsARectangleOnlyWhereEveryPixelOfItMayBeWritten) {
    struct LendCase {
        const char* name;
        QImage::Format format;
        std::function<void(QPainter&)> setUp;
        QRect destination;
        QPoint lentAt; // in the image; (-1, -1): not lent
    };
    const auto none = [](QPainter&) {};
    // Works as a marker because a lent rectangle lies inside the image, where no coordinate is
    // negative.
    const QPoint refused(-1, -1);
    const LendCase cases[] = {
        {"plain", QImage::Format_RGB32, none, QRect(2, 3, 10, 8), {2, 3}},
        {"moved, inside the clip",
         QImage::Format_ARGB32_Premultiplied,
         [](QPainter& p) {
             // The translation comes first because setClipRect takes logical coordinates: the clip
             // covers image columns 4 to 15 and rows 5 to 14, and the destination, columns 5 to 14
             // and rows 6 to 13, fits inside.
             p.translate(4, 5);
             p.setClipRect(QRect(0, 0, 12, 10));
         },
         QRect(1, 1, 10, 8),
         {5, 6}},
        {"inside one of two clip rectangles",
         QImage::Format_ARGB32,
         [](QPainter& p) {
             p.setClipRegion(QRegion(QRect(0, 0, 4, 4)) + QRegion(QRect(10, 10, 12, 12)));
         },
         QRect(11, 11, 8, 8),
         {11, 11}},
        {"across a clip's edge", QImage::Format_RGB32,
         [](QPainter& p) { p.setClipRect(QRect(0, 0, 8, 30)); }, QRect(2, 3, 10, 8), refused},
        {"across the gap of two clip rectangles", QImage::Format_RGB32,
         [](QPainter& p) {
             // Column 6 belongs to neither rectangle, though the region's bounding box covers it,
             // so testing against the box alone would wrongly lend columns 1 to 10.
             p.setClipRegion(QRegion(QRect(0, 0, 6, 20)) + QRegion(QRect(7, 0, 20, 20)));
         },
         QRect(1, 1, 10, 8), refused},
        {"past the image's edge", QImage::Format_RGB32, none, QRect(25, 3, 10, 8), refused},
        {"half a pixel moved", QImage::Format_RGB32, [](QPainter& p) { p.translate(0.5, 0); },
         QRect(2, 3, 10, 8), refused},
        {"scaled", QImage::Format_RGB32, [](QPainter& p) { p.scale(2, 2); }, QRect(2, 3, 4, 4),
         refused},
        {"half opaque", QImage::Format_RGB32, [](QPainter& p) { p.setOpacity(0.5); },
         QRect(2, 3, 10, 8), refused},
        {"another composition", QImage::Format_RGB32,
         [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Multiply); },
         QRect(2, 3, 10, 8), refused},
        {"24-bit pixels", QImage::Format_RGB888, none, QRect(2, 3, 10, 8), refused},
        {"empty", QImage::Format_RGB32, none, QRect(2, 3, 0, 8), refused},
    };
    for (const LendCase& c : cases) {
        QImage image(30, 26, c.format);
        image.fill(Qt::black);
        QPainter painter(&image);
        c.setUp(painter);
        RasterPixels lent;
        const bool lends = LendRasterPixels(painter, c.destination, lent);
        painter.end();
        ASSERT_EQ(lends, c.lentAt != refused) << c.name;
        if (!lends)
            continue;
        EXPECT_EQ(lent.stride, image.bytesPerLine()) << c.name;
        // Every lent row has 4-byte pixels, so with 120-byte lines the corner (5, 6) is 6 x 120 +
        // 5 x 4 = 740 bytes in.
        EXPECT_EQ(lent.bits, image.bits() + c.lentAt.y() * image.bytesPerLine() + c.lentAt.x() * 4)
            << c.name;
    }
}

TEST(RasterImageMemory, AnImageSharedWithACopyIsNotLent) {
    QImage image(30, 26, QImage::Format_RGB32);
    image.fill(Qt::black);
    const QImage copy = image; // writing the memory would change the copy too
    QPainter painter(&image);
    RasterPixels lent;
    // QPainter detaches the image as it begins: the memory lent is the painter's own.
    ASSERT_TRUE(LendRasterPixels(painter, QRect(0, 0, 4, 4), lent));
    // constBits does not detach, so this is the buffer the copy still holds.
    EXPECT_NE(lent.bits, copy.constBits());
}

} // namespace
} // namespace ostra
