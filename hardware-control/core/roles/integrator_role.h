// What the scan set-up asks of an integrator (an item of "Mavik Integrators").
#pragma once

#include <hardware-control/core/roles/hardware_role.h>

namespace mavik {

class IIntegratorRole : public virtual IHardwareRole {
public:
    virtual bool WriteIntegrationTime(double seconds) = 0;
    // The gain correction the amplifier applies for the integration time now set.
    virtual bool ReadGainCorrection(double& correction) = 0;
};

} // namespace mavik
