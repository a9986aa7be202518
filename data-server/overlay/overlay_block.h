// The overlay block: every element of an overlay model in one contiguous piece of memory, as
// region list files, the overlay parts of image files and model copies carry it.
//
//   offset size  field (little-endian; integers are 32 bits)
//      0    4    number of element records
//      4    4    size of the whole block: 200 + the sum of the record sizes
//      8    4    line width of the model
//     12    4    measure mode
//     16    8    zero
//     24    4    colour (0x00BBGGRR)
//     28    4    overlay enabled
//     32    4    handle half size
//     36    4    hit distance
//     40   20    font height, width, escapement, orientation, weight
//     60   32    the eight font bytes (italic ... pitch and family), each widened to 32 bits
//     92   64    font face, UTF-16, 32 code units, zero-filled, at most 31 characters
//    156   10    measure flags of the types 2 to 11, the low byte of each
//    166   30    zero
//    196    …    the element records one after the other (overlay_record_layout.h), each
//                starting with its kind code and its size
//  end-4    4    zero: end mark
#pragma once

#include <cstdint>

namespace ostra::OverlayBlock {

inline constexpr std::uint32_t kRecordCount = 0;
inline constexpr std::uint32_t kSize = 4;
inline constexpr std::uint32_t kLineWidth = 8;
inline constexpr std::uint32_t kMeasureMode = 12;
inline constexpr std::uint32_t kColor = 24;
inline constexpr std::uint32_t kEnabled = 28;
inline constexpr std::uint32_t kHandleSize = 32;
inline constexpr std::uint32_t kHitDistance = 36;
inline constexpr std::uint32_t kFontIntegers = 40;
inline constexpr std::uint32_t kFontBytes = 60;
inline constexpr std::uint32_t kFaceName = 92;
inline constexpr std::uint32_t kMeasureFlags = 156;
inline constexpr std::uint32_t kHeaderSize = 196;
inline constexpr std::uint32_t kEndMarkSize = 4;
// Header and end mark: the size of a block without records.
inline constexpr std::uint32_t kFrameSize = kHeaderSize + kEndMarkSize;

} // namespace ostra::OverlayBlock
