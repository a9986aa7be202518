// The controller of the fluorescence-correlation unit: the automation object IFcsController on
// the hardware tree, which owns the parts that do the work (beam path and lighting, sample
// carrier and positioning, the correlation acquisition, and the measurement, pinhole-adjustment,
// z-scan, initialisation and temperature workers) and stops them when it is detached or goes.
#pragma once

#include <hardware-control/core/device_roles.h>
#include <hardware-control/core/kyr_object.h>
#include <hardware-control/correlation/fcs_controller_services.h>

#include <cstdint>
#include <memory>

namespace mavik {

class FcsControllerParts;

// Invariants:
//   1. The parts live at least as long as the controller; its worker threads may keep them
//      alive beyond it (never the controller itself), and reports of such a worker are dropped
//      once the controller has gone.
//   2. Every worker was asked to stop, and the grab to end, before the controller goes; the
//      devices are let go of (Detach) before the hardware tree deletes them.
//   3. The controller's lock is never held while waiting for the grab, a worker or hardware.
//
// Threads: automation calls on the user-interface thread; the parts' workers and the
// correlation grab thread work on the parts.
class CFcsController final : public CKyrObject,
                             public ILaserModuleMirror,
                             public ICorrelationPosition,
                             public ILaserLineUser,
                             public IDetachable {
public:
    explicit CFcsController(FcsControllerServices services);
    ~CFcsController() override;

    static const platform::DispatchMap& dispatchMap();

    void Detach() override;
    void UpdateLaserModuleMirror() override { (void)UpdateLaserModuleMirrorChecked(); }
    bool UpdateLaserModuleMirrorChecked();
    // The stage's x, y and the focus z as the automation reads them.
    bool GetCurrentAbsolutePosition(double& x, double& y, double& z) override;
    // Whether an acquired attenuator of the measurement uses the line.
    bool UsesLaserLine(std::int32_t nm) override;
    // enumSystemstate; 0 (reported) without the root or its system information.
    std::int32_t GetSystemState();
    // Stops the measurement, the pinhole adjustment and the z-scan.
    void StopOperations();

    // The parts, for the automation members and for tests.
    FcsControllerParts& Parts() { return *m_parts; }

protected:
    const platform::DispatchMap* AutomationMap() const override { return &dispatchMap(); }

private:
    // The root's system, or null with the missing connection reported.
    IFcsSystem* connectedSystem();

    std::shared_ptr<FcsControllerParts> m_parts;
};

} // namespace mavik
