// The sampling shared by the pinhole adjustment and the z-scan.
#include <hardware-control/correlation/fcs_sample_scan_worker.h>

#include <hardware-control/correlation/fcs_acquisition.h>
#include <hardware-control/correlation/fcs_beam_path.h>
#include <hardware-control/correlation/fcs_controller_context.h>
#include <hardware-control/correlation/fcs_temperature_worker.h>

#include <platform/automation/safe_array.h>

#include <array>
#include <cmath>
#include <cstring>

namespace mavik {

namespace {

// Samples the count rate at a series of positions and collects the results for automation to read
// while the scan runs. For each position the worker moves, arms a target in the data path's
// counters and sleeps until m_step or the stop event is signalled. The counters are reached
// through the member pointers in m_counters, so each kind of scan can use fields of its own with
// the same code. The results and the counters are shared with other threads under the controller's
// lock.
platform::Variant doublesVariant(const std::vector<double>& values) {
    if (values.empty()) {
        return {};
    }
    auto array = platform::SafeArray::create1D(platform::VarType::R8,
                                               static_cast<std::uint32_t>(values.size()));
    // A failed allocation gives the same empty VARIANT as a scan without results.
    if (!array) {
        return {};
    }
    std::memcpy(array->data<double>().data(), values.data(), values.size() * sizeof(double));
    return platform::Variant(std::move(*array));
}

} // namespace

FcsSampleScanWorker::FcsSampleScanWorker(FcsControllerContext& context, FcsAcquisition& acquisition,
                                         FcsOperationStatus& status,
                                         const FcsOperationStatus& otherScan, FcsBeamPath& beamPath,
                                         FcsTemperatureWorker& temperature, SampleCounters counters,
                                         Refusals refusals)
    : FcsOperationWorker(context, acquisition, status), m_beamPath(beamPath),
      m_otherScan(otherScan), m_temperature(temperature), m_counters(counters),
      m_refusals(refusals) {}

std::int32_t FcsSampleScanWorker::GetProgress() {
    platform::CriticalSectionLock guard(m_context.Lock());
    // Progress is the number of results so far; it falls back to 0 when resetScan clears them.
    return static_cast<std::int32_t>(m_results.size());
}

platform::Variant FcsSampleScanWorker::GetData() {
    platform::CriticalSectionLock guard(m_context.Lock());
    return doublesVariant(m_results);
}

bool FcsSampleScanWorker::AppendResult(double countsPerSecond) {
    // Takes no lock itself: the caller must hold the controller's lock, because GetData and
    // GetProgress may read the vector at the same time.
    m_results.push_back(countsPerSecond);
    return true;
}

bool FcsSampleScanWorker::mayStart(std::int32_t channel) {
    if (!m_temperature.Ensure()) {
        return false;
    }
    {
        // Exactly the scanned channel is put to use; a channel other than 0 or 1 switches both
        // off. The lock ends before the filters are applied.
        platform::CriticalSectionLock guard(m_context.Lock());
        (void)m_beamPath.SetChannelInUse(0, channel == 0);
        (void)m_beamPath.SetChannelInUse(1, channel == 1);
    }
    (void)m_beamPath.ApplyChannelFilters();
    // Refusals leave whatever runs alone.
    const char* refusal = m_context.Flags().measure.Active() ? m_refusals.measureRunning
                          : m_otherScan.Active()             ? m_refusals.otherRunning
                          : m_status.Active()                ? m_refusals.alreadyRunning
                          : !m_context.Dsp() ? "Unable to connect to DSP hardware object"
                                             : nullptr;
    // The conditions are tested in order and the first that applies supplies the message, so a
    // running measurement is named even if the other scan is active too.
    if (refusal) {
        m_context.ReportError(refusal);
        return false;
    }
    return true;
}

void FcsSampleScanWorker::resetScan(std::int32_t channel) {
    // Takes no lock, so the caller must hold it. A target of -1 means that no sample is armed.
    FcsPhaseCounters& counters = m_acquisition.DataPath().Counters();
    counters.*m_counters.elapsed = counters.*m_counters.photons = 0;
    counters.*m_counters.target = -1;
    counters.*m_counters.channel = channel;
    m_results.clear();
}

bool FcsSampleScanWorker::beginRun() {
    platform::CriticalSectionLock guard(m_context.Lock());
    // The start request can be withdrawn before the worker gets here; the run is then never marked
    // as running.
    if (!m_status.startRequested.load()) {
        return false;
    }
    FcsPhaseCounters& counters = m_acquisition.DataPath().Counters();
    // Cleared once more, so that nothing counted since resetScan enters the first sample.
    counters.*m_counters.elapsed = counters.*m_counters.photons = 0;
    counters.*m_counters.target = -1;
    m_status.running.store(true);
    return true;
}

bool FcsSampleScanWorker::sampleStep(std::int64_t ticks, platform::StopToken& stop) {
    {
        platform::CriticalSectionLock guard(m_context.Lock());
        // Target and event change under one lock. A signal left from an earlier step is cleared
        // here; otherwise the wait below would return before this sample is complete.
        m_acquisition.DataPath().Counters().*m_counters.target = ticks;
        m_step.reset();
    }
    std::array<platform::Event*, 2> events{&m_step, &stop.stopEvent()};
    // Index 0 is m_step, a finished sample; the stop event has index 1 and gives false.
    return platform::waitForAny(events, -1) == 0;
}

void FcsSampleScanWorker::disarmSample() {
    platform::CriticalSectionLock guard(m_context.Lock());
    m_acquisition.DataPath().Counters().*m_counters.target = -1;
}

double FcsSampleScanWorker::simulatedRate(std::int32_t channel) {
    DeviceHandle<ICorrelationProcessorRole> processor = m_context.Dsp();
    return processor ? processor->GetSimulationFrequency(channel) : 0.0;
}

void FcsSampleScanWorker::setSimulatedRate(std::int32_t channel, std::int32_t i, std::int32_t n) {
    DeviceHandle<ICorrelationProcessorRole> processor = m_context.Dsp();
    if (!processor) {
        return;
    }
    // A single position stands at the top of the bell.
    const double fraction = n > 1 ? static_cast<double>(i) / (n - 1) : 0.5;
    // Maps the scan to -2.5 to 2.5, so the rate follows a bell between about 25000 and 50000. With
    // n = 5, i = 0 gives x = -2.5 and about 25048, and i = 2 gives x = 0 and the peak of 50000.
    const double x = 5.0 * (fraction - 0.5);
    processor->SetSimulationFrequency(channel, 25000.0 * (1.0 + std::exp(-(x * x))));
}

void FcsSampleScanWorker::scanPositions(std::int32_t channel, std::int32_t positions,
                                        double savedRate, std::int64_t ticks,
                                        platform::StopToken& stop,
                                        const std::function<bool(std::int32_t)>& moveTo) {
    std::int32_t done = 0;
    for (std::int32_t i = 0; i < positions; ++i) {
        // The simulated rate is set before the move and the sample, so the whole sample sees the
        // rate of its position.
        setSimulatedRate(channel, i, positions);
        if (!moveTo(i) || !sampleStep(ticks, stop)) {
            break;
        }
        ++done;
    }
    // Too few finished positions mean a failed move or a stop. The flag is only raised here, never
    // cleared, so an abort already noted by someone else still reaches End.
    if (done < positions) {
        m_status.aborted.store(true);
    }
    m_step.reset();
    if (DeviceHandle<ICorrelationProcessorRole> processor = m_context.Dsp()) {
        // Runs after an abort as well, or the simulation would keep the last position's rate.
        // `savedRate` must have been read before the scan, as simulatedRate does.
        processor->SetSimulationFrequency(channel, savedRate);
    }
    End(m_status.aborted.load());
}

void FcsSampleScanWorker::End(bool /*aborted*/) {
    // Disarmed first, so that no sample is still armed while the device is restored and the
    // acquisition ended.
    disarmSample();
    restoreDevice();
    endAcquisition();
}

} // namespace mavik
