// The type library's names in a macro's scope: its class names for Dim ... As (the device
// classes included) and its enumerations with their constants.
#pragma once

#include <platform/base/result.h>

namespace platform::macro {
class HostNames;
}

namespace kyr7vba {

// Fails, naming the first name refused, when a name is taken already.
platform::Status AddTypeLibraryNames(platform::macro::HostNames& names);

} // namespace kyr7vba
