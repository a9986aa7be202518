// SortedWidths: the pixel widths of a list's lines in descending order, in an array that grows
// and shrinks by 256 entries, so that the list's horizontal extent (the largest width) is known
// at once after every insertion and removal.
#pragma once

#include <cstdint>
#include <vector>

namespace irisett {

class SortedWidths {
public:
    static constexpr std::int32_t kStep = 256;

    SortedWidths() { Clear(); }
    // Before the first smaller width (after those equal to it).
    void Insert(std::int32_t width);
    // The first entry of the width; false (and no change) when there is none.
    bool Remove(std::int32_t width);
    void Clear();
    // 0 when empty.
    std::int32_t Largest() const { return m_count > 0 ? m_widths[0] : 0; }
    std::int32_t Count() const { return m_count; }
    std::int32_t Capacity() const { return static_cast<std::int32_t>(m_widths.size()); }
    std::int32_t At(std::int32_t index) const { return m_widths[static_cast<std::size_t>(index)]; }

private:
    std::vector<std::int32_t> m_widths; // the room; the first m_count are used
    std::int32_t m_count = 0;
};

} // namespace irisett
