// Moving the pinhole's servos and the focus and waiting for them, the diameter in Airy units,
// and the searches that close the diameter, focus onto the maximum and defocus to 90 %.
#include <pinhole/engine/adjust_engine.h>

#include <pinhole/engine/adjust_constants.h>
#include <pinhole/engine/adjust_host.h>
#include <pinhole/engine/adjust_instrument.h>
#include <pinhole/engine/search_vectors.h>
#include <pinhole/shared/call_failure.h>
#include <pinhole/shared/utility.h>

#include <platform/base/cformat.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace pinhole {

namespace {
constexpr double kSmallestDiameter = 10.0;
constexpr double kLargestDiameter = 1000.0;
// Wavelengths are in micrometres here, since WavelengthNm() multiplies them by 1000. The factor is
// about 135.56, so 1 Airy unit at 0.5 gives a diameter of about 67.8. At that wavelength the
// limits above cut in below about 0.15 and above about 14.75 Airy units.
constexpr double kDiameterPerAiryMicron = 1.22 * 111.11111111111113;
constexpr double kAiryTolerance = 0.04;
constexpr double kFailureBelow = -9999999998.0;
// Defocus() sends two of these before each reading, so the focus moves 10 down per measured point.
constexpr double kDefocusHalfStep = 5.0;
constexpr std::int64_t kFocusStartPauseMs = 300;
// The points run from two steps below the starting focus to three steps above it, see
// FocusToMaximum().
constexpr std::int32_t kPositionFocusPoints = 6;
constexpr std::size_t kReasonLength = 255;
constexpr const char* kFocusHangsText = "Can't adjust : focus hangs (timeout)";
// What a settling wait is based on, in Airy units.
constexpr double kSettleAiry = 16.0;
constexpr std::int64_t kSettleMsPerAiry = 5;

// Diameter leaves the switch for the final return, so the function returns a text on every path.
const char* TimeoutText(Servo servo) {
    switch (servo) {
    case Servo::X:
        return "Pinhole x position hangs (timeout)";
    case Servo::Y:
        return "Pinhole y position hangs (timeout)";
    case Servo::Diameter:
        break;
    }
    return "Pinhole diameter hangs (timeout)";
}

// Why the program's wait for a servo ended the channel.
const char* HangReason(Servo servo) {
    switch (servo) {
    case Servo::X:
        return "pinhole x servo hangs or timeout";
    case Servo::Y:
        return "pinhole y servo hangs or timeout";
    case Servo::Diameter:
        break;
    }
    return "pinhole diameter servo hangs or timeout";
}

const char* WriteCall(Servo servo) {
    switch (servo) {
    case Servo::X:
        return "PH->SetLXPosition (p)";
    case Servo::Y:
        return "PH->SetLYPosition (p)";
    case Servo::Diameter:
        break;
    }
    return "PH->SetLValue (d)";
}

bool IsFocusFailure(double value) {
    // Written as a negated comparison so that a NaN position counts as a failure too; value <
    // kFailureBelow would let it through.
    return !(value >= kFailureBelow);
}

bool InServoRange(std::int32_t value) {
    return value >= kLowestServo && value <= kHighestServo;
}

} // namespace

// ---- waiting for a drive ----------------------------------------------------------------

AdjustEngine::DriveWait AdjustEngine::WaitForDrive(bool (IAdjustInstrument::*busy)(),
                                                   std::string_view timeoutText) {
    // Lines go on being read while the drive moves, so the display stays current and an Escape or
    // a cancel ends the wait as LineFailed. Done means both that the drive is idle and that the
    // line read afterwards has settled.
    m_host.PumpEvents();
    platform::Clock& clock = m_host.Clock();
    const std::int64_t deadline = clock.tickMilliseconds() + m_settings.lDriveTimeoutMs;
    while ((m_instrument.*busy)()) {
        // The deadline is tested only while the drive still reports busy: one that finishes during
        // the last pause counts as arrived, however late it is.
        if (clock.tickMilliseconds() >= deadline) {
            Warning(timeoutText);
            return DriveWait::TimedOut;
        }
        if (!ReadLine())
            return DriveWait::LineFailed;
        Pause(m_settings.lDrivePollMs);
    }
    return WaitForStableLine() ? DriveWait::Done : DriveWait::LineFailed;
}

// The counterpart of WaitForDrive() for settings where a hanging servo excludes the channel
// instead of showing a warning. False means no pinhole, a failed line, a timeout or an intensity
// that did not become stable; only the timeout excludes the channel.
bool AdjustEngine::WaitForServo(bool (IAdjustInstrument::*busy)(), std::string_view reason) {
    if (!m_instrument.HasPinhole())
        return false;
    platform::Clock& clock = m_host.Clock();
    const std::int64_t deadline = clock.tickMilliseconds() + m_settings.lDriveTimeoutMs;
    while ((m_instrument.*busy)() && clock.tickMilliseconds() < deadline)
        if (!ReadLine())
            return false;
    // The clock decides here, not the busy flag: a servo that comes to rest only after the
    // deadline is treated as hanging as well.
    if (clock.tickMilliseconds() >= deadline) {
        m_host.ExcludeChannel(reason, ExclusionCause::DriveHangs);
        return false;
    }
    return WaitForStableIntensity();
}

// On a timeout ErrorLine() also raises the caller's error flag, if there is one. Stopped() is true
// from then on, so later moves and measurements return at once.
bool AdjustEngine::WaitForFocus() {
    platform::Clock& clock = m_host.Clock();
    const std::int64_t deadline = clock.tickMilliseconds() + m_settings.lDriveTimeoutMs;
    while (m_instrument.FocusBusy()) {
        if (clock.tickMilliseconds() >= deadline) {
            ErrorLine(kFocusHangsText, kFailureColour, true);
            return false;
        }
        if (!ReadLine())
            return false;
    }
    return true;
}

void AdjustEngine::SettleLines(std::int64_t ms) {
    ReadAiry();
    // The derived time shrinks as the pinhole opens: at 1.4 Airy units 16 - 1.4 = 14.6 is cut to
    // 14, which adds 70 ms to the base. Above 16 units the term turns negative and shortens the
    // base, at 20 units by 20 ms. An end that is not in the future means no line is read.
    if (ms == -1)
        ms = m_settings.lSettleBaseMs +
             kSettleMsPerAiry * static_cast<std::int64_t>(std::trunc(kSettleAiry - m_dAiryUnits));
    platform::Clock& clock = m_host.Clock();
    const std::int64_t end = clock.tickMilliseconds() + ms;
    while (clock.tickMilliseconds() < end) {
        if (!ReadLine())
            return;
        m_host.PumpEvents();
    }
}

// Refreshes the cached m_dAiryUnits, from which the search steps, the settling time and the
// diameter title are derived. Code that moves the diameter must call this before relying on the
// cached value.
void AdjustEngine::ReadAiry() {
    m_dAiryUnits = m_instrument.AiryUnits(WavelengthNm(), 0.0);
    m_host.ShowAiry(m_dAiryUnits);
}

// Must be called from inside a catch handler, because the bare throw passes on the exception being
// handled and would terminate the program without one. With bBoxDispatchExceptions set, the
// failures IsDispatchException() recognises are shown and the others rethrown; with it clear, it
// is the other way round. Servo failures are shown only if bBoxServoWrites is set too.
void AdjustEngine::BoxWriteFailure(const platform::DispatchException& failure,
                                   const std::string& call, bool servo) {
    // Called while the failure is being handled: what is not boxed goes on as it came.
    if ((servo && !m_settings.bBoxServoWrites) ||
        IsDispatchException(failure) != m_settings.bBoxDispatchExceptions)
        throw;
    Warning(platform::formatC(m_settings.pWriteFailureFormat, call.c_str(),
                              failure.description().substr(0, kReasonLength).c_str()));
}

// A failure that was shown in a box is not reported to the caller: MoveServo() goes on to its wait
// as after a successful write.
void AdjustEngine::WriteServo(Servo servo, std::int32_t value) {
    try {
        m_instrument.SetServoValue(servo, value);
    } catch (const platform::DispatchException& failure) {
        BoxWriteFailure(failure, WriteCall(servo), true);
    }
}

void AdjustEngine::WriteFocus(double micrometres) {
    try {
        m_instrument.SetFocusPosition(micrometres);
    } catch (const platform::DispatchException& failure) {
        // The drive refusing the value is shown, and the wait goes on.
        BoxWriteFailure(failure, "Focus->SetDPosition (micron)", false);
    }
}

// ---- the pinhole's servos -----------------------------------------------------------------

std::int32_t AdjustEngine::MoveServo(Servo servo, std::int32_t value) {
    // -1 is the failure result of every servo move, and also, as the value argument, the request
    // to report the position without moving.
    if (Stopped() || !m_instrument.HasPinhole())
        return -1;
    const bool diameter = servo == Servo::Diameter;
    // The diameter has no display of its own here; ReadAiry() shows it in Airy units.
    const auto show = [&](std::int32_t position) {
        if (servo == Servo::X)
            m_host.ShowPinholeX(position);
        else if (servo == Servo::Y)
            m_host.ShowPinholeY(position);
    };
    const std::int32_t current = m_instrument.ServoValue(servo);
    if (diameter && m_settings.bRefreshAiryAroundMoves)
        ReadAiry();
    // Nothing is written and nothing is waited for in this case, so a caller that needs a settled
    // line has to wait for it itself, as StepServo() does.
    if (value == -1 || value == current) {
        if (diameter && !m_settings.bRefreshAiryAroundMoves)
            ReadAiry();
        show(current);
        return current;
    }
    // The clamp follows the test for -1, since clamping first could turn the request for the
    // position into a real move. The clamped value is what gets written, shown and returned, so
    // the result can differ from the value asked for.
    value = std::clamp(value, kLowestServo, kHighestServo);
    show(value);
    WriteServo(servo, value);
    if (m_settings.bDriveTimeoutExcludes) {
        // A servo that hangs leaves the channel, and the adjustment goes on with the target.
        if (diameter && m_settings.bRefreshAiryAroundMoves)
            ReadAiry();
        (void)WaitForServo(&IAdjustInstrument::PinholeBusy, HangReason(servo));
        // For X and Y the requested position is returned even if the wait failed; the diameter is
        // read back from the servo instead.
        if (!diameter)
            return value;
        if (m_settings.bRefreshAiryAroundMoves)
            ReadAiry();
        return m_instrument.ServoValue(servo);
    }
    // Here a timeout and a failed line both become -1, which ends the searches built on this move.
    if (WaitForDrive(&IAdjustInstrument::PinholeBusy, TimeoutText(servo)) != DriveWait::Done)
        return -1;
    if (diameter)
        ReadAiry();
    return value;
}

std::int32_t AdjustEngine::MovePinholeX(std::int32_t position) {
    return MoveServo(Servo::X, position);
}

std::int32_t AdjustEngine::MovePinholeY(std::int32_t position) {
    return MoveServo(Servo::Y, position);
}

std::int32_t AdjustEngine::MoveDiameter(std::int32_t value) {
    return MoveServo(Servo::Diameter, value);
}

// One point of a servo search: moves, lets the line settle and returns the intensity, or -1 if any
// part failed. The title shows the value as passed in, before MoveServo() limits it.
std::int32_t AdjustEngine::StepServo(Servo servo, std::int32_t value) {
    if (m_call.bCancel)
        return -1;
    if (MoveServo(servo, value) == -1)
        return -1;
    if (!WaitForStableLine())
        return -1;
    const std::int32_t intensity = ReadIntensity();
    if (intensity == -1)
        return -1;
    switch (servo) {
    case Servo::X:
        Title(platform::formatC("X position to maximum of intensity (i = %d, x = %d)", intensity,
                                value));
        break;
    case Servo::Y:
        Title(platform::formatC("Y position to maximum of intensity (i = %d, y = %d)", intensity,
                                value));
        break;
    case Servo::Diameter:
        Title(platform::formatC("Diameter down (i = % d, airy = %.1f)", intensity, m_dAiryUnits));
        break;
    }
    return intensity;
}

std::int32_t AdjustEngine::StepPinholeX(std::int32_t position) {
    return StepServo(Servo::X, position);
}

std::int32_t AdjustEngine::StepPinholeY(std::int32_t position) {
    return StepServo(Servo::Y, position);
}

std::int32_t AdjustEngine::DiameterStep(std::int32_t value) {
    return StepServo(Servo::Diameter, value);
}

bool AdjustEngine::SetDiameterAiry(double airyUnits) {
    if (Stopped() || !std::isfinite(airyUnits) || !m_instrument.HasPinhole())
        return false;
    ReadAiry();
    // A diameter that is already close enough is left alone: asking for 1.0 at a measured 1.03
    // moves nothing.
    if (std::abs(airyUnits - m_dAiryUnits) <= kAiryTolerance)
        return true;
    m_host.StatusPane("Diameter to " + FormatDecimals(airyUnits, 1) + " airy");
    const double diameter = std::clamp(m_call.dWavelength * airyUnits * kDiameterPerAiryMicron,
                                       kSmallestDiameter, kLargestDiameter);
    m_instrument.SetDiameter(diameter);
    // The outcome of the wait is dropped: a servo that hangs has already excluded the channel
    // inside WaitForServo(), and the adjustment carries on.
    if (m_settings.bDriveTimeoutExcludes) {
        (void)WaitForServo(&IAdjustInstrument::PinholeBusy, HangReason(Servo::Diameter));
        ReadAiry();
        return true;
    }
    m_host.PumpEvents();
    while (m_instrument.PinholeBusy())
        if (!ReadLine())
            return false;
    ReadAiry();
    // Sends no move: the -1 only reads the servo back, and the call fails if the adjustment was
    // stopped in the meantime.
    return MoveDiameter(-1) != -1;
}

// Steps the diameter servo from where it stands, recording target minus intensity for each
// position. It either stops at a position that already satisfies one of the end conditions, or
// smooths the recorded differences and moves to where they come closest to zero.
bool AdjustEngine::DiameterDown(std::int32_t target) {
    const std::int32_t first = ReadIntensity();
    if (first == -1)
        return false;
    const double firstDifference = static_cast<double>(target - first);
    const std::int32_t start = MoveDiameter(-1);
    if (start == -1)
        return false;
    // A reading below the target steps to higher servo values, a reading above it to lower ones.
    const std::int32_t direction = firstDifference >= 0.0 ? 1 : -1;
    ReadAiry();
    // The step grows with the opening: 2.0 Airy units give 3 servo units, while 0.2 rounds to 0
    // and is raised to 1. A reading of practically zero is replaced by 5.0, which gives a step of
    // 8.
    const double airy = std::abs(m_dAiryUnits) <= kZeroBand ? 5.0 : m_dAiryUnits;
    // A step of 0 would never leave the start.
    const std::int32_t step =
        std::max<std::int32_t>(1, static_cast<std::int32_t>(std::lround(1.5 * airy))) * direction;

    SearchVectors search;
    if (!search.IsValid())
        return false;
    // The servo's own reading is not clamped, so a start outside the range is left out of the
    // vector, which is indexed by servo position.
    if (InServoRange(start))
        search.Measured(start, firstDifference);

    std::int32_t p = start;
    for (;;) {
        p += step;
        if (!InServoRange(p))
            break;
        const std::int32_t intensity = DiameterStep(p);
        if (intensity == -1)
            return false;
        // These ends leave the servo at p and skip the evaluation below. The Airy value is asked
        // for directly, without updating the display.
        if (intensity < target || intensity < m_settings.lIntensityLow ||
            m_instrument.AiryUnits(WavelengthNm(), 0.0) < 1.0)
            return true;
        const double difference = static_cast<double>(target - intensity);
        search.Measured(p, difference);
        // Zero counts as positive. Stepping down to a target of 100, a reading of 130 gives -30
        // and the search goes on; a reading of exactly 100 gives 0 and ends the loop.
        if ((difference >= 0.0 ? 1 : -1) != direction)
            break;
    }
    // One more point beyond the crossing gives the smoothing data on both sides of it. If the loop
    // ended by leaving the servo range, p is now even farther out and the point is skipped.
    p += step;
    if (p > kLowestServo && p < kHighestServo) {
        const std::int32_t intensity = DiameterStep(p);
        if (intensity == -1)
            return false;
        search.Measured(p, static_cast<double>(target - intensity));
    }
    search.Smooth(m_settings.dSmoothFactor);
    // The minimum is looked for only between the start and the last position, whichever way the
    // search ran: from 120 down to 100 the window is 100 to 120.
    const std::int32_t low = std::clamp(std::min(start, p), kLowestServo, kHighestServo);
    const std::int32_t high = std::clamp(std::max(start, p), kLowestServo, kHighestServo);
    const std::int32_t best = IndexOfMinimumMagnitude(search.smoothed, low, high);
    return best != -1 && DiameterStep(best) != -1;
}

// ---- the focus ----------------------------------------------------------------------------

double AdjustEngine::MoveFocus(double micrometres) {
    // Passing kFocusFailure asks for the current position without moving; the same value as a
    // result means failure.
    if (Stopped() || !m_instrument.HasFocus())
        return kFocusFailure;
    const bool checked = m_settings.bFocusArrivalChecked;
    // An earlier move has to finish first, or the position read next would be one the drive is
    // only passing through.
    if (checked && !WaitForFocus())
        return kFocusFailure;
    const double current = m_instrument.FocusPosition();
    // With arrival checking, a target equal to the current position is not sent either. A NaN
    // target fails both comparisons and is turned away by the finite test below.
    if (std::abs(micrometres - kFocusFailure) <= kZeroBand ||
        (checked && NearlyEqual(micrometres, current))) {
        m_host.ShowFocus(current);
        return current;
    }
    if (!std::isfinite(micrometres))
        return kFocusFailure;
    m_host.ShowFocus(micrometres);
    WriteFocus(micrometres);
    if (checked) {
        if (!WaitForFocus())
            return kFocusFailure;
        const double arrived = m_instrument.FocusPosition();
        m_host.ShowFocus(arrived);
        // A drive that stops short, for example at a limit, no longer reports busy, so only
        // comparing the positions reveals it.
        if (std::abs(micrometres - arrived) > m_settings.dFocusArrivalTolerance) {
            ErrorLine("Can't adjust : focus position difference " +
                          FormatDecimals(micrometres - arrived, 1) + " (check limits)",
                      kFailureColour, true);
            return kFocusFailure;
        }
        return WaitForStableIntensity() ? arrived : kFocusFailure;
    }
    switch (WaitForDrive(&IAdjustInstrument::FocusBusy, "Focus hangs (timeout)")) {
    case DriveWait::TimedOut:
        return kFocusFailure;
    case DriveWait::LineFailed:
        // 0.0 does not count as a failure for IsFocusFailure(), so FocusStep() continues to its
        // own WaitForStableLine(), which then decides whether the step failed.
        return 0.0;
    case DriveWait::Done:
        break;
    }
    // This is the position from before the move, not the target. The searches below only test the
    // result of a move for failure, and take a position from it only when they asked for one with
    // kFocusFailure.
    return current;
}

// GetIntensity() returns 0 once the adjustment is stopped, so a 0 from this and the three methods
// below need not mean darkness; -1 means the move or the measurement failed.
std::int32_t AdjustEngine::MoveDiameterAndMeasure(std::int32_t value) {
    if (MoveDiameter(value) == -1)
        return -1;
    return GetIntensity(static_cast<std::int32_t>(LinePosition::Middle));
}

std::int32_t AdjustEngine::MovePinholeXAndMeasure(std::int32_t position) {
    if (MovePinholeX(position) == -1)
        return -1;
    return GetIntensity(static_cast<std::int32_t>(LinePosition::Middle));
}

std::int32_t AdjustEngine::MovePinholeYAndMeasure(std::int32_t position) {
    if (MovePinholeY(position) == -1)
        return -1;
    return GetIntensity(static_cast<std::int32_t>(LinePosition::Middle));
}

std::int32_t AdjustEngine::MoveFocusAndMeasure(double micrometres) {
    if (NearlyEqual(MoveFocus(micrometres), kFocusFailure))
        return -1;
    return GetIntensity(static_cast<std::int32_t>(LinePosition::Middle));
}

std::int32_t AdjustEngine::FocusStep(double micrometres) {
    if (m_call.bCancel)
        return -1;
    if (IsFocusFailure(MoveFocus(micrometres))) {
        Warning("Invalid focus value");
        return -1;
    }
    if (!WaitForStableLine())
        return -1;
    const std::int32_t intensity = ReadIntensity();
    Title(platform::formatC("Focus to maximum of intensity (i = %d, f = %.1f)", intensity,
                            micrometres));
    return intensity;
}

// A focus target that lies farther than `limit` from `origin` (or is no number) is not sent:
// the unreliable-focus box, and the adjustment is cancelled.
bool AdjustEngine::RefuseFocus(double target, double origin, double limit) {
    // The comparison is false for NaN, which is therefore refused. Setting bCancel makes each
    // later ReadIntensity() return -1, so a caller cannot go on measuring by mistake.
    if (std::abs(target - origin) <= limit)
        return false;
    Warning(kUnreliableFocusText);
    m_call.bCancel = true;
    return true;
}

// A saturated reading hides the peak, so the gain is brought to the middle intensity and the scan
// has to start again: readings taken at the old gain cannot be compared with new ones.
AdjustEngine::ScanReading AdjustEngine::CheckScanReading(std::int32_t reading) {
    if (reading == kSaturated)
        return GainToIntensity(m_settings.lIntensityMiddle) ? ScanReading::Again
                                                            : ScanReading::Failed;
    return reading == -1 ? ScanReading::Failed : ScanReading::Taken;
}

// Measures six focus positions around the present one, smooths them on a finer grid, moves to the
// peak of that curve and falls back to the best measured point if the peak turns out darker.
bool AdjustEngine::FocusToMaximum() {
    if (m_settings.bProgramSearches)
        return !Stopped() && ProgramFocusToMaximum();
    if (m_call.bCancel)
        return false;
    ReadAiry();
    // The spacing of the points is twice the Airy value, so a wide pinhole scans a longer range.
    // An Airy value of practically zero is taken as 3.0, giving a spacing of 6.
    const double airy = std::abs(m_dAiryUnits) <= kZeroBand ? 3.0 : m_dAiryUnits;
    double delta = 2.0 * airy;
    if (std::abs(delta) <= kZeroBand)
        delta = 5.0;
    const double f0 = MoveFocus(kFocusFailure);
    if (IsFocusFailure(f0))
        return false;
    std::int32_t intensity = ReadIntensity();
    if (intensity == -1)
        return false;
    // A line that is too dim is brought up first, and read again because the old intensity belongs
    // to the old gain.
    if (intensity < m_settings.lIntensityLow) {
        if (!GainToIntensity(m_settings.lIntensityLow))
            return false;
        intensity = ReadIntensity();
        if (intensity == -1)
            return false;
    }
    SearchVectors search;
    if (!search.IsValid())
        return false;
    if (intensity > m_settings.lIntensityHigh && !GainToIntensity(m_settings.lIntensityMiddle))
        return false;

    std::int32_t best = 0;
    double bestPosition = f0;
    double f1 = f0;
    bool restart = true;
    while (restart) {
        restart = false;
        best = 0;
        bestPosition = f0;
        // The focus first goes one step below the first point, so that the points are approached
        // in rising order. With f0 = 100 and delta = 2 it starts at 94 and measures at 96, 98,
        // 100, 102, 104 and 106.
        double f = f0 - 3.0 * delta;
        if (RefuseFocus(f, 0.0, kFocusLimit) || IsFocusFailure(MoveFocus(f)))
            return false;
        Pause(kFocusStartPauseMs);
        search.Clear();
        for (std::int32_t k = 0; k < kPositionFocusPoints; ++k) {
            f += delta;
            if (RefuseFocus(f, 0.0, kFocusLimit))
                return false;
            const std::int32_t reading = FocusStep(f);
            // f1 belongs to index 1 of the search vector and is the origin for converting the
            // peak's index back into a position.
            if (k == 0)
                f1 = f;
            const ScanReading outcome = CheckScanReading(reading);
            if (outcome == ScanReading::Failed)
                return false;
            if (outcome == ScanReading::Again) {
                restart = true;
                break;
            }
            // The first of several equal readings wins. If all of them are 0, bestPosition stays
            // at f0.
            if (reading > best) {
                best = reading;
                bestPosition = f;
            }
            // The points lie kFocusSpacing indices apart, starting at 1, and the smoothing fills
            // the gaps, so the peak may fall between two measured positions.
            search.Measured(kFocusSpacing * k + 1, static_cast<double>(reading));
        }
    }
    search.Smooth(m_settings.dSmoothFactor);
    const std::int32_t peak = IndexOfMax(search.smoothed, 1, SearchVectors::kLength);
    // Reverses the index used for the measurements: index 2 * kFocusSpacing + 1 becomes f1 + 2 *
    // delta, which is f0 again. Without a peak the best measured position is used.
    const double fitted =
        peak == -1 ? bestPosition : f1 + static_cast<double>(peak - 1) * delta / kFocusSpacing;
    if (RefuseFocus(fitted, 0.0, kFocusLimit))
        return false;
    const std::int32_t reading = FocusStep(fitted);
    if (reading == -1)
        return false;
    double chosen = fitted;
    // The smoothed peak is only an estimate. If the intensity measured there is below the best
    // reading of the scan, the focus goes back to that reading's position.
    if (reading < best) {
        if (FocusStep(bestPosition) == -1)
            return false;
        chosen = bestPosition;
    }
    return !RefuseFocus(chosen, 0.0, kFocusLimit);
}

bool AdjustEngine::Defocus() {
    if (m_settings.bProgramSearches)
        return ProgramDefocus();
    (void)GainToIntensity(m_settings.lIntensityHigh);
    // When no gain reaches the high intensity, GainToIntensity() cancels the adjustment and this
    // reading is -1, so its dropped result is still noticed here.
    const std::int32_t first = ReadIntensity();
    if (first == -1)
        return false;
    // From 200 the target is 180, and the loop ends at the first reading of 180 or less. Readings
    // from 0 to 5 round back to themselves, so the focus is then not moved at all.
    const auto target = static_cast<std::int32_t>(std::lround(0.9 * first));
    const double f0 = MoveFocus(kFocusFailure);
    double f = f0;
    std::int32_t last = first;
    while (last > target) {
        f -= kDefocusHalfStep;
        // The distance is measured from the starting focus here, whereas FocusToMaximum() limits
        // the absolute position.
        if (RefuseFocus(f, f0, kDefocusLimit))
            return false;
        (void)MoveFocus(f);
        f -= kDefocusHalfStep;
        if (RefuseFocus(f, f0, kDefocusLimit))
            return false;
        // Only the second half step is tested for failure; the intensity is read after both.
        if (IsFocusFailure(MoveFocus(f))) {
            Warning(kUnreliableFocusText);
            m_call.bCancel = true;
            return false;
        }
        last = ReadIntensity();
        if (last == -1)
            return false;
        Title(platform::formatC("Defocusing to 90 %% of current Intensity (i = %d, f = %.1f)", last,
                                f));
    }
    return true;
}

} // namespace pinhole
