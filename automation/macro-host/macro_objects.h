// The objects a macro of the automation server creates with CreateObject: the classes of the
// process, then the in-process servers (libraries) registered for the name, loaded into this
// process. A macro never starts a local server: any other name fails (error 429).
#pragma once

#include <platform/automation/class_registry.h>

#include <string_view>

namespace kyr7vba {

platform::Expected<platform::ComPtr<platform::IDispatch>>
CreateMacroObject(platform::ClassRegistry& classes, std::string_view progIdOrClassId);

} // namespace kyr7vba
