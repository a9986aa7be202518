// The collection of the integrators ("Mavik Integrators") and the operations every integrator
// answers.
#pragma once

#include <hardware-control/core/kyr_collection.h>
#include <hardware-control/core/roles/integrator_role.h>

#include <cstdint>

namespace mavik {

extern const FamilyDescriptor kIntegratorFamily;

// The integrator operations; the collection object answers each with the misuse report.
class CIntegratorsColl : public CKyrCollection, public IIntegratorRole {
public:
    static constexpr const char* kTable = TableOf(BootSlot::Integrators);

    // Seconds.
    MAVIK_FAMILY_OPERATION(bool, WriteIntegrationTime, (double /*seconds*/))
    MAVIK_FAMILY_OPERATION(bool, ReadIntegrationTime, (double& seconds), seconds)
    // Volts.
    MAVIK_FAMILY_OPERATION(bool, WriteCountingTrigger, (double /*volts*/))
    MAVIK_FAMILY_OPERATION(bool, ReadCountingTrigger, (double& volts), volts)
    MAVIK_FAMILY_OPERATION(bool, ReadGainCorrection, (double& correction), correction)
    MAVIK_FAMILY_OPERATION(bool, ReadMode, (std::int32_t & mode), mode)
    MAVIK_FAMILY_OPERATION(bool, WriteMode, (std::int32_t /*mode*/))
    // Slopes k0...k3 and offsets b0...b3 of the integrating ranges, and the short-time
    // correction s0; false when nothing was stored.
    MAVIK_FAMILY_OPERATION(bool, WriteCalibrationData,
                           (double /*k0*/, double /*b0*/, double /*k1*/, double /*b1*/,
                            double /*k2*/, double /*b2*/, double /*k3*/, double /*b3*/,
                            double /*s0*/))

protected:
    explicit CIntegratorsColl(const char* className = "CIntegratorsColl")
        : CKyrCollection(className, kIntegratorFamily) {}
};

} // namespace mavik
