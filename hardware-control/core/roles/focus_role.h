// What the controllers ask of the focus drive (the focus "Focus", item 0 of "Mavik Focus").
#pragma once

#include <hardware-control/core/roles/hardware_role.h>

#include <cstdint>

namespace mavik {

// Positions and steps in µm, speeds in µm/s. The z-section members run synchronously on the
// caller's thread (the scan thread calls them).
class IFocusRole : public virtual IHardwareRole {
public:
    // The drive's kind (hwtype::kFocus...): the on-the-fly z-sections depend on it.
    virtual std::int32_t GetHardwareType() const = 0;
    virtual bool GoWithSpeed(double speed) = 0;
    virtual double CalcNearestSpeed(double speed) = 0;
    virtual bool ZSectStartSync(double offset, double step, double height, bool first) = 0;
    // The same with the refraction correction, for a section taken on the fly.
    virtual bool ZSectStartCorrSync(double offset, double step, double height, bool first) = 0;
    // The set-up time of the motion in ms; -1 when refused.
    virtual std::int32_t ZSectStartOnTheFly(double offset, double step, double height, double speed,
                                            bool first) = 0;
    virtual bool ZSectStepSync() = 0;
    virtual bool ZSectFinishSync() = 0;
    // True: the work position, false: the load position.
    virtual bool WorkPosition(bool work) = 0;
    virtual bool MoveToPositionThread(double target) = 0;
    virtual bool IsBusy() = 0;
    // Searches the lower (`lower`) or upper end and answers its position.
    virtual bool FindEndPos(double& position, bool lower) = 0;
    virtual void FindEndAbort() = 0;
    virtual double ReadPosition(bool fromHardware) = 0;
    virtual std::int32_t GetLastErrorCode() const = 0;
};

} // namespace mavik
