// The pinhole adjustment program's channel sequence: from the stored position, or from the
// base settings and the start-value sweep, the diameter is closed step by step to about one
// Airy unit while the pinhole follows the intensity maximum and the focus stays on the mirror;
// the final check compares the intensity at 1.0 Airy with the open pinhole's. Two passes.
#include <pinhole/engine/adjust_engine.h>

#include <pinhole/engine/adjust_constants.h>
#include <pinhole/engine/adjust_host.h>
#include <pinhole/engine/adjust_instrument.h>
#include <pinhole/shared/utility.h>

#include <cmath>
#include <cstdlib>

namespace pinhole {

namespace {

constexpr std::int32_t kCentre = 125;
constexpr std::int32_t kPasses = 2;
// Compared with a count that starts at 0 and tested after the work, so the refinement runs at most
// nine cycles.
constexpr std::int32_t kLastCycle = 7;
constexpr std::int32_t kSweepAgainCycle = 3;
// A diameter that changed by 4 or less in a cycle counts as settled.
constexpr std::int32_t kSettledDiameter = 5;
constexpr double kNearAiry = 1.1;
constexpr double kWideAiry = 3.0;
constexpr double kStartAiry = 5.0;
constexpr double kCloseBy = 0.8, kOpenBy = 1.2;
constexpr double kTargetBy = 0.8;
constexpr double kPassing = 0.5, kPassingInMaintenance = 0.7;
// A diameter that no longer closes (its servo at the end of its travel) ends the closing.
constexpr std::int32_t kMostReductions = 50;
constexpr const char* kBaseFocusText = "Focus to base value";

bool Plausible(std::int32_t position) {
    return position > kPlausibleLow && position < kPlausibleHigh;
}

} // namespace

bool AdjustEngine::ReduceDiameter(bool widen) {
    for (std::int32_t n = 0; n < kMostReductions; ++n) {
        if (!(GetIntensity(kMiddlePosition) > m_settings.lIntensityLow && m_dAiryUnits > kNearAiry))
            break;
        const double before = m_dAiryUnits;
        if (!DiameterToAiry(m_dAiryUnits * kCloseBy))
            return false;
        if (!(m_dAiryUnits < before))
            break;
    }
    // The last closing may have gone too far into the dark. Opening by 1.2 after a closing by 0.8
    // gives 0.96 of the diameter before it, so most of the closing is kept.
    if (widen && GetIntensity(kMiddlePosition) < m_settings.lIntensityLow)
        return DiameterToAiry(m_dAiryUnits * kOpenBy);
    return !Stopped();
}

// Brings the channel from any state to a rough alignment. The sweep runs at 5 Airy units and out
// of focus; the focus must return to 0 before the gain and the focus search, which need the line
// as it will be used.
bool AdjustEngine::ProgramBaseAndStart() {
    const std::int32_t low = m_settings.lIntensityLow;
    const std::int32_t middle = m_settings.lIntensityMiddle;
    m_host.StatusPane(kBaseFocusText);
    (void)MoveFocus(0.0);
    m_host.StatusPane("Diameter to maxixmum = full opened");
    if (MoveDiameter(kOpen) == -1 || MovePinholeX(kCentre) == -1 || MovePinholeY(kCentre) == -1)
        return false;
    m_host.StatusPane("Defocusing");
    (void)Defocus();
    if (!DiameterToAiry(kStartAiry))
        return false;
    if (GetIntensity(kMiddlePosition) < low && !CorrectGain(middle))
        return false;
    m_host.StatusPane("Looking for Start Values");
    if (!FindStartValues(SearchAxes::Both, true))
        return false;
    m_host.StatusPane("Defocusing back");
    (void)MoveFocus(0.0);
    return CorrectGain(middle) && FocusToMaximum();
}

// Repeats centring, focusing and closing until the diameter is near one Airy unit, has settled, or
// the cycles are used up. All three endings return true; the final check decides whether the
// result is good enough.
bool AdjustEngine::ProgramRefinement() {
    std::int32_t previous = MoveDiameter(-1);
    for (std::int32_t cycles = 0;; ++cycles) {
        if (!RefineXY() || !FocusToMaximum())
            return false;
        const std::int32_t target = RoundHalfAway(GetIntensity(kMiddlePosition) * kTargetBy);
        // Each cycle gives up a fifth of the light, for example 120 down to 96. When that would
        // reach the low limit the diameter is left alone, and the unchanged diameter then ends the
        // loop as settled.
        if (target > m_settings.lIntensityLow && !DiameterToIntensity(target))
            return false;
        if (!FocusToMaximum())
            return false;
        const std::int32_t now = MoveDiameter(-1);
        if (m_dAiryUnits < kNearAiry || cycles > kLastCycle ||
            std::abs(previous - now) < kSettledDiameter)
            return true;
        previous = now;
        // Happens once, after the third cycle, and a failed sweep does not end the refinement.
        if (cycles + 1 == kSweepAgainCycle)
            (void)FindStartValues(SearchAxes::Both, false);
    }
}

// Runs one channel to a passed check. Failed means a step failed or the run was stopped;
// ChecksFailed means the steps worked but the intensity ratio stayed too low in the last pass.
AdjustEngine::ChannelResult AdjustEngine::AdjustChannel(const ChannelSequence& sequence) {
    m_lChannelPasses = 0;
    if (Stopped())
        return ChannelResult::Failed;
    const std::int32_t middle = m_settings.lIntensityMiddle;
    std::int32_t pass = 0;
    ReadAiry();
    for (;;) {
        ++m_lChannelPasses;
        m_host.StatusPane(kBaseFocusText);
        (void)MoveFocus(0.0);
        if (!CorrectGain(middle))
            return ChannelResult::Failed;
        bool checkNow = false;
        if (pass == 0 && sequence.moveToStoredPosition && sequence.moveToStoredPosition()) {
            // Starting from a stored position uses up the first pass, so a failed check afterwards
            // gives ChecksFailed at once. Without a stored position the whole sequence can run
            // twice.
            pass = 1;
            if (!CorrectGain(middle) || !ReduceDiameter(true))
                return ChannelResult::Failed;
            // Below 1.1 Airy units the channel goes straight to the check; below 3.0 it gets one
            // more focusing and closing. From 3.0 upwards the stored position is given up and the
            // base sequence follows.
            if (m_dAiryUnits < kNearAiry) {
                checkNow = true;
            } else if (m_dAiryUnits < kWideAiry) {
                if (!FocusToMaximum() || !ReduceDiameter(true))
                    return ChannelResult::Failed;
                checkNow = m_dAiryUnits < kNearAiry;
            }
        }
        if (!checkNow) {
            if (!ProgramBaseAndStart())
                return ChannelResult::Failed;
            bool refined = false;
            if (pass == 1) {
                if (!ReduceDiameter(true))
                    return ChannelResult::Failed;
                if (m_dAiryUnits < kNearAiry) {
                    refined = true;
                } else if (m_dAiryUnits < kWideAiry) {
                    // No widening here: if it is too dark to close further, the refinement takes
                    // over from this diameter.
                    if (!FocusToMaximum() || !ReduceDiameter(false))
                        return ChannelResult::Failed;
                    refined = m_dAiryUnits < kNearAiry;
                }
            }
            if (!refined && !ProgramRefinement())
                return ChannelResult::Failed;
        }
        if (ProgramFinalCheck(sequence)) {
            m_host.StatusPane("Adjustment successfull");
            return ChannelResult::Passed;
        }
        // The check returns false for a stop as well as for a poor ratio; only the latter may lead
        // to another pass.
        if (Stopped())
            return ChannelResult::Failed;
        if (++pass >= kPasses)
            return ChannelResult::ChecksFailed;
    }
}

// Compares the light at 1.0 Airy with that of the open pinhole. 130 against 220 gives 0.59, which
// passes normally but not in maintenance.
bool AdjustEngine::ProgramFinalCheck(const ChannelSequence& sequence) {
    const std::int32_t high = m_settings.lIntensityHigh;
    m_dCheckRatio = 0.0;
    // Stamped before any work, so a check that ends early leaves 0 and not an older ratio.
    if (sequence.stamp)
        sequence.stamp(0.0);
    if (Stopped())
        return false;
    m_host.StatusPane("Diameter to airy = 1.0");
    if (!DiameterToAiry(1.0) || !FineTune())
        return false;
    SettleLines(-1);
    std::int32_t atAiry = GetIntensity(kMiddlePosition);
    m_host.StatusPane("Final check is beginning : diameter to maximum (full opened)");
    (void)MoveDiameter(kOpen);
    SettleLines(-1);
    std::int32_t open = GetIntensity(kMiddlePosition);
    // Above the high limit the open reading may be cut off. After the gain change the Airy reading
    // must be repeated as well, since a ratio of readings at two gains means nothing.
    if (open > high) {
        m_host.StatusPane("Gain too high : down to valid value");
        if (!CorrectGain(high))
            return false;
        SettleLines(-1);
        open = GetIntensity(kMiddlePosition);
        m_host.StatusPane("Gain changed: again Diameter to airy = 1.0");
        if (!DiameterToAiry(1.0))
            return false;
        SettleLines(-1);
        atAiry = GetIntensity(kMiddlePosition);
    }
    // No light through the open pinhole (or a failed reading) is no ratio at all.
    const double ratio =
        open > 0 && atAiry > 0 ? static_cast<double>(atAiry) / static_cast<double>(open) : 0.0;
    m_dCheckRatio = ratio;
    if (sequence.stamp)
        sequence.stamp(ratio);
    return ratio >= (sequence.maintenance ? kPassingInMaintenance : kPassing);
}

bool AdjustEngine::RefineXY() {
    if (Stopped())
        return false;
    for (const Servo axis : {Servo::Y, Servo::X}) {
        // Only an axis that was plausible before and has been led out of that range by the tuning
        // is swept again. One that was already outside is left as tuned.
        const bool inside = Plausible(MoveServo(axis, -1));
        if (!TuneXY(axis, false))
            return false;
        if (inside && !Plausible(MoveServo(axis, -1)))
            (void)FindStartValues(axis == Servo::X ? SearchAxes::X : SearchAxes::Y, false);
    }
    return true;
}

// The focus comes last, once both axes stand on their maximum; the first failure skips the rest.
bool AdjustEngine::FineTune() {
    return TuneXY(Servo::Y, true) && TuneXY(Servo::X, true) && FocusToMaximum();
}

} // namespace pinhole
