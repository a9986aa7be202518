// The image painter's output onto Qt devices: an image (screen branch), a PDF and a recorded
// picture (print branch), with the image scaled and placed by fit flag and zoom exponent and the
// overlays on top.
#include <data-server/display/render/image_painter.h>
#include <data-server/display/render/ui/qt_painter_device.h>
#include <data-server/display/render/ui/tests/image_colours.h>
#include <data-server/display/render/ui/tests/region_mask_painter.h>

#include <data-server/recording/image_container.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

namespace ostra {
namespace {

constexpr QRgb kSurfaceFill = 0xFF102030;
constexpr OverlayColor kOverlayBlue = 0xFF0000; // 0x00BBGGRR

// Two 8-bit channels of 32 x 32, both 255: red and green mix to yellow.
struct TwoChannelImage {
    TwoChannelImage() {
        const std::int32_t types[2] = {SampleType::k8Bit, SampleType::k8Bit};
        EXPECT_TRUE(container->Allocate(2, 1, 1, 32, 32, std::span(types),
                                        AllocationKind::kCommitted, nullptr));
        container->SetVoxelSize(1e-6, 1e-6, 1e-6);
        const std::vector<std::uint8_t> line(32, 255);
        for (std::int64_t c = 0; c < 2; ++c)
            for (std::int64_t y = 0; y < 32; ++y)
                container->WriteLine(c, 0, 0, y, 32, SampleType::k8Bit, line.data());
    }
    ~TwoChannelImage() { container->Release(); }
    TwoChannelImage(const TwoChannelImage&) = delete;
    TwoChannelImage& operator=(const TwoChannelImage&) = delete;
    CImageContainer* container = new CImageContainer;
};

// A painter of the image in red and green, with a blue line across the top rows and a text.
void Prepare(CImagePainter& painter, CImageContainer* container) {
    CDisplayFormat& f = painter.GetFormat();
    f.SetChannelValue(0, 0x0000FF);
    f.SetChannelValue(1, 0x00FF00);
    ASSERT_TRUE(painter.AddOverlayLine(container, 0, 30, 32, 30, 1, kOverlayBlue, nullptr));
    ASSERT_TRUE(painter.AddOverlayText(container, {4, 12}, 8, "A", kOverlayBlue, nullptr));
}

// The bounding box of the pixels that are not background.
QRect Painted(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != kSurfaceFill)
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST(ImagePainterOutput, PlacesTheImageByFitAndZoomWithItsOverlays) {
    struct Case {
        const char* what;
        bool fit;
        std::int32_t exponent;
        ClipRect image;
        QRect painted;
        bool overlaysShown; // they follow the zoom: at 4x both lie below the client
    };
    const Case cases[] = {
        {"natural size", false, 0, {8, 8, 40, 40}, QRect(8, 8, 32, 32), true},
        {"half size", false, -1, {8, 8, 24, 24}, QRect(8, 8, 16, 16), true},
        {"four times, cut by the client", false, 2, {8, 8, 136, 136}, QRect(8, 8, 56, 40), false},
        {"fitted into its rectangle", true, 0, {4, 4, 52, 28}, QRect(4, 4, 48, 24), true},
    };
    TwoChannelImage image;
    for (const Case& c : cases) {
        CImagePainter painter;
        Prepare(painter, image.container);
        painter.GetFormat().SetFitFlag(c.fit ? 1 : 0);
        painter.GetFormat().SetZoomExponent(c.exponent);
        QImage target(64, 48, QImage::Format_RGB32);
        target.fill(kSurfaceFill);
        {
            QPainter qp(&target);
            QtPainterDevice device(qp);
            ASSERT_TRUE(
                painter.Draw(image.container, &device, false, {0, 0, 64, 48}, c.image, false))
                << c.what;
        }
        EXPECT_EQ(Painted(target), c.painted) << c.what;
        const QPoint inside = c.painted.topLeft() + QPoint(1, 1);
        EXPECT_EQ(target.pixel(inside) & 0xFFFFFF, 0xFFFF00u) << c.what << ": red and green";
        EXPECT_EQ(testing::HasColour(target, qRgb(0, 0, 255)), c.overlaysShown) << c.what;
    }
}

TEST(ImagePainterOutput, PrintSurfacesGetTheImageAndOverlaysClippedToIt) {
    TwoChannelImage image;
    CImagePainter painter;
    Prepare(painter, image.container);

    QPicture picture;
    {
        QPainter qp(&picture);
        QtPainterDevice device(qp);
        EXPECT_TRUE(device.IsPrintSurface());
        ASSERT_TRUE(
            painter.Draw(image.container, &device, false, {0, 0, 64, 48}, {8, 8, 40, 40}, false));
    }
    QImage replay(64, 48, QImage::Format_RGB32);
    replay.fill(kSurfaceFill);
    {
        QPainter qp(&replay);
        picture.play(&qp);
    }
    EXPECT_EQ(Painted(replay), QRect(8, 8, 32, 32)) << "overlays stay inside the image";
    EXPECT_TRUE(testing::HasColour(replay, qRgb(0, 0, 255)));
    EXPECT_EQ(replay.pixel(20, 20) & 0xFFFFFF, 0xFFFF00u);

    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        QPainter qp(&writer);
        QtPainterDevice device(qp);
        EXPECT_TRUE(device.IsPrintSurface());
        EXPECT_TRUE(painter.Draw(image.container, &device, false, {0, 0, 640, 480},
                                 {80, 80, 400, 400}, false));
    }
    EXPECT_TRUE(pdf.data().startsWith("%PDF"));
    EXPECT_GT(pdf.data().size(), 1000);
}

TEST(ImagePainterOutput, ShrunkRegionMaskKeepsThinMarks) {
    // A one-pixel mark at an odd position of a 32 x 32 mask, shown at half size: sampling
    // would drop it, the OR-shrunk mask keeps it.
    for (const std::int32_t kind : {0xD0, 0xE0}) {
        TwoChannelImage image;
        CImagePainter painter;
        CRowBuffer* mask = PrepareRegionMaskPainter(painter, kind);
        ASSERT_NE(mask, nullptr);
        mask->m_rows[11][11] = 255;
        mask->m_changed = 1;
        QImage target(32, 32, QImage::Format_RGB32);
        target.fill(kSurfaceFill);
        {
            QPainter qp(&target);
            QtPainterDevice device(qp);
            ASSERT_TRUE(painter.Draw(image.container, &device, false, {0, 0, 32, 32},
                                     {0, 0, 16, 16}, false))
                << kind;
        }
        // One marker pixel, where the shrunk mark falls: source column j goes to column
        // (j + 1) x 16 / 32, so column 11 to 6; rows are taken from the bottom up, so line 11
        // (the 21st from the bottom) goes to row 15 - 20 x 16 / 32 = 5.
        std::vector<QPoint> marks;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if ((target.pixel(x, y) & 0xFFFFFF) != 0xFFFF00u)
                    marks.emplace_back(x, y);
        ASSERT_EQ(marks.size(), 1u) << kind;
        EXPECT_EQ(marks[0], QPoint(6, 5)) << kind;
        EXPECT_EQ(target.pixel(marks[0]) & 0xFFFFFF, 0xFF0000u) << kind << ": the marker colour";
    }
}

TEST(ImagePainterOutput, EveryDrawOfTheKeptPictureIsOpaqueOnAPremultipliedPage) {
    // The picture is copied straight from the painter's surface, or stretched through the
    // client-sized output surface, and the pixels are made opaque once per render: a draw after
    // a new render, into other rows, stretched elsewhere or again must not show the renderers'
    // fourth byte as alpha.
    TwoChannelImage image;
    CImagePainter painter;
    CDisplayFormat& format = painter.GetFormat();
    format.SetChannelValue(0, 0x0000FF);
    format.SetChannelValue(1, 0x00FF00);
    struct Step {
        const char* what;
        std::uint32_t firstColour; // 0x00BBGGRR
        bool fit;
        ClipRect client;
        ClipRect image;
        QRgb shown;
        bool overlay = false; // a line across the middle: the picture goes through the output
    };
    const ClipRect whole{0, 0, 32, 32};
    const Step steps[] = {
        {"first draw, top rows", 0x0000FF, false, {0, 0, 32, 8}, whole, 0xFFFFFF00},
        {"the same picture, lower rows", 0x0000FF, false, {0, 8, 32, 32}, whole, 0xFFFFFF00},
        {"after a colour change", 0xFF0000, false, whole, whole, 0xFF00FFFF},
        {"drawn again unchanged", 0xFF0000, false, whole, whole, 0xFF00FFFF},
        {"stretched into a corner", 0xFF0000, true, whole, {2, 3, 18, 19}, 0xFF00FFFF},
        {"stretched elsewhere", 0xFF0000, true, whole, {12, 10, 28, 26}, 0xFF00FFFF},
        {"stretched after a colour change", 0x0000FF, true, whole, {12, 10, 28, 26}, 0xFFFFFF00},
        {"under an overlay after a colour change", 0xFF0000, false, whole, whole, 0xFF00FFFF, true},
        {"under an overlay, lower rows", 0xFF0000, false, {0, 8, 32, 32}, whole, 0xFF00FFFF, true},
    };
    for (const Step& step : steps) {
        if (format.GetChannelValue(0) != static_cast<std::int32_t>(step.firstColour)) {
            format.SetChannelValue(0, static_cast<std::int32_t>(step.firstColour));
            format.OnFormatChanged(true);
        }
        format.SetFitFlag(step.fit ? 1 : 0);
        if (step.overlay && painter.GetOverlayModel(image.container, false) == nullptr) {
            ASSERT_TRUE(
                painter.AddOverlayLine(image.container, 10, 16, 20, 16, 1, kOverlayBlue, nullptr));
        }
        QImage page(32, 32, QImage::Format_ARGB32_Premultiplied);
        page.fill(Qt::white);
        {
            QPainter qp(&page);
            QtPainterDevice device(qp);
            ASSERT_TRUE(
                painter.Draw(image.container, &device, false, step.client, step.image, false))
                << step.what;
        }
        const ClipRect inside{std::max(step.client.left, step.image.left),
                              std::max(step.client.top, step.image.top),
                              std::min(step.client.right, step.image.right),
                              std::min(step.client.bottom, step.image.bottom)};
        for (const QPoint p :
             {QPoint(inside.left, inside.top), QPoint(inside.right - 1, inside.bottom - 1)})
            EXPECT_EQ(page.pixel(p), step.shown) << step.what;
    }
}

TEST(ImagePainterOutput, InactivePainterFails) {
    TwoChannelImage image;
    CImagePainter painter;
    QPainter idle;
    QtPainterDevice device(idle);
    EXPECT_FALSE(painter.Draw(image.container, &device, false, {0, 0, 8, 8}, {0, 0, 8, 8}, true));
}

} // namespace
} // namespace ostra
