// Settings, run state and result getters of one correlator.
#include <platform/correlator/fcs_correlator.h>

#include <platform/correlator/correlation_cascade_p.h>
#include <platform/correlator/fcs_engine_shared_p.h>
#include <platform/correlator/photon_events.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {
namespace {

using Lock = std::lock_guard<std::mutex>;

// Channels count from 1. startRun and feedTraces subtract 1 from them to get a pair index and a
// bit of the input mask, so a 0 that got through would become index -1.
bool isInput(std::int32_t channel) {
    return channel == 1 || channel == 2;
}

// The finite test also turns away infinity, which would pass the comparison with zero. SetTiming
// uses the same test for the clock rate.
bool isPositiveTime(float seconds) {
    return std::isfinite(seconds) && seconds > 0.0f;
}

// Ticks of a time at the clock; 0 when the product is not a sane tick count.
std::uint64_t ticksOf(float seconds, float clockHz) {
    // The factors are floats, so a product meant to be whole can land slightly beside it; rounding
    // brings it back. 1e-6 s at 80 MHz gives 80 ticks, while 5e-9 s gives 0.4, which rounds to 0
    // and is refused below.
    const double ticks = std::round(static_cast<double>(seconds) * static_cast<double>(clockHz));
    // The bounds also keep the cast to an unsigned integer defined. Accepted counts start at 1,
    // which leaves 0 free as the failure value.
    if (!std::isfinite(ticks) || ticks < 1.0 || ticks > 1e15) {
        return 0;
    }
    return static_cast<std::uint64_t>(ticks);
}

} // namespace

FcsCorrelator::FcsCorrelator(std::shared_ptr<internal::FcsEngineShared> shared)
    : m_shared(std::move(shared)) {}

// The arguments are checked before anything is stored, so a refused call leaves the former
// settings whole. A run in progress works on its own copy in m_run, and new values reach it at the
// next startRun.
HResult FcsCorrelator::Configure(std::int32_t cross, std::int32_t channelA, std::int32_t channelB,
                                 float baseTime, std::int32_t range, float countRateBinTime) {
    const bool crossed = cross != 0;
    if (!isInput(channelA) || (crossed && !isInput(channelB)) || !isPositiveTime(baseTime) ||
        range < 0 || range > MultiTauCorrelator::kMaxLevels || !isPositiveTime(countRateBinTime)) {
        return E_INVALIDARG;
    }
    Lock lock(m_shared->lock);
    m_settings.configured = true;
    m_settings.cross = crossed;
    m_settings.channelA = channelA;
    // An autocorrelation may come with any second channel; one that is out of range is stored as
    // 0. That does no harm, because the run looks at channelB only when cross is set.
    m_settings.channelB = isInput(channelB) ? channelB : 0;
    m_settings.baseTime = baseTime;
    m_settings.range = range;
    // A range of 0 is accepted and still gives one level, as the shape needs at least one;
    // m_settings.range keeps the 0 as given.
    m_settings.shape.levels = range < 1 ? 1 : range;
    m_settings.countRateBinTime = countRateBinTime;
    return S_OK;
}

HResult FcsCorrelator::SetTiming(float clockHz, std::int32_t zeroLag, std::int16_t firstLevelHalf,
                                 std::int16_t lagsPerLevel) {
    const int maxHalf = MultiTauCorrelator::kMaxLags / 2;
    if (!isPositiveTime(clockHz) || (zeroLag != 0 && zeroLag != 1) || firstLevelHalf < 1 ||
        firstLevelHalf > maxHalf || lagsPerLevel < 1 || lagsPerLevel > maxHalf) {
        return E_INVALIDARG;
    }
    Lock lock(m_shared->lock);
    // Whether the configured times amount to at least one tick depends on this clock as well as on
    // Configure, and the two may be called in either order. startRun therefore makes that check.
    m_settings.clockHz = clockHz;
    m_settings.shape.zeroLag = zeroLag == 1;
    m_settings.shape.firstLagsHalf = firstLevelHalf;
    m_settings.shape.lagsPerLevel = lagsPerLevel;
    return S_OK;
}

HResult FcsCorrelator::SetBaseLineCorrection(std::int32_t enable) {
    Lock lock(m_shared->lock);
    // Any nonzero value switches the correction on, unlike SetOptionA and SetOptionB, which refuse
    // everything but 0 and 1.
    m_settings.baseLineCorrection = enable != 0;
    return S_OK;
}

HResult FcsCorrelator::SetOptionA(std::int32_t value) {
    if (value != 0 && value != 1) {
        return E_INVALIDARG;
    }
    Lock lock(m_shared->lock);
    m_settings.curveMinusOne = value == 1;
    return S_OK;
}

HResult FcsCorrelator::SetOptionB(std::int32_t value) {
    if (value != 0 && value != 1) {
        return E_INVALIDARG;
    }
    Lock lock(m_shared->lock);
    m_settings.lagsInSeconds = value == 1;
    return S_OK;
}

// Common to the six length setters, which pass the field to set as a member pointer and call this
// with the lock held. A refused length leaves the old one in place. An accepted one sizes the
// statistic at the next startRun, but limits what the getters write at once.
HResult FcsCorrelator::setSideLength(Side& side, std::int32_t points, std::int32_t Side::*length,
                                     std::int32_t cap) {
    if (points < 0 || points > cap) {
        return E_INVALIDARG;
    }
    side.*length = points;
    return S_OK;
}

// The lock comes before the range check here, because the limit itself is read from the shared
// state.
HResult FcsCorrelator::SetCountRateLengthA(std::int32_t points) {
    Lock lock(m_shared->lock);
    return setSideLength(m_sideA, points, &Side::traceLength, m_shared->traceLimit);
}
HResult FcsCorrelator::SetCountRateLengthB(std::int32_t points) {
    Lock lock(m_shared->lock);
    return setSideLength(m_sideB, points, &Side::traceLength, m_shared->traceLimit);
}
HResult FcsCorrelator::SetCountRateHistogramLengthA(std::int32_t points) {
    Lock lock(m_shared->lock);
    return setSideLength(m_sideA, points, &Side::intervalLength, m_shared->intervalLimit);
}
HResult FcsCorrelator::SetCountRateHistogramLengthB(std::int32_t points) {
    Lock lock(m_shared->lock);
    return setSideLength(m_sideB, points, &Side::intervalLength, m_shared->intervalLimit);
}
HResult FcsCorrelator::SetPulseDensityHistogramLengthA(std::int32_t points) {
    Lock lock(m_shared->lock);
    return setSideLength(m_sideA, points, &Side::densityLength, m_shared->densityLimit);
}
HResult FcsCorrelator::SetPulseDensityHistogramLengthB(std::int32_t points) {
    Lock lock(m_shared->lock);
    return setSideLength(m_sideB, points, &Side::densityLength, m_shared->densityLimit);
}

HResult FcsCorrelator::SetPulseDensityBinTime(float seconds) {
    if (!isPositiveTime(seconds)) {
        return E_INVALIDARG;
    }
    Lock lock(m_shared->lock);
    m_settings.pulseDensityBinTime = seconds;
    return S_OK;
}

// Joins this correlator to a run. The engine's correlators share one list of cascades, and each
// either takes a slot in a matching cascade or appends a new one. No lock is taken here, so
// keeping the setters out meanwhile is up to the caller.
HResult
FcsCorrelator::startRun(std::vector<std::shared_ptr<internal::CorrelationCascade>>& cascades) {
    // Leaving the old run first means that both early returns below end with a stopped correlator,
    // whose getters report zero points.
    m_running = false;
    m_cascade.reset();
    if (!m_settings.configured) {
        return S_OK; // an unused correlator takes no part in the run
    }
    const std::uint64_t baseTicks = ticksOf(m_settings.baseTime, m_settings.clockHz);
    const std::uint64_t traceTicks = ticksOf(m_settings.countRateBinTime, m_settings.clockHz);
    const std::uint64_t densityTicks = ticksOf(m_settings.pulseDensityBinTime, m_settings.clockHz);
    if (baseTicks == 0 || traceTicks == 0 || densityTicks == 0) {
        return E_INVALIDARG;
    }
    // From here on the run reads this copy, so setters called during the run cannot change its
    // channels, clock or options midway.
    m_run = m_settings;
    // A cascade fits when base ticks and shape agree and it has a free pair slot. Once it is full,
    // bins() refuses it and a second cascade with the same binning is made.
    auto shared = std::find_if(cascades.begin(), cascades.end(), [&](const auto& cascade) {
        return cascade->bins(baseTicks, m_run.shape);
    });
    if (shared == cascades.end()) {
        auto cascade = std::make_shared<internal::CorrelationCascade>();
        cascade->baseBin = TickDivider(baseTicks);
        cascade->shape = m_run.shape;
        cascades.push_back(cascade);
        // push_back may move the vector's storage, so the iterator has to be taken anew after it.
        shared = cascades.end() - 1;
    }
    m_cascade = *shared;
    // The size before the push is the index of the pair about to be added; GetCurve later asks for
    // its curve by this number.
    m_pair = m_cascade->pairs.size();
    const int a = m_run.channelA - 1;
    // An autocorrelation is a pair of one input with itself: channel 2 alone gives {1, 1},
    // channels 1 and 2 crossed give {0, 1}.
    m_cascade->pairs.push_back({a, m_run.cross ? m_run.channelB - 1 : a});
    for (Side* side : {&m_sideA, &m_sideB}) {
        side->trace.configure(static_cast<std::size_t>(side->traceLength), traceTicks);
        side->intervals.configure(static_cast<std::size_t>(side->intervalLength), baseTicks);
        side->density.configure(static_cast<std::size_t>(side->densityLength), densityTicks);
    }
    m_sideA.active = true;
    // With one channel on both sides, B would repeat A's statistics, so it stays inactive and its
    // getters return zero points.
    m_sideB.active = m_run.cross && m_run.channelB != m_run.channelA;
    m_running = true;
    return S_OK;
}

bool FcsCorrelator::hasTraces() const {
    auto any = [](const Side& side) {
        return side.trace.capacity() > 0 || side.intervals.capacity() > 0 ||
               side.density.capacity() > 0;
    };
    return m_running && (any(m_sideA) || (m_sideB.active && any(m_sideB)));
}

// Channel 1 is bit 1 and channel 2 is bit 2, so an event with inputs 3 counts for both sides.
// m_ticks is scratch space that the second side overwrites.
void FcsCorrelator::feedTraces(const PhotonEvents& events) {
    const unsigned inputA = 1u << (m_run.channelA - 1);
    const unsigned inputB = m_sideB.active ? 1u << (m_run.channelB - 1) : 0u;
    m_sideA.addPhotonsOf(inputA, events, m_ticks);
    if (inputB != 0) {
        m_sideB.addPhotonsOf(inputB, events, m_ticks);
    }
}

void FcsCorrelator::Side::addPhotonsOf(unsigned input, const PhotonEvents& events,
                                       std::vector<std::uint64_t>& ticks) {
    // The photons of the input are picked out without a branch per event (which input saw a
    // photon is random), then each statistic takes them in a loop of its own.
    ticks.resize(events.count);
    std::size_t n = 0;
    for (std::size_t i = 0; i < events.count; ++i) {
        // Every tick is written, but n moves on only for a match, so the next event overwrites a
        // rejected one. With mask 1 and inputs 1, 2, 3, n goes 1, 1, 2 and the first and third
        // ticks remain. n never exceeds i, which keeps the write in bounds.
        ticks[n] = events.ticks[i];
        n += (events.inputs[i] & input) != 0 ? 1 : 0;
    }
    // The view ends at n because the entries after it are leftovers of rejected events.
    const std::span<const std::uint64_t> mine(ticks.data(), n);
    if (trace.capacity() > 0) {
        trace.addAll(mine);
    }
    if (intervals.capacity() > 0) {
        for (const std::uint64_t tick : mine) {
            intervals.add(tick);
        }
    }
    if (density.capacity() > 0) {
        for (const std::uint64_t tick : mine) {
            density.add(tick);
        }
    }
}

// Drops the share in the cascade and configures the statistics down to length 0. The requested
// lengths in the sides are kept, so a later startRun sets them up again.
void FcsCorrelator::abandonRun() {
    m_running = false;
    m_cascade.reset();
    for (Side* side : {&m_sideA, &m_sideB}) {
        side->trace.configure(0, 1);
        side->intervals.configure(0, 1);
        side->density.configure(0, 1);
    }
}

// Frame of the three statistics getters: it checks the pointers, takes the lock and bounds the
// output, then calls `read` while still holding the lock. A stopped run or an inactive side is a
// success with a count of 0.
template <class Read>
HResult FcsCorrelator::readSide(Side& side, std::int32_t Side::*length, double* x, double* y,
                                std::int32_t* count, Read read) {
    if (x == nullptr || y == nullptr || count == nullptr) {
        return E_POINTER;
    }
    Lock lock(m_shared->lock);
    *count = 0;
    if (!m_running || !side.active) {
        return S_OK;
    }
    // Never more than the caller's present length, which may have shrunk since the run began.
    const auto room = static_cast<std::size_t>(std::max(side.*length, 0));
    *count =
        static_cast<std::int32_t>(read(std::span<double>(x, room), std::span<double>(y, room)));
    return S_OK;
}

HResult FcsCorrelator::readTrace(Side& side, double* x, double* y, std::int32_t* count) {
    return readSide(side, &Side::traceLength, x, y, count,
                    [&](std::span<double> xs, std::span<double> ys) {
                        // The clock comes from m_run, since the bins were cut with that one;
                        // m_settings may hold a newer rate.
                        return side.trace.read(m_shared->runTicks, m_run.clockHz, xs, ys);
                    });
}

HResult FcsCorrelator::readIntervals(Side& side, double* x, double* y, std::int32_t* count) {
    return readSide(side, &Side::intervalLength, x, y, count,
                    [&](std::span<double> xs, std::span<double> ys) {
                        return side.intervals.read(m_run.clockHz, xs, ys);
                    });
}

HResult FcsCorrelator::readDensity(Side& side, double* x, double* y, std::int32_t* count) {
    return readSide(side, &Side::densityLength, x, y, count,
                    [&](std::span<double> xs, std::span<double> ys) {
                        return side.density.read(m_shared->runTicks, xs, ys);
                    });
}

HResult FcsCorrelator::GetCountRateA(double* x, double* y, std::int32_t* count) {
    return readTrace(m_sideA, x, y, count);
}
HResult FcsCorrelator::GetCountRateB(double* x, double* y, std::int32_t* count) {
    return readTrace(m_sideB, x, y, count);
}
HResult FcsCorrelator::GetCountRateHistogramA(double* x, double* y, std::int32_t* count) {
    return readIntervals(m_sideA, x, y, count);
}
HResult FcsCorrelator::GetCountRateHistogramB(double* x, double* y, std::int32_t* count) {
    return readIntervals(m_sideB, x, y, count);
}
HResult FcsCorrelator::GetPulseDensityHistogramA(double* x, double* y, std::int32_t* count) {
    return readDensity(m_sideA, x, y, count);
}
HResult FcsCorrelator::GetPulseDensityHistogramB(double* x, double* y, std::int32_t* count) {
    return readDensity(m_sideB, x, y, count);
}

// Answers from the settings, so arrays can be sized before a run starts; an unconfigured
// correlator has length 0.
HResult FcsCorrelator::GetCurveLength(std::int32_t* count) {
    if (count == nullptr) {
        return E_POINTER;
    }
    Lock lock(m_shared->lock);
    *count = m_settings.configured
                 ? static_cast<std::int32_t>(MultiTauCorrelator::pointCount(m_settings.shape))
                 : 0;
    return S_OK;
}

HResult FcsCorrelator::GetCurve(double* lagTimes, double* curve, std::int32_t* count) {
    if (lagTimes == nullptr || curve == nullptr || count == nullptr) {
        return E_POINTER;
    }
    Lock lock(m_shared->lock);
    *count = 0;
    if (!m_running) {
        return S_OK;
    }
    // The end of the run is passed on in base bins and has to be set before the curve is read.
    // This acts on the whole cascade, which other correlators may share.
    m_cascade->finishAt(m_shared->runTicks);
    // The caller sized its arrays with GetCurveLength, which follows the settings; the run's
    // shape may be larger when the settings changed since, so never write beyond the smaller.
    const std::size_t room = std::min(MultiTauCorrelator::pointCount(m_settings.shape),
                                      m_cascade->correlator.pointCount());
    const std::size_t n = m_cascade->correlator.curve(m_pair, {lagTimes, room}, {curve, room},
                                                      m_run.baseLineCorrection);
    // The correlator counts lags in base bins. With 80 ticks per bin at 80 MHz, a lag of 4 becomes
    // 320 ticks, or 4e-6 when seconds are asked for.
    const double tickScale = static_cast<double>(m_cascade->baseBin.divisor());
    for (std::size_t i = 0; i < n; ++i) {
        const double ticks = lagTimes[i] * tickScale;
        lagTimes[i] = m_run.lagsInSeconds ? ticks / static_cast<double>(m_run.clockHz) : ticks;
        if (m_run.curveMinusOne) {
            curve[i] -= 1.0;
        }
    }
    *count = static_cast<std::int32_t>(n);
    return S_OK;
}

} // namespace platform
