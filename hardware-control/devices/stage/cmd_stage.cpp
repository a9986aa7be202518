// The command set base of the xy stage.
#include <hardware-control/devices/stage/cmd_stage.h>

#include <hardware-control/core/string_table.h>

#include <cstdint>

namespace mavik {

namespace {
constexpr const char* kCmdStageClass = "CCmdStage";
} // namespace

std::int32_t CCmdStage::DecimalAnswer(std::string_view answer) {
    std::size_t i = 0;
    while (i < answer.size() && (answer[i] == ' ' || answer[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < answer.size() && (answer[i] == '-' || answer[i] == '+'))
        negative = answer[i++] == '-';
    std::int64_t value = 0;
    for (; i < answer.size() && answer[i] >= '0' && answer[i] <= '9'; ++i) {
        value = value * 10 + (answer[i] - '0');
        if (value > INT32_MAX)
            return negative ? INT32_MIN : INT32_MAX;
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::optional<bool> CCmdStage::AccessWithoutAsking() {
    m_flag = false;
    if (!m_link) {
        ReportErrorId(ids::kNoInterface);
        return false;
    }
    if (IsDummy())
        return true;
    return std::nullopt;
}

bool CCmdStage::SetStageMotorParam(std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t,
                                   std::uint16_t, std::uint16_t) {
    BaseClassCalled(kCmdStageClass, "SetStageMotorParam()");
    return false;
}

bool CCmdStage::SetStageAcceleration(std::int32_t, std::int32_t) {
    BaseClassCalled(kCmdStageClass, "SetStageAcceleration()");
    return false;
}

bool CCmdStage::GetStagePosition(std::int32_t*, std::int32_t*) {
    BaseClassCalled(kCmdStageClass, "GetStagePosition()");
    return false;
}

bool CCmdStage::SetStagePosition(std::int32_t, std::int32_t) {
    BaseClassCalled(kCmdStageClass, "SetStagePosition()");
    return false;
}

bool CCmdStage::GetMode(std::int16_t&, std::string_view, std::int32_t) {
    BaseClassCalled(kCmdStageClass, "GetMode()");
    return false;
}

bool CCmdStage::SetMode(std::int32_t, std::string_view, std::int32_t) {
    BaseClassCalled(kCmdStageClass, "SetMode()");
    return false;
}

bool CCmdStage::GetSampleTimer(double&, double&) {
    BaseClassCalled(kCmdStageClass, "GetSampleTimer()");
    return false;
}

bool CCmdStage::SetStageSpeed(std::uint16_t, std::uint16_t) {
    BaseClassCalled(kCmdStageClass, "SetStageSpeed()");
    return false;
}

bool CCmdStage::GetStageSpeed(std::int16_t&, std::int16_t&) {
    BaseClassCalled(kCmdStageClass, "GetStageSpeed()");
    return false;
}

bool CCmdStage::IsBusy() {
    BaseClassCalled(kCmdStageClass, "IsBusy()");
    return false;
}

bool CCmdStage::MoveStageXY(std::int32_t, bool) {
    BaseClassCalled(kCmdStageClass, "MoveStageXY()");
    return false;
}

bool CCmdStage::SetStageZero() {
    BaseClassCalled(kCmdStageClass, "SetStageZero()");
    return false;
}

bool CCmdStage::GetUpperLimit(std::int32_t, double&) {
    BaseClassCalled(kCmdStageClass, "GetUpperLimit()");
    return false;
}

bool CCmdStage::GetLowerLimit(std::int32_t, double&) {
    BaseClassCalled(kCmdStageClass, "GetLowerLimit()");
    return false;
}

bool CCmdStage::SetUpperLimit(std::int32_t, double) {
    BaseClassCalled(kCmdStageClass, "SetUpperLimit()");
    return false;
}

bool CCmdStage::SetLowerLimit(std::int32_t, double) {
    BaseClassCalled(kCmdStageClass, "SetLowerLimit()");
    return false;
}

bool CCmdStage::FindLowerLimit(std::int32_t*, std::int32_t*) {
    BaseClassCalled(kCmdStageClass, "FindLowerLimit()");
    return false;
}

void CCmdStage::AbortFindLimit() {
    BaseClassCalled(kCmdStageClass, "AbortFindLimit()");
}

} // namespace mavik
