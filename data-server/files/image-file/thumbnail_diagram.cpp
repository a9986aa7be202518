// The chart engine's drawing of a diagram preview.
#include <data-server/files/image-file/thumbnail_diagram.h>

#include <data-server/printing/chart/diagram.h>
#include <data-server/printing/chart/diagram_axis_presets.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstring>
#include <memory>

namespace ostra {
namespace {

// Turns a plain description of axes and curves into a small chart picture and hands it back as a
// packed 24-bit bitmap. The drawing function sets up the chart, paints it into an off-screen Qt
// image and passes the finished image to the bitmap conversion. A failure along the way gives null
// instead of a partial picture.
constexpr std::uint32_t kThumbnailBackground = 0xD0D0D0;
// A thumbnail has room for few labels: small fonts, few ticks.
constexpr std::int32_t kThumbnailTicks = 4;
constexpr std::int32_t kThumbnailFontSize = 6;

std::unique_ptr<CDiagramAxis> ThumbnailAxis(std::unique_ptr<CDiagramAxis> axis, double min,
                                            double max) {
    // Ownership passes in and out again, so a caller can build, shrink and hand over an axis in
    // one expression.
    axis->TickCount = kThumbnailTicks;
    axis->LabelFontSize = kThumbnailFontSize;
    axis->TitleFontSize = kThumbnailFontSize;
    axis->SetRange(min, max);
    return axis;
}

// The picture as a bottom-up 24-bit bitmap (blue, green, red).
PackedBitmapPtr ToBitmap(const QImage& image) {
    BitmapInfoHeader header;
    header.width = image.width();
    header.height = image.height();
    header.bitCount = 24;
    PackedBitmapPtr bitmap = PackedBitmap::Create(header, 0);
    if (!bitmap)
        return nullptr;
    std::uint8_t* pixels = bitmap->Data() + kBitmapInfoHeaderSize;
    // Bitmap rows are aligned to four bytes, so the step between rows can exceed the 3 * width
    // bytes of pixels: 5 pixels are 15 bytes in a 16-byte row. Qt pads its rows by its own rules,
    // hence a copy row by row. Qt's top row goes last: with height 3, r = 0 lands in row 2.
    const std::int64_t rowSize = BitmapRowSize(24, image.width());
    const QImage bgr = image.convertToFormat(QImage::Format_BGR888);
    for (int r = 0; r < image.height(); ++r)
        std::memcpy(pixels + (image.height() - 1 - r) * rowSize, bgr.constScanLine(r),
                    static_cast<std::size_t>(3 * image.width()));
    return bitmap;
}

} // namespace

PackedBitmapPtr DrawThumbnailDiagram(const ThumbnailDiagram& d, std::int32_t width,
                                     std::int32_t height) {
    // Text needs the fonts of a Qt application: a process without one has no diagram previews.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return nullptr;
    CDiagram diagram;
    diagram.BackgroundColor = kThumbnailBackground;
    std::unique_ptr<CDiagramAxis> x;
    if (d.secondsAxis)
        x = std::make_unique<CDiagramAxisSeconds>();
    else
        x = std::make_unique<CDiagramAxisInteger>();
    diagram.SetXAxis(ThumbnailAxis(std::move(x), d.xMin, d.xMax));
    diagram.SetYAxis(ThumbnailAxis(std::make_unique<CDiagramAxis>(), 0, d.yMax));
    for (const ThumbnailCurve& c : d.curves) {
        auto xs = std::make_unique<CDiagramData>();
        auto ys = std::make_unique<CDiagramData>();
        // The count comes from y alone, so a non-empty x must hold at least as many values. With x
        // empty and three y values, x becomes 0, 1, 2.
        const auto n = static_cast<std::int32_t>(c.y.size());
        const bool copied =
            (c.x.empty() ? xs->SetImplicitValues(0, 1, n) : xs->CopyDoubles(c.x.data(), n, true)) &&
            ys->CopyDoubles(c.y.data(), n, true);
        if (!copied)
            return nullptr;
        xs->SetValid(1);
        ys->SetLineStyle(c.color, 1, 0);
        ys->SetValid(1);
        diagram.AddXData(xs, true);
        diagram.AddYData(ys, true);
    }
    // A width or height that is not positive gives a null image, which ends in a null result.
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return nullptr;
    // A new QImage has undefined pixels, so it is filled before the chart paints over it.
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read for the bitmap.
        QPainter painter(&image);
        ChartRect rect{0, 0, width, height};
        if (!diagram.Draw(painter, rect, true))
            return nullptr;
    }
    return ToBitmap(image);
}

} // namespace ostra
