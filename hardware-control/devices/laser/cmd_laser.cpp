// The command sets of the lasers without a serial protocol, and the base of all of them.
#include <hardware-control/devices/laser/cmd_laser.h>

#include <hardware-control/devices/dac/dacs_coll.h>
#include <hardware-control/devices/dio/dios_coll.h>
#include <hardware-control/devices/status/status_coll.h>
#include <hardware-control/devices/switch/switch_coll.h>

#include <hardware-control/core/links/interfaces.h>
#include <hardware-control/core/string_table.h>

namespace mavik {

namespace {
constexpr const char* kBase = "CCmdLaser";
// The standby voltage of a gas laser's power DAC, and the voltage below which a laser that is
// on counts as standing by.
constexpr double kStandbyVolts = 0.1;
constexpr double kStandbyThresholdVolts = 0.3;
constexpr std::int32_t kFiberOn = 3;
constexpr std::int32_t kFiberStandby = 1;
} // namespace

CCmdLaser::CCmdLaser(const char* className, bool dummy) : CCmdObject(className) {
    m_dummy = dummy;
}

bool CCmdLaser::LaserOn() {
    BaseClassCalled(kBase, "LaserOn");
    return false;
}
bool CCmdLaser::LaserOff() {
    BaseClassCalled(kBase, "LaserOff");
    return false;
}
bool CCmdLaser::LaserStandby() {
    BaseClassCalled(kBase, "LaserStandby");
    return false;
}
bool CCmdLaser::LaserContinue() {
    BaseClassCalled(kBase, "LaserContinue");
    return false;
}
bool CCmdLaser::LaserReadPower(std::int32_t&) {
    BaseClassCalled(kBase, "LaserReadPower");
    return true;
}
bool CCmdLaser::LaserSetPower(std::int32_t) {
    BaseClassCalled(kBase, "LaserSetPower");
    return false;
}
bool CCmdLaser::LaserGetState(std::int32_t&) {
    BaseClassCalled(kBase, "LaserGetState");
    return false;
}
bool CCmdLaser::ReadTubeCurrent(double&) {
    BaseClassCalled(kBase, "ReadTubeCurrent");
    return false;
}
bool CCmdLaser::ReadPowermW(double&) {
    BaseClassCalled(kBase, "ReadPowermW");
    return false;
}
bool CCmdLaser::SetPowermW(double) {
    BaseClassCalled(kBase, "SetPowermW");
    return false;
}
bool CCmdLaser::ReadBandwidth(double&) {
    BaseClassCalled(kBase, "ReadBandwidth");
    return false;
}
bool CCmdLaser::ReadWavelength(std::int32_t&) {
    BaseClassCalled(kBase, "ReadWavelength");
    return false;
}
bool CCmdLaser::SetWavelength(std::int32_t) {
    BaseClassCalled(kBase, "SetWavelength");
    return false;
}
bool CCmdLaser::ReadHours(double&) {
    BaseClassCalled(kBase, "ReadHours");
    return false;
}
bool CCmdLaser::ReadErrorCodes(std::int32_t&) {
    BaseClassCalled(kBase, "ReadErrorCodes");
    return false;
}
bool CCmdLaser::ReadPumpPowerW(double&) {
    BaseClassCalled(kBase, "ReadPumpPowerW");
    return false;
}
bool CCmdLaser::SetPumpPowerW(double, bool) {
    BaseClassCalled(kBase, "SetPumpPowerW");
    return false;
}
bool CCmdLaser::IsPumpPowerSettling() {
    return false;
}
double CCmdLaser::ReadStoredPumpPowerW() {
    BaseClassCalled(kBase, "ReadStoredPumpPowerW");
    return 0.0;
}
bool CCmdLaser::SwitchVitesseLigthLoop(std::int32_t) {
    BaseClassCalled(kBase, "SwitchVitesseLigthLoop");
    return false;
}
bool CCmdLaser::TestLaserState(std::string&) {
    BaseClassCalled(kBase, "TestLaserState");
    return false;
}
bool CCmdLaser::StepperHome() {
    BaseClassCalled(kBase, "StepperHome");
    return false;
}

CInterfaces* CCmdLaser::SerialLink() {
    auto* link = dynamic_cast<CInterfaces*>(m_link);
    if (!link)
        ReportErrorId(ids::kNoInterface);
    return link;
}

bool CCmdLaser::Exchange(std::string_view text, std::string& answer, char terminator,
                         std::int32_t timeoutMs) {
    answer.clear();
    // Readings and switching reach the set from several threads without the item lock.
    platform::CriticalSectionLock lock(m_commandLock);
    CInterfaces* link = SerialLink();
    if (!link)
        return false;
    if (!link->SendString(text)) {
        link->ReleaseLine();
        return false;
    }
    answer = link->ReadAnswer(terminator, timeoutMs);
    return answer != "Error";
}

// ---- gas lasers ----

bool CCmdLaserCAN::IsHwAccessible() {
    m_flag = false;
    if (IsDummy())
        return true;
    if (m_devices.powerRelay)
        m_flag = m_devices.powerRelay->GetStatusText() == LoadResourceString(ids::kStatusConnected);
    CStatusColl* signal = m_devices.statusSignal.get();
    if (!signal)
        return m_flag;
    std::int32_t count = 0;
    (void)signal->StatusCount(count);
    for (std::int32_t line = 0; line < count; ++line) {
        std::string name;
        m_flag = signal->AvailableStatus(name, line);
        if (name != m_devices.laserName)
            continue;
        std::int32_t value = 0;
        m_flag = signal->ReadSignals(value, name);
        if (m_flag && value == 0) {
            m_flag = false;
            ReportError("No correct Laser available; should be " + m_devices.laserName);
        }
        return m_flag;
    }
    return false;
}

bool CCmdLaserCAN::LaserOn() {
    if (!m_flag)
        return false;
    bool result = true;
    if (m_devices.powerRelay)
        result = m_devices.powerRelay->SelectPosition(1);
    if (result)
        result = LaserStandby();
    if (m_devices.beamlockRelay)
        result = m_devices.beamlockRelay->SelectPosition(m_devices.beamlock ? 0 : 1) && result;
    return result;
}

bool CCmdLaserCAN::LaserOff() {
    if (!m_flag)
        return false;
    if (!m_devices.beamlockRelay)
        return true;
    return m_devices.beamlockRelay->SelectPosition(m_devices.beamlock ? 1 : 0);
}

bool CCmdLaserCAN::LaserStandby() {
    if (!m_flag)
        return false;
    return !m_devices.powerDac || m_devices.powerDac->WriteVoltage(kStandbyVolts);
}

bool CCmdLaserCAN::LaserContinue() {
    if (!m_flag)
        return false;
    return !m_devices.powerDac || m_devices.powerDac->ValueOut(m_lastPower);
}

bool CCmdLaserCAN::LaserReadPower(std::int32_t& value) {
    if (!m_flag)
        return false;
    if (m_devices.powerDac) {
        m_lastPower = m_devices.powerDac->ReadValue();
        value = m_lastPower;
    }
    return true;
}

bool CCmdLaserCAN::LaserSetPower(std::int32_t value) {
    if (!m_flag)
        return false;
    if (!m_devices.powerDac)
        return true;
    const std::int32_t state = m_state.load();
    if (state == eLaserStateOff)
        return false;
    if (state == eLaserStateStandby) {
        // Sent by the next LaserContinue.
        m_lastPower = value;
        return true;
    }
    if (!m_devices.powerDac->ValueOut(value))
        return false;
    m_lastPower = value;
    return true;
}

bool CCmdLaserCAN::LaserGetState(std::int32_t& state) {
    state = eLaserStateOff;
    if (!m_flag)
        return false;
    bool result = false;
    std::int16_t position = 0;
    if (m_devices.beamlockRelay) {
        result = m_devices.beamlockRelay->ReadPosition(position);
        const bool beamFree = m_devices.beamlock ? position != 1 : position == 1;
        std::int16_t power = 1;
        if (m_devices.powerRelay)
            (void)m_devices.powerRelay->ReadPosition(power);
        if (beamFree && power == 1)
            state = eLaserStateOn;
    } else if (m_devices.powerRelay) {
        result = m_devices.powerRelay->ReadPosition(position);
        if (position == 1)
            state = eLaserStateOn;
    }
    if (state == eLaserStateOn && m_devices.powerDac &&
        m_devices.powerDac->ReadVoltage() < kStandbyThresholdVolts) {
        state = eLaserStateStandby;
        result = true;
    }
    m_state = state;
    return result;
}

// ---- fiber laser ----

bool CCmdLaserFiber::IsHwAccessible() {
    m_flag = false;
    if (IsDummy())
        return true;
    if (!m_devices.controlPort)
        return false;
    m_flag = m_devices.controlPort->GetStatusText() == LoadResourceString(ids::kStatusConnected);
    std::int32_t value = 0;
    if (m_devices.controlPort->ReadValue(value))
        m_bits = value;
    return m_flag;
}

bool CCmdLaserFiber::writeBits(std::int32_t set, std::int32_t clear) {
    if (IsDummy()) {
        m_bits = (m_bits | set) & ~clear;
        return true;
    }
    if (!m_flag || !m_devices.controlPort)
        return false;
    std::int32_t value = m_bits;
    if (m_devices.controlPort->ReadValue(value))
        m_bits = value;
    m_bits = (m_bits | set) & ~clear;
    return m_devices.controlPort->WriteValue(m_bits);
}

bool CCmdLaserFiber::LaserOn() {
    return writeBits(kFiberOn, 0);
}

bool CCmdLaserFiber::LaserOff() {
    return writeBits(0, kFiberOn);
}

bool CCmdLaserFiber::LaserStandby() {
    return writeBits(kFiberStandby, kFiberOn & ~kFiberStandby);
}

bool CCmdLaserFiber::LaserGetState(std::int32_t& state) {
    if (!m_flag && !IsDummy())
        return false;
    switch (m_bits & kFiberOn) {
    case 0:
        state = eLaserStateOff;
        break;
    case kFiberStandby:
        state = eLaserStateStandby;
        break;
    default:
        state = eLaserStateOn;
        break;
    }
    return true;
}

// ---- tunable titanium/sapphire laser ----

bool CCmdLaserMultiFreq::IsHwAccessible() {
    m_flag = !IsDummy();
    if (m_ownState == eLaserStateNone)
        m_ownState = eLaserStateOff;
    return true;
}

bool CCmdLaserMultiFreq::LaserOn() {
    m_ownState = eLaserStateOn;
    return m_flag;
}

bool CCmdLaserMultiFreq::LaserOff() {
    m_ownState = eLaserStateOff;
    return m_flag;
}

bool CCmdLaserMultiFreq::LaserReadPower(std::int32_t& value) {
    value = m_lastPower;
    return true;
}

bool CCmdLaserMultiFreq::LaserGetState(std::int32_t& state) {
    if (!m_flag)
        return false;
    state = m_ownState;
    return true;
}

} // namespace mavik
