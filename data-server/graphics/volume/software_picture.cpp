// The software engines' picture shown, painted and written into a result plane.
#include <data-server/graphics/volume/software_picture.h>

#include <data-server/recording/image_container.h>
#include <data-server/recording/plane_line_access.h>

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace ostra {

// Flips a bottom-up pixel buffer into a QImage, paints such an image centred, or copies the buffer
// into three 8-bit channels. The two routes share no state: PaintCentred accepts the null image
// that TopDownPicture gives for bad sizes, while WritePictureToResult reads the buffer itself and
// flips the rows on its own. Pixels hold red in bits 16 to 23 but the background word holds it in
// bits 0 to 7, so the two are unpacked differently.
QImage TopDownPicture(const std::uint32_t* bottomUp, int width, int height) {
    if (bottomUp == nullptr || width <= 0 || height <= 0)
        return QImage();
    QImage shown(width, height, QImage::Format_RGB32);
    if (shown.isNull())
        return shown;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* from = bottomUp + std::size_t(height - 1 - y) * std::size_t(width);
        auto* to = reinterpret_cast<std::uint32_t*>(shown.scanLine(y));
        for (int x = 0; x < width; ++x)
            to[x] = from[x] | 0xFF000000u;
    }
    return shown;
}

// Red is the low byte: 0x00102030 gives red 0x30, green 0x20 and blue 0x10.
QColor ColourOfWord(ColourWord c) {
    return QColor(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF));
}

bool PaintCentred(QPainter& painter, const QRect& rect, const QImage& picture,
                  ColourWord backgroundWord) {
    if (picture.isNull()) {
        painter.fillRect(rect, Qt::white);
        return false;
    }
    const int left = rect.left(), top = rect.top();
    // Both are one past the last pixel, unlike QRect::right() and QRect::bottom(), hence the - 1
    // in the margins below.
    const int right = left + rect.width(), bottom = top + rect.height();
    const QRect placed((left + right - picture.width()) / 2, (top + bottom - picture.height()) / 2,
                       picture.width(), picture.height());
    const QRect shown = placed & rect;
    const QColor background = ColourOfWord(backgroundWord);
    if (shown.isEmpty()) {
        painter.fillRect(rect, background);
        return true;
    }
    // The source rectangle is the visible part in picture coordinates: a picture 140 wide in a
    // rect of 100 at 0 is placed at -20, so drawing starts at its column 20.
    painter.drawImage(shown.topLeft(), picture, shown.translated(-placed.topLeft()));
    // The side strips take the full height and the other two only the shown width, so none
    // overlap. A strip without room has crossed corners and counts as empty.
    const QRect margins[4] = {
        QRect(QPoint(left, top), QPoint(shown.left() - 1, bottom - 1)),
        QRect(QPoint(shown.left(), top), QPoint(shown.right(), shown.top() - 1)),
        QRect(QPoint(shown.right() + 1, top), QPoint(right - 1, bottom - 1)),
        QRect(QPoint(shown.left(), shown.bottom() + 1), QPoint(shown.right(), bottom - 1))};
    for (const QRect& margin : margins)
        if (!margin.isEmpty())
            painter.fillRect(margin, background);
    return true;
}

bool WritePictureToResult(CImageContainer* result, int stack, int plane,
                          const std::uint32_t* bottomUp, int width, int height, ColourWord colour) {
    if (result == nullptr || bottomUp == nullptr || width <= 0 || height <= 0)
        return false;
    const ImageDimensions d = result->GetDimensions();
    if (d.channels < 3)
        return false;
    // One byte per sample lets the memset calls below take sample counts as byte counts.
    for (int c = 0; c < 3; ++c)
        if (d.GetBytesPerSample(c) != 1)
            return false;
    const std::uint8_t background[3] = {std::uint8_t(colour & 0xFF), std::uint8_t(colour >> 8),
                                        std::uint8_t(colour >> 16)};
    const int W = int(d.samples), H = int(d.lines);
    const int left = (W - width) / 2, top = (H - height) / 2;
    const int x0 = std::max(0, left), x1 = std::min(W, left + width);
    CPlaneLineAccess access(result);
    for (int y = 0; y < H; ++y)
        for (int c = 0; c < 3; ++c) {
            auto* line =
                reinterpret_cast<std::uint8_t*>(access.GetLinePointer(c, stack, plane, y, true));
            if (line == nullptr)
                return false;
            const int row = y - top;
            if (row < 0 || row >= height || x0 >= x1) {
                std::memset(line, background[c], std::size_t(W));
                continue;
            }
            std::memset(line, background[c], std::size_t(x0));
            const std::uint32_t* from = bottomUp + std::size_t(height - 1 - row) * width;
            // Channels 0, 1 and 2 shift by 16, 8 and 0, which picks red, green and blue.
            const int shift = 8 * (2 - c);
            for (int x = x0; x < x1; ++x)
                line[x] = std::uint8_t(from[x - left] >> shift);
            std::memset(line + x1, background[c], std::size_t(W - x1));
        }
    return true;
}

} // namespace ostra
