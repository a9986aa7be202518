// The registration of the library as the in-process server of "Tolven.Document" in the registry
// store (the entries of platform::remote::registerInprocServer).
#pragma once

#include <platform/base/result.h>

#include <string>

namespace tolven {

// The file of this library (of the program, when linked into one).
std::string LibraryPath();

platform::Status RegisterTolvenServer(const std::string& library);
// Nothing to remove is no failure.
platform::Status UnregisterTolvenServer();

} // namespace tolven
