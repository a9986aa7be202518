// An analogue output channel of "Mavik DACs".
#include <hardware-control/devices/dac/dac_unipolar.h>

#include <hardware-control/devices/address_text.h>
#include <hardware-control/devices/dac/cmd_dac.h>
#include <hardware-control/devices/truncate_value.h>

#include <hardware-control/core/hardware_types.h>
#include <hardware-control/core/kyr_root.h>
#include <hardware-control/core/link_operations.h>
#include <hardware-control/core/string_table.h>

#include <platform/base/vb.h>

#include <algorithm>

namespace mavik {

namespace {
constexpr const char* kControlVoltage = "Control Voltage";
constexpr const char* kGroupAddress = "Control Voltage Groupaddress";
constexpr const char* kSubAddress = "Control Voltage Subaddress";
constexpr const char* kReference = "Control Reference";
constexpr const char* kResolution = "Resolution";
constexpr const char* kVoltage = "Voltage";
constexpr const char* kMaximumInput = "Maximum Input";
constexpr const char* kMinimumInput = "Minimum Input";
constexpr const char* kMaximumVoltage = "Maximum Voltage";
constexpr const char* kMinimumVoltage = "Minimum Voltage";
constexpr const char* kA0 = "a0";
constexpr const char* kA1 = "a1";
constexpr const char* kCommandCode = "Command Code";
constexpr const char* kDacUnipolarChannel = "Channel";
constexpr const char* kLowerLimit = "Lower Limit";
constexpr const char* kUpperLimit = "Upper Limit";

// 2^bits - 1, or 0 for a resolution no 32-bit channel value can hold.
std::int32_t fullScaleOf(std::int32_t bits) {
    if (bits <= 0 || bits > 31)
        return 0;
    return static_cast<std::int32_t>((std::int64_t{1} << bits) - 1);
}
} // namespace

CDACUnipolar::CDACUnipolar() : CDACUnipolar("CDACUnipolar") {}

CDACUnipolar::CDACUnipolar(const char* className) : CDACOle(className) {
    m_hardwareType = hwtype::kUnipolar;
    ReadFieldsData();
}

CDACUnipolar::~CDACUnipolar() = default;

void CDACUnipolar::ReadFieldsData() {
    ReadCommonFields();
    ReadStringField(m_linkName, kControlVoltage);
    std::string text;
    ReadStringField(text, kGroupAddress);
    m_groupAddress = GroupAddressFromText(text);
    text.clear();
    ReadStringField(text, kSubAddress);
    m_deviceAddress = SubAddressFromText(text);
    text.clear();
    ReadStringField(text, kReference);
    m_reference = platform::vb::Val(text);
    ReadLongField(m_bits, kResolution);
    ReadDoubleField(m_voltage, kVoltage);
    ReadLongField(m_maxValue, kMaximumInput);
    ReadLongField(m_minValue, kMinimumInput);
    ReadDoubleField(m_maxVoltage, kMaximumVoltage);
    ReadDoubleField(m_minVoltage, kMinimumVoltage);
    ReadDoubleField(m_a0, kA0);
    ReadDoubleField(m_a1, kA1);
    ReadLongField(m_commandCode, kCommandCode);
    m_channel = 0;
    if (m_commandCode != 0)
        ReadLongField(m_channel, kDacUnipolarChannel);
    ReadDoubleField(m_lowerLimit, kLowerLimit);
    ReadDoubleField(m_upperLimit, kUpperLimit);
    if (m_lowerLimit == m_upperLimit) {
        m_lowerLimit = m_minVoltage;
        m_upperLimit = m_maxVoltage;
    }

    m_fullScale = fullScaleOf(m_bits);
    m_step = m_fullScale > 0 ? m_reference / m_fullScale : 0.0;
    m_lastWritten = kNothingWritten;
    m_currentValue = 0;
}

void CDACUnipolar::ReleaseCommandSet() {
    m_commandSet = nullptr;
}

bool CDACUnipolar::Init() {
    SetStatus(ids::kStatusInaccessible);
    ILinkOperations* link = FindLinkOrReport(m_linkName);
    if (!link)
        return false;
    const std::int32_t linkType = link->GetHardwareType();
    switch (linkType) {
    case hwtype::kCanBusMk1:
        m_commandSet = platform::makeCom<CCmdDACCan>();
        break;
    case hwtype::kC40:
        m_commandSet = platform::makeCom<CCmdDACDsp>(m_bits, m_fullScale, m_commandCode, m_channel);
        break;
    case hwtype::kNull:
        // A channel parked on the null link is switched off on purpose.
        m_commandSet = nullptr;
        return false;
    default:
        m_commandSet = nullptr;
        ReportErrorId(ids::kNoInterface);
        return false;
    }
    m_commandSet->SetDummy(m_dummy);
    m_commandSet->SetInterface(link, m_deviceAddress, m_groupAddress, 0);

    bool result = true;
    if (m_commandSet->IsHwAccessible()) {
        SetStatus(ids::kStatusConnected);
    } else {
        ReportErrorId(ids::kHwAccessibleFailed);
        result = false;
    }
    // The signal processor sets its channels itself once it runs.
    if (linkType != hwtype::kC40)
        (void)WriteVoltage(m_voltage);
    return result;
}

std::int32_t CDACUnipolar::ClampValue(std::int32_t value) const {
    return std::max(m_minValue, std::min(value, m_maxValue));
}

std::int32_t CDACUnipolar::CalcValueFromVoltage(double volts) {
    double v = std::max(m_minVoltage, std::min(volts, m_maxVoltage));
    v = std::max(m_lowerLimit, std::min(v, m_upperLimit));
    if (m_a1 == 0.0 || m_step == 0.0)
        return 0;
    return TruncateToInt32(((v - m_a0) / m_a1) / m_step + 0.5);
}

double CDACUnipolar::CalcVoltageFromValue(std::int32_t value) {
    return ClampValue(value) * m_step * m_a1 + m_a0;
}

bool CDACUnipolar::WriteVoltage(double volts) {
    return ValueOut(CalcValueFromVoltage(volts));
}

bool CDACUnipolar::ValueOut(std::int32_t value) {
    platform::CriticalSectionLock lock(m_itemLock);
    value = ClampValue(value);
    if (!m_commandSet)
        return false;
    bool result = true;
    if (value != m_lastWritten) {
        result = m_commandSet->SetVoltage(value);
        // Remembered also after a failure, so that the same value is not sent again.
        m_lastWritten = value;
        if (!result)
            return false;
    }
    m_currentValue = value;
    m_voltage = CalcVoltageFromValue(value);
    return result;
}

double CDACUnipolar::ReadVoltage() {
    platform::CriticalSectionLock lock(m_itemLock);
    return m_voltage;
}

std::int32_t CDACUnipolar::ReadValue() {
    platform::CriticalSectionLock lock(m_itemLock);
    return m_currentValue;
}

} // namespace mavik
