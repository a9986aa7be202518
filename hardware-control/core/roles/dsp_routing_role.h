// What the scan set-up asks of the signal processor "Dsp1": the routing of detector inputs to
// the tracks' amplifier channels, averaging, bleach count and scan direction.
#pragma once

#include <hardware-control/core/roles/hardware_role.h>

#include <array>
#include <cstdint>

namespace mavik {

class IDspRoutingRole : public virtual IHardwareRole {
public:
    // A scan is under way: routing is then left alone unless forced.
    virtual bool IsGrabbing() const = 0;
    // 1 routes input 8 from the "M" detector, 0 from detector 8.
    virtual bool SetTriggerSwitch(std::int32_t flag) = 0;
    // The amplifier channel's entry of the track becomes input - 1 and the track's assignment
    // is sent again.
    virtual bool SetTriggerValue(std::int32_t track, std::int32_t input, std::int32_t channel,
                                 bool flag) = 0;
    // The track's four inputs (-1: none).
    virtual bool SetTriggerAssignment(std::int32_t track,
                                      const std::array<std::int32_t, 4>& inputs) = 0;
    virtual bool SetAveraging(std::int32_t lineAverages, std::int32_t count,
                              std::int32_t method) = 0;
    virtual bool SetBleachCount(std::int32_t count) = 0;
    virtual bool SetBiDirectional(bool on) = 0;
};

} // namespace mavik
