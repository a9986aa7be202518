// A digital port of "Mavik DIOs".
#include <hardware-control/devices/dio/dio.h>

#include <hardware-control/devices/address_text.h>
#include <hardware-control/devices/dio/cmd_dio.h>

#include <hardware-control/core/hardware_types.h>
#include <hardware-control/core/kyr_root.h>
#include <hardware-control/core/link_operations.h>
#include <hardware-control/core/string_table.h>

#include <algorithm>
#include <optional>
#include <string>

namespace mavik {

namespace {
// Carries a port from its table row to the hardware and keeps a cached value beside it. The
// constructor loads the row; Init then finds the link, picks the command set that fits the link's
// type and writes the configured output. Later reads and writes pass the mode check first, then go
// through that command set under the item lock. Until Init has chosen a command set, hardware
// access fails, while the cached value can still be read.
constexpr const char* kDioGroupAddress = "Control Groupaddress";
constexpr const char* kDioSubAddress = "Control Subaddress";
constexpr const char* kDioResolution = "Resolution";
constexpr const char* kMinimum = "Minimum";
constexpr const char* kMaximum = "Maximum";
constexpr const char* kOutput = "Output";
constexpr const char* kReadWriteColumn = "Read Write";

// The match is exact and case-sensitive. Any other text, an empty one included, gives kNone:
// writes are then refused and reads return the cached value.
std::int32_t modeOfText(const std::string& text) {
    if (text == "R")
        return CDIO::kRead;
    if (text == "W")
        return CDIO::kWrite;
    if (text == "RW")
        return CDIO::kReadWrite;
    return CDIO::kNone;
}
} // namespace

// During construction this virtual call resolves to CDIO's own version, so the row is loaded
// before Init can run.
CDIO::CDIO() : CDIOOle("CDIO") {
    m_hardwareType = hwtype::kDIO;
    ReadFieldsData();
}

// Defined here, where CCmdDIO is a complete type; the header only forward-declares it, yet the
// member pointer has to release it.
CDIO::~CDIO() = default;

void CDIO::ReadFieldsData() {
    ReadCommonFields();
    ReadStringField(m_linkName, column::kControl);
    std::string text;
    ReadStringField(text, kDioGroupAddress);
    m_groupAddress = GroupAddressFromText(text);
    // Cleared between fields so that a read which leaves the text untouched cannot pass the group
    // address on as the subaddress.
    text.clear();
    ReadStringField(text, kDioSubAddress);
    m_deviceAddress = SubAddressFromText(text);
    ReadLongField(m_bits, kDioResolution);
    ReadLongField(m_minimum, kMinimum);
    ReadLongField(m_maximum, kMaximum);
    ReadLongField(m_portValue, kOutput);
    text.clear();
    ReadStringField(text, kReadWriteColumn);
    m_mode = modeOfText(text);
    // Forgets the previous write, so that the one at the end of Init is not skipped as a repeat.
    // An Output of 0 differs from -1 and is sent.
    m_lastWritten = -1;
}

void CDIO::ReleaseCommandSet() {
    m_commandSet = nullptr;
}

bool CDIO::Init() {
    // Set first, so that each early return below leaves the port marked inaccessible.
    SetStatus(ids::kStatusInaccessible);
    ILinkOperations* link = FindLinkOrReport(m_linkName);
    if (!link)
        return false;
    switch (link->GetHardwareType()) {
    case hwtype::kCanBusMk1:
        m_commandSet = platform::makeCom<CCmdDIOCan>();
        break;
    case hwtype::kC40:
        m_commandSet = platform::makeCom<CCmdDIODsp>();
        break;
    default:
        m_commandSet = nullptr;
        ReportErrorId(ids::kNoInterface);
        return false;
    }
    // Dummy mode must be known before IsHwAccessible is asked, since it alone makes a port
    // accessible without a connected link. The name decides whether the signal-processor set uses
    // a special port.
    m_commandSet->SetDummy(m_dummy);
    m_commandSet->SetPort(m_name, m_bits);
    m_commandSet->SetInterface(link, m_deviceAddress, m_groupAddress, 0);

    bool result = true;
    if (m_commandSet->IsHwAccessible()) {
        SetStatus(ids::kStatusConnected);
    } else {
        ReportErrorId(ids::kHwAccessibleFailed);
        result = false;
    }
    (void)WriteValue(m_portValue); // refused quietly without the write mode
    return result;
}

bool CDIO::WriteValue(std::int32_t value) {
    // Held across comparison, transfer and cache update, so that two callers cannot interleave
    // between them.
    platform::CriticalSectionLock lock(m_itemLock);
    if (!CanWrite())
        return false;
    // With a range of 0 to 255, a request for 300 becomes 255. Should the row's minimum exceed its
    // maximum, the minimum wins.
    value = std::max(m_minimum, std::min(value, m_maximum));
    bool result = true;
    // The comparison uses the clamped value: 300 followed by 255 causes one transfer in that
    // range.
    if (value != m_lastWritten) {
        result = m_commandSet ? m_commandSet->WriteValue(value) : false;
        m_lastWritten = value;
    }
    m_portValue = value;
    return result;
}

bool CDIO::WriteBits(std::int32_t bits, std::int32_t mask) {
    platform::CriticalSectionLock lock(m_itemLock);
    if (!m_commandSet || !CanWrite())
        return false;
    const bool result = m_commandSet->WriteBits(bits, mask);
    // Mirrors the masked write in the cache: 0x00F1 with bits 0x0004 and mask 0x0006 becomes
    // 0x00F5.
    m_portValue = ((m_portValue & ~mask) | (bits & mask)) & 0xFFFF;
    return result;
}

bool CDIO::ReadValue(std::int32_t& value) {
    platform::CriticalSectionLock lock(m_itemLock);
    // Filled before any check, so the caller gets the cached value even when the port is
    // write-only, the read fails or no new value arrives.
    value = m_portValue;
    if (!CanRead())
        return true;
    if (!m_commandSet)
        return false;
    std::optional<std::int32_t> read;
    if (!m_commandSet->ReadValue(read))
        return false;
    if (read) {
        m_portValue = *read;
        value = *read;
    }
    return true;
}

std::int32_t CDIO::GetDioValue() {
    platform::CriticalSectionLock lock(m_itemLock);
    return m_portValue;
}

} // namespace mavik
