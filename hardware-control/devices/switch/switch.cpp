// One relay switch.
#include <hardware-control/devices/switch/switch.h>

#include <platform/base/strings.h>

namespace mavik {

namespace {
constexpr const char* kSwitchControlPosition = "Control Position";
constexpr const char* kSwitchSubaddress = "Control Position Subaddress";
constexpr const char* kSwitchControlManual = "Control Manual";
constexpr const char* kSwitchOpen = "Open";
constexpr const char* kSwitchInitialPosition = "Initial Position";

constexpr std::uint32_t kSwitchSelectPositionErrorId = 243;
} // namespace

CSwitch::CSwitch(std::int32_t hardwareType) : CSwitchOle("CSwitch") {
    m_hardwareType = hardwareType;
    ReadFieldsData();
}

CSwitch::~CSwitch() {
    LeaveUpdateList();
}

std::int16_t CSwitch::StateOfInitialPosition(const std::string& text) {
    if (platform::equalsNoCase(text, "on"))
        return 1;
    if (platform::equalsNoCase(text, "off"))
        return 0;
    return -1;
}

void CSwitch::ReadFieldsData() {
    ReadCommonFields();
    ReadStringField(m_linkName, kSwitchControlPosition);
    m_address = ReadDecimalTextField(kSwitchSubaddress);
    ReadBoolField(m_manual, kSwitchControlManual);
    std::int32_t open = 0;
    ReadLongField(open, kSwitchOpen);
    m_open = static_cast<std::int16_t>(open);
    std::string initial;
    ReadStringField(initial, kSwitchInitialPosition);
    m_initialState = StateOfInitialPosition(initial);
}

std::int16_t CSwitch::RelayOfState(std::int16_t state, std::int32_t open) {
    const bool on = state == 1;
    return static_cast<std::int16_t>(on == (open == 0) ? 1 : 0);
}

std::int16_t CSwitch::StateOfRelay(std::int16_t relay, std::int32_t open) {
    if (relay != 0 && relay != 1)
        return -1;
    return RelayOfState(relay, open); // the mapping is its own inverse
}

bool CSwitch::readRelay() {
    // Without an answer the relay keeps the value of the state as it was.
    const std::int16_t state = m_state.load();
    std::int16_t relay = state == 0 || state == 1 ? RelayOfState(state, m_open) : -1;
    const bool read = m_command->ReadRelais(relay);
    m_state = StateOfRelay(relay, m_open);
    return read;
}

bool CSwitch::Init() {
    m_state = m_initialState;
    if (BindCanCommandSet<CCmdSwitchCan>(m_command, m_address, 0) != CanBinding::Connected)
        return false;
    if (IsDummy()) {
        m_state = 0;
    } else if (m_initialState == 0 || m_initialState == 1) {
        (void)m_command->SetRelais(RelayOfState(m_initialState, m_open));
    } else {
        (void)readRelay();
    }
    // Polled so that a switch thrown by hand is seen; the family fires no events.
    if (m_manual)
        (void)AddToUpdateList();
    return true;
}

void CSwitch::Update() {
    if (m_command && IsInUpdateList() && !IsDummy())
        (void)readRelay();
}

bool CSwitch::ReadPosition(std::int16_t& state) {
    bool result = true;
    if (m_command && !IsDummy())
        result = readRelay();
    state = m_state.load();
    return result;
}

bool CSwitch::SelectPosition(std::int16_t position) {
    const std::int16_t state = position != 0 ? 1 : 0;
    if (!m_command || !m_command->SetRelais(RelayOfState(state, m_open))) {
        ReportErrorId(kSwitchSelectPositionErrorId);
        return false;
    }
    m_state = state;
    return true;
}

} // namespace mavik
