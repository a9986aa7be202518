// The pixel request rules of the ping-pong cycle.
#include <hardware-control/dsp/dsp_pixel_request.h>

#include <hardware-control/dsp/dsp_blocks.h>

#include <algorithm>
#include <cmath>

namespace mavik {

namespace {
constexpr std::int64_t kMaxUnitsPerSet = 32;
constexpr std::int32_t kMaxSets = 32;
constexpr double kAimedSeconds = 0.09;
// Quotients such as 0.09 / 0.005 come out a hair below the whole number in binary floating
// point; the rule means the whole number.
constexpr double kRoundingGuard = 1e-9;

// Rounds up, as in 7 / 3 giving 3, for a of 0 or more and b above 0.
std::int64_t ceilDiv(std::int64_t a, std::int64_t b) {
    return (a + b - 1) / b;
}
} // namespace

DspPixelRequest ComputeImageRequest(const DspImageRequestInput& in) {
    const std::int64_t U = in.unitSize;
    if (!in.transferActive || !in.storeBound || in.cleared || U <= 0)
        return {0, 1};
    const std::int64_t R = in.restBytes;
    const std::int64_t P = in.planeSize;
    const std::int64_t nrest = R / U;
    const std::int64_t C = in.bufferSize - static_cast<std::int64_t>(kDspBlockSize);

    // With more than one plane waiting and room for a plane in the buffer, one set may span
    // planes. If the rest fits, the set finishes the current plane and adds whole ones, so it ends
    // on a plane end: U 1000, P 4000, R 2000, 10000 waiting and C 20000 give 2000 + 2 x 4000
    // bytes.
    if (P > 0 && P < in.waitingBytes && in.planeEndProtocol && C >= P) {
        const std::int64_t k = std::min(kMaxUnitsPerSet, C / U);
        const std::int64_t cap = k * U;
        std::int64_t request = cap;
        if (R <= cap) {
            const std::int64_t i = std::min(in.waitingBytes / P, (cap - R) / P);
            request = R + std::max<std::int64_t>(i, 0) * P;
        }
        // Zero would mean no pixel data; it arises when R is 0 and a whole plane exceeds the cap.
        if (request == 0)
            request = U;
        return {static_cast<std::int32_t>(request), 1};
    }
    if (nrest <= 0)
        return {0, 1};

    const double t = in.unitTime > 0.0 ? in.unitTime : 0.02;
    // At 0.005 s per unit with three units waiting this gives 18 + 3 = 21.
    std::int64_t units =
        static_cast<std::int64_t>(kAimedSeconds / t + kRoundingGuard) + in.waitingBytes / U;
    units = std::min(units, nrest);
    const std::int64_t perSet = std::max<std::int64_t>(std::min(C / U, kMaxUnitsPerSet), 1);
    std::int64_t sets = 1;
    if (units <= 0)
        units = 1;
    else
        sets = ceilDiv(units, perSet);
    const std::int64_t unitsPerSet = std::max<std::int64_t>(ceilDiv(units, sets), 1);
    const auto memoryCap = static_cast<std::int64_t>(0.1 * static_cast<double>(in.boardMemory));
    // One set remains even where it alone exceeds the memory share.
    if (sets * unitsPerSet * U > memoryCap)
        sets = std::max<std::int64_t>(memoryCap / (unitsPerSet * U), 1);
    // Rounding up can pass the plane end: 65 units at 32 per set make 3 sets of 22, which is 66.
    // Dropping one set is enough, because one set fewer holds less than the units wanted; a single
    // set never exceeds nrest.
    if (sets * unitsPerSet > nrest)
        sets -= 1;
    return {static_cast<std::int32_t>(unitsPerSet * U), static_cast<std::int32_t>(sets)};
}

double ComputeUnitTime(const DspUnitTimeInput& in) {
    if (!in.storeBound || in.pixelClockHz == 0.0)
        return 0.02;
    const double L = static_cast<double>(in.positionsPerLine) * in.lineAverages;
    const double f = in.pixelClockHz;
    const std::int32_t m = in.lineMultiplex;
    if (!in.bidirectional)
        return 2.0 * L * m / f;
    if (m == 1)
        return L / f;
    // An odd line still costs a whole round trip: m = 3 counts as 2 trips, so 1000 positions at 1
    // MHz without averaging last 4 ms.
    return 2.0 * L * ((m + 1) / 2) / f;
}

DspFcsRequest ComputeFcsRequest(const DspFcsRequestInput& in, std::int32_t rate) {
    DspFcsRequest out;
    const std::int64_t s = in.recordSize;
    if (!in.transferRunning || in.cleared || s <= 0) {
        out.request = {0, 1};
        return out;
    }
    // Covers 51 ms at the estimated rate plus both queues, in whole records: rate 155 with empty
    // queues needs 7905 bytes, so one record of 8192.
    std::int64_t d =
        ceilDiv(51 * static_cast<std::int64_t>(rate) + in.waitingBytes + in.inputQueueFill, s);
    const std::int64_t most = (in.boardMemory / 1000) * 102 / s;
    d = std::max<std::int64_t>(std::min(d, most), 1);
    const std::int64_t f = std::max<std::int64_t>(63488 / s, 1);
    std::int64_t sets = 1;
    if (d > f) {
        // Rounds to the nearest count of full sets: with f = 7, 20 records become 3 sets, or 21
        // records.
        sets = std::min<std::int64_t>((d + f / 2) / f, kMaxSets);
        d = f;
    }
    out.request = {static_cast<std::int32_t>(d * s), static_cast<std::int32_t>(sets)};
    out.word2 = 100;
    return out;
}

void UpdateFcsRate(DspFcsRate& rate, std::uint32_t processorTime, std::int64_t validBytes,
                   std::int64_t waitingBytes, std::int64_t inputQueueFill, double tickMs) {
    const double ticksPerMs = tickMs > 0.0 ? std::trunc(1.0 / tickMs) : 1.0;
    // The unsigned difference stays right when the processor time wraps past 32 bits once. The
    // clamp below also rules out a division by zero.
    double elapsed =
        static_cast<double>(processorTime - rate.previousTime) / std::max(ticksPerMs, 1.0);
    elapsed = std::clamp(elapsed, 25.0, 5000.0);
    double measured =
        static_cast<double>(validBytes + waitingBytes - rate.previousInputFill) / elapsed;
    measured = std::clamp(measured, 155.0, 10000.0);
    // With 300 measured, a rate of 1000 drops straight to 600, while 500 only moves to 460.
    if (rate.rate > 2.0 * measured)
        rate.rate = std::max(static_cast<std::int32_t>(2.0 * measured), DspFcsRate::kStartRate);
    else
        rate.rate = static_cast<std::int32_t>(rate.rate + 0.2 * (measured - rate.rate));
    rate.previousTime = processorTime;
    rate.previousInputFill = inputQueueFill;
}

} // namespace mavik
