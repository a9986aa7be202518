// The 32-byte command record of the signal processor as the signal-side devices build it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace mavik {

// Layout, eight 32-bit little-endian words, no gaps:
//
//   offset  size  word  bits   field
//   0       4     0     26-31  answer tag (0: no answer expected, 1-49: answer slot)
//                       16-25  command code (10 bits)
//                       0-15   subcode (record index of a command that spans several records)
//   4       28    1-7   32     arguments: signed integers or IEEE single floats by command
//
// Every setter changes only its own bits; unused words stay 0. The device layer lies below the
// signal-processor transport, so it builds its records with this type of its own; the bytes are
// what the transport queues.
class DspCommandRecord {
public:
    static constexpr std::size_t kWords = 8;
    static constexpr std::size_t kBytes = kWords * 4;

    DspCommandRecord() = default;

    void SetCode(std::uint32_t code);
    void SetSubcode(std::uint32_t subcode);
    void SetTag(std::uint32_t tag);
    std::uint32_t GetTag() const { return m_words[0] >> 26; }
    std::uint32_t GetCode() const { return (m_words[0] >> 16) & 0x3FFu; }
    std::uint32_t GetSubcode() const { return m_words[0] & 0xFFFFu; }

    // Argument words 1-7.
    void SetWord(std::size_t index, std::int32_t value);
    void SetFloat(std::size_t index, float value);
    std::int32_t GetWord(std::size_t index) const;

    // The record as the board reads it.
    std::array<std::byte, kBytes> Bytes() const;
    static DspCommandRecord FromBytes(const std::array<std::byte, kBytes>& bytes);

private:
    std::array<std::uint32_t, kWords> m_words{};
};

} // namespace mavik
