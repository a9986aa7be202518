// Region-of-interest masks turned into run lists for the signal processor: each group of
// identical mask rows becomes (gap, length) pairs that cover the whole scan line.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

namespace mavik {

using RunPair = std::pair<std::int32_t, std::int32_t>; // gap, length
inline constexpr std::size_t kRunPairsPerCommand = 6;
inline constexpr std::size_t kMaxPairsPerGroup = 50;
inline constexpr std::size_t kMaxPairsInAll = 8192;

// Where run-list commands go: one call per command (repeat, six pairs; an absent pair has a
// negative gap). `second` picks the second list (the bleach region).
class RunListSender {
public:
    virtual ~RunListSender() = default;
    virtual bool SendRunList(bool second, std::int32_t repeat,
                             const std::array<RunPair, kRunPairsPerCommand>& pairs) = 0;
};

// One group of identical mask rows.
class CRoiRowRuns {
public:
    // Encodes `width` mask bits (least significant first in each byte) of a row whose first
    // bit is column `left`, in a line of `samplesPerLine` samples. False for width 0.
    bool Encode(std::int32_t repeat, std::int32_t left, std::int32_t width,
                std::int32_t samplesPerLine, const std::uint8_t* rowBits);
    std::int32_t Repeat() const { return m_repeat; }
    std::size_t PairCount() const { return m_pairs.size(); }
    const std::vector<RunPair>& Pairs() const { return m_pairs; }
    std::int32_t Gap(std::size_t k) const { return k < m_pairs.size() ? m_pairs[k].first : -1; }
    std::int32_t Length(std::size_t k) const { return k < m_pairs.size() ? m_pairs[k].second : 0; }
    // Over pairs 1 .. count-1 with gap and length both non-zero; the largest value when the
    // group has fewer than three pairs.
    std::int32_t SmallestInnerGap() const;
    // Makes the run before the smallest inner gap swallow the gap and the run after it.
    bool MergeSmallestInnerGap();

private:
    std::size_t smallestInnerGapIndex() const;
    std::int32_t m_repeat = 0;
    std::vector<RunPair> m_pairs;
};

// Row comparison over `width` mask bits.
bool maskRowsEqual(const std::uint8_t* a, const std::uint8_t* b, std::int32_t width);

// Groups, reduces and sends the rows of a mask (rows of `stride` bytes, `height` rows, columns
// left .. left + width - 1 of the line), then the closing command. Gaps and lengths are sent
// multiplied by `multiplier`.
bool sendMaskRuns(RunListSender& sender, bool second, const std::uint8_t* mask, std::size_t stride,
                  std::int32_t left, std::int32_t width, std::int32_t height,
                  std::int32_t samplesPerLine, std::int32_t multiplier);

} // namespace mavik
