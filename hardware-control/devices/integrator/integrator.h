// An integrator of "Mavik Integrators": chooses the range from the integration time, computes
// the gain correction, and puts the range on a digital port and the trigger level on a DAC.
#pragma once

#include <hardware-control/devices/dac/dacs_coll.h>
#include <hardware-control/devices/dio/dios_coll.h>
#include <hardware-control/devices/integrator/integrator_ole.h>

#include <array>
#include <cstdint>
#include <string>

namespace mavik {

// One row of "Mavik Integrators". Times are kept in microseconds.
//
// Ranges: a requested time of at least 0.999 x 0.7 us integrates; the range j (0...3) counts
// the thresholds 3.3, 9.0 and 32.0 us that the stored time exceeds, the mode is 9 + j (8 + j
// for "IntegratorM") and the correction 1 / (T / a[j] + b[j]). Shorter times use the
// short-time mode 4 (3) with the correction s0 (1.0 unless s0 > 0). Mode bit 28 freezes the
// range: a new time then only resets the correction to 1.0.
//
// Threads: called from the user-interface thread and the scan set-up, never at once.
class CIntegrator : public CIntegratorOle {
public:
    static constexpr std::int32_t kFreezeRange = 0x10000000;
    static constexpr double kLongestMicroseconds = 100.0;

    CIntegrator();
    ~CIntegrator() override;

    void ReadFieldsData() override;
    bool Init() override;
    bool Reboot() override { return RebootFromRow(); }

    bool WriteIntegrationTime(double seconds) override;
    bool ReadIntegrationTime(double& seconds) override;
    bool WriteCountingTrigger(double volts) override;
    bool ReadCountingTrigger(double& volts) override;
    bool ReadGainCorrection(double& correction) override;
    bool ReadMode(std::int32_t& mode) override;
    bool WriteMode(std::int32_t mode) override;
    // Refuses values that are not finite; the row's eight columns are written in one update, and
    // on failure neither the row nor the coefficients in use change. A row that is gone leaves the
    // coefficients in use only.
    bool WriteCalibrationData(double k0, double b0, double k1, double b1, double k2, double b2,
                              double k3, double b3, double s0) override;

private:
    platform::ComPtr<CDACsColl> m_dac;
    platform::ComPtr<CDIOsColl> m_dio;
    std::string m_dacName;
    std::string m_dioName;
    double m_trigger = 0.0;
    std::int32_t m_mode = 0;
    double m_integrationTime = 10.0; // microseconds
    double m_correction = 1.0;
    std::array<double, 4> m_a{};
    std::array<double, 4> m_b{};
    double m_s0 = 0.0;
};

} // namespace mavik
