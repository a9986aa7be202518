// Following a scan's reports.
#include <data-server/analysis/histogram_scan_follow.h>

namespace ostra {

// Delays each recomputation by one report: a changed report yields the position held so far and
// then replaces it, and the end yields the final one once, since it clears the flag.
std::optional<HistogramRecompute>
CHistogramScanFollower::OnReport(const HistogramScanPosition& report) {
    // Set before the comparison, so that a first report of all zeros, which equals the cleared
    // memory, still earns the recomputation in OnEnd.
    m_reported = true;
    if (report == m_remembered)
        return std::nullopt;
    m_remembered = report;
    const HistogramRecompute at{m_plane, m_time};
    m_plane = report.plane;
    m_time = report.timePoints;
    return at;
}

std::optional<HistogramRecompute> CHistogramScanFollower::OnEnd() {
    m_remembered = {};
    if (!m_reported)
        return std::nullopt;
    m_reported = false;
    return HistogramRecompute{m_plane, m_time};
}

} // namespace ostra
