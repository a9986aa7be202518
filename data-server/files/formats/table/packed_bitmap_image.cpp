// Packed bitmap to QImage, row by row.
#include <data-server/files/formats/table/packed_bitmap_image.h>

#include <algorithm>
#include <cstring>

namespace ostra {

void CopySwappingRedBlue(std::uint8_t* target, const std::uint8_t* source, std::int64_t width) {
    for (std::int64_t x = 0; x < width; ++x) {
        target[3 * x] = source[3 * x + 2];
        target[3 * x + 1] = source[3 * x + 1];
        target[3 * x + 2] = source[3 * x];
    }
}

QList<QRgb> ColourTableOf(const PackedBitmap& bitmap) {
    const std::uint32_t entries = std::min<std::uint32_t>(GetBitmapColorCount(&bitmap), 256);
    const std::uint8_t* table = bitmap.Data() + kBitmapInfoHeaderSize;
    QList<QRgb> colours(256);
    for (std::uint32_t i = 0; i < 256; ++i) {
        const int grey = static_cast<int>(i);
        colours[static_cast<qsizetype>(i)] =
            i < entries ? qRgb(table[4 * i + 2], table[4 * i + 1], table[4 * i])
                        : qRgb(grey, grey, grey);
    }
    return colours;
}

SharedBitmap SharedBitmapFromPacked(const PackedBitmap* bitmap) {
    const auto header = ReadPlainBitmapHeader(bitmap);
    if (!header || header->width < 1 || header->height == 0)
        return {};
    const bool indexed = header->bitCount == 8;
    if (!indexed && header->bitCount != 24)
        return {};
    const std::int64_t rows = BitmapRowCount(*header);
    const std::int64_t rowSize = BitmapRowSize(header->bitCount, header->width);
    const std::uint8_t* bits = GetBitmapBits(bitmap);
    if (bits == nullptr)
        return {};
    QImage image(header->width, static_cast<int>(rows),
                 indexed ? QImage::Format_Indexed8 : QImage::Format_RGB888);
    if (image.isNull())
        return {};
    if (indexed)
        image.setColorTable(ColourTableOf(*bitmap));
    for (std::int64_t y = 0; y < rows; ++y) {
        // Stored bottom-up unless the height is negative.
        const std::int64_t stored = header->height > 0 ? rows - 1 - y : y;
        const std::uint8_t* source = bits + stored * rowSize;
        std::uint8_t* target = image.scanLine(static_cast<int>(y));
        if (indexed) {
            std::memcpy(target, source, static_cast<std::size_t>(header->width));
            continue;
        }
        CopySwappingRedBlue(target, source, header->width);
    }
    return SharedBitmap(std::move(image));
}

} // namespace ostra
