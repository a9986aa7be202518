// The correlation controller's photon data path: counts the photon stream into the phases of a
// measurement and into pinhole-adjustment and z-scan samples, feeds the measured words to the
// correlation engine, and moves the engine's results into the buffers shared with the data
// server.
#pragma once

#include <hardware-control/correlation/correlation_shared_buffer.h>
#include <hardware-control/correlation/correlation_types.h>

#include <platform/automation/unknown.h>
#include <platform/correlator/fcs_fit_engine.h>
#include <platform/sync/critical_section.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mavik {

enum class FcsDataPathEvent {
    RepeatFinished,
    BuffersActualized,
    LightingCue,
    PinholeStepDone,
    ZScanStepDone,
};

// What the data path needs of the correlation controller. Called under the controller's lock,
// on the grab thread (chunks) or the automation thread (configuration, buffers, transfer).
class FcsDataPathHost {
public:
    virtual ~FcsDataPathHost() = default;

    // The second status word of the signal processor's answer block.
    virtual std::uint32_t FcsStatusWord() = 0;
    // Takes the over-temperature pulse (atomically, leaving 0) and tells whether it was set or
    // over-temperature persists.
    virtual bool TakeOverTemperature() = 0;
    virtual void SetState(enumFcsState state) = 0;
    virtual void ClearDetectorInputsReady() = 0;
    virtual void Signal(FcsDataPathEvent event) = 0;
    virtual void ReportError(const std::string& text) = 0;

    // The live display statistics and the raw data file take every accepted chunk and the
    // measured words respectively.
    virtual void FeedDisplayStatistics(const std::uint16_t* words, std::int32_t count) = 0;
    virtual void WriteRawData(const std::uint16_t* words, std::int32_t count) = 0;
    // False when the result list could not grow.
    virtual bool AppendPinholeResult(double countsPerSecond) = 0;
    virtual bool AppendZScanResult(double countsPerSecond) = 0;

    // A measurement start requested, a measurement running or a measurement aborted.
    virtual bool IsMeasurementBusy() = 0;
    virtual bool IsMeasurementRunning() = 0;
    virtual bool IsMeasurementIdle() = 0;
    // Measurement, pinhole adjustment and z-scan all aborted.
    virtual bool AreAllOperationsAborted() = 0;
    virtual bool IsDspDummy() = 0;

    virtual const FcsCorrelationList& Correlations() = 0;        // the property list
    virtual const FcsCorrelationList& WorkingCorrelations() = 0; // taken at measurement start
    virtual bool BaseLineCorrection() = 0;
    // Empty when no temporary raw-data file is set.
    virtual std::string TempRawDataFileName() = 0;
};

// Tick counters of the phases; a target of -1 means inactive. Set by the measurement,
// pinhole and z-scan workers, counted by the chunks; guarded by the controller's lock.
struct FcsPhaseCounters {
    std::int64_t waitingElapsed = 0;
    std::int64_t waitingTarget = -1;
    std::int64_t bleachingElapsed = 0;
    std::int64_t bleachingTarget = -1;
    std::int64_t measuringElapsed = 0;
    std::int64_t measuringTarget = -1;
    std::int64_t pauseTarget = -1;

    std::int64_t pinholeElapsed = 0;
    std::int64_t pinholeCount = 0;
    std::int64_t pinholeTarget = -1;
    std::int32_t pinholeChannel = 0; // 0 = input 1, 1 = input 2

    std::int64_t zScanElapsed = 0;
    std::int64_t zScanCount = 0;
    std::int64_t zScanTarget = -1;
    std::int32_t zScanChannel = 0;

    std::int64_t ticksLeft = -1;
    std::int64_t ticksLeftFloor = -1;

    std::int64_t measuredTicks = 0;
    std::int32_t progressPosition = 0;
    std::int32_t progressRepeat = 0;
    std::int32_t currentPosition = 0;
    std::int32_t currentRepeat = 0;
};

enum class FcsBufferKind {
    CountRate = 0,
    Correlation = 1,
    CountRateHistogram = 2,
    PulseDensityHistogram = 3
};

// Invariants:
//   1. The measurement engine, once created, lives as long as the data path.
//   2. A curve, trace or histogram is copied into its slot through a scratch array of the
//      length the engine was configured with, and never more points than the slot holds.
// Every member takes the controller's lock.
class FcsPhotonDataPath {
public:
    using EngineFactory = std::function<platform::ComPtr<platform::FcsFitEngine>()>;

    FcsPhotonDataPath(FcsDataPathHost& host, platform::CriticalSection& lock);
    ~FcsPhotonDataPath();

    // For tests: how the measurement engine is created (the default never fails).
    void SetEngineFactory(EngineFactory factory) { m_factory = std::move(factory); }

    bool ConnectMath();
    void ReleaseMath();
    platform::FcsFitEngine* Engine() const { return m_engine.get(); }

    bool InitCorrelators(bool withSizes);
    std::int32_t GetCorrelationBufferSize();

    // The four buffer members: count rate, correlation, count-rate histogram and
    // pulse-density histogram.
    bool SetBuffer(FcsBufferKind kind, std::int32_t channels, std::int32_t positions,
                   std::int32_t repeats, std::int32_t size, const std::string& nameX,
                   const std::string& nameY, const std::string& nameUsage);
    FcsSharedBuffer& Buffer(FcsBufferKind kind) {
        return m_buffers[static_cast<std::size_t>(kind)];
    }
    void LockBuffers(bool locked);

    bool ActualizeBuffers();

    // At least 1e-6 s; smaller values are raised to it.
    void SetCountRateIntegrationTime(double seconds);
    double CountRateIntegrationTime() const { return m_countRateBinTime; }

    bool ProcessPhotonChunk(const std::uint16_t* words, std::int32_t count);

    FcsPhaseCounters& Counters() { return m_counters; }

private:
    struct SideSizes {
        std::int32_t countRate = 0;
        std::int32_t countRateHistogram = 0;
        std::int32_t pulseDensity = 0;
    };

    bool configureCorrelator(std::int32_t index, const FcsCorrelationRecord& correlation,
                             bool withSizes, std::vector<std::int32_t>& seenChannels);
    void countSample(const std::uint16_t* words, std::int32_t count, std::int64_t& elapsed,
                     std::int64_t& photons, std::int64_t& target, std::int32_t channel,
                     bool (FcsDataPathHost::*append)(double), const char* outOfMemory,
                     FcsDataPathEvent done);
    std::int64_t countPhase(const std::uint16_t*& words, std::int32_t& count, std::int64_t& elapsed,
                            std::int64_t target);
    bool transferInputs(std::int32_t position, std::int32_t repeat);
    bool transferCurves(std::int32_t position, std::int32_t repeat);

    FcsDataPathHost& m_host;
    platform::CriticalSection& m_lock;
    EngineFactory m_factory;
    platform::ComPtr<platform::FcsFitEngine> m_engine;
    std::array<FcsSharedBuffer, 4> m_buffers;
    FcsPhaseCounters m_counters;
    double m_countRateBinTime = kFcsDefaultCountRateBinTime;
    // Lengths the engine was configured with, per correlator and side (A, B).
    std::vector<std::array<SideSizes, 2>> m_configuredSizes;
    std::vector<double> m_scratchX;
    std::vector<double> m_scratchY;
};

} // namespace mavik
