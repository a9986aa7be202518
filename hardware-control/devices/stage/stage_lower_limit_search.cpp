// The search for the lower limit switches of the CAN stage controller.
#include <hardware-control/devices/stage/stage_lower_limit_search.h>

#include <hardware-control/devices/device_lookup.h>
#include <hardware-control/devices/stage/cmd_stage_pvx28.h>
#include <hardware-control/devices/stage/stage_neighbours.h>

#include <platform/base/cformat.h>

#include <cstdlib>
#include <limits>

namespace mavik {

namespace {
// Measures the step count at which each axis releases its lower limit switch. Run lowers the
// focus, drives both axes onto their switches, slows them down, then probes x and y in turn by
// leaving and re-entering the switch several times. On success complete puts modes, motion values,
// stage position and focus back. A step that fails only fills in the reason and returns false; Run
// hands that to fail, which stops the axes and undoes what was changed. The switch state, start
// position and mode flag kept per axis carry information from one step to the next.
constexpr const char* kStageLowerLimitSearchFocusName = "Focus";
constexpr std::int32_t kLoadPositionAnswer = 4;
constexpr std::int32_t kStatusCode = 1;
constexpr std::int32_t kLimitSwitchBit = 0x2;
constexpr std::int32_t kSlowModeCode = 5;
constexpr std::int32_t kProbeAcceleration = 5;
constexpr std::uint16_t kProbeSpeed = 1;
constexpr const char* kSuffix = " (reported by FindLowerLimit ()";
constexpr const char* kFocusLeftLow = "attention, focus left in LOAD position";
constexpr const char* kStageLowerLimitSearchAborted = "aborted by user";
} // namespace

// Averages the releases without the first one, and falls back to the last release if the mean lies
// too far from it. Were there four releases, 130, 100, 102 and 104, the mean would be 306 / 3 =
// 102; it is 2 away from 104, so 102 is returned if the tolerance is at least 2, otherwise 104.
// Needs kReleases of 2 or more, as the divisor is one less.
std::int32_t StageLowerLimitSearch::EdgeOf(const std::int32_t (&releases)[kReleases]) {
    std::int64_t sum = 0;
    for (std::int32_t i = 1; i < kReleases; ++i)
        sum += releases[i];
    const auto edge = static_cast<std::int32_t>(sum / (kReleases - 1));
    const std::int32_t last = releases[kReleases - 1];
    return std::llabs(static_cast<std::int64_t>(edge) - last) > kEdgeTolerance ? last : edge;
}

bool StageLowerLimitSearch::Run(std::int32_t& x, std::int32_t& y) {
    // A dummy command set only pauses and reports success; x and y keep the caller's values.
    if (m_command.IsDummy()) {
        m_command.ClearAbort();
        m_command.GetClock().sleepMilliseconds(kOfflinePauseMs);
        return true;
    }
    if (!m_command.IsHwAccessible())
        return false;
    // Drops a request left from before, which would otherwise end this search at its first abort
    // check.
    m_command.ClearAbort();
    std::string reason;
    if (!prepare(reason) || !runToSwitches(reason) || !slowDown(reason))
        return fail(reason);
    std::int32_t edgeX = 0;
    std::int32_t edgeY = 0;
    if (!probe(m_x, edgeX, reason) || !probe(m_y, edgeY, reason))
        return fail(reason);
    // Set only once both axes are measured, but before complete, so a false result from there
    // comes with x and y already written.
    x = edgeX;
    y = edgeY;
    if (!complete(reason))
        return fail(reason);
    return true;
}

// ---- steps ----

bool StageLowerLimitSearch::prepare(std::string& reason) {
    if (!stopBoth()) {
        reason = "Stop";
        return false;
    }
    // Both modes are read before either is changed, so that fail knows what to switch back on.
    for (Axis* axis : {&m_x, &m_y}) {
        std::int16_t mode = 0;
        if (!m_command.GetMode(mode, axis->letter, kSlowModeCode)) {
            reason = "GetMode";
            return false;
        }
        axis->mode5WasOn = mode == 1;
    }
    for (Axis* axis : {&m_x, &m_y}) {
        if (!axis->mode5WasOn)
            continue;
        if (!m_command.SetMode(0, axis->letter, kSlowModeCode)) {
            axis->mode5WasOn = false; // still on: nothing to restore
            reason = "SetMode";
            return false;
        }
    }

    // The object pointer is a member because m_focus, used until the end of the search, points
    // into the same object.
    m_focusObject = platform::ComPtr<CKyrObject>(
        FindDevice(TableOf(BootSlot::Focus), kStageLowerLimitSearchFocusName));
    m_focus = dynamic_cast<IStageFocus*>(m_focusObject.get());
    std::int32_t workPosition = 0;
    if (!m_focus || !m_focus->GetFocWorkPos(workPosition)) {
        reason = "GetFocWorkPos";
        return false;
    }
    // A focus already in load position is not flagged as lowered, so the search leaves it there
    // afterwards.
    if (workPosition != kLoadPositionAnswer) {
        if (!m_focus->WorkPosition(false)) {
            reason = "safety : can't set focus to load Position";
            return false;
        }
        m_focusLowered = true;
    }

    // Taken after the stop and before any travel: complete drives back to these counts.
    if (!m_command.GetStagePosition(&m_x.start, nullptr) ||
        !m_command.GetStagePosition(nullptr, &m_y.start)) {
        reason = "GetStagePosition";
        return false;
    }
    if (!readSwitch(m_x, m_x.switchOn) || !readSwitch(m_y, m_y.switchOn)) {
        reason = "GetMode";
        return false;
    }
    return true;
}

bool StageLowerLimitSearch::runToSwitches(std::string& reason) {
    for (const Axis* axis : {&m_x, &m_y}) {
        // An axis already on its switch is not started. Negative velocities run towards the lower
        // switch, as in probe.
        if (!axis->switchOn && !m_command.Send(std::string(axis->letter) + "IV-16\r")) {
            reason = "Go";
            return false;
        }
    }
    platform::Clock& clock = m_command.GetClock();
    const std::int64_t start = clock.tickMilliseconds();
    bool timedOut = false;
    while (!(m_x.switchOn && m_y.switchOn)) {
        if (clock.tickMilliseconds() - start > kRunLimitMs) {
            timedOut = true;
            break;
        }
        for (Axis* axis : {&m_x, &m_y}) {
            if (axis->switchOn)
                continue;
            if (!readSwitch(*axis, axis->switchOn)) {
                reason = "GetMode";
                return false;
            }
            // Each axis is stopped as soon as its own switch closes, while the other may still be
            // running.
            if (axis->switchOn && !m_command.Send(std::string(axis->letter) + "IV0\r")) {
                reason = "Stop";
                return false;
            }
        }
        if (aborted(reason))
            return false;
    }
    if (!stopBoth()) {
        reason = "Stop";
        return false;
    }
    if (timedOut) {
        reason = "timeout";
        return false;
    }
    // Read again after the stop, because probe chooses its first direction from this state.
    if (!readSwitch(m_x, m_x.switchOn) || !readSwitch(m_y, m_y.switchOn)) {
        reason = "GetMode";
        return false;
    }
    return true;
}

bool StageLowerLimitSearch::slowDown(std::string& reason) {
    // The old values must be read before they are overwritten, since restoreMotion writes them
    // back.
    if (!m_command.GetStageAcceleration(m_accelerationX, m_accelerationY)) {
        reason = "GetStageAcceleration";
        return false;
    }
    if (!m_command.SetStageAcceleration(kProbeAcceleration, kProbeAcceleration)) {
        reason = "SetStageAcceleration";
        return false;
    }
    if (!m_command.GetStageSpeed(m_speedX, m_speedY)) {
        reason = "GetStageSpeed";
        return false;
    }
    if (!m_command.SetStageSpeed(kProbeSpeed, kProbeSpeed)) {
        reason = "SetStageSpeed";
        return false;
    }
    return true;
}

// Each pass runs until the switch changes once, and only passes that open it yield a position.
// Starting on a closed switch, n releases therefore take 2n - 1 passes. The axis is then moved to
// the measured edge, and its count there is the result.
bool StageLowerLimitSearch::probe(Axis& axis, std::int32_t& edge, std::string& reason) {
    const std::string stop = std::string(axis.letter) + "S\r";
    platform::Clock& clock = m_command.GetClock();
    std::int32_t releases[kReleases] = {};
    std::int32_t smallest = std::numeric_limits<std::int32_t>::max();
    std::int32_t count = 0;
    while (count < kReleases) {
        // Leave a closed switch slowly, approach an open one.
        const std::string go = platform::formatC("%sIV%d", axis.letter, axis.switchOn ? 1 : -2);
        // The carriage return is added only for sending, which keeps it out of the error text.
        if (!m_command.Send(go + "\r")) {
            reason = "Go " + go;
            return false;
        }
        const std::int64_t start = clock.tickMilliseconds();
        bool changed = false;
        while (clock.tickMilliseconds() - start <= kProbeLimitMs) {
            bool on = axis.switchOn;
            if (!readSwitch(axis, on)) {
                reason = "GetMode";
                return false;
            }
            if (on != axis.switchOn) {
                axis.switchOn = on;
                changed = true;
                if (!m_command.Send(stop)) {
                    reason = "stop";
                    return false;
                }
                // The axis must have come to rest before its position is read below.
                if (!waitWhileBusy(reason))
                    return false;
                break;
            }
            if (m_command.IsAbortRequested()) {
                (void)m_command.Send(stop);
                reason = kStageLowerLimitSearchAborted;
                return false;
            }
        }
        // After a time-out this is the first stop the axis gets; after a change it repeats the one
        // already sent.
        if (!m_command.Send(stop)) {
            reason = "stop";
            return false;
        }
        if (!changed) {
            reason = "timeout in limit loop";
            return false;
        }
        // The switch has just closed: nothing to record, and the next pass leaves it again.
        if (axis.switchOn)
            continue;
        // The switch has just released.
        std::int32_t position = 0;
        if (!readPosition(axis, position)) {
            reason = "GetStagePosition";
            return false;
        }
        releases[count++] = position;
        if (position < smallest)
            smallest = position;
    }
    const std::int32_t measured = EdgeOf(releases);
    // The measured edge is never below the smallest release, so going to the smallest first makes
    // the final approach come from the low side.
    for (std::int32_t target : {smallest, measured}) {
        if (!m_command.MoveStageXY(target, axis.xAxis)) {
            reason = "MoveStageXY";
            return false;
        }
        if (!waitWhileBusy(reason))
            return false;
    }
    // The result is the count read back after arrival, not the calculated target.
    if (!readPosition(axis, edge)) {
        reason = "GetStagePosition";
        return false;
    }
    return true;
}

bool StageLowerLimitSearch::complete(std::string& reason) {
    for (Axis* axis : {&m_x, &m_y}) {
        if (axis->mode5WasOn && !m_command.SetMode(1, axis->letter, kSlowModeCode)) {
            reason = "SetMode";
            return false;
        }
        // Cleared axis by axis, so that a later failure does not make fail set the mode a second
        // time.
        axis->mode5WasOn = false;
    }
    // Comes before the return move, which would otherwise crawl at probe speed.
    restoreMotion();
    for (const Axis* axis : {&m_x, &m_y}) {
        if (!m_command.MoveStageXY(axis->start, axis->xAxis)) {
            reason = "MoveStageXY";
            return false;
        }
    }
    // Both axes travel at once and share this wait; the focus is raised only after the stage has
    // stopped.
    if (!waitWhileBusy(reason))
        return false;
    if (m_focusLowered) {
        (void)m_focus->WorkPosition(true);
        m_focusLowered = false;
    }
    return true;
}

// Always returns false, so that Run can return its result directly. The stage stays where it
// stopped instead of going back to its start.
bool StageLowerLimitSearch::fail(const std::string& reason) {
    (void)stopBoth();
    restoreMotion();
    for (Axis* axis : {&m_x, &m_y})
        if (axis->mode5WasOn)
            (void)m_command.SetMode(1, axis->letter, kSlowModeCode);
    // The focus goes back where it was; only a focus that refuses stays low.
    bool focusLeftLow = false;
    if (m_focusLowered)
        focusLeftLow = !m_focus->WorkPosition(true);
    m_focusLowered = false;
    // A user abort is not reported as an error, but a focus left low is reported even then.
    if (!m_command.IsAbortRequested())
        m_command.ReportError(reason + kSuffix);
    if (focusLeftLow)
        m_command.ReportError(kFocusLeftLow);
    return false;
}

void StageLowerLimitSearch::restoreMotion() {
    // A pair is written back only if neither value is 0, which relies on the members being 0 until
    // slowDown has read them.
    if (m_accelerationX != 0 && m_accelerationY != 0)
        (void)m_command.SetStageAcceleration(m_accelerationX, m_accelerationY);
    if (m_speedX != 0 && m_speedY != 0)
        (void)m_command.SetStageSpeed(static_cast<std::uint16_t>(m_speedX),
                                      static_cast<std::uint16_t>(m_speedY));
}

// ---- helpers ----

bool StageLowerLimitSearch::readSwitch(Axis& axis, bool& on) {
    std::int16_t status = 0;
    if (!m_command.GetMode(status, axis.letter, kStatusCode))
        return false;
    // Only this bit counts: status 3 gives 3 & 2 = 2, switch on; status 5 gives 0, switch off.
    on = (status & kLimitSwitchBit) != 0;
    return true;
}

bool StageLowerLimitSearch::readPosition(const Axis& axis, std::int32_t& steps) {
    // The null pointer marks the axis that is not wanted.
    return axis.xAxis ? m_command.GetStagePosition(&steps, nullptr)
                      : m_command.GetStagePosition(nullptr, &steps);
}

bool StageLowerLimitSearch::stopBoth() {
    return m_command.Send("XS\r") && m_command.Send("YS\r");
}

// Sends no stop itself on abort or time-out; that is left to fail. An axis already at rest returns
// true without a look at the abort request.
bool StageLowerLimitSearch::waitWhileBusy(std::string& reason) {
    platform::Clock& clock = m_command.GetClock();
    const std::int64_t start = clock.tickMilliseconds();
    while (m_command.IsBusy()) {
        if (aborted(reason))
            return false;
        if (clock.tickMilliseconds() - start > kBusyLimitMs) {
            reason = "timeout";
            return false;
        }
        clock.sleepMilliseconds(kBusyPollMs);
    }
    return true;
}

bool StageLowerLimitSearch::aborted(std::string& reason) const {
    if (!m_command.IsAbortRequested())
        return false;
    reason = kStageLowerLimitSearchAborted;
    return true;
}

} // namespace mavik
