// Labels through QFont, QFontMetrics and QPainter on a QImage.
#include <data-server/image-operations/renderers/text/qt_text_rasteriser.h>

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>

namespace ostra {

namespace {

// The pixel size is 1.6 f truncated, so f = 8 gives 12 and f = 24 gives 38. The mean glyph width
// is read before any stretch is set, then turned into a percentage: with f = 8 and a mean of 8,
// 100 * 6.4 / 8 gives a stretch of 80.
QFont FontOf(std::int32_t fontSize) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(std::max(1, static_cast<int>(1.6 * fontSize)));
    font.setWeight(QFont::Normal);
    font.setStyleStrategy(QFont::NoAntialias);
    // The mean glyph width 0.8 f, through the stretch.
    const int mean = QFontMetrics(font).averageCharWidth();
    // A mean of 0 would divide by zero, so such a font keeps its natural width.
    if (mean > 0)
        font.setStretch(
            std::clamp(static_cast<int>(std::lround(100.0 * 0.8 * fontSize / mean)), 1, 4000));
    return font;
}

// The length is passed along because a string_view need not end in a null character.
QString TextOf(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Fonts need the application's font database.
bool Usable(std::int32_t fontSize) {
    return QGuiApplication::instance() != nullptr && fontSize > 0 && fontSize < 10000;
}

} // namespace

bool CQtTextRasteriser::Measure(std::string_view text, std::int32_t fontSize, TextExtent& extent) {
    if (!Usable(fontSize))
        return false;
    // Worker threads share one object, so the lock covers all font work of a call.
    const std::lock_guard<std::mutex> hold(m_lock);
    const QFontMetrics metrics(FontOf(fontSize));
    extent = {metrics.horizontalAdvance(TextOf(text)), metrics.height()};
    return true;
}

bool CQtTextRasteriser::Render(std::string_view text, std::int32_t fontSize, TextMask& mask) {
    mask = {};
    if (!Usable(fontSize))
        return false;
    const std::lock_guard<std::mutex> hold(m_lock);
    const QFont font = FontOf(fontSize);
    const QFontMetrics metrics(font);
    const QString s = TextOf(text);
    const TextExtent extent{metrics.horizontalAdvance(s), metrics.height()};
    // An empty text has width 0 and succeeds with an empty mask; only a negative extent fails.
    if (extent.width <= 0 || extent.height <= 0)
        return extent.width >= 0 && extent.height >= 0;
    // As wide as the next multiple of 32 pixels, white, the text in black.
    QImage image((extent.width + 31) / 32 * 32, extent.height, QImage::Format_Grayscale8);
    if (image.isNull())
        return false;
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the pixels are read back.
        QPainter painter(&image);
        if (!painter.isActive())
            return false;
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // drawText takes the baseline, so the ascent puts the top of the line at row 0.
        painter.drawText(0, metrics.ascent(), s);
    }
    mask.extent = extent;
    mask.covered.assign(std::size_t(extent.width) * std::size_t(extent.height), 0);
    for (int y = 0; y < extent.height; ++y) {
        const uchar* line = image.constScanLine(y);
        // Only the extent's columns are copied: a text 33 wide is drawn in an image 64 wide, and
        // the 31 padding columns are dropped.
        for (int x = 0; x < extent.width; ++x)
            mask.covered[std::size_t(y) * std::size_t(extent.width) + std::size_t(x)] =
                line[x] == 0 ? 1 : 0;
    }
    return true;
}

CTextRasteriser& SharedTextRasteriser() {
    // Built on the first call and shared by every caller, so they all wait on the same lock.
    static CQtTextRasteriser text;
    return text;
}

} // namespace ostra
