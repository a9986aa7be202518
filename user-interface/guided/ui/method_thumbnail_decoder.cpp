// Decoding a method's stored thumbnail.
#include <user-interface/guided/ui/method_thumbnail_decoder.h>

#include <data-server/database/image-database/thumbnail_column.h>

#include <cstdint>
#include <limits>

namespace kyr710 {
namespace {

std::uint32_t Le32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// Qt's bitmap reader takes a file shorter than its bits and leaves the missing pixels as they
// were in memory: a bitmap file must hold every row its header names (uncompressed or with bit
// fields), and a compressed one is not taken.
bool BitmapIsWhole(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t kHeaders = 14 + 40;
    if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M')
        return true; // another format
    if (bytes.size() < kHeaders || Le32(bytes, 14) < 40)
        return false;
    const std::uint64_t bitsAt = Le32(bytes, 10);
    const auto width = static_cast<std::int32_t>(Le32(bytes, 18));
    const auto height = static_cast<std::int32_t>(Le32(bytes, 22));
    const std::uint32_t bitCount = bytes[28] | static_cast<std::uint32_t>(bytes[29]) << 8;
    const std::uint32_t compression = Le32(bytes, 30);
    constexpr std::uint32_t kRgb = 0;
    constexpr std::uint32_t kBitFields = 3;
    if ((compression != kRgb && compression != kBitFields) || width <= 0 || height == 0 ||
        height == std::numeric_limits<std::int32_t>::min() || bitCount == 0 || bitCount > 32)
        return false;
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bitCount + 31) / 32 * 4;
    const std::uint64_t rows = static_cast<std::uint64_t>(height < 0 ? -height : height);
    return bitsAt + stride * rows <= bytes.size();
}

QImage Decoded(std::span<const std::uint8_t> bytes) {
    if (!BitmapIsWhole(bytes))
        return {};
    QImage image;
    if (!image.loadFromData(bytes.data(), static_cast<int>(bytes.size())))
        return {};
    return image;
}

} // namespace

QImage DecodeMethodThumbnail(std::span<const std::uint8_t> value) {
    if (value.empty() || value.size() > kLargestThumbnailBytes)
        return {};
    if (const auto bmp = ostra::ParseThumbnailColumn(value))
        return Decoded(*bmp);
    return Decoded(value);
}

} // namespace kyr710
