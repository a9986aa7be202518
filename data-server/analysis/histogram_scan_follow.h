// How the histogram display follows a running scan. The scan's progress reports come with the
// plane being scanned, the time points done and the passes completed. A report that differs from
// the one before recomputes the histograms at the position the display holds, which then becomes
// the report's: each recomputation shows the position of the report before it, whose data are
// complete. When the scan has ended, the first call without a report recomputes once more at the
// last report's position, so that the window shows the last plane scanned.
//
// States: idle (nothing remembered) --report--> following --end--> idle.
#pragma once

#include <cstdint>
#include <optional>

namespace ostra {

struct HistogramScanPosition {
    std::int32_t plane = 0;
    std::int32_t timePoints = 0;
    std::int32_t passes = 0;
    friend bool operator==(const HistogramScanPosition&, const HistogramScanPosition&) = default;
};

// Where to recompute (0-based plane and time point).
struct HistogramRecompute {
    std::int32_t plane = 0;
    std::int32_t time = 0;
};

class CHistogramScanFollower {
public:
    // The display's plane and time point, as the slice bar or the last report set them.
    void SetPosition(std::int32_t plane, std::int32_t time) {
        m_plane = plane;
        m_time = time;
    }
    std::int32_t Plane() const { return m_plane; }
    std::int32_t Time() const { return m_time; }

    // A report: where to recompute, or nothing when it repeats the one before. The display's
    // position becomes the report's.
    std::optional<HistogramRecompute> OnReport(const HistogramScanPosition& report);
    // The scan ended (a call without a report): once after reports, the last report's position.
    std::optional<HistogramRecompute> OnEnd();

    const HistogramScanPosition& Remembered() const { return m_remembered; }

private:
    HistogramScanPosition m_remembered; // all 0 while no scan runs
    bool m_reported = false;            // a report came since the last end
    std::int32_t m_plane = 0;
    std::int32_t m_time = 0;
};

} // namespace ostra
