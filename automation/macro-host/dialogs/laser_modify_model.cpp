// Retuning the acousto-optic modulator driver for a new laser wavelength.
#include <automation/macro-host/dialogs/laser_modify_model.h>

#include <hardware-control/interface/aom_driver_interface.h>

#include <platform/base/cformat.h>

namespace kyr7vba {

namespace {
using A = mavik::IAOMDriver;
} // namespace

CLaserModifyModel::CLaserModifyModel(const CDispatchDriver<HardwareFace>* hardware) {
    (void)m_driver.Attach(hardware);
}

CLaserModifyModel::~CLaserModifyModel() {
    // Restore talks to the hardware program and may throw; an exception leaving a destructor would
    // end the process.
    try {
        Restore();
    } catch (...) {
        // The hardware program is gone: nothing is left to give back.
    }
}

bool CLaserModifyModel::Open() {
    if (!m_driver.SelectByIndex(0))
        return false;
    // The starting values are read before anything is written, since Restore can only give back
    // what was saved here.
    m_startFrequency = m_driver.Item<A::DriverFrequency>();
    m_startPower = m_driver.Item<A::DriverPower>();
    m_startWavelength = m_driver.Item<A::LaserWavelength>();
    m_minimum = m_driver.Item<A::lMinimumLaserWavelength>();
    m_maximum = m_driver.Item<A::lMaximumLaserWavelength>();
    // Has to be set before ApplyWavelength, which refuses to work on a model that is not open.
    m_opened = true;
    m_wavelength = m_startWavelength;
    (void)ApplyWavelength(m_startWavelength);
    m_driver.PutItem<A::DriverPower>(std::int32_t{0});
    // Until another wavelength is applied, slider offsets count from the frequency the driver had
    // at opening.
    m_baseFrequency = m_frequency = m_startFrequency;
    return true;
}

bool CLaserModifyModel::TypeWavelength(std::string_view text) {
    const auto wavelength = platform::parseInt32(text);
    return wavelength && ApplyWavelength(*wavelength);
}

bool CLaserModifyModel::ApplyWavelength(std::int32_t wavelength) {
    if (!m_opened || m_finished || !InRange(wavelength))
        return false;
    m_wavelength = wavelength;
    // The calculated frequency also becomes the slider's new centre, so an earlier fine-tuning
    // offset is dropped.
    m_frequency = m_baseFrequency =
        m_driver.Item<A::CalculateFrqFromWavelength>(static_cast<double>(wavelength));
    m_driver.PutItem<A::DriverFrequency>(m_frequency);
    return true;
}

void CLaserModifyModel::SliderMoved(double offset) {
    if (!m_opened || m_finished)
        return;
    // Adds to the base and not to the current frequency, so moves do not pile up: with a base of
    // 100, offsets of 1.5 and then 2 end at 102.
    m_frequency = offset + m_baseFrequency;
    m_driver.PutItem<A::DriverFrequency>(m_frequency);
}

std::optional<std::string> CLaserModifyModel::Store(std::string_view typed) {
    if (!m_opened || m_finished)
        return std::nullopt;
    const auto wavelength = platform::parseInt32(typed);
    if (!wavelength || !InRange(*wavelength))
        return platform::formatC(kWavelengthRangeText, static_cast<long>(m_minimum),
                                 static_cast<long>(m_maximum));
    // Set ahead of the writes, so the destructor's Restore returns early and cannot put the old
    // wavelength back.
    m_finished = true;
    m_wavelength = *wavelength;
    m_driver.PutItem<A::LaserWavelength>(m_wavelength);
    // Ends the darkening from Open before bStore runs, so the driver does not store a power of 0.
    m_driver.PutItem<A::DriverPower>(m_startPower);
    (void)m_driver.Item<A::bStore>();
    return std::nullopt;
}

void CLaserModifyModel::Restore() {
    if (!m_opened || m_finished)
        return;
    m_finished = true;
    m_driver.PutItem<A::DriverFrequency>(m_startFrequency);
    m_driver.PutItem<A::DriverPower>(m_startPower);
    m_driver.PutItem<A::LaserWavelength>(m_startWavelength);
}

} // namespace kyr7vba
