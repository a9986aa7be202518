// One acousto-optic modulator driver.
#include <hardware-control/devices/aom_driver/aom_driver.h>

#include <hardware-control/devices/attenuator/attenuator_channels.h>
#include <hardware-control/devices/device_lookup.h>
#include <hardware-control/devices/laser/laser_coll.h>

#include <hardware-control/core/link_operations.h>
#include <hardware-control/core/string_table.h>

#include <cmath>

namespace mavik {

// Turns one row of settings into a working driver object and caches what the command set answers.
// Construction reads the row. Init then looks up the laser and the attenuator, takes the serial
// link and builds the command set. From there the write and increment methods forward to that set
// and hand back its answer, or the cached value while there is no set. The wavelength runs apart
// from this: it is held in memory, sends nothing when it is set, and reaches the laser and the
// attenuator only through StoreLaserWavelength.
CAOMDriver::CAOMDriver(platform::Clock& clock) : CAOMDriverOle("CAOMDriver") {
    SetClock(&clock);
    m_hardwareType = hwtype::kAaMod1C;
    ReadFieldsData();
}

void CAOMDriver::ReadFieldsData() {
    ReadCommonFields();
    ReadStringField(m_linkName, column::kControl);
    ReadDoubleField(m_minFrequency, "Minimum Frequency");
    ReadDoubleField(m_maxFrequency, "Maximum Frequency");
    ReadLongField(m_minPower, "Minimum Power");
    ReadLongField(m_maxPower, "Maximum Power");
    ReadLongField(m_resetTimeMs, "Reset Time");
    ReadStringField(m_laserName, "NLO Laser");
    ReadStringField(m_attenuatorName, "AOM Channel");
    ReadLongField(m_upperWavelength, "Upper Wavelength");
    ReadLongField(m_lowerWavelength, "Lower Wavelength");
    // The lower wavelength maps to the maximum frequency, the upper to the minimum.
    const double span = static_cast<double>(m_upperWavelength) - m_lowerWavelength;
    // Equal limits would divide by zero, so the line then keeps the coefficients it had. With 90
    // to 130 MHz over 700 to 1000 nm, a1 = (90 - 130) / 300 = -0.1333 and a0 = 90 + 133.33 =
    // 223.33.
    if (std::fabs(span) > 0.01) {
        m_a1 = (m_minFrequency - m_maxFrequency) / span;
        m_a0 = m_minFrequency - m_a1 * m_upperWavelength;
    }
}

bool CAOMDriver::Init() {
    SetStatus(ids::kStatusInaccessible);
    m_command = nullptr;
    m_laserWavelength = 0;
    m_laser = FindDevice(TableOf(BootSlot::Lasers), m_laserName);
    m_attenuator = FindDevice(TableOf(BootSlot::Attenuators), m_attenuatorName);
    auto* laser = dynamic_cast<CLaserColl*>(m_laser.get());
    // A missing laser, or one whose line count is not 1, is reported but does not end Init; the
    // wavelength just stays 0.
    if (!laser)
        ReportError("Missing NLO Laser");
    else if (laser->GetLineCount() == 1)
        m_laserWavelength = laser->GetLine(0);
    else
        ReportError("NLO Laser must have only 1 Wavelength");

    ILinkOperations* link = FindLinkOrReport(m_linkName);
    if (!link)
        return false;
    if (link->GetHardwareType() != hwtype::kSerialPort) {
        ReportErrorId(ids::kNoInterface);
        return false;
    }
    m_command = platform::makeCom<CCmdAAMOD1C>(IsDummy());
    m_command->SetClock(&FamilyClock());
    m_command->SetInterface(link, 0, 0, 0);
    // The wait has to come before the first query below, which decides whether the driver counts
    // as accessible. A simulated driver has nothing to wait for.
    if (!IsDummy())
        FamilyClock().sleepMilliseconds(m_resetTimeMs);
    if (!m_command->IsHwAccessible()) {
        ReportErrorId(ids::kHwAccessibleFailed);
        return false;
    }
    const AomStatus& status = m_command->Status();
    m_frequency = status.frequency;
    // A power of 0 leaves the cached power alone, which is 23 on a fresh object.
    if (status.power != 0)
        m_power = status.power;
    m_pllState = status.pllState;
    SetStatus(ids::kStatusConnected);
    return true;
}

double CAOMDriver::dIncFrequency(bool up) {
    if (m_command)
        m_frequency = m_command->IncFrequency(up);
    return m_frequency;
}

std::int32_t CAOMDriver::lIncPower(bool up) {
    if (m_command)
        m_power = m_command->IncPower(up);
    return m_power;
}

double CAOMDriver::dWriteFrequency(double megahertz) {
    if (m_command)
        m_frequency = m_command->WriteFrequency(megahertz);
    return m_frequency;
}

std::int32_t CAOMDriver::lWritePower(std::int32_t power) {
    if (m_command)
        m_power = m_command->WritePower(power);
    return m_power;
}

std::int16_t CAOMDriver::iWritePLLState(std::int16_t state) {
    return m_command ? m_command->WritePLLState(state) : m_pllState;
}

bool CAOMDriver::bStoreAOMData() {
    if (!m_command) {
        ReportError("Error Store AOM Data");
        return false;
    }
    return m_command->StoreAOMData();
}

void CAOMDriver::StoreLaserWavelength() {
    // The cast gives null for a device that was not found or is of another class; that one is
    // skipped and the other is still written.
    if (auto* laser = dynamic_cast<CLaserColl*>(m_laser.get()))
        (void)laser->SetWavelengthAndStore(m_laserWavelength);
    if (auto* attenuator = dynamic_cast<CAttenuatorChannels*>(m_attenuator.get()))
        (void)attenuator->StoreWavelength(m_laserWavelength);
}

} // namespace mavik
