// The collection of the integrators ("Mavik Integrators") and the operations every integrator
// answers.
#pragma once

#include <hardware-control/core/kyr_collection.h>

#include <cstdint>

namespace mavik {

// The integrator operations; the collection object answers each with the misuse report.
class CIntegratorsColl : public CKyrCollection {
public:
    static constexpr const char* kTable = "Mavik Integrators";

    // Seconds.
    virtual bool WriteIntegrationTime(double seconds);
    virtual bool ReadIntegrationTime(double& seconds);
    // Volts.
    virtual bool WriteCountingTrigger(double volts);
    virtual bool ReadCountingTrigger(double& volts);
    virtual bool ReadGainCorrection(double& correction);
    virtual bool ReadMode(std::int32_t& mode);
    virtual bool WriteMode(std::int32_t mode);
    // Slopes k0...k3 and offsets b0...b3 of the integrating ranges, and the short-time
    // correction s0.
    virtual void WriteCalibrationData(double k0, double b0, double k1, double b1, double k2,
                                      double b2, double k3, double b3, double s0);

protected:
    explicit CIntegratorsColl(const char* className = "CIntegratorsColl");

    platform::ComPtr<CKyrCollection> CreateItem(std::int32_t hardwareType) override;
};

} // namespace mavik
