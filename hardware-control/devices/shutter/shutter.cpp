// One shutter or slider.
#include <hardware-control/devices/shutter/shutter.h>

#include <hardware-control/core/hardware_event.h>
#include <hardware-control/core/hardware_types.h>
#include <hardware-control/core/string_table.h>

#include <platform/automation/variant.h>

namespace mavik {

namespace {
// Caches the motor position of one shutter or slider and translates it to and from the logical
// position that clients see. The constructor reads the row, Init binds the command set and fills
// the cache, SelectPosition moves the motor, and Update polls for changes. ReadPosition and
// fireEvent work from the cache alone, so a new position has to be stored before its event is
// fired.
constexpr const char* kControlPosition = "Control Position";
constexpr const char* kShutterSubaddress = "Control Position Subaddress";
constexpr const char* kShutterControlManual = "Control Manual";
constexpr const char* kOpen = "Open";
constexpr const char* kPositions = "Positions";

constexpr std::uint32_t kShutterUpdateErrorId = 232;
constexpr std::uint32_t kSelectPositionErrorId = 243;
// What an element is taken to be when it does not answer at start, and what a simulated one is.
constexpr std::int32_t kAssumedMotorPosition = 1;
constexpr std::int32_t kThirdPosition = 3;
} // namespace

CShutter::CShutter() : CShutterOle("CShutter") {
    m_hardwareType = hwtype::kShutter;
    ReadFieldsData();
}

// Leaves the list while the object is still a complete CShutter, so that polling no longer finds
// it.
CShutter::~CShutter() {
    LeaveUpdateList();
}

void CShutter::ReadFieldsData() {
    ReadCommonFields();
    ReadStringField(m_linkName, kControlPosition);
    m_address = ReadDecimalTextField(kShutterSubaddress);
    ReadBoolField(m_manual, kShutterControlManual);
    std::int32_t open = 0;
    ReadLongField(open, kOpen);
    m_open = static_cast<std::int16_t>(open);
    ReadLongField(m_positions, kPositions);
    ReadDoubleField(m_subBusDelay, column::kSubBusDelay);
}

// Positions 0 and 3 are the same on both sides; 1 and 2 swap unless "Open" is 1. With open 0,
// motor 1 becomes logical 2 and motor 2 becomes 1.
std::int32_t CShutter::LogicalOfMotor(std::int32_t motor, std::int32_t open) {
    if (motor == 0 || motor == kThirdPosition)
        return motor;
    const bool first = motor == 1;
    if (open == 1)
        return first ? 1 : 2;
    return first ? 2 : 1;
}

// The reverse of LogicalOfMotor. A position the element does not have gives the current motor
// position: asking for 3 on a two-position element at motor 2 gives 2.
std::int32_t CShutter::motorOfLogical(std::int32_t position, std::int32_t current) const {
    switch (position) {
    case 0:
        return 0;
    case 1:
        return m_open == 1 ? 1 : 2;
    case 2:
        return m_open == 1 ? 2 : 1;
    case kThirdPosition:
        return m_positions == kThirdPosition ? kThirdPosition : current;
    default:
        return current;
    }
}

void CShutter::fireEvent() {
    (void)FireItemEvent(eEventShutter, 1,
                        platform::Variant(LogicalOfMotor(m_motorPosition.load(), m_open)));
}

bool CShutter::Init() {
    const CanBinding binding =
        BindCanCommandSet<CCmdShutterCan>(m_command, m_address, SubBusDelayMilliseconds());
    switch (binding) {
    case CanBinding::NoLink:
    case CanBinding::NotCan:
        return false;
    case CanBinding::Inaccessible:
        // Taken as a motorised element at position 1; moves fail until it answers.
        m_kind = eMotorized;
        m_motorPosition = kAssumedMotorPosition;
        return false;
    case CanBinding::Connected:
        break;
    }
    if (IsDummy()) {
        m_kind = eMotorized;
        m_motorPosition = kAssumedMotorPosition;
    } else {
        // Both results are dropped; a read that fails leaves its 0 in the cache.
        std::int32_t kind = 0;
        (void)m_command->ReadKind(kind);
        m_kind = kind;
        std::int32_t motor = 0;
        (void)m_command->ReadMotor(motor);
        m_motorPosition = motor;
    }
    if (m_manual)
        (void)AddToUpdateList();
    // Fired without comparing, so that listeners learn the starting position.
    fireEvent();
    return true;
}

bool CShutter::ReadPosition(std::int32_t& position) {
    position = LogicalOfMotor(m_motorPosition.load(), m_open);
    return true;
}

bool CShutter::SelectPosition(std::int32_t position) {
    const bool dummy = IsDummy();
    if (m_kind.load() != eMotorized && !dummy) {
        ReportErrorId(kSelectPositionErrorId);
        return false;
    }
    const std::int32_t previous = m_motorPosition.load();
    const std::int32_t motor = motorOfLogical(position, previous);
    // A dummy skips the command, and its cache simply takes the new position.
    if (m_command && !dummy && !m_command->SetMotor(motor)) {
        ReportErrorId(kSelectPositionErrorId);
        return false;
    }
    m_motorPosition = motor;
    // A request for the present position succeeds without an event.
    if (motor != previous)
        fireEvent();
    return true;
}

void CShutter::Update() {
    if (!m_command || !IsInUpdateList() || IsDummy())
        return;
    std::int32_t motor = 0;
    if (!m_command->ReadMotor(motor))
        PostErrorId(kShutterUpdateErrorId);
    // Stores the reading and compares it with the old one in one step, so an unchanged position
    // fires nothing.
    if (m_motorPosition.exchange(motor) != motor)
        fireEvent();
}

} // namespace mavik
