// The lower end search of the motor focus: drive onto the lower end switch and creep off it
// four times; the mean release position of the last three passes is the lower end.
#include <hardware-control/devices/focus/cmd_focus.h>

#include <hardware-control/core/hardware_event.h>
#include <hardware-control/core/kyr_root.h>

#include <platform/automation/variant.h>
#include <platform/base/cformat.h>

#include <cmath>
#include <optional>
#include <string>

namespace mavik {

namespace {
constexpr std::int32_t kMovingBit = 1 << 0;
// The switch test masks out everything but this bit: a status word of 5 has bits 0 and 2 set, so
// the drive is moving and stands on the switch.
constexpr std::int32_t kSwitchBit = 1 << 2;
constexpr std::int16_t kModeLimits = 5;
constexpr std::int64_t kDummySearchMs = 100;
constexpr std::int64_t kLeaveSwitchMs = 1000;
constexpr std::int64_t kReachSwitchMs = 10000;
constexpr std::int64_t kCreepMs = 5000;
// Waits for the stand to end a move; the stand's own moves take far less.
constexpr std::int64_t kMoveEndMs = 10000;
constexpr std::int64_t kMovePollMs = 50;
// Motor steps by which the return target drops after a move that missed the switch. The 20 moves
// of the first pass can run from 1000 steps above the position read on the switch down to 18000
// below it.
constexpr double kReturnStep = 1000.0;
constexpr int kReturnMoves = 20;
constexpr int kPasses = 4;
constexpr std::uint16_t kSearchJogSpeed = 5;
constexpr std::uint16_t kSearchAcceleration = 2;
constexpr std::uint16_t kCreepSpeed = 2;

constexpr const char* kAborted = "aborted by user";
constexpr const char* kTimeout = "timeout";
} // namespace

// What the search changed on the stand, so that it can be put back on every way out.
struct CCmdFocusStativF::EndSearchState {
    // Zero also means "not read yet": restoreAfterSearch then leaves the stand's speed alone. The
    // same holds for the acceleration.
    std::int32_t jogSpeed = 0;
    std::int32_t acceleration = 0;
    bool limitsWereOn = false;
    // Stays empty until the position has been read, since 0 is a valid position and could not mark
    // "unknown".
    std::optional<double> startPosition;
};

void CCmdFocusStativF::SetEventSink(EventSink sink) {
    m_eventSink = std::move(sink);
}

// Without a sink the event is dropped, so the search also runs when nobody listens.
// CFocus::createCommandSet installs a sink that passes the events on as focus events.
void CCmdFocusStativF::fireSearchEvent(std::int32_t value, const platform::Variant& data) {
    if (m_eventSink)
        m_eventSink(value, data);
}

// Polls the status word until the switch bit has the wanted state. It does not stop the drive on
// any outcome; the caller must send the stop itself.
CCmdFocusStativF::PollResult CCmdFocusStativF::pollSwitch(bool untilSet, std::int64_t limitMs) {
    const std::int64_t start = m_clock->tickMilliseconds();
    for (;;) {
        if (m_abort.load())
            return PollResult::Aborted;
        std::int32_t status = 0;
        if (!GetStatus(status))
            return PollResult::Failed;
        if (((status & kSwitchBit) != 0) == untilSet)
            return PollResult::Reached;
        // The time is checked after the status, so even a very late first poll still reads the
        // switch once before it can time out.
        if (m_clock->tickMilliseconds() - start > limitMs)
            return PollResult::TimedOut;
        m_clock->sleepMilliseconds(kPollPauseMs);
    }
}

// Waits in two stages, first on the moving bit of the status word, then on the trapez flag. False
// means abort or timeout, and the caller reads m_abort to tell them apart. A failed status read
// ends the first stage like a cleared bit.
bool CCmdFocusStativF::waitForMoveEnd() {
    const std::int64_t start = m_clock->tickMilliseconds();
    std::int32_t status = kMovingBit;
    while (GetStatus(status) && (status & kMovingBit) != 0) {
        if (m_abort.load() || m_clock->tickMilliseconds() - start > kMoveEndMs)
            return false;
        m_clock->sleepMilliseconds(kPollPauseMs);
    }
    return waitWhileTrapez();
}

// Does not look at m_abort, so the drive back to the start position after an aborted search is
// still waited out.
bool CCmdFocusStativF::waitWhileTrapez() {
    const std::int64_t start = m_clock->tickMilliseconds();
    std::int32_t moving = 0;
    while (ReadTrapezFlag(moving) && moving != 0) {
        if (m_clock->tickMilliseconds() - start > kMoveEndMs)
            return false;
        m_clock->sleepMilliseconds(kMovePollMs);
    }
    return true;
}

// Returns nothing on success, otherwise the text of the step that failed. It fills the state as it
// goes, so at an early return the state holds just what has been read or changed so far. The
// caller must run restoreAfterSearch on either outcome.
std::optional<std::string> CCmdFocusStativF::runEndSearch(EndSearchState& state, double& result) {
    auto pollFailure = [](PollResult poll, const char* timeoutText) -> std::optional<std::string> {
        switch (poll) {
        case PollResult::Reached:
            return std::nullopt;
        case PollResult::Aborted:
            return std::string(kAborted);
        case PollResult::Failed:
            return std::string("GetStatus");
        case PollResult::TimedOut:
            return std::string(timeoutText);
        }
        return std::string("unknown");
    };

    if (!SendDirect("ZS\r"))
        return "Stop";
    if (!GetFocSpeed(state.jogSpeed))
        return "GetFocSpeed";
    if (!SetFocSpeed(kSearchJogSpeed))
        return "SetFocSpeed";
    if (!GetFocAcceleration(state.acceleration))
        return "GetFocAcc";
    if (!SetFocAcceleration(kSearchAcceleration))
        return "SetFocAcc";
    std::int32_t limits = 0;
    if (!GetMode(limits, kModeLimits))
        return "GetMode";
    if (limits == 1) {
        if (!SetMode(0, kModeLimits))
            return "SetMode";
        // Set after the limits were really switched off; a failed SetMode therefore leads to no
        // attempt to switch them on again.
        state.limitsWereOn = true;
    }
    double start = 0.0;
    if (!GetFoc(start))
        return "GetFocPos";
    state.startPosition = start;
    std::int32_t status = 0;
    if (!GetStatus(status))
        return "GetStatus";

    // Leave the switch when the focus stands on it.
    if ((status & kSwitchBit) != 0) {
        if (!SendDirect(platform::formatC("ZIV%d\r", state.jogSpeed)))
            return "Go";
        const PollResult left = pollSwitch(false, kLeaveSwitchMs);
        if (left == PollResult::Reached)
            (void)StopFoc();
        // The stop goes out before the poll result is judged, so that an abort, a timeout or a
        // failed read does not leave the drive running.
        if (!SendDirect("ZS\r"))
            return "Stop";
        if (auto failure = pollFailure(left, kTimeout))
            return failure;
    }

    // Drive down onto the switch.
    if (!SendDirect(platform::formatC("ZIV%d\r", -state.jogSpeed)))
        return "Go";
    const PollResult reached = pollSwitch(true, kReachSwitchMs);
    if (reached == PollResult::Reached)
        (void)StopFoc();
    if (!SendDirect("ZS\r"))
        return "Stop";
    if (auto failure = pollFailure(reached, kTimeout))
        return failure;
    if (!GetStatus(status))
        return "GetStatus";

    double returnTarget = 0.0;
    // The position on the switch is the base for the return moves. The target is kept from pass to
    // pass, so a later pass starts with the target that last reached the switch.
    if (!GetFoc(returnTarget))
        return "GetFoc";
    returnTarget += kReturnStep;
    double sum = 0.0;
    for (int pass = 0; pass < kPasses; ++pass) {
        // Creep up until the switch releases.
        if (!SetFocSpeed(kCreepSpeed))
            return "SetFocSpeed";
        if (!SendDirect("ZIV1\r"))
            return "Go";
        const PollResult released = pollSwitch(false, kCreepMs);
        if (!SendDirect("ZS\r"))
            return "Stop";
        if (auto failure = pollFailure(released, "timeout in limit loop"))
            return failure;
        double position = 0.0;
        if (!GetFoc(position))
            return "GetFoc";
        // The first release is measured but left out of the sum.
        if (pass > 0)
            sum += position;

        // Back onto the switch.
        bool onSwitch = false;
        for (int move = 0; move < kReturnMoves && !onSwitch; ++move) {
            if (m_abort.load())
                return kAborted;
            (void)MoveFoc(returnTarget);
            if (!waitForMoveEnd())
                return m_abort.load() ? kAborted : kTimeout;
            if (!GetStatus(status))
                return "GetStatus";
            onSwitch = (status & kSwitchBit) != 0;
            // Still above the switch, so the next move aims 1000 steps lower.
            if (!onSwitch)
                returnTarget -= kReturnStep;
        }
        if (!onSwitch)
            return "wrong start position";
    }
    // Three positions were summed: releases at 1200, 1203 and 1206 steps give 3609 / 3 = 1203.
    result = sum / (kPasses - 1);
    return std::nullopt;
}

// Puts back what the state recorded and ignores failures, because it also runs after an error,
// when the other settings should still be tried.
void CCmdFocusStativF::restoreAfterSearch(const EndSearchState& state) {
    if (state.limitsWereOn)
        (void)SetMode(1, kModeLimits);
    if (state.acceleration != 0)
        (void)SetFocAcceleration(static_cast<std::uint16_t>(state.acceleration));
    if (state.jogSpeed != 0)
        (void)SetFocSpeed(static_cast<std::uint16_t>(state.jogSpeed));
}

bool CCmdFocusStativF::FindEndPos(double& position, bool lower) {
    if (IsDummy()) {
        position = 0.0;
        m_abort = false;
        const std::int64_t start = m_clock->tickMilliseconds();
        // The simulated search lasts 100 ms, so that a client can see it running and abort it.
        while (m_clock->tickMilliseconds() - start < kDummySearchMs) {
            if (m_abort.load()) {
                m_endSearchFinished = true;
                return false;
            }
            m_clock->sleepMilliseconds(kPollPauseMs);
        }
        // A simulated stand finds its lower end at 0 at once.
        if (lower) {
            m_lowerEnd = 0.0;
            fireSearchEvent(2, platform::Variant(0.0));
        }
        m_endSearchFinished = true;
        return true;
    }
    if (!IsHwAccessible())
        return false;
    if (!lower || IsFsStand()) {
        ReportError("wrong focus limit chosen for this stand");
        return false;
    }
    // From here on both ways out set the flag again, after the final event has been fired.
    m_endSearchFinished = false;
    EndSearchState state;
    double result = 0.0;
    const std::optional<std::string> failure = runEndSearch(state, result);
    if (!failure) {
        position = result;
        // The settings are back before the event is fired, so a listener finds the stand as it
        // was. The drive itself stays at the lower end.
        restoreAfterSearch(state);
        m_lowerEnd = result;
        fireSearchEvent(2, platform::Variant(result));
        m_endSearchFinished = true;
        return true;
    }
    (void)StopFoc();
    // Speed, acceleration and limits come first, so that the drive back to the start position runs
    // with the stand's own settings.
    restoreAfterSearch(state);
    if (state.startPosition) {
        (void)MoveFoc(*state.startPosition);
        (void)waitWhileTrapez();
    }
    ReportError(*failure + " (reported by FindEndPos ()");
    fireSearchEvent(3, platform::Variant(std::string("FindEndPos aborted")));
    m_endSearchFinished = true;
    return false;
}

} // namespace mavik
