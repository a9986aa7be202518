// The bitmap file header's sizes.
#include <support-library/controls/bitmap_header.h>

#include <cstdlib>

namespace calivox {

namespace {

constexpr std::size_t kCoreHeaderEnd = 34; // through the compression field
constexpr std::uint32_t kRgb = 0;          // BI_RGB
constexpr std::uint32_t kBitFields = 3;    // BI_BITFIELDS

std::uint32_t littleEndian(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = size; i-- > 0;)
        value = (value << 8) | bytes[at + i];
    return value;
}

} // namespace

bool isWholeBitmap(std::span<const std::uint8_t> header, std::int64_t fileSize) {
    if (header.size() < 2 || header[0] != 'B' || header[1] != 'M')
        return true; // not a bitmap file: the reader decides
    if (header.size() < kCoreHeaderEnd || fileSize < static_cast<std::int64_t>(header.size()))
        return false;
    const std::uint32_t declared = littleEndian(header, 2, 4);
    const std::uint32_t pixelsAt = littleEndian(header, 10, 4);
    const auto width = static_cast<std::int32_t>(littleEndian(header, 18, 4));
    const auto height = static_cast<std::int32_t>(littleEndian(header, 22, 4));
    const std::uint32_t bits = littleEndian(header, 28, 2);
    const std::uint32_t compression = littleEndian(header, 30, 4);
    if (declared != 0 && fileSize < static_cast<std::int64_t>(declared))
        return false;
    if (compression != kRgb && compression != kBitFields)
        return true; // compressed pixels: their length is the reader's affair
    // 64 bits are enough: width and height are below 2^31, bits below 2^16.
    const std::int64_t stride =
        ((std::llabs(static_cast<std::int64_t>(width)) * bits + 31) / 32) * 4;
    const std::int64_t rows = std::llabs(static_cast<std::int64_t>(height));
    if (rows != 0 && stride > (std::int64_t{1} << 62) / rows)
        return false; // more pixels than any file holds
    return fileSize >= static_cast<std::int64_t>(pixelsAt) + stride * rows;
}

} // namespace calivox
