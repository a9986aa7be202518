// Automatic brightness and contrast evaluation and the phase correction state table.
#include <hardware-control/scan/auto_adjust.h>

#include <algorithm>
#include <numbers>

namespace mavik::scan {

namespace {
// Computes one round at a time of two scan-and-measure loops. For brightness and contrast,
// PopulatedRange reduces a histogram to its outer bins and EvaluateAutoBcChannel holds them
// against the thresholds, keeping its progress in the AutoBcChannel it is given. The phase
// correction stores nothing, so the state and corrections EvaluateDdsStep returns have to be fed
// into its next call.
constexpr std::int32_t kSpreadLimit = 50;
constexpr std::int32_t kWideSpread = 20;
constexpr double kMaxAmplifierGain = 3.0;
constexpr double kGainDownFactor = 0.65;
constexpr double kOffsetBase = 0.1;
constexpr std::int32_t kFewLines = 10;
} // namespace

std::int32_t ThresholdUnits(double percent) {
    return static_cast<std::int32_t>(std::clamp(percent, 0.0, 100.0) * 2.55);
}

// A bin counts when it exceeds the noise level: with 512 lines, 4 pixels are ignored and 5 count.
// The result 0, 0 also arises when bin 0 alone is populated.
void PopulatedRange(const Histogram& histogram, std::int32_t lines, std::int32_t& lowest,
                    std::int32_t& highest) {
    const std::uint32_t noise = lines < kFewLines ? 1 : 4;
    lowest = 0;
    highest = 0;
    bool any = false;
    for (std::int32_t bin = 0; bin < 256; ++bin) {
        if (histogram[static_cast<std::size_t>(bin)] <= noise)
            continue;
        if (!any)
            lowest = bin;
        highest = bin;
        any = true;
    }
}

AutoBcChannelStep EvaluateAutoBcChannel(AutoBcChannel& ch, const Histogram& histogram,
                                        const AutoBcChannelInput& in) {
    AutoBcChannelStep step;
    const std::int32_t L = ch.low;
    const std::int32_t H = ch.high;
    // The highest bin should end up from T up to just below H; thresholds 0 and 255 give S = 50
    // and T = 205.
    const std::int32_t S = std::min(H - L, kSpreadLimit);
    const std::int32_t T = H - S;
    if (in.pmtM)
        ch.lastPass = true;
    std::int32_t lo = 0;
    std::int32_t hi = 0;
    PopulatedRange(histogram, in.lines, lo, hi);
    const std::int32_t spread = lo < hi ? hi - lo : 1;
    const double g = in.gain;
    const double hiNonZero = hi == 0 ? 1.0 : hi;

    // A gain that has not risen since the last adjustment is accepted once hi is below H. After a
    // pass at gain 2 that reached H, the next at 1.3 passes even if hi drops below T.
    const bool right =
        (hi < H && (hi >= T || (L + (H - L) / 2 < lo && spread < S) || !(g > ch.lastGain))) ||
        ch.lastPass;
    if (!right) {
        ch.lastGain = g;
        ch.lowestBin = lo;
        ch.highestBin = hi;
        // Aims the highest bin at T: hi = 100 at gain 2 asks for 205 * 2 / 100 = 4.1.
        if (hi < T)
            step.detectorGain = T * g / hiNonZero;
        else if (hi >= H)
            step.detectorGain = kGainDownFactor * g;
        step.needsAnotherPass = true;
        return step;
    }
    if (ch.lastPass) {
        if (spread > kWideSpread && !in.onlyHighVoltage) {
            const double r = T / hiNonZero;
            // A ratio of 3 or more leaves the amplifier gain unset rather than capped.
            if (r < kMaxAmplifierGain)
                step.amplifierGain = std::clamp(r / (1.0 - in.amplifierOffsetFirstImage * 0.5), 1.0,
                                                kMaxAmplifierGain);
        }
        ch.finished = true;
        if (!in.pmtM)
            step.detectorGain = g * in.gainPercent * 0.01;
    } else {
        step.needsAnotherPass = true;
    }
    if (!in.onlyHighVoltage) {
        if (lo > L && spread > kWideSpread)
            step.amplifierOffset = kOffsetBase - 2.0 * (lo - L) / 255.0;
        if (lo == 0)
            step.amplifierOffset = kOffsetBase;
    }
    // The first accepted pass sets this, so the next evaluation finishes whatever its histogram
    // shows.
    ch.lastPass = true;
    return step;
}

DdsStep EvaluateDdsStep(std::int32_t state, bool valid, double d, double c1, double c2) {
    constexpr double kQuarter = std::numbers::pi / 2.0;
    // The trial corrections of states 2-5 (and 12-15) when nothing could be measured.
    constexpr double kTrials[4] = {kQuarter / 60.0, -kQuarter / 60.0, kQuarter / 30.0,
                                   -kQuarter / 30.0};
    DdsStep step{state, c1, c2, DdsAction::ScanAgain};
    const bool yAxis = state >= 11 && state <= 17;
    const std::int32_t phase = yAxis ? state - 10 : state;
    if (phase < 1 || phase > 7) {
        step.action = DdsAction::Failed;
        return step;
    }
    double& c = yAxis ? step.correctionY : step.correctionX;
    const std::int32_t base = yAxis ? 10 : 0;
    // A measured phase is added to the correction and checked by another scan in phase 7; a valid
    // result there moves X on to state 11 and ends Y.
    if (valid) {
        c += d;
        if (phase < 7) {
            step.state = base + 7;
        } else if (!yAxis) {
            step.state = 11;
            step.action = DdsAction::ScanAgainAt90;
        } else {
            step.state = 0;
            step.action = DdsAction::Ok;
        }
        return step;
    }
    if (phase == 1) {
        c = 0.0;
        step.state = base + 2;
    } else if (phase <= 5) {
        // A trial replaces the correction instead of adding to it: state 13 without a measurement
        // sets Y to the second trial and goes to 14.
        c = kTrials[phase - 2];
        step.state = state + 1;
    } else {
        step.action = DdsAction::Failed;
    }
    return step;
}

bool DdsCorrectionScanSize(std::int32_t samples, double lineRate, DdsScanSize& size) {
    // Zero samples would keep the doubling below running forever.
    if (samples <= 0)
        return false;
    if (samples < 512)
        while (samples <= 510)
            samples *= 2;
    const double wanted = lineRate * 0.1;
    // Capped before the conversion so that a huge line rate cannot overflow; 455 Hz gives 45, then
    // 44 lines.
    auto lines = wanted > 0.0 ? static_cast<std::int32_t>(std::min(wanted, 1000.0)) : 0;
    lines -= lines % 2;
    size.samples = samples;
    size.lines = std::clamp(lines, 4, 100);
    return true;
}

} // namespace mavik::scan
