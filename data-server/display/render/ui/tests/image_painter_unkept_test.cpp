// A picture drawn for one draw alone: rendered straight into the memory of the image the
// painter draws on, it shows what the ordinary draw shows, every pixel opaque, and leaves the
// painter's cached picture stale; where the image cannot lend the memory under the whole
// picture the ordinary draw is made.
#include <data-server/display/render/image_painter.h>
#include <data-server/display/render/ui/qt_painter_device.h>

#include <data-server/recording/image_container.h>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <vector>

namespace ostra {
namespace {

constexpr std::uint32_t kUnkeptColumns = 14;
constexpr std::uint32_t kUnkeptLines = 10;
constexpr std::uint32_t kUnkeptPlanes = 6;
constexpr QPoint kUnkeptPlaced(3, 2);

// Two 8-bit channels whose samples differ along every axis, planes twice as deep as a pixel is
// wide: sections through z are stretched.
struct UnkeptStack {
    UnkeptStack() {
        const std::int32_t types[2] = {SampleType::k8Bit, SampleType::k8Bit};
        EXPECT_TRUE(container->Allocate(2, 1, kUnkeptPlanes, kUnkeptLines, kUnkeptColumns,
                                        std::span(types), AllocationKind::kCommitted, nullptr));
        container->SetVoxelSize(1e-6, 1e-6, 2e-6);
        std::vector<std::uint8_t> line(kUnkeptColumns);
        for (std::uint32_t c = 0; c < 2; ++c)
            for (std::uint32_t z = 0; z < kUnkeptPlanes; ++z)
                for (std::uint32_t y = 0; y < kUnkeptLines; ++y) {
                    for (std::uint32_t x = 0; x < kUnkeptColumns; ++x)
                        line[x] = static_cast<std::uint8_t>(x * 17 + y * 11 + z * 37 + c * 90);
                    EXPECT_TRUE(container->WriteLine(c, 0, z, y, kUnkeptColumns, SampleType::k8Bit,
                                                     line.data()));
                }
    }
    ~UnkeptStack() { container->Release(); }
    UnkeptStack(const UnkeptStack&) = delete;
    UnkeptStack& operator=(const UnkeptStack&) = delete;
    CImageContainer* container = new CImageContainer;
};

struct UnkeptCase {
    const char* what;
    std::int32_t formatWord;
    std::uint32_t colours[2]; // 0x00BBGGRR
    std::int32_t zoomExponent = 0;
};

// The image rectangle of the painter's natural picture at kUnkeptPlaced.
ClipRect PlacedUnkeptPicture(CImagePainter& painter, CImageContainer* container) {
    ClipRect natural;
    EXPECT_TRUE(painter.GetNaturalRect(natural, container, false));
    EXPECT_GT(natural.right - natural.left, 1);
    EXPECT_GT(natural.bottom - natural.top, 1);
    return {kUnkeptPlaced.x(), kUnkeptPlaced.y(), kUnkeptPlaced.x() + natural.right - natural.left,
            kUnkeptPlaced.y() + natural.bottom - natural.top};
}

void PrepareUnkept(CImagePainter& painter, const UnkeptCase& c) {
    CDisplayFormat& format = painter.GetFormat();
    format.SetFitFlag(0);
    format.SetZoomExponent(c.zoomExponent);
    format.SetCutCentreColumn(7);
    format.SetCutCentreLine(5);
    format.SetCutCentrePlane(3);
    format.SetCutPlane(25.0, 40.0); // the cut's angles set its plane mode: the word comes after
    format.m_formatWord = c.formatWord;
    format.SetChannelValue(0, c.colours[0]);
    format.SetChannelValue(1, c.colours[1]);
    format.SetPlaneIndex(2);
    format.SetLineIndex(4);
    format.SetColumnIndex(5);
    format.OnFormatChanged(true);
}

QImage ClearUnkeptPage() {
    QImage page(40, 48, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::transparent); // every fourth byte 0: a pixel left so shows
    return page;
}

bool SameUnkeptBytes(const QImage& a, const QImage& b) {
    return a.size() == b.size() && a.format() == b.format() &&
           std::memcmp(a.constBits(), b.constBits(), static_cast<std::size_t>(a.sizeInBytes())) ==
               0;
}

TEST(ImagePainterUnkept, RendersStraightIntoTheImageWhatDrawShowsAndEveryPixelOpaque) {
    // Each path of the renderers: unstretched rows (primaries, a mix, grey), the stretched
    // walks by rows, by columns and by output lines, at one pixel a plane and interpolated,
    // and the oblique cut, whose renderer leaves the fourth byte for the pass after it.
    const UnkeptCase cases[] = {
        {"xy, primaries", 0x0000, {0x0000FF, 0x00FF00}},
        {"xy, a mix of colours", 0x0000, {0x0080FF, 0xFF8000}},
        {"xy in grey", 0x0800, {0x0000FF, 0x00FF00}},
        {"xz stretched, primaries", 0x2001, {0x0000FF, 0x00FF00}},
        {"xz stretched, a mix of colours", 0x2001, {0x0080FF, 0xFF8000}},
        {"xz stretched in grey", 0x2801, {0x0000FF, 0x00FF00}},
        {"yz stretched by rows", 0x1007, {0x0000FF, 0x00FF00}},
        {"zx stretched by columns", 0x1006, {0x0000FF, 0x00FF00}},
        {"zx stretched by columns, a mix", 0x1006, {0x0080FF, 0xFF8000}},
        {"xz at one pixel a plane", 0x0001, {0x0000FF, 0x00FF00}},
        {"the oblique cut", FormatWord::kCutPlane, {0x0000FF, 0x00FF00}},
    };
    UnkeptStack stack;
    for (const UnkeptCase& c : cases) {
        CImagePainter painter;
        PrepareUnkept(painter, c);
        const ClipRect image = PlacedUnkeptPicture(painter, stack.container);
        const ClipRect client{0, 0, 40, 48};

        QImage drawn = ClearUnkeptPage();
        {
            QPainter qp(&drawn);
            QtPainterDevice device(qp);
            ASSERT_TRUE(painter.Draw(stack.container, &device, false, client, image, false))
                << c.what;
        }
        ASSERT_TRUE(painter.IsCurrentSurfaceValid()) << c.what;

        painter.GetFormat().OnFormatChanged(true);
        QImage lent = ClearUnkeptPage();
        {
            QPainter qp(&lent);
            QtPainterDevice device(qp);
            ASSERT_TRUE(painter.DrawUnkept(stack.container, device, false, client, image, false))
                << c.what;
        }
        EXPECT_FALSE(painter.IsCurrentSurfaceValid()) << c.what << ": rendered into the image";
        EXPECT_TRUE(SameUnkeptBytes(lent, drawn)) << c.what;
        for (int y = image.top; y < image.bottom; ++y)
            for (int x = image.left; x < image.right; ++x)
                ASSERT_EQ(qAlpha(lent.pixel(x, y)), 255) << c.what << " at " << x << ", " << y;
    }
}

TEST(ImagePainterUnkept, AKeptPictureOrAnImageThatCannotLendIsDrawnAsUsual) {
    UnkeptStack stack;
    const UnkeptCase c{"xz stretched", 0x2001, {0x0000FF, 0x00FF00}};
    const ClipRect client{0, 0, 40, 48};

    // A valid cached picture is copied, not rendered again.
    CImagePainter painter;
    PrepareUnkept(painter, c);
    const ClipRect image = PlacedUnkeptPicture(painter, stack.container);
    QImage drawn = ClearUnkeptPage();
    {
        QPainter qp(&drawn);
        QtPainterDevice device(qp);
        ASSERT_TRUE(painter.Draw(stack.container, &device, false, client, image, false));
    }
    QImage again = ClearUnkeptPage();
    {
        QPainter qp(&again);
        QtPainterDevice device(qp);
        ASSERT_TRUE(painter.DrawUnkept(stack.container, device, false, client, image, false));
    }
    EXPECT_TRUE(painter.IsCurrentSurfaceValid());
    EXPECT_TRUE(SameUnkeptBytes(again, drawn));

    // A clip across the picture: the render goes into the cache and only the clipped part is
    // copied; nothing outside the clip is written.
    const QRect clip(image.left + 2, image.top + 1, 5, 4);
    painter.GetFormat().OnFormatChanged(true);
    QImage clipped = ClearUnkeptPage();
    {
        QPainter qp(&clipped);
        qp.setClipRect(clip);
        QtPainterDevice device(qp);
        ASSERT_TRUE(painter.DrawUnkept(stack.container, device, false, client, image, false));
    }
    EXPECT_TRUE(painter.IsCurrentSurfaceValid());
    for (int y = 0; y < clipped.height(); ++y)
        for (int x = 0; x < clipped.width(); ++x)
            ASSERT_EQ(clipped.pixel(x, y), clip.contains(x, y) ? drawn.pixel(x, y) : 0u)
                << x << ", " << y;

    // Zoomed, the picture is scaled onto the device, not copied: drawn as usual.
    CImagePainter zoomed;
    PrepareUnkept(zoomed, {"xz stretched, twice its size", 0x2001, {0x0000FF, 0x00FF00}, 1});
    QImage scaled = ClearUnkeptPage();
    QImage scaledUnkept = ClearUnkeptPage();
    for (QImage* page : {&scaled, &scaledUnkept}) {
        zoomed.GetFormat().OnFormatChanged(true);
        QPainter qp(page);
        QtPainterDevice device(qp);
        ASSERT_TRUE(page == &scaled
                        ? zoomed.Draw(stack.container, &device, false, client, image, false)
                        : zoomed.DrawUnkept(stack.container, device, false, client, image, false));
    }
    EXPECT_TRUE(zoomed.IsCurrentSurfaceValid());
    EXPECT_TRUE(SameUnkeptBytes(scaledUnkept, scaled));

    // An image of 24-bit pixels has no such memory.
    painter.GetFormat().OnFormatChanged(true);
    QImage narrow(40, 48, QImage::Format_RGB888);
    narrow.fill(Qt::black);
    {
        QPainter qp(&narrow);
        QtPainterDevice device(qp);
        ASSERT_TRUE(painter.DrawUnkept(stack.container, device, false, client, image, false));
    }
    EXPECT_TRUE(painter.IsCurrentSurfaceValid());
    EXPECT_EQ(narrow.pixel(image.left + 3, image.top + 2),
              drawn.pixel(image.left + 3, image.top + 2));
}

} // namespace
} // namespace ostra
