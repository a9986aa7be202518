// Every stored line that an area of the displayed plane lies on, locked together for the life of
// the object, with the address of each pixel's sample: a kernel that must not change an image
// half-way locks all its lines before it reads or writes the first sample.
#pragma once

#include <data-server/display/analysis/plane_rows.h>
#include <data-server/display/analysis/stored_line.h>
#include <data-server/recording/image_memory_pool.h>

#include <cstddef>
#include <cstdint>
#include <deque>

namespace ostra {

// Columns [left, right) and rows [top, bottom) of a plane; both inside it.
struct PlaneArea {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

class PlaneSampleLines {
public:
    // The lines of `channel` under `area` of plane mode `planeMode` (0 to 11), the axes the plane
    // does not span fixed by `fixed`; paged windows are locked for writing when asked. May throw
    // std::bad_alloc.
    PlaneSampleLines(ImageTable channelTable, std::int32_t channel, std::int32_t bytesPerSample,
                     std::uint32_t samplesPerLine, std::int32_t planeMode,
                     const PlaneIndices& fixed, const PlaneArea& area, bool writable);

    // False when a paged line could not be locked; no address may then be used.
    bool AllLocked() const { return m_locked; }
    // The sample of plane pixel (column, row) of the area; inline, as it runs once per pixel.
    std::byte* At(std::int32_t column, std::int32_t row) const {
        const std::size_t c =
            m_lineFollowsColumn ? static_cast<std::size_t>(column - m_area.left) : 0;
        const std::size_t r = m_lineFollowsRow ? static_cast<std::size_t>(row - m_area.top) : 0;
        const std::size_t columns =
            m_lineFollowsColumn ? static_cast<std::size_t>(m_area.right - m_area.left) : 1;
        const std::int64_t sample = m_sampleAxis == 1 ? column : m_sampleAxis == 2 ? row : m_fixedX;
        return m_lines[r * columns + c].WritableData() + sample * m_bytesPerSample;
    }

private:
    std::deque<StoredLine> m_lines;
    PlaneArea m_area;
    std::int32_t m_bytesPerSample;
    // How a pixel finds its line and its sample in it: the line follows the column, the row or
    // both; the sample index is the column, the row or the fixed x.
    bool m_lineFollowsColumn = false;
    bool m_lineFollowsRow = false;
    std::int32_t m_sampleAxis = 0; // 0 fixed, 1 column, 2 row
    std::int64_t m_fixedX = 0;
    bool m_locked = true;
};

} // namespace ostra
