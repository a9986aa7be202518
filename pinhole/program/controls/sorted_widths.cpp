// The descending list of line widths.
#include <pinhole/program/controls/sorted_widths.h>

#include <algorithm>
#include <functional>

namespace irisett {

void SortedWidths::Insert(std::int32_t width) {
    if (m_count == Capacity())
        m_widths.resize(m_widths.size() + kStep, 0);
    auto used = m_widths.begin() + m_count;
    // The array is sorted: the first smaller width by halving.
    auto at = std::upper_bound(m_widths.begin(), used, width, std::greater<>());
    std::move_backward(at, used, used + 1);
    *at = width;
    ++m_count;
}

bool SortedWidths::Remove(std::int32_t width) {
    auto used = m_widths.begin() + m_count;
    auto at = std::find(m_widths.begin(), used, width);
    if (at == used)
        return false;
    std::move(at + 1, used, at);
    --m_count;
    if (m_count + kStep < Capacity())
        m_widths.resize(m_widths.size() - kStep);
    return true;
}

void SortedWidths::Clear() {
    m_widths.assign(kStep, 0);
    m_count = 0;
}

} // namespace irisett
