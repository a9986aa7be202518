// The collection of the integrators.
#include <hardware-control/devices/integrator/integrators_coll.h>

#include <hardware-control/devices/integrator/integrator.h>

#include <hardware-control/core/hardware_types.h>

namespace mavik {

// Answers the integrator operations for the collection object itself, which has no hardware behind
// it. Each operation reports the misuse through FamilyStub, and those with a result return false;
// CIntegrator overrides them with the real work. CreateItem turns a hardware type into such an
// integrator.
CIntegratorsColl::CIntegratorsColl(const char* className)
    : CKyrCollection(className, "CIntegratorsColl", kTable) {}

platform::ComPtr<CKyrCollection> CIntegratorsColl::CreateItem(std::int32_t hardwareType) {
    // Any other hardware type gives a null pointer, so the caller must check before using the
    // item.
    if (hardwareType == hwtype::kIntegrator)
        return platform::makeCom<CIntegrator>();
    return nullptr;
}

bool CIntegratorsColl::WriteIntegrationTime(double) {
    FamilyStub("WriteIntegrationTime()");
    return false;
}

bool CIntegratorsColl::ReadIntegrationTime(double& seconds) {
    FamilyStub("ReadIntegrationTime()");
    // The output is set even though the call fails, so a caller that ignores the result, as the
    // automation getters do, still gets a defined zero.
    seconds = 0.0;
    return false;
}

bool CIntegratorsColl::WriteCountingTrigger(double) {
    FamilyStub("WriteCountingTrigger()");
    return false;
}

bool CIntegratorsColl::ReadCountingTrigger(double& volts) {
    FamilyStub("ReadCountingTrigger()");
    volts = 0.0;
    return false;
}

bool CIntegratorsColl::ReadGainCorrection(double& correction) {
    FamilyStub("ReadGainCorrection()");
    correction = 0.0;
    return false;
}

bool CIntegratorsColl::ReadMode(std::int32_t& mode) {
    FamilyStub("ReadMode()");
    mode = 0;
    return false;
}

bool CIntegratorsColl::WriteMode(std::int32_t) {
    FamilyStub("WriteMode()");
    return false;
}

void CIntegratorsColl::WriteCalibrationData(double, double, double, double, double, double, double,
                                            double, double) {
    FamilyStub("WriteCalibrationData()");
}

} // namespace mavik
