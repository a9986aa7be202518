// What pinholes and collimators read of the objectives, filter wheels, laser lines and system
// that other families build: the roles of those objects, found through the root at the moment
// of use.
#pragma once

#include <hardware-control/core/roles/filter_set_role.h>
#include <hardware-control/core/roles/laser_lines_role.h>
#include <hardware-control/core/roles/objective_revolver_role.h>
#include <hardware-control/core/root_lookup.h>

#include <cstdint>

namespace mavik {

// A system information that knows the number of detection channels; the program's own is
// asked directly, a test's may implement this.
class ISystemChannelCount {
public:
    virtual ~ISystemChannelCount() = default;
    virtual std::int32_t GetChannels() const = 0;
};

// The objective revolver "OBJREV".
DeviceHandle<IObjectiveRevolverRole> FindObjectiveRevolver();
// The laser lines object of the current root.
DeviceHandle<ILaserLinesRole> FindLaserLines();
// The system's number of detection channels; 0 without a root or system information.
std::int32_t CurrentChannelCount();

} // namespace mavik
