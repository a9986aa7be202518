// The two 2048-byte blocks of one host/processor exchange: the request block the host writes
// and the answer block that ends every transfer the host reads.
#pragma once

#include <hardware-control/core/dsp_command.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace mavik {

inline constexpr std::size_t kDspBlockSize = 2048;
inline constexpr int kDspCommandsPerBlock = 50;
inline constexpr int kDspAnswerSlots = 20;
inline constexpr int kDspUnitStamps = 32;

// Request block (host -> board), little-endian:
//   offset  size  field
//   0       4     pixel bytes requested in each transfer of this cycle (0: none)
//   4       4     number of transfers (sets) read in this cycle, at least 1
//   8       4     request word 2: 100 normally, 0 while the host drains the processor
//   12      4     number of command records in this block (0-50)
//   16      4     400 (constant)
//   20      12    0
//   32      1600  up to 50 command records of 32 bytes, oldest first
//   1632    416   not used
struct DspRequestBlock {
    static constexpr std::int32_t kConstantWord4 = 400;

    std::int32_t bytesPerSet = 0;
    std::int32_t sets = 1;
    std::int32_t word2 = 100;
    std::int32_t commandCount = 0;
    std::int32_t word4 = kConstantWord4;
    std::array<std::int32_t, 3> reserved{};
    std::array<DspCommand, kDspCommandsPerBlock> commands{};
    std::array<std::byte, 416> unused{};
};
static_assert(sizeof(DspRequestBlock) == kDspBlockSize);

// Answer block (board -> host), the last 2048 bytes of every transfer, little-endian:
//   offset  size  field
//   4       4     status word: bit 2 waiting an interval; bits 1 and 4 busy
//   8       4     digital input word
//   12      4     processor load (float)
//   16      4     error kind: 1 command queue full, 2 event ring full, 3 argument out of range
//   28      4     user ADC raw value (reading = value >> 4)
//   60      4     remaining time of the current interval, seconds (float)
//   64      4     number of answer records
//   72      4     size of one pixel unit, bytes
//   76      4     valid pixel bytes at the start of this transfer
//   80      4     number of event records
//   88      4     processor input-queue fill (commands)
//   92      4     processor output-queue fill (pixel bytes waiting on the board)
//   96      4     processor time (low 32 bits)
//   100     4     second status word (bits 9, 10: busy in correlation mode)
//   152     640   20 record slots: the answer records first, the event records after them
//   1792    256   time stamps of the pixel units of this transfer, 8 bytes each
// Bytes not listed are the board's and are kept as they come.
struct DspAnswerBlock {
    std::int32_t word0 = 0;
    std::int32_t status = 0;
    std::int32_t digitalInput = 0;
    float load = 0.0f;
    std::int32_t errorKind = 0;
    std::array<std::int32_t, 2> reserved20{};
    std::int32_t userAdc = 0;
    std::array<std::int32_t, 7> reserved32{};
    float intervalRemaining = 0.0f;
    std::int32_t answerCount = 0;
    std::int32_t reserved68 = 0;
    std::int32_t unitSize = 0;
    std::int32_t validBytes = 0;
    std::int32_t eventCount = 0;
    std::int32_t reserved84 = 0;
    std::int32_t inputQueueFill = 0;
    std::int32_t outputQueueFill = 0;
    std::uint32_t processorTime = 0;
    std::int32_t secondStatus = 0;
    std::array<std::int32_t, 12> reserved104{};
    std::array<DspCommand, kDspAnswerSlots> records{};
    std::array<std::byte, 1000> reserved792{};
    std::array<std::uint64_t, kDspUnitStamps> unitStamps{};

    static constexpr std::int32_t kStatusWaitingInterval = 1 << 2;
    static constexpr std::int32_t kStatusBusyMask = (1 << 1) | (1 << 4);
    static constexpr std::int32_t kSecondStatusBusyMask = (1 << 9) | (1 << 10);

    // The event record i (0-based, behind the answers); nothing outside the 20 slots.
    std::optional<DspEvent> Event(int i) const;
    // The accessors' view of a missing event: kind 0, time 0, integer -1, float 0.0.
    DspEvent EventOrDefault(int i) const { return Event(i).value_or(DspEvent{}); }

    static DspAnswerBlock FromBytes(std::span<const std::byte, kDspBlockSize> bytes);
    std::array<std::byte, kDspBlockSize> ToBytes() const;
};
static_assert(sizeof(DspAnswerBlock) == kDspBlockSize);
static_assert(offsetof(DspAnswerBlock, errorKind) == 16);
static_assert(offsetof(DspAnswerBlock, userAdc) == 28);
static_assert(offsetof(DspAnswerBlock, intervalRemaining) == 60);
static_assert(offsetof(DspAnswerBlock, unitSize) == 72);
static_assert(offsetof(DspAnswerBlock, inputQueueFill) == 88);
static_assert(offsetof(DspAnswerBlock, secondStatus) == 100);
static_assert(offsetof(DspAnswerBlock, records) == 152);
static_assert(offsetof(DspAnswerBlock, unitStamps) == 1792);
static_assert(offsetof(DspRequestBlock, commands) == 32);

} // namespace mavik
