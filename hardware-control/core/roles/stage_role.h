// What the controllers ask of the xy stage (item 0 of "Mavik Stage").
#pragma once

#include <hardware-control/core/roles/hardware_role.h>

#include <cstdint>

namespace mavik {

// Raw positions in µm as the stage counts them; `DirectionX` and `DirectionY` (+1 or -1) turn
// them into the specimen's axes.
class IStageRole : public virtual IHardwareRole {
public:
    virtual bool GetStagePosition(double& x, double& y) = 0;
    // The mode of both axes under the controller's mode code `code` (the correlation
    // controller's lock is code 2: 1 locked, 0 unlocked).
    virtual bool GetStageMode(std::int16_t& mode, std::int32_t code) = 0;
    virtual bool SetStageMode(std::int32_t mode, std::int32_t code) = 0;
    virtual bool MoveToPositionThread(double x, double y) = 0;
    virtual bool SetMotorSpeedIndex(std::int32_t index) = 0;
    virtual std::int32_t GetMotorSpeedIndex() = 0;
    virtual double GetMotorSpeed(std::int32_t index) = 0;
    virtual void AbortFindLimit() = 0;
    // Searches the lower limits and answers them in raw coordinates.
    virtual bool bFindLowerLimitRawCoords(double* x, double* y) = 0;
    virtual bool IsBusy() = 0;
    virtual std::int32_t DirectionX() const = 0;
    virtual std::int32_t DirectionY() const = 0;
    virtual std::int32_t GetLastErrorCode() const = 0;
};

} // namespace mavik
