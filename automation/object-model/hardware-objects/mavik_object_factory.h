// The hardware device objects made by class name ("MavikLasers", any case; the names of
// kMavikObjectClasses), each attached to the hardware tree through its IHardware driver.
#pragma once

#include <automation/object-model/client-wrappers/dispatch_driver.h>
#include <automation/object-model/client-wrappers/mavik_faces.h>

#include <platform/automation/dispatch.h>

#include <string_view>

namespace kyr7vba {

// A new object of the class with one reference for the caller, attached to `hardware`; it is
// handed out also when the attach fails (its members then answer their defaults). Null for a
// name that is no device class.
platform::ComPtr<platform::IDispatch>
CreateMavikObject(std::string_view className, const CDispatchDriver<HardwareFace>& hardware);

} // namespace kyr7vba
