// One lamp of the stand.
#include <hardware-control/devices/lamp/lamp.h>

#include <hardware-control/core/hardware_event.h>
#include <hardware-control/core/hardware_types.h>
#include <hardware-control/core/kyr_root.h>
#include <hardware-control/core/link_operations.h>
#include <hardware-control/core/string_table.h>

#include <platform/automation/variant.h>
#include <platform/sync/ui_timer.h>

#include <cmath>

namespace mavik {

namespace {
constexpr const char* kMinInput = "MinValue_Input";
constexpr const char* kMaxInput = "MaxValue_Input";
constexpr const char* kMinOutput = "MinValue_Output";
constexpr const char* kMaxOutput = "MaxValue_Output";
constexpr const char* kLampControlManual = "Control Manual";

constexpr std::int32_t kLampFullScale = 255;
// The bit is inverted: set means the lamp is off. m_statusByte starts at 1, so a new lamp counts
// as off and under manual control until a state is read or written.
constexpr std::int32_t kLampOffBit = 1;
constexpr std::int32_t kRemoteBit = 2;
// A voltage event needs a change of at least this much.
constexpr double kVoltageEventStep = 0.1;

enum EventValue : std::int32_t {
    eIntensity = 1,
    eVoltage = 2,
    eOnOff = 3,
    eRemote = 4,
    e3200K = 5,
};
} // namespace

// Init picks the command set by m_hardwareType, a base member, so it is set in the body once the
// base exists.
CLamp::CLamp(std::int32_t hardwareType, platform::MessageQueue* timerQueue,
             std::int64_t rereadDelayMs)
    : CLampOle("CLamp"), m_timerQueue(timerQueue), m_rereadDelayMs(rereadDelayMs) {
    m_hardwareType = hardwareType;
    ReadFieldsData();
}

// The timer's callback holds a bare pointer to this lamp, so the timer goes first and no tick can
// reach a lamp being torn down.
CLamp::~CLamp() {
    m_rereadTimer.reset();
    LeaveUpdateList();
}

void CLamp::ReadFieldsData() {
    ReadCommonFields();
    ReadStringField(m_linkName, column::kControl);
    ReadDoubleField(m_minInput, kMinInput);
    ReadDoubleField(m_maxInput, kMaxInput);
    ReadDoubleField(m_minOutput, kMinOutput);
    ReadDoubleField(m_maxOutput, kMaxOutput);
    ReadBoolField(m_manual, kLampControlManual);
    // Until a read or a set succeeds, the cached voltage is the low end of the output scale.
    m_voltage = m_minOutput;
}

// The timer is dropped before the command set because its tick uses m_command. Afterwards the
// reads and writes return false until Init binds again.
void CLamp::ReleaseCommandSet() {
    m_rereadTimer.reset();
    m_command = nullptr;
}

bool CLamp::Init() {
    // Set up front so that each early return below leaves the lamp inaccessible.
    SetStatus(ids::kStatusInaccessible);
    ILinkOperations* link = nullptr;
    if (ILinkCollection* links = GetInterfaces())
        link = links->FindInterface(m_linkName);
    if (!link) {
        ReportErrorId(ids::kNoInterface);
        return false;
    }
    // A link of another type leaves this null, and the check below then reports it just like a
    // missing link.
    m_command = nullptr;
    if (link->GetHardwareType() == hwtype::kCanBusMk1) {
        // Only this model gets the output scale, which its intensity curve needs as well as the
        // voltage.
        if (m_hardwareType == hwtype::kLampQuintelo)
            m_command = platform::makeCom<CCmdLampQuintelo>(m_dummy, m_minOutput, m_maxOutput);
        else
            m_command = platform::makeCom<CCmdLampHalogen>(m_dummy);
    }
    if (!m_command) {
        ReportErrorId(ids::kNoInterface);
        return false;
    }
    m_command->SetInterface(link, 0, 0, 0);
    // A lamp that fails here keeps its command object, unlike after the two failures above, so
    // later calls still try the link.
    if (!m_command->IsHwAccessible()) {
        ReportErrorId(ids::kHwAccessibleFailed);
        return false;
    }
    // The voltage read goes back out through the curve, so binding can change the lamp's level:
    // 2.4 V on the halogen curve is 0 %, which is sent as set-point 0. Both results are ignored,
    // and a failed read leaves the cached voltage in use.
    SetStatus(ids::kStatusConnected);
    (void)GetVoltage(m_voltage);
    (void)SetIntensityPerc(m_command->VoltageToPercent(m_voltage));
    if (m_manual)
        (void)AddToUpdateList();
    return true;
}

// ---- voltage and intensity ----

std::int32_t CLamp::setPointOf(double volts) const {
    // The set-point is cut, not rounded: 6 V on a 1 .. 11 V scale gives 5 x 255 / 10 = 127.5 and
    // so 127. An empty scale gives 0.
    const double span = m_maxOutput - m_minOutput;
    const double scaled = span != 0.0 ? (volts - m_minOutput) * kLampFullScale / span : 0.0;
    // Also catches NaN and the minus infinity of the halogen curve at 0 %.
    if (!(scaled > 0.0))
        return 0;
    // Both limits are applied before the cast, because converting a double outside the range of
    // the integer is undefined.
    if (scaled >= kLampFullScale)
        return kLampFullScale;
    return static_cast<std::int32_t>(scaled);
}

bool CLamp::GetVoltage(double& volts) {
    if (!m_command)
        return false;
    // A simulated lamp has nothing to read back and answers the voltage last set.
    if (IsDummy()) {
        volts = m_voltage;
        return true;
    }
    std::int32_t value = 0;
    if (!m_command->GetLampVolt(value)) {
        ReportError("GetVoltage");
        // The caller still gets the last known voltage along with the false result.
        volts = m_voltage;
        return false;
    }
    // Read-backs use the input scale, not the output scale of the set-points: 51 on 0 .. 12 V is
    // 12 x 51 / 255 = 2.4 V.
    m_voltage = m_minInput + (m_maxInput - m_minInput) * value / kLampFullScale;
    volts = m_voltage;
    return true;
}

bool CLamp::SetVoltage(double volts, bool updateIntensity) {
    if (!m_command)
        return false;
    const std::int32_t value = setPointOf(volts);
    // The voltage kept is the one the set-point stands for, not the one asked for: 6 V on 1 .. 11
    // V becomes 127 and then 5.98 V.
    const double voltage = m_minOutput + (m_maxOutput - m_minOutput) * value / kLampFullScale;
    // SetIntensityPerc passes false because it has already stored the percentage asked for, which
    // the curve would otherwise replace with that of the cut set-point.
    if (updateIntensity)
        m_intensity = m_command->VoltageToPercent(voltage);
    if (!IsDummy() && !m_command->SetLampVolt(value)) {
        ReportError("SetVoltage");
        return false;
    }
    m_voltage = voltage;
    sendLampEvents(StateEvent::None, false);
    return true;
}

// The rounded percentage is stored even without a command set and is not clamped, so 150 reads
// back as 150; the curve does the clamping. m_storedIntensity is the copy that later voltage sets
// and re-reads leave alone, for WriteOnOff to restore.
bool CLamp::SetIntensityPerc(double percent) {
    m_intensity = std::floor(percent + 0.5);
    m_storedIntensity = m_intensity;
    if (!m_command)
        return false;
    return SetVoltage(m_command->PercentToVoltage(percent), false);
}

// ---- states ----

bool CLamp::ReadOnOff(bool& on) {
    on = false;
    std::int32_t answer = 0;
    if (!m_command || !m_command->ReadLampStatus(answer, lamp_status::kLampOff)) {
        ReportError("ReadOnOff");
        return false;
    }
    // The controller is asked whether the lamp is off, so 0 means on. The answer is mirrored in
    // m_statusByte because WriteLampRemote sends that bit along.
    on = answer == 0;
    m_statusByte = answer != 0 ? (m_statusByte | kLampOffBit) : (m_statusByte & ~kLampOffBit);
    return true;
}

bool CLamp::WriteOnOff(bool on) {
    if (!m_command)
        return false;
    bool written = false;
    // On is written as 0 and off as 1, since the status written is "lamp off".
    if (on) {
        m_statusByte &= ~kLampOffBit;
        written = m_command->WriteLampStatus(0, lamp_status::kLampOff);
        // The fixed-stage lamp comes back dark: give it the intensity it had.
        if (written && IsQuinteloWithoutFs())
            written =
                m_command->SetLampVolt(setPointOf(m_command->PercentToVoltage(m_storedIntensity)));
    } else {
        m_statusByte |= kLampOffBit;
        written = m_command->WriteLampStatus(1, lamp_status::kLampOff);
    }
    sendLampEvents(StateEvent::OnOff, on);
    if (!written)
        ReportError("WriteOnOff");
    return written;
}

bool CLamp::ReadLampRemote(bool& remote) {
    remote = false;
    // The fixed-stage controller leaves the value alone: it is always under remote control.
    std::int32_t answer = 1;
    if (!m_command || !m_command->ReadLampStatus(answer, lamp_status::kRemote)) {
        ReportError("ReadLampStatus");
        return false;
    }
    remote = answer != 0;
    m_statusByte = remote ? (m_statusByte | kRemoteBit) : (m_statusByte & ~kRemoteBit);
    return true;
}

bool CLamp::WriteLampRemote(bool remote) {
    if (!m_command)
        return false;
    // Nothing is sent and no event fires; the call simply succeeds, even for a switch to manual.
    if (IsQuinteloWithoutFs())
        return true;
    // Sent as the whole status word, so its 3200 K bit goes out as 0.
    m_statusByte = (m_statusByte & kLampOffBit) | (remote ? kRemoteBit : 0);
    // For a lamp that is off, switching to remote sends 1 | 2 = 3; for one that is on, switching
    // to manual sends 0.
    sendLampEvents(StateEvent::Remote, remote);
    const bool written = m_command->WriteLampStatus(m_statusByte, lamp_status::kStatusWord);
    if (!written)
        ReportError("WriteLampRemote");
    return written;
}

bool CLamp::ReadLamp3200K(bool& on) {
    on = false;
    std::int32_t answer = 0;
    if (!m_command || !m_command->ReadLampStatus(answer, lamp_status::k3200K)) {
        ReportError("ReadLampStatus");
        return false;
    }
    // Not mirrored in m_statusByte, which holds just the off and remote bits.
    on = answer != 0;
    return true;
}

bool CLamp::WriteLamp3200K(bool on) {
    if (!m_command)
        return false;
    const bool written = m_command->WriteLampStatus(on ? 1 : 0, lamp_status::k3200K);
    sendLampEvents(StateEvent::ColourTemperature, on);
    if (!written)
        ReportError("WriteLampStatus");
    return written;
}

// ---- events and the re-read timer ----

void CLamp::sendLampEvents(StateEvent type, bool state) {
    // The last-fired values stay as they are here, so a change made without a root can still fire
    // later.
    if (!CurrentRoot())
        return;
    const std::int32_t value = state ? 1 : 0;
    std::int32_t* lastFired = nullptr;
    std::int32_t eventValue = 0;
    switch (type) {
    case StateEvent::None:
        break;
    case StateEvent::OnOff:
        lastFired = &m_firedOnOff;
        eventValue = eOnOff;
        break;
    case StateEvent::Remote:
        lastFired = &m_firedRemote;
        eventValue = eRemote;
        break;
    case StateEvent::ColourTemperature:
        lastFired = &m_fired3200K;
        eventValue = e3200K;
        break;
    }
    // Repeating a state neither fires nor touches the timer. The state event goes out before the
    // intensity and voltage events below.
    if (lastFired && *lastFired != value) {
        (void)FireItemEvent(eEventLamp, eventValue,
                            platform::Variant(static_cast<std::int16_t>(value)));
        *lastFired = value;
        restartRereadTimer();
    }
    if (m_intensity != m_firedIntensity) {
        (void)FireItemEvent(eEventLamp, eIntensity, platform::Variant(m_intensity));
        m_firedIntensity = m_intensity;
    }
    // Measured from the last voltage fired, not the last one set, so small steps add up until they
    // reach the limit.
    if (std::fabs(m_voltage - m_firedVoltage) >= kVoltageEventStep) {
        (void)FireItemEvent(eEventLamp, eVoltage, platform::Variant(m_voltage));
        m_firedVoltage = m_voltage;
    }
}

// The timer is made at the first state event and then reused. Without a queue from the collection
// it uses the timer's own default.
void CLamp::restartRereadTimer() {
    if (!m_rereadTimer) {
        auto onTick = [this] { RereadVoltage(); };
        m_rereadTimer = m_timerQueue ? std::make_unique<platform::UiTimer>(m_rereadDelayMs, onTick,
                                                                           *m_timerQueue)
                                     : std::make_unique<platform::UiTimer>(m_rereadDelayMs, onTick);
    }
    m_rereadTimer->start();
}

bool CLamp::IsRereadPending() const {
    return m_rereadTimer && m_rereadTimer->isActive();
}

void CLamp::RereadVoltage() {
    // Stopping here makes the timer one-shot; it stays idle until the next state event.
    if (m_rereadTimer)
        m_rereadTimer->stop();
    if (!IsQuinteloWithoutFs() && m_command) {
        (void)GetVoltage(m_voltage);
        // The intensity now follows the voltage found, while m_storedIntensity keeps the last one
        // asked for.
        m_intensity = m_command->VoltageToPercent(m_voltage);
    }
    sendLampEvents(StateEvent::None, false);
}

} // namespace mavik
