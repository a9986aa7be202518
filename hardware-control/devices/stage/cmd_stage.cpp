// The command set base of the xy stage.
#include <hardware-control/devices/stage/cmd_stage.h>

#include <cstdint>

namespace mavik {

namespace {
constexpr const char* kClass = "CCmdStage";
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

bool CCmdStage::SetStageMotorParam(std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t,
                                   std::uint16_t, std::uint16_t) {
    BaseClassCalled(kClass, "SetStageMotorParam()");
    return false;
}

bool CCmdStage::SetStageAcceleration(std::int32_t, std::int32_t) {
    BaseClassCalled(kClass, "SetStageAcceleration()");
    return false;
}

bool CCmdStage::GetStagePosition(std::int32_t*, std::int32_t*) {
    BaseClassCalled(kClass, "GetStagePosition()");
    return false;
}

bool CCmdStage::SetStagePosition(std::int32_t, std::int32_t) {
    BaseClassCalled(kClass, "SetStagePosition()");
    return false;
}

bool CCmdStage::GetMode(std::int16_t&, std::string_view, std::int32_t) {
    BaseClassCalled(kClass, "GetMode()");
    return false;
}

bool CCmdStage::SetMode(std::int32_t, std::string_view, std::int32_t) {
    BaseClassCalled(kClass, "SetMode()");
    return false;
}

bool CCmdStage::GetSampleTimer(double&, double&) {
    BaseClassCalled(kClass, "GetSampleTimer()");
    return false;
}

bool CCmdStage::SetStageSpeed(std::uint16_t, std::uint16_t) {
    BaseClassCalled(kClass, "SetStageSpeed()");
    return false;
}

bool CCmdStage::GetStageSpeed(std::int16_t&, std::int16_t&) {
    BaseClassCalled(kClass, "GetStageSpeed()");
    return false;
}

bool CCmdStage::IsBusy() {
    BaseClassCalled(kClass, "IsBusy()");
    return false;
}

bool CCmdStage::MoveStageXY(std::int32_t, bool) {
    BaseClassCalled(kClass, "MoveStageXY()");
    return false;
}

bool CCmdStage::SetStageZero() {
    BaseClassCalled(kClass, "SetStageZero()");
    return false;
}

bool CCmdStage::GetUpperLimit(std::int32_t, double&) {
    BaseClassCalled(kClass, "GetUpperLimit()");
    return false;
}

bool CCmdStage::GetLowerLimit(std::int32_t, double&) {
    BaseClassCalled(kClass, "GetLowerLimit()");
    return false;
}

bool CCmdStage::SetUpperLimit(std::int32_t, double) {
    BaseClassCalled(kClass, "SetUpperLimit()");
    return false;
}

bool CCmdStage::SetLowerLimit(std::int32_t, double) {
    BaseClassCalled(kClass, "SetLowerLimit()");
    return false;
}

bool CCmdStage::FindLowerLimit(std::int32_t*, std::int32_t*) {
    BaseClassCalled(kClass, "FindLowerLimit()");
    return false;
}

void CCmdStage::AbortFindLimit() {
    BaseClassCalled(kClass, "AbortFindLimit()");
}

} // namespace mavik
