// The z-scan: the focus moved in steps from a start to an end position (plus the calibration
// offset), the count rate of one input sampled for half a second at each step, and the focus
// put back where it stood at the start.
#pragma once

#include <hardware-control/correlation/fcs_sample_scan_worker.h>

#include <cstdint>

namespace mavik {

class FcsSamplePositioning;

// The scan's plan is guarded by the controller's lock; the worker reads it once at its start.
class FcsZScanWorker final : public FcsSampleScanWorker {
public:
    FcsZScanWorker(FcsControllerContext& context, FcsAcquisition& acquisition,
                   FcsBeamPath& beamPath, FcsSamplePositioning& positioning,
                   FcsTemperatureWorker& temperature);

    // `start` and `end` in m. A refused start leaves every running operation alone and
    // answers false.
    bool Start(std::int32_t channel, std::int32_t positions, double start, double end);

private:
    struct Plan {
        std::int32_t channel = 0;
        std::int32_t positions = 0;
        double start = 0.0;
        double end = 0.0;
        double savedFocus = 0.0; // where the focus goes back to
    };

    Plan plan();
    void restoreDevice() override;
    void run(platform::StopToken& stop);

    FcsSamplePositioning& m_positioning;
    Plan m_plan;
};

} // namespace mavik
