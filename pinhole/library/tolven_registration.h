// The registration of the library as the in-process server of "Tolven.Document" in the registry
// store:
//   HKEY_LOCAL_MACHINE\Software\Classes\Tolven.Document\CLSID           (default) = class id
//   HKEY_LOCAL_MACHINE\Software\Classes\CLSID\{class id}                (default) = "Tolven Document"
//   HKEY_LOCAL_MACHINE\Software\Classes\CLSID\{class id}\ProgID         (default) = ProgID
//   HKEY_LOCAL_MACHINE\Software\Classes\CLSID\{class id}\InprocServer32 (default) = library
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
