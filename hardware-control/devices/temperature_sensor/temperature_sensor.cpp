// One temperature sensor.
#include <hardware-control/devices/temperature_sensor/temperature_sensor.h>

#include <hardware-control/core/hardware_types.h>
#include <hardware-control/core/kyr_root.h>
#include <hardware-control/core/link_operations.h>
#include <hardware-control/core/string_table.h>
#include <hardware-control/devices/temperature_sensor/cmd_temperature_sensor_almemo.h>
#include <hardware-control/devices/temperature_sensor/cmd_temperature_sensor_can.h>
#include <hardware-control/devices/temperature_sensor/cmd_temperature_sensor_userport.h>
#include <hardware-control/devices/temperature_sensor/database_version.h>

#include <platform/automation/variant.h>
#include <platform/base/oledate.h>

namespace mavik {

namespace {

// Databases up to this version have no interval or calibration columns.
constexpr double kLastVersionWithoutCalibration = 2.5;
constexpr std::uint32_t kTemperatureSensorUpdateErrorId = 232;

// A yes/no column, also when it is stored as a number.
bool readFlag(CKyrObject& object, std::string_view column) {
    platform::Variant value;
    object.ReadField(value, column);
    switch (value.type()) {
    case platform::VarType::Bool:
    case platform::VarType::I2:
    case platform::VarType::I4:
        return value.integerValue() != 0;
    case platform::VarType::R8:
        return value.realValue() != 0.0;
    default:
        return false;
    }
}

// A date/time column, also when it is stored as a plain number of days.
double readTime(CKyrObject& object, std::string_view column) {
    platform::Variant value;
    object.ReadField(value, column);
    switch (value.type()) {
    case platform::VarType::Date:
    case platform::VarType::R4:
    case platform::VarType::R8:
        return value.realValue();
    default:
        return 0.0;
    }
}

} // namespace

CTemperatureSensor::CTemperatureSensor(std::int32_t hardwareType, platform::Clock& clock)
    : CTemperatureSensorOle("CTemperatureSensor"), m_clock(clock) {
    m_hardwareType = hardwareType;
    ReadFieldsData();
}

CTemperatureSensor::~CTemperatureSensor() {
    LeaveUpdateList();
}

std::int32_t CTemperatureSensor::SecondsOfTime(double oleTime) {
    const platform::CalendarTime time = platform::calendarFromOleDate(oleTime);
    return time.hour * 3600 + time.minute * 60 + time.second;
}

void CTemperatureSensor::ReadFieldsData() {
    ReadCommonFields();
    ReadStringField(m_linkName, column::kControl);
    m_controlManual = readFlag(*this, "Control Manual");
    ReadLongField(m_limit, "Temperature Limit");
    double version = 0.0;
    if (!CurrentDatabaseVersion(version) || version <= kLastVersionWithoutCalibration) {
        m_intervalSeconds = kDefaultIntervalSeconds;
        m_calibration = SensorCalibration{};
        return;
    }
    m_intervalSeconds = SecondsOfTime(readTime(*this, "Update Interval"));
    ReadDoubleField(m_calibration.a0, "a0");
    ReadDoubleField(m_calibration.a1, "a1");
    ReadDoubleField(m_calibration.a2, "a2");
}

platform::ComPtr<CCmdTemperatureSensor> CTemperatureSensor::makeCommandSet(bool& linkFound) {
    linkFound = true;
    if (m_hardwareType == hwtype::kUserportSensor)
        return platform::makeCom<CCmdTemperatureSensorUserport>(m_dummy);
    ILinkCollection* links = GetInterfaces();
    ILinkOperations* link = links ? links->FindInterface(m_linkName) : nullptr;
    if (!link) {
        linkFound = false;
        return nullptr;
    }
    platform::ComPtr<CCmdTemperatureSensor> command;
    if (link->GetHardwareType() == hwtype::kCanBusMk1)
        command = platform::makeCom<CCmdTemperatureSensorCan>(m_dummy);
    else if (link->GetHardwareType() == hwtype::kSerialPort)
        command = platform::makeCom<CCmdTemperatureSensorALMEMO>(m_dummy);
    if (command)
        command->SetInterface(link, 0, 0, 0);
    return command;
}

bool CTemperatureSensor::Init() {
    SetStatus(ids::kStatusInaccessible);
    bool linkFound = false;
    m_command = makeCommandSet(linkFound);
    if (!linkFound) {
        ReportError(m_linkName + ": Interface not found");
        SetLastErrorCode(eErrorCodeNoInterface);
        return false;
    }
    if (!m_command) {
        ReportErrorId(ids::kNoInterface);
        return false;
    }
    m_command->SetControl(m_linkName);
    m_command->SetCalibration(m_calibration);
    if (!m_command->IsHwAccessible()) {
        ReportErrorId(ids::kHwAccessibleFailed);
        return false;
    }
    SetStatus(ids::kStatusConnected);
    double reading = 0.0;
    if (!m_command->GetTemperature(reading)) {
        PostErrorText("Can't read temperature");
        return false;
    }
    {
        platform::CriticalSectionLock lock(m_itemLock);
        m_temperature = reading;
    }
    if (m_controlManual)
        (void)AddToUpdateList();
    return true;
}

double CTemperatureSensor::currentTemperature() {
    platform::CriticalSectionLock lock(m_itemLock);
    return m_temperature;
}

void CTemperatureSensor::Update() {
    if (!m_command)
        return;
    const auto now = static_cast<std::uint32_t>(m_clock.tickMilliseconds());
    if ((now - m_lastPoll) / 1000u < static_cast<std::uint32_t>(m_intervalSeconds))
        return;
    m_lastPoll = now;
    double reading = 0.0;
    if (m_command->GetTemperature(reading)) {
        platform::CriticalSectionLock lock(m_itemLock);
        m_temperature = reading;
    } else {
        reading = 0.0;
        PostErrorId(kTemperatureSensorUpdateErrorId);
    }
    PushHistory(reading);
}

bool CTemperatureSensor::GetTemperatureLimit(double& limit) {
    limit = m_limit;
    return true;
}

bool CTemperatureSensor::GetTemperature(double& temperature) {
    bool result = true;
    if (!m_controlManual && m_command) {
        double reading = 0.0;
        result = m_command->GetTemperature(reading);
        if (result) {
            platform::CriticalSectionLock lock(m_itemLock);
            m_temperature = reading;
        }
    }
    temperature = currentTemperature();
    return result;
}

} // namespace mavik
