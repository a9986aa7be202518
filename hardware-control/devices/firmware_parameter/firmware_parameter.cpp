// One firmware parameter.
#include <hardware-control/devices/firmware_parameter/firmware_parameter.h>

#include <hardware-control/core/hardware_types.h>
#include <hardware-control/core/kyr_root.h>
#include <hardware-control/core/link_operations.h>
#include <hardware-control/core/string_table.h>
#include <hardware-control/devices/firmware_parameter/cmd_parameter_can.h>
#include <hardware-control/devices/firmware_parameter/update_suspension.h>

#include <platform/base/strings.h>

#include <algorithm>

namespace mavik {

namespace {
constexpr const char* kControlSubaddress = "Control Subaddress";
} // namespace

CFirmwareParameter::CFirmwareParameter(std::int32_t hardwareType)
    : CFirmwareParameterOle("CFirmwareParameter") {
    m_hardwareType = hardwareType;
    ReadFieldsData();
}

CFirmwareParameter::~CFirmwareParameter() = default;

void CFirmwareParameter::ReadFieldsData() {
    ReadCommonFields();
    ReadStringField(m_linkName, column::kControl);
    ReadLongField(m_parameterNumber, "Parameter Number");
    ReadLongField(m_block, "Block");
    ReadLongField(m_numberBase, "Number Base");
    std::string kind;
    ReadStringField(kind, column::kKind);
    if (platform::equalsNoCase(kind, LoadResourceString(hwtype::kFirmwareParameterVeltan)))
        m_hardwareType = hwtype::kFirmwareParameterVeltan;
    else if (platform::equalsNoCase(kind, LoadResourceString(hwtype::kFirmwareParameterStativ)))
        m_hardwareType = hwtype::kFirmwareParameterStativ;
    ReadLongField(m_maximum, "Maximum Value");
    ReadLongField(m_minimum, "Minimum Value");
    ReadLongField(m_default, "Default Value");
    ReadDoubleField(m_subBusDelay, column::kSubBusDelay);
    std::string subAddress;
    ReadStringField(subAddress, kControlSubaddress);
    m_subBusAddress = CCmdObject::AnswerToLong(subAddress);
    ReadLongField(m_digits, "Digits");
    m_value = m_default;
}

bool CFirmwareParameter::isVeltan() const {
    return m_hardwareType == hwtype::kFirmwareParameterVeltan;
}

bool CFirmwareParameter::Init() {
    SetStatus(ids::kStatusInaccessible);
    ILinkOperations* link = FindLinkOrReport(m_linkName);
    if (!link)
        return false;
    if (link->GetHardwareType() != hwtype::kCanBusMk1) {
        ReportErrorId(ids::kNoInterface);
        return false;
    }
    auto command = platform::makeCom<CCmdParameterCan>(m_dummy);
    // Seconds in the record, whole milliseconds on the link.
    command->SetInterface(link, m_subBusAddress, m_block,
                          static_cast<std::uint32_t>(std::max(0.0, m_subBusDelay * 1000.0)));
    command->SetSettings({.numberBase = m_numberBase,
                          .maximum = m_maximum,
                          .minimum = m_minimum,
                          .parameterNumber = m_parameterNumber,
                          .digits = m_digits});
    CCmdParameterCan* can = command.get();
    m_command = std::move(command);
    if (!can->IsHwAccessible()) {
        ReportErrorId(ids::kHwAccessibleFailed);
        return false;
    }
    SetStatus(ids::kStatusConnected);
    if (isVeltan()) {
        std::int32_t value = 0;
        (void)can->ReadDoubleHexValue(value);
        m_value = value;
    } else if (!IsDummy()) {
        // In dummy mode nothing was read: the record's default stands.
        m_value = can->GetLastReadValue();
    }
    return true;
}

bool CFirmwareParameter::mayWrite(bool& result) const {
    if (!m_command) {
        result = IsDummy();
        return false;
    }
    if (!IsDummy() && !m_command->IsAccessible()) {
        result = false;
        return false;
    }
    return true;
}

bool CFirmwareParameter::WriteValue(std::int32_t value) {
    value = std::min(value, m_maximum);
    value = std::max(value, m_minimum);
    ScopedUpdateSuspension suspension;
    bool result = false;
    if (!mayWrite(result))
        return result;
    if (IsDummy()) {
        m_value = value;
        return true;
    }
    result = isVeltan() ? m_command->WriteDoubleHexValue(value) : m_command->WriteValue(value);
    if (result)
        m_value = value;
    return result;
}

bool CFirmwareParameter::ReadValue(std::int32_t& value) {
    if (isVeltan() && m_command && !IsDummy()) {
        std::int32_t read = 0;
        (void)m_command->ReadDoubleHexValue(read);
        m_value = read;
    }
    value = m_value;
    return true;
}

bool CFirmwareParameter::ResetDefaultValue() {
    ScopedUpdateSuspension suspension;
    bool result = false;
    if (!mayWrite(result))
        return result;
    if (IsDummy()) {
        m_value = m_default;
        return true;
    }
    result = m_command->SetDefaultValue();
    if (result) {
        std::int32_t read = 0;
        if (m_command->ReadValue(read))
            m_value = read;
    }
    return result;
}

} // namespace mavik
