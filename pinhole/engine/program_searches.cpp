// The pinhole adjustment program's searches: the X/Y tuning that climbs to the intensity maximum
// along one axis, the start-value sweep over a whole axis, the diameter search onto a target
// intensity, and its focus search and defocusing (FocusToMaximum and Defocus with the program's
// settings). A focus target beyond the program's limits is never sent.
#include <pinhole/engine/adjust_engine.h>

#include <pinhole/engine/adjust_constants.h>
#include <pinhole/engine/adjust_host.h>
#include <pinhole/engine/adjust_instrument.h>
#include <pinhole/engine/search_vectors.h>
#include <pinhole/shared/utility.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace pinhole {

namespace {

// Both ends of a servo's travel, inclusive. The same numbers index the search vectors, so a
// position can be used directly as a slot.
constexpr std::int32_t kFirst = 1;
constexpr std::int32_t kLast = 250;
// Counted from the last new peak, not from the start of the walk, because TuneXY sets the counter
// back to 0 whenever the intensity climbs.
constexpr std::int32_t kBackwardSteps = 30;
constexpr std::int32_t kForwardSteps = 50;
// Gives eleven positions per axis: 1, 25, 50 and so on up to 250.
constexpr std::int32_t kSweepStep = 25;
constexpr std::int64_t kSweepSettleMs = 300;
constexpr std::int64_t kFoundSettleMs = 200;
// Below this reading DiameterToIntensity does not compare intensities at all.
constexpr std::int32_t kReliableIntensity = 50;
constexpr std::int32_t kDiameterSteps = 20;
// A gain correction that keeps raising the line again ends the search after this many restarts.
constexpr std::int32_t kRestarts = 20;
constexpr std::int32_t kSearchFocusPoints = 7;
constexpr double kDefocusStep = 5.0;
constexpr const char* kFocusTooFarText =
    "Can't adjust : focus difference too high (check your focusing)";

bool InTravel(std::int32_t p) {
    return p >= kFirst && p <= kLast;
}

const char* AxisLetter(Servo axis) {
    return axis == Servo::X ? "X" : "Y";
}

} // namespace

// Climbs to the brightest position of one axis by walking back down one flank, then forward over
// the top while recording each reading. The coarse mode takes the maximum of a smoothed curve, the
// fine mode the centre of the measured plateau. False means a failed move, reading or gain
// correction, or too many steps; the servo is then left wherever the walk ended.
bool AdjustEngine::TuneXY(Servo axis, bool fine) {
    const std::int32_t low = m_settings.lIntensityLow;
    const std::int32_t middle = m_settings.lIntensityMiddle;
    const std::int32_t high = m_settings.lIntensityHigh;
    // With a middle of 127 this is 152, so a line up to a fifth above the middle is accepted
    // without touching the gain.
    const std::int32_t raised = RoundHalfAway(middle * 1.2);
    if (GetIntensity(kMiddlePosition) < low && !CorrectGain(middle))
        return false;
    // A position of -1 asks for the present position instead of moving. Every walk begins again
    // from this value.
    const std::int32_t start = MoveServo(axis, -1);
    if (start == -1)
        return false;
    const std::string text = std::string(AxisLetter(axis)) + " position to maximum of intensity";
    ReadAiry();
    // The coarse step grows with the diameter: at 2.0 Airy units it is 6 positions, at 5.0 it is
    // 15. ReadAiry has to come first so that the step fits the present diameter.
    const std::int32_t s = fine ? 1 : RoundHalfAway(3.0 * m_dAiryUnits);
    // The fine search backs off in threes but comes forward one by one, so the recorded side has
    // no gaps and the plateau test below can compare neighbours.
    const std::int32_t b = fine ? 3 : s;
    SearchVectors search;
    if (!search.IsValid())
        return false;
    std::int32_t count = 0;
    std::int32_t p = start;
    std::int32_t best = -1;
    for (bool restart = true; restart;) {
        restart = false;
        std::int32_t intensity = GetIntensity(kMiddlePosition);
        if (intensity == -1)
            return false;
        // On a restart the servo still stands at the spot that was too bright, so the gain is
        // corrected there before the axis returns to its start. The intensity is read again
        // because the thresholds below must belong to the new gain.
        if (intensity < low || intensity > raised) {
            if (!CorrectGain(middle))
                return false;
            intensity = GetIntensity(kMiddlePosition);
            if (intensity == -1)
                return false;
        }
        // The drop is fixed here and does not grow with the peak. Starting at 120 it is 30 and the
        // threshold 90; if the walk finds 140, the threshold moves up to 110.
        const std::int32_t drop = RoundHalfAway(0.25 * intensity);
        std::int32_t threshold = intensity - drop;
        std::int32_t peak = intensity;
        if (MoveServo(axis, start) == -1)
            return false;
        m_host.StatusPane(text);
        search.Clear();
        // Backward until the intensity has fallen by a quarter below the peak.
        do {
            if (++count > kBackwardSteps)
                return false;
            // The clamp matters in the fine search, where b is larger than s: from position 2 a
            // step of 3 would land at -1, and becomes 1 instead. The loop condition then ends the
            // walk there.
            p = std::clamp(p - b, kFirst, kLast);
            if (MoveServo(axis, p) == -1)
                return false;
            intensity = GetIntensity(kMiddlePosition);
            if (intensity == -1)
                return false;
            // Near saturation the top of the curve would be cut off, and readings made before a
            // gain change cannot be compared with later ones. The whole walk is therefore dropped
            // and repeated.
            if (intensity > high) {
                restart = true;
                break;
            }
            if (intensity > peak) {
                peak = intensity;
                threshold = intensity - drop;
                count = 0;
            }
        } while (intensity > threshold && InTravel(p - s));
        if (restart)
            continue;
        // Forward over the maximum until it has fallen by the quarter again.
        best = -1;
        std::int32_t bestIntensity = 0;
        // The turning point goes into the curve for the smoothing, but it is not a candidate for
        // best.
        search.Measured(p, intensity);
        count = 0;
        for (;;) {
            if (++count > kForwardSteps)
                return false;
            p = std::clamp(p + s, kFirst, kLast);
            if (MoveServo(axis, p) == -1)
                return false;
            intensity = GetIntensity(kMiddlePosition);
            if (intensity == -1)
                return false;
            if (intensity > high) {
                restart = true;
                break;
            }
            search.Measured(p, intensity);
            // A position from which the next step would leave the travel is never taken as best,
            // so a line still rising at the edge does not count as a maximum there. The strict
            // comparison keeps the first of several equal readings, which the plateau search
            // relies on.
            if (intensity > bestIntensity && InTravel(p + s)) {
                bestIntensity = intensity;
                best = p;
                continue;
            }
            // Small dips do not end the walk: with a best of 140 and a drop of 30 it goes on until
            // a reading of 110 or less, or until the travel runs out.
            if (!(intensity > bestIntensity - drop && InTravel(p + s)))
                break;
        }
    }
    // No forward reading qualified as a maximum. The servo stays where the walk ended and the call
    // still counts as successful.
    if (best == -1)
        return true;
    std::int32_t result = best;
    if (fine) {
        // The middle of the flat top that begins at the best position.
        std::int32_t last = best;
        // The weight test admits only positions measured in this walk. With equal readings from
        // 100 to 104 the result is 102.
        while (last + 1 <= kLast && search.weights[last + 1] > 0.5 &&
               NearlyEqual(search.values[last + 1], search.values[best]))
            ++last;
        result = (best + last) / 2;
    } else {
        SmoothLine(search.values, search.weights, search.smoothed, SearchVectors::kLength);
        // The curve is searched two steps to each side of the best reading, but its maximum is
        // accepted only within 1.1 steps. For a step of 6 that is a window of 12 and a tolerance
        // of 7; beyond it the measured best stands.
        const std::int32_t fitted = IndexOfMax(search.smoothed, std::max(best - 2 * s, kFirst),
                                               std::min(best + 2 * s, kLast));
        if (fitted != -1 && std::abs(fitted - best) <= RoundHalfAway(1.1 * s))
            result = fitted;
    }
    return MoveServo(axis, result) != -1;
}

// Sweeps the wanted axes over their whole travel in coarse steps and leaves each at its brightest
// place. Y comes first, so X is swept with Y already at its result.
bool AdjustEngine::FindStartValues(SearchAxes axes, bool warn) {
    if (Stopped())
        return false;
    const std::int32_t middle = m_settings.lIntensityMiddle;
    const std::int32_t raised = RoundHalfAway(middle * 1.2);
    std::int32_t intensity = GetIntensity(kMiddlePosition);
    const std::int32_t rememberedY = MoveServo(Servo::Y, -1);
    const std::int32_t rememberedX = MoveServo(Servo::X, -1);
    SearchVectors search;
    if (!search.IsValid())
        return false;
    for (const Servo axis : {Servo::Y, Servo::X}) {
        const bool wanted = axes == SearchAxes::Both ||
                            (axis == Servo::X ? axes == SearchAxes::X : axes == SearchAxes::Y);
        if (!wanted)
            continue;
        std::int32_t bestIntensity = 0;
        // The position from before the sweep stands in as best until some reading is above zero.
        std::int32_t best = axis == Servo::X ? rememberedX : rememberedY;
        // The restart counter belongs to one axis; the second axis begins with a fresh one.
        for (std::int32_t restarts = 0, k = 0; k <= kLast; k += kSweepStep) {
            if (k == 0) {
                // The sweep's start: the gain brought down from a line that is too bright.
                if (intensity > raised && !CorrectGain(middle))
                    return false;
                bestIntensity = 0;
                search.Clear();
                m_host.StatusPane(std::string("Check ") + AxisLetter(axis) + " Position");
            }
            // Position 0 lies outside the travel, so the first stop is 1 and the rest are
            // multiples of 25.
            const std::int32_t p = k == 0 ? kFirst : k;
            if (MoveAndMeasure(axis, p) == -1)
                return false;
            SettleLines(kSweepSettleMs);
            intensity = GetIntensity(kMiddlePosition);
            if (intensity == -1)
                return false;
            if (intensity > raised) {
                if (++restarts > kRestarts)
                    return false;
                // The loop's increment turns -25 into 0, which runs the start block again and
                // clears the vectors filled at the old gain.
                k = -kSweepStep; // again from position 1
                continue;
            }
            if (intensity > bestIntensity) {
                bestIntensity = intensity;
                best = p;
            }
            search.Measured(p, intensity);
        }
        SmoothLine(search.values, search.weights, search.smoothed, SearchVectors::kLength);
        std::int32_t p = IndexOfMax(search.smoothed, kFirst, kLast);
        intensity = MoveAndMeasure(axis, p);
        SettleLines(kFoundSettleMs);
        // The smoothed maximum is trusted only inside the travel and not below the best point.
        if (intensity < bestIntensity || p == kFirst || p == kLast) {
            p = best;
            intensity = MoveAndMeasure(axis, p);
        }
        // Only a report: an axis that ends near the edge of its travel neither stops the sweep nor
        // changes the result.
        if (warn && !(p > kPlausibleLow && p < kPlausibleHigh)) {
            const std::string n = std::to_string(m_call.lChannel);
            std::string text = "Warning : check mechanical adjustment for channel ";
            text += n;
            text += " (PH";
            text += n;
            text += AxisLetter(axis);
            text += ")";
            ErrorLine(text, kWarningColour, false);
        }
    }
    ReadAiry();
    return true;
}

std::int32_t AdjustEngine::MoveAndMeasure(Servo axis, std::int32_t position) {
    switch (axis) {
    case Servo::X:
        return MovePinholeXAndMeasure(position);
    case Servo::Y:
        return MovePinholeYAndMeasure(position);
    case Servo::Diameter:
        break;
    }
    return MoveDiameterAndMeasure(position);
}

// Opens or closes the diameter in equal steps until the intensity crosses the target, takes one
// step more, and settles on the smoothed minimum of the distance to the target.
bool AdjustEngine::DiameterToIntensity(std::int32_t target) {
    if (Stopped())
        return false;
    m_host.StatusPane("Diameter");
    std::int32_t intensity = GetIntensity(kMiddlePosition);
    if (intensity == -1)
        return false;
    std::int32_t diff = target - intensity;
    const std::int32_t d0 = MoveDiameter(-1);
    if (d0 == -1)
        return false;
    // Too little light to steer by: a fifth wider and no search.
    if (intensity < kReliableIntensity) {
        ErrorLine("Warning : intensity value out of reliable range", kWarningColour, false);
        // A diameter of 100 becomes 120, and anything above 208 ends at 250.
        return MoveDiameter(std::min(RoundHalfAway(1.2 * d0), kLast)) > 0;
    }
    const std::int32_t direction = diff >= 0 ? 1 : -1;
    ReadAiry();
    // The size is fixed for the whole search, although the Airy value is read again after each
    // step. At 2.0 Airy units with 100 measured and 80 wanted, the step is -4.
    const std::int32_t step = direction * RoundHalfAway(2.0 * m_dAiryUnits);
    std::int32_t current = d0;
    std::int32_t best = d0;
    // Full scale as the opening value lets the first step with any smaller difference become best.
    std::int32_t bestDiff = m_settings.lFullScale;
    std::int32_t steps = 0;
    SearchVectors search;
    if (!search.IsValid())
        return false;
    search.Measured(d0, std::abs(diff));
    // Moves one step, measures, and refreshes everything the loop tests: diff, the Airy value and
    // the best point. The vectors hold absolute differences, which is why a minimum is sought at
    // the end.
    const auto stepOnce = [&] {
        current += step;
        intensity = MoveDiameterAndMeasure(current);
        if (intensity == -1)
            return false;
        ReadAiry();
        diff = target - intensity;
        if (std::abs(diff) < std::abs(bestDiff)) {
            bestDiff = diff;
            best = current;
        }
        search.Measured(current, std::abs(diff));
        return true;
    };
    for (bool extra = false;;) {
        // A difference of 0 counts as positive. When closing, an exact hit therefore ends the
        // loop; when opening, it takes one more step.
        while ((diff >= 0 ? 1 : -1) == direction && m_dAiryUnits > 1.0 &&
               InTravel(current + step) && steps < kDiameterSteps) {
            ++steps;
            if (!stepOnce())
                return false;
        }
        // Closing further than one Airy unit is not wanted, so the target intensity is given up
        // and the diameter set to 1.0 Airy.
        if (m_dAiryUnits <= 1.0) {
            (void)DiameterToAiry(1.0);
            return true;
        }
        if (steps == kDiameterSteps) {
            ErrorLine("Warning : brute force exit in DiameterToIntensity ()", kWarningColour,
                      false);
            // Twenty steps without a crossing: the readings are ignored and the diameter is set to
            // four fifths of where it began, for example 80 from 100.
            return MoveDiameter(std::max(RoundHalfAway(0.8 * d0), kFirst)) > 0;
        }
        // One step beyond the crossing, then the loop's test again.
        if (extra || !InTravel(current + step))
            break;
        // If noise has put the difference back on the old side after this step, the inner loop
        // carries on; otherwise the next round breaks out. The extra step is given only once.
        extra = true;
        if (!stepOnce())
            return false;
    }
    SmoothLine(search.values, search.weights, search.smoothed, SearchVectors::kLength);
    const std::int32_t width = std::abs(step);
    std::int32_t fitted =
        IndexOfMin(search.smoothed, std::max(best - width, kFirst), std::min(best + width, kLast));
    if (fitted == -1 || std::abs(fitted - best) > width)
        fitted = best;
    return MoveDiameterAndMeasure(fitted) != -1;
}

// The limit itself is still allowed. Callers test a target here before sending it and must give up
// the move on false.
bool AdjustEngine::FocusWithinLimit(double micrometres) {
    if (std::abs(micrometres) <= kFocusLimit)
        return true;
    // The target is not sent: the focus stays where it is.
    ErrorLine(kFocusTooFarText, kAdviceColour, true);
    return false;
}

// Measures the intensity at eight focus values around the present one, smooths the curve and moves
// to its maximum, or to the best measured value if that proves brighter.
bool AdjustEngine::ProgramFocusToMaximum() {
    const std::int32_t low = m_settings.lIntensityLow;
    const std::int32_t middle = m_settings.lIntensityMiddle;
    ReadAiry();
    // At 2.0 Airy units the spacing is 4. From a focus of 10 the series runs -2, 2, 6 and so on up
    // to 26, three steps below the start and four above.
    const double f = 2.0 * m_dAiryUnits;
    std::int32_t intensity = GetIntensity(kMiddlePosition);
    if (intensity == -1)
        return false;
    // Passing the failure value asks for the present focus, and getting it back means the reading
    // failed.
    const double f0 = MoveFocus(kFocusFailure);
    if (NearlyEqual(f0, kFocusFailure))
        return false;
    double bestF = f0;
    std::int32_t peak = 0;
    if (intensity < low && !CorrectGain(middle))
        return false;
    SearchVectors search;
    if (!search.IsValid())
        return false;
    for (std::int32_t restarts = 0;; ++restarts) {
        if (restarts > kRestarts)
            return false;
        if (intensity > RoundHalfAway(middle * 1.2) && !CorrectGain(middle))
            return false;
        m_host.StatusPane("Focus to maximum of Intensity");
        double z = f0 - 3.0 * f;
        if (!FocusWithinLimit(z) || NearlyEqual(MoveFocus(z), kFocusFailure))
            return false;
        search.Clear();
        intensity = GetIntensity(kMiddlePosition);
        if (intensity == -1)
            return false;
        search.Measured(1, intensity);
        bool again = false;
        for (std::int32_t k = 1; k <= kSearchFocusPoints && !again; ++k) {
            z += f;
            if (!FocusWithinLimit(z))
                return false;
            intensity = MoveFocusAndMeasure(z);
            if (intensity == -1)
                return false;
            // Not rounded: 152.4 for the half of 255.
            if (intensity > 1.2 * middle) {
                again = true;
                break;
            }
            if (intensity > peak) {
                peak = intensity;
                bestF = z;
            }
            // Focus values are spread over the position slots with kFocusSpacing between them, so
            // that the smoothing can fill in values between the measured ones.
            search.Measured(1 + kFocusSpacing * k, intensity);
        }
        if (!again)
            break;
    }
    SmoothData(search.values, search.weights, search.smoothed, SearchVectors::kLength,
               m_settings.dSmoothFactor);
    // Turns a slot back into a focus value: slot 1 is the first focus of the series, and slot 1 +
    // 3 * kFocusSpacing is f0 again.
    const double fitted =
        f0 - 3.0 * f + (IndexOfMax(search.smoothed, kFirst, kLast) - 1) * f / kFocusSpacing;
    if (!FocusWithinLimit(fitted) || MoveFocusAndMeasure(fitted) == -1)
        return false;
    if (GetIntensity(kMiddlePosition) < peak && FocusWithinLimit(bestF))
        (void)MoveFocusAndMeasure(bestF);
    const double now = MoveFocus(kFocusFailure);
    if (std::abs(now) > kFocusLimit) {
        // Back to the zero before the error flag, which refuses every later move.
        ErrorLine(kFocusTooFarText, kAdviceColour, false);
        (void)MoveFocus(0.0);
        SetError();
        return false;
    }
    return !Stopped();
}

// Lowers the focus in steps of 5 until the intensity has fallen to nine tenths of its value at the
// start, for example from 230 to 207.
bool AdjustEngine::ProgramDefocus() {
    if (Stopped())
        return false;
    const double f0 = MoveFocus(kFocusFailure);
    m_host.StatusPane("Defocusing");
    if (!CorrectGain(m_settings.lIntensityHigh))
        return false;
    std::int32_t intensity = GetIntensity(kMiddlePosition);
    const std::int32_t target = RoundHalfAway(0.9 * intensity);
    for (std::int32_t restarts = 0; restarts <= kRestarts; ++restarts) {
        m_host.StatusPane("Defocusing");
        double z = f0;
        while (intensity > target) {
            z -= kDefocusStep;
            // A step beyond the limit is not made: the focus stays at the last step.
            if (std::abs(z - f0) > kDefocusLimit) {
                Warning(kUnreliableFocusText);
                ErrorLine("Can't adjust : no significant intensity variations by focus changes",
                          kFailureColour, false);
                ErrorLine("Check hardware or focus again manual", kFailureColour, true);
                return false;
            }
            if (NearlyEqual(MoveFocus(z), kFocusFailure)) {
                ErrorLine("Can't adjust : invalid focus value", kFailureColour, true);
                return false;
            }
            intensity = GetIntensity(kMiddlePosition);
            // A saturated reading shows no fall, so the steps stop for a new gain. The reading is
            // kept and lies above the target, which makes the next round step down from f0 at
            // once.
            if (intensity == m_settings.lFullScale)
                break;
            // The light is lost rather than reduced; a failed reading of -1 ends here too.
            if (intensity < m_settings.lIntensityLow)
                return false;
        }
        if (intensity <= target)
            return true;
        // Saturated: the gain again, and the steps again from the start (the target stays).
        if (!CorrectGain(m_settings.lIntensityHigh))
            return false;
    }
    return false;
}

} // namespace pinhole
