// The pinhole adjustment: a detector's pinhole opened to a diameter and moved along one axis in
// steps, the count rate of its input sampled for one second at each step, and the pinhole put
// back where its record says at the end.
#pragma once

#include <hardware-control/correlation/fcs_sample_scan_worker.h>

#include <cstdint>
#include <string>

namespace mavik {

// The scan's plan is guarded by the controller's lock; the worker reads it once at its start.
class FcsPinholeAdjustWorker final : public FcsSampleScanWorker {
public:
    FcsPinholeAdjustWorker(FcsControllerContext& context, FcsAcquisition& acquisition,
                           FcsBeamPath& beamPath, FcsTemperatureWorker& temperature);

    // `axis` "X", "Y" or "Z" (any case); `start` and `step` in motor steps, `diameter` in m.
    // A refused start leaves every running operation alone and answers false.
    bool Start(std::int32_t channel, const std::string& axis, double diameter, double start,
               double step, std::int32_t positions);

private:
    struct Plan {
        std::int32_t channel = 0;
        std::int32_t axis = 0; // 0-2: X, Y, Z
        double diameter = 0.0;
        double start = 0.0;
        double step = 0.0;
        std::int32_t positions = 0;
    };

    Plan plan();
    void restoreDevice() override;
    void run(platform::StopToken& stop);

    Plan m_plan;
};

} // namespace mavik
