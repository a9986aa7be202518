// The adjustment procedure: the dummy and focus wheel tests, the base settings and start
// values of the full adjustment or the stored position of the fast one, the passes that close
// the diameter to one Airy unit, and the searches of the pinhole's X and Y.
#include <pinhole/engine/adjust_engine.h>

#include <pinhole/engine/adjust_constants.h>
#include <pinhole/engine/adjust_host.h>
#include <pinhole/engine/adjust_instrument.h>
#include <pinhole/engine/search_vectors.h>

#include <platform/base/cformat.h>

#include <algorithm>
#include <cmath>

namespace pinhole {

namespace {
// Runs one adjustment from the first tests to the verdict. AdjustLoop tries the stored position
// when the fast flag is set; otherwise BaseSettings, RunPasses and FinalCheck follow in that
// order, since the passes start from the opening, gain and X/Y that the base settings leave. A
// pass recentres the pinhole before it closes the diameter. A move or reading that fails gives -1,
// and the steps share the Airy value, the closing factor and the call's flags through the engine's
// members.
constexpr std::int32_t kDummyBootMode = 2;
constexpr std::int32_t kMiddle = 125;
constexpr std::int32_t kCoarseStep = 25;
constexpr std::int32_t kCoarseLast = 225;
constexpr std::int64_t kAxisStartPauseMs = 300;
constexpr std::int32_t kWindowPoints = 6;
constexpr std::int32_t kTuneWidth = 20;
constexpr std::int32_t kVeltanTuneWidth = 10;
constexpr std::int32_t kBacklash = 5;
constexpr const char* kFinishedTitle = "Pinhole adjustment finished";
} // namespace

bool AdjustEngine::EndCancelled() {
    Title(kCancelledTitle);
    m_call.nErrorStatus = kCancelledStatus;
    return false;
}

// Goes round at most twice: a fast attempt that fails and is answered with Yes clears bFast, and
// the second round, with its tests repeated, leaves at the break for the full procedure.
bool AdjustEngine::AdjustLoop() {
    for (;;) {
        if (m_instrument.BootMode() == kDummyBootMode) {
            Title("Pinhole adjustment cancelled");
            Warning("Can't adjust in dummy mode.");
            return false;
        }
        if (!m_call.bFixedStage && m_instrument.HasFocus()) {
            m_instrument.SetManualFocusWheel(true);
            if (!m_instrument.ManualFocusWheel()) {
                Warning("Can'adjust:\nfocus wheel is out of order");
                return false;
            }
        }
        // The present focus becomes 0, which is why MoveFocus(0.0) in BaseSettings later returns
        // the drive to this place.
        if (m_instrument.HasFocus())
            m_instrument.ZeroFocus();
        m_dFactor = m_settings.dFactorStart;
        (void)MoveFocus(0.0);
        if (!m_call.bFast)
            break;
        if (m_instrument.HasPinhole() && m_instrument.MoveToStoredPosition() && TuneXY()) {
            (void)m_instrument.StoreCurrentPosition();
            m_bResult = true;
            return true;
        }
        // TuneXY reads this flag too, so clearing it also gives the later final check the full
        // tuning width.
        m_call.bFast = false;
        Title("fast adjustment impossible");
        if (!m_host.AskYesNo("Fast adjustment impossible,\ndo you want a full adjustment loop ?",
                             kCriteriaCaption)) {
            Title(kFinishedTitle);
            return false;
        }
    }
    if (!BaseSettings() || !RunPasses())
        return false;
    m_bResult = FinalCheck();
    Title(m_bResult ? "Pinhole Adjustment Finished Successfully" : kFinishedTitle);
    return m_bResult;
}

bool AdjustEngine::BaseSettings() {
    Title("Base settings :  diameter to maxixmum (1000 µm) = full opened");
    if (MoveDiameter(kOpen) == -1)
        return false;
    Title("Base settings :  x position to 125 (middle)");
    if (MovePinholeX(kMiddle) == -1)
        return false;
    Title("Base settings :  y position to 125 (middle)");
    if (MovePinholeY(kMiddle) == -1)
        return false;
    Title("Gain to maximum of intensity");
    if (!GainToIntensity(m_settings.lIntensityHigh))
        return false;
    Title("Defocusing to 90 % of Intensity");
    if (!Defocus())
        return false;
    m_dFactor = m_settings.dFactorStart;
    Title("Diameter down");
    if (!SetDiameterAiry(5.0))
        return false;
    Title("Looking for Start Values");
    if (!FindStartValues())
        return false;
    Title("Defocusing back");
    (void)MoveFocus(0.0);
    if (!m_settings.bFixedFocus && !FocusToMaximum())
        return false;
    const std::int32_t intensity = ReadIntensity();
    if (intensity == -1)
        return false;
    if (intensity == kSaturated) {
        Title("Gain down to valid value");
        if (!GainToIntensity(m_settings.lIntensityMiddle))
            return false;
    }
    return true;
}

bool AdjustEngine::RunPasses() {
    if (!m_instrument.IsScanning())
        return EndCancelled();
    m_lPasses = 0;
    for (std::int32_t pass = 0;; ++pass) {
        ++m_lPasses;
        if (m_call.bCancel)
            return EndCancelled();
        if (!ScanXYToMaximum())
            return false;
        // There is no stop at the first match, so with limits in falling order the smallest limit
        // still above the Airy value wins. With the default table 1.8 units match 6.0 and 2.0 but
        // not 1.5, giving 0.8; 8.0 units match no row and the factor stays as it was.
        for (const FactorRow& row : m_settings.pFactorTable) {
            if (std::abs(row.airyLimit) <= kZeroBand)
                break;
            if (row.airyLimit > m_dAiryUnits)
                m_dFactor = row.factor;
        }
        // The factor says how much of the intensity may remain: 200 at 0.8 allows closing down to
        // 160. A reading of 60 gives 48, not above the default low level of 51, so the diameter
        // stays for this pass; a failed reading of -1 gives a negative target with the same
        // effect.
        const auto target = static_cast<std::int32_t>(std::lround(ReadIntensity() * m_dFactor));
        if (target > m_settings.lIntensityLow && !DiameterDown(target))
            return false;
        if (!m_settings.bFixedFocus && !FocusToMaximum())
            return false;
        if (ReadIntensity() < m_settings.lIntensityLow) {
            Title("Gain up to usable value");
            if (!GainToIntensity(m_settings.lIntensityMiddle))
                return false;
        }
        // Running out of passes is no failure here: FinalCheck sets one Airy unit itself and
        // judges the outcome.
        if (m_dAiryUnits <= 1.0 || pass >= m_settings.lMaxPass)
            return true;
        if (!m_instrument.IsScanning())
            return EndCancelled();
    }
}

bool AdjustEngine::FindStartValues() {
    SearchVectors search;
    if (!search.IsValid())
        return false;
    for (const Servo servo : {Servo::X, Servo::Y}) {
        search.Clear();
        if (MoveServo(servo, kLowestServo) == -1)
            return false;
        Pause(kAxisStartPauseMs);
        const std::int32_t first = ReadIntensity();
        if (first == -1)
            return false;
        search.Measured(kLowestServo, first);
        for (std::int32_t p = kCoarseStep; p <= kCoarseLast; p += kCoarseStep) {
            const std::int32_t reading = StepServo(servo, p);
            if (reading == -1)
                return false;
            search.Measured(p, reading);
        }
        search.Smooth(m_settings.dSmoothFactor);
        // The reading at the lowest position cannot be chosen, as the peak is sought from 25 to
        // 225. Without a peak the servo stays at 225, the last place measured, and the search goes
        // on.
        const std::int32_t peak = IndexOfMax(search.smoothed, kCoarseStep, kCoarseLast);
        if (peak != -1)
            (void)StepServo(servo, peak);
    }
    return true;
}

bool AdjustEngine::ScanXYToMaximum() {
    if (m_call.bCancel)
        return false;
    ReadAiry();
    const double airy = std::abs(m_dAiryUnits) <= kZeroBand ? 3.0 : m_dAiryUnits;
    // A step of 0 would measure one place six times.
    const std::int32_t step =
        std::max<std::int32_t>(1, static_cast<std::int32_t>(std::lround(3.0 * airy)));
    const std::int32_t halfWidth = 2 * step;
    std::int32_t reading = ReadIntensity();
    if (reading == -1)
        return false;
    if (!SearchAxis(Servo::Y, step, halfWidth, reading))
        return false;
    reading = ReadIntensity();
    if (reading == -1)
        return false;
    return SearchAxis(Servo::X, step, halfWidth, reading);
}

bool AdjustEngine::SearchAxis(Servo servo, std::int32_t step, std::int32_t halfWidth,
                              std::int32_t lastReading) {
    // A position of -1 asks for the present one without a move; -1 as the result means failure.
    std::int32_t centre = MoveServo(servo, -1);
    if (centre == -1)
        return false;
    // The window is shifted, not cut, at the ends of the range: with limits 1 and 250 and a half
    // width of 18, a centre of 10 becomes 19 and one of 245 becomes 232.
    if (centre - halfWidth < kLowestServo)
        centre = halfWidth + 1;
    if (centre + halfWidth > kHighestServo)
        centre = kHighestServo - halfWidth;
    if (lastReading > m_settings.lIntensityHigh && !GainToIntensity(m_settings.lIntensityMiddle))
        return false;
    SearchVectors search;
    if (!search.IsValid())
        return false;
    std::int32_t best = 0;
    std::int32_t bestPosition = -1;
    bool restart = true;
    // A reading judged Again throws the window away and measures it from the start, so that values
    // taken before and after it are not compared with each other.
    while (restart) {
        restart = false;
        (void)StepServo(servo, centre - halfWidth);
        search.Clear();
        best = 0;
        bestPosition = -1;
        // Starts one step below the window, as the loop adds a step first. For centre 125 and step
        // 9 the points are 107, 116, 125, 134, 143 and 152; the last lies beyond the range in
        // which the smoothed peak is sought, 107 to 143.
        std::int32_t p = centre - 3 * step;
        for (std::int32_t i = 0; i < kWindowPoints; ++i) {
            p += step;
            if (p > kHighestServo)
                break;
            // A window wider than the servo's range starts below it. At centre 70 and step 90,
            // -110 is raised to 1 and the next points count on from there: 91, 181, then 271 ends
            // the loop.
            p = std::max(p, kLowestServo);
            const std::int32_t reading = StepServo(servo, p);
            const ScanReading outcome = CheckScanReading(reading);
            if (outcome == ScanReading::Failed)
                return false;
            if (outcome == ScanReading::Again) {
                restart = true;
                break;
            }
            if (reading > best) {
                best = reading;
                bestPosition = p;
            }
            search.Measured(p, reading);
        }
    }
    search.Smooth(m_settings.dSmoothFactor);
    const std::int32_t peak =
        IndexOfMax(search.smoothed, std::max(kLowestServo, centre - halfWidth),
                   std::min(kHighestServo, centre + halfWidth));
    if (peak == -1)
        return bestPosition == -1 || StepServo(servo, bestPosition) != -1;
    const std::int32_t reading = StepServo(servo, peak);
    if (reading == -1)
        return false;
    // The raw best wins when the smoothed peak measures darker. A reading below best means best is
    // above 0, so bestPosition is set here.
    if (reading < best && StepServo(servo, bestPosition) == -1)
        return false;
    return true;
}

bool AdjustEngine::TuneXY() {
    std::int32_t width = m_call.bVeltanEdition ? kVeltanTuneWidth : kTuneWidth;
    const char* yTitle = "tune Y position ... (i = %d, y = %d)";
    const char* xTitle = "tune X position ... (i = %d, x = %d)";
    if (m_call.bFast) {
        // The fast way skips the base settings and the passes, so it has to bring diameter and
        // gain to their working values itself.
        if (!SetDiameterAiry(1.0) || !GainToIntensity(m_settings.lIntensityLow))
            return false;
        width /= 2;
        yTitle = "(i = %d, y = %d)";
        xTitle = "(i = %d, x = %d)";
    }
    if (!TuneAxis(Servo::Y, width, yTitle, false) || !TuneAxis(Servo::X, width, xTitle, true))
        return false;
    if (!m_call.bFast && !m_settings.bFixedFocus)
        return FocusToMaximum();
    return true;
}

// Single steps over the width around the present position; the best of them is approached
// from kBacklash steps below.
bool AdjustEngine::TuneAxis(Servo servo, std::int32_t width, const char* titleFormat,
                            bool readAtStart) {
    std::int32_t bestPosition = MoveServo(servo, -1);
    if (bestPosition == -1)
        return false;
    // Moves and reads; false when either fails.
    const auto visit = [&](std::int32_t position, std::int32_t& reading) {
        const std::int32_t reached = MoveServo(servo, position);
        if (reached == -1)
            return false;
        reading = ReadIntensity();
        if (reading == -1)
            return false;
        Title(platform::formatC(titleFormat, reading, reached));
        return true;
    };
    std::int32_t reading = 0;
    if (readAtStart && !visit(bestPosition, reading))
        return false;
    std::int32_t best = 0;
    // The first place is visited but not compared, so the compared points are reached by a single
    // step upwards. From 125 a width of 20 visits 115 and compares 116 to 135; a width of 5 visits
    // 123 and compares 124 to 128.
    std::int32_t p = bestPosition - width / 2;
    if (!visit(p, reading))
        return false;
    for (std::int32_t i = 0; i < width; ++i) {
        ++p;
        if (!visit(p, reading))
            return false;
        // Equal readings keep the lower position, and if nothing reads above 0 the starting
        // position stays.
        if (reading > best) {
            best = reading;
            bestPosition = p;
        }
    }
    // The steps run upwards, so the final approach comes from below too; a direct move down from
    // the end of the scan would take up the drive's play the other way.
    return visit(bestPosition - kBacklash, reading) && visit(bestPosition, reading);
}

} // namespace pinhole
