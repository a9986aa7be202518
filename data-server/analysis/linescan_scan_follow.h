// How the line-scan display's panes follow a running scan. Each progress report carries the
// passes completed and the time points written in the current pass (the 1-based number of the
// newest line). A report whose pass or time-point count is larger than the last seen one refills
// the curves from the newest line, time point count - 1 (0 while none is written); the counts
// are stored in any case. When the scan ends (a call without a report) the counts return to 0 and
// the curves are refilled once more at the time point shown.
//
// States: idle (counts 0) --larger report--> following --end--> idle.
#pragma once

#include <cstdint>
#include <optional>

namespace ostra {

class CLinescanScanFollower {
public:
    // The time index to refill at, or none when the report brings no new line.
    std::optional<std::int32_t> OnReport(std::int32_t passes, std::int32_t timePoints);
    // The scan ended: the counts return to 0.
    void OnEnd();

    std::int32_t Passes() const { return m_passes; }
    std::int32_t TimePoints() const { return m_timePoints; }

private:
    std::int32_t m_passes = 0;
    std::int32_t m_timePoints = 0;
};

} // namespace ostra
