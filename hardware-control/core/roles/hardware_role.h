// The common base of the roles that hardware objects play for the controllers, and the handle
// through which a controller holds a role while it uses it.
#pragma once

#include <memory>

namespace mavik {

// Every role derives from this, virtually, so that one lookup can hand out whatever an object
// plays and the caller asks for the role it needs (an object may play several: the signal
// processor plays three). Device classes implement their roles directly; tests implement them
// with fakes.
class IHardwareRole {
public:
    virtual ~IHardwareRole() = default;
};

// A role of a found object. A handle made by the root's lookup keeps the hardware object alive
// by counted reference for as long as the handle (or a copy) lives, so a controller never holds
// a raw pointer into another family across calls; a test's handle may own its fake or merely
// point at it. Empty when the object does not exist or does not play the role.
template <class Role>
using DeviceHandle = std::shared_ptr<Role>;

} // namespace mavik
