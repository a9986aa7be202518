// The timing rules of the signal processor: pixel clocks the board can make, the correlation
// timing, the sample-time quantisation and the processor's masked 64-bit timer.
#pragma once

#include <cstdint>

namespace mavik {

// The processor's clock in MHz gives the timer tick (1 / (clock x 250000) s) and the pixel-clock
// base (clock x 125000 Hz). Every rule answers 0 for a clock that is not above 0, which the
// processor object reports as a configuration error at start-up.
struct DspClock {
    double megahertz = 0.0;

    bool IsValid() const { return megahertz > 0.0; }
    double TickSeconds() const { return IsValid() ? 1.0 / (megahertz * 250000.0) : 0.0; }
    double TickMilliseconds() const { return IsValid() ? 0.001 / (megahertz * 0.25) : 0.0; }
    double PixelClockBase() const { return megahertz * 125000.0; }
};

// The pixel clock nearest to `requestedHz` that divides the pixel-clock base evenly.
double PossiblePixelClock(const DspClock& clock, double requestedHz);
// The time the processor observes a pixel of that length through a window of that percentage:
// whole ticks, 3 to 2049 of them, as the processor answers a scan speed.
double WindowObservationSeconds(const DspClock& clock, double pixelSeconds, double windowPercent);

// Timing set by the correlation rule, computed on the host.
struct DspFcsTiming {
    double pixelClock = 0.0;
    double lineRate = 0.0;
    float sampleObservationTime = 0.0f;
};
// Line rate r (already limited to the maximum), positions per line p (> 0), window percentage.
DspFcsTiming FcsTiming(const DspClock& clock, double lineRate, std::int32_t positionsPerLine,
                       double windowPercent);

// Result of the two sample-time rules: the stored sample time, the sample observation time and
// the value returned to the caller.
struct DspSampleTiming {
    double sampleTime = 0.0;
    float sampleObservationTime = 0.0f;
    double result = 0.0;
};
DspSampleTiming QuantiseSampleTime(const DspClock& clock, double time, std::int32_t count,
                                   double windowPercent);
DspSampleTiming CalculateSampleObservationTime(const DspClock& clock, double time,
                                               std::int32_t count, double windowPercent);

// The processor's 64-bit timer is read as (low, high) words; `mask` says which bits count.
struct DspTime64 {
    std::uint32_t low = 0;
    std::uint32_t high = 0;
};
// (now - start) AND mask, word by word, with the borrow of the low word taken from the high.
std::uint64_t ElapsedProcessorTicks(DspTime64 now, DspTime64 start, DspTime64 mask);

} // namespace mavik
