/*
 * Locks the stored lines under a plane area in the constructor, in the order in which At later
 * finds them. Each axis of the plane either selects a line or, if it is x, a sample within one, so
 * the number of lines depends on the plane mode.
 */
#include <data-server/display/analysis/plane_sample_lines.h>

#include <data-server/display/render/view_geometry.h>

#include <array>

namespace ostra {

namespace {

constexpr std::int32_t kAxisX = 0;

} // namespace

PlaneSampleLines::PlaneSampleLines(ImageTable channelTable, std::int32_t channel,
                                   std::int32_t bytesPerSample, std::uint32_t samplesPerLine,
                                   std::int32_t planeMode, const PlaneIndices& fixed,
                                   const PlaneArea& area, bool writable)
    : m_area(area), m_bytesPerSample(bytesPerSample), m_fixedX(fixed.x) {
    std::int32_t horizontal = 0;
    std::int32_t vertical = 0;
    if (!SelectViewCoordinates(horizontal, vertical, planeMode, 0, 1, 2, 3)) {
        m_locked = false;
        return;
    }
    m_lineFollowsColumn = horizontal != kAxisX;
    m_lineFollowsRow = vertical != kAxisX;
    m_sampleAxis = horizontal == kAxisX ? 1 : vertical == kAxisX ? 2 : 0;
    // An empty area locks nothing and still counts as locked.
    if (area.left >= area.right || area.top >= area.bottom)
        return;
    // An axis that is x does not change the line, so one pass over it suffices: 10 columns by 5
    // rows need 5 lines in an x,y plane but 50 in a y,z one.
    const std::int32_t lastRow = m_lineFollowsRow ? area.bottom : area.top + 1;
    const std::int32_t lastColumn = m_lineFollowsColumn ? area.right : area.left + 1;
    const std::uint64_t lineBytes = std::uint64_t{samplesPerLine} * std::uint64_t(bytesPerSample);
    // Row by row, to match the index r * columns + c in At; another order would return wrong
    // samples.
    for (std::int32_t row = area.top; row < lastRow; ++row)
        for (std::int32_t column = area.left; column < lastColumn; ++column) {
            std::array<std::int64_t, 4> at{fixed.x, fixed.y, fixed.z, fixed.t};
            at[static_cast<std::size_t>(horizontal)] = column;
            at[static_cast<std::size_t>(vertical)] = row;
            const StoredLine& line = m_lines.emplace_back(channelTable, channel, at[3], at[2],
                                                          at[1], 0, lineBytes, writable);
            if (line.Data() == nullptr) {
                m_locked = false;
                return;
            }
        }
}

} // namespace ostra
