// A switch realised by a servo.
#include <hardware-control/devices/switch/servo_switch.h>

#include <hardware-control/devices/device_lookup.h>
#include <hardware-control/devices/servo/servo_coll.h>

#include <hardware-control/core/kyr_codes.h>
#include <hardware-control/core/string_table.h>

namespace mavik {

namespace {
constexpr const char* kServoSwitchControlPosition = "Control Position";
constexpr const char* kServoSwitchOpen = "Open";
constexpr const char* kClose = "Close";
constexpr const char* kInitialPosition = "Initial Position";

constexpr std::uint32_t kServoSwitchSelectPositionErrorId = 243;
} // namespace

CServoSwitch::CServoSwitch(std::int32_t hardwareType) : CSwitch(hardwareType) {
    // The relay switch's constructor has read the row its way; this reads the servo's columns.
    ReadFieldsData();
}

void CServoSwitch::ReadFieldsData() {
    ReadCommonFields();
    ReadStringField(m_servoName, kServoSwitchControlPosition);
    ReadLongField(m_openValue, kServoSwitchOpen);
    ReadLongField(m_closeValue, kClose);
    std::string initial;
    ReadStringField(initial, kInitialPosition);
    m_initialState = StateOfInitialPosition(initial);
}

bool CServoSwitch::Init() {
    m_state = m_initialState;
    SetStatus(ids::kStatusInaccessible);
    m_servo = dynamic_cast<CServoColl*>(FindDevice(CServoColl::kTable, m_servoName));
    if (!m_servo || m_servo->GetStatusCode() != eStatusCodeConnected) {
        m_servo = nullptr;
        ReportErrorId(ids::kNoInterface);
        return false;
    }
    SetStatus(ids::kStatusConnected);
    if (IsDummy()) {
        m_state = 0;
        return true;
    }
    // Returns at once: the servo moves on its own worker.
    (void)m_servo->WriteValue(m_state == 1 ? m_openValue : m_closeValue);
    return true;
}

bool CServoSwitch::ReadPosition(std::int16_t& state) {
    bool result = true;
    if (!IsDummy() && m_servo) {
        std::int32_t value = 0;
        result = m_servo->ReadValue(value);
        m_state = value == m_openValue ? 1 : value == m_closeValue ? 0 : -1;
    }
    state = m_state.load();
    return result;
}

bool CServoSwitch::SelectPosition(std::int16_t position) {
    if (!m_servo || !m_servo->WriteValue(position != 0 ? m_openValue : m_closeValue)) {
        ReportErrorId(kServoSwitchSelectPositionErrorId);
        return false;
    }
    return true;
}

} // namespace mavik
