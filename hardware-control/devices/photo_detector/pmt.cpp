// One point detector.
#include <hardware-control/devices/photo_detector/pmt.h>

#include <hardware-control/core/device_state_observer.h>
#include <hardware-control/core/hardware_types.h>
#include <hardware-control/core/string_table.h>
#include <hardware-control/devices/dac/dacs_coll.h>
#include <hardware-control/devices/device_lookup.h>
#include <hardware-control/devices/hv_supply/hv_supplies_coll.h>

#include <platform/base/strings.h>

#include <algorithm>
#include <cmath>

namespace mavik {

namespace {
// ReadFieldsData replaces a calibration factor below this by 1, since gainOfVoltage divides by it.
constexpr double kSmallestFactor = 0.0001;
// Below this GainToVoltage returns the fixed 80 V rather than use 1 / exponent, which would grow
// without bound.
constexpr double kSmallestExponent = 0.001;
constexpr double kVoltageWithoutExponent = 80.0;
// recordChange treats a ramp over less than this many volts as finished at once.
constexpr double kRampingDifference = 50.0;
constexpr std::uint32_t kFallingWithinClassMs = 100;
constexpr std::uint32_t kRisingWithinClassMs = 40;
} // namespace

// The clock is held by reference and must outlive the detector. Setting m_lastChange here makes
// the first recorded change measure its elapsed time from construction.
CPmt::CPmt(platform::Clock& clock, std::shared_ptr<const SettleTimeTable> settleTimes)
    : CPhotoDetectorOle("CPmt"), m_clock(clock), m_settleTimes(std::move(settleTimes)) {
    m_hardwareType = hwtype::kPmtSideOn;
    m_lastChange = now();
    ReadFieldsData();
}

// SwitchOn needs the supply alive at this point, which the reference in m_supply ensures.
CPmt::~CPmt() {
    if (supply())
        (void)SwitchOn(false);
}

void CPmt::ReadFieldsData() {
    ReadStringField(m_name, column::kIdAvailable);
    ReadStringField(m_statusText, column::kStatus);
    CheckDummyStatus();
    ReadStringField(m_supplyName, "Control Gain");
    std::string kind;
    ReadStringField(kind, column::kKind);
    // Any kind other than the diode text, an empty one included, counts as a photomultiplier.
    m_hardwareType = platform::equalsNoCase(kind, LoadResourceString(hwtype::kDiode))
                         ? hwtype::kDiode
                         : hwtype::kPmtSideOn;
    ReadDoubleField(m_gain, "Gain");
    ReadStringField(m_summary, column::kSummary);
    ReadDoubleField(m_upperLimit, "Maximum Input High Voltage");
    ReadDoubleField(m_lowerLimit, "Minimum Input High Voltage");
    ReadDoubleField(m_exponent, "Alpha");
    ReadDoubleField(m_factor, "Calibration Gain");
    if (m_factor < kSmallestFactor)
        m_factor = 1.0;
    ReadDoubleField(m_maxHighVoltage, "Maximum High Voltage");
    ReadStringField(m_nextOpticalDevice, column::kNextOpticalDevice);
}

bool CPmt::IsDiode() const {
    return m_hardwareType == hwtype::kDiode;
}

CHVSuppliesColl* CPmt::supply() const {
    return dynamic_cast<CHVSuppliesColl*>(m_supply.get());
}

std::uint32_t CPmt::now() const {
    return static_cast<std::uint32_t>(m_clock.tickMilliseconds());
}

// SwitchOn(false) runs before WriteGain, so the record's gain only becomes a stored voltage. With
// factor 1 and exponent 2 a gain of 90000 is kept as 300 V while the supply stays at 0 V.
bool CPmt::Init() {
    // The cast gives null for a missing device and for one of another class, so one test covers
    // both.
    m_supply = platform::ComPtr<CKyrObject>(
        dynamic_cast<CHVSuppliesColl*>(FindDevice(CHVSuppliesColl::kTable, m_supplyName)));
    if (!m_supply) {
        SetStatus(ids::kStatusInaccessible);
        return false;
    }
    SetStatus(ids::kStatusConnected);
    // Being found is not enough: the supply has to show the same "connected" text that was just
    // set here.
    if (GetStatusText() != m_supply->GetStatusText()) {
        SetStatus(ids::kStatusInaccessible);
        return false;
    }
    (void)SwitchOn(false);
    (void)WriteGain(m_gain);
    return true;
}

void CPmt::setGain(double gain) {
    m_gain = gain;
    NotifyDetectorGain(m_name, gain);
}

// Applies no limits itself; callers pass a limited voltage or one read back from the supply.
double CPmt::gainOfVoltage(double volts) const {
    return std::pow(volts / m_factor, m_exponent);
}

bool CPmt::WriteVoltage(double volts) {
    if (m_name == kIgnoredName)
        return true;
    CHVSuppliesColl* hv = supply();
    if (!hv) {
        ReportError(kWriteFailed);
        return false;
    }
    // The lower limit wins when the limits cross.
    m_voltage = std::max(std::min(volts, m_upperLimit), m_lowerLimit);
    if (m_on) {
        if (!hv->WriteVoltage(m_voltage)) {
            ReportError(kWriteFailed);
            return false;
        }
        // The supply may settle on another value than requested, so gain and ramp are based on
        // what it reports.
        m_voltage = hv->ReadVoltage();
        recordChange(m_voltage);
    }
    setGain(gainOfVoltage(m_voltage));
    return true;
}

// Inverts the power law: with factor 1 and exponent 2, 160000 gives 400 V. The gain kept
// afterwards is recomputed by WriteVoltage from the limited voltage, so it can differ from the
// argument. Without a supply it fails without a report.
bool CPmt::WriteGain(double gain) {
    if (!supply())
        return false;
    return WriteVoltage(m_factor * std::pow(gain, 1.0 / m_exponent));
}

bool CPmt::SwitchOn(bool on) {
    CHVSuppliesColl* hv = supply();
    if (!hv) {
        // Without a supply the requested state is still remembered, though the call fails.
        m_on = on;
        return false;
    }
    if (on) {
        const bool written = hv->WriteVoltage(m_voltage);
        m_voltage = hv->ReadVoltage();
        recordChange(m_voltage);
        setGain(gainOfVoltage(m_voltage));
        m_on = true;
        return written;
    }
    // m_voltage is left alone, so the next switching on restores it; only the ramp model learns of
    // the 0 V.
    const bool written = hv->WriteVoltage(0.0);
    recordChange(0.0);
    m_on = false;
    return written;
}

double CPmt::ReadMinGain() {
    return gainOfVoltage(m_lowerLimit);
}

double CPmt::ReadMaxGain() {
    return gainOfVoltage(m_upperLimit);
}

// Works back from the DAC to the gain and writes nothing to the supply. The voltage is kept as
// converted, while the gain comes from its limited value.
double CPmt::UpdateGain() {
    CHVSuppliesColl* hv = supply();
    CDACsColl* dac = hv ? hv->GetDac() : nullptr;
    if (!dac)
        return 0.0;
    m_voltage = hv->InputToOutputVoltage(dac->ReadVoltage());
    setGain(VoltageToGain(m_voltage));
    return m_gain;
}

double CPmt::VoltageToGain(double volts) const {
    volts = std::min(std::max(volts, m_lowerLimit), m_upperLimit);
    return gainOfVoltage(volts);
}

double CPmt::GainToVoltage(double gain) const {
    if (m_exponent < kSmallestExponent)
        return kVoltageWithoutExponent;
    // The upper limit wins when the limits cross.
    const double volts = m_factor * std::pow(gain, 1.0 / m_exponent);
    return std::min(std::max(volts, m_lowerLimit), m_upperLimit);
}

std::uint32_t CPmt::settleTimeOfLastChange() const {
    const int from = SettleTimeTable::VoltageClass(m_rampStart);
    const int to = SettleTimeTable::VoltageClass(m_rampTarget);
    if (from == to)
        return m_falling ? kFallingWithinClassMs : kRisingWithinClassMs;
    // A pair of classes without a table entry gives 0, and a negative entry is raised to 0 before
    // the cast to unsigned.
    return static_cast<std::uint32_t>(std::max(m_settleTimes->At(from, to), 0));
}

void CPmt::recordChange(double volts) {
    const std::uint32_t time = now();
    // Taken before the new target is stored, so it holds the direction of the ramp that ends here.
    // The settle time computed below depends on it, and it stays in force for the new change.
    m_falling = m_rampStart > m_rampTarget;
    // Unsigned subtraction stays right when the 32-bit tick count wraps between the two readings.
    const std::uint32_t elapsed = time - m_lastChange;
    const std::uint32_t settle = settleTimeOfLastChange();
    // A zero settle time has nothing left to ramp.
    const bool ramping = settle > 0 && elapsed <= settle &&
                         std::abs(m_rampStart - m_rampTarget) >= kRampingDifference;
    // Linear interpolation: 250 ms into a 1000 ms ramp from 400 V to 800 V the new start is 500 V.
    if (ramping)
        m_rampStart += (m_rampTarget - m_rampStart) * elapsed / settle;
    else
        m_rampStart = m_rampTarget;
    m_rampTarget = volts;
    m_lastChange = time;
}

std::uint32_t CPmt::GetRemainingSettleTime() const {
    if (IsDiode())
        return 0;
    const std::uint32_t settle = settleTimeOfLastChange();
    const std::uint32_t elapsed = now() - m_lastChange;
    return elapsed > settle ? 0 : settle - elapsed;
}

// The remaining time is computed once and slept in one go; for a diode it is 0.
void CPmt::WaitWhileBusy() {
    m_clock.sleepMilliseconds(GetRemainingSettleTime());
}

} // namespace mavik
