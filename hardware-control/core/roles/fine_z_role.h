// What the scan controller asks of the fine z drive ("ZDR" of "Mavik ZDR").
#pragma once

#include <hardware-control/core/roles/hardware_role.h>

#include <cstdint>

namespace mavik {

// Positions and steps in µm.
class IFineZRole : public virtual IHardwareRole {
public:
    virtual bool ZSectStart(double position, double step, double height) = 0;
    virtual bool ZSectStep() = 0;
    virtual bool ZSectFinish() = 0;
    // The output counts per plane and the zoom register value that make `slices` planes
    // `step` apart; false when the stack does not fit the output.
    virtual bool ComputeSectionStep(double step, std::int32_t slices, std::int32_t& count,
                                    std::int32_t& zoom) = 0;
};

} // namespace mavik
