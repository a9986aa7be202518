// Chunk processing, engine configuration and result transfer of the photon data path.
#include <hardware-control/correlation/photon_data_path.h>

#include <hardware-control/correlation/correlation_model_curve.h>
#include <hardware-control/correlation/photon_counting.h>

#include <algorithm>
#include <cstring>

namespace mavik {
namespace {

using platform::ComPtr;
using platform::failed;
using platform::FcsCorrelator;
using platform::FcsFitEngine;

// Cuts the photon stream into waiting, bleaching and measuring phases by counting ticks, feeds the
// measured words to the correlation engine and copies the engine's results into shared buffers.
// InitCorrelators sets up one correlator per active correlation and records the result lengths
// that transferInputs later reads with. ProcessPhotonChunk advances m_counters, where a target of
// -1 means that a phase or sample is off, and ActualizeBuffers uses the position and repeat held
// there. The public methods here take the lock given at construction, some of them while already
// holding it.
constexpr std::uint32_t kOverloadBits = 0x100 | 0x80000;
constexpr std::int32_t kEngineSetting = 65536;
constexpr float kBaseTime = 32 / kFcsClock; // 1.6e-6 s
constexpr std::int32_t kRange = 20;
constexpr std::int16_t kTimingShape = 8;

// The correlator index of each active correlation (-1 for inactive ones).
std::vector<std::int32_t> correlatorIndices(const FcsCorrelationList& list) {
    std::vector<std::int32_t> indices;
    std::int32_t next = 0;
    for (const FcsCorrelationRecord& correlation : list) {
        // Numbers active correlations in list order, as InitCorrelators does: active, inactive,
        // active gives 0, -1, 1.
        indices.push_back(correlation.isActive() ? next++ : -1);
    }
    return indices;
}

} // namespace

FcsPhotonDataPath::FcsPhotonDataPath(FcsDataPathHost& host, platform::CriticalSection& lock)
    : m_host(host), m_lock(lock), m_factory([] { return platform::makeCom<FcsFitEngine>(); }) {}

FcsPhotonDataPath::~FcsPhotonDataPath() {
    ReleaseMath();
    for (FcsSharedBuffer& buffer : m_buffers) {
        buffer.Close();
    }
}

bool FcsPhotonDataPath::ConnectMath() {
    platform::CriticalSectionLock guard(m_lock);
    if (m_engine) {
        return true;
    }
    // An empty factory and a factory that returns null end the same way, with a reported error and
    // no engine.
    m_engine = m_factory ? m_factory() : nullptr;
    if (!m_engine) {
        m_host.ReportError("Unable to connect to FCS Math component");
        return false;
    }
    return true;
}

void FcsPhotonDataPath::ReleaseMath() {
    platform::CriticalSectionLock guard(m_lock);
    // ProcessPhotonChunk and ActualizeBuffers test for the missing engine under the same lock, so
    // a release cannot fall into the middle of a chunk or a transfer.
    m_engine.reset();
}

// Configures one correlator and adds its channels to seenChannels. The sizes are recorded only
// after the last call has succeeded; until then the entry holds the zeros InitCorrelators
// assigned, with which transferInputs copies nothing.
bool FcsPhotonDataPath::configureCorrelator(std::int32_t index,
                                            const FcsCorrelationRecord& correlation, bool withSizes,
                                            std::vector<std::int32_t>& seenChannels) {
    ComPtr<FcsCorrelator> correlator;
    if (failed(m_engine->GetCorrelator(index, &correlator)) || !correlator) {
        return false;
    }
    const bool cross = correlation.isCross();
    const float countRateBin = static_cast<float>(m_countRateBinTime + 1e-10);
    if (failed(correlator->Configure(cross ? 1 : 0, correlation.channelA, correlation.channelB,
                                     kBaseTime, kRange, countRateBin)) ||
        failed(correlator->SetTiming(kFcsClock, 0, kTimingShape, kTimingShape)) ||
        failed(correlator->SetBaseLineCorrection(m_host.BaseLineCorrection() ? 1 : 0)) ||
        failed(correlator->SetOptionA(0)) || failed(correlator->SetOptionB(1))) {
        return false;
    }
    // Without withSizes both sides stay at zero, and the traces and histograms are neither
    // requested from the engine nor transferred.
    std::array<SideSizes, 2> sizes{};
    if (withSizes) {
        // A channel's traces and histograms come from the first correlation that uses it.
        auto sizesFor = [&](std::int32_t channel) {
            // With an autocorrelation of channel 1 followed by a cross-correlation of 1 and 2, the
            // first gets the sizes for channel 1, and the second gets zeros for side A and full
            // sizes for side B. transferInputs looks for the first user of an input in the same
            // order, so the two must change together.
            const bool seen =
                std::find(seenChannels.begin(), seenChannels.end(), channel) != seenChannels.end();
            if (seen) {
                return SideSizes{};
            }
            return SideSizes{Buffer(FcsBufferKind::CountRate).size(),
                             Buffer(FcsBufferKind::CountRateHistogram).size(),
                             Buffer(FcsBufferKind::PulseDensityHistogram).size()};
        };
        sizes[0] = sizesFor(correlation.channelA);
        if (failed(correlator->SetCountRateLengthA(sizes[0].countRate)) ||
            failed(correlator->SetCountRateHistogramLengthA(sizes[0].countRateHistogram)) ||
            failed(correlator->SetPulseDensityHistogramLengthA(sizes[0].pulseDensity))) {
            return false;
        }
        if (cross) {
            sizes[1] = sizesFor(correlation.channelB);
            if (failed(correlator->SetCountRateLengthB(sizes[1].countRate)) ||
                failed(correlator->SetCountRateHistogramLengthB(sizes[1].countRateHistogram)) ||
                failed(correlator->SetPulseDensityHistogramLengthB(sizes[1].pulseDensity))) {
                return false;
            }
        }
    }
    seenChannels.push_back(correlation.channelA);
    if (cross) {
        seenChannels.push_back(correlation.channelB);
    }
    if (failed(correlator->SetPulseDensityBinTime(static_cast<float>(kFcsPulseDensityBinTime)))) {
        return false;
    }
    m_configuredSizes[static_cast<std::size_t>(index)] = sizes;
    return true;
}

bool FcsPhotonDataPath::InitCorrelators(bool withSizes) {
    platform::CriticalSectionLock guard(m_lock);
    // A busy measurement is left alone, because the calls below reconfigure the engine it is
    // using. ConnectMath takes the lock again on this thread, which relies on the lock being
    // re-entrant.
    if (m_host.IsMeasurementBusy() || !ConnectMath()) {
        return false;
    }
    const std::string rawName = m_host.TempRawDataFileName();
    // Without a raw data file the engine gets a null pointer rather than an empty path.
    if (failed(m_engine->SetRawDataFile(rawName.empty() ? nullptr : rawName.c_str(), 1)) ||
        failed(m_engine->SetConfigA(kEngineSetting)) ||
        failed(m_engine->SetConfigB(kEngineSetting)) ||
        failed(m_engine->SetConfigC(kEngineSetting))) {
        return false;
    }
    const FcsCorrelationList& correlations = m_host.Correlations();
    const auto active = static_cast<std::int32_t>(std::count_if(
        correlations.begin(), correlations.end(), [](const auto& c) { return c.isActive(); }));
    if (failed(m_engine->SetCorrelatorCount(active))) {
        return false;
    }
    // One zeroed entry per active correlation. The loop below applies the same isActive test, so
    // the index it passes stays below this size.
    m_configuredSizes.assign(static_cast<std::size_t>(active), {});
    std::vector<std::int32_t> seenChannels;
    std::int32_t index = 0;
    for (const FcsCorrelationRecord& correlation : correlations) {
        if (!correlation.isActive()) {
            continue;
        }
        if (!configureCorrelator(index++, correlation, withSizes, seenChannels)) {
            return false;
        }
    }
    return true;
}

// Finds the curve length by configuring the engine for the current correlations and asking the
// first correlator. This resets the recorded sizes to zero, so InitCorrelators(true) has to run
// afterwards before ActualizeBuffers can deliver traces and histograms. Any failure gives 0.
std::int32_t FcsPhotonDataPath::GetCorrelationBufferSize() {
    platform::CriticalSectionLock guard(m_lock);
    if (!InitCorrelators(false)) {
        return 0;
    }
    ComPtr<FcsCorrelator> correlator;
    std::int32_t length = 0;
    if (failed(m_engine->GetCorrelator(0, &correlator)) || !correlator ||
        failed(correlator->GetCurveLength(&length))) {
        return 0;
    }
    return length;
}

bool FcsPhotonDataPath::SetBuffer(FcsBufferKind kind, std::int32_t channels, std::int32_t positions,
                                  std::int32_t repeats, std::int32_t size, const std::string& nameX,
                                  const std::string& nameY, const std::string& nameUsage) {
    platform::CriticalSectionLock guard(m_lock);
    FcsSharedBuffer& buffer = Buffer(kind);
    // Opening replaces what the slots point to, so it is refused unless the measurement is idle
    // and the buffer is unlocked.
    if (!m_host.IsMeasurementIdle() || buffer.locked) {
        return false;
    }
    return buffer.Open(channels, positions, repeats, size, nameX, nameY, nameUsage);
}

void FcsPhotonDataPath::LockBuffers(bool locked) {
    platform::CriticalSectionLock guard(m_lock);
    for (FcsSharedBuffer& buffer : m_buffers) {
        buffer.locked = locked;
    }
}

void FcsPhotonDataPath::SetCountRateIntegrationTime(double seconds) {
    platform::CriticalSectionLock guard(m_lock);
    // The lower bound keeps a zero or negative time from reaching the division by this value in
    // transferInputs.
    m_countRateBinTime = std::max(seconds, 1e-6);
}

// Adds the chunk to a running sample and, once the target is reached, appends the rate and
// switches the sample off. The words are passed by value, so sampling takes nothing away from the
// phases that read the same chunk.
void FcsPhotonDataPath::countSample(const std::uint16_t* words, std::int32_t count,
                                    std::int64_t& elapsed, std::int64_t& photons,
                                    std::int64_t& target, std::int32_t channel,
                                    bool (FcsDataPathHost::*append)(double),
                                    const char* outOfMemory, FcsDataPathEvent done) {
    if (target == -1) {
        return;
    }
    std::int64_t ticks = 0;
    // Counts only up to what is still missing from the target. The last word may carry more than
    // one tick, so elapsed can end slightly above it.
    const std::int32_t used = CountTicksUntil(ticks, words, count, target - elapsed);
    std::int32_t input1 = 0;
    std::int32_t input2 = 0;
    CountPhotons(input1, input2, words, used);
    // Channel 0 selects input 1; any other value selects input 2.
    photons += channel == 0 ? input1 : input2;
    elapsed += ticks;
    if (elapsed < target) {
        return;
    }
    // Dividing by the ticks really counted, not by the target, keeps the overshoot out of the
    // rate. At 20,000,000 ticks per second, 5,000 photons in 10,000,000 ticks give 10,000 counts
    // per second.
    const double rate = elapsed > 0
                            ? static_cast<double>(kFcsClock) * static_cast<double>(photons) /
                                  static_cast<double>(elapsed)
                            : 0.0;
    // A result that cannot be stored is reported, but the step is still signalled below, so the
    // worker waiting for it is not left hanging.
    if (!(m_host.*append)(rate)) {
        m_host.ReportError(outOfMemory);
    }
    photons = 0;
    elapsed = 0;
    // Switched off before the signal, so the sample is complete when the scan worker is woken and
    // may arm the next one.
    target = -1;
    m_host.Signal(done);
}

// Consumes words up to the phase's target and moves the caller's pointer and count past them, so
// the next phase continues with the first unused word. Returns the number of words taken.
std::int64_t FcsPhotonDataPath::countPhase(const std::uint16_t*& words, std::int32_t& count,
                                           std::int64_t& elapsed, std::int64_t target) {
    std::int64_t ticks = 0;
    const std::int32_t used = CountTicksUntil(ticks, words, count, target - elapsed);
    words += used;
    count -= used;
    elapsed += ticks;
    // The remaining time falls with the ticks but stops at the floor of the current stage, so an
    // overshoot does not eat into the next one. A floor of -1 switches the countdown off.
    if (m_counters.ticksLeftFloor != -1) {
        m_counters.ticksLeft = std::max(m_counters.ticksLeft - ticks, m_counters.ticksLeftFloor);
    }
    return used;
}

// Passes one chunk through the checks, the samples and then the phases. False tells the caller
// that the chunk was refused, that measuring has no engine, or that all operations are aborted.
bool FcsPhotonDataPath::ProcessPhotonChunk(const std::uint16_t* words, std::int32_t count) {
    platform::CriticalSectionLock guard(m_lock);
    if (words == nullptr || count < 0) {
        return false;
    }
    // Checked before anything is counted, so no word of an overloaded chunk reaches a sample, a
    // phase or the engine.
    if ((m_host.FcsStatusWord() & kOverloadBits) != 0) {
        m_host.SetState(eFcsStateOverload);
        m_host.ClearDetectorInputsReady();
        return false;
    }
    // Asking takes the over-temperature pulse, so it is done once per chunk, and not at all for an
    // overloaded one.
    if (m_host.TakeOverTemperature()) {
        m_host.SetState(eFcsStateOverTemperature);
        m_host.ClearDetectorInputsReady();
        return false;
    }
    m_host.FeedDisplayStatistics(words, count);

    FcsPhaseCounters& c = m_counters;
    countSample(words, count, c.pinholeElapsed, c.pinholeCount, c.pinholeTarget, c.pinholeChannel,
                &FcsDataPathHost::AppendPinholeResult, "Out of memory for Pinhole adjust results",
                FcsDataPathEvent::PinholeStepDone);
    countSample(words, count, c.zScanElapsed, c.zScanCount, c.zScanTarget, c.zScanChannel,
                &FcsDataPathHost::AppendZScanResult, "Out of memory for z-scan results",
                FcsDataPathEvent::ZScanStepDone);

    // The phases are separate tests in fixed order, not alternatives: a chunk that completes the
    // waiting goes on with its remaining words to bleaching and then to measuring.
    if (c.waitingTarget != -1) {
        m_host.SetState(eFcsStateWaiting);
        // True while less than two seconds, 40,000,000 ticks, of waiting remain. The cue is then
        // signalled with each chunk, and once more when the waiting ends, which also covers a wait
        // that finishes inside a single chunk.
        if (c.waitingTarget < c.waitingElapsed + 2 * static_cast<std::int64_t>(kFcsClock)) {
            m_host.Signal(FcsDataPathEvent::LightingCue);
        }
        countPhase(words, count, c.waitingElapsed, c.waitingTarget);
        if (c.waitingElapsed >= c.waitingTarget) {
            c.waitingTarget = -1;
            m_host.Signal(FcsDataPathEvent::LightingCue);
        }
    }
    if (c.waitingTarget == -1 && c.bleachingTarget != -1) {
        m_host.SetState(eFcsStateBleaching);
        countPhase(words, count, c.bleachingElapsed, c.bleachingTarget);
        if (c.bleachingElapsed >= c.bleachingTarget) {
            c.bleachingTarget = -1;
        }
    }
    if (c.waitingTarget == -1 && c.bleachingTarget == -1 && c.measuringTarget != -1) {
        if (!m_engine) {
            return false;
        }
        m_host.SetState(eFcsStateMeasuring);
        // countPhase moves words forward, so the start of the measured run has to be kept for the
        // engine and the raw data file.
        const std::uint16_t* measured = words;
        const std::int32_t used = static_cast<std::int32_t>(
            countPhase(words, count, c.measuringElapsed, c.measuringTarget));
        // The engine takes its length in bytes, two per word: 100 words are passed as 200. A step
        // without words leaves the reported progress as it was.
        if (used > 0) {
            (void)m_engine->ProcessData(measured, 2 * used);
            m_host.WriteRawData(measured, used);
            c.measuredTicks = c.measuringElapsed;
            c.progressPosition = c.currentPosition;
            c.progressRepeat = c.currentRepeat;
        }
        if (c.measuringElapsed >= c.measuringTarget) {
            // A pause becomes the next waiting phase; without one the target stays at -1 and no
            // waiting follows.
            const std::int64_t pause = c.pauseTarget;
            c.waitingTarget = pause;
            c.pauseTarget = -1;
            c.measuringTarget = -1;
            // Snaps the remaining time to the floor, then lowers the floor by the pause. With a
            // floor of 300 and a pause of 100, the countdown stands at 300 and the following wait
            // takes it down to 200.
            c.ticksLeft = c.ticksLeftFloor;
            if (pause != -1) {
                c.ticksLeftFloor -= pause;
            }
            c.waitingElapsed = 0;
            m_host.Signal(FcsDataPathEvent::RepeatFinished);
            // The rest of the chunk after the measuring target is dropped.
        }
    }
    return !m_host.AreAllOperationsAborted();
}

// Copies the count rate trace and both histograms of each used input into the slots of this
// position and repeat. Buffer channels are packed: if only input 2 is in use, its data go to
// channel 0.
bool FcsPhotonDataPath::transferInputs(std::int32_t position, std::int32_t repeat) {
    const FcsCorrelationList& working = m_host.WorkingCorrelations();
    const std::vector<std::int32_t> indices = correlatorIndices(working);
    FcsSharedBuffer& countRate = Buffer(FcsBufferKind::CountRate);
    std::int32_t bufferChannel = 0;
    for (const std::int32_t number : {1, 2}) {
        // The first active correlation that uses the input, and on which side.
        std::int32_t correlatorIndex = -1;
        int side = 0;
        for (std::size_t i = 0; i < working.size() && correlatorIndex < 0; ++i) {
            if (!working[i].isActive()) {
                continue;
            }
            // Side A is tested first, matching the order in which configureCorrelator handed out
            // the sizes.
            if (working[i].channelA == number) {
                correlatorIndex = indices[i];
                side = 0;
            } else if (working[i].channelB == number) {
                correlatorIndex = indices[i];
                side = 1;
            }
        }
        if (correlatorIndex < 0) {
            continue;
        }
        // The buffer was opened for fewer channels than there are used inputs; the remaining
        // inputs are left out without an error.
        if (bufferChannel >= countRate.channels()) {
            return true;
        }
        const std::int32_t channel = bufferChannel++;
        ComPtr<FcsCorrelator> correlator;
        if (failed(m_engine->GetCorrelator(correlatorIndex, &correlator)) || !correlator) {
            return false;
        }
        const bool sideA = side == 0;
        // A correlator without a recorded configuration gets zero lengths, so its transfers are
        // skipped.
        const SideSizes sizes = static_cast<std::size_t>(correlatorIndex) < m_configuredSizes.size()
                                    ? m_configuredSizes[static_cast<std::size_t>(correlatorIndex)]
                                                       [static_cast<std::size_t>(side)]
                                    : SideSizes{};
        using Getter = platform::HResult (FcsCorrelator::*)(double*, double*, std::int32_t*);
        // Reads one result through the scratch arrays into its slot, scaling x or y by the given
        // factors. A slot that is closed or out of range is skipped.
        auto transfer = [&](FcsBufferKind kind, Getter getter, std::int32_t length, double xScale,
                            double yScale) {
            auto slot = Buffer(kind).slot(channel, position, repeat);
            if (!slot || length <= 0) {
                return true;
            }
            // The scratch arrays have the length configured for this result, because the getter is
            // given no capacity and the slot may be shorter.
            m_scratchX.assign(static_cast<std::size_t>(length), 0.0);
            m_scratchY.assign(static_cast<std::size_t>(length), 0.0);
            std::int32_t written = 0;
            if (failed(
                    (correlator.get()->*getter)(m_scratchX.data(), m_scratchY.data(), &written))) {
                return false;
            }
            // Limits the copy to what was written, requested and fits: 120 reported for a length
            // of 100 and a slot of 80 copies 80, and a negative count copies nothing.
            const std::size_t n = std::min<std::size_t>(
                {static_cast<std::size_t>(std::clamp(written, 0, length)), slot->x.size()});
            for (std::size_t i = 0; i < n; ++i) {
                slot->x[i] = m_scratchX[i] * xScale;
                slot->y[i] = m_scratchY[i] * yScale;
            }
            *slot->usage = static_cast<std::int32_t>(n);
            return true;
        };
        // The first failing transfer keeps the later ones from running. The trace's y is divided
        // by the bin time, so 5 in a bin of 0.001 s becomes 5,000 per second.
        const bool ok =
            transfer(FcsBufferKind::CountRate,
                     sideA ? &FcsCorrelator::GetCountRateA : &FcsCorrelator::GetCountRateB,
                     sizes.countRate, 1.0, 1.0 / m_countRateBinTime) &&
            transfer(FcsBufferKind::PulseDensityHistogram,
                     sideA ? &FcsCorrelator::GetPulseDensityHistogramA
                           : &FcsCorrelator::GetPulseDensityHistogramB,
                     sizes.pulseDensity, 1.0 / kFcsPulseDensityBinTime, 1.0) &&
            transfer(FcsBufferKind::CountRateHistogram,
                     sideA ? &FcsCorrelator::GetCountRateHistogramA
                           : &FcsCorrelator::GetCountRateHistogramB,
                     sizes.countRateHistogram, 1.0, 1.0);
        if (!ok) {
            return false;
        }
    }
    return true;
}

bool FcsPhotonDataPath::transferCurves(std::int32_t position, std::int32_t repeat) {
    const FcsCorrelationList& working = m_host.WorkingCorrelations();
    const bool dummy = m_host.IsDspDummy();
    std::int32_t index = 0;
    for (const FcsCorrelationRecord& correlation : working) {
        if (!correlation.isActive()) {
            continue;
        }
        // Advanced for every active correlation, even one whose slot is skipped below, so that
        // correlator and buffer channel stay matched.
        const std::int32_t j = index++;
        ComPtr<FcsCorrelator> correlator;
        std::int32_t length = 0;
        if (failed(m_engine->GetCorrelator(j, &correlator)) || !correlator ||
            failed(correlator->GetCurveLength(&length))) {
            return false;
        }
        auto slot = Buffer(FcsBufferKind::Correlation).slot(j, position, repeat);
        if (!slot || length <= 0) {
            continue;
        }
        m_scratchX.assign(static_cast<std::size_t>(length), 0.0);
        m_scratchY.assign(static_cast<std::size_t>(length), 0.0);
        std::int32_t written = 0;
        if (failed(correlator->GetCurve(m_scratchX.data(), m_scratchY.data(), &written))) {
            return false;
        }
        const std::size_t n =
            std::min(static_cast<std::size_t>(std::clamp(written, 0, length)), slot->x.size());
        for (std::size_t i = 0; i < n; ++i) {
            const double tau = m_scratchX[i];
            slot->x[i] = tau;
            // With the dummy processor the model curve for this lag time is added to what the
            // engine returned; otherwise the engine's value is stored unchanged.
            slot->y[i] = m_scratchY[i] + (dummy ? modelCorrelationCurve(correlation, tau) : 0.0);
        }
        *slot->usage = static_cast<std::int32_t>(n);
    }
    return true;
}

// Copies the engine's present results into the slots of the current position and repeat, then
// signals the update. Holding the lock keeps ProcessPhotonChunk from feeding the engine or ending
// the repeat during the copy.
bool FcsPhotonDataPath::ActualizeBuffers() {
    platform::CriticalSectionLock guard(m_lock);
    if (!m_host.IsMeasurementRunning() || !m_engine) {
        return false;
    }
    const std::int32_t position = m_counters.currentPosition;
    const std::int32_t repeat = m_counters.currentRepeat;
    // A failing call ends its step only; the transfer still reports the buffers as updated.
    (void)transferInputs(position, repeat);
    (void)transferCurves(position, repeat);
    m_host.Signal(FcsDataPathEvent::BuffersActualized);
    return true;
}

} // namespace mavik
