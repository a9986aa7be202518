// A temperature sensor on a CAN module.
#include <hardware-control/devices/temperature_sensor/cmd_temperature_sensor_can.h>

#include <hardware-control/core/kyr_codes.h>
#include <hardware-control/core/string_table.h>
#include <hardware-control/devices/link_status.h>

namespace mavik {

namespace {
constexpr const char* kCanSensorReadCommand = "Ct8\r";
constexpr const char* kCanSensorNoAnswer = "Error";
constexpr std::uint32_t kCanSensorNoAnswerId = 228;
constexpr double kCanSensorDummyTemperature = 20.0;
} // namespace

double CCmdTemperatureSensorCan::CelsiusOfRaw(std::uint16_t raw) {
    return (raw / 51.0 - 1.375) * 400.0 / 9.0;
}

bool CCmdTemperatureSensorCan::IsHwAccessible() {
    m_accessible = IsLinkConnected(m_link);
    return m_accessible;
}

bool CCmdTemperatureSensorCan::GetTemperature(double& temperature) {
    if (IsDummy()) {
        temperature = kCanSensorDummyTemperature;
        return true;
    }
    if (!m_accessible)
        return false;
    std::string answer;
    if (!SendCmdWait4Answer(kCanSensorReadCommand, answer))
        return false;
    if (answer == kCanSensorNoAnswer) {
        ReportError(std::string(LoadResourceString(kCanSensorNoAnswerId)) + "Ct8");
        SetLastErrorCode(eErrorCodeNoAnswer);
        return false;
    }
    temperature = CelsiusOfRaw(static_cast<std::uint16_t>(AnswerToLong(answer)));
    return true;
}

} // namespace mavik
