// The 32-byte record the host exchanges with the signal processor: commands, answers, events.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

namespace mavik {

static_assert(std::endian::native == std::endian::little,
              "signal-processor records are little-endian and copied byte for byte");

inline constexpr std::size_t kDspRecordSize = 32;
// Tags 1..49 name answer-table slots; 0 means "no answer expected".
inline constexpr int kDspTagCount = 50;

// Command record (eight little-endian 32-bit words, no gaps):
//   offset  size  field
//   0       4     word 0: bits 26-31 answer tag, bits 16-25 command code, bits 0-15 subcode
//   4       28    words 1-7: arguments (int32 or float, as the code defines; unused words 0)
//
// Answer record (same word 0 layout; bits 0-15 are the record's position in its answer):
//   position 0:   word 1 answer length in bytes, words 2-7 the first (up to) 24 data bytes
//   position > 0: words 1-7 the next (up to) 28 data bytes
//
// Event record (unsolicited, behind the answers of an answer block):
//   word 1 event kind, words 2-3 64-bit processor time (low word first), word 4 int, word 5 float
struct DspCommand {
    std::uint32_t word0 = 0;
    std::array<std::int32_t, 7> args{};

    DspCommand() = default;
    explicit DspCommand(std::uint32_t code) { SetCode(code); }

    // Each setter changes only its own bits.
    void SetCode(std::uint32_t code) {
        word0 = (word0 & ~kCodeMask) | ((code & 0x3FFu) << kCodeShift);
    }
    void SetSubcode(std::uint32_t subcode) {
        word0 = (word0 & ~kSubcodeMask) | (subcode & 0xFFFFu);
    }
    void SetTag(std::uint32_t tag) { word0 = (word0 & ~kTagMask) | ((tag & 0x3Fu) << kTagShift); }

    std::uint32_t GetTag() const { return word0 >> kTagShift; }
    std::uint32_t GetCode() const { return (word0 & kCodeMask) >> kCodeShift; }
    std::uint32_t GetSubcode() const { return word0 & kSubcodeMask; }

    // Word i (1-7) as an integer or a float.
    void SetInt(int word, std::int32_t value) { args[static_cast<std::size_t>(word - 1)] = value; }
    void SetFloat(int word, float value) { SetInt(word, std::bit_cast<std::int32_t>(value)); }
    std::int32_t GetInt(int word) const { return args[static_cast<std::size_t>(word - 1)]; }
    float GetFloat(int word) const { return std::bit_cast<float>(GetInt(word)); }

    std::array<std::byte, kDspRecordSize> ToBytes() const;
    static DspCommand FromBytes(std::span<const std::byte, kDspRecordSize> bytes);

    static constexpr std::uint32_t kTagShift = 26;
    static constexpr std::uint32_t kCodeShift = 16;
    static constexpr std::uint32_t kTagMask = 0xFC000000u;
    static constexpr std::uint32_t kCodeMask = 0x03FF0000u;
    static constexpr std::uint32_t kSubcodeMask = 0x0000FFFFu;
};
static_assert(sizeof(DspCommand) == kDspRecordSize);

inline bool operator==(const DspCommand& a, const DspCommand& b) {
    return a.word0 == b.word0 && a.args == b.args;
}

// An event record as the accessors give it; a missing record reads kind 0, time 0, integer -1
// and float 0.0.
struct DspEvent {
    // No event of the processor's own (their kinds are never negative): the transport's notice
    // that the status the processor's answers carry changed, the wait between two stacks of a
    // series (begun, ended, or its remaining time moved on).
    static constexpr std::int32_t kStatusChanged = -1;

    std::int32_t kind = 0;
    std::uint64_t time = 0;
    std::int32_t integer = -1;
    float value = 0.0f;

    static DspEvent FromRecord(const DspCommand& record);
    DspCommand ToRecord() const;
};

} // namespace mavik
