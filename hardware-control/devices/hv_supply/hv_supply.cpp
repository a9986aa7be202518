// One high-voltage supply.
#include <hardware-control/devices/hv_supply/hv_supply.h>

#include <hardware-control/core/hardware_types.h>
#include <hardware-control/core/string_table.h>
#include <hardware-control/devices/dac/dacs_coll.h>
#include <hardware-control/devices/device_lookup.h>

#include <algorithm>

namespace mavik {

// Turns a requested output voltage into a DAC voltage, writes it and keeps what the DAC reports
// back. The record is read at construction; Init then looks up the DAC by the name read there and
// applies the record's voltage through the same WriteVoltage that later callers use. Until Init
// has found the DAC, WriteVoltage reports an error and fails.
CHVSupply::CHVSupply() : CHVSupplyOle("CHVSupply") {
    m_hardwareType = hwtype::kHVModule1;
    ReadFieldsData();
}

CHVSupply::~CHVSupply() = default;

void CHVSupply::ReadFieldsData() {
    ReadStringField(m_name, column::kIdAvailable);
    ReadStringField(m_statusText, column::kStatus);
    CheckDummyStatus();
    ReadStringField(m_dacName, "Control Voltage");
    ReadDoubleField(m_voltage, "Voltage");
    ReadStringField(m_summary, column::kSummary);
    ReadDoubleField(m_maxVoltage, "Maximum Voltage");
    ReadDoubleField(m_minVoltage, "Minimum Voltage");
    ReadDoubleField(m_a0, "a0");
    ReadDoubleField(m_a1, "a1");
}

CDACsColl* CHVSupply::GetDac() {
    return dynamic_cast<CDACsColl*>(m_dac.get());
}

// The inverse of InputToOutputVoltage: with a0 = 10 and a1 = 50, 310 V needs (310 - 10) / 50 = 6 V
// at the DAC.
double CHVSupply::OutputToInputVoltage(double volts) const {
    return HasValidCalibration() ? (volts - m_a0) / m_a1 : 0.0;
}

bool CHVSupply::Init() {
    if (!HasValidCalibration()) {
        ReportError(m_name + ": invalid calibration, a1 must not be 0");
        SetStatus(ids::kStatusInaccessible);
        return false;
    }
    m_dac = platform::ComPtr<CKyrObject>(
        dynamic_cast<CDACsColl*>(FindDevice(device_table::kDACs, m_dacName)));
    if (!m_dac) {
        SetStatus(ids::kStatusInaccessible);
        return false;
    }
    SetStatus(ids::kStatusConnected);
    // The supply takes the connected status first so that its own text can serve as the measure; a
    // DAC showing any other text makes the supply inaccessible.
    if (GetStatusText() != m_dac->GetStatusText()) {
        SetStatus(ids::kStatusInaccessible);
        return false;
    }
    (void)WriteVoltage(m_voltage);
    return true;
}

bool CHVSupply::WriteVoltage(double volts) {
    CDACsColl* dac = GetDac();
    if (!dac || !HasValidCalibration()) {
        ReportError(kWriteFailed);
        return false;
    }
    // The minimum wins when the limits cross.
    volts = std::max(std::min(volts, m_maxVoltage), m_minVoltage);
    if (!dac->WriteVoltage(OutputToInputVoltage(volts))) {
        ReportError(kWriteFailed);
        return false;
    }
    // Reached only after an accepted write, so a refused one leaves the previous voltage in place.
    m_voltage = InputToOutputVoltage(dac->ReadVoltage());
    return true;
}

} // namespace mavik
