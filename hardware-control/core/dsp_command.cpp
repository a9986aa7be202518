// Byte conversion of the signal-processor record.
#include <hardware-control/core/dsp_command.h>

#include <cstring>

namespace mavik {

std::array<std::byte, kDspRecordSize> DspCommand::ToBytes() const {
    std::array<std::byte, kDspRecordSize> bytes{};
    std::memcpy(bytes.data(), this, kDspRecordSize);
    return bytes;
}

DspCommand DspCommand::FromBytes(std::span<const std::byte, kDspRecordSize> bytes) {
    DspCommand record;
    std::memcpy(&record, bytes.data(), kDspRecordSize);
    return record;
}

DspEvent DspEvent::FromRecord(const DspCommand& record) {
    DspEvent event;
    event.kind = record.GetInt(1);
    event.time = static_cast<std::uint32_t>(record.GetInt(2)) |
                 (static_cast<std::uint64_t>(static_cast<std::uint32_t>(record.GetInt(3))) << 32);
    event.integer = record.GetInt(4);
    event.value = record.GetFloat(5);
    return event;
}

DspCommand DspEvent::ToRecord() const {
    DspCommand record;
    record.SetInt(1, kind);
    record.SetInt(2, static_cast<std::int32_t>(static_cast<std::uint32_t>(time)));
    record.SetInt(3, static_cast<std::int32_t>(static_cast<std::uint32_t>(time >> 32)));
    record.SetInt(4, integer);
    record.SetFloat(5, value);
    return record;
}

} // namespace mavik
