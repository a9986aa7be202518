// In-process servers: libraries registered under "InprocServer32" of their class, loaded into the
// process that creates one of their objects.
//
// A library exports four entries with C linkage (and nothing else that its clients call):
//   platform::HResult DllGetClassObject(const char* classId);
//       S_OK once the library serves the class through this process's class registry (its first
//       entry starts the library on the caller's thread); CLASS_E_CLASSNOTAVAILABLE for a class
//       it does not serve; another failure code when it cannot start.
//   platform::HResult DllCanUnloadNow();      S_OK when no object or lock keeps it, else S_FALSE
//   platform::HResult DllRegisterServer();    writes its registration (S_OK)
//   platform::HResult DllUnregisterServer();  removes it (S_OK)
//
// A loaded library stays loaded for the life of the process: the class registry holds its
// factories.
#pragma once

#include <platform/automation/dispatch.h>

#include <filesystem>
#include <string_view>

namespace platform::remote {

inline constexpr const char* kDllGetClassObject = "DllGetClassObject";
inline constexpr const char* kDllCanUnloadNow = "DllCanUnloadNow";
inline constexpr const char* kDllRegisterServer = "DllRegisterServer";
inline constexpr const char* kDllUnregisterServer = "DllUnregisterServer";

using DllGetClassObjectEntry = HResult (*)(const char* classId);
using DllServerEntry = HResult (*)();

// Loads the library registered for the class (once per process), asks it for the class and
// creates the object through the class registry. REGDB_E_CLASSNOTREG when no library is
// registered, or the registered file is missing, cannot be loaded or has no DllGetClassObject.
Expected<ComPtr<IDispatch>> createInprocServerObject(std::string_view progIdOrClassId);

// The library loaded (or already loaded) for the path: the handle dlopen gave, never closed.
// REGDB_E_CLASSNOTREG (naming the path and the loader's reason) when it cannot be loaded.
Expected<void*> loadServerLibrary(const std::filesystem::path& library);

// The library's DllRegisterServer (or, with `unregister`, DllUnregisterServer) run in this
// process: its answer, or the error when the library cannot be loaded or has no such entry.
Expected<HResult> runServerRegistration(const std::filesystem::path& library, bool unregister);

} // namespace platform::remote
