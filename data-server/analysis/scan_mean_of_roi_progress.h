// What the scan mean-of-regions display keeps of a running scan's progress: the last snapshot's
// pass, time index and position, to tell new data from a repeated report, and the pending flag
// that lets at most one rebuild (command 1275) wait in the queue however fast reports arrive.
// The image pane gets its own copy of a snapshot; the scan job's record is never written.
//
// OnSnapshot runs on the scan monitor's thread or on the user-interface thread; RebuildDone on the
// user-interface thread after the rebuild that a post asked for.
#pragma once

#include <data-server/recording/scan_progress_snapshot.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>

namespace ostra {

class CScanMeanOfRoiProgress {
public:
    static constexpr std::int32_t kRebuildCommand = 1275;

    struct Outcome {
        // New data: the time points the display shows from now on.
        std::optional<std::uint32_t> timePoints;
        // The rebuild is to be posted: none was pending.
        bool post = false;
    };

    // A report of the running scan, or none when no scan runs (the stored values are cleared).
    Outcome OnSnapshot(const ScanProgressSnapshot* snapshot);
    // The posted rebuild ran: the next new data post again.
    void RebuildDone();
    bool IsRebuildPending() const { return m_pending.load() != 0; }
    bool HasStoredSnapshot() const;

    // The image pane's copy: a time index beyond the data's time points is added to the pass
    // count, on the copy only.
    static ScanProgressSnapshot ForImagePane(ScanProgressSnapshot snapshot,
                                             std::uint32_t dataTimePoints);

private:
    mutable std::mutex m_lock; // guards m_stored
    std::optional<std::array<std::int64_t, 4>> m_stored;
    std::atomic<std::int32_t> m_pending{0};
};

} // namespace ostra
