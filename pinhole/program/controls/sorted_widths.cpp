// The descending list of line widths.
#include <pinhole/program/controls/sorted_widths.h>

#include <algorithm>

namespace irisett {

void SortedWidths::Insert(std::int32_t width) {
    // Room is made before the pointer below is taken, because a resize may move the array.
    if (m_count == Capacity())
        m_widths.resize(m_widths.size() + kStep, 0);
    std::int32_t* const widths = m_widths.data();
    // The array is sorted: the first smaller width by halving.
    std::int32_t low = 0, high = m_count;
    // Equal widths send the search right: 70 into 90, 70, 70, 40 lands at index 3.
    while (low < high) {
        const std::int32_t middle = low + (high - low) / 2;
        if (widths[middle] >= width)
            low = middle + 1;
        else
            high = middle;
    }
    std::move_backward(widths + low, widths + m_count, widths + m_count + 1);
    widths[low] = width;
    ++m_count;
}

bool SortedWidths::Remove(std::int32_t width) {
    auto used = m_widths.begin() + m_count;
    auto at = std::find(m_widths.begin(), used, width);
    if (at == used)
        return false;
    std::move(at + 1, used, at);
    --m_count;
    // With 512 entries this shrinks at 255 used, not at 256, so that adding and removing around a
    // full step doesn't resize each time. The room never falls below one step.
    if (m_count + kStep < Capacity())
        m_widths.resize(m_widths.size() - kStep);
    return true;
}

void SortedWidths::Clear() {
    m_widths.assign(kStep, 0);
    m_count = 0;
}

} // namespace irisett
