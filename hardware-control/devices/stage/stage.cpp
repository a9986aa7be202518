// One motorised xy stage.
#include <hardware-control/devices/stage/stage.h>

#include <hardware-control/devices/device_lookup.h>
#include <hardware-control/devices/stage/cmd_stage_pvx26.h>
#include <hardware-control/devices/stage/cmd_stage_pvx28.h>
#include <hardware-control/devices/stage/stage_neighbours.h>

#include <hardware-control/core/hardware_event.h>
#include <hardware-control/core/hardware_types.h>
#include <hardware-control/core/kyr_root.h>
#include <hardware-control/core/string_table.h>

#include <platform/automation/variant.h>
#include <platform/base/cformat.h>

#include <algorithm>
#include <cmath>

namespace mavik {

namespace {
// Column names of the stage's configuration row. ReadFieldsData finds the values by these exact
// texts, so they must match the table letter for letter.
constexpr const char* kXStepSize = "X Step Size";
constexpr const char* kYStepSize = "Y Step Size";
constexpr const char* kXDir = "X Dir";
constexpr const char* kYDir = "Y Dir";
constexpr const char* kXSpeed = "X Speed";
constexpr const char* kYSpeed = "Y Speed";
constexpr const char* kXAcceleration = "Motor X Acceleration";
constexpr const char* kYAcceleration = "Motor Y Acceleration";
constexpr const char* kXPole = "Motor X Pol";
constexpr const char* kYPole = "Motor Y Pol";
constexpr const char* kXGain = "Motor X Gain";
constexpr const char* kYGain = "Motor Y Gain";
constexpr const char* kXZero = "Motor X Zero";
constexpr const char* kYZero = "Motor Y Zero";
constexpr const char* kMinXSpeed = "Min X Speed";
constexpr const char* kMinYSpeed = "Min Y Speed";
constexpr const char* kMaxXSpeed = "Max X Speed";
constexpr const char* kMaxYSpeed = "Max Y Speed";
constexpr const char* kFrequency = "Frequency";
constexpr const char* kStageControlManual = "Control Manual";
constexpr const char* kSpeedColumns[3] = {"Speed 0", "Speed 1", "Speed 2"};
constexpr const char* kMarkDistance = "Mark Distance";

// Table and device names by which findNeighbours looks up the fine z drive and the focus.
constexpr const char* kFineZTable = "Mavik ZDR";
constexpr const char* kFineZName = "ZDR";
constexpr const char* kFocusName = "Focus";

// In the answer to this code bit 0 means that the axis is busy; IsBusy tests it.
constexpr std::int32_t kModeCodeStatus = 1;
// MoveToPosXY refuses a move when the answer to this code is 0.
constexpr std::int32_t kModeCodeFollows = 2;
constexpr std::int32_t kMotorParameterMax = 255;
constexpr std::uint16_t kSpeedWordCeiling = 127;
// The sample timer of a controller that cannot be asked (offline).
constexpr double kOfflineTimer = 64.0;

// The number tells the receiver of an eEventStage event what changed. The X and Y events carry the
// position with the user offset added; the others carry 0.
enum StageEventValue : std::int32_t {
    kEventX = 1,
    kEventY = 2,
    kEventNull = 3,
    kEventMarks = 4,
    kEventMode = 5,
};

// A step count or speed word from a computed value: truncated, and kept inside the type so that
// a configuration with a zero step size or frequency (reported when read) cannot overflow.
template <class Int>
Int truncatedTo(double value, Int lowest, Int highest) {
    // Tested first because std::clamp would hand NaN through, and casting NaN to an integer is
    // undefined.
    if (std::isnan(value))
        return 0;
    // Infinities end at the bounds here, and so do large values: as a 16-bit speed word 70000
    // becomes 65535.
    value = std::clamp(value, static_cast<double>(lowest), static_cast<double>(highest));
    return static_cast<Int>(value);
}

std::uint16_t speedWord(double value) {
    return truncatedTo<std::uint16_t>(value, 0, 0xFFFF);
}

// The upper end stays one below kNoTarget, so a corrected target can never be mistaken for an
// empty slot. The 64-bit input lets callers compute the correction without overflow.
std::int32_t clampedTarget(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), CStage::kNoTarget - 1));
}
} // namespace

CStage::CStage(platform::Clock& clock) : CStageOle("CStage"), m_clock(clock) {
    m_hardwareType = hwtype::kStage;
    ReadFieldsData();
}

CStage::~CStage() {
    // The move thread runs on this object, so it is asked to stop before the members are
    // destroyed.
    stopMoveThread();
    LeaveUpdateList();
}

void CStage::ReadFieldsData() {
    // Values out of order are reported but do not stop the reading; the remaining fields are still
    // loaded. The calculations in Init therefore have to cope with a zero step size or frequency.
    ReadCommonFields();
    ReadStringField(m_linkName, column::kControl);
    ReadDoubleField(m_xStepSize, kXStepSize);
    if (m_xStepSize == 0.0)
        ReportError("StepSize X Error");
    ReadDoubleField(m_yStepSize, kYStepSize);
    if (m_yStepSize == 0.0)
        ReportError("StepSize Y Error");
    ReadLongField(m_xDirection, kXDir);
    if (m_xDirection != 1 && m_xDirection != -1)
        ReportError("Direction X Error");
    ReadLongField(m_yDirection, kYDir);
    if (m_yDirection != 1 && m_yDirection != -1)
        ReportError("Direction Y Error");
    ReadDoubleField(m_xSpeed, kXSpeed);
    m_xSpeed = std::max(m_xSpeed, 0.0);
    ReadDoubleField(m_ySpeed, kYSpeed);
    m_ySpeed = std::max(m_ySpeed, 0.0);
    ReadLongField(m_xAcceleration, kXAcceleration);
    m_xAcceleration = std::max(m_xAcceleration, 0);
    ReadLongField(m_yAcceleration, kYAcceleration);
    m_yAcceleration = std::max(m_yAcceleration, 0);
    // The clamp to 0..255 also makes the later narrowing to 16 bits in Init lossless: 300 becomes
    // 255 and -5 becomes 0.
    for (auto [value, name] : {std::pair{&m_xPole, kXPole},
                               {&m_yPole, kYPole},
                               {&m_xGain, kXGain},
                               {&m_yGain, kYGain},
                               {&m_xZero, kXZero},
                               {&m_yZero, kYZero}}) {
        ReadLongField(*value, name);
        *value = std::clamp(*value, 0, kMotorParameterMax);
    }
    ReadDoubleField(m_minXSpeed, kMinXSpeed);
    // Written as a negated comparison so that NaN is reported along with zero and negative values.
    if (!(m_minXSpeed > 0.0))
        ReportError("MinSpeed X Error");
    ReadDoubleField(m_minYSpeed, kMinYSpeed);
    if (!(m_minYSpeed > 0.0))
        ReportError("MinSpeed Y Error");
    ReadDoubleField(m_maxXSpeed, kMaxXSpeed);
    if (!(m_maxXSpeed > 0.0))
        ReportError("MaxSpeed X Error");
    ReadDoubleField(m_maxYSpeed, kMaxYSpeed);
    if (!(m_maxYSpeed > 0.0))
        ReportError("MaxSpeed Y Error");
    ReadDoubleField(m_frequency, kFrequency);
    if (!(m_frequency > 0.0))
        ReportError("Frequency Error");
    ReadBoolField(m_manual, kStageControlManual);
    for (int i = 0; i < 3; ++i)
        ReadDoubleField(m_speeds[i], kSpeedColumns[i]);
    // Inside the row's bounds: raised to the minimum first, then lowered to the maximum.
    if (m_xSpeed < m_minXSpeed)
        m_xSpeed = m_minXSpeed;
    if (m_xSpeed > m_maxXSpeed)
        m_xSpeed = m_maxXSpeed;
    if (m_ySpeed < m_minYSpeed)
        m_ySpeed = m_minYSpeed;
    if (m_ySpeed > m_maxYSpeed)
        m_ySpeed = m_maxYSpeed;
    ReadDoubleField(m_minMarkDistance, kMarkDistance);
    m_hardwareType = hwtype::kStage;
}

// ---- binding ----

bool CStage::Init() {
    // Set first, so that each early return below leaves the stage inaccessible; only the end of a
    // complete run sets the connected status.
    SetStatus(ids::kStatusInaccessible);
    ILinkCollection* links = GetInterfaces();
    ILinkOperations* link = links ? links->FindInterface(m_linkName) : nullptr;
    if (!link) {
        ReportErrorId(ids::kNoInterface);
        return false;
    }
    // Init may run again on a stage in use. The old move thread has to be stopped and its targets
    // dropped before another command set takes the place of the one it drives.
    ReleaseCommandSet();
    const bool dummy = m_dummy;
    // The kind of link decides the protocol. With any other kind m_command stays null, which the
    // public operations test for.
    switch (link->GetHardwareType()) {
    case hwtype::kCanBusMk1:
        m_command = platform::makeCom<CCmdStagePvx28>(dummy, m_clock);
        break;
    case hwtype::kSerialPort:
        m_command = platform::makeCom<CCmdStagePvx26>(dummy, m_clock);
        break;
    default:
        ReportErrorId(ids::kNoInterface);
        return false;
    }
    // The link must be in place before the accessibility query, which is sent over it.
    m_command->SetInterface(link, 0, 0, 0);
    if (!m_command->IsHwAccessible()) {
        // The command set has said why (or, for an answer too low, deliberately not).
        SetLastErrorCode(eErrorCodeHWAccessible);
        return false;
    }

    if (!IsDummy()) {
        // The order matters: the sample timers are needed for the ticks, and the ticks for the
        // speed words. After the first failure the remaining commands are skipped, while the
        // arithmetic still runs with whatever timers there are.
        double xTimer = 0.0;
        double yTimer = 0.0;
        bool ok = m_command->SetStageMotorParam(
            static_cast<std::uint16_t>(m_xPole), static_cast<std::uint16_t>(m_xGain),
            static_cast<std::uint16_t>(m_xZero), static_cast<std::uint16_t>(m_yPole),
            static_cast<std::uint16_t>(m_yGain), static_cast<std::uint16_t>(m_yZero));
        ok = ok && m_command->SetStageAcceleration(m_xAcceleration, m_yAcceleration);
        ok = ok && m_command->GetSampleTimer(xTimer, yTimer);
        // With a timer of 64 and a frequency of 1040000 the tick is 65 * 16 / 1040000 = 0.001.
        m_xTick = (xTimer + 1.0) * 16.0 / m_frequency;
        m_yTick = (yTimer + 1.0) * 16.0 / m_frequency;
        // The speed word is the number of steps per tick, truncated. A tick of 0.001, a speed of
        // 10600 and a step size of 0.25 give 42.4, hence 42. The sign of the step size does not
        // matter here, as direction is handled with the positions.
        const std::uint16_t xWord = speedWord(m_xTick * m_xSpeed / std::fabs(m_xStepSize));
        const std::uint16_t yWord = speedWord(m_yTick * m_ySpeed / std::fabs(m_yStepSize));
        ok = ok && m_command->SetStageSpeed(xWord, yWord);
        // The three selectable speeds are scaled from the x word and rounded to the nearest
        // integer: with a word of 42 for 10600, a speed of 5300 gives 21.
        for (int i = 0; i < 3; ++i)
            m_speedWords[i] = speedWord(xWord * m_speeds[i] / m_xSpeed + 0.5);
        LimitMotorSpeeds(xWord, yWord);
        double x = 0.0;
        double y = 0.0;
        // Sends the chosen speed only after LimitMotorSpeeds has lowered the words. The position
        // read then fills the raw position, from which SetZdrNull takes its null below.
        ok = ok && SetMotorSpeedIndex(m_speedIndex.load()) && GetStagePosition(x, y);
        if (!ok) {
            ReportError("Init Error");
            return false;
        }
    } else {
        m_xTick = (kOfflineTimer + 1.0) * 16.0 / m_frequency;
        m_yTick = (kOfflineTimer + 1.0) * 16.0 / m_frequency;
        // The factors 60 and 0.01667 nearly cancel (1.0002), so this is practically the steps per
        // tick of the branch above, worked out with the offline timer.
        const std::uint16_t xWord =
            speedWord(m_xSpeed * 60.0 / std::fabs(m_xStepSize) * m_xTick * 0.01667);
        const std::uint16_t yWord =
            speedWord(m_ySpeed * 60.0 / std::fabs(m_yStepSize) * m_yTick * 0.01667);
        for (int i = 0; i < 3; ++i)
            m_speedWords[i] = speedWord(xWord * m_speeds[i] / m_xSpeed);
        LimitMotorSpeeds(xWord, yWord);
    }

    // The neighbours must be known before SetZdrNull, which passes the null on to the fine z
    // drive.
    findNeighbours();
    SetZdrNull();
    SetStatus(ids::kStatusConnected);
    // Only a stage marked for manual control is polled by Update; the others refresh their
    // position through moves and explicit reads.
    if (m_manual)
        (void)AddToUpdateList();
    return true;
}

// The ComPtr members hold the devices, and the interface pointers beside them are plain views into
// the same objects. A missing device, or one without the interface, gives a null view, so users of
// m_fineZ test it first.
void CStage::findNeighbours() {
    m_fineZObject = platform::ComPtr<CKyrObject>(FindDevice(kFineZTable, kFineZName));
    m_fineZ = dynamic_cast<IStageFineZ*>(m_fineZObject.get());
    m_focusObject = platform::ComPtr<CKyrObject>(FindDevice(TableOf(BootSlot::Focus), kFocusName));
    m_focus = dynamic_cast<IStageFocus*>(m_focusObject.get());
}

void CStage::LimitMotorSpeeds(std::uint16_t xWord, std::uint16_t yWord) {
    // One word is sent to both axes, so the slower axis sets the limit, with 127 as the ceiling.
    // Words of 42 and 200 give 42; words of 300 and 200 give 127.
    std::uint16_t limit = std::min(xWord, yWord);
    if (limit >= kSpeedWordCeiling)
        limit = kSpeedWordCeiling;
    for (int i = 0; i < 3; ++i) {
        // A word above the limit is reported and lowered, not refused: with a limit of 42, a word
        // of 60 is sent as 42.
        if (m_speedWords[i] <= limit)
            continue;
        ReportError(platform::formatC("Speed %d too large (%d->%d)!", i, m_speedWords[i], limit));
        m_speedWords[i] = limit;
    }
}

void CStage::ReleaseCommandSet() {
    // The thread uses m_command and the slots, so it is stopped before they are reset. Emptying
    // the slots keeps a thread started later from driving to an old target.
    stopMoveThread();
    m_pendingX = kNoTarget;
    m_pendingY = kNoTarget;
    m_moving = false;
    m_travelEnd = 0;
    m_command = nullptr;
}

// The longest wait for a move to end, chosen by the current speed index. It limits the joins, the
// waits and the estimated travel times alike.
std::int64_t CStage::stopTimeoutMs() const {
    return kStopTimeoutMs[std::clamp(m_speedIndex.load(), 0, 2)];
}

void CStage::stopMoveThread() {
    // Held during the join, so no new thread can be started meanwhile. The move loop itself must
    // therefore never take this mutex.
    std::lock_guard lock(m_workerMutex);
    // The thread's waits end at the stop request; one that does not is reported by the worker.
    (void)m_worker.stopAndJoin(stopTimeoutMs());
}

bool CStage::IsMoveThreadRunning() {
    std::lock_guard lock(m_workerMutex);
    return m_worker.isRunning();
}

// ---- position ----

void CStage::storeRawPosition(double x, double y) {
    // Both coordinates change under one lock, so a reader cannot get x from one reading and y from
    // another.
    platform::CriticalSectionLock lock(m_itemLock);
    m_rawX = x;
    m_rawY = y;
}

void CStage::rawPosition(double& x, double& y) {
    platform::CriticalSectionLock lock(m_itemLock);
    x = m_rawX;
    y = m_rawY;
}

// Needs a command set; callers check for it. A failed read keeps the stored raw position.
bool CStage::readCounts(std::int32_t& x, std::int32_t& y) {
    if (!m_command->GetStagePosition(&x, &y))
        return false;
    // Direction and step size turn counts into raw coordinates: 400 counts at a step size of 0.25
    // and direction -1 are -100.
    storeRawPosition(m_xDirection * m_xStepSize * x, m_yDirection * m_yStepSize * y);
    return true;
}

bool CStage::GetStagePosition(double& x, double& y) {
    if (!m_command)
        return false;
    if (!IsDummy() && accessible()) {
        std::int32_t countX = 0;
        std::int32_t countY = 0;
        if (!readCounts(countX, countY)) {
            // The caller still gets the last known position; the false result tells that it is not
            // fresh.
            rawPosition(x, y);
            return false;
        }
    }
    rawPosition(x, y);
    return IsDummy() || accessible();
}

bool CStage::GetStagePositionfromMemory(double& x, double& y) {
    // Answers from the stored position without traffic and adds the user offset, so the result
    // matches what the position events carry. GetStagePosition gives the raw value without it.
    rawPosition(x, y);
    x += m_userOffsetX;
    y += m_userOffsetY;
    return true;
}

// ---- moves ----

bool CStage::TargetSteps(double x, double y, std::int32_t& xSteps, std::int32_t& ySteps) const {
    const auto steps = [](double target, double stepSize, std::int32_t direction,
                          std::int32_t& count) {
        // The reverse of the conversion in readCounts; as the direction is 1 or -1, multiplying
        // undoes it. With a step size of 0.25, 100.2 gives 400.8 and so 401 steps. A zero step
        // size gives an infinity or NaN, which the range test below refuses.
        const double rounded = std::floor(target / stepSize * direction + 0.5);
        // NaN fails both comparisons.
        if (!(rounded >= kNearestStep && rounded <= kFarthestStep))
            return false;
        count = static_cast<std::int32_t>(rounded);
        return true;
    };
    return steps(x, m_xStepSize, m_xDirection, xSteps) &&
           steps(y, m_yStepSize, m_yDirection, ySteps);
}

bool CStage::MoveToPositionThread(double x, double y) {
    std::int32_t xSteps = 0;
    std::int32_t ySteps = 0;
    // A target that cannot be expressed in steps is refused before either slot is touched, so a
    // bad y does not let x move alone.
    if (!m_command || !TargetSteps(x, y, xSteps, ySteps))
        return false;
    if (IsDummy() || !accessible()) {
        // Without a controller the stage counts as having arrived at once. The call succeeds only
        // in offline operation; an inaccessible controller still gives false.
        storeRawPosition(x, y);
        sendPositionEvents(false, false);
        return IsDummy();
    }
    {
        platform::CriticalSectionLock lock(m_itemLock);
        // A target the stage was last sent to empties the slot: a newer target than the one
        // waiting there, even if it is where the stage already goes.
        m_pendingX.exchange(xSteps != m_command->GetLastTarget(true) ? xSteps : kNoTarget);
        m_pendingY.exchange(ySteps != m_command->GetLastTarget(false) ? ySteps : kNoTarget);
    }
    // Testing and starting happen under one lock, so two callers cannot both start a thread. A
    // running thread picks the new targets up in its next cycle.
    std::lock_guard lock(m_workerMutex);
    if (!m_worker.isRunning()) {
        if (platform::Status started =
                m_worker.start([this](platform::StopToken& stop) { moveLoop(stop); });
            !started) {
            ReportError(started.message());
            return false;
        }
    }
    return true;
}

void CStage::moveLoop(platform::StopToken& stop) {
    while (!stop.stopRequested()) {
        // Each cycle lets an earlier move finish, takes the waiting targets, drives there,
        // measures, corrects each axis at most once and sends the events. Targets that arrive
        // meanwhile replace each other in the slots, so only the newest is driven.
        const bool pending = m_pendingX.load() != kNoTarget || m_pendingY.load() != kNoTarget;
        if (pending) {
            // Moving from here on, so that nobody sees the slots empty and the flag clear.
            m_moving = true;
            (void)waitForStop(&stop);
        }
        // Taking and emptying are one atomic step; with a separate load and store, a target
        // written in between would be lost.
        const std::int32_t x = m_pendingX.exchange(kNoTarget);
        const bool tookX = x != kNoTarget;
        if (tookX)
            (void)MoveToPosXY(x, true);
        const std::int32_t y = m_pendingY.exchange(kNoTarget);
        const bool tookY = y != kNoTarget;
        if (tookY)
            (void)MoveToPosXY(y, false);
        if (tookX || tookY) {
            (void)waitForStop(&stop);
            std::int32_t countX = 0;
            std::int32_t countY = 0;
            // With a target of 1000 and a count of 990, x is sent on to 1010 and y to 1020. Both
            // corrections use the counts read here, before either of them moves. Without a valid
            // reading there is no correction.
            const bool read = readCounts(countX, countY);
            // x is corrected by once its error, y by twice its error (both measured here).
            if (read && tookX && countX != x && !stop.stopRequested()) {
                (void)MoveToPosXY(clampedTarget(2LL * x - countX), true);
                (void)waitForStop(&stop);
                // The counts are not needed, but readCounts stores the corrected position, which
                // the events below then report.
                std::int32_t ignoredX = 0;
                std::int32_t ignoredY = 0;
                (void)readCounts(ignoredX, ignoredY);
            }
            if (read && tookY && countY != y && !stop.stopRequested()) {
                (void)MoveToPosXY(clampedTarget(3LL * y - 2LL * countY), false);
                (void)waitForStop(&stop);
                std::int32_t ignoredX = 0;
                std::int32_t ignoredY = 0;
                (void)readCounts(ignoredX, ignoredY);
            }
            sendPositionEvents(false, false);
        }
        // A target that came in during this cycle keeps the flag set, so the stage does not appear
        // to rest between two moves.
        if (pending && m_pendingX.load() == kNoTarget && m_pendingY.load() == kNoTarget)
            m_moving = false;
        if (stop.waitForStop(kMoveCycleMs))
            break;
    }
    // A stop request can leave the loop with the flag still set; this clears it on every way out.
    m_moving = false;
}

bool CStage::MoveToPosXY(std::int32_t steps, bool xAxis) {
    if (!accessible())
        return false;
    // A controller without a mode query cannot be in manual operation as far as we can tell:
    // its moves go through.
    if (m_command->HasStatusQueries()) {
        // Starts at 0, so a mode query that fails refuses the move just as an answer of 0 does.
        std::int16_t mode = 0;
        (void)GetStageMode(mode, kModeCodeFollows);
        if (mode == 0)
            return false;
    }
    // Read before the command, because a successful MoveStageXY overwrites the last target with
    // the new one.
    const std::int32_t from = m_command->GetLastTarget(xAxis);
    if (!m_command->MoveStageXY(steps, xAxis)) {
        ReportError("MoveToPosXY");
        return false;
    }
    // A controller that cannot be asked whether it moves gets an estimated end of travel. The
    // distance is taken in 64 bits, since the difference of two 32-bit targets can overflow.
    if (!m_command->HasStatusQueries())
        noteTravel(static_cast<std::int32_t>(
                       std::min<std::int64_t>(std::llabs(std::int64_t{steps} - from), INT32_MAX)),
                   xAxis);
    return true;
}

// Estimates the duration from distance and configured speed: 4000 steps of 0.25 at a speed of 500
// take 2000 ms plus kSettleMs. The stop timeout caps the result and also stands in when the speed
// is zero.
void CStage::noteTravel(std::int32_t steps, bool xAxis) {
    const double micrometres = steps * std::fabs(xAxis ? m_xStepSize : m_yStepSize);
    const double speed = GetMotorSpeed(m_speedIndex.load());
    const std::int64_t timeout = stopTimeoutMs();
    std::int64_t travel = timeout;
    if (speed > 0.0 && std::isfinite(micrometres / speed))
        travel = std::min<std::int64_t>(
            timeout,
            static_cast<std::int64_t>(std::min(micrometres / speed * 1000.0, 1e15)) + kSettleMs);
    const std::int64_t end = m_clock.tickMilliseconds() + travel;
    std::int64_t previous = m_travelEnd.load();
    // The end is only ever moved later, so a short move on one axis does not cut off a longer one
    // on the other. A failed exchange reloads previous, and the loop compares again.
    while (previous < end && !m_travelEnd.compare_exchange_weak(previous, end)) {
    }
}

bool CStage::travelling() const {
    return m_clock.tickMilliseconds() < m_travelEnd.load();
}

bool CStage::WaitForStop() {
    return waitForStop(nullptr);
}

bool CStage::waitForStop(platform::StopToken* stop) {
    if (!accessible())
        return false;
    const std::int64_t start = m_clock.tickMilliseconds();
    const bool asks = m_command->HasStatusQueries();
    for (;;) {
        // The timeout is asked for anew on each turn, so a change of the speed index takes effect
        // during a wait. On expiry the error is posted and the result is false.
        if (m_clock.tickMilliseconds() - start > stopTimeoutMs()) {
            PostErrorId(ids::kTimeOut);
            return false;
        }
        // A wait of 0 only tests for the stop request. Callers without a token, such as
        // WaitForStop, run until standstill or timeout.
        if (stop ? stop->waitForStop(0) : false)
            return false;
        // Sleeps before the first question as well, so a move just commanded has one poll interval
        // before its state is judged.
        m_clock.sleepMilliseconds(kStopPollMs);
        if (asks ? !m_command->IsBusy() : !travelling())
            return true;
    }
}

// ---- zero, modes, busy ----

bool CStage::ZeroPosition() {
    if (!m_command)
        return false;
    bool result = true;
    if (!IsDummy()) {
        if (!accessible())
            return false;
        // Waits for a running move to end, at most for the stop timeout. A stage still busy after
        // that turns the result false, but the limits and the position below are reset all the
        // same.
        const std::int64_t start = m_clock.tickMilliseconds();
        const auto busy = [this] {
            return m_command->HasStatusQueries() ? m_command->IsBusy() : travelling();
        };
        bool stillBusy = busy();
        while (stillBusy && m_clock.tickMilliseconds() - start <= stopTimeoutMs()) {
            m_clock.sleepMilliseconds(kMoveCycleMs);
            stillBusy = busy();
        }
        result = !stillBusy;
    }
    const double offsetX = m_userOffsetX;
    const double offsetY = m_userOffsetY;
    // The limits are laid symmetrically around the user offset, because the position shown after
    // zeroing is 0.
    m_lowerLimitX = offsetX - kDefaultLimit;
    m_lowerLimitY = offsetY - kDefaultLimit;
    m_upperLimitX = offsetX + kDefaultLimit;
    m_upperLimitY = offsetY + kDefaultLimit;
    sendPositionEvents(true, false);
    m_command->ClearLastTargets();
    // Raw position plus user offset must give 0: with an offset of 50 the raw value becomes -50.
    // The command set's targets are cleared along with it, so later moves are not compared with
    // targets from before.
    storeRawPosition(-offsetX, -offsetY);
    return result;
}

bool CStage::GetStageMode(std::int16_t& mode, std::int32_t code) {
    if (!m_command)
        return false;
    if (IsDummy()) {
        // Offline there is one stored mode for all codes: whatever SetStageMode wrote last is
        // returned.
        mode = m_offlineMode.load();
        return true;
    }
    if (!accessible() || !m_command->HasStatusQueries())
        return false;
    std::int16_t x = 0;
    std::int16_t y = 0;
    if (!m_command->GetMode(x, "X", code) || !m_command->GetMode(y, "Y", code))
        return false;
    // A bit counts only when both axes report it: 3 and 1 give 1. If either query fails, the
    // caller's value stays unchanged.
    mode = static_cast<std::int16_t>(x & y);
    return true;
}

bool CStage::SetStageMode(std::int32_t mode, std::int32_t code) {
    if (!m_command)
        return false;
    if (IsDummy()) {
        m_offlineMode = static_cast<std::int16_t>(mode);
        return true;
    }
    if (!accessible() || !m_command->HasStatusQueries())
        return false;
    // Y is not set when X fails, and the event goes out in either case, so receivers should ask
    // for the mode again.
    const bool set = m_command->SetMode(mode, "X", code) && m_command->SetMode(mode, "Y", code);
    sendModeEvent();
    return set;
}

bool CStage::IsBusy() {
    if (IsDummy() || !accessible())
        return false;
    // A waiting target counts as busy although the controller may still be idle.
    if (m_pendingX.load() != kNoTarget || m_pendingY.load() != kNoTarget)
        return true;
    if (!m_command->HasStatusQueries())
        return m_moving.load() || travelling();
    for (const char* axis : {"X", "Y"}) {
        // Starts at 0, so an axis that does not answer counts as idle.
        std::int16_t status = 0;
        (void)m_command->GetMode(status, axis, kModeCodeStatus);
        if ((status & 1) != 0)
            return true;
    }
    return false;
}

bool CStage::IsMoving() {
    if (IsDummy() || !accessible())
        return false;
    // Unlike IsBusy this looks at m_moving for both kinds of controller, so the pauses between a
    // move, its measurement and its correction still count as moving.
    if (m_pendingX.load() != kNoTarget || m_pendingY.load() != kNoTarget || m_moving.load())
        return true;
    return m_command->HasStatusQueries() ? m_command->IsBusy() : travelling();
}

// ---- speeds ----

bool CStage::SetMotorSpeedIndex(std::int32_t index) {
    index = std::clamp(index, 0, 2);
    if (!m_command)
        return false;
    // Both axes get the same word. The index is stored only after the controller took the speed,
    // so a failure leaves the timeouts and travel estimates on the old speed.
    if (!IsDummy() && !m_command->SetStageSpeed(m_speedWords[index], m_speedWords[index]))
        return false;
    m_speedIndex = index;
    return true;
}

double CStage::GetMotorSpeed(std::int32_t index) {
    return m_speeds[std::clamp(index, 0, 2)];
}

// ---- limits ----

bool CStage::GetUpperLimit(std::int32_t axis, double& value) {
    // From axis 2 on the limits are those of the fine z drive, scaled by 1000 and shifted by the
    // user offset and the null: a border of 0.05, an offset of 10 and a null of 200 give 260.
    // Without usable borders the x limit is returned.
    if (axis >= 2) {
        double lower = 0.0;
        double upper = 0.0;
        if (m_fineZ && m_fineZ->GetZdrBorders(lower, upper))
            value = upper * 1000.0 + m_userOffsetX + m_fineZNullX;
        else
            value = m_upperLimitX;
        return true;
    }
    // Filled from memory before the controller is asked, so the caller has a defined value even
    // when the query fails or leaves it alone.
    value = axis == 0 ? m_upperLimitX : m_upperLimitY;
    if (IsDummy())
        return true;
    return m_command && m_command->GetUpperLimit(axis, value);
}

bool CStage::GetLowerLimit(std::int32_t axis, double& value) {
    if (axis >= 2) {
        double lower = 0.0;
        double upper = 0.0;
        if (m_fineZ && m_fineZ->GetZdrBorders(lower, upper))
            value = lower * 1000.0 + m_userOffsetX + m_fineZNullX;
        else
            value = m_lowerLimitX;
        return true;
    }
    value = axis == 0 ? m_lowerLimitX : m_lowerLimitY;
    if (IsDummy())
        return true;
    return m_command && m_command->GetLowerLimit(axis, value);
}

bool CStage::SetUpperLimit(std::int32_t axis, double value) {
    if (!m_command)
        return false;
    // With a controller the limit goes only to the controller; the member is changed in offline
    // operation alone.
    if (!IsDummy())
        return m_command->SetUpperLimit(axis, value);
    (axis == 0 ? m_upperLimitX : m_upperLimitY) = value;
    return true;
}

bool CStage::SetLowerLimit(std::int32_t axis, double value) {
    if (!m_command)
        return false;
    if (!IsDummy())
        return m_command->SetLowerLimit(axis, value);
    (axis == 0 ? m_lowerLimitX : m_lowerLimitY) = value;
    return true;
}

// ---- fine z drive, limit search ----

void CStage::SetZdrNull() {
    double x = 0.0;
    double y = 0.0;
    // Uses the stored position and causes no traffic, so the null is only as recent as the last
    // reading or move.
    rawPosition(x, y);
    // The fine z window is measured from the null: a position that is no number keeps the
    // null there is.
    if (std::isfinite(x)) {
        // Kept in stage units, while the drive gets a thousandth of it: 1500 is stored here and
        // passed on as 1.5.
        m_fineZNullX = x;
        if (m_fineZ)
            m_fineZ->SetStageNull(x * 0.001);
    }
    sendPositionEvents(false, true);
}

bool CStage::FindLowerLimit(std::int32_t& x, std::int32_t& y) {
    if (!m_command || (!IsDummy() && !accessible()))
        return false;
    // Polling leaves the controller alone while the search drives it.
    m_searching = true;
    const bool found = m_command->FindLowerLimit(&x, &y);
    m_searching = false;
    return found;
}

// Takes no lock and only passes the request on, so it can be called from another thread while
// FindLowerLimit is still running.
void CStage::AbortFindLimit() {
    if (m_command)
        m_command->AbortFindLimit();
}

bool CStage::bFindLowerLimitRawCoords(double* x, double* y) {
    std::int32_t countX = 0;
    std::int32_t countY = 0;
    if (!FindLowerLimit(countX, countY))
        return false;
    // The same conversion as in readCounts, without the user offset. Either pointer may be null
    // when that coordinate is not wanted.
    if (x)
        *x = m_xDirection * m_xStepSize * countX;
    if (y)
        *y = m_yDirection * m_yStepSize * countY;
    return true;
}

// ---- polling and events ----

void CStage::Update() {
    if (!m_command || !IsInUpdateList() || m_searching.load() || IsDummy() || !accessible())
        return;
    {
        // GetStagePosition takes this lock again on the same thread, so it must allow nested
        // entry. It is released before the events, so receivers do not run under it.
        platform::CriticalSectionLock lock(m_itemLock);
        double x = 0.0;
        double y = 0.0;
        if (!GetStagePosition(x, y))
            ReportError("Update Error");
    }
    sendPositionEvents(false, false);
}

void CStage::checkFineZWindow(double rawX) {
    if (!m_fineZ)
        return;
    // The drive would keep a calibration that is no number, and so would every z the focus
    // reads through it: such a position lies outside the window.
    const double relative = (rawX - m_fineZNullX) * 0.001;
    if (!std::isfinite(relative) || !m_fineZ->SetCalibrateFromStage(relative))
        ReportError("Stage Position out of ZDR-Range");
}

void CStage::sendPositionEvents(bool force, bool nullEvent) {
    if (!CurrentRoot())
        return;
    double x = 0.0;
    double y = 0.0;
    bool fireX = false;
    bool fireY = false;
    {
        // Comparing and remembering happen in one locked step, so two threads do not both announce
        // the same change. The events themselves are sent after the lock is released.
        platform::CriticalSectionLock lock(m_itemLock);
        x = m_rawX;
        y = m_rawY;
        // Without force a coordinate is announced only when it differs from the one last sent, so
        // repeated polling of a resting stage stays silent.
        fireX = force || x != m_lastFiredX;
        fireY = force || y != m_lastFiredY;
        if (fireX)
            m_lastFiredX = x;
        if (fireY)
            m_lastFiredY = y;
    }
    if (fireX) {
        (void)FireItemEvent(eEventStage, kEventX, platform::Variant(x + m_userOffsetX));
        // The window is checked with the raw x, as the null is a raw value too; the event above
        // carries the user offset.
        checkFineZWindow(x);
    }
    if (fireY)
        (void)FireItemEvent(eEventStage, kEventY, platform::Variant(y + m_userOffsetY));
    if (nullEvent) {
        // A new null shifts the window even when x itself has not changed, so the check is made
        // here regardless of fireX.
        checkFineZWindow(x);
        (void)FireItemEvent(eEventStage, kEventNull, platform::Variant(0.0));
    }
}

void CStage::SendMarkEvent() {
    (void)FireItemEvent(eEventStage, kEventMarks, platform::Variant(0.0));
}

void CStage::sendModeEvent() {
    (void)FireItemEvent(eEventStage, kEventMode, platform::Variant(std::int32_t{0}));
}

} // namespace mavik
