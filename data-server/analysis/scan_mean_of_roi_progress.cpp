/*
 * Compares each report of a running scan with the previous one and asks for a rebuild only when
 * something changed and none is waiting.
 */
#include <data-server/analysis/scan_mean_of_roi_progress.h>

namespace ostra {

CScanMeanOfRoiProgress::Outcome
CScanMeanOfRoiProgress::OnSnapshot(const ScanProgressSnapshot* snapshot) {
    std::lock_guard lock(m_lock);
    if (!snapshot) {
        m_stored.reset();
        return {};
    }
    const std::array<std::int64_t, 4> values = {snapshot->pass, snapshot->time, snapshot->line,
                                                snapshot->plane};
    Outcome outcome;
    if (!m_stored || *m_stored != values) {
        outcome.timePoints = snapshot->time;
        // The exchange sets the flag and tells its old value in one step, so only one caller posts
        // until RebuildDone.
        outcome.post = m_pending.exchange(1) == 0;
    }
    m_stored = values;
    return outcome;
}

void CScanMeanOfRoiProgress::RebuildDone() {
    m_pending.store(0);
}

bool CScanMeanOfRoiProgress::HasStoredSnapshot() const {
    std::lock_guard lock(m_lock);
    return m_stored.has_value();
}

ScanProgressSnapshot CScanMeanOfRoiProgress::ForImagePane(ScanProgressSnapshot snapshot,
                                                          std::uint32_t dataTimePoints) {
    // With ten data time points, time 12 and pass 1 give pass 13.
    if (snapshot.time > dataTimePoints)
        snapshot.pass += static_cast<std::int32_t>(snapshot.time);
    return snapshot;
}

} // namespace ostra
