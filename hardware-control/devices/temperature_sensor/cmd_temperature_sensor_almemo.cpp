// A temperature sensor read from an ALMEMO measuring instrument on a serial line.
#include <hardware-control/devices/temperature_sensor/cmd_temperature_sensor_almemo.h>

#include <hardware-control/core/links/interfaces.h>
#include <hardware-control/core/string_table.h>
#include <hardware-control/devices/link_status.h>

#include <platform/base/vb.h>

namespace mavik {

namespace {
constexpr char kEndOfText = 3;
constexpr const char* kIdentify = "P15";
constexpr const char* kIdentity = "ALMEMO";
constexpr const char* kRead = "p";
constexpr double kDummyTemperature = 20.0;
} // namespace

double CCmdTemperatureSensorALMEMO::TemperatureOfAnswer(std::string_view answer) {
    const auto blank = answer.find(' ');
    if (blank == std::string_view::npos)
        return 0.0;
    std::string_view field = answer.substr(blank + 1);
    field = field.substr(0, field.find(' '));
    return platform::vb::Val(field);
}

bool CCmdTemperatureSensorALMEMO::query(std::string_view command, std::string& answer) {
    auto* link = dynamic_cast<CInterfaces*>(m_link);
    if (!link)
        return false;
    platform::CriticalSectionLock lock(m_commandLock);
    link->WaitAddressDelay(m_address);
    return link->SendCmdWait4AnswerToChar(command, answer, kEndOfText);
}

bool CCmdTemperatureSensorALMEMO::IsHwAccessible() {
    m_accessible = false;
    if (!m_link) {
        ReportErrorId(ids::kNoInterface);
        return false;
    }
    if (IsDummy()) {
        m_accessible = true;
        return true;
    }
    std::string answer;
    m_accessible = IsLinkConnected(m_link) && query(kIdentify, answer) &&
                   answer.find(kIdentity) != std::string::npos;
    return m_accessible;
}

bool CCmdTemperatureSensorALMEMO::GetTemperature(double& temperature) {
    if (!m_accessible)
        return false;
    if (IsDummy()) {
        temperature = kDummyTemperature;
        return true;
    }
    std::string answer;
    if (!query(kRead, answer))
        return false;
    temperature = TemperatureOfAnswer(answer);
    return true;
}

} // namespace mavik
