// The 28-byte sample position record that the data server hands to the correlation controller
// (back to back, as the one byte array of IFcsController.SamplePositions) to say where to
// measure instead of the carrier's wells, and the 4-byte cell of SampleDistribution.
//
//   offset size type     field
//   0      8    float64  X      stage x, metres
//   8      8    float64  Y      stage y, metres
//   16     8    float64  Z      focus z, metres
//   24     4    int32    Usage  how the position is used (1 for a position as it is made)
// All fields little-endian. A SampleDistribution cell is one little-endian int32 per well, row
// after row; non-zero: measure this well.
#pragma once

#include <hardware-control/interface/little_endian.h>
#include <hardware-control/interface/record_layout.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace mavik::wire {

struct FcsSamplePositionRecord {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    std::int32_t usage = 1;
    bool operator==(const FcsSamplePositionRecord&) const = default;
};

inline constexpr std::size_t kFcsSamplePositionRecordSize = 28;
inline constexpr std::size_t kFcsSampleCellSize = 4;

inline constexpr std::array<FieldLayout, 4> kFcsSamplePositionFields{{
    {"X", 0, 8, FieldType::Float64},
    {"Y", 8, 8, FieldType::Float64},
    {"Z", 16, 8, FieldType::Float64},
    {"Usage", 24, 4, FieldType::Int32},
}};
static_assert(isPackedLayout(kFcsSamplePositionFields, kFcsSamplePositionRecordSize));

inline void writeFcsSamplePosition(std::span<std::byte, kFcsSamplePositionRecordSize> to,
                                   const FcsSamplePositionRecord& record) {
    storeLittleEndian(to.data() + kFcsSamplePositionFields[0].offset, record.x);
    storeLittleEndian(to.data() + kFcsSamplePositionFields[1].offset, record.y);
    storeLittleEndian(to.data() + kFcsSamplePositionFields[2].offset, record.z);
    storeLittleEndian(to.data() + kFcsSamplePositionFields[3].offset, record.usage);
}

inline FcsSamplePositionRecord
readFcsSamplePosition(std::span<const std::byte, kFcsSamplePositionRecordSize> from) {
    FcsSamplePositionRecord record;
    record.x = loadLittleEndian<double>(from.data() + kFcsSamplePositionFields[0].offset);
    record.y = loadLittleEndian<double>(from.data() + kFcsSamplePositionFields[1].offset);
    record.z = loadLittleEndian<double>(from.data() + kFcsSamplePositionFields[2].offset);
    record.usage = loadLittleEndian<std::int32_t>(from.data() + kFcsSamplePositionFields[3].offset);
    return record;
}

} // namespace mavik::wire
