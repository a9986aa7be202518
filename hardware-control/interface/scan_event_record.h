// The 24-byte scan event record that Mavik hands to the data server (back to back, as one
// byte array) to say what happened when during a scan.
//
//   offset size type     field
//   0      8    float64  Time   seconds since scan start on the signal processor's clock
//   8      4    int32    Code   event code (assigned by the scan controller)
//   12     4    int32    Value
//   16     8    float64  Extra  extra value
// All fields little-endian.
#pragma once

#include <hardware-control/interface/little_endian.h>
#include <hardware-control/interface/record_layout.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace mavik::wire {

struct ScanEventRecord {
    double time = 0.0;
    std::int32_t code = 0;
    std::int32_t value = 0;
    double extra = 0.0;
    bool operator==(const ScanEventRecord&) const = default;
};

inline constexpr std::size_t kScanEventRecordSize = 24;

inline constexpr std::array<FieldLayout, 4> kScanEventFields{{
    {"Time", 0, 8, FieldType::Float64},
    {"Code", 8, 4, FieldType::Int32},
    {"Value", 12, 4, FieldType::Int32},
    {"Extra", 16, 8, FieldType::Float64},
}};
static_assert(isPackedLayout(kScanEventFields, kScanEventRecordSize));

inline void writeScanEvent(std::span<std::byte, kScanEventRecordSize> to,
                           const ScanEventRecord& record) {
    storeLittleEndian(to.data() + kScanEventFields[0].offset, record.time);
    storeLittleEndian(to.data() + kScanEventFields[1].offset, record.code);
    storeLittleEndian(to.data() + kScanEventFields[2].offset, record.value);
    storeLittleEndian(to.data() + kScanEventFields[3].offset, record.extra);
}

inline ScanEventRecord readScanEvent(std::span<const std::byte, kScanEventRecordSize> from) {
    ScanEventRecord record;
    record.time = loadLittleEndian<double>(from.data() + kScanEventFields[0].offset);
    record.code = loadLittleEndian<std::int32_t>(from.data() + kScanEventFields[1].offset);
    record.value = loadLittleEndian<std::int32_t>(from.data() + kScanEventFields[2].offset);
    record.extra = loadLittleEndian<double>(from.data() + kScanEventFields[3].offset);
    return record;
}

} // namespace mavik::wire
