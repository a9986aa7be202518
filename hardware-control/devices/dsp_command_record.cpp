// The 32-byte command record of the signal processor as the signal-side devices build it.
#include <hardware-control/devices/dsp_command_record.h>

#include <bit>
#include <cassert>

namespace mavik {

// Packs a command into eight 32-bit words and converts them to and from 32 bytes. Word 0 is
// shared: subcode in bits 0-15, code in bits 16-25, tag in bits 26-31. Each setter clears and
// fills just its own bits, so they can be called in any order; code 26 alone gives 0x001A0000.
// Values too wide for their field lose the upper bits.
void DspCommandRecord::SetCode(std::uint32_t code) {
    m_words[0] = (m_words[0] & ~(0x3FFu << 16)) | ((code & 0x3FFu) << 16);
}

void DspCommandRecord::SetSubcode(std::uint32_t subcode) {
    m_words[0] = (m_words[0] & ~0xFFFFu) | (subcode & 0xFFFFu);
}

void DspCommandRecord::SetTag(std::uint32_t tag) {
    m_words[0] = (m_words[0] & 0x03FFFFFFu) | ((tag & 0x3Fu) << 26);
}

void DspCommandRecord::SetWord(std::size_t index, std::int32_t value) {
    // Word 0 is excluded because it holds the packed header. The check exists only in builds with
    // assertions, so callers must keep the index within 1-7.
    assert(index >= 1 && index < kWords && "argument words are 1-7");
    m_words[index] = static_cast<std::uint32_t>(value);
}

void DspCommandRecord::SetFloat(std::size_t index, float value) {
    assert(index >= 1 && index < kWords && "argument words are 1-7");
    // Stores the bit pattern, not a rounded number: 1.0f becomes 0x3F800000.
    m_words[index] = std::bit_cast<std::uint32_t>(value);
}

std::int32_t DspCommandRecord::GetWord(std::size_t index) const {
    assert(index < kWords);
    return static_cast<std::int32_t>(m_words[index]);
}

std::array<std::byte, DspCommandRecord::kBytes> DspCommandRecord::Bytes() const {
    std::array<std::byte, kBytes> bytes{};
    for (std::size_t w = 0; w < kWords; ++w)
        for (std::size_t b = 0; b < 4; ++b)
            bytes[w * 4 + b] = static_cast<std::byte>((m_words[w] >> (8 * b)) & 0xFFu);
    return bytes;
}

// Reverses Bytes with the same byte order, so a record survives the round trip unchanged.
DspCommandRecord DspCommandRecord::FromBytes(const std::array<std::byte, kBytes>& bytes) {
    DspCommandRecord command;
    for (std::size_t w = 0; w < kWords; ++w) {
        std::uint32_t word = 0;
        for (std::size_t b = 0; b < 4; ++b)
            word |= static_cast<std::uint32_t>(bytes[w * 4 + b]) << (8 * b);
        command.m_words[w] = word;
    }
    return command;
}

} // namespace mavik
