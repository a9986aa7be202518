// The program's detector gain: setting it and waiting for lines taken at the new gain, the coarse
// search that brings a saturated or nearly dark line into range, and the correction loop that
// steers the middle intensity onto a target.
#include <pinhole/engine/adjust_engine.h>

#include <pinhole/engine/adjust_host.h>
#include <pinhole/engine/adjust_instrument.h>
#include <pinhole/shared/utility.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

namespace pinhole {

namespace {

// Steers the detector gain by measuring after each change. CorrectGain first calls SearchGain to
// bring the line out of saturation or darkness, then scales the gain by the ratio of target to
// measured intensity until the difference is within the band. Both go through SetGain, which waits
// after a change until the lines have settled, so a reading taken after it belongs to the new
// gain. A gain of -1.0 means failure or a stop, and callers test for a value below 0.
constexpr double kFailedGain = -1.0;
constexpr const char* kGainTooHighText = "Can't adjust : gain too high (proper splitters, focus ?)";
constexpr const char* kUnreliableGainText =
    "Can't adjust : unreliable gain reaction (proper splitters, focus ?)";
constexpr const char* kCantSetGainReason = "can't set gain";
constexpr std::int32_t kStallLimit = 5;
constexpr double kStallStep = 0.1;
constexpr std::int32_t kUnreliableDeviation = 100;

std::string GainText(double gain) {
    return "Correct Gain (" + FormatDecimals(gain, 2) + ")";
}

} // namespace

double AdjustEngine::SetGain(double gain) {
    if (Stopped() || !ReadLine())
        return kFailedGain;
    const double current = m_instrument.DetectorGain();
    // A gain of about 0 is a question, not a setting: the present gain comes back and nothing is
    // written.
    if (NearlyZero(gain))
        return current;
    double low = m_instrument.MinDetectorGain();
    double high = m_instrument.MaxDetectorGain();
    // A range with a limit that is not finite, or with its limits reversed, is ignored and the
    // gain goes out as asked.
    if (std::isfinite(low) && std::isfinite(high) && low <= high)
        ClampReal(gain, low, high);
    m_instrument.SetDetectorGain(gain);
    // A detector that stays busy is given the drives' time, then counts as failed.
    platform::Clock& clock = m_host.Clock();
    const std::int64_t deadline = clock.tickMilliseconds() + m_settings.lDriveTimeoutMs;
    while (m_instrument.DetectorBusy())
        if (!ReadLine() || clock.tickMilliseconds() >= deadline)
            return kFailedGain;
    // Lines taken before the change may still arrive, so fresh ones are awaited before their
    // stability is judged.
    WaitForFreshLines();
    if (!WaitForStableIntensity())
        return kFailedGain;
    return m_instrument.DetectorGain();
}

std::int32_t AdjustEngine::SetGainAndMeasure(double gain) {
    if (SetGain(gain) < 0.0)
        return -1;
    return GetIntensity(static_cast<std::int32_t>(LinePosition::Middle));
}

double AdjustEngine::SearchGain() {
    const auto middle = static_cast<std::int32_t>(LinePosition::Middle);
    std::int32_t intensity = GetIntensity(middle);
    if (intensity == -1)
        return kFailedGain;
    double gain = SetGain(0.0);
    if (gain < 0.0)
        return kFailedGain;
    const std::int32_t full = m_settings.lFullScale;
    // With a full scale of 255, readings from 13 to 254 are left to CorrectGain and the gain is
    // not touched. From here on the line is either saturated or at most 12.
    if (0.05 * full < intensity && intensity < full)
        return gain;
    const std::int32_t high = m_settings.lIntensityHigh;
    const std::int32_t low = m_settings.lIntensityLow;
    const double minGain = m_instrument.MinDetectorGain();
    const double maxGain = m_instrument.MaxDetectorGain();

    // A stage multiplies the gain by its factor, at most lSearchStageRepeats times while its
    // condition holds; the search ends with the stage that brings the intensity within the band
    // of the middle (its gain) or fails (-1.0).
    struct GainStage {
        double factor;
        // Asked again before every repeat; the conditions capture gain and intensity by reference
        // and so see the latest values.
        std::function<bool()> holds;
    };
    const auto runStages = [&](std::initializer_list<GainStage> stages) -> std::optional<double> {
        for (const GainStage& stage : stages)
            for (std::int32_t k = 0; k < m_settings.lSearchStageRepeats && stage.holds(); ++k) {
                gain *= stage.factor;
                intensity = SetGainAndMeasure(gain);
                if (intensity == -1)
                    return kFailedGain;
                // The detector may have settled on another gain than the one asked for, and the
                // next factor must start from the real one.
                gain = SetGain(0.0);
                if (gain < 0.0)
                    return kFailedGain;
                // With the default middle of 153 and tolerance of 38 this ends the search at 116
                // to 190.
                if (std::abs(intensity - m_settings.lIntensityMiddle) <
                    m_settings.lIntensityTolerance)
                    return gain;
                m_host.StatusPane(GainText(gain));
            }
        // Empty means the stages ran out without a verdict and the search goes on to its next
        // step; a value, -1.0 included, ends it.
        return std::nullopt;
    };
    const auto unreliable = [&](const char* separator) {
        ErrorLine("Can't adjust C" + std::to_string(m_call.lChannel) + separator +
                      "unreliable gain reaction (proper splitters, focus ?)",
                  kAdviceColour, false);
        m_host.ExcludeChannel(kCantSetGainReason, ExclusionCause::UnreliableGain);
        return kFailedGain;
    };

    if (intensity > high) {
        if (const auto ended =
                runStages({{0.5, [&] { return intensity > high && 0.5 * gain > minGain; }}}))
            return *ended;
        if (gain < minGain && intensity == full)
            return unreliable(": ");
        if (const auto ended =
                runStages({{0.8, [&] { return intensity > low && 0.8 * gain > minGain; }},
                           {1.1, [&] { return intensity < low; }}}))
            return *ended;
        return gain;
    }
    if (const auto ended =
            runStages({{2.0, [&] { return intensity < low && 2.0 * gain < maxGain; }}}))
        return *ended;
    // Doubling stops where it would reach the maximum, so the rest is done in one jump: at 600 of
    // 1000 a doubling to 1200 is refused and 1000 is set directly.
    if (intensity < low && gain < maxGain) {
        gain = maxGain;
        intensity = SetGainAndMeasure(gain);
        if (intensity == -1)
            return kFailedGain;
    }
    if (NearlyEqual(gain, maxGain) && intensity < low)
        return unreliable(" : ");
    if (const auto ended =
            runStages({{1.2, [&] { return intensity < high && 1.2 * gain < maxGain; }},
                       {0.9, [&] { return intensity > high && 0.9 * gain > minGain; }}}))
        return *ended;
    return gain;
}

bool AdjustEngine::CorrectGain(std::int32_t target) {
    if (Stopped())
        return false;
    m_host.StatusPane("Correct Gain");
    const auto middle = static_cast<std::int32_t>(LinePosition::Middle);
    double gain = SearchGain();
    if (gain < 0.0)
        return false;
    std::int32_t intensity = GetIntensity(middle);
    if (intensity == -1)
        return false;
    const std::int32_t full = m_settings.lFullScale;
    const double maxGain = m_instrument.MaxDetectorGain();
    std::int32_t deviation = full;
    std::int32_t bestDeviation = full;
    double bestGain = gain;
    double lastGain = 0.0;
    std::int32_t stall = 0;
    std::int32_t cycles = 0;
    while (deviation > m_settings.lCorrectionBand && cycles < m_settings.lCorrectionCycles) {
        ++cycles;
        intensity = std::max(intensity, 1);
        double factor = static_cast<double>(target) / intensity;
        // Outside the levels the plain ratio would leap: a target of 153 at intensity 3 would ask
        // for 51 times the gain. There the factor is fixed; between the levels 102 gives 1.5 and
        // 180 gives 0.85.
        if (intensity < m_settings.lIntensityLow)
            factor = 1.5;
        else if (intensity > m_settings.lIntensityHigh)
            factor = 0.75;
        // The factor applies to the gain asked for last, not to the one the detector reported.
        const double asked = gain * factor;
        const double reported = SetGain(asked);
        if (reported < 0.0)
            return false;
        m_host.StatusPane(GainText(reported));
        if (reported >= maxGain) {
            ErrorLine(kGainTooHighText, kFailureColour, false);
            return false;
        }
        if (!ReadLine())
            return false;
        m_host.ShowIntensity(MiddleOfLine());
        intensity = GetIntensity(middle);
        if (intensity == -1)
            return false;
        deviation = std::abs(intensity - target);
        // Dark or saturated readings say little about the true distance from the target, so such a
        // gain cannot become the best.
        if (0.05 * full < intensity && intensity < full && deviation < bestDeviation) {
            bestDeviation = deviation;
            bestGain = asked;
        }
        // lastGain moves only with a change of 0.1 or more, so slow drift adds up against it. The
        // sixth small change in a row ends the loop.
        if (std::abs(asked - lastGain) < kStallStep) {
            if (++stall > kStallLimit)
                break;
        } else {
            stall = 0;
            lastGain = asked;
        }
        gain = asked;
    }
    // A stall or the cycle limit can end the loop on a gain worse than an earlier one, which is
    // then set again.
    if (deviation > bestDeviation) {
        if (SetGain(bestGain) < 0.0)
            return false;
        if (GetIntensity(middle) == -1)
            return false;
    }
    // The deviation judged is the loop's last: it is not measured again after the best gain.
    if (deviation > kUnreliableDeviation || cycles >= m_settings.lCorrectionCycles) {
        // A stalled loop still succeeds with a last deviation of up to 100; using up the cycles
        // fails.
        ErrorLine(kUnreliableGainText, kFailureColour, false);
        return false;
    }
    return true;
}

} // namespace pinhole
