// One correlator of the correlation engine: the correlation curve of one channel pair and the
// count-rate traces and histograms of its two inputs, configured and read through the
// operations the photon data path calls.
#pragma once

#include <platform/automation/hresult.h>
#include <platform/automation/unknown.h>
#include <platform/correlator/multi_tau.h>
#include <platform/correlator/photon_traces.h>
#include <platform/correlator/tick_divider.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

struct PhotonEvents;

namespace internal {
struct FcsEngineShared;
struct CorrelationCascade;
} // namespace internal

// Meaning of the settings:
//   Configure (cross, A, B, base time, range, count-rate bin): inputs 1 or 2; B counts only for
//     a cross-correlation. Base time = width of the first lag bin; range = levels of the
//     lag-time cascade (0 and 1 both give one level); the count-rate bin is the starting width
//     of the trace bins.
//   SetTiming (clock, zero lag, first-level half, lags per level): the clock of the photon
//     words; 1 adds lag 0 to the curve; the first level has 2 x half lags, further levels the
//     given number each.
//   SetBaseLineCorrection: symmetric normalisation of each lag (see MultiTauCorrelator).
//   SetOptionA: 0 gives G, 1 gives G - 1.  SetOptionB: 1 gives lag times in seconds, 0 in
//     clock ticks.
//   Trace values are photons per count-rate bin; the interval histogram ("count-rate
//   histogram") counts times between photons in bins of the base time; the pulse-density
//   histogram counts the bins of the pulse-density bin time that held k photons (x = k).
// Settings take effect at the next BeginRun of the engine. Every operation takes the engine's
// lock, so correlators may be read on one thread while the engine is fed on another.
class FcsCorrelator : public IUnknown {
public:
    explicit FcsCorrelator(std::shared_ptr<internal::FcsEngineShared> shared);

    HResult Configure(std::int32_t cross, std::int32_t channelA, std::int32_t channelB,
                      float baseTime, std::int32_t range, float countRateBinTime);
    HResult SetTiming(float clockHz, std::int32_t zeroLag, std::int16_t firstLevelHalf,
                      std::int16_t lagsPerLevel);
    HResult SetBaseLineCorrection(std::int32_t enable);
    HResult SetOptionA(std::int32_t value);
    HResult SetOptionB(std::int32_t value);
    HResult SetCountRateLengthA(std::int32_t points);
    HResult SetCountRateLengthB(std::int32_t points);
    HResult GetCountRateA(double* x, double* y, std::int32_t* count);
    HResult GetCountRateB(double* x, double* y, std::int32_t* count);
    HResult SetCountRateHistogramLengthA(std::int32_t points);
    HResult SetCountRateHistogramLengthB(std::int32_t points);
    HResult GetCountRateHistogramA(double* x, double* y, std::int32_t* count);
    HResult GetCountRateHistogramB(double* x, double* y, std::int32_t* count);
    HResult SetPulseDensityBinTime(float seconds);
    HResult SetPulseDensityHistogramLengthA(std::int32_t points);
    HResult SetPulseDensityHistogramLengthB(std::int32_t points);
    HResult GetPulseDensityHistogramA(double* x, double* y, std::int32_t* count);
    HResult GetPulseDensityHistogramB(double* x, double* y, std::int32_t* count);
    HResult GetCurveLength(std::int32_t* count);
    HResult GetCurve(double* lagTimes, double* curve, std::int32_t* count);

    // Used by the engine, under its lock. startRun joins a cascade of `cascades` that bins
    // alike, or adds one; the engine configures and feeds the cascades, the correlator feeds
    // its traces and histograms.
    HResult startRun(std::vector<std::shared_ptr<internal::CorrelationCascade>>& cascades);
    bool hasTraces() const;
    void feedTraces(const PhotonEvents& events);
    void abandonRun();

private:
    struct Side {
        std::int32_t traceLength = 0;
        std::int32_t intervalLength = 0;
        std::int32_t densityLength = 0;
        CountRateTrace trace;
        IntervalHistogram intervals;
        PulseDensityHistogram density;
        bool active = false;

        // Adds the photons of `input` (bit 0 = input 1, bit 1 = input 2) of `events`;
        // `ticks` is work space.
        void addPhotonsOf(unsigned input, const PhotonEvents& events,
                          std::vector<std::uint64_t>& ticks);
    };
    struct Settings {
        bool configured = false;
        bool cross = false;
        int channelA = 0;
        int channelB = 0;
        float baseTime = 0.0f;
        int range = 0;
        float countRateBinTime = 1e-4f;
        float clockHz = 2e7f;
        MultiTauCorrelator::Shape shape;
        bool baseLineCorrection = false;
        bool curveMinusOne = false;
        bool lagsInSeconds = true;
        float pulseDensityBinTime = 2e-4f;
    };

    HResult setSideLength(Side& side, std::int32_t points, std::int32_t Side::*length,
                          std::int32_t cap);
    // Reads one result of a side under the lock into at most the side's present length.
    template <class Read>
    HResult readSide(Side& side, std::int32_t Side::*length, double* x, double* y,
                     std::int32_t* count, Read read);
    HResult readTrace(Side& side, double* x, double* y, std::int32_t* count);
    HResult readIntervals(Side& side, double* x, double* y, std::int32_t* count);
    HResult readDensity(Side& side, double* x, double* y, std::int32_t* count);

    std::shared_ptr<internal::FcsEngineShared> m_shared;
    Settings m_settings;
    Side m_sideA;
    Side m_sideB;

    // Run state, valid between startRun and the next startRun or abandonRun.
    bool m_running = false;
    Settings m_run;
    std::shared_ptr<internal::CorrelationCascade> m_cascade;
    std::size_t m_pair = 0;
    std::vector<std::uint64_t> m_ticks; // photons of one side, grows to a chunk's events once
};

} // namespace platform
