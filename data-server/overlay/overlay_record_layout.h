// The stored record of an overlay element, written once as data: the offsets of the common
// fields in the current and the older form, the data that follows them, the kind codes and the
// record sizes. Everything is little-endian; integers are 32 bits, doubles IEEE 754 64 bits.
//
// Current form (written and read):
//   offset size  field
//      0    4    kind code
//      4    4    record size in bytes
//      8    4    pen width
//     12    4    measurement flags
//     16    8    label position x (double, image pixels)
//     24    8    label position y (double)
//     32    4    colour (0x00BBGGRR)
//     36    4    finished flag
//     40    4    handle half size
//     44    4    hit tolerance
//     48   20    font height, width, escapement, orientation, weight
//     68   32    the eight font bytes (italic ... pitch and family), each widened to 32 bits
//    100   64    font face, UTF-16, 32 code units, zero-filled
//    164    4    disabled (1 = not enabled)
//    168    4    fixed (1 = not movable)
//    172    4    number shown beside the element (0 = none)
//    176   28    zero
//    204    …    data of the kind
// Older form (read only): the same fields up to the face with the label position as two 32-bit
// integers (offsets 16 and 20, everything after moved 12 bytes down), no disabled, fixed or
// number field, and the kind's data at 196 with integer coordinates.
//
// Data of the kinds, from the data offset d:
//   point list: d: count n; d + 4: n points (x, y) as doubles (integers in the older form)
//   palette:    a point list with n = 2, then 3 × 256 table bytes (red, green, blue)
//   text:       d: position x, y (doubles; integers in the older form), then the text in UTF-16
//               with a terminating zero
#pragma once

#include <cstdint>
#include <optional>

namespace ostra {

struct ElementRecordLayout {
    std::uint32_t kind;
    std::uint32_t size;
    std::uint32_t penWidth;
    std::uint32_t measureFlags;
    std::uint32_t labelX;
    std::uint32_t labelY;
    bool doubleCoordinates; // positions and points as doubles, else as 32-bit integers
    std::uint32_t color;
    std::uint32_t finished;
    std::uint32_t handleSize;
    std::uint32_t hitTolerance;
    std::uint32_t fontIntegers; // five 32-bit values
    std::uint32_t fontBytes;    // eight bytes widened to 32 bits each
    std::uint32_t faceName;     // 32 UTF-16 code units
    std::optional<std::uint32_t> disabled;
    std::optional<std::uint32_t> fixed;
    std::optional<std::uint32_t> number;
    std::uint32_t data; // first byte of the kind's data

    std::uint32_t coordinateSize() const { return doubleCoordinates ? 8 : 4; }
    std::uint32_t pointSize() const { return 2 * coordinateSize(); }
};

inline constexpr ElementRecordLayout kCurrentRecordLayout{0,  4,  8,  12, 16,  24,  true, 32,  36,
                                                          40, 44, 48, 68, 100, 164, 168,  172, 204};
inline constexpr ElementRecordLayout kOlderRecordLayout{
    0,  4,  8,  12, 16, 20,           false,        24,           28,
    32, 36, 40, 60, 92, std::nullopt, std::nullopt, std::nullopt, 196};

inline constexpr std::uint32_t kFaceNameUnits = 32;
inline constexpr std::uint32_t kFaceNameMaxChars = 31;
inline constexpr std::uint32_t kPaletteTableBytes = 3 * 256;

// Record sizes of the current form.
inline constexpr std::uint32_t kCommonRecordSize = kCurrentRecordLayout.data;
constexpr std::uint32_t PointListRecordSize(std::uint32_t points) {
    return kCommonRecordSize + 4 + 16 * points;
}
inline constexpr std::uint32_t kTwoPointRecordSize = PointListRecordSize(2);
inline constexpr std::uint32_t kEllipseRecordSize = PointListRecordSize(5);
inline constexpr std::uint32_t kPaletteRecordSize = kTwoPointRecordSize + kPaletteTableBytes;
// A text of `units` UTF-16 code units, its terminator added.
constexpr std::uint32_t TextRecordSize(std::uint32_t units) {
    return kCommonRecordSize + 16 + 2 * (units + 1);
}
inline constexpr std::uint32_t kTextOffset = kCommonRecordSize + 16;
inline constexpr std::uint32_t kOlderTextOffset = kOlderRecordLayout.data + 8;

// The element kinds by internal type code, with the record kind each writes and the older one
// it reads as well (0: none). The crop rectangle writes the rectangle's code.
struct ElementKindCodes {
    std::int32_t internalType;
    std::int32_t currentKind;
    std::int32_t olderKind;
};

inline constexpr ElementKindCodes kElementKindCodes[] = {
    {2, 20, 6},   // closed polyline
    {3, 21, 7},   // open polyline
    {4, 22, 8},   // closed Bezier curve
    {5, 23, 9},   // open Bezier curve
    {6, 17, 10},  // arrow, closed head
    {7, 16, 11},  // arrow, open head
    {8, 19, 4},   // ellipse
    {9, 24, 5},   // circle
    {10, 18, 3},  // rectangle
    {11, 14, 2},  // line
    {12, 13, 1},  // text
    {14, 15, 12}, // scale bar
    {15, 18, 3},  // crop rectangle
    {16, 25, 0},  // palette
    {17, 26, 7},  // open polyline with arrow head
    {18, 27, 9},  // open Bezier curve with arrow head
};

// The codes of an internal type; null for a type that has no element.
constexpr const ElementKindCodes* KindCodesOfType(std::int32_t internalType) {
    for (const ElementKindCodes& codes : kElementKindCodes)
        if (codes.internalType == internalType)
            return &codes;
    return nullptr;
}

// The internal type whose element reads a record of this kind code; 0 for a code outside
// 1 … 27 or without element. The older codes 7 and 9 read as the plain open polyline and
// Bezier curve, and 18 as the rectangle.
constexpr std::int32_t InternalTypeOfRecordKind(std::int32_t kind) {
    constexpr std::int32_t kTypeOfKind[28] = {0,  12, 11, 10, 8,  9, 2, 3, 4, 5, 6, 7,  14, 12,
                                              11, 14, 7,  6,  10, 8, 2, 3, 4, 5, 9, 16, 17, 18};
    return kind >= 1 && kind <= 27 ? kTypeOfKind[kind] : 0;
}

} // namespace ostra
