// The focus command base and the Z command language of the CAN and Quintelo stands.
#include <hardware-control/devices/focus/cmd_focus.h>

#include <hardware-control/devices/focus/focus_answers.h>
#include <hardware-control/devices/truncate_value.h>

#include <hardware-control/core/link_operations.h>
#include <hardware-control/core/links/interfaces.h>
#include <hardware-control/core/string_table.h>

#include <platform/base/cformat.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace mavik {

namespace {
constexpr std::int32_t kHexDigits = 6;
constexpr std::int32_t kHexMax = 0xFFFFFF;
constexpr std::int32_t kAnswerTimeoutMs = 1000;
constexpr std::int16_t kModePresence = 0;
constexpr std::int16_t kModeMotion = 1;
constexpr std::int16_t kHighestModeType = 9;
} // namespace

// ---- the base: every command is a misuse ----

bool CCmdFocus::GetMode(std::int32_t& mode, std::int16_t) {
    mode = 0;
    BaseOperation("GetMode");
    return false;
}
bool CCmdFocus::SetMode(std::int16_t, std::int16_t) {
    BaseOperation("SetMode");
    return false;
}
bool CCmdFocus::GetFoc(double& steps) {
    steps = 0.0;
    BaseOperation("GetFoc");
    return false;
}
bool CCmdFocus::SetFoc(double) {
    BaseOperation("SetFoc");
    return false;
}
bool CCmdFocus::SetFocSpeed(std::uint16_t) {
    BaseOperation("SetFocSpeed");
    return false;
}
bool CCmdFocus::MoveFoc(double) {
    BaseOperation("MoveFoc");
    return false;
}
bool CCmdFocus::GoFoc(double) {
    BaseOperation("GoFoc");
    return false;
}
bool CCmdFocus::StopFoc() {
    BaseOperation("StopFoc");
    return false;
}
bool CCmdFocus::GetFocSpeed(std::int32_t& speed) {
    speed = 0;
    BaseOperation("GetFocSpeed");
    return false;
}
bool CCmdFocus::GetLowerLimit(std::int32_t& steps) {
    steps = 0;
    BaseOperation("GetLowerLimit");
    return false;
}
bool CCmdFocus::GetUpperLimit(std::int32_t& steps) {
    steps = 0;
    BaseOperation("GetUpperLimit");
    return false;
}
bool CCmdFocus::SetLowerLimit(std::int32_t) {
    BaseOperation("SetLowerLimit");
    return false;
}
bool CCmdFocus::SetUpperLimit(std::int32_t) {
    BaseOperation("SetUpperLimit");
    return false;
}
bool CCmdFocus::SetFocMotorParam(std::int32_t, std::int32_t, std::int32_t) {
    BaseOperation("SetFocMotorParam");
    return false;
}
bool CCmdFocus::SetFocAcceleration(std::uint16_t) {
    BaseOperation("SetFocAcceleration");
    return false;
}
bool CCmdFocus::GetFocSampleTimer(std::uint16_t& timer) {
    timer = 0;
    BaseOperation("GetFocSampleTimer");
    return false;
}
bool CCmdFocus::SetFocSampleTimer(std::uint16_t) {
    BaseOperation("SetFocSampleTimer");
    return false;
}
bool CCmdFocus::SetFocWorkPos(bool) {
    BaseOperation("SetFocWorkPos");
    return false;
}
bool CCmdFocus::GetFocWorkPos(std::int32_t& position) {
    position = 0;
    BaseOperation("GetFocWorkPos");
    return false;
}
bool CCmdFocus::ReadTrapezFlag(std::int32_t& moving) {
    moving = 0;
    BaseOperation("ReadTrapezFlag");
    return false;
}
double CCmdFocus::CalcNearestSpeed(double) {
    BaseOperation("CalcNearestSpeed");
    return 0.0;
}
bool CCmdFocus::GetValue(std::int32_t& value) {
    value = 0;
    BaseOperation("GetValue");
    return false;
}
bool CCmdFocus::SetValue(std::int32_t) {
    BaseOperation("SetValue");
    return false;
}
double CCmdFocus::CalcAccelerationDistance(double) {
    BaseOperation("CalcAccelerationDistance");
    return 0.0;
}
std::int32_t CCmdFocus::CalcTimeForAcceleration(double) {
    BaseOperation("CalcTimeForAcceleration");
    return 0;
}
bool CCmdFocus::FindEndPos(double& position, bool) {
    position = 0.0;
    BaseOperation("FindEndPos");
    return false;
}

std::string CCmdFocus::PositionHex(double steps) {
    return LongToHex(std::min(RoundHalfUpToInt32(steps), kHexMax), kHexDigits);
}

bool CCmdFocus::SendDirect(std::string_view command) {
    return m_link && m_link->SendCmd(command);
}

bool CCmdFocus::QueryDirect(std::string_view command, std::string& answer) {
    answer.clear();
    return m_link && m_link->SendCmdWait4Answer(command, answer);
}

// ---- the Z command language ----

CCmdFocusZ::CCmdFocusZ(const char* className, bool dummy, Dialect dialect)
    : CCmdFocus(className), m_dialect(dialect) {
    m_dummy = dummy;
}

bool CCmdFocusZ::Send(std::string_view command, bool modeCommand) {
    if (m_dialect.addressed && !modeCommand)
        return SendCmd(command);
    return SendDirect(command);
}

bool CCmdFocusZ::Query(std::string_view command, std::string& answer) {
    if (m_dialect.addressed)
        return SendCmdWait4Answer(command, answer);
    return QueryDirect(command, answer);
}

bool CCmdFocusZ::ModeTypeAccepted(std::int16_t type) const {
    if (static_cast<std::uint16_t>(type) > kHighestModeType)
        return false;
    if (!m_dialect.limitedModes)
        return true;
    return type == 0 || type == 1 || type == 5 || type == 8;
}

bool CCmdFocusZ::IsHwAccessible() {
    m_flag = false;
    if (!m_link) {
        ReportErrorId(ids::kNoInterface);
        return false;
    }
    if (IsDummy())
        return true;
    std::string errorByte;
    (void)ReadErrorByte(&errorByte, true);
    errorByte.clear();
    (void)ReadErrorByte(&errorByte, true);
    std::int32_t presence = 0;
    if (!GetMode(presence, kModePresence)) {
        ReportErrorId(ids::kHwAccessibleFailed);
        return false;
    }
    m_flag = presence == 1;
    return m_flag;
}

bool CCmdFocusZ::GetMode(std::int32_t& mode, std::int16_t type) {
    mode = 0;
    if (!m_link) {
        ReportErrorId(ids::kNoInterface);
        return false;
    }
    if (!ModeTypeAccepted(type))
        return false;
    return QueryNumber(platform::formatC("Zm%d\r", type), mode);
}

bool CCmdFocusZ::SetMode(std::int16_t mode, std::int16_t type) {
    if (!m_flag || !ModeTypeAccepted(type))
        return false;
    return Send(platform::formatC("ZM%d,%d\r", type, mode), true);
}

bool CCmdFocusZ::GetFoc(double& steps) {
    if (!Ready())
        return false;
    constexpr std::string_view command = "Zp\r";
    std::string answer;
    if (!Query(command, answer)) {
        ReportFailedPositionQuery(command);
        return false;
    }
    steps = HexAnswerToLong24(answer);
    return true;
}

void CCmdFocusZ::ReportFailedPositionQuery(std::string_view command) {
    ReportNoAnswer(command);
    if (auto* line = dynamic_cast<CInterfaces*>(m_link)) {
        const std::string next = line->ReadAnswer('\r', kAnswerTimeoutMs);
        ReportError(next + " Update Error");
    }
    std::string errorByte;
    if (ReadErrorByte(&errorByte, false))
        ReportError(errorByte + " Update Error");
}

bool CCmdFocusZ::SetFoc(double steps) {
    if (!Ready())
        return false;
    return Send("ZP" + PositionHex(steps) + "\r");
}

bool CCmdFocusZ::SetFocSpeed(std::uint16_t speed) {
    if (!Ready())
        return false;
    return Send(platform::formatC("ZV%d\r", std::min(speed, m_dialect.maxSpeedValue)));
}

bool CCmdFocusZ::MoveFoc(double steps) {
    if (!Ready())
        return false;
    return Send("ZT" + PositionHex(steps) + "\r");
}

bool CCmdFocusZ::GoFoc(double speed) {
    return GoFocIndexed(speed);
}

std::int32_t CCmdFocusZ::IndexCommandOf(double speed) const {
    speed = std::clamp(speed, -m_maxSpeed, m_maxSpeed);
    std::int32_t index = 0;
    (void)m_speedTable->IndexOfSpeed(speed, index);
    return index;
}

bool CCmdFocusZ::GoFocIndexed(double speed) {
    if (!Ready())
        return false;
    return Send(platform::formatC("ZIV%d\r", IndexCommandOf(speed)));
}

bool CCmdFocusZ::StopFoc() {
    if (!Ready())
        return false;
    return Send("ZS\r");
}

bool CCmdFocusZ::GetFocSpeed(std::int32_t& speed) {
    speed = 0;
    return Ready() && QueryNumber("Zv\r", speed);
}

bool CCmdFocusZ::GetLowerLimit(std::int32_t& steps) {
    steps = 0;
    return Ready() && QueryNumber("Zl\r", steps, &HexAnswerToLong24);
}

bool CCmdFocusZ::GetUpperLimit(std::int32_t& steps) {
    steps = 0;
    return Ready() && QueryNumber("Zu\r", steps, &HexAnswerToLong24);
}

bool CCmdFocusZ::SetLowerLimit(std::int32_t steps) {
    return Ready() && Send("ZL" + PositionHex(steps) + "\r");
}

bool CCmdFocusZ::SetUpperLimit(std::int32_t steps) {
    return Ready() && Send("ZU" + PositionHex(steps) + "\r");
}

bool CCmdFocusZ::SetFocWorkPos(bool work) {
    return Ready() && Send(work ? "ZW1\r" : "ZW0\r");
}

bool CCmdFocusZ::GetFocWorkPos(std::int32_t& position) {
    position = 0;
    return Ready() && QueryNumber("Zw\r", position);
}

bool CCmdFocusZ::ReadTrapezFlag(std::int32_t& moving) {
    moving = 0;
    if (!m_link) {
        ReportErrorId(ids::kNoInterface);
        return false;
    }
    std::string answer;
    if (!Query("Zt\r", answer)) {
        ReportError("ReadTrapezFlag");
        return false;
    }
    moving = AnswerToLong(answer) & 0xFF;
    return true;
}

double CCmdFocusZ::CalcNearestSpeed(double speed) {
    std::int32_t index = 0;
    (void)m_speedTable->IndexOfSpeed(speed, index);
    double nearest = 0.0;
    (void)m_speedTable->SpeedOfIndex(index, nearest);
    return nearest;
}

bool CCmdFocusZ::GetValue(std::int32_t& value) {
    double steps = 0.0;
    if (!GetFoc(steps))
        return false;
    value = static_cast<std::int32_t>(steps);
    return true;
}

bool CCmdFocusZ::SetValue(std::int32_t value) {
    return MoveFoc(value);
}

double CCmdFocusZ::CalcAccelerationDistance(double speed) {
    return m_speedTable->AccelDistanceOfSpeed(speed);
}

std::int32_t CCmdFocusZ::CalcTimeForAcceleration(double speed) {
    return m_speedTable->AccelTimeOfSpeed(speed);
}

// ---- Quintelo ----

CCmdFocusQuintelo::CCmdFocusQuintelo(bool dummy)
    : CCmdFocusZ("CCmdFocusQuintelo", dummy, {70, true, false}) {}

bool CCmdFocusQuintelo::StopFoc() {
    if (!Ready())
        return false;
    const bool stopped = Send("ZIV0\r");
    std::string errorByte;
    (void)ReadErrorByte(&errorByte, false);
    return stopped;
}

// ---- fixed-stage stand on CAN ----

CCmdFocusFSCan::CCmdFocusFSCan(bool dummy)
    : CCmdFocusZ("CCmdFocusFSCan", dummy, {100, false, true}) {}

bool CCmdFocusFSCan::IsHwAccessible() {
    if (m_link && !IsDummy())
        (void)SendDirect("ZZ\r");
    return CCmdFocusZ::IsHwAccessible();
}

bool CCmdFocusFSCan::SetFoc(double steps) {
    if (!Ready())
        return false;
    if (std::fabs(steps) > 1e-10) {
        ReportError("SetFoc > 0");
        return false;
    }
    return Send("ZP000000\r");
}

bool CCmdFocusFSCan::StopFoc() {
    return Ready() && Send("ZIV0\r");
}

bool CCmdFocusFSCan::ReadTrapezFlag(std::int32_t& moving) {
    moving = 0;
    std::int32_t mode = 0;
    if (!GetMode(mode, kModeMotion))
        return false;
    moving = mode & 1;
    return true;
}

} // namespace mavik
