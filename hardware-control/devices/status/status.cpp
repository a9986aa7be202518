// One status item.
#include <hardware-control/devices/status/status.h>

#include <hardware-control/core/hardware_types.h>
#include <hardware-control/core/kyr_root.h>
#include <hardware-control/core/link_operations.h>
#include <hardware-control/core/string_table.h>

#include <platform/automation/variant.h>

namespace mavik {

namespace {

constexpr const char* kSignalsTable = "Available Status Signals";
constexpr const char* kStatusControlManual = "Control Manual";
constexpr const char* kStatusControlSubaddress = "Control Subaddress";
constexpr const char* kActiveHigh = "FALSE";
constexpr const char* kErrorStatus = "Error";

// "0000 0100" -> 4: the binary digits up to the first other character, blanks removed; the low
// eight bits count.
std::uint8_t maskOfBitValue(std::string_view text) {
    std::uint32_t value = 0;
    for (char c : text) {
        if (c == ' ')
            continue;
        if (c != '0' && c != '1')
            break;
        value = (value << 1) | static_cast<std::uint32_t>(c - '0');
    }
    return static_cast<std::uint8_t>(value & 0xFF);
}

// A flag column is set when it holds a yes/no true or any non-zero number.
bool ReadFlagColumn(CKyrObject& object, std::string_view column) {
    platform::Variant value;
    object.ReadField(value, column);
    switch (value.type()) {
    case platform::VarType::Bool:
    case platform::VarType::I1:
    case platform::VarType::UI1:
    case platform::VarType::I2:
    case platform::VarType::UI2:
    case platform::VarType::I4:
    case platform::VarType::UI4:
        return value.integerValue() != 0;
    case platform::VarType::R4:
    case platform::VarType::R8:
        return value.realValue() != 0.0;
    default:
        return false;
    }
}

} // namespace

CStatus::CStatus() : CStatusOle("CStatus") {
    m_hardwareType = hwtype::kStatus;
    ReadFieldsData();
}

CStatus::~CStatus() {
    LeaveUpdateList();
}

void CStatus::ReadFieldsData() {
    ReadCommonFields();
    ReadStringField(m_linkName, column::kControl);
    m_controlManual = ReadFlagColumn(*this, kStatusControlManual);
    std::string subAddress;
    ReadStringField(subAddress, kStatusControlSubaddress);
    m_address = CCmdObject::AnswerToLong(subAddress);
}

void CStatus::loadSignals() {
    m_signals.clear();
    const std::string ownTable = m_tableName;
    SetTableName(kSignalsTable);
    const std::int32_t rows = OpenTable();
    for (std::int32_t row = 0; row < rows; ++row) {
        std::string owner;
        ReadStringField(owner, column::kIdAvailable);
        if (owner == m_name) {
            Signal signal;
            std::string bits;
            std::string validity;
            ReadStringField(bits, "BitValue");
            ReadStringField(signal.name, "Characteristic");
            ReadStringField(validity, "Validaty");
            signal.mask = maskOfBitValue(bits);
            signal.activeLow = validity != kActiveHigh;
            m_signals.push_back(std::move(signal));
        }
        if (!MoveNextRecord())
            break;
    }
    CloseRecordset();
    SetTableName(ownTable);
}

bool CStatus::Init() {
    SetStatus(ids::kStatusInaccessible);
    loadSignals();
    ILinkCollection* links = GetInterfaces();
    ILinkOperations* link = links ? links->FindInterface(m_linkName) : nullptr;
    if (!link || link->GetHardwareType() != hwtype::kCanBusMk1) {
        ReportErrorId(ids::kNoInterface);
        return false;
    }
    m_command = platform::makeCom<CCmdStatusCan>(m_dummy);
    m_command->SetInterface(link, m_address, 0, 0);
    if (!m_command->IsHwAccessible()) {
        ReportError(GetStatusText());
        return false;
    }
    SetStatus(ids::kStatusConnected);
    if (m_controlManual)
        (void)AddToUpdateList();
    return true;
}

void CStatus::Update() {
    std::uint8_t byte = 0;
    if (m_command)
        (void)readByte(byte, "ReadStatusSignals");
}

bool CStatus::StatusCount(std::int32_t& count) {
    count = static_cast<std::int32_t>(m_signals.size());
    return true;
}

bool CStatus::AvailableStatus(std::string& name, std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(m_signals.size()))
        return false;
    name = m_signals[static_cast<std::size_t>(index)].name;
    return true;
}

bool CStatus::readByte(std::uint8_t& byte, std::string_view what) {
    if (m_command->ReadStatusSignals(m_address, &byte))
        return true;
    ReportError(what);
    if (m_command->IsAccessible())
        SetStatusText(kErrorStatus);
    return false;
}

bool CStatus::ReadSignals(std::int32_t& value, std::string_view name) {
    value = 0;
    if (!m_command)
        return true;
    const Signal* signal = nullptr;
    for (const Signal& candidate : m_signals) {
        if (candidate.name == name) {
            signal = &candidate;
            break;
        }
    }
    if (!signal) {
        ReportError("Nb of Statussignals");
        SetStatusText(kErrorStatus);
        return false;
    }
    std::uint8_t byte = 0;
    if (!readByte(byte, "ReadSignals"))
        return false;
    const bool bitSet = (byte & signal->mask) != 0;
    value = bitSet != signal->activeLow ? 1 : 0;
    return true;
}

bool CStatus::ReadWholeSignal(std::uint8_t& byte) {
    if (!m_command)
        return true;
    return readByte(byte, "ReadStatusSignals");
}

} // namespace mavik
