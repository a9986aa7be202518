// What the pinhole adjustment and the z-scan share: a scan over positions with one detector
// input in use that samples the count rate at each position, the rates the data path appends,
// and for the offline processor a simulated bell of count rates over the scan.
#pragma once

#include <hardware-control/correlation/fcs_operation_worker.h>
#include <hardware-control/correlation/photon_data_path.h>

#include <platform/automation/variant.h>
#include <platform/sync/event.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace mavik {

class FcsBeamPath;
class FcsTemperatureWorker;

// Invariant: the sample target (a phase counter) is -1 except while the worker waits for one
// sample; the data path appends one rate per sample and then signals the step.
//
// The results are guarded by the controller's lock; the step event is manual-reset, set by the
// data path and reset by the worker.
//
// Threads: automation calls, the worker, and AppendResult and StepDone on the grab thread.
class FcsSampleScanWorker : public FcsOperationWorker {
public:
    // Ticks of the photon stream per second.
    static constexpr double kClock = kFcsClock;

    // Samples taken so far, and their count rates (counts per second) as an array of doubles.
    std::int32_t GetProgress();
    platform::Variant GetData();
    // ---- from the data path, under the controller's lock ----
    bool AppendResult(double countsPerSecond);
    void StepDone() { m_step.set(); }

    // The sample target off, the scanned device back where the scan found it, the acquisition
    // ended.
    void End(bool aborted) final;

protected:
    // The data path's counters of this kind of sample.
    struct SampleCounters {
        std::int64_t FcsPhaseCounters::*elapsed;
        std::int64_t FcsPhaseCounters::*photons;
        std::int64_t FcsPhaseCounters::*target;
        std::int32_t FcsPhaseCounters::*channel;
    };
    // The messages of a start refused while an operation runs: a measurement, the other scan,
    // this scan.
    struct Refusals {
        const char* measureRunning;
        const char* otherRunning;
        const char* alreadyRunning;
    };

    FcsSampleScanWorker(FcsControllerContext& context, FcsAcquisition& acquisition,
                        FcsOperationStatus& status, const FcsOperationStatus& otherScan,
                        FcsBeamPath& beamPath, FcsTemperatureWorker& temperature,
                        SampleCounters counters, Refusals refusals);

    // The temperature watch runs and only `channel` is in use, with its filters; then no
    // operation runs and the processor is there. False (reported) otherwise.
    bool mayStart(std::int32_t channel);
    // A new scan on `channel`: no results, the data path's sample counters cleared (under the
    // controller's lock, which the caller holds).
    void resetScan(std::int32_t channel);
    // The worker's start: running, with the sample counters cleared, if a start is requested.
    bool beginRun();
    // Arms a sample of `ticks` and waits for the data path; false: stopped.
    bool sampleStep(std::int64_t ticks, platform::StopToken& stop);
    // The sample target off (under the controller's lock).
    void disarmSample();
    // The offline processor's rate of `channel` before the scan.
    double simulatedRate(std::int32_t channel);
    // The simulated count rate of step `i` of `n`: a bell over the scan.
    void setSimulatedRate(std::int32_t channel, std::int32_t i, std::int32_t n);
    // Scans `positions` positions on `channel`: each gets its simulated rate, `moveTo(i)`
    // (false stops the scan) and a sample of `ticks`. A scan that stopped early is aborted; the
    // simulated rate goes back to `savedRate`, and the operation ends.
    void scanPositions(std::int32_t channel, std::int32_t positions, double savedRate,
                       std::int64_t ticks, platform::StopToken& stop,
                       const std::function<bool(std::int32_t)>& moveTo);
    // Puts the scanned device back where the scan found it, as the scan ends.
    virtual void restoreDevice() = 0;

    FcsBeamPath& m_beamPath;

private:
    const FcsOperationStatus& m_otherScan;
    FcsTemperatureWorker& m_temperature;
    SampleCounters m_counters;
    Refusals m_refusals;
    std::vector<double> m_results;
    platform::Event m_step{true};
};

} // namespace mavik
