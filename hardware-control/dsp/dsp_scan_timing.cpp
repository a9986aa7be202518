// The timing rules of the signal processor.
#include <hardware-control/dsp/dsp_scan_timing.h>

#include <hardware-control/interface/scan_line_timing.h>

#include <algorithm>
#include <cmath>

namespace mavik {

namespace {
// Works out on the host which pixel clocks, line rates and sample times the processor can make, by
// rounding to whole dividers or timer ticks. FcsTiming passes its rounded pixel time on to
// WindowObservationSeconds, and CalculateSampleObservationTime turns to QuantiseSampleTime when a
// sample comes out too short. The functions keep no state.
constexpr double kMinimumSampleSeconds = scan::kShortestSampleSeconds;
constexpr double kMinimumFcsPixelSeconds = 6.4e-7;
constexpr double kScanWindowTolerance = 1.00055;
} // namespace

double PossiblePixelClock(const DspClock& clock, double requestedHz) {
    const double base = clock.PixelClockBase();
    if (!clock.IsValid() || !(requestedHz > 0.0))
        return 0.0;
    // A request above twice the base would round to no divider at all.
    const double n = std::max(std::trunc(base / requestedHz + 0.5), 1.0);
    // A base of 10 MHz and a request of 3 MHz give the divider 3 and so about 3.33 MHz.
    return base / n;
}

DspFcsTiming FcsTiming(const DspClock& clock, double lineRate, std::int32_t positionsPerLine,
                       double windowPercent) {
    DspFcsTiming timing;
    if (!clock.IsValid() || positionsPerLine <= 0 || lineRate < 0.0001)
        return timing;
    const double t = clock.TickSeconds();
    const double p = positionsPerLine;
    // The larger tick count wins, so a fast line rate cannot push the pixel below the minimum. At
    // 80 MHz a tick is 50 ns; 1000 lines per second with 500 positions need 20 ticks, above the
    // minimum of 13.
    const double ticks = std::max(std::trunc(kMinimumFcsPixelSeconds / t + 0.50001),
                                  std::trunc(1.0 / (2.0 * t * p * lineRate) + 0.50001));
    const float pixelSeconds = static_cast<float>(ticks * t);
    timing.pixelClock = 1.0 / pixelSeconds;
    // Computed back from the rounded pixel time, so it can differ from the requested rate.
    timing.lineRate = (1.0 / pixelSeconds) / (2.0 * p);
    timing.sampleObservationTime =
        static_cast<float>(WindowObservationSeconds(clock, pixelSeconds, windowPercent));
    return timing;
}

double WindowObservationSeconds(const DspClock& clock, double pixelSeconds, double windowPercent) {
    if (!clock.IsValid())
        return 0.0;
    const double t = clock.TickSeconds();
    // The tolerance lifts products that rounding left just below a whole tick. A 1 µs pixel with a
    // 50 percent window at 50 ns per tick gives 10 ticks.
    const double m = std::clamp(
        std::trunc(windowPercent * 0.01 * pixelSeconds / t * kScanWindowTolerance), 3.0, 2049.0);
    return static_cast<float>(m * t);
}

DspSampleTiming QuantiseSampleTime(const DspClock& clock, double time, std::int32_t count,
                                   double windowPercent) {
    DspSampleTiming timing;
    // A count of 0 is taken as 1 to avoid a division by zero.
    const double c = count == 0 ? 1.0 : count;
    const double t = static_cast<float>(clock.TickSeconds());
    time = std::max(time, c * kMinimumSampleSeconds);
    timing.sampleObservationTime = static_cast<float>(time / c);
    if (!clock.IsValid() || !(windowPercent > 0.0)) {
        timing.sampleTime = time;
        timing.result = time;
        return timing;
    }
    // Rounds up to whole ticks but forgives a tiny excess: 10.2 becomes 11, 10.00005 stays 10.
    timing.result = std::floor((time / c) / (windowPercent * 0.01 * t) + 0.9999) * t * c;
    timing.sampleTime = timing.result;
    return timing;
}

DspSampleTiming CalculateSampleObservationTime(const DspClock& clock, double time,
                                               std::int32_t count, double windowPercent) {
    const double c = count == 0 ? 1.0 : count;
    DspSampleTiming timing;
    timing.sampleTime = time;
    if (!clock.IsValid())
        return timing;
    const double t = static_cast<float>(clock.TickSeconds());
    const double n =
        std::clamp(std::floor(time / c * windowPercent * 0.01 / t * kScanWindowTolerance) - 2.0,
                   1.0, 2047.0) +
        2.0;
    float s = static_cast<float>(n * t);
    if (s < kMinimumSampleSeconds)
        timing.sampleTime =
            QuantiseSampleTime(clock, c * kMinimumSampleSeconds, count, windowPercent).sampleTime;
    timing.sampleObservationTime = s;
    timing.result = c * s;
    return timing;
}

std::uint64_t ElapsedProcessorTicks(DspTime64 now, DspTime64 start, DspTime64 mask) {
    const std::uint32_t low = (now.low - start.low) & mask.low;
    // With a full mask, from (low 1, high 1) to (low 0, high 2) the borrow leaves high 0 and low
    // 0xFFFFFFFF.
    const std::uint32_t borrow = now.low < start.low ? 1u : 0u;
    const std::uint32_t high = (now.high - start.high - borrow) & mask.high;
    return (static_cast<std::uint64_t>(high) << 32) | low;
}

} // namespace mavik
