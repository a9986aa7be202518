// The composites of a fetched line into the accumulation line, one sample onto one, in the
// widest vector instructions the processor has (chosen at run time).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ostra {

// accumulated[i] = max(accumulated[i], line[i]) for i < count.
void MaximumInto(std::uint8_t* accumulated, const std::uint8_t* line, std::size_t count);
void MaximumInto(std::uint16_t* accumulated, const std::uint16_t* line, std::size_t count);

// samples[i] &= 0x0FFF for i < count: 12-bit samples as the renderers read them.
void KeepTwelveBits(std::uint16_t* samples, std::size_t count);

// For each of `rows` lines r: block[r x count + i] = max(block[r x count + i], lines[r][i]) for
// i < count; with `twelveBit` the samples are taken to their low 12 bits first.
void MaximumIntoBlock(std::uint8_t* block, std::size_t count, const std::uint8_t* const* lines,
                      std::size_t rows);
void MaximumIntoBlock(std::uint16_t* block, std::size_t count, const std::uint16_t* const* lines,
                      std::size_t rows, bool twelveBit);

// An opacity table (256 entries for 8-bit samples, 4096 for 12-bit ones, each 0 .. 4095) looked
// at once for the blends of a whole view: an opacity curve is mostly constant, none below its
// threshold and its maximum beyond the ramp. The table must outlive the preparation.
struct BlendOpacity {
    explicit BlendOpacity(const std::vector<std::int32_t>& opacity);

    const std::int32_t* entries = nullptr;
    std::size_t count = 0;
    // Every entry before `first` equals the first entry, every one after `last` the last one.
    std::int32_t first = 0;
    std::int32_t last = -1;
    // 8-bit samples: the entries as bytes in sixteen blocks of sixteen by the sample's high
    // nibble; the blocks whose entries differ, and the runs of neighbouring blocks of one value
    // other than 0, first to last block.
    struct Run {
        std::int8_t first;
        std::int8_t last;
        std::uint8_t value;
    };
    alignas(64) std::uint8_t bytes[256] = {};
    std::uint8_t varying[16] = {};
    std::size_t varyingCount = 0;
    Run runs[16] = {};
    std::size_t runCount = 0;
};

// The front-to-back transparency blend of line[i] into accumulated[i] for i < count, with the
// opacity a of the sample line[i]. 8-bit: acc + v x a / 128 - (a x acc >> 7) kept in 8 bits, the
// blend table's entry; 12-bit: acc + ((v - acc) x a >> 11) kept in 12 bits. With `keepMaximum` a
// sample above the accumulated value replaces it.
void BlendInto(std::uint8_t* accumulated, const std::uint8_t* line, const BlendOpacity& opacity,
               std::size_t count, bool keepMaximum);
void BlendInto(std::uint16_t* accumulated, const std::uint16_t* line, const BlendOpacity& opacity,
               std::size_t count, bool keepMaximum);

// The HWY_* bits the unit was built for, and the target its dispatch picks now.
std::int64_t CompiledCompositeTargets();
std::int64_t DispatchedCompositeTarget();

} // namespace ostra
