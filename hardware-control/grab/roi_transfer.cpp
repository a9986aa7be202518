// Run-length encoding of region masks into run-list commands.
#include <hardware-control/grab/roi_transfer.h>

#include <algorithm>
#include <new>

namespace mavik {

namespace {

// Turns a mask into run-list commands in stages: equal neighbouring rows become one group with a
// repeat count, each group is encoded as (gap, length) pairs, pairs are merged until the group and
// total limits hold, and only then are the commands sent. Merging closes gaps, so it can only
// widen the mask, never drop a set sample. A failure before the sending stage leaves the sender
// untouched; a failed command stops the sequence without the closing command.
bool bitAt(const std::uint8_t* row, std::int32_t k) {
    return ((row[k / 8] >> (k % 8)) & 1u) != 0;
}

// Walks the row once, calling emit(gap, length) for every pair; the same walk counts and fills.
template <class Emit>
void walkRow(std::int32_t left, std::int32_t width, std::int32_t samplesPerLine,
             const std::uint8_t* row, Emit emit) {
    // Columns before the mask count towards the first gap. With left 2, width 4, row bits 1,0,1,1
    // and 8 samples per line, the pairs are (2,1), (1,2), (2,0), which add up to 8.
    std::int32_t gap = left;
    std::int32_t length = 0;
    for (std::int32_t k = 0; k < width; ++k) {
        if (bitAt(row, k)) {
            ++length;
        } else if (length > 0) {
            emit(gap, length);
            // The clear bit that ended the run is already the first sample of the next gap.
            gap = 1;
            length = 0;
        } else {
            ++gap;
        }
    }
    const std::int32_t right = samplesPerLine - (left + width);
    if (length > 0) {
        emit(gap, length);
        if (right > 0)
            emit(right, 0);
    } else {
        // A row without a set bit ends here with the single pair (samplesPerLine, 0).
        emit(gap + right, 0);
    }
}

} // namespace

bool CRoiRowRuns::Encode(std::int32_t repeat, std::int32_t left, std::int32_t width,
                         std::int32_t samplesPerLine, const std::uint8_t* rowBits) {
    if (width <= 0 || rowBits == nullptr)
        return false;
    std::size_t count = 0;
    // Counting first lets reserve do the only allocation inside the try block, so the filling walk
    // below cannot throw.
    walkRow(left, width, samplesPerLine, rowBits, [&](std::int32_t, std::int32_t) { ++count; });
    try {
        m_pairs.clear();
        m_pairs.reserve(count);
    } catch (const std::bad_alloc&) {
        return false;
    }
    walkRow(left, width, samplesPerLine, rowBits,
            [&](std::int32_t gap, std::int32_t length) { m_pairs.emplace_back(gap, length); });
    m_repeat = repeat;
    return true;
}

// Index 0 means that no inner gap exists, since pair 0 is never a candidate. The first of equal
// gaps wins.
std::size_t CRoiRowRuns::smallestInnerGapIndex() const {
    std::size_t best = 0;
    for (std::size_t k = 1; k < m_pairs.size(); ++k) {
        const auto [gap, length] = m_pairs[k];
        // A pair of length 0 is the gap at the line's end; merging it would extend the last run to
        // the edge.
        if (gap == 0 || length == 0)
            continue;
        if (best == 0 || gap < m_pairs[best].first)
            best = k;
    }
    return best;
}

std::int32_t CRoiRowRuns::SmallestInnerGap() const {
    const std::size_t k = m_pairs.size() < 3 ? 0 : smallestInnerGapIndex();
    return k == 0 ? std::numeric_limits<std::int32_t>::max() : m_pairs[k].first;
}

bool CRoiRowRuns::MergeSmallestInnerGap() {
    if (m_pairs.size() <= 2)
        return false;
    const std::size_t k = smallestInnerGapIndex();
    if (k == 0)
        return false;
    // Merging (1,2) into (2,1) gives (2,4): the gap's sample joins the run and the line total
    // stays the same.
    m_pairs[k - 1].second += m_pairs[k].first + m_pairs[k].second;
    m_pairs.erase(m_pairs.begin() + static_cast<std::ptrdiff_t>(k));
    return true;
}

bool maskRowsEqual(const std::uint8_t* a, const std::uint8_t* b, std::int32_t width) {
    const auto whole = static_cast<std::size_t>(width / 8);
    if (!std::equal(a, a + whole, b))
        return false;
    const std::int32_t rest = width % 8;
    if (rest == 0)
        return true;
    // Bits past the width are ignored: width 10 compares one whole byte and then two bits with
    // mask 3.
    const auto lowBits = static_cast<std::uint8_t>((1u << rest) - 1u);
    return (a[whole] & lowBits) == (b[whole] & lowBits);
}

bool sendMaskRuns(RunListSender& sender, bool second, const std::uint8_t* mask, std::size_t stride,
                  std::int32_t left, std::int32_t width, std::int32_t height,
                  std::int32_t samplesPerLine, std::int32_t multiplier) {
    if (mask == nullptr || height <= 0 || width <= 0)
        return false;
    std::vector<CRoiRowRuns> groups;
    auto row = [&](std::int32_t j) { return mask + static_cast<std::size_t>(j) * stride; };
    try {
        std::int32_t repeat = 1;
        for (std::int32_t j = 1; j < height; ++j) {
            if (maskRowsEqual(row(j), row(j - 1), width)) {
                ++repeat;
                continue;
            }
            // The row differs from its predecessor, so the finished group is encoded from its last
            // row, j - 1.
            groups.emplace_back();
            if (!groups.back().Encode(repeat, left, width, samplesPerLine, row(j - 1)))
                return false;
            repeat = 1;
        }
        groups.emplace_back();
        if (!groups.back().Encode(repeat, left, width, samplesPerLine, row(height - 1)))
            return false;
    } catch (const std::bad_alloc&) {
        return false;
    }

    for (CRoiRowRuns& group : groups)
        while (group.PairCount() > kMaxPairsPerGroup)
            if (!group.MergeSmallestInnerGap())
                return false;

    // Pairs are weighted by the rows they stand for, so one merge lowers the excess by the group's
    // repeat count.
    std::uint64_t total = 0;
    for (const CRoiRowRuns& group : groups)
        total += group.PairCount() * static_cast<std::uint64_t>(group.Repeat());
    std::int64_t excess =
        static_cast<std::int64_t>(total) - static_cast<std::int64_t>(kMaxPairsInAll);
    while (excess > 0) {
        CRoiRowRuns* narrowest = nullptr;
        for (CRoiRowRuns& group : groups)
            if (!narrowest || group.SmallestInnerGap() < narrowest->SmallestInnerGap())
                narrowest = &group;
        // Groups without an inner gap report the largest value, so one is picked only when nothing
        // is left to merge.
        if (!narrowest || !narrowest->MergeSmallestInnerGap())
            return false;
        excess -= narrowest->Repeat();
    }

    const RunPair absent{-1 * multiplier, 0};
    auto sendPairs = [&](std::int32_t repeat, std::span<const RunPair> pairs) {
        std::array<RunPair, kRunPairsPerCommand> command;
        command.fill(absent);
        for (std::size_t k = 0; k < pairs.size(); ++k)
            command[k] = {pairs[k].first * multiplier, pairs[k].second * multiplier};
        return sender.SendRunList(second, repeat, command);
    };
    for (const CRoiRowRuns& group : groups) {
        const auto& pairs = group.Pairs();
        if (pairs.size() <= kRunPairsPerCommand) {
            if (!sendPairs(group.Repeat(), pairs))
                return false;
            continue;
        }
        // A repeat count covers a single command, so longer groups are sent row by row: 8 pairs
        // repeated 3 times take 6 commands.
        for (std::int32_t r = 0; r < group.Repeat(); ++r)
            for (std::size_t k = 0; k < pairs.size(); k += kRunPairsPerCommand) {
                const std::size_t n = std::min(kRunPairsPerCommand, pairs.size() - k);
                if (!sendPairs(1, std::span(pairs).subspan(k, n)))
                    return false;
            }
    }
    // Groups have a repeat of at least 1, so repeat 0 marks the end.
    std::array<RunPair, kRunPairsPerCommand> closing;
    closing.fill({-1, 0});
    return sender.SendRunList(second, 0, closing);
}

} // namespace mavik
