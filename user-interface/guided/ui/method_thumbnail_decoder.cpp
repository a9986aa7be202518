// Decoding a method's stored thumbnail.
#include <user-interface/guided/ui/method_thumbnail_decoder.h>

#include <data-server/database/image-database/thumbnail_column.h>

namespace kyr710 {
namespace {

QImage Decoded(std::span<const std::uint8_t> bytes) {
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
