// Where Mavik writes correlation results in the data server's shared curve buffers. For each of
// the four kinds (count rate, count-rate histogram, pulse-density histogram, correlation) the
// data server creates three named mappings and hands their names to the correlation controller
// (SetCountRateBuffer, SetCountRateHistogramBuffer, SetPulseDensityHistogramBuffer,
// SetCorrelationBuffer: Channels = items, Positions, RepeatCount, Size, then the time, value
// and usage names).
//
// The data server measures P positions, K kinetics steps and R repeats and passes
// RepeatCount = K x R; item i is a channel (first three kinds) or a correlation (the last).
//   usage of (i, p, k, r):          int32 at index (p*K*R + k*R + r)*items + i
//   sample s of its values / times: double at index ((p*K*R + k*R + r)*items + i)*Size + s
// Each block starts at byte 0 of its own mapping; all little-endian. The usage is the number of
// valid samples of the slot; the data server never reads beyond min(usage, Size), and a
// negative usage means none.
#pragma once

#include <cstdint>

namespace mavik::wire {

// The combined repeat index of a kinetics step and a repeat inside it.
constexpr std::int64_t FcsCombinedRepeat(std::int32_t kinetics, std::int32_t repeats,
                                         std::int32_t repeat) {
    return std::int64_t{kinetics} * repeats + repeat;
}

// The slot number of (item, position, combined repeat), which is also its usage's index.
constexpr std::uint64_t FcsSlotIndex(std::int32_t items, std::int64_t combinedRepeats,
                                     std::int32_t item, std::int32_t position,
                                     std::int64_t combinedRepeat) {
    return (static_cast<std::uint64_t>(position) * static_cast<std::uint64_t>(combinedRepeats) +
            static_cast<std::uint64_t>(combinedRepeat)) *
               static_cast<std::uint64_t>(items) +
           static_cast<std::uint64_t>(item);
}

// The index of a slot's first sample in its value and time blocks.
constexpr std::uint64_t FcsFirstSampleIndex(std::uint64_t slot, std::int32_t size) {
    return slot * static_cast<std::uint64_t>(size);
}

} // namespace mavik::wire
