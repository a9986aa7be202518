// CLaserModifyModel: what the laser modify dialog does with the first acousto-optic modulator
// driver, through its binding object. Opening reads the driver's frequency, power and wavelength,
// tunes the driver to the wavelength and darkens it (power 0) while the dialog is open. A typed
// wavelength inside the driver's range retunes it; the fine-tuning slider moves the frequency
// around that wavelength's frequency. Store keeps the wavelength and gives the power back; every
// other way out (Cancel, the window closed, the laser dialog or the program going) gives the
// driver back the frequency, power and wavelength it had, so that no laser line stays dark or
// detuned.
#pragma once

#include <automation/object-model/client-wrappers/dispatch_driver.h>
#include <automation/object-model/client-wrappers/mavik_faces.h>
#include <automation/object-model/hardware-objects/mavik_helpers.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kyr7vba {

inline constexpr const char* kWavelengthRangeText =
    "Laser wavelength must greater than %ld and lower %ld.";
// The range until the driver's is read.
inline constexpr std::int32_t kDefaultMinimumWavelength = 500;
inline constexpr std::int32_t kDefaultMaximumWavelength = 1000;

class CLaserModifyModel {
public:
    explicit CLaserModifyModel(const CDispatchDriver<HardwareFace>* hardware);
    // Gives the driver back its values when neither Store nor Restore ran.
    ~CLaserModifyModel();
    CLaserModifyModel(const CLaserModifyModel&) = delete;
    CLaserModifyModel& operator=(const CLaserModifyModel&) = delete;

    // Reads the driver and tunes it as described above; false without a driver.
    bool Open();

    // A wavelength the person typed: a whole number (blanks around it allowed) inside the range
    // retunes the driver (true, the slider usable); anything else changes nothing (false, the
    // slider unusable).
    bool TypeWavelength(std::string_view text);
    bool ApplyWavelength(std::int32_t wavelength);
    // The slider's place (MHz around the wavelength's frequency).
    void SliderMoved(double offset);

    // `typed`: the wavelength field as it stands. The message when it is no whole number inside
    // the range (nothing written); else that wavelength stored, the power given back, the
    // driver's values stored: none.
    std::optional<std::string> Store(std::string_view typed);
    // Frequency, power and wavelength given back; once.
    void Restore();
    bool Finished() const { return m_finished; }

    std::int32_t Wavelength() const { return m_wavelength; }
    double Frequency() const { return m_frequency; }
    std::int32_t MinimumWavelength() const { return m_minimum; }
    std::int32_t MaximumWavelength() const { return m_maximum; }
    bool InRange(std::int32_t wavelength) const {
        return wavelength >= m_minimum && wavelength <= m_maximum;
    }

private:
    CMavikAomDrv m_driver;
    bool m_opened = false;
    bool m_finished = false;
    double m_startFrequency = 0;
    std::int32_t m_startPower = 0;
    std::int32_t m_startWavelength = 0;
    std::int32_t m_minimum = kDefaultMinimumWavelength;
    std::int32_t m_maximum = kDefaultMaximumWavelength;
    std::int32_t m_wavelength = 0;
    double m_frequency = 0;
    double m_baseFrequency = 0;
};

} // namespace kyr7vba
