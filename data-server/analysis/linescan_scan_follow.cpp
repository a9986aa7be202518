// Following a running line scan.
#include <data-server/analysis/linescan_scan_follow.h>

#include <algorithm>

namespace ostra {

std::optional<std::int32_t> CLinescanScanFollower::OnReport(std::int32_t passes,
                                                            std::int32_t timePoints) {
    // Compared before the counts are overwritten. Passes matter because time points restart: going
    // from pass 0 with 512 points to pass 1 with 1 is newer, and index 0 is returned.
    const bool newer = passes > m_passes || timePoints > m_timePoints;
    m_passes = passes;
    m_timePoints = timePoints;
    if (!newer)
        return std::nullopt;
    return std::max(timePoints - 1, 0);
}

void CLinescanScanFollower::OnEnd() {
    m_passes = 0;
    m_timePoints = 0;
}

} // namespace ostra
