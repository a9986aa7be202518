// Byte conversion and event access of the exchange blocks.
#include <hardware-control/dsp/dsp_blocks.h>

#include <cstring>

namespace mavik {

std::optional<DspEvent> DspAnswerBlock::Event(int i) const {
    const int index = i + answerCount;
    if (index < 0 || index >= kDspAnswerSlots)
        return std::nullopt;
    return DspEvent::FromRecord(records[static_cast<std::size_t>(index)]);
}

DspAnswerBlock DspAnswerBlock::FromBytes(std::span<const std::byte, kDspBlockSize> bytes) {
    DspAnswerBlock block;
    std::memcpy(&block, bytes.data(), kDspBlockSize);
    return block;
}

std::array<std::byte, kDspBlockSize> DspAnswerBlock::ToBytes() const {
    std::array<std::byte, kDspBlockSize> bytes{};
    std::memcpy(bytes.data(), this, kDspBlockSize);
    return bytes;
}

} // namespace mavik
