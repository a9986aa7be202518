// Region means of the mean-of-regions scan.
#include <hardware-control/grab/mean_of_rois_list.h>

#include <hardware-control/grab/grab_line_kernels.h>

#include <algorithm>
#include <new>

namespace mavik {

// Both vectors grow together, so one size check covers both. The channel must not be negative, as
// the cast would turn it into a huge index; AddLine screens that out.
void CMeanOfRoisList::Sums::add(std::int32_t channel, std::uint64_t s, std::uint64_t c) {
    const auto index = static_cast<std::size_t>(channel);
    if (index >= sum.size()) {
        sum.resize(index + 1, 0);
        count.resize(index + 1, 0);
    }
    sum[index] += s;
    count[index] += c;
}

float CMeanOfRoisList::Sums::mean(std::int32_t channel) const {
    const auto index = static_cast<std::size_t>(channel);
    if (index >= count.size() || count[index] == 0)
        return 0.0f;
    return static_cast<float>(static_cast<double>(sum[index]) / static_cast<double>(count[index]));
}

void CMeanOfRoisList::Sums::reset() {
    // Zeroes the values but keeps the vector sizes, so adding to known channels after a reset
    // needs no new allocation.
    std::fill(sum.begin(), sum.end(), 0);
    std::fill(count.begin(), count.end(), 0);
}

bool CMeanOfRoisList::AddRoi(std::int32_t left, std::int32_t top, std::int32_t right,
                             std::int32_t bottom, std::span<const std::uint8_t> mask) {
    if (left < 0 || top < 0 || right <= left || bottom <= top)
        return false;
    // Rows are padded to 4 bytes: a width of 10 gives 41 / 8 = 5, lowered to 4, while 33 gives 8.
    // A region 10 wide and 3 high thus needs 12 bytes.
    const std::size_t bytes = maskStride(right - left) * static_cast<std::size_t>(bottom - top);
    if (mask.size() < bytes)
        return false;
    try {
        // The region keeps its own copy of the mask, cut to the needed bytes, so the caller's
        // buffer need not outlive the call.
        m_rois.push_back({left, top, right, bottom, {mask.begin(), mask.begin() + bytes}, {}});
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void CMeanOfRoisList::Clear() {
    m_rois.clear();
    m_frame = {};
}

void CMeanOfRoisList::ResetSums() {
    for (Roi& roi : m_rois)
        roi.sums.reset();
    m_frame.reset();
}

float CMeanOfRoisList::AddLine(std::int32_t region, std::int32_t channel, std::int32_t frameLine,
                               std::int32_t samples, const std::byte* line,
                               std::int32_t bytesPerPixel) {
    if (channel < 0 || samples <= 0)
        return 0.0f;
    // Without regions, `region` and `frameLine` play no part and all samples of the line count.
    if (m_rois.empty()) {
        std::uint64_t sum = 0;
        for (std::size_t i = 0; i < static_cast<std::size_t>(samples); ++i)
            sum += grab::readSample(line, bytesPerPixel, i);
        m_frame.add(channel, sum, static_cast<std::uint64_t>(samples));
        return m_frame.mean(channel);
    }
    if (region < 0 || static_cast<std::size_t>(region) >= m_rois.size())
        return 0.0f;
    Roi& roi = m_rois[static_cast<std::size_t>(region)];
    // A line above or below the region adds nothing, yet the call still answers the mean gathered
    // so far.
    if (frameLine >= roi.top && frameLine < roi.bottom) {
        const std::uint8_t* row =
            roi.mask.data() +
            maskStride(roi.right - roi.left) * static_cast<std::size_t>(frameLine - roi.top);
        std::uint64_t sum = 0;
        std::uint64_t count = 0;
        // A region reaching past the line end counts only the samples that exist.
        const std::int32_t end = std::min(roi.right, samples);
        for (std::int32_t column = roi.left; column < end; ++column) {
            if (!grab::maskBit(row, static_cast<std::size_t>(column - roi.left)))
                continue;
            sum += grab::readSample(line, bytesPerPixel, static_cast<std::size_t>(column));
            ++count;
        }
        // Sums and counts are kept apart so that each sample weighs the same. Lines of 2 samples
        // totalling 10 and 6 totalling 90 give 100 / 8 = 12.5, not the 10 that averaging the line
        // means would give.
        roi.sums.add(channel, sum, count);
    }
    return roi.sums.mean(channel);
}

} // namespace mavik
