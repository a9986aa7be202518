// The library's registration as the in-process server of its creatable classes, in the
// registry store ("InprocServer32" of each class, platform::remote::registerInprocServer).
#pragma once

#include <platform/base/result.h>

#include <string>

namespace calivox {

// The file of this library (of the program, when linked into one).
std::string libraryPath();

platform::Status registerServer(const std::string& library);
// Nothing to remove is no failure.
platform::Status unregisterServer();

} // namespace calivox
