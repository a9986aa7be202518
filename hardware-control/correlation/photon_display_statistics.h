// Live values of the photon stream for the display: count rates, correlation amplitudes,
// counts per molecule and the cross-correlation amplitude, in intervals of 0.04 s averaged
// over a sliding window of intervals.
#pragma once

#include <hardware-control/correlation/correlation_types.h>

#include <platform/automation/unknown.h>
#include <platform/correlator/fcs_fit_engine.h>
#include <platform/sync/critical_section.h>

#include <array>
#include <cstdint>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

namespace mavik {

// One averaged quantity. At the end of an interval, last := current + the interval's final
// addition and current := 0; with a window of 2 or more, last also enters the ring (replacing
// the oldest value once it is full) and the ring sum is the sum of the ring. The value is the
// ring sum when the window is above 1 and the ring holds a value, else the last value.
template <class T>
struct FcsRunningAverage {
    T current{};
    T last{};
    T ringSum{};
    std::vector<T> ring;
    std::size_t ringPosition = 0;
    std::size_t ringFill = 0;
    std::int32_t window = 0;

    void SetWindow(std::int32_t length) {
        window = length;
        ring.assign(length >= 2 ? static_cast<std::size_t>(length) : 0, T{});
        last = ringSum = T{};
        ringPosition = ringFill = 0;
    }
    void Close(T finalAddition) {
        last = current + finalAddition;
        current = T{};
        if (window < 2) {
            return;
        }
        ring[ringPosition] = last;
        ringPosition = (ringPosition + 1) % ring.size();
        ringFill = std::min(ringFill + 1, ring.size());
        // Summed afresh, so a double sum never drifts from the values in the ring.
        ringSum = std::accumulate(ring.begin(),
                                  ring.begin() + static_cast<std::ptrdiff_t>(ringFill), T{});
    }
    T Value() const { return window > 1 && ringFill > 0 ? ringSum : last; }
};

// The live display's host: the controller re-plans the acquisition after every change of the
// enabled displays and reports errors. The re-planning may wait for the grab, so it is called
// without the controller's lock.
class FcsDisplayHost {
public:
    virtual ~FcsDisplayHost() = default;
    virtual bool UpdateAcquisitionForDisplays() = 0;
    virtual void ReportError(const std::string& text) = 0;
};

// Invariants:
//   1. A curve array exists exactly for each display correlator the engine was configured
//      with, in the order channel 0, channel 1, cross.
//   2. Counts of the unfinished interval are in the entries' `current`; ticks only enter an
//      entry when an interval closes.
// Every member takes the controller's lock; the enabling members let go of it before they
// re-plan the acquisition.
class FcsDisplayStatistics {
public:
    using EngineFactory = std::function<platform::ComPtr<platform::FcsFitEngine>()>;

    static constexpr std::int64_t kIntervalTicks = 800000; // 0.04 s
    // Display channels beyond this are refused: only 0 and 1 are ever fed.
    static constexpr std::int32_t kMaxEntries = 16;

    FcsDisplayStatistics(FcsDisplayHost& host, platform::CriticalSection& lock);

    void SetEngineFactory(EngineFactory factory) { m_factory = std::move(factory); }

    bool EnableCountRateDetection(std::int32_t channel, bool enable);
    bool EnableCorrelationDisplay(std::int32_t channel, bool enable);
    bool EnableCountsPerMoleculeDisplay(std::int32_t channel, bool enable);
    bool EnableCrossCorrelationDisplay(std::int32_t channelA, std::int32_t channelB, bool enable);
    void SetCountRateAverageTime(double seconds);

    double GetAverageCountRate(std::int32_t channel);
    double GetAverageCorrelation(std::int32_t channel);
    double GetAverageCountsPerMolecule(std::int32_t channel);
    double GetAverageCrossCorrelation(std::int32_t channelA, std::int32_t channelB);

    void Feed(const std::uint16_t* words, std::int32_t count);
    bool ConfigureCorrelators();
    bool IsAnyEnabled();
    bool IsChannelUsed(std::int32_t index);

private:
    struct CountRateEntry {
        bool enabled = false;
        FcsRunningAverage<std::int64_t> counts;
        FcsRunningAverage<std::int64_t> ticks;
    };
    struct CorrelationEntry {
        bool enabled = false;
        FcsRunningAverage<double> value;
        FcsRunningAverage<std::int64_t> ticks;
        FcsRunningAverage<std::int64_t> counts;
    };
    struct CrossEntry {
        bool enabled = false;
        FcsRunningAverage<double> value;
        FcsRunningAverage<std::int64_t> ticks;
        FcsRunningAverage<std::int64_t> countsA;
        FcsRunningAverage<std::int64_t> countsB;
        std::int32_t keyA = 0;
        std::int32_t keyB = 0;
    };
    enum Display { kChannel0 = 0, kChannel1 = 1, kCross = 2 };
    struct DisplayCurve {
        std::vector<double> curve;
        std::vector<double> lags;
        bool exists = false;
    };

    // What a call to enable a display came to.
    enum class Change { None, Done, Failed };

    template <class Entry>
    Change enable(std::vector<Entry>& entries, std::int32_t channel, bool enable, bool configure,
                  const char* failure);
    Change enableCross(std::int32_t channelA, std::int32_t channelB, bool enable);
    // Runs `apply` under the lock, then re-plans the acquisition after a change outside it (the
    // re-planning may wait for the grab); true when nothing changed.
    bool applyChange(const std::function<Change()>& apply);
    template <class Entry>
    void applyWindow(Entry& entry);
    bool isNeeded(Display display) const;
    CrossEntry* findCross(std::int32_t channelA, std::int32_t channelB);
    void closeInterval(std::int64_t part1, std::int64_t part2);
    double curveAmplitude(std::int32_t correlatorIndex, DisplayCurve& curve);
    bool enabledAt(const std::vector<CorrelationEntry>& entries, std::size_t index) const {
        return index < entries.size() && entries[index].enabled;
    }

    FcsDisplayHost& m_host;
    platform::CriticalSection& m_lock;
    EngineFactory m_factory;
    std::vector<CountRateEntry> m_countRate;
    std::vector<CorrelationEntry> m_correlation;
    std::vector<CrossEntry> m_cross;
    std::vector<CorrelationEntry> m_countsPerMolecule;
    std::int64_t m_elapsed = 0;
    std::int32_t m_window = 0;
    platform::ComPtr<platform::FcsFitEngine> m_engine;
    std::array<DisplayCurve, 3> m_curves;
};

} // namespace mavik
