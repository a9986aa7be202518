// One acousto-optic modulator driver: the RF driver of the modulator that selects the line of
// a tunable laser, with the linear calibration from wavelength to frequency.
#pragma once

#include <hardware-control/devices/aom_driver/aom_driver_coll.h>
#include <hardware-control/devices/aom_driver/cmd_aom_driver.h>

#include <string>

namespace mavik {

// The cached frequency, power and PLL state change only through the driver's answers. A
// tuned wavelength is kept in memory (LaserWavelength) until bStore writes it into the laser's
// line, the attenuator's row and the driver's own memory.
//
// Threads: the user-interface thread only; the family is not polled.
class CAOMDriver : public CAOMDriverOle {
public:
    explicit CAOMDriver(platform::Clock& clock = platform::systemClock());

    void ReadFieldsData() override;
    // "connected" after the driver answered.
    bool Init() override;
    bool Reboot() override { return RebootFromRow(); }

    std::int32_t lReadPower() override { return m_power; }
    double dReadFrequency() override { return m_frequency; }
    std::int16_t iReadPLLState() override { return m_pllState; }
    double dReadMinFrequency() override { return m_minFrequency; }
    double dReadMaxFrequency() override { return m_maxFrequency; }
    std::int32_t lReadMinPower() override { return m_minPower; }
    std::int32_t lReadMaxPower() override { return m_maxPower; }
    double dIncFrequency(bool up) override;
    std::int32_t lIncPower(bool up) override;
    double dWriteFrequency(double megahertz) override;
    std::int32_t lWritePower(std::int32_t power) override;
    std::int16_t iWritePLLState(std::int16_t state) override;
    bool bStoreAOMData() override;
    std::int32_t lReadLaserWavelength() override { return m_laserWavelength; }
    void WriteLaserWavelength(std::int32_t nm) override { m_laserWavelength = nm; }
    void StoreLaserWavelength() override;
    std::int32_t lReadMinWavelength() override { return m_lowerWavelength; }
    std::int32_t lReadMaxWavelength() override { return m_upperWavelength; }
    double CalculateFrqFromWavelength(double nm) override { return m_a0 + m_a1 * nm; }

    CCmdAAMOD1C* GetCommandSet() const { return m_command.get(); }

protected:
    void ReleaseCommandSet() override { m_command = nullptr; }

private:
    platform::ComPtr<CCmdAAMOD1C> m_command;
    platform::ComPtr<CKyrObject> m_laser;
    platform::ComPtr<CKyrObject> m_attenuator;
    double m_minFrequency = 0.0;
    double m_maxFrequency = 0.0;
    std::int32_t m_minPower = 0;
    std::int32_t m_maxPower = 0;
    std::int32_t m_resetTimeMs = 1000;
    std::string m_laserName;
    std::string m_attenuatorName;
    std::int32_t m_upperWavelength = 0;
    std::int32_t m_lowerWavelength = 0;
    double m_a0 = 229.7;
    double m_a1 = -0.154;
    double m_frequency = 0.0;
    std::int32_t m_power = 23;
    std::int16_t m_pllState = 1;
    std::int32_t m_laserWavelength = 0;
};

} // namespace mavik
