// One laser.
#include <hardware-control/devices/laser/laser.h>

#include <hardware-control/devices/laser/cmd_laser_serial.h>
#include <hardware-control/devices/laser/laser_timers.h>

#include <hardware-control/devices/dac/dacs_coll.h>
#include <hardware-control/devices/device_lookup.h>
#include <hardware-control/devices/dio/dios_coll.h>
#include <hardware-control/devices/status/status_coll.h>
#include <hardware-control/devices/switch/switch_coll.h>

#include <hardware-control/core/hardware_event.h>
#include <hardware-control/core/kyr_root.h>
#include <hardware-control/core/link_operations.h>
#include <hardware-control/core/string_table.h>

#include <platform/automation/variant.h>
#include <platform/base/cformat.h>

#include <cmath>
#include <mutex>

namespace mavik {

namespace {
// Database names. The fields up to kLaserControlManual belong to the laser's own row and are read
// in ReadFieldsData; kLineTable names a second table, whose rows supply kWavelength and kColor.
constexpr const char* kControl = "Control";
constexpr const char* kControlPower = "Control Power";
constexpr const char* kControlBeamlock = "Control Beamlock";
constexpr const char* kControlLed = "Control LED";
constexpr const char* kControlStatus = "Control Status";
constexpr const char* kOffOnExit = "Laser Off On Exit";
constexpr const char* kPowerOffDelay = "Power off delay";
constexpr const char* kPowerOnDelay = "Power on delay";
constexpr const char* kVersion = "Version";
constexpr const char* kMaximumPower = "Maximum Power";
constexpr const char* kMinimumPower = "Minimum Power";
constexpr const char* kRegulationValue = "Regulation Value";
constexpr const char* kControlReadCurrent = "Control ReadCurrent";
constexpr const char* kLaserMaximumVoltage = "Maximum Voltage";
constexpr const char* kBeamlock = "Beamlock";
constexpr const char* kLaserControlManual = "Control Manual";
constexpr const char* kLineTable = "Available Laser Wavelength";
constexpr const char* kWavelength = "Wavelength";
constexpr const char* kColor = "Color";

// One tick per second, so the power-on and power-off delays, which are counted in ticks, are
// delays in seconds. Changing the period rescales both.
constexpr std::int64_t kTimerPeriodMs = 1000;
constexpr std::int64_t kHoursPollMs = 1000;

// A name of fewer than two characters counts as no device, so a one-character entry in the row
// switches off the fields and features that depend on that device.
bool namesDevice(const std::string& name) {
    return name.size() >= 2;
}

// Looks the name up in the table of one boot slot. A device of a different class comes out of the
// dynamic_cast as null, so callers test the result before use.
template <class T>
platform::ComPtr<T> findDevice(BootSlot slot, const std::string& name) {
    return platform::ComPtr<T>(dynamic_cast<T*>(FindDevice(TableOf(slot), name)));
}
} // namespace

// What a timer tick reaches: the laser while it lives. The laser clears it when it goes, so a
// tick that was already queued finds nothing and stops its timer.
struct CLaser::TickTarget {
    // Held for the whole length of a tick. A tick takes this mutex first and the item lock second,
    // inside onTick, so code that already holds the item lock must not wait for this mutex.
    std::mutex mutex;
    CLaser* laser = nullptr;
};

// Only reads the database row. Devices and the command set are bound in Init, and until then
// m_command is null, which the other methods check for.
CLaser::CLaser(std::int32_t hardwareType)
    : CLaserOle("CLaser"), m_timers(&LaserTimers()), m_tickTarget(std::make_shared<TickTarget>()) {
    m_hardwareType = hardwareType;
    m_tickTarget->laser = this;
    ReadFieldsData();
}

CLaser::~CLaser() {
    {
        // Waits for a tick that is running right now; once the pointer is cleared, later ticks can
        // no longer reach the laser. This has to come before the rest of the teardown.
        std::lock_guard lock(m_tickTarget->mutex);
        m_tickTarget->laser = nullptr;
    }
    m_timers->Stop(m_warmUpTimer.exchange(0));
    m_timers->Stop(m_coolingTimer.exchange(0));
    LeaveUpdateList();
}

// Drops the laser's reference under the item lock. ReadPower, ReadTubeCurrent and Update work on
// their own copy of the pointer, so a read in progress keeps the set alive until it ends. When the
// last reference to a Vitesse set goes, its destructor sends the shut-down sequence.
void CLaser::ReleaseCommandSet() {
    platform::CriticalSectionLock lock(m_itemLock);
    m_command = nullptr;
}

void CLaser::ReadFieldsData() {
    ReadCommonFields();
    // Keeps the summary as it stands in the row. readLines starts from this copy each time, so
    // repeated Init calls do not append the colours again and again.
    m_rowSummary = m_summary;
    ReadStringField(m_linkName, kControl);
    ReadStringField(m_powerDacName, kControlPower);
    ReadStringField(m_beamlockName, kControlBeamlock);
    ReadStringField(m_ledName, kControlLed);
    ReadStringField(m_statusName, kControlStatus);
    ReadBoolField(m_offOnExit, kOffOnExit);
    ReadLongField(m_powerOffDelay, kPowerOffDelay);
    ReadLongField(m_powerOnDelay, kPowerOnDelay);
    ReadStringField(m_version, kVersion);
    // The version carries this carriage return from here on, and Init passes it to the command set
    // in that form. Compare it with that in mind.
    m_version += '\r';
    ReadDoubleField(m_maximumPower, kMaximumPower);
    ReadLongField(m_minimumPower, kMinimumPower);
    ReadLongField(m_regulationValue, kRegulationValue);
    ReadDoubleField(m_calibration.a0, "a0");
    ReadDoubleField(m_calibration.a1, "a1");
    ReadDoubleField(m_calibration.a2, "a2");
    ReadStringField(m_readCurrentName, kControlReadCurrent);
    // Reset first, so that without a named power DAC the voltage is 0 and no value from an earlier
    // read survives. The beamlock flag below is handled the same way, with true as its default.
    m_maximumVoltage = 0.0;
    if (namesDevice(m_powerDacName))
        ReadDoubleField(m_maximumVoltage, kLaserMaximumVoltage);
    m_beamlock = true;
    if (namesDevice(m_beamlockName))
        ReadBoolField(m_beamlock, kBeamlock);
    ReadBoolField(m_manual, kLaserControlManual);

    // Keeps the minimum power within 0 to 100 percent, in memory only: -5 becomes 0 and 120
    // becomes 100. A value of exactly 100 is kept but reported as well. ReadPower and the pump
    // power limit in Init build on this range.
    if (m_minimumPower < 0) {
        m_minimumPower = 0;
        ReportError(std::string(kMinimumPower) + ": lower then 0");
    } else if (m_minimumPower >= 100) {
        m_minimumPower = 100;
        ReportError(std::string(kMinimumPower) + ": 100 or more");
    }
    // a1 is the divisor in DacValueToPower, so a zero is replaced by the neutral factor 1 and
    // reported.
    if (m_calibration.a1 == 0.0) {
        m_calibration.a1 = 1.0;
        ReportError("CLaser: a1 must not be zero!");
    }
}

// Collects the wavelengths of this laser from the line table, in table order, and appends each
// colour to the summary. The first entry matters most: Init tunes a Vitesse laser to it, and
// StoreWavelengthToDatabase writes it back.
void CLaser::readLines() {
    m_lines.clear();
    m_summary = m_rowSummary;
    SetTableName(kLineTable);
    if (OpenTable() > 0) {
        do {
            std::string owner;
            ReadStringField(owner, column::kIdAvailable);
            // Rows of other lasers are skipped. The continue jumps to the loop condition, so
            // MoveNextRecord still runs and the loop advances.
            if (owner != m_name)
                continue;
            std::int32_t nm = 0;
            ReadLongField(nm, kWavelength);
            std::string colour;
            ReadStringField(colour, kColor);
            m_lines.push_back(nm);
            m_summary += ' ' + colour;
        } while (MoveNextRecord());
    }
    CloseRecordset();
    // Switches back to the laser's own table, because the field helpers work on whichever table is
    // selected.
    SetTableName(kTable);
}

// Binds the laser to its hardware: finds the devices, picks a command set from the kind of link
// and the hardware type, reads the lines, then asks the hardware for access and state. It starts
// from nothing on each call, so it can be repeated.
bool CLaser::Init() {
    platform::CriticalSectionLock lock(m_itemLock);
    // Set before anything can fail, so each early return below leaves the laser marked as
    // inaccessible.
    SetStatus(ids::kStatusInaccessible);
    // The old set goes first. If this was the last reference to a Vitesse set, its shut-down
    // sequence is sent here, before a new set uses the same link.
    m_command = nullptr;
    m_devices = LaserDevices{};
    m_readCurrent = nullptr;

    // Looked up under the same name as the link. Without a link, its presence decides between the
    // fiber set and the CAN set further down.
    m_devices.controlPort = findDevice<CDIOsColl>(BootSlot::DIOs, m_linkName);
    std::string firstLed = m_ledName;
    m_led[1] = nullptr;
    // The field may name two LEDs, separated by a comma: "L1,L2" gives L2 for m_led[1] and L1 for
    // m_led[0]. Blanks around the comma are not removed and become part of the names.
    if (const auto comma = m_ledName.find(','); comma != std::string::npos) {
        m_led[1] = findDevice<CDIOsColl>(BootSlot::DIOs, m_ledName.substr(comma + 1));
        firstLed = m_ledName.substr(0, comma);
    }
    m_led[0] = findDevice<CDIOsColl>(BootSlot::DIOs, firstLed);
    // A missing LED is reported but does not stop the initialisation; the laser then runs without
    // a lamp.
    if (!m_led[0])
        ReportError("No Laser Control LED available");

    ILinkCollection* links = GetInterfaces();
    ILinkOperations* link = links ? links->FindInterface(m_linkName) : nullptr;
    if (link) {
        // On a serial link the hardware type alone selects the set. A type that matches none of
        // the three leaves m_command null, which ends in the kNoInterface error below.
        if (link->GetHardwareType() == hwtype::kSerialPort) {
            if (m_hardwareType == hwtype::kLaserEnterprise)
                m_command = platform::makeCom<CCmdLaserEnterprise>(IsDummy());
            else if (m_hardwareType == hwtype::kLaserYag)
                m_command = platform::makeCom<CCmdLaserYAG>(IsDummy());
            else if (IsVitesse())
                m_command = platform::makeCom<CCmdLaserVitesse>(IsDummy());
            if (IsVitesse()) {
                // The minimum is a percentage of the maximum: 20 percent of a maximum of 5 gives a
                // lower pump limit of 1.
                m_minPumpPower = m_minimumPower * m_maximumPower * 0.01;
                m_maxPumpPower = m_maximumPower;
            }
            if (m_command)
                m_command->SetVersion(m_version);
        } else if (m_hardwareType == hwtype::kLaserTitanSaphir) {
            m_command = platform::makeCom<CCmdLaserMultiFreq>(IsDummy());
        }
    } else {
        // Without a link the laser is driven through separate devices, and one of the five is
        // enough to create a command set.
        m_devices.powerRelay = findDevice<CSwitchColl>(BootSlot::Switches, m_linkName);
        m_devices.beamlockRelay = findDevice<CSwitchColl>(BootSlot::Switches, m_beamlockName);
        m_devices.statusSignal = findDevice<CStatusColl>(BootSlot::Status, m_statusName);
        // If this DAC has a voltage range, the regulation value from the row is replaced by the
        // DAC count that matches the maximum voltage, rounded half up. With 5 V on a DAC of 10 V
        // and 4095 counts: 0.5 * 4095 + 0.5 = 2048.
        m_devices.powerDac = findDevice<CDACsColl>(BootSlot::DACs, m_powerDacName);
        m_readCurrent = findDevice<CDACsColl>(BootSlot::DACs, m_readCurrentName);
        if (m_devices.powerRelay || m_devices.beamlockRelay || m_devices.statusSignal ||
            m_devices.powerDac || m_readCurrent) {
            if (m_devices.controlPort)
                m_command = platform::makeCom<CCmdLaserFiber>(IsDummy());
            else
                m_command = platform::makeCom<CCmdLaserCAN>(IsDummy());
        }
        // A DAC without a voltage range would make the regulation value meaningless.
        if (m_devices.powerDac && m_devices.powerDac->ReadMaxVoltage() > 0.0)
            m_regulationValue =
                static_cast<std::int32_t>(m_maximumVoltage / m_devices.powerDac->ReadMaxVoltage() *
                                              m_devices.powerDac->ReadMaxValue() +
                                          0.5);
    }

    readLines();

    if (!m_command) {
        ReportErrorId(ids::kNoInterface);
        return false;
    }
    // At least one line is required; the call to m_lines.front() below relies on it.
    if (m_lines.empty()) {
        ReportError("Init: NbOfLaserlines = 0");
        return false;
    }
    if (link)
        m_command->SetInterface(link, 0, 0, 0);
    // The set gets its link and its devices before IsHwAccessible puts the first question to the
    // hardware.
    m_devices.beamlock = m_beamlock;
    m_devices.laserName = m_name;
    m_command->SetDevices(m_devices);

    if (!m_command->IsHwAccessible()) {
        ReportErrorId(ids::kHwAccessibleFailed);
        // The command set stays bound although Init fails, so a non-null m_command does not prove
        // that the laser can be reached. Callers have to check access separately.
        m_command->SetCachedState(eLaserStateOff);
        return false;
    }
    if (IsVitesse())
        (void)m_command->SetWavelength(m_lines.front());

    // The laser may already be running when the program binds to it, so its real state is read and
    // cached instead of assuming that it is off. If the read fails, the last known state stays.
    std::int32_t state = m_state.load();
    (void)ReadMode(state, true);
    m_command->SetCachedState(state);

    if (state != eLaserStateOff && m_hardwareType != hwtype::kFiberLaser) {
        if (AddLaserOn(1) > 0 && hasLed())
            SetLaserLed(1);
    }
    SetStatus(ids::kStatusConnected);
    // Only lasers under manual control enter the update list, and Update does nothing for a laser
    // that is not in it.
    if (m_manual)
        (void)AddToUpdateList();
    return true;
}

// ---- state ----

bool CLaser::ReadMode(std::int32_t& state, bool fromDevice) {
    // Succeeds without touching the output, so callers preset state, as Init and GetPowerOn do.
    if (!m_command)
        return true;
    if (IsDummy() || !fromDevice) {
        state = m_command->GetCachedState();
        return true;
    }
    platform::CriticalSectionLock lock(m_itemLock);
    std::int32_t read = m_state.load();
    if (!m_command->LaserGetState(read)) {
        ReportError("CLaser::ReadMode");
        // On a failed read the caller gets the last known state together with false, and m_state
        // is left alone.
        state = m_state.load();
        return false;
    }
    state = read;
    m_state = read;
    return true;
}

// The LED is shared through a count of running lasers: switching on adds one and lights it. A
// fiber laser lights it without being counted.
void CLaser::countSwitchOn() {
    if (!hasLed())
        return;
    if (m_hardwareType != hwtype::kFiberLaser)
        (void)AddLaserOn(1);
    SetLaserLed(1);
}

// Counterpart of countSwitchOn. The LED goes dark only when no counted laser is left: with two
// lasers on, the first one off leaves 1 and the lamp lit, the second leaves 0 and turns it off. A
// fiber laser turns it off directly.
void CLaser::countSwitchOff() {
    if (!hasLed())
        return;
    std::int32_t count = LasersOnCount();
    if (m_hardwareType != hwtype::kFiberLaser)
        count = AddLaserOn(-1);
    if (m_hardwareType == hwtype::kFiberLaser || count <= 0)
        SetLaserLed(0);
}

// Moves the laser between off, on and standby under the item lock. The commands sent depend on the
// current m_state as well as on the requested mode; afterwards the command set's cached state is
// aligned and changes are fired. An unknown mode returns false without an event.
bool CLaser::SelectMode(std::int32_t mode) {
    platform::CriticalSectionLock lock(m_itemLock);
    if (IsDummy()) {
        if (mode == eLaserStateStandby && !IsControlPower())
            return false;
        if (IsVeltanLaserModule() && hasLed()) {
            if (mode == eLaserStateOff) {
                if (AddLaserOn(-1) <= 0)
                    SetLaserLed(0);
            } else if (m_state.load() == eLaserStateOff) {
                SetLaserLed(1);
                (void)AddLaserOn(1);
            }
        }
        m_state = mode;
        if (m_command)
            m_command->SetCachedState(mode);
        // DummyTubeCurrent reads m_state, so the new mode has to be stored before this call.
        m_tubeCurrent = DummyTubeCurrent(m_powerSetting.load());
        FireChanges(false);
        return true;
    }
    if (!m_command)
        return false;

    const std::int32_t state = m_state.load();
    bool result = false;
    switch (mode) {
    case eLaserStateOff:
        // Already off: the sequence is not repeated, otherwise the count of running lasers would
        // drop twice for one laser and cooling would start again.
        if (state == eLaserStateOff) {
            m_command->SetCachedState(eLaserStateOff);
            FireChanges(false);
            return true;
        }
        result = powerOffSequence();
        break;
    case eLaserStateOn:
        if (state == eLaserStateOff) {
            result = powerOnSequence();
        } else if (state == eLaserStateOn) {
            result = true;
        } else if (state == eLaserStateStandby) {
            // From standby the laser only has to continue; there is no new warm-up and no second
            // count.
            result = m_command->LaserContinue();
            if (result)
                m_state = eLaserStateOn;
        }
        break;
    case eLaserStateStandby:
        if (m_hardwareType == hwtype::kFiberLaser) {
            result = m_command->LaserStandby();
            m_state = eLaserStateStandby;
            if (hasLed())
                SetLaserLed(1);
            break;
        }
        result = true;
        if (state == eLaserStateOff) {
            result = m_command->LaserOn();
            if (result) {
                m_state = eLaserStateOn;
                // Stops a cooling run that is still pending, whose last tick would otherwise cut
                // the power relay of a laser that is now on.
                m_timers->Stop(m_coolingTimer.exchange(0));
                if (m_powerOnDelay > 0) {
                    SetStatus(ids::kStatusWarmingUp);
                    FireChanges(true);
                    m_warmUpCount = 0;
                    startTimer(false);
                }
                countSwitchOn();
            }
        }
        // Standby needs a controllable power. Without a named power DAC the laser is switched on
        // if necessary and then stays in the on state.
        if (IsControlPower()) {
            result = m_command->LaserStandby();
            m_state = eLaserStateStandby;
        }
        break;
    default:
        return false;
    }
    if (!result) {
        ReportError("CLaser::SelectMode");
        // Forgets the last fired state, so the FireChanges call below sends the state event again
        // even if nothing changed, and clients showing the requested mode learn the real one.
        m_firedState = eLaserStateNone;
    }
    m_command->SetCachedState(m_state.load());
    FireChanges(false);
    return result;
}

// Expects the item lock to be held, as SelectMode and SetPowerOn do. The cooling timer is stopped
// before the laser is switched on, so that its last tick cannot open the power relay under a
// running laser.
bool CLaser::powerOnSequence() {
    (void)KillTimer(true);
    if (!m_command->LaserOn())
        return false;
    m_state = eLaserStateOn;
    if (m_powerOnDelay > 0) {
        SetStatus(ids::kStatusWarmingUp);
        FireChanges(true);
        m_warmUpCount = 0;
        startTimer(false);
    }
    countSwitchOn();
    (void)m_command->LaserContinue();
    return true;
}

// Without a delay the laser and its power relay go off at once. With a delay the laser goes off
// now, while the relay stays closed until onTick has counted the cooling time. The item lock must
// be held here too.
bool CLaser::powerOffSequence() {
    (void)KillTimer(false);
    bool result = false;
    if (m_powerOffDelay <= 0) {
        result = m_command->LaserOff();
        (void)LaserPowerOff();
        SetStatus(m_command->IsAccessible() ? ids::kStatusConnected : ids::kStatusInaccessible);
    } else {
        result = m_command->LaserStandby();
        // LaserOff stands on the left of && so that it is sent even when the standby command
        // failed; the result is true only if both succeeded.
        result = m_command->LaserOff() && result;
        m_coolingCount = 0;
        startTimer(true);
        SetStatus(ids::kStatusCooling);
    }
    countSwitchOff();
    m_state = eLaserStateOff;
    return result;
}

// ---- timers ----

void CLaser::startTimer(bool cooling) {
    // The callback holds only a weak pointer, so a timer does not keep the target alive after its
    // laser is gone.
    std::weak_ptr<TickTarget> target = m_tickTarget;
    auto& timer = cooling ? m_coolingTimer : m_warmUpTimer;
    m_timers->Stop(timer.exchange(0));
    auto& timers = *m_timers;
    // The callback needs its own timer id to stop itself, but the id is known only after Start
    // returns. The shared atomic hands it over afterwards.
    auto id = std::make_shared<std::atomic<std::uint32_t>>(0);
    const std::uint32_t started = timers.Start(kTimerPeriodMs, [target, cooling, id, &timers] {
        auto alive = target.lock();
        if (alive) {
            std::lock_guard lock(alive->mutex);
            if (alive->laser) {
                alive->laser->onTick(cooling);
                return;
            }
        }
        timers.Stop(id->load());
    });
    id->store(started);
    // The callers hold the item lock, so an early tick waits in onTick until the id is stored
    // here. Otherwise it would read 0 and take its timer for a stopped one.
    timer = started;
}

void CLaser::onTick(bool cooling) {
    platform::CriticalSectionLock lock(m_itemLock);
    // A tick that arrives while events are being fired is dropped and not counted, which lengthens
    // the delay by one period.
    if (m_inFireEvent.load())
        return;
    if (cooling) {
        // An id of 0 means the timer was stopped after this tick had been queued, so the tick must
        // not count or switch anything.
        if (m_coolingTimer.load() == 0)
            return;
        // With a delay of 60 the relay is cut on the 60th tick, about a minute after the start.
        // The status is set before KillTimer, because KillTimer fires the status event.
        if (++m_coolingCount == m_powerOffDelay) {
            SetStatus(ids::kStatusConnected);
            (void)KillTimer(true);
            (void)LaserPowerOff();
        }
    } else {
        if (m_warmUpTimer.load() == 0)
            return;
        if (++m_warmUpCount == m_powerOnDelay) {
            SetStatus(ids::kStatusReady);
            (void)KillTimer(false);
        }
    }
}

// Stops one of the two timers; the exchange with 0 also marks it as stopped for IsBusy and for
// queued ticks. It fires the status event even if no timer was running.
bool CLaser::KillTimer(bool cooling) {
    m_timers->Stop((cooling ? m_coolingTimer : m_warmUpTimer).exchange(0));
    FireChanges(true);
    return true;
}

bool CLaser::IsBusy() {
    if (IsDummy())
        return false;
    return m_warmUpTimer.load() != 0 || m_coolingTimer.load() != 0;
}

// ---- power relay ----

bool CLaser::SetPowerOn(bool on) {
    if (IsDummy())
        return SelectMode(on ? eLaserStateOn : eLaserStateOff);
    if (m_devices.powerRelay) {
        if (on)
            return m_devices.powerRelay->SelectPosition(1);
        if (IsBusy())
            return false;
        return m_devices.powerRelay->SelectPosition(0);
    }
    if (!m_command)
        return false;
    platform::CriticalSectionLock lock(m_itemLock);
    const bool result = on ? powerOnSequence() : powerOffSequence();
    m_command->SetCachedState(m_state.load());
    FireChanges(false);
    return result;
}

// Refreshes m_state from the device in either case. With a relay on real hardware, though, the
// relay position gives the answer and not the laser state.
bool CLaser::GetPowerOn() {
    std::int32_t state = m_state.load();
    (void)ReadMode(state, true);
    if (!m_devices.powerRelay || IsDummy())
        return state != eLaserStateOff;
    std::int16_t position = 0;
    (void)m_devices.powerRelay->ReadPosition(position);
    return position == 1;
}

// A laser without a power relay has nothing to cut, which counts as success.
bool CLaser::LaserPowerOff() {
    return !m_devices.powerRelay || m_devices.powerRelay->SelectPosition(0);
}

bool CLaser::IsControlPower() {
    return m_command && (IsDummy() || m_command->IsAccessible()) && namesDevice(m_powerDacName);
}

void CLaser::SetLaserLed(std::int32_t value) {
    for (const auto& led : m_led)
        if (led)
            (void)led->WriteValue(value);
}

// ---- power ----

bool CLaser::PowerToDacValue(double power, double& dacValue) {
    if (m_calibration.a1 == 0.0) {
        ReportError("a1 must not be zero!");
        dacValue = 0.0;
        return false;
    }
    dacValue = m_calibration.a0 + m_calibration.a1 * power;
    return true;
}

bool CLaser::DacValueToPower(double dacValue, double& power) {
    if (m_calibration.a1 == 0.0) {
        ReportError("Devision by Zero! (a1 = 0)");
        power = 0.0;
        return false;
    }
    power = (dacValue - m_calibration.a0) / m_calibration.a1;
    return true;
}

// Simulated current, growing with the square of the power: 100 percent gives 10, 50 percent gives
// 2.5. In standby the argument is ignored and half the minimum power is used, so a minimum of 20
// gives 0.1.
double CLaser::DummyTubeCurrent(double percent) const {
    switch (m_state.load()) {
    case eLaserStateOn:
        return percent * percent * 0.001;
    case eLaserStateStandby: {
        const double half = m_minimumPower * 0.5;
        return half * half * 0.001;
    }
    default:
        return 0.0;
    }
}

bool CLaser::SetPower(std::int32_t percent) {
    platform::CriticalSectionLock lock(m_itemLock);
    bool result = false;
    if (IsDummy()) {
        m_powerSetting = percent;
        m_tubeCurrent = DummyTubeCurrent(percent);
        result = true;
    } else if (accessible()) {
        double dac = 0.0;
        // Percent is first scaled to regulation units: 50 percent of a regulation value of 1000 is
        // 500, which is then calibrated and rounded to the nearest count. The setting is
        // remembered only if the laser accepted it.
        if (PowerToDacValue(percent * m_regulationValue * 0.01, dac)) {
            result = m_command->LaserSetPower(static_cast<std::int32_t>(dac + 0.5));
            if (result)
                m_powerSetting = percent;
        }
    }
    FireChanges(false);
    return result;
}

bool CLaser::ReadPower(std::int32_t& percent) {
    percent = 0;
    // A regulation value of 0 means the power cannot be regulated, so it is reported as 100
    // percent. The check also protects the division further down.
    if (m_regulationValue == 0) {
        percent = 100;
        return true;
    }
    // Only a laser that is on is asked; the answer is read without the item lock (a laser that
    // stops answering holds up no other call on it) and published under it.
    platform::ComPtr<CCmdLaser> asked;
    {
        platform::CriticalSectionLock lock(m_itemLock);
        if (!IsDummy() && m_state.load() == eLaserStateOn) {
            if (!accessible())
                return false;
            // This copy keeps the command set alive while it is read without the lock, even if
            // Init or ReleaseCommandSet drops the laser's own reference meanwhile.
            asked = m_command;
        }
    }
    std::int32_t value = 0;
    if (asked && !asked->LaserReadPower(value))
        return false;
    platform::CriticalSectionLock lock(m_itemLock);
    bool result = true;
    if (asked) {
        double power = 0.0;
        result = DacValueToPower(value, power);
        // A reading outside 0 to the regulation value is limited to the nearest bound and still
        // published, but the call returns false and reports the error.
        if (power < 0.0) {
            power = 0.0;
            result = false;
        } else if (power > m_regulationValue) {
            power = m_regulationValue;
            result = false;
        }
        m_powerSetting = static_cast<std::int32_t>(power * 100.0 / m_regulationValue + 0.5);
        if (!result)
            ReportError("CLaser::ReadPower");
    }
    // The setting is raised to the minimum power even when the laser was not asked, so the result
    // is not below that limit.
    if (m_powerSetting.load() < m_minimumPower)
        m_powerSetting = m_minimumPower;
    percent = m_powerSetting.load();
    return result;
}

bool CLaser::ReadTubeCurrent(double& current) {
    current = 0.0;
    platform::ComPtr<CCmdLaser> command;
    platform::ComPtr<CDACsColl> channel;
    std::int32_t state = eLaserStateOff;
    {
        platform::CriticalSectionLock lock(m_itemLock);
        state = m_state.load();
        if (IsDummy()) {
            if (state == eLaserStateStandby)
                current = DummyTubeCurrent(m_minimumPower);
            else if (state != eLaserStateOff)
                current = m_tubeCurrent;
            return true;
        }
        if (!accessible())
            return false;
        command = m_command;
        channel = m_readCurrent;
    }
    // Read without the item lock, published under it.
    bool result = true;
    // A laser that is off is not asked: its current is 0 and the call succeeds.
    if (state != eLaserStateOff) {
        if (m_hardwareType == hwtype::kLaserEnterprise || m_hardwareType == hwtype::kLaserYag) {
            result = command->ReadTubeCurrent(current);
        } else if (channel) {
            // The channel delivers a voltage that stands for the current at ten units per volt, so
            // 0.35 V reads as 3.5.
            current = channel->ReadVoltage() * 10.0;
        } else {
            result = false;
        }
    }
    platform::CriticalSectionLock lock(m_itemLock);
    m_tubeCurrent = current;
    return result;
}

// ---- polling and events ----

// The poll reads the device without the item lock and publishes what it read under it, so that
// a laser that stops answering holds up no client call for the length of a poll.
void CLaser::Update() {
    platform::ComPtr<CCmdLaser> command;
    std::string status;
    {
        platform::CriticalSectionLock lock(m_itemLock);
        command = m_command;
        // Remembered from before the poll, so that the comparison at the end fires the status
        // event only if the text changed.
        status = GetStatusText();
    }
    if (!command || !IsInUpdateList() || !CurrentRoot())
        return;
    if (IsVitesse()) {
        pollVitesse(*command);
    } else {
        double current = 0.0;
        (void)ReadTubeCurrent(current);
    }
    if (m_state.load() == eLaserStateOn) {
        std::int32_t percent = 0;
        (void)ReadPower(percent);
    }
    FireChanges(GetStatusText() != status);
}

// Works on the command set passed in by Update, not on m_command, because it talks to the laser
// without the item lock.
void CLaser::pollVitesse(CCmdLaser& command) {
    // The hours poll and its start value belong to the update thread alone.
    const std::int64_t now = platform::tickCountMilliseconds();
    // Limits the whole Vitesse poll, not just the hours, to about once a second, however often
    // Update is called.
    if (now - m_lastHoursPoll <= kHoursPollMs)
        return;
    m_lastHoursPoll = now;
    double hours = 0.0;
    (void)command.ReadHours(hours);
    // A negative value marks the start as not yet taken. The text shows total hours and hours
    // since then: a start of 1200.0 and a reading of 1201.5 give "1201 / 1.5 h".
    if (m_startHours < 0.0)
        m_startHours = hours;
    std::string text =
        platform::formatC("%d / %.1f h", static_cast<int>(hours), hours - m_startHours);
    double pumpPower = 0.0;
    (void)readPumpPower(&command, pumpPower);
    // A settling pump power replaces the hours text. TestLaserState receives the text last and can
    // overwrite either version.
    if (command.IsPumpPowerSettling())
        text = "Busy";
    double outputPower = 0.0;
    (void)command.ReadPowermW(outputPower);
    (void)command.TestLaserState(text);

    platform::CriticalSectionLock lock(m_itemLock);
    m_pumpPower = pumpPower;
    m_outputPower = outputPower;
    SetStatusText(text);
}

// Compares the current values with those last sent and fires an event for each that moved enough.
// Comparing with the sent value, not with the previous reading, lets a slow drift add up: after
// 5.00 was sent, 5.08 stays silent and 5.11 fires.
void CLaser::FireChanges(bool statusChanged) {
    if (!CurrentRoot())
        return;
    // A call made while events are being delivered, for instance from a client's handler, returns
    // here instead of recursing. Value differences it leaves behind are found by the next call.
    if (m_inFireEvent.exchange(true))
        return;
    platform::CriticalSectionLock lock(m_itemLock);
    if (std::fabs(m_tubeCurrent - m_firedTubeCurrent) > 0.1) {
        (void)FireItemEvent(eEventLaser, 1, platform::Variant(m_tubeCurrent));
        m_firedTubeCurrent = m_tubeCurrent;
    }
    if (const std::int32_t power = m_powerSetting.load(); power != m_firedPower) {
        (void)FireItemEvent(eEventLaser, 2, platform::Variant(power));
        m_firedPower = power;
    }
    const std::int32_t state = m_state.load();
    if (state != m_firedState) {
        (void)FireItemEvent(eEventLaser, 3, platform::Variant(state));
        m_firedState = state;
    }
    if (IsVitesse()) {
        // Pump and output power are in milliwatts, with thresholds of 10 and 1. Their events carry
        // the laser state, so a listener has to fetch the reading itself.
        if (std::fabs(m_pumpPower - m_firedPumpPower) > 10.0) {
            (void)FireItemEvent(eEventLaser, 5, platform::Variant(state));
            m_firedPumpPower = m_pumpPower;
        }
        if (std::fabs(m_outputPower - m_firedOutputPower) > 1.0) {
            (void)FireItemEvent(eEventLaser, 6, platform::Variant(state));
            m_firedOutputPower = m_outputPower;
        }
    }
    if (statusChanged) {
        (void)FireItemEvent(eEventLaser, 4, platform::Variant(GetStatusText()));
        m_firedState = state;
    }
    // Has to be reached on each path that set the flag. If it stayed set, no further events would
    // go out and onTick would ignore its ticks.
    m_inFireEvent = false;
}

// ---- tunable lasers ----

// The tunable laser's reads and writes: none in dummy mode, refused while the set is not
// accessible.
template <class Call>
bool CLaser::tunableCall(CCmdLaser* set, Call call) {
    // Dummy mode succeeds without running the call, which is why the reading methods clear their
    // output first.
    if (IsDummy())
        return true;
    if (!set || !set->IsAccessible())
        return false;
    return call(*set);
}

template <class Call>
bool CLaser::tunableCall(Call call) {
    return tunableCall(m_command.get(), call);
}

// Takes the command set as a parameter so that the poll can use the reference it holds. The set
// answers in watts: 2.5 W becomes 2500 mW.
bool CLaser::readPumpPower(CCmdLaser* set, double& milliwatts) {
    milliwatts = 0.0;
    return tunableCall(set, [&](CCmdLaser& tunable) {
        double watts = 0.0;
        const bool result = tunable.ReadPumpPowerW(watts);
        milliwatts = watts * 1000.0;
        return result;
    });
}

bool CLaser::_GetPumpPowermWatt(double& milliwatts) {
    return readPumpPower(m_command.get(), milliwatts);
}

bool CLaser::_SetPumpPowermWatt(double milliwatts) {
    // Converts back to watts, so 2500 mW is sent as 2.5, and asks the set to store the value as
    // well.
    return tunableCall([&](CCmdLaser& set) { return set.SetPumpPowerW(milliwatts * 0.001, true); });
}

bool CLaser::_GetTotalPowermWatt(double& milliwatts) {
    milliwatts = 0.0;
    return tunableCall([&](CCmdLaser& set) { return set.ReadPowermW(milliwatts); });
}

bool CLaser::_SetTotalPowermWatt(double milliwatts) {
    return tunableCall([&](CCmdLaser& set) { return set.SetPowermW(milliwatts); });
}

bool CLaser::_ReadBandWidth(double& bandwidth) {
    bandwidth = 0.0;
    return tunableCall([&](CCmdLaser& set) { return set.ReadBandwidth(bandwidth); });
}

// Needs no access check: a Vitesse set answers from the value it remembers, without traffic to the
// laser.
double CLaser::_ReadStoredPumpPowermW() {
    return m_command ? m_command->ReadStoredPumpPowerW() * 1000.0 : 0.0;
}

// Lasers that cannot be tuned, and dummies, report success without doing anything, so callers need
// not distinguish the types.
bool CLaser::ChangeWavelength(std::int32_t nm) {
    if (!IsVitesse() || IsDummy())
        return true;
    return m_command && m_command->SetWavelength(nm);
}

bool CLaser::ReadWavelength(std::int32_t& nm) {
    // Stays 0 for dummies and lasers that cannot be tuned although the call succeeds, so callers
    // must treat 0 as no wavelength.
    nm = 0;
    if (!IsVitesse() || IsDummy())
        return true;
    return m_command && m_command->ReadWavelength(nm);
}

std::int32_t CLaser::GetLineCount() const {
    return static_cast<std::int32_t>(m_lines.size());
}

// An index outside the list yields 0 and not an error.
std::int32_t CLaser::GetLine(std::int32_t index) const {
    if (index < 0 || index >= GetLineCount())
        return 0;
    return m_lines[static_cast<std::size_t>(index)];
}

bool CLaser::HasLine(std::int32_t nm) const {
    for (std::int32_t line : m_lines)
        if (line == nm)
            return true;
    return false;
}

// Writes the first line to the laser's first row in the line table. A Vitesse laser is homed and
// tuned beforehand, and if that fails the table stays unchanged, so it does not record a
// wavelength the laser refused.
bool CLaser::StoreWavelengthToDatabase() {
    if (m_lines.empty())
        return false;
    if (IsVitesse() && m_command &&
        (!m_command->StepperHome() || !ChangeWavelength(m_lines.front()))) {
        ReportError("Can't change Wavelength");
        return false;
    }
    if (m_hardwareType != hwtype::kLaserTitanSaphir && !IsVitesse()) {
        ReportError("StoreWavelength not allowed");
        return false;
    }
    bool stored = false;
    SetTableName(kLineTable);
    if (OpenTable() > 0) {
        do {
            std::string owner;
            ReadStringField(owner, column::kIdAvailable);
            if (owner == m_name) {
                // readLines collects the rows in table order, so the first matching row is the one
                // m_lines.front() came from. Later rows of the same laser are left as they are.
                stored = WriteLongField(kWavelength, m_lines.front());
                break;
            }
        } while (MoveNextRecord());
    }
    CloseRecordset();
    SetTableName(kTable);
    return stored;
}

// The new wavelength goes into the first line before storing, because StoreWavelengthToDatabase
// takes it from there. An empty list gets its first entry this way.
bool CLaser::SetWavelengthAndStore(std::int32_t nm) {
    if (m_lines.empty())
        m_lines.push_back(nm);
    else
        m_lines.front() = nm;
    return StoreWavelengthToDatabase();
}

} // namespace mavik
