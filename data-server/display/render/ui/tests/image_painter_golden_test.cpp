// The image painter's pictures compared pixel for pixel with stored images: a two-channel
// recording with a line and a text overlay drawn into an image (fitted and at zoom exponents
// -1, 0 and 2), into a recorded picture and into a PDF (its drawing operations), the copy of a clip
// region of new lines, and the OR-shrunk region mask.
//
// Glyphs depend on the fonts installed, so text stays out of the stored images: each picture
// is drawn once without and once with the text overlay; the stored image is the one without,
// and the text must change pixels only near its anchor and nowhere else.
//
// Setting KYR_WRITE_GOLDENS=1 writes the stored images anew (look at each before keeping it).
#include <data-server/display/render/image_painter.h>
#include <data-server/display/render/ui/qt_painter_device.h>
#include <data-server/display/render/ui/tests/region_mask_painter.h>

#include <data-server/recording/image_container.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace ostra {
namespace {

constexpr QRgb kBackground = 0xFF102030;
constexpr OverlayColor kBlue = 0xFF0000;  // 0x00BBGGRR
constexpr OverlayColor kWhite = 0xFFFFFF; // the text

// Two 8-bit channels of 32 x 32: red rises along the columns, green down the lines, so any
// misplaced or mis-scaled column or line shows.
struct GradientImage {
    GradientImage() {
        const std::int32_t types[2] = {SampleType::k8Bit, SampleType::k8Bit};
        EXPECT_TRUE(container->Allocate(2, 1, 1, 32, 32, std::span(types),
                                        AllocationKind::kCommitted, nullptr));
        container->SetVoxelSize(1e-6, 1e-6, 1e-6);
        std::vector<std::uint8_t> columns(32);
        for (std::size_t x = 0; x < columns.size(); ++x)
            columns[x] = static_cast<std::uint8_t>(x * 8);
        for (std::int64_t y = 0; y < 32; ++y) {
            const std::vector<std::uint8_t> line(32, static_cast<std::uint8_t>(y * 8));
            container->WriteLine(0, 0, 0, y, 32, SampleType::k8Bit, columns.data());
            container->WriteLine(1, 0, 0, y, 32, SampleType::k8Bit, line.data());
        }
    }
    ~GradientImage() { container->Release(); }
    GradientImage(const GradientImage&) = delete;
    GradientImage& operator=(const GradientImage&) = delete;
    CImageContainer* container = new CImageContainer;
};

std::string GoldenPath(const std::string& name) {
    return std::string(KYR_TEST_SOURCE_DIR) + "/data-server/display/render/ui/tests/goldens/" +
           name + ".png";
}

bool WritingGoldens() {
    const char* value = std::getenv("KYR_WRITE_GOLDENS");
    return value != nullptr && std::string(value) == "1";
}

// The first pixel where `image` differs from the stored image, or an empty string.
std::string CompareWithGolden(const QImage& image, const std::string& name) {
    const std::string path = GoldenPath(name);
    if (WritingGoldens()) {
        if (!image.save(QString::fromStdString(path), "PNG"))
            return "cannot write " + path;
        return {};
    }
    QImage golden(QString::fromStdString(path));
    if (golden.isNull())
        return "missing " + path;
    golden = golden.convertToFormat(QImage::Format_RGB32);
    if (golden.size() != image.size())
        return name + ": size differs";
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != (golden.pixel(x, y) & 0xFFFFFF))
                return name + ": first difference at (" + std::to_string(x) + ", " +
                       std::to_string(y) + ")";
    return {};
}

QRect Differences(const QImage& a, const QImage& b) {
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF))
                box |= QRect(x, y, 1, 1);
    return box;
}

// A painter of the image in red and green with a blue line near its bottom and, when asked, a
// white text near its top left corner.
void Prepare(CImagePainter& painter, CImageContainer* container, bool withText) {
    CDisplayFormat& f = painter.GetFormat();
    f.SetChannelValue(0, 0x0000FF);
    f.SetChannelValue(1, 0x00FF00);
    ASSERT_TRUE(painter.AddOverlayLine(container, 2, 26, 30, 22, 1, kBlue, nullptr));
    if (withText) {
        ASSERT_TRUE(painter.AddOverlayText(container, {4, 4}, 8, "A", kWhite, nullptr));
    }
}

using DrawInto = std::function<QImage(CImagePainter&, CImageContainer*)>;

QImage DrawIntoImage(CImagePainter& painter, CImageContainer* container, const ClipRect& image) {
    QImage target(64, 48, QImage::Format_RGB32);
    target.fill(kBackground);
    QPainter qp(&target);
    QtPainterDevice device(qp);
    EXPECT_TRUE(painter.Draw(container, &device, false, {0, 0, 64, 48}, image, false));
    return target;
}

QImage DrawIntoPicture(CImagePainter& painter, CImageContainer* container) {
    QPicture picture;
    {
        QPainter qp(&picture);
        QtPainterDevice device(qp);
        EXPECT_TRUE(painter.Draw(container, &device, false, {0, 0, 64, 48}, {8, 8, 40, 40}, false));
    }
    QImage replay(64, 48, QImage::Format_RGB32);
    replay.fill(kBackground);
    QPainter qp(&replay);
    picture.play(&qp);
    return replay;
}

// The whole picture drawn without text must match the stored image; the text may change
// only pixels inside `textArea`, and must change some.
void ExpectGoldenWithText(const std::string& name, CImageContainer* container,
                          const std::function<void(CImagePainter&)>& format, const DrawInto& draw,
                          const QRect& textArea) {
    CImagePainter plain;
    Prepare(plain, container, false);
    format(plain);
    const QImage withoutText = draw(plain, container);
    EXPECT_EQ(CompareWithGolden(withoutText, name), "");

    CImagePainter texted;
    Prepare(texted, container, true);
    format(texted);
    const QImage withText = draw(texted, container);
    const QRect changed = Differences(withoutText, withText);
    EXPECT_FALSE(changed.isEmpty()) << name << ": the text is drawn";
    EXPECT_TRUE(textArea.contains(changed))
        << name << ": the text stays near its anchor, not in (" << changed.x() << ", "
        << changed.y() << ") " << changed.width() << " x " << changed.height();
}

TEST(ImagePainterGolden, ImageAtFitAndZoomExponents) {
    struct Case {
        const char* golden;
        bool fit;
        std::int32_t exponent;
        ClipRect image;
        QRect textArea; // the image's top left part: the text keeps its height in fit mode
    };
    const Case cases[] = {
        {"painter_image_fit", true, 0, {4, 4, 52, 28}, QRect(4, 4, 24, 20)},
        {"painter_image_zoom_minus1", false, -1, {8, 8, 24, 24}, QRect(8, 8, 8, 8)},
        {"painter_image_zoom_0", false, 0, {8, 8, 40, 40}, QRect(8, 8, 16, 16)},
        {"painter_image_zoom_2", false, 2, {8, 8, 136, 136}, QRect(8, 8, 56, 40)},
    };
    GradientImage image;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        ExpectGoldenWithText(
            c.golden, image.container,
            [&](CImagePainter& p) {
                p.GetFormat().SetFitFlag(c.fit ? 1 : 0);
                p.GetFormat().SetZoomExponent(c.exponent);
            },
            [&](CImagePainter& p, CImageContainer* container) {
                return DrawIntoImage(p, container, c.image);
            },
            c.textArea);
    }
}

TEST(ImagePainterGolden, RecordedPictureReplaysAsTheStoredImage) {
    GradientImage image;
    ExpectGoldenWithText(
        "painter_picture", image.container, [](CImagePainter&) {}, DrawIntoPicture,
        QRect(8, 8, 16, 16));
}

// The page's drawing operations of a PDF, inflated; empty when they cannot be found.
std::string PageOperations(const QByteArray& pdf) {
    const QRegularExpression contents(R"(/Contents (\d+) 0 R)");
    const QRegularExpressionMatch match = contents.match(QString::fromLatin1(pdf));
    if (!match.hasMatch())
        return {};
    const qsizetype object = pdf.indexOf("\n" + match.captured(1).toLatin1() + " 0 obj");
    const qsizetype start = pdf.indexOf("stream\n", object);
    const qsizetype end = pdf.indexOf("endstream", start);
    if (object < 0 || start < 0 || end < 0)
        return {};
    // qUncompress wants the inflated size first; an upper bound will do.
    QByteArray deflated = pdf.mid(start + 7, end - start - 7);
    deflated.prepend(QByteArray::fromHex("00100000"));
    return qUncompress(deflated).toStdString();
}

// A PDF stores the picture JPEG-coded, so its pixels are not exact: it is compared by its
// drawing operations instead: background, the image placed at its rectangle, the clip to the
// image and the overlay line inside it.
TEST(ImagePainterGolden, PdfDrawsTheStoredOperations) {
    GradientImage image;
    CImagePainter painter;
    Prepare(painter, image.container, false);
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QSizeF(64, 48), QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter qp(&writer);
        qp.fillRect(0, 0, 64, 48, QColor::fromRgb(kBackground));
        QtPainterDevice device(qp);
        ASSERT_TRUE(
            painter.Draw(image.container, &device, false, {0, 0, 64, 48}, {8, 8, 40, 40}, false));
    }
    const std::string operations = PageOperations(pdf.data());
    ASSERT_FALSE(operations.empty());
    const std::string path = std::string(KYR_TEST_SOURCE_DIR) +
                             "/data-server/display/render/ui/tests/goldens/painter_pdf_page.txt";
    if (WritingGoldens()) {
        QFile out(QString::fromStdString(path));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(operations.data(), static_cast<qint64>(operations.size()));
        return;
    }
    QFile golden(QString::fromStdString(path));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << path;
    EXPECT_EQ(operations, golden.readAll().toStdString());
}

TEST(ImagePainterGolden, ClipRegionCopiesOnlyTheNewLines) {
    GradientImage image;
    CImagePainter painter;
    Prepare(painter, image.container, false);
    DrawIntoImage(painter, image.container, {8, 8, 40, 40});
    // Lines 12 to 19 are scanned anew, all white; only their rows reach the new target.
    const std::vector<std::uint8_t> white(32, 255);
    for (std::int64_t y = 12; y < 20; ++y)
        for (std::int64_t c = 0; c < 2; ++c)
            image.container->WriteLine(c, 0, 0, y, 32, SampleType::k8Bit, white.data());
    painter.GetFormat().SetClipRegion(0, 32, 12, 20, 0, 1, 0, 1);
    EXPECT_EQ(CompareWithGolden(DrawIntoImage(painter, image.container, {8, 8, 40, 40}),
                                "painter_clip_region"),
              "");
}

TEST(ImagePainterGolden, ShrunkRegionMask) {
    for (const std::int32_t kind : {0xD0, 0xE0}) {
        SCOPED_TRACE(kind);
        GradientImage image;
        CImagePainter painter;
        CRowBuffer* mask = PrepareRegionMaskPainter(painter, kind);
        ASSERT_NE(mask, nullptr);
        // A one-pixel mark, a one-pixel-wide column and a diagonal: all thinner than a
        // shrunk pixel.
        mask->m_rows[11][11] = 255;
        for (int y = 2; y < 30; ++y)
            mask->m_rows[y][25] = 255;
        for (int i = 0; i < 10; ++i)
            mask->m_rows[18 + i][2 + i] = 255;
        mask->m_changed = 1;
        QImage target(24, 24, QImage::Format_RGB32);
        target.fill(kBackground);
        {
            QPainter qp(&target);
            QtPainterDevice device(qp);
            ASSERT_TRUE(painter.Draw(image.container, &device, false, {0, 0, 24, 24},
                                     {4, 4, 20, 20}, false));
        }
        EXPECT_EQ(CompareWithGolden(target, "painter_region_mask_shrunk"), "");
    }
}

} // namespace
} // namespace ostra
