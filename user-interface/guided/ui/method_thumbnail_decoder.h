// The picture of a method's "Thumbnail" value: a bitmap file wrapped as an embedded picture
// object, as the databases store it, or a bare picture file in any format Qt reads. The value
// comes from a database file, outside input: a value above 8 MB, or one that does not decode,
// gives the null image.
#pragma once

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <span>

namespace kyr710 {

inline constexpr std::size_t kLargestThumbnailBytes = 8u * 1024u * 1024u;

QImage DecodeMethodThumbnail(std::span<const std::uint8_t> value);

} // namespace kyr710
