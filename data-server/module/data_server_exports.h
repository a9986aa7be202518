// The entry points of the data server library for the program that loads it: start and end
// the library on the program's user-interface thread, hand out the class object of
// "Ostra.Document", say whether the library may be unloaded, and write or remove its
// registration.
#pragma once

#include <data-server/core/ostra_export.h>

#include <platform/automation/hresult.h>

#include <string_view>

namespace ostra {

class CSessionRootFactory;
class IDataServerHost;

// Once, after loading and before the first object: CDataServerApp::InitInstance.
OSTRA_EXPORT bool DataServerInitInstance(IDataServerHost* host);
// Before unloading: CDataServerApp::ExitInstance.
OSTRA_EXPORT int DataServerExitInstance();

// The class object of a class id (any case, braces optional); null for any other class or
// before the library was started.
OSTRA_EXPORT CSessionRootFactory* DllGetClassObject(std::string_view classId);
// True when no session root, event object or other lock keeps the library.
OSTRA_EXPORT bool DllCanUnloadNow();
// The registration of the in-process server in the registry store:
//   HKEY_LOCAL_MACHINE\Software\Classes\Ostra.Document\CLSID           (default) = class id
//   HKEY_LOCAL_MACHINE\Software\Classes\CLSID\{class id}\ProgID        (default) = ProgID
//   HKEY_LOCAL_MACHINE\Software\Classes\CLSID\{class id}\InprocServer32 (default) = library
// Both return S_OK whatever the outcome; a failure is logged.
OSTRA_EXPORT platform::HResult DllRegisterServer();
OSTRA_EXPORT platform::HResult DllUnregisterServer();

} // namespace ostra
